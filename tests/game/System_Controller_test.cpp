// The controller SYSTEM: the start-up in its create event, its alarms, the
// begin step, step and end step services, and the road from the boot room
// through the intro to the brightness check or the title menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Run/Run_Global.h"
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
        "camIni",          "minimapIni",       "waypointSysIni",
        "partSysIni",      "worldIni",         "lightingIni",       "itemIndexSetInfo",
        "classesIni",      "questIni",         "buffIndexSprites", "buffIndexDetails",
        "iniReforgeCosts", "monsterIniStats",  "monsterIndexUniques", "creditsIni"};
    EXPECT_EQ(SeamsAmong(std::set<std::string>(order.begin(), order.end())), order);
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
    const std::set<std::string> services = {"camStep", "killcountLoop", "crystalcountLoop", "itemFlash"};
    qvx::Seam_Reset();
    Global(qvx::G::game_end_true) = 1;
    SetBuiltin(system, qvx::B::alarm, -1, 5);
    Run("qvx_Object_SYSTEM_Step_0");
    EXPECT_TRUE(SeamsAmong(services).empty());
    EXPECT_EQ(Alarm(5), -1);

    Global(qvx::G::game_end_true) = 0;
    Global(qvx::G::popupActive) = 1;
    Run("qvx_Object_SYSTEM_Step_0");
    EXPECT_EQ(SeamsAmong(services), std::vector<std::string>{"camStep"});
    EXPECT_EQ(Alarm(5), -1);

    Global(qvx::G::popupActive) = 0;
    qvx::Seam_Reset();
    Run("qvx_Object_SYSTEM_Step_0");
    EXPECT_EQ(SeamsAmong(services), (std::vector<std::string>{"camStep", "killcountLoop", "crystalcountLoop", "itemFlash"}));
    EXPECT_EQ(Alarm(5), 6);
    // Outside the two world rooms neither the monster upkeep nor the path grid.
    EXPECT_FALSE(SeamCalled("monsterlistLoop"));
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
        qvx::Seam_SetAnswer("playersGetNumber", 1);
    }

    // One GUI-end event: the recorded draw calls and the tooltip seams called.
    void Frame()
    {
        drawn.clear();
        const size_t from = Recorded().size();
        qvx::Seam_Reset();
        qvx::Seam_SetAnswer("playersGetNumber", players);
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
    EXPECT_FALSE(SeamCalled("speechCreate"));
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
    EXPECT_NE(std::find(calls.begin(), calls.end(), "speechCreate(So it begins.)"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "questBegin(4)"), calls.end());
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
