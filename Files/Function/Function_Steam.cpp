// The steam_* built-ins: the scripts' whole view of the platform. Every one
// sets its unavailable result first, checks its arguments (count, then the
// kind of each), then whether the platform is initialised, and only then
// calls its service; a wrong call is reported even without the platform.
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
    if (Usable(argc, args, {S, R})) ScriptValue_SetReal(result, SteamUserStats_SetStatFloat(Text(args[0]), args[1].real));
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
    if (Usable(argc, args, {S, I64})) ScriptValue_SetReal(result, SteamOverlay_ActivateUser(Text(args[0]), Id(args[1])));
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

#undef STEAM_BUILTIN

struct SSteamBuiltin {
    const char* name;
    BuiltinFunction handler;
    int argCount;
};

// In registration order (the built-in ids follow it).
const SSteamBuiltin kSteamBuiltins[] = {
    {"steam_activate_overlay", F_SteamActivateOverlay, 1},
    {"steam_is_overlay_enabled", F_SteamIsOverlayEnabled, 0},
    {"steam_is_overlay_activated", F_SteamIsOverlayActivated, 0},
    {"steam_get_persona_name", F_SteamGetPersonaName, 0},
    {"steam_initialised", F_SteamInitialised, 0},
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
    {"steam_get_app_id", F_SteamGetAppId, 0},
    {"steam_get_user_account_id", F_SteamGetUserAccountId, 0},
};

}  // namespace

void RegisterSteamFunctions()
{
    Steam_Init();
    for (const SSteamBuiltin& b : kSteamBuiltins) Function_Add(b.name, b.handler, b.argCount);
}
