// Helpers for tests that watch the message loop without a window: whether a
// quit message was posted, and whether a piece of code pumps the messages.
#pragma once

#include "Files/Run/Run_Global.h"
#include "Win32/Loomcraft.h"

// Pumps the waiting messages; true when a quit message was among them (it is
// taken). g_GameRunning is left as it was.
inline bool WindowTest_TakeQuit()
{
    const uint8_t saved = g_GameRunning;
    g_GameRunning = 1;
    PumpWindowMessages();
    const bool quit = g_GameRunning == 0;
    g_GameRunning = saved;
    return quit;
}

// Takes every waiting message.
inline void WindowTest_DiscardMessages()
{
    while (WindowTest_TakeQuit()) {
    }
}

// True when the body pumped the window messages: a quit message posted
// before it was taken while it ran.
template <typename F>
bool WindowTest_PumpsDuring(F&& body)
{
    WindowTest_DiscardMessages();
    const uint8_t saved = g_GameRunning;
    Window_PostQuit();
    g_GameRunning = 1;
    body();
    const bool pumped = g_GameRunning == 0;
    g_GameRunning = saved;
    WindowTest_DiscardMessages();
    return pumped;
}
