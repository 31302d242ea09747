// Surfaces and the surface stack.
#include "Files/Graphics/Graphics_Surface.h"

#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Platform/TBitmap.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Run/Run_Instance.h"
#include "Platform/MemoryManager.h"

int g_NextSurfaceId = 0;
int g_SurfaceTargetIds[4] = {-1, -1, -1, -1};
int g_SurfaceStackDepth = 0;

namespace {

constexpr double kSurfaceDegToRad = 0.01745329238474369;

CIntHashMap g_surfaceTable(128);
int g_surfaceStack[SURFACE_STACK_LIMIT + SURFACE_STACK_ENTRY];

SIntHashNode* Surface_Node(int id)
{
    for (SIntHashNode* n = g_surfaceTable.buckets[id & g_surfaceTable.mask].first; n; n = n->next)
        if (n->key == id) return n;
    return nullptr;
}

void Surface_RemoveEntry(int id)
{
    SIntHashNode* n = Surface_Node(id);
    if (!n) return;
    SSurface* s = static_cast<SSurface*>(n->value);
    g_surfaceTable.Remove(id);
    delete s;
}

int Surface_PageOf(int id)
{
    const SSurface* s = Surface_FindById(id);
    return s ? s->page : -1;
}

} // namespace

// ---- The table ---------------------------------------------------------------------------------

SSurface* Surface_FindById(int id)
{
    SIntHashNode* n = Surface_Node(id);
    return n ? static_cast<SSurface*>(n->value) : nullptr;
}

bool Surface_Exists(int id) { return Surface_Node(id) != nullptr; }

int Surface_Create(int width, int height, int id)
{
    SSurface* s;
    if (id < 0) {
        int candidate = g_NextSurfaceId;
        while (Surface_Exists(candidate)) {
            ++candidate;
            ++g_NextSurfaceId;
        }
        s = new SSurface{candidate, 0, 0, 0};
        g_NextSurfaceId = candidate + 1;
        g_surfaceTable.Insert(candidate, s);
    } else {
        s = Surface_FindById(id);
        if (!s) return -1;
    }
    int page = TexPage_CreateEmpty(width, height, true);
    // A page whose render target could not be made is no surface.
    if (page >= 0 && !TexPage_GetTexture(page)) {
        TexPage_Free(page);
        page = -1;
    }
    if (page < 0) {
        if (s->id == AppSurfaceId) {
            AppSurfaceWidth = 1;
            AppSurfaceHeight = 1;
        }
        Surface_RemoveEntry(s->id);
        return -1;
    }
    s->page = page;
    s->width = width;
    s->height = height;
    if (s->id == AppSurfaceId) {
        AppSurfaceWidth = width;
        AppSurfaceHeight = height;
    }
    return s->id;
}

int Surface_GetWidth(int id)
{
    if (id == AppSurfaceId) return AppSurfaceWidth;
    const SSurface* s = Surface_FindById(id);
    return s ? s->width : -1;
}

int Surface_GetHeight(int id)
{
    if (id == AppSurfaceId) return AppSurfaceHeight;
    const SSurface* s = Surface_FindById(id);
    return s ? s->height : -1;
}

int Surface_GetTexturePage(int id) { return Surface_PageOf(id); }

SD3DTexture* Surface_GetTexture(int id)
{
    const int page = Surface_PageOf(id);
    return page >= 0 ? TexPage_GetTexture(page) : nullptr;
}

SSurface* Surface_ReleasePage(int id)
{
    SSurface* s = Surface_FindById(id);
    if (!s) return nullptr;
    for (int target : g_SurfaceTargetIds)
        if (target == id) {
            Surface_ResetTarget();
            break;
        }
    TexPage_Free(s->page);
    return s;
}

void Surface_Free(int id, bool force)
{
    if (!force && id == AppSurfaceId) return;
    Batch_Flush();
    Surface_ReleasePage(id);
    Surface_RemoveEntry(id);
}

bool Surface_Resize(int id, int width, int height)
{
    Batch_Flush();
    SSurface* s = Surface_ReleasePage(id);
    if (!s) return false;
    s->page = -1;
    s->width = s->height = 0;
    if (id == AppSurfaceId) {
        AppSurfaceWidth = 1;
        AppSurfaceHeight = 1;
    }
    return Surface_Create(width, height, id) >= 0;
}

void Surface_FreeAll()
{
    // Collect the ids first: releasing a page may pop a target.
    int count = g_surfaceTable.count;
    int* ids = count ? static_cast<int*>(MEM_ALLOC(sizeof(int) * static_cast<size_t>(count))) : nullptr;
    int n = 0;
    for (int b = 0; b <= g_surfaceTable.mask; ++b)
        for (SIntHashNode* node = g_surfaceTable.buckets[b].first; node && n < count; node = node->next)
            ids[n++] = node->key;
    for (int i = 0; i < n; ++i) Surface_ReleasePage(ids[i]);
    MemoryManager_Free(ids);
    Surface_ClearTable();
    AppSurfaceId = APP_SURFACE_NONE;
}

void Surface_ClearTable()
{
    for (int b = 0; b <= g_surfaceTable.mask; ++b)
        for (SIntHashNode* node = g_surfaceTable.buckets[b].first; node; node = node->next)
            delete static_cast<SSurface*>(node->value);
    g_surfaceTable.Clear();
}

// ---- The surface stack ----------------------------------------------------------------------------

bool Surface_PushTarget(int slot, int id)
{
    if (slot < 0 || slot > 3 || !g_pD3DDevice) return false;
    Batch_Flush();
    SSurface* s = Surface_FindById(id);
    if (!s) return false;
    if (g_SurfaceTargetIds[slot] == id) return true;
    SD3DTexture* texture = TexPage_GetTexture(s->page);
    if (!texture || g_SurfaceStackDepth > SURFACE_STACK_LIMIT) return false;
    if (slot != 0) {
        g_SurfaceTargetIds[slot] = id;
        return RenderTarget_Set(slot, texture);
    }
    int* e = &g_surfaceStack[g_SurfaceStackDepth];
    e[0] = g_ViewportX;
    e[1] = g_ViewportY;
    e[2] = g_ViewportW;
    e[3] = g_ViewportH;
    e[4] = static_cast<int>(g_ViewRectX);
    e[5] = static_cast<int>(g_ViewRectY);
    e[6] = static_cast<int>(g_ViewRectW);
    e[7] = static_cast<int>(g_ViewRectH);
    std::memcpy(&e[8], &g_ViewAngle, sizeof(float));
    e[9] = g_CustomProjection ? 1 : 0;
    for (int i = 0; i < 4; ++i) e[10 + i] = g_SurfaceTargetIds[i];
    g_SurfaceStackDepth += SURFACE_STACK_ENTRY;
    if (!RenderTarget_Push()) {
        CodeError_Show("surface stack is full - ensure surface_reset_target() is called for each surface_set_target().",
                       false);
        return false;
    }
    if (!RenderTarget_Set(0, texture)) return false;
    Viewport_Set(0, 0, s->width, s->height);
    View_SetProjection(0, 0, static_cast<float>(s->width), static_cast<float>(s->height), 0.0f);
    g_SurfaceTargetIds[0] = id;
    View_RaiseVisibleAreaFlag();
    return true;
}

bool Surface_ResetTarget()
{
    if (!g_pD3DDevice) return false;
    Batch_Flush();
    if (!RenderTarget_Pop()) return false;
    if (g_SurfaceStackDepth <= 0) {
        g_SurfaceTargetIds[0] = -1;
        return false;
    }
    g_SurfaceStackDepth -= SURFACE_STACK_ENTRY;
    const int* e = &g_surfaceStack[g_SurfaceStackDepth];
    for (int i = 0; i < 4; ++i) g_SurfaceTargetIds[i] = e[10 + i];
    g_CustomProjection = e[9] != 0;
    std::memcpy(&g_ViewAngle, &e[8], sizeof(float));
    g_ViewRectX = static_cast<float>(e[4]);
    g_ViewRectY = static_cast<float>(e[5]);
    g_ViewRectW = static_cast<float>(e[6]);
    g_ViewRectH = static_cast<float>(e[7]);
    if (g_GuiPassActive) {
        GUI_Begin();
    } else {
        Viewport_Set(e[0], e[1], e[2], e[3]);
        View_SetProjection(g_ViewRectX, g_ViewRectY, g_ViewRectW, g_ViewRectH, g_ViewAngle);
    }
    View_RaiseVisibleAreaFlag();
    return true;
}

int Surface_GetStackDepth() { return g_SurfaceStackDepth; }

TBitmap* Surface_ToBitmap(int id, int x, int y, int width, int height)
{
    if (!g_pD3DDevice) return nullptr;
    Batch_Flush();
    SD3DTexture* texture = Surface_GetTexture(id);
    if (!texture) return nullptr;
    uint32_t* pixels = Texture_ReadPixels(texture, x, y, width, height);
    if (!pixels) return nullptr;
    TBitmap* bitmap = TBitmap_New();
    bitmap->SetFormat(BITMAP_FORMAT_32);
    bitmap->SetWidth(width);
    bitmap->SetHeight(height);
    int32_t pitch = 0;
    if (uint8_t* rows = bitmap->Lock(0, nullptr, &pitch)) {
        for (int row = 0; row < height; ++row)
            std::memcpy(rows + static_cast<size_t>(row) * pitch, pixels + static_cast<size_t>(row) * width,
                        static_cast<size_t>(width) * 4);
        bitmap->Unlock(rows);
    }
    MemoryManager_Free(pixels);
    return bitmap;
}

// ---- Drawing ---------------------------------------------------------------------------------------

bool Surface_Draw(int id, float x, float y)
{
    const SSurface* s = Surface_FindById(id);
    return s && TexPage_Draw(s->page, x, y);
}

bool Surface_DrawExt(int id, float x, float y, float xscale, float yscale, float angle, uint32_t colour, double alpha)
{
    const SSurface* s = Surface_FindById(id);
    return s && TexPage_DrawExt(s->page, 0, 0, x, y, xscale, yscale, static_cast<float>(angle * kSurfaceDegToRad),
                                colour, alpha);
}

bool Surface_DrawStretched(int id, float x, float y, float width, float height, uint32_t colour, double alpha)
{
    const SSurface* s = Surface_FindById(id);
    if (!s) return false;
    if (width <= 0 || height <= 0 || s->width <= 0 || s->height <= 0) return true;
    return TexPage_DrawExt(s->page, 0, 0, x, y, width / static_cast<float>(s->width),
                           height / static_cast<float>(s->height), 0.0f, colour, alpha);
}

bool Draw_SurfacePartExt(int id, float left, float top, float width, float height, float x, float y, float xscale,
                         float yscale, uint32_t colour, double alpha)
{
    const SSurface* s = Surface_FindById(id);
    if (!s) {
        CodeError_ReportRuntime("Trying to use non-existing surface.", false);
        return false;
    }
    return TexPage_DrawPart(s->page, left, top, width, height, x, y, xscale, yscale, 0.0f, colour, alpha);
}

bool Surface_DrawGeneral(int id, float left, float top, float width, float height, float x, float y, float xscale,
                         float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, double alpha)
{
    const SSurface* s = Surface_FindById(id);
    return s && TexPage_DrawGeneral(s->page, left, top, width, height, x, y, xscale, yscale,
                                    static_cast<float>(angle * kSurfaceDegToRad), c1, c2, c3, c4, alpha);
}

bool Surface_DrawTiled(int id, float x, float y, float xscale, float yscale, bool htile, bool vtile, float left,
                       float top, float width, float height, uint32_t colour, double alpha)
{
    const SSurface* s = Surface_FindById(id);
    return s && TexPage_DrawTiled(s->page, 0, 0, x, y, xscale, yscale, htile, vtile, left, top, width, height, colour,
                                  alpha);
}
