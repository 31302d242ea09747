// Where a window's client area is on the screen.
#pragma once

#include <cstdint>

struct PortWindow;

// The client area's top-left corner in screen coordinates; false (0, 0)
// without a window.
bool Port_GetWindowPosition(PortWindow* window, int32_t* x, int32_t* y);
// Moves the window so that its client area starts at (x, y); size unchanged.
void Port_SetWindowPosition(PortWindow* window, int32_t x, int32_t y);
// Gives the window a client area of width x height whose top-left corner is
// at (x, y) on the screen.
void Port_PlaceWindowClient(PortWindow* window, int32_t x, int32_t y, int32_t width, int32_t height);
// Full screen on the desktop's own mode, or back to the window.
void Port_SetWindowFullscreen(PortWindow* window, bool fullscreen);
// True while the window has the keyboard focus.
bool Port_WindowHasKeyboardFocus(PortWindow* window);
// Moves the system cursor to a client point of the window; false (nothing
// moved) without a window.
bool Port_MoveCursorToClientPoint(PortWindow* window, int32_t x, int32_t y);
// Moves the system cursor to a point of the screen (nothing while the video
// system is not running).
void Port_SetCursorPos(int32_t x, int32_t y);

// The monitors: how many there are (0 while none can be reached) and the
// screen rectangle of monitor i (left, top, right, bottom; right and bottom
// exclusive); false outside 0..count-1.
int Port_GetMonitorCount();
bool Port_GetMonitorRect(int index, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);
