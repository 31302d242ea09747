// SEAM: the debug overlay is not built yet; the debug overlay module of the
// graphics subsystem replaces this file. Until then it draws nothing, and
// the overlay drawing state is only recorded in the seam log.
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Runner/Runner_SeamLog.h"

void DebugOverlay_Reset() {}
void DebugOverlay_StartFrame() {}
void DebugOverlay_Draw() {}
void DebugOverlay_ReportFrameRate() {}

void DebugOverlay_BeginDraw()
{
    SeamLog_Record("DebugOverlay_BeginDraw");
}

void DebugOverlay_EndDraw()
{
    SeamLog_Record("DebugOverlay_EndDraw");
}
