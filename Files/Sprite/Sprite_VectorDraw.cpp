// Drawing vector sprite frames: the world transform of a frame, the clip
// layers (drawn into the stencil buffer, which then limits the objects
// above them), the colour transform of each object, gradient and bitmap
// texture coordinates and the anti-aliasing fringes along shape edges.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Vector.h"
#include "Port/D3D9/D3D9.h"

namespace {

constexpr float kTwipsPerPixel = 20.0f;
constexpr float kGradientSpan = 1.0f / 32768.0f;
constexpr size_t kMaxVertices = 65536;

struct SVectorVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(SVectorVertex) == 24);

// The render states a frame changes, kept to be put back afterwards.
struct SVectorSavedStates {
    static constexpr int kStates[] = {RS_STENCILREF, RS_STENCILENABLE, RS_STENCILFUNC, RS_STENCILPASS,
                                      RS_COLORWRITEENABLE, RS_ZWRITEENABLE};
    uint32_t states[std::size(kStates)];
    uint32_t addressU, addressV;

    SVectorSavedStates()
    {
        for (size_t i = 0; i < std::size(kStates); ++i) states[i] = g_StateCache.GetState(kStates[i]);
        addressU = g_StateCache.GetSamplerState(0, 2);
        addressV = g_StateCache.GetSamplerState(0, 3);
    }
    ~SVectorSavedStates()
    {
        for (size_t i = 0; i < std::size(kStates); ++i) g_StateCache.SetState(kStates[i], states[i]);
        g_StateCache.SetSamplerState(0, 2, addressU);
        g_StateCache.SetSamplerState(0, 3, addressV);
    }
    SVectorSavedStates(const SVectorSavedStates&) = delete;
    SVectorSavedStates& operator=(const SVectorSavedStates&) = delete;

    uint32_t Saved(int state) const
    {
        for (size_t i = 0; i < std::size(kStates); ++i)
            if (kStates[i] == state) return states[i];
        return 0;
    }
};

// A 6-word placement (a, c, tx, b, d, ty) as a row-vector matrix.
SMatrix VectorDraw_Placement(const float m[6])
{
    SMatrix out = Matrix_Identity();
    out.m[0][0] = m[0];
    out.m[1][0] = m[1];
    out.m[3][0] = m[2];
    out.m[0][1] = m[3];
    out.m[1][1] = m[4];
    out.m[3][1] = m[5];
    return out;
}

uint32_t VectorDraw_Channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFFu; }

// Channels in the order of the object's terms: red, green, blue, alpha.
constexpr int kShift[4] = {16, 8, 0, 24};

uint32_t VectorDraw_Pack(const int32_t channel[4])
{
    uint32_t out = 0;
    for (int i = 0; i < 4; ++i) out |= static_cast<uint32_t>(std::clamp(channel[i], 0, 255)) << kShift[i];
    return out;
}

// The colour of a fill or line after the object's colour transform: a
// solid style mixes its own colour with the draw colour, textured styles
// take the draw colour (their texture gives the rest).
uint32_t VectorDraw_Colour(const SVectorObject& o, bool solid, uint32_t style, uint32_t draw, const int32_t add[4])
{
    int32_t channel[4];
    for (int i = 0; i < 4; ++i) {
        const int32_t d = static_cast<int32_t>(VectorDraw_Channel(draw, kShift[i]));
        if (solid) {
            const int32_t s = static_cast<int32_t>(VectorDraw_Channel(style, kShift[i]));
            channel[i] = add[i] + o.multiply[i] * (s * d / 256) / 256;
        } else {
            channel[i] = add[i] + d * o.multiply[i] / 256;
        }
    }
    return VectorDraw_Pack(channel);
}

// What one fill or line of a subshape draws with.
struct SVectorPaint {
    SD3DTexture* texture = nullptr;
    bool solid = true;
    bool clamp = true;
    uint32_t colour = 0xFFFFFFFFu;
    const float* fillMatrix = nullptr;   // texture space of gradient and bitmap fills
    float uScale = 1.0f, vScale = 1.0f, uOffset = 0.0f, vOffset = 0.0f;
};

// The paint of a fill style; false when the style draws nothing (an empty
// style, a gradient without texture, a bitmap that did not decode).
bool VectorDraw_FillPaint(const CSprite& sprite, const SVectorFillStyle& f, SVectorPaint* paint)
{
    switch (f.type) {
    case 1:
        paint->texture = g_WhiteTexture;
        paint->solid = true;
        paint->colour = f.colour;
        return true;
    case 2:
        if (f.texture < 0 || (paint->texture = TexPage_GetTexture(f.texture)) == nullptr) return false;
        paint->solid = false;
        paint->clamp = true;
        paint->fillMatrix = f.matrix;
        paint->uScale = paint->vScale = kGradientSpan;
        paint->uOffset = paint->vOffset = 0.5f;
        return true;
    case 3: {
        if (f.bitmapCharacter < 0 || f.bitmapCharacter >= sprite.vectorCharacterCount) return false;
        const SVectorCharacter& b = sprite.vectorCharacters[f.bitmapCharacter];
        if (b.kind != 2 || b.texture < 0 || b.width <= 0 || b.height <= 0) return false;
        if ((paint->texture = TexPage_GetTexture(b.texture)) == nullptr) return false;
        paint->solid = false;
        paint->clamp = f.bitmapMode == 1 || f.bitmapMode == 3;
        paint->fillMatrix = f.matrix;
        // A texture larger than its picture (sizes are rounded up to powers
        // of two) holds the picture in its top-left part.
        paint->uScale = TexPage_GetUsedWidth(b.texture) / static_cast<float>(b.width);
        paint->vScale = TexPage_GetUsedHeight(b.texture) / static_cast<float>(b.height);
        return true;
    }
    default: return false;
    }
}

class CVectorObjectDraw {
public:
    CVectorObjectDraw(const SVectorObject& o, const SMatrix& m, uint32_t draw, float fringe, bool antialias)
        : object(o), matrix(m), drawColour(draw), fringeFactor(fringe), antialias(antialias)
    {
        // The fringe's outer edge: the draw colour with alpha 0, and the
        // object's add terms without the blue one.
        std::copy(std::begin(o.add), std::end(o.add), outerAdd);
        outerAdd[2] = 0;
    }

    // Draws one fill or line; the count of triangles drawn.
    int Draw(const SVectorPaint& paint, const std::vector<float>& vertices, const std::vector<uint16_t>& triangles,
             const std::vector<uint16_t>& edges, const std::vector<float>& offsets)
    {
        const size_t count = std::min(vertices.size() / 2, kMaxVertices);
        if (triangles.empty() || count == 0) return 0;
        const uint32_t inner = VectorDraw_Colour(object, paint.solid, paint.colour, drawColour, object.add);
        const bool fringes = antialias && !edges.empty();
        uint32_t outer = 0;
        if (fringes) {
            const uint32_t fadedDraw = drawColour & 0x00FFFFFFu;
            outer = VectorDraw_Colour(object, paint.solid, paint.colour, fadedDraw, outerAdd);
        }
        if (!paint.solid) {
            const uint32_t mode = paint.clamp ? 1u : 0u;
            g_StateCache.SetSamplerState(0, 2, mode);
            g_StateCache.SetSamplerState(0, 3, mode);
        }
        Transform(paint, vertices.data(), count, nullptr, &points);
        int drawn = 0;
        if (fringes) {
            Transform(paint, vertices.data(), std::min(count, offsets.size() / 2), offsets.data(), &outerPoints);
            const size_t pairs = edges.size() / 2;
            const int n = static_cast<int>(pairs * 6);
            auto* v = static_cast<SVectorVertex*>(
                Batch_AllocVertices(D3DPT_TRIANGLELIST, paint.texture, sizeof(SVectorVertex), n));
            for (size_t e = 0; e < pairs; ++e) {
                const uint16_t a = edges[2 * e], b = edges[2 * e + 1];
                if (a >= outerPoints.size() || b >= outerPoints.size()) {
                    // Not reachable with checked data; keeps the run whole.
                    for (int k = 0; k < 6; ++k) v[k] = SVectorVertex{};
                } else {
                    v[0] = Vertex(points[a], inner);
                    v[1] = Vertex(points[b], inner);
                    v[2] = Vertex(outerPoints[a], outer);
                    v[3] = Vertex(outerPoints[a], outer);
                    v[4] = Vertex(points[b], inner);
                    v[5] = Vertex(outerPoints[b], outer);
                }
                v += 6;
            }
            drawn += static_cast<int>(pairs * 2);
        }
        const size_t indexes = triangles.size() / 3 * 3;
        auto* v = static_cast<SVectorVertex*>(
            Batch_AllocVertices(D3DPT_TRIANGLELIST, paint.texture, sizeof(SVectorVertex), static_cast<int>(indexes)));
        for (size_t i = 0; i < indexes; ++i) {
            const uint16_t k = triangles[i];
            v[i] = k < points.size() ? Vertex(points[k], inner) : SVectorVertex{};
        }
        return drawn + static_cast<int>(indexes / 3);
    }

private:
    struct SPoint {
        float x, y, u, v;
    };

    SVectorVertex Vertex(const SPoint& p, uint32_t colour) const { return {p.x, p.y, g_Depth2D, colour, p.u, p.v}; }

    // Shape-space points (moved out along their fringe offsets when given)
    // to room positions and texture coordinates.
    void Transform(const SVectorPaint& paint, const float* xy, size_t count, const float* offsets,
                   std::vector<SPoint>* out) const
    {
        out->resize(count);
        const float* f = paint.fillMatrix;
        for (size_t i = 0; i < count; ++i) {
            float x = xy[2 * i], y = xy[2 * i + 1];
            if (offsets != nullptr) {
                x += fringeFactor * offsets[2 * i];
                y += fringeFactor * offsets[2 * i + 1];
            }
            SPoint& p = (*out)[i];
            p.x = x * matrix.m[0][0] + y * matrix.m[1][0] + matrix.m[3][0];
            p.y = x * matrix.m[0][1] + y * matrix.m[1][1] + matrix.m[3][1];
            if (f != nullptr) {
                p.u = (f[0] * x + f[1] * y + f[2]) * paint.uScale + paint.uOffset;
                p.v = (f[3] * x + f[4] * y + f[5]) * paint.vScale + paint.vOffset;
            } else {
                p.u = p.v = 0.0f;
            }
        }
    }

    const SVectorObject& object;
    const SMatrix& matrix;
    uint32_t drawColour;
    float fringeFactor;
    bool antialias;
    int32_t outerAdd[4];
    std::vector<SPoint> points;
    std::vector<SPoint> outerPoints;
};

// The fringe width in shape units: the anti-aliasing level over half the
// larger screen length of the object's unit axes.
float VectorDraw_FringeFactor(const SMatrix& objectWorld)
{
    SMatrix wv, wvp;
    Matrix_Multiply(&wv, objectWorld, g_Matrices[MATRIX_VIEW]);
    Matrix_Multiply(&wvp, wv, g_Matrices[MATRIX_PROJECTION]);
    const float halfW = 0.5f * static_cast<float>(g_ViewportW), halfH = 0.5f * static_cast<float>(g_ViewportH);
    float scale = 0.0f;
    for (int axis = 0; axis < 2; ++axis) {
        const float dx = wvp.m[axis][0] * halfW, dy = wvp.m[axis][1] * halfH;
        scale = std::max(scale, std::sqrt(dx * dx + dy * dy));
    }
    return scale > 0.0f ? g_SwfAntialiasLevel / (0.5f * scale) : g_SwfAntialiasLevel;
}

void VectorDraw_StencilForShape(uint32_t pass)
{
    g_StateCache.SetState(RS_STENCILENABLE, 1);
    g_StateCache.SetState(RS_STENCILFUNC, D3DCMP_ALWAYS);
    g_StateCache.SetState(RS_STENCILPASS, pass);
    g_StateCache.SetState(RS_COLORWRITEENABLE, 0);
    g_StateCache.SetState(RS_ZWRITEENABLE, 0);
}

void VectorDraw_StencilForObjects(const SVectorSavedStates& saved, size_t layers)
{
    g_StateCache.SetState(RS_STENCILREF, static_cast<uint32_t>(layers));
    g_StateCache.SetState(RS_STENCILFUNC, D3DCMP_EQUAL);
    g_StateCache.SetState(RS_STENCILPASS, D3DSTENCILOP_KEEP);
    g_StateCache.SetState(RS_COLORWRITEENABLE, saved.Saved(RS_COLORWRITEENABLE));
    g_StateCache.SetState(RS_ZWRITEENABLE, saved.Saved(RS_ZWRITEENABLE));
}

} // namespace

float Sprite_WrapOffset(float a, float b)
{
    if (b <= 0.0f) return a;
    const float c = a / b;
    return (c - std::floor(c)) * b;
}

int CSprite::DrawVectorObject(const SVectorObject& object, const SMatrix& world, uint32_t drawColour,
                              bool antialias) const
{
    if (!object.present || object.character < 0 || object.character >= vectorCharacterCount) return 0;
    const SVectorCharacter& c = vectorCharacters[object.character];
    if (c.kind != 1) return 0;
    SMatrix m;
    Matrix_Multiply(&m, VectorDraw_Placement(object.matrix), world);
    const float fringe = antialias ? VectorDraw_FringeFactor(m) : 0.0f;
    CVectorObjectDraw draw(object, m, drawColour, fringe, antialias);
    int triangles = 0;
    for (const SVectorStyleGroup& g : c.groups)
        for (const SVectorSubshape& s : g.subshapes) {
            SVectorPaint paint;
            if (s.fillStyle >= 0 && static_cast<size_t>(s.fillStyle) < g.fills.size() && !s.fillTriangles.empty() &&
                VectorDraw_FillPaint(*this, g.fills[static_cast<size_t>(s.fillStyle)], &paint))
                triangles += draw.Draw(paint, s.fillVertices, s.fillTriangles, s.fillFringeEdges, s.fillFringeOffsets);
            if (s.lineStyle >= 0 && static_cast<size_t>(s.lineStyle) < g.lineColours.size() &&
                !s.lineTriangles.empty()) {
                SVectorPaint line;
                line.texture = g_WhiteTexture;
                line.colour = g.lineColours[static_cast<size_t>(s.lineStyle)];
                triangles += draw.Draw(line, s.lineVertices, s.lineTriangles, s.lineFringeEdges, s.lineFringeOffsets);
            }
        }
    return triangles;
}

void CSprite::DrawVectorFrame(int32_t frame, float xOriginArg, float yOriginArg, float x, float y, float xscale,
                              float yscale, float angle, uint32_t colour, double alpha) const
{
    if (vectorCharacters == nullptr || vectorTimeline == nullptr || vectorTimeline->frames.empty()) return;
    const int32_t frames = static_cast<int32_t>(vectorTimeline->frames.size());
    const SVectorFrame& f = vectorTimeline->frames[static_cast<size_t>(WrapIndex(frame, frames))];
    const SVectorSavedStates saved;

    SMatrix world, step, t;
    Matrix_BuildTranslation(&world, -kTwipsPerPixel * xOriginArg, -kTwipsPerPixel * yOriginArg, 0.0f);
    Matrix_BuildScaling(&step, xscale / kTwipsPerPixel, yscale / kTwipsPerPixel, 1.0f);
    Matrix_Multiply(&t, world, step);
    Matrix_BuildRotationZ(&step, angle);
    Matrix_Multiply(&world, t, step);
    Matrix_BuildTranslation(&step, x, y, 0.0f);
    Matrix_Multiply(&t, world, step);
    world = t;
    const uint32_t drawColour = Colour_ToARGB(colour, alpha);

    // Clip layers still active, each ending above its clip depth.
    std::vector<const SVectorObject*> clips;
    auto endClip = [&]() {
        VectorDraw_StencilForShape(D3DSTENCILOP_DECR);
        DrawVectorObject(*clips.back(), world, drawColour, false);
        clips.pop_back();
        VectorDraw_StencilForObjects(saved, clips.size());
    };
    for (const SVectorObject& o : f.objects) {
        while (!clips.empty() && clips.back()->clipDepth < o.depth) endClip();
        if (o.clipDepth > 0) {
            VectorDraw_StencilForShape(D3DSTENCILOP_INCR);
            DrawVectorObject(o, world, drawColour, false);
            clips.push_back(&o);
            VectorDraw_StencilForObjects(saved, clips.size());
            continue;
        }
        if (clips.empty()) g_StateCache.SetState(RS_STENCILENABLE, 0);
        DrawVectorObject(o, world, drawColour, g_SwfAntialias && clips.empty());
    }
    while (!clips.empty()) endClip();
}

void CSprite::DrawVectorTiled(int32_t frame, float x, float y, float xscale, float yscale, float left, float top,
                              float areaWidth, float areaHeight, uint32_t colour, double alpha) const
{
    if (xscale == 0.0f || yscale == 0.0f) return;
    const float tw = std::fabs(xscale) * static_cast<float>(width), th = std::fabs(yscale) * static_cast<float>(height);
    if (!(tw > 0.0f) || !(th > 0.0f)) return;
    float ox = static_cast<float>(xOrigin) * xscale, oy = static_cast<float>(yOrigin) * yscale;
    if (xscale < 0.0f) ox += tw;
    if (yscale < 0.0f) oy += th;
    float wx = Sprite_WrapOffset(x - left - ox, tw), wy = Sprite_WrapOffset(y - top - oy, th);
    if (wx > 0.0f) wx -= tw;
    if (wy > 0.0f) wy -= th;
    const float x0 = left + ox + wx, y0 = top + oy + wy;
    const int columns = static_cast<int>(std::ceil(areaWidth / tw)) + 1;
    const int rows = static_cast<int>(std::ceil(areaHeight / th)) + 1;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            DrawVectorFrame(frame, static_cast<float>(xOrigin), static_cast<float>(yOrigin),
                            x0 + static_cast<float>(j) * tw, y0 + static_cast<float>(i) * th, xscale, yscale, 0.0f,
                            colour, alpha);
}
