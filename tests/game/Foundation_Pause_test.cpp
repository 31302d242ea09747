// Pausing and resuming on the stand-in game data (its menu objects at their
// indexes), and the display mode offered when switching full screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Instance.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

using qvx::Value;

namespace {

double g_PauseFullscreen = 0;

void Pause_window_get_fullscreen(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(result, g_PauseFullscreen);
}

void Pause_display_get_width(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(result, 1920);
}

void Pause_display_get_height(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(result, 1080);
}

} // namespace

class FoundationPauseTest : public GameHarnessTest {
protected:
    void TearDown() override
    {
        g_PauseFullscreen = 0;
        GameHarnessTest::TearDown();
    }
};

TEST_F(FoundationPauseTest, PauseOpensTheMenuAndOnlyItsScreensResume)
{
    if (!HasStandIn() || !StartStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
    CObjectInstance* system =
        Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {qvx::ids::object::SYSTEM, 0}).AsReal()));
    ASSERT_NE(system, nullptr);
    caller = system;
    StartLog();
    // As the start-up leaves them: bindings and pads, no settings read yet.
    CallScript("controlsIni");
    Global(qvx::G::optionmap) = CallBuiltin("ds_map_create");
    CallScript("controllersCheck");
    for (int p = 0; p < 4; ++p) Global(qvx::G::playerisactive).SetAt(p, p == 0 ? 1 : 0);
    Record({"surface_get_width", "surface_get_height", "surface_exists", "surface_create", "surface_set_target",
            "draw_clear_alpha", "draw_clear", "draw_surface", "surface_resize", "shader_is_compiled", "surface_free",
            "instance_deactivate_all", "io_clear", "instance_activate_region", "instance_deactivate_region",
            "instance_activate_object", "window_get_fullscreen", "gamepad_set_vibration"});
    Global(qvx::G::gamepause) = 0;

    Global(qvx::G::generate) = 1;
    CallScript("game_pause", {2});
    EXPECT_EQ(Global(qvx::G::gamepause).AsReal().d, 0);
    Global(qvx::G::generate) = 0;
    Global(qvx::G::cutscene) = 1;
    CallScript("game_pause", {2});
    EXPECT_EQ(Global(qvx::G::gamepause).AsReal().d, 0);
    Global(qvx::G::cutscene) = 0;

    CallScript("game_pause", {2});
    EXPECT_EQ(Global(qvx::G::gamepause).AsReal().d, 1);
    EXPECT_EQ(Global(qvx::G::deactivate).AsReal().d, 0);
    EXPECT_EQ(LogMessages().front(), "PAUSE SHADER NOT COMPILED!");
    const Value menuId = CallBuiltin("instance_find", {qvx::ids::object::obj_menu, 0});
    CObjectInstance* menu = Instance_Find(qvx::ToInt(menuId.AsReal()));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Var(menu, qvx::I::currentPlayer).AsReal().d, 2);
    EXPECT_EQ(Var(menu, qvx::I::init).AsReal().d, 1);
    EXPECT_EQ(qvx::Seam_Calls().back(), "menuSetState(16)");

    // Another menu screen keeps the game paused; the pause screen resumes.
    Var(menu, qvx::I::state) = 5;
    CallScript("game_pause", {2});
    EXPECT_EQ(Global(qvx::G::gamepause).AsReal().d, 1);
    Var(menu, qvx::I::state) = 16;
    Global(qvx::G::fullscreen) = 1;
    CallScript("game_pause", {2});
    EXPECT_EQ(Global(qvx::G::gamepause).AsReal().d, 0);
    EXPECT_EQ(Global(qvx::G::deactivate).AsReal().d, 1);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_menu}).AsReal().d, 0);
    // The display option applied, then the active player's HUD rebuilt.
    const std::vector<std::string>& calls = qvx::Seam_Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].rfind("resolutionFix(", 0), 0u);
    EXPECT_EQ(calls.back(), "GUIcreateDisplay(0)");

    // Once the game is over the pause opens the game-over screen.
    Global(qvx::G::gameover) = 1;
    Global(qvx::G::cutscene) = 1;
    CallScript("game_pause", {1});
    EXPECT_EQ(qvx::Seam_Calls().back(), "menuSetState(25)");
}

TEST_F(FoundationPauseTest, FullScreenOffersTheSizeOfTheNewMode)
{
    Start();
    Function_Replace("window_get_fullscreen", Pause_window_get_fullscreen);
    Function_Replace("display_get_width", Pause_display_get_width);
    Function_Replace("display_get_height", Pause_display_get_height);
    Global(qvx::G::VIEWWIDTH) = 640;
    Global(qvx::G::VIEWHEIGHT) = 360;
    CallScript("fullscreenToggle");
    EXPECT_EQ(qvx::Seam_Calls().back(), "resolutionFix(1920, 1080, 1)");
    Global(qvx::G::VIEWWIDTH) = 800;
    Global(qvx::G::VIEWHEIGHT) = 450;
    CallScript("fullscreenToggle");
    EXPECT_EQ(qvx::Seam_Calls().back(), "resolutionFix(1600, 900, 1)");
    g_PauseFullscreen = 1;
    CallScript("fullscreenToggle");
    EXPECT_EQ(qvx::Seam_Calls().back(), "resolutionFix(800, 450, 0)");
    CallScript("fullscreenSet", {1});
    EXPECT_EQ(qvx::Seam_Calls().back(), "resolutionFix(800, 450, 1)");
}
