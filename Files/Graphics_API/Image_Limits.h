// The largest image the decoders accept. Every decoded image becomes a
// texture, and no texture of the runner is larger than 8192 x 8192 pixels'
// worth; a header that claims more is treated as damaged instead of asking
// for gigabytes of memory.
#pragma once

#include <cstdint>

constexpr int32_t IMAGE_MAX_SIDE = 16384;
constexpr int64_t IMAGE_MAX_PIXELS = int64_t{8192} * 8192;

inline bool Image_SizeAllowed(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= IMAGE_MAX_SIDE && height <= IMAGE_MAX_SIDE &&
           width * height <= IMAGE_MAX_PIXELS;
}
