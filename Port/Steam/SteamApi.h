// The platform library's interface, as the runner and our own stand-in library
// (Port/Steam/Library, built as "steam_api.so" beside the program) share it:
// the exported entry points, the interface objects with only the methods the
// runner calls, the callback protocol, and the result records with their ids
// and sizes. Both sides are built by the same compiler, so the virtual tables
// and record layouts agree.
#pragma once

#include <cstdint>

// ---- Callback protocol -----------------------------------------------------------------
// Results reach the runner through objects of this shape: registered for a
// callback id (every record of that kind) or bound to the 64-bit handle of one
// asynchronous call (that call's record only). The library calls them only
// from SteamAPI_RunCallbacks.
class SteamCallbackObject {
public:
    // A call result: the record of one call, with the I/O-failure flag and the call's handle.
    virtual void Run(void* record, bool ioFailure, uint64_t call) = 0;
    // A callback: one record.
    virtual void Run(void* record) = 0;
    virtual int GetCallbackSizeBytes() = 0;

    uint8_t callbackFlags = 0;   // bit 0: registered
    int32_t callbackId = 0;

protected:
    ~SteamCallbackObject() = default;
};
constexpr uint8_t STEAM_CALLBACK_REGISTERED = 1;

using SteamAPICall_t = uint64_t;
using SteamLeaderboard_t = uint64_t;
using SteamLeaderboardEntries_t = uint64_t;
using UGCHandle_t = uint64_t;
using UGCQueryHandle_t = uint64_t;
using UGCUpdateHandle_t = uint64_t;
using PublishedFileId_t = uint64_t;
using ScreenshotHandle = uint32_t;

// Result codes of the records: 1 success, 8 some values failed validation;
// the stand-in answers 2 for a failure and 9 for a name it does not know.
constexpr int32_t STEAM_RESULT_OK = 1;
constexpr int32_t STEAM_RESULT_FAIL = 2;
constexpr int32_t STEAM_RESULT_VALIDATION_FAILED = 8;
constexpr int32_t STEAM_RESULT_NOT_FOUND = 9;

// ---- Result records ----------------------------------------------------------------------
#define STEAM_RECORD(name, id, size)                                                                  \
    static_assert(sizeof(name) == (size), #name " has the platform's size");                     \
    static_assert(name::kCallbackId == (id), #name " has the platform's id")

struct UserStatsReceived_t {
    static constexpr int kCallbackId = 1101;
    uint64_t gameId;
    int32_t result;
    uint64_t userId;
};
STEAM_RECORD(UserStatsReceived_t, 1101, 24);

struct UserStatsStored_t {
    static constexpr int kCallbackId = 1102;
    uint64_t gameId;
    int32_t result;
};
STEAM_RECORD(UserStatsStored_t, 1102, 16);

struct UserAchievementStored_t {
    static constexpr int kCallbackId = 1103;
    uint64_t gameId;
    bool groupAchievement;
    char achievementName[128];
    uint32_t curProgress;
    uint32_t maxProgress;
};
STEAM_RECORD(UserAchievementStored_t, 1103, 152);

struct LeaderboardFindResult_t {
    static constexpr int kCallbackId = 1104;
    SteamLeaderboard_t leaderboard;
    uint8_t leaderboardFound;
};
STEAM_RECORD(LeaderboardFindResult_t, 1104, 16);

struct LeaderboardScoresDownloaded_t {
    static constexpr int kCallbackId = 1105;
    SteamLeaderboard_t leaderboard;
    SteamLeaderboardEntries_t entries;
    int32_t entryCount;
};
STEAM_RECORD(LeaderboardScoresDownloaded_t, 1105, 24);

struct LeaderboardScoreUploaded_t {
    static constexpr int kCallbackId = 1106;
    uint8_t success;
    SteamLeaderboard_t leaderboard;
    int32_t score;
    uint8_t scoreChanged;
    int32_t globalRankNew;
    int32_t globalRankPrevious;
};
STEAM_RECORD(LeaderboardScoreUploaded_t, 1106, 32);

struct GameOverlayActivated_t {
    static constexpr int kCallbackId = 331;
    uint8_t active;
};
STEAM_RECORD(GameOverlayActivated_t, 331, 1);

struct PersonaStateChange_t {
    static constexpr int kCallbackId = 304;
    uint64_t steamId;
    int32_t changeFlags;
};
STEAM_RECORD(PersonaStateChange_t, 304, 16);

struct ScreenshotRequested_t {
    static constexpr int kCallbackId = 2302;
    uint8_t unused;
};
STEAM_RECORD(ScreenshotRequested_t, 2302, 1);

struct RemoteStorageFileShareResult_t {
    static constexpr int kCallbackId = 1307;
    int32_t result;
    UGCHandle_t file;
    char fileName[260];
};
STEAM_RECORD(RemoteStorageFileShareResult_t, 1307, 280);

struct RemoteStoragePublishFileResult_t {
    static constexpr int kCallbackId = 1309;
    int32_t result;
    PublishedFileId_t publishedFileId;
    bool userNeedsToAcceptAgreement;
};
STEAM_RECORD(RemoteStoragePublishFileResult_t, 1309, 24);

struct RemoteStorageSubscribePublishedFileResult_t {
    static constexpr int kCallbackId = 1313;
    int32_t result;
    PublishedFileId_t publishedFileId;
};
STEAM_RECORD(RemoteStorageSubscribePublishedFileResult_t, 1313, 16);

struct RemoteStorageUnsubscribePublishedFileResult_t {
    static constexpr int kCallbackId = 1315;
    int32_t result;
    PublishedFileId_t publishedFileId;
};
STEAM_RECORD(RemoteStorageUnsubscribePublishedFileResult_t, 1315, 16);

struct RemoteStorageDownloadUGCResult_t {
    static constexpr int kCallbackId = 1317;
    int32_t result;
    UGCHandle_t file;
    uint32_t appId;
    int32_t sizeInBytes;
    char fileName[260];
    uint64_t ownerId;
};
STEAM_RECORD(RemoteStorageDownloadUGCResult_t, 1317, 296);

struct RemoteStoragePublishedFileSubscribed_t {
    static constexpr int kCallbackId = 1321;
    PublishedFileId_t publishedFileId;
    uint32_t appId;
};
STEAM_RECORD(RemoteStoragePublishedFileSubscribed_t, 1321, 16);

struct RemoteStoragePublishedFileUnsubscribed_t {
    static constexpr int kCallbackId = 1322;
    PublishedFileId_t publishedFileId;
    uint32_t appId;
};
STEAM_RECORD(RemoteStoragePublishedFileUnsubscribed_t, 1322, 16);

struct SteamUGCQueryCompleted_t {
    static constexpr int kCallbackId = 3401;
    UGCQueryHandle_t handle;
    int32_t result;
    uint32_t numResultsReturned;
    uint32_t totalMatchingResults;
    bool cachedData;
};
STEAM_RECORD(SteamUGCQueryCompleted_t, 3401, 24);

// One workshop item's details (the layout is our own; its size is the
// platform's, so the details record keeps its size).
struct SteamUGCDetails_t {
    PublishedFileId_t publishedFileId;
    int32_t result;
    int32_t fileType;
    uint32_t creatorAppId;
    uint32_t consumerAppId;
    char title[256];
    char description[7880];
    uint64_t steamIdOwner;
    uint32_t timeCreated;
    uint32_t timeUpdated;
    uint32_t timeAddedToUserList;
    int32_t visibility;
    bool banned;
    bool acceptedForUse;
    bool tagsTruncated;
    char tags[1024];
    UGCHandle_t file;
    UGCHandle_t previewFile;
    char fileName[260];
    int32_t fileSize;
    int32_t previewFileSize;
    char url[256];
    uint32_t votesUp;
    uint32_t votesDown;
    float score;
    uint32_t numChildren;
};
static_assert(sizeof(SteamUGCDetails_t) == 9776, "the details record keeps the platform's size");

struct SteamUGCRequestUGCDetailsResult_t {
    static constexpr int kCallbackId = 3402;
    SteamUGCDetails_t details;
    bool cachedData;
};
STEAM_RECORD(SteamUGCRequestUGCDetailsResult_t, 3402, 9784);

struct CreateItemResult_t {
    static constexpr int kCallbackId = 3403;
    int32_t result;
    PublishedFileId_t publishedFileId;
    bool userNeedsToAcceptAgreement;
};
STEAM_RECORD(CreateItemResult_t, 3403, 24);

struct SubmitItemUpdateResult_t {
    static constexpr int kCallbackId = 3404;
    int32_t result;
    bool userNeedsToAcceptAgreement;
};
STEAM_RECORD(SubmitItemUpdateResult_t, 3404, 8);

struct ItemInstalled_t {
    static constexpr int kCallbackId = 3405;
    uint32_t appId;
    PublishedFileId_t publishedFileId;
};
STEAM_RECORD(ItemInstalled_t, 3405, 16);

#undef STEAM_RECORD

// One downloaded leaderboard entry.
struct LeaderboardEntry_t {
    uint64_t steamIdUser;
    int32_t globalRank;
    int32_t score;
    int32_t details;
    UGCHandle_t ugc;
};
static_assert(sizeof(LeaderboardEntry_t) == 32, "a leaderboard entry is 32 bytes");

// Item state bits.
constexpr uint32_t STEAM_ITEM_SUBSCRIBED = 1;
constexpr uint32_t STEAM_ITEM_LEGACY = 2;
constexpr uint32_t STEAM_ITEM_INSTALLED = 4;
constexpr uint32_t STEAM_ITEM_NEEDS_UPDATE = 8;
constexpr uint32_t STEAM_ITEM_DOWNLOADING = 16;

// ---- Interfaces --------------------------------------------------------------------------
using SteamWarningHook = void (*)(int severity, const char* text);

class ISteamClient {
public:
    virtual void SetWarningMessageHook(SteamWarningHook hook) = 0;
protected:
    ~ISteamClient() = default;
};

class ISteamUser {
public:
    virtual bool BLoggedOn() = 0;
    virtual uint64_t GetSteamID() = 0;
protected:
    ~ISteamUser() = default;
};

class ISteamUtils {
public:
    virtual uint32_t GetAppID() = 0;
    virtual bool IsOverlayEnabled() = 0;
protected:
    ~ISteamUtils() = default;
};

class ISteamApps {
public:
    virtual const char* GetCurrentGameLanguage() = 0;
    virtual const char* GetAvailableGameLanguages() = 0;
protected:
    ~ISteamApps() = default;
};

class ISteamFriends {
public:
    virtual const char* GetPersonaName() = 0;
    virtual const char* GetFriendPersonaName(uint64_t user) = 0;
    // True when the name has to be fetched (a state change follows).
    virtual bool RequestUserInformation(uint64_t user, bool nameOnly) = 0;
    virtual void ActivateGameOverlay(const char* dialog) = 0;
    virtual void ActivateGameOverlayToUser(const char* dialog, uint64_t user) = 0;
    virtual void ActivateGameOverlayToWebPage(const char* url) = 0;
    virtual void ActivateGameOverlayToStore(uint32_t appId, int32_t flag) = 0;
protected:
    ~ISteamFriends() = default;
};

class ISteamScreenshots {
public:
    virtual ScreenshotHandle AddScreenshotToLibrary(const char* path, const char* thumbnail, int width,
                                                    int height) = 0;
    virtual void HookScreenshots(bool hook) = 0;
protected:
    ~ISteamScreenshots() = default;
};

class ISteamUserStats {
public:
    virtual bool RequestCurrentStats() = 0;
    virtual bool GetStat(const char* name, int32_t* value) = 0;
    virtual bool GetStat(const char* name, float* value) = 0;
    virtual bool SetStat(const char* name, int32_t value) = 0;
    virtual bool SetStat(const char* name, float value) = 0;
    virtual bool UpdateAvgRateStat(const char* name, float count, double seconds) = 0;
    virtual bool GetAchievement(const char* name, bool* achieved) = 0;
    virtual bool SetAchievement(const char* name) = 0;
    virtual bool ClearAchievement(const char* name) = 0;
    virtual bool StoreStats() = 0;
    virtual bool ResetAllStats(bool achievementsToo) = 0;
    virtual SteamAPICall_t FindOrCreateLeaderboard(const char* name, int32_t sortMethod, int32_t displayType) = 0;
    virtual SteamAPICall_t FindLeaderboard(const char* name) = 0;
    virtual const char* GetLeaderboardName(SteamLeaderboard_t board) = 0;
    virtual SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t board, int32_t request, int32_t start,
                                                      int32_t end) = 0;
    virtual bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int32_t index,
                                               LeaderboardEntry_t* entry, int32_t* details, int32_t detailsMax) = 0;
    virtual SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t board, int32_t method, int32_t score,
                                                  const int32_t* details, int32_t detailCount) = 0;
protected:
    ~ISteamUserStats() = default;
};

class ISteamRemoteStorage {
public:
    virtual bool FileWrite(const char* name, const void* data, int32_t size) = 0;
    virtual int32_t FileRead(const char* name, void* data, int32_t size) = 0;
    virtual bool FileForget(const char* name) = 0;
    virtual bool FileDelete(const char* name) = 0;
    virtual SteamAPICall_t FileShare(const char* name) = 0;
    virtual bool SetSyncPlatforms(const char* name, uint32_t platforms) = 0;
    virtual bool FileExists(const char* name) = 0;
    virtual bool FilePersisted(const char* name) = 0;
    virtual int32_t GetFileSize(const char* name) = 0;
    virtual bool GetQuota(uint64_t* total, uint64_t* available) = 0;
    virtual bool IsCloudEnabledForAccount() = 0;
    virtual bool IsCloudEnabledForApp() = 0;
    virtual SteamAPICall_t PublishWorkshopFile(const char* file, const char* preview, uint32_t appId,
                                               const char* title, const char* description, int32_t visibility,
                                               const char* const* tags, int32_t tagCount, int32_t fileType) = 0;
    virtual SteamAPICall_t UGCDownloadToLocation(UGCHandle_t file, const char* location, uint32_t priority) = 0;
protected:
    ~ISteamRemoteStorage() = default;
};

class ISteamUGC {
public:
    virtual UGCQueryHandle_t CreateQueryUserUGCRequest(uint32_t accountId, int32_t listType, int32_t matchingType,
                                                       int32_t sortOrder, uint32_t creatorAppId,
                                                       uint32_t consumerAppId, uint32_t page) = 0;
    virtual UGCQueryHandle_t CreateQueryAllUGCRequest(int32_t queryType, int32_t matchingType, uint32_t creatorAppId,
                                                      uint32_t consumerAppId, uint32_t page) = 0;
    virtual SteamAPICall_t SendQueryUGCRequest(UGCQueryHandle_t query) = 0;
    virtual bool GetQueryUGCResult(UGCQueryHandle_t query, uint32_t index, SteamUGCDetails_t* details) = 0;
    virtual bool ReleaseQueryUGCRequest(UGCQueryHandle_t query) = 0;
    virtual bool AddRequiredTag(UGCQueryHandle_t query, const char* tag) = 0;
    virtual bool AddExcludedTag(UGCQueryHandle_t query, const char* tag) = 0;
    virtual bool SetReturnLongDescription(UGCQueryHandle_t query, bool on) = 0;
    virtual bool SetReturnTotalOnly(UGCQueryHandle_t query, bool on) = 0;
    virtual bool SetAllowCachedResponse(UGCQueryHandle_t query, uint32_t maxAgeSeconds) = 0;
    virtual bool SetCloudFileNameFilter(UGCQueryHandle_t query, const char* fileName) = 0;
    virtual bool SetMatchAnyTag(UGCQueryHandle_t query, bool on) = 0;
    virtual bool SetSearchText(UGCQueryHandle_t query, const char* text) = 0;
    virtual bool SetRankedByTrendDays(UGCQueryHandle_t query, uint32_t days) = 0;
    virtual SteamAPICall_t RequestUGCDetails(PublishedFileId_t item, uint32_t maxAgeSeconds) = 0;
    virtual SteamAPICall_t CreateItem(uint32_t consumerAppId, int32_t fileType) = 0;
    virtual UGCUpdateHandle_t StartItemUpdate(uint32_t consumerAppId, PublishedFileId_t item) = 0;
    virtual bool SetItemTitle(UGCUpdateHandle_t update, const char* title) = 0;
    virtual bool SetItemDescription(UGCUpdateHandle_t update, const char* description) = 0;
    virtual bool SetItemVisibility(UGCUpdateHandle_t update, int32_t visibility) = 0;
    virtual bool SetItemTags(UGCUpdateHandle_t update, const char* const* tags, int32_t count) = 0;
    virtual bool SetItemContent(UGCUpdateHandle_t update, const char* folder) = 0;
    virtual bool SetItemPreview(UGCUpdateHandle_t update, const char* file) = 0;
    virtual SteamAPICall_t SubmitItemUpdate(UGCUpdateHandle_t update, const char* changeNote) = 0;
    virtual int32_t GetItemUpdateProgress(UGCUpdateHandle_t update, uint64_t* processed, uint64_t* total) = 0;
    virtual SteamAPICall_t SubscribeItem(PublishedFileId_t item) = 0;
    virtual SteamAPICall_t UnsubscribeItem(PublishedFileId_t item) = 0;
    virtual uint32_t GetNumSubscribedItems() = 0;
    virtual uint32_t GetSubscribedItems(PublishedFileId_t* items, uint32_t max) = 0;
    virtual uint32_t GetItemState(PublishedFileId_t item) = 0;
    virtual bool GetItemInstallInfo(PublishedFileId_t item, uint64_t* sizeOnDisk, char* folder, uint32_t folderSize,
                                    uint32_t* timeStamp) = 0;
    virtual bool GetItemDownloadInfo(PublishedFileId_t item, uint64_t* downloaded, uint64_t* total) = 0;
protected:
    ~ISteamUGC() = default;
};

// ---- Exported entry points ---------------------------------------------------------------
extern "C" {
using SteamAPI_Init_Fn = bool (*)();
using SteamAPI_RunCallbacks_Fn = void (*)();
using SteamAPI_Shutdown_Fn = void (*)();
using SteamApps_Fn = ISteamApps* (*)();
using SteamClient_Fn = ISteamClient* (*)();
using SteamFriends_Fn = ISteamFriends* (*)();
using SteamRemoteStorage_Fn = ISteamRemoteStorage* (*)();
using SteamScreenshots_Fn = ISteamScreenshots* (*)();
using SteamUser_Fn = ISteamUser* (*)();
using SteamUserStats_Fn = ISteamUserStats* (*)();
using SteamUtils_Fn = ISteamUtils* (*)();
using SteamUGC_Fn = ISteamUGC* (*)();
using SteamAPI_RegisterCallback_Fn = void (*)(SteamCallbackObject* object, int callbackId);
using SteamAPI_UnregisterCallback_Fn = void (*)(SteamCallbackObject* object);
using SteamAPI_RegisterCallResult_Fn = void (*)(SteamCallbackObject* object, SteamAPICall_t call);
using SteamAPI_UnregisterCallResult_Fn = void (*)(SteamCallbackObject* object, SteamAPICall_t call);

// The stand-in library's test controls (not part of the platform's entry
// points; the runner never looks it up). Commands and their answers are
// described in Port/Steam/Library/StandIn_Control.cpp.
using SteamStandIn_Control_Fn = const char* (*)(const char* command, const char* argument);
}

// The environment variable through which the runner tells the stand-in
// library the folder of its local store (the save folder's "steam/").
constexpr const char* STEAM_STANDIN_STORE_VARIABLE = "LOOMCRAFT_STEAM_STORE";
