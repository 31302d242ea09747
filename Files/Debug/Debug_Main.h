// The debugger link as the runner sees it: an external debugger connected over
// one loopback TCP connection pauses, inspects and restarts the game. The link
// is off unless the command line asks for it ("-debugger <port>").
#pragma once

#include <cstdint>

class IBuffer;
class qjSocket;

// True while a debugger is connected to the debugger link.
bool Debug_IsConnected();

// While the game is paused by the debugger: serves the debugger, pumps the
// window messages and polls the debugger server. Returns 1 when the debugger
// set a step target, 0 when it resumed the game.
int Debug_WaitWhilePaused();

// The debugger link's pending message (sent with the next frame state), or
// null. The error dialog puts its text here while it waits on the debugger.
extern const char* g_DebugPendingMessage;

// ---- Program entry and the frame loop -------------------------------------------
// The debugger start-up wait ("-debuggerwait"): the game waits, paused, for a
// debugger before it enters its first room (the debugger's resume enters it).
extern bool g_DebugStartupWait;
// Command line: the port of "-debugger" (0: the link stays off) and the
// address of "-debuggeraddress" (null: 127.0.0.1).
extern int32_t g_DebuggerPort;
extern char* g_DebuggerAddress;
// True while the debugger server is open; the interpreter then looks for
// breakpoints and steps, and keeps the debugger served in long runs.
extern bool g_DebugServerOpen;
// When the link was last served (runner clock, microseconds).
extern int64_t g_DebugLastServiceTime;
// Every debug console line also goes to the debugger while set.
extern bool g_DebuggerOutput;

// Start-up step "Debug Init Remote Interface": opens the debugger server when
// the command line asked for one.
void Debug_InitRemoteInterface();
// The debugger link's service at the end of every frame (returns at once
// without a debugger server).
void Debug_UpdateFrame();
// Shut-down: closes the debugger server and puts the link state back.
void Debug_Shutdown();

// Modal dialogs: a worker serves the debugger every 16 ms while one blocks the
// main thread.
void Debug_StartModalService();
void Debug_StopModalService();

// A debug console line for the debugger (kept while the output buffer has room).
void Debug_AppendOutput(const char* text);
