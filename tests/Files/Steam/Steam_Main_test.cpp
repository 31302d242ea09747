// The platform binding: set-up paths, the argument check shared by the
// steam_* built-ins, and what they answer without the platform.
#include "Files/Steam/SteamTestUtil.h"

#include "Files/Steam/Steam_Api.h"

namespace {

TEST_F(SteamTest, AppIdZeroWritesNoFileLoadsNothingAndAnswersUnavailable)
{
    g_PlatformAppId = 0;
    Install();
    Register();
    EXPECT_FALSE(std::filesystem::exists(program + "/steam_appid.txt"));
    EXPECT_EQ(Journal(), "");   // SteamAPI_Init never called
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(CallReal("steam_initialised", {}), 0.0);
    EXPECT_EQ(CallReal("steam_stats_ready", {}), -1.0);
    EXPECT_EQ(CallReal("steam_set_achievement", {"ach_x"}), -1.0);
    EXPECT_EQ(CallReal("steam_activate_overlay_browser", {"http://a"}), 0.0);
    EXPECT_EQ(CallText("steam_get_persona_name", {}), "");
    EXPECT_EQ(CallText("steam_current_game_language", {0}), "");
    TestValue id;
    CallBuiltin("steam_get_user_steam_id", id, {});
    EXPECT_EQ(id->Kind(), KIND_INT64);
    EXPECT_EQ(id->i64, -1);
    // Update and shut-down do nothing.
    Steam_Update();
    Steam_Shutdown();
    EXPECT_EQ(Log(), "");
}

TEST_F(SteamTest, AMissingLibraryStillWritesTheAppIdThenLogsTheLoadFailure)
{
    Register();
    EXPECT_EQ(ReadText(program + "/steam_appid.txt"), "4242");
    const std::string log = Log();
    EXPECT_NE(log.find("steamfile:" + program + "/steam_appid.txt\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Steam_Init\n"), std::string::npos);
    EXPECT_NE(log.find("ERROR: Failed to load steam_api.dll error 2\n"), std::string::npos) << log;   // ENOENT
    EXPECT_NE(log.find("SteamInit failed: Error loading steam_api.dll\n"), std::string::npos) << log;
    EXPECT_FALSE(Steam_IsInitialised());
    EXPECT_EQ(CallReal("steam_initialised", {}), 0.0);

    // A failed set-up is not tried again.
    ClearLog();
    Steam_Init();
    EXPECT_EQ(Log(), "Steam already initialised\n");
}

TEST_F(SteamTest, ALibraryLackingTwoEntryPointsNamesBothThenFails)
{
    Install(Library::LacksTwo);
    Register();
    const std::string log = Log();
    EXPECT_EQ(Count(log, "ERROR: Failed to find function "), 2) << log;
    EXPECT_NE(log.find("ERROR: Failed to find function SteamUserStats error "), std::string::npos) << log;
    EXPECT_NE(log.find("ERROR: Failed to find function SteamUGC error "), std::string::npos) << log;
    EXPECT_NE(log.find("SteamInit failed: Failed to find steam api functions\n"), std::string::npos) << log;
    EXPECT_FALSE(Steam_IsInitialised());
}

TEST_F(SteamTest, APlatformThatRefusesToStartLeavesTheGameWithoutIt)
{
    Install();
    Control("fail_init", "1");
    Register();
    const std::string log = Log();
    EXPECT_NE(log.find("SteamAPI_Init() failed\n"), std::string::npos) << log;
    EXPECT_NE(log.find("SteamInit failed: Steam must be running to play this game (SteamAPI_Init() failed)\n"),
              std::string::npos)
        << log;
    EXPECT_FALSE(Steam_IsInitialised());
    EXPECT_EQ(CallReal("steam_is_user_logged_on", {}), -1.0);
}

TEST_F(SteamTest, ASecondSetUpOnlyLogsAndARestartSetsUpAgain)
{
    Install();
    Register();
    ASSERT_TRUE(Steam_IsInitialised()) << Log();
    ClearLog();
    ClearJournal();
    Steam_Init();
    EXPECT_EQ(Log(), "Steam already initialised\n");
    EXPECT_EQ(Journal(), "");

    Steam_Shutdown();
    EXPECT_FALSE(Steam_IsInitialised());
    EXPECT_NE(Log().find("Steam_Shutdown\n"), std::string::npos);
    ClearJournal();
    Steam_Init();
    EXPECT_TRUE(Steam_IsInitialised());
    EXPECT_NE(Journal().find("SteamAPI_Init\nRequestCurrentStats\n"), std::string::npos) << Journal();
}

TEST_F(SteamTest, SetUpHooksScreenshotsAndAsksForTheStatsOnce)
{
    Install();
    Register();
    EXPECT_EQ(Journal(), "SteamAPI_Init\nRequestCurrentStats\nHookScreenshots 1\n");
    Steam_Update();
    Steam_Update();
    EXPECT_EQ(Count(Journal(), "RequestCurrentStats"), 1);
    // The platform's warnings reach the debug console unchanged.
    Control("warning", "careful\n");
    EXPECT_NE(Log().find("careful\n"), std::string::npos);
}

TEST_F(SteamTest, ArgumentChecksComeBeforeThePlatformTest)
{
    // Without the platform, as with it: the check reports and the result stays unavailable.
    Install();
    for (bool withPlatform : {false, true}) {
        g_PlatformAppId = withPlatform ? 4242 : 0;
        Register();
        Steam_Update();
        ASSERT_EQ(Steam_IsInitialised(), withPlatform);
        SeenReport seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("steam_set_achievement", {}), -1.0); });
        EXPECT_TRUE(seen.Contains("Illegal argument count")) << seen.text;
        EXPECT_FALSE(seen.fatal);
        seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("steam_set_stat_int", {"a", "b"}), -1.0); });
        EXPECT_TRUE(seen.Contains("Illegal argument type")) << seen.text;
        // A real where a 64-bit id is expected is refused.
        seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("steam_activate_overlay_user", {"steamid", 5.0}), 0.0); });
        EXPECT_TRUE(seen.Contains("Illegal argument type")) << seen.text;
        // The 64-bit id the platform gives passes.
        TestValue id;
        CallBuiltin("steam_get_user_steam_id", id, {});
        seen = ReportSeenDuring([&] {
            EXPECT_EQ(CallReal("steam_activate_overlay_user", {"steamid", TestArg::Of(&id.v)}),
                      withPlatform ? 1.0 : 0.0);
        });
        EXPECT_EQ(seen.text, "");
        Steam_ResetState();
        Function_FreeAll();
    }
}

}  // namespace
