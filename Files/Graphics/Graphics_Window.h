// Window operations: caption and full screen.
#pragma once

// Keeps a copy of the caption (null or empty: the empty text) and sets the
// window's title.
void Window_SetCaption(const char* text);
const char* Window_GetCaption();
// Switches between full screen and a window at the next frame: nothing when
// unchanged; leaving windowed mode keeps the client size as the windowed
// size; the display countdown becomes 1 (device restored at the next frame).
void Window_SetFullscreen(bool fullscreen);
bool Window_GetFullscreen();

// Test aids: how many times the full screen was switched; the caption, the
// flag and the count back to their start values.
int Window_FullscreenChangeCount();
void Window_ResetForTest();

// The mouse position of devices 0..9 in window coordinates (the input
// update stores device 0's each step); other devices are ignored and read 0.
void Window_StoreMousePosition(int device, int x, int y);
// Device 0's mouse position in window coordinates.
int Window_MouseGetX();
int Window_MouseGetY();

// Device 0's mouse position in room coordinates (the mouse pass and
// mouse_x, mouse_y).
int GetMouseRoomX();
int GetMouseRoomY();
// The window cursor: a cursor constant (0 the default arrow, -1 none).
void Window_SetCursor(int constant);
int Window_GetCursor();

// Forgets the window-to-room mapping of all 32 views (module initialisation).
void ClearAllViewMouseMappings();

// Records view 0..31 (its port, view rectangle, angle and surface) so that
// window positions can be mapped to room positions; Clear forgets it.
void SetViewMouseMapping(int view, int portX, int portY, int portWidth, int portHeight, float viewX, float viewY,
                         float viewWidth, float viewHeight, float angle, int surfaceId);
void ClearViewMouseMapping(int view);
// SEAM test aid until the window layer keeps them: whether view 0..31 is
// recorded, and its port x as recorded.
bool ViewMouseSeam_IsMapped(int view);
