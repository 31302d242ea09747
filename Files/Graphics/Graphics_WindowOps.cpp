#include "Files/Graphics/Graphics_WindowOps.h"

#include <cmath>
#include <string>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Runner/Runner_Form.h"
#include "Port/Win32/Clipboard.h"
#include "Port/Win32/Priority.h"
#include "Port/Win32/Window.h"
#include "Port/Win32/WindowPlace.h"
#include "Win32/Window_Main.h"

namespace {
constexpr int32_t kWindowOpsResizeCountdown = 10;
uint32_t g_WindowOpsColour = 0xFF000000u;
int32_t g_ProcessPriorityLevel = 0;
std::string g_WindowOpsCaption;
int g_WindowOpsFullscreenChanges = 0;
} // namespace

void Window_SetCaption(const char* text)
{
    g_WindowOpsCaption = text != nullptr ? text : "";
    Dialog_SetCaption(g_WindowOpsCaption.c_str());
    if (g_MainWindow != nullptr) Port_SetWindowTitle(g_MainWindow, g_WindowOpsCaption.c_str());
}

const char* Window_GetCaption()
{
    return g_WindowOpsCaption.c_str();
}

// The flag is the graphics device's: the restore at the next frame resets
// the device (and the window's style) in the new mode.
void Window_SetFullscreen(bool fullscreen)
{
    if (fullscreen == g_Fullscreen) return;
    if (!g_Fullscreen) {
        int w = 0, h = 0;
        Window_GetClientSize(g_MainWindow, &w, &h);
        g_WindowedWidth = w;
        g_WindowedHeight = h;
    }
    g_Fullscreen = fullscreen;
    ++g_WindowOpsFullscreenChanges;
    g_PendingDisplayCountdown = 1;
}

bool Window_GetFullscreen()
{
    return g_Fullscreen;
}

int Window_FullscreenChangeCount()
{
    return g_WindowOpsFullscreenChanges;
}

void Window_ResetForTest()
{
    g_WindowOpsCaption.clear();
    Dialog_ResetCaption();
    g_Fullscreen = false;
    g_WindowOpsFullscreenChanges = 0;
}

void Window_SetSize(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) return;
    g_PendingWindowWidth = width;
    g_PendingWindowHeight = height;
    int cw = 0, ch = 0;
    Window_GetClientSize(g_MainWindow, &cw, &ch);
    if ((width == cw && height == ch) || Window_GetFullscreen()) return;
    if (g_PendingDisplayCountdown > kWindowOpsResizeCountdown || g_PendingDisplayCountdown == 1) return;
    g_PendingDisplayCountdown = kWindowOpsResizeCountdown;
}

int32_t Window_GetWidth()
{
    int w = 0, h = 0;
    Window_GetClientSize(g_MainWindow, &w, &h);
    return w;
}

int32_t Window_GetHeight()
{
    int w = 0, h = 0;
    Window_GetClientSize(g_MainWindow, &w, &h);
    return h;
}

int32_t Window_GetX()
{
    int32_t x = 0, y = 0;
    Port_GetWindowPosition(g_MainWindow, &x, &y);
    return x;
}

int32_t Window_GetY()
{
    int32_t x = 0, y = 0;
    Port_GetWindowPosition(g_MainWindow, &x, &y);
    return y;
}

// The window has no frame of its own on this platform (the desktop draws
// it), so the client area and the window start at the same point.
void Window_SetPosition(int32_t x, int32_t y)
{
    Port_SetWindowPosition(g_MainWindow, x, y);
}

// Centred on the display size the graphics device recorded (the first
// adapter's desktop), or the screen's before there is a device.
void Window_Center()
{
    int32_t sw = 0, sh = 0;
    if (g_AdapterCount > 0) {
        sw = g_Adapters[0].desktopWidth;
        sh = g_Adapters[0].desktopHeight;
    } else if (!Port_GetScreenSize(&sw, &sh)) {
        return;
    }
    const int32_t w = Window_GetWidth();
    const int32_t h = Window_GetHeight();
    Window_SetPosition((sw - w) / 2, (sh - h) / 2);
}

// The window stays where it was placed when the device is reset for the
// new size.
void Window_SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height)
{
    Window_SetPosition(x, y);
    Window_SetSize(width, height);
    g_WindowSizeChangedByUser = 1;
    g_KeepPosition = true;
}

int32_t Window_GetWindowedWidth()
{
    return g_GameWindowWidth;
}

int32_t Window_GetWindowedHeight()
{
    return g_GameWindowHeight;
}

void Window_SetMinWidth(int32_t n) { g_WindowMinWidth = n; }
void Window_SetMaxWidth(int32_t n) { g_WindowMaxWidth = n; }
void Window_SetMinHeight(int32_t n) { g_WindowMinHeight = n; }
void Window_SetMaxHeight(int32_t n) { g_WindowMaxHeight = n; }

void Window_SetColour(uint32_t colour)
{
    g_WindowOpsColour = (colour & 0xFFFFFFu) | 0xFF000000u;
}

uint32_t Window_GetColour()
{
    return g_WindowOpsColour & 0xFFFFFFu;
}

namespace WindowBuiltin {

#define WINDOW_BUILTIN(name)                                                                                 \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

int32_t Rounded(const ScriptValue* args, int n)
{
    return Real_RoundToInt32(Arg_GetReal(args, n));
}

WINDOW_BUILTIN(window_set_fullscreen)
{
    ScriptValue_SetReal(result, 0.0);
    Window_SetFullscreen(Arg_GetReal(args, 0) >= 0.5);
}
WINDOW_BUILTIN(window_get_fullscreen) { ScriptValue_SetReal(result, Window_GetFullscreen() ? 1.0 : 0.0); }
WINDOW_BUILTIN(window_set_caption)
{
    ScriptValue_SetReal(result, 0.0);
    if (argc < 1 || args[0].Kind() != KIND_STRING) {
        CodeError_ReportRuntime("Illegal argument type, expected a string", false);
        return;
    }
    Window_SetCaption(args[0].str);
}
WINDOW_BUILTIN(window_get_caption) { ScriptValue_SetString(result, Window_GetCaption()); }

WINDOW_BUILTIN(window_set_size)
{
    ScriptValue_SetReal(result, 0.0);
    Window_SetSize(Rounded(args, 0), Rounded(args, 1));
}
WINDOW_BUILTIN(window_set_position)
{
    ScriptValue_SetReal(result, 0.0);
    Window_SetPosition(Rounded(args, 0), Rounded(args, 1));
}
WINDOW_BUILTIN(window_set_rectangle)
{
    ScriptValue_SetReal(result, 0.0);
    Window_SetRectangle(Rounded(args, 0), Rounded(args, 1), Rounded(args, 2), Rounded(args, 3));
}
WINDOW_BUILTIN(window_center)
{
    ScriptValue_SetReal(result, 0.0);
    Window_Center();
}
WINDOW_BUILTIN(window_get_x) { ScriptValue_SetReal(result, Window_GetX()); }
WINDOW_BUILTIN(window_get_y) { ScriptValue_SetReal(result, Window_GetY()); }
WINDOW_BUILTIN(window_get_width) { ScriptValue_SetReal(result, Window_GetWidth()); }
WINDOW_BUILTIN(window_get_height) { ScriptValue_SetReal(result, Window_GetHeight()); }
WINDOW_BUILTIN(window_set_colour)
{
    ScriptValue_SetReal(result, 0.0);
    Window_SetColour(static_cast<uint32_t>(Real_ToInt64(std::nearbyint(Arg_GetReal(args, 0)))));
}
WINDOW_BUILTIN(window_get_colour) { ScriptValue_SetReal(result, Window_GetColour()); }
WINDOW_BUILTIN(window_set_min_width)
{
    ScriptValue_SetReal(result, 0.0);
    Window_SetMinWidth(Rounded(args, 0));
}
WINDOW_BUILTIN(window_set_max_width)
{
    ScriptValue_SetReal(result, 0.0);
    Window_SetMaxWidth(Rounded(args, 0));
}
WINDOW_BUILTIN(window_set_min_height)
{
    ScriptValue_SetReal(result, 0.0);
    Window_SetMinHeight(Rounded(args, 0));
}
WINDOW_BUILTIN(window_set_max_height)
{
    ScriptValue_SetReal(result, 0.0);
    Window_SetMaxHeight(Rounded(args, 0));
}
WINDOW_BUILTIN(window_mouse_get_x) { ScriptValue_SetReal(result, Window_MouseGetX()); }
WINDOW_BUILTIN(window_mouse_get_y) { ScriptValue_SetReal(result, Window_MouseGetY()); }

// Levels 2 (high) to -3 (idle); anything else is normal. Real-time
// priority (3) is refused: it can starve the rest of the system, so the
// priority is left as it is.
WINDOW_BUILTIN(set_program_priority)
{
    ScriptValue_SetReal(result, 0.0);
    int32_t level = Rounded(args, 0);
    if (level == 3) return;
    if (level < -3 || level > 2) level = 0;
    Port_SetProcessPriority(level);
    g_ProcessPriorityLevel = level;
}

WINDOW_BUILTIN(set_application_title)
{
    ScriptValue_SetReal(result, 0.0);
    if (argc >= 1 && args[0].Kind() == KIND_STRING && g_MainWindow != nullptr)
        Port_SetWindowTitle(g_MainWindow, args[0].str != nullptr ? args[0].str : "");
}

WINDOW_BUILTIN(clipboard_has_text) { ScriptValue_SetReal(result, Port_ClipboardHasText() ? 1.0 : 0.0); }

WINDOW_BUILTIN(clipboard_get_text) { ScriptValue_SetString(result, Port_ClipboardGetText().c_str()); }

WINDOW_BUILTIN(clipboard_set_text)
{
    ScriptValue_SetReal(result, 0.0);
    if (argc < 1 || args[0].Kind() != KIND_STRING) return;
    Port_ClipboardSetText(args[0].str);
}

WINDOW_BUILTIN(window_handle) { ScriptValue_SetPointer(result, g_MainWindow); }
WINDOW_BUILTIN(window_device) { ScriptValue_SetPointer(result, g_pD3DDevice); }

} // namespace WindowBuiltin

void Window_HasFocusBuiltin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(result, Window_HasFocus() ? 1.0 : 0.0);
}

// Offers the window built-ins built here to the graphics family, which
// registers them in its fixed order.
void Window_OfferBuiltins()
{
    using namespace WindowBuiltin;
    Builtin_Offer("window_set_fullscreen", window_set_fullscreen);
    Builtin_Offer("window_get_fullscreen", window_get_fullscreen);
    Builtin_Offer("window_set_caption", window_set_caption);
    Builtin_Offer("window_get_caption", window_get_caption);
    Builtin_Offer("window_set_color", window_set_colour);
    Builtin_Offer("window_get_color", window_get_colour);
    Builtin_Offer("window_set_min_width", window_set_min_width);
    Builtin_Offer("window_set_max_width", window_set_max_width);
    Builtin_Offer("window_set_min_height", window_set_min_height);
    Builtin_Offer("window_set_max_height", window_set_max_height);
    Builtin_Offer("window_set_size", window_set_size);
    Builtin_Offer("window_set_rectangle", window_set_rectangle);
    Builtin_Offer("window_set_position", window_set_position);
    Builtin_Offer("window_center", window_center);
    Builtin_Offer("window_get_x", window_get_x);
    Builtin_Offer("window_get_y", window_get_y);
    Builtin_Offer("window_get_width", window_get_width);
    Builtin_Offer("window_get_height", window_get_height);
    Builtin_Offer("window_mouse_get_x", window_mouse_get_x);
    Builtin_Offer("window_mouse_get_y", window_mouse_get_y);
}

void Process_RegisterBuiltins()
{
    using namespace WindowBuiltin;
    Function_Add("set_program_priority", set_program_priority, 1);
    Function_Add("set_application_title", set_application_title, 1);
    Function_Add("clipboard_has_text", clipboard_has_text, 0);
    Function_Add("clipboard_get_text", clipboard_get_text, 0);
    Function_Add("clipboard_set_text", clipboard_set_text, 1);
    Function_Add("window_handle", window_handle, 0);
    Function_Add("window_device", window_device, 0);
}

// Offers the same built-ins to the miscellaneous family, which registers
// them in its fixed order.
void Process_OfferBuiltins()
{
    using namespace WindowBuiltin;
    Builtin_Offer("set_program_priority", set_program_priority);
    Builtin_Offer("set_application_title", set_application_title);
    Builtin_Offer("clipboard_has_text", clipboard_has_text);
    Builtin_Offer("clipboard_get_text", clipboard_get_text);
    Builtin_Offer("clipboard_set_text", clipboard_set_text);
    Builtin_Offer("window_handle", window_handle);
    Builtin_Offer("window_device", window_device);
}

int32_t Process_GetPriorityLevel()
{
    return g_ProcessPriorityLevel;
}
