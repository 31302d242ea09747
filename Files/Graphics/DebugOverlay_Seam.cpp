// SEAM: the debug overlay is not built yet; the debug overlay module of the
// graphics subsystem replaces this file. Until then it draws nothing.
#include "Files/Graphics/Graphics_Services.h"

void DebugOverlay_Reset() {}
void DebugOverlay_StartFrame() {}
void DebugOverlay_Draw() {}
void DebugOverlay_ReportFrameRate() {}
