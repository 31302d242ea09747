// The handlers of the platform family, for its registration. Each has the
// built-in shape; the modules that define them say what they do.
#pragma once

#include "Files/Code/Code_Function.h"

#define VURL_BUILTIN(name) \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

namespace VurlBuiltin {

// GUI layer, application surface, mouse devices, virtual keys.
VURL_BUILTIN(display_set_gui_size);
VURL_BUILTIN(display_set_gui_maximise);
VURL_BUILTIN(display_get_gui_width);
VURL_BUILTIN(display_get_gui_height);
VURL_BUILTIN(device_mouse_x_to_gui);
VURL_BUILTIN(device_mouse_y_to_gui);
VURL_BUILTIN(device_mouse_check_button);
VURL_BUILTIN(device_mouse_check_button_pressed);
VURL_BUILTIN(device_mouse_check_button_released);
VURL_BUILTIN(device_mouse_x);
VURL_BUILTIN(device_mouse_y);
VURL_BUILTIN(device_mouse_raw_x);
VURL_BUILTIN(device_mouse_raw_y);
VURL_BUILTIN(qvx_release_mode);
VURL_BUILTIN(application_surface_draw_enable);
VURL_BUILTIN(application_surface_enable);
VURL_BUILTIN(application_surface_is_enabled);
VURL_BUILTIN(application_get_position);
VURL_BUILTIN(virtual_key_add);
VURL_BUILTIN(virtual_key_delete);
VURL_BUILTIN(virtual_key_show);
VURL_BUILTIN(virtual_key_hide);

// System queries, pause event, player launch.
VURL_BUILTIN(get_timer);
VURL_BUILTIN(get_platform);
VURL_BUILTIN(get_device);
VURL_BUILTIN(get_cpu_details);
VURL_BUILTIN(os_get_config);
VURL_BUILTIN(os_get_info);
VURL_BUILTIN(os_get_language);
VURL_BUILTIN(os_get_region);
VURL_BUILTIN(code_is_compiled);
VURL_BUILTIN(display_get_dpi_x);
VURL_BUILTIN(display_get_dpi_y);
VURL_BUILTIN(os_is_network_connected);
VURL_BUILTIN(os_is_paused);
VURL_BUILTIN(qjg_player_run);
VURL_BUILTIN(qjg_player_restarted);
VURL_BUILTIN(qjg_player_launch_args);

} // namespace VurlBuiltin

// The shared argument checks of the family: true when the call has `count`
// arguments (else "Illegal argument count" is reported), and when argument n
// is a real or a string (else "Illegal argument type").
bool Vurl_CheckCount(int argc, int count);
bool Vurl_AllReals(int argc, const ScriptValue* args);
bool Vurl_AllStrings(int argc, const ScriptValue* args);
void Vurl_ReportType();
