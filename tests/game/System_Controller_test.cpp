// The controller SYSTEM: the start-up in its create event, its alarms, the
// begin step, step and end step services, its draw and GUI layers, the
// function and developer keys, and the road from the boot room through the
// intro to the brightness check or the title menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"
#include "support/SaveFolderScope.h"

using qvx::Value;

namespace {

double g_CtrlAxis = 0;

void Ctrl_gamepad_axis_value(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_CtrlAxis);
}

// The pointer in GUI coordinates: (100, 50) for device 0.
void Ctrl_mouse_x_to_gui(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, 100);
}

void Ctrl_mouse_y_to_gui(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, 50);
}

void Ctrl_any_key_pressed(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, 1);
}

// The names of the seams called, in order, of those in `names`.
std::vector<std::string> SeamsAmong(const std::set<std::string>& names)
{
    std::vector<std::string> out;
    for (const std::string& call : qvx::Seam_Calls()) {
        const std::string name = call.substr(0, call.find('('));
        if (names.count(name)) out.push_back(name);
    }
    return out;
}

bool SeamCalled(const std::string& name)
{
    return !SeamsAmong({name}).empty();
}

// Keys held and keys gone down this step (any other key is up).
std::set<int> g_Held;
std::set<int> g_Pressed;
// Surfaces that exist.
std::set<int> g_Surfaces;

bool KeyIn(const std::set<int>& keys, const ScriptValue* args)
{
    return keys.count(static_cast<int>(ScriptValue_ToReal(&args[0]))) != 0;
}

void Keys_keyboard_check(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    ScriptValue_SetReal(r, KeyIn(g_Held, args) ? 1 : 0);
}

void Keys_keyboard_check_pressed(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    ScriptValue_SetReal(r, KeyIn(g_Pressed, args) ? 1 : 0);
}

void Keys_surface_exists(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    ScriptValue_SetReal(r, KeyIn(g_Surfaces, args) ? 1 : 0);
}

// The microsecond timer stands at 0: the portal labels do not bob.
void Keys_get_timer(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, 0);
}

// The seam calls of one name, in order.
std::vector<std::string> CallsOf(const std::string& name)
{
    std::vector<std::string> out;
    for (const std::string& call : qvx::Seam_Calls())
        if (call.rfind(name + "(", 0) == 0) out.push_back(call);
    return out;
}

} // namespace

class SystemControllerTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        saves = std::make_unique<SaveFolderScope>("system_controller");
        g_CtrlAxis = 0;
    }
    void TearDown() override
    {
        GameHarnessTest::TearDown();
        saves.reset();
    }

    // The stand-in game data started: the controller's create event (the
    // start-up) has run in the boot room. With `record`, the room and display
    // built-ins are only recorded from then on.
    void StartController(bool record = true)
    {
        ASSERT_TRUE(HasStandIn()) << "no stand-in game data";
        ASSERT_TRUE(StartStandIn());
        const Value id = CallBuiltin("instance_find", {qvx::ids::object::SYSTEM, 0});
        system = Instance_Find(qvx::ToInt(id.AsReal()));
        ASSERT_NE(system, nullptr);
        caller = system;
        if (record)
            Record({"room_goto", "room_set_view", "display_reset", "window_set_size", "window_set_fullscreen",
                    "game_end"});
    }

    // Runs one event handler of the controller.
    void Run(const char* unit)
    {
        const ScriptFunction f = qvx::FindCode(unit);
        ASSERT_NE(f, nullptr) << unit;
        Value result(0.0);
        f(system, system, result.Raw(), 0, nullptr);
    }

    double Alarm(int n) { return Builtin(system, qvx::B::alarm, n).AsReal().d; }

    std::unique_ptr<SaveFolderScope> saves;
    CObjectInstance* system = nullptr;
};

TEST_F(SystemControllerTest, TheStartUpRunsItsStepsInOrderAndAsksForTheIntroRoom)
{
    StartController(false);
    // The start-up steps that stand in for parts not built yet, in order.
    const std::vector<std::string> order = {
        "minimapIni", "lightingIni", "itemIndexSetInfo", "questIni", "iniReforgeCosts"};
    EXPECT_EQ(SeamsAmong(std::set<std::string>(order.begin(), order.end())), order);
    // The particle layers and the decal cap.
    EXPECT_EQ(CallBuiltin("part_system_exists", {Global(qvx::G::ps_deep).Get()}).AsReal().d, 1);
    EXPECT_EQ(Global(qvx::G::max_decals).AsReal().d, 300);
    // The waypoint table and the world state: act 1's list starts with the
    // hub, then the temple; the cell grid is empty.
    EXPECT_EQ(CallBuiltin("ds_grid_get", {Global(qvx::G::waypointmap).Get(), 1, 1}).AsReal().d, 2);
    EXPECT_EQ(CallBuiltin("ds_grid_width", {Global(qvx::G::DUNGEON).Get()}).AsReal().d, 100);
    EXPECT_EQ(Global(qvx::G::worldact).AsReal().d, 1);
    // The camera, the class table and the monster tables.
    EXPECT_EQ(Global(qvx::G::screenshakeY).AsReal().d, -1);
    EXPECT_EQ(Global(qvx::G::camTarget).AsReal().d, system->id);
    EXPECT_STREQ(Global(qvx::G::className).At(1).Text(), "Templar");
    EXPECT_EQ(Global(qvx::G::monsterStat).At(2, 15).AsReal().d, 25000);
    EXPECT_STREQ(Global(qvx::G::monsterUnique).At(12, 5).Text(), "Stormageddon");
    // The credits are laid out: five sections of some height.
    EXPECT_EQ(Global(qvx::G::creditmax).AsReal().d, 4);
    EXPECT_GT(Global(qvx::G::creditlength).AsReal().d, 0);
    // The buff icons, names and descriptions the HUD reads.
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(qvx::G::buffImg).Get()}).AsReal().d, 259);
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(qvx::G::buffName).Get()}).AsReal().d, 195);
    // The path-finding settings, before any grid.
    EXPECT_EQ(Global(qvx::G::pathgrid).AsReal().d, -4);
    EXPECT_EQ(Global(qvx::G::pathcellsize).AsReal().d, 16);
    // The start-up builds the element maps.
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {Global(qvx::G::elementKeyword).Get(), "FROST"}).AsReal().d, 2);
    // The settings are read and applied: a first start writes the options file.
    EXPECT_EQ(Global(qvx::G::worldmaxscale).AsReal().d, 10);
    EXPECT_TRUE(std::filesystem::exists(saves->Folder() + "options.cfg"));
    // The item and skill tables the start-up builds itself.
    EXPECT_EQ(CallBuiltin("ds_exists", {Global(qvx::G::skillIndex), 5}).AsReal().d, 1);
    EXPECT_EQ(Global(qvx::G::enchantmax).AsReal().d, 10);
    // 5: a grid.
    EXPECT_EQ(CallBuiltin("ds_exists", {Global(qvx::G::itemIndex), 5}).AsReal().d, 1);
    // The intro room is asked for; the game's start enters it at once.
    EXPECT_EQ(g_CurrentRoomIndex, qvx::ids::introroom);
    EXPECT_EQ(Builtin(system, qvx::B::depth).AsReal().d, 999);
    EXPECT_EQ(Var(system, qvx::I::zoom).AsReal().d, 1);
    EXPECT_EQ(Alarm(1), 60);
    EXPECT_EQ(Alarm(5), 5);
    EXPECT_EQ(Alarm(7), 10);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Global(qvx::G::canPress).At(p).AsReal().d, 0) << p;
    // The systems the start-up builds itself: the locale, the roster.
    EXPECT_EQ(CallScript("getText", {2, "opt_yes"}).Text(), std::string("Yes"));
    EXPECT_EQ(Global(qvx::G::playerreqexp).At(3).AsReal().d, 200);
    // The account's counters start at 0: crystals and essences count as found.
    EXPECT_EQ(CallBuiltin("ds_map_exists", {Global(qvx::G::globaldata), 296}).AsReal().d, 1);
}

TEST_F(SystemControllerTest, ThePeriodicAlarmsKeepTheirPeriodsAndInputWaitsForAStepWithoutABuild)
{
    StartController(false);
    Global(qvx::G::generate) = 1;
    RunFrames(1);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Global(qvx::G::canPress).At(p).AsReal().d, 0) << p;
    Global(qvx::G::generate) = 0;
    RunFrames(4);   // 5 steps
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Global(qvx::G::canPress).At(p).AsReal().d, 1) << p;
    // Alarm 5 fired at step 5 and starts again at 6; alarm 7 has 5 left.
    EXPECT_EQ(Alarm(5), 6);
    EXPECT_EQ(Alarm(7), 5);
    RunFrames(6);   // 11 steps
    EXPECT_EQ(Alarm(5), 6);
    RunFrames(9);   // 20 steps: alarm 7 fired at 10 and 20
    EXPECT_EQ(Alarm(7), 10);
    RunFrames(39);  // 59 steps
    EXPECT_EQ(Alarm(1), 1);
    RunFrames(1);
    EXPECT_NE(Alarm(1), 1);
}

TEST_F(SystemControllerTest, TheStepRunsItsServicesUnderTheLeavingAndPauseGuards)
{
    StartController();
    const std::set<std::string> services = {"killcountLoop", "crystalcountLoop", "itemFlash"};
    // The camera step advances the shake phase by 0.2 each time it runs.
    auto phase = [&] { return Global(qvx::G::screenshakeY).AsReal().d; };
    qvx::Seam_Reset();
    Global(qvx::G::game_end_true) = 1;
    SetBuiltin(system, qvx::B::alarm, -1, 5);
    const double before = phase();
    Run("qvx_Object_SYSTEM_Step_0");
    EXPECT_TRUE(SeamsAmong(services).empty());
    EXPECT_EQ(phase(), before);
    EXPECT_EQ(Alarm(5), -1);

    Global(qvx::G::game_end_true) = 0;
    Global(qvx::G::popupActive) = 1;
    Run("qvx_Object_SYSTEM_Step_0");
    EXPECT_TRUE(SeamsAmong(services).empty());
    EXPECT_NEAR(phase(), before + 0.2, 1e-9);
    EXPECT_EQ(Alarm(5), -1);

    Global(qvx::G::popupActive) = 0;
    qvx::Seam_Reset();
    // A monster on the list outside the world rooms gets no turn.
    Global(qvx::G::list_monsters) = CallBuiltin("ds_list_create");
    CallBuiltin("ds_list_add", {Global(qvx::G::list_monsters).Get(), 1, 2});
    Run("qvx_Object_SYSTEM_Step_0");
    EXPECT_EQ(SeamsAmong(services), (std::vector<std::string>{"killcountLoop", "crystalcountLoop", "itemFlash"}));
    EXPECT_NEAR(phase(), before + 0.4, 1e-9);
    EXPECT_EQ(Alarm(5), 6);
    // Outside the two world rooms neither the monster upkeep nor the path grid.
    EXPECT_EQ(CallBuiltin("ds_list_find_value", {Global(qvx::G::list_monsters).Get(), 0}).AsReal().d, 1);
    EXPECT_EQ(Global(qvx::G::pathrefresh).AsReal().d, -12);
}

TEST_F(SystemControllerTest, ACentredStickFreesItsBlockAndTheDeadZoneBoundDoesNot)
{
    StartController();
    Function_Replace("gamepad_axis_value", Ctrl_gamepad_axis_value);
    struct Case {
        double axis;
        double left;   // the left stick's block after one step, from 5
    };
    for (const Case& c : {Case{0.1, 0}, Case{-0.19, 0}, Case{0.2, 4}, Case{-0.2, 4}, Case{0.3, 4}}) {
        SCOPED_TRACE(c.axis);
        g_CtrlAxis = c.axis;
        // The gamepad watch of every step takes the pads away again.
        Global(qvx::G::useController).SetAt(1, 1);
        Global(qvx::G::controllerID).SetAt(1, 0);
        Global(qvx::G::stickdelay).SetAt(1, 0, 5);
        Global(qvx::G::stickdelay).SetAt(1, 1, 0);
        Global(qvx::G::stickdelay).SetAt(2, 0, 5);   // no pad: only counts down
        Run("qvx_Object_SYSTEM_Step_0");
        EXPECT_EQ(Global(qvx::G::stickdelay).At(1, 0).AsReal().d, c.left);
        EXPECT_EQ(Global(qvx::G::stickdelay).At(1, 1).AsReal().d, 0);
        EXPECT_EQ(Global(qvx::G::stickdelay).At(2, 0).AsReal().d, 4);
    }
}

TEST_F(SystemControllerTest, ARequestedSaveIsWrittenFourteenEndStepsLaterAndARepeatMovesIt)
{
    StartController();
    // What the world and quest start-ups make for a save.
    Global(qvx::G::waypointmap) = CallBuiltin("ds_grid_create", {10, 20});
    CallBuiltin("ds_grid_clear", {Global(qvx::G::waypointmap), -4});
    Global(qvx::G::waypoint) = CallBuiltin("ds_map_create");
    Global(qvx::G::actUnlocked) = CallBuiltin("ds_map_create");
    for (int p = 0; p < 4; ++p) Global(qvx::G::questprogress).SetAt(p, CallBuiltin("ds_map_create"));
    Global(qvx::G::playername).SetAt(2, "Cy");
    Global(qvx::G::playername).SetAt(0, "Di");
    std::string file = "save\\Cy.char";
    auto saves = [&] { return CallBuiltin("file_exists", {file.c_str()}).AsReal().d > 0.5 ? 1u : 0u; };
    qvx::Seam_Reset();
    Global(qvx::G::savechar).SetAt(2, 15);
    int savedIn = -1;
    for (int frame = 0; frame < 40 && savedIn < 0; ++frame) {
        if (frame == 5) Global(qvx::G::savechar).SetAt(2, 15);
        Run("qvx_Object_SYSTEM_Step_2");
        if (saves() == 1) savedIn = frame;
    }
    EXPECT_EQ(savedIn, 19);
    EXPECT_EQ(Global(qvx::G::savechar).At(2).AsReal().d, -1);

    file = "save\\Di.char";
    Global(qvx::G::savechar).SetAt(0, 15);
    for (int frame = 0; frame < 15; ++frame) {
        Run("qvx_Object_SYSTEM_Step_2");
        EXPECT_EQ(saves(), frame == 14 ? 1u : 0u) << frame;
    }
}

TEST_F(SystemControllerTest, TheQuitEndsTheGameThirtyEndStepsAfterItWasPrepared)
{
    StartController();
    CallScript("gameEndPrepare");
    Global(qvx::G::savechar).SetAt(0, 1);
    const auto ends = [] {
        return std::count(Recorded().begin(), Recorded().end(), std::string("game_end()"));
    };
    for (int frame = 0; frame < 30; ++frame) {
        Run("qvx_Object_SYSTEM_Step_2");
        EXPECT_EQ(ends(), frame == 29 ? 1 : 0) << frame;
    }
    // Nothing else ran meanwhile: the save waits.
    EXPECT_EQ(Global(qvx::G::savechar).At(0).AsReal().d, 1);
    // While leaving, the begin step builds nothing and frees no input.
    qvx::Seam_Reset();
    Run("qvx_Object_SYSTEM_Step_1");
    EXPECT_FALSE(SeamCalled("world_gen_step"));
}

TEST_F(SystemControllerTest, OfTwoPlayersPressingPauseTogetherOnlyTheFirstToggles)
{
    StartController();
    Function_Replace("keyboard_check_pressed", Ctrl_any_key_pressed);
    Function_Replace("keyboard_check", Ctrl_any_key_pressed);
    Record({"instance_deactivate_all", "io_clear"});
    Global(qvx::G::playerisactive).SetAt(1, 1);
    Global(qvx::G::playerisactive).SetAt(2, 1);
    Global(qvx::G::GUIpage).SetAt(0, 2);
    // The pause binding of the keyboard for every binding set (the settings
    // give it when they are read).
    for (int set = 0; set < 5; ++set) Global(qvx::G::btnPause).SetAt(set, 80);
    // In the intro room the pause action does nothing.
    ASSERT_EQ(g_CurrentRoomIndex, qvx::ids::introroom);
    Run("qvx_Object_SYSTEM_Step_2");
    EXPECT_EQ(Global(qvx::G::gamepause).AsReal().d, 0);
    // In the brightness check it pauses, for player 1 with Escape held.
    g_CurrentRoomIndex = qvx::ids::brightroom;
    Global(qvx::G::pauseMenuCtrl) = -1;
    Run("qvx_Object_SYSTEM_Step_2");
    EXPECT_EQ(Global(qvx::G::pauseMenuCtrl).AsReal().d, 1);
    EXPECT_EQ(Global(qvx::G::gamepause).AsReal().d, 1);
}

TEST_F(SystemControllerTest, FunctionKeysFlipTheirFlagsAndOnlyF5AndF9WorkWithoutDebugMode)
{
    StartController();
    Record({"screen_save", "draw_surface"});
    Global(qvx::G::fpsdraw) = 0.7;
    Global(qvx::G::godmode) = 0;
    Global(qvx::G::drawhitbox) = 1;
    Global(qvx::G::drawcolbox) = 0;
    Run("qvx_Object_SYSTEM_KeyPress_116");
    EXPECT_EQ(Global(qvx::G::fpsdraw).AsReal().d, 0);
    Run("qvx_Object_SYSTEM_KeyPress_114");
    EXPECT_EQ(Global(qvx::G::godmode).AsReal().d, 0);
    Run("qvx_Object_SYSTEM_KeyPress_120");
    ASSERT_FALSE(Recorded().empty());
    EXPECT_EQ(Recorded().back().rfind("screen_save(screenshots/screenshot ", 0), 0u) << Recorded().back();
    StartLog();   // debug mode on
    Run("qvx_Object_SYSTEM_KeyPress_114");
    EXPECT_EQ(Global(qvx::G::godmode).AsReal().d, 1);
    Run("qvx_Object_SYSTEM_KeyPress_113");
    EXPECT_EQ(Global(qvx::G::drawhitbox).AsReal().d, 0);
    EXPECT_EQ(Global(qvx::G::drawcolbox).AsReal().d, 1);
    // The post-draw puts the world picture on the window at the view offset.
    Global(qvx::G::view_xoffset) = 3;
    Run("qvx_Object_SYSTEM_Draw_77");
    EXPECT_EQ(Recorded().back().rfind("draw_surface(", 0), 0u);
    EXPECT_EQ(Recorded().back().substr(Recorded().back().size() - 7), ", 3, 0)");
}

TEST_F(SystemControllerTest, ActorsGetTheirShadowsAndAurasButBreakablesDoNot)
{
    StartController();
    Record({"draw_sprite_ext", "texture_set_interpolation", "mp_grid_draw"});
    CObjectInstance* foe = Create("enemy", 100, 50);
    CObjectInstance* bush = Create("obj_elven_bush", 10, 10);
    ASSERT_NE(foe, nullptr);
    ASSERT_NE(bush, nullptr);
    SetBuiltin(foe, qvx::B::image_alpha, 0.25);
    Var(foe, qvx::I::scale) = 2;
    Var(foe, qvx::I::spawned) = 1;
    Var(foe, qvx::I::auraCur) = 1.7;
    Var(foe, qvx::I::auraEffect).SetAt(1, 5);
    Var(foe, qvx::I::auraRot) = 0;
    Var(bush, qvx::I::spawned) = 1;
    const auto calls = [](const char* name) {
        std::vector<std::string> out;
        for (const std::string& c : Recorded())
            if (c.rfind(name, 0) == 0) out.push_back(c);
        return out;
    };

    // Mirrored sprites: no more than 40 % opaque; no auras.
    Global(qvx::G::betterShadows) = 1;
    qvx::Seam_Reset();
    Run("qvx_Object_SYSTEM_Draw_0");
    ASSERT_EQ(calls("draw_sprite_ext").size(), 1u);
    EXPECT_EQ(calls("draw_sprite_ext")[0], "draw_sprite_ext(-1, 0, 100, 50, 1, -1.50, 0, 0, 0.25)");
    EXPECT_EQ(calls("texture_set_interpolation"), std::vector<std::string>{"texture_set_interpolation(1)"});
    EXPECT_FALSE(SeamCalled("lightIni"));

    // The round shadow at the actor's scale and alpha, then the aura of its
    // current slot; the path grid only in debug mode.
    Global(qvx::G::betterShadows) = 0;
    Global(qvx::G::pathfinding_drawgrid) = 1;
    Run("qvx_Object_SYSTEM_Draw_0");
    ASSERT_EQ(calls("draw_sprite_ext").size(), 8u);
    EXPECT_EQ(calls("draw_sprite_ext")[1],
              "draw_sprite_ext(" + std::to_string(qvx::ids::sprite::spr_shadow) + ", 0, 100, 50, 2, 2, 0, 16777215, 0.25)");
    // Aura 5 of the current slot: a ring of six shield images and its light.
    const std::string ring = "draw_sprite_ext(" + std::to_string(qvx::ids::sprite::spr_aura_shield) + ", 4, ";
    EXPECT_EQ(calls("draw_sprite_ext")[7].rfind(ring, 0), 0u);
    EXPECT_EQ(qvx::Seam_Calls().back(), "lightIni(1, 48, 55295, 1, 0, 6, 0.10)");
    EXPECT_TRUE(calls("mp_grid_draw").empty());
    StartLog();
    Run("qvx_Object_SYSTEM_Draw_0");
    EXPECT_EQ(calls("mp_grid_draw").size(), 1u);
}

// The end of the GUI stage: player 0's cursor and tooltip over the HUD.
class SystemGuiEndTest : public SystemControllerTest {
protected:
    void SetUp() override
    {
        SystemControllerTest::SetUp();
        StartController();
        if (HasFailure() || IsSkipped()) return;
        Record({"draw_sprite_ext", "texture_set_interpolation"});
        Function_Replace("device_mouse_x_to_gui", Ctrl_mouse_x_to_gui);
        Function_Replace("device_mouse_y_to_gui", Ctrl_mouse_y_to_gui);
        Global(qvx::G::playeronecontroller) = 0;
        Global(qvx::G::transition) = 0;
        Global(qvx::G::cursorscale) = 1.5;
        Global(qvx::G::GUIinterpolation) = 1;
        Global(qvx::G::INVmaxscale) = 2;
        Global(qvx::G::view_width) = 1280;
        Global(qvx::G::view_height) = 720;
        Global(qvx::G::enchanterAugment).SetAt(0, 0);
        Global(qvx::G::enchanterReroll).SetAt(0, 0);
        Global(qvx::G::GUIpage).SetAt(0, -1);
        for (int p = 0; p < 4; ++p) Global(qvx::G::playerisactive).SetAt(p, p == 0);
    }

    // One GUI-end event: the recorded draw calls and the tooltip seams called.
    void Frame()
    {
        drawn.clear();
        const size_t from = Recorded().size();
        qvx::Seam_Reset();
        for (int p = 0; p < 4; ++p) Global(qvx::G::playerisactive).SetAt(p, p < players);
        Run("qvx_Object_SYSTEM_Draw_75");
        drawn.assign(Recorded().begin() + static_cast<std::ptrdiff_t>(from), Recorded().end());
        for (const std::string& call : qvx::Seam_Calls())
            if (call.rfind("GUIdraw", 0) == 0) drawn.push_back(call);
    }

    double players = 1;
    std::vector<std::string> drawn;
};

TEST_F(SystemGuiEndTest, TheCursorShowsTheEnchanterModeAndHidesLateInATransition)
{
    const std::string cursor = "draw_sprite_ext(" + std::to_string(qvx::ids::sprite::spr_cursor) + ", ";
    struct Case {
        double augment, reroll, transition;
        const char* frame;   // nullptr: no cursor
    };
    for (const Case& c : {Case{0, 0, 0, "0"}, Case{1, 0, 0, "1"}, Case{0, 1, 22, "2"}, Case{0, 0, 23, nullptr},
                          Case{1, 0, 40, nullptr}}) {
        SCOPED_TRACE(c.augment + 2 * c.reroll + 10 * c.transition);
        Global(qvx::G::enchanterAugment).SetAt(0, c.augment);
        Global(qvx::G::enchanterReroll).SetAt(0, c.reroll);
        Global(qvx::G::transition) = c.transition;
        Frame();
        // No window open: the cursor alone, between interpolation on and off.
        std::vector<std::string> expected = {"texture_set_interpolation(1)"};
        if (c.frame != nullptr) expected.push_back(cursor + c.frame + ", 100, 50, 1.50, 1.50, 0, 16777215, 1)");
        expected.push_back("texture_set_interpolation(0)");
        EXPECT_EQ(drawn, expected);
    }
}

TEST_F(SystemGuiEndTest, TheOpenPageChoosesTheTooltipBesideThePointer)
{
    struct Case {
        double page;
        const char* tooltip;   // nullptr: none
    };
    Global(qvx::G::transition) = 30;   // the tooltip does not depend on the cursor
    for (const Case& c : {Case{0, "GUIdrawItemTooltip"}, Case{4, "GUIdrawItemTooltip"}, Case{6, "GUIdrawItemTooltip"},
                          Case{7, "GUIdrawItemTooltip"}, Case{1, "GUIdrawSkillTooltip"}, Case{-1, nullptr},
                          Case{2, nullptr}, Case{3, nullptr}, Case{5, nullptr}}) {
        SCOPED_TRACE(c.page);
        Global(qvx::G::GUIpage).SetAt(0, c.page);
        Frame();
        const std::vector<std::string> expected =
            c.tooltip == nullptr
                ? std::vector<std::string>{"texture_set_interpolation(1)", "texture_set_interpolation(0)"}
                : std::vector<std::string>{"texture_set_interpolation(1)", "texture_set_interpolation(0)",
                                           "texture_set_interpolation(0)", std::string(c.tooltip) + "(0, 2, 133, 50)"};
        EXPECT_EQ(drawn, expected);
    }
}

TEST_F(SystemGuiEndTest, TheTooltipScaleFollowsThePlayersAndIsSmoothedOnlyWhenFractional)
{
    Global(qvx::G::GUIpage).SetAt(0, 1);
    struct Case {
        double players, cap, interpolation;
        const char* scale;
        int smooth;
    };
    // 1280 x 720: two players cap at 1.6, four at 1.2; one player fits 3.2 x 2.4.
    for (const Case& c : {Case{2, 2, 1, "1.60", 1}, Case{4, 2, 1, "1.20", 1}, Case{1, 5, 1, "2.40", 1},
                          Case{1, 2, 1, "2", 0}, Case{2, 2, 0, "1.60", 0}, Case{2, 2, 0.7, "1.60", 0}}) {
        SCOPED_TRACE(std::to_string(c.players) + " " + c.scale);
        players = c.players;
        Global(qvx::G::INVmaxscale) = c.cap;
        Global(qvx::G::GUIinterpolation) = c.interpolation;
        Frame();
        ASSERT_EQ(drawn.size(), 5u);
        EXPECT_EQ(drawn[2], "texture_set_interpolation(" + std::to_string(c.smooth) + ")");
        EXPECT_EQ(drawn[4], std::string("GUIdrawSkillTooltip(0, ") + c.scale + ", 133, 50)");
        EXPECT_DOUBLE_EQ(Var(system, qvx::I::scale).AsReal().d, std::stod(c.scale));
    }
}

TEST_F(SystemGuiEndTest, WithPlayerZeroOnAGamepadNothingIsDrawnAndTheScaleIsKept)
{
    Global(qvx::G::GUIpage).SetAt(0, 0);
    Var(system, qvx::I::scale) = 0.5;
    Global(qvx::G::playeronecontroller) = 1;
    Frame();
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(Var(system, qvx::I::scale).AsReal().d, 0.5);
}

TEST_F(SystemControllerTest, TheGameEndClearsTheCachedAreasAndLogsTheEnd)
{
    StartController();
    StartLog();
    const Value cache = CallBuiltin("file_text_open_write", {"temp\\5.dun"});
    CallBuiltin("file_text_write_string", {cache, "x"});
    CallBuiltin("file_text_close", {cache});
    qvx::Seam_Reset();
    Run("qvx_Object_SYSTEM_Other_3");
    EXPECT_EQ(CallBuiltin("file_exists", {"temp\\5.dun"}).AsReal().d, 0);
    const std::vector<std::string> log = LogMessages();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), " ==== GAME TERMINATED ==== ");
}

TEST_F(SystemControllerTest, TravelChoosesTheHubOrTheAreaRoomAndTheMenuExitDropsPendingSaves)
{
    StartController();
    Global(qvx::G::worldprevious) = 1;
    Global(qvx::G::playerisactive).SetAt(0, 1);
    qvx::Seam_Reset();
    Run("qvx_Object_SYSTEM_Alarm_2");
    // Area 1 is never cached.
    EXPECT_EQ(qvx::Seam_Calls(), (std::vector<std::string>{"minimapSave(1)"}));
    // The area is torn down: the cell grid is blank.
    EXPECT_EQ(CallBuiltin("ds_grid_width", {Global(qvx::G::DUNGEON)}).AsReal().d, 100);
    EXPECT_EQ(CallBuiltin("ds_grid_get", {Global(qvx::G::DUNGEON), 99, 99}).AsReal().d, -1);
    EXPECT_EQ(Alarm(6), 2);
    Global(qvx::G::worldlocation) = 0;
    Run("qvx_Object_SYSTEM_Alarm_6");
    EXPECT_EQ(Recorded().back(), "room_goto(5)");
    EXPECT_EQ(Global(qvx::G::game).AsReal().d, 0);
    Global(qvx::G::worldlocation) = 12;
    Run("qvx_Object_SYSTEM_Alarm_6");
    EXPECT_EQ(Recorded().back(), "room_goto(4)");
    EXPECT_EQ(Global(qvx::G::game).AsReal().d, 1);
    Global(qvx::G::savechar).SetAt(3, 7);
    Run("qvx_Object_SYSTEM_Alarm_4");
    EXPECT_EQ(Recorded().back(), "room_goto(3)");
    EXPECT_EQ(Global(qvx::G::savechar).At(3).AsReal().d, -1);
}

TEST_F(SystemControllerTest, ArrivalSkipsTheBrightnessAreaAndTheSpeechWithoutPlayers)
{
    StartController();
    Global(qvx::G::worldlocation) = 999;
    qvx::Seam_Reset();
    Run("qvx_Object_SYSTEM_Alarm_3");
    EXPECT_TRUE(qvx::Seam_Calls().empty());

    // No player instance: no speech, but the visit and the triggers count.
    Global(qvx::G::worldlocation) = 41;
    Run("qvx_Object_SYSTEM_Alarm_3");
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::SPEECH}).AsReal().d, 0);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {Global(qvx::G::areaVisited), 41}).AsReal().d, 1);
    EXPECT_EQ(SeamsAmong({"questUpdate", "questBegin"}),
              (std::vector<std::string>{"questUpdate", "questUpdate", "questBegin"}));

    // One player on a first visit always speaks.
    CObjectInstance* player = Create("obj_player", 0, 0);
    Var(player, qvx::I::ID) = 0;
    Global(qvx::G::playerclass).SetAt(0, 3);
    Global(qvx::G::worldlocation) = 2;
    qvx::Seam_Reset();
    Run("qvx_Object_SYSTEM_Alarm_3");
    const std::vector<std::string>& calls = qvx::Seam_Calls();
    ASSERT_EQ(CallBuiltin("instance_number", {qvx::ids::object::SPEECH}).AsReal().d, 1);
    CObjectInstance* bubble =
        Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {qvx::ids::object::SPEECH, 0}).AsReal()));
    EXPECT_STREQ(Var(bubble, qvx::I::str).Get().Text(), "So it begins.");
    EXPECT_EQ(Var(bubble, qvx::I::papi).AsReal().d, player->id);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "questBegin(4)"), calls.end());
}

// ---- The GUI layer ---------------------------------------------------------------------------

class SystemGuiDrawTest : public SystemControllerTest {
protected:
    void SetUp() override
    {
        SystemControllerTest::SetUp();
        StartController();
        if (HasFailure() || IsSkipped()) return;
        g_Held.clear();
        g_Pressed.clear();
        Function_Replace("keyboard_check", Keys_keyboard_check);
        Function_Replace("keyboard_check_pressed", Keys_keyboard_check_pressed);
        Function_Replace("get_timer", Keys_get_timer);
        Record({"draw_set_colour"});
        g_CurrentRoomIndex = qvx::ids::gameroom;
        for (qvx::G::GlobalSlot flag : {qvx::G::gamepause, qvx::G::gameover, qvx::G::transition, qvx::G::cutscene,
                                        qvx::G::showhiddenitems, qvx::G::inspectAllToggle, qvx::G::playerhealthbar,
                                        qvx::G::playernametag, qvx::G::pethealthbar, qvx::G::petnametag,
                                        qvx::G::enemyhealthbar})
            Global(flag) = 0;
        Global(qvx::G::drawGUI) = 1;
        Global(qvx::G::fpsdraw) = 1;
        for (int p = 0; p < 4; ++p) Global(qvx::G::inspectAllForce).SetAt(p, 0);
        StartLog();   // the debug log is drawn (orange) only in debug mode
    }
    void TearDown() override
    {
        g_CurrentRoomIndex = 0;
        SystemControllerTest::TearDown();
    }

    // One GUI event: the layer scripts it ran, in order, and "log" where the
    // debug log was drawn.
    std::vector<std::string> Frame()
    {
        qvx::Seam_Reset();
        const size_t from = Recorded().size();
        Run("qvx_Object_SYSTEM_Draw_64");
        std::vector<std::string> out;
        for (const std::string& call : qvx::Seam_Calls()) out.push_back(call.substr(0, call.find('(')));
        for (size_t i = from; i < Recorded().size(); ++i)
            if (Recorded()[i] == "draw_set_colour(3965650)") out.push_back("log");
        return out;
    }

    // An actor of `object` at (100, 200) whose idle sprite is the shadow, at scale 2.
    CObjectInstance* Actor(const char* object)
    {
        CObjectInstance* a = Create(object, 100, 200);
        if (a == nullptr) return nullptr;
        Var(a, qvx::I::sprite_idle) = qvx::ids::sprite::spr_shadow;
        Var(a, qvx::I::scale) = 2;
        return a;
    }
};

TEST_F(SystemGuiDrawTest, PausedOnlyTheGameOverTextIsDrawn)
{
    Global(qvx::G::gamepause) = 1;
    Global(qvx::G::showhiddenitems) = 1;
    EXPECT_TRUE(Frame().empty());
    Global(qvx::G::gameover) = 1;
    EXPECT_EQ(Frame(), std::vector<std::string>{"GUIdrawGameover"});
}

TEST_F(SystemGuiDrawTest, OutsideThePlayRoomsAndDuringATransitionOnlyTheScreenLayersAreDrawn)
{
    ASSERT_NE(Create("floatNum", 0, 0), nullptr);
    struct Case {
        int room;
        double transition, hidden;
        std::vector<std::string> layers;
    };
    const std::vector<Case> cases = {
        {qvx::ids::menuroom, 0, 1, {"GUIdrawHiddenItems", "log"}},
        {qvx::ids::introroom, 0, 0, {"log"}},
        {qvx::ids::arenaroom, 1, 0, {"lightingDraw", "GUIdrawtransitionscreen", "log"}},
        {qvx::ids::brightroom, 0, 1, {"lightingDraw", "GUIdrawHiddenItems", "log"}},
        {qvx::ids::gameroom, 1, 1, {"lightingDraw", "GUIdrawtransitionscreen", "GUIdrawHiddenItems"}},
        {qvx::ids::restroom, 0, 0, {"lightingDraw", "floatNumDraw", "GUIdraw", "log"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        g_CurrentRoomIndex = c.room;
        Global(qvx::G::transition) = c.transition;
        Global(qvx::G::showhiddenitems) = c.hidden;
        EXPECT_EQ(Frame(), c.layers);
    }
}

TEST_F(SystemGuiDrawTest, ThePlayLayersComeInOrderAndTheCutSceneReplacesTheHud)
{
    ASSERT_NE(Create("leviTxt", 0, 0), nullptr);
    CObjectInstance* foe = Actor("enemy");
    CObjectInstance* waypoint = Create("obj_waypoint", 64, 64);
    ASSERT_NE(foe, nullptr);
    ASSERT_NE(waypoint, nullptr);
    Var(foe, qvx::I::targeted) = 1;
    Var(waypoint, qvx::I::ready) = 1;
    Var(waypoint, qvx::I::active) = 1;
    // The open waypoint screen's surface exists: nothing to redraw.
    Var(waypoint, qvx::I::mywaypoints) = CallBuiltin("ds_list_create");
    Var(waypoint, qvx::I::mysur) = 5;
    g_Surfaces = {5};
    Function_Replace("surface_exists", Keys_surface_exists);
    Record({"surface_create"});
    EXPECT_EQ(Frame(), (std::vector<std::string>{"lightingDraw", "leviTxtDraw", "GUIdrawOverheadHealthbar",
                                                 "GUIdrawPortalTag", "GUIdraw", "log"}));
    Global(qvx::G::cutscene) = 1;
    EXPECT_EQ(Frame(), (std::vector<std::string>{"lightingDraw", "leviTxtDraw", "GUIdrawOverheadHealthbar",
                                                 "GUIdrawPortalTag", "GUIdrawSpeech", "GUIcutscenebars", "log"}));
    // 0.7 is true but not on: no bars and no HUD; the labels stay.
    Global(qvx::G::cutscene) = 0;
    Global(qvx::G::drawGUI) = 0.7;
    EXPECT_EQ(Frame(), (std::vector<std::string>{"lightingDraw", "leviTxtDraw", "GUIdrawPortalTag", "log"}));
    Global(qvx::G::drawGUI) = 1;
    Global(qvx::G::gameover) = 1;
    Frame();
    EXPECT_TRUE(CallsOf("GUIdrawOverheadHealthbar").empty());
    EXPECT_EQ(std::count(Recorded().begin(), Recorded().end(), std::string("surface_create(232, 78)")), 0);
    g_Surfaces.clear();
}

TEST_F(SystemGuiDrawTest, BarsSitOverTheIdleSpriteAndFollowTheSettings)
{
    CObjectInstance* foe = Actor("enemy");
    ASSERT_NE(foe, nullptr);
    ASSERT_NE(Actor("obj_elven_bush"), nullptr);   // breakables never get bars
    const double h = CallBuiltin("sprite_get_height", {qvx::ids::sprite::spr_shadow}).AsReal().d * 2;
    struct Case {
        double targeted, death, enemyBars;
        const char* bar;   // nullptr: none
    };
    for (const Case& c : {Case{1, 0, 0, "GUIdrawOverheadHealthbar"}, Case{1, 1, 1, nullptr},
                          Case{0, 0, 1, "GUIdrawRTSbars"}, Case{0, 0, 0, nullptr}, Case{0.7, 0, 1, nullptr},
                          Case{0.3, 0, 1, "GUIdrawRTSbars"}}) {
        SCOPED_TRACE(std::to_string(c.targeted) + " " + std::to_string(c.death) + " " + std::to_string(c.enemyBars));
        Var(foe, qvx::I::targeted) = c.targeted;
        Var(foe, qvx::I::death) = c.death;
        Global(qvx::G::enemyhealthbar) = c.enemyBars;
        Frame();
        std::vector<std::string> bars = CallsOf("GUIdrawOverheadHealthbar");
        for (const std::string& b : CallsOf("GUIdrawRTSbars")) bars.push_back(b);
        if (c.bar == nullptr) {
            EXPECT_TRUE(bars.empty());
            continue;
        }
        char expected[96];
        std::snprintf(expected, sizeof expected, "%s(100, %g)", c.bar, 200 - h);
        EXPECT_EQ(bars, std::vector<std::string>{expected});
    }

    // A companion: bars by the pet settings, none once dead.
    Var(foe, qvx::I::death) = 1;
    CObjectInstance* pet = Actor("obj_pet_blood");
    ASSERT_NE(pet, nullptr);
    Global(qvx::G::petnametag) = 1;
    Frame();
    EXPECT_EQ(CallsOf("GUIdrawRTSbars").size(), 1u);
    Var(pet, qvx::I::death) = 1;
    Frame();
    EXPECT_TRUE(CallsOf("GUIdrawRTSbars").empty());
}

TEST_F(SystemGuiDrawTest, TheInspectAllActionHoldsOrLatchesEveryItemsTagInPlaceOfTheNearest)
{
    CObjectInstance* player = Actor("obj_player");
    ASSERT_NE(player, nullptr);
    Var(player, qvx::I::ID) = 0;
    const int key = 18;   // the action's default key for player 0
    // The player inspects itself, so the single tag draws its two leader
    // lines; the inspect-all view makes and frees one list.
    Var(player, qvx::I::drawInteract) = 1;
    Var(player, qvx::I::inspectItem) = Builtin(player, qvx::B::id);
    Var(player, qvx::I::name) = "Hero";
    Record({"ds_list_create", "ds_list_size", "ds_list_destroy", "draw_line_width"});
    const auto tags = [&]() {
        const size_t from = Recorded().size();
        Frame();
        size_t all = 0, lines = 0;
        for (size_t i = from; i < Recorded().size(); ++i) {
            if (Recorded()[i].rfind("ds_list_destroy(", 0) == 0) ++all;
            if (Recorded()[i].rfind("draw_line_width(", 0) == 0) ++lines;
        }
        return std::make_pair(all, lines / 2);
    };
    using Tags = std::pair<size_t, size_t>;
    // Without the toggle: all items while held, the nearest otherwise.
    EXPECT_EQ(tags(), Tags(0, 1));
    g_Held = {key};
    EXPECT_EQ(tags(), Tags(1, 0));
    EXPECT_EQ(Global(qvx::G::allowinspect).AsReal().d, 0);
    // With it: a press latches, the next press frees.
    g_Held.clear();
    Global(qvx::G::inspectAllToggle) = 1;
    g_Pressed = {key};
    EXPECT_EQ(tags(), Tags(1, 0));
    EXPECT_EQ(Global(qvx::G::inspectAllForce).At(0).AsReal().d, 1);
    g_Pressed.clear();
    EXPECT_EQ(tags(), Tags(1, 0));
    // Switching the setting off clears the latch (the settings do that): the
    // nearest tag is back. A press while latched frees the latch.
    Global(qvx::G::inspectAllToggle) = 0;
    Global(qvx::G::inspectAllForce).SetAt(0, 0);
    EXPECT_EQ(tags(), Tags(0, 1));
    Global(qvx::G::inspectAllToggle) = 1;
    Global(qvx::G::inspectAllForce).SetAt(0, 1);
    g_Pressed = {key};
    EXPECT_EQ(tags(), Tags(0, 1));
    EXPECT_EQ(Global(qvx::G::inspectAllForce).At(0).AsReal().d, 0);
    // The player's own bars by its settings.
    Global(qvx::G::playerhealthbar) = 1;
    Frame();
    EXPECT_EQ(CallsOf("GUIdrawRTSbars").size(), 1u);
}

TEST_F(SystemGuiDrawTest, PortalLabelsSitOverTheMiddleOfTheirColumnInTheColourOfTheirGoal)
{
    struct Case {
        double x, goal;
        const char* labelX;
        int colour;
    };
    for (const Case& c : {Case{-40, 1, "-16", 3965650}, Case{40, 8, "48", 16760320}, Case{31.9, 0, "16", 3965650}}) {
        SCOPED_TRACE(c.x);
        CObjectInstance* portal = Create("obj_portal", static_cast<float>(c.x), 100);
        ASSERT_NE(portal, nullptr);
        Var(portal, qvx::I::ready) = 1;
        Var(portal, qvx::I::goal) = c.goal;
        const double top = Builtin(portal, qvx::B::sprite_yoffset).AsReal().d;
        Frame();
        char expected[96];
        std::snprintf(expected, sizeof expected, "GUIdrawPortalTag(%s, %g, %d)", c.labelX, 100 - (top + 12), c.colour);
        EXPECT_EQ(CallsOf("GUIdrawPortalTag"), std::vector<std::string>{expected});
        Var(portal, qvx::I::ready) = 0;
        Frame();
        EXPECT_TRUE(CallsOf("GUIdrawPortalTag").empty());
    }
}

// ---- The developer keys ---------------------------------------------------------------------

class SystemKeysTest : public SystemControllerTest {
protected:
    void SetUp() override
    {
        SystemControllerTest::SetUp();
        DialogTest_Reset();
        g_Held.clear();
        g_Surfaces.clear();
        StartController();
        if (HasFailure() || IsSkipped()) return;
        Function_Replace("keyboard_check", Keys_keyboard_check);
        Function_Replace("surface_exists", Keys_surface_exists);
    }
    void TearDown() override
    {
        DialogTest_Reset();
        SystemControllerTest::TearDown();
    }

    // The key's press event with `held` held; the seam calls start afresh
    // (the answers set with Answer... kept).
    void Press(int key, std::set<int> held = {})
    {
        g_Held = std::move(held);
        qvx::Seam_Reset();
        for (const auto& [name, value] : seamAnswers) qvx::Seam_SetAnswer(name.c_str(), value);
        Run(("qvx_Object_SYSTEM_KeyPress_" + std::to_string(key)).c_str());
    }

    // The text typed into the next input box (OK pressed).
    static void Answer(const char* text) { DialogTest_QueueAnswer(DialogAnswer{{EDialogPress::Ok}, text, ""}); }

    std::map<std::string, double> seamAnswers;

    // The monsters made since the last look, oldest first, each as "kind at
    // x, y" with its promotion (a champion by the promotion's call).
    std::vector<std::string> Made()
    {
        std::vector<std::pair<int32_t, std::string>> made;
        const int n = qvx::ToInt(CallBuiltin("instance_number", {qvx::ids::object::monster}).AsReal());
        for (int i = 0; i < n; ++i) {
            const int32_t id = qvx::ToInt(CallBuiltin("instance_find", {qvx::ids::object::monster, i}).AsReal());
            if (!seen.insert(id).second) continue;
            CObjectInstance* m = Instance_Find(id);
            char text[96];
            std::snprintf(text, sizeof text, "%g at %g, %g", Var(m, qvx::I::monsterVariety).AsReal().d,
                          Builtin(m, qvx::B::x).AsReal().d, Builtin(m, qvx::B::y).AsReal().d);
            // A champion's minions are counted apart.
            if (Var(m, qvx::I::follower).AsReal().d > 0.5) {
                ++minions;
                continue;
            }
            std::string line = text;
            const bool unique = Var(m, qvx::I::isunique).AsReal().d > 0.5;
            if (unique) line += " unique";
            if (Var(m, qvx::I::iselite).AsReal().d > 0.5) line += " elite";
            if (!unique && Var(m, qvx::I::ischampion).AsReal().d > 0.5) line += " champion";
            made.emplace_back(id, line);
        }
        std::sort(made.begin(), made.end());
        std::vector<std::string> out;
        for (const auto& [id, line] : made) out.push_back(line);
        return out;
    }
    std::set<int32_t> seen;
    size_t minions = 0;   // followers made so far

    // A player instance; its class is in play (the enchant rolls of new
    // items ask which classes are).
    CObjectInstance* Player(float x, float y, int number)
    {
        CObjectInstance* p = Create("obj_player", x, y);
        if (p != nullptr) Var(p, qvx::I::ID) = number;
        for (int c = 0; c <= 4; ++c) Global(qvx::G::classPlaying).SetAt(c, c == 1 ? 1 : 0);
        return p;
    }

    static double Id(CObjectInstance* inst) { return Builtin(inst, qvx::B::id).AsReal().d; }

    // Whether any sound queue list holds the sound.
    bool SoundQueued(int sound)
    {
        for (int i = 0; i < qvx::ToInt(Global(qvx::G::sndQlen).AsReal()); ++i)
            if (CallBuiltin("ds_list_find_index", {Global(qvx::G::soundqueue).At(i), sound}).AsReal().d >= 0)
                return true;
        return false;
    }

    // The item map of every specific drop, in order.
    std::vector<Value> Drops()
    {
        std::vector<Value> maps;
        for (const std::string& call : CallsOf("itemDropSpecific"))
            maps.push_back(Value(std::stod(call.substr(call.find('(') + 1))));
        return maps;
    }
    Value Key(const Value& map, const char* key) { return CallBuiltin("ds_map_find_value", {map, key}); }

    static constexpr int kShift = 16, kCtrl = 17, kAlt = 18;
};

TEST_F(SystemKeysTest, F10SavesPlayerZerosTooltipAsACardAndDumpsTheSurfacesOnlyInDebugMode)
{
    Record({"surface_save"});
    Global(qvx::G::tooltip_sur).SetAt(0, 0, 7);
    Var(system, qvx::I::cardsavename) = "<Bob's Great Axe>";
    g_Surfaces = {0, 3, 5, 7, 99, 120};
    Press(121);
    EXPECT_EQ(Recorded(), std::vector<std::string>{"surface_save(7, cards/card_Bobs_Great_Axe.png)"});
    EXPECT_TRUE(SoundQueued(qvx::ids::sound::snd_menublip));

    StartLog();
    Press(121);
    EXPECT_EQ(std::vector<std::string>(Recorded().begin() + 1, Recorded().end()),
              (std::vector<std::string>{"surface_save(0, SURFACE_DUMP_0.png)", "surface_save(3, SURFACE_DUMP_3.png)",
                                        "surface_save(5, SURFACE_DUMP_5.png)", "surface_save(7, SURFACE_DUMP_7.png)",
                                        "surface_save(7, cards/card_Bobs_Great_Axe.png)"}));
    const std::vector<std::string> log = LogMessages();
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 6),
              (std::vector<std::string>{"DONE TAKING A DUMP", "SAVING SURFACE INDEX... 7", "SAVING SURFACE INDEX... 5",
                                        "SAVING SURFACE INDEX... 3", "SAVING SURFACE INDEX... 0", "DUMPING SURFACES"}));

    // No tooltip shown yet: no card, the sound all the same.
    for (int i = 0; i < qvx::ToInt(Global(qvx::G::sndQlen).AsReal()); ++i)
        CallBuiltin("ds_list_clear", {Global(qvx::G::soundqueue).At(i)});
    Global(qvx::G::tooltip_sur).SetAt(0, 0, -1);
    g_Surfaces.clear();
    const size_t before = Recorded().size();
    Press(121);
    EXPECT_EQ(Recorded().size(), before);
    EXPECT_TRUE(SoundQueued(qvx::ids::sound::snd_menublip));
}

TEST_F(SystemKeysTest, F12WritesAHundredNamesPerClassUnderCapitalHeadingsOnlyInDebugMode)
{
    const char* classes[] = {"Peasant", "Templar", "Berserker", "Warden", "Warlock"};
    for (int k = 0; k < 5; ++k) Global(qvx::G::className).SetAt(k, classes[k]);
    const std::string path = saves->Folder() + "nametest.txt";
    Press(123);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(qvx::Seam_Calls().empty());

    StartLog();
    Press(123);
    CallBuiltin("random_set_seed", {77});
    Press(123);   // rewritten whole
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    ASSERT_EQ(lines.size(), 416u);
    EXPECT_EQ(text.size(), lines.size() * 2 + [&] {
        size_t n = 0;
        for (const std::string& line : lines) n += line.size();
        return n;
    }());
    // Each class: its heading, a hundred names drawn for that class in the
    // order of the draws, three empty lines.
    CallBuiltin("random_set_seed", {77});
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const size_t at = (k - 1) * 104u;
        std::string heading = classes[k];
        for (char& ch : heading) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(lines[at], heading);
        for (size_t i = 1; i <= 100; ++i) {
            EXPECT_FALSE(lines[at + i].empty()) << i;
            EXPECT_EQ(lines[at + i], std::string(CallScript("randomizeName", {k}).Text())) << i;
        }
        for (size_t i = 101; i <= 103; ++i) EXPECT_EQ(lines[at + i], "") << i;
    }
}

TEST_F(SystemKeysTest, WithoutDebugModeNoLetterKeyActsWhateverModifiersAreHeld)
{
    ASSERT_NE(Player(10, 10, 0), nullptr);
    Global(qvx::G::gamemode) = 2;
    Global(qvx::G::difficulty) = 1;
    Global(qvx::G::anomalyLevel) = 20;
    for (int key : {90, 85, 84, 83, 82, 81, 77, 75, 68, 67, 66, 65, 40, 38, 73}) {
        SCOPED_TRACE(key);
        Press(key, {kShift, kCtrl, kAlt});
        EXPECT_TRUE(qvx::Seam_Calls().empty());
    }
    Run("qvx_Object_SYSTEM_Keyboard_74");
    EXPECT_TRUE(qvx::Seam_Calls().empty());
    EXPECT_EQ(DialogTest_Count(EDialogKind::Input), 0);
    EXPECT_EQ(Global(qvx::G::difficulty).AsReal().d, 1);
    EXPECT_EQ(Global(qvx::G::anomalyLevel).AsReal().d, 20);
    EXPECT_EQ(Var(system, qvx::I::zoom).AsReal().d, 1);
}

TEST_F(SystemKeysTest, HoldingJGivesEveryPlayerNumberExperienceByTheModifiersHeld)
{
    StartLog();
    struct Case {
        std::set<int> held;
        double amount;
    };
    for (const Case& c : {Case{{kCtrl, kShift}, 2000000}, Case{{kCtrl}, 15}, Case{{kShift}, 2000}, Case{{}, 0},
                          Case{{kAlt}, 0}}) {
        SCOPED_TRACE(c.held.size());
        // Four players in play at level 1 against level-1 monsters, with
        // requirements no gain reaches: both pools keep the whole amount.
        Global(qvx::G::monsterlevel) = 1;
        for (int p = 0; p < 4; ++p) {
            Global(qvx::G::playerisactive).SetAt(p, 1);
            Global(qvx::G::playerlevel).SetAt(p, 1);
            Global(qvx::G::playerexp).SetAt(p, 0);
            Global(qvx::G::playermasteryexp).SetAt(p, 0);
            Global(qvx::G::playerreqexp).SetAt(p, 1e12);
            Global(qvx::G::playermasteryexpreq).SetAt(p, 1e12);
        }
        g_Held = c.held;
        Run("qvx_Object_SYSTEM_Keyboard_74");
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(Global(qvx::G::playerexp).At(p).AsReal().d, c.amount) << p;
            EXPECT_EQ(Global(qvx::G::playermasteryexp).At(p).AsReal().d, c.amount) << p;
        }
    }
}

TEST_F(SystemKeysTest, CtrlZTogglesTheViewSizeAndShiftZCastsAtEveryPlayer)
{
    StartLog();
    Global(qvx::G::VIEWWIDTH) = 640;
    Global(qvx::G::VIEWHEIGHT) = 360;
    Press(90, {kCtrl});
    EXPECT_EQ(Var(system, qvx::I::zoom).AsReal().d, 0);
    EXPECT_EQ(Builtin(system, qvx::B::view_wview, 0).AsReal().d, 1920);
    EXPECT_EQ(Builtin(system, qvx::B::view_hview, 0).AsReal().d, 1080);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::spell_boss1_raise}).AsReal().d, 0);
    CObjectInstance* one = Player(10, 20, 0);
    CObjectInstance* two = Player(30, 40, 1);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    Press(90, {kCtrl, kShift});
    EXPECT_EQ(Var(system, qvx::I::zoom).AsReal().d, 1);
    EXPECT_EQ(Builtin(system, qvx::B::view_wview, 0).AsReal().d, 640);
    EXPECT_EQ(Builtin(system, qvx::B::view_hview, 0).AsReal().d, 360);
    // A level-0 raise at each player, the player's own, aimed at itself.
    const double raise = qvx::ids::object::spell_boss1_raise;
    ASSERT_EQ(CallBuiltin("instance_number", {raise}).AsReal().d, 2);
    for (CObjectInstance* p : {one, two}) {
        int found = 0;
        for (int n = 0; n < 2; ++n) {
            CObjectInstance* s =
                Instance_Find(static_cast<int32_t>(CallBuiltin("instance_find", {raise, n}).AsReal().d));
            ASSERT_NE(s, nullptr);
            if (Var(s, qvx::I::papi).AsReal().d != Id(p)) continue;
            ++found;
            EXPECT_EQ(Builtin(s, qvx::B::x).AsReal().d, Builtin(p, qvx::B::x).AsReal().d);
            EXPECT_EQ(Builtin(s, qvx::B::y).AsReal().d, Builtin(p, qvx::B::y).AsReal().d);
            EXPECT_EQ(Var(s, qvx::I::level).AsReal().d, 0);
            EXPECT_EQ(Var(s, qvx::I::tar).AsReal().d, Id(p));
            EXPECT_EQ(Var(s, qvx::I::target).AsReal().d, Id(p));
        }
        EXPECT_EQ(found, 1);
    }
    // Shift alone casts again and leaves the view size.
    Press(90, {kShift});
    EXPECT_EQ(Var(system, qvx::I::zoom).AsReal().d, 1);
    EXPECT_EQ(CallBuiltin("instance_number", {raise}).AsReal().d, 4);
}

TEST_F(SystemKeysTest, GemsTravelTheMapSoakAndRomanNumerals)
{
    StartLog();
    ASSERT_NE(Player(0, 0, 0), nullptr);
    ASSERT_NE(Player(50, 0, 1), nullptr);
    Press(85);
    EXPECT_TRUE(CallsOf("gemDrop").empty());
    Press(85, {kCtrl});
    const std::vector<std::string> gems = CallsOf("gemDrop");
    ASSERT_EQ(gems.size(), 30u);
    EXPECT_EQ(gems[0], "gemDrop(0, 0, -3, -3)");
    EXPECT_EQ(gems[1], "gemDrop(0, 0, -3, -3)");
    EXPECT_EQ(gems[29], "gemDrop(0, 42, -3, -3)");

    Global(qvx::G::usedwaypoint) = 0;
    Answer("1006");
    Press(84, {kCtrl});
    EXPECT_EQ(Global(qvx::G::usedwaypoint).AsReal().d, 1);
    EXPECT_EQ(Global(qvx::G::worldlocation).AsReal().d, 1006);
    EXPECT_EQ(Alarm(2), 3);
    EXPECT_EQ(DialogTest_Last(EDialogKind::Input).text, "enter area ID to go to");
    SetBuiltin(system, qvx::B::alarm, -1, 2);   // that travel handed over
    Press(84, {kCtrl});   // cancelled: area 0
    EXPECT_EQ(Global(qvx::G::worldlocation).AsReal().d, 0);
    EXPECT_EQ(Global(qvx::G::worldprevious).AsReal().d, 1006);

    // The soak test leaves no map behind: the next map made takes the
    // number the one before it freed.
    const Value probe = CallBuiltin("ds_map_create");
    CallBuiltin("ds_map_destroy", {probe});
    Press(83, {kCtrl});
    const Value next = CallBuiltin("ds_map_create");
    EXPECT_EQ(next.AsReal().d, probe.AsReal().d);
    CallBuiltin("ds_map_destroy", {next});

    Press(82);
    const std::vector<std::string> log = LogMessages();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].rfind("RESULT: ", 0), 0u) << log[0];
    EXPECT_EQ(log[1].rfind("CONVERTING ", 0), 0u) << log[1];
}

TEST_F(SystemKeysTest, ShiftQSetsPlayerZerosQuestStateAndCtrlQStepsTheTestRun)
{
    StartLog();
    struct Case {
        const char* answer;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"12 active", {"questBegin(12)", "questSetState(12, 1, 0)"}},
        {"active 12", {"questBegin(12)", "questSetState(12, 1, 0)"}},
        {"1 active 2", {"questBegin(12)", "questSetState(12, 1, 0)"}},
        {"active", {"questBegin(0)", "questSetState(0, 1, 0)"}},
        {"7 unobtained", {"questRemove(7, 0)", "questSetState(7, 0, 0)"}},
        {"7 pending", {"questSetState(7, 2, 0)"}},
        {"7complete", {"questSetState(7, 3, 0)"}},
        {"12 ACTIVE", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Answer(c.answer);
        Press(81, {kShift, kCtrl});   // Shift wins: no test step
        EXPECT_EQ(qvx::Seam_Calls(), c.calls);
    }
    EXPECT_EQ(DialogTest_Last(EDialogKind::Input).text,
              "Specify quets ID  followed by state\ractive, pending, complete, or unobtained\rexample: 12 active");
    Press(81, {kCtrl});
    EXPECT_EQ(qvx::Seam_Calls(), std::vector<std::string>{"questDebug()"});
    Press(81);
    EXPECT_TRUE(qvx::Seam_Calls().empty());
}

TEST_F(SystemKeysTest, TheSpawningConsoleReadsIdFlagsAndAmountFromTheAnswer)
{
    StartLog();
    CObjectInstance* player = Player(100, 200, 0);
    ASSERT_NE(player, nullptr);
    struct Case {
        const char* answer;
        size_t count;
        const char* made;   // every monster made: "kind at x, y" and its promotion
    };
    const std::vector<Case> cases = {
        {"12", 1, "12 at 116, 248"},
        {"12c=5", 5, "12 at 116, 248 champion"},
        {"e7=3", 3, "7 at 116, 248 elite"},
        {"5=2c", 2, "5 at 116, 248 champion"},
        {"1e2", 1, "12 at 116, 248 elite"},
        {"C5", 1, "5 at 116, 248"},
        {"5=1000", 100, "5 at 116, 248"},
        {"5=", 0, nullptr},
        {"=4", 0, nullptr},   // kind 0 has no monster
        {"", 0, nullptr},
        {"u3", 1, "3 at 116, 248 unique"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Answer(c.answer);
        Press(77, {kShift, kAlt});
        const size_t minionsBefore = minions;
        const std::vector<std::string> made = Made();
        ASSERT_EQ(made.size(), c.count);
        for (const std::string& m : made) EXPECT_EQ(m, c.made);
        // Every champion brings four minions.
        const bool champions = c.made != nullptr && std::string(c.made).find("champion") != std::string::npos;
        EXPECT_EQ(minions - minionsBefore, champions ? 4 * c.count : 0);
    }
    // "all": kinds 1 to 25 a little lower; the amount is ignored.
    Answer("allc=9");
    Press(77, {kShift});
    const std::vector<std::string> all = Made();
    ASSERT_EQ(all.size(), 25u);
    EXPECT_EQ(all.front(), "1 at 100, 264 champion");
    EXPECT_EQ(all.back(), "25 at 100, 264 champion");
    // Two players: once per player.
    ASSERT_NE(Player(0, 0, 1), nullptr);
    Answer("3=2");
    Press(77, {kShift});
    EXPECT_EQ(Made().size(), 4u);
}

TEST_F(SystemKeysTest, EliteSpawningMinimapRevealAndTheKillStreakPush)
{
    StartLog();
    ASSERT_NE(Player(100, 200, 0), nullptr);
    // Ten zombies below the player, each promoted from the one list, which
    // holds the affix.
    Answer("17");
    const Value nextList = CallBuiltin("ds_list_create");   // the debug key's list comes after it
    CallBuiltin("ds_list_destroy", {nextList});
    Press(77, {kCtrl, kShift});
    EXPECT_EQ(Made(), std::vector<std::string>(10, "2 at 100, 300 elite"));
    EXPECT_EQ(DialogTest_Last(EDialogKind::Input).text, "elite debug, specify AFFIX ID for elites");
    // Each zombie carries its Undead and the one affix asked for.
    const int n = qvx::ToInt(CallBuiltin("instance_number", {qvx::ids::object::obj_zombie}).AsReal());
    ASSERT_EQ(n, 10);
    for (int i = 0; i < n; ++i) {
        CObjectInstance* z = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {qvx::ids::object::obj_zombie, i}).AsReal()));
        EXPECT_EQ(Var(z, qvx::I::myMod).At(0).AsReal().d, 61);
        EXPECT_EQ(Var(z, qvx::I::myMod).At(1).AsReal().d, 17);
        EXPECT_EQ(Var(z, qvx::I::myMod).At(2).AsReal().d, 0);
    }
    EXPECT_EQ(CallBuiltin("ds_exists", {nextList, 2}).AsReal().d, 0);   // destroyed at the end

    Press(77, {kAlt});
    EXPECT_EQ(qvx::Seam_Calls(), std::vector<std::string>{"minimapExplore()"});
    Press(77);
    EXPECT_TRUE(qvx::Seam_Calls().empty());
    Press(75, {kCtrl});
    EXPECT_EQ(qvx::Seam_Calls(), std::vector<std::string>(100, "killcountAdd(5)"));
    Press(75, {kShift});
    EXPECT_TRUE(qvx::Seam_Calls().empty());
}

TEST_F(SystemKeysTest, CtrlDStepsTheDifficultyThroughTheFirstFive)
{
    StartLog();
    struct Case {
        double from, to;
        const char* name;
    };
    for (const Case& c : {Case{0, 1, "Normal"}, Case{3, 4, "Legendary"}, Case{4, 0, "Casual"}, Case{5, 1, "Normal"}}) {
        SCOPED_TRACE(c.from);
        Global(qvx::G::difficulty) = c.from;
        Press(68, {kCtrl, kShift});
        EXPECT_EQ(Global(qvx::G::difficulty).AsReal().d, c.to);
        EXPECT_EQ(LogMessages().front(), std::string("Difficulty set to ") + c.name);
    }
    const size_t lines = LogMessages().size();
    Press(68, {kShift});
    EXPECT_EQ(Global(qvx::G::difficulty).AsReal().d, 1);
    EXPECT_EQ(LogMessages().size(), lines);
}

TEST_F(SystemKeysTest, CurrencyBagsAndActs)
{
    StartLog();
    ASSERT_NE(Player(0, 0, 0), nullptr);
    ASSERT_NE(Player(9, 9, 1), nullptr);
    const Value data = Global(qvx::G::globaldata);
    const double crystals = CallBuiltin("ds_map_find_value", {data, 0}).AsReal().d;
    Press(67, {kCtrl, kShift});
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {data, 0}).AsReal().d, crystals + 100000);
    EXPECT_EQ(CallsOf("bagDrop"), std::vector<std::string>(8, "bagDrop(0, 0)"));
    Press(67, {kShift});
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {data, 0}).AsReal().d, crystals + 100000);
    EXPECT_EQ(CallsOf("bagDrop").size(), 8u);
    Press(67, {kCtrl});
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {data, 0}).AsReal().d, crystals + 200000);
    EXPECT_TRUE(CallsOf("bagDrop").empty());

    // The start-up locks the five acts.
    const Value acts = Global(qvx::G::actUnlocked);
    Press(65);
    for (int act = 1; act <= 5; ++act) EXPECT_EQ(CallBuiltin("ds_map_find_value", {acts, act}).AsReal().d, 0);
    Press(65, {kCtrl});
    Press(65, {kCtrl});
    EXPECT_EQ(CallBuiltin("ds_map_size", {acts}).AsReal().d, 5);
    for (int act = 1; act <= 5; ++act) EXPECT_EQ(CallBuiltin("ds_map_find_value", {acts, act}).AsReal().d, 1);
}

TEST_F(SystemKeysTest, CtrlBInTheAnomalyStartsTheBossAndEndsEveryEnemy)
{
    StartLog();
    Record({"part_particles_create"});
    CObjectInstance* foe = Create("enemy", 40, 50);
    ASSERT_NE(foe, nullptr);
    Global(qvx::G::anomalyBossFight) = 0;
    for (double mode : {3.0, 1.0}) {
        Global(qvx::G::gamemode) = mode;
        Press(66, {kCtrl});
        EXPECT_EQ(Global(qvx::G::anomalyBossFight).AsReal().d, 0);
    }
    Global(qvx::G::gamemode) = 2;
    Press(66);
    EXPECT_EQ(Global(qvx::G::anomalyBossFight).AsReal().d, 0);

    // No player: the fight starts without the boss node.
    Press(66, {kCtrl});
    EXPECT_EQ(Global(qvx::G::anomalyBossFight).AsReal().d, 1);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::node_anomaly_boss_spawn}).AsReal().d, 0);
    // The spark on the front layer; the gibbed body's blood goes to the ground.
    const std::string front =
        "part_particles_create(" + std::to_string(static_cast<int>(Global(qvx::G::ps_spell).AsReal().d)) + ", ";
    std::vector<std::string> sparks;
    for (const std::string& call : Recorded())
        if (call.rfind(front, 0) == 0) sparks.push_back(call);
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_NE(sparks[0].find(", 40, 50, "), std::string::npos) << sparks[0];
    EXPECT_EQ(sparks[0].substr(sparks[0].size() - 4), ", 1)");

    ASSERT_NE(Player(300, 400, 0), nullptr);
    Press(66, {kCtrl});
    const Value node = CallBuiltin("instance_find", {qvx::ids::object::node_anomaly_boss_spawn, 0});
    CObjectInstance* spawned = Instance_Find(qvx::ToInt(node.AsReal()));
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(Builtin(spawned, qvx::B::x).AsReal().d, 300);
    EXPECT_EQ(Builtin(spawned, qvx::B::y).AsReal().d, 400);
}

TEST_F(SystemKeysTest, TheAnomalyLevelKeysMoveByTenAndRelabelTheLevelledPortals)
{
    StartLog();
    CObjectInstance* levelled = Create("obj_portal_anomaly", 0, 0);
    CObjectInstance* plain = Create("obj_portal_anomaly", 64, 0);
    ASSERT_NE(levelled, nullptr);
    ASSERT_NE(plain, nullptr);
    Var(levelled, qvx::I::level) = 1;
    Var(plain, qvx::I::level) = 0;
    Var(plain, qvx::I::name) = "Unchanged";

    Global(qvx::G::anomalyLevel) = 5;
    Press(40, {kCtrl});
    EXPECT_EQ(Global(qvx::G::anomalyLevel).AsReal().d, 0);
    // The anomaly run starts afresh (the two anomaly maps forgotten) and a
    // new anomaly session is drawn.
    EXPECT_EQ(qvx::Seam_Calls(), (std::vector<std::string>{"minimapResetArea(1006)", "minimapResetArea(1007)"}));
    const std::vector<std::string> log = LogMessages();
    EXPECT_NE(std::find(log.begin(), log.end(), "=========== clearing anomalies ================="), log.end());
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("ANOMALY SESSION ID: ", 0) == 0; }));
    EXPECT_EQ(CallScript("statGet", {0, 89}).AsReal().d, 0);
    EXPECT_EQ(Var(levelled, qvx::I::level).AsReal().d, 0);   // level 0 from now on: no longer relabelled
    EXPECT_EQ(LogMessages().front(), "Inserteted announcement: Anomaly level set to: 0");

    Var(levelled, qvx::I::level) = 1;
    Press(38, {kCtrl});
    Press(38);
    EXPECT_EQ(Global(qvx::G::anomalyLevel).AsReal().d, 10);
    EXPECT_EQ(CallScript("statGet", {0, 89}).AsReal().d, 10);
    EXPECT_EQ(Var(levelled, qvx::I::level).AsReal().d, 10);
    EXPECT_EQ(std::string(Var(levelled, qvx::I::name).Get().Text()), "Anomaly Level 10");
    EXPECT_EQ(Var(plain, qvx::I::level).AsReal().d, 0);
    EXPECT_EQ(std::string(Var(plain, qvx::I::name).Get().Text()), "Unchanged");
    EXPECT_EQ(LogMessages().front(), "Inserteted announcement: Anomaly level set to: 10");
}

TEST_F(SystemKeysTest, CtrlIDropsAtEveryPlayerAndShiftIDropsTheItemTypedAtPlayerZero)
{
    StartLog();
    CObjectInstance* zero = Player(100, 200, 0);
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(Player(300, 400, 1), nullptr);
    Press(73);
    EXPECT_TRUE(qvx::Seam_Calls().empty());
    Press(73, {kCtrl});
    const std::vector<std::string> drops = CallsOf("itemDrop");
    ASSERT_EQ(drops.size(), 30u);
    EXPECT_EQ(std::count(drops.begin(), drops.end(), "itemDrop(0, 56, -3, -3, 100, 200)"), 1);
    EXPECT_EQ(std::count(drops.begin(), drops.end(), "itemDrop(0, 0, -3, -3, 300, 400)"), 1);

    Global(qvx::G::playerInstance).SetAt(0, Id(zero));
    // Item 1 comes with free enchant slots, item 53 with all four taken.
    struct Case {
        const char* answer;
        double id, qt;
        bool enchanted;   // 12 in the first free slot
    };
    for (const Case& c : {Case{"1", 1, 1, false}, Case{"1e12x33", 1, 33, true}, Case{"53x33", 53, 33, false},
                          Case{"1e123", 1, 1, true}, Case{"53e12", 53, 1, false}, Case{"53x0", 53, 1, false}}) {
        SCOPED_TRACE(c.answer);
        Answer(c.answer);
        Press(73, {kShift});
        const std::vector<Value> maps = Drops();
        ASSERT_EQ(maps.size(), 1u);
        EXPECT_EQ(Key(maps[0], "id").AsReal().d, c.id);
        EXPECT_EQ(Key(maps[0], "qt").AsReal().d, c.qt);
        if (c.id == 1) {
            EXPECT_EQ(Key(maps[0], "enchant0").AsReal().d, c.enchanted ? 12 : 0);
        } else {
            for (int n = 0; n < 4; ++n) EXPECT_NE(Key(maps[0], ("enchant" + std::to_string(n)).c_str()).AsReal().d, 12);
        }
    }
    EXPECT_EQ(DialogTest_Last(EDialogKind::Input).text,
              "item id, if enchanted add e+enchantid, example: 53e12\r\n        or write set:setstring for a set\r\n"
              "        you can also specify an amount with x, eg x33");
    // Without player 0's instance nothing drops.
    Global(qvx::G::playerInstance).SetAt(0, -4);
    Answer("53");
    Press(73, {kShift});
    EXPECT_TRUE(CallsOf("itemDropSpecific").empty());
}

TEST_F(SystemKeysTest, ShiftIDropsTheTypedSetsPartsInTheEquipmentOrder)
{
    StartLog();
    CObjectInstance* zero = Player(100, 200, 0);
    ASSERT_NE(zero, nullptr);
    Global(qvx::G::playerInstance).SetAt(0, Id(zero));
    const Value sets = CallBuiltin("ds_map_create");
    const Value set = CallBuiltin("ds_map_create");
    for (int slot = 0; slot < 8; ++slot) CallBuiltin("ds_map_add", {set, slot, 0});
    CallBuiltin("ds_map_replace", {set, 0, 10});
    CallBuiltin("ds_map_replace", {set, 1, 11});
    CallBuiltin("ds_map_replace", {set, 7, 17});
    CallBuiltin("ds_map_replace", {set, 2, 12});
    CallBuiltin("ds_map_add", {sets, "demonlord", set});
    Global(qvx::G::setIndex) = sets;

    Answer("set:demonlord");
    Press(73, {kShift});
    EXPECT_EQ(LogMessages().front(), "Dropping set demonlord");
    std::vector<double> ids;
    for (const Value& map : Drops()) ids.push_back(Key(map, "id").AsReal().d);
    EXPECT_EQ(ids, (std::vector<double>{10, 11, 17, 12}));
    Answer("xset:demonlord");
    Press(73, {kShift});
    EXPECT_EQ(LogMessages().front(), "Dropping set xdemonlord");
    EXPECT_TRUE(Drops().empty());

    CallBuiltin("ds_map_destroy", {set});
    CallBuiltin("ds_map_destroy", {sets});
    Global(qvx::G::setIndex) = 0;
}

TEST_F(SystemKeysTest, CtrlShiftIDropsEveryHighQualityItemOncePerPlayer)
{
    StartLog();
    ASSERT_NE(Player(0, 0, 0), nullptr);
    ASSERT_NE(Player(9, 9, 1), nullptr);
    Global(qvx::G::playerlevel).SetAt(0, 10);
    Global(qvx::G::playerlevel).SetAt(1, 20);
    const int width = qvx::ToInt(CallBuiltin("ds_grid_width", {Global(qvx::G::itemIndex)}).AsReal());
    std::vector<double> high;
    for (int n = 0; n < width; ++n)
        if (CallScript("itemGetMinRarity", {n}, system).AsReal().d >= 3) high.push_back(n);
    ASSERT_FALSE(high.empty());
    Press(73, {kCtrl, kShift});
    const std::vector<Value> maps = Drops();
    ASSERT_EQ(maps.size(), 2 * high.size());
    std::vector<double> ids;
    std::set<double> levels;
    for (const Value& map : maps) {
        ids.push_back(Key(map, "id").AsReal().d);
        if (CallScript("itemGetType", {ids.back()}, system).AsReal().d != 8) levels.insert(Key(map, "level").AsReal().d);
    }
    EXPECT_EQ(ids[0], high[0]);
    EXPECT_EQ(ids[1], high[0]);
    EXPECT_EQ(ids.back(), high.back());
    EXPECT_EQ(levels, (std::set<double>{10, 20}));
}


// ---- The road from the boot room, on the stand-in game data ------------------------------

class SystemStartRoadTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        saves = std::make_unique<SaveFolderScope>("system_road");
    }
    void TearDown() override
    {
        GameHarnessTest::TearDown();
        saves.reset();
    }

    // The number of frames until the room changes to `room` (at most `limit`).
    int FramesUntilRoom(int room, int limit)
    {
        for (int i = 1; i <= limit; ++i) {
            RunFrames(1);
            if (g_CurrentRoomIndex == room) return i;
        }
        return -1;
    }

    std::string ReadSaved(const std::string& name)
    {
        std::ifstream in(saves->Folder() + name);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::unique_ptr<SaveFolderScope> saves;
};

TEST_F(SystemStartRoadTest, AFirstStartGoesThroughTheIntroToTheBrightnessCheck)
{
    if (!HasStandIn()) GTEST_SKIP() << "no stand-in game data";
    ASSERT_TRUE(StartStandIn());
    EXPECT_EQ(g_CurrentRoomIndex, qvx::ids::introroom);
    // A key in the intro's second step: the next room at the end of it.
    RunFrames(1);
    CallBuiltin("keyboard_key_press", {65});
    EXPECT_EQ(FramesUntilRoom(qvx::ids::brightroom, 2), 1);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::obj_menu}).AsReal().d, 1);
    EXPECT_EQ(Global(qvx::G::worldlocation).AsReal().d, 999);
    const std::string options = ReadSaved("options.cfg");
    EXPECT_NE(options.find("[STARTUP]"), std::string::npos) << options;
    EXPECT_NE(options.find("brightnesscheck=\"0\""), std::string::npos) << options;
    EXPECT_NE(options.find("OScheck=\"0\""), std::string::npos) << options;
}

TEST_F(SystemStartRoadTest, LaterStartsShowTheLogoAndTheNoticeThenTheTitleMenu)
{
    if (!HasStandIn()) GTEST_SKIP() << "no stand-in game data";
    {
        std::ofstream out(saves->Folder() + "options.cfg");
        out << "[STARTUP]\nbrightnesscheck=\"0\"\nglobalconversion=\"0\"\nOScheck=\"0\"\n";
    }
    ASSERT_TRUE(StartStandIn());
    // The intro room is entered as the game starts: the first step is the
    // intro's first.
    ASSERT_EQ(g_CurrentRoomIndex, qvx::ids::introroom);
    CObjectInstance* intro = nullptr;
    {
        const Value id = CallBuiltin("instance_find", {qvx::ids::object::obj_intro, 0});
        intro = Instance_Find(qvx::ToInt(id.AsReal()));
    }
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(Var(intro, qvx::I::goto_).AsReal().d, qvx::ids::menuroom);
    RunFrames(60);   // step 60: the logo shown in full
    EXPECT_EQ(Var(intro, qvx::I::alpha).AsReal().d, 1);
    RunFrames(99);   // step 159: fading out
    EXPECT_EQ(Var(intro, qvx::I::step).AsReal().d, 0);
    EXPECT_EQ(Var(intro, qvx::I::fade).AsReal().d, -1);
    RunFrames(1);   // step 160: the notice
    EXPECT_EQ(Var(intro, qvx::I::step).AsReal().d, 1);
    EXPECT_EQ(FramesUntilRoom(qvx::ids::menuroom, 400), 350);   // step 510
}
