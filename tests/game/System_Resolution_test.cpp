// The display: base views of resolutions, applying a display mode and the
// start-up display set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

using qvx::Value;

namespace {

// The display the fakes answer: full screen or not, and its size.
double g_ResFullscreen = 0;
double g_ResDisplayW = 1920, g_ResDisplayH = 1080;

void Res_window_get_fullscreen(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_ResFullscreen);
}
void Res_display_get_width(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_ResDisplayW);
}
double g_ResSurfaceExists = 0;
void Res_surface_exists(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_ResSurfaceExists);
}

void Res_display_get_height(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_ResDisplayH);
}

std::string ResText(const Value& v)
{
    return v.Text() != nullptr ? v.Text() : "<not a text>";
}

} // namespace

class SystemResolutionTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        g_ResFullscreen = 0;
        g_ResDisplayW = 1920;
        g_ResDisplayH = 1080;
        g_ResSurfaceExists = 0;
    }

    // The game started, the display fakes in place, the tables built and
    // the settings the scripts read at their defaults; the log open.
    void StartDisplay()
    {
        Start();
        StartLog();
        for (int p = 0; p < 4; ++p) Global(qvx::G::playerisactive).SetAt(p, p == 0);   // one player
        Function_Replace("window_get_fullscreen", Res_window_get_fullscreen);
        Function_Replace("display_get_width", Res_display_get_width);
        Function_Replace("display_get_height", Res_display_get_height);
        Record({"display_reset", "window_set_size", "window_set_fullscreen"});
        CallScript("resolutionIni");
        Global(qvx::G::optionmap) = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_add", {Global(qvx::G::optionmap), "vsync", 0});
        Global(qvx::G::VSYNC) = 0;
        Global(qvx::G::worldmaxscale) = 4;
        Global(qvx::G::INVmaxscale) = 2;
        Global(qvx::G::GUImaxscale) = 1;
        Global(qvx::G::lighting_surface) = -1;
    }

    bool Logged(const std::string& line)
    {
        const std::vector<std::string> log = LogMessages();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    double View0(qvx::B::BuiltinVariable var) { return Builtin(caller, var, 0).AsReal().d; }
};

TEST_F(SystemResolutionTest, TheBaseViewFollowsTheAspectRatioOfTheResolution)
{
    StartDisplay();
    struct Case {
        const char* windowed;
        double width, height;        // read from the text
        double baseW, baseH;
        const char* aspect;
        bool unknown;
    };
    const Case cases[] = {
        {"1024x768", 1024, 768, 400, 300, "4:3", false},
        {"1280x800", 1280, 800, 640, 400, "16:10", false},
        {"1366x768", 1366, 768, 640, 360, "16:9", false},
        {"1360x768", 1360, 768, 640, 360, "16:9", true},     // 1.77 is not 1.78
        {"2560x1080", 2560, 1080, 640, 360, "16:9", true},
        {"1920x10800", 1920, 1080, 640, 360, "16:9", false},  // four digits of height at most
        {"", 0, 0, 640, 360, "16:9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowed);
        CallBuiltin("ds_list_clear", {Global(qvx::G::debug_log)});
        Global(qvx::G::windowedres) = c.windowed;
        CallScript("resolutionFind");
        EXPECT_EQ(Global(qvx::G::winreswidth).AsReal().d, c.width);
        EXPECT_EQ(Global(qvx::G::winresheight).AsReal().d, c.height);
        EXPECT_EQ(Global(qvx::G::VIEWWIDTH).AsReal().d, c.baseW);
        EXPECT_EQ(Global(qvx::G::VIEWHEIGHT).AsReal().d, c.baseH);
        EXPECT_EQ(ResText(Global(qvx::G::ASPECTSTRING).Get()), c.aspect);
        EXPECT_EQ(Logged("UNKNOWN ASPECT RATIO!! SET TO 16:9"), c.unknown);
        EXPECT_TRUE(Logged("WINDOWED DETECTED TO BE WINDOWED"));
    }
    EXPECT_EQ(ResText(Global(qvx::G::ASPECT).Get()), "1.78");

    // Full screen reads the display.
    g_ResFullscreen = 1;
    g_ResDisplayW = 2560;
    g_ResDisplayH = 1440;
    CallScript("resolutionFind");
    EXPECT_EQ(Global(qvx::G::winreswidth).AsReal().d, 2560);
    EXPECT_EQ(Global(qvx::G::VIEWWIDTH).AsReal().d, 640);
    EXPECT_TRUE(Logged("WINDOWED DETECTED TO BE FULLSCREEN"));
    EXPECT_TRUE(Logged("RESOLUTION DETECTED: 2560x1440"));
    EXPECT_TRUE(Logged("BASE RES SET TO: 640x360"));
    EXPECT_TRUE(Logged("ASPECT RATIO IS: 16:9"));
}

TEST_F(SystemResolutionTest, AWindowedModeScalesTheBaseViewByAWholeNumber)
{
    StartDisplay();
    Global(qvx::G::windowedres) = "1280x720";
    CallScript("resolutionFix", {1280, 720, 0});
    EXPECT_EQ(Global(qvx::G::view_width).AsReal().d, 1280);
    EXPECT_EQ(Global(qvx::G::view_height).AsReal().d, 720);
    EXPECT_EQ(View0(qvx::B::view_wview), 640);
    EXPECT_EQ(View0(qvx::B::view_hview), 360);
    EXPECT_EQ(View0(qvx::B::view_wport), 640);
    EXPECT_EQ(Global(qvx::G::view_wratio).AsReal().d, 2);
    EXPECT_EQ(Global(qvx::G::guiscale).AsReal().d, 2);
    EXPECT_EQ(Global(qvx::G::guiWidth).AsReal().d, 1280);
    EXPECT_EQ(CallBuiltin("display_get_gui_width").AsReal().d, 1280);
    EXPECT_TRUE(Logged("1280x720  --  max scale: 4, actual scale2"));
    EXPECT_TRUE(Logged("WIDOW SIZE IS :1280x720"));
    EXPECT_TRUE(Logged("GUI SIZE IS :1280x720"));
    // HUD anchors of the four players; one player's interface scale.
    EXPECT_EQ(Global(qvx::G::guiX).At(1).AsReal().d, 1060);
    EXPECT_EQ(Global(qvx::G::guiY).At(0).AsReal().d, 610);
    EXPECT_EQ(Global(qvx::G::guiY).At(2).AsReal().d, 0);
    EXPECT_EQ(Global(qvx::G::interfaceScale).AsReal().d, 2);
    // The controller follows up two steps later.
    const std::vector<std::string>& calls = Recorded();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "window_set_size(1280, 720)"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "window_set_fullscreen(0)"), calls.end());

    // A window smaller than the base view is raised to it; 1366 x 768 at
    // scale 2 shows 683 x 384 world pixels.
    Global(qvx::G::windowedres) = "600x300";
    CallScript("resolutionFix", {0, 0, 0});
    EXPECT_EQ(Global(qvx::G::view_width).AsReal().d, 640);
    EXPECT_EQ(View0(qvx::B::view_wview), 640);
    Global(qvx::G::windowedres) = "1366x768";
    Global(qvx::G::worldmaxscale) = 2;
    CallScript("resolutionFix", {0, 0, 0});
    EXPECT_EQ(View0(qvx::B::view_wview), 683);
    EXPECT_EQ(View0(qvx::B::view_hview), 384);

    // A cap below 1 would divide by zero: the scale stays at least 1.
    Global(qvx::G::windowedres) = "1280x720";
    Global(qvx::G::worldmaxscale) = 0;
    CallScript("resolutionFix", {0, 0, 0});
    EXPECT_EQ(View0(qvx::B::view_wview), 1280);
    EXPECT_EQ(Global(qvx::G::view_wratio).AsReal().d, 1);
}

TEST_F(SystemResolutionTest, FullScreenFillsTheDisplayWithTheScaledWorld)
{
    StartDisplay();
    g_ResFullscreen = 1;
    Global(qvx::G::worldmaxscale) = 2;
    CallScript("resolutionFix", {1920, 1080, 1});
    EXPECT_EQ(Global(qvx::G::view_width).AsReal().d, 1920);
    EXPECT_EQ(Global(qvx::G::view_height).AsReal().d, 1080);
    EXPECT_EQ(View0(qvx::B::view_wview), 960);
    EXPECT_EQ(View0(qvx::B::view_hview), 540);
    EXPECT_EQ(Global(qvx::G::view_wratio).AsReal().d, 2);
    EXPECT_EQ(Global(qvx::G::guiToWorld).AsReal().d, 2);
    EXPECT_TRUE(Logged("1280x720  --  max scale: 2, actual scale2"));
    EXPECT_EQ(Global(qvx::G::guiX).At(2).AsReal().d, 1700);

    // A small display still draws at scale 2: half the display is shown.
    g_ResDisplayW = 1024;
    g_ResDisplayH = 600;
    CallScript("resolutionFix", {1024, 600, 1});
    EXPECT_EQ(View0(qvx::B::view_wview), 512);
    EXPECT_EQ(View0(qvx::B::view_hview), 300);
}

TEST_F(SystemResolutionTest, OnlyAChangedVsyncResetsTheDeviceAndTheLightingSurfaceIsMadeOnce)
{
    StartDisplay();
    Function_Replace("surface_exists", Res_surface_exists);
    Record({"surface_create", "surface_resize"});
    Global(qvx::G::windowedres) = "1280x720";
    auto resets = [&] {
        const std::vector<std::string>& calls = Recorded();
        return std::count_if(calls.begin(), calls.end(),
                             [](const std::string& c) { return c.rfind("display_reset(", 0) == 0; });
    };
    CallScript("resolutionFix", {0, 0, 0});
    EXPECT_EQ(resets(), 0);
    EXPECT_TRUE(Logged("[LIGHTING] Recreated lighting_surface at 640x360"));
    CallBuiltin("ds_map_replace", {Global(qvx::G::optionmap), "vsync", 1});
    CallScript("resolutionFix", {0, 0, 0});
    EXPECT_EQ(resets(), 1);
    EXPECT_NE(std::find(Recorded().begin(), Recorded().end(), "display_reset(0, 1)"), Recorded().end());
    g_ResSurfaceExists = 1;
    CallScript("resolutionFix", {0, 0, 0});
    EXPECT_EQ(resets(), 1);
    EXPECT_TRUE(Logged("[LIGHTING] Resized lighting_surface to 640x360"));
}

TEST_F(SystemResolutionTest, TheStartUpSetUpGivesTheRoomsTheDisplayGeometry)
{
    StartDisplay();
    Record({"display_reset", "room_set_view"});
    g_ResDisplayW = 1366;
    g_ResDisplayH = 768;
    CallScript("resolutionSet");
    EXPECT_EQ(Global(qvx::G::view_width).AsReal().d, 1280);
    EXPECT_EQ(Global(qvx::G::view_height).AsReal().d, 720);
    const std::vector<std::string> expected = {
        "display_reset(0, 0)",
        "room_set_view(1, 0, 1, 0, 0, 683, 384, 0, 0, 1366, 768, 0, 0, 0, 0, -4)",
        "room_set_view(3, 0, 1, 0, 0, 683, 384, 0, 0, 1366, 768, 0, 0, 0, 0, -4)",
        "room_set_view(2, 0, 1, 0, 0, 683, 384, 0, 0, 1366, 768, 0, 0, 0, 0, -4)",
        "room_set_view(5, 0, 1, 0, 0, 683, 384, 0, 0, 1366, 768, 0, 0, 0, 0, -4)",
        "room_set_view(4, 0, 1, 0, 0, 683, 384, 0, 0, 1366, 768, 0, 0, 0, 0, -4)",
    };
    EXPECT_EQ(Recorded(), expected);
    // The GUI layer is the base view.
    EXPECT_EQ(CallBuiltin("display_get_gui_width").AsReal().d, 640);
    EXPECT_EQ(Global(qvx::G::guiX).At(1).AsReal().d, 420);
    EXPECT_EQ(Global(qvx::G::guiY).At(1).AsReal().d, 250);

    // A display smaller than the base view keeps a scale of 1: the margins
    // are the whole display.
    g_ResDisplayW = 320;
    g_ResDisplayH = 200;
    CallScript("resolutionSet");
    EXPECT_EQ(Recorded().back(), "room_set_view(4, 0, 1, 0, 0, 960, 560, 0, 0, 320, 200, 0, 0, 0, 0, -4)");

    // Re-applying the mode: full screen passes the largest whole multiple.
    g_ResFullscreen = 1;
    g_ResDisplayW = 1366;
    g_ResDisplayH = 768;
    Global(qvx::G::worldmaxscale) = 4;
    CallBuiltin("ds_list_clear", {Global(qvx::G::debug_log)});
    CallScript("resolutionUpdateStart");
    EXPECT_TRUE(Logged("1280x720  --  max scale: 4, actual scale2"));
}
