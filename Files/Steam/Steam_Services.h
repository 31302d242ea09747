// The platform services behind the steam_* built-ins. Each is called only
// while the platform is initialised and its arguments have been checked.
#pragma once

#include <cstdint>

struct ScriptValue;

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

// ---- Leaderboards (boards named by text; results as platform events) -------------
// 1 when the board is known or a find-or-create is under way; 0 when logged off.
double SteamLeaderboards_Create(const char* name, int32_t sort, int32_t display);
// The post id (-1 when logged off); a buffer id below 0 uploads no details.
double SteamLeaderboards_Upload(const char* name, int32_t score, int32_t bufferId);
// kind 0 ranks, 1 around the user, 2 friends; the request id (-1 when logged off).
double SteamLeaderboards_Download(const char* name, int32_t kind, int32_t start, int32_t end);

// ---- Cloud files and workshop publishing --------------------------------------------
double SteamCloud_EnabledForApp();
double SteamCloud_EnabledForAccount();
double SteamCloud_Quota(bool total);
double SteamCloud_FileExists(const char* name);
double SteamCloud_FilePersisted(const char* name);
double SteamCloud_FileSize(const char* name);
double SteamCloud_FileDelete(const char* name);
double SteamCloud_Write(const char* name, const char* text, int32_t size);
double SteamCloud_WriteFile(const char* name, const char* localName);
// A new runtime text with the file's bytes, or null (read as the empty text).
char* SteamCloud_Read(const char* name);
double SteamCloud_Share(const char* name);
double SteamCloud_Publish(const char* file, const char* preview, const char* title, const char* description);

// ---- Workshop items ----------------------------------------------------------------
enum class EUgcQuerySetting {
    CloudFileNameFilter, MatchAnyTag, SearchText, RankedByTrendDays, RequiredTag, ExcludedTag,
    ReturnLongDescription, ReturnTotalOnly, AllowCachedResponse,
};
double SteamUGC_CreateItem(uint32_t appId, int32_t fileType);
int64_t SteamUGC_StartItemUpdate(uint32_t appId, uint64_t item);
double SteamUGC_SetItemTitle(uint64_t update, const char* title);
double SteamUGC_SetItemDescription(uint64_t update, const char* text);
double SteamUGC_SetItemVisibility(uint64_t update, int32_t visibility);
// The string elements of the array's first row; 0 without a call when there are none.
double SteamUGC_SetItemTags(uint64_t update, const ScriptValue& array);
double SteamUGC_SetItemContent(uint64_t update, const char* folder);
double SteamUGC_SetItemPreview(uint64_t update, const char* file);
double SteamUGC_SubmitItemUpdate(uint64_t update, const char* note);
double SteamUGC_GetItemUpdateProgress(uint64_t update, int32_t mapId);
double SteamUGC_Subscribe(uint64_t item, bool on);
double SteamUGC_NumSubscribedItems();
double SteamUGC_GetSubscribedItems(int32_t listId);
double SteamUGC_GetItemInstallInfo(uint64_t item, int32_t mapId);
double SteamUGC_GetItemUpdateInfo(uint64_t item, int32_t mapId);
double SteamUGC_RequestItemDetails(uint64_t item, int32_t maxAge);
// The destination is the save folder followed by the name; names that would
// leave it (absolute, or with "..") are refused with -1.
double SteamUGC_Download(uint64_t file, const char* name);
// own: the user's account id and this app (the plain built-ins); otherwise the given ids.
int64_t SteamUGC_CreateQueryUser(int32_t list, int32_t match, int32_t sort, int32_t page, int64_t account,
                                 int32_t creator, int32_t consumer, bool own);
int64_t SteamUGC_CreateQueryAll(int32_t type, int32_t match, int32_t page, int32_t creator, int32_t consumer, bool own);
double SteamUGC_QuerySet(uint64_t query, EUgcQuerySetting setting, const ScriptValue& value);
double SteamUGC_SendQuery(uint64_t query);
