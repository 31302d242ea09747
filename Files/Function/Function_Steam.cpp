// The steam_* built-ins: the scripts' whole view of the platform. Every one
// sets its unavailable result first, checks its arguments (count, then the
// kind of each), then whether the platform is initialised, and only then
// calls its service; a wrong call is reported even without the platform.
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Families.h"
#include "Files/Steam/Steam_Main.h"
#include "Files/Steam/Steam_Services.h"

namespace {

constexpr uint32_t R = KIND_REAL;
constexpr uint32_t S = KIND_STRING;
constexpr uint32_t I64 = KIND_INT64;

#define STEAM_BUILTIN(name) \
    void name(ScriptValue* result, CObjectInstance* /*self*/, CObjectInstance* /*other*/, int argc, ScriptValue* args)

}  // namespace

// The argument check of the steam_* built-ins: exactly the expected count,
// then each argument's whole kind word against its expected kind.
bool ValidateArguments(int argc, const ScriptValue* args, std::initializer_list<uint32_t> kinds)
{
    if (argc != static_cast<int>(kinds.size())) {
        CodeError_ReportRuntime("Illegal argument count", false);
        return false;
    }
    int i = 0;
    for (uint32_t kind : kinds) {
        if (args[i].kind != kind) {
            CodeError_ReportRuntime("Illegal argument type", false);
            return false;
        }
        ++i;
    }
    return true;
}

namespace {

// The shared shape after the unavailable result is set.
bool Usable(int argc, const ScriptValue* args, std::initializer_list<uint32_t> kinds)
{
    return ValidateArguments(argc, args, kinds) && Steam_IsInitialised();
}

const char* Text(const ScriptValue& v) { return v.str != nullptr ? v.str : ""; }
int32_t Int(const ScriptValue& v) { return Real_RoundToInt32(v.real); }
int32_t Truncated(const ScriptValue& v) { return Real_ToInt32(v.real); }
uint64_t Id(const ScriptValue& v) { return static_cast<uint64_t>(v.i64); }
// An unsigned 32-bit platform number (account ids reach past the signed range).
uint32_t Unsigned(const ScriptValue& v) { return static_cast<uint32_t>(Real_ToInt64(std::nearbyint(v.real))); }

// ---- Statistics and achievements ---------------------------------------------------------
STEAM_BUILTIN(F_SteamSetAchievement)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S})) ScriptValue_SetReal(result, SteamUserStats_SetAchievement(Text(args[0])));
}

STEAM_BUILTIN(F_SteamGetAchievement)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S})) ScriptValue_SetReal(result, SteamUserStats_GetAchievement(Text(args[0])));
}

STEAM_BUILTIN(F_SteamClearAchievement)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S})) ScriptValue_SetReal(result, SteamUserStats_ClearAchievement(Text(args[0])));
}

STEAM_BUILTIN(F_SteamSetStatInt)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S, R})) ScriptValue_SetReal(result, SteamUserStats_SetStatInt(Text(args[0]), Int(args[1])));
}

STEAM_BUILTIN(F_SteamSetStatFloat)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S, R}))
        ScriptValue_SetReal(result, SteamUserStats_SetStatFloat(Text(args[0]), args[1].real));
}

STEAM_BUILTIN(F_SteamSetStatAvgRate)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S, R, R}))
        ScriptValue_SetReal(result, SteamUserStats_UpdateAvgRate(Text(args[0]), args[1].real, args[2].real));
}

STEAM_BUILTIN(F_SteamGetStatInt)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S})) ScriptValue_SetReal(result, SteamUserStats_GetStatInt(Text(args[0])));
}

STEAM_BUILTIN(F_SteamGetStatFloat)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S})) ScriptValue_SetReal(result, SteamUserStats_GetStatFloat(Text(args[0])));
}

STEAM_BUILTIN(F_SteamResetAllStats)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {})) ScriptValue_SetReal(result, SteamUserStats_ResetAll(false));
}

STEAM_BUILTIN(F_SteamResetAllStatsAchievements)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {})) ScriptValue_SetReal(result, SteamUserStats_ResetAll(true));
}

STEAM_BUILTIN(F_SteamStatsReady)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {})) ScriptValue_SetReal(result, SteamUserStats_StatsReady());
}

// ---- User, overlay, screenshots and languages ------------------------------------------------
STEAM_BUILTIN(F_SteamInitialised)
{
    (void)argc;
    (void)args;
    ScriptValue_SetReal(result, Steam_IsInitialised() ? 1.0 : 0.0);
}

STEAM_BUILTIN(F_SteamIsUserLoggedOn)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {})) ScriptValue_SetReal(result, SteamUser_LoggedOn());
}

STEAM_BUILTIN(F_SteamGetUserSteamId)
{
    ScriptValue_SetInt64(result, -1);
    if (Usable(argc, args, {})) ScriptValue_SetInt64(result, SteamUser_SteamId());
}

STEAM_BUILTIN(F_SteamGetUserAccountId)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {})) ScriptValue_SetReal(result, SteamUser_AccountId());
}

STEAM_BUILTIN(F_SteamGetAppId)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {})) ScriptValue_SetReal(result, SteamUser_AppId());
}

STEAM_BUILTIN(F_SteamGetPersonaName)
{
    ScriptValue_SetString(result, "");
    if (Usable(argc, args, {})) {
        ScriptValue_Free(result);
        ScriptValue_SetString(result, SteamUser_PersonaName());
    }
}

STEAM_BUILTIN(F_SteamGetUserPersonaName)
{
    ScriptValue_SetReal(result, 0);
    if (Usable(argc, args, {I64})) ScriptValue_SetReal(result, SteamUser_RequestPersonaName(Id(args[0])));
}

STEAM_BUILTIN(F_SteamActivateOverlay)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {R})) ScriptValue_SetReal(result, SteamOverlay_Activate(Truncated(args[0])));
}

STEAM_BUILTIN(F_SteamActivateOverlayBrowser)
{
    ScriptValue_SetReal(result, 0);
    if (Usable(argc, args, {S})) ScriptValue_SetReal(result, SteamOverlay_ActivateBrowser(Text(args[0])));
}

STEAM_BUILTIN(F_SteamActivateOverlayUser)
{
    ScriptValue_SetReal(result, 0);
    if (Usable(argc, args, {S, I64}))
        ScriptValue_SetReal(result, SteamOverlay_ActivateUser(Text(args[0]), Id(args[1])));
}

STEAM_BUILTIN(F_SteamActivateOverlayStore)
{
    ScriptValue_SetReal(result, 0);
    if (Usable(argc, args, {R}))
        ScriptValue_SetReal(result, SteamOverlay_ActivateStore(static_cast<uint32_t>(Truncated(args[0]))));
}

STEAM_BUILTIN(F_SteamIsOverlayEnabled)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {})) ScriptValue_SetReal(result, SteamOverlay_IsEnabled());
}

STEAM_BUILTIN(F_SteamIsOverlayActivated)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {})) ScriptValue_SetReal(result, SteamOverlay_IsActivated());
}

STEAM_BUILTIN(F_SteamIsScreenshotRequested)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {})) ScriptValue_SetReal(result, SteamScreenshots_TakeRequest());
}

STEAM_BUILTIN(F_SteamSendScreenshot)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S, R, R}))
        ScriptValue_SetReal(result, SteamScreenshots_Send(Text(args[0]), Int(args[1]), Int(args[2])));
}

// The two language built-ins take one argument they do not use and skip the check.
STEAM_BUILTIN(F_SteamCurrentGameLanguage)
{
    (void)argc;
    (void)args;
    ScriptValue_SetString(result, "");
    if (!Steam_IsInitialised()) return;
    ScriptValue_Free(result);
    ScriptValue_SetString(result, SteamApps_CurrentLanguage());
}

STEAM_BUILTIN(F_SteamAvailableLanguages)
{
    (void)argc;
    (void)args;
    ScriptValue_SetString(result, "");
    if (!Steam_IsInitialised()) return;
    ScriptValue_Free(result);
    ScriptValue_SetString(result, SteamApps_AvailableLanguages());
}

// ---- Leaderboards ----------------------------------------------------------------------------
STEAM_BUILTIN(F_SteamCreateLeaderboard)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S, R, R}))
        ScriptValue_SetReal(result, SteamLeaderboards_Create(Text(args[0]), Int(args[1]), Int(args[2])));
}

STEAM_BUILTIN(F_SteamUploadScore)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S, R}))
        ScriptValue_SetReal(result, SteamLeaderboards_Upload(Text(args[0]), Int(args[1]), -1));
}

STEAM_BUILTIN(F_SteamUploadScoreBuffer)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S, R, R}))
        ScriptValue_SetReal(result, SteamLeaderboards_Upload(Text(args[0]), Int(args[1]), Int(args[2])));
}

template <int Kind>
STEAM_BUILTIN(F_SteamDownloadScores)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S, R, R}))
        ScriptValue_SetReal(result, SteamLeaderboards_Download(Text(args[0]), Kind, Int(args[1]), Int(args[2])));
}

STEAM_BUILTIN(F_SteamDownloadFriendsScores)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S})) ScriptValue_SetReal(result, SteamLeaderboards_Download(Text(args[0]), 2, 0, 0));
}

// ---- Cloud files and workshop publishing ----------------------------------------------------
template <double (*Service)()>
STEAM_BUILTIN(F_SteamNoArguments)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {})) ScriptValue_SetReal(result, Service());
}

template <double (*Service)(const char*)>
STEAM_BUILTIN(F_SteamName)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S})) ScriptValue_SetReal(result, Service(Text(args[0])));
}

double QuotaTotal() { return SteamCloud_Quota(true); }
double QuotaFree() { return SteamCloud_Quota(false); }

STEAM_BUILTIN(F_SteamFileWrite)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S, S, R}))
        ScriptValue_SetReal(result, SteamCloud_Write(Text(args[0]), Text(args[1]), Int(args[2])));
}

STEAM_BUILTIN(F_SteamFileWriteFile)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S, S})) ScriptValue_SetReal(result, SteamCloud_WriteFile(Text(args[0]), Text(args[1])));
}

STEAM_BUILTIN(F_SteamFileRead)
{
    ScriptValue_SetString(result, "");
    if (!Usable(argc, args, {S})) return;
    if (char* text = SteamCloud_Read(Text(args[0]))) {
        ScriptValue_Free(result);
        ScriptValue_TakeString(result, text);
    }
}

STEAM_BUILTIN(F_SteamPublishWorkshopFile)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {S, S, S, S}))
        ScriptValue_SetReal(result, SteamCloud_Publish(Text(args[0]), Text(args[1]), Text(args[2]), Text(args[3])));
}

// ---- Workshop items ----------------------------------------------------------------------------
STEAM_BUILTIN(F_SteamUgcCreateItem)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {R, R}))
        ScriptValue_SetReal(result, SteamUGC_CreateItem(static_cast<uint32_t>(Int(args[0])), Int(args[1])));
}

STEAM_BUILTIN(F_SteamUgcStartItemUpdate)
{
    ScriptValue_SetInt64(result, -1);
    if (Usable(argc, args, {R, I64}))
        ScriptValue_SetInt64(result, SteamUGC_StartItemUpdate(static_cast<uint32_t>(Int(args[0])), Id(args[1])));
}

// (handle, text) and (handle, number) shapes.
template <double (*Service)(uint64_t, const char*)>
STEAM_BUILTIN(F_SteamHandleText)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {I64, S})) ScriptValue_SetReal(result, Service(Id(args[0]), Text(args[1])));
}

template <double (*Service)(uint64_t, int32_t)>
STEAM_BUILTIN(F_SteamHandleNumber)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {I64, R})) ScriptValue_SetReal(result, Service(Id(args[0]), Int(args[1])));
}

template <double (*Service)(uint64_t)>
STEAM_BUILTIN(F_SteamHandle)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {I64})) ScriptValue_SetReal(result, Service(Id(args[0])));
}

STEAM_BUILTIN(F_SteamUgcSetItemTags)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {I64, KIND_ARRAY})) ScriptValue_SetReal(result, SteamUGC_SetItemTags(Id(args[0]), args[1]));
}

double Subscribe(uint64_t item) { return SteamUGC_Subscribe(item, true); }
double Unsubscribe(uint64_t item) { return SteamUGC_Subscribe(item, false); }

STEAM_BUILTIN(F_SteamUgcGetSubscribedItems)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {R})) ScriptValue_SetReal(result, SteamUGC_GetSubscribedItems(Int(args[0])));
}

STEAM_BUILTIN(F_SteamUgcCreateQueryUser)
{
    ScriptValue_SetInt64(result, -1);
    if (Usable(argc, args, {R, R, R, R}))
        ScriptValue_SetInt64(
            result, SteamUGC_CreateQueryUser(Int(args[0]), Int(args[1]), Int(args[2]), Int(args[3]), 0, 0, 0, true));
}

STEAM_BUILTIN(F_SteamUgcCreateQueryUserEx)
{
    ScriptValue_SetInt64(result, -1);
    if (Usable(argc, args, {R, R, R, R, R, R, R}))
        ScriptValue_SetInt64(result, SteamUGC_CreateQueryUser(Int(args[0]), Int(args[1]), Int(args[2]), Int(args[3]),
                                                             Unsigned(args[4]), Int(args[5]),
                                                             Int(args[6]), false));
}

STEAM_BUILTIN(F_SteamUgcCreateQueryAll)
{
    ScriptValue_SetInt64(result, -1);
    if (Usable(argc, args, {R, R, R}))
        ScriptValue_SetInt64(result, SteamUGC_CreateQueryAll(Int(args[0]), Int(args[1]), Int(args[2]), 0, 0, true));
}

STEAM_BUILTIN(F_SteamUgcCreateQueryAllEx)
{
    ScriptValue_SetInt64(result, -1);
    if (Usable(argc, args, {R, R, R, R, R}))
        ScriptValue_SetInt64(result, SteamUGC_CreateQueryAll(Int(args[0]), Int(args[1]), Int(args[2]), Int(args[3]),
                                                            Int(args[4]), false));
}

// The query setters: a handle and a text or a number.
template <EUgcQuerySetting Setting, uint32_t ValueKind>
STEAM_BUILTIN(F_SteamUgcQuerySet)
{
    ScriptValue_SetReal(result, -1);
    if (Usable(argc, args, {I64, ValueKind}))
        ScriptValue_SetReal(result, SteamUGC_QuerySet(Id(args[0]), Setting, args[1]));
}

#undef STEAM_BUILTIN

struct SSteamBuiltin {
    const char* name;
    BuiltinFunction handler;
    int argCount;
};

// In registration order (the built-in ids follow it).
using Q = EUgcQuerySetting;
const SSteamBuiltin kSteamBuiltins[] = {
    {"steam_activate_overlay", F_SteamActivateOverlay, 1},
    {"steam_is_overlay_enabled", F_SteamIsOverlayEnabled, 0},
    {"steam_is_overlay_activated", F_SteamIsOverlayActivated, 0},
    {"steam_get_persona_name", F_SteamGetPersonaName, 0},
    {"steam_initialised", F_SteamInitialised, 0},
    {"steam_is_cloud_enabled_for_app", F_SteamNoArguments<SteamCloud_EnabledForApp>, 0},
    {"steam_is_cloud_enabled_for_account", F_SteamNoArguments<SteamCloud_EnabledForAccount>, 0},
    {"steam_file_persisted", F_SteamName<SteamCloud_FilePersisted>, 1},
    {"steam_get_quota_total", F_SteamNoArguments<QuotaTotal>, 0},
    {"steam_get_quota_free", F_SteamNoArguments<QuotaFree>, 0},
    {"steam_file_write", F_SteamFileWrite, 3},
    {"steam_file_write_file", F_SteamFileWriteFile, 2},
    {"steam_file_read", F_SteamFileRead, 1},
    {"steam_file_delete", F_SteamName<SteamCloud_FileDelete>, 1},
    {"steam_file_exists", F_SteamName<SteamCloud_FileExists>, 1},
    {"steam_file_size", F_SteamName<SteamCloud_FileSize>, 1},
    {"steam_file_share", F_SteamName<SteamCloud_Share>, 1},
    {"steam_publish_workshop_file", F_SteamPublishWorkshopFile, 4},
    {"steam_is_screenshot_requested", F_SteamIsScreenshotRequested, 0},
    {"steam_send_screenshot", F_SteamSendScreenshot, 3},
    {"steam_is_user_logged_on", F_SteamIsUserLoggedOn, 0},
    {"steam_get_user_steam_id", F_SteamGetUserSteamId, 0},
    {"steam_current_game_language", F_SteamCurrentGameLanguage, 1},
    {"steam_available_languages", F_SteamAvailableLanguages, 1},
    {"steam_activate_overlay_browser", F_SteamActivateOverlayBrowser, 1},
    {"steam_activate_overlay_user", F_SteamActivateOverlayUser, 2},
    {"steam_activate_overlay_store", F_SteamActivateOverlayStore, 1},
    {"steam_get_user_persona_name", F_SteamGetUserPersonaName, 1},
    {"steam_set_achievement", F_SteamSetAchievement, 1},
    {"steam_get_achievement", F_SteamGetAchievement, 1},
    {"steam_clear_achievement", F_SteamClearAchievement, 1},
    {"steam_set_stat_int", F_SteamSetStatInt, 2},
    {"steam_set_stat_float", F_SteamSetStatFloat, 2},
    {"steam_set_stat_avg_rate", F_SteamSetStatAvgRate, 3},
    {"steam_get_stat_int", F_SteamGetStatInt, 1},
    {"steam_get_stat_float", F_SteamGetStatFloat, 1},
    {"steam_get_stat_avg_rate", F_SteamGetStatFloat, 1},
    {"steam_reset_all_stats", F_SteamResetAllStats, 0},
    {"steam_reset_all_stats_achievements", F_SteamResetAllStatsAchievements, 0},
    {"steam_stats_ready", F_SteamStatsReady, 0},
    {"steam_create_leaderboard", F_SteamCreateLeaderboard, 3},
    {"steam_upload_score", F_SteamUploadScore, 2},
    {"steam_download_scores_around_user", F_SteamDownloadScores<1>, 3},
    {"steam_download_scores", F_SteamDownloadScores<0>, 3},
    {"steam_download_friends_scores", F_SteamDownloadFriendsScores, 1},
    {"steam_upload_score_buffer", F_SteamUploadScoreBuffer, 3},
    {"steam_get_app_id", F_SteamGetAppId, 0},
    {"steam_get_user_account_id", F_SteamGetUserAccountId, 0},
    {"steam_ugc_download", F_SteamHandleText<SteamUGC_Download>, 2},
    {"steam_ugc_create_item", F_SteamUgcCreateItem, 2},
    {"steam_ugc_start_item_update", F_SteamUgcStartItemUpdate, 2},
    {"steam_ugc_set_item_title", F_SteamHandleText<SteamUGC_SetItemTitle>, 2},
    {"steam_ugc_set_item_description", F_SteamHandleText<SteamUGC_SetItemDescription>, 2},
    {"steam_ugc_set_item_visibility", F_SteamHandleNumber<SteamUGC_SetItemVisibility>, 2},
    {"steam_ugc_set_item_tags", F_SteamUgcSetItemTags, 2},
    {"steam_ugc_set_item_content", F_SteamHandleText<SteamUGC_SetItemContent>, 2},
    {"steam_ugc_set_item_preview", F_SteamHandleText<SteamUGC_SetItemPreview>, 2},
    {"steam_ugc_submit_item_update", F_SteamHandleText<SteamUGC_SubmitItemUpdate>, 2},
    {"steam_ugc_get_item_update_progress", F_SteamHandleNumber<SteamUGC_GetItemUpdateProgress>, 2},
    {"steam_ugc_subscribe_item", F_SteamHandle<Subscribe>, 1},
    {"steam_ugc_unsubscribe_item", F_SteamHandle<Unsubscribe>, 1},
    {"steam_ugc_num_subscribed_items", F_SteamNoArguments<SteamUGC_NumSubscribedItems>, 0},
    {"steam_ugc_get_subscribed_items", F_SteamUgcGetSubscribedItems, 1},
    {"steam_ugc_get_item_install_info", F_SteamHandleNumber<SteamUGC_GetItemInstallInfo>, 2},
    {"steam_ugc_get_item_update_info", F_SteamHandleNumber<SteamUGC_GetItemUpdateInfo>, 2},
    {"steam_ugc_request_item_details", F_SteamHandleNumber<SteamUGC_RequestItemDetails>, 2},
    {"steam_ugc_create_query_user", F_SteamUgcCreateQueryUser, 4},
    {"steam_ugc_create_query_user_ex", F_SteamUgcCreateQueryUserEx, 7},
    {"steam_ugc_create_query_all", F_SteamUgcCreateQueryAll, 3},
    {"steam_ugc_create_query_all_ex", F_SteamUgcCreateQueryAllEx, 5},
    {"steam_ugc_query_set_cloud_filename_filter", F_SteamUgcQuerySet<Q::CloudFileNameFilter, S>, 2},
    {"steam_ugc_query_set_match_any_tag", F_SteamUgcQuerySet<Q::MatchAnyTag, R>, 2},
    {"steam_ugc_query_set_search_text", F_SteamUgcQuerySet<Q::SearchText, S>, 2},
    {"steam_ugc_query_set_ranked_by_trend_days", F_SteamUgcQuerySet<Q::RankedByTrendDays, R>, 2},
    {"steam_ugc_query_add_required_tag", F_SteamUgcQuerySet<Q::RequiredTag, S>, 2},
    {"steam_ugc_query_add_excluded_tag", F_SteamUgcQuerySet<Q::ExcludedTag, S>, 2},
    {"steam_ugc_query_set_return_long_description", F_SteamUgcQuerySet<Q::ReturnLongDescription, R>, 2},
    {"steam_ugc_query_set_return_total_only", F_SteamUgcQuerySet<Q::ReturnTotalOnly, R>, 2},
    {"steam_ugc_query_set_allow_cached_response", F_SteamUgcQuerySet<Q::AllowCachedResponse, R>, 2},
    {"steam_ugc_send_query", F_SteamHandle<SteamUGC_SendQuery>, 1},
};
static_assert(sizeof kSteamBuiltins / sizeof kSteamBuiltins[0] == 80, "the family has 80 built-ins");

}  // namespace

void RegisterSteamFunctions()
{
    Steam_Init();
    for (const SSteamBuiltin& b : kSteamBuiltins) Function_Add(b.name, b.handler, b.argCount);
}
