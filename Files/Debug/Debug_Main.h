// The debugger link as the runner sees it: whether a debugger is connected,
// the wait while it holds the game paused, and its pending message.
#pragma once

// True while a debugger is connected to the debugger link.
bool Debug_IsConnected();

// While the game is paused by the debugger: serves the debugger, pumps the
// window messages and polls the debugger server. Returns 1 when the debugger
// set a step target, 0 when it resumed the game.
int Debug_WaitWhilePaused();

// The debugger link's pending message (sent with the next frame state), or
// null. The error dialog puts its text here while it waits on the debugger.
extern const char* g_DebugPendingMessage;

// SEAM test aids until the debugger link exists: act as if a debugger were
// connected; the pending message seen by the last wait (empty when none).
void DebugSeam_SetConnected(bool connected);
int DebugSeam_WaitCount();
const char* DebugSeam_LastWaitMessage();

// ---- Program entry and the frame loop -------------------------------------------
// The debugger start-up wait: the game waits for a debugger to connect before
// it enters its first room (the debugger then enters it). Off by default.
extern bool g_DebugStartupWait;
// Start-up step "Debug Init Remote Interface" (nothing).
void Debug_InitRemoteInterface();
// The debugger link's service at the end of every frame.
void Debug_UpdateFrame();
