// Display settings of the adapters from SDL: the desktop mode and the list
// of display modes of each screen. Colour depths are reported as the
// runner knows them: 16 or 32 bits (a 24-bit desktop counts as 32).
#include <SDL.h>

#include "Port/D3D9/D3D9_Internal.h"
#include "Port/D3D9/D3D9_Test.h"

namespace {

bool Display_EnsureVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

int32_t Display_Bits(uint32_t format)
{
    int bits = SDL_BITSPERPIXEL(format);
    return bits <= 16 ? 16 : 32;
}

} // namespace

bool Port_Display_EnumSettings(uint32_t adapter, int32_t index, SPortDisplaySettings* out)
{
    if (Port_D3D9_GetBackend() != PORT_D3D9_OPENGL) return D3D9Rec_EnumSettings(adapter, index, out);
    if (!out || !Display_EnsureVideo()) return false;
    const int displays = SDL_GetNumVideoDisplays();
    if (static_cast<int64_t>(adapter) >= displays) return false;
    const int d = static_cast<int>(adapter);
    SDL_Rect bounds{0, 0, 640, 480};
    SDL_GetDisplayBounds(d, &bounds);
    SDL_DisplayMode mode{};
    if (index < 0) {
        if (SDL_GetDesktopDisplayMode(d, &mode) != 0) {
            *out = SPortDisplaySettings{0, 0, 640, 480, 8, 60};
            return true;
        }
    } else if (index >= SDL_GetNumDisplayModes(d) || SDL_GetDisplayMode(d, index, &mode) != 0) {
        return false;
    }
    *out = SPortDisplaySettings{bounds.x, bounds.y, mode.w, mode.h, Display_Bits(mode.format),
                                mode.refresh_rate > 0 ? mode.refresh_rate : 60};
    return true;
}

void Port_Display_GetPrimarySize(int32_t* width, int32_t* height)
{
    SPortDisplaySettings s{0, 0, 640, 480, 32, 60};
    Port_Display_EnumSettings(0, -1, &s);
    *width = s.width;
    *height = s.height;
}

bool Port_Display_ChangeSettings(uint32_t adapter, int32_t width, int32_t height, int32_t frequency, int32_t bits,
                                 bool /*testOnly*/)
{
    // Modes are only matched against the list: the desktop itself is never
    // switched (full screen uses the desktop mode).
    SPortDisplaySettings current;
    if (!Port_Display_EnumSettings(adapter, -1, &current)) return false;
    SPortDisplaySettings m;
    for (int32_t i = 0; Port_Display_EnumSettings(adapter, i, &m); ++i) {
        if ((width <= 0 || m.width == width) && (height <= 0 || m.height == height) &&
            (frequency <= 0 || m.refreshRate == frequency) && (bits <= 0 || m.bitsPerPixel == bits))
            return true;
    }
    return false;
}

bool Port_Window_GetClientSize(HWND window, int* width, int* height)
{
    if (!window || Port_D3D9_GetBackend() != PORT_D3D9_OPENGL) return false;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window), width, height);
    return *width > 0 && *height > 0;
}

HWND Port_D3D9_CreateTestWindow(int width, int height)
{
    if (!Display_EnsureVideo()) return nullptr;
    return SDL_CreateWindow("Loomcraft test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

void Port_D3D9_DestroyTestWindow(HWND window)
{
    if (window) SDL_DestroyWindow(static_cast<SDL_Window*>(window));
}
