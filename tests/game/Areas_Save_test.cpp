// The save files: run codes, the character file with its backups and merge,
// the load (damaged files change nothing), version conversions, the shared
// stash, the global data, the dungeon cache, the graveyard and the start-up
// conversion; a failed write leaves the old file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;
namespace fs = std::filesystem;

namespace {

// Every write of the process fails while it lives (the superuser, who writes
// into read-only folders, included): files over 0 bytes cannot be made.
class WritesFail {
public:
    WritesFail()
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~WritesFail()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit saved{};
    sighandler_t oldHandler;
};

} // namespace

class AreasSaveTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
        ASSERT_TRUE(StartStandIn());
        caller = Command_CreateInstance(obj::obj_player, 0, 0);
        ASSERT_NE(caller, nullptr);
        char* folder = LoadSave_SaveFolder();
        root = folder;
        MemoryManager_Free(folder);
        StartLog();
        Global(G::savedir) = "save\\";
        Global(G::backupdir) = "save\\backups\\";
        Global(G::dundir) = "temp\\";
        Global(G::areaVisited) = Map();
        Global(G::actUnlocked) = Map();
        for (int a = 1; a <= 5; ++a) CallBuiltin("ds_map_set", {Global(G::actUnlocked), a, 0});
        Global(G::waypoint) = Map();
        Global(G::waypointmap) = CallBuiltin("ds_grid_create", {10, 20});
        CallBuiltin("ds_grid_clear", {Global(G::waypointmap), -4});
        for (int p = 0; p < 4; ++p) {
            Global(G::activeSkillSelectMap).SetAt(p, Map());
            Global(G::questprogress).SetAt(p, Map());
            Global(G::questlog).SetAt(p, CallBuiltin("ds_list_create"));
        }
        CallScript("multiPlayersIni");
        Global(G::worldlocation) = 2;
        Global(G::difficulty) = 3;
        Global(G::playerstashsize) = 30;
        qvx::Seam_Reset();
    }

    Value Map() { return CallBuiltin("ds_map_create"); }
    double MapReal(const Value& map, const Value& key)
    {
        return CallBuiltin("ds_map_find_value", {map, key}).AsReal().d;
    }
    std::string Text(const Value& v) { return std::string(CallBuiltin("string", {v}).Text()); }

    // A file of the save area, by the game's name for it.
    std::string PathOf(std::string name)
    {
        for (char& c : name)
            if (c == '\\') c = '/';
        return root + name;
    }
    bool Exists(const std::string& name) { return fs::exists(PathOf(name)); }
    std::string Bytes(const std::string& name)
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void Put(const std::string& name, const std::string& bytes)
    {
        fs::create_directories(fs::path(PathOf(name)).parent_path());
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    static std::vector<std::string> Lines(const std::string& bytes)
    {
        std::vector<std::string> out;
        size_t at = 0;
        while (true) {
            const size_t end = bytes.find("\r\n", at);
            out.push_back(bytes.substr(at, end == std::string::npos ? std::string::npos : end - at));
            if (end == std::string::npos) return out;
            at = end + 2;
        }
    }
    std::vector<double> ListOf(const std::string& text)
    {
        const Value list = CallBuiltin("ds_list_create");
        CallBuiltin("ds_list_read", {list, text.c_str()});
        std::vector<double> out;
        const int n = qvx::ToInt(CallBuiltin("ds_list_size", {list}).AsReal());
        for (int i = 0; i < n; ++i) out.push_back(CallBuiltin("ds_list_find_value", {list, i}).AsReal().d);
        CallBuiltin("ds_list_destroy", {list});
        return out;
    }
    bool Logged(const std::string& line)
    {
        for (const std::string& l : LogMessages())
            if (l == line) return true;
        return false;
    }
    bool Called(const std::string& call)
    {
        for (const std::string& c : qvx::Seam_Calls())
            if (c == call) return true;
        return false;
    }
    // No temporary file of a whole-file write anywhere below the save area.
    bool NoTemporaryFiles()
    {
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.path().filename().string().find(".tmp") != std::string::npos) return false;
        return true;
    }

    // Slot p holds a character called name at level `level`.
    void Character(int p, const char* name, int level, const char* id = "20261217")
    {
        Global(G::playername).SetAt(p, name);
        Global(G::playerclass).SetAt(p, 2);
        Global(G::playerlevel).SetAt(p, level);
        Global(G::playercurrency).SetAt(p, 500);
        CallScript("statSet", {p, 87, id});
        // The maps the game keeps filled: quest states, talents, seeds and
        // skill choices (an empty map writes an empty line).
        CallBuiltin("ds_map_set", {Global(G::questprogress).At(p), 1, 0});
        CallBuiltin("ds_map_set", {Global(G::playertalents).At(p), 1, 0});
        CallBuiltin("ds_map_set", {Global(G::playerseed).At(p), 1, 5});
        CallBuiltin("ds_map_set", {Global(G::activeSkillSelectMap).At(p), 1, 2});
    }
    void Save(int p) { CallScript("characterSave", {p}); }

    std::string root;
};

TEST_F(AreasSaveTest, RunCodesExpandOldLinesAndShortenMinimapTexts)
{
    auto call = [&](const char* script, const std::string& text) {
        return Text(CallScript(script, {text.c_str()}));
    };
    const std::string z = "0";
    EXPECT_EQ(call("hexStringExpand", "%1@"), "303030303030301000000");
    EXPECT_EQ(call("hexStringExpand", "A?B!C@"), "A" + std::string(17, '0') + "B" + std::string(11, '0') + "C" +
                                                     std::string(6, '0'));
    EXPECT_EQ(call("hexStringExpand", "12AB"), "12AB");
    EXPECT_EQ(CallScript("hexStringCompress", {4.5}).AsReal().d, 4.5);
    EXPECT_EQ(call("hexStringCompress", ""), "");
    struct Case {
        std::string in, out;
    } cases[] = {
        {std::string(170, '0') + "AB", "?@AB"},
        {std::string(22, 'x').replace(0, 22, "3030303030303030303030") + std::string(20, '0'), "%@"},
        {std::string(151, '0'), "?0"},
        {std::string(247, '0'), "?!@"},
        {std::string(10650, '0'), "="},
        {std::string(19, '0'), std::string(19, '0')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call("minimapStringCompress", c.in), c.out);
        EXPECT_EQ(call("minimapStringExpand", c.out), c.in);
    }
    std::string marks;
    for (int i = 0; i < 66; ++i) marks += "3F";
    EXPECT_EQ(call("minimapStringCompress", marks), "+F");
    EXPECT_EQ(call("minimapStringExpand", "+F"), marks);
    CallScript("minimapDataLoad", {"Ann", 0});
    EXPECT_EQ(LogMessages().front(), "== MINIMAP PERMANENT LOAD IGNORED ==");
}

TEST_F(AreasSaveTest, ACharacterFileHasTwelveLinesAndTheCurrentVersion)
{
    Character(0, "Ann", 7);
    Save(0);
    ASSERT_TRUE(Exists("save\\Ann.char"));
    const std::string bytes = Bytes("save\\Ann.char");
    const std::vector<std::string> lines = Lines(bytes);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_NE(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(lines[0].substr(0, 8), "2D010000");
    const std::vector<double> header = ListOf(lines[0]);
    ASSERT_EQ(header.size(), 19u);
    EXPECT_EQ(header[1], 7);
    EXPECT_EQ(header[4], 0);   // never the currency
    EXPECT_EQ(bytes.find("Ann"), std::string::npos);
    const Value stats = Map();
    CallBuiltin("ds_map_read", {stats, lines[7].c_str()});
    EXPECT_DOUBLE_EQ(MapReal(stats, 99), 0.653);
    EXPECT_EQ(MapReal(stats, 88), 3);
    EXPECT_TRUE(Exists("save\\global.dat"));
    EXPECT_TRUE(Logged("== CHARACTER SAVED SUCCESSFULLY =="));
    EXPECT_FALSE(Logged("========START BACKUP OPERATION========"));
    EXPECT_TRUE(NoTemporaryFiles());
}

TEST_F(AreasSaveTest, BackupsRotateOverFourSavesUnlessTheOldFileIsCorrupted)
{
    std::vector<std::string> saved;
    for (int level = 1; level <= 4; ++level) {
        Character(0, "Ann", level);
        Save(0);
        saved.push_back(Bytes("save\\Ann.char"));
    }
    EXPECT_EQ(Bytes("save\\backups\\Ann.backup1"), saved[2]);
    EXPECT_EQ(Bytes("save\\backups\\Ann.backup2"), saved[1]);
    EXPECT_EQ(Bytes("save\\backups\\Ann.backup3"), saved[0]);
    EXPECT_TRUE(Logged("Backup save...success"));

    // An old file without a list in line 1: no rotation, no merge.
    Put("save\\Ann.char", "garbage\r\nmore");
    Character(0, "Ann", 5);
    Save(0);
    EXPECT_TRUE(Logged("CORRUPTION DETECTED, BACKUPS ABORTED"));
    EXPECT_TRUE(Logged("WON'T CHECK EXSITING WP DATA DUE TO CORRUPTION, SAVING FRESH!"));
    EXPECT_EQ(Bytes("save\\backups\\Ann.backup1"), saved[2]);
    EXPECT_EQ(ListOf(Lines(Bytes("save\\Ann.char"))[0])[1], 5);
    EXPECT_TRUE(NoTemporaryFiles());
}

TEST_F(AreasSaveTest, WaypointsAndActsOfTheOldFileAreMerged)
{
    const Value map = Global(G::waypointmap);
    auto activate = [&](std::vector<int> ids) {
        CallBuiltin("ds_grid_clear", {map, -4});
        CallBuiltin("ds_map_clear", {Global(G::waypoint)});
        for (size_t i = 0; i < ids.size(); ++i) {
            CallBuiltin("ds_grid_set", {map, 0, static_cast<int>(i), ids[i]});
            CallBuiltin("ds_map_set", {Global(G::waypoint), ids[i], 1});
        }
    };
    Character(0, "Ann", 3);
    activate({7, 3});
    CallBuiltin("ds_map_set", {Global(G::actUnlocked), 2, 1});
    Save(0);
    activate({3, 9});
    CallBuiltin("ds_map_set", {Global(G::actUnlocked), 2, 0});
    CallBuiltin("ds_map_set", {Global(G::actUnlocked), 3, 2});
    Save(0);
    const std::vector<std::string> lines = Lines(Bytes("save\\Ann.char"));
    EXPECT_EQ(ListOf(lines[3]), (std::vector<double>{3, 9, 7}));
    const Value acts = Map();
    CallBuiltin("ds_map_read", {acts, lines[8].c_str()});
    EXPECT_EQ(MapReal(acts, 2), 1);
    EXPECT_EQ(MapReal(acts, 3), 2);
}

TEST_F(AreasSaveTest, ADeadHardcoreCharacterIsNeitherSavedNorLoaded)
{
    Character(0, "Ann", 3, "X77");
    Save(0);
    const std::string before = Bytes("save\\Ann.char");
    CallBuiltin("ds_list_add", {Global(G::GRAVEYARD), "X77"});
    CallScript("statSet", {0, 99, 0.5});
    Global(G::playerlevel).SetAt(0, 9);
    fs::remove(PathOf("save\\global.dat"));
    Save(0);
    EXPECT_TRUE(Logged("THIS IS A DEAD HARDCORE CHARACTER, WILL CANCEL SAVE"));
    EXPECT_EQ(Bytes("save\\Ann.char"), before);
    EXPECT_EQ(MapReal(Global(G::playerstats).At(0), 99), 0.5);
    EXPECT_TRUE(Exists("save\\global.dat"));
    CallScript("characterLoad", {0, "Ann"});
    EXPECT_TRUE(Logged("THIS IS A DEAD HARDCORE CHARACTER, WILL CANCEL LOADING"));
    EXPECT_EQ(Global(G::playerlevel).At(0).AsReal().d, 9);
}

TEST_F(AreasSaveTest, ALoadBringsTheCharacterBackIntoItsSlot)
{
    Character(1, "Ann", 12);
    Global(G::playerspells).SetAt(1, 5, 44);
    CallBuiltin("ds_grid_set", {Global(G::playerinventory).At(1), 3, 0, "item"});
    const Value quests = Global(G::questprogress).At(1);
    for (auto [q, s] : {std::pair{3, 1}, {7, 3}, {12, 2}, {60, 1}}) CallBuiltin("ds_map_set", {quests, q, s});
    CallBuiltin("ds_grid_set", {Global(G::waypointmap), 1, 0, 5});
    CallBuiltin("ds_map_set", {Global(G::waypoint), 5, 1});
    CallScript("statSet", {1, 89, 12});
    Save(1);

    CallScript("clearPlayerData", {2});
    CallBuiltin("ds_map_clear", {Global(G::waypoint)});
    CallBuiltin("ds_map_set", {Global(G::waypoint), 2, 1});
    qvx::Seam_Reset();
    EXPECT_EQ(CallScript("characterLoad", {2, "Ann"}).AsReal().d, 1);
    EXPECT_EQ(Text(Global(G::playername).At(2)), "Ann");
    EXPECT_EQ(Global(G::playerlevel).At(2).AsReal().d, 12);
    EXPECT_EQ(Global(G::playercurrency).At(2).AsReal().d, 0);
    EXPECT_EQ(Global(G::playerspells).At(2, 5).AsReal().d, 44);
    EXPECT_EQ(Text(CallBuiltin("ds_grid_get", {Global(G::playerinventory).At(2), 3, 0})), "item");
    EXPECT_EQ(Text(CallBuiltin("ds_grid_get", {Global(G::playerinventory).At(2), 4, 0})), "");
    const Value log = Global(G::questlog).At(2);
    ASSERT_EQ(CallBuiltin("ds_list_size", {log}).AsReal().d, 2);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", {log, 0}).AsReal().d, 3);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", {log, 1}).AsReal().d, 12);
    EXPECT_EQ(MapReal(Global(G::waypoint), 2), 1);
    EXPECT_EQ(MapReal(Global(G::waypoint), 5), 1);
    EXPECT_EQ(Global(G::anomalyLevel).AsReal().d, 12);
    // The current version converts nothing; the id stays.
    EXPECT_EQ(Global(G::savechar).At(2).AsReal().d, -1);
    EXPECT_FALSE(Called("characterGenerateID()"));
    // The world's seeds are slot 2's now.
    EXPECT_TRUE(Logged("===SETTING WORLD SEEDS==="));
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(G::worldseed)}).AsReal().d,
              CallBuiltin("ds_map_size", {Global(G::playerseed).At(2)}).AsReal().d);
    EXPECT_TRUE(Logged("== CHARACTER LOADED =="));

    CallScript("characterLoad", {2, "Bob"});
    EXPECT_EQ(LogMessages().front(), "UNABLE TO LOAD CHARACTER Bob");
    EXPECT_EQ(Global(G::playerlevel).At(2).AsReal().d, 12);
}

TEST_F(AreasSaveTest, ADamagedLineLeavesTheSlotAndTheFilesAsTheyWere)
{
    Character(0, "Ann", 4);
    Save(0);
    Character(1, "Cid", 9);
    Save(1);
    const std::vector<std::string> good = Lines(Bytes("save\\Ann.char"));
    const std::string cid = Bytes("save\\Cid.char");
    const std::string global = Bytes("save\\global.dat");
    struct Case {
        int line;
        std::string text;
    };
    const Case cases[] = {{1, ""}, {2, ""}, {4, "2D01 0000"}, {5, ""}, {5, "zz"}, {8, "1:4142"}, {9, ""}, {3, "0102"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> lines = good;
        lines[c.line - 1] = c.text;
        std::string bytes;
        for (size_t i = 0; i < lines.size(); ++i) bytes += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
        Put("save\\Ann.char", bytes);
        CallBuiltin("ds_map_clear", {Global(G::waypoint)});
        EXPECT_EQ(CallScript("characterLoad", {1, "Ann"}, caller).AsReal().d, 0);
        EXPECT_EQ(LogMessages().front(), "CHARACTER FILE Ann.char IS DAMAGED AT LINE " + std::to_string(c.line));
        EXPECT_EQ(Text(Global(G::playername).At(1)), "Cid");
        EXPECT_EQ(Global(G::playerlevel).At(1).AsReal().d, 9);
        EXPECT_EQ(MapReal(Global(G::playerstats).At(1), 87), 20261217);
        EXPECT_EQ(Bytes("save\\Ann.char"), bytes);
        EXPECT_EQ(Bytes("save\\Cid.char"), cid);
        EXPECT_EQ(Bytes("save\\global.dat"), global);
    }
    // Older files may leave lines 10 to 12 out.
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += good[i] + (i < 8 ? "\r\n" : "");
    Put("save\\Ann.char", nine);
    EXPECT_EQ(CallScript("characterLoad", {1, "Ann"}).AsReal().d, 1);
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(G::activeSkillSelectMap).At(1)}).AsReal().d, 0);
}

TEST_F(AreasSaveTest, ConversionsRunTheStepsAboveTheStoredVersion)
{
    CallScript("dataConversionCheck", {0.64, 0, 1});
    EXPECT_TRUE(Logged("FIXING OLD BURNS ETC"));
    EXPECT_TRUE(Logged("FIXING OLD SKYSHARD"));
    EXPECT_FALSE(Logged("CONVERTING OLD STATIC VALUE ENCHANTS TO NEW PERCENTAGE BASES!"));
    EXPECT_FALSE(Logged("Save version is pre 0.64.0 - moving CURRENCY to global data"));
    EXPECT_TRUE(Called("masteryReset(0)"));
    EXPECT_EQ(Global(G::savechar).At(0).AsReal().d, 15);

    // No stored version counts as the oldest: every step, for player 2 only.
    qvx::Seam_Reset();
    Global(G::savechar).SetAt(2, -1);
    CallScript("statSet", {2, 89, 72});
    CallBuiltin("ds_map_clear", {Global(G::playerseed).At(2)});
    CallScript("dataConversionCheck", {Value(), 2, 1});
    // New world seeds are drawn for the player.
    EXPECT_FALSE(CallBuiltin("ds_map_find_value", {Global(G::playerseed).At(2), 1006}).IsUndefined());
    EXPECT_TRUE(Called("skillsReset(2)"));
    EXPECT_EQ(MapReal(Global(G::playerstats).At(2), 89), 50);
    EXPECT_TRUE(Logged("Save version is pre 0.64.0 - moving CURRENCY to global data"));
    EXPECT_EQ(Global(G::savechar).At(2).AsReal().d, 15);

    // The stash: item steps only, and no save asked for.
    qvx::Seam_Reset();
    Global(G::savechar).SetAt(0, -1);
    CallScript("dataConversionCheck", {0.3, 0, 0});
    EXPECT_FALSE(Called("masteryReset(0)"));
    EXPECT_FALSE(Called("playerGenerateWorldSeeds(0)"));
    EXPECT_EQ(Global(G::savechar).At(0).AsReal().d, -1);
}

TEST_F(AreasSaveTest, TheStashFileKeepsItsSlotsAndGrowsOldCounts)
{
    auto stashFile = [&](const std::string& count, bool withVersion = true) {
        const Value grid = CallBuiltin("ds_grid_create", {30, 2});
        CallBuiltin("ds_grid_set", {grid, 4, 0, "thing"});
        std::string text = Text(CallBuiltin("ds_grid_write", {grid}));
        CallBuiltin("ds_grid_destroy", {grid});
        if (withVersion) text += "\r\n0.653\r\n" + count;
        Put("save\\player.stash", text);
    };
    struct Case {
        const char* count;
        double size;
        bool upgraded;
    } cases[] = {{"160 ", 170, true}, {"320 ", 320, true}, {"0 ", 30, true}, {"170 ", 170, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        CallBuiltin("ds_list_clear", {Global(G::debug_log)});
        stashFile(c.count);
        CallScript("stashLoad");
        EXPECT_EQ(Global(G::playerstashsize).AsReal().d, c.size);
        EXPECT_EQ(Logged("STASH SIZE WAS RETROACTIVELY UPGRADED INTO THE NEW TABS!"), c.upgraded);
        const Value stash = Global(G::playerstash);
        EXPECT_EQ(CallBuiltin("ds_grid_width", {stash}).AsReal().d, 320);
        EXPECT_EQ(Text(CallBuiltin("ds_grid_get", {stash, 4, 0})), "thing");
        EXPECT_EQ(Text(CallBuiltin("ds_grid_get", {stash, 300, 0})), "");
    }
    // Line 1 alone: version 0, every stash conversion, 30 slots.
    stashFile("", false);
    CallScript("stashLoad");
    EXPECT_EQ(Global(G::playerstashsize).AsReal().d, 30);
    EXPECT_TRUE(Logged("Save version is pre 0.30 - updating item data to newer system"));

    // A save asks for the saves of the active players and loads back equal.
    Global(G::playerisactive).SetAt(0, 1);
    Global(G::playerisactive).SetAt(2, 1);
    Global(G::playerstashsize) = 250;
    CallScript("stashSave");
    EXPECT_EQ(Global(G::savechar).At(0).AsReal().d, 15);
    EXPECT_EQ(Global(G::savechar).At(1).AsReal().d, -1);
    EXPECT_EQ(Global(G::savechar).At(2).AsReal().d, 15);
    EXPECT_EQ(Lines(Bytes("save\\player.stash"))[1], "0.653");
    Global(G::playerstashsize) = 30;
    CallScript("stashLoad");
    EXPECT_EQ(Global(G::playerstashsize).AsReal().d, 250);

    // A damaged stash is kept aside; the stash in memory stays.
    Put("save\\player.stash", "not a grid\r\n0.653\r\n90 ");
    CallScript("stashLoad");
    EXPECT_FALSE(Exists("save\\player.stash"));
    EXPECT_EQ(Bytes("save\\player.stash.damaged"), "not a grid\r\n0.653\r\n90 ");
    EXPECT_EQ(Global(G::playerstashsize).AsReal().d, 250);
}

TEST_F(AreasSaveTest, GlobalDataIsReadOnceAndWrittenWithEverySave)
{
    // The fixture's start-up found no file.
    EXPECT_TRUE(Logged("UNABLE TO OPEN GLOBAL DATA½!!!"));
    EXPECT_EQ(MapReal(Global(G::globaldata), 295), 0);
    CallBuiltin("ds_map_set", {Global(G::globaldata), "anomaly", 1});
    CallBuiltin("ds_map_delete", {Global(G::globaldata), 0});
    CallScript("globalSave");
    EXPECT_EQ(LogMessages().front(), "saving GLOBAL DATA to file ID 1");
    CallScript("globalDataReset");
    CallScript("globalLoad");
    EXPECT_EQ(MapReal(Global(G::globaldata), "anomaly"), 1);
    EXPECT_TRUE(CallBuiltin("ds_map_find_value", {Global(G::globaldata), 0}).IsUndefined());

    Put("save\\global.dat", "::broken\r\n");
    CallScript("globalDataReset");
    CallScript("globalLoad");
    EXPECT_EQ(Bytes("save\\global.dat.damaged"), "::broken\r\n");
    EXPECT_FALSE(Exists("save\\global.dat"));
    EXPECT_EQ(MapReal(Global(G::globaldata), 295), 0);
}

TEST_F(AreasSaveTest, AFailedWriteKeepsTheOldFilesAndSaysSo)
{
    Character(0, "Ann", 2);
    Save(0);
    CallScript("stashSave");
    const std::string character = Bytes("save\\Ann.char");
    const std::string global = Bytes("save\\global.dat");
    const std::string stash = Bytes("save\\player.stash");
    Character(0, "Ann", 30);
    CallBuiltin("ds_map_set", {Global(G::globaldata), 295, 8});
    Global(G::playerstashsize) = 40;
    Global(G::playerisactive).SetAt(0, 1);
    Global(G::savechar).SetAt(0, -1);
    {
        WritesFail fail;
        Save(0);
        CallScript("stashSave");
    }
    EXPECT_EQ(Bytes("save\\Ann.char"), character);
    EXPECT_EQ(Bytes("save\\global.dat"), global);
    EXPECT_EQ(Bytes("save\\player.stash"), stash);
    EXPECT_TRUE(Logged("UNABLE TO SAVE CHARACTER Ann"));
    EXPECT_TRUE(Logged("UNABLE TO SAVE GLOBAL DATA½!!!"));
    EXPECT_TRUE(Logged("UNABLE TO SAVE STASH DATA"));
    EXPECT_EQ(Global(G::savechar).At(0).AsReal().d, -1);
    EXPECT_TRUE(NoTemporaryFiles());
}

TEST_F(AreasSaveTest, AHardcoreDeathRemovesTheCharacterAndRecordsTheGrave)
{
    Character(0, "Ann", 20, "X5");
    Save(0);
    Save(0);
    Character(1, "Anna", 8, "Y6");
    Save(1);
    Save(1);
    const std::string stash = Exists("save\\player.stash") ? Bytes("save\\player.stash") : "";
    EXPECT_EQ(CallScript("hardcoreCheckIfAlive", {"X5"}).AsReal().d, 1);
    Global(G::killer).SetAt(0, "Ann was killed by Trap#");
    CallScript("hardcoreKill", {0});
    EXPECT_FALSE(Exists("save\\Ann.char"));
    EXPECT_FALSE(Exists("save\\backups\\Ann.backup1"));
    EXPECT_TRUE(Exists("save\\Anna.char"));
    EXPECT_TRUE(Exists("save\\backups\\Anna.backup1"));
    EXPECT_TRUE(Logged("found file to delete.. Ann.char"));
    EXPECT_EQ(CallScript("hardcoreCheckIfAlive", {"X5"}).AsReal().d, 0);
    EXPECT_EQ(CallScript("hardcoreCheckIfAlive", {"never"}).AsReal().d, 1);
    const Value record = CallBuiltin("ds_list_create");
    CallBuiltin("ds_list_read", {record, Bytes("graveyard\\X5.grave").c_str()});
    ASSERT_EQ(CallBuiltin("ds_list_size", {record}).AsReal().d, 16);
    EXPECT_EQ(Text(CallBuiltin("ds_list_find_value", {record, 0})), "Ann");
    EXPECT_EQ(Text(CallBuiltin("ds_list_find_value", {record, 4})), "Ann was killed by Trap#");
    EXPECT_EQ(Text(CallBuiltin("ds_list_find_value", {record, 8})), "X5");

    // After a restart the graveyard file brings the id back.
    CallBuiltin("ds_list_clear", {Global(G::GRAVEYARD)});
    CallScript("hardcoreDataLoad");
    EXPECT_EQ(CallScript("hardcoreCheckIfAlive", {"X5"}).AsReal().d, 0);
    EXPECT_EQ(Exists("save\\player.stash") ? Bytes("save\\player.stash") : "", stash);
}

TEST_F(AreasSaveTest, TheStartUpConversionLoadsAndSavesEveryCharacter)
{
    CallScript("startupCheck0640");
    EXPECT_EQ(Lines(Bytes("log 0.64.0.txt")),
              (std::vector<std::string>{"[STARTUP CHECKS] ======== CONVERTING ALL SAVE FILES FROM OLD TO NEW FORMAT",
                                        "[STARTUP CHECKS] ======== STARTUP FILE CONVERSION OF 0.64.0 ENDED", ""}));
    Character(0, "Ann", 6);
    Save(0);
    Put("save\\Bad.char", "");
    // An old character: its conversion asks for a save that the direct save
    // makes needless.
    std::vector<std::string> lines = Lines(Bytes("save\\Ann.char"));
    const Value stats = Map();
    CallBuiltin("ds_map_read", {stats, lines[7].c_str()});
    CallBuiltin("ds_map_set", {stats, 99, 0.64});
    lines[7] = Text(CallBuiltin("ds_map_write", {stats}));
    std::string bytes;
    for (size_t i = 0; i < lines.size(); ++i) bytes += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
    Put("save\\Ann.char", bytes);
    CallScript("startupCheck0640");
    const std::vector<std::string> report = Lines(Bytes("log 0.64.0.txt"));
    ASSERT_EQ(report.size(), 7u);
    EXPECT_EQ(report[0], "[STARTUP CHECKS] ======== CONVERTING ALL SAVE FILES FROM OLD TO NEW FORMAT");
    EXPECT_EQ(report[5], "[STARTUP CHECKS] ======== STARTUP FILE CONVERSION OF 0.64.0 ENDED");
    for (int i : {1, 3}) {
        const bool ann = report[i] == "[STARTUP CHECKS] ======== ATTEMPTING TO CONVERT Ann.char";
        EXPECT_TRUE(ann || report[i] == "[STARTUP CHECKS] ======== ATTEMPTING TO CONVERT Bad.char");
        EXPECT_EQ(report[i + 1], ann ? "[STARTUP CHECKS] ======== CONVERSION SUCCESS!"
                                     : "[STARTUP CHECKS] ======== CHAR LOAD OPERATION FAILED!");
    }
    const Value saved = Map();
    CallBuiltin("ds_map_read", {saved, Lines(Bytes("save\\Ann.char"))[7].c_str()});
    EXPECT_DOUBLE_EQ(MapReal(saved, 99), 0.653);
    EXPECT_EQ(Global(G::savechar).At(0).AsReal().d, -1);
    EXPECT_EQ(Bytes("save\\Bad.char"), "");
}

TEST_F(AreasSaveTest, TheDungeonCacheBringsAnAreaBackWithinItsSession)
{
    Global(G::sessionID) = "1712";
    Global(G::anomalySessionID) = "A99";
    Global(G::wxoffset) = 0;
    Global(G::wyoffset) = 0;
    EXPECT_EQ(CallScript("dungeonLoad", {2}).AsReal().d, 0);
    EXPECT_EQ(LogMessages().front(), "== REQUESTED DUNGEON FILE NOT FOUND, ENDING OPERATION, FRESH DUNGEON CONTENT "
                                     "WILL BE GENERATED INSTEAD ==");
    EXPECT_EQ(Global(G::dungeonloadedfromfile).AsReal().d, 0);

    CObjectInstance* chest = Create("obj_chest_temple", 100, 50);
    Var(chest, I::open) = 1;
    Var(chest, I::trap) = 1;
    CObjectInstance* loot = Create("LOOT", 30, 40);
    const Value item = Map();
    CallBuiltin("ds_map_set", {item, "id", 77});
    Var(loot, I::data) = item;
    Var(loot, I::name) = "Sword";
    CallScript("dungeonSave", {2});
    EXPECT_EQ(LogMessages().front(), "== DUNGEON SAVED SUCCESSFULLY ==");
    const std::vector<std::string> lines = Lines(Bytes("temp\\2.dun"));
    ASSERT_EQ(lines.size(), 19u);   // 18 lines and the last line end
    EXPECT_EQ(lines[0], "1712");

    Command_DestroyInstance(chest);
    Command_DestroyInstance(loot);
    Global(G::wxoffset) = 64;
    Global(G::wyoffset) = 32;
    EXPECT_EQ(CallScript("dungeonLoad", {2}).AsReal().d, 1);
    EXPECT_EQ(Global(G::dungeonloadedfromfile).AsReal().d, 1);
    // The first instance of exactly that object.
    auto first = [&](int object) -> CObjectInstance* {
        for (int k = 0;; ++k) {
            CObjectInstance* inst = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {obj::LOOT, k}).AsReal()));
            if (inst == nullptr) return nullptr;
            if (Builtin(inst, qvx::B::object_index).AsReal().d == object) return inst;
        }
    };
    CObjectInstance* back = first(obj::obj_chest_temple);
    CObjectInstance* backLoot = first(obj::LOOT);
    EXPECT_EQ(CallBuiltin("instance_number", {obj::LOOT}).AsReal().d, 2);   // the chest descends from LOOT
    ASSERT_NE(back, nullptr);
    ASSERT_NE(backLoot, nullptr);
    EXPECT_EQ(Builtin(back, qvx::B::x).AsReal().d, 164);
    EXPECT_EQ(Builtin(back, qvx::B::y).AsReal().d, 82);
    EXPECT_EQ(Var(back, I::open).AsReal().d, 1);
    EXPECT_EQ(Builtin(back, qvx::B::image_index).AsReal().d, 1);
    EXPECT_EQ(Text(Var(backLoot, I::name)), "Sword");
    EXPECT_EQ(MapReal(Var(backLoot, I::data), "id"), 77);

    // Another session's file is stale; a reset makes it so too.
    Global(G::sessionID) = "1812";
    EXPECT_EQ(CallScript("dungeonLoad", {2}).AsReal().d, 0);
    EXPECT_EQ(LogMessages().front(), "SESSION ID IN FILE: 1712 --- SESSION ID IN MEMORY: 1812");
    CallScript("dungeonReset", {3});
    EXPECT_EQ(Bytes("temp\\3.dun"), "0000000");
    // Area 1 is never cached; 997 keeps its loot alone.
    CallScript("dungeonSave", {1});
    EXPECT_FALSE(Exists("temp\\1.dun"));
    CallScript("dungeonSave", {997});
    EXPECT_EQ(Lines(Bytes("temp\\997.dun")).size(), 5u);
    Global(G::anomalySave) = 1;
    CallScript("dungeonSave", {1007});
    EXPECT_EQ(Lines(Bytes("temp\\1007.dun"))[0], "A99");
    Put("temp\\notes.txt", "x");
    CallScript("dungeonClearTemp");
    EXPECT_FALSE(Exists("temp\\2.dun"));
    EXPECT_FALSE(Exists("temp\\997.dun"));
    EXPECT_TRUE(Exists("temp\\notes.txt"));
    EXPECT_TRUE(NoTemporaryFiles());
}

TEST_F(AreasSaveTest, MonstersAndLocksComeBackAsTheyWereLeft)
{
    Global(G::sessionID) = "1712";
    Global(G::wxoffset) = 0;
    Global(G::wyoffset) = 0;
    CObjectInstance* zombie = Create("obj_zombie", 200, 120);
    Var(zombie, I::name) = "Grub";
    Var(zombie, I::ischampion) = 1;
    Var(zombie, I::hp) = 25;
    Var(zombie, I::maxhp) = 100;
    for (int k = 0; k < 17; ++k) Var(zombie, I::myMod).SetAt(k, k < 2 ? 5 + k : 9);
    CObjectInstance* dead = Create("obj_skeleton", 10, 10);
    Var(dead, I::death) = 1;
    CObjectInstance* vine = Create("obj_forest_vinelock", 50, 50);
    CObjectInstance* door = Create("obj_castle_doorlock", 80, 60);
    Var(door, I::ID) = 4;
    CallScript("dungeonSave", {2});
    // Rows 15 on hold at most 15 mods.
    const std::vector<std::string> lines = Lines(Bytes("temp\\2.dun"));
    const Value monsters = CallBuiltin("ds_grid_create", {1, 1});
    CallBuiltin("ds_grid_read", {monsters, lines[12].c_str()});
    EXPECT_EQ(CallBuiltin("ds_grid_width", {monsters}).AsReal().d, 1);   // the dead one is left out
    EXPECT_EQ(CallBuiltin("ds_grid_get", {monsters, 0, 6}).AsReal().d, 0.25);
    EXPECT_EQ(CallBuiltin("ds_grid_get", {monsters, 0, 29}).AsReal().d, 9);
    const Value locks = CallBuiltin("ds_grid_create", {1, 1});
    CallBuiltin("ds_grid_read", {locks, lines[14].c_str()});
    EXPECT_EQ(CallBuiltin("ds_grid_width", {locks}).AsReal().d, 1);   // no vine lock
    EXPECT_EQ(CallBuiltin("ds_grid_get", {locks, 0, 0}).AsReal().d, obj::obj_castle_doorlock);

    for (CObjectInstance* inst : {zombie, dead, vine, door}) Command_DestroyInstance(inst);
    qvx::Seam_Reset();
    ASSERT_EQ(CallScript("dungeonLoad", {2}).AsReal().d, 1);
    CObjectInstance* back = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {obj::obj_zombie, 0}).AsReal()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(CallBuiltin("instance_number", {obj::obj_skeleton}).AsReal().d, 0);
    EXPECT_EQ(Text(Var(back, I::name)), "Grub");
    EXPECT_EQ(Var(back, I::ischampion).AsReal().d, 1);
    // A champion loses the burst affix of its kind, then gets the saved ones.
    std::vector<double> mods;
    for (int slot = 0; slot < 16; ++slot)
        if (Var(back, I::myMod).At(slot).AsReal().d > 0.5) mods.push_back(Var(back, I::myMod).At(slot).AsReal().d);
    // The kind's own mod (Undead) comes back first, then each saved mod once.
    EXPECT_EQ(mods, (std::vector<double>{61, 5, 6, 9}));
    CObjectInstance* lock =
        Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {obj::obj_castle_doorlock, 0}).AsReal()));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(Var(lock, I::ID).AsReal().d, 4);
    EXPECT_EQ(CallBuiltin("instance_number", {obj::obj_forest_vinelock}).AsReal().d, 0);
}
