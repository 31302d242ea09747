// CBitmap32: construction from colours, other bitmaps and TBitmaps,
// resizing, background removal, edge smoothing, gradients and conversion.
#include "Files/Graphics/Graphics_Bitmap32.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Files/Platform/TBitmap.h"
#include "Platform/MemoryManager.h"

namespace {

// Pixels that 32-bit byte counts hold.
bool SizeFits(int32_t w, int32_t h) { return w >= 1 && h >= 1 && static_cast<int64_t>(w) * h <= INT32_MAX / 4; }

// The mix of two 0xBBGGRR colours at t as an opaque 0xAARRGGBB word, each
// channel rounded to the nearest integer with halves to even.
uint32_t Mix(uint32_t c1, uint32_t c2, double t)
{
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const double a = static_cast<double>((c1 >> shift) & 0xFF), b = static_cast<double>((c2 >> shift) & 0xFF);
        const long v = std::lrint(a * (1.0 - t) + b * t);
        const uint32_t channel = static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v);
        // Red (the low byte of the script colour) goes to bits 16..23.
        out |= channel << (16 - shift);
    }
    return out;
}

} // namespace

CBitmap32::CBitmap32(int32_t w, int32_t h, uint32_t fill)
{
    if (!SizeFits(w, h)) return;
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    pixels = static_cast<uint32_t*>(MEM_ALLOC(count * 4));
    std::fill(pixels, pixels + count, fill);
    width = w;
    height = h;
    dataSize = static_cast<int32_t>(count * 4);
    valid = 1;
}

CBitmap32::~CBitmap32() { Free(); }

void CBitmap32::Free()
{
    MemoryManager_Free(pixels);
    pixels = nullptr;
    valid = 0;
}

CBitmap32* CBitmap32::CreateFilled(int32_t w, int32_t h, uint32_t colour)
{
    const uint32_t argb = 0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    return new CBitmap32(std::max(w, 1), std::max(h, 1), argb);
}

CBitmap32* CBitmap32::CreateCopy(const CBitmap32* other)
{
    auto* copy = new CBitmap32();
    copy->Assign(other);
    return copy;
}

CBitmap32* CBitmap32::CreateFromRect(const CBitmap32* other, int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (!other || !other->IsValid() || x < 0 || y < 0 || w < 0 || h < 0 ||
        static_cast<int64_t>(x) + w > other->width || static_cast<int64_t>(y) + h > other->height)
        return new CBitmap32();
    auto* part = new CBitmap32(w, h, 0);
    if (!part->IsValid()) return part;
    for (int32_t row = 0; row < h; ++row)
        std::memcpy(part->pixels + static_cast<size_t>(row) * w,
                    other->pixels + static_cast<size_t>(y + row) * other->width + x, static_cast<size_t>(w) * 4);
    return part;
}

void CBitmap32::ApplyOptions(bool removeBackground, bool smooth)
{
    if (!removeBackground) return;
    RemoveBackground();
    if (smooth) SmoothEdges();
}

CBitmap32* CBitmap32::CreateFromBitmap(const TBitmap* bitmap, bool removeBackground, bool smooth)
{
    if (!bitmap || bitmap->GetFormat() != BITMAP_FORMAT_32 || !bitmap->GetPixels()) return new CBitmap32();
    auto* out = new CBitmap32(bitmap->GetWidth(), bitmap->GetHeight(), 0);
    if (!out->IsValid()) return out;
    for (int32_t y = 0; y < out->height; ++y)
        std::memcpy(out->pixels + static_cast<size_t>(y) * out->width,
                    bitmap->GetPixels() + static_cast<int64_t>(bitmap->GetPitch()) * y, static_cast<size_t>(out->width) * 4);
    out->ApplyOptions(removeBackground, smooth);
    return out;
}

CBitmap32* CBitmap32::CreateFromBitmapEx(const TBitmap* bitmap, bool removeBackground, bool smooth)
{
    if (!bitmap || !bitmap->GetPixels()) return new CBitmap32();
    const int32_t f = bitmap->GetFormat();
    if (f != BITMAP_FORMAT_24 && f != BITMAP_FORMAT_32) return new CBitmap32();
    const int step = f == BITMAP_FORMAT_24 ? 3 : 4;
    auto* out = new CBitmap32(bitmap->GetWidth(), bitmap->GetHeight(), 0);
    if (!out->IsValid()) return out;
    for (int32_t y = 0; y < out->height; ++y) {
        const uint8_t* src = bitmap->GetPixels() + static_cast<int64_t>(bitmap->GetPitch()) * y;
        uint32_t* dst = out->pixels + static_cast<size_t>(y) * out->width;
        for (int32_t x = 0; x < out->width; ++x, src += step)
            dst[x] = 0xFF000000u | static_cast<uint32_t>(src[2]) << 16 | static_cast<uint32_t>(src[1]) << 8 | src[0];
    }
    out->ApplyOptions(removeBackground, smooth);
    return out;
}

CBitmap32* CBitmap32::CreateFromAnyBitmap(const TBitmap* bitmap, bool removeBackground, bool smooth)
{
    return CreateFromBitmapEx(bitmap, removeBackground, smooth);
}

CBitmap32* CBitmap32::CreateFromBitmapChoice(const TBitmap* bitmap, bool removeBackground, bool smooth,
                                             bool keepAlpha)
{
    return keepAlpha ? CreateFromBitmap(bitmap, removeBackground, smooth)
                     : CreateFromAnyBitmap(bitmap, removeBackground, smooth);
}

CBitmap32* CBitmap32::CreateGradient(int32_t w, int32_t h, uint32_t colour1, uint32_t colour2, int32_t kind)
{
    w = std::max(w, 1);
    h = std::max(h, 1);
    auto* bitmap = new CBitmap32(w, h, 0xFF000000u);
    if (!bitmap->IsValid()) return bitmap;
    uint32_t* p = bitmap->pixels;
    const double W = w, H = h;
    const double R = std::min(W, H) * 0.5;
    if (kind == 3) {
        // Ring i covers the ellipse inscribed in the box inset by i; the rings
        // nest, so each pixel takes the innermost ring holding it, found by
        // bisection, with c1 where no ring reaches.
        auto inRing = [&](int32_t i, int32_t x, int32_t y) {
            if (x < i || x >= w - i || y < i || y >= h - i) return false;
            const double rx = (W - 2.0 * i) / 2.0, ry = (H - 2.0 * i) / 2.0;
            const double dx = (x - W / 2.0) / rx, dy = (y - H / 2.0) / ry;
            return dx * dx + dy * dy <= 1.0;
        };
        const int32_t rings = static_cast<int32_t>(std::ceil(R));   // i = 0 .. rings-1 are below R
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                uint32_t colour = Mix(colour1, colour2, 0.0);
                if (rings > 0 && inRing(0, x, y)) {
                    int32_t lo = 0, hi = rings - 1;   // inRing(lo) holds
                    while (lo < hi) {
                        const int32_t mid = lo + (hi - lo + 1) / 2;
                        if (inRing(mid, x, y))
                            lo = mid;
                        else
                            hi = mid - 1;
                    }
                    colour = Mix(colour1, colour2, lo / R);
                }
                p[static_cast<size_t>(y) * w + x] = colour;
            }
        return bitmap;
    }
    if (kind < 0 || kind > 5) return bitmap;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            double t = 0.0;
            switch (kind) {
            case 0: t = x / W; break;
            case 1: t = y / H; break;
            case 2: t = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y)) / R; break;
            case 4: t = std::min(x, w - 1 - x) / (W * 0.5); break;
            default: t = std::min(y, h - 1 - y) / (H * 0.5); break;
            }
            p[static_cast<size_t>(y) * w + x] = Mix(colour1, colour2, t);
        }
    return bitmap;
}

void CBitmap32::Assign(const CBitmap32* other)
{
    if (other == this) return;
    Free();
    width = height = dataSize = 0;
    if (!other || !other->IsValid()) return;
    pixels = static_cast<uint32_t*>(MEM_ALLOC(static_cast<size_t>(other->dataSize)));
    std::memcpy(pixels, other->pixels, static_cast<size_t>(other->dataSize));
    width = other->width;
    height = other->height;
    dataSize = other->dataSize;
    valid = 1;
}

void CBitmap32::Resize(int32_t w, int32_t h)
{
    if (!IsValid() || (w == width && h == height) || !SizeFits(w, h)) return;
    auto* out = static_cast<uint32_t*>(MEM_ALLOC(static_cast<size_t>(w) * static_cast<size_t>(h) * 4));
    for (int32_t y = 0; y < h; ++y) {
        const int64_t sy = static_cast<int64_t>(y) * height / h;
        const uint32_t* srcRow = pixels + sy * width;
        uint32_t* dstRow = out + static_cast<size_t>(y) * w;
        for (int32_t x = 0; x < w; ++x) dstRow[x] = srcRow[static_cast<int64_t>(x) * width / w];
    }
    MemoryManager_Free(pixels);
    pixels = out;
    width = w;
    height = h;
    dataSize = w * h * 4;
}

void CBitmap32::RemoveBackground()
{
    if (!IsValid()) return;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const uint32_t key = pixels[static_cast<size_t>(height - 1) * width] & 0xFFFFFFu;
    for (size_t i = 0; i < count; ++i)
        if ((pixels[i] & 0xFFFFFFu) == key) pixels[i] &= 0xFFFFFFu;
    FixTransparentColours();
}

void CBitmap32::FixTransparentColours()
{
    if (!IsValid()) return;
    const int32_t w = width, h = height;
    uint32_t* p = pixels;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint32_t& pixel = p[static_cast<size_t>(y) * w + x];
            if ((pixel >> 24) != 0) continue;
            const int32_t nx[4] = {x - 1, x + 1, x, x};
            const int32_t ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || nx[k] >= w || ny[k] < 0 || ny[k] >= h) continue;
                const uint32_t n = p[static_cast<size_t>(ny[k]) * w + nx[k]];
                if ((n >> 24) == 0) continue;
                pixel = n & 0xFFFFFFu;
                break;
            }
        }
}

void CBitmap32::SmoothEdges()
{
    if (!IsValid()) return;
    const int32_t w = width, h = height;
    uint32_t* p = pixels;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            if ((p[static_cast<size_t>(y) * w + x] >> 24) != 0) continue;
            for (int32_t yy = y - 1; yy <= y + 1; ++yy)
                for (int32_t xx = x - 1; xx <= x + 1; ++xx) {
                    if (xx < 0 || xx >= w || yy < 0 || yy >= h) continue;
                    uint32_t& q = p[static_cast<size_t>(yy) * w + xx];
                    const uint32_t a = q >> 24;
                    if (a >= 32) q = (q & 0xFFFFFFu) | ((a - 32) << 24);
                }
        }
}

void CBitmap32::SetAlphaFromLuminance(const CBitmap32* other)
{
    if (!IsValid() || !other || !other->IsValid()) return;
    const int32_t w = std::min(width, other->width), h = std::min(height, other->height);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint32_t& d = pixels[static_cast<size_t>(y) * width + x];
            const uint32_t s = other->pixels[static_cast<size_t>(y) * other->width + x];
            const uint32_t lum = (((s >> 16) & 0xFF) + ((s >> 8) & 0xFF) + (s & 0xFF)) / 3;
            const uint32_t a = d >> 24;
            d = (d & 0xFFFFFFu) | (std::min(a, lum) << 24);
        }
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
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    bounds[0] = left;
    bounds[1] = top;
    bounds[2] = right;
    bounds[3] = bottom;
    return bounds;
}

TBitmap* CBitmap32::ToTBitmap() const
{
    if (!IsValid()) return nullptr;
    TBitmap* out = TBitmap_New();
    out->SetFormat(BITMAP_FORMAT_32);
    out->SetWidth(width);
    out->SetHeight(height);
    int32_t pitch = 0;
    uint8_t* rows = out->Lock(0, nullptr, &pitch);
    if (!rows) return out;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* dst = rows + static_cast<int64_t>(pitch) * y;
        const uint32_t* src = pixels + static_cast<size_t>(y) * width;
        for (int32_t x = 0; x < width; ++x) {
            dst[4 * x] = static_cast<uint8_t>(src[x] >> 16);
            dst[4 * x + 1] = static_cast<uint8_t>(src[x] >> 8);
            dst[4 * x + 2] = static_cast<uint8_t>(src[x]);
            dst[4 * x + 3] = static_cast<uint8_t>(src[x] >> 24);
        }
    }
    out->Unlock(rows);
    return out;
}
