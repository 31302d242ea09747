#include "Port/Win32/WindowPlace.h"

#include <SDL.h>

#include "Port/Win32/Window.h"

bool Port_GetWindowPosition(PortWindow* window, int32_t* x, int32_t* y)
{
    *x = 0;
    *y = 0;
    SDL_Window* sdl = static_cast<SDL_Window*>(Port_NativeWindow(window));
    if (sdl == nullptr) return false;
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(sdl, &wx, &wy);
    *x = wx;
    *y = wy;
    return true;
}

void Port_SetWindowPosition(PortWindow* window, int32_t x, int32_t y)
{
    SDL_Window* sdl = static_cast<SDL_Window*>(Port_NativeWindow(window));
    if (sdl != nullptr) SDL_SetWindowPosition(sdl, x, y);
}

void Port_PlaceWindowClient(PortWindow* window, int32_t x, int32_t y, int32_t width, int32_t height)
{
    SDL_Window* sdl = static_cast<SDL_Window*>(Port_NativeWindow(window));
    if (sdl == nullptr || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(sdl, width, height);
    SDL_SetWindowPosition(sdl, x, y);
}

void Port_SetWindowFullscreen(PortWindow* window, bool fullscreen)
{
    SDL_Window* sdl = static_cast<SDL_Window*>(Port_NativeWindow(window));
    if (sdl != nullptr) SDL_SetWindowFullscreen(sdl, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Port_WindowHasKeyboardFocus(PortWindow* window)
{
    SDL_Window* sdl = static_cast<SDL_Window*>(Port_NativeWindow(window));
    return sdl != nullptr && SDL_GetKeyboardFocus() == sdl;
}

bool Port_MoveCursorToClientPoint(PortWindow* window, int32_t x, int32_t y)
{
    SDL_Window* sdl = static_cast<SDL_Window*>(Port_NativeWindow(window));
    if (sdl == nullptr) return false;
    SDL_WarpMouseInWindow(sdl, x, y);
    return true;
}

void Port_SetCursorPos(int32_t x, int32_t y)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_WarpMouseGlobal(x, y);
}

int Port_GetMonitorCount()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 0;
    const int n = SDL_GetNumVideoDisplays();
    return n > 0 ? n : 0;
}

bool Port_GetMonitorRect(int index, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom)
{
    if (index < 0 || index >= Port_GetMonitorCount()) return false;
    SDL_Rect r;
    if (SDL_GetDisplayBounds(index, &r) != 0) return false;
    *left = r.x;
    *top = r.y;
    *right = r.x + r.w;
    *bottom = r.y + r.h;
    return true;
}
