// The stand-in library's user statistics, achievements and leaderboards,
// kept in "stats.txt" and "leaderboards.txt" of the store. An optional
// "schema.txt" (lines "int|float|rate<TAB>name" and "achievement<TAB>name")
// limits the names; without it every name is allowed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Port/Steam/Library/StandIn.h"

namespace standin {

namespace {

std::string Float(double d)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", d);
    return text;
}

// The stat's type as the schema (or the value already held) fixes it; false
// when the name may not be read or written as `wanted`.
bool StatAllowed(const std::string& name, Stat::Type wanted)
{
    const State& s = S();
    auto typeOf = [&](Stat::Type t) { return t == Stat::Int ? Stat::Int : Stat::Float; };
    if (s.hasSchema) {
        auto it = s.schemaStats.find(name);
        return it != s.schemaStats.end() && (typeOf(it->second) == typeOf(wanted) || it->second == wanted);
    }
    auto it = s.stats.find(name);
    return it == s.stats.end() || typeOf(it->second.type) == typeOf(wanted);
}

bool AchievementAllowed(const std::string& name)
{
    const State& s = S();
    return !s.hasSchema ||
           std::find(s.schemaAchievements.begin(), s.schemaAchievements.end(), name) != s.schemaAchievements.end();
}

Stat::Type TypeOfName(const std::string& word, bool* ok)
{
    *ok = true;
    if (word == "int") return Stat::Int;
    if (word == "float") return Stat::Float;
    if (word == "rate") return Stat::Rate;
    *ok = false;
    return Stat::Int;
}

Board* BoardOf(SteamLeaderboard_t handle)
{
    State& s = S();
    return handle >= 1 && handle <= s.boards.size() ? &s.boards[handle - 1] : nullptr;
}

// Entries in rank order: better scores first (lower first when ascending).
std::vector<BoardEntry> Ranked(const Board& board)
{
    std::vector<BoardEntry> sorted = board.entries;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const BoardEntry& a, const BoardEntry& b) {
        return board.sort == 1 ? a.score < b.score : a.score > b.score;
    });
    return sorted;
}

bool Better(const Board& board, int32_t a, int32_t b) { return board.sort == 1 ? a < b : a > b; }

class UserStatsImpl final : public ISteamUserStats {
public:
    bool RequestCurrentStats() override
    {
        Note("RequestCurrentStats");
        const Controls& c = C();
        if (c.statsAnswer == Controls::Answer::Withhold) return true;
        UserStatsReceived_t record{};
        record.gameId = GameId();
        record.result = c.statsAnswer == Controls::Answer::Fail ? c.statsFailCode : STEAM_RESULT_OK;
        record.userId = S().userId;
        Post(record);
        return true;
    }
    bool GetStat(const char* name, int32_t* value) override
    {
        if (!StatAllowed(name, Stat::Int)) return false;
        auto it = S().stats.find(name);
        *value = it == S().stats.end() ? 0 : it->second.i;
        return true;
    }
    bool GetStat(const char* name, float* value) override
    {
        if (!StatAllowed(name, Stat::Float)) return false;
        auto it = S().stats.find(name);
        *value = 0.0f;
        if (it != S().stats.end()) {
            const Stat& st = it->second;
            if (st.type == Stat::Rate)
                *value = st.rateSeconds > 0.0 ? static_cast<float>(st.rateCount / st.rateSeconds) : 0.0f;
            else *value = st.f;
        }
        return true;
    }
    bool SetStat(const char* name, int32_t value) override
    {
        Note(std::string("SetStat ") + name + " " + std::to_string(value));
        if (!StatAllowed(name, Stat::Int)) return false;
        Stat& st = S().stats[name];
        st.type = Stat::Int;
        st.i = value;
        return true;
    }
    bool SetStat(const char* name, float value) override
    {
        Note(std::string("SetStat ") + name + " " + Float(value));
        if (!StatAllowed(name, Stat::Float)) return false;
        Stat& st = S().stats[name];
        st.type = Stat::Float;
        st.f = value;
        return true;
    }
    bool UpdateAvgRateStat(const char* name, float count, double seconds) override
    {
        Note(std::string("UpdateAvgRateStat ") + name + " " + Float(count) + " " + Float(seconds));
        if (!StatAllowed(name, Stat::Rate) || seconds <= 0.0) return false;
        Stat& st = S().stats[name];
        st.type = Stat::Rate;
        st.rateCount += count;
        st.rateSeconds += seconds;
        return true;
    }
    bool GetAchievement(const char* name, bool* achieved) override
    {
        if (!AchievementAllowed(name)) return false;
        auto it = S().achievements.find(name);
        *achieved = it != S().achievements.end() && it->second;
        return true;
    }
    bool SetAchievement(const char* name) override
    {
        Note(std::string("SetAchievement ") + name);
        if (!AchievementAllowed(name)) return false;
        bool& got = S().achievements[name];
        if (!got) S().unstoredAchievements.push_back(name);
        got = true;
        return true;
    }
    bool ClearAchievement(const char* name) override
    {
        Note(std::string("ClearAchievement ") + name);
        if (!AchievementAllowed(name)) return false;
        S().achievements[name] = false;
        return true;
    }
    bool StoreStats() override
    {
        Note("StoreStats");
        const Controls& c = C();
        if (c.refuseStore) return false;
        if (!Stats_Save(c.interruptStore)) return false;
        UserStatsStored_t stored{};
        stored.gameId = GameId();
        stored.result = STEAM_RESULT_OK;
        Post(stored);
        for (const std::string& name : S().unstoredAchievements) {
            UserAchievementStored_t record{};
            record.gameId = GameId();
            std::snprintf(record.achievementName, sizeof record.achievementName, "%s", name.c_str());
            Post(record);
        }
        S().unstoredAchievements.clear();
        return true;
    }
    bool ResetAllStats(bool achievementsToo) override
    {
        Note(std::string("ResetAllStats ") + (achievementsToo ? "1" : "0"));
        for (auto& [name, st] : S().stats) st = Stat{st.type};
        if (achievementsToo) S().achievements.clear();
        return true;
    }

    SteamAPICall_t FindOrCreateLeaderboard(const char* name, int32_t sortMethod, int32_t displayType) override
    {
        Note(std::string("FindOrCreateLeaderboard ") + name + " " + std::to_string(sortMethod) + " " +
             std::to_string(displayType));
        LeaderboardFindResult_t record{};
        record.leaderboard = Find(name);
        if (record.leaderboard == 0) {
            Board board;
            board.name = name;
            board.sort = sortMethod;
            board.display = displayType;
            S().boards.push_back(board);
            record.leaderboard = S().boards.size();
            Boards_Save();
        }
        record.leaderboardFound = 1;
        return Answer(record, RequestKind::Find);
    }
    SteamAPICall_t FindLeaderboard(const char* name) override
    {
        Note(std::string("FindLeaderboard ") + name);
        LeaderboardFindResult_t record{};
        record.leaderboard = Find(name);
        record.leaderboardFound = record.leaderboard != 0 ? 1 : 0;
        return Answer(record, RequestKind::Find);
    }
    const char* GetLeaderboardName(SteamLeaderboard_t board) override
    {
        const Board* b = BoardOf(board);
        return b != nullptr ? b->name.c_str() : "";
    }
    SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t board, int32_t request, int32_t start,
                                              int32_t end) override
    {
        Note("DownloadLeaderboardEntries " + std::string(GetLeaderboardName(board)) + " " + std::to_string(request) +
             " " + std::to_string(start) + " " + std::to_string(end));
        LeaderboardScoresDownloaded_t record{};
        record.leaderboard = board;
        std::vector<LeaderboardEntry_t> chosen;
        std::vector<std::vector<int32_t>> details;
        if (const Board* b = BoardOf(board)) {
            const std::vector<BoardEntry> ranked = Ranked(*b);
            int32_t first = start, last = end;
            if (request == 1 || request == 2) {
                int32_t mine = 0;
                for (size_t i = 0; i < ranked.size(); ++i)
                    if (ranked[i].user == S().userId) mine = static_cast<int32_t>(i) + 1;
                if (mine == 0) first = 1, last = 0;
                else if (request == 1) first = mine + start, last = mine + end;
                else first = last = mine;
            }
            for (int32_t rank = std::max(first, 1); rank <= last && rank <= static_cast<int32_t>(ranked.size());
                 ++rank) {
                const BoardEntry& e = ranked[rank - 1];
                LeaderboardEntry_t entry{};
                entry.steamIdUser = e.user;
                entry.globalRank = rank;
                entry.score = e.score;
                entry.details = static_cast<int32_t>(e.details.size());
                chosen.push_back(entry);
                details.push_back(e.details);
            }
        }
        record.entries = S().nextEntriesHandle++;
        record.entryCount = static_cast<int32_t>(chosen.size());
        S().downloads[record.entries] = std::move(chosen);
        S().downloadDetails[record.entries] = std::move(details);
        return Answer(record, RequestKind::Download);
    }
    bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int32_t index, LeaderboardEntry_t* entry,
                                       int32_t* details, int32_t detailsMax) override
    {
        auto it = S().downloads.find(entries);
        if (it == S().downloads.end() || index < 0 || index >= static_cast<int32_t>(it->second.size())) return false;
        *entry = it->second[index];
        const std::vector<int32_t>& d = S().downloadDetails[entries][index];
        for (int32_t i = 0; i < detailsMax && i < static_cast<int32_t>(d.size()); ++i) details[i] = d[i];
        return true;
    }
    SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t board, int32_t method, int32_t score,
                                          const int32_t* details, int32_t detailCount) override
    {
        std::string line = "UploadLeaderboardScore " + std::string(GetLeaderboardName(board)) + " " +
                           std::to_string(method) + " " + std::to_string(score) + " " + std::to_string(detailCount);
        for (int32_t i = 0; i < detailCount; ++i) line += (i == 0 ? " " : ",") + std::to_string(details[i]);
        Note(line);
        LeaderboardScoreUploaded_t record{};
        record.leaderboard = board;
        record.score = score;
        if (Board* b = BoardOf(board)) {
            record.success = 1;
            BoardEntry* mine = nullptr;
            for (BoardEntry& e : b->entries) if (e.user == S().userId) mine = &e;
            auto rankOf = [&]() {
                const std::vector<BoardEntry> ranked = Ranked(*b);
                for (size_t i = 0; i < ranked.size(); ++i)
                    if (ranked[i].user == S().userId) return static_cast<int32_t>(i) + 1;
                return 0;
            };
            record.globalRankPrevious = rankOf();
            if (mine == nullptr || method == 2 || Better(*b, score, mine->score)) {
                if (mine == nullptr) {
                    b->entries.push_back(BoardEntry{});
                    mine = &b->entries.back();
                    mine->user = S().userId;
                }
                mine->score = score;
                mine->details.assign(details, details + std::max(detailCount, 0));
                record.scoreChanged = 1;
                Boards_Save();
            }
            record.globalRankNew = rankOf();
        }
        return Answer(record, RequestKind::Upload);
    }

private:
    static SteamLeaderboard_t Find(const char* name)
    {
        for (size_t i = 0; i < S().boards.size(); ++i)
            if (S().boards[i].name == name) return i + 1;
        return 0;
    }
};

UserStatsImpl g_UserStats;

}  // namespace

ISteamUserStats* UserStats() { return &g_UserStats; }

void Stats_Reset()
{
    State& s = S();
    s.hasSchema = false;
    s.schemaStats.clear();
    s.schemaAchievements.clear();
    s.stats.clear();
    s.achievements.clear();
    s.unstoredAchievements.clear();
}

void Stats_Load()
{
    Stats_Reset();
    State& s = S();
    std::string text;
    if (ReadFile(StorePath("schema.txt"), &text)) {
        s.hasSchema = true;
        for (const std::string& line : SplitLines(text)) {
            const std::vector<std::string> f = SplitTabs(line);
            if (f.size() < 2) continue;
            bool ok = false;
            const Stat::Type type = TypeOfName(f[0], &ok);
            if (ok) s.schemaStats[f[1]] = type;
            else if (f[0] == "achievement") s.schemaAchievements.push_back(f[1]);
        }
    }
    if (!ReadFile(StorePath("stats.txt"), &text)) return;
    for (const std::string& line : SplitLines(text)) {
        const std::vector<std::string> f = SplitTabs(line);
        if (f.size() < 2) continue;
        if (f[0] == "achievement") {
            s.achievements[f[1]] = true;
            continue;
        }
        bool ok = false;
        Stat st;
        st.type = TypeOfName(f[0], &ok);
        if (!ok || f.size() < 3) continue;
        if (st.type == Stat::Int) st.i = static_cast<int32_t>(std::strtol(f[2].c_str(), nullptr, 10));
        else if (st.type == Stat::Float) st.f = std::strtof(f[2].c_str(), nullptr);
        else if (f.size() >= 4) {
            st.rateCount = std::strtod(f[2].c_str(), nullptr);
            st.rateSeconds = std::strtod(f[3].c_str(), nullptr);
        }
        s.stats[f[1]] = st;
    }
}

bool Stats_Save(bool interrupt)
{
    const State& s = S();
    if (s.store.empty()) return !interrupt;
    std::string text;
    for (const auto& [name, st] : s.stats) {
        if (st.type == Stat::Int) text += "int\t" + name + "\t" + std::to_string(st.i) + "\n";
        else if (st.type == Stat::Float) text += "float\t" + name + "\t" + Float(st.f) + "\n";
        else text += "rate\t" + name + "\t" + Float(st.rateCount) + "\t" + Float(st.rateSeconds) + "\n";
    }
    for (const auto& [name, got] : s.achievements)
        if (got) text += "achievement\t" + name + "\n";
    return WriteFileAtomic(StorePath("stats.txt"), text, interrupt);
}

void Boards_Reset()
{
    S().boards.clear();
    S().downloads.clear();
    S().downloadDetails.clear();
}

// "leaderboards.txt": "board<TAB>sort<TAB>display<TAB>name", then its entries
// "entry<TAB>user<TAB>score<TAB>details joined by ','".
void Boards_Load()
{
    Boards_Reset();
    std::string text;
    if (!ReadFile(StorePath("leaderboards.txt"), &text)) return;
    for (const std::string& line : SplitLines(text)) {
        const std::vector<std::string> f = SplitTabs(line);
        if (f[0] == "board" && f.size() >= 4) {
            Board b;
            b.sort = std::atoi(f[1].c_str());
            b.display = std::atoi(f[2].c_str());
            b.name = f[3];
            S().boards.push_back(b);
        } else if (f[0] == "entry" && f.size() >= 4 && !S().boards.empty()) {
            BoardEntry e;
            e.user = std::strtoull(f[1].c_str(), nullptr, 10);
            e.score = std::atoi(f[2].c_str());
            const char* at = f[3].c_str();
            while (*at != '\0') {
                char* end = nullptr;
                e.details.push_back(static_cast<int32_t>(std::strtol(at, &end, 10)));
                if (end == at) break;
                at = *end == ',' ? end + 1 : end;
            }
            S().boards.back().entries.push_back(e);
        }
    }
}

void Boards_Save()
{
    std::string text;
    for (const Board& b : S().boards) {
        text += "board\t" + std::to_string(b.sort) + "\t" + std::to_string(b.display) + "\t" + b.name + "\n";
        for (const BoardEntry& e : b.entries) {
            text += "entry\t" + std::to_string(e.user) + "\t" + std::to_string(e.score) + "\t";
            for (size_t i = 0; i < e.details.size(); ++i) text += (i == 0 ? "" : ",") + std::to_string(e.details[i]);
            text += "\n";
        }
    }
    if (!S().store.empty()) WriteFileAtomic(StorePath("leaderboards.txt"), text);
}

}  // namespace standin
