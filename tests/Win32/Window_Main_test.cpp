#include "Win32/Window_Main.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/Gamepad_Class.h"
#include "Files/IO/IO_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"
#include "Port/Win32/Window.h"
#include "Win32/Loomcraft.h"
#include "support/WindowTestUtil.h"

namespace windowmain_test {

// The window procedure is fed synthetic messages without a window: the
// state it keeps and the input it hands on are checked.
class WindowProcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedChild = g_RunnerChildGame;
        savedNewRoom = g_NewRoom;
        savedAltEnter = g_AltEnterFullScreen;
        savedShowCursor = g_ShowCursor;
        savedClientWidth = g_WindowClientWidth;
        savedClientHeight = g_WindowClientHeight;
        savedOuterWidth = g_WindowOuterWidth;
        savedOuterHeight = g_WindowOuterHeight;
        Window_ResetState();
        Window_ResetForTest();
        IO_Reset();
        IO_Update();   // the first update only takes the frame state over
        Port_DiscardMessages();
        g_NewRoom = ROOM_NONE;
    }

    void TearDown() override
    {
        Window_ResetState();
        Window_ResetForTest();
        IO_Reset();
        Port_DiscardMessages();
        g_RunnerChildGame = savedChild;
        g_NewRoom = savedNewRoom;
        g_AltEnterFullScreen = savedAltEnter;
        g_ShowCursor = savedShowCursor;
        g_WindowClientWidth = savedClientWidth;
        g_WindowClientHeight = savedClientHeight;
        g_WindowOuterWidth = savedOuterWidth;
        g_WindowOuterHeight = savedOuterHeight;
    }

    static intptr_t Send(uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0)
    {
        return MainWindowProc(nullptr, message, wparam, lparam);
    }

    // Key message data: scan code, extended bit, repeat bit.
    static intptr_t KeyData(uint32_t scan, bool extended = false, bool repeat = false)
    {
        uint32_t data = 1 | (scan << 16);
        if (extended) data |= KEYDATA_EXTENDED;
        if (repeat) data |= KEYDATA_REPEAT;
        return static_cast<intptr_t>(static_cast<int32_t>(data));
    }

    // The keys of the frame after the next input update, as text, e.g.
    // "pressed 17 163, down 17 163, last 163".
    static std::string Frame()
    {
        IO_Update();
        std::string out;
        const struct {
            const char* name;
            bool (*test)(int32_t);
        } kinds[] = {{"pressed", IO_KeyPressed}, {"released", IO_KeyReleased}, {"down", IO_KeyDown}};
        for (const auto& kind : kinds) {
            std::string keys;
            for (int32_t k = 0; k < 256; ++k)
                if (kind.test(k)) keys += " " + std::to_string(k);
            if (!keys.empty()) out += std::string(kind.name) + keys + ", ";
        }
        return out + "last " + std::to_string(IO_GetLastKey());
    }

    bool savedChild = false;
    int32_t savedNewRoom = ROOM_NONE;
    bool savedAltEnter = true;
    bool savedShowCursor = true;
    int32_t savedClientWidth = 0, savedClientHeight = 0, savedOuterWidth = 0, savedOuterHeight = 0;
};

TEST_F(WindowProcTest, ModifierKeysReportTheGenericCodeThenTheSide)
{
    struct KeyCase {
        const char* name;
        uint32_t message;
        uintptr_t key;
        intptr_t data;
        const char* frame;
    };
    // Each case on a cleared keyboard. The last key is the sided code: it
    // comes after the generic one. A repeat (the key was already down) never
    // counts as a press.
    const KeyCase cases[] = {
        {"right Ctrl down", WM_KEYDOWN, VK_CONTROL, KeyData(0x1D, true), "pressed 17 163, down 17 163, last 163"},
        {"right Ctrl up", WM_KEYUP, VK_CONTROL, KeyData(0x1D, true), "released 17 163, last 0"},
        {"left Ctrl down", WM_KEYDOWN, VK_CONTROL, KeyData(0x1D), "pressed 17 162, down 17 162, last 162"},
        {"left Alt down", WM_SYSKEYDOWN, VK_MENU, KeyData(0x38), "pressed 18 164, down 18 164, last 164"},
        {"right Alt up", WM_SYSKEYUP, VK_MENU, KeyData(0x38, true), "released 18 165, last 0"},
        {"Alt held", WM_SYSKEYDOWN, VK_MENU, KeyData(0x38, false, true), "down 18 164, last 164"},
        {"A", WM_KEYDOWN, 'A', KeyData(4), "pressed 65, down 65, last 65"},
        {"A repeated", WM_KEYDOWN, 'A', KeyData(4, false, true), "down 65, last 65"},
        {"A up", WM_KEYUP, 'A', KeyData(4), "released 65, last 0"},
    };
    for (const KeyCase& c : cases) {
        IO_ClearKeyboard();
        EXPECT_EQ(Send(c.message, c.key, c.data), 0) << c.name;
        EXPECT_EQ(Frame(), c.frame) << c.name;
    }
}

TEST_F(WindowProcTest, ShiftSidesFollowTheScanCodes)
{
    // Left, then right, then left released: the release is the left one.
    Send(WM_KEYDOWN, VK_SHIFT, KeyData(SCANCODE_LSHIFT));
    EXPECT_EQ(Frame(), "pressed 16 160, down 16 160, last 160");
    Send(WM_KEYDOWN, VK_SHIFT, KeyData(SCANCODE_RSHIFT));
    EXPECT_EQ(Frame(), "pressed 161, down 16 160 161, last 161");
    Send(WM_KEYUP, VK_SHIFT, KeyData(SCANCODE_LSHIFT));
    EXPECT_EQ(Frame(), "released 16 160, down 161, last 161");
    Send(WM_KEYUP, VK_SHIFT, KeyData(SCANCODE_RSHIFT));
    EXPECT_EQ(Frame(), "released 16 161, last 161");

    // Right held first, then left: each side is still its own.
    Send(WM_KEYDOWN, VK_SHIFT, KeyData(SCANCODE_RSHIFT));
    EXPECT_EQ(Frame(), "pressed 16 161, down 16 161, last 161");
    Send(WM_KEYDOWN, VK_SHIFT, KeyData(SCANCODE_LSHIFT));
    EXPECT_EQ(Frame(), "pressed 160, down 16 160 161, last 160");
    Send(WM_KEYUP, VK_SHIFT, KeyData(SCANCODE_LSHIFT));
    EXPECT_EQ(Frame(), "released 16 160, down 161, last 160");
    Send(WM_KEYUP, VK_SHIFT, KeyData(SCANCODE_RSHIFT));
    EXPECT_EQ(Frame(), "released 16 161, last 160");
}

TEST_F(WindowProcTest, AltF4OnlyReportsTheKeysUnlessAChildGameRuns)
{
    g_RunnerChildGame = false;
    EXPECT_EQ(Send(WM_SYSKEYDOWN, VK_F4, KeyData(0x3E)), 0);
    EXPECT_EQ(Frame(), "pressed 115, down 115, last 115");
    EXPECT_EQ(g_NewRoom, ROOM_NONE);
    EXPECT_FALSE(WindowTest_TakeQuit());

    g_RunnerChildGame = true;
    Send(WM_KEYDOWN, VK_F4, KeyData(0x3E));   // F4 without Alt: a key like any other
    EXPECT_EQ(g_NewRoom, ROOM_NONE);
    Send(WM_SYSKEYDOWN, VK_F4, KeyData(0x3E));
    EXPECT_EQ(g_NewRoom, ROOM_END_GAME);
    EXPECT_EQ(Frame(), "down 115, last 115");   // still down from the first press: no new press
}

TEST_F(WindowProcTest, SizeMessagesScheduleAResizeTenFramesLater)
{
    Send(WM_SIZE, SIZE_RESTORED, Port_MakeLParam(800, 600));   // the first is skipped
    EXPECT_EQ(g_WindowSkipFirstSize, 0);
    EXPECT_EQ(g_PendingDisplayCountdown, 0);
    EXPECT_EQ(g_WindowSizeChangedByUser, 0);

    Send(WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(g_PendingDisplayCountdown, 0);

    Send(WM_SIZE, SIZE_MAXIMIZED, Port_MakeLParam(1024, 700));
    EXPECT_EQ(g_WindowSizeChangedByUser, 1);
    EXPECT_EQ(g_PendingWindowWidth, 1024);
    EXPECT_EQ(g_PendingWindowHeight, 700);
    EXPECT_EQ(g_PendingDisplayCountdown, 10);

    g_PendingDisplayCountdown = 3;
    Send(WM_SIZE, SIZE_RESTORED, Port_MakeLParam(0, 50));   // no client width
    EXPECT_EQ(g_PendingWindowWidth, -1);
    EXPECT_EQ(g_PendingWindowHeight, -1);
    EXPECT_EQ(g_PendingDisplayCountdown, 10);

    Window_SetFullscreen(true);
    g_PendingDisplayCountdown = 0;   // the switch itself is not under test
    Send(WM_SIZE, SIZE_RESTORED, Port_MakeLParam(300, 200));   // full screen: ignored
    EXPECT_EQ(g_PendingDisplayCountdown, 0);
}

TEST_F(WindowProcTest, DraggingTheFrameResizesOnlyWhenTheDragEnds)
{
    g_WindowSkipFirstSize = 0;
    EXPECT_EQ(Send(WM_SIZING), 0);
    Send(WM_SIZE, SIZE_RESTORED, Port_MakeLParam(700, 500));
    EXPECT_EQ(g_PendingDisplayCountdown, 0);
    EXPECT_EQ(Send(WM_EXITSIZEMOVE), 0);
    EXPECT_EQ(g_WindowSizing, 0);
    EXPECT_EQ(g_WindowSizeChangedByUser, 1);
    EXPECT_EQ(g_PendingDisplayCountdown, 10);
    // Without a window the client area reads 0 x 0, which becomes at least 1.
    EXPECT_EQ(g_PendingWindowWidth, 1);
    EXPECT_EQ(g_PendingWindowHeight, 1);

    g_PendingDisplayCountdown = 0;
    Send(WM_EXITSIZEMOVE);   // not sizing: nothing
    EXPECT_EQ(g_PendingDisplayCountdown, 0);
}

TEST_F(WindowProcTest, MinimumAndMaximumSizesIncludeTheFrame)
{
    g_WindowClientWidth = 640;
    g_WindowClientHeight = 480;
    g_WindowOuterWidth = 656;
    g_WindowOuterHeight = 519;
    g_WindowMinWidth = 640;
    g_WindowMaxHeight = 900;
    PortMinMaxInfo info = {};
    info.minTrackSize = {100, 100};
    info.maxTrackSize = {5000, 5000};
    Send(WM_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&info));
    EXPECT_EQ(info.minTrackSize.x, 656);
    EXPECT_EQ(info.minTrackSize.y, 100);   // no minimum height
    EXPECT_EQ(info.maxTrackSize.x, 5000);  // no maximum width
    EXPECT_EQ(info.maxTrackSize.y, 939);

    // Before the window has a client size nothing is limited.
    g_WindowClientWidth = 0;
    info = {};
    Send(WM_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&info));
    EXPECT_EQ(info.minTrackSize.x, 0);
}

TEST_F(WindowProcTest, FocusFlagFollowsFocusAndActivation)
{
    EXPECT_EQ(Send(WM_SETFOCUS), 0);
    EXPECT_EQ(g_WindowFocus, 1);
    EXPECT_EQ(Send(WM_KILLFOCUS), 0);
    EXPECT_EQ(g_WindowFocus, 0);
    Send(WM_ACTIVATEAPP, 1);
    EXPECT_EQ(g_WindowFocus, 1);
    Send(WM_ACTIVATEAPP, 0);
    EXPECT_EQ(g_WindowFocus, 0);
    Send(WM_NCACTIVATE, 0);
    EXPECT_EQ(g_WindowFocus, 0);
    Send(WM_NCACTIVATE, 1);
    EXPECT_EQ(g_WindowFocus, 1);

    Platform_ResetForTest();
    Send(WM_ACTIVATE, WA_ACTIVE, 0);
    Send(WM_ACTIVATE, WA_INACTIVE, 1234);   // another window of this program
    Platform_ReportPauseEvent();
    EXPECT_FALSE(Platform_IsPausedThisStep());
    Send(WM_ACTIVATE, WA_INACTIVE, 0);      // another program
    Platform_ReportPauseEvent();
    EXPECT_TRUE(Platform_IsPausedThisStep());
    Platform_ResetForTest();
}

TEST_F(WindowProcTest, MouseButtonsCaptureAndReportSignedPositions)
{
    // The left button writes its position into pointer record 0.
    const SIOPointer* pointer = IO_GetPendingPointer(0);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, Port_MakeLParam(10, 20));
    EXPECT_EQ(pointer->state, IO_POINTER_DOWN);
    EXPECT_EQ(pointer->x, 10);
    EXPECT_EQ(pointer->y, 20);
    Send(WM_RBUTTONDOWN, MK_RBUTTON, Port_MakeLParam(11, 21));
    EXPECT_EQ(g_MouseCaptureCount, 2);
    Send(WM_MBUTTONDOWN, 0, Port_MakeLParam(12, 22));
    IO_Update();
    for (int32_t button = 1; button <= 3; ++button) {
        EXPECT_TRUE(IO_MouseButtonPressed(button, 0)) << button;
        EXPECT_TRUE(IO_MouseButtonDown(button, 0)) << button;
    }
    EXPECT_EQ(IO_GetMouseButton(0), 3);

    Send(WM_MBUTTONUP, 0, Port_MakeLParam(-5, -6));   // released outside, captured
    Send(WM_NCRBUTTONUP, 0, Port_MakeLParam(13, 23));
    Send(WM_LBUTTONUP, 0, Port_MakeLParam(14, 24));
    EXPECT_EQ(g_MouseCaptureCount, 0);
    EXPECT_EQ(pointer->state, 0);
    Send(WM_NCLBUTTONUP, 0, Port_MakeLParam(-15, 25));  // more ups than downs
    EXPECT_EQ(g_MouseCaptureCount, 0);
    EXPECT_EQ(pointer->x, -15);
    EXPECT_EQ(pointer->y, 25);
    IO_Update();
    for (int32_t button = 1; button <= 3; ++button) {
        EXPECT_TRUE(IO_MouseButtonReleased(button, 0)) << button;
        EXPECT_FALSE(IO_MouseButtonDown(button, 0)) << button;
    }
    EXPECT_EQ(IO_GetMouseButton(0), 0);

    Send(WM_MOUSEMOVE, 0, Port_MakeLParam(-3, 400));
    IO_Update();
    int32_t x = 0, y = 0;
    IO_GetMousePosition(&x, &y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 400);
}

TEST_F(WindowProcTest, WheelAndCharacters)
{
    const uintptr_t up = (static_cast<uintptr_t>(static_cast<uint16_t>(120)) << 16) | MK_SHIFT;
    const uintptr_t down = static_cast<uintptr_t>(static_cast<uint16_t>(-240)) << 16;
    EXPECT_EQ(Send(WM_MOUSEWHEEL, up, Port_MakeLParam(100, 200)), 0);
    IO_Update();
    EXPECT_TRUE(IO_WheelUp(0));
    EXPECT_FALSE(IO_WheelDown(0));
    EXPECT_EQ(Send(WM_MOUSEWHEEL, down, Port_MakeLParam(1, 2)), 0);
    IO_Update();
    EXPECT_FALSE(IO_WheelUp(0));
    EXPECT_TRUE(IO_WheelDown(0));
    EXPECT_EQ(Send(WM_MOUSEWHEEL, 0, 0), 1);   // no turn: not taken
    IO_Update();
    EXPECT_FALSE(IO_WheelUp(0));
    EXPECT_FALSE(IO_WheelDown(0));

    EXPECT_EQ(Send(WM_CHAR, 0x20AC), 0);
    EXPECT_EQ(Send(WM_CHAR, 'a'), 0);
    EXPECT_EQ(Send(WM_CHAR, 8), 0);
    IO_Update();
    EXPECT_STREQ(IO_GetKeyboardString(), "\xE2\x82\xAC");
    EXPECT_EQ(IO_GetLastChar(), 8);
}

TEST_F(WindowProcTest, AltEnterSwitchesFullScreenWhenTheOptionIsOn)
{
    g_AltEnterFullScreen = true;
    Send(WM_SYSCOMMAND, SC_KEYMENU, VK_RETURN);
    EXPECT_TRUE(Window_GetFullscreen());
    Send(WM_SYSCOMMAND, SC_KEYMENU | 3, VK_RETURN);   // the low four bits are the system's own
    EXPECT_FALSE(Window_GetFullscreen());
    Send(WM_SYSCOMMAND, SC_KEYMENU, ' ');
    Send(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(Window_FullscreenChangeCount(), 2);

    g_AltEnterFullScreen = false;
    Send(WM_SYSCOMMAND, SC_KEYMENU, VK_RETURN);
    EXPECT_EQ(Window_FullscreenChangeCount(), 2);
}

TEST_F(WindowProcTest, DeviceChangeDetectsJoysticksAndGamepads)
{
    const int joysticks = Joystick_DetectCount();
    const int gamepads = Gamepad_DetectCount();
    Send(WM_DEVICECHANGE, DBT_DEVNODES_CHANGED);
    EXPECT_EQ(Joystick_DetectCount(), joysticks + 1);
    EXPECT_EQ(Gamepad_DetectCount(), gamepads + 1);
}

TEST_F(WindowProcTest, ClientAreaCursorMessagesAreTaken)
{
    EXPECT_EQ(Send(WM_SETCURSOR, 0, Port_MakeLParam(HTCLIENT, WM_MOUSEMOVE)), 1);
    EXPECT_EQ(Send(WM_SETCURSOR, 0, Port_MakeLParam(2, WM_MOUSEMOVE)), 0);   // the caption
}

// ---- The message loop --------------------------------------------------------------

TEST_F(WindowProcTest, QuitMessageStopsThePumpAndLeavesTheRestQueued)
{
    WindowTest_DiscardMessages();
    const uint8_t saved = g_GameRunning;
    g_GameRunning = 1;
    Window_PostQuit();
    Window_PostQuit();
    PumpWindowMessages();
    EXPECT_EQ(g_GameRunning, 0);
    g_GameRunning = 1;
    PumpWindowMessages();   // the second one was left
    EXPECT_EQ(g_GameRunning, 0);
    g_GameRunning = 1;
    PumpWindowMessages();
    EXPECT_EQ(g_GameRunning, 1);
    g_GameRunning = saved;
}

// ---- Creating the window ----------------------------------------------------------------

std::string WindowMainTest_ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class CreateWindowTest : public WindowProcTest {
protected:
    void SetUp() override
    {
        WindowProcTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        savedHeadless = g_Headless;
        savedFlags = g_GameInfoFlags;
        savedDisplayName = g_pGameDisplayName;
        savedDebugOutput = g_DebugOutputFileName;
        debugPath = (std::filesystem::temp_directory_path() /
                     ("loomcraft_window_" + std::to_string(getpid()) + ".dbg"))
                        .string();
        std::remove(debugPath.c_str());
        g_DebugOutputFileName = debugPath.data();
        displayName = "Loomcraft Test";
        g_pGameDisplayName = displayName.data();
    }

    void TearDown() override
    {
        DestroyMainWindow();
        WindowTest_DiscardMessages();
        g_MainWindowDestroyed = false;
        g_Headless = savedHeadless;
        g_GameInfoFlags = savedFlags;
        g_pGameDisplayName = savedDisplayName;
        g_DebugOutputFileName = savedDebugOutput;
        std::remove(debugPath.c_str());
        WindowProcTest::TearDown();
    }

    bool savedHeadless = true;
    uint32_t savedFlags = 0;
    char* savedDisplayName = nullptr;
    char* savedDebugOutput = nullptr;
    std::string debugPath;
    std::string displayName;
};

TEST_F(CreateWindowTest, HeadlessRunsCreateNoWindow)
{
    g_Headless = true;
    CreateMainWindow(1280, 720);
    EXPECT_EQ(g_MainWindow, nullptr);
    EXPECT_EQ(g_WindowClientWidth, 1280);
    EXPECT_EQ(g_WindowClientHeight, 720);
    EXPECT_EQ(WindowMainTest_ReadFile(debugPath), "");
}

TEST_F(CreateWindowTest, WindowIsCreatedWithTheGamesSizeCaptionAndCursor)
{
    g_Headless = false;
    g_GameInfoFlags = INFO_FLAG_RESIZABLE | INFO_FLAG_SHOW_CURSOR;
    g_ShowCursor = true;
    int32_t screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(Port_GetScreenSize(&screenWidth, &screenHeight)) << "no display for the window";

    CreateMainWindow(320, 200);
    ASSERT_NE(g_MainWindow, nullptr);
    EXPECT_EQ(WindowMainTest_ReadFile(debugPath), "AdjustWindowRectEx\nRegisterClassEx\nCreateWindowEx\n");
    EXPECT_EQ(g_WindowStyle, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(g_WindowClientWidth, 320);
    EXPECT_EQ(g_WindowedHeight, 200);
    int32_t width = 0, height = 0;
    ASSERT_TRUE(Port_GetClientSize(g_MainWindow, &width, &height));
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    EXPECT_STREQ(Window_GetCaption(), "Loomcraft Test");
    EXPECT_EQ(cursor, 0);
    EXPECT_EQ(g_ClientCursor, g_WindowCursors[0]);
    // The size message of the new window was the first one: it is skipped.
    EXPECT_EQ(g_WindowSkipFirstSize, 0);
    EXPECT_EQ(g_PendingDisplayCountdown, 0);

    DestroyMainWindow();
    EXPECT_EQ(g_MainWindow, nullptr);
    EXPECT_TRUE(g_MainWindowDestroyed);
    EXPECT_TRUE(WindowTest_TakeQuit());   // destroying posts the quit message
}

TEST_F(CreateWindowTest, LargeWindowsAreLimitedToTheScreenAndTheCursorCanBeHidden)
{
    g_Headless = false;
    g_GameInfoFlags = INFO_FLAG_BORDERLESS;   // no cursor flag
    int32_t screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(Port_GetScreenSize(&screenWidth, &screenHeight)) << "no display for the window";

    CreateMainWindow(screenWidth + 500, screenHeight + 500);
    ASSERT_NE(g_MainWindow, nullptr);
    EXPECT_EQ(g_WindowStyle, WS_POPUP);
    EXPECT_EQ(g_WindowClientWidth, screenWidth);
    EXPECT_EQ(g_WindowClientHeight, screenHeight);
    EXPECT_EQ(cursor, -1);
    EXPECT_EQ(g_ClientCursor, nullptr);
}

TEST_F(CreateWindowTest, ClosingTheWindowEndsTheMessageLoop)
{
    g_Headless = false;
    g_GameInfoFlags = 0;
    CreateMainWindow(200, 100);
    ASSERT_NE(g_MainWindow, nullptr);
    EXPECT_EQ(g_WindowStyle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);

    ASSERT_TRUE(Port_PostMessage(g_MainWindow, WM_CLOSE, 0, 0));
    const uint8_t saved = g_GameRunning;
    g_GameRunning = 1;
    PumpWindowMessages();   // WM_CLOSE destroys the window, which posts the quit message
    EXPECT_EQ(g_MainWindow, nullptr);
    PumpWindowMessages();
    EXPECT_EQ(g_GameRunning, 0);
    g_GameRunning = saved;
}

} // namespace windowmain_test
