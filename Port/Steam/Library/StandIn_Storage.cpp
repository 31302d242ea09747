// The stand-in library's cloud files (under "cloud/" of the store, names kept
// inside that folder) and workshop items ("workshop.txt" of the store).
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Port/Steam/Library/StandIn.h"

namespace standin {

namespace {

constexpr uint64_t kQuotaBytes = 100ull * 1024 * 1024;
constexpr uint32_t kQueryPage = 50;

// The store path of a cloud name; "" for a name that would leave the cloud
// folder (absolute, or with a ".." part) or when there is no store.
std::string CloudPath(const char* name)
{
    if (name == nullptr || name[0] == '\0' || S().store.empty()) return std::string();
    std::string n = name;
    std::replace(n.begin(), n.end(), '\\', '/');
    if (n[0] == '/' || n.find(':') != std::string::npos) return std::string();
    size_t start = 0;
    for (;;) {
        const size_t slash = n.find('/', start);
        const std::string part = n.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == ".." || part.empty()) return std::string();
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return StorePath("cloud/" + n);
}

bool IsFile(const std::string& path)
{
    struct stat st{};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int64_t SizeOf(const std::string& path)
{
    struct stat st{};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : -1;
}

Item* ItemOf(uint64_t id)
{
    for (Item& item : S().items)
        if (item.id == id) return &item;
    return nullptr;
}

void Copy(char* out, size_t size, const std::string& text) { std::snprintf(out, size, "%s", text.c_str()); }

void Describe(const Item& item, SteamUGCDetails_t* d)
{
    std::memset(d, 0, sizeof *d);
    d->publishedFileId = item.id;
    d->result = STEAM_RESULT_OK;
    d->consumerAppId = S().appId;
    d->creatorAppId = S().appId;
    d->steamIdOwner = item.owner;
    d->visibility = item.visibility;
    d->acceptedForUse = true;
    Copy(d->title, sizeof d->title, item.title);
    Copy(d->description, sizeof d->description, item.description);
    Copy(d->tags, sizeof d->tags, item.tags);
    Copy(d->fileName, sizeof d->fileName, item.fileName);
}

class RemoteStorageImpl final : public ISteamRemoteStorage {
public:
    bool FileWrite(const char* name, const void* data, int32_t size) override
    {
        Note(std::string("FileWrite ") + name + " " + std::to_string(size));
        const std::string path = CloudPath(name);
        if (path.empty() || size < 0) return false;
        return WriteFileAtomic(path, std::string(static_cast<const char*>(data), static_cast<size_t>(size)));
    }
    int32_t FileRead(const char* name, void* data, int32_t size) override
    {
        std::string bytes;
        if (size <= 0 || !ReadFile(CloudPath(name), &bytes)) return 0;
        const int32_t n = std::min(size, static_cast<int32_t>(bytes.size()));
        std::memcpy(data, bytes.data(), static_cast<size_t>(n));
        return n;
    }
    bool FileForget(const char* name) override
    {
        Note(std::string("FileForget ") + name);
        return IsFile(CloudPath(name));
    }
    bool FileDelete(const char* name) override
    {
        Note(std::string("FileDelete ") + name);
        const std::string path = CloudPath(name);
        return IsFile(path) && std::remove(path.c_str()) == 0;
    }
    SteamAPICall_t FileShare(const char* name) override
    {
        Note(std::string("FileShare ") + name);
        RemoteStorageFileShareResult_t record{};
        Copy(record.fileName, sizeof record.fileName, name);
        if (IsFile(CloudPath(name))) {
            record.result = STEAM_RESULT_OK;
            record.file = S().nextFileHandle++;
            S().sharedFiles[record.file] = name;
        } else {
            record.result = STEAM_RESULT_NOT_FOUND;
        }
        return Answer(record, RequestKind::Share);
    }
    bool SetSyncPlatforms(const char* name, uint32_t platforms) override
    {
        Note(std::string("SetSyncPlatforms ") + name + " " + std::to_string(platforms));
        return IsFile(CloudPath(name));
    }
    bool FileExists(const char* name) override { return IsFile(CloudPath(name)); }
    bool FilePersisted(const char* name) override { return IsFile(CloudPath(name)); }
    int32_t GetFileSize(const char* name) override
    {
        const int64_t size = SizeOf(CloudPath(name));
        return size < 0 ? 0 : static_cast<int32_t>(size);
    }
    bool GetQuota(uint64_t* total, uint64_t* available) override
    {
        *total = kQuotaBytes;
        *available = kQuotaBytes;
        return true;
    }
    bool IsCloudEnabledForAccount() override { return !S().store.empty(); }
    bool IsCloudEnabledForApp() override { return !S().store.empty(); }
    SteamAPICall_t PublishWorkshopFile(const char* file, const char* preview, uint32_t appId, const char* title,
                                       const char* description, int32_t visibility, const char* const* tags,
                                       int32_t tagCount, int32_t fileType) override
    {
        (void)tags;
        (void)tagCount;
        Note(std::string("PublishWorkshopFile ") + file + " [" + preview + "] " + std::to_string(appId) + " " + title +
             " " + std::to_string(visibility) + " " + std::to_string(fileType));
        Item item;
        item.id = S().nextItemId++;
        item.owner = S().userId;
        item.title = title;
        item.description = description;
        item.fileName = file;
        item.visibility = visibility;
        S().items.push_back(item);
        Workshop_Save();
        RemoteStoragePublishFileResult_t record{};
        record.result = STEAM_RESULT_OK;
        record.publishedFileId = item.id;
        return Answer(record, RequestKind::Publish);
    }
    SteamAPICall_t UGCDownloadToLocation(UGCHandle_t file, const char* location, uint32_t priority) override
    {
        Note("UGCDownloadToLocation " + std::to_string(file) + " " + location + " " + std::to_string(priority));
        RemoteStorageDownloadUGCResult_t record{};
        record.file = file;
        record.appId = S().appId;
        record.result = STEAM_RESULT_NOT_FOUND;
        auto it = S().sharedFiles.find(file);
        std::string bytes;
        if (it != S().sharedFiles.end() && ReadFile(CloudPath(it->second.c_str()), &bytes) &&
            WriteFileAtomic(location, bytes)) {
            record.result = STEAM_RESULT_OK;
            record.sizeInBytes = static_cast<int32_t>(bytes.size());
            record.ownerId = S().userId;
            Copy(record.fileName, sizeof record.fileName, it->second);
        }
        return Answer(record, RequestKind::Ugc);
    }
};

class UgcImpl final : public ISteamUGC {
public:
    UGCQueryHandle_t CreateQueryUserUGCRequest(uint32_t accountId, int32_t listType, int32_t matchingType,
                                               int32_t sortOrder, uint32_t creatorAppId, uint32_t consumerAppId,
                                               uint32_t page) override
    {
        Note("CreateQueryUserUGCRequest " + std::to_string(accountId) + " " + std::to_string(listType) + " " +
             std::to_string(matchingType) + " " + std::to_string(sortOrder) + " " + std::to_string(creatorAppId) +
             " " + std::to_string(consumerAppId) + " " + std::to_string(page));
        State::Query q;
        q.account = accountId;
        q.page = page;
        const uint64_t handle = S().nextHandle++;
        S().queries[handle] = q;
        return handle;
    }
    UGCQueryHandle_t CreateQueryAllUGCRequest(int32_t queryType, int32_t matchingType, uint32_t creatorAppId,
                                              uint32_t consumerAppId, uint32_t page) override
    {
        Note("CreateQueryAllUGCRequest " + std::to_string(queryType) + " " + std::to_string(matchingType) + " " +
             std::to_string(creatorAppId) + " " + std::to_string(consumerAppId) + " " + std::to_string(page));
        State::Query q;
        q.all = true;
        q.page = page;
        const uint64_t handle = S().nextHandle++;
        S().queries[handle] = q;
        return handle;
    }
    SteamAPICall_t SendQueryUGCRequest(UGCQueryHandle_t query) override
    {
        Note("SendQueryUGCRequest " + std::to_string(query));
        SteamUGCQueryCompleted_t record{};
        record.handle = query;
        auto it = S().queries.find(query);
        if (it == S().queries.end()) {
            record.result = STEAM_RESULT_FAIL;
            return Answer(record, RequestKind::Ugc);
        }
        record.result = STEAM_RESULT_OK;
        const std::vector<const Item*> matching = Matching(it->second);
        record.totalMatchingResults = static_cast<uint32_t>(matching.size());
        const uint32_t first = (std::max(it->second.page, 1u) - 1) * kQueryPage;
        record.numResultsReturned =
            first >= matching.size() ? 0
                                     : std::min<uint32_t>(kQueryPage, static_cast<uint32_t>(matching.size()) - first);
        return Answer(record, RequestKind::Ugc);
    }
    bool GetQueryUGCResult(UGCQueryHandle_t query, uint32_t index, SteamUGCDetails_t* details) override
    {
        auto it = S().queries.find(query);
        if (it == S().queries.end()) return false;
        const std::vector<const Item*> matching = Matching(it->second);
        const uint32_t at = (std::max(it->second.page, 1u) - 1) * kQueryPage + index;
        if (index >= kQueryPage || at >= matching.size()) return false;
        Describe(*matching[at], details);
        return true;
    }
    bool ReleaseQueryUGCRequest(UGCQueryHandle_t query) override
    {
        Note("ReleaseQueryUGCRequest " + std::to_string(query));
        return S().queries.erase(query) != 0;
    }
    bool AddRequiredTag(UGCQueryHandle_t query, const char* tag) override { return Set(query, "AddRequiredTag", tag); }
    bool AddExcludedTag(UGCQueryHandle_t query, const char* tag) override { return Set(query, "AddExcludedTag", tag); }
    bool SetReturnLongDescription(UGCQueryHandle_t query, bool on) override
    {
        return Set(query, "SetReturnLongDescription", on ? "1" : "0");
    }
    bool SetReturnTotalOnly(UGCQueryHandle_t query, bool on) override
    {
        return Set(query, "SetReturnTotalOnly", on ? "1" : "0");
    }
    bool SetAllowCachedResponse(UGCQueryHandle_t query, uint32_t maxAgeSeconds) override
    {
        return Set(query, "SetAllowCachedResponse", std::to_string(maxAgeSeconds));
    }
    bool SetCloudFileNameFilter(UGCQueryHandle_t query, const char* fileName) override
    {
        return Set(query, "SetCloudFileNameFilter", fileName);
    }
    bool SetMatchAnyTag(UGCQueryHandle_t query, bool on) override
    {
        return Set(query, "SetMatchAnyTag", on ? "1" : "0");
    }
    bool SetSearchText(UGCQueryHandle_t query, const char* text) override
    {
        if (!Set(query, "SetSearchText", text)) return false;
        S().queries[query].search = text;
        return true;
    }
    bool SetRankedByTrendDays(UGCQueryHandle_t query, uint32_t days) override
    {
        return Set(query, "SetRankedByTrendDays", std::to_string(days));
    }
    SteamAPICall_t RequestUGCDetails(PublishedFileId_t item, uint32_t maxAgeSeconds) override
    {
        Note("RequestUGCDetails " + std::to_string(item) + " " + std::to_string(maxAgeSeconds));
        auto* record = new SteamUGCRequestUGCDetailsResult_t{};
        if (const Item* found = ItemOf(item)) Describe(*found, &record->details);
        else {
            record->details.publishedFileId = item;
            record->details.result = STEAM_RESULT_NOT_FOUND;
        }
        const SteamAPICall_t call = Answer(*record, RequestKind::Ugc);
        delete record;
        return call;
    }
    SteamAPICall_t CreateItem(uint32_t consumerAppId, int32_t fileType) override
    {
        Note("CreateItem " + std::to_string(consumerAppId) + " " + std::to_string(fileType));
        Item item;
        item.id = S().nextItemId++;
        item.owner = S().userId;
        item.visibility = 2;
        S().items.push_back(item);
        Workshop_Save();
        CreateItemResult_t record{};
        record.result = STEAM_RESULT_OK;
        record.publishedFileId = item.id;
        return Answer(record, RequestKind::Ugc);
    }
    UGCUpdateHandle_t StartItemUpdate(uint32_t consumerAppId, PublishedFileId_t item) override
    {
        Note("StartItemUpdate " + std::to_string(consumerAppId) + " " + std::to_string(item));
        const uint64_t handle = S().nextHandle++;
        State::Update& u = S().updates[handle];
        u.item = item;
        return handle;
    }
    bool SetItemTitle(UGCUpdateHandle_t update, const char* title) override
    {
        State::Update* u = UpdateOf(update, std::string("SetItemTitle ") + title);
        if (u == nullptr) return false;
        u->pending.title = title;
        u->title = true;
        return true;
    }
    bool SetItemDescription(UGCUpdateHandle_t update, const char* description) override
    {
        State::Update* u = UpdateOf(update, std::string("SetItemDescription ") + description);
        if (u == nullptr) return false;
        u->pending.description = description;
        u->description = true;
        return true;
    }
    bool SetItemVisibility(UGCUpdateHandle_t update, int32_t visibility) override
    {
        State::Update* u = UpdateOf(update, "SetItemVisibility " + std::to_string(visibility));
        if (u == nullptr) return false;
        u->pending.visibility = visibility;
        u->visibility = true;
        return true;
    }
    bool SetItemTags(UGCUpdateHandle_t update, const char* const* tags, int32_t count) override
    {
        std::string joined;
        for (int32_t i = 0; i < count; ++i) joined += (i == 0 ? "" : ",") + std::string(tags[i]);
        State::Update* u = UpdateOf(update, "SetItemTags " + std::to_string(count) + " " + joined);
        if (u == nullptr) return false;
        u->pending.tags = joined;
        u->tags = true;
        return true;
    }
    bool SetItemContent(UGCUpdateHandle_t update, const char* folder) override
    {
        State::Update* u = UpdateOf(update, std::string("SetItemContent ") + folder);
        struct stat st{};
        if (u == nullptr || stat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        u->pending.folder = folder;
        return true;
    }
    bool SetItemPreview(UGCUpdateHandle_t update, const char* file) override
    {
        return UpdateOf(update, std::string("SetItemPreview ") + file) != nullptr && IsFile(file);
    }
    SteamAPICall_t SubmitItemUpdate(UGCUpdateHandle_t update, const char* changeNote) override
    {
        State::Update* u = UpdateOf(update, std::string("SubmitItemUpdate ") + (changeNote ? changeNote : ""));
        SubmitItemUpdateResult_t record{};
        record.result = STEAM_RESULT_FAIL;
        Item* item = u != nullptr ? ItemOf(u->item) : nullptr;
        if (item != nullptr) {
            if (u->title) item->title = u->pending.title;
            if (u->description) item->description = u->pending.description;
            if (u->visibility) item->visibility = u->pending.visibility;
            if (u->tags) item->tags = u->pending.tags;
            if (!u->pending.folder.empty()) item->folder = u->pending.folder;
            S().updates.erase(update);
            Workshop_Save();
            record.result = STEAM_RESULT_OK;
        }
        return Answer(record, RequestKind::Ugc);
    }
    int32_t GetItemUpdateProgress(UGCUpdateHandle_t update, uint64_t* processed, uint64_t* total) override
    {
        *processed = 0;
        *total = 0;
        return S().updates.count(update) != 0 ? 1 : 0;
    }
    SteamAPICall_t SubscribeItem(PublishedFileId_t item) override { return Subscribe(item, true); }
    SteamAPICall_t UnsubscribeItem(PublishedFileId_t item) override { return Subscribe(item, false); }
    uint32_t GetNumSubscribedItems() override
    {
        uint32_t n = 0;
        for (const Item& item : S().items) n += (item.state & STEAM_ITEM_SUBSCRIBED) != 0 ? 1 : 0;
        return n;
    }
    uint32_t GetSubscribedItems(PublishedFileId_t* items, uint32_t max) override
    {
        uint32_t n = 0;
        for (const Item& item : S().items)
            if ((item.state & STEAM_ITEM_SUBSCRIBED) != 0 && n < max) items[n++] = item.id;
        return n;
    }
    uint32_t GetItemState(PublishedFileId_t item) override
    {
        const Item* found = ItemOf(item);
        return found != nullptr ? found->state : 0;
    }
    bool GetItemInstallInfo(PublishedFileId_t item, uint64_t* sizeOnDisk, char* folder, uint32_t folderSize,
                            uint32_t* timeStamp) override
    {
        const Item* found = ItemOf(item);
        if (found == nullptr || (found->state & STEAM_ITEM_INSTALLED) == 0 || folderSize == 0) return false;
        *sizeOnDisk = static_cast<uint64_t>(std::max<int64_t>(SizeOf(found->folder), 0));
        *timeStamp = 0;
        std::snprintf(folder, folderSize, "%s", found->folder.c_str());
        return true;
    }
    bool GetItemDownloadInfo(PublishedFileId_t item, uint64_t* downloaded, uint64_t* total) override
    {
        const Item* found = ItemOf(item);
        if (found == nullptr || (found->state & (STEAM_ITEM_NEEDS_UPDATE | STEAM_ITEM_DOWNLOADING)) == 0) return false;
        *downloaded = 0;
        *total = 1024;
        return true;
    }

private:
    static bool Set(UGCQueryHandle_t query, const char* what, const std::string& value)
    {
        Note(std::string(what) + " " + std::to_string(query) + " " + value);
        return S().queries.count(query) != 0;
    }
    static State::Update* UpdateOf(UGCUpdateHandle_t update, const std::string& line)
    {
        Note(line);
        auto it = S().updates.find(update);
        return it == S().updates.end() ? nullptr : &it->second;
    }
    static std::vector<const Item*> Matching(const State::Query& q)
    {
        std::vector<const Item*> out;
        for (const Item& item : S().items) {
            if (!q.all && static_cast<uint32_t>(item.owner) != q.account) continue;
            if (q.all && item.visibility != 0) continue;
            if (!q.search.empty() && item.title.find(q.search) == std::string::npos) continue;
            out.push_back(&item);
        }
        return out;
    }
    static SteamAPICall_t Subscribe(PublishedFileId_t id, bool on)
    {
        Note(std::string(on ? "SubscribeItem " : "UnsubscribeItem ") + std::to_string(id));
        Item* item = ItemOf(id);
        RemoteStorageSubscribePublishedFileResult_t record{};
        record.publishedFileId = id;
        record.result = item != nullptr ? STEAM_RESULT_OK : STEAM_RESULT_NOT_FOUND;
        if (item != nullptr) {
            if (on) item->state |= STEAM_ITEM_SUBSCRIBED;
            else item->state &= ~STEAM_ITEM_SUBSCRIBED;
            Workshop_Save();
            RemoteStoragePublishedFileSubscribed_t change{};
            change.publishedFileId = id;
            change.appId = S().appId;
            QueueCallback(on ? RemoteStoragePublishedFileSubscribed_t::kCallbackId
                             : RemoteStoragePublishedFileUnsubscribed_t::kCallbackId,
                          &change, sizeof change);
        }
        if (on) return Answer(record, RequestKind::Ugc);
        RemoteStorageUnsubscribePublishedFileResult_t off{};
        off.result = record.result;
        off.publishedFileId = id;
        return Answer(off, RequestKind::Ugc);
    }
};

RemoteStorageImpl g_RemoteStorage;
UgcImpl g_Ugc;

std::string Flat(std::string text)
{
    std::replace(text.begin(), text.end(), '\t', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

ISteamRemoteStorage* RemoteStorage() { return &g_RemoteStorage; }
ISteamUGC* Ugc() { return &g_Ugc; }

void Workshop_Reset()
{
    S().items.clear();
    S().queries.clear();
    S().updates.clear();
    S().sharedFiles.clear();
}

// "workshop.txt":
// "item<TAB>id<TAB>state<TAB>owner<TAB>visibility<TAB>folder<TAB>file<TAB>title<TAB>tags<TAB>description".
void Workshop_Load()
{
    Workshop_Reset();
    std::string text;
    if (!ReadFile(StorePath("workshop.txt"), &text)) return;
    for (const std::string& line : SplitLines(text)) {
        const std::vector<std::string> f = SplitTabs(line);
        if (f.size() < 10 || f[0] != "item") continue;
        Item item;
        item.id = std::strtoull(f[1].c_str(), nullptr, 10);
        item.state = static_cast<uint32_t>(std::strtoul(f[2].c_str(), nullptr, 10));
        item.owner = std::strtoull(f[3].c_str(), nullptr, 10);
        item.visibility = std::atoi(f[4].c_str());
        item.folder = f[5];
        item.fileName = f[6];
        item.title = f[7];
        item.tags = f[8];
        item.description = f[9];
        S().items.push_back(item);
        S().nextItemId = std::max(S().nextItemId, item.id + 1);
    }
}

void Workshop_Save()
{
    if (S().store.empty()) return;
    std::string text;
    for (const Item& item : S().items)
        text += "item\t" + std::to_string(item.id) + "\t" + std::to_string(item.state) + "\t" +
                std::to_string(item.owner) + "\t" + std::to_string(item.visibility) + "\t" + Flat(item.folder) + "\t" +
                Flat(item.fileName) + "\t" + Flat(item.title) + "\t" + Flat(item.tags) + "\t" + Flat(item.description) +
                "\n";
    WriteFileAtomic(StorePath("workshop.txt"), text);
}

}  // namespace standin
