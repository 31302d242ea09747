// What the buffer surface copies need of the surface module: a surface's
// pixels as rows of 4-byte pixels (blue, green, red, alpha) packed without
// gaps, read out of its texture or uploaded into it.
#pragma once

#include <cstdint>

// bytes is width x height x 4 of the surface; false when the pixels could not
// be read (or written).
bool Surface_ReadPixels(int surface, uint8_t* out, int32_t bytes);
bool Surface_WritePixels(int surface, const uint8_t* pixels, int32_t bytes);
