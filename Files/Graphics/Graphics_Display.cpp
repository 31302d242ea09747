// The display built-ins (desktop mode queries and changes, the mouse on the
// screen, device reset requests), the window built-ins that are not the
// window operations' own (cursor, visible rectangles, mouse through the
// views, and the switches that do nothing on this platform), and the drawing
// switches kept beside them: automatic drawing of the draw events,
// vector-sprite anti-aliasing and the shader corner id.
#include "Files/Graphics/Graphics_Display.h"

#include <cmath>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Graphics/Graphics_Register.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Run/Run_Global.h"
#include "Port/Win32/Window.h"
#include "Port/Win32/WindowPlace.h"
#include "Win32/Window_Main.h"

bool g_SwfAntialias = false;
float g_SwfAntialiasLevel = 1.0f;

namespace {
// More monitors than any desktop has; the rest are left out.
constexpr int kDisplayMaxMonitors = 32;
} // namespace

void Display_RequestDeviceReset()
{
    // A display change already counting down ends in a device restore.
    if (g_PendingDisplayCountdown <= 1) g_PendingDisplayCountdown = 1;
}

namespace DisplayBuiltin {

#define DISPLAY_BUILTIN(name)                                                                                \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

int32_t Rounded(const ScriptValue* args, int n)
{
    return Real_RoundToInt32(Arg_GetReal(args, n));
}

// ---- Display ------------------------------------------------------------------------------

DISPLAY_BUILTIN(display_get_width) { ScriptValue_SetReal(result, Display_GetWidth()); }
DISPLAY_BUILTIN(display_get_height) { ScriptValue_SetReal(result, Display_GetHeight()); }
DISPLAY_BUILTIN(display_get_colordepth) { ScriptValue_SetReal(result, Display_GetColourDepth()); }
DISPLAY_BUILTIN(display_get_frequency) { ScriptValue_SetReal(result, Display_GetFrequency()); }
DISPLAY_BUILTIN(display_get_orientation) { ScriptValue_SetReal(result, 0.0); }

// A mode change asks only for the values above 0; whatever the outcome the
// device is recovered for the mode the desktop is in now.
void ChangeMode(ScriptValue* result, int32_t width, int32_t height, int32_t frequency, int32_t bits)
{
    const bool ok = Display_SetMode(width > 0 ? width : -1, height > 0 ? height : -1, frequency > 0 ? frequency : -1,
                                    bits > 0 ? bits : -1);
    Graphics_RestoreDevice();
    ScriptValue_SetReal(result, ok ? 1.0 : 0.0);
}

DISPLAY_BUILTIN(display_set_size) { ChangeMode(result, Rounded(args, 0), Rounded(args, 1), -1, -1); }
DISPLAY_BUILTIN(display_set_colordepth) { ChangeMode(result, -1, -1, -1, Rounded(args, 0)); }
DISPLAY_BUILTIN(display_set_frequency) { ChangeMode(result, -1, -1, Rounded(args, 0), -1); }
DISPLAY_BUILTIN(display_set_all)
{
    ChangeMode(result, Rounded(args, 0), Rounded(args, 1), Rounded(args, 2), Rounded(args, 3));
}

DISPLAY_BUILTIN(display_test_all)
{
    const int32_t w = Rounded(args, 0), h = Rounded(args, 1), f = Rounded(args, 2), b = Rounded(args, 3);
    const bool ok = Display_TestMode(w > 0 ? w : -1, h > 0 ? h : -1, f > 0 ? f : -1, b > 0 ? b : -1);
    ScriptValue_SetReal(result, ok ? 1.0 : 0.0);
}

// Registered with one argument; the vertical-sync argument is read when the
// call passes it and is off otherwise.
DISPLAY_BUILTIN(display_reset)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t level = Real_ToInt32(Arg_GetReal(args, 0)) & 0xFF;
    const bool vsync = argc >= 2 && Real_ToInt32(Arg_GetReal(args, 1)) > 0;
    Display_SetAntialias(level);
    Display_SetVsync(vsync);
    Display_RequestDeviceReset();
}

DISPLAY_BUILTIN(display_mouse_get_x)
{
    PortPoint p{0, 0};
    Port_GetCursorPos(&p);
    ScriptValue_SetReal(result, p.x);
}

DISPLAY_BUILTIN(display_mouse_get_y)
{
    PortPoint p{0, 0};
    Port_GetCursorPos(&p);
    ScriptValue_SetReal(result, p.y);
}

DISPLAY_BUILTIN(display_mouse_set)
{
    ScriptValue_SetReal(result, 0.0);
    if (Window_HasFocus()) Port_SetCursorPos(Rounded(args, 0), Rounded(args, 1));
}

// ---- Window -----------------------------------------------------------------------------------

DISPLAY_BUILTIN(window_set_cursor)
{
    ScriptValue_SetReal(result, 0.0);
    Window_SetCursor(Rounded(args, 0));
}
DISPLAY_BUILTIN(window_get_cursor) { ScriptValue_SetReal(result, Window_GetCursor()); }

DISPLAY_BUILTIN(window_get_visible_rects)
{
    double values[kDisplayMaxMonitors * 8];
    const int monitors =
        Window_GetVisibleRects(Rounded(args, 0), Rounded(args, 1), Rounded(args, 2), Rounded(args, 3), values,
                               kDisplayMaxMonitors);
    ScriptValue_MakeRealArray(result, monitors * 8, values);
}

DISPLAY_BUILTIN(window_mouse_set)
{
    ScriptValue_SetReal(result, 0.0);
    Window_SetMousePosition(Rounded(args, 0), Rounded(args, 1));
}

DISPLAY_BUILTIN(window_view_mouse_get_x) { ScriptValue_SetReal(result, Window_ViewMouseGetX(Rounded(args, 0))); }
DISPLAY_BUILTIN(window_view_mouse_get_y) { ScriptValue_SetReal(result, Window_ViewMouseGetY(Rounded(args, 0))); }
DISPLAY_BUILTIN(window_views_mouse_get_x) { ScriptValue_SetReal(result, GetMouseRoomX()); }
DISPLAY_BUILTIN(window_views_mouse_get_y) { ScriptValue_SetReal(result, GetMouseRoomY()); }

// The window is always visible; borders, icons, staying on top and sizing
// are the desktop's here.
DISPLAY_BUILTIN(window_get_visible) { ScriptValue_SetReal(result, 1.0); }
DISPLAY_BUILTIN(window_get_always_zero) { ScriptValue_SetReal(result, 0.0); }
DISPLAY_BUILTIN(window_does_nothing) { ScriptValue_SetReal(result, 0.0); }

// ---- Drawing switches -------------------------------------------------------------------------

// The registered count and a real argument; reports otherwise (not fatal).
bool SwitchArgument(int argc, const ScriptValue* args, int wanted, const char* countText, const char* typeText)
{
    if (argc != wanted) {
        CodeError_ReportRuntime(countText, false);
        return false;
    }
    if (wanted > 0 && !args[0].IsReal()) {
        CodeError_ReportRuntime(typeText, false);
        return false;
    }
    return true;
}

bool SwitchArgument(int argc, const ScriptValue* args, int wanted)
{
    return SwitchArgument(argc, args, wanted, "Illegal argument count", "Illegal argument type");
}

DISPLAY_BUILTIN(draw_enable_drawevent)
{
    ScriptValue_SetReal(result, 0.0);
    if (SwitchArgument(argc, args, 1)) DrawEventsEnabled = args[0].real >= 0.5 ? 1 : 0;
}

DISPLAY_BUILTIN(draw_enable_swf_aa)
{
    ScriptValue_SetReal(result, 0.0);
    if (SwitchArgument(argc, args, 1)) g_SwfAntialias = args[0].real >= 0.5;
}

DISPLAY_BUILTIN(draw_set_swf_aa_level)
{
    ScriptValue_SetReal(result, 0.0);
    if (!SwitchArgument(argc, args, 1)) return;
    const double level = args[0].real;
    // NaN is no level: it leaves the level as it was.
    if (std::isnan(level)) return;
    g_SwfAntialiasLevel = static_cast<float>(level < 0.0 ? 0.0 : level > 1.0 ? 1.0 : level);
}

DISPLAY_BUILTIN(draw_get_swf_aa_level)
{
    ScriptValue_SetReal(result, g_SwfAntialiasLevel);
    SwitchArgument(argc, args, 0);
}

DISPLAY_BUILTIN(shader_enable_corner_id)
{
    ScriptValue_SetReal(result, -1.0);
    if (SwitchArgument(argc, args, 1, "draw_enable_corner_id: Illegal argument count",
                       "draw_enable_corner_id: Illegal argument type"))
        g_CornerIdEnabled = args[0].real > 0.5;
}

} // namespace DisplayBuiltin

// Offers the display built-ins, the window built-ins not offered by the
// window operations (Window_OfferBuiltins) and the drawing switches to the
// graphics family, which registers them in its fixed order.
void Display_OfferBuiltins()
{
    using namespace DisplayBuiltin;
    Builtin_Offer("display_get_width", display_get_width);
    Builtin_Offer("display_get_height", display_get_height);
    Builtin_Offer("display_get_colordepth", display_get_colordepth);
    Builtin_Offer("display_get_frequency", display_get_frequency);
    Builtin_Offer("display_get_orientation", display_get_orientation);
    Builtin_Offer("display_set_size", display_set_size);
    Builtin_Offer("display_set_colordepth", display_set_colordepth);
    Builtin_Offer("display_set_frequency", display_set_frequency);
    Builtin_Offer("display_set_all", display_set_all);
    Builtin_Offer("display_test_all", display_test_all);
    Builtin_Offer("display_reset", display_reset);
    Builtin_Offer("display_mouse_get_x", display_mouse_get_x);
    Builtin_Offer("display_mouse_get_y", display_mouse_get_y);
    Builtin_Offer("display_mouse_set", display_mouse_set);
    Builtin_Offer("draw_enable_drawevent", draw_enable_drawevent);
    Builtin_Offer("window_set_visible", window_does_nothing);
    Builtin_Offer("window_get_visible", window_get_visible);
    Builtin_Offer("window_set_showborder", window_does_nothing);
    Builtin_Offer("window_get_showborder", window_get_always_zero);
    Builtin_Offer("window_set_showicons", window_does_nothing);
    Builtin_Offer("window_get_showicons", window_get_always_zero);
    Builtin_Offer("window_set_stayontop", window_does_nothing);
    Builtin_Offer("window_get_stayontop", window_get_always_zero);
    Builtin_Offer("window_set_sizeable", window_does_nothing);
    Builtin_Offer("window_get_sizeable", window_get_always_zero);
    Builtin_Offer("window_set_cursor", window_set_cursor);
    Builtin_Offer("window_get_cursor", window_get_cursor);
    Builtin_Offer("window_default", window_does_nothing);
    Builtin_Offer("window_get_visible_rects", window_get_visible_rects);
    Builtin_Offer("window_mouse_set", window_mouse_set);
    Builtin_Offer("window_view_mouse_get_x", window_view_mouse_get_x);
    Builtin_Offer("window_view_mouse_get_y", window_view_mouse_get_y);
    Builtin_Offer("window_view_mouse_set", window_does_nothing);
    Builtin_Offer("window_views_mouse_get_x", window_views_mouse_get_x);
    Builtin_Offer("window_views_mouse_get_y", window_views_mouse_get_y);
    Builtin_Offer("window_views_mouse_set", window_does_nothing);
    Builtin_Offer("shader_enable_corner_id", shader_enable_corner_id);
    Builtin_Offer("draw_enable_swf_aa", draw_enable_swf_aa);
    Builtin_Offer("draw_set_swf_aa_level", draw_set_swf_aa_level);
    Builtin_Offer("draw_get_swf_aa_level", draw_get_swf_aa_level);
}
