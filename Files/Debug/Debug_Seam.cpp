// SEAM: the debugger link is not built yet; the debugger link of the platform
// services subsystem replaces this file.
#include "Files/Debug/Debug_Main.h"

#include "Files/Runner/Runner_SeamLog.h"

#include <string>

const char* g_DebugPendingMessage = nullptr;

namespace {
bool g_DebugSeamConnected = false;
int g_DebugSeamWaitCount = 0;
std::string g_DebugSeamLastMessage;
} // namespace

// No debugger can connect yet (unless a test says so).
bool Debug_IsConnected()
{
    return g_DebugSeamConnected;
}

// Nothing keeps the game paused yet: the wait ends at once as "resumed".
int Debug_WaitWhilePaused()
{
    ++g_DebugSeamWaitCount;
    g_DebugSeamLastMessage = g_DebugPendingMessage != nullptr ? g_DebugPendingMessage : "";
    return 0;
}

void DebugSeam_SetConnected(bool connected)
{
    g_DebugSeamConnected = connected;
}

int DebugSeam_WaitCount()
{
    return g_DebugSeamWaitCount;
}

const char* DebugSeam_LastWaitMessage()
{
    return g_DebugSeamLastMessage.c_str();
}

bool g_DebugStartupWait = false;

void Debug_InitRemoteInterface()
{
    SeamLog_Record("Debug_InitRemoteInterface");
}

// No debugger can connect yet: nothing to serve.
void Debug_UpdateFrame()
{
    SeamLog_Record("Debug_UpdateFrame");
}
