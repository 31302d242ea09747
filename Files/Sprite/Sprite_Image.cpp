#include "Files/Sprite/Sprite_Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics_API/JPEG_Main.h"
#include "Files/Graphics_API/PNG_Main.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

uint32_t* SpriteImage_TakePng(const uint8_t* data, uint32_t length, int32_t* width, int32_t* height)
{
    int32_t w = -1, h = -1;
    const uint32_t* decoded = PNG_DecodeFromMemory(data, length, &w, &h, false);
    uint32_t* copy = nullptr;
    if (decoded != nullptr && w > 0 && h > 0) {
        const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        copy = static_cast<uint32_t*>(MEM_ALLOC(bytes));
        std::memcpy(copy, decoded, bytes);
        *width = w;
        *height = h;
    }
    PNG_FreeDecoded();
    return copy;
}

uint32_t* SpriteImage_Accept(uint32_t* pixels, int32_t w, int32_t h, int32_t* width, int32_t* height)
{
    if (pixels == nullptr) return nullptr;
    if (w <= 0 || h <= 0) {
        MemoryManager_Free(pixels);
        return nullptr;
    }
    *width = w;
    *height = h;
    return pixels;
}

} // namespace

ESpriteImageKind SpriteImage_KindOf(const uint8_t* data, uint32_t length)
{
    if (data == nullptr) return SPRITE_IMAGE_UNKNOWN;
    if (length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return SPRITE_IMAGE_JPEG;
    if (length >= 4 && std::memcmp(data, "GIF8", 4) == 0) return SPRITE_IMAGE_GIF;
    if (length >= 4 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') return SPRITE_IMAGE_PNG;
    return SPRITE_IMAGE_UNKNOWN;
}

uint32_t* SpriteImage_Decode(const uint8_t* data, uint32_t length, bool pngFallback, int32_t* width, int32_t* height)
{
    *width = 0;
    *height = 0;
    if (data == nullptr || length == 0) return nullptr;
    const ESpriteImageKind kind = SpriteImage_KindOf(data, length);
    int32_t w = 0, h = 0;
    if (kind == SPRITE_IMAGE_JPEG) {
        if (uint32_t* p = SpriteImage_Accept(JPEG_DecodeFromMemory(data, length, &w, &h, false), w, h, width, height))
            return p;
    } else if (kind == SPRITE_IMAGE_GIF) {
        if (uint32_t* p = SpriteImage_Accept(GIF_DecodeFromMemory(data, length, &w, &h, false), w, h, width, height))
            return p;
    }
    if (kind == SPRITE_IMAGE_PNG || pngFallback) return SpriteImage_TakePng(data, length, width, height);
    return nullptr;
}

CBitmap32* SpriteImage_FromPixels(const uint32_t* argb, int32_t width, int32_t height, bool removeBackground,
                                  bool smooth, bool keepAlpha)
{
    auto* bitmap = new CBitmap32(width, height, 0);
    if (!bitmap->IsValid() || argb == nullptr) return bitmap;
    uint32_t* out = bitmap->GetData();
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (keepAlpha)
        std::memcpy(out, argb, count * 4);
    else
        for (size_t i = 0; i < count; ++i) out[i] = argb[i] | 0xFF000000u;
    if (removeBackground) {
        SpriteImage_RemoveBackground(bitmap);
        if (smooth) SpriteImage_SmoothEdges(bitmap);
    }
    return bitmap;
}

CBitmap32* SpriteImage_Copy(const CBitmap32* source)
{
    if (source == nullptr || !source->IsValid()) return nullptr;
    auto* copy = new CBitmap32(source->GetWidth(), source->GetHeight(), 0);
    if (copy->IsValid())
        std::memcpy(copy->GetData(), source->GetData(),
                    static_cast<size_t>(source->GetWidth()) * static_cast<size_t>(source->GetHeight()) * 4);
    return copy;
}

CBitmap32* SpriteImage_Rect(const CBitmap32* source, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (source == nullptr || !source->IsValid() || x < 0 || y < 0 || width <= 0 || height <= 0) return nullptr;
    if (static_cast<int64_t>(x) + width > source->GetWidth() || static_cast<int64_t>(y) + height > source->GetHeight())
        return nullptr;
    auto* part = new CBitmap32(width, height, 0);
    if (!part->IsValid()) return part;
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(part->GetData() + static_cast<size_t>(row) * width,
                    source->GetData() + static_cast<size_t>(y + row) * source->GetWidth() + x,
                    static_cast<size_t>(width) * 4);
    return part;
}

CBitmap32* SpriteImage_Filled(int32_t width, int32_t height, uint32_t argb)
{
    return new CBitmap32(width < 1 ? 1 : width, height < 1 ? 1 : height, argb);
}

void SpriteImage_Resize(CBitmap32* bitmap, int32_t width, int32_t height)
{
    if (bitmap == nullptr || !bitmap->IsValid() || width < 1 || height < 1) return;
    const int32_t oldW = bitmap->width, oldH = bitmap->height;
    if (width == oldW && height == oldH) return;
    if (static_cast<int64_t>(width) * height > INT32_MAX / 4) return;
    auto* pixels = static_cast<uint32_t*>(MEM_ALLOC(static_cast<size_t>(width) * static_cast<size_t>(height) * 4));
    for (int32_t y = 0; y < height; ++y) {
        const int64_t sy = static_cast<int64_t>(y) * oldH / height;
        const uint32_t* srcRow = bitmap->pixels + sy * oldW;
        uint32_t* dstRow = pixels + static_cast<size_t>(y) * width;
        for (int32_t x = 0; x < width; ++x) dstRow[x] = srcRow[static_cast<int64_t>(x) * oldW / width];
    }
    MemoryManager_Free(bitmap->pixels);
    bitmap->pixels = pixels;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->dataSize = width * height * 4;
}

void SpriteImage_RemoveBackground(CBitmap32* bitmap)
{
    if (bitmap == nullptr || !bitmap->IsValid()) return;
    const size_t count = static_cast<size_t>(bitmap->width) * static_cast<size_t>(bitmap->height);
    const uint32_t key = bitmap->pixels[static_cast<size_t>(bitmap->height - 1) * bitmap->width] & 0xFFFFFFu;
    for (size_t i = 0; i < count; ++i)
        if ((bitmap->pixels[i] & 0xFFFFFFu) == key) bitmap->pixels[i] &= 0xFFFFFFu;
    SpriteImage_FixTransparentColours(bitmap);
}

void SpriteImage_FixTransparentColours(CBitmap32* bitmap)
{
    if (bitmap == nullptr || !bitmap->IsValid()) return;
    const int32_t w = bitmap->width, h = bitmap->height;
    uint32_t* p = bitmap->pixels;
    auto opaque = [&](int32_t x, int32_t y) { return (p[static_cast<size_t>(y) * w + x] >> 24) != 0; };
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint32_t& pixel = p[static_cast<size_t>(y) * w + x];
            if ((pixel >> 24) != 0) continue;
            const int32_t nx[4] = {x - 1, x + 1, x, x};
            const int32_t ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || nx[k] >= w || ny[k] < 0 || ny[k] >= h || !opaque(nx[k], ny[k])) continue;
                pixel = p[static_cast<size_t>(ny[k]) * w + nx[k]] & 0xFFFFFFu;
                break;
            }
        }
}

void SpriteImage_SmoothEdges(CBitmap32* bitmap)
{
    if (bitmap == nullptr || !bitmap->IsValid()) return;
    const int32_t w = bitmap->width, h = bitmap->height;
    uint32_t* p = bitmap->pixels;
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

void SpriteImage_SetAlphaFromLuminance(CBitmap32* bitmap, const CBitmap32* source)
{
    if (bitmap == nullptr || source == nullptr || !bitmap->IsValid() || !source->IsValid()) return;
    const int32_t w = bitmap->width < source->width ? bitmap->width : source->width;
    const int32_t h = bitmap->height < source->height ? bitmap->height : source->height;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint32_t& d = bitmap->pixels[static_cast<size_t>(y) * bitmap->width + x];
            const uint32_t s = source->pixels[static_cast<size_t>(y) * source->width + x];
            const uint32_t lum = (((s >> 16) & 0xFF) + ((s >> 8) & 0xFF) + (s & 0xFF)) / 3;
            const uint32_t a = d >> 24;
            d = (d & 0xFFFFFFu) | ((a < lum ? a : lum) << 24);
        }
}

bool SpriteImage_FileExists(const char* name)
{
    if (name == nullptr || name[0] == 0) return false;
    return LoadSave_SaveFileExists(name) || LoadSave_BundleFileExists(name);
}

uint8_t* SpriteImage_ReadFile(const char* name, uint32_t* length)
{
    *length = 0;
    if (name == nullptr || name[0] == 0) return nullptr;
    if (LoadSave_SaveFileExists(name)) return LoadSave_ReadSaveFile(name, length);
    return LoadSave_ReadBundleFile(name, length);
}

bool SpriteImage_IsAddress(const char* name)
{
    return name != nullptr && (std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0);
}

namespace {

// The mix of two 0xBBGGRR colours at t as an opaque 0xAARRGGBB word, each
// channel rounded to the nearest integer with halves to even.
uint32_t SpriteImage_Mix(uint32_t c1, uint32_t c2, double t)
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

CBitmap32* SpriteImage_Gradient(int32_t width, int32_t height, uint32_t colour1, uint32_t colour2, int32_t kind)
{
    const int32_t w = width < 1 ? 1 : width, h = height < 1 ? 1 : height;
    auto* bitmap = new CBitmap32(w, h, 0xFF000000u);
    if (!bitmap->IsValid()) return bitmap;
    uint32_t* p = bitmap->GetData();
    const double W = w, H = h;
    const double half = (w < h ? W : H) * 0.5;
    if (kind == 3) {
        const uint32_t rim = SpriteImage_Mix(colour1, colour2, 0.0);
        for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(h); ++i) p[i] = rim;
        for (int32_t i = 0; i < half; ++i) {
            const uint32_t c = SpriteImage_Mix(colour1, colour2, i / half);
            const double rx = (W - 2.0 * i) / 2.0, ry = (H - 2.0 * i) / 2.0;
            for (int32_t y = i; y < h - i; ++y)
                for (int32_t x = i; x < w - i; ++x) {
                    const double dx = (x - W / 2.0) / rx, dy = (y - H / 2.0) / ry;
                    if (dx * dx + dy * dy <= 1.0) p[static_cast<size_t>(y) * w + x] = c;
                }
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
            case 2: t = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y)) / half; break;
            case 4: t = std::min(x, w - 1 - x) / (W * 0.5); break;
            default: t = std::min(y, h - 1 - y) / (H * 0.5); break;
            }
            p[static_cast<size_t>(y) * w + x] = SpriteImage_Mix(colour1, colour2, t);
        }
    return bitmap;
}
