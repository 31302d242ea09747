// The GUI layer size, the mapping of a device's mouse into GUI coordinates,
// the mouse devices, the application surface switches and the virtual keys.
// The settings live with the run state (g_GuiLayer) and the graphics module,
// which draws with them; the input module keeps the mice and the key table.
#include <cmath>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Vurl_Builtins.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Global.h"
#include "Win32/Loomcraft.h"
#include "Win32/Window_Main.h"

namespace {

bool VurlGui_OneReal(int argc, const ScriptValue* args)
{
    return argc == 1 && args[0].IsReal();
}

// A change made while the GUI layer is being drawn takes effect at once.
void VurlGui_SettingsChanged()
{
    if (g_GuiPassActive) GUI_SetupProjection();
}

// Device (truncated) 0..9, or -1.
int VurlGui_Device(const ScriptValue* args)
{
    const int32_t device = Real_ToInt32(Arg_GetReal(args, 0));
    return device >= 0 && device < IO_MOUSE_DEVICES ? device : -1;
}

// One axis of device_mouse_*_to_gui: the window position scaled from the
// shown part of the window (less the letterbox edges on both sides) to the
// GUI size. With no GUI size, or no shown part (a minimised window), the
// position is only moved by the edge.
double VurlGui_ToGui(double mouse, int edge, int32_t guiSize, int32_t windowSize)
{
    float scale = 1.0f;
    const int shown = windowSize - 2 * edge;
    if (guiSize >= 0 && shown > 0) scale = static_cast<float>(guiSize) / static_cast<float>(shown);
    return std::floor(mouse * scale - edge * scale);
}

// The slot of a virtual-key handle argument (handle - 1), or -1 after the
// error.
int VurlGui_KeySlot(int argc, const ScriptValue* args)
{
    if (!Vurl_CheckCount(argc, 1)) return -1;
    if (!args[0].IsReal()) {
        CodeError_ReportRuntime("Illegal argument", false);
        return -1;
    }
    const int32_t slot = Real_ToInt32(args[0].real) - 1;
    if (slot < 0 || IO_GetVirtualKey(slot) == nullptr) {
        CodeError_ReportRuntime("Illegal virtual key handle", false);
        return -1;
    }
    return slot;
}

void VurlGui_SetKeyFlag(int argc, const ScriptValue* args, bool show)
{
    const int slot = VurlGui_KeySlot(argc, args);
    if (slot < 0) return;
    SVirtualKey* key = IO_GetVirtualKey(slot);
    if (show)
        key->flags = static_cast<int16_t>(key->flags | VIRTUAL_KEY_VISIBLE);
    else
        key->flags = static_cast<int16_t>(key->flags & ~VIRTUAL_KEY_VISIBLE);
}

} // namespace

namespace VurlBuiltin {

VURL_BUILTIN(display_set_gui_size)
{
    ScriptValue_SetReal(result, 0.0);
    if (!Vurl_CheckCount(argc, 2)) return;
    g_GuiLayer.width = Real_ToInt32(Arg_GetReal(args, 0));
    g_GuiLayer.height = Real_ToInt32(Arg_GetReal(args, 1));
    g_GuiLayer.offsetX = g_GuiLayer.offsetY = GUI_OFFSET_NOT_SET;
    g_GuiLayer.scaleX = g_GuiLayer.scaleY = 1.0f;
    g_GuiLayer.maximise = 0;
    VurlGui_SettingsChanged();
}

VURL_BUILTIN(display_set_gui_maximise)
{
    g_GuiLayer.width = g_GuiLayer.height = -1;
    g_GuiLayer.offsetX = g_GuiLayer.offsetY = GUI_OFFSET_NOT_SET;
    g_GuiLayer.scaleX = g_GuiLayer.scaleY = 1.0f;
    g_GuiLayer.maximise = 1;
    float* const fields[4] = {&g_GuiLayer.scaleX, &g_GuiLayer.scaleY, &g_GuiLayer.offsetX, &g_GuiLayer.offsetY};
    for (int i = 0; i < argc && i < 4; ++i) *fields[i] = static_cast<float>(Arg_GetReal(args, i));
    VurlGui_SettingsChanged();
}

VURL_BUILTIN(display_get_gui_width)
{
    ScriptValue_SetReal(result, g_GuiLayer.width >= 0 ? g_GuiLayer.width : g_WindowClientWidth);
}

VURL_BUILTIN(display_get_gui_height)
{
    ScriptValue_SetReal(result, g_GuiLayer.height >= 0 ? g_GuiLayer.height : g_WindowClientHeight);
}

VURL_BUILTIN(device_mouse_x_to_gui)
{
    if (!VurlGui_OneReal(argc, args)) {
        CodeError_Show("Too few arguments to device_mouse_x_to_gui()", false);
        return;
    }
    const int device = VurlGui_Device(args);
    if (device < 0) return;
    int left = 0, top = 0, right = 0, bottom = 0;
    Window_GetAppSurfaceRect(&left, &top, &right, &bottom);
    ScriptValue_SetReal(result, VurlGui_ToGui(Window_DeviceMouseX(device), left, g_GuiLayer.width,
                                              g_WindowClientWidth));
}

VURL_BUILTIN(device_mouse_y_to_gui)
{
    if (!VurlGui_OneReal(argc, args)) {
        CodeError_Show("Too few arguments to device_mouse_y_to_gui()", false);
        return;
    }
    const int device = VurlGui_Device(args);
    if (device < 0) return;
    int left = 0, top = 0, right = 0, bottom = 0;
    Window_GetAppSurfaceRect(&left, &top, &right, &bottom);
    ScriptValue_SetReal(result, VurlGui_ToGui(Window_DeviceMouseY(device), top, g_GuiLayer.height,
                                              g_WindowClientHeight));
}

VURL_BUILTIN(device_mouse_check_button)
{
    const bool down = IO_CheckMouseButton(Real_RoundToInt32(Arg_GetReal(args, 1)),
                                          Real_RoundToInt32(Arg_GetReal(args, 0)));
    ScriptValue_SetReal(result, down ? 1.0 : 0.0);
}

VURL_BUILTIN(device_mouse_check_button_pressed)
{
    const bool pressed = IO_CheckMouseButtonPressed(Real_RoundToInt32(Arg_GetReal(args, 1)),
                                                    Real_RoundToInt32(Arg_GetReal(args, 0)));
    ScriptValue_SetReal(result, pressed ? 1.0 : 0.0);
}

VURL_BUILTIN(device_mouse_check_button_released)
{
    const bool released = IO_CheckMouseButtonReleased(Real_RoundToInt32(Arg_GetReal(args, 1)),
                                                      Real_RoundToInt32(Arg_GetReal(args, 0)));
    ScriptValue_SetReal(result, released ? 1.0 : 0.0);
}

VURL_BUILTIN(device_mouse_x)
{
    int x = 0, y = 0;
    GetMouseRoomPosition(Real_RoundToInt32(Arg_GetReal(args, 0)), &x, &y);
    ScriptValue_SetReal(result, x);
}

VURL_BUILTIN(device_mouse_y)
{
    int x = 0, y = 0;
    GetMouseRoomPosition(Real_RoundToInt32(Arg_GetReal(args, 0)), &x, &y);
    ScriptValue_SetReal(result, y);
}

VURL_BUILTIN(device_mouse_raw_x)
{
    ScriptValue_SetReal(result, Window_DeviceMouseX(Real_ToInt32(Arg_GetReal(args, 0))));
}

VURL_BUILTIN(device_mouse_raw_y)
{
    ScriptValue_SetReal(result, Window_DeviceMouseY(Real_ToInt32(Arg_GetReal(args, 0))));
}

VURL_BUILTIN(qvx_release_mode)
{
    ScriptValue_SetReal(result, 0.0);
    if (!VurlGui_OneReal(argc, args)) {
        CodeError_Show("Too few arguments to qvx_release_mode()", false);
        return;
    }
    SetReleaseMode(!ScriptValue_IsTrue(args[0].real));
}

VURL_BUILTIN(application_surface_draw_enable)
{
    ScriptValue_SetReal(result, 0.0);
    if (!VurlGui_OneReal(argc, args)) {
        CodeError_Show("Too few arguments to application_surface_draw_enable()", false);
        return;
    }
    AppSurfaceAutoDraw = ScriptValue_IsTrue(args[0].real) ? 1 : 0;
}

VURL_BUILTIN(application_surface_enable)
{
    ScriptValue_SetReal(result, 0.0);
    if (g_AppSurfaceEnable) {
        g_AppSurfaceSavedWidth = AppSurfaceWidth;
        g_AppSurfaceSavedHeight = AppSurfaceHeight;
    }
    g_AppSurfaceEnable = ScriptValue_IsTrue(Arg_GetReal(args, 0));
}

VURL_BUILTIN(application_surface_is_enabled)
{
    ScriptValue_SetReal(result, g_AppSurfaceEnable ? 1.0 : 0.0);
}

VURL_BUILTIN(application_get_position)
{
    int rect[4] = {};
    Window_GetAppSurfaceRect(&rect[0], &rect[1], &rect[2], &rect[3]);
    const double values[4] = {double(rect[0]), double(rect[1]), double(rect[2]), double(rect[3])};
    ScriptValue_MakeRealArray(result, 4, values);
}

VURL_BUILTIN(virtual_key_add)
{
    ScriptValue_SetReal(result, 0.0);
    if (!Vurl_CheckCount(argc, 5)) return;
    if (!Vurl_AllReals(argc, args)) return Vurl_ReportType();
    SVirtualKey* key = IO_AllocVirtualKey();
    if (key == nullptr) return;
    const int16_t index = key->index;
    *key = SVirtualKey{};
    key->index = index;
    key->x = Real_ToInt32(args[0].real);
    key->y = Real_ToInt32(args[1].real);
    key->w = Real_ToInt32(args[2].real);
    key->h = Real_ToInt32(args[3].real);
    key->right = static_cast<int32_t>(int64_t{key->x} + key->w);
    key->bottom = static_cast<int32_t>(int64_t{key->y} + key->h);
    key->key = Real_ToInt32(args[4].real);
    key->flags = VIRTUAL_KEY_IN_USE;
    ScriptValue_SetReal(result, index + 1);
}

VURL_BUILTIN(virtual_key_delete)
{
    ScriptValue_SetReal(result, 0.0);
    const int slot = VurlGui_KeySlot(argc, args);
    if (slot >= 0) IO_DeleteVirtualKey(slot);
}

VURL_BUILTIN(virtual_key_show)
{
    ScriptValue_SetReal(result, 0.0);
    VurlGui_SetKeyFlag(argc, args, true);
}

VURL_BUILTIN(virtual_key_hide)
{
    ScriptValue_SetReal(result, 0.0);
    VurlGui_SetKeyFlag(argc, args, false);
}

} // namespace VurlBuiltin
