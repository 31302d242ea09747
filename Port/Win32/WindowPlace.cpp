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
