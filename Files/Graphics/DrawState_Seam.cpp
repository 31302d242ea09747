// SEAM: the draw colour and alpha are not built yet; the draw-state module of
// the graphics subsystem replaces this file. Until then the colour and alpha
// are only kept (opaque black at the start).
#include "Files/Graphics/Graphics_Services.h"

namespace {
uint32_t g_DrawStateSeamColour = 0;
double g_DrawStateSeamAlpha = 1.0;
} // namespace

double DrawState_GetAlpha() { return g_DrawStateSeamAlpha; }
uint32_t DrawState_GetColour() { return 0xFF000000u | (g_DrawStateSeamColour & 0xFFFFFFu); }
void DrawState_SetColour(uint32_t colour) { g_DrawStateSeamColour = colour & 0xFFFFFFu; }
void DrawState_SetAlpha(float alpha) { g_DrawStateSeamAlpha = alpha < 0.0f ? 0.0 : alpha > 1.0f ? 1.0 : alpha; }
