// Pausing and resuming on the stand-in game data (its menu objects at their
// indexes), and the display mode offered when switching full screen.
#include <gtest/gtest.h>

#include <algorithm>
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
    // As the start-up leaves them: bindings and pads, the settings at their
    // first values.
    CallScript("controlsIni");
    CallScript("controllersCheck");
    for (int p = 0; p < 4; ++p) Global(qvx::G::playerisactive).SetAt(p, p == 0 ? 1 : 0);
    Record({"surface_get_width", "surface_get_height", "surface_exists", "surface_create", "surface_set_target",
            "surface_reset_target",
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
    const std::vector<std::string> pauseLog = LogMessages();
    EXPECT_NE(std::find(pauseLog.begin(), pauseLog.end(), "PAUSE SHADER NOT COMPILED!"), pauseLog.end());
    const Value menuId = CallBuiltin("instance_find", {qvx::ids::object::obj_menu, 0});
    CObjectInstance* menu = Instance_Find(qvx::ToInt(menuId.AsReal()));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Var(menu, qvx::I::currentPlayer).AsReal().d, 2);
    EXPECT_EQ(Var(menu, qvx::I::init).AsReal().d, 1);
    // The pause page.
    EXPECT_EQ(Var(menu, qvx::I::state).AsReal().d, 16);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_menu_button}).AsReal().d, 5);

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
    const std::vector<std::string> log = LogMessages();
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& line) { return line.rfind("WIDOW SIZE IS :", 0) == 0; }),
              log.end());
    EXPECT_EQ(qvx::Seam_Calls().back(), "GUIcreateDisplay(0)");

    // Once the game is over the pause opens the game-over screen.
    Global(qvx::G::gameover) = 1;
    Global(qvx::G::cutscene) = 1;
    CallScript("game_pause", {1});
    const Value overId = CallBuiltin("instance_find", {qvx::ids::object::obj_menu, 0});
    CObjectInstance* over = Instance_Find(qvx::ToInt(overId.AsReal()));
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(Var(over, qvx::I::state).AsReal().d, 25);
}

TEST_F(FoundationPauseTest, FullScreenOffersTheSizeOfTheNewMode)
{
    Start();
    for (int p = 0; p < 4; ++p) Global(qvx::G::playerisactive).SetAt(p, p == 0);   // one player
    StartLog();
    Function_Replace("window_get_fullscreen", Pause_window_get_fullscreen);
    Function_Replace("display_get_width", Pause_display_get_width);
    Function_Replace("display_get_height", Pause_display_get_height);
    Record({"display_reset", "window_set_size", "window_set_fullscreen"});
    CallScript("resolutionIni");
    Global(qvx::G::optionmap) = CallBuiltin("ds_map_create");
    Global(qvx::G::worldmaxscale) = 10;
    Global(qvx::G::windowedres) = "1280x720";
    // The size offered shows in the display's scale line (at most the
    // scaled base view, three times 640 x 360 on this display).
    const auto offered = [&](const std::string& line) {
        const std::vector<std::string> log = LogMessages();
        return std::find(log.begin(), log.end(), line) != log.end();
    };
    CallScript("fullscreenToggle");
    EXPECT_TRUE(offered("1920x1080  --  max scale: 10, actual scale3"));
    EXPECT_EQ(Recorded().back(), "window_set_fullscreen(1)");
    Global(qvx::G::VIEWWIDTH) = 800;
    Global(qvx::G::VIEWHEIGHT) = 450;
    CallScript("fullscreenToggle");
    EXPECT_TRUE(offered("1600x900  --  max scale: 10, actual scale3"));
    // Leaving full screen: the window of the windowed resolution.
    g_PauseFullscreen = 1;
    CallScript("fullscreenToggle");
    EXPECT_EQ(Recorded().back(), "window_set_fullscreen(0)");
    EXPECT_TRUE(offered("1280x720  --  max scale: 10, actual scale2"));
    CallScript("fullscreenSet", {1});
    EXPECT_EQ(Recorded().back(), "window_set_fullscreen(1)");
}
