#include "Port/Win32/Clipboard.h"

#include <SDL.h>

namespace {
// The clipboard belongs to the video subsystem; without it there is none.
bool PortClipboard_Ready()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
} // namespace

bool Port_ClipboardHasText()
{
    return PortClipboard_Ready() && SDL_HasClipboardText() == SDL_TRUE;
}

std::string Port_ClipboardGetText()
{
    if (!PortClipboard_Ready()) return std::string();
    char* text = SDL_GetClipboardText();
    std::string result = text != nullptr ? text : "";
    SDL_free(text);
    return result;
}

bool Port_ClipboardSetText(const char* text)
{
    if (!PortClipboard_Ready()) return false;
    return SDL_SetClipboardText(text != nullptr ? text : "") == 0;
}
