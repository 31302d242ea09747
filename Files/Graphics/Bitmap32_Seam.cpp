// SEAM: the 32-bit bitmap module of the graphics subsystem
// (Files/Graphics/Graphics_Bitmap32: its constructors from images, resizing,
// background removal, gradients and conversions) is not built yet and
// replaces this file. Until then a bitmap can only be made filled with one
// colour, have its pixels written through its pixel block and report the
// bounds of its opaque pixels, which is what the sprite code needs of it.
#include "Files/Graphics/Graphics_Bitmap32.h"

#include "Platform/MemoryManager.h"

CBitmap32::CBitmap32(int32_t w, int32_t h, uint32_t fill)
{
    if (w < 1 || h < 1 || static_cast<int64_t>(w) * h > INT32_MAX / 4) return;
    const int32_t count = w * h;
    pixels = static_cast<uint32_t*>(MEM_ALLOC(static_cast<size_t>(count) * 4));
    for (int32_t i = 0; i < count; ++i) pixels[i] = fill;
    width = w;
    height = h;
    dataSize = count * 4;
    valid = 1;
}

CBitmap32::~CBitmap32()
{
    MemoryManager_Free(pixels);
    pixels = nullptr;
    valid = 0;
}

int32_t* CBitmap32::GetOpaqueBounds() const
{
    auto* bounds = static_cast<int32_t*>(MEM_ALLOC_CLEAR(4 * sizeof(int32_t)));
    if (!IsValid()) return bounds;
    int32_t left = width - 1, top = height - 1, right = 0, bottom = 0;
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * width;
        for (int32_t x = 0; x < width; ++x) {
            if ((row[x] >> 24) == 0) continue;
            if (x < left) left = x;
            if (x > right) right = x;
            if (y < top) top = y;
            if (y > bottom) bottom = y;
        }
    }
    bounds[0] = left;
    bounds[1] = top;
    bounds[2] = right;
    bounds[3] = bottom;
    return bounds;
}
