// Frame drawing.
#include "Files/Graphics/Graphics_Frame.h"

#include <cmath>
#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Shader.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Run/Run_Global.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Port/D3D9/D3D9.h"

int64_t g_PresentDuration = 0;
int g_AppSurfaceSavedWidth = -1, g_AppSurfaceSavedHeight = -1;
bool g_AppSurfaceEnable = true;
bool g_AppSurfaceInUse = true;
float g_PortScaleX = 1.0f, g_PortScaleY = 1.0f;
SD3DTexture* g_ViewSurfaceTexture = nullptr;
bool g_GuiPassActive = false;
float g_GuiWindowToGui[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
int g_VisibleLeft = 0, g_VisibleTop = 0, g_VisibleRight = 0, g_VisibleBottom = 0;
int g_ViewportX = 0, g_ViewportY = 0, g_ViewportW = 0, g_ViewportH = 0;

namespace {

bool g_frameClearWanted = false;   // the pre-draw clear of the display buffer is still due

void Frame_ClearWindowColour()
{
    const uint32_t colour = Window_GetColour() & 0xFFFFFF;
    Graphics_ClearTarget(0xFF000000u | colour, 1.0f, 0, 1);
}

void Frame_ClearBeforeFirstPreDraw()
{
    if (!g_frameClearWanted) return;
    g_frameClearWanted = false;
    Frame_ClearWindowColour();
}

// Draws the 4-vertex strip of a manual clear over the whole target.
void Frame_ClearQuad(uint32_t argb, float z)
{
    struct V16 {
        float x, y, z;
        uint32_t colour;
    };
    V16* v = static_cast<V16*>(Batch_AllocVertices(D3DPT_TRIANGLESTRIP, nullptr, 16, 4));
    const float xy[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    for (int i = 0; i < 4; ++i) v[i] = V16{xy[i][0], xy[i][1], z, argb};
    Batch_Flush();
}

void Frame_ManualClear(uint32_t argb, float z, uint32_t flags)
{
    IDirect3DSurface9* targets[4] = {};
    int targetCount = 0;
    for (int i = 0; i < g_SimultaneousRTs && i < 4; ++i) {
        if (SUCCEEDED(g_pD3DDevice->GetRenderTarget(static_cast<uint32_t>(i), &targets[i])) && targets[i])
            targetCount = i + 1;
        else
            targets[i] = nullptr;
    }
    IDirect3DSurface9* depth = nullptr;
    if (FAILED(g_pD3DDevice->GetDepthStencilSurface(&depth))) depth = nullptr;

    g_StateCache.Save();
    SMatrix view, world, projection;
    Matrix_Get(MATRIX_VIEW, &view);
    Matrix_Get(MATRIX_WORLD, &world);
    Matrix_Get(MATRIX_PROJECTION, &projection);
    Shader_SelectNone();
    g_StateCache.SetState(RS_ZENABLE, 1);
    g_StateCache.SetState(RS_ZFUNC, 8);
    g_StateCache.SetState(RS_ALPHABLENDENABLE, 0);
    g_StateCache.SetState(RS_ALPHATESTENABLE, 0);
    g_StateCache.SetState(RS_LIGHTING, 0);
    g_StateCache.SetState(RS_CULLMODE, 0);
    g_StateCache.SetState(RS_COLORWRITEENABLE, (flags & 1) ? 15 : 0);
    g_StateCache.SetState(RS_ZWRITEENABLE, (flags & 2) ? 1 : 0);
    g_HalfPixelOffset = false;
    Matrix_SetIdentity(MATRIX_VIEW);
    Matrix_SetIdentity(MATRIX_WORLD);
    Matrix_SetIdentity(MATRIX_PROJECTION);

    if (targetCount > 1) {
        for (int i = 1; i < targetCount; ++i) g_pD3DDevice->SetRenderTarget(static_cast<uint32_t>(i), nullptr);
        for (int i = 0; i < targetCount; ++i) {
            if (!targets[i]) continue;
            g_pD3DDevice->SetRenderTarget(0, targets[i]);
            g_pD3DDevice->SetDepthStencilSurface(i == 0 ? depth : nullptr);
            Frame_ClearQuad(argb, z);
        }
        for (int i = 0; i < targetCount; ++i)
            if (targets[i]) g_pD3DDevice->SetRenderTarget(static_cast<uint32_t>(i), targets[i]);
        g_pD3DDevice->SetDepthStencilSurface(depth);
    } else {
        Frame_ClearQuad(argb, z);
    }
    for (IDirect3DSurface9* t : targets)
        if (t) t->Release();
    if (depth) depth->Release();

    g_StateCache.Restore();
    Matrix_Set(MATRIX_VIEW, view);
    Matrix_Set(MATRIX_WORLD, world);
    Matrix_Set(MATRIX_PROJECTION, projection);
    Shader_RestoreSelected();
    g_HalfPixelOffset = true;
}

} // namespace

// ---- Scene ------------------------------------------------------------------------------

void Graphics_BeginScene()
{
    if (!g_pD3DDevice || g_FrameNesting != 0) return;
    const HRESULT level = g_pD3DDevice->TestCooperativeLevel();
    if (level == D3DERR_DEVICENOTRESET || (!g_PlainInterface && level == D3DERR_DEVICELOST)) Graphics_RestoreDevice();
    g_pD3DDevice->BeginScene();
    RenderTarget_PopAll();
    Window_GetClientSize(g_MainWindow, &g_WindowClientWidth, &g_WindowClientHeight);
    DebugOverlay_BeginFrameProfile();
    g_FrameNesting = 1;
}

void Graphics_EndScene()
{
    if (!g_pD3DDevice || g_FrameNesting != 1) return;
    Batch_Flush();
    DebugOverlay_Draw();
    g_FrameNesting = 0;
    Batch_Flush();
    if (RenderTarget_GetDepth() == 1)
        RenderTarget_Pop();
    else
        RenderTarget_DiscardAll();
    Batch_Flush();
    Batch_EndFrame();
    g_pD3DDevice->EndScene();
    RenderTarget_PopAll();
}

bool Graphics_StartFrame()
{
    if (!g_pD3DDevice) return false;
    Profiler_Begin(6, 25);
    Graphics_BeginScene();
    Profiler_End();
    return true;
}

bool Graphics_EndFrame(bool present)
{
    if (!g_pD3DDevice) return false;
    Profiler_Begin(6, 26);
    Graphics_EndScene();
    const int64_t before = Timing_GetMicroseconds();
    if (present) Graphics_Present();
    g_PresentDuration = Timing_GetMicroseconds() - before;
    Profiler_End();
    return true;
}

void Graphics_ClearTarget(uint32_t colour, float z, uint32_t stencil, uint32_t flags)
{
    if (!g_pD3DDevice || flags == 0 || g_FrameNesting != 1) return;
    Batch_Flush();
    const uint32_t argb = (colour & 0xFF00FF00u) | ((colour & 0xFF) << 16) | ((colour >> 16) & 0xFF);
    if (g_ManualClearQuads) {
        Frame_ManualClear(argb, z, flags);
        return;
    }
    (void)stencil;
    uint32_t d3dFlags = 0;
    if (flags & 1) d3dFlags |= D3DCLEAR_TARGET;
    if (flags & 2) d3dFlags |= D3DCLEAR_ZBUFFER;
    if (flags & 4) d3dFlags |= D3DCLEAR_STENCIL;
    g_pD3DDevice->Clear(0, nullptr, d3dFlags, argb, 1.0f, 0);
}

void Viewport_Set(int x, int y, int width, int height)
{
    Batch_Flush();
    g_ViewportX = x;
    g_ViewportY = y;
    g_ViewportW = width;
    g_ViewportH = height;
    if (!g_pD3DDevice) return;
    D3DVIEWPORT9 vp{static_cast<uint32_t>(x < 0 ? 0 : x), static_cast<uint32_t>(y < 0 ? 0 : y),
                    static_cast<uint32_t>(width < 0 ? 0 : width), static_cast<uint32_t>(height < 0 ? 0 : height), 0.0f,
                    1.0f};
    g_pD3DDevice->SetViewport(&vp);
}

// ---- GUI layer --------------------------------------------------------------------------

void GUI_ComputeTransform(float m[16], float inverse[16], double* sx, double* sy, double* ox, double* oy)
{
    const double bbw = g_BackBufferWidth, bbh = g_BackBufferHeight;
    const double gw = g_GuiLayer.width < 0 ? bbw : g_GuiLayer.width;
    const double gh = g_GuiLayer.height < 0 ? bbh : g_GuiLayer.height;
    int l = 0, t = 0, r = 0, b = 0;
    Window_GetAppSurfaceRect(&l, &t, &r, &b);
    const double W = r - l, H = b - t;
    if (g_GuiLayer.maximise != 0) {
        *ox = -std::floor(bbw / 2);
        *oy = -std::floor(bbh / 2);
        if (g_GuiLayer.offsetX != GUI_OFFSET_NOT_SET) *ox += g_GuiLayer.offsetX;
        if (g_GuiLayer.offsetY != GUI_OFFSET_NOT_SET) *oy += g_GuiLayer.offsetY;
        *sx = g_GuiLayer.scaleX;
        *sy = g_GuiLayer.scaleY;
    } else {
        *sx = gw != 0 ? W / gw : 1.0;
        *sy = gh != 0 ? H / gh : 1.0;
        if (g_GuiLayer.width < 0) *sx = 1.0;
        if (g_GuiLayer.height < 0) *sy = 1.0;
        *ox = -std::floor(W / 2);
        *oy = -std::floor(H / 2);
    }
    std::memset(m, 0, sizeof(float) * 16);
    m[0] = static_cast<float>(*sx);
    m[5] = static_cast<float>(*sy);
    m[10] = 1.0f;
    m[12] = static_cast<float>(*ox);
    m[13] = static_cast<float>(*oy);
    m[14] = 1.0f;
    m[15] = 1.0f;
    std::memset(inverse, 0, sizeof(float) * 16);
    inverse[0] = *sx != 0 ? static_cast<float>(1.0 / *sx) : 0.0f;
    inverse[5] = *sy != 0 ? static_cast<float>(1.0 / *sy) : 0.0f;
    inverse[10] = 1.0f;
    inverse[12] = *sx != 0 ? static_cast<float>(-(bbw / 2 + *ox) / *sx) : 0.0f;
    inverse[13] = *sy != 0 ? static_cast<float>(-(bbh / 2 + *oy) / *sy) : 0.0f;
    inverse[14] = -1.0f;
    inverse[15] = 1.0f;
}

void GUI_SetupProjection()
{
    SMatrix m;
    double sx, sy, ox, oy;
    GUI_ComputeTransform(&m.m[0][0], g_GuiWindowToGui, &sx, &sy, &ox, &oy);
    Matrix_Set(MATRIX_VIEW, m);
    const double bbw = g_BackBufferWidth, bbh = g_BackBufferHeight;
    if (sx != 0 && sy != 0) {
        g_VisibleLeft = static_cast<int>(std::floor((-bbw / 2 - ox) / sx));
        g_VisibleRight = static_cast<int>(std::ceil((bbw / 2 - ox) / sx));
        g_VisibleTop = static_cast<int>(std::floor((-bbh / 2 - oy) / sy));
        g_VisibleBottom = static_cast<int>(std::ceil((bbh / 2 - oy) / sy));
    }
    View_RaiseVisibleAreaFlag();
}

void GUI_Begin()
{
    Viewport_Set(0, 0, g_BackBufferWidth, g_BackBufferHeight);
    Projection_SetOrthographic(static_cast<float>(g_BackBufferWidth),
                               -(View_GetYDirection() * static_cast<float>(g_BackBufferHeight)), 1.0f, 32000.0f);
    GUI_SetupProjection();
}

// ---- The application surface to the window ----------------------------------------------------

void AppSurface_DrawToWindow(int surface, int x, int y, int w, int h, bool keepAspect)
{
    Batch_Flush();
    if (!Surface_GetTexture(surface) || !g_pD3DDevice) return;
    const double sw = Surface_GetWidth(surface), sh = Surface_GetHeight(surface);
    D3D_SetEngineRenderState(RS_CULLMODE, 0);
    D3D_SetEngineRenderState(RS_ZENABLE, 0);
    D3D_SetEngineRenderState(RS_LIGHTING, 0);
    D3D_SetEngineRenderState(RS_FOGENABLE, 0);
    D3D_SetEngineRenderState(RS_ALPHABLENDENABLE, 0);
    D3D_SetEngineRenderState(RS_ALPHATESTENABLE, 0);
    D3D_SetEngineRenderState(RS_STENCILENABLE, 0);
    double left = 0, top = 0, right = w, bottom = h;
    if (keepAspect && sw > 0 && sh > 0) {
        const double A = sw / sh, B = w / A;
        if (h > B) {
            const double height = (sh / sw) * w;
            top = (h - height) / 2;
            bottom = top + height;
        } else if (B > h) {
            const double width = h * A;
            left = (w - width) / 2;
            right = left + width;
        }
    }
    Surface_DrawStretched(surface, static_cast<float>(x + left), static_cast<float>(y + top),
                          static_cast<float>(right - left), static_cast<float>(bottom - top), 0xFFFFFF, 1.0);
    Batch_Flush();
    g_StateCache.ApplyAll();
}

// ---- One frame ---------------------------------------------------------------------------------------

void Graphics_DrawFrame()
{
    Profiler_Begin(6, 12);
    // 1. The application surface.
    if (g_AppSurfaceEnable) {
        if (!g_AppSurfaceInUse) {
            AppSurfaceWidth = g_AppSurfaceSavedWidth;
            AppSurfaceHeight = g_AppSurfaceSavedHeight;
        }
        if (AppSurfaceId < 0 || !Surface_Exists(AppSurfaceId)) {
            AppSurfaceId = Surface_Create(AppSurfaceWidth, AppSurfaceHeight, -1);
            g_WindowedWidth = AppSurfaceWidth;
            g_WindowedHeight = AppSurfaceHeight;
        }
        if (AppSurfaceResizePending) {
            AppSurfaceResizePending = 0;
            Surface_Resize(AppSurfaceId, AppSurfaceRequestedWidth, AppSurfaceRequestedHeight);
            AppSurfaceWidth = AppSurfaceRequestedWidth;
            AppSurfaceHeight = AppSurfaceRequestedHeight;
        }
    } else {
        AppSurfaceWidth = g_BackBufferWidth;
        AppSurfaceHeight = g_BackBufferHeight;
        if (AppSurfaceId != APP_SURFACE_NONE && Surface_Exists(AppSurfaceId)) Surface_Free(AppSurfaceId, true);
        AppSurfaceId = APP_SURFACE_NONE;
    }
    // Without a surface to draw into (none could be made) the room goes
    // straight to the back buffer.
    g_AppSurfaceInUse = g_AppSurfaceEnable && Surface_Exists(AppSurfaceId);

    // 2. Whole back buffer.
    Viewport_Set(0, 0, g_BackBufferWidth, g_BackBufferHeight);
    View_SetProjection(0, 0, static_cast<float>(g_BackBufferWidth), static_cast<float>(g_BackBufferHeight), 0.0f);
    g_PortScaleX = g_PortScaleY = 1.0f;

    // 3. Pre-draw, with the display-buffer clear just before its first event.
    SFrameRoomInfo room{};
    const bool haveRoom = Room_GetFrameInfo(&room);
    g_frameClearWanted = haveRoom && !(room.flags & ROOM_FLAG_NO_BUFFER_CLEAR) && g_AppSurfaceInUse;
    View_RunDrawPass(76, Frame_ClearBeforeFirstPreDraw);
    const bool deferredClear = g_frameClearWanted;
    g_frameClearWanted = false;

    // 4. Into the application surface.
    if (g_AppSurfaceInUse) Surface_PushTarget(0, AppSurfaceId);

    // 5. Views.
    View_UpdateViews();
    Room_SortTilesByDepth();

    // 6. The room, once or per view.
    if (!haveRoom || !(room.flags & ROOM_FLAG_VIEWS)) {
        view_current = 0;
        Batch_Flush();
        Viewport_Set(0, 0, AppSurfaceWidth, AppSurfaceHeight);
        if (haveRoom) {
            View_SetProjection(0, 0, static_cast<float>(room.width), static_cast<float>(room.height), 0.0f);
            g_VisibleLeft = 0;
            g_VisibleTop = 0;
            g_VisibleRight = room.width;
            g_VisibleBottom = room.height;
            View_DrawRoom();
        }
    } else {
        if (room.flags & ROOM_FLAG_CLEAR_WINDOW) Frame_ClearWindowColour();
        for (int i = 0; i < 8; ++i) {
            SFrameViewInfo view{};
            if (!Room_GetView(i, &view) || !view.visible) continue;
            view_current = i;
            const float savedScaleX = g_PortScaleX, savedScaleY = g_PortScaleY;
            bool pushed = false;
            if (view.surfaceId >= 0 && Surface_Exists(view.surfaceId)) {
                Batch_Flush();
                pushed = Surface_PushTarget(0, view.surfaceId);
                g_ViewSurfaceTexture = Surface_GetTexture(view.surfaceId);
                Viewport_Set(0, 0, Surface_GetWidth(view.surfaceId), Surface_GetHeight(view.surfaceId));
            } else {
                g_ViewSurfaceTexture = nullptr;
                Viewport_Set(static_cast<int>(static_cast<float>(view.portX) * g_PortScaleX),
                             static_cast<int>(static_cast<float>(view.portY) * g_PortScaleY),
                             static_cast<int>(static_cast<float>(view.portWidth) * g_PortScaleX),
                             static_cast<int>(static_cast<float>(view.portHeight) * g_PortScaleY));
            }
            View_SetProjection(view.viewX, view.viewY, view.viewWidth, view.viewHeight, view.angle);
            View_DrawRoom();
            if (pushed) Surface_ResetTarget();
            g_PortScaleX = savedScaleX;
            g_PortScaleY = savedScaleY;
        }
        Batch_Flush();
    }

    // 7. Back out of the application surface; the stack must be empty now.
    if (g_AppSurfaceInUse) Surface_ResetTarget();
    if (Surface_GetStackDepth() != 0) {
        CodeError_Show("Unbalanced surface stack. You MUST use surface_reset_target() for each set.", false);
        Profiler_End();
        return;
    }

    // 8. Post-draw over the whole back buffer.
    const bool saved3D = Graphics_Get3DMode();
    Graphics_Set3DMode(false);
    Viewport_Set(0, 0, g_BackBufferWidth, g_BackBufferHeight);
    View_SetProjection(0, 0, static_cast<float>(g_BackBufferWidth), static_cast<float>(g_BackBufferHeight), 0.0f);
    const float savedScaleX = g_PortScaleX, savedScaleY = g_PortScaleY;
    g_PortScaleX = g_PortScaleY = 1.0f;
    if (deferredClear) Frame_ClearWindowColour();
    View_RunDrawPass(77, nullptr);
    g_PortScaleX = savedScaleX;
    g_PortScaleY = savedScaleY;

    // 9. The application surface into the window.
    if (AppSurfaceAutoDraw && g_AppSurfaceInUse)
        AppSurface_DrawToWindow(AppSurfaceId, 0, 0, g_BackBufferWidth, g_BackBufferHeight, g_KeepAspect);

    // 10. The GUI layer.
    const bool savedPerspective = g_PerspectiveFlag;
    Graphics_Set3DMode(false);
    Graphics_SetDepth(0.0f);
    g_GuiPassActive = true;
    GUI_Begin();
    View_RunDrawPass(74, nullptr);
    View_RunDrawPass(64, nullptr);
    View_RunDrawPass(75, nullptr);
    g_GuiPassActive = false;

    // 11. The cursor sprite at the mouse.
    int cursorSprite = -1, cursorImage = 0;
    if (Cursor_GetSprite(&cursorSprite, &cursorImage)) {
        SMatrix view = Matrix_Identity();
        view.m[3][0] = -static_cast<float>(g_BackBufferWidth) / 2;
        view.m[3][1] = -static_cast<float>(g_BackBufferHeight) / 2;
        view.m[3][2] = 16000.0f;
        Matrix_Set(MATRIX_VIEW, view);
        const bool savedCustom = g_CustomProjection;
        g_CustomProjection = true;
        int mx = 0, my = 0;
        Window_GetMousePosition(&mx, &my);
        Sprite_DrawTransformed(cursorSprite, cursorImage, static_cast<float>(mx), static_cast<float>(my), 1.0f, 1.0f,
                               0.0f, 0xFFFFFF, 1.0);
        g_CustomProjection = savedCustom;
    }

    // 12. Restore.
    Graphics_Set3DMode(saved3D);
    g_PerspectiveFlag = savedPerspective;
    view_current = 0;
    Profiler_End();
}

void Graphics_SetInitialAppSurfaceSize(int32_t width, int32_t height)
{
    AppSurfaceWidth = width;
    AppSurfaceHeight = height;
}

// The cursor sprite: `cursor_sprite` when it names a sprite, drawn with the
// step counter as its image (the sprite drawing wraps it into the sprite's
// frames), so an animated cursor moves on one frame per step.
bool Cursor_GetSprite(int* sprite, int* imageCounter)
{
    if (!Sprite_IsValid(cursor_sprite)) return false;
    *sprite = cursor_sprite;
    *imageCounter = g_StepCounter;
    return true;
}
