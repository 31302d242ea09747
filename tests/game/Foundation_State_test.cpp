// Gamepad assignment and rumble, game state, culling, the monster level and
// screen shake, on the stand-in game data (the game's objects and rooms at
// their indexes; the first room holds the SYSTEM controller).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Instance.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

using qvx::Value;

namespace {

// Fake pads: how many the runner reports, which are connected, which
// buttons went down or up.
struct SFakePads {
    double count = 0;
    std::set<double> connected, pressed, released;
};
SFakePads g_FakePads;

void Pads_gamepad_get_device_count(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(result, g_FakePads.count);
}

void Pads_gamepad_is_connected(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, argc > 0 && g_FakePads.connected.count(ScriptValue_ToReal(&args[0])) ? 1.0 : 0.0);
}

void Pads_gamepad_button_check_pressed(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                       ScriptValue* args)
{
    ScriptValue_SetReal(result, argc > 1 && g_FakePads.pressed.count(ScriptValue_ToReal(&args[1])) ? 1.0 : 0.0);
}

void Pads_gamepad_button_check_released(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc,
                                        ScriptValue* args)
{
    ScriptValue_SetReal(result, argc > 1 && g_FakePads.released.count(ScriptValue_ToReal(&args[1])) ? 1.0 : 0.0);
}

} // namespace

class FoundationStateTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        g_FakePads = SFakePads{};
    }
    void TearDown() override
    {
        g_FakePads = SFakePads{};
        GameHarnessTest::TearDown();
    }

    // The stand-in game with the bindings' defaults, the settings map, the
    // fake pads and the rumble and mouse built-ins recorded.
    bool StartGame()
    {
        if (!HasStandIn() || !StartStandIn()) return false;
        system = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {qvx::ids::object::SYSTEM, 0}).AsReal()));
        EXPECT_NE(system, nullptr);
        if (system == nullptr) return false;
        caller = system;
        CallScript("controlsIni");
        Global(qvx::G::optionmap) = CallBuiltin("ds_map_create");
        Global(qvx::G::controllers) = 0;
        Function_Replace("gamepad_get_device_count", Pads_gamepad_get_device_count);
        Function_Replace("gamepad_is_connected", Pads_gamepad_is_connected);
        Function_Replace("gamepad_button_check_pressed", Pads_gamepad_button_check_pressed);
        Function_Replace("gamepad_button_check_released", Pads_gamepad_button_check_released);
        CallScript("controllersCheck");   // as the start-up does: no pad yet
        Record({"gamepad_set_vibration", "window_mouse_set", "instance_activate_region", "instance_deactivate_region",
                "instance_activate_object", "screen_save"});
        return true;
    }

    double G(qvx::G::GlobalSlot slot) { return Global(slot).AsReal().d; }
    CObjectInstance* system = nullptr;
};

TEST_F(FoundationStateTest, PadsAreAssignedAfreshEveryStep)
{
    if (!StartGame()) GTEST_SKIP() << "this build makes no stand-in game data";
    // Only pad 2 connected, player 0 on keyboard: player 3 gets it.
    g_FakePads.count = 4;
    g_FakePads.connected = {2};
    CallScript("controllersCheck");
    EXPECT_EQ(G(qvx::G::controllers), 1);
    EXPECT_EQ(Global(qvx::G::useController).At(3).AsReal().d, 1);
    EXPECT_EQ(Global(qvx::G::controllerID).At(3).AsReal().d, 2);
    EXPECT_EQ(Global(qvx::G::controllerID).At(1).AsReal().d, -1);
    // In the boot room a new pad count renews the notice.
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_controllers_popup}).AsReal().d, 1);

    // Player 0 on a pad with pads enough: pad i is player i's.
    Global(qvx::G::playeronecontroller) = 1;
    g_FakePads.connected = {0, 1};
    for (int p = 0; p < 4; ++p) Global(qvx::G::playerisactive).SetAt(p, p < 2);
    CallScript("controllersCheck");
    EXPECT_EQ(Global(qvx::G::controllerID).At(0).AsReal().d, 0);
    EXPECT_EQ(Global(qvx::G::controllerID).At(1).AsReal().d, 1);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_controllers_popup}).AsReal().d, 1);

    // Every pad unplugged: player 0 falls back to keyboard and mouse, saved
    // at once, and the mouse goes to the window's centre.
    g_FakePads.count = 0;
    g_FakePads.connected.clear();
    CallBuiltin("file_delete", {"options.cfg"});
    CallScript("controllersCheck");
    EXPECT_EQ(G(qvx::G::playeronecontroller), 0);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {Global(qvx::G::optionmap).Get(), "playeronecontroller"}).AsReal().d, 0);
    EXPECT_EQ(CallBuiltin("file_exists", {"options.cfg"}).AsReal().d, 1);
    ASSERT_FALSE(Recorded().empty());
    EXPECT_EQ(Recorded().back().rfind("window_mouse_set(", 0), 0u);
    EXPECT_EQ(Global(qvx::G::useController).At(0).AsReal().d, 0);
}

TEST_F(FoundationStateTest, ButtonCaptureAndRumble)
{
    if (!StartGame()) GTEST_SKIP() << "this build makes no stand-in game data";
    EXPECT_EQ(CallScript("gamepadAnyPressed", {0}).AsReal().d, -4);
    Global(qvx::G::useController).SetAt(1, 1);
    Global(qvx::G::controllerID).SetAt(1, 3);
    g_FakePads.pressed = {32774, 32770};
    EXPECT_EQ(CallScript("gamepadAnyPressed", {1}).AsReal().d, 32770);
    EXPECT_EQ(CallScript("gamepadAnyReleased", {1}).AsReal().d, -4);
    g_FakePads.released = {32784};
    EXPECT_EQ(CallScript("gamepadAnyReleased", {1}).AsReal().d, 32784);
    EXPECT_EQ(CallScript("gamepadAnyPressed", {7}).AsReal().d, -4);
    StartLog();
    EXPECT_EQ(CallScript("gamepadAnyReleased", {4}).AsReal().d, 0);
    EXPECT_EQ(LogMessages().front(), "TOo high player index request for button press");

    // Strength times the player's setting; the player's alarm 0 stops it.
    CObjectInstance* player = Command_CreateInstance(qvx::ids::object::obj_player, 0, 0);
    Global(qvx::G::playerInstance).SetAt(1, player->id);
    Global(qvx::G::vibration_str).SetAt(1, 0.5);
    CallScript("controllerVibrate", {1, 0.5, 14});
    EXPECT_EQ(Recorded().back(), "gamepad_set_vibration(3, 0.25, 0.25)");
    EXPECT_EQ(Builtin(player, qvx::B::alarm, 0).AsReal().d, 14);
    CallScript("controllerVibrate", {1, 1, 0});
    EXPECT_EQ(Builtin(player, qvx::B::alarm, 0).AsReal().d, 14);

    const size_t before = Recorded().size();
    CallScript("controllerStopVibrate", {-3});
    EXPECT_EQ(Recorded().size(), before + 4);
    EXPECT_EQ(LogMessages().front(), " ==== STOPPING ALL CONTROLLERS ==== ");
    CallScript("controllerStopVibrate", {2});
    EXPECT_EQ(Recorded().back(), "gamepad_set_vibration(-1, 0, 0)");
    EXPECT_EQ(LogMessages().front(), " ==== STOPPING ALL CONTROLLERS ==== ");

    // The end of the program: 30 steps, pads stopped, area files cleared.
    Global(qvx::G::dundir) = "temp\\";
    const Value cache = CallBuiltin("file_text_open_write", {"temp\\5.dun"});
    CallBuiltin("file_text_write_string", {cache, "x"});
    CallBuiltin("file_text_close", {cache});
    CallScript("gameEndPrepare");
    EXPECT_EQ(G(qvx::G::game_end_timer), 30);
    EXPECT_EQ(G(qvx::G::game_end_true), 1);
    EXPECT_EQ(CallBuiltin("file_exists", {"temp\\5.dun"}).AsReal().d, 0);
    EXPECT_EQ(LogMessages().front(), " ==== CLEARING TEMP DATA ==== ");
}

TEST_F(FoundationStateTest, ScreenShakeArmsTheControllersAlarm)
{
    if (!StartGame()) GTEST_SKIP() << "this build makes no stand-in game data";
    Command_CreateInstance(qvx::ids::object::obj_player, 0, 0);
    Global(qvx::G::screenshakeStr) = 1;
    Global(qvx::G::screenshakeAmount) = 0;
    CallScript("screenShake", {0.5, 30});
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(G(qvx::G::screenshake), 0);

    CallScript("screenShake", {10, 40});
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Recorded()[0], "gamepad_set_vibration(-1, 0, 0)");
    EXPECT_EQ(G(qvx::G::screenshakeAmount), 5);
    EXPECT_EQ(Builtin(system, qvx::B::alarm, 0).AsReal().d, 40);
    EXPECT_EQ(G(qvx::G::screenshake), 1);
    EXPECT_DOUBLE_EQ(G(qvx::G::screenshakeDecline), 0.03125);
    EXPECT_EQ(G(qvx::G::screenshakeY), 0);

    // A weaker shake only rumbles; a stronger one starts over.
    CallScript("screenShake", {4, 10});
    EXPECT_EQ(Recorded().back(), "gamepad_set_vibration(-1, 0.50, 0.50)");
    EXPECT_EQ(Builtin(system, qvx::B::alarm, 0).AsReal().d, 40);
    CallScript("screenShake", {12, 20});
    EXPECT_EQ(G(qvx::G::screenshakeAmount), 6);
    EXPECT_EQ(Builtin(system, qvx::B::alarm, 0).AsReal().d, 20);
    // Switched off: the pads still rumble.
    Global(qvx::G::screenshakeStr) = 0;
    const size_t before = Recorded().size();
    CallScript("screenShake", {30, 30});
    EXPECT_EQ(Recorded().size(), before + 1);
    EXPECT_EQ(G(qvx::G::screenshakeAmount), 6);
    // A small scaled amount is raised to 1; a length of 0 declines at once.
    Global(qvx::G::screenshakeStr) = 0.5;
    Global(qvx::G::screenshakeAmount) = 0;
    CallScript("screenShake", {3, 0});
    EXPECT_EQ(G(qvx::G::screenshakeAmount), 1);
    EXPECT_EQ(G(qvx::G::screenshakeDecline), 1);

    const std::string path = CallScript("screenshotSave").Text();
    EXPECT_EQ(path.rfind("screenshots/screenshot ", 0), 0u);
    EXPECT_EQ(path.find(':'), std::string::npos);
    EXPECT_EQ(path.find('/', 12), std::string::npos);
    EXPECT_EQ(Recorded().back(), "screen_save(" + path + ")");
}

TEST_F(FoundationStateTest, CullingGameOverAndMonsterLevel)
{
    if (!StartGame()) GTEST_SKIP() << "this build makes no stand-in game data";
    Global(qvx::G::deactivate) = 0.9;
    CallScript("deactivateShit");
    EXPECT_TRUE(Recorded().empty());
    CallScript("deactivateIni");
    ASSERT_EQ(Recorded().size(), 3u);
    EXPECT_EQ(Recorded()[2], "instance_activate_object(" + std::to_string(qvx::ids::object::friendly) + ")");
    EXPECT_NE(Recorded()[0].find(", 1)"), std::string::npos);
    EXPECT_NE(Recorded()[1].find(", 0, 1)"), std::string::npos);
    Global(qvx::G::gamepause) = 1;
    CallScript("deactivateShit");
    EXPECT_EQ(Recorded().size(), 3u);

    CallScript("game_set_over");
    EXPECT_EQ(G(qvx::G::gameover), 1);
    EXPECT_EQ(G(qvx::G::gameoverHide), 60);
    EXPECT_EQ(G(qvx::G::cutscene), 1);
    EXPECT_EQ(G(qvx::G::camTimer), 150);
    EXPECT_EQ(Builtin(system, qvx::B::alarm, 10).AsReal().d, 150);
    EXPECT_EQ(Builtin(system, qvx::B::alarm, 9).AsReal().d, 60);

    // Player 0 wears one item of quality 0 beside seven empty cells: a gear
    // score of (level + 7) / 8.
    CObjectInstance* hero = Command_CreateInstance(qvx::ids::object::obj_player, 0, 0);
    Var(hero, qvx::I::ID) = 0;
    CallScript("itemGearScoreIni");
    const Value equipment = CallBuiltin("ds_grid_create", {8, 2});
    CallBuiltin("ds_grid_clear", {equipment, ""});
    Global(qvx::G::playerequipment).SetAt(0, equipment);
    const double levels[][4] = {{1, 30, 20, 25}, {1, 30, 28, 28}, {2, 30, 20, 30}, {1, 0, 5, 1}, {1, 30, 40, 30}};
    for (const auto& l : levels) {
        Global(qvx::G::d_mod) = l[0];
        Global(qvx::G::playerlevel).SetAt(0, l[1]);
        const Value item = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_set", {item, "level", 8 * l[2] - 7});
        CallBuiltin("ds_map_set", {item, "quality", 0});
        CallBuiltin("ds_grid_set", {equipment, 0, 0, CallBuiltin("ds_map_write", {item})});
        CallBuiltin("ds_map_destroy", {item});
        EXPECT_EQ(CallScript("getMonsterLevel").AsReal().d, l[3]) << l[0] << ", " << l[1] << ", " << l[2];
    }
}

TEST_F(FoundationStateTest, AClearedAreaOpensAPortalNearThePlayer)
{
    if (!StartGame()) GTEST_SKIP() << "this build makes no stand-in game data";
    const Value grid = CallBuiltin("ds_grid_create", {100, 100});
    CallBuiltin("ds_grid_clear", {grid, 1});
    Global(qvx::G::DUNGEON) = grid;
    Global(qvx::G::win) = 0;
    Command_CreateInstance(qvx::ids::object::obj_player, 10 * 32 + 5, 20 * 32 + 5);

    // No free cell near the player: no portal, and the search ends.
    CallScript("checkAllDead");
    EXPECT_EQ(G(qvx::G::win), 1);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_portal}).AsReal().d, 0);

    // One free cell: the portal stands on it.
    Global(qvx::G::win) = 0;
    CallBuiltin("ds_grid_set", {grid, 12, 18, 0});
    CallBuiltin("ds_grid_set", {grid, 10, 18, 0});   // in the player's column: never
    CallScript("checkAllDead");
    const Value portal = CallBuiltin("instance_find", {qvx::ids::object::obj_portal, 0});
    ASSERT_GE(portal.AsReal().d, 0);
    CObjectInstance* p = Instance_Find(qvx::ToInt(portal.AsReal()));
    EXPECT_EQ(Builtin(p, qvx::B::x).AsReal().d, 12 * 32);
    EXPECT_EQ(Builtin(p, qvx::B::y).AsReal().d, 18 * 32);
    // Done once: win stays set.
    CallScript("checkAllDead");
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_portal}).AsReal().d, 1);
}
