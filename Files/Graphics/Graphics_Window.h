// Window operations: caption, full screen, the mouse in the window and in
// the room, the view mouse mappings, the cursor and the focus.
#pragma once

#include <cstdint>

constexpr int WINDOW_MOUSE_DEVICES = 10;
constexpr int VIEW_MOUSE_MAPPING_COUNT = 32;

// Keeps a copy of the caption (null or empty: the empty text) and sets the
// window's title.
void Window_SetCaption(const char* text);
const char* Window_GetCaption();
// Switches between full screen and a window at the next frame: nothing when
// unchanged; leaving windowed mode keeps the client size as the windowed
// size; the device's full-screen flag is set and the display countdown
// becomes 1 (the device is restored in the new mode at the next frame).
void Window_SetFullscreen(bool fullscreen);
bool Window_GetFullscreen();

// Test aids: how many times the full screen was switched; the caption, the
// flag and the count back to their start values.
int Window_FullscreenChangeCount();
void Window_ResetForTest();

// The mouse position of devices 0..9 in window coordinates (the input
// update stores device 0's each step); other devices are ignored and read 0.
void Window_StoreMousePosition(int device, int x, int y);
// Device 0..9's stored position in window coordinates (0 for others).
int Window_DeviceMouseX(int device);
int Window_DeviceMouseY(int device);
// Device 0's mouse position in window coordinates.
int Window_MouseGetX();
int Window_MouseGetY();

// The size the game asked for in its general information.
int32_t Window_GetWindowedWidth();
int32_t Window_GetWindowedHeight();

// ---- View mouse mappings (recorded by the view update of every frame) ----------
// Records how view 0..31 was drawn: its port (window pixels of the
// application surface), its rectangle in the room, its angle and the surface
// it was drawn to (-1: the screen).
void SetViewMouseMapping(int view, int portX, int portY, int portWidth, int portHeight, float viewX, float viewY,
                         float viewWidth, float viewHeight, float angle, int extra);
// Forgets one view's mapping, or all 32 (module initialisation).
void ClearViewMouseMapping(int view);
void ClearAllViewMouseMappings();
// How many views have a mapping recorded.
int ViewMouseMappingCount();
// True while view 0..31 has a mapping.
bool ViewMouseMapping_IsInUse(int view);

// ---- Window and room positions ----------------------------------------------------
// The rectangle of the window the application surface is shown in: the whole
// back buffer, or a centred one of the surface's proportions when the aspect
// ratio is kept.
void Window_GetAppSurfaceRect(int* left, int* top, int* right, int* bottom);
// A window point (relative to that rectangle) through one recorded view to
// the room; false (outputs unchanged) without a mapping or with an empty port.
bool MapWindowPointToRoom(int view, int windowX, int windowY, int* roomX, int* roomY);
// The reverse: a room point through a recorded view to the window; without a
// mapping the rounded room point.
void MapWindowPointThroughView(int view, double roomX, double roomY, int* windowX, int* windowY);
// A window point to the room: through the views drawn to the screen (31
// down to 0, the first whose rectangle holds the point, else the last one
// tried), or scaled by the room's size.
void WindowToRoomPosition(int windowX, int windowY, int* roomX, int* roomY);
// Device 0..9's mouse in room coordinates while a room runs, else in window
// coordinates; 0, 0 for other devices.
void GetMouseRoomPosition(int device, int* x, int* y);
// Device 0's mouse position in room coordinates (the mouse pass and
// mouse_x, mouse_y).
int GetMouseRoomX();
int GetMouseRoomY();
// Device 0's window position through one view; a view without a mapping
// gives the window position.
int Window_ViewMouseGetX(int view);
int Window_ViewMouseGetY(int view);

// ---- Cursor, focus, monitors ------------------------------------------------------
// The window cursor: a cursor constant. 0 down to -22 select a loaded cursor
// (0 and -2 arrow, -1 and -5 none, ...), shown at once when the game shows
// the cursor; other values are only kept.
void Window_SetCursor(int constant);
int Window_GetCursor();
// True while the main window has the keyboard focus.
bool Window_HasFocus();
// Moves the system cursor to a client point, only while the window has the
// focus.
void Window_SetMousePosition(int x, int y);
// For each monitor (at most `capacity`), 8 numbers into out: the part of the
// rectangle on it (left, top, right, bottom; zeros when it does not overlap)
// and the monitor's rectangle. Returns the monitors written.
int Window_GetVisibleRects(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double* out, int capacity);
