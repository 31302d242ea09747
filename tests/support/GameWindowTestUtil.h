// Tests that feed a real (off-screen) window SDL events, as the system
// delivers them, through the one event pump: the events they push, and a
// fixture that opens the game's main window with the window and input state
// fresh and puts everything back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Global.h"
#include "Port/Win32/Window.h"
#include "Win32/Window_Main.h"
#include "support/DisplayState.h"
#include "support/WindowTestUtil.h"

// Each returns true when SDL took the event.

inline bool SdlTest_PushKey(uint32_t windowId, bool down, SDL_Keycode sym, SDL_Scancode scancode,
                            Uint16 mod = KMOD_NONE, bool repeat = false)
{
    SDL_Event e = {};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return SDL_PushEvent(&e) == 1;
}

inline bool SdlTest_PushButton(uint32_t windowId, bool down, Uint8 button, Sint32 x, Sint32 y)
{
    SDL_Event e = {};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return SDL_PushEvent(&e) == 1;
}

inline bool SdlTest_PushWindowEvent(uint32_t windowId, Uint8 event, Sint32 data1 = 0, Sint32 data2 = 0)
{
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return SDL_PushEvent(&e) == 1;
}

// The application is asked to end (the window closed). Safe from any thread.
inline bool SdlTest_PushQuit()
{
    SDL_Event e = {};
    e.type = SDL_QUIT;
    return SDL_PushEvent(&e) == 1;
}

// Opens the game's main window off-screen (not headless) with the window and
// input state fresh; the window's id (g_MainWindow is null on failure).
// `savedHeadless` keeps what GameWindow_Close puts back.
inline uint32_t GameWindow_Open(int width, int height, bool* savedHeadless)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    *savedHeadless = g_Headless;
    DisplayState_RestoreStart();
    g_Headless = false;
    Window_ResetState();
    Window_ResetForTest();
    CreateMainWindow(width, height);
    if (g_MainWindow == nullptr) return 0;
    const uint32_t id = Port_GetSDLWindowId(g_MainWindow);
    WindowTest_DiscardMessages();
    IO_Reset();
    IO_Update();   // the first update only takes the frame state over
    return id;
}

inline void GameWindow_Close(bool savedHeadless)
{
    DestroyMainWindow();
    WindowTest_DiscardMessages();
    g_MainWindowDestroyed = false;
    Window_ResetState();
    Window_ResetForTest();
    IO_Reset();
    g_Headless = savedHeadless;
    DisplayState_RestoreStart();
}

// The game's main window, shown off-screen (not headless). A test's SetUp
// calls OpenMainWindow under ASSERT_NO_FATAL_FAILURE and its TearDown calls
// CloseMainWindow, which also puts g_Headless back.
class GameWindowTest : public ::testing::Test {
protected:
    void OpenMainWindow(int width, int height)
    {
        windowId = GameWindow_Open(width, height, &savedHeadless);
        ASSERT_NE(g_MainWindow, nullptr);
    }

    void CloseMainWindow() { GameWindow_Close(savedHeadless); }

    void PushKey(bool down, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, bool repeat = false)
    {
        ASSERT_TRUE(SdlTest_PushKey(windowId, down, sym, scancode, mod, repeat));
    }

    void PushButton(bool down, Uint8 button, Sint32 x, Sint32 y)
    {
        ASSERT_TRUE(SdlTest_PushButton(windowId, down, button, x, y));
    }

    void PushWindowEvent(Uint8 event, Sint32 data1 = 0, Sint32 data2 = 0)
    {
        ASSERT_TRUE(SdlTest_PushWindowEvent(windowId, event, data1, data2));
    }

    uint32_t windowId = 0;

private:
    bool savedHeadless = true;
};
