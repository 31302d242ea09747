// What the device, state cache, batch and frame code use of the graphics
// modules and subsystems around them: textures and render targets, texture
// pages, surfaces, matrices, views, shaders, vertex formats and buffers, 3D
// state, the debug overlay, the room, the window layer and the profiler.
// Where a module is not built yet its functions live in a "_Seam.cpp" file
// of this folder that says which module replaces it.
#pragma once

#include <cstdint>

class CBitmap32;
struct SD3DTexture;

// ---- GPU textures and render targets ------------------------------------------
void Texture_Bind(int stage, SD3DTexture* texture);
bool RenderTarget_Pop();
void RenderTarget_PopAll();
int RenderTarget_GetDepth();
// Forgets every saved level without restoring it.
void RenderTarget_DiscardAll();

// ---- Texture pages ------------------------------------------------------------------
void TexPage_ClearTable();
// A page from 32-bit pixels (width x height words, 0xAARRGGBB); -1 on failure.
int TexPage_CreateFromPixels(int width, int height, const uint32_t* pixels);
SD3DTexture* TexPage_GetTexture(int page);
void TexPage_Free(int page);
// A page from a 32-bit bitmap's pixels; -1 for a null bitmap.
int TexPage_CreateFromBitmap(const CBitmap32* bitmap);
// Makes the page's texture resident now.
void TexPage_Preload(int page);

// ---- Surfaces -----------------------------------------------------------------------
int Surface_Create(int width, int height, int id);
bool Surface_Exists(int id);
bool Surface_Resize(int id, int width, int height);
void Surface_Free(int id, bool force);
void Surface_FreeAll();
bool Surface_PushTarget(int slot, int id);
bool Surface_ResetTarget();
int Surface_GetStackDepth();
int Surface_GetWidth(int id);
int Surface_GetHeight(int id);
SD3DTexture* Surface_GetTexture(int id);
void Surface_DrawStretched(int id, float x, float y, float width, float height, uint32_t colour, double alpha);

// ---- Matrices and projections ------------------------------------------------------------
enum : int { MATRIX_VIEW = 0, MATRIX_PROJECTION = 1, MATRIX_WORLD = 2 };
void Matrix_Set(int which, const float m[16]);
void Matrix_Get(int which, float m[16]);
void Matrix_SetIdentity(int which);
// True when the last projection was orthographic, with its near and far planes.
bool Projection_IsOrthographic(float* nearZ, float* farZ);
void Projection_SetOrthographic(float width, float height, float nearZ, float farZ);
extern bool g_CustomProjection;
extern bool g_HalfPixelOffset;

// ---- Views and room drawing -------------------------------------------------------------
void View_SetProjection(float x, float y, float width, float height, float angle);
float View_GetYDirection();
// Follows targets, maps the mouse and works out the port scale for this frame.
void View_UpdateViews();
// Draws the room for the current view with the visible area.
void View_DrawRoom();
void View_RaiseVisibleAreaFlag();
// Runs one draw pass (event type 8, the given subtype) over the room's
// instances; beforeFirst runs just before the first event that runs.
// Returns the number of events run.
int View_RunDrawPass(int subtype, void (*beforeFirst)());

// ---- Shaders, vertex formats, vertex buffers --------------------------------------------
int Shader_GetBaseTextureStage();
void Shader_SetBaseTextureStage(int stage);
// Switches to the fixed-function pipeline, keeping the shader to restore.
void Shader_SelectNone();
void Shader_RestoreSelected();
int VertexFormat_GetStride(uint32_t formatId);
void VertexFormat_SetDeclaration(uint32_t formatId);
void VertexBuffer_FreeAll();

// ---- 3D state -----------------------------------------------------------------------------
bool Graphics_Get3DMode();
void Graphics_Set3DMode(bool on);
void Graphics_SetDepth(float depth);

// ---- Debug overlay ------------------------------------------------------------------------
void DebugOverlay_Reset();
void DebugOverlay_StartFrame();
void DebugOverlay_Draw();
void DebugOverlay_ReportFrameRate();

// ---- Room and resources (game data) ---------------------------------------------------------
enum : uint32_t { ROOM_FLAG_VIEWS = 1, ROOM_FLAG_CLEAR_WINDOW = 2, ROOM_FLAG_NO_BUFFER_CLEAR = 4 };
struct SFrameRoomInfo {
    int width, height;
    uint32_t flags;        // ROOM_FLAG_*
};
struct SFrameViewInfo {
    bool visible;
    float viewX, viewY, viewWidth, viewHeight;
    int portX, portY, portWidth, portHeight;
    float angle;
    int surfaceId;
};
// False while there is no room.
bool Room_GetFrameInfo(SFrameRoomInfo* info);
bool Room_GetView(int index, SFrameViewInfo* view);
void Room_SortTilesByDepth();
bool Sprite_DrawTransformed(int sprite, int subImage, float x, float y, float xscale, float yscale, float angle,
                            uint32_t colour, double alpha);

// ---- Window layer and frame loop -------------------------------------------------------------
void Window_GetClientSize(void* window, int* width, int* height);
uint32_t Window_GetColour();                // 0xBBGGRR
void Window_GetMousePosition(int* x, int* y);
void Window_GetAppSurfaceRect(int* left, int* top, int* right, int* bottom);
const char* Window_GetCaption();
// Sets the window's style for windowed or full-screen use (visible) and its icons.
void Window_ApplyStyle(void* window, bool fullscreen);
// Gives the window the outer size of a client area of width x height with
// the client's top-left corner at (x, y).
void Window_PlaceClient(void* window, int x, int y, int width, int height);
bool Window_GetClientOrigin(void* window, int* x, int* y);
void Window_Show(void* window);
void PumpWindowMessages();
bool Cursor_GetSprite(int* sprite, int* imageCounter);
// The message box of the miscellaneous built-ins (game caption, one button).
void ShowMessageBox(const char* text);

// ---- Profiler and timing --------------------------------------------------------------------------
void Profiler_Begin(int kind, int id);
void Profiler_End();
int64_t Timing_GetMicroseconds();
