#include "Files/Run/Run_Global.h"

#include <cstdlib>

int32_t g_NewRoom = ROOM_NONE;
int32_t g_EventObject = 0;
int32_t g_EventType = 0;
int32_t g_EventNumber = 0;

namespace {
void (*g_RunGlobalShutdownHook)() = nullptr;
} // namespace

void RequestGameEnd()
{
    if (g_NewRoom == ROOM_END_AFTER_ERROR) return;
    g_NewRoom = ROOM_END_GAME;
}

void Runner_SetShutdownHook(void (*hook)())
{
    g_RunGlobalShutdownHook = hook;
}

[[noreturn]] void Runner_FatalExit()
{
    // Taken off first: an error raised while shutting down must not run the
    // hook again.
    void (*hook)() = g_RunGlobalShutdownHook;
    g_RunGlobalShutdownHook = nullptr;
    if (hook != nullptr) hook();
    // A fatal error is a failure of the run: the exit code says so.
    std::exit(1);
}
