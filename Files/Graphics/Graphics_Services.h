// What the graphics modules use of each other and of the modules and
// subsystems around them: pixel reads, the draw state, 3D
// primitives and models, views (Graphics_View.cpp), vertex formats and
// buffers, the debug overlay, the room and its resources, the window layer
// and the profiler.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Function.h"
#include "Files/Graphics/Graphics_DebugOverlay.h"

struct SD3DTexture;
struct STexturePageItem;
struct ScriptValue;
class TBitmap;

// ---- Pixel reads (Graphics_Colour.cpp) ----------------------------------------------------
// A new block of width x height pixels (bytes blue, green, red, alpha) read
// from a texture at (x, y), cleared where the texture does not reach; null
// on failure. The caller frees it with MemoryManager_Free.
uint32_t* Texture_ReadPixels(SD3DTexture* texture, int x, int y, int width, int height);

// ---- Draw state (Graphics_DrawState.cpp) and built-in helpers ------------------------------
// The current draw alpha (0..1).
double DrawState_GetAlpha();
// The current draw colour word with red and blue swapped back (callers mask
// with 0xFFFFFF); setting the colour (0xBBGGRR) keeps the alpha, setting the
// alpha (0..1) keeps the colour.
uint32_t DrawState_GetColour();
void DrawState_SetColour(uint32_t colour);
void DrawState_SetAlpha(double alpha);
// Replaces the result with a new one-row array of `count` reals.
void ScriptValue_MakeRealArray(ScriptValue* result, int count, const double* values);
// Script-visible handles of texture page items: items are never handed to
// scripts as addresses. A handle lies above every page index; the same item
// always gets the same handle. FromHandle gives the item of a handle, or null
// for any other value.
int64_t TPItem_ToHandle(STexturePageItem* item);
STexturePageItem* TPItem_FromHandle(int64_t value);
// Forgets every handle (the items of the game data are going).
void TPItem_ForgetAllHandles();

// ---- 3D primitives and shapes (Graphics_Shape3D.cpp) --------------------------------------
void D3D_PrimitiveBegin(int kind, int64_t texture);
void D3D_PrimitiveSubmit();
void D3D_Vertex(float x, float y, float z);
void D3D_VertexColour(float x, float y, float z, uint32_t colour, double alpha);
void D3D_VertexTexture(float x, float y, float z, float u, float v);
void D3D_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour, double alpha);
void D3D_VertexNormal(float x, float y, float z, float nx, float ny, float nz);
void D3D_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz, uint32_t colour, double alpha);
void D3D_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u, float v);
void D3D_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz, float u, float v,
                                   uint32_t colour, double alpha);
void D3D_DrawBlock(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                   float vrepeat);
void D3D_DrawCylinder(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                      float vrepeat, bool closed, int steps);
void D3D_DrawCone(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                  float vrepeat, bool closed, int steps);
void D3D_DrawEllipsoid(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                       float vrepeat, int steps);
void D3D_DrawWall(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                  float vrepeat);
void D3D_DrawFloor(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                   float vrepeat);
// The collected vertices of the open 3D primitive (36-byte vertices: x, y,
// z, nx, ny, nz, colour word, u, v); null outside the count.
int D3D_PrimitiveCount();
const float* D3D_PrimitiveVertex(int index);
// Hands a finished 3D primitive to the model being recorded; false when no
// model is recording (then it is drawn).
bool Model_RecordPrimitive(int kind, int count, const void* vertices);
// The handler of a 3D model built-in by name.
BuiltinFunction Model_GetBuiltin(const char* name);

// ---- Views and room drawing (Graphics_View.cpp) ---------------------------------------
// The current view rectangle and angle (start -1 each).
extern float g_ViewRectX, g_ViewRectY, g_ViewRectW, g_ViewRectH, g_ViewAngle;
void View_SetProjection(float x, float y, float width, float height, float angle);
// A room position mapped through a view's recorded mouse mapping to a window
// position; without a mapping the rounded room position.
void MapWindowPointThroughView(int view, double roomX, double roomY, int* windowX, int* windowY);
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

// ---- Vertex formats, vertex buffers ---------------------------------------------------------
int VertexFormat_GetStride(uint32_t formatId);
void VertexFormat_SetDeclaration(uint32_t formatId);
void VertexBuffer_FreeAll();

// ---- Debug overlay (Graphics_DebugOverlay.h) ------------------------------------------------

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
// The frame at its origin, unscaled, white, with the current draw alpha.
bool Sprite_DrawSimple(int sprite, int subImage, float x, float y);
// Background resources as the room drawing uses them: whether an index names
// a background, the part of it (left, top, width, height) at (x, y) scaled,
// and the whole of it repeated from (x, y) over an area along the chosen axes.
bool Background_Exists(int32_t index);
bool Background_DrawPart(int32_t index, float left, float top, float width, float height, float x, float y,
                         float xscale, float yscale, uint32_t colour, double alpha);
bool Background_DrawTiled(int32_t index, float x, float y, float xscale, float yscale, bool htile, bool vtile,
                          float areaLeft, float areaTop, float areaWidth, float areaHeight, uint32_t colour,
                          double alpha);
// The texture of a background (its page item, or the page of a background
// made at run time: item null) and of a font (its page item, or the
// run-time page of a font added at run time); false when the index names
// none.
bool Background_GetTexture(int32_t index, STexturePageItem** item, int* page);
bool Font_GetTexture(int32_t index, STexturePageItem** item, int* page);

// ---- Window layer and frame loop -------------------------------------------------------------
// (Built in Graphics_WindowMouse.cpp and Graphics_WindowOps.cpp; the cursor
// sprite in Graphics_Frame.cpp.)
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
// The sprite `cursor_sprite` names and the image to draw (the step
// counter); false when it names none.
bool Cursor_GetSprite(int* sprite, int* imageCounter);
// The message box of the miscellaneous built-ins (game caption, one button).
void ShowMessageBox(const char* text);

// ---- Profiler and timing --------------------------------------------------------------------------
void Profiler_Begin(int kind, int id);
void Profiler_End();
int64_t Timing_GetMicroseconds();
