// The handlers of the platform family, for its registration. Each has the
// built-in shape; the modules that define them say what they do.
#pragma once

#include <cstddef>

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

// Achievements.
VURL_BUILTIN(achievement_available);
VURL_BUILTIN(achievement_post);
VURL_BUILTIN(achievement_post_score);
VURL_BUILTIN(achievement_event);
VURL_BUILTIN(achievement_login);

// URLs.
VURL_BUILTIN(url_open);
VURL_BUILTIN(url_open_ext);
VURL_BUILTIN(url_get_domain);

// Base64 and digests.
VURL_BUILTIN(base64_encode);
VURL_BUILTIN(base64_decode);
VURL_BUILTIN(md5_string_unicode);
VURL_BUILTIN(md5_string_utf8);
VURL_BUILTIN(md5_file);
VURL_BUILTIN(sha1_string_unicode);
VURL_BUILTIN(sha1_string_utf8);
VURL_BUILTIN(sha1_file);

// Services this platform lacks.
VURL_BUILTIN(no_effect);
VURL_BUILTIN(ads_enable_old);
VURL_BUILTIN(ads_enable);
VURL_BUILTIN(ads_disable);
VURL_BUILTIN(ads_move);
VURL_BUILTIN(ads_get_display_size);
VURL_BUILTIN(count_0);
VURL_BUILTIN(count_1);
VURL_BUILTIN(count_2);
VURL_BUILTIN(count_3);
VURL_BUILTIN(count_4);
VURL_BUILTIN(count_5);
VURL_BUILTIN(count_7);
VURL_BUILTIN(shop_leave_rating);
VURL_BUILTIN(achievement_map_leaderboard);
VURL_BUILTIN(count_0_empty_text);
VURL_BUILTIN(facebook_request_permissions);
VURL_BUILTIN(facebook_status);
VURL_BUILTIN(empty_text);
VURL_BUILTIN(analytics_event_ext);
VURL_BUILTIN(count_0_minus_one);
VURL_BUILTIN(immersion_play_effect);
VURL_BUILTIN(os_lock_orientation);
VURL_BUILTIN(cloud_file_save);
VURL_BUILTIN(cloud_string_save);
VURL_BUILTIN(cloud_synchronise);
VURL_BUILTIN(win8_not_supported);
VURL_BUILTIN(push_local_notification);
VURL_BUILTIN(minus_one);
VURL_BUILTIN(winphone_tile_title);
VURL_BUILTIN(winphone_tile_count);
VURL_BUILTIN(winphone_tile_back_title);
VURL_BUILTIN(winphone_tile_back_content);
VURL_BUILTIN(winphone_tile_back_content_wide);
VURL_BUILTIN(winphone_tile_front_image);
VURL_BUILTIN(winphone_tile_front_image_small);
VURL_BUILTIN(winphone_tile_front_image_wide);
VURL_BUILTIN(winphone_tile_back_image);
VURL_BUILTIN(winphone_tile_back_image_wide);
VURL_BUILTIN(winphone_tile_background_color);
VURL_BUILTIN(winphone_tile_icon_image);
VURL_BUILTIN(winphone_tile_small_icon_image);
VURL_BUILTIN(winphone_tile_small_background_image);
VURL_BUILTIN(winphone_tile_wide_content);
VURL_BUILTIN(winphone_tile_cycle_images);

} // namespace VurlBuiltin

// The shared argument checks of the family: true when the call has `count`
// arguments (else "Illegal argument count" is reported), and when argument n
// is a real or a string (else "Illegal argument type").
bool Vurl_CheckCount(int argc, int count);
bool Vurl_AllReals(int argc, const ScriptValue* args);
bool Vurl_AllStrings(int argc, const ScriptValue* args);
void Vurl_ReportType();
// Test aid: the pause flags back to their start values.
void PlatformSystem_ResetForTest();

// The path of a file of the save folder, else of the included files, into
// out; false (out empty) when it is in neither.
bool Vurl_SavedOrIncludedPath(const char* name, char* out, size_t outSize);
