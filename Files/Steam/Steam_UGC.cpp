// Workshop items: creating and updating items, subscriptions, downloads,
// queries and item details. Requests answer with platform events (subtype
// 69) named by "id" and "event_type"; subscriptions and installs that the
// platform reports by itself raise the same event without a request. The
// folders of installed items join the allowed file locations.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/RefArray.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/IO/IO_Path.h"
#include "Files/Steam/Steam_Api.h"
#include "Files/Steam/Steam_Services.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"

namespace {

void AllowFolder(const char* path, uint32_t state);

void AllowInstalledItem(uint64_t item)
{
    ISteamUGC* ugc = Steam_UGC();
    if (ugc == nullptr) return;
    const uint32_t state = ugc->GetItemState(item);
    uint64_t size = 0;
    uint32_t stamp = 0;
    char folder[1024] = {};
    if (ugc->GetItemInstallInfo(item, &size, folder, sizeof folder, &stamp)) AllowFolder(folder, state);
}

// A legacy item's path names its file: the folder that holds it is allowed.
void AllowFolder(const char* path, uint32_t state)
{
    std::string allowed = path;
    if ((state & STEAM_ITEM_LEGACY) != 0) {
        char* folder = Path_GetFolder(path);
        allowed = folder != nullptr ? folder : "";
        MemoryManager_Free(folder);
    }
    if (allowed.empty() || PathList_Contains(&AllowedSavePaths, allowed.c_str())) return;
    DebugConsole.Output("Adding Workshop Item to whitelist: %s\n", allowed.c_str());
    PathList_Add(&AllowedSavePaths, allowed.c_str(), true);
}

int32_t NewEvent(int32_t requestId, const char* type, int32_t result)
{
    const int32_t map = DsMap_Create();
    DsMap_AddReal(map, "id", requestId);
    DsMap_AddString(map, "event_type", type);
    DsMap_AddReal(map, "result", result);
    return map;
}

void AddDetails(int32_t map, const SteamUGCDetails_t& d)
{
    auto text = [](const char* field, size_t size) { return std::string(field, strnlen(field, size)); };
    DsMap_AddInt64(map, "published_file_id", static_cast<int64_t>(d.publishedFileId));
    DsMap_AddReal(map, "result", d.result);
    DsMap_AddReal(map, "file_type", d.fileType);
    DsMap_AddReal(map, "creator_app_id", d.creatorAppId);
    DsMap_AddReal(map, "consumer_app_id", d.consumerAppId);
    DsMap_AddString(map, "title", text(d.title, sizeof d.title).c_str());
    DsMap_AddString(map, "description", text(d.description, sizeof d.description).c_str());
    DsMap_AddInt64(map, "steam_id_owner", static_cast<int64_t>(d.steamIdOwner));
    DsMap_AddReal(map, "time_created", d.timeCreated);
    DsMap_AddReal(map, "time_updated", d.timeUpdated);
    DsMap_AddReal(map, "time_added_to_user_list", d.timeAddedToUserList);
    DsMap_AddReal(map, "visibility", d.visibility);
    DsMap_AddReal(map, "banned", d.banned ? 1 : 0);
    DsMap_AddReal(map, "accepted_for_use", d.acceptedForUse ? 1 : 0);
    DsMap_AddReal(map, "tags_truncated", d.tagsTruncated ? 1 : 0);
    DsMap_AddString(map, "tags", text(d.tags, sizeof d.tags).c_str());
    DsMap_AddInt64(map, "handle_file", static_cast<int64_t>(d.file));
    DsMap_AddInt64(map, "handle_preview_file", static_cast<int64_t>(d.previewFile));
    DsMap_AddString(map, "filename", text(d.fileName, sizeof d.fileName).c_str());
    DsMap_AddReal(map, "file_size", d.fileSize);
    DsMap_AddReal(map, "preview_file_size", d.previewFileSize);
    DsMap_AddString(map, "url", text(d.url, sizeof d.url).c_str());
    DsMap_AddReal(map, "votes_up", d.votesUp);
    DsMap_AddReal(map, "votes_down", d.votesDown);
    DsMap_AddReal(map, "score", d.score);
    DsMap_AddReal(map, "num_children", d.numChildren);
    DsMap_AddReal(map, "account_id_owner", static_cast<uint32_t>(d.steamIdOwner));
}

// One request's handler: posts its event, then unbinds and deletes itself.
template <class Self, class R>
class UgcRequest : public SteamRequestHandler {
public:
    explicit UgcRequest(int32_t requestId) : requestId(requestId) {}
    void Bind(SteamAPICall_t call) { result.Set(call, static_cast<Self*>(this), &UgcRequest::OnResult); }

protected:
    int32_t requestId;

private:
    void OnResult(R* record, bool ioFailure)
    {
        Steam_PostEvent(static_cast<Self*>(this)->MakeEvent(*record, ioFailure));
        delete this;
    }
    CCallResult<Self, R> result;
    friend Self;
};

class CUGCDownloadResultHandler final : public UgcRequest<CUGCDownloadResultHandler, RemoteStorageDownloadUGCResult_t> {
public:
    CUGCDownloadResultHandler(int32_t requestId, const char* destination) : UgcRequest(requestId)
    {
        std::snprintf(this->destination, sizeof this->destination, "%s", destination);
    }
    int32_t MakeEvent(const RemoteStorageDownloadUGCResult_t& r, bool io)
    {
        const int32_t map = NewEvent(requestId, "ugc_download", io ? 0 : r.result);
        DsMap_AddString(map, "original_filename",
                        std::string(r.fileName, strnlen(r.fileName, sizeof r.fileName)).c_str());
        DsMap_AddString(map, "dest_filename", destination);
        DsMap_AddInt64(map, "ugc_handle", static_cast<int64_t>(r.file));
        return map;
    }

private:
    char destination[1024];
};

class CCreateItemResultHandler final : public UgcRequest<CCreateItemResultHandler, CreateItemResult_t> {
public:
    using UgcRequest::UgcRequest;
    int32_t MakeEvent(const CreateItemResult_t& r, bool io)
    {
        const int32_t map = NewEvent(requestId, "ugc_create_item", io ? 0 : r.result);
        DsMap_AddReal(map, "legal_agreement_required", r.userNeedsToAcceptAgreement ? 1 : 0);
        DsMap_AddInt64(map, "published_file_id", static_cast<int64_t>(r.publishedFileId));
        return map;
    }
};

class CSubmitItemUpdateResultHandler final : public UgcRequest<CSubmitItemUpdateResultHandler, SubmitItemUpdateResult_t>
{
public:
    using UgcRequest::UgcRequest;
    int32_t MakeEvent(const SubmitItemUpdateResult_t& r, bool io)
    {
        const int32_t map = NewEvent(requestId, "ugc_update_item", io ? 0 : r.result);
        DsMap_AddReal(map, "legal_agreement_required", r.userNeedsToAcceptAgreement ? 1 : 0);
        return map;
    }
};

// Subscribe and unsubscribe answer alike, under their own event names.
template <class R>
class CItemChangeResultHandler final : public UgcRequest<CItemChangeResultHandler<R>, R> {
public:
    CItemChangeResultHandler(int32_t requestId, const char* type)
        : UgcRequest<CItemChangeResultHandler<R>, R>(requestId), type(type)
    {
    }
    int32_t MakeEvent(const R& r, bool io)
    {
        const int32_t map = NewEvent(this->requestId, type, io ? 0 : r.result);
        DsMap_AddInt64(map, "published_file_id", static_cast<int64_t>(r.publishedFileId));
        return map;
    }

private:
    const char* type;
};
using CSubscribeItemResultHandler = CItemChangeResultHandler<RemoteStorageSubscribePublishedFileResult_t>;
using CUnsubscribeItemResultHandler = CItemChangeResultHandler<RemoteStorageUnsubscribePublishedFileResult_t>;

class CRequestUGCDetailsResultHandler final
    : public UgcRequest<CRequestUGCDetailsResultHandler, SteamUGCRequestUGCDetailsResult_t> {
public:
    using UgcRequest::UgcRequest;
    int32_t MakeEvent(const SteamUGCRequestUGCDetailsResult_t& r, bool io)
    {
        const int32_t result = io ? 0 : r.details.result;
        const int32_t map = NewEvent(requestId, "ugc_item_details", result);
        DsMap_AddReal(map, "cached_data", r.cachedData ? 1 : 0);
        if (result == STEAM_RESULT_OK) AddDetails(map, r.details);
        return map;
    }
};

class CQueryUGCResultHandler final : public UgcRequest<CQueryUGCResultHandler, SteamUGCQueryCompleted_t> {
public:
    using UgcRequest::UgcRequest;
    int32_t MakeEvent(const SteamUGCQueryCompleted_t& r, bool io)
    {
        const int32_t result = io ? 0 : r.result;
        const int32_t map = NewEvent(requestId, "ugc_query", result);
        DsMap_AddReal(map, "num_results", r.numResultsReturned);
        DsMap_AddReal(map, "total_matching", r.totalMatchingResults);
        DsMap_AddInt64(map, "ugc_query_handle", static_cast<int64_t>(r.handle));
        DsMap_AddReal(map, "cached_data", r.cachedData ? 1 : 0);
        ISteamUGC* ugc = Steam_UGC();
        if (result == STEAM_RESULT_OK && r.numResultsReturned > 0 && ugc != nullptr) {
            const int32_t list = DsList_Create();
            DsMap_AddList(map, "results_list", list);
            auto* details = new SteamUGCDetails_t();
            for (uint32_t i = 0; i < r.numResultsReturned; ++i) {
                if (!ugc->GetQueryUGCResult(r.handle, i, details)) continue;
                const int32_t item = DsMap_Create();
                AddDetails(item, *details);
                DsList_AddMap(list, item);
            }
            delete details;
        }
        if (ugc != nullptr) ugc->ReleaseQueryUGCRequest(r.handle);
        return map;
    }
};

// Platform reports that need no request.
class CUGCCallbacks {
public:
    CUGCCallbacks()
        : subscribed(this, &CUGCCallbacks::OnSubscribed),
          unsubscribed(this, &CUGCCallbacks::OnUnsubscribed),
          installed(this, &CUGCCallbacks::OnInstalled)
    {
    }

private:
    static void PostItemEvent(const char* type, uint64_t item)
    {
        const int32_t map = DsMap_Create();
        DsMap_AddString(map, "event_type", type);
        DsMap_AddInt64(map, "published_file_id", static_cast<int64_t>(item));
        Steam_PostEvent(map);
    }
    void OnSubscribed(RemoteStoragePublishedFileSubscribed_t* r)
    {
        if (r->appId != Steam_AppId()) return;
        DebugConsole.Output("Steam UGC - an item was subscribed (%ld)\n",
                            static_cast<long>(static_cast<uint32_t>(r->publishedFileId)));
        PostItemEvent("ugc_item_subscribed", r->publishedFileId);
    }
    void OnUnsubscribed(RemoteStoragePublishedFileUnsubscribed_t* r)
    {
        if (r->appId != Steam_AppId()) return;
        DebugConsole.Output("Steam UGC - an item was unsubscribed (%ld)\n",
                            static_cast<long>(static_cast<uint32_t>(r->publishedFileId)));
        PostItemEvent("ugc_item_unsubscribed", r->publishedFileId);
    }
    void OnInstalled(ItemInstalled_t* r)
    {
        if (r->appId != Steam_AppId()) return;
        DebugConsole.Output("SteamUGC - an item was installed (%x)\n", static_cast<uint32_t>(r->publishedFileId));
        AllowInstalledItem(r->publishedFileId);
        PostItemEvent("ugc_item_installed", r->publishedFileId);
    }

    CCallback<CUGCCallbacks, RemoteStoragePublishedFileSubscribed_t> subscribed;
    CCallback<CUGCCallbacks, RemoteStoragePublishedFileUnsubscribed_t> unsubscribed;
    CCallback<CUGCCallbacks, ItemInstalled_t> installed;
};

CUGCCallbacks* g_UgcCallbacks = nullptr;

// Starts a request: its id, its handler bound to the platform call's handle.
template <class Handler, class... Extra>
double Request(SteamAPICall_t call, int32_t requestId, Extra... extra)
{
    (new Handler(requestId, extra...))->Bind(call);
    return requestId;
}

// A folder or file found in the save area first, then in the game folder.
bool FindLocal(const char* name, bool folder, char (&path)[1024])
{
    auto exists = [folder](const char* p) { return folder ? Directory_Exists(p) : File_Exists(p); };
    return (LoadSave_SavePath(path, sizeof path, name) && exists(path)) ||
           (LoadSave_BundlePath(path, sizeof path, name) && exists(path));
}

}  // namespace

void SteamUGC_Init()
{
    g_UgcCallbacks = new CUGCCallbacks();
    ISteamUGC* ugc = Steam_UGC();
    if (ugc == nullptr) return;
    const uint32_t count = ugc->GetNumSubscribedItems();
    DebugConsole.Output("Found %d subscribed items\n", static_cast<int>(count));
    if (count == 0) return;
    std::vector<PublishedFileId_t> items(count);
    const uint32_t got = ugc->GetSubscribedItems(items.data(), count);
    for (uint32_t i = 0; i < got && i < count; ++i) AllowInstalledItem(items[i]);
}

void SteamUGC_Shutdown()
{
    delete g_UgcCallbacks;
    g_UgcCallbacks = nullptr;
}

double SteamUGC_CreateItem(uint32_t appId, int32_t fileType)
{
    ISteamUGC* ugc = Steam_UGC();
    if (ugc == nullptr) return -1.0;
    const int32_t id = Steam_TakeRequestId();
    return Request<CCreateItemResultHandler>(ugc->CreateItem(appId, fileType), id);
}

int64_t SteamUGC_StartItemUpdate(uint32_t appId, uint64_t item)
{
    ISteamUGC* ugc = Steam_UGC();
    return ugc != nullptr ? static_cast<int64_t>(ugc->StartItemUpdate(appId, item)) : -1;
}

double SteamUGC_SetItemTitle(uint64_t update, const char* title)
{
    ISteamUGC* ugc = Steam_UGC();
    return ugc != nullptr && ugc->SetItemTitle(update, title) ? 1.0 : 0.0;
}

double SteamUGC_SetItemDescription(uint64_t update, const char* text)
{
    ISteamUGC* ugc = Steam_UGC();
    return ugc != nullptr && ugc->SetItemDescription(update, text) ? 1.0 : 0.0;
}

double SteamUGC_SetItemVisibility(uint64_t update, int32_t visibility)
{
    ISteamUGC* ugc = Steam_UGC();
    return ugc != nullptr && ugc->SetItemVisibility(update, visibility) ? 1.0 : 0.0;
}

double SteamUGC_SetItemTags(uint64_t update, const ScriptValue& array)
{
    ISteamUGC* ugc = Steam_UGC();
    std::vector<const char*> tags;
    const SRefArray* ref = array.arr;
    if (ref != nullptr && ref->rowCount > 0 && ref->rows != nullptr && ref->rows[0].items != nullptr) {
        const SRefArrayRow& row = ref->rows[0];
        for (int32_t i = 0; i < row.length; ++i)
            if (row.items[i].Kind() == KIND_STRING) tags.push_back(row.items[i].str != nullptr ? row.items[i].str : "");
    }
    if (tags.empty() || ugc == nullptr) return 0.0;
    return ugc->SetItemTags(update, tags.data(), static_cast<int32_t>(tags.size())) ? 1.0 : 0.0;
}

double SteamUGC_SetItemContent(uint64_t update, const char* folder)
{
    char path[1024];
    if (!FindLocal(folder, true, path)) {
        DebugConsole.Output("ERROR:failed to find content directory %s\n", folder);
        return 0.0;
    }
    DebugConsole.Output("Found content directory: %s\n", path);
    ISteamUGC* ugc = Steam_UGC();
    const int answer = ugc != nullptr && ugc->SetItemContent(update, path) ? 1 : 0;
    DebugConsole.Output("SetItemContent result=%d\n", answer);
    return answer;
}

double SteamUGC_SetItemPreview(uint64_t update, const char* file)
{
    char path[1024];
    if (!FindLocal(file, false, path)) {
        DebugConsole.Output("ERROR:failed to find preview file %s\n", file);
        return 0.0;
    }
    DebugConsole.Output("found preview file: %s\n", path);
    ISteamUGC* ugc = Steam_UGC();
    const int answer = ugc != nullptr && ugc->SetItemPreview(update, path) ? 1 : 0;
    DebugConsole.Output("SetItemPreview result=%d\n", answer);
    return answer;
}

double SteamUGC_SubmitItemUpdate(uint64_t update, const char* note)
{
    ISteamUGC* ugc = Steam_UGC();
    if (ugc == nullptr) return -1.0;
    const int32_t id = Steam_TakeRequestId();
    return Request<CSubmitItemUpdateResultHandler>(ugc->SubmitItemUpdate(update, note), id);
}

double SteamUGC_GetItemUpdateProgress(uint64_t update, int32_t mapId)
{
    ISteamUGC* ugc = Steam_UGC();
    uint64_t processed = 0, total = 0;
    const int32_t status = ugc != nullptr ? ugc->GetItemUpdateProgress(update, &processed, &total) : 0;
    if (mapId >= 0) {
        static const char* const names[] = {"Invalid", "PreparingConfig", "PreparingContent", "UploadingContent",
                                            "UploadingPreviewFile", "CommittingChanges"};
        DsMap_Clear(mapId);
        DsMap_AddReal(mapId, "status_code", status);
        DsMap_AddString(mapId, "status_string", status >= 0 && status <= 5 ? names[status] : "unknown");
        DsMap_AddReal(mapId, "bytes_processed", static_cast<double>(processed));
        DsMap_AddReal(mapId, "bytes_total", static_cast<double>(total));
    }
    return 1.0;
}

double SteamUGC_Subscribe(uint64_t item, bool on)
{
    ISteamUGC* ugc = Steam_UGC();
    if (ugc == nullptr) return -1.0;
    const int32_t id = Steam_TakeRequestId();
    if (on) return Request<CSubscribeItemResultHandler>(ugc->SubscribeItem(item), id, "ugc_subscribe_item");
    return Request<CUnsubscribeItemResultHandler>(ugc->UnsubscribeItem(item), id, "ugc_unsubscribe_item");
}

double SteamUGC_NumSubscribedItems()
{
    ISteamUGC* ugc = Steam_UGC();
    return ugc != nullptr ? static_cast<double>(ugc->GetNumSubscribedItems()) : 0.0;
}

double SteamUGC_GetSubscribedItems(int32_t listId)
{
    ISteamUGC* ugc = Steam_UGC();
    const uint32_t count = ugc != nullptr ? ugc->GetNumSubscribedItems() : 0;
    if (listId < 0) return 0.0;
    DsList_Clear(listId);
    if (count == 0) return 0.0;
    std::vector<PublishedFileId_t> items(count);
    const uint32_t got = ugc->GetSubscribedItems(items.data(), count);
    for (uint32_t i = 0; i < got && i < count; ++i) DsList_AddInt64(listId, static_cast<int64_t>(items[i]));
    return got < count ? got : count;
}

double SteamUGC_GetItemInstallInfo(uint64_t item, int32_t mapId)
{
    ISteamUGC* ugc = Steam_UGC();
    if (ugc == nullptr) return 0.0;
    const uint32_t state = ugc->GetItemState(item);
    uint64_t size = 0;
    uint32_t stamp = 0;
    char folder[512] = {};
    const bool installed = ugc->GetItemInstallInfo(item, &size, folder, sizeof folder, &stamp);
    if (mapId >= 0) DsMap_Clear(mapId);
    if (!installed) return 0.0;
    if (mapId >= 0) {
        DsMap_AddReal(mapId, "size_on_disk", static_cast<double>(size));
        DsMap_AddReal(mapId, "legacy_item", (state & STEAM_ITEM_LEGACY) != 0 ? 1 : 0);
        DsMap_AddString(mapId, "folder", folder);
    }
    AllowFolder(folder, state);
    return 1.0;
}

double SteamUGC_GetItemUpdateInfo(uint64_t item, int32_t mapId)
{
    ISteamUGC* ugc = Steam_UGC();
    if (ugc == nullptr) return 0.0;
    uint64_t downloaded = 0, total = 0;
    const bool got = ugc->GetItemDownloadInfo(item, &downloaded, &total);
    const uint32_t state = ugc->GetItemState(item);
    if (mapId >= 0) {
        DsMap_Clear(mapId);
        if (got) {
            DsMap_AddReal(mapId, "needs_update", (state & STEAM_ITEM_NEEDS_UPDATE) != 0 ? 1 : 0);
            DsMap_AddReal(mapId, "is_downloading", (state & STEAM_ITEM_DOWNLOADING) != 0 ? 1 : 0);
            DsMap_AddReal(mapId, "bytes_downloaded", static_cast<double>(downloaded));
            DsMap_AddReal(mapId, "bytes_total", static_cast<double>(total));
        }
    }
    return got ? 1.0 : 0.0;
}

double SteamUGC_RequestItemDetails(uint64_t item, int32_t maxAge)
{
    ISteamUGC* ugc = Steam_UGC();
    if (ugc == nullptr) return -1.0;
    const int32_t id = Steam_TakeRequestId();
    return Request<CRequestUGCDetailsResultHandler>(ugc->RequestUGCDetails(item, static_cast<uint32_t>(maxAge)), id);
}

double SteamUGC_Download(uint64_t file, const char* name)
{
    // The destination stays inside the save folder.
    const std::string n = name;
    if (n.empty() || n[0] == '/' || n[0] == '\\' || (n.size() > 1 && n[1] == ':') ||
        n.find("..") != std::string::npos) {
        DebugConsole.Output("steam_ugc_download: refusing destination %s\n", name);
        return -1.0;
    }
    ISteamRemoteStorage* storage = Steam_RemoteStorage();
    if (storage == nullptr) return -1.0;
    char path[2048];
    char* prefix = LoadSave_SaveFolder();
    std::snprintf(path, sizeof path, "%s%s", prefix != nullptr ? prefix : "", name);
    MemoryManager_Free(prefix);
    const int32_t id = Steam_TakeRequestId();
    return Request<CUGCDownloadResultHandler>(storage->UGCDownloadToLocation(file, path, 0), id, name);
}

int64_t SteamUGC_CreateQueryUser(int32_t list, int32_t match, int32_t sort, int32_t page, int64_t account,
                                 int32_t creator, int32_t consumer, bool own)
{
    ISteamUGC* ugc = Steam_UGC();
    if (ugc == nullptr) return -1;
    if (own) {
        account = static_cast<uint32_t>(SteamUser_SteamId());
        creator = 0;
        consumer = static_cast<int32_t>(Steam_AppId());
    }
    return static_cast<int64_t>(ugc->CreateQueryUserUGCRequest(
        static_cast<uint32_t>(account), list, match, sort, static_cast<uint32_t>(creator),
        static_cast<uint32_t>(consumer), static_cast<uint32_t>(page)));
}

int64_t SteamUGC_CreateQueryAll(int32_t type, int32_t match, int32_t page, int32_t creator, int32_t consumer, bool own)
{
    ISteamUGC* ugc = Steam_UGC();
    if (ugc == nullptr) return -1;
    if (own) {
        creator = 0;
        consumer = static_cast<int32_t>(Steam_AppId());
    }
    return static_cast<int64_t>(ugc->CreateQueryAllUGCRequest(type, match, static_cast<uint32_t>(creator),
                                                              static_cast<uint32_t>(consumer),
                                                              static_cast<uint32_t>(page)));
}

double SteamUGC_QuerySet(uint64_t query, EUgcQuerySetting setting, const ScriptValue& value)
{
    ISteamUGC* ugc = Steam_UGC();
    if (ugc == nullptr) return 0.0;
    const char* text = value.Kind() == KIND_STRING && value.str != nullptr ? value.str : "";
    const int32_t number = value.Kind() == KIND_REAL ? Real_RoundToInt32(value.real) : 0;
    bool answer = false;
    switch (setting) {
    case EUgcQuerySetting::CloudFileNameFilter: answer = ugc->SetCloudFileNameFilter(query, text); break;
    case EUgcQuerySetting::MatchAnyTag: answer = ugc->SetMatchAnyTag(query, number != 0); break;
    case EUgcQuerySetting::SearchText: answer = ugc->SetSearchText(query, text); break;
    case EUgcQuerySetting::RankedByTrendDays:
        answer = ugc->SetRankedByTrendDays(query, static_cast<uint32_t>(number));
        break;
    case EUgcQuerySetting::RequiredTag: answer = ugc->AddRequiredTag(query, text); break;
    case EUgcQuerySetting::ExcludedTag: answer = ugc->AddExcludedTag(query, text); break;
    case EUgcQuerySetting::ReturnLongDescription: answer = ugc->SetReturnLongDescription(query, number != 0); break;
    case EUgcQuerySetting::ReturnTotalOnly: answer = ugc->SetReturnTotalOnly(query, number != 0); break;
    case EUgcQuerySetting::AllowCachedResponse:
        answer = ugc->SetAllowCachedResponse(query, static_cast<uint32_t>(number));
        break;
    }
    return answer ? 1.0 : 0.0;
}

double SteamUGC_SendQuery(uint64_t query)
{
    ISteamUGC* ugc = Steam_UGC();
    if (ugc == nullptr) return -1.0;
    const int32_t id = Steam_TakeRequestId();
    return Request<CQueryUGCResultHandler>(ugc->SendQueryUGCRequest(query), id);
}
