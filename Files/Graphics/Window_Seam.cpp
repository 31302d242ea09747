// SEAM: the window operations (caption, full screen, size, cursor and the
// window built-ins) are not built yet; the window operations of the
// main-loop subsystem replace this file. Until then the caption and the
// full-screen flag are only kept.
#include "Files/Graphics/Graphics_Window.h"

#include <string>

namespace {
std::string g_WindowSeamCaption;
bool g_WindowSeamFullscreen = false;
int g_WindowSeamFullscreenCount = 0;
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

void ClearAllViewMouseMappings() {}
