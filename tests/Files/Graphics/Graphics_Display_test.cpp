// The display built-ins, the window built-ins that do nothing here, and the
// drawing switches, through the graphics family's registration.
#include "Files/Graphics/Graphics_Display.h"

#include <gtest/gtest.h>

#include "Files/Function/Function_Families.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics/Graphics_WindowOps.h"
#include "GraphicsTestUtil.h"
#include "Win32/Window_Main.h"

namespace display_test {

// The device on the recording back end, whose adapter has a 1920 x 1080
// 32-bit 60 Hz desktop and the modes 640x480/32, 800x600/16 and /32,
// 1024x768/32, 1280x720/32 and 1920x1080/32.
class DisplayBuiltinTest : public GraphicsRecordingFixture {
protected:
    void SetUp() override
    {
        GraphicsRecordingFixture::SetUp();
        savedCountdown = g_PendingDisplayCountdown;
        savedDrawEvents = DrawEventsEnabled;
        g_PendingDisplayCountdown = 0;
        g_SwfAntialias = false;
        g_SwfAntialiasLevel = 1.0f;
        RegisterGraphicFunctions();
    }
    void TearDown() override
    {
        g_PendingDisplayCountdown = savedCountdown;
        DrawEventsEnabled = savedDrawEvents;
        g_SwfAntialias = false;
        g_SwfAntialiasLevel = 1.0f;
        Display_SetAntialias(0);
        Display_SetVsync(false);
        Window_ResetForTest();
        GraphicsRecordingFixture::TearDown();
    }
    static int Resets()
    {
        int n = 0;
        for (const auto& call : D3D9Rec_Log()) n += call.kind == D3D9CALL_RESET;
        return n;
    }
    int32_t savedCountdown = 0;
    uint8_t savedDrawEvents = 1;
    BuiltinTableScope scope;
};

TEST_F(DisplayBuiltinTest, DesktopQueriesAndModeChanges)
{
    ASSERT_TRUE(Init());
    EXPECT_EQ(CallReal("display_get_width", {}), 1920.0);
    EXPECT_EQ(CallReal("display_get_height", {}), 1080.0);
    EXPECT_EQ(CallReal("display_get_colordepth", {}), 32.0);
    EXPECT_EQ(CallReal("display_get_frequency", {}), 60.0);
    EXPECT_EQ(CallReal("display_get_orientation", {}), 0.0);

    // A width of 0 asks for the height only.
    EXPECT_EQ(CallReal("display_set_size", {0, 720}), 1.0);
    EXPECT_EQ(CallReal("display_set_size", {0, 700}), 0.0);
    EXPECT_EQ(CallReal("display_set_all", {800, 600, 60, 16}), 1.0);
    EXPECT_EQ(CallReal("display_set_colordepth", {24}), 0.0);
    EXPECT_EQ(CallReal("display_set_frequency", {60}), 1.0);
    // Every change, failed or not, recovers the device.
    EXPECT_EQ(Resets(), 5);

    EXPECT_EQ(CallReal("display_test_all", {1024, 768, 0, 16}), 0.0);
    EXPECT_EQ(CallReal("display_test_all", {1024, 768, 0, 0}), 1.0);
    EXPECT_EQ(Resets(), 5);   // a test changes nothing
}

TEST_F(DisplayBuiltinTest, DisplayResetRequestsMultisamplingAndVsyncForTheNextFrame)
{
    struct Case {
        double level, vsync;
        uint32_t multisample, swap;
        bool vsyncOn;
    };
    const Case cases[] = {
        {4, 1, 4, D3DSWAPEFFECT_DISCARD, true},
        {3, 0, 0, D3DSWAPEFFECT_COPY, false},    // not a multisample level: off
        {260, 0, 4, D3DSWAPEFFECT_DISCARD, false},   // the low 8 bits
        {16.9, 0.9, 16, D3DSWAPEFFECT_DISCARD, false},   // both truncated
    };
    for (const Case& c : cases) {
        g_PendingDisplayCountdown = 0;
        CallReal("display_reset", {c.level, c.vsync});
        EXPECT_EQ(g_RequestedMultisample, c.multisample) << c.level;
        EXPECT_EQ(g_RequestedSwapEffect, c.swap) << c.level;
        EXPECT_EQ(g_VSync, c.vsyncOn) << c.level;
        EXPECT_EQ(g_PendingDisplayCountdown, 1) << c.level;
    }
    // Registered with one argument: without the second, vertical sync is off.
    Display_SetVsync(true);
    CallReal("display_reset", {2});
    EXPECT_FALSE(g_VSync);
    EXPECT_EQ(g_RequestedMultisample, 2u);
    // A resize counting down is kept; its restore applies the request.
    g_PendingDisplayCountdown = 7;
    CallReal("display_reset", {0, 0});
    EXPECT_EQ(g_PendingDisplayCountdown, 7);
}

TEST_F(DisplayBuiltinTest, WindowSwitchesOfOtherPlatformsDoNothing)
{
    const char* setters[] = {"window_set_visible", "window_set_showborder", "window_set_showicons",
                             "window_set_stayontop", "window_set_sizeable"};
    for (const char* name : setters) EXPECT_EQ(CallReal(name, {1}), 0.0) << name;
    const char* getters[] = {"window_get_showborder", "window_get_showicons", "window_get_stayontop",
                             "window_get_sizeable"};
    for (const char* name : getters) EXPECT_EQ(CallReal(name, {}), 0.0) << name;
    EXPECT_EQ(CallReal("window_get_visible", {}), 1.0);
    EXPECT_EQ(CallReal("window_default", {}), 0.0);
    EXPECT_EQ(CallReal("window_view_mouse_set", {0, 10, 10}), 0.0);
    EXPECT_EQ(CallReal("window_views_mouse_set", {10, 10}), 0.0);
}

TEST_F(DisplayBuiltinTest, EveryDisplayAndWindowNameHasItsHandler)
{
    const char* names[] = {
        "display_get_width",      "display_get_height",       "display_get_colordepth", "display_get_frequency",
        "display_get_orientation", "display_set_size",        "display_set_colordepth", "display_set_frequency",
        "display_set_all",        "display_test_all",         "display_reset",          "display_mouse_get_x",
        "display_mouse_get_y",    "display_mouse_set",        "draw_enable_drawevent",  "window_set_visible",
        "window_get_visible",     "window_set_fullscreen",    "window_get_fullscreen",  "window_set_showborder",
        "window_get_showborder",  "window_set_showicons",     "window_get_showicons",   "window_set_stayontop",
        "window_get_stayontop",   "window_set_sizeable",      "window_get_sizeable",    "window_set_caption",
        "window_get_caption",     "window_set_cursor",        "window_get_cursor",      "window_set_color",
        "window_set_colour",      "window_get_color",         "window_get_colour",      "window_set_min_width",
        "window_set_max_width",   "window_set_min_height",    "window_set_max_height",  "window_set_position",
        "window_set_size",        "window_set_rectangle",     "window_center",          "window_default",
        "window_get_x",           "window_get_y",             "window_get_width",       "window_get_height",
        "window_get_visible_rects", "window_mouse_get_x",     "window_mouse_get_y",     "window_mouse_set",
        "window_view_mouse_get_x", "window_view_mouse_get_y", "window_view_mouse_set",  "window_views_mouse_get_x",
        "window_views_mouse_get_y", "window_views_mouse_set", "shader_enable_corner_id", "draw_enable_swf_aa",
        "draw_set_swf_aa_level",  "draw_get_swf_aa_level",
    };
    for (const char* name : names) EXPECT_FALSE(Builtin_IsNotBuilt(name)) << name;
}

TEST_F(DisplayBuiltinTest, SwfAntialiasingLevelIsClampedAndStartsAtOne)
{
    EXPECT_EQ(CallReal("draw_get_swf_aa_level", {}), 1.0);
    const double levels[][2] = {{3, 1}, {-2, 0}, {0.25, 0.25}};
    for (const auto& l : levels) {
        CallReal("draw_set_swf_aa_level", {l[0]});
        EXPECT_EQ(CallReal("draw_get_swf_aa_level", {}), l[1]) << l[0];
    }
    CallReal("draw_enable_swf_aa", {0.5});
    EXPECT_TRUE(g_SwfAntialias);
    CallReal("draw_enable_swf_aa", {0.49});
    EXPECT_FALSE(g_SwfAntialias);
}

TEST_F(DisplayBuiltinTest, SwitchesCheckTheirArgumentsAndStayAsTheyWere)
{
    DrawEventsEnabled = 1;
    SeenReport seen = ReportSeenDuring([] { CallReal("draw_enable_drawevent", {"off"}); });
    EXPECT_EQ(seen.text.find("Illegal argument type") != std::string::npos, true) << seen.text;
    EXPECT_FALSE(seen.fatal);
    EXPECT_EQ(DrawEventsEnabled, 1);
    seen = ReportSeenDuring([] { CallReal("draw_set_swf_aa_level", {0.5, 2}); });
    EXPECT_TRUE(seen.Contains("Illegal argument count")) << seen.text;
    EXPECT_EQ(g_SwfAntialiasLevel, 1.0f);
    CallReal("draw_enable_drawevent", {0});
    EXPECT_EQ(DrawEventsEnabled, 0);

    // The corner id answers -1 and has texts of its own.
    EXPECT_EQ(CallReal("shader_enable_corner_id", {1}), -1.0);
    EXPECT_TRUE(g_CornerIdEnabled);
    CallReal("shader_enable_corner_id", {0.5});   // above 0.5 only
    EXPECT_FALSE(g_CornerIdEnabled);
    double answer = 0;
    seen = ReportSeenDuring([&] { answer = CallReal("shader_enable_corner_id", {"on"}); });
    EXPECT_TRUE(seen.Contains("draw_enable_corner_id: Illegal argument type")) << seen.text;
    EXPECT_EQ(answer, -1.0);
    EXPECT_FALSE(g_CornerIdEnabled);
    seen = ReportSeenDuring([] { CallReal("shader_enable_corner_id", {}); });
    EXPECT_TRUE(seen.Contains("draw_enable_corner_id: Illegal argument count")) << seen.text;
}

TEST_F(DisplayBuiltinTest, CaptionMustBeAString)
{
    CallReal("window_set_caption", {"Loom"});
    const SeenReport seen = ReportSeenDuring([] { CallReal("window_set_caption", {42}); });
    EXPECT_TRUE(seen.Contains("Illegal argument type, expected a string")) << seen.text;
    EXPECT_FALSE(seen.fatal);
    EXPECT_EQ(CallText("window_get_caption", {}), "Loom");
}

} // namespace display_test
