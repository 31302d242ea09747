// The platform services behind the steam_* built-ins. Each is called only
// while the platform is initialised and its arguments have been checked.
#pragma once

#include <cstdint>

// ---- Statistics and achievements (0 until the user's values have arrived) -----
double SteamUserStats_StatsReady();
double SteamUserStats_SetAchievement(const char* name);
double SteamUserStats_GetAchievement(const char* name);
double SteamUserStats_ClearAchievement(const char* name);
double SteamUserStats_SetStatInt(const char* name, int32_t value);
double SteamUserStats_SetStatFloat(const char* name, double value);
double SteamUserStats_UpdateAvgRate(const char* name, double count, double seconds);
double SteamUserStats_GetStatInt(const char* name);
double SteamUserStats_GetStatFloat(const char* name);
double SteamUserStats_ResetAll(bool achievementsToo);

// ---- User, overlay, screenshots and languages ------------------------------------
double SteamUser_LoggedOn();
int64_t SteamUser_SteamId();
double SteamUser_AccountId();
double SteamUser_AppId();
const char* SteamUser_PersonaName();
// The request id of the "user_persona_name" event that answers it.
double SteamUser_RequestPersonaName(uint64_t user);
double SteamOverlay_Activate(int32_t page);
double SteamOverlay_ActivateBrowser(const char* url);
double SteamOverlay_ActivateUser(const char* dialog, uint64_t user);
double SteamOverlay_ActivateStore(uint32_t appId);
double SteamOverlay_IsEnabled();
double SteamOverlay_IsActivated();
// 1 once per waiting screenshot request.
double SteamScreenshots_TakeRequest();
double SteamScreenshots_Send(const char* name, int32_t width, int32_t height);
const char* SteamApps_CurrentLanguage();
const char* SteamApps_AvailableLanguages();
