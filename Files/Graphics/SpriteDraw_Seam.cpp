// SEAM: sprite drawing comes from the game-data subsystem, not built yet; its
// sprite module replaces this file. Until then there is no sprite to draw.
#include "Files/Graphics/Graphics_Services.h"

bool Sprite_DrawTransformed(int, int, float, float, float, float, float, uint32_t, double) { return false; }
