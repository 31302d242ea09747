// SEAM: the draw colour and alpha are not built yet; the draw-state module of
// the graphics subsystem replaces this file. Until then the draw alpha is 1.
#include "Files/Graphics/Graphics_Services.h"

double DrawState_GetAlpha() { return 1.0; }
