// The platform family's shared argument checks, its constants and read-only
// variables, and the entry points the main loop calls every step and every
// asynchronous stage.
#include "Files/Function/Vurl_Functions.h"

#include "Files/Base/Value.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Vurl_Builtins.h"
#include "Files/Run/Run_Global.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/Support_DsStack.h"
#include "Files/Support/Support_DsTable.h"
#include "Files/Variable/Variable_Main.h"
#include "Win32/Window_Main.h"

void PlatformSystem_ResetForTest();   // Win32/Vurl_FunctionsM.cpp
void AchievementCache_Update();       // Vurl_Achievement.cpp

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

// The platform's own hooks, which have nothing to do on this platform.
void Platform_ConstantsHook() {}
void Platform_FrameHook() {}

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

// ---- Constants and variables ------------------------------------------------------------------

void RegisterPlatformConstants()
{
    Platform_ConstantsHook();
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

// ---- Per-frame entry points --------------------------------------------------------------------

void Platform_UpdateFrame()
{
    Platform_FrameHook();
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
    g_ScriptCallbackQueue = -1;
    g_GuiLayer = SGuiLayerSettings{};
}
