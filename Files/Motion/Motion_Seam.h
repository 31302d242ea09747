// Calls of the grid module into subsystems not built yet (see Motion_Seam.cpp).
#pragma once

#include <cstdint>

// A rectangle with corner colours top-left, top-right, bottom-right,
// bottom-left (0xBBGGRR), filled or outlined.
void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3,
                          uint32_t c4, bool outline);
