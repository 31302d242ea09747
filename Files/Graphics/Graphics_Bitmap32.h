// The runner's 32-bit working bitmap: the form in which run-time sprite and
// background frames are cut, resized, made transparent, given gradients,
// measured and turned into texture pages or handed back as bitmaps.
// Pixel words are 0xAARRGGBB (alpha in the top byte; in memory blue, green,
// red, alpha); row 0 is at the top and rows are `width` pixels apart with no
// padding. A pixel is transparent when its alpha byte is 0. Every operation
// on an invalid bitmap does nothing.
#pragma once

#include <cstdint>

class TBitmap;

class CBitmap32 {
public:
    // An invalid bitmap without pixels.
    CBitmap32() = default;
    // width x height pixels, every one `fill` (0xAARRGGBB). A width or height
    // below 1, or more pixels than 32-bit sizes hold, leaves it invalid.
    CBitmap32(int32_t width, int32_t height, uint32_t fill);
    virtual ~CBitmap32();
    CBitmap32(const CBitmap32&) = delete;
    CBitmap32& operator=(const CBitmap32&) = delete;

    // ---- Construction (each a new bitmap, invalid when its input does not qualify) ----
    // At least 1 x 1, every pixel the script colour 0xBBGGRR made opaque.
    static CBitmap32* CreateFilled(int32_t width, int32_t height, uint32_t colour);
    static CBitmap32* CreateCopy(const CBitmap32* other);
    // A rectangle lying inside the other bitmap.
    static CBitmap32* CreateFromRect(const CBitmap32* other, int32_t x, int32_t y, int32_t width, int32_t height);
    // From a 32-bit bitmap, bytes as they are (alpha kept).
    static CBitmap32* CreateFromBitmap(const TBitmap* bitmap, bool removeBackground, bool smooth);
    // From a 24- or 32-bit bitmap: blue, green, red, and alpha 255.
    static CBitmap32* CreateFromBitmapEx(const TBitmap* bitmap, bool removeBackground, bool smooth);
    static CBitmap32* CreateFromAnyBitmap(const TBitmap* bitmap, bool removeBackground, bool smooth);
    static CBitmap32* CreateFromBitmapChoice(const TBitmap* bitmap, bool removeBackground, bool smooth,
                                             bool keepAlpha);
    // An opaque gradient between two 0xBBGGRR colours: kind 0 horizontal, 1
    // vertical, 2 rectangle, 3 ellipse, 4 double horizontal, 5 double
    // vertical; any other kind is black.
    static CBitmap32* CreateGradient(int32_t width, int32_t height, uint32_t colour1, uint32_t colour2, int32_t kind);

    // ---- Operations -----------------------------------------------------------------------
    void Assign(const CBitmap32* other);
    // Nearest-neighbour resampling; the same size does nothing.
    void Resize(int32_t width, int32_t height);
    // Pixels of the bottom-left pixel's colour become transparent; then
    // transparent pixels take the colour of an opaque neighbour.
    void RemoveBackground();
    void FixTransparentColours();
    // Each transparent pixel takes 32 of alpha from every pixel around it
    // that has at least 32.
    void SmoothEdges();
    // Over the area both share, each alpha becomes the smaller of its own and
    // the other pixel's (red + green + blue) / 3.
    void SetAlphaFromLuminance(const CBitmap32* other);
    // A new record {left, top, right, bottom} (from the memory manager; the
    // caller frees it): the smallest and largest column and row holding a
    // pixel with non-zero alpha; {width - 1, height - 1, 0, 0} when there is
    // none; {0, 0, 0, 0} for an invalid bitmap.
    int32_t* GetOpaqueBounds() const;
    // A new 32-bit bitmap with bytes red, green, blue, alpha; null when invalid.
    TBitmap* ToTBitmap() const;

    bool IsValid() const { return valid != 0; }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    // The pixel block (null for an invalid bitmap); dataSize holds its bytes.
    uint32_t* GetData() const { return pixels; }

    uint8_t valid = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t dataSize = 0;         // width x height x 4
    uint32_t* pixels = nullptr;   // owned

private:
    void ApplyOptions(bool removeBackground, bool smooth);
    void Free();
};
