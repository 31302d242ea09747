// Frame drawing: opening and closing the scene (with lost-device recovery
// and present), clears, viewports, and the drawing of one whole frame: the
// application surface, the pre-draw pass, every view, the post-draw pass,
// the copy to the window, the GUI layer and the cursor.
#pragma once

#include <cstdint>

#include "Files/Run/Run_Global.h"   // APP_SURFACE_NONE


extern int64_t g_PresentDuration;        // microseconds spent in the last Present
// The application surface's id, size, requested size, resize flag and
// draw-to-window flag (application_surface_draw_enable) are the run state's
// AppSurface* fields (Run_Global.h); the frame drawing keeps the rest.
extern int g_AppSurfaceSavedWidth, g_AppSurfaceSavedHeight;
extern bool g_AppSurfaceEnable;          // application_surface_enable
extern bool g_AppSurfaceInUse;
extern float g_PortScaleX, g_PortScaleY;
extern struct SD3DTexture* g_ViewSurfaceTexture;
// The GUI layer's size, offsets, scales and maximise flag are the run
// state's g_GuiLayer (Run_Global.h); set while the GUI layer is drawn:
extern bool g_GuiPassActive;
// The window-to-GUI transform that GUI_SetupProjection last built.
extern float g_GuiWindowToGui[16];
extern int g_VisibleLeft, g_VisibleTop, g_VisibleRight, g_VisibleBottom;
extern int g_ViewportX, g_ViewportY, g_ViewportW, g_ViewportH;

bool Graphics_StartFrame();
bool Graphics_EndFrame(bool present);
void Graphics_DrawFrame();
void Graphics_BeginScene();
void Graphics_EndScene();
// colour 0xAABBGGRR; flags bit 0 colour, bit 1 depth, bit 2 stencil.
void Graphics_ClearTarget(uint32_t colour, float z, uint32_t stencil, uint32_t flags);
void Viewport_Set(int x, int y, int width, int height);
void GUI_Begin();
void GUI_SetupProjection();
void GUI_ComputeTransform(float m[16], float inverse[16], double* sx, double* sy, double* ox, double* oy);
void AppSurface_DrawToWindow(int surface, int x, int y, int w, int h, bool keepAspect);
