// Texture pages and textured quads.
#include "Files/Graphics/Graphics_Texture.h"

#include <cmath>
#include <cstring>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Platform/MemoryManager.h"
#include "Port/D3D9/D3D9.h"

STexturePage** g_TexturePages = nullptr;
int g_TexturePageCount = 0;
bool g_CornerIdEnabled = false;

namespace {

struct STexVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(STexVertex) == 24);

enum : int { TEX_TL = 0, TEX_TR = 1, TEX_BR = 2, TEX_BL = 3 };

// The corner id bits: top-left none, top-right bit 0, bottom-right bit 16,
// bottom-left both.
constexpr uint32_t kTexCornerBits[4] = {0u, 1u, 0x10000u, 0x10001u};

uint32_t TexQuad_CornerId(uint32_t colour, int corner)
{
    return (colour & ~0x10001u) | kTexCornerBits[corner];
}

STexturePage* TexQuad_Page(int page)
{
    if (page < 0 || page >= g_TexturePageCount) return nullptr;
    STexturePage* p = g_TexturePages[page];
    return (p && p->inUse) ? p : nullptr;
}

STexturePage* TexQuad_ItemPage(const STexturePageItem* item) { return item ? TexQuad_Page(item->page) : nullptr; }

// The four corners TL, TR, BR, BL of a quad whose local corners relative to
// the anchor (x, y) are (left, top) and (right, bottom), rotated by angle
// (radians) unless it is below the threshold.
struct STexCorners {
    float x[4], y[4];
};

STexCorners TexQuad_Place(float x, float y, float left, float top, float right, float bottom, float angle,
                          float threshold)
{
    STexCorners c;
    const float lx[4] = {left, right, right, left}, ly[4] = {top, top, bottom, bottom};
    if (std::fabs(angle) < threshold) {
        for (int i = 0; i < 4; ++i) {
            c.x[i] = x + lx[i];
            c.y[i] = y + ly[i];
        }
    } else {
        const float cs = std::cos(angle), sn = std::sin(angle);
        for (int i = 0; i < 4; ++i) {
            c.x[i] = x + lx[i] * cs + ly[i] * sn;
            c.y[i] = y - lx[i] * sn + ly[i] * cs;
        }
    }
    return c;
}

// Writes a 6-vertex triangle list in the given corner order.
void TexQuad_Emit(SD3DTexture* texture, const STexCorners& c, float u0, float v0, float u1, float v1,
                  const uint32_t colours[4], const int order[6])
{
    STexVertex* v = static_cast<STexVertex*>(Batch_AllocVertices(D3DPT_TRIANGLELIST, texture, 24, 6));
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    const float z = g_Depth2D;
    for (int i = 0; i < 6; ++i) {
        const int k = order[i];
        v[i] = STexVertex{c.x[k], c.y[k], z, colours[k], us[k], vs[k]};
    }
}

constexpr int kTexStandardOrder[6] = {TEX_TL, TEX_TR, TEX_BR, TEX_BR, TEX_BL, TEX_TL};
constexpr int kTexPartOrder[6] = {TEX_TL, TEX_TR, TEX_BL, TEX_TR, TEX_BR, TEX_BL};

// A quad showing the page's texels from (u, v), width by height of them.
void TexQuad_EmitRect(const STexturePage* p, const STexCorners& c, float u, float v, float width, float height,
                      const uint32_t colours[4], const int order[6])
{
    TexQuad_Emit(p->texture, c, u * p->texelWidth, v * p->texelHeight, (u + width) * p->texelWidth,
                 (v + height) * p->texelHeight, colours, order);
}

// A quad with an item's whole source rectangle, in the standard order.
void TexQuad_EmitItem(const STexturePage* p, const STexturePageItem* item, const STexCorners& c,
                      const uint32_t colours[4])
{
    TexQuad_EmitRect(p, c, item->sourceX, item->sourceY, item->sourceWidth, item->sourceHeight, colours,
                     kTexStandardOrder);
}

void TexQuad_Colours(uint32_t argb, bool cornerIds, uint32_t out[4])
{
    for (int i = 0; i < 4; ++i) out[i] = (cornerIds && g_CornerIdEnabled) ? TexQuad_CornerId(argb, i) : argb;
}

uint32_t TexQuad_Swap(uint32_t colour, uint32_t alphaByte)
{
    return (alphaByte << 24) | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// The crop of the item part functions: where the part starts, its size and
// the texture offset, all in full-frame units.
struct STexCrop {
    float x, y, width, height, offsetX, offsetY;
};

STexCrop TexQuad_Crop(const STexturePageItem* item, float left, float top, float width, float height, float x,
                      float y, float xscale, float yscale, float angle)
{
    STexCrop c{x, y, width, height, 0.0f, 0.0f};
    const float cs = std::cos(angle), sn = std::sin(angle);
    if (item->targetX > left) {
        const float d = item->targetX - left;
        c.width -= d;
        c.x += std::trunc(d * cs * xscale);
        c.y -= std::trunc(d * sn * yscale);
    } else {
        c.offsetX = left - item->targetX;
    }
    if (item->targetY > top) {
        const float d = item->targetY - top;
        c.height -= d;
        c.x += std::trunc(d * sn * xscale);
        c.y += std::trunc(d * cs * yscale);
    } else {
        c.offsetY = top - item->targetY;
    }
    if (c.width > item->targetWidth) c.width = item->targetWidth;
    if (c.height > item->targetHeight) c.height = item->targetHeight;
    return c;
}

void TexPage_FreeRecord(int index, bool freeTexture)
{
    STexturePage* p = g_TexturePages[index];
    if (!p) return;
    if (freeTexture && p->texture) Texture_Free(p->texture);
    p->texture = nullptr;
    p->inUse = 0;
}

} // namespace

// ---- The page table -------------------------------------------------------------------------

int TexPage_AllocSlot()
{
    for (int i = 0; i < g_TexturePageCount; ++i)
        if (!g_TexturePages[i] || !g_TexturePages[i]->inUse) {
            if (!g_TexturePages[i]) g_TexturePages[i] = static_cast<STexturePage*>(MEM_ALLOC_CLEAR(sizeof(STexturePage)));
            std::memset(g_TexturePages[i], 0, sizeof(STexturePage));
            return i;
        }
    MemoryManager_ReAllocInPlace(g_TexturePages, sizeof(STexturePage*) * static_cast<size_t>(g_TexturePageCount + 1),
                                 __FILE__, __LINE__);
    g_TexturePages[g_TexturePageCount] = static_cast<STexturePage*>(MEM_ALLOC_CLEAR(sizeof(STexturePage)));
    return g_TexturePageCount++;
}

namespace {
// Puts a texture on a new page of the given size and texel reciprocals; returns the page index.
int TexPage_Store(SD3DTexture* texture, int width, int height, float texelWidth, float texelHeight)
{
    const int index = TexPage_AllocSlot();
    STexturePage* p = g_TexturePages[index];
    p->texture = texture;
    p->inUse = 1;
    p->width = static_cast<uint16_t>(width);
    p->height = static_cast<uint16_t>(height);
    p->texelWidth = texelWidth;
    p->texelHeight = texelHeight;
    return index;
}
} // namespace

int TexPage_CreateEmpty(int width, int height, bool renderTarget)
{
    SD3DTexture* texture =
        Texture_Create(width, height, 1, renderTarget ? TEXCREATE_RENDER_TARGET : 0, TEXFMT_A8R8G8B8);
    return TexPage_Store(texture, width, height,
                         texture ? 1.0f / static_cast<float>(Texture_GetWidth(texture)) : 1.0f,
                         texture ? 1.0f / static_cast<float>(Texture_GetHeight(texture)) : 1.0f);
}

int TexturePage_Register(SD3DTexture* texture, int width, int height)
{
    return TexPage_Store(texture, width, height, width != 0 ? 1.0f / static_cast<float>(width) : 1.0f,
                         height != 0 ? 1.0f / static_cast<float>(height) : 1.0f);
}

int TexPage_CreateFromPixels(int width, int height, const void* data, size_t size)
{
    STextureInfo info{};
    SD3DTexture* texture;
    if (width > 0 && height > 0 && size == static_cast<size_t>(width) * height * 4)
        texture = Texture_CreateFromPixels32(static_cast<const uint32_t*>(data), width, height, &info);
    else
        texture = Texture_CreateFromImageData(data, size, &info, TEXFMT_A8R8G8B8);
    // The reciprocals of the texture actually made: a "RAW " block reports
    // its picture size while its texture is a power of two.
    const int tw = texture && texture->texture ? Texture_GetWidth(texture) : info.width;
    const int th = texture && texture->texture ? Texture_GetHeight(texture) : info.height;
    return TexPage_Store(texture, width, height, tw > 0 ? 1.0f / static_cast<float>(tw) : 1.0f,
                         th > 0 ? 1.0f / static_cast<float>(th) : 1.0f);
}

int32_t TexPage_CreateFromImageFile(const uint8_t* data, uint32_t size, int32_t, uint32_t)
{
    STextureInfo info{};
    SD3DTexture* texture = Texture_CreateFromImageData(data, size, &info, TEXFMT_FROM_FILE);
    return TexPage_Store(texture, info.width, info.height,
                         info.width > 0 ? 1.0f / static_cast<float>(info.width) : 1.0f,
                         info.height > 0 ? 1.0f / static_cast<float>(info.height) : 1.0f);
}

int TexPage_CreateFromBitmap(const CBitmap32* bitmap)
{
    if (!bitmap || !bitmap->IsValid()) return -1;
    return TexPage_CreateFromPixels(bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetData(),
                                    static_cast<size_t>(bitmap->GetWidth()) * bitmap->GetHeight() * 4);
}

int TexturePage_CreateFromAlpha8(int width, int height, const uint8_t* alpha)
{
    if (width <= 0 || height <= 0 || !alpha) return -1;
    uint32_t* pixels = static_cast<uint32_t*>(MEM_ALLOC(static_cast<size_t>(width) * height * 4));
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
        pixels[i] = 0x00FFFFFFu + (static_cast<uint32_t>(alpha[i]) << 24);
    const int index = TexPage_CreateEmpty(width, height, false);
    SD3DTexture* t = g_TexturePages[index]->texture;
    const bool ok = t && Texture_UploadPixels(t, 0, width, height, pixels);
    MemoryManager_Free(pixels);
    if (!ok) {
        TexPage_Free(index);
        return -1;
    }
    return index;
}

bool TexPage_Exists(int page) { return TexQuad_Page(page) != nullptr; }

void TexPage_Free(int page)
{
    if (page < 0 || page >= g_TexturePageCount) return;
    TexPage_FreeRecord(page, true);
}

SD3DTexture* TexPage_GetTexture(int page)
{
    STexturePage* p = TexQuad_Page(page);
    return p ? p->texture : nullptr;
}

float TexPage_GetUsedWidth(int page)
{
    STexturePage* p = TexQuad_Page(page);
    return p ? static_cast<float>(p->width) * p->texelWidth : 1.0f;
}

float TexPage_GetUsedHeight(int page)
{
    STexturePage* p = TexQuad_Page(page);
    return p ? static_cast<float>(p->height) * p->texelHeight : 1.0f;
}

void TexPage_Preload(int page)
{
    SD3DTexture* t = TexPage_GetTexture(page);
    if (t && t->texture) t->texture->PreLoad();
}

void TexPage_SetPriority(int page, uint32_t priority)
{
    SD3DTexture* t = TexPage_GetTexture(page);
    if (t && t->texture) t->texture->SetPriority(priority);
}

void TexturePage_FreeTable()
{
    for (int i = 0; i < g_TexturePageCount; ++i) MemoryManager_Free(g_TexturePages[i]);
    MemoryManager_Free(g_TexturePages);
    g_TexturePages = nullptr;
    g_TexturePageCount = 0;
}

void TexturePage_ClearTable()
{
    // The game data's page items go with the walk; so do their handles.
    TPItem_ForgetAllHandles();
    TexturePage_FreeAll();
}

void TexturePage_FreeAll()
{
    for (int i = 0; i < g_TexturePageCount; ++i)
        if (g_TexturePages[i] && g_TexturePages[i]->inUse) TexPage_FreeRecord(i, true);
    TexturePage_FreeTable();
    Surface_ClearTable();
}

void Texture_Finalise()
{
    TexturePage_FreeAll();
}

// ---- Textured quads ----------------------------------------------------------------------------

bool TexPage_Draw(int page, float x, float y)
{
    STexturePage* p = TexQuad_Page(page);
    if (!p) return false;
    uint32_t colours[4];
    TexQuad_Colours(Colour_ToARGB(0xFFFFFF, DrawState_GetAlpha()), true, colours);
    const STexCorners c = TexQuad_Place(x, y, 0, 0, p->width, p->height, 0.0f, 1.0f);
    TexQuad_Emit(p->texture, c, 0, 0, p->width * p->texelWidth, p->height * p->texelHeight, colours, kTexStandardOrder);
    return true;
}

bool TPItem_Draw(STexturePageItem* item, float x, float y)
{
    STexturePage* p = TexQuad_ItemPage(item);
    if (!p) return false;
    if (item->targetWidth == 0) item->targetWidth = 1;
    if (item->targetHeight == 0) item->targetHeight = 1;
    uint32_t colours[4];
    TexQuad_Colours(Colour_ToARGB(0xFFFFFF, DrawState_GetAlpha()), true, colours);
    const float left = x + item->targetX, top = y + item->targetY;
    const STexCorners c = TexQuad_Place(left, top, 0, 0, item->targetWidth, item->targetHeight, 0.0f, 1.0f);
    TexQuad_EmitItem(p, item, c, colours);
    return true;
}

bool TexPage_DrawExt(int page, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                     float angle, uint32_t colour, double alpha)
{
    STexturePage* p = TexQuad_Page(page);
    if (!p) return false;
    if (p->width == 0 || p->height == 0) {
        p->width = p->height = 8;
        p->texelWidth = p->texelHeight = 0.125f;
    }
    uint32_t colours[4];
    TexQuad_Colours(Colour_ToARGB(colour, alpha), false, colours);
    const float left = -xorigin * xscale, top = -yorigin * yscale;
    const STexCorners c =
        TexQuad_Place(x, y, left, top, left + p->width * xscale, top + p->height * yscale, angle, 0.001f);
    TexQuad_Emit(p->texture, c, 0, 0, p->width * p->texelWidth, p->height * p->texelHeight, colours, kTexStandardOrder);
    return true;
}

bool TPItem_DrawExt(STexturePageItem* item, float xorigin, float yorigin, float x, float y, float xscale,
                    float yscale, float angle, uint32_t colour, double alpha)
{
    STexturePage* p = TexQuad_ItemPage(item);
    if (!p) return false;
    uint32_t colours[4];
    TexQuad_Colours(Colour_ToARGB(colour, alpha), true, colours);
    if (item->targetWidth == 0) item->targetWidth = 1;
    if (item->targetHeight == 0) item->targetHeight = 1;
    const float left = (item->targetX - xorigin) * xscale, top = (item->targetY - yorigin) * yscale;
    const float right = left + item->targetWidth * xscale, bottom = top + item->targetHeight * yscale;
    const STexCorners c = TexQuad_Place(x, y, left, top, right, bottom, angle, 0.001f);
    TexQuad_EmitItem(p, item, c, colours);
    return true;
}

bool TexPage_DrawPart(int page, float left, float top, float width, float height, float x, float y, float xscale,
                      float yscale, float angle, uint32_t colour, double alpha)
{
    STexturePage* p = TexQuad_Page(page);
    if (!p) return false;
    uint32_t colours[4];
    TexQuad_Colours(Colour_ToARGB(colour, alpha), false, colours);
    const STexCorners c = TexQuad_Place(x, y, 0, 0, width * xscale, height * yscale, angle, 0.001f);
    TexQuad_EmitRect(p, c, left, top, width, height, colours, kTexStandardOrder);
    return true;
}

bool TPItem_DrawPart(STexturePageItem* item, float left, float top, float width, float height, float x, float y,
                     float xscale, float yscale, float angle, uint32_t colour, double alpha)
{
    STexturePage* p = TexQuad_ItemPage(item);
    if (!p) return false;
    const STexCrop crop = TexQuad_Crop(item, left, top, width, height, x, y, xscale, yscale, angle);
    // A part lying wholly outside the cropped picture draws nothing.
    if (crop.width <= 0 || crop.height <= 0) return true;
    uint32_t colours[4];
    TexQuad_Colours(Colour_ToARGB(colour, alpha), true, colours);
    const float rx = static_cast<float>(item->sourceWidth) / (item->targetWidth ? item->targetWidth : 1);
    const float ry = static_cast<float>(item->sourceHeight) / (item->targetHeight ? item->targetHeight : 1);
    const float u = item->sourceX + crop.offsetX * rx, v = item->sourceY + crop.offsetY * ry;
    const STexCorners c = TexQuad_Place(crop.x, crop.y, 0, 0, crop.width * xscale, crop.height * yscale, angle, 0.001f);
    TexQuad_EmitRect(p, c, u, v, crop.width * rx, crop.height * ry, colours, kTexPartOrder);
    return true;
}

bool TexPage_DrawGeneral(int page, float left, float top, float width, float height, float x, float y, float xscale,
                         float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, double alpha)
{
    STexturePage* p = TexQuad_Page(page);
    if (!p) return false;
    const double a = alpha * 255.0;
    const uint32_t byte = a >= 255.0 ? 255u : a > 0.0 ? static_cast<uint32_t>(a) : 0u;
    const uint32_t colours[4] = {TexQuad_Swap(c1, byte), TexQuad_Swap(c2, byte), TexQuad_Swap(c3, byte),
                                 TexQuad_Swap(c4, byte)};
    const STexCorners c = TexQuad_Place(x, y, 0, 0, width * xscale, height * yscale, angle, 0.01f);
    TexQuad_EmitRect(p, c, left, top, width, height, colours, kTexStandardOrder);
    return true;
}

bool TPItem_DrawGeneral(STexturePageItem* item, float left, float top, float width, float height, float x, float y,
                        float xscale, float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                        double alpha)
{
    STexturePage* p = TexQuad_ItemPage(item);
    if (!p) return false;
    const STexCrop crop = TexQuad_Crop(item, left, top, width, height, x, y, xscale, yscale, angle);
    if (crop.width <= 0 || crop.height <= 0) return true;
    double a = std::nearbyint(alpha * 255.0);
    const uint32_t byte = a >= 255.0 ? 255u : a > 0.0 ? static_cast<uint32_t>(a) : 0u;
    uint32_t colours[4] = {TexQuad_Swap(c1, byte), TexQuad_Swap(c2, byte), TexQuad_Swap(c3, byte),
                           TexQuad_Swap(c4, byte)};
    if (g_CornerIdEnabled)
        for (int i = 0; i < 4; ++i) colours[i] = TexQuad_CornerId(colours[i], i);
    const float u = item->sourceX + crop.offsetX, v = item->sourceY + crop.offsetY;
    const STexCorners c = TexQuad_Place(crop.x, crop.y, 0, 0, crop.width * xscale, crop.height * yscale, angle, 0.01f);
    TexQuad_EmitRect(p, c, u, v, crop.width, crop.height, colours, kTexStandardOrder);
    return true;
}

bool TexturePage_DrawColoured(STexturePageItem* item, float x1, float y1, float x2, float y2, float x3, float y3,
                              float x4, float y4, uint32_t colour, double alpha)
{
    STexturePage* p = TexQuad_ItemPage(item);
    if (!p) return false;
    uint32_t colours[4];
    TexQuad_Colours(Colour_ToARGB(colour, alpha), true, colours);
    const STexCorners c{{x1, x2, x3, x4}, {y1, y2, y3, y4}};
    TexQuad_EmitItem(p, item, c, colours);
    return true;
}

bool TexPage_DrawTiled(int page, float xorigin, float yorigin, float x, float y, float xscale, float yscale,
                       bool htile, bool vtile, float left, float top, float width, float height, uint32_t colour,
                       double alpha)
{
    STexturePage* p = TexQuad_Page(page);
    if (!p) return false;
    const float tileW = p->width * xscale, tileH = p->height * yscale;
    const int A = static_cast<int>(tileW), C = static_cast<int>(tileH);
    if (A <= 0 || C <= 0) return false;
    const double a = std::nearbyint(alpha * 255.0);
    const uint32_t argb = TexQuad_Swap(colour, a >= 255.0 ? 255u : a > 0.0 ? static_cast<uint32_t>(a) : 0u);
    auto start = [](float origin, bool tile, int step, float edge) {
        int s = static_cast<int>(std::nearbyint(origin));
        if (!tile) return s;
        s %= step;
        if (s > 0) s -= step;
        while (edge > static_cast<float>(s + step)) s += step;
        return s;
    };
    const float u1 = p->width * p->texelWidth, v1 = p->height * p->texelHeight;
    for (int J = start(x, htile, A, left); static_cast<float>(J) < left + width;) {
        for (int R = start(y, vtile, C, top); static_cast<float>(R) < top + height;) {
            const float qx = J - xorigin * xscale, qy = R - yorigin * yscale;
            STexVertex* v = static_cast<STexVertex*>(Batch_AllocVertices(D3DPT_TRIANGLEFAN, p->texture, 24, 4));
            const float z = g_Depth2D;
            v[0] = STexVertex{qx, qy, z, argb, 0, 0};
            v[1] = STexVertex{qx + tileW, qy, z, argb, u1, 0};
            v[2] = STexVertex{qx + tileW, qy + tileH, z, argb, u1, v1};
            v[3] = STexVertex{qx, qy + tileH, z, argb, 0, v1};
            if (!vtile) break;
            R += C;
        }
        if (!htile) break;
        J += A;
    }
    return true;
}

bool TPItem_DrawTiled(STexturePageItem* item, float xorigin, float yorigin, float x, float y, float xscale,
                      float yscale, bool htile, bool vtile, float, float, float, float, uint32_t colour, double alpha)
{
    if (xscale < 0.0001f || yscale < 0.0001f) return false;
    STexturePage* p = TexQuad_ItemPage(item);
    if (!p) return false;
    if (!htile && !vtile) return TPItem_DrawExt(item, xorigin, yorigin, x, y, xscale, yscale, 0.0f, colour, alpha);
    // The visible area of the current view is covered.
    const float areaLeft = static_cast<float>(g_VisibleLeft), areaTop = static_cast<float>(g_VisibleTop);
    const float areaWidth = static_cast<float>(g_VisibleRight - g_VisibleLeft);
    const float areaHeight = static_cast<float>(g_VisibleBottom - g_VisibleTop);
    const float W = item->frameWidth * xscale, H = item->frameHeight * yscale;
    int columns = 1, rows = 1;
    if (htile) {
        x = areaLeft + std::fmod(x - areaLeft, W) - W;
        columns = static_cast<int>(std::trunc((areaWidth + W - 1.0f) / W + 2.0f));
    }
    if (vtile) {
        y = areaTop + std::fmod(y - areaTop, H) - H;
        rows = static_cast<int>(std::trunc((areaHeight + H - 1.0f) / H + 2.0f));
    }
    if (columns <= 0 || rows <= 0) return true;
    uint32_t base[4];
    TexQuad_Colours(Colour_ToARGB(colour, alpha), true, base);
    // Each vertex carries the id of the corner after its own.
    const uint32_t bl = base[TEX_TL], tl = base[TEX_TR], tr = base[TEX_BR], br = base[TEX_BL];
    const float u0 = item->sourceX * p->texelWidth, v0 = item->sourceY * p->texelHeight;
    const float u1 = (item->sourceX + item->sourceWidth) * p->texelWidth;
    const float v1 = (item->sourceY + item->sourceHeight) * p->texelHeight;
    const float quadW = item->targetWidth * xscale, quadH = item->targetHeight * yscale;
    const int rowsPerBlock = 6 * columns > 65536 ? 1 : 65536 / (6 * columns);
    const float z = g_Depth2D;
    for (int r0 = 0; r0 < rows; r0 += rowsPerBlock) {
        const int blockRows = rows - r0 < rowsPerBlock ? rows - r0 : rowsPerBlock;
        STexVertex* v = static_cast<STexVertex*>(
            Batch_AllocVertices(D3DPT_TRIANGLELIST, p->texture, 24, 6 * columns * blockRows));
        for (int r = r0; r < r0 + blockRows; ++r)
            for (int c = 0; c < columns; ++c) {
                const float ql = x + item->targetX * xscale + c * W, qr = ql + quadW;
                const float qt = y + item->targetY * yscale + r * H, qb = qt + quadH;
                *v++ = STexVertex{ql, qb, z, bl, u0, v1};
                *v++ = STexVertex{ql, qt, z, tl, u0, v0};
                *v++ = STexVertex{qr, qt, z, tr, u1, v0};
                *v++ = STexVertex{qr, qt, z, tr, u1, v0};
                *v++ = STexVertex{qr, qb, z, br, u1, v1};
                *v++ = STexVertex{ql, qb, z, bl, u0, v1};
            }
    }
    return true;
}
