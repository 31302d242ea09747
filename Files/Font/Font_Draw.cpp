// The line drawers of a font: glyph quads into the vertex batch (one texture
// per font, so a line is one run of the batch), coloured glyphs through the
// texture module's general drawing, and sprite fonts through the frames of
// their sprite.
#include <cmath>

#include "Files/Font/Font_Class.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Port/D3D9/D3D9.h"

namespace {

struct SFontVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(SFontVertex) == 24);

constexpr float kFontDegreesToRadians = 0.017453292f;
// The corner id bits (red bit 16, blue bit 0): top-left none, top-right
// blue, bottom-right red, bottom-left both.
constexpr uint32_t kFontCornerBits[4] = {0u, 1u, 0x10000u, 0x10001u};

// Per channel round(a x (1 - t) + b x t) of two 0xBBGGRR colours.
uint32_t FontDraw_Merge(uint32_t a, uint32_t b, double t)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double ca = static_cast<double>((a >> shift) & 0xFF), cb = static_cast<double>((b >> shift) & 0xFF);
        double v = std::nearbyint(ca * (1.0 - t) + cb * t);
        v = v < 0.0 ? 0.0 : v > 255.0 ? 255.0 : v;
        out |= static_cast<uint32_t>(v) << shift;
    }
    return out;
}

// The page a font draws from, or null.
STexturePage* FontDraw_Page(int32_t page)
{
    if (!TexPage_Exists(page)) return nullptr;
    return g_TexturePages[page];
}

// Draws one frame of a sprite with the sprite's origin at (x, y).
void FontDraw_SpriteFrame(const CSprite* s, int32_t frame, float x, float y, float hs, float vs, float radians,
                          uint32_t colour, double alpha)
{
    const SSpriteFrameTexture tex = s->GetFrameTexture(frame);
    const float ox = static_cast<float>(s->xOrigin), oy = static_cast<float>(s->yOrigin);
    if (tex.item != nullptr)
        TPItem_DrawExt(tex.item, ox, oy, x, y, hs, vs, radians, colour, alpha);
    else if (tex.texture >= 0)
        TexPage_DrawExt(tex.texture, ox, oy, x, y, hs, vs, radians, colour, alpha);
}

// Draws a sprite frame's whole rectangle at (x, y) with four corner colours.
void FontDraw_SpriteFrameGeneral(const CSprite* s, int32_t frame, float x, float y, float hs, float vs,
                                 float radians, const uint32_t corners[4], double alpha)
{
    const SSpriteFrameTexture tex = s->GetFrameTexture(frame);
    const float w = static_cast<float>(s->width), h = static_cast<float>(s->height);
    if (tex.item != nullptr)
        TPItem_DrawGeneral(tex.item, 0, 0, w, h, x, y, hs, vs, radians, corners[0], corners[1], corners[2],
                           corners[3], alpha);
    else if (tex.texture >= 0)
        TexPage_DrawGeneral(tex.texture, 0, 0, w, h, x, y, hs, vs, radians, corners[0], corners[1], corners[2],
                            corners[3], alpha);
}

// The four corner colours of a glyph of the coloured drawers.
void FontDraw_Corners(uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, int32_t before, int32_t advance,
                      int32_t lineWidth, uint32_t out[4])
{
    const double f0 = lineWidth != 0 ? static_cast<double>(before) / lineWidth : 0.0;
    const double f1 = lineWidth != 0 ? static_cast<double>(before + advance) / lineWidth : 0.0;
    out[0] = FontDraw_Merge(c1, c2, f0);
    out[1] = FontDraw_Merge(c1, c2, f1);
    out[2] = FontDraw_Merge(c4, c3, f1);
    out[3] = FontDraw_Merge(c4, c3, f0);
}

} // namespace

// Glyph quads of a font with a texture; angle in degrees (rotated only from
// 0.001 up).
static void FontDraw_Quads(CFontZQ* font, float x, float y, const char16_t* line, float hs, float vs, float angle,
                           uint32_t colour, double alpha)
{
    const int32_t pageIndex = font->GetTexturePage();
    STexturePage* page = FontDraw_Page(pageIndex);
    if (page == nullptr) return;
    const STexturePageItem* item = font->pageItem;
    const float e = font->edgeOffset;
    const bool rotated = std::fabs(angle) >= 0.001f;
    const float r = angle * kFontDegreesToRadians;
    const float ax = rotated ? hs * std::cos(r) : hs, ay = rotated ? -hs * std::sin(r) : 0.0f;
    const float dx = rotated ? vs * std::sin(r) : 0.0f, dy = rotated ? vs * std::cos(r) : vs;
    uint32_t colours[4];
    const uint32_t argb = Colour_ToARGB(colour, alpha);
    for (int i = 0; i < 4; ++i) colours[i] = g_CornerIdEnabled ? ((argb & ~0x10001u) | kFontCornerBits[i]) : argb;
    const float z = g_Depth2D;
    float px = x, py = y;
    for (const char16_t* p = line; *p != 0; ++p) {
        const SFontGlyph* g = font->FindGlyph(*p);
        if (g == nullptr) continue;
        // A file font whose cells are too large for any cache texture has
        // nowhere to put the glyph: it only moves the pen.
        if (g->x < 0 && g->y < 0) {
            px += g->shift * ax;
            py += g->shift * ay;
            continue;
        }
        const float w = g->width, h = g->height, off = g->offset;
        float cx[4], cy[4];   // top-left, top-right, bottom-right, bottom-left
        if (rotated) {
            cx[0] = px + off * ax;
            cy[0] = py + off * ay;
            cx[1] = cx[0] + w * ax;
            cy[1] = cy[0] + w * ay;
            cx[2] = cx[1] + h * dx;
            cy[2] = cy[1] + h * dy;
            cx[3] = cx[0] + h * dx;
            cy[3] = cy[0] + h * dy;
            for (int k = 0; k < 2; ++k) {
                cx[k] -= e;
                cy[k] -= e;
                cx[k + 2] += e;
                cy[k + 2] += e;
            }
        } else {
            const float left = px + off * hs - e, right = px + off * hs + w * hs + e;
            const float top = py - e, bottom = py + h * vs + e;
            cx[0] = cx[3] = left;
            cx[1] = cx[2] = right;
            cy[0] = cy[1] = top;
            cy[2] = cy[3] = bottom;
        }
        float u0, v0, u1, v1;
        if (item != nullptr) {
            u0 = (item->sourceX + g->x - e) * page->texelWidth;
            u1 = (item->sourceX + g->x + w + e) * page->texelWidth;
            v0 = (item->sourceY + g->y - e) * page->texelHeight;
            v1 = (item->sourceY + g->y + h + e) * page->texelHeight;
        } else {
            u0 = g->x * page->texelWidth;
            u1 = (g->x + w) * page->texelWidth;
            v0 = g->y * page->texelHeight;
            v1 = (g->y + h) * page->texelHeight;
        }
        auto* v = static_cast<SFontVertex*>(Batch_AllocVertices(D3DPT_TRIANGLELIST, page->texture, 24, 6));
        if (v == nullptr) return;
        const float us[4] = {u0, u1, u1, u0}, vs4[4] = {v0, v0, v1, v1};
        static constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0};
        for (int i = 0; i < 6; ++i) {
            const int k = kOrder[i];
            v[i] = SFontVertex{cx[k], cy[k], z, colours[k], us[k], vs4[k]};
        }
        px += g->shift * ax;
        py += g->shift * ay;
    }
}

void CFontZQ::DrawSpriteLine(float x, float y, const char16_t* line, float hs, float vs, float angle, bool coloured,
                             uint32_t colour, const uint32_t* corners, double alpha)
{
    const CSprite* s = Sprite_ByIndex(sprite);
    if (s == nullptr) return;
    const bool rotated = std::fabs(angle) >= 0.001f;
    const float r = angle * kFontDegreesToRadians;
    const float ax = rotated ? hs * std::cos(r) : hs, ay = rotated ? -hs * std::sin(r) : 0.0f;
    const float radians = rotated ? r : 0.0f;
    const int32_t lineWidth = coloured ? LineWidth(line) : 0;
    int32_t before = 0;
    float px = x, py = y;
    for (const char16_t* p = line; *p != 0; ++p) {
        const SFontGlyph* g = FindGlyph(*p);
        if (g == nullptr) continue;
        if (*p != 32) {
            const float gx = px + g->offset * ax, gy = py + g->offset * ay;
            if (coloured) {
                uint32_t c[4];
                FontDraw_Corners(corners[0], corners[1], corners[2], corners[3], before, g->shift, lineWidth, c);
                FontDraw_SpriteFrameGeneral(s, g->width, gx, gy, hs, vs, radians, c, alpha);
            } else {
                FontDraw_SpriteFrame(s, g->width, gx, gy, hs, vs, radians, colour, alpha);
            }
        }
        before += g->shift;
        px += g->shift * ax;
        py += g->shift * ay;
    }
}

void CFontZQ::DrawColouredGlyphs(float x, float y, const char16_t* line, float hs, float vs, float angle,
                                 bool transformed, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, double alpha)
{
    const float r = transformed ? angle * kFontDegreesToRadians : 0.0f;
    const float ax = hs * std::cos(r), ay = -hs * std::sin(r);
    const int32_t lineWidth = LineWidth(line);
    int32_t before = 0;
    float px = x, py = y;
    for (const char16_t* p = line; *p != 0; ++p) {
        const SFontGlyph* g = FindGlyph(*p);
        if (g == nullptr) continue;
        uint32_t c[4];
        FontDraw_Corners(c1, c2, c3, c4, before, g->shift, lineWidth, c);
        const float gx = px + g->offset * ax, gy = py + g->offset * ay;
        if (pageItem != nullptr)
            TPItem_DrawGeneral(pageItem, g->x, g->y, g->width, g->height, gx, gy, hs, vs, r, c[0], c[1], c[2], c[3],
                               alpha);
        else if (runtimeTexture >= 0 && g->x >= 0 && g->y >= 0)
            TexPage_DrawGeneral(runtimeTexture, g->x, g->y, g->width, g->height, gx, gy, transformed ? hs : 1.0f,
                                transformed ? vs : 1.0f, r, c[0], c[1], c[2], c[3], alpha);
        before += g->shift;
        px += g->shift * ax;
        py += g->shift * ay;
    }
}

void CFontZQ::DrawLine(float x, float y, const char16_t* line, uint32_t colour, double alpha)
{
    if (line == nullptr) return;
    if (sprite >= 0)
        DrawSpriteLine(x, y, line, scaleX, scaleY, 0.0f, false, colour, nullptr, alpha);
    else
        FontDraw_Quads(this, x, y, line, scaleX, scaleY, 0.0f, colour, alpha);
}

void CFontZQ::DrawLineTransformed(float x, float y, const char16_t* line, float xscale, float yscale, float angle,
                                  uint32_t colour, double alpha)
{
    if (line == nullptr) return;
    if (sprite >= 0)
        DrawSpriteLine(x, y, line, xscale, yscale, angle, false, colour, nullptr, alpha);
    else
        FontDraw_Quads(this, x, y, line, xscale, yscale, angle, colour, alpha);
}

void CFontZQ::DrawLineColoured(float x, float y, const char16_t* line, uint32_t c1, uint32_t c2, uint32_t c3,
                               uint32_t c4, double alpha)
{
    if (line == nullptr) return;
    if (sprite >= 0) {
        const uint32_t corners[4] = {c1, c2, c3, c4};
        DrawSpriteLine(x, y, line, scaleX, scaleY, 0.0f, true, 0, corners, alpha);
    } else {
        DrawColouredGlyphs(x, y, line, scaleX, scaleY, 0.0f, false, c1, c2, c3, c4, alpha);
    }
}

void CFontZQ::DrawLineTransformedColoured(float x, float y, const char16_t* line, float xscale, float yscale,
                                          float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                          double alpha)
{
    if (line == nullptr) return;
    if (sprite >= 0) {
        const uint32_t corners[4] = {c1, c2, c3, c4};
        DrawSpriteLine(x, y, line, xscale, yscale, angle, true, 0, corners, alpha);
    } else {
        DrawColouredGlyphs(x, y, line, xscale, yscale, angle, true, c1, c2, c3, c4, alpha);
    }
}
