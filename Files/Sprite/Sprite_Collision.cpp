// Collision masks of sprites (one byte per frame pixel, 1 where solid) and
// the precise tests of a placed frame against another placed frame, a point,
// a rectangle, an ellipse and a line.
//
// A frame is placed at an integer position (x, y) with scales and an angle in
// degrees; a room pixel (px, py) lies in the frame at
//   local x = (dx cos a - dy sin a) / xscale + xOrigin
//   local y = (dy cos a + dx sin a) / yscale + yOrigin
// with dx = px - x, dy = py - y and a the angle in radians (single-precision
// pi). Each test only looks at the overlap of the boxes and stops at the
// first solid pixel.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr float kSpriteCollisionPi = 3.1415927f;

// Float to int, truncating or flooring; NaN and values outside the 32-bit
// range give INT32_MIN, which lies outside every frame.
inline int64_t SpriteCollision_Trunc(float v)
{
    return (v > -2147483648.0f && v < 2147483648.0f) ? static_cast<int64_t>(static_cast<int32_t>(v)) : INT32_MIN;
}

inline int64_t SpriteCollision_Floor(float v)
{
    return SpriteCollision_Trunc(std::floor(v));
}

inline float SpriteCollision_Radians(float degrees)
{
    return degrees * kSpriteCollisionPi / 180.0f;
}

} // namespace

// ---- Masks ------------------------------------------------------------------------

void CSprite::AllocateMasks(int32_t count)
{
    int64_t bytes = (width > 0 && height > 0) ? static_cast<int64_t>(width) * height : 0;
    if (bytes > INT32_MAX) bytes = 0;
    maskCount = count;
    masks = count > 0 ? static_cast<SCollisionMask*>(MEM_ALLOC_CLEAR(static_cast<size_t>(count) * sizeof(SCollisionMask)))
                      : nullptr;
    for (int32_t m = 0; m < count; ++m) {
        masks[m].size = static_cast<int32_t>(bytes);
        masks[m].data = bytes > 0 ? static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(bytes))) : nullptr;
    }
}

void CSprite::FreeMasks()
{
    if (!hasMasks) return;
    for (int32_t m = 0; m < maskCount; ++m) MemoryManager_Free(masks[m].data);
    MemoryManager_Free(masks);
    masks = nullptr;
    maskCount = 0;
    hasMasks = false;
}

void CSprite::BuildFrameMask(const SCollisionMask* source, SCollisionMask* destination, const CBitmap32* bitmap,
                             int32_t maskKind, int32_t tolerance) const
{
    if (destination == nullptr || destination->data == nullptr ||
        destination->size != static_cast<int64_t>(width) * height)
        return;
    uint8_t* out = destination->data;
    if (maskKind == MASK_KIND_PRECISE) {
        // The alpha byte is compared in place (not shifted down), so every
        // tolerance from 0 to 255 keeps exactly the pixels with some alpha.
        const bool hasPixels = bitmap != nullptr && bitmap->IsValid();
        const int32_t bw = hasPixels ? bitmap->GetWidth() : 0;
        const int32_t bh = hasPixels ? bitmap->GetHeight() : 0;
        for (int32_t j = 0; j < height; ++j) {
            for (int32_t i = 0; i < width; ++i) {
                const uint32_t pixel = (i < bw && j < bh) ? bitmap->GetData()[static_cast<size_t>(j) * bw + i] : 0;
                out[static_cast<size_t>(j) * width + i] =
                    (pixel & 0xFF000000u) > static_cast<uint32_t>(tolerance) ? 1 : 0;
            }
        }
    } else {
        std::memset(out, 0, static_cast<size_t>(destination->size));
        // The shapes fill the bounding box, clipped to the frame.
        const int32_t left = std::max(bboxLeft, 0);
        const int32_t top = std::max(bboxTop, 0);
        const int32_t right = std::min(bboxRight, width - 1);
        const int32_t bottom = std::min(bboxBottom, height - 1);
        const int64_t cx = (static_cast<int64_t>(bboxLeft) + bboxRight) / 2;
        const int64_t cy = (static_cast<int64_t>(bboxTop) + bboxBottom) / 2;
        const float rx = static_cast<float>(cx - bboxLeft) + 0.5f;
        const float ry = static_cast<float>(cy - bboxTop) + 0.5f;
        const bool radii = rx > 0 && ry > 0;
        for (int32_t j = top; j <= bottom; ++j) {
            uint8_t* row = out + static_cast<size_t>(j) * width;
            for (int32_t i = left; i <= right; ++i) {
                if (maskKind == MASK_KIND_RECTANGLE) {
                    row[i] = 1;
                } else if ((maskKind == MASK_KIND_ELLIPSE || maskKind == MASK_KIND_DIAMOND) && radii) {
                    const float u = static_cast<float>(i - cx) / rx;
                    const float v = static_cast<float>(j - cy) / ry;
                    const bool in = maskKind == MASK_KIND_ELLIPSE ? u * u + v * v < 1.0f
                                                                  : std::fabs(u) + std::fabs(v) < 1.0f;
                    row[i] = in ? 1 : 0;
                }
            }
        }
    }
    if (source != nullptr && source->data != nullptr && source->size == destination->size)
        for (int32_t k = 0; k < destination->size; ++k)
            if (source->data[k] == 1) out[k] = 1;
}

void CSprite::CreateDefaultMasks()
{
    if (hasMasks) FreeMasks();
    if (!precise || !transparent) return;
    if (frameCount <= 0 || kind == SPRITE_KIND_VECTOR || kind == SPRITE_KIND_SKELETON) return;
    // Masks of the game data's sprites are never rebuilt.
    if (HasChunkItems()) return;
    AllocateMasks(frameCount);
    for (int32_t f = 0; f < frameCount; ++f) {
        const CBitmap32* bitmap = f < bitmapCount ? bitmaps[f] : nullptr;
        SCollisionMask& mask = masks[f];
        if (bitmap == nullptr || !bitmap->IsValid() || mask.data == nullptr) continue;
        const int32_t w = std::min(width, bitmap->GetWidth());
        const int32_t h = std::min(height, bitmap->GetHeight());
        for (int32_t j = 0; j < h; ++j)
            for (int32_t i = 0; i < w; ++i)
                mask.data[static_cast<size_t>(j) * width + i] =
                    bitmap->GetData()[static_cast<size_t>(j) * bitmap->GetWidth() + i] > 0x00FFFFFFu ? 1 : 0;
    }
    hasMasks = true;
}

void CSprite::SetPrecise(bool flag)
{
    if (flag == precise) return;
    precise = flag;
    if (kind == SPRITE_KIND_BITMAP) CreateDefaultMasks();
}

void CSprite::SetCollisionMask(bool separate, int32_t bboxModeArg, const SIntRect& rect, int32_t maskKind,
                               int32_t tolerance)
{
    if (kind == SPRITE_KIND_VECTOR || kind == SPRITE_KIND_SKELETON) return;
    FreeMasks();
    if (HasChunkItems()) return;
    AllocateMasks(frameCount);
    if (bboxModeArg == BBOX_MODE_AUTOMATIC || bboxModeArg == BBOX_MODE_FULL_IMAGE) {
        bboxLeft = 0;
        bboxTop = 0;
        bboxRight = width - 1;
        bboxBottom = height - 1;
    } else if (bboxModeArg == BBOX_MODE_MANUAL) {
        bboxLeft = std::clamp(rect.left, 0, std::max(width - 1, 0));
        bboxTop = std::clamp(rect.top, 0, std::max(height - 1, 0));
        bboxRight = std::clamp(rect.right, 0, std::max(width - 1, 0));
        bboxBottom = std::clamp(rect.bottom, 0, std::max(height - 1, 0));
    }
    for (int32_t f = 0; f < frameCount; ++f) {
        const CBitmap32* bitmap = f < bitmapCount ? bitmaps[f] : nullptr;
        // Shared masks: every later frame is its own shape united with frame 0's.
        const SCollisionMask* source = (separate || f == 0) ? nullptr : &masks[0];
        BuildFrameMask(source, &masks[f], bitmap, maskKind, tolerance);
    }
    hasMasks = true;
}

// ---- Tests ------------------------------------------------------------------------

const SCollisionMask* CSprite::MaskOfFrame(int32_t frame) const
{
    if (!hasMasks || maskCount <= 0 || masks == nullptr) return nullptr;
    return &masks[WrapIndex(frame, maskCount)];
}

bool CSprite::SolidAt(const SCollisionMask* mask, int64_t lx, int64_t ly) const
{
    if (lx < 0 || lx >= width || ly < 0 || ly >= height) return false;
    if (mask == nullptr) return true;
    const int64_t k = ly * width + lx;
    return k < mask->size && mask->data[k] != 0;
}

bool CSprite::CollideWithSprite(int32_t frame1, const SIntRect& box1, int32_t x1, int32_t y1, float xscale1,
                                float yscale1, float angle1, const CSprite* other, int32_t frame2, const SIntRect& box2,
                                int32_t x2, int32_t y2, float xscale2, float yscale2, float angle2) const
{
    if (other == nullptr || frameCount <= 0 || other->frameCount <= 0) return false;
    const SCollisionMask* mask1 = MaskOfFrame(frame1);
    const SCollisionMask* mask2 = other->MaskOfFrame(frame2);
    int64_t left = std::max(box1.left, box2.left);
    int64_t right = std::min(box1.right, box2.right);
    int64_t top = std::max(box1.top, box2.top);
    int64_t bottom = std::min(box1.bottom, box2.bottom);
    if (left > right || top > bottom) return false;

    Profiler_Begin(6, 3);
    bool hit = false;
    if (xscale1 == 1.0f && yscale1 == 1.0f && xscale2 == 1.0f && yscale2 == 1.0f && angle1 == 0.0f &&
        angle2 == 0.0f) {
        // Whole pixels: local = origin - position + room pixel. Only the
        // columns and rows inside both frames can be solid in both.
        const int64_t ox1 = static_cast<int64_t>(xOrigin) - x1, oy1 = static_cast<int64_t>(yOrigin) - y1;
        const int64_t ox2 = static_cast<int64_t>(other->xOrigin) - x2, oy2 = static_cast<int64_t>(other->yOrigin) - y2;
        left = std::max({left, -ox1, -ox2});
        right = std::min({right, width - 1 - ox1, other->width - 1 - ox2});
        top = std::max({top, -oy1, -oy2});
        bottom = std::min({bottom, height - 1 - oy1, other->height - 1 - oy2});
        for (int64_t i = left; i <= right && !hit; ++i)
            for (int64_t j = top; j <= bottom; ++j)
                if (SolidAt(mask1, ox1 + i, oy1 + j) && other->SolidAt(mask2, ox2 + i, oy2 + j)) {
                    hit = true;
                    break;
                }
    } else if (angle1 == 0.0f && angle2 == 0.0f) {
        const float ix1 = 1.0f / xscale1, iy1 = 1.0f / yscale1;
        const float ix2 = 1.0f / xscale2, iy2 = 1.0f / yscale2;
        const float fox1 = static_cast<float>(xOrigin), foy1 = static_cast<float>(yOrigin);
        const float fox2 = static_cast<float>(other->xOrigin), foy2 = static_cast<float>(other->yOrigin);
        for (int64_t i = left; i <= right && !hit; ++i) {
            const int64_t lx1 = SpriteCollision_Trunc(static_cast<float>(i - x1) * ix1 + fox1);
            const int64_t lx2 = SpriteCollision_Trunc(static_cast<float>(i - x2) * ix2 + fox2);
            for (int64_t j = top; j <= bottom; ++j) {
                if (!SolidAt(mask1, lx1, SpriteCollision_Trunc(static_cast<float>(j - y1) * iy1 + foy1))) continue;
                if (other->SolidAt(mask2, lx2, SpriteCollision_Trunc(static_cast<float>(j - y2) * iy2 + foy2))) {
                    hit = true;
                    break;
                }
            }
        }
    } else {
        const float ix1 = 1.0f / xscale1, iy1 = 1.0f / yscale1;
        const float ix2 = 1.0f / xscale2, iy2 = 1.0f / yscale2;
        const float r1 = SpriteCollision_Radians(angle1), r2 = SpriteCollision_Radians(angle2);
        const float c1 = std::cos(r1), s1 = std::sin(r1);
        const float c2 = std::cos(r2), s2 = std::sin(r2);
        const float fox1 = static_cast<float>(xOrigin), foy1 = static_cast<float>(yOrigin);
        const float fox2 = static_cast<float>(other->xOrigin), foy2 = static_cast<float>(other->yOrigin);
        for (int64_t i = left; i <= right && !hit; ++i) {
            for (int64_t j = top; j <= bottom; ++j) {
                const float dx1 = static_cast<float>(i - x1), dy1 = static_cast<float>(j - y1);
                const int64_t lx1 = SpriteCollision_Trunc((dx1 * c1 - dy1 * s1) * ix1 + fox1);
                const int64_t ly1 = SpriteCollision_Trunc((dy1 * c1 + dx1 * s1) * iy1 + foy1);
                if (!SolidAt(mask1, lx1, ly1)) continue;
                const float dx2 = static_cast<float>(i - x2), dy2 = static_cast<float>(j - y2);
                const int64_t lx2 = SpriteCollision_Trunc((dx2 * c2 - dy2 * s2) * ix2 + fox2);
                const int64_t ly2 = SpriteCollision_Trunc((dy2 * c2 + dx2 * s2) * iy2 + foy2);
                if (other->SolidAt(mask2, lx2, ly2)) {
                    hit = true;
                    break;
                }
            }
        }
    }
    Profiler_End();
    return hit;
}

bool CSprite::CollidePoint(int32_t frame, const SIntRect& /*box*/, int32_t x, int32_t y, float xscale, float yscale,
                           float angle, float px, float py) const
{
    // The caller's box test has passed: without masks that is a hit.
    if (!hasMasks) return true;
    if (frameCount <= 0) return false;
    const float dx = px - static_cast<float>(x);
    const float dy = py - static_cast<float>(y);
    float fx, fy;
    if (std::fabs(angle) < 0.0001f) {
        fx = dx / xscale + static_cast<float>(xOrigin);
        fy = dy / yscale + static_cast<float>(yOrigin);
    } else {
        const float r = SpriteCollision_Radians(angle);
        const float c = std::cos(r), s = std::sin(r);
        fx = (dx * c - dy * s) / xscale + static_cast<float>(xOrigin);
        fy = (dy * c + dx * s) / yscale + static_cast<float>(yOrigin);
    }
    return SolidAt(MaskOfFrame(frame), SpriteCollision_Floor(fx), SpriteCollision_Floor(fy));
}

bool CSprite::CollideRegion(int32_t frame, const SIntRect& box, int32_t x, int32_t y, float xscale, float yscale,
                            float angle, const SIntRect& rect, bool ellipse) const
{
    if (!hasMasks) return true;
    if (frameCount <= 0) return false;
    const SCollisionMask* mask = MaskOfFrame(frame);
    int64_t left = std::max(box.left, rect.left);
    int64_t right = std::min(box.right, rect.right);
    int64_t top = std::max(box.top, rect.top);
    int64_t bottom = std::min(box.bottom, rect.bottom);
    if (left > right || top > bottom) return false;

    // The ellipse inside the rectangle, rim included; with a radius of 0 no
    // pixel lies inside it.
    const int64_t ecx = (static_cast<int64_t>(rect.left) + rect.right) / 2;
    const int64_t ecy = (static_cast<int64_t>(rect.top) + rect.bottom) / 2;
    const int64_t erx = (static_cast<int64_t>(rect.right) - rect.left) / 2;
    const int64_t ery = (static_cast<int64_t>(rect.bottom) - rect.top) / 2;
    if (ellipse && (erx == 0 || ery == 0)) return false;
    auto inside = [&](int64_t i, int64_t j) {
        if (!ellipse) return true;
        const float u = static_cast<float>(i - ecx) / static_cast<float>(erx);
        const float v = static_cast<float>(j - ecy) / static_cast<float>(ery);
        return u * u + v * v <= 1.0f;
    };

    if (xscale == 1.0f && yscale == 1.0f && std::fabs(angle) < 0.0001f) {
        const int64_t ox = static_cast<int64_t>(xOrigin) - x, oy = static_cast<int64_t>(yOrigin) - y;
        left = std::max(left, -ox);
        right = std::min(right, width - 1 - ox);
        top = std::max(top, -oy);
        bottom = std::min(bottom, height - 1 - oy);
        for (int64_t i = left; i <= right; ++i)
            for (int64_t j = top; j <= bottom; ++j)
                if (inside(i, j) && SolidAt(mask, ox + i, oy + j)) return true;
        return false;
    }
    const float r = SpriteCollision_Radians(angle);
    const float c = std::cos(r), s = std::sin(r);
    const float fox = static_cast<float>(xOrigin), foy = static_cast<float>(yOrigin);
    for (int64_t i = left; i <= right; ++i) {
        for (int64_t j = top; j <= bottom; ++j) {
            if (!inside(i, j)) continue;
            const float dx = static_cast<float>(i - x), dy = static_cast<float>(j - y);
            const int64_t lx = SpriteCollision_Floor((dx * c - dy * s) / xscale + fox);
            const int64_t ly = SpriteCollision_Floor((dy * c + dx * s) / yscale + foy);
            if (SolidAt(mask, lx, ly)) return true;
        }
    }
    return false;
}

bool CSprite::CollideRectangle(int32_t frame, const SIntRect& box, int32_t x, int32_t y, float xscale, float yscale,
                               float angle, const SIntRect& rect) const
{
    return CollideRegion(frame, box, x, y, xscale, yscale, angle, rect, false);
}

bool CSprite::CollideEllipse(int32_t frame, const SIntRect& box, int32_t x, int32_t y, float xscale, float yscale,
                             float angle, const SIntRect& rect) const
{
    return CollideRegion(frame, box, x, y, xscale, yscale, angle, rect, true);
}

bool CSprite::CollideLine(int32_t frame, const SIntRect& box, int32_t x, int32_t y, float xscale, float yscale,
                          float angle, float lx1, float ly1, float lx2, float ly2) const
{
    if (!hasMasks) return true;
    if (frameCount <= 0) return false;
    if (lx1 == lx2 || ly1 == ly2) {
        const SIntRect rect = {
            static_cast<int32_t>(SpriteCollision_Floor(lx1)), static_cast<int32_t>(SpriteCollision_Floor(std::min(ly1, ly2))),
            static_cast<int32_t>(SpriteCollision_Floor(lx2)), static_cast<int32_t>(SpriteCollision_Floor(std::max(ly1, ly2)))};
        return CollideRectangle(frame, box, x, y, xscale, yscale, angle, rect);
    }
    const SCollisionMask* mask = MaskOfFrame(frame);
    const float r = SpriteCollision_Radians(angle);
    const float c = std::cos(r), s = std::sin(r);
    const float fox = static_cast<float>(xOrigin), foy = static_cast<float>(yOrigin);
    auto solid = [&](float px, float py) {
        const float dx = px - static_cast<float>(x), dy = py - static_cast<float>(y);
        return SolidAt(mask, SpriteCollision_Floor((dx * c - dy * s) / xscale + fox),
                       SpriteCollision_Floor((dy * c + dx * s) / yscale + foy));
    };
    // Steps of one pixel along the longer axis; the other coordinate is the
    // line's own (not rounded). The counters are doubles so that a step of 1
    // always advances them.
    if (std::fabs(ly2 - ly1) <= std::fabs(lx2 - lx1)) {
        if (lx2 < lx1) {
            std::swap(lx1, lx2);
            std::swap(ly1, ly2);
        }
        const double end = std::min(static_cast<double>(box.right), static_cast<double>(lx2));
        for (double i = std::max(static_cast<double>(box.left), static_cast<double>(lx1)); i <= end; i += 1.0) {
            const float fi = static_cast<float>(i);
            if (solid(fi, ly1 + (fi - lx1) * (ly2 - ly1) / (lx2 - lx1))) return true;
        }
    } else {
        if (ly2 < ly1) {
            std::swap(lx1, lx2);
            std::swap(ly1, ly2);
        }
        const double end = std::min(static_cast<double>(box.bottom), static_cast<double>(ly2));
        for (double j = std::max(static_cast<double>(box.top), static_cast<double>(ly1)); j <= end; j += 1.0) {
            const float fj = static_cast<float>(j);
            if (solid(lx1 + (fj - ly1) * (lx2 - lx1) / (ly2 - ly1), fj)) return true;
        }
    }
    return false;
}
