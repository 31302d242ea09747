// SEAM: the window operations for the mouse and the cursor (view mappings,
// cursor selection) are not built yet; the window operations of the
// main-loop subsystem replace this file. Until then the devices' mouse
// positions are stored, the mouse's room position is its window position,
// and the cursor constant is kept.
#include "Files/Graphics/Graphics_Window.h"

namespace {
int g_WindowSeamMouseX[10] = {};
int g_WindowSeamMouseY[10] = {};
} // namespace

void Window_StoreMousePosition(int device, int x, int y)
{
    if (device < 0 || device >= 10) return;
    g_WindowSeamMouseX[device] = x;
    g_WindowSeamMouseY[device] = y;
}

int Window_MouseGetX()
{
    return g_WindowSeamMouseX[0];
}

int Window_MouseGetY()
{
    return g_WindowSeamMouseY[0];
}

// No view mappings yet: the room position is the window position.
int GetMouseRoomX()
{
    return Window_MouseGetX();
}

int GetMouseRoomY()
{
    return Window_MouseGetY();
}

namespace {
int g_WindowSeamCursor = 0;
} // namespace

// The constant is only kept; no cursor is selected.
void Window_SetCursor(int constant)
{
    g_WindowSeamCursor = constant;
}

int Window_GetCursor()
{
    return g_WindowSeamCursor;
}

void ClearAllViewMouseMappings() {}
