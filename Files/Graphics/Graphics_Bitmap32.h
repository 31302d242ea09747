// The runner's 32-bit working bitmap: the form in which run-time sprite and
// background frames are kept, measured and turned into texture pages.
// Pixel words are 0xAARRGGBB (alpha in the top byte); row 0 is at the top and
// rows are `width` pixels apart with no padding. A pixel is transparent when
// its alpha byte is 0.
#pragma once

#include <cstdint>

class CBitmap32 {
public:
    // width x height pixels, every one `fill` (0xAARRGGBB). A width or height
    // below 1 leaves the bitmap invalid, with no pixels.
    CBitmap32(int32_t width, int32_t height, uint32_t fill);
    virtual ~CBitmap32();
    CBitmap32(const CBitmap32&) = delete;
    CBitmap32& operator=(const CBitmap32&) = delete;

    bool IsValid() const { return valid != 0; }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    // The pixel block (null for an invalid bitmap).
    uint32_t* GetData() const { return pixels; }
    // A new record {left, top, right, bottom} (from the memory manager; the
    // caller frees it): the smallest and largest column and row holding a
    // pixel with non-zero alpha; {width - 1, height - 1, 0, 0} when there is
    // none; {0, 0, 0, 0} for an invalid bitmap.
    int32_t* GetOpaqueBounds() const;

    uint8_t valid = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t dataSize = 0;         // width x height x 4
    uint32_t* pixels = nullptr;   // owned
};
