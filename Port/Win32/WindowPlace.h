// Where a window's client area is on the screen.
#pragma once

#include <cstdint>

struct PortWindow;

// The client area's top-left corner in screen coordinates; false (0, 0)
// without a window.
bool Port_GetWindowPosition(PortWindow* window, int32_t* x, int32_t* y);
// Moves the window so that its client area starts at (x, y); size unchanged.
void Port_SetWindowPosition(PortWindow* window, int32_t x, int32_t y);
