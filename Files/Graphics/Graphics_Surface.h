// Surfaces: off-screen pictures scripts and the runner draw into and then
// draw like sprites. Each is a texture page whose texture is a render target,
// known by an integer id that is never reused. The surface stack saves the
// drawing state a surface target replaces, beside the device's render-target
// stack. Main thread only.
#pragma once

#include <cstdint>

struct SD3DTexture;
class TBitmap;

struct SSurface {
    int id;
    int page;        // texture page, -1 while the surface is being re-created
    int width;       // the size asked for (the texture may be larger)
    int height;
};

constexpr int SURFACE_STACK_ENTRY = 14;     // ints per saved entry
constexpr int SURFACE_STACK_LIMIT = 496;    // no push when the depth is above this

extern int g_NextSurfaceId;
extern int g_SurfaceTargetIds[4];
extern int g_SurfaceStackDepth;             // in ints

int Surface_Create(int width, int height, int id);
bool Surface_Exists(int id);
SSurface* Surface_FindById(int id);
int Surface_GetWidth(int id);
int Surface_GetHeight(int id);
int Surface_GetTexturePage(int id);
SD3DTexture* Surface_GetTexture(int id);
SSurface* Surface_ReleasePage(int id);
void Surface_Free(int id, bool force);
bool Surface_Resize(int id, int width, int height);
void Surface_FreeAll();
// Deletes every record without freeing pages (the page table is going).
void Surface_ClearTable();
bool Surface_PushTarget(int slot, int id);
bool Surface_ResetTarget();
// Called by compiled code: Surface_PushTarget(0, id).
bool Surface_SetTargetDirect(int id);
int Surface_GetStackDepth();
TBitmap* Surface_ToBitmap(int id, int x, int y, int width, int height);

bool Surface_Draw(int id, float x, float y);
bool Surface_DrawExt(int id, float x, float y, float xscale, float yscale, float angle, uint32_t colour, double alpha);
bool Surface_DrawStretched(int id, float x, float y, float width, float height, uint32_t colour, double alpha);
// Also called by compiled code: an unknown id reports the runtime error.
bool Draw_SurfacePartExt(int id, float left, float top, float width, float height, float x, float y, float xscale,
                         float yscale, uint32_t colour, double alpha);
bool Surface_DrawGeneral(int id, float left, float top, float width, float height, float x, float y, float xscale,
                         float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, double alpha);
bool Surface_DrawTiled(int id, float x, float y, float xscale, float yscale, bool htile, bool vtile, float left,
                       float top, float width, float height, uint32_t colour, double alpha);
