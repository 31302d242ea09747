// Leaderboards by name. The runner keeps a table from board names to the
// platform's handles, finds a board the first time a script names it, holds
// uploads and downloads that arrive before then in a queue (newest first) and
// sends them once it is found. Uploads answer with a "leaderboard_upload"
// event, downloads with a "leaderboard_download" event whose entries are one
// JSON text.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Steam/Steam_Api.h"
#include "Files/Steam/Steam_Services.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_Base64.h"
#include "Files/Support/Support_DsMap.h"

namespace {

constexpr int kNameBytes = 128;
constexpr int kMaxDetails = 64;
constexpr int kMaxEntries = 100;
constexpr int kTableGrowth = 64;
constexpr int kDetailBytes = kMaxDetails * 4;
// A find answered with an I/O failure is sent again at most this often.
constexpr int kFindRetries = 3;
constexpr int32_t kUploadKeepBest = 1;

struct SteamLeaderboardEntry {
    uint64_t handle = 0;
    char name[kNameBytes] = {};
    uint8_t found = 0;
    uint8_t createRequested = 0;
};

struct SteamLeaderboardRequest {
    char name[kNameBytes] = {};
    bool isUpload = false;
    int32_t score = 0;
    int32_t postId = 0;
    std::vector<int32_t> details;
    int32_t requestKind = 0;
    int32_t rangeStart = 0;
    int32_t rangeEnd = 0;
    HTTP_REQ_CONTEXT* context = nullptr;
    SteamLeaderboardRequest* next = nullptr;
};

// The data block of a download's request context.
struct SteamLeaderboardDownload {
    uint64_t board;
    char name[kNameBytes];
    int32_t entryCount;
    LeaderboardEntry_t entries[kMaxEntries];
    struct {
        int32_t count;
        int32_t details[kMaxDetails];
    } details[kMaxEntries];
};

std::vector<SteamLeaderboardEntry>* g_Boards = nullptr;
SteamLeaderboardRequest* g_Queue = nullptr;
int32_t g_NextPostId = 1;

void CopyName(char (&out)[kNameBytes], const char* name)
{
    std::snprintf(out, sizeof out, "%s", name != nullptr ? name : "");
}

SteamLeaderboardEntry* EntryOf(const char* name)
{
    if (g_Boards == nullptr) return nullptr;
    for (SteamLeaderboardEntry& e : *g_Boards)
        if (std::strncmp(e.name, name, kNameBytes) == 0) return &e;
    return nullptr;
}

SteamLeaderboardEntry* AppendEntry(const char* name)
{
    if (g_Boards->size() == g_Boards->capacity()) g_Boards->reserve(g_Boards->capacity() + kTableGrowth);
    g_Boards->push_back(SteamLeaderboardEntry{});
    CopyName(g_Boards->back().name, name);
    return &g_Boards->back();
}

void RemoveEntry(SteamLeaderboardEntry* entry)
{
    // The last entry moves into its place.
    *entry = g_Boards->back();
    g_Boards->pop_back();
}

HTTP_REQ_CONTEXT* ContextOf(int32_t id)
{
    for (HTTP_REQ_CONTEXT* c = g_AsyncRequestList; c != nullptr; c = c->next)
        if (c->id == id) return c;
    return nullptr;
}

void FailContext(HTTP_REQ_CONTEXT* context)
{
    context->httpStatus = -1;
    context->state = ASYNC_STATE_COMPLETE;
}

// ---- Handlers ----------------------------------------------------------------------------
class CLeaderboardFindHandler final : public SteamRequestHandler {
public:
    CLeaderboardFindHandler(const char* board, bool create, int32_t sort, int32_t display)
        : create(create), sort(sort), display(display)
    {
        CopyName(name, board);
    }
    void Send()
    {
        ISteamUserStats* stats = Steam_UserStats();
        if (stats == nullptr) return;
        const SteamAPICall_t call =
            create ? stats->FindOrCreateLeaderboard(name, sort, display) : stats->FindLeaderboard(name);
        result.Set(call, this, &CLeaderboardFindHandler::OnFindResult);
    }

private:
    void OnFindResult(LeaderboardFindResult_t* record, bool ioFailure);

    char name[kNameBytes] = {};
    CCallResult<CLeaderboardFindHandler, LeaderboardFindResult_t> result;
    bool create;
    int32_t sort;
    int32_t display;
    int retries = 0;
};

class CLeaderboardUploadHandler final : public SteamRequestHandler {
public:
    explicit CLeaderboardUploadHandler(int32_t postId) : postId(postId) {}
    void Bind(SteamAPICall_t call) { result.Set(call, this, &CLeaderboardUploadHandler::OnScoreUploaded); }

private:
    void OnScoreUploaded(LeaderboardScoreUploaded_t* record, bool ioFailure);
    int32_t postId;
    CCallResult<CLeaderboardUploadHandler, LeaderboardScoreUploaded_t> result;
};

class CLeaderboardDownloadHandler final : public SteamRequestHandler {
public:
    explicit CLeaderboardDownloadHandler(int32_t requestId) : requestId(requestId) {}
    // Freed before its result (shut-down): its download ends as failed
    // rather than waiting for ever.
    ~CLeaderboardDownloadHandler() override
    {
        if (done) return;
        if (HTTP_REQ_CONTEXT* context = ContextOf(requestId)) FailContext(context);
    }
    void Bind(SteamAPICall_t call) { result.Set(call, this, &CLeaderboardDownloadHandler::OnScoresDownloaded); }

private:
    void OnScoresDownloaded(LeaderboardScoresDownloaded_t* record, bool ioFailure);
    int32_t requestId;
    bool done = false;
    CCallResult<CLeaderboardDownloadHandler, LeaderboardScoresDownloaded_t> result;
};

void SendUpload(uint64_t board, int32_t score, const std::vector<int32_t>& details, int32_t postId)
{
    ISteamUserStats* stats = Steam_UserStats();
    if (stats == nullptr) return;
    auto* handler = new CLeaderboardUploadHandler(postId);
    handler->Bind(stats->UploadLeaderboardScore(board, kUploadKeepBest, score, details.data(),
                                                static_cast<int32_t>(details.size())));
}

void SendDownload(uint64_t board, int32_t kind, int32_t start, int32_t end, int32_t requestId)
{
    ISteamUserStats* stats = Steam_UserStats();
    if (stats == nullptr) return;
    auto* handler = new CLeaderboardDownloadHandler(requestId);
    handler->Bind(stats->DownloadLeaderboardEntries(board, kind, start, end));
}

void FreeRequest(SteamLeaderboardRequest* request) { delete request; }

// Sends and removes every queued request whose board has been found.
void SteamLeaderboards_SendQueued()
{
    ISteamUserStats* stats = Steam_UserStats();
    SteamLeaderboardRequest** link = &g_Queue;
    while (*link != nullptr) {
        SteamLeaderboardRequest* request = *link;
        const SteamLeaderboardEntry* entry = EntryOf(request->name);
        if (entry == nullptr || !entry->found || stats == nullptr) {
            link = &request->next;
            continue;
        }
        const char* name = stats->GetLeaderboardName(entry->handle);
        if (request->isUpload) {
            DebugConsole.Output("Sending queued LB post: %s, %d \n", name, request->score);
            SendUpload(entry->handle, request->score, request->details, request->postId);
        } else {
            DebugConsole.Output("Sending queued LB get: %s, %d, %d, %d, %d \n", name, request->context->id,
                                request->requestKind, request->rangeStart, request->rangeEnd);
            SendDownload(entry->handle, request->requestKind, request->rangeStart, request->rangeEnd,
                         request->context->id);
        }
        *link = request->next;
        FreeRequest(request);
    }
}

// Drops every queued request for a board; downloads end as failed.
void DropQueued(const char* name)
{
    SteamLeaderboardRequest** link = &g_Queue;
    while (*link != nullptr) {
        SteamLeaderboardRequest* request = *link;
        if (std::strncmp(request->name, name, kNameBytes) != 0) {
            link = &request->next;
            continue;
        }
        if (!request->isUpload && request->context != nullptr) FailContext(request->context);
        *link = request->next;
        FreeRequest(request);
    }
}

void CLeaderboardFindHandler::OnFindResult(LeaderboardFindResult_t* record, bool ioFailure)
{
    SteamLeaderboardEntry* entry = EntryOf(name);
    if (entry == nullptr) {
        DebugConsole.Output("ERROR: failed to find entry for leaderboard: %s\n", name);
        delete this;
        return;
    }
    if (ioFailure && retries < kFindRetries) {
        DebugConsole.Output("IO Error finding leaderboard \"%s\" - retrying\n", name);
        ++retries;
        Send();
        return;
    }
    if (!ioFailure && record->leaderboardFound) {
        DebugConsole.Output("found leaderboard: %s\n", name);
        entry->found = 1;
        entry->handle = record->leaderboard;
        SteamLeaderboards_SendQueued();
    } else {
        DebugConsole.Output("Failed to find leaderboard \"%s\"\n", name);
        DropQueued(name);
        RemoveEntry(entry);
    }
    delete this;
}

void CLeaderboardUploadHandler::OnScoreUploaded(LeaderboardScoreUploaded_t* record, bool ioFailure)
{
    ISteamUserStats* stats = Steam_UserStats();
    const std::string name = stats != nullptr ? stats->GetLeaderboardName(record->leaderboard) : "";
    int success = 0, updated = 0;
    if (ioFailure) {
        DebugConsole.Output("IO Error uploading score %d to \"%s\"\n", record->score, name.c_str());
    } else if (record->success) {
        updated = record->scoreChanged ? 1 : 0;
        DebugConsole.Output(updated ? "uploaded score %d to lb %s - score was updated\n"
                                    : "uploaded score %d to lb %s - score was not updated\n",
                            record->score, name.c_str());
        success = 1;
    } else {
        DebugConsole.Output("Failed to upload score %d to \"%s\"\n", record->score, name.c_str());
    }
    const int32_t map = DsMap_Create();
    DsMap_AddString(map, "event_type", "leaderboard_upload");
    DsMap_AddString(map, "lb_name", name.c_str());
    DsMap_AddReal(map, "success", success);
    DsMap_AddReal(map, "updated", updated);
    DsMap_AddReal(map, "post_id", postId);
    DsMap_AddReal(map, "score", record->score);
    Steam_PostEvent(map);
    delete this;
}

void CLeaderboardDownloadHandler::OnScoresDownloaded(LeaderboardScoresDownloaded_t* record, bool ioFailure)
{
    done = true;
    HTTP_REQ_CONTEXT* context = ContextOf(requestId);
    if (context == nullptr) {
        DebugConsole.Output("ERROR: failed to identify context for leaderboard download result\n");
        delete this;
        return;
    }
    context->state = ASYNC_STATE_COMPLETE;
    if (ioFailure) {
        context->httpStatus = -1;
        DebugConsole.Output("Download leaderboard scores: IO Failure\n");
        delete this;
        return;
    }
    context->httpStatus = 1;
    auto* block = reinterpret_cast<SteamLeaderboardDownload*>(context->buffer);
    ISteamUserStats* stats = Steam_UserStats();
    block->entryCount = std::clamp(record->entryCount, 0, kMaxEntries);
    block->board = record->leaderboard;
    CopyName(block->name, stats != nullptr ? stats->GetLeaderboardName(record->leaderboard) : "");
    DebugConsole.Output("got scores for lb:%s %d entries\n", block->name, block->entryCount);
    for (int32_t i = 0; i < block->entryCount; ++i) {
        block->entries[i] = LeaderboardEntry_t{};
        std::memset(block->details[i].details, 0, sizeof block->details[i].details);
        if (stats != nullptr)
            stats->GetDownloadedLeaderboardEntry(record->entries, i, &block->entries[i], block->details[i].details,
                                                 kMaxDetails);
        block->details[i].count = std::clamp(block->entries[i].details, 0, kMaxDetails);
        block->entries[i].details = block->details[i].count;
    }
    delete this;
}

// A name for the entries text: quotes and backslashes escaped, and control
// characters too, so that json_decode reads every name.
void AppendEscaped(std::string* out, const char* text)
{
    for (const char* c = text; *c != '\0'; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (*c == '"' || *c == '\\') {
            *out += '\\';
            *out += *c;
        } else if (u < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", u);
            *out += code;
        } else {
            *out += *c;
        }
    }
}

int32_t SteamLeaderboards_BuildDownloadEvent(HTTP_REQ_CONTEXT* context, void* /*userData*/, int32_t* asyncMapId)
{
    const int32_t map = DsMap_Create();
    *asyncMapId = map;
    DsMap_AddString(map, "event_type", "leaderboard_download");
    DsMap_AddReal(map, "id", context->id);
    if (context->httpStatus < 0) {
        DsMap_AddReal(map, "status", -1);
        DsMap_AddReal(map, "lb_name", 0);
        DsMap_AddReal(map, "num_entries", 0);
        DsMap_AddReal(map, "entries", 0);
        return STEAM_EVENT_SUBTYPE;
    }
    const auto* block = reinterpret_cast<const SteamLeaderboardDownload*>(context->buffer);
    ISteamFriends* friends = Steam_Friends();
    std::string text = "{\n\"entries\": [\n";
    std::vector<char> base64;
    for (int32_t i = 0; i < block->entryCount; ++i) {
        const LeaderboardEntry_t& e = block->entries[i];
        std::string name;
        AppendEscaped(&name, friends != nullptr ? friends->GetFriendPersonaName(e.steamIdUser) : "");
        char numbers[96];
        text += "{ \"name\":\"" + name + "\" , ";
        std::snprintf(numbers, sizeof numbers, "\"score\":%d , \"rank\":%d", e.score, e.globalRank);
        text += numbers;
        const int32_t count = block->details[i].count;
        if (count < 1) {
            text += " }";
        } else {
            const size_t bytes = static_cast<size_t>(count) * 4;
            base64.assign(Base64_EncodedSize(bytes), '\0');
            Base64_Encode(block->details[i].details, bytes, base64.data());
            text += ", \"data\":\"" + std::string(base64.data()) + "\" }";
        }
        text += i + 1 < block->entryCount ? ",\n" : "\n";
    }
    text += "]}";
    DsMap_AddReal(map, "status", 0);
    DsMap_AddString(map, "lb_name", block->name);
    DsMap_AddReal(map, "num_entries", block->entryCount);
    DsMap_AddString(map, "entries", text.c_str());
    return STEAM_EVENT_SUBTYPE;
}

// Found: the handle; not yet: 0 (a find is under way).
uint64_t SteamLeaderboards_Find(const char* name)
{
    if (SteamLeaderboardEntry* entry = EntryOf(name)) return entry->found ? entry->handle : 0;
    AppendEntry(name);
    (new CLeaderboardFindHandler(name, false, 0, 0))->Send();
    return 0;
}

uint64_t SteamLeaderboards_FindOrCreate(const char* name, int32_t sort, int32_t display)
{
    SteamLeaderboardEntry* entry = EntryOf(name);
    if (entry != nullptr && entry->found) return entry->handle;
    if (entry != nullptr && entry->createRequested) return 0;
    if (entry == nullptr) entry = AppendEntry(name);
    entry->createRequested = 1;
    (new CLeaderboardFindHandler(name, true, sort, display))->Send();
    return 0;
}

// A new request for the board at the head of the queue (the newest first).
SteamLeaderboardRequest* Enqueue(const char* name)
{
    auto* request = new SteamLeaderboardRequest();
    CopyName(request->name, name);
    request->next = g_Queue;
    g_Queue = request;
    return request;
}

}  // namespace

void SteamLeaderboards_Init()
{
    g_Boards = new std::vector<SteamLeaderboardEntry>();
    g_Boards->reserve(kTableGrowth);
    g_NextPostId = 1;
}

void SteamLeaderboards_Shutdown()
{
    delete g_Boards;
    g_Boards = nullptr;
    while (g_Queue != nullptr) {
        SteamLeaderboardRequest* request = g_Queue;
        g_Queue = request->next;
        // Its download ends as failed rather than waiting for ever.
        if (!request->isUpload && request->context != nullptr) FailContext(request->context);
        FreeRequest(request);
    }
}

double SteamLeaderboards_Create(const char* name, int32_t sort, int32_t display)
{
    if (!Steam_LoggedOn()) {
        DebugConsole.Output("Create leaderboard failed: must be logged on\n");
        return 0.0;
    }
    SteamLeaderboards_FindOrCreate(name, sort, display);
    return 1.0;
}

double SteamLeaderboards_Upload(const char* name, int32_t score, int32_t bufferId)
{
    if (!Steam_LoggedOn()) {
        DebugConsole.Output("Upload score failed: must be logged on\n");
        return -1.0;
    }
    std::vector<int32_t> details;
    if (bufferId >= 0) {
        IBuffer* buffer = Buffer_Get(bufferId);
        if (buffer == nullptr) {
            DebugConsole.Output("buffer index %d does not exist - no data will be uploaded\n", bufferId);
        } else {
            int32_t n = std::min(buffer->Position(), buffer->Size());
            if (n >= 1) {
                if (n > kDetailBytes) {
                    DebugConsole.Output(
                        "steam_upload_score_buffer: requested upload of %d bytes was truncated to max of 256 bytes\n",
                        n);
                    n = kDetailBytes;
                }
                uint8_t block[kDetailBytes] = {};
                std::memcpy(block, buffer->Data(), static_cast<size_t>(n));
                details.resize(static_cast<size_t>((n + 3) / 4));
                std::memcpy(details.data(), block, details.size() * 4);
            }
        }
    }
    const int32_t postId = g_NextPostId;
    if (const uint64_t board = SteamLeaderboards_Find(name)) {
        SendUpload(board, score, details, postId);
    } else {
        SteamLeaderboardRequest* request = Enqueue(name);
        request->isUpload = true;
        request->score = score;
        request->postId = postId;
        request->details = std::move(details);
    }
    ++g_NextPostId;
    return postId;
}

double SteamLeaderboards_Download(const char* name, int32_t kind, int32_t start, int32_t end)
{
    if (!Steam_LoggedOn()) {
        DebugConsole.Output("Download scores failed: must be logged on\n");
        return -1.0;
    }
    auto* context = new HTTP_REQ_CONTEXT(nullptr, static_cast<int32_t>(sizeof(SteamLeaderboardDownload)),
                                         SteamLeaderboards_BuildDownloadEvent, nullptr, nullptr);
    const int32_t requestId = context->id;
    if (const uint64_t board = SteamLeaderboards_Find(name)) {
        SendDownload(board, kind, start, end, requestId);
    } else {
        SteamLeaderboardRequest* request = Enqueue(name);
        request->requestKind = kind;
        request->rangeStart = start;
        request->rangeEnd = end;
        request->context = context;
    }
    return requestId;
}
