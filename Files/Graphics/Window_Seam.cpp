// SEAM: the window operations (caption, full screen, size, cursor and the
// window built-ins) are not built yet; the window operations of the
// main-loop subsystem replace this file. Until then the caption and the
// full-screen flag are only kept, and the devices' mouse positions stored;
// the mouse's room position is its window position, and the cursor constant
// is kept.
#include "Files/Graphics/Graphics_Window.h"

#include <string>

namespace {
std::string g_WindowSeamCaption;
bool g_WindowSeamFullscreen = false;
int g_WindowSeamFullscreenCount = 0;
int g_WindowSeamMouseX[10] = {};
int g_WindowSeamMouseY[10] = {};
} // namespace

void Window_SetCaption(const char* text)
{
    g_WindowSeamCaption = text != nullptr ? text : "";
}

const char* Window_GetCaption()
{
    return g_WindowSeamCaption.c_str();
}

void Window_SetFullscreen(bool fullscreen)
{
    g_WindowSeamFullscreen = fullscreen;
    ++g_WindowSeamFullscreenCount;
}

bool Window_GetFullscreen()
{
    return g_WindowSeamFullscreen;
}

int GraphicsWindowSeam_FullscreenCount()
{
    return g_WindowSeamFullscreenCount;
}

void GraphicsWindowSeam_Reset()
{
    g_WindowSeamCaption.clear();
    g_WindowSeamFullscreen = false;
    g_WindowSeamFullscreenCount = 0;
}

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
