// The platform family's registration (in its fixed order, which gives the
// built-ins their ids), its shared argument checks, its constants and
// read-only variables, and the entry points the main loop calls every step
// and every asynchronous stage.
#include "Files/Function/Vurl_Functions.h"

#include <cstdlib>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Families.h"
#include "Files/Function/Vurl_Achievement.h"
#include "Files/Function/Vurl_Builtins.h"
#include "Files/Graphics/Graphics_WindowOps.h"
#include "Files/IAP/IAP_Main.h"
#include "Files/Run/Run_Global.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DsStack.h"
#include "Files/Support/Support_DsTable.h"
#include "Files/Variable/Variable_Main.h"
#include "Win32/Window_Main.h"

namespace {

// The queue of script calls (a ds_queue id); nothing in the runner makes one.
int32_t g_ScriptCallbackQueue = -1;

struct SPlatformConstant {
    const char* name;
    double value;
};
constexpr SPlatformConstant kPlatformConstants[] = {
    {"os_unknown", -1}, {"os_win32", 0}, {"os_windows", 0}, {"os_macosx", 1}, {"os_psp", 2}, {"os_ios", 3},
    {"os_android", 4}, {"os_symbian", 5}, {"os_linux", 6}, {"os_winphone", 7}, {"os_tizen", 8},
    {"os_win8native", 9},
    {"os_llvm_win32", 65536}, {"os_llvm_macosx", 65537}, {"os_llvm_psp", 65538}, {"os_llvm_ios", 65539},
    {"os_llvm_android", 65540}, {"os_llvm_symbian", 65541}, {"os_llvm_linux", 65542}, {"os_llvm_winphone", 65543},
    {"device_ios_unknown", -1}, {"device_ios_iphone", 0}, {"device_ios_iphone_retina", 1}, {"device_ios_ipad", 2},
    {"device_ios_ipad_retina", 3}, {"device_ios_iphone5", 4}, {"device_emulator", 256}, {"device_tablet", 2},
    {"browser_not_a_browser", -1}, {"browser_unknown", 0}, {"browser_ie", 1}, {"browser_firefox", 2},
    {"browser_chrome", 3}, {"browser_safari", 4}, {"browser_safari_mobile", 5}, {"browser_opera", 6},
    {"browser_android_default", 7}, {"browser_windows_store", 8}, {"browser_tizen", 9}, {"browser_ie_mobile", 10},
    {"of_challenge_win", 0}, {"of_challenge_lose", 1}, {"of_challenge_tie", 2}, {"leaderboard_type_number", 0},
    {"leaderboard_type_time_mins_secs", 1},
    {"achievement_our_info", 1002}, {"achievement_friends_info", 1003}, {"achievement_leaderboard_info", 1004},
    {"achievement_achievement_info", 1005}, {"achievement_pic_loaded", 1006},
    {"achievement_challenge_completed", 1007}, {"achievement_challenge_completed_by_remote", 1008},
    {"achievement_challenge_received", 1009}, {"achievement_challenge_list_received", 1010},
    {"achievement_challenge_launched", 1011},
    {"achievement_filter_all_players", 0}, {"achievement_filter_friends_only", 1},
    {"achievement_filter_favorites_only", 2}, {"achievement_type_achievement_challenge", 0},
    {"achievement_type_achievement_score", 1},
    {"asset_unknown", -1}, {"asset_object", 0}, {"asset_sprite", 1}, {"asset_sound", 2}, {"asset_room", 3},
    {"asset_background", 4}, {"asset_path", 5}, {"asset_script", 6}, {"asset_font", 7}, {"asset_timeline", 8},
    {"ds_type_map", 1}, {"ds_type_list", 2}, {"ds_type_stack", 3}, {"ds_type_queue", 4}, {"ds_type_grid", 5},
    {"ds_type_priority", 6},
    {"fb_login_default", 0}, {"fb_login_fallback_to_webview", 1}, {"fb_login_no_fallback_to_webview", 2},
    {"fb_login_forcing_webview", 3}, {"fb_login_use_system_account", 4}, {"fb_login_forcing_safari", 5},
};

bool Get_os_type(CObjectInstance*, int64_t, ScriptValue* out)
{
    ScriptValue_SetReal(out, Platform_GetOsType());
    return true;
}

bool Get_os_device(CObjectInstance*, int64_t, ScriptValue* out)
{
    ScriptValue_SetReal(out, Platform_GetDeviceKind());
    return true;
}

bool Get_os_version(CObjectInstance*, int64_t, ScriptValue* out)
{
    ScriptValue_SetReal(out, Platform_GetVersion());
    return true;
}

bool Get_os_browser(CObjectInstance*, int64_t, ScriptValue* out)
{
    ScriptValue_SetReal(out, -1.0);
    return true;
}

bool Get_browser_width(CObjectInstance*, int64_t, ScriptValue* out)
{
    ScriptValue_SetReal(out, g_WindowClientWidth);
    return true;
}

bool Get_browser_height(CObjectInstance*, int64_t, ScriptValue* out)
{
    ScriptValue_SetReal(out, g_WindowClientHeight);
    return true;
}

} // namespace

// ---- Shared argument checks -----------------------------------------------------------------

bool Vurl_CheckCount(int argc, int count)
{
    if (argc == count) return true;
    CodeError_ReportRuntime("Illegal argument count", false);
    return false;
}

bool Vurl_AllReals(int argc, const ScriptValue* args)
{
    for (int i = 0; i < argc; ++i)
        if (!args[i].IsReal()) return false;
    return true;
}

bool Vurl_AllStrings(int argc, const ScriptValue* args)
{
    for (int i = 0; i < argc; ++i)
        if (!args[i].IsString()) return false;
    return true;
}

void Vurl_ReportType()
{
    CodeError_ReportRuntime("Illegal argument type", false);
}

bool Vurl_SavedOrIncludedPath(const char* name, char* out, size_t outSize)
{
    out[0] = '\0';
    if (LoadSave_SaveFileExists(name)) return LoadSave_SavePath(out, outSize, name);
    if (LoadSave_BundleFileExists(name)) return LoadSave_BundlePath(out, outSize, name);
    return false;
}

// ---- Constants and variables ------------------------------------------------------------------

void RegisterPlatformConstants()
{
    for (const SPlatformConstant& c : kPlatformConstants) Constant_AddReal(c.name, c.value);
}

void RegisterPlatformVariables()
{
    Variable_Register("os_type", Get_os_type, nullptr);
    Variable_Register("os_device", Get_os_device, nullptr);
    Variable_Register("os_version", Get_os_version, nullptr);
    Variable_Register("os_browser", Get_os_browser, nullptr);
    Variable_Register("browser_width", Get_browser_width, nullptr);
    Variable_Register("browser_height", Get_browser_height, nullptr);
}

// ---- Registration ---------------------------------------------------------------------------

namespace {

struct SVurlEntry {
    const char* name;
    BuiltinFunction handler;
    int32_t argCount;
};

void Vurl_AddAll(const SVurlEntry* entries, size_t count)
{
    for (size_t i = 0; i < count; ++i) Function_Add(entries[i].name, entries[i].handler, entries[i].argCount);
}

template <size_t N>
void Vurl_AddAll(const SVurlEntry (&entries)[N])
{
    Vurl_AddAll(entries, N);
}

// The console built-ins all answer -1.
const char* const kConsoleBuiltins[][2] = {
    {"ps4_share_screenshot_enable", "1"}, {"ps4_share_video_enable", "1"}, {"xboxone_get_user_count", "0"},
    {"xboxone_get_user", "1"}, {"xboxone_get_activating_user", "1"}, {"xboxone_user_is_active", "1"},
    {"xboxone_user_is_guest", "1"}, {"xboxone_user_is_signed_in", "1"}, {"xboxone_user_is_remote", "1"},
    {"xboxone_gamedisplayname_for_user", "1"}, {"xboxone_appdisplayname_for_user", "1"},
    {"xboxone_user_id_for_user", "1"}, {"xboxone_agegroup_for_user", "1"}, {"xboxone_gamerscore_for_user", "1"},
    {"xboxone_reputation_for_user", "1"}, {"xboxone_user_for_pad", "1"}, {"xboxone_pad_count_for_user", "1"},
    {"xboxone_pad_for_user", "2"}, {"xboxone_sponsor_for_user", "2"}, {"xboxone_show_account_picker", "2"},
    {"xboxone_sprite_add_from_gamerpicture", "4"}, {"xboxone_show_profile_card_for_user", "2"},
    {"xboxone_set_savedata_user", "1"}, {"xboxone_get_savedata_user", "0"}, {"xboxone_get_file_error", "0"},
    {"xboxone_was_terminated", "0"}, {"xboxone_is_suspending", "0"}, {"xboxone_is_constrained", "0"},
    {"xboxone_suspend", "0"}, {"xboxone_show_help", "1"}, {"xboxone_check_privilege", "3"},
    {"xboxone_fire_event", "-1"}, {"xboxone_get_stats_for_user", "-1"}, {"xboxone_stats_setup", "2"},
    {"xboxone_set_rich_presence", "3"}, {"xboxone_matchmaking_create", "4"}, {"xboxone_matchmaking_find", "3"},
    {"xboxone_matchmaking_start", "1"}, {"xboxone_matchmaking_stop", "1"},
    {"xboxone_matchmaking_session_get_users", "1"}, {"xboxone_matchmaking_session_leave", "1"},
    {"xboxone_matchmaking_send_invites", "3"}, {"xboxone_matchmaking_set_joinable_session", "2"},
    {"xboxone_matchmaking_join_invite", "4"}, {"xboxone_chat_add_user_to_channel", "2"},
    {"xboxone_chat_remove_user_from_channel", "2"}, {"xboxone_chat_set_muted", "1"},
};

// The tile, app-bar, share, settings-charm, search and secondary-tile
// built-ins, which all write that they are not supported.
const char* const kWin8Builtins[][2] = {
    {"win8_livetile_tile_notification", "4"}, {"win8_livetile_tile_clear", "0"},
    {"win8_livetile_badge_notification", "1"}, {"win8_livetile_badge_clear", "0"},
    {"win8_livetile_queue_enable", "1"}, {"win8_appbar_enable", "1"}, {"win8_appbar_add_element", "6"},
    {"win8_appbar_remove_element", "1"}, {"win8_share_image", "3"}, {"win8_share_screenshot", "2"},
    {"win8_share_file", "3"}, {"win8_share_url", "3"}, {"win8_share_text", "3"},
    {"win8_settingscharm_add_entry", "2"}, {"win8_settingscharm_add_html_entry", "3"},
    {"win8_settingscharm_add_xaml_entry", "4"}, {"win8_settingscharm_set_xaml_property", "4"},
    {"win8_settingscharm_get_xaml_property", "3"}, {"win8_settingscharm_remove_entry", "1"},
    {"win8_search_enable", "1"}, {"win8_search_disable", "0"}, {"win8_search_add_suggestions", "1"},
    {"win8_device_touchscreen_available", "0"}, {"win8_secondarytile_pin", "8"},
    {"win8_secondarytile_delete", "1"}, {"win8_secondarytile_badge_notification", "2"},
    {"win8_livetile_notification_begin", "1"}, {"win8_livetile_notification_secondary_begin", "2"},
    {"win8_livetile_notification_expiry", "1"}, {"win8_livetile_notification_tag", "1"},
    {"win8_livetile_notification_text_add", "1"}, {"win8_livetile_notification_image_add", "1"},
    {"win8_livetile_notification_end", "0"},
};

template <size_t N>
void Vurl_AddShared(const char* const (&names)[N][2], BuiltinFunction handler)
{
    for (const auto& entry : names) Function_Add(entry[0], handler, std::atoi(entry[1]));
}

} // namespace

void InitPushFunctions()
{
    DebugConsole.Output("InitPushFunctions...");
    using namespace VurlBuiltin;
    Function_Add("push_local_notification", push_local_notification, 4);
    Function_Add("push_get_first_local_notification", minus_one, 1);
    Function_Add("push_get_next_local_notification", minus_one, 1);
    Function_Add("push_cancel_local_notification", minus_one, 1);
}

void RegisterWin8Functions()
{
    Vurl_AddShared(kWin8Builtins, VurlBuiltin::win8_not_supported);
}

void RegisterVurlFunctions()
{
    using namespace VurlBuiltin;
    AchievementCache_Clear();
    AchievementCache_Load();
    RegisterIAPFunctions();
    AchievementCache_SetAvailable(false);

    const SVurlEntry builtins[] = {
        // virtual keys
        {"Vurl_AddVirtualKey", virtual_key_add, 5}, {"Vurl_DeleteVirtualKey", virtual_key_delete, 1},
        {"Vurl_ShowVirtualKey", virtual_key_show, 1}, {"Vurl_HideVirtualKey", virtual_key_hide, 1},
        {"virtual_key_add", virtual_key_add, 5}, {"virtual_key_delete", virtual_key_delete, 1},
        {"virtual_key_show", virtual_key_show, 1}, {"virtual_key_hide", virtual_key_hide, 1},
        // achievements
        {"Vurl_LoginAchievements", achievement_login, 0}, {"Vurl_LogoutAchievements", achievement_login, 0},
        {"Vurl_PostAchievement", achievement_post, 2}, {"Vurl_PostScore", achievement_post_score, 2},
        {"Vurl_AchievementsAvailable", achievement_available, 0}, {"achievement_available", achievement_available, 0},
        {"achievement_post_score", achievement_post_score, 2}, {"achievement_post", achievement_post, 2},
        {"achievement_increment", achievement_post, 2}, {"achievement_event", achievement_event, 1},
        {"achievement_login", achievement_login, 0}, {"achievement_logout", achievement_login, 0},
        {"achievement_reset", no_effect, 0}, {"achievement_show_achievements", no_effect, 0},
        {"achievement_show", no_effect, 2}, {"achievement_show_leaderboards", no_effect, 0},
        {"achievement_load_friends", no_effect, 0}, {"achievement_load_leaderboard", no_effect, 4},
        {"achievement_get_pic", no_effect, 1}, {"achievement_get_info", no_effect, 1},
        {"achievement_load_progress", no_effect, 0}, {"achievement_send_challenge", no_effect, 5},
        {"achievement_get_challenges", no_effect, 0}, {"achievement_show_challenge_notifications", no_effect, 3},
        // cloud saving
        {"cloud_file_save", cloud_file_save, 2}, {"cloud_string_save", cloud_string_save, 2},
        {"cloud_synchronise", cloud_synchronise, 0},
        // URLs
        {"Vurl_OpenURL", url_open, 1}, {"Vurl_OpenURL_ext", url_open_ext, 2}, {"Vurl_OpenURL_full", url_open_ext, 3},
        {"url_open", url_open, 1}, {"url_open_ext", url_open_ext, 2}, {"url_open_full", url_open_ext, 3},
        {"url_get_domain", url_get_domain, 1},
        // advertising and shop
        {"Vurl_EnableAds", ads_enable_old, 5}, {"Vurl_DisableAds", ads_disable, 1},
        {"Vurl_LeaveRating", shop_leave_rating, 4}, {"ads_enable", ads_enable, 3}, {"ads_disable", ads_disable, 1},
        {"ads_event", count_1, 1}, {"ads_event_preload", count_1, 1},
        {"ads_get_display_width", ads_get_display_size, 1}, {"ads_get_display_height", ads_get_display_size, 1},
        {"ads_move", ads_move, 3}, {"ads_interstitial_available", no_effect, 0},
        {"ads_interstitial_display", no_effect, 0}, {"ads_engagement_available", no_effect, 1},
        {"ads_engagement_launch", no_effect, 1}, {"ads_engagement_active", no_effect, 1},
        {"ads_setup", no_effect, 2}, {"ads_set_reward_callback", no_effect, 1},
        {"playhaven_add_notification_badge", no_effect, 5}, {"playhaven_hide_notification_badge", no_effect, 0},
        {"playhaven_update_notification_badge", no_effect, 0},
        {"playhaven_position_notification_badge", no_effect, 4}, {"pocketchange_display_reward", no_effect, 0},
        {"pocketchange_display_shop", no_effect, 0}, {"clickable_add", no_effect, 6},
        {"clickable_add_ext", no_effect, 8}, {"clickable_change", no_effect, 4},
        {"clickable_change_ext", no_effect, 5}, {"clickable_delete", no_effect, 1},
        {"clickable_exists", no_effect, 1}, {"clickable_set_style", no_effect, 2},
        {"shop_leave_rating", shop_leave_rating, 4},
        // system queries
        {"Vurl_GetTimer", get_timer, 0}, {"Vurl_GetPlatform", get_platform, 0}, {"Vurl_GetDevice", get_device, 0},
        {"Vurl_GetCPUDetails", get_cpu_details, 0}, {"Vurl_GetConfig", os_get_config, 0},
        {"get_timer", get_timer, 0}, {"os_get_config", os_get_config, 0}, {"os_get_info", os_get_info, 0},
        {"os_get_language", os_get_language, 0}, {"os_get_region", os_get_region, 0},
        {"code_is_compiled", code_is_compiled, 0}, {"display_get_dpi_x", display_get_dpi_x, 0},
        {"display_get_dpi_y", display_get_dpi_y, 0},
        // GUI layer
        {"display_set_gui_size", display_set_gui_size, 2}, {"display_get_gui_width", display_get_gui_width, 0},
        {"display_get_gui_height", display_get_gui_height, 0},
        {"display_set_gui_maximise", display_set_gui_maximise, 2},
        {"device_mouse_x_to_gui", device_mouse_x_to_gui, 1}, {"device_mouse_y_to_gui", device_mouse_y_to_gui, 1},
        // pictures and social placeholders
        {"Vurl_SelectPicture", count_0_minus_one, 0}, {"Vurl_GetPictureSprite", count_0_minus_one, 0},
        {"device_ios_get_imagename", count_0_minus_one, 0}, {"device_ios_get_image", count_0_minus_one, 0},
        {"Vurl_OF_StartDashboard", count_0, 0}, {"Vurl_OF_AddAchievement", count_2, 2},
        {"Vurl_OF_AddLeaderboard", achievement_map_leaderboard, 3}, {"Vurl_OF_SendChallenge", count_3, 3},
        {"Vurl_OF_SendInvite", count_1, 1}, {"Vurl_OF_SendSocial", count_3, 3}, {"Vurl_OF_SetURL", count_1, 1},
        {"Vurl_OF_AcceptChallenge", count_0_empty_text, 0}, {"Vurl_OF_IsOnline", count_0, 0},
        {"Vurl_OF_SendChallengeResult", count_2, 2}, {"openfeint_start", count_0, 0},
        {"achievement_map_achievement", count_2, 2}, {"achievement_map_leaderboard", achievement_map_leaderboard, 3},
        {"openfeint_send_challenge", count_3, 3}, {"openfeint_send_invite", count_1, 1},
        {"openfeint_send_social", count_3, 3}, {"openfeint_set_url", count_1, 1},
        {"openfeint_accept_challenge", count_0_empty_text, 0}, {"achievement_login_status", count_0, 0},
        {"openfeint_send_result", count_2, 2},
        // mouse devices and tilt
        {"Vurl_MouseCheckButton", device_mouse_check_button, 2},
        {"Vurl_MouseCheckButtonPressed", device_mouse_check_button_pressed, 2},
        {"Vurl_MouseCheckButtonReleased", device_mouse_check_button_released, 2},
        {"Vurl_MouseX", device_mouse_x, 1}, {"Vurl_MouseY", device_mouse_y, 1},
        {"Vurl_MouseXRaw", device_mouse_raw_x, 1}, {"Vurl_MouseYRaw", device_mouse_raw_y, 1},
        {"Vurl_GetTiltX", count_0, 0}, {"Vurl_GetTiltY", count_0, 0}, {"Vurl_GetTiltZ", count_0, 0},
        {"Vurl_IsKeypadOpen", no_effect, 0},
        {"device_mouse_check_button", device_mouse_check_button, 2},
        {"device_mouse_check_button_pressed", device_mouse_check_button_pressed, 2},
        {"device_mouse_check_button_released", device_mouse_check_button_released, 2},
        {"device_mouse_x", device_mouse_x, 1}, {"device_mouse_y", device_mouse_y, 1},
        {"device_mouse_raw_x", device_mouse_raw_x, 1}, {"device_mouse_raw_y", device_mouse_raw_y, 1},
        {"device_get_tilt_x", count_0, 0}, {"device_get_tilt_y", count_0, 0}, {"device_get_tilt_z", count_0, 0},
        {"device_is_keypad_open", no_effect, 0},
        // social network
        {"facebook_init", no_effect, 0}, {"facebook_login", count_2, 2}, {"facebook_status", facebook_status, 0},
        {"facebook_graph_request", count_4, 4}, {"facebook_dialog", count_3, 3}, {"facebook_logout", count_0, 0},
        {"facebook_user_id", count_0_empty_text, 0}, {"facebook_accesstoken", count_0_empty_text, 0},
        {"facebook_launch_offerwall", no_effect, 1}, {"facebook_post_message", count_7, 7},
        {"facebook_send_invite", count_5, 5}, {"facebook_check_permission", count_1, 1},
        {"facebook_request_read_permissions", facebook_request_permissions, 1},
        {"facebook_request_publish_permissions", facebook_request_permissions, 1},
        // pause event and focus
        {"Vurl_OSPauseEvent", os_is_paused, 0}, {"os_is_paused", os_is_paused, 0},
        {"window_has_focus", Window_HasFocusBuiltin, 0},
        // base64 and digests
        {"base64_encode", base64_encode, 1}, {"base64_decode", base64_decode, 1},
        {"md5_string_unicode", md5_string_unicode, 1}, {"md5_string_utf8", md5_string_utf8, 1},
        {"md5_file", md5_file, 1}, {"sha1_string_unicode", sha1_string_unicode, 1},
        {"sha1_string_utf8", sha1_string_utf8, 1}, {"sha1_file", sha1_file, 1},
        // network, power, orientation, analytics
        {"os_is_network_connected", os_is_network_connected, 0}, {"os_powersave_enable", no_effect, 1},
        {"os_lock_orientation", os_lock_orientation, 1}, {"analytics_event", empty_text, 1},
        {"analytics_event_ext", analytics_event_ext, -1},
        // phone tiles
        {"winphone_tile_title", winphone_tile_title, 1}, {"winphone_tile_count", winphone_tile_count, 1},
        {"winphone_tile_back_title", winphone_tile_back_title, 1},
        {"winphone_tile_back_content", winphone_tile_back_content, 1},
        {"winphone_tile_back_content_wide", winphone_tile_back_content_wide, 1},
        {"winphone_tile_front_image", winphone_tile_front_image, 1},
        {"winphone_tile_front_image_small", winphone_tile_front_image_small, 1},
        {"winphone_tile_front_image_wide", winphone_tile_front_image_wide, 1},
        {"winphone_tile_back_image", winphone_tile_back_image, 1},
        {"winphone_tile_back_image_wide", winphone_tile_back_image_wide, 1},
        {"winphone_tile_background_color", winphone_tile_background_color, 1},
        {"winphone_tile_background_colour", winphone_tile_background_color, 1},
        {"winphone_tile_icon_image", winphone_tile_icon_image, 1},
        {"winphone_tile_small_icon_image", winphone_tile_small_icon_image, 1},
        {"winphone_tile_wide_content", winphone_tile_wide_content, 2},
        {"winphone_tile_cycle_images", winphone_tile_cycle_images, -1},
        {"winphone_tile_small_background_image", winphone_tile_small_background_image, 1},
        // cloud logins and haptics
        {"tombwrightLogin", empty_text, 2}, {"tombwrightSave", empty_text, 2}, {"tombwrightLoad", empty_text, 1},
        {"tombwrightIsLoggedIn", empty_text, 0}, {"tombwrightIsLoaded", empty_text, 0},
        {"immersion_play_effect", immersion_play_effect, 1}, {"immersion_stop", no_effect, 0},
        // application surface, player launch, extension stubs
        {"qvx_release_mode", qvx_release_mode, 1},
        {"application_surface_draw_enable", application_surface_draw_enable, 1},
        {"application_get_position", application_get_position, 0},
        {"application_surface_enable", application_surface_enable, 1},
        {"application_surface_is_enabled", application_surface_is_enabled, 0},
        {"qjg_player_run", qjg_player_run, 4}, {"qjg_player_restarted", qjg_player_restarted, 0},
        {"qjg_player_launch_args", qjg_player_launch_args, 0}, {"extension_stubfunc_real", no_effect, 0},
        {"extension_stubfunc_string", empty_text, 0},
    };
    Vurl_AddAll(builtins);
    Vurl_AddShared(kConsoleBuiltins, minus_one);
}

// ---- Per-frame entry points --------------------------------------------------------------------

void Platform_UpdateFrame()
{
    AchievementCache_Update();
    Platform_ReportPauseEvent();
}

void PushNotifications_Update() {}

void ScriptCallbacks_SetQueue(int32_t queueId)
{
    g_ScriptCallbackQueue = queueId;
}

int32_t ScriptCallbacks_GetQueue()
{
    return g_ScriptCallbackQueue;
}

// Takes a copy of the head value out of the queue (the caller releases it).
void ScriptCallbacks_Take(CDS_Queue* queue, ScriptValue* out)
{
    ScriptValue_SetUndefined(out);
    const ScriptValue* head = queue->Dequeue();
    if (head != nullptr) DsValue_CopyOut(out, head);
}

// Each queued call is the script's index (a real of 0 or more), the number
// of arguments n, then the n arguments. A head value that is no such index
// is dropped and the next value read as an index.
void RunQueuedScriptCallbacks()
{
    if (g_ScriptCallbackQueue == -1) return;
    CDS_Queue* queue = DsQueue_Get(g_ScriptCallbackQueue);
    if (queue == nullptr) return;
    constexpr int kMaxArguments = 16;
    while (queue->Size() > 0) {
        ScriptValue head;
        ScriptCallbacks_Take(queue, &head);
        const bool isIndex = head.IsReal() && head.real >= 0.0;
        const int32_t script = isIndex ? Real_ToInt32(head.real) : -1;
        ScriptValue_Release(&head);
        if (!isIndex) continue;
        ScriptValue n;
        ScriptCallbacks_Take(queue, &n);
        const int32_t count = n.IsReal() ? Real_ToInt32(n.real) : 0;
        ScriptValue_Release(&n);
        ScriptValue arguments[kMaxArguments];
        int taken = 0;
        for (int i = 0; i < count && queue->Size() > 0; ++i) {
            ScriptValue value;
            ScriptCallbacks_Take(queue, &value);
            if (taken < kMaxArguments)
                arguments[taken++] = value;
            else
                ScriptValue_Release(&value);
        }
        ScriptValue scratch;
        ScriptValue_SetReal(&scratch, 0.0);
        const char* errorBefore = LastCompileError;
        const bool ran = Script_RunByIndex(script, nullptr, nullptr, taken, arguments, &scratch);
        if (!ran && LastCompileError != nullptr && LastCompileError != errorBefore)
            CodeError_ReportRuntime(LastCompileError, false);
        ScriptValue_Release(&scratch);
        for (int i = 0; i < taken; ++i) ScriptValue_Release(&arguments[i]);
    }
}

void Platform_ResetForTest()
{
    PlatformSystem_ResetForTest();
    AchievementCache_Clear();
    IAP_ResetForTest();
    g_ScriptCallbackQueue = -1;
    g_GuiLayer = SGuiLayerSettings{};
}
