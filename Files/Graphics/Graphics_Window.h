// Window operations: caption and full screen.
#pragma once

// Keeps a copy of the caption (null or empty: the empty text) and sets the
// window's title.
void Window_SetCaption(const char* text);
const char* Window_GetCaption();
// Switches between full screen and a window at the next frame.
void Window_SetFullscreen(bool fullscreen);
bool Window_GetFullscreen();

// SEAM test aids until the window operations exist: how many times the full
// screen was switched.
int GraphicsWindowSeam_FullscreenCount();
void GraphicsWindowSeam_Reset();

// Forgets the window-to-room mapping of all 32 views (module initialisation).
void ClearAllViewMouseMappings();
