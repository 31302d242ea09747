// SEAM: parts of the graphics subsystem that program entry and the frame
// loop call are not built yet: the debug overlay's timing bars, the
// vertex-building built-ins and the vertex formats.
// The debug overlay, vertex buffer and vertex format modules replace
// this file. Until then there is nothing to set up, show or free; the
// start-up and shut-down steps are recorded.
#include "Files/Graphics/Graphics_Main.h"

#include "Files/Runner/Runner_SeamLog.h"

void DebugOverlay_BeginTiming(uint32_t /*colour*/, const char* /*label*/) {}
void DebugOverlay_EndTiming() {}

void VertexBuffer_SetReleaseMode(bool /*release*/)
{
    SeamLog_Record("VertexBuffer_SetReleaseMode");
}

void VertexFormat_FreeAll()
{
    SeamLog_Record("VertexFormat_FreeAll");
}

void VertexFormat_Reset()
{
    SeamLog_Record("VertexFormat_Reset");
}
