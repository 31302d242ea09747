// SEAM: surfaces are not built yet; the surface module of the graphics
// subsystem (and the surface drawing of its built-ins) replaces this file.
// Until then no surface exists and the surface stack stays empty.
#include "Files/Graphics/Graphics_Services.h"

int Surface_Create(int, int, int) { return -1; }
bool Surface_Exists(int) { return false; }
bool Surface_Resize(int, int, int) { return false; }
void Surface_Free(int, bool) {}
void Surface_FreeAll() {}
bool Surface_PushTarget(int, int) { return false; }
bool Surface_ResetTarget() { return false; }
int Surface_GetStackDepth() { return 0; }
int Surface_GetWidth(int) { return 0; }
int Surface_GetHeight(int) { return 0; }
SD3DTexture* Surface_GetTexture(int) { return nullptr; }
void Surface_DrawStretched(int, float, float, float, float, uint32_t, double) {}
