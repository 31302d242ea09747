// SEAM: the debugger link is not built yet; the debugger link of the
// platform services subsystem replaces this file. Its server's connections
// report here, and each call is only recorded.
#include "Files/Debug/Debug_NetworkLink.h"

#include "Files/Runner/Runner_SeamLog.h"

void DebugLink_Connected(qjSocket*)
{
    SeamLog_Record("DebugLink_Connected");
}

void DebugLink_Disconnected(qjSocket*)
{
    SeamLog_Record("DebugLink_Disconnected");
}

void ProcessDebugPacket(qjSocket*, IBuffer*, const uint8_t* block, int32_t length)
{
    SeamLog_Record("ProcessDebugPacket", block, length > 0 ? uint32_t(length) : 0);
}
