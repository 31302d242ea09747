// The stand-in library's entry points: set-up and shut-down, callback
// registration and delivery, the store files, and the small interfaces
// (client, user, utilities, apps, friends, screenshots).
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <set>
#include <sstream>

#include "Port/Steam/Library/StandIn.h"

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace standin {

namespace {

State g_State;
Controls g_Controls;
std::vector<std::string> g_Journal;
bool g_Journaling = false;   // from the first control on: only tests keep a journal
SteamWarningHook g_WarningHook = nullptr;

struct Pending {
    int id = 0;
    SteamAPICall_t call = 0;   // 0: a callback
    bool ioFailure = false;
    std::vector<uint8_t> record;
};
std::deque<Pending> g_Pending;
SteamAPICall_t g_NextCall = 1;

// Registered callback objects by id, and call-result objects by call handle.
std::multimap<int, SteamCallbackObject*> g_Callbacks;
std::map<SteamAPICall_t, SteamCallbackObject*> g_CallResults;

// The folder this library was loaded from (its "steam_appid.txt" names the app).
std::string LibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr) return ".";
    std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

uint32_t ReadAppId()
{
    std::string text;
    if (!ReadFile(LibraryFolder() + "/steam_appid.txt", &text)) return 0;
    return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
}

void LoadUser()
{
    State& s = g_State;
    s.userId = 1000001;
    s.personaName = "Player";
    s.loggedOn = true;
    s.language = "english";
    s.languages = "english";
    s.knownUsers.clear();
    std::string text;
    if (!ReadFile(StorePath("user.txt"), &text)) return;
    for (const std::string& line : SplitLines(text)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "id") s.userId = std::strtoull(value.c_str(), nullptr, 10);
        else if (key == "name") s.personaName = value;
        else if (key == "logged_on") s.loggedOn = value != "0";
        else if (key == "language") s.language = value;
        else if (key == "languages") s.languages = value;
        else if (key == "friend") {
            const size_t space = value.find(' ');
            if (space != std::string::npos)
                s.knownUsers[std::strtoull(value.substr(0, space).c_str(), nullptr, 10)] = value.substr(space + 1);
        }
    }
}

}  // namespace

State& S() { return g_State; }
Controls& C() { return g_Controls; }

void Note(const std::string& line)
{
    if (g_Journaling) g_Journal.push_back(line);
}

uint64_t GameId() { return g_State.appId; }

void QueueCallback(int id, const void* record, size_t size)
{
    Pending p;
    p.id = id;
    p.record.assign(static_cast<const uint8_t*>(record), static_cast<const uint8_t*>(record) + size);
    g_Pending.push_back(std::move(p));
}

SteamAPICall_t QueueCallResult(int id, const void* record, size_t size, RequestKind kind)
{
    Pending p;
    p.id = id;
    p.call = g_NextCall++;
    bool& fail = g_Controls.failNext[static_cast<int>(kind)];
    p.ioFailure = fail;
    fail = false;
    p.record.assign(static_cast<const uint8_t*>(record), static_cast<const uint8_t*>(record) + size);
    const SteamAPICall_t call = p.call;
    g_Pending.push_back(std::move(p));
    return call;
}

// ---- Store files -------------------------------------------------------------------------
std::string StorePath(const std::string& name)
{
    return g_State.store.empty() ? std::string() : g_State.store + name;
}

bool MakeFolders(const std::string& folder)
{
    if (folder.empty()) return false;
    std::string at;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = folder.find('/', pos + 1);
        at = folder.substr(0, pos);
        if (!at.empty() && mkdir(at.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes, bool interrupt)
{
    if (path.empty()) return false;
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && !MakeFolders(path.substr(0, slash))) return false;
    const std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) return false;
    const size_t n = interrupt ? bytes.size() / 2 : bytes.size();
    const bool wrote = std::fwrite(bytes.data(), 1, n, f) == n;
    const bool closed = std::fclose(f) == 0;
    if (interrupt) return false;
    if (!wrote || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool ReadFile(const std::string& path, std::string* bytes)
{
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    *bytes = all.str();
    return true;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// ---- Small interfaces ---------------------------------------------------------------------
namespace {

class Client final : public ISteamClient {
public:
    void SetWarningMessageHook(SteamWarningHook hook) override { g_WarningHook = hook; }
};

class User final : public ISteamUser {
public:
    bool BLoggedOn() override { return g_State.loggedOn; }
    uint64_t GetSteamID() override { return g_State.userId; }
};

class Utils final : public ISteamUtils {
public:
    uint32_t GetAppID() override { return g_State.appId; }
    bool IsOverlayEnabled() override { return true; }
};

class Apps final : public ISteamApps {
public:
    const char* GetCurrentGameLanguage() override { return g_State.language.c_str(); }
    const char* GetAvailableGameLanguages() override { return g_State.languages.c_str(); }
};

class Friends final : public ISteamFriends {
public:
    const char* GetPersonaName() override { return g_State.personaName.c_str(); }
    const char* GetFriendPersonaName(uint64_t user) override
    {
        if (user == g_State.userId) return g_State.personaName.c_str();
        auto it = g_State.knownUsers.find(user);
        return it == g_State.knownUsers.end() ? "[unknown]" : it->second.c_str();
    }
    bool RequestUserInformation(uint64_t user, bool nameOnly) override
    {
        Note("RequestUserInformation " + std::to_string(user) + (nameOnly ? " name" : ""));
        if (user == g_State.userId || g_State.knownUsers.count(user) != 0) return false;
        // An unknown user's name arrives with a state change.
        g_State.knownUsers[user] = "Player " + std::to_string(static_cast<uint32_t>(user));
        PersonaStateChange_t change{};
        change.steamId = user;
        change.changeFlags = 1;
        Post(change);
        return true;
    }
    void ActivateGameOverlay(const char* dialog) override { Note(std::string("ActivateGameOverlay ") + dialog); }
    void ActivateGameOverlayToUser(const char* dialog, uint64_t user) override
    {
        Note(std::string("ActivateGameOverlayToUser ") + dialog + " " + std::to_string(user));
    }
    void ActivateGameOverlayToWebPage(const char* url) override
    {
        Note(std::string("ActivateGameOverlayToWebPage ") + url);
    }
    void ActivateGameOverlayToStore(uint32_t appId, int32_t flag) override
    {
        Note("ActivateGameOverlayToStore " + std::to_string(appId) + " " + std::to_string(flag));
    }
};

class Screenshots final : public ISteamScreenshots {
public:
    ScreenshotHandle AddScreenshotToLibrary(const char* path, const char* thumbnail, int width, int height) override
    {
        (void)thumbnail;
        Note(std::string("AddScreenshotToLibrary ") + path + " " + std::to_string(width) + "x" +
             std::to_string(height));
        std::string bytes;
        if (!ReadFile(path, &bytes)) return 0;
        const ScreenshotHandle handle = g_State.nextScreenshot++;
        if (!g_State.store.empty()) {
            const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
            WriteFileAtomic(StorePath("screenshots/" + std::to_string(handle) + "_" + name), bytes);
        }
        return handle;
    }
    void HookScreenshots(bool hook) override
    {
        g_State.screenshotsHooked = hook;
        Note(std::string("HookScreenshots ") + (hook ? "1" : "0"));
    }
};

Client g_Client;
User g_User;
Utils g_Utils;
Apps g_Apps;
Friends g_Friends;
Screenshots g_Screenshots;

void ResetState()
{
    g_Pending.clear();
    g_Callbacks.clear();
    g_CallResults.clear();
    g_State = State{};
    g_WarningHook = nullptr;
}

}  // namespace

}  // namespace standin

using namespace standin;

// ---- Exported entry points ---------------------------------------------------------------
STANDIN_EXPORT bool SteamAPI_Init()
{
    Note("SteamAPI_Init");
    if (g_Controls.failInit) return false;
    ResetState();
    const char* store = std::getenv(STEAM_STANDIN_STORE_VARIABLE);
    g_State.store = store != nullptr ? store : "";
    if (!g_State.store.empty() && g_State.store.back() != '/') g_State.store += '/';
    g_State.appId = ReadAppId();
    if (g_State.appId == 0) return false;
    LoadUser();
    Stats_Load();
    Boards_Load();
    Workshop_Load();
    g_State.running = true;
    return true;
}

STANDIN_EXPORT void SteamAPI_Shutdown()
{
    Note("SteamAPI_Shutdown");
    ResetState();
    Stats_Reset();
    Boards_Reset();
    Workshop_Reset();
}

STANDIN_EXPORT void SteamAPI_RunCallbacks()
{
    // Only what was queued before this call is delivered now; records that
    // the handlers cause wait for the next call.
    std::deque<Pending> now;
    now.swap(g_Pending);
    for (Pending& p : now) {
        if (p.call != 0) {
            auto it = g_CallResults.find(p.call);
            if (it != g_CallResults.end()) {
                SteamCallbackObject* object = it->second;
                g_CallResults.erase(it);
                object->Run(p.record.data(), p.ioFailure, p.call);
            }
            // Downloaded entries are read by the result's handler, then freed.
            if (p.id == LeaderboardScoresDownloaded_t::kCallbackId) {
                LeaderboardScoresDownloaded_t record{};
                std::memcpy(&record, p.record.data(), sizeof record);
                g_State.downloads.erase(record.entries);
                g_State.downloadDetails.erase(record.entries);
            }
            continue;
        }
        std::vector<SteamCallbackObject*> targets;
        auto range = g_Callbacks.equal_range(p.id);
        for (auto it = range.first; it != range.second; ++it) targets.push_back(it->second);
        for (SteamCallbackObject* object : targets) {
            // A handler may have unregistered (and deleted) a later target.
            bool still = false;
            auto again = g_Callbacks.equal_range(p.id);
            for (auto it = again.first; it != again.second; ++it) still = still || it->second == object;
            if (still) object->Run(p.record.data());
        }
    }
}

STANDIN_EXPORT void SteamAPI_RegisterCallback(SteamCallbackObject* object, int callbackId)
{
    g_Callbacks.emplace(callbackId, object);
}

STANDIN_EXPORT void SteamAPI_UnregisterCallback(SteamCallbackObject* object)
{
    for (auto it = g_Callbacks.begin(); it != g_Callbacks.end();) {
        if (it->second == object) it = g_Callbacks.erase(it);
        else ++it;
    }
}

STANDIN_EXPORT void SteamAPI_RegisterCallResult(SteamCallbackObject* object, SteamAPICall_t call)
{
    if (call != 0) g_CallResults[call] = object;
}

STANDIN_EXPORT void SteamAPI_UnregisterCallResult(SteamCallbackObject* object, SteamAPICall_t call)
{
    auto it = g_CallResults.find(call);
    if (it != g_CallResults.end() && it->second == object) g_CallResults.erase(it);
}

STANDIN_EXPORT ISteamClient* SteamClient() { return &g_Client; }
STANDIN_EXPORT ISteamUser* SteamUser() { return g_State.running ? &g_User : nullptr; }
STANDIN_EXPORT ISteamUtils* SteamUtils() { return g_State.running ? &g_Utils : nullptr; }
STANDIN_EXPORT ISteamApps* SteamApps() { return g_State.running ? &g_Apps : nullptr; }
STANDIN_EXPORT ISteamFriends* SteamFriends() { return g_State.running ? &g_Friends : nullptr; }
STANDIN_EXPORT ISteamScreenshots* SteamScreenshots() { return g_State.running ? &g_Screenshots : nullptr; }
#ifndef STANDIN_LACKS_TWO_EXPORTS
STANDIN_EXPORT ISteamUserStats* SteamUserStats() { return g_State.running ? UserStats() : nullptr; }
STANDIN_EXPORT ISteamUGC* SteamUGC() { return g_State.running ? Ugc() : nullptr; }
#endif
STANDIN_EXPORT ISteamRemoteStorage* SteamRemoteStorage() { return g_State.running ? RemoteStorage() : nullptr; }

// ---- Test controls -----------------------------------------------------------------------
// Commands (argument in brackets):
//   reset                        all controls off, journal emptied
//   fail_init [1|0]              SteamAPI_Init answers false
//   stats_answer [normal|withhold|<code>]   the answer to RequestCurrentStats
//   refuse_store [1|0]           StoreStats answers false, the file untouched
//   interrupt_store [1|0]        StoreStats stops half way through its temporary file
//   request_screenshot           the screenshot key (when screenshots are hooked)
//   overlay [1|0]                the overlay opens or closes
//   fail_next [find|upload|download|share|publish|ugc]   the next such result is an I/O failure
//   log_off [1|0]                the user is logged off (or on again)
//   add_entries [<count>\t<board>]   other users' scores on a board
//   item [<id>\t<state>\t<folder>]   a workshop item in the given state
//   installed [<id>]             the platform reports the item installed
//   subscribed [<id>] / unsubscribed [<id>]   the platform reports a change
//   warning [<text>]             a warning line through the runner's hook
//   journal                      the interface calls so far, one per line
//   journal_clear                empties the journal
// Answers "ok", the asked text, or "unknown". The first command also starts
// the journal (a normal run keeps none).
STANDIN_EXPORT const char* SteamStandIn_Control(const char* command, const char* argument)
{
    static std::string answer;
    const std::string cmd = command != nullptr ? command : "";
    const std::string arg = argument != nullptr ? argument : "";
    const bool on = arg != "0";
    answer = "ok";
    g_Journaling = true;
    if (cmd == "reset") {
        g_Controls = Controls{};
        g_Journal.clear();
    } else if (cmd == "fail_init") {
        g_Controls.failInit = on;
    } else if (cmd == "stats_answer") {
        if (arg == "normal") g_Controls.statsAnswer = Controls::Answer::Normal;
        else if (arg == "withhold") g_Controls.statsAnswer = Controls::Answer::Withhold;
        else {
            g_Controls.statsAnswer = Controls::Answer::Fail;
            g_Controls.statsFailCode = std::atoi(arg.c_str());
        }
    } else if (cmd == "refuse_store") {
        g_Controls.refuseStore = on;
    } else if (cmd == "interrupt_store") {
        g_Controls.interruptStore = on;
    } else if (cmd == "request_screenshot") {
        if (g_State.screenshotsHooked) Post(ScreenshotRequested_t{});
    } else if (cmd == "overlay") {
        GameOverlayActivated_t record{};
        record.active = on ? 1 : 0;
        Post(record);
    } else if (cmd == "fail_next") {
        static const char* const kinds[] = {"find", "upload", "download", "share", "publish", "ugc"};
        answer = "unknown";
        for (int i = 0; i < static_cast<int>(RequestKind::Count); ++i)
            if (arg == kinds[i]) {
                g_Controls.failNext[i] = true;
                answer = "ok";
            }
    } else if (cmd == "log_off") {
        g_State.loggedOn = !on;
    } else if (cmd == "add_entries") {
        const std::vector<std::string> f = SplitTabs(arg);
        if (f.size() < 2) return "unknown";
        Board* board = nullptr;
        for (Board& b : g_State.boards) if (b.name == f[1]) board = &b;
        if (board == nullptr) {
            g_State.boards.push_back(Board{});
            board = &g_State.boards.back();
            board->name = f[1];
            board->sort = 2;
        }
        const int count = std::atoi(f[0].c_str());
        for (int i = 0; i < count; ++i) {
            BoardEntry e;
            e.user = 1000 + static_cast<uint64_t>(i);
            e.score = 10 * (i + 1);
            board->entries.push_back(e);
            g_State.knownUsers[e.user] = "Player " + std::to_string(e.user);
        }
    } else if (cmd == "item") {
        const std::vector<std::string> f = SplitTabs(arg);
        if (f.size() < 3) return "unknown";
        Item item;
        item.id = std::strtoull(f[0].c_str(), nullptr, 10);
        item.state = static_cast<uint32_t>(std::strtoul(f[1].c_str(), nullptr, 10));
        item.folder = f[2];
        bool replaced = false;
        for (Item& it : g_State.items)
            if (it.id == item.id) {
                it.state = item.state;
                it.folder = item.folder;
                replaced = true;
            }
        if (!replaced) g_State.items.push_back(item);
    } else if (cmd == "installed") {
        ItemInstalled_t record{};
        record.appId = g_State.appId;
        record.publishedFileId = std::strtoull(arg.c_str(), nullptr, 10);
        Post(record);
    } else if (cmd == "subscribed" || cmd == "unsubscribed") {
        RemoteStoragePublishedFileSubscribed_t record{};
        record.appId = g_State.appId;
        record.publishedFileId = std::strtoull(arg.c_str(), nullptr, 10);
        QueueCallback(cmd == "subscribed" ? RemoteStoragePublishedFileSubscribed_t::kCallbackId
                                          : RemoteStoragePublishedFileUnsubscribed_t::kCallbackId,
                      &record, sizeof record);
    } else if (cmd == "warning") {
        if (g_WarningHook != nullptr) g_WarningHook(1, arg.c_str());
    } else if (cmd == "journal") {
        answer.clear();
        for (const std::string& line : g_Journal) answer += line + "\n";
    } else if (cmd == "journal_clear") {
        g_Journal.clear();
    } else {
        answer = "unknown";
    }
    return answer.c_str();
}
