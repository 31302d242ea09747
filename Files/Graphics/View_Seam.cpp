// SEAM: views and room drawing are not built yet; the view module of the
// graphics subsystem replaces this file. Until then views do nothing, no
// instance has draw events and the room draws nothing.
#include "Files/Graphics/Graphics_Services.h"

float View_GetYDirection() { return 1.0f; }
void View_UpdateViews() {}
void View_DrawRoom() {}
void View_RaiseVisibleAreaFlag() {}
int View_RunDrawPass(int, void (*)()) { return 0; }
