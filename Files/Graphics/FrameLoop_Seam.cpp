// SEAM: the window layer and the frame loop's input state belong to the main
// loop subsystem, not built yet; its window module replaces this file. Until
// then the window is the SDL window handed to the device, asked through the
// platform layer for its size only; the mouse at
// (0, 0) and no cursor sprite is set.
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Port/D3D9/D3D9.h"
#include "Port/Win32/Window.h"
#include "Port/Win32/MessageBox.h"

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

void Window_GetMousePosition(int* x, int* y)
{
    *x = 0;
    *y = 0;
}

void Window_GetAppSurfaceRect(int* left, int* top, int* right, int* bottom)
{
    *left = 0;
    *top = 0;
    *right = g_WindowClientWidth;
    *bottom = g_WindowClientHeight;
}

void Window_ApplyStyle(void*, bool) {}
void Window_PlaceClient(void*, int, int, int, int) {}

bool Window_GetClientOrigin(void*, int* x, int* y)
{
    *x = 0;
    *y = 0;
    return true;
}

void Window_Show(void*) {}
bool Cursor_GetSprite(int*, int*) { return false; }

