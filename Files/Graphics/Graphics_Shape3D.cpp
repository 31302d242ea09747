// 3D user primitives and the ready-made 3D shapes (block, cylinder, cone,
// ellipsoid, wall, floor). Vertices collect in one fixed buffer; a primitive
// that outgrows it is drawn and continued so that strips and fans stay
// connected.
#include <cmath>
#include <cstring>

#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Port/D3D9/D3D9.h"

namespace {

struct SShape3DVertex {
    float x, y, z;
    float nx, ny, nz;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(SShape3DVertex) == 36);

constexpr int SHAPE3D_CAPACITY = 1001;

struct SShape3DBuffer {
    SShape3DVertex vertices[SHAPE3D_CAPACITY];
    int count;
    int kind;
    int page;                        // texture page index, -1 for none
    const STexturePageItem* item;    // or null
    float pageWidth, pageHeight;
    int limit;
};

SShape3DBuffer g_shape3D = {{}, 0, 0, -1, nullptr, 1.0f, 1.0f, 0};

// Vertices after which the buffer is drawn and continued, by kind; lists
// break at whole primitives. Kinds beyond the table are never drawn and
// only need to stay inside the buffer.
int Shape3D_Limit(int kind)
{
    switch (kind) {
    case 0: return 0;
    case 4: return 999;
    default: return 1000;
    }
}

// The draw colour with bit 0 cleared marks vertices that follow it.
uint32_t Shape3D_DrawColour() { return g_DrawState.colour & ~1u; }

uint32_t Shape3D_OwnColour(uint32_t colour, double alpha)
{
    return Colour_ToVertexColour(colour | 1u, Colour_AlphaToByte(alpha));
}

void Shape3D_Continue();

void Shape3D_Add(float x, float y, float z, float nx, float ny, float nz, uint32_t colour, float u, float v, bool mapped)
{
    SShape3DBuffer& b = g_shape3D;
    if (b.count >= b.limit) Shape3D_Continue();
    if (b.count >= SHAPE3D_CAPACITY) b.count = 0;   // never past the buffer
    if (mapped && b.item) {
        u = (static_cast<float>(b.item->sourceX) + u * static_cast<float>(b.item->targetWidth)) / b.pageWidth;
        v = (static_cast<float>(b.item->sourceY) + v * static_cast<float>(b.item->targetHeight)) / b.pageHeight;
    }
    b.vertices[b.count++] = SShape3DVertex{x, y, z, nx, ny, nz, colour, u, v};
}

// Draws the full buffer and starts it again with what keeps a line strip,
// triangle strip or fan connected.
void Shape3D_Continue()
{
    SShape3DBuffer& b = g_shape3D;
    const int n = b.count;
    SShape3DVertex keep[3];
    int kept = 0;
    if (n > 0) {
        if (b.kind == D3DPT_LINESTRIP) {
            keep[kept++] = b.vertices[n - 1];
        } else if (b.kind == D3DPT_TRIANGLESTRIP && n >= 2) {
            const SShape3DVertex A = b.vertices[n - 2], B = b.vertices[n - 1];
            // An odd count repeats A so that the following triangles keep their winding.
            if (n % 2 == 1) keep[kept++] = A;
            keep[kept++] = A;
            keep[kept++] = B;
        } else if (b.kind == D3DPT_TRIANGLEFAN) {
            keep[kept++] = b.vertices[0];
            keep[kept++] = b.vertices[n - 1];
        }
    }
    D3D_PrimitiveSubmit();
    std::memcpy(b.vertices, keep, sizeof(SShape3DVertex) * static_cast<size_t>(kept));
    b.count = kept;
}

} // namespace

void D3D_PrimitiveBegin(int kind, int64_t texture)
{
    SShape3DBuffer& b = g_shape3D;
    b.count = 0;
    b.kind = kind;
    b.page = -1;
    b.item = nullptr;
    b.pageWidth = b.pageHeight = 1.0f;
    b.limit = Shape3D_Limit(kind);
    if (texture >= 0 && texture <= 0x7FFFFFFF && TexPage_Exists(static_cast<int>(texture))) {
        b.page = static_cast<int>(texture);
        return;
    }
    if (texture == -1) return;
    // Anything else is looked up as a texture page item handle; one the
    // table does not know (or whose page is gone) means no texture.
    const STexturePageItem* item = TPItem_FromHandle(texture);
    SD3DTexture* pageTexture = item ? TexPage_GetTexture(item->page) : nullptr;
    if (!pageTexture) return;
    b.item = item;
    b.page = item->page;
    b.pageWidth = static_cast<float>(Texture_GetWidth(pageTexture));
    b.pageHeight = static_cast<float>(Texture_GetHeight(pageTexture));
}

void D3D_PrimitiveSubmit()
{
    const SShape3DBuffer& b = g_shape3D;
    if (b.kind < 1 || b.kind > 6 || b.count <= 0) return;
    if (Model_RecordPrimitive(b.kind, b.count, b.vertices)) return;
    const int used = Primitive_WholeVertices(b.kind, b.count);
    if (used <= 0) return;
    SD3DTexture* texture = b.page >= 0 ? TexPage_GetTexture(b.page) : nullptr;
    void* out = Batch_AllocVertices(b.kind, texture, 36, used);
    std::memcpy(out, b.vertices, sizeof(SShape3DVertex) * static_cast<size_t>(used));
}

void D3D_Vertex(float x, float y, float z) { Shape3D_Add(x, y, z, 0, 0, 0, Shape3D_DrawColour(), 0, 0, false); }

void D3D_VertexColour(float x, float y, float z, uint32_t colour, double alpha)
{
    Shape3D_Add(x, y, z, 0, 0, 0, Shape3D_OwnColour(colour, alpha), 0, 0, false);
}

void D3D_VertexTexture(float x, float y, float z, float u, float v)
{
    Shape3D_Add(x, y, z, 0, 0, 0, Shape3D_DrawColour(), u, v, true);
}

void D3D_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour, double alpha)
{
    Shape3D_Add(x, y, z, 0, 0, 0, Shape3D_OwnColour(colour, alpha), u, v, true);
}

void D3D_VertexNormal(float x, float y, float z, float nx, float ny, float nz)
{
    Shape3D_Add(x, y, z, nx, ny, nz, Shape3D_DrawColour(), 0, 0, false);
}

void D3D_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz, uint32_t colour, double alpha)
{
    Shape3D_Add(x, y, z, nx, ny, nz, Shape3D_OwnColour(colour, alpha), 0, 0, false);
}

void D3D_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u, float v)
{
    Shape3D_Add(x, y, z, nx, ny, nz, Shape3D_DrawColour(), u, v, true);
}

void D3D_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz, float u, float v,
                                   uint32_t colour, double alpha)
{
    Shape3D_Add(x, y, z, nx, ny, nz, Shape3D_OwnColour(colour, alpha), u, v, true);
}

// ---- Shapes ----------------------------------------------------------------------------------

namespace {

// Shapes draw with texture repeat on and put the setting back afterwards.
class Shape3DRepeatScope {
public:
    Shape3DRepeatScope() : m_saved(Graphics_GetTextureRepeat())
    {
        Batch_Flush();
        Graphics_SetTextureRepeat(true);
    }
    ~Shape3DRepeatScope()
    {
        Batch_Flush();
        Graphics_SetTextureRepeat(m_saved);
    }
    Shape3DRepeatScope(const Shape3DRepeatScope&) = delete;
    Shape3DRepeatScope& operator=(const Shape3DRepeatScope&) = delete;

private:
    bool m_saved;
};

void Shape3D_Point(float x, float y, float z, float nx, float ny, float nz, float u, float v)
{
    Shape3D_Add(x, y, z, nx, ny, nz, Shape3D_DrawColour(), u, v, true);
}

// cos and sin of k x 2 pi / steps for k = 0..steps, steps held to 3..128.
struct SShape3DRing {
    int steps;
    float cs[129], sn[129];
};

SShape3DRing Shape3D_Ring(int steps)
{
    SShape3DRing r;
    r.steps = steps < 3 ? 3 : steps > 128 ? 128 : steps;
    for (int k = 0; k <= r.steps; ++k) {
        const float a = static_cast<float>(static_cast<double>(k) * 2.0 * 3.1415927 / static_cast<double>(r.steps));
        r.cs[k] = std::cos(a);
        r.sn[k] = std::sin(a);
    }
    return r;
}

// The closed bottom of a cylinder or cone: a fan at z1 facing down.
void Shape3D_BottomFan(int64_t texture, const SShape3DRing& r, float cx, float cy, float rx, float ry, float z1)
{
    D3D_PrimitiveBegin(D3DPT_TRIANGLEFAN, texture);
    Shape3D_Point(cx, cy, z1, 0, 0, -1, 0, 0);
    for (int k = r.steps; k >= 0; --k) Shape3D_Point(cx + r.cs[k] * rx, cy + r.sn[k] * ry, z1, 0, 0, -1, 0, 0);
    D3D_PrimitiveSubmit();
}

struct SShape3DFace {
    float nx, ny, nz;
    int corner[6];   // index into the eight corners: bit 0 x2, bit 1 y2, bit 2 z2
    int uv[6];       // 0 (0, 0), 1 (0, vr), 2 (hr, vr), 3 (hr, 0)
};

const SShape3DFace kShape3DBlockFaces[6] = {
    {0, 0, -1, {0, 2, 3, 3, 1, 0}, {0, 1, 2, 2, 3, 0}},
    {0, 0, 1, {4, 5, 7, 7, 6, 4}, {0, 3, 2, 2, 1, 0}},
    {0, 1, 0, {2, 6, 7, 7, 3, 2}, {0, 1, 2, 2, 3, 0}},
    {1, 0, 0, {3, 7, 5, 5, 1, 3}, {0, 1, 2, 2, 3, 0}},
    {0, -1, 0, {1, 5, 4, 4, 0, 1}, {0, 1, 2, 2, 3, 0}},
    {-1, 0, 0, {0, 4, 6, 6, 2, 0}, {0, 1, 2, 2, 3, 0}},
};

} // namespace

void D3D_DrawBlock(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                   float vrepeat)
{
    Shape3DRepeatScope repeat;
    D3D_PrimitiveBegin(D3DPT_TRIANGLELIST, texture);
    const float us[4] = {0, 0, hrepeat, hrepeat}, vs[4] = {0, vrepeat, vrepeat, 0};
    // All 36 vertices go into the buffer at once: the limit is not consulted.
    g_shape3D.limit = SHAPE3D_CAPACITY;
    for (const SShape3DFace& f : kShape3DBlockFaces) {
        for (int i = 0; i < 6; ++i) {
            const int c = f.corner[i];
            Shape3D_Point(c & 1 ? x2 : x1, c & 2 ? y2 : y1, c & 4 ? z2 : z1, f.nx, f.ny, f.nz, us[f.uv[i]], vs[f.uv[i]]);
        }
    }
    D3D_PrimitiveSubmit();
}

void D3D_DrawCylinder(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                      float vrepeat, bool closed, int steps)
{
    Shape3DRepeatScope repeat;
    const SShape3DRing r = Shape3D_Ring(steps);
    const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, rx = (x2 - x1) / 2, ry = (y2 - y1) / 2;
    if (closed) {
        D3D_PrimitiveBegin(D3DPT_TRIANGLEFAN, texture);
        Shape3D_Point(cx, cy, z2, 0, 0, 1, 0, vrepeat);
        for (int k = 0; k <= r.steps; ++k) Shape3D_Point(cx + r.cs[k] * rx, cy + r.sn[k] * ry, z2, 0, 0, 1, 0, vrepeat);
        D3D_PrimitiveSubmit();
    }
    D3D_PrimitiveBegin(D3DPT_TRIANGLESTRIP, texture);
    for (int k = 0; k <= r.steps; ++k) {
        const float px = cx + r.cs[k] * rx, py = cy + r.sn[k] * ry;
        const float u = static_cast<float>(k) * hrepeat / static_cast<float>(r.steps);
        Shape3D_Point(px, py, z2, r.cs[k], r.sn[k], 0, u, vrepeat);
        Shape3D_Point(px, py, z1, r.cs[k], r.sn[k], 0, u, 0);
    }
    D3D_PrimitiveSubmit();
    if (closed) Shape3D_BottomFan(texture, r, cx, cy, rx, ry, z1);
}

void D3D_DrawCone(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                  float vrepeat, bool closed, int steps)
{
    Shape3DRepeatScope repeat;
    const SShape3DRing r = Shape3D_Ring(steps);
    const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, rx = (x2 - x1) / 2, ry = (y2 - y1) / 2;
    D3D_PrimitiveBegin(D3DPT_TRIANGLESTRIP, texture);
    for (int k = 0; k <= r.steps; ++k) {
        const float u = static_cast<float>(k) * hrepeat / static_cast<float>(r.steps);
        Shape3D_Point(cx, cy, z2, 0, 0, 1, u, vrepeat);
        Shape3D_Point(cx + r.cs[k] * rx, cy + r.sn[k] * ry, z1, r.cs[k], r.sn[k], 0, u, 0);
    }
    D3D_PrimitiveSubmit();
    if (closed) Shape3D_BottomFan(texture, r, cx, cy, rx, ry, z1);
}

void D3D_DrawEllipsoid(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                       float vrepeat, int steps)
{
    Shape3DRepeatScope repeat;
    const SShape3DRing r = Shape3D_Ring(steps);
    const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, cz = (z1 + z2) / 2;
    const float rx = (x2 - x1) / 2, ry = (y2 - y1) / 2, rz = (z2 - z1) / 2;
    const int bands = (r.steps + 1) / 2;
    for (int i = 0; i < bands; ++i) {
        const float t[2] = {static_cast<float>(i * 3.1415927 / bands), static_cast<float>((i + 1) * 3.1415927 / bands)};
        const float v[2] = {static_cast<float>(i) * vrepeat / static_cast<float>(bands),
                            static_cast<float>(i + 1) * vrepeat / static_cast<float>(bands)};
        const float st[2] = {std::sin(t[0]), std::sin(t[1])}, ct[2] = {std::cos(t[0]), std::cos(t[1])};
        D3D_PrimitiveBegin(D3DPT_TRIANGLESTRIP, texture);
        for (int k = 0; k <= r.steps; ++k) {
            const float u = static_cast<float>(k) * hrepeat / static_cast<float>(r.steps);
            for (int j = 0; j < 2; ++j)
                Shape3D_Point(cx + rx * st[j] * r.cs[k], cy + ry * st[j] * r.sn[k], cz + rz * ct[j], r.cs[k] * st[j],
                              r.sn[k] * st[j], ct[j], u, v[j]);
        }
        D3D_PrimitiveSubmit();
    }
}

void D3D_DrawWall(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                  float vrepeat)
{
    Shape3DRepeatScope repeat;
    const float L = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (L == 0.0f) return;
    const float nx = (y2 - y1) / L, ny = -(x2 - x1) / L;
    D3D_PrimitiveBegin(D3DPT_TRIANGLEFAN, texture);
    Shape3D_Point(x1, y1, z1, nx, ny, 0, 0, 0);
    Shape3D_Point(x2, y2, z1, nx, ny, 0, hrepeat, 0);
    Shape3D_Point(x2, y2, z2, nx, ny, 0, hrepeat, vrepeat);
    Shape3D_Point(x1, y1, z2, nx, ny, 0, 0, vrepeat);
    D3D_PrimitiveSubmit();
}

void D3D_DrawFloor(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                   float vrepeat)
{
    Shape3DRepeatScope repeat;
    const float L = std::sqrt((x2 - x1) * (x2 - x1) + (z2 - z1) * (z2 - z1));
    if (L == 0.0f) return;
    const float nx = -(z2 - z1) / L, nz = (x2 - x1) / L;
    D3D_PrimitiveBegin(D3DPT_TRIANGLEFAN, texture);
    Shape3D_Point(x1, y1, z1, nx, 0, nz, 0, 0);
    Shape3D_Point(x1, y2, z1, nx, 0, nz, 0, vrepeat);
    Shape3D_Point(x2, y2, z2, nx, 0, nz, hrepeat, vrepeat);
    Shape3D_Point(x2, y1, z2, nx, 0, nz, hrepeat, 0);
    D3D_PrimitiveSubmit();
}

// ---- Test access ------------------------------------------------------------------------------

int D3D_PrimitiveCount() { return g_shape3D.count; }

const float* D3D_PrimitiveVertex(int index)
{
    if (index < 0 || index >= g_shape3D.count) return nullptr;
    return &g_shape3D.vertices[index].x;
}
