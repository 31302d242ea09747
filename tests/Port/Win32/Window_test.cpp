#include "Port/Win32/Window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/IO_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Global.h"
#include "Win32/Loomcraft.h"
#include "Win32/Window_Main.h"
#include "support/GameWindowTestUtil.h"

namespace portwindow_test {

// ---- The key table -------------------------------------------------------------------

TEST(PortWindowKeys, SdlKeysMapToWindowsVirtualKeys)
{
    struct KeyCase {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        int vk;
    };
    const KeyCase cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 65},
        {SDLK_z, SDL_SCANCODE_Z, 90},
        {SDLK_q, SDL_SCANCODE_A, 81},             // a layout where the A position types q
        {0x439, SDL_SCANCODE_Q, 81},              // a letter outside A..Z: the key's position
        {SDLK_0, SDL_SCANCODE_0, 48},
        {SDLK_9, SDL_SCANCODE_9, 57},
        {SDLK_AMPERSAND, SDL_SCANCODE_1, 49},     // a layout that types & on the 1 key
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
        {SDLK_TAB, SDL_SCANCODE_TAB, 9},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34},
        {SDLK_END, SDL_SCANCODE_END, 35},
        {SDLK_HOME, SDL_SCANCODE_HOME, 36},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
        {SDLK_UP, SDL_SCANCODE_UP, 38},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 45},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
        {SDLK_PAUSE, SDL_SCANCODE_PAUSE, 19},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20},
        {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 44},
        {SDLK_LGUI, SDL_SCANCODE_LGUI, 91},
        {SDLK_RGUI, SDL_SCANCODE_RGUI, 92},
        {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 93},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
        {SDLK_KP_1, SDL_SCANCODE_KP_1, 97},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
        {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107},
        {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 110},
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_F1, SDL_SCANCODE_F1, 112},
        {SDLK_F4, SDL_SCANCODE_F4, 115},
        {SDLK_F12, SDL_SCANCODE_F12, 123},
        {SDLK_F13, SDL_SCANCODE_F13, 124},
        {SDLK_F24, SDL_SCANCODE_F24, 135},
        {SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 144},
        {SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 145},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 160},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 161},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 162},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 163},
        {SDLK_LALT, SDL_SCANCODE_LALT, 164},
        {SDLK_RALT, SDL_SCANCODE_RALT, 165},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187},
        {SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
        {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, 191},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192},
        {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219},
        {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220},
        {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222},
        {SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 226},
        {SDLK_AUDIOMUTE, SDL_SCANCODE_AUDIOMUTE, 173},
        {SDLK_VOLUMEDOWN, SDL_SCANCODE_VOLUMEDOWN, 174},
        {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 175},
        {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 179},
        {SDLK_POWER, SDL_SCANCODE_POWER, 0},      // no virtual key
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const KeyCase& c : cases) {
        const int vk = Port_VirtualKeyFromSDL(c.sym, c.scancode);
        EXPECT_EQ(vk, c.vk) << SDL_GetScancodeName(c.scancode);
        EXPECT_GE(vk, 0);
        EXPECT_LE(vk, 255);
    }
}

TEST(PortWindowKeys, KeyDataCarriesScanCodeAndExtendedBit)
{
    EXPECT_EQ(Port_KeyDataFromSDL(SDL_SCANCODE_LSHIFT), SCANCODE_LSHIFT << 16);
    EXPECT_EQ(Port_KeyDataFromSDL(SDL_SCANCODE_RSHIFT), SCANCODE_RSHIFT << 16);
    EXPECT_EQ(Port_KeyDataFromSDL(SDL_SCANCODE_LCTRL) & KEYDATA_EXTENDED, 0u);
    EXPECT_NE(Port_KeyDataFromSDL(SDL_SCANCODE_RCTRL) & KEYDATA_EXTENDED, 0u);
    EXPECT_EQ(Port_KeyDataFromSDL(SDL_SCANCODE_LALT) & KEYDATA_EXTENDED, 0u);
    EXPECT_NE(Port_KeyDataFromSDL(SDL_SCANCODE_RALT) & KEYDATA_EXTENDED, 0u);
    EXPECT_NE(Port_KeyDataFromSDL(SDL_SCANCODE_KP_ENTER) & KEYDATA_EXTENDED, 0u);
    EXPECT_EQ(Port_KeyDataFromSDL(SDL_SCANCODE_RETURN) & KEYDATA_EXTENDED, 0u);
    EXPECT_NE(Port_KeyDataFromSDL(SDL_SCANCODE_LEFT) & KEYDATA_EXTENDED, 0u);
    EXPECT_EQ(Port_KeyDataFromSDL(SDL_SCANCODE_KP_4) & KEYDATA_EXTENDED, 0u);
}

// ---- Messages from SDL events ---------------------------------------------------------

struct SPortTestMessage {
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
};
std::vector<SPortTestMessage> s_PortTestMessages;

// Records what it gets and leaves the rest to the default processing.
intptr_t PortWindowTest_Proc(PortWindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    s_PortTestMessages.push_back({message, wparam, lparam});
    if (message == WM_GETMINMAXINFO) {
        auto* info = reinterpret_cast<PortMinMaxInfo*>(lparam);
        info->minTrackSize = {150, 0};
        return 0;
    }
    return Port_DefWindowProc(window, message, wparam, lparam);
}

// A window of a class of its own; SDL events pushed for it come back as
// messages to the recording procedure.
class PortWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_TRUE(Port_RegisterClass("PortWindowTest", PortWindowTest_Proc));
        const char* error = nullptr;
        window = Port_CreateWindow("PortWindowTest", "test", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, &error);
        ASSERT_NE(window, nullptr) << error;
        id = Port_GetSDLWindowId(window);
        Port_DiscardMessages();
        s_PortTestMessages.clear();
    }

    void TearDown() override
    {
        if (Port_IsWindow(window)) Port_DestroyWindow(window);
        Port_DiscardMessages();
        s_PortTestMessages.clear();
    }

    void PushKey(bool down, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, bool repeat = false)
    {
        ASSERT_TRUE(SdlTest_PushKey(id, down, sym, scancode, mod, repeat));
    }

    void PushWindowEvent(Uint8 event, Sint32 data1 = 0, Sint32 data2 = 0)
    {
        ASSERT_TRUE(SdlTest_PushWindowEvent(id, event, data1, data2));
    }

    // Takes and dispatches every waiting message; returns what the
    // procedure got (the size-limit query left out).
    std::vector<SPortTestMessage> Pump()
    {
        PortMessage m;
        while (Port_PeekMessage(&m)) Port_DispatchMessage(&m);
        std::vector<SPortTestMessage> got;
        for (const SPortTestMessage& t : s_PortTestMessages)
            if (t.message != WM_GETMINMAXINFO) got.push_back(t);
        s_PortTestMessages.clear();
        return got;
    }

    PortWindowHandle window = nullptr;
    uint32_t id = 0;
};

TEST_F(PortWindowTest, KeysBecomeKeyMessagesWithTheirData)
{
    PushKey(true, SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL);
    PushKey(true, SDLK_a, SDL_SCANCODE_A, KMOD_RCTRL);
    PushKey(true, SDLK_a, SDL_SCANCODE_A, KMOD_RCTRL, true);
    PushKey(false, SDLK_a, SDL_SCANCODE_A, KMOD_RCTRL);
    PushKey(false, SDLK_RCTRL, SDL_SCANCODE_RCTRL);
    const std::vector<SPortTestMessage> got = Pump();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].message, WM_KEYDOWN);
    EXPECT_EQ(got[0].wparam, static_cast<uintptr_t>(VK_CONTROL));
    EXPECT_NE(static_cast<uint32_t>(got[0].lparam) & KEYDATA_EXTENDED, 0u);
    EXPECT_EQ(static_cast<uint32_t>(got[0].lparam) & KEYDATA_REPEAT, 0u);
    EXPECT_EQ(got[1].wparam, 65u);
    EXPECT_NE(static_cast<uint32_t>(got[2].lparam) & KEYDATA_REPEAT, 0u);
    EXPECT_EQ(got[3].message, WM_KEYUP);
    EXPECT_NE(static_cast<uint32_t>(got[3].lparam) & KEYDATA_RELEASE, 0u);
    EXPECT_EQ(got[4].message, WM_KEYUP);
    EXPECT_EQ(got[4].wparam, static_cast<uintptr_t>(VK_CONTROL));
}

TEST_F(PortWindowTest, KeyStateFollowsTheMessagesTaken)
{
    PushKey(true, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT);
    PushKey(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_SHIFT);
    PortMessage m;
    ASSERT_TRUE(Port_PeekMessage(&m));
    EXPECT_TRUE(Port_GetKeyState(VK_RSHIFT));
    EXPECT_TRUE(Port_GetKeyState(VK_SHIFT));
    EXPECT_FALSE(Port_GetKeyState(VK_LSHIFT));   // its message is not taken yet
    Pump();
    EXPECT_TRUE(Port_GetKeyState(VK_LSHIFT));
    PushKey(false, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_LSHIFT);
    Pump();
    EXPECT_FALSE(Port_GetKeyState(VK_RSHIFT));
    EXPECT_TRUE(Port_GetKeyState(VK_SHIFT));
    PushKey(false, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    Pump();
    EXPECT_FALSE(Port_GetKeyState(VK_SHIFT));
    EXPECT_FALSE(Port_GetKeyState(300));
}

TEST_F(PortWindowTest, ControlKeysTypeTheirCharactersAndAltMakesSystemKeys)
{
    PushKey(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    PushKey(true, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
    PushKey(true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
    PushKey(false, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
    PushKey(false, SDLK_LALT, SDL_SCANCODE_LALT);
    const std::vector<SPortTestMessage> got = Pump();
    std::vector<uint32_t> messages;
    for (const SPortTestMessage& t : got) messages.push_back(t.message);
    // Alt+Enter: the system character becomes the key-menu command.
    const std::vector<uint32_t> expected = {WM_KEYDOWN,    WM_CHAR,       WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR,
                                            WM_SYSCOMMAND, WM_SYSKEYUP,   WM_SYSKEYUP};
    EXPECT_EQ(messages, expected);
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_EQ(got[1].wparam, 8u);
    EXPECT_EQ(got[5].wparam, SC_KEYMENU);
    EXPECT_EQ(got[5].lparam, VK_RETURN);
    EXPECT_NE(static_cast<uint32_t>(got[3].lparam) & KEYDATA_ALT, 0u);
}

TEST_F(PortWindowTest, TextBecomesUtf16Characters)
{
    SDL_Event e = {};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = id;
    std::strcpy(e.text.text, "a\xC3\xA9\xF0\x9F\x98\x80");   // a, e-acute, a grinning face
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    const std::vector<SPortTestMessage> got = Pump();
    std::vector<uintptr_t> units;
    for (const SPortTestMessage& t : got)
        if (t.message == WM_CHAR) units.push_back(t.wparam);
    EXPECT_EQ(units, (std::vector<uintptr_t>{0x61, 0xE9, 0xD83D, 0xDE00}));
}

TEST_F(PortWindowTest, MouseEventsBecomeMouseMessages)
{
    SDL_Event e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = id;
    e.motion.x = 12;
    e.motion.y = 34;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(SdlTest_PushButton(id, true, SDL_BUTTON_RIGHT, -2, 7));
    ASSERT_TRUE(SdlTest_PushButton(id, false, SDL_BUTTON_X1, -2, 7));   // no message
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = id;
    e.wheel.y = -2;
    ASSERT_EQ(SDL_PushEvent(&e), 1);

    const std::vector<SPortTestMessage> got = Pump();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].message, WM_SETCURSOR);
    EXPECT_EQ(Port_LowWordSigned(got[0].lparam), HTCLIENT);
    EXPECT_EQ(got[1].message, WM_MOUSEMOVE);
    EXPECT_EQ(got[1].lparam, Port_MakeLParam(12, 34));
    EXPECT_EQ(got[2].message, WM_RBUTTONDOWN);
    EXPECT_EQ(Port_LowWordSigned(got[2].lparam), -2);
    EXPECT_EQ(got[3].message, WM_MOUSEWHEEL);
    EXPECT_EQ(static_cast<int16_t>(Port_HighWord(got[3].wparam)), -240);
}

TEST_F(PortWindowTest, WindowEventsBecomeSizeFocusAndCloseMessages)
{
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 200, 100);   // the size it has: nothing
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 150);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    std::vector<SPortTestMessage> got = Pump();
    std::vector<uint32_t> messages;
    for (const SPortTestMessage& t : got) messages.push_back(t.message);
    EXPECT_EQ(messages, (std::vector<uint32_t>{WM_SIZE, WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS,
                                               WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].wparam, SIZE_RESTORED);
    EXPECT_EQ(got[0].lparam, Port_MakeLParam(300, 150));
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[2].wparam, WA_INACTIVE);
    EXPECT_EQ(got[2].lparam, 0);

    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    got = Pump();
    // WM_CLOSE's default processing destroys the window.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_CLOSE);
    EXPECT_EQ(got[1].message, WM_DESTROY);
    EXPECT_FALSE(Port_IsWindow(window));
}

TEST_F(PortWindowTest, SizeLimitsComeFromTheWindowProcedure)
{
    Pump();
    // The procedure asked for a minimum outer width of 150 (client sizes
    // equal outer sizes here).
    int minW = 0, minH = 0;
    SDL_GetWindowMinimumSize(SDL_GetWindowFromID(id), &minW, &minH);
    EXPECT_EQ(minW, 150);
    EXPECT_EQ(minH, 1);
}

TEST_F(PortWindowTest, DestroyingTheWindowKeepsOnlyItsQuitMessage)
{
    ASSERT_TRUE(Port_PostMessage(window, WM_CHAR, 'x', 0));
    ASSERT_TRUE(Port_PostMessage(window, WM_QUIT, 0, 0));
    ASSERT_TRUE(Port_PostMessage(nullptr, WM_CHAR, 'y', 0));
    Port_DestroyWindow(window);
    EXPECT_FALSE(Port_PostMessage(window, WM_CHAR, 'z', 0));
    PortMessage m;
    ASSERT_TRUE(Port_PeekMessage(&m));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.window, nullptr);
    ASSERT_TRUE(Port_PeekMessage(&m));
    EXPECT_EQ(m.wparam, static_cast<uintptr_t>('y'));
    EXPECT_EQ(Port_DispatchMessage(&m), 0);   // a message of the thread goes nowhere
    EXPECT_FALSE(Port_PeekMessage(&m));
}

// ---- The game window fed by SDL events -------------------------------------------------

// The game's window procedure gets the SDL events through the one pump and
// hands them to the input layer.
class GameWindowEventsTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        savedAltEnter = g_AltEnterFullScreen;
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow(320, 240));
    }

    void TearDown() override
    {
        CloseMainWindow();
        g_AltEnterFullScreen = savedAltEnter;
    }

    // The keys of the frame for which the test holds, after an input update.
    static std::vector<int32_t> FrameKeys(bool (*test)(int32_t))
    {
        std::vector<int32_t> keys;
        for (int32_t k = 0; k < 256; ++k)
            if (test(k)) keys.push_back(k);
        return keys;
    }

    bool savedAltEnter = true;
};

TEST_F(GameWindowEventsTest, RightCtrlReachesTheInputLayerAsGenericThenSided)
{
    PushKey(true, SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL);
    PushKey(false, SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_NONE);
    PushKey(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
    PushKey(true, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_SHIFT);
    PushKey(false, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_RSHIFT);
    PumpWindowMessages();
    IO_Update();
    EXPECT_EQ(FrameKeys(IO_KeyPressed), (std::vector<int32_t>{16, 17, 160, 161, 163}));
    EXPECT_EQ(FrameKeys(IO_KeyReleased), (std::vector<int32_t>{16, 17, 160, 163}));
    EXPECT_EQ(FrameKeys(IO_KeyDown), (std::vector<int32_t>{161}));
    EXPECT_EQ(IO_GetLastKey(), 161);   // the sided code comes after the generic one
}

TEST_F(GameWindowEventsTest, AltEnterSwitchesFullScreenAndAltF4KeepsTheWindow)
{
    g_AltEnterFullScreen = true;
    PushKey(true, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
    PushKey(true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
    PushKey(true, SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT);
    PumpWindowMessages();
    EXPECT_EQ(Window_FullscreenChangeCount(), 1);
    EXPECT_TRUE(Window_GetFullscreen());
    EXPECT_NE(g_MainWindow, nullptr);
    IO_Update();
    EXPECT_EQ(FrameKeys(IO_KeyPressed), (std::vector<int32_t>{13, 18, 115, 164}));
    EXPECT_EQ(IO_GetLastKey(), 115);
}

TEST_F(GameWindowEventsTest, ResizeByTheUserIsScheduled)
{
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300);
    PumpWindowMessages();
    EXPECT_EQ(g_PendingDisplayCountdown, 10);
    EXPECT_EQ(g_PendingWindowWidth, 400);
    EXPECT_EQ(g_PendingWindowHeight, 300);
}

TEST_F(GameWindowEventsTest, MinimumClientWidthLimitsTheWindow)
{
    g_WindowMinWidth = 640;
    PumpWindowMessages();
    int minW = 0, minH = 0;
    SDL_GetWindowMinimumSize(SDL_GetWindowFromID(windowId), &minW, &minH);
    EXPECT_EQ(minW, 640);
}

} // namespace portwindow_test
