// Platform achievements, statistics and screenshots. The runner's platform
// built-ins are answered by a small fake store (the game reaches them by
// name, as always), which also lists every call it received.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Instance.h"
#include "game/GameHarness.h"
#include "game_ids.h"

using qvx::Value;

namespace {

struct SFakePlatform {
    bool ready = true;
    bool screenshotRequested = false;
    std::map<std::string, double> stats;
    std::set<std::string> achievements;
    std::vector<std::string> calls;
};
SFakePlatform g_FakePlatform;

std::string PlatformArg(int argc, ScriptValue* args, int n)
{
    if (n >= argc) return "";
    char* text = ScriptValue_ToNewText(&args[n]);
    std::string out = text != nullptr ? text : "";
    Runtime_Free(text);
    return out;
}

void PlatformCall(const char* name, int argc, ScriptValue* args)
{
    std::string line = std::string(name) + "(";
    for (int i = 0; i < argc; ++i) line += (i > 0 ? ", " : "") + PlatformArg(argc, args, i);
    g_FakePlatform.calls.push_back(line + ")");
}

#define FAKE_PLATFORM(name, body)                                                                                  \
    void Platform_##name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)      \
    {                                                                                                                \
        PlatformCall(#name, argc, args);                                                                             \
        ScriptValue_SetReal(result, (body));                                                                         \
    }
FAKE_PLATFORM(steam_initialised, g_FakePlatform.ready ? 1.0 : 0.0)
FAKE_PLATFORM(steam_stats_ready, g_FakePlatform.ready ? 1.0 : 0.0)
FAKE_PLATFORM(steam_is_user_logged_on, g_FakePlatform.ready ? 1.0 : 0.0)
FAKE_PLATFORM(steam_get_stat_int, g_FakePlatform.stats[PlatformArg(argc, args, 0)])
FAKE_PLATFORM(steam_set_stat_int, (g_FakePlatform.stats[PlatformArg(argc, args, 0)] = ScriptValue_ToReal(&args[1]), 1.0))
FAKE_PLATFORM(steam_get_achievement, g_FakePlatform.achievements.count(PlatformArg(argc, args, 0)) ? 1.0 : 0.0)
FAKE_PLATFORM(steam_set_achievement, (g_FakePlatform.achievements.insert(PlatformArg(argc, args, 0)), 1.0))
FAKE_PLATFORM(steam_is_screenshot_requested, g_FakePlatform.screenshotRequested ? 1.0 : 0.0)
FAKE_PLATFORM(steam_send_screenshot, 1.0)
#undef FAKE_PLATFORM

} // namespace

class FoundationPlatformTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        g_FakePlatform = SFakePlatform{};
    }
    void TearDown() override
    {
        g_FakePlatform = SFakePlatform{};
        GameHarnessTest::TearDown();
    }

    void StartPlatform()
    {
        Start();
        StartLog();
        Function_Replace("steam_initialised", Platform_steam_initialised);
        Function_Replace("steam_stats_ready", Platform_steam_stats_ready);
        Function_Replace("steam_is_user_logged_on", Platform_steam_is_user_logged_on);
        Function_Replace("steam_get_stat_int", Platform_steam_get_stat_int);
        Function_Replace("steam_set_stat_int", Platform_steam_set_stat_int);
        Function_Replace("steam_get_achievement", Platform_steam_get_achievement);
        Function_Replace("steam_set_achievement", Platform_steam_set_achievement);
        Function_Replace("steam_is_screenshot_requested", Platform_steam_is_screenshot_requested);
        Function_Replace("steam_send_screenshot", Platform_steam_send_screenshot);
        Record({"screen_save"});
    }
    std::vector<std::string> Awarded()
    {
        return std::vector<std::string>(g_FakePlatform.achievements.begin(), g_FakePlatform.achievements.end());
    }
};

TEST_F(FoundationPlatformTest, StatisticsAwardTheirThresholds)
{
    StartPlatform();
    Global(qvx::G::STEAM) = 1;
    CallScript("steamStatAddInt", {"stat_chests", 1});
    EXPECT_EQ(g_FakePlatform.stats["stat_chests"], 1);
    EXPECT_EQ(Awarded(), (std::vector<std::string>{"ach_loot1"}));

    g_FakePlatform.stats["stat_chests"] = 99;
    CallScript("steamStatAddInt", {"stat_chests", 1});
    EXPECT_EQ(Awarded(), (std::vector<std::string>{"ach_loot1", "ach_loot2"}));
    // Already unlocked: never set again.
    g_FakePlatform.calls.clear();
    CallScript("steamStatAddInt", {"stat_chests", 1});
    for (const std::string& c : g_FakePlatform.calls) EXPECT_EQ(c.rfind("steam_set_achievement", 0), std::string::npos);

    CallScript("steamStatAddInt", {"stat_traps", 0});
    EXPECT_EQ(g_FakePlatform.achievements.count("ach_trap1"), 1u);
    const size_t before = g_FakePlatform.achievements.size();
    CallScript("steamStatAddInt", {"stat_dogkills", 5});
    CallScript("steamStatAddInt", {"stat_unknown", 3});
    EXPECT_EQ(g_FakePlatform.achievements.size(), before);
    EXPECT_EQ(g_FakePlatform.stats["stat_dogkills"], 5);
    EXPECT_EQ(g_FakePlatform.stats["stat_unknown"], 3);
    g_FakePlatform.stats["stat_crystals"] = 99999.5;
    CallScript("steamStatAddInt", {"stat_crystals", 0.5});
    EXPECT_EQ(g_FakePlatform.achievements.count("ach_crystals2"), 1u);
    EXPECT_EQ(g_FakePlatform.achievements.count("ach_crystals3"), 0u);
}

TEST_F(FoundationPlatformTest, NothingReachesThePlatformUntilItIsReady)
{
    StartPlatform();
    Global(qvx::G::STEAM) = 0.9;
    CallScript("achievementEarn", {"ach_loot1"});
    CallScript("steamStatAddInt", {"stat_chests", 1});
    CallScript("detectScreenshot");
    EXPECT_TRUE(g_FakePlatform.calls.empty());
    EXPECT_EQ(LogMessages().front(), "Attempting to award achievement ach_loot1");

    // The start-up asks in order and stops at the first no; the controller
    // asks again a second later.
    g_FakePlatform.ready = false;
    CallScript("APIini");
    EXPECT_EQ(Global(qvx::G::STEAM).AsReal().d, 0);
    EXPECT_EQ(g_FakePlatform.calls, (std::vector<std::string>{"steam_initialised()"}));
    g_FakePlatform.ready = true;
    CallScript("APIini");
    EXPECT_EQ(Global(qvx::G::STEAM).AsReal().d, 1);
    EXPECT_EQ(LogMessages().front(), "LOADING STEAM");

    // A screenshot the platform asked for is saved and handed over.
    g_FakePlatform.calls.clear();
    CallScript("detectScreenshot");
    EXPECT_EQ(g_FakePlatform.calls, (std::vector<std::string>{"steam_is_screenshot_requested()"}));
    g_FakePlatform.screenshotRequested = true;
    CallScript("detectScreenshot");
    ASSERT_EQ(g_FakePlatform.calls.size(), 3u);
    EXPECT_EQ(g_FakePlatform.calls[2].rfind("steam_send_screenshot(screenshots/screenshot ", 0), 0u);
    EXPECT_EQ(Recorded().size(), 1u);
}
