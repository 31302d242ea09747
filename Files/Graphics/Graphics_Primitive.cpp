// 2D primitives and the user primitive: every shape writes its vertices
// straight into the vertex batch.
#include <cmath>
#include <cstring>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Port/D3D9/D3D9.h"

SUserPrimitive g_UserPrimitive = {0, -1, nullptr, 1, 1, 0, {}};

namespace {

struct SPrimV16 {
    float x, y, z;
    uint32_t colour;
};
static_assert(sizeof(SPrimV16) == 16);
static_assert(sizeof(SUserVertex) == 24);

SPrimV16* Prim_Alloc16(int type, int n)
{
    return static_cast<SPrimV16*>(Batch_AllocVertices(type, nullptr, 16, n));
}

SUserVertex* Prim_Alloc24(int type, int n)
{
    return static_cast<SUserVertex*>(Batch_AllocVertices(type, nullptr, 24, n));
}

void Prim_Set(SPrimV16* v, float x, float y, uint32_t colour) { *v = SPrimV16{x, y, g_Depth2D, colour}; }
void Prim_Set(SUserVertex* v, float x, float y, uint32_t colour) { *v = SUserVertex{x, y, g_Depth2D, colour, 0.0f, 0.0f}; }

uint32_t Prim_Vertex(uint32_t scriptColour) { return Colour_ToVertexColour(scriptColour, g_DrawState.alpha); }

void Prim_Sort(float* a, float* b)
{
    if (*a > *b) {
        const float t = *a;
        *a = *b;
        *b = t;
    }
}

// A whole-numbered edge is nudged so that it still covers its last pixel.
float Prim_Nudge(float edge) { return std::floor(edge) == edge ? edge + 0.01f : edge; }

} // namespace

// ---- Points and lines --------------------------------------------------------------------

void Draw_PointColour(float x, float y, uint32_t colour)
{
    Prim_Set(Prim_Alloc16(D3DPT_POINTLIST, 1), x + g_DrawState.offsetX, y + g_DrawState.offsetY, Prim_Vertex(colour));
}

void Draw_Point(float x, float y)
{
    Prim_Set(Prim_Alloc16(D3DPT_POINTLIST, 1), x + g_DrawState.offsetX, y + g_DrawState.offsetY, g_DrawState.colour);
}

namespace {
void Prim_Line(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2)
{
    SPrimV16* v = Prim_Alloc16(D3DPT_LINELIST, 2);
    Prim_Set(&v[0], x1 + g_DrawState.offsetX, y1 + g_DrawState.offsetY, c1);
    Prim_Set(&v[1], x2 + g_DrawState.offsetX, y2 + g_DrawState.offsetY, c2);
}

void Prim_WideLine(float x1, float y1, float x2, float y2, float width, uint32_t c1, uint32_t c2)
{
    const float X1 = x1 + g_DrawState.offsetX, Y1 = y1 + g_DrawState.offsetY;
    const float X2 = x2 + g_DrawState.offsetX, Y2 = y2 + g_DrawState.offsetY;
    const float L = std::sqrt((X2 - X1) * (X2 - X1) + (Y2 - Y1) * (Y2 - Y1));
    // A line without length has no direction to widen along.
    if (L == 0.0f) return;
    const float h = width * 0.5f;
    const float px = (X2 - X1) * h / L, py = (Y2 - Y1) * h / L;
    SPrimV16* v = Prim_Alloc16(D3DPT_TRIANGLEFAN, 4);
    Prim_Set(&v[0], X1 - py, Y1 + px, c1);
    Prim_Set(&v[1], X2 - py, Y2 + px, c2);
    Prim_Set(&v[2], X2 + py, Y2 - px, c2);
    Prim_Set(&v[3], X1 + py, Y1 - px, c1);
}
} // namespace

void Draw_Line(float x1, float y1, float x2, float y2)
{
    Prim_Line(x1, y1, x2, y2, g_DrawState.colour, g_DrawState.colour);
}

void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2)
{
    Prim_Line(x1, y1, x2, y2, Prim_Vertex(c1), Prim_Vertex(c2));
}

void Draw_LineWidth(float x1, float y1, float x2, float y2, float width)
{
    Prim_WideLine(x1, y1, x2, y2, width, g_DrawState.colour, g_DrawState.colour);
}

void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t c1, uint32_t c2)
{
    Prim_WideLine(x1, y1, x2, y2, width, Prim_Vertex(c1), Prim_Vertex(c2));
}

// ---- Triangles and rectangles -------------------------------------------------------------

namespace {
void Prim_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2, uint32_t c3,
                   bool outline)
{
    if (outline) {
        SUserVertex* v = Prim_Alloc24(D3DPT_LINESTRIP, 4);
        Prim_Set(&v[0], x1, y1, c1);
        Prim_Set(&v[1], x2, y2, c2);
        Prim_Set(&v[2], x3, y3, c3);
        Prim_Set(&v[3], x1, y1, c1);
    } else {
        SUserVertex* v = Prim_Alloc24(D3DPT_TRIANGLELIST, 3);
        Prim_Set(&v[0], x1, y1, c1);
        Prim_Set(&v[1], x2, y2, c2);
        Prim_Set(&v[2], x3, y3, c3);
    }
}

void Prim_Rectangle(float x1, float y1, float x2, float y2, bool outline, uint32_t colour)
{
    Prim_Sort(&x1, &x2);
    Prim_Sort(&y1, &y2);
    const float X2 = x2 + g_DrawState.offsetX, Y2 = y2 + g_DrawState.offsetY;
    if (outline) {
        const float X1 = x1 + g_DrawState.offsetX, Y1 = y1 + g_DrawState.offsetY;
        const float xs[5] = {X1, X2, X2, X1, X1}, ys[5] = {Y1, Y1, Y2, Y2, Y1};
        SUserVertex* v = Prim_Alloc24(D3DPT_LINESTRIP, 5);
        for (int i = 0; i < 5; ++i) Prim_Set(&v[i], xs[i], ys[i], colour);
        // The corners again as points: line strips leave out their last pixel.
        v = Prim_Alloc24(D3DPT_POINTLIST, 4);
        for (int i = 0; i < 4; ++i) Prim_Set(&v[i], xs[i], ys[i], colour);
        return;
    }
    const float xs[6] = {x1, X2, X2, X2, x1, x1}, ys[6] = {y1, y1, Y2, Y2, Y2, y1};
    SUserVertex* v = Prim_Alloc24(D3DPT_TRIANGLELIST, 6);
    for (int i = 0; i < 6; ++i) Prim_Set(&v[i], xs[i], ys[i], colour);
}

// Corner colours are vertex colours.
void Prim_RectangleColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                          bool outline)
{
    x2 += g_DrawState.offsetX;
    y2 += g_DrawState.offsetY;
    Prim_Sort(&x1, &x2);
    Prim_Sort(&y1, &y2);
    x2 = Prim_Nudge(x2);
    y2 = Prim_Nudge(y2);
    SUserVertex* v = Prim_Alloc24(outline ? D3DPT_LINESTRIP : D3DPT_TRIANGLEFAN, 5);
    Prim_Set(&v[0], x1, y1, c1);
    Prim_Set(&v[1], x2, y1, c2);
    Prim_Set(&v[2], x2, y2, c3);
    Prim_Set(&v[3], x1, y2, c4);
    Prim_Set(&v[4], x1, y1, c1);
}
} // namespace

void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline)
{
    const uint32_t c = g_DrawState.colour;
    Prim_Triangle(x1, y1, x2, y2, x3, y3, c, c, c, outline);
}

void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t c1, uint32_t c2,
                         uint32_t c3, bool outline)
{
    Prim_Triangle(x1, y1, x2, y2, x3, y3, Prim_Vertex(c1), Prim_Vertex(c2), Prim_Vertex(c3), outline);
}

void Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline)
{
    Prim_Rectangle(x1, y1, x2, y2, outline, g_DrawState.colour);
}

void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, uint32_t c3,
                          uint32_t c4, bool outline)
{
    Prim_RectangleColour(x1, y1, x2, y2, Prim_Vertex(c1), Prim_Vertex(c2), Prim_Vertex(c3), Prim_Vertex(c4),
                         outline);
}

// ---- Ellipses and rounded rectangles ------------------------------------------------------

void Draw_EllipseGeneral(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline)
{
    const float X1 = x1 + g_DrawState.offsetX, Y1 = y1 + g_DrawState.offsetY;
    const float X2 = x2 + g_DrawState.offsetX, Y2 = y2 + g_DrawState.offsetY;
    const float cx = (X1 + X2) / 2.0f, cy = (Y1 + Y2) / 2.0f;
    const float rx = std::fabs(X1 - X2) / 2.0f, ry = std::fabs(Y1 - Y2) / 2.0f;
    const int n = g_DrawState.segments;
    const float* cs = g_DrawState.cosTable;
    const float* sn = g_DrawState.sinTable;
    if (outline) {
        SPrimV16* v = Prim_Alloc16(D3DPT_LINESTRIP, n + 1);
        for (int i = 0; i <= n; ++i) Prim_Set(&v[i], cs[i] * rx + cx, sn[i] * ry + cy, edge);
        return;
    }
    SPrimV16* v = Prim_Alloc16(D3DPT_TRIANGLELIST, 3 * n);
    for (int i = 0; i < n; ++i) {
        Prim_Set(&v[3 * i], cx, cy, centre);
        Prim_Set(&v[3 * i + 1], cs[i] * rx + cx, sn[i] * ry + cy, edge);
        Prim_Set(&v[3 * i + 2], cs[i + 1] * rx + cx, sn[i + 1] * ry + cy, edge);
    }
}

void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline)
{
    Draw_EllipseGeneral(x1, y1, x2, y2, g_DrawState.colour, g_DrawState.colour, outline);
}

void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, bool outline)
{
    Draw_EllipseGeneral(x1, y1, x2, y2, Prim_Vertex(c1), Prim_Vertex(c2), outline);
}

void Draw_Circle(float x, float y, float r, bool outline) { Draw_Ellipse(x - r, y - r, x + r, y + r, outline); }

void Draw_CircleColour(float x, float y, float r, uint32_t c1, uint32_t c2, bool outline)
{
    Draw_EllipseColour(x - r, y - r, x + r, y + r, c1, c2, outline);
}

void Draw_RoundRectGeneral(float x1, float y1, float x2, float y2, float cornerW, float cornerH, uint32_t centre,
                           uint32_t edge, bool outline)
{
    const float X1 = x1 + g_DrawState.offsetX, Y1 = y1 + g_DrawState.offsetY;
    const float X2 = x2 + g_DrawState.offsetX, Y2 = y2 + g_DrawState.offsetY;
    const float cx = (X1 + X2) / 2.0f, cy = (Y1 + Y2) / 2.0f;
    const float W = std::fabs(X2 - X1), H = std::fabs(Y2 - Y1);
    if (cornerW > W) cornerW = W;
    if (cornerH > H) cornerH = H;
    const float E = W / 2.0f - cornerW / 2.0f, C = H / 2.0f - cornerH / 2.0f;
    const float rw = cornerW / 2.0f, rh = cornerH / 2.0f;
    const int n = g_DrawState.segments;
    const float* cs = g_DrawState.cosTable;
    const float* sn = g_DrawState.sinTable;
    SUserVertex* v = Prim_Alloc24(outline ? D3DPT_LINESTRIP : D3DPT_TRIANGLEFAN, n + 6);
    Prim_Set(&v[0], cx, cy, centre);
    // Four quarter arcs, each with both of its ends, around the corner centres.
    const float ccx[4] = {cx + E, cx - E, cx - E, cx + E}, ccy[4] = {cy + C, cy + C, cy - C, cy - C};
    int k = 1;
    for (int q = 0; q < 4; ++q)
        for (int i = q * n / 4; i <= (q + 1) * n / 4; ++i) Prim_Set(&v[k++], cs[i] * rw + ccx[q], sn[i] * rh + ccy[q], edge);
    v[k] = v[1];
    if (outline) v[0] = v[1];
}

namespace {
void Prim_RoundRect(float x1, float y1, float x2, float y2, float cornerW, float cornerH, uint32_t centre, uint32_t edge,
                    bool outline)
{
    Prim_Sort(&x1, &x2);
    Prim_Sort(&y1, &y2);
    Draw_RoundRectGeneral(x1, y1, Prim_Nudge(x2), Prim_Nudge(y2), cornerW, cornerH, centre, edge, outline);
}
} // namespace

void Draw_RoundRect(float x1, float y1, float x2, float y2, float cornerW, float cornerH, bool outline)
{
    Prim_RoundRect(x1, y1, x2, y2, cornerW, cornerH, g_DrawState.colour, g_DrawState.colour, outline);
}

void Draw_RoundRectColour(float x1, float y1, float x2, float y2, float cornerW, float cornerH, uint32_t c1,
                          uint32_t c2, bool outline)
{
    Prim_RoundRect(x1, y1, x2, y2, cornerW, cornerH, Prim_Vertex(c1), Prim_Vertex(c2), outline);
}

// ---- Arrows, buttons, health bars -----------------------------------------------------------

void Draw_Arrow(float x1, float y1, float x2, float y2, float size)
{
    const float L = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (L == 0.0f) return;
    if (size > L) size = L;
    Prim_Line(x1, y1, x2, y2, g_DrawState.colour, g_DrawState.colour);
    const float dx = size * (x2 - x1) / L, dy = size * (y2 - y1) / L;
    const float bx = x2 - dx, by = y2 - dy;
    SUserVertex* v = Prim_Alloc24(D3DPT_TRIANGLELIST, 3);
    Prim_Set(&v[0], bx - dy / 3.0f, by + dx / 3.0f, g_DrawState.colour);
    Prim_Set(&v[1], x2, y2, g_DrawState.colour);
    Prim_Set(&v[2], bx + dy / 3.0f, by - dx / 3.0f, g_DrawState.colour);
}

void Draw_Button(float x1, float y1, float x2, float y2, bool up)
{
    const uint32_t white = Prim_Vertex(0xFFFFFF), grey = Prim_Vertex(0x808080);
    const uint32_t light = up ? white : grey, dark = up ? grey : white;
    SUserVertex* v = Prim_Alloc24(D3DPT_TRIANGLELIST, 3);
    Prim_Set(&v[0], x1, y1, light);
    Prim_Set(&v[1], x2, y1, light);
    Prim_Set(&v[2], x1, y2, light);
    v = Prim_Alloc24(D3DPT_TRIANGLELIST, 3);
    Prim_Set(&v[0], x1, y2, dark);
    Prim_Set(&v[1], x2, y1, dark);
    Prim_Set(&v[2], x2, y2, dark);
    // The face is inset by 2 towards the inside, whichever way round the corners are.
    const float ix = x1 <= x2 ? 2.0f : -2.0f, iy = y1 <= y2 ? 2.0f : -2.0f;
    Prim_Rectangle(x1 + ix, y1 + iy, x2 - ix, y2 - iy, false, g_DrawState.colour);
}

void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minColour,
                    uint32_t midColour, uint32_t maxColour, int direction, bool showBack, bool showBorder)
{
    const uint32_t black = Prim_Vertex(0);
    if (showBack) {
        const uint32_t b = Prim_Vertex(back);
        Prim_RectangleColour(x1, y1, x2, y2, b, b, b, b, false);
        if (showBorder) Prim_RectangleColour(x1, y1, x2, y2, black, black, black, black, true);
    }
    if (amount < 0.0f) amount = 0.0f;
    if (amount > 100.0f) amount = 100.0f;
    if (amount == 0.0f) return;
    const float f = amount / 100.0f;
    switch (direction) {
    case 1: x1 = x2 - (x2 - x1) * f; break;
    case 2: y2 = y1 + (y2 - y1) * f; break;
    case 3: y1 = y2 - (y2 - y1) * f; break;
    default: x2 = x1 + (x2 - x1) * f; break;
    }
    const uint32_t mixed = amount > 50.0f ? Colour_Merge(midColour, maxColour, (amount - 50.0f) / 50.0f)
                                          : Colour_Merge(minColour, midColour, amount / 50.0f);
    const uint32_t c = Prim_Vertex(mixed);
    Prim_RectangleColour(x1, y1, x2, y2, c, c, c, c, false);
    if (showBorder) Prim_RectangleColour(x1, y1, x2, y2, black, black, black, black, true);
}

// ---- The user primitive ---------------------------------------------------------------------

void Primitive_BeginTexture(int type, int64_t texture)
{
    SUserPrimitive& p = g_UserPrimitive;
    p.count = 0;
    p.type = type;
    p.texture = -1;
    p.item = nullptr;
    p.pageWidth = p.pageHeight = 1;
    if (texture == -1) return;
    if (texture >= 0 && texture <= 16384 && TexPage_Exists(static_cast<int>(texture))) {
        p.texture = texture;
        return;
    }
    // Anything else must be a texture page item handle the table knows,
    // whose page exists.
    const STexturePageItem* item = (texture < 0 || texture > 16384) ? TPItem_FromHandle(texture) : nullptr;
    SD3DTexture* pageTexture = item ? TexPage_GetTexture(item->page) : nullptr;
    if (!item || !TexPage_Exists(item->page) || !pageTexture) {
        p.type = 0;   // nothing is drawn if the game goes on
        Script_RaiseError("Illegal texture supplied.");
        return;
    }
    p.item = item;
    p.texture = item->page;
    p.pageWidth = Texture_GetWidth(pageTexture);
    p.pageHeight = Texture_GetHeight(pageTexture);
}

void Primitive_Begin(int32_t kind, int32_t texture) { Primitive_BeginTexture(kind, texture); }

namespace {
void Prim_UserVertex(float x, float y, uint32_t colour, float u, float v, bool mapped)
{
    SUserPrimitive& p = g_UserPrimitive;
    if (p.count >= USER_PRIMITIVE_CAPACITY) return;
    if (mapped && p.item) {
        u = (static_cast<float>(p.item->sourceX) + u * static_cast<float>(p.item->targetWidth)) /
            static_cast<float>(p.pageWidth);
        v = (static_cast<float>(p.item->sourceY) + v * static_cast<float>(p.item->targetHeight)) /
            static_cast<float>(p.pageHeight);
    }
    p.vertices[p.count++] = SUserVertex{x, y, g_Depth2D, colour, u, v};
}
} // namespace

void Primitive_AddVertex(float x, float y) { Prim_UserVertex(x, y, g_DrawState.colour, 0.0f, 0.0f, false); }

void Primitive_AddVertexColour(float x, float y, uint32_t colour, double alpha)
{
    Prim_UserVertex(x, y, Colour_ToVertexColour(colour, Colour_AlphaToByte(alpha)), 0.0f, 0.0f, false);
}

void Primitive_AddVertexTexture(float x, float y, float u, float v)
{
    Prim_UserVertex(x, y, g_DrawState.colour, u, v, true);
}

void Primitive_AddVertexTextureColour(float x, float y, float u, float v, uint32_t colour, double alpha)
{
    Prim_UserVertex(x, y, Colour_ToVertexColour(colour, Colour_AlphaToByte(alpha)), u, v, true);
}

int Primitive_WholeVertices(int type, int count)
{
    switch (type) {
    case D3DPT_POINTLIST: return count;
    case D3DPT_LINELIST: return count >= 2 ? count / 2 * 2 : 0;
    case D3DPT_LINESTRIP: return count >= 2 ? count : 0;
    case D3DPT_TRIANGLELIST: return count >= 3 ? count / 3 * 3 : 0;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return count >= 3 ? count : 0;
    default: return 0;
    }
}

void Primitive_End()
{
    const SUserPrimitive& p = g_UserPrimitive;
    const int used = Primitive_WholeVertices(p.type, p.count);
    if (used <= 0) return;
    SD3DTexture* texture = nullptr;
    if (p.texture >= 0 && TexPage_Exists(static_cast<int>(p.texture))) texture = TexPage_GetTexture(static_cast<int>(p.texture));
    void* out = Batch_AllocVertices(p.type, texture, 24, used);
    std::memcpy(out, p.vertices, sizeof(SUserVertex) * static_cast<size_t>(used));
}
