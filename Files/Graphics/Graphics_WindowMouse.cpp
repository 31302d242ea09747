// The window layer's mouse, cursor and placement operations: the devices'
// mouse positions in window coordinates, the view mouse mappings recorded by
// the view update of each frame and the mapping of window positions to room
// positions through them, the rectangle the application surface is shown in,
// the cursor selection, the focus, the monitors the window may cover, and
// placing, styling and showing the window for the graphics device.
#include <cmath>

#include "Files/Base/Value.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics/Graphics_WindowOps.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Global.h"
#include "Port/Win32/Window.h"
#include "Port/Win32/WindowPlace.h"
#include "Win32/Window_Main.h"

namespace {

struct SViewMouseMapping {
    bool inUse;
    float viewX, viewY, viewWidth, viewHeight;
    float portX, portY, portWidth, portHeight;
    float angle;
    int32_t extra;   // the view's surface id: -1 when it is drawn to the screen
};

SViewMouseMapping g_ViewMouseMappings[VIEW_MOUSE_MAPPING_COUNT] = {};
int g_ViewMouseMappingCount = 0;

int g_WindowMouseX[WINDOW_MOUSE_DEVICES] = {};
int g_WindowMouseY[WINDOW_MOUSE_DEVICES] = {};

constexpr double kWindowMouseDegToRad = 0.017453292519943295;

// The table slot (Window_Main.h) of the cursor constants 0 down to -22.
constexpr int kWindowCursorSlot[23] = {
    0,  1,  0,  2,  3,  1,  4,  5,  6,  7,  8,  9,  10, 11, 11, 11, 11, 11, 11, 12, 13, 10, 14,
};

// The application surface's size, or the back buffer's when no surface is used.
void WindowMouse_SurfaceSize(double* width, double* height)
{
    const bool surface = g_AppSurfaceInUse && AppSurfaceWidth > 0 && AppSurfaceHeight > 0;
    *width = surface ? AppSurfaceWidth : g_BackBufferWidth;
    *height = surface ? AppSurfaceHeight : g_BackBufferHeight;
}

// The application surface's size (WindowMouse_SurfaceSize) and the size it
// is shown at: the back buffer less the bars that keep its aspect.
struct SWindowMouseScale {
    double surfaceWidth, surfaceHeight;
    double shownWidth, shownHeight;
};

SWindowMouseScale WindowMouse_Scale()
{
    int left = 0, top = 0, right = 0, bottom = 0;
    Window_GetAppSurfaceRect(&left, &top, &right, &bottom);
    SWindowMouseScale s;
    WindowMouse_SurfaceSize(&s.surfaceWidth, &s.surfaceHeight);
    s.shownWidth = static_cast<double>(g_BackBufferWidth) - 2.0 * left;
    s.shownHeight = static_cast<double>(g_BackBufferHeight) - 2.0 * top;
    return s;
}

bool WindowMouse_ValidView(int view)
{
    return view >= 0 && view < VIEW_MOUSE_MAPPING_COUNT;
}

// A recorded view that WindowToRoomPosition tries: visible in the running
// room and drawn to the screen.
bool WindowMouse_ScreenView(int view)
{
    const SViewMouseMapping& m = g_ViewMouseMappings[view];
    if (!m.inUse || m.extra >= 0) return false;
    SFrameViewInfo info{};
    return Room_GetView(view, &info) && info.visible;
}

// Turns (x, y) by `radians` about the centre of the mapping's view.
void WindowMouse_TurnAboutView(const SViewMouseMapping& m, double radians, double* x, double* y)
{
    const double cx = m.viewX + m.viewWidth / 2.0, cy = m.viewY + m.viewHeight / 2.0;
    const double dx = *x - cx, dy = *y - cy;
    *x = cx + dx * std::cos(radians) - dy * std::sin(radians);
    *y = cy + dx * std::sin(radians) + dy * std::cos(radians);
}

} // namespace

// ---- Mouse positions --------------------------------------------------------------------

void Window_StoreMousePosition(int device, int x, int y)
{
    if (device < 0 || device >= WINDOW_MOUSE_DEVICES) return;
    g_WindowMouseX[device] = x;
    g_WindowMouseY[device] = y;
}

int Window_DeviceMouseX(int device)
{
    return device >= 0 && device < WINDOW_MOUSE_DEVICES ? g_WindowMouseX[device] : 0;
}

int Window_DeviceMouseY(int device)
{
    return device >= 0 && device < WINDOW_MOUSE_DEVICES ? g_WindowMouseY[device] : 0;
}

int Window_MouseGetX()
{
    return g_WindowMouseX[0];
}

int Window_MouseGetY()
{
    return g_WindowMouseY[0];
}

void Window_GetMousePosition(int* x, int* y)
{
    *x = g_WindowMouseX[0];
    *y = g_WindowMouseY[0];
}

// ---- View mouse mappings ---------------------------------------------------------------

void SetViewMouseMapping(int view, int portX, int portY, int portWidth, int portHeight, float viewX, float viewY,
                         float viewWidth, float viewHeight, float angle, int extra)
{
    if (!WindowMouse_ValidView(view)) return;
    SViewMouseMapping& m = g_ViewMouseMappings[view];
    if (!m.inUse) ++g_ViewMouseMappingCount;
    m.inUse = true;
    m.viewX = viewX;
    m.viewY = viewY;
    m.viewWidth = viewWidth;
    m.viewHeight = viewHeight;
    m.portX = static_cast<float>(portX);
    m.portY = static_cast<float>(portY);
    m.portWidth = static_cast<float>(portWidth);
    m.portHeight = static_cast<float>(portHeight);
    m.angle = angle;
    m.extra = extra;
}

void ClearViewMouseMapping(int view)
{
    if (!WindowMouse_ValidView(view) || !g_ViewMouseMappings[view].inUse) return;
    g_ViewMouseMappings[view].inUse = false;
    --g_ViewMouseMappingCount;
}

void ClearAllViewMouseMappings()
{
    for (SViewMouseMapping& m : g_ViewMouseMappings) m.inUse = false;
    g_ViewMouseMappingCount = 0;
}

int ViewMouseMappingCount()
{
    return g_ViewMouseMappingCount;
}

bool ViewMouseMapping_IsInUse(int view)
{
    return WindowMouse_ValidView(view) && g_ViewMouseMappings[view].inUse;
}

// ---- Window to room -----------------------------------------------------------------------

void Window_GetAppSurfaceRect(int* left, int* top, int* right, int* bottom)
{
    const double width = g_BackBufferWidth, height = g_BackBufferHeight;
    *left = 0;
    *top = 0;
    *right = g_BackBufferWidth;
    *bottom = g_BackBufferHeight;
    if (!g_KeepAspect || !g_AppSurfaceInUse || AppSurfaceWidth <= 0 || AppSurfaceHeight <= 0) return;
    const double sw = AppSurfaceWidth, sh = AppSurfaceHeight;
    const double ratio = sw / sh;
    if (height > width / ratio) {
        const double shown = width * (sh / sw);
        *top = static_cast<int>((height - shown) / 2);
        *bottom = *top + static_cast<int>(shown);
    } else {
        const double shown = height * ratio;
        *left = static_cast<int>((width - shown) / 2);
        *right = *left + static_cast<int>(shown);
    }
}

bool MapWindowPointToRoom(int view, int windowX, int windowY, int* roomX, int* roomY)
{
    if (!WindowMouse_ValidView(view)) return false;
    const SViewMouseMapping& m = g_ViewMouseMappings[view];
    if (!m.inUse || m.portWidth == 0.0f || m.portHeight == 0.0f) return false;
    const SWindowMouseScale s = WindowMouse_Scale();
    double px = windowX, py = windowY;
    if (s.shownWidth > 0) px *= s.surfaceWidth / s.shownWidth;
    if (s.shownHeight > 0) py *= s.surfaceHeight / s.shownHeight;
    if (g_PortScaleX != 0.0f) px /= g_PortScaleX;
    if (g_PortScaleY != 0.0f) py /= g_PortScaleY;
    px -= m.portX;
    py -= m.portY;
    double x = m.viewX + px * m.viewWidth / m.portWidth;
    double y = m.viewY + py * m.viewHeight / m.portHeight;
    if (std::fabs(m.angle) >= 0.01f) WindowMouse_TurnAboutView(m, -m.angle * kWindowMouseDegToRad, &x, &y);
    *roomX = Real_RoundToInt32(x);
    *roomY = Real_RoundToInt32(y);
    return true;
}

void MapWindowPointThroughView(int view, double roomX, double roomY, int* windowX, int* windowY)
{
    *windowX = Real_RoundToInt32(roomX);
    *windowY = Real_RoundToInt32(roomY);
    if (!WindowMouse_ValidView(view)) return;
    const SViewMouseMapping& m = g_ViewMouseMappings[view];
    if (!m.inUse || m.viewWidth == 0.0f || m.viewHeight == 0.0f) return;
    double x = roomX, y = roomY;
    if (std::fabs(m.angle) >= 0.01f) WindowMouse_TurnAboutView(m, m.angle * kWindowMouseDegToRad, &x, &y);
    double px = (x - m.viewX) * m.portWidth / m.viewWidth + m.portX;
    double py = (y - m.viewY) * m.portHeight / m.viewHeight + m.portY;
    px *= g_PortScaleX;
    py *= g_PortScaleY;
    const SWindowMouseScale s = WindowMouse_Scale();
    if (s.surfaceWidth > 0) px *= s.shownWidth / s.surfaceWidth;
    if (s.surfaceHeight > 0) py *= s.shownHeight / s.surfaceHeight;
    *windowX = Real_RoundToInt32(px);
    *windowY = Real_RoundToInt32(py);
}

void WindowToRoomPosition(int windowX, int windowY, int* roomX, int* roomY)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    Window_GetAppSurfaceRect(&left, &top, &right, &bottom);
    const int x = windowX - left, y = windowY - top;
    SFrameRoomInfo room{};
    const bool haveRoom = Room_GetFrameInfo(&room);
    if (haveRoom && g_ViewMouseMappingCount > 0) {
        bool mapped = false;
        int lastX = 0, lastY = 0;
        for (int view = VIEW_MOUSE_MAPPING_COUNT - 1; view >= 0; --view) {
            if (!WindowMouse_ScreenView(view)) continue;
            int rx = 0, ry = 0;
            if (!MapWindowPointToRoom(view, x, y, &rx, &ry)) continue;
            mapped = true;
            lastX = rx;
            lastY = ry;
            const SViewMouseMapping& m = g_ViewMouseMappings[view];
            if (rx >= m.viewX && rx < m.viewX + m.viewWidth && ry >= m.viewY && ry < m.viewY + m.viewHeight) break;
        }
        if (mapped) {
            *roomX = lastX;
            *roomY = lastY;
            return;
        }
    }
    double scaleX = 1.0, scaleY = 1.0;
    if (haveRoom) {
        const double shownWidth = static_cast<double>(g_BackBufferWidth) - 2.0 * left;
        const double shownHeight = static_cast<double>(g_BackBufferHeight) - 2.0 * top;
        if (shownWidth > 0) scaleX = room.width / shownWidth;
        if (shownHeight > 0) scaleY = room.height / shownHeight;
    }
    *roomX = Real_ToInt32(x * scaleX);
    *roomY = Real_ToInt32(y * scaleY);
}

void GetMouseRoomPosition(int device, int* x, int* y)
{
    *x = 0;
    *y = 0;
    if (device < 0 || device >= WINDOW_MOUSE_DEVICES) return;
    SFrameRoomInfo room{};
    if (Room_GetFrameInfo(&room)) {
        WindowToRoomPosition(g_WindowMouseX[device], g_WindowMouseY[device], x, y);
    } else {
        *x = g_WindowMouseX[device];
        *y = g_WindowMouseY[device];
    }
}

int GetMouseRoomX()
{
    int x = 0, y = 0;
    GetMouseRoomPosition(0, &x, &y);
    return x;
}

int GetMouseRoomY()
{
    int x = 0, y = 0;
    GetMouseRoomPosition(0, &x, &y);
    return y;
}

// Device 0 through one view. A view without a recorded mapping (not drawn
// in the last frame) leaves the position as it is in the window, relative to
// the rectangle the application surface is shown in.
void Window_ViewMousePosition(int view, int* x, int* y)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    Window_GetAppSurfaceRect(&left, &top, &right, &bottom);
    *x = g_WindowMouseX[0] - left;
    *y = g_WindowMouseY[0] - top;
    MapWindowPointToRoom(view, *x, *y, x, y);
}

int Window_ViewMouseGetX(int view)
{
    int x = 0, y = 0;
    Window_ViewMousePosition(view, &x, &y);
    return x;
}

int Window_ViewMouseGetY(int view)
{
    int x = 0, y = 0;
    Window_ViewMousePosition(view, &x, &y);
    return y;
}

// ---- Cursor ----------------------------------------------------------------------------------

void Window_SetCursor(int constant)
{
    cursor = constant;
    if (constant > 0 || constant < -22) return;
    if (!g_ShowCursor) return;
    g_ClientCursor = g_WindowCursors[kWindowCursorSlot[-constant]];
    Port_SetCursor(g_ClientCursor);
}

int Window_GetCursor()
{
    return cursor;
}

// ---- Focus, cursor position, monitors ----------------------------------------------------------

bool Window_HasFocus()
{
    return Port_WindowHasKeyboardFocus(g_MainWindow);
}

void Window_SetMousePosition(int x, int y)
{
    if (!Window_HasFocus()) return;
    if (!Port_MoveCursorToClientPoint(g_MainWindow, x, y)) Port_SetCursorPos(Window_GetX() + x, Window_GetY() + y);
}

int Window_GetVisibleRects(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double* out, int capacity)
{
    const int count = Port_GetMonitorCount();
    int n = 0;
    for (int i = 0; i < count && n < capacity; ++i) {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        if (!Port_GetMonitorRect(i, &left, &top, &right, &bottom)) continue;
        double* r = out + static_cast<ptrdiff_t>(n) * 8;
        const bool overlaps = x1 < right && x2 > left && y1 < bottom && y2 > top;
        r[0] = overlaps ? (x1 > left ? x1 : left) : 0;
        r[1] = overlaps ? (y1 > top ? y1 : top) : 0;
        r[2] = overlaps ? (x2 < right ? x2 : right) : 0;
        r[3] = overlaps ? (y2 < bottom ? y2 : bottom) : 0;
        r[4] = left;
        r[5] = top;
        r[6] = right;
        r[7] = bottom;
        ++n;
    }
    return n;
}

// ---- Placing the window for the graphics device -----------------------------------------------

void Window_GetClientSize(void* window, int* width, int* height)
{
    // Read into locals: the caller may pass the recorded size itself, which a
    // failed read must not wipe out before it is used as the fallback.
    int32_t w = 0, h = 0;
    if (Port_GetClientSize(static_cast<PortWindowHandle>(window), &w, &h)) {
        *width = w;
        *height = h;
    } else {
        *width = g_WindowClientWidth;
        *height = g_WindowClientHeight;
    }
}

bool Window_GetClientOrigin(void* window, int* x, int* y)
{
    int32_t cx = 0, cy = 0;
    const bool ok = Port_GetWindowPosition(static_cast<PortWindowHandle>(window), &cx, &cy);
    *x = cx;
    *y = cy;
    return ok;
}

void Window_PlaceClient(void* window, int x, int y, int width, int height)
{
    Port_PlaceWindowClient(static_cast<PortWindowHandle>(window), x, y, width, height);
}

void Window_ApplyStyle(void* window, bool fullscreen)
{
    Port_SetWindowFullscreen(static_cast<PortWindowHandle>(window), fullscreen);
}

void Window_Show(void* window)
{
    Port_ShowWindow(static_cast<PortWindowHandle>(window), true);
}
