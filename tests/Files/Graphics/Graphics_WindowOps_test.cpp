#include "Files/Graphics/Graphics_WindowOps.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "Files/Function/Function_Families.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Win32/Window_Main.h"
#include "support/BuiltinTestUtil.h"
#include "support/GameWindowTestUtil.h"

namespace windowops_test {

class WindowOpsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved[0] = g_PendingWindowWidth;
        saved[1] = g_PendingWindowHeight;
        saved[2] = g_PendingDisplayCountdown;
        saved[3] = g_WindowClientWidth;
        saved[4] = g_WindowClientHeight;
        savedWindow = g_MainWindow;
        g_MainWindow = nullptr;   // the client size is the kept one
        g_WindowClientWidth = 640;
        g_WindowClientHeight = 480;
        g_PendingDisplayCountdown = 0;
        Window_ResetForTest();
        RegisterGraphicFunctions();
        Process_RegisterBuiltins();
    }
    void TearDown() override
    {
        g_PendingWindowWidth = saved[0];
        g_PendingWindowHeight = saved[1];
        g_PendingDisplayCountdown = saved[2];
        g_WindowClientWidth = saved[3];
        g_WindowClientHeight = saved[4];
        g_MainWindow = savedWindow;
        Window_ResetForTest();
        Window_SetColour(0);
    }
    int saved[5] = {};
    PortWindow* savedWindow = nullptr;
    BuiltinTableScope scope;
};

TEST_F(WindowOpsTest, ANewSizeIsScheduledTenFramesAheadAndTheSameSizeIsNot)
{
    CallReal("window_set_size", {640, 480});
    EXPECT_EQ(g_PendingDisplayCountdown, 0);
    CallReal("window_set_size", {800, 600});
    EXPECT_EQ(g_PendingDisplayCountdown, 10);
    EXPECT_EQ(g_PendingWindowWidth, 800);
    EXPECT_EQ(g_PendingWindowHeight, 600);
    // Counting down: a new request starts the ten frames again.
    g_PendingDisplayCountdown = 4;
    CallReal("window_set_size", {1024, 768});
    EXPECT_EQ(g_PendingDisplayCountdown, 10);
    // A device restore due at the next frame is kept.
    g_PendingDisplayCountdown = 1;
    CallReal("window_set_size", {320, 240});
    EXPECT_EQ(g_PendingDisplayCountdown, 1);
    EXPECT_EQ(g_PendingWindowWidth, 320);
    // Sizes at or below 0 change nothing.
    g_PendingDisplayCountdown = 0;
    CallReal("window_set_size", {0, 240});
    EXPECT_EQ(g_PendingWindowWidth, 320);
    EXPECT_EQ(g_PendingDisplayCountdown, 0);
}

TEST_F(WindowOpsTest, FullScreenTwiceSchedulesOneChangeAndKeepsTheWindowedSize)
{
    const int32_t savedWindowed[2] = {g_WindowedWidth, g_WindowedHeight};
    CallReal("window_set_fullscreen", {0.5});   // at or above 0.5
    CallReal("window_set_fullscreen", {1});
    EXPECT_EQ(Window_FullscreenChangeCount(), 1);
    EXPECT_EQ(g_PendingDisplayCountdown, 1);   // the device is restored at the next frame
    EXPECT_EQ(CallReal("window_get_fullscreen", {}), 1.0);
    EXPECT_TRUE(g_Fullscreen);   // the device's flag, read at the restore
    EXPECT_EQ(g_WindowedWidth, 640);
    EXPECT_EQ(g_WindowedHeight, 480);
    g_PendingDisplayCountdown = 0;
    CallReal("window_set_fullscreen", {0});
    EXPECT_EQ(Window_FullscreenChangeCount(), 2);
    EXPECT_EQ(g_PendingDisplayCountdown, 1);
    g_WindowedWidth = savedWindowed[0];
    g_WindowedHeight = savedWindowed[1];
}

TEST_F(WindowOpsTest, CaptionIsKeptAndNullBecomesEmpty)
{
    CallReal("window_set_caption", {"Loom"});
    EXPECT_EQ(CallText("window_get_caption", {}), "Loom");
    Window_SetCaption(nullptr);
    EXPECT_EQ(CallText("window_get_caption", {}), "");
}

TEST_F(WindowOpsTest, WithoutAWindowThePositionIsZeroAndARectangleStillSchedulesItsSize)
{
    const uint8_t savedFlag = g_WindowSizeChangedByUser;
    g_WindowSizeChangedByUser = 0;
    CallReal("window_set_position", {50, 60});
    CallReal("window_center", {});
    EXPECT_EQ(CallReal("window_get_x", {}), 0.0);
    EXPECT_EQ(CallReal("window_get_y", {}), 0.0);
    CallReal("window_set_rectangle", {10, 20, 800, 600});
    EXPECT_EQ(g_PendingWindowWidth, 800);
    EXPECT_EQ(g_PendingDisplayCountdown, 10);
    EXPECT_EQ(g_WindowSizeChangedByUser, 1);
    EXPECT_TRUE(g_KeepPosition);   // the reset leaves the window where it was put
    g_KeepPosition = false;
    g_WindowSizeChangedByUser = savedFlag;
}

TEST_F(WindowOpsTest, NoResizeIsScheduledInFullScreen)
{
    Window_SetFullscreen(true);
    g_PendingDisplayCountdown = 0;
    CallReal("window_set_size", {800, 600});
    EXPECT_EQ(g_PendingDisplayCountdown, 0);
    EXPECT_EQ(g_PendingWindowWidth, 800);
}

TEST_F(WindowOpsTest, ClientSizeColourAndLimits)
{
    EXPECT_EQ(CallReal("window_get_width", {}), 640.0);
    EXPECT_EQ(CallReal("window_get_height", {}), 480.0);
    CallReal("window_set_colour", {0x123456});
    EXPECT_EQ(CallReal("window_get_colour", {}), double(0x123456));
    CallReal("window_set_color", {0x7F123456});
    EXPECT_EQ(CallReal("window_get_color", {}), double(0x123456));
    const int32_t saved[4] = {g_WindowMinWidth, g_WindowMaxWidth, g_WindowMinHeight, g_WindowMaxHeight};
    CallReal("window_set_min_width", {100});
    CallReal("window_set_max_width", {900});
    CallReal("window_set_min_height", {50});
    CallReal("window_set_max_height", {700});
    EXPECT_EQ(g_WindowMinWidth, 100);
    EXPECT_EQ(g_WindowMaxWidth, 900);
    EXPECT_EQ(g_WindowMinHeight, 50);
    EXPECT_EQ(g_WindowMaxHeight, 700);
    g_WindowMinWidth = saved[0];
    g_WindowMaxWidth = saved[1];
    g_WindowMinHeight = saved[2];
    g_WindowMaxHeight = saved[3];
}

TEST_F(WindowOpsTest, RealTimePriorityIsRefused)
{
    const int32_t before = Process_GetPriorityLevel();
    CallReal("set_program_priority", {3});
    EXPECT_EQ(Process_GetPriorityLevel(), before);
    CallReal("set_program_priority", {7});   // anything unknown is normal
    EXPECT_EQ(Process_GetPriorityLevel(), 0);
}

} // namespace windowops_test

namespace windowops_test {

TEST_F(WindowOpsTest, ClipboardAnswersConsistentlyAndRefusesNonTexts)
{
    const std::string before = CallText("clipboard_get_text", {});
    EXPECT_EQ(CallReal("clipboard_set_text", {5}), 0.0);
    EXPECT_EQ(CallText("clipboard_get_text", {}), before);   // a number changes nothing
    if (before.empty()) {
        EXPECT_EQ(CallReal("clipboard_has_text", {}), 0.0);
    }
    TestValue handle;
    CallBuiltin("window_handle", handle, {});
    EXPECT_EQ(handle->Kind(), KIND_PTR);
}

} // namespace windowops_test

namespace windowops_test {

// The built-ins on the game's real (off-screen) SDL window: what they read
// is the window's and the desktop's own state, and what they change reaches
// the window.
class LiveWindowOpsTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        saved[0] = g_PendingWindowWidth;
        saved[1] = g_PendingWindowHeight;
        saved[2] = g_PendingDisplayCountdown;
        savedFullscreen = g_Fullscreen;
        Graphics_GetScreenSize(&savedScreen[0], &savedScreen[1]);
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow(160, 120));
        sdl = SDL_GetWindowFromID(windowId);
        ASSERT_NE(sdl, nullptr);
        g_Fullscreen = false;
        g_PendingDisplayCountdown = 0;
        RegisterGraphicFunctions();
    }
    void TearDown() override
    {
        CloseMainWindow();
        g_PendingWindowWidth = saved[0];
        g_PendingWindowHeight = saved[1];
        g_PendingDisplayCountdown = saved[2];
        g_Fullscreen = savedFullscreen;
        Graphics_SetScreenSize(savedScreen[0], savedScreen[1]);
    }
    SDL_Window* sdl = nullptr;
    int saved[3] = {};
    int savedScreen[2] = {};
    bool savedFullscreen = false;
    BuiltinTableScope scope;
};

TEST_F(LiveWindowOpsTest, DisplayAndWindowBuiltinsReadAndChangeTheSdlWindow)
{
    // The desktop as SDL reports it.
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    EXPECT_EQ(CallReal("display_get_width", {}), desktop.w);
    EXPECT_EQ(CallReal("display_get_height", {}), desktop.h);
    EXPECT_EQ(CallReal("display_get_frequency", {}), desktop.refresh_rate > 0 ? desktop.refresh_rate : 60);

    // The caption becomes the window's title.
    CallReal("window_set_caption", {"Loomcraft \xc3\xa9"});
    EXPECT_EQ(std::string(SDL_GetWindowTitle(sdl)), "Loomcraft \xc3\xa9");
    EXPECT_EQ(CallText("window_get_caption", {}), "Loomcraft \xc3\xa9");

    // The size is the window's client size.
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl, &w, &h);
    EXPECT_EQ(CallReal("window_get_width", {}), w);
    EXPECT_EQ(CallReal("window_get_height", {}), h);

    // A position moves the window and is read back from it.
    CallReal("window_set_position", {37, 41});
    int x = 0, y = 0;
    SDL_GetWindowPosition(sdl, &x, &y);
    EXPECT_EQ(x, 37);
    EXPECT_EQ(y, 41);
    EXPECT_EQ(CallReal("window_get_x", {}), 37.0);
    EXPECT_EQ(CallReal("window_get_y", {}), 41.0);

    // A new size is scheduled; when it is applied the window takes it where
    // it stands, and window_get_width reads it back.
    CallReal("window_set_size", {200, 150});
    EXPECT_EQ(g_PendingDisplayCountdown, 10);
    Window_ApplyPendingSize();
    SDL_GetWindowSize(sdl, &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
    EXPECT_EQ(CallReal("window_get_width", {}), 200.0);
    EXPECT_EQ(CallReal("window_get_height", {}), 150.0);
    EXPECT_EQ(CallReal("window_get_x", {}), 37.0);
}

} // namespace windowops_test
