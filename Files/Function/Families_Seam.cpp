// SEAM: most built-in families are not built yet. Each routine below stands
// in for the registration routine of one family and registers nothing; the
// module that builds the family defines the routine and removes it here:
//   Highscore_Load                  highscore table (main-loop subsystem)
//   Particle_RegisterBuiltins,
//   VertexBuffer_RegisterBuiltins,
//   VertexFormat_RegisterBuiltins   graphics subsystem
//   RegisterActionFunctions         drag-and-drop action built-ins
//   RegisterNetworkFunctions, InitPushFunctions,
//   RegisterVurlFunctions, RegisterWin8Functions   platform services
//   (the platform services' one registers the system-query, pause, GUI,
//   mouse-device, application-surface and virtual-key built-ins so far)
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Families.h"
#include "Files/Function/Vurl_Builtins.h"
#include "Files/Graphics/Graphics_WindowOps.h"

void Highscore_Load() {}
void RegisterActionFunctions() {}
void Particle_RegisterBuiltins() {}
void VertexBuffer_RegisterBuiltins() {}
void RegisterNetworkFunctions() {}
void VertexFormat_RegisterBuiltins() {}
void InitPushFunctions() {}
// The platform built-ins built so far, until the whole family exists.
void RegisterVurlFunctions()
{
    using namespace VurlBuiltin;
    Function_Add("Vurl_AddVirtualKey", virtual_key_add, 5);
    Function_Add("Vurl_DeleteVirtualKey", virtual_key_delete, 1);
    Function_Add("Vurl_ShowVirtualKey", virtual_key_show, 1);
    Function_Add("Vurl_HideVirtualKey", virtual_key_hide, 1);
    Function_Add("virtual_key_add", virtual_key_add, 5);
    Function_Add("virtual_key_delete", virtual_key_delete, 1);
    Function_Add("virtual_key_show", virtual_key_show, 1);
    Function_Add("virtual_key_hide", virtual_key_hide, 1);
    Function_Add("Vurl_GetTimer", get_timer, 0);
    Function_Add("Vurl_GetPlatform", get_platform, 0);
    Function_Add("Vurl_GetDevice", get_device, 0);
    Function_Add("Vurl_GetCPUDetails", get_cpu_details, 0);
    Function_Add("Vurl_GetConfig", os_get_config, 0);
    Function_Add("get_timer", get_timer, 0);
    Function_Add("os_get_config", os_get_config, 0);
    Function_Add("os_get_info", os_get_info, 0);
    Function_Add("os_get_language", os_get_language, 0);
    Function_Add("os_get_region", os_get_region, 0);
    Function_Add("code_is_compiled", code_is_compiled, 0);
    Function_Add("display_get_dpi_x", display_get_dpi_x, 0);
    Function_Add("display_get_dpi_y", display_get_dpi_y, 0);
    Function_Add("display_set_gui_size", display_set_gui_size, 2);
    Function_Add("display_get_gui_width", display_get_gui_width, 0);
    Function_Add("display_get_gui_height", display_get_gui_height, 0);
    Function_Add("display_set_gui_maximise", display_set_gui_maximise, 2);
    Function_Add("device_mouse_x_to_gui", device_mouse_x_to_gui, 1);
    Function_Add("device_mouse_y_to_gui", device_mouse_y_to_gui, 1);
    Function_Add("Vurl_MouseCheckButton", device_mouse_check_button, 2);
    Function_Add("Vurl_MouseCheckButtonPressed", device_mouse_check_button_pressed, 2);
    Function_Add("Vurl_MouseCheckButtonReleased", device_mouse_check_button_released, 2);
    Function_Add("Vurl_MouseX", device_mouse_x, 1);
    Function_Add("Vurl_MouseY", device_mouse_y, 1);
    Function_Add("Vurl_MouseXRaw", device_mouse_raw_x, 1);
    Function_Add("Vurl_MouseYRaw", device_mouse_raw_y, 1);
    Function_Add("device_mouse_check_button", device_mouse_check_button, 2);
    Function_Add("device_mouse_check_button_pressed", device_mouse_check_button_pressed, 2);
    Function_Add("device_mouse_check_button_released", device_mouse_check_button_released, 2);
    Function_Add("device_mouse_x", device_mouse_x, 1);
    Function_Add("device_mouse_y", device_mouse_y, 1);
    Function_Add("device_mouse_raw_x", device_mouse_raw_x, 1);
    Function_Add("device_mouse_raw_y", device_mouse_raw_y, 1);
    Function_Add("Vurl_OSPauseEvent", os_is_paused, 0);
    Function_Add("os_is_paused", os_is_paused, 0);
    Function_Add("window_has_focus", Window_HasFocusBuiltin, 0);
    Function_Add("os_is_network_connected", os_is_network_connected, 0);
    Function_Add("qvx_release_mode", qvx_release_mode, 1);
    Function_Add("application_surface_draw_enable", application_surface_draw_enable, 1);
    Function_Add("application_get_position", application_get_position, 0);
    Function_Add("application_surface_enable", application_surface_enable, 1);
    Function_Add("application_surface_is_enabled", application_surface_is_enabled, 0);
    Function_Add("qjg_player_run", qjg_player_run, 4);
    Function_Add("qjg_player_restarted", qjg_player_restarted, 0);
    Function_Add("qjg_player_launch_args", qjg_player_launch_args, 0);
}
void RegisterWin8Functions() {}
