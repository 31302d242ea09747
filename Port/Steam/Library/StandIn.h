// The stand-in platform library's inner state, shared by its parts. It keeps
// the user's data in a local store folder (the runner names it through the
// environment), answers asynchronous calls with records delivered at the next
// SteamAPI_RunCallbacks, and notes every interface call in a journal that the
// tests read through the control export.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Port/Steam/SteamApi.h"

namespace standin {

// Kinds of request a test can make fail once with an I/O failure.
enum class RequestKind { Find, Upload, Download, Share, Publish, Ugc, Count };

struct Stat {
    enum Type { Int, Float, Rate } type = Int;
    int32_t i = 0;
    float f = 0.0f;
    double rateCount = 0.0;
    double rateSeconds = 0.0;
};

struct BoardEntry {
    uint64_t user = 0;
    int32_t score = 0;
    std::vector<int32_t> details;
};

struct Board {
    std::string name;
    int32_t sort = 0;      // 1 ascending, 2 descending
    int32_t display = 0;
    std::vector<BoardEntry> entries;
};

struct Item {
    uint64_t id = 0;
    uint32_t state = 0;
    uint64_t owner = 0;
    std::string folder;
    std::string title;
    std::string description;
    std::string fileName;
    std::string tags;
    int32_t visibility = 0;
};

struct Controls {
    bool failInit = false;
    enum class Answer { Normal, Withhold, Fail } statsAnswer = Answer::Normal;
    int32_t statsFailCode = STEAM_RESULT_FAIL;
    bool refuseStore = false;
    bool interruptStore = false;
    bool failNext[static_cast<int>(RequestKind::Count)] = {};
};

struct State {
    bool running = false;
    std::string store;            // folder of the local store, "" for none (nothing kept)
    uint32_t appId = 0;
    uint64_t userId = 0;
    std::string personaName;
    bool loggedOn = true;
    std::string language;
    std::string languages;
    std::map<uint64_t, std::string> knownUsers;

    bool hasSchema = false;
    std::map<std::string, Stat::Type> schemaStats;
    std::vector<std::string> schemaAchievements;
    std::map<std::string, Stat> stats;
    std::map<std::string, bool> achievements;
    std::vector<std::string> unstoredAchievements;

    std::vector<Board> boards;
    uint64_t nextBoardHandle = 1;
    std::map<uint64_t, std::vector<LeaderboardEntry_t>> downloads;
    std::map<uint64_t, std::vector<std::vector<int32_t>>> downloadDetails;
    uint64_t nextEntriesHandle = 1;

    bool screenshotsHooked = false;
    uint32_t nextScreenshot = 1;

    std::map<uint64_t, std::string> sharedFiles;   // file handle -> cloud name
    uint64_t nextFileHandle = 1;

    std::vector<Item> items;
    uint64_t nextItemId = 1;
    struct Query {
        bool all = false;
        uint32_t account = 0;
        uint32_t page = 1;
        std::string search;
    };
    std::map<uint64_t, Query> queries;
    uint64_t nextHandle = 1;
    struct Update {
        uint64_t item = 0;
        Item pending;
        bool title = false, description = false, visibility = false, tags = false;
    };
    std::map<uint64_t, Update> updates;
};

State& S();
Controls& C();

// The journal of interface calls, one line each.
void Note(const std::string& line);

// Queues a record for the next SteamAPI_RunCallbacks: a callback (every object
// registered for the id) or the result of a call (call handle given).
void QueueCallback(int id, const void* record, size_t size);
SteamAPICall_t QueueCallResult(int id, const void* record, size_t size, RequestKind kind);

template <typename R>
void Post(const R& record) { QueueCallback(R::kCallbackId, &record, sizeof record); }
template <typename R> SteamAPICall_t Answer(const R& record, RequestKind kind)
{
    return QueueCallResult(R::kCallbackId, &record, sizeof record, kind);
}

uint64_t GameId();

// ---- Store files -------------------------------------------------------------------------
// The store path of a name, or "" when there is no store.
std::string StorePath(const std::string& name);
// Writes a whole file through a temporary file renamed into place; false
// without touching the old file when it cannot. With `interrupt` the
// temporary file is left half written and false returned (test control).
bool WriteFileAtomic(const std::string& path, const std::string& bytes, bool interrupt = false);
bool ReadFile(const std::string& path, std::string* bytes);
bool MakeFolders(const std::string& folder);
std::vector<std::string> SplitLines(const std::string& text);
std::vector<std::string> SplitTabs(const std::string& line);

// The parts' own loads and saves.
void Stats_Load();
bool Stats_Save(bool interrupt);
void Boards_Load();
void Boards_Save();
void Workshop_Load();
void Workshop_Save();
void Stats_Reset();
void Boards_Reset();
void Workshop_Reset();

ISteamUserStats* UserStats();
ISteamRemoteStorage* RemoteStorage();
ISteamUGC* Ugc();

}  // namespace standin
