// Drawing a sprite's frames: plain, transformed, stretched, in part, with
// corner colours, onto four free corners and tiled, each through the frame's
// texture page item (or its run-time texture page), with the culling of
// plain and transformed frames against the visible area of the view.
#include <cmath>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

constexpr float kSpriteDegToRad = 3.1415927f / 180.0f;

// True when a frame at (x, y) reaching r pixels from it may touch the
// visible area.
bool SpriteDraw_Visible(float x, float y, float r)
{
    return static_cast<float>(g_VisibleTop) - y <= r && y - static_cast<float>(g_VisibleBottom) <= r &&
           static_cast<float>(g_VisibleLeft) - x <= r && x - static_cast<float>(g_VisibleRight) <= r;
}

// The no-cull flag: set while the frame draws the cursor sprite in window
// coordinates.
bool SpriteDraw_NoCull()
{
    return g_CustomProjection;
}

void SpriteDraw_ReportFailure(const CSprite* sprite)
{
    DebugConsole.Output("Error attempting to draw sprite %s\n", sprite->name != nullptr ? sprite->name : "");
}

struct SSpriteProfile {
    explicit SSpriteProfile(int id) { Profiler_Begin(6, id); }
    ~SSpriteProfile() { Profiler_End(); }
    SSpriteProfile(const SSpriteProfile&) = delete;
    SSpriteProfile& operator=(const SSpriteProfile&) = delete;
};

} // namespace

// Vector frames draw through Sprite_VectorDraw.cpp, skeleton frames through
// the skeleton animation module (posed for the instance being drawn).

void CSprite::DrawSimple(int32_t frame, float x, float y) const
{
    SSpriteProfile profile(16);
    if (frameCount <= 0) return;
    if (kind == SPRITE_KIND_SKELETON) {
        SkeletonData_DrawInstance(skeleton, frame, x, y, 1.0f, 1.0f, 0.0f, 0xFFFFFF, 1.0f);
        return;
    }
    const bool cull = g_SurfaceTargetIds[0] == -1 && !SpriteDraw_NoCull();
    if (cull && !SpriteDraw_Visible(x, y, static_cast<float>(radius))) return;
    if (kind == SPRITE_KIND_VECTOR) {
        DrawVectorFrame(frame, static_cast<float>(xOrigin), static_cast<float>(yOrigin), x, y, 1.0f, 1.0f, 0.0f,
                        0xFFFFFF, 1.0);
        return;
    }
    const SSpriteFrameTexture t = GetFrameTexture(frame);
    const float left = x - static_cast<float>(xOrigin), top = y - static_cast<float>(yOrigin);
    const bool drawn = t.item != nullptr ? TPItem_Draw(t.item, left, top) : TexPage_Draw(t.texture, left, top);
    if (!drawn) SpriteDraw_ReportFailure(this);
}

void CSprite::DrawTransformed(int32_t frame, float x, float y, float xscale, float yscale, float angle,
                              uint32_t colour, double alpha) const
{
    SSpriteProfile profile(15);
    if (frameCount <= 0) return;
    if (kind == SPRITE_KIND_SKELETON) {
        SkeletonData_DrawInstance(skeleton, frame, x, y, xscale, yscale, angle, colour, static_cast<float>(alpha));
        return;
    }
    if (!g_3DMode && !SpriteDraw_NoCull()) {
        const float scale = std::fmax(std::fabs(xscale), std::fabs(yscale));
        if (!SpriteDraw_Visible(x, y, static_cast<float>(radius) * scale)) return;
    }
    if (kind == SPRITE_KIND_VECTOR) {
        DrawVectorFrame(frame, static_cast<float>(xOrigin), static_cast<float>(yOrigin), x, y, xscale, yscale, angle,
                        colour, alpha);
        return;
    }
    const SSpriteFrameTexture t = GetFrameTexture(frame);
    const float radians = angle * kSpriteDegToRad;
    const float ox = static_cast<float>(xOrigin), oy = static_cast<float>(yOrigin);
    const bool drawn = t.item != nullptr
                           ? TPItem_DrawExt(t.item, ox, oy, x, y, xscale, yscale, radians, colour, alpha)
                           : TexPage_DrawExt(t.texture, ox, oy, x, y, xscale, yscale, radians, colour, alpha);
    if (!drawn) SpriteDraw_ReportFailure(this);
}

void CSprite::DrawStretched(int32_t frame, float x, float y, float w, float h, uint32_t colour, double alpha) const
{
    if (kind == SPRITE_KIND_SKELETON || frameCount <= 0) return;
    if (!(w > 0.0f) || !(h > 0.0f) || width <= 0 || height <= 0) return;
    const float xscale = w / static_cast<float>(width), yscale = h / static_cast<float>(height);
    if (kind == SPRITE_KIND_VECTOR) {
        DrawVectorFrame(frame, 0.0f, 0.0f, x, y, xscale, yscale, 0.0f, colour, alpha);
        return;
    }
    const SSpriteFrameTexture t = GetFrameTexture(frame);
    const bool drawn = t.item != nullptr ? TPItem_DrawExt(t.item, 0, 0, x, y, xscale, yscale, 0, colour, alpha)
                                         : TexPage_DrawExt(t.texture, 0, 0, x, y, xscale, yscale, 0, colour, alpha);
    if (!drawn) SpriteDraw_ReportFailure(this);
}

void CSprite::DrawPart(int32_t frame, float left, float top, float w, float h, float x, float y, float xscale,
                       float yscale, uint32_t colour, double alpha) const
{
    if (kind != SPRITE_KIND_BITMAP || frameCount <= 0) return;
    const SSpriteFrameTexture t = GetFrameTexture(frame);
    const bool drawn =
        t.item != nullptr ? TPItem_DrawPart(t.item, left, top, w, h, x, y, xscale, yscale, 0, colour, alpha)
                          : TexPage_DrawPart(t.texture, left, top, w, h, x, y, xscale, yscale, 0, colour, alpha);
    if (!drawn) SpriteDraw_ReportFailure(this);
}

void CSprite::DrawGeneral(int32_t frame, float left, float top, float w, float h, float x, float y, float xscale,
                          float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                          double alpha) const
{
    if (kind != SPRITE_KIND_BITMAP || frameCount <= 0) return;
    if (g_SurfaceTargetIds[0] == -1 && !SpriteDraw_NoCull()) {
        const float r = static_cast<float>(radius);
        const float ry = r * std::fabs(yscale), rx = r * std::fabs(xscale);
        if (static_cast<float>(g_VisibleTop) - y > ry || y - static_cast<float>(g_VisibleBottom) > ry ||
            static_cast<float>(g_VisibleLeft) - x > rx || x - static_cast<float>(g_VisibleRight) > rx)
            return;
    }
    const SSpriteFrameTexture t = GetFrameTexture(frame);
    const float radians = angle * kSpriteDegToRad;
    const bool drawn = t.item != nullptr ? TPItem_DrawGeneral(t.item, left, top, w, h, x, y, xscale, yscale, radians,
                                                              c1, c2, c3, c4, alpha)
                                         : TexPage_DrawGeneral(t.texture, left, top, w, h, x, y, xscale, yscale,
                                                               radians, c1, c2, c3, c4, alpha);
    if (!drawn) SpriteDraw_ReportFailure(this);
}

void CSprite::DrawCorners(int32_t frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                          float y4, uint32_t colour, double alpha) const
{
    if (kind != SPRITE_KIND_BITMAP || frameCount <= 0 || items == nullptr) return;
    STexturePageItem* item = items[WrapIndex(frame, frameCount)];
    if (!TexturePage_DrawColoured(item, x1, y1, x2, y2, x3, y3, x4, y4, colour, alpha)) SpriteDraw_ReportFailure(this);
}

void CSprite::DrawTiled(int32_t frame, float x, float y, float xscale, float yscale, bool htile, bool vtile, float left,
                        float top, float w, float h, uint32_t colour, double alpha) const
{
    if (kind == SPRITE_KIND_SKELETON || frameCount <= 0) return;
    if (kind == SPRITE_KIND_VECTOR) {
        DrawVectorTiled(frame, x, y, xscale, yscale, left, top, w, h, colour, alpha);
        return;
    }
    const SSpriteFrameTexture t = GetFrameTexture(frame);
    const float ox = static_cast<float>(xOrigin), oy = static_cast<float>(yOrigin);
    const bool drawn = t.item != nullptr ? TPItem_DrawTiled(t.item, ox, oy, x, y, xscale, yscale, htile, vtile, left,
                                                            top, w, h, colour, alpha)
                                         : TexPage_DrawTiled(t.texture, ox, oy, x, y, xscale, yscale, htile, vtile,
                                                             left, top, w, h, colour, alpha);
    if (!drawn) SpriteDraw_ReportFailure(this);
}

bool Sprite_DrawTransformed(int sprite, int subImage, float x, float y, float xscale, float yscale, float angle,
                            uint32_t colour, double alpha)
{
    const CSprite* s = Sprite_ByIndex(sprite);
    if (s == nullptr) return false;
    s->DrawTransformed(subImage, x, y, xscale, yscale, angle, colour, alpha);
    return true;
}

bool Sprite_DrawSimple(int sprite, int subImage, float x, float y)
{
    const CSprite* s = Sprite_ByIndex(sprite);
    if (s == nullptr) return false;
    s->DrawSimple(subImage, x, y);
    return true;
}
