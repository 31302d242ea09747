// The system set-up, the start-up checks, dates and version names, sign
// colours, floating texts and the map printout.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Command.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

using qvx::Value;

namespace {

// An options file held in memory: "section/key" to text.
std::map<std::string, std::string> g_FakeIni;

std::string SystemArg(ScriptValue* args, int n)
{
    char* text = ScriptValue_ToNewText(&args[n]);
    std::string out = text != nullptr ? text : "";
    Runtime_Free(text);
    return out;
}

void System_ini_read_string(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    const auto it = g_FakeIni.find(SystemArg(args, 0) + "/" + SystemArg(args, 1));
    ScriptValue_SetString(result, it != g_FakeIni.end() ? it->second.c_str() : SystemArg(args, 2).c_str());
}

void System_ini_write_string(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    g_FakeIni[SystemArg(args, 0) + "/" + SystemArg(args, 1)] = SystemArg(args, 2);
    ScriptValue_SetReal(result, 0);
}

std::string SystemText(const Value& v)
{
    return v.Text() != nullptr ? v.Text() : "<not a text>";
}

} // namespace

class FoundationSystemTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        g_FakeIni.clear();
    }
    void TearDown() override
    {
        g_FakeIni.clear();
        GameHarnessTest::TearDown();
    }
};

TEST_F(FoundationSystemTest, SetUpGivesTheSystemItsFirstValues)
{
    Start();
    Record({"application_surface_draw_enable"});
    CallScript("sysIni");
    EXPECT_EQ(Global(qvx::G::deactivate).AsReal().d, 1);
    EXPECT_EQ(Global(qvx::G::pausesur).AsReal().d, -4);
    EXPECT_EQ(Global(qvx::G::savechar).At(3).AsReal().d, -1);
    EXPECT_EQ(SystemText(Global(qvx::G::savedir).Get()), "save\\");
    EXPECT_EQ(SystemText(Global(qvx::G::backupdir).Get()), "save\\backups\\");
    EXPECT_EQ(SystemText(Global(qvx::G::dundir).Get()), "temp\\");
    EXPECT_EQ(SystemText(Global(qvx::G::windowedres).Get()), "1280x720");
    EXPECT_EQ(CallBuiltin("ds_list_size", {Global(qvx::G::testmodeclasses).Get()}).AsReal().d, 4);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"application_surface_draw_enable(0)"}));
    const double day = Global(qvx::G::DAY).AsReal().d, month = Global(qvx::G::MONTH).AsReal().d;
    EXPECT_TRUE(day >= 1 && day <= 31 && month >= 1 && month <= 12);

    const std::string digits = SystemText(CallScript("getDateTimeString"));
    EXPECT_GE(digits.size(), 10u);
    EXPECT_LE(digits.size(), 14u);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
    // This platform reports Windows 10 to the game.
    EXPECT_EQ(SystemText(CallScript("getOsVersion")), "Windows 10");
}

TEST_F(FoundationSystemTest, StartUpFlagsFireOncePerSaveFolder)
{
    Start();
    Function_Replace("ini_open", [](ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
        ScriptValue_SetReal(r, 0);
    });
    Function_Replace("ini_close", [](ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
        ScriptValue_SetReal(r, 0);
    });
    Function_Replace("ini_read_string", System_ini_read_string);
    Function_Replace("ini_write_string", System_ini_write_string);
    Var(caller, qvx::I::goto_) = 0;
    CallScript("startupChecks");
    // The one-time conversion ran and left its report.
    EXPECT_EQ(CallBuiltin("file_exists", {"log 0.64.0.txt"}).AsReal().d, 1);
    EXPECT_EQ(Var(caller, qvx::I::goto_).AsReal().d, 2);
    EXPECT_EQ(g_FakeIni, (std::map<std::string, std::string>{
                             {"STARTUP/OScheck", "0"}, {"STARTUP/brightnesscheck", "0"}, {"STARTUP/globalconversion", "0"}}));
    Var(caller, qvx::I::goto_) = 0;
    CallBuiltin("file_delete", {"log 0.64.0.txt"});
    CallScript("startupChecks");
    EXPECT_EQ(CallBuiltin("file_exists", {"log 0.64.0.txt"}).AsReal().d, 0);
    EXPECT_EQ(Var(caller, qvx::I::goto_).AsReal().d, 0);
    g_FakeIni["STARTUP/brightnesscheck"] = "0.4";
    CallScript("startupChecks");
    EXPECT_EQ(Var(caller, qvx::I::goto_).AsReal().d, 0);
}

TEST_F(FoundationSystemTest, SignColoursAndTheMapPrintout)
{
    Start();
    const std::pair<const char*, double> texts[] = {{"-3", 987080}, {"-0", 987080}, {"+12", 2410532},
                                                    {"1.5%", 2410532}, {"0", 13824767}, {"+0", 13824767},
                                                    {"0.00", 13824767}};
    for (const auto& t : texts) EXPECT_EQ(CallScript("getColString", {t.first}).AsReal().d, t.second) << t.first;
    EXPECT_EQ(CallScript("getColVal", {-2}).AsReal().d, 987080);
    EXPECT_EQ(CallScript("getColVal", {3}).AsReal().d, 2410532);
    EXPECT_EQ(CallScript("getColVal", {0}).AsReal().d, 13824767);

    Record({"shader_set_uniform_f"});
    CallScript("shader_set_uniform_color", {7, 255, 1});
    CallScript("shader_set_uniform_color", {7, 16777215, 0.5});
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"shader_set_uniform_f(7, 1, 0, 0, 1)",
                                                    "shader_set_uniform_f(7, 1, 1, 1, 0.50)"}));

    StartLog();
    CallScript("ds_map_print", {-4});
    EXPECT_EQ(LogMessages(), (std::vector<std::string>{"NO MAP!!", "PRINTING MAP ID -4"}));
    const Value map = CallBuiltin("ds_map_create");
    CallBuiltin("ds_map_add", {map, "a", 1});
    CallScript("ds_map_print", {map});
    EXPECT_EQ(LogMessages()[0], "======== DONE ==========");
    EXPECT_EQ(LogMessages()[1], "a = 1");
    const Value empty = CallBuiltin("ds_map_create");
    CallScript("ds_map_print", {empty});
    EXPECT_EQ(LogMessages()[1], "undefined = undefined");
}

TEST_F(FoundationSystemTest, FloatingTextsLiveLongEnoughToRead)
{
    if (!HasStandIn() || !StartStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
    CObjectInstance* from = Command_CreateInstance(qvx::ids::object::obj_player, 30, 40);
    Global(qvx::G::txtscale) = 1;
    const double before = CallBuiltin("instance_number", {qvx::ids::object::leviTxt}).AsReal().d;
    EXPECT_TRUE(CallScript("leviTxtCreate", {255, "It's locked"}, from).IsUndefined());
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::leviTxt}).AsReal().d, before + 1);
    CallScript("leviTxtCreate", {255, std::string(30, 'x').c_str()}, from);
    std::vector<double> alarms;
    for (int i = 0; i < 2; ++i) {
        CObjectInstance* t = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {qvx::ids::object::leviTxt, i}).AsReal()));
        ASSERT_NE(t, nullptr);
        alarms.push_back(Builtin(t, qvx::B::alarm, 0).AsReal().d);
        EXPECT_EQ(Var(t, qvx::I::col).AsReal().d, 255);
        EXPECT_GT(Var(t, qvx::I::halfwidth).AsReal().d, 0);
    }
    std::sort(alarms.begin(), alarms.end());
    EXPECT_EQ(alarms, (std::vector<double>{120, 180}));
}

TEST_F(FoundationSystemTest, ANewerStatusWordReplacesTheSameWordOfTheSameActor)
{
    if (!HasStandIn() || !StartStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
    CObjectInstance* a = Command_CreateInstance(qvx::ids::object::obj_player, 30, 40);
    CObjectInstance* b = Command_CreateInstance(qvx::ids::object::obj_player, 90, 40);
    auto count = [&] { return CallBuiltin("instance_number", {qvx::ids::object::leviTxt}).AsReal().d; };
    const double before = count();
    Global(qvx::G::statustxt) = 0.5;
    CallScript("statusTxtCreate", {13824767, "Stunned!"}, a);
    EXPECT_EQ(count(), before);
    Global(qvx::G::statustxt) = 0.6;
    CallScript("statusTxtCreate", {13824767, "Stunned!"}, a);
    CallScript("statusTxtCreate", {13824767, "Stunned!"}, a);
    EXPECT_EQ(count(), before + 1);
    CallScript("statusTxtCreate", {13824767, "Slowed!"}, a);
    CallScript("statusTxtCreate", {255, "Stunned!"}, b);
    CallScript("statusTxtCreate", {255, 5}, b);
    CallScript("statusTxtCreate", {255, "5"}, b);
    EXPECT_EQ(count(), before + 4);
    CallScript("leviTxtCreate", {255, "Slowed!"}, a);
    CallScript("statusTxtCreate", {13824767, "Slowed!"}, a);
    EXPECT_EQ(count(), before + 5);
    CallScript("statusTxtCreate", {13824767, std::string(25, 'y').c_str()}, a);
    CObjectInstance* last = nullptr;
    for (int i = 0; i < static_cast<int>(count()); ++i) {
        CObjectInstance* t = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {qvx::ids::object::leviTxt, i}).AsReal()));
        if (t != nullptr && SystemText(Var(t, qvx::I::floatTxt).Get()) == std::string(25, 'y')) last = t;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Builtin(last, qvx::B::alarm, 0).AsReal().d, 150);
    EXPECT_EQ(Var(last, qvx::I::papi).AsReal().d, a->id);
    EXPECT_EQ(Var(last, qvx::I::floatBox).AsReal().d, 0);
}
