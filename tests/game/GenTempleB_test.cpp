// The temple generators of the hallways, dormitories, hall of learning,
// single chambers, bosses, storage, tunnels, forgotten chambers and chamber
// of prayers, run on the stand-in templates: every area connects, one seed
// gives one area, and each area's own portals, objects and numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Files/Graphics/GraphicsTestUtil.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Code/Code_Function.h"
#include "game/FloodFill.h"
#include "game/GenTempleSpy.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;

namespace {

struct GenTempleBArea {
    const char* script;
    double area;
};

const GenTempleBArea kGenTempleBAreas[] = {
    {"areaGenTempleHallways", 105},         {"areaGenTempleDorms", 8},
    {"areaGenTempleHallofLearning", 101},   {"areaGenTempleSealedChamber", 12},
    {"areaGenTempleDormStorage", 16},       {"areaGenTempleTheLyceum", 100},
    {"areaGenTempleChamberofHealing", 102}, {"areaGenTempleOfferingChamber", 103},
    {"areaGenTempleChamberofMeditation", 104}, {"areaGenTempleHalfboss", 5},
    {"areaGenTempleChamberofPrayers", 6},   {"areaGenTempleBigboss", 7},
    {"areaGenTempleStorage", 10},           {"areaGenTempleTunnels", 13},
    {"areaGenTempleForgottenChambers", 17}, {"areaGenTempleChamberofIni", 11},
    {"areaGenTemplePrayerChamber", 19},     {"areaGenTempleCeremonyChamber", 18},
};

// Destroys every instance but the one that runs the generators.
struct GenTempleBClear : qvx::Script {
    using Script::Script;
    Value Run()
    {
        CObjectInstance* keep = self;
        std::vector<CObjectInstance*> doomed;
        QVX_WITH(-3)   // all
        {
            if (self != keep) doomed.push_back(self);
        }
        for (CObjectInstance* inst : doomed) Command_DestroyInstance(inst);
        return 0;
    }
};

} // namespace

class GenTempleBTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
        // The templates are read by drawing them: a pixel device comes
        // before the load, which makes the textures.
        GraphicsTest_OpenPixelDevice(64, 64, &window);
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(StartStandIn());
        caller = Command_CreateInstance(obj::obj_player, 0, 0);
        ASSERT_NE(caller, nullptr);
        StartLog();
        CallScript("genIni");
        Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {1, 1});
        Global(G::MAP) = CallBuiltin("ds_grid_create", {1, 1});
        Global(G::dundir) = "temp\\";
        Global(G::sessionID) = "4242";
        Global(G::gamemode) = 1;
        Global(G::monsterspawns) = 0;
        Global(G::eliterate) = 0;
        Global(G::championrate) = 0;
        Global(G::monsterlevel) = 0;
        Global(G::d_elite) = 1;
        Global(G::d_champ) = 1;
        Global(G::monstervalue) = CallBuiltin("ds_map_create");
        Global(G::monsterlist) = CallBuiltin("ds_list_create");
        Global(G::rarespawns) = CallBuiltin("ds_list_create");
        qvx::Seam_Reset();
    }

    void TearDown() override
    {
        GameHarnessTest::TearDown();
        if (window != nullptr) GraphicsTest_ClosePixelDevice(window);
    }

    HWND window = nullptr;
    std::vector<Value> made;

    // The area build's stage before the generator: the crop offsets, the
    // spawn cell and fresh marker lists; then the seed and the generator.
    void Generate(const GenTempleBArea& a, double seed)
    {
        GameHarness::RunAs<GenTempleBClear>(caller);
        CallBuiltin("ds_list_clear", {Global(G::debug_log)});
        Global(G::worldlocation) = a.area;
        Global(G::wxoffset) = 0;
        Global(G::wyoffset) = 0;
        Global(G::spawnx) = 0;
        Global(G::spawny) = 0;
        Global(G::setspawn) = 0;
        // The lists of the run before go (the area build destroys them).
        for (const Value& old : made) CallBuiltin("ds_list_destroy", {old});
        made.clear();
        for (I::InstanceSlot s : kLists) {
            made.push_back(CallBuiltin("ds_list_create"));
            Var(caller, s) = made.back();
        }
        CallBuiltin("random_set_seed", {seed});
        CallScript(a.script);
    }

    static constexpr I::InstanceSlot kLists[] = {
        I::breakpos,  I::chestpos,   I::shrinepos,     I::trappos,      I::lightpos,
        I::secretpos, I::altareapos, I::portalpos,     I::waypointpos,  I::connectionpos,
        I::detailpos, I::monsterspawnpos, I::puzzlepos,
    };

    int Width(const char* grid) { return qvx::ToInt(CallBuiltin("ds_grid_width", {Global(Slot(grid))}).AsReal()); }
    int Height(const char* grid) { return qvx::ToInt(CallBuiltin("ds_grid_height", {Global(Slot(grid))}).AsReal()); }
    static G::GlobalSlot Slot(const char* grid) { return std::string(grid) == "MAP" ? G::MAP : G::DUNGEON; }
    double Cell(const char* grid, int x, int y)
    {
        return DsGrid_CellAddress(qvx::ToInt(Global(Slot(grid)).AsReal()), x, y)->real;
    }
    std::vector<double> Cells(const char* grid)
    {
        std::vector<double> out;
        for (int y = 0; y < Height(grid); ++y)
            for (int x = 0; x < Width(grid); ++x) out.push_back(Cell(grid, x, y));
        return out;
    }
    bool Walkable(int x, int y)
    {
        if (x < 0 || y < 0 || x >= Width("DUNGEON") || y >= Height("DUNGEON")) return false;
        const double v = Cell("DUNGEON", x, y);
        return v >= 1 && v <= 9;
    }

    // Instances of exactly this object (not its descendants).
    std::vector<CObjectInstance*> Exactly(int object)
    {
        std::vector<CObjectInstance*> out;
        const int n = qvx::ToInt(CallBuiltin("instance_number", {object}).AsReal());
        for (int k = 0; k < n; ++k) {
            CObjectInstance* inst = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {object, k}).AsReal()));
            if (inst != nullptr && Builtin(inst, qvx::B::object_index).AsReal().d == object) out.push_back(inst);
        }
        return out;
    }
    std::vector<double> Goals()
    {
        std::vector<double> out;
        for (CObjectInstance* p : Exactly(obj::obj_portal)) out.push_back(Var(p, I::goal).AsReal().d);
        std::sort(out.begin(), out.end());
        return out;
    }
    double X(CObjectInstance* i) { return Builtin(i, qvx::B::x).AsReal().d; }
    double Y(CObjectInstance* i) { return Builtin(i, qvx::B::y).AsReal().d; }

    bool Logged(const std::string& line)
    {
        const std::vector<std::string> log = LogMessages();
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    // The walkable cells that a flood fill from the start cell does not
    // reach, and the number of walkable cells.
    std::pair<int, int> Unreached(int sx, int sy)
    {
        const int w = Width("DUNGEON"), h = Height("DUNGEON");
        const auto [reached, total] =
            FloodFillReach(w, h, sx, sy, [&](int x, int y) { return Walkable(x, y); });
        return {total - reached, total};
    }

    // Where the player arrives: the spawn cell when a template set one, else
    // the floor beside the entry portal.
    std::pair<int, int> Arrival()
    {
        if (Global(G::setspawn).AsReal().d == 1)
            return {qvx::ToInt(Global(G::spawnx).AsReal()), qvx::ToInt(Global(G::spawny).AsReal())};
        for (CObjectInstance* p : Exactly(obj::obj_portal)) {
            const int x = int(X(p)) / 32, y = int(Y(p)) / 32;
            for (int dy : {0, -1, 1})
                if (Walkable(x, y + dy)) return {x, y + dy};
        }
        return {-1, -1};
    }
};

// For seeds 1 to 20 every area's walkable cells all connect to where the
// player arrives, the run ends with its closing line and gives an entry.
// A build takes about half a second, so the suite runs seeds 1 and 2;
// GENTEMPLEB_ALL_SEEDS=1 runs all twenty.
TEST_F(GenTempleBTest, EveryAreaConnectsForTwentySeeds)
{
    const double last = std::getenv("GENTEMPLEB_ALL_SEEDS") != nullptr ? 20 : 2;
    for (const GenTempleBArea& a : kGenTempleBAreas)
        for (double seed = 1; seed <= last; ++seed) {
            SCOPED_TRACE(testing::Message() << a.script << " seed " << seed);
            Generate(a, seed);
            ASSERT_FALSE(LogMessages().empty());
            EXPECT_EQ(LogMessages().front(), "==== FINISHED GEN ====");
            EXPECT_TRUE(Logged("==== SPAWNING OBJECTS ===="));
            EXPECT_FALSE(Exactly(obj::obj_portal).empty()) << "no portal";
            const auto [sx, sy] = Arrival();
            ASSERT_TRUE(Walkable(sx, sy)) << "arrival " << sx << ", " << sy;
            const auto [unreached, total] = Unreached(sx, sy);
            EXPECT_EQ(unreached, 0) << "of " << total << " walkable cells";
        }
}

// The same id and seed give the same cells and blocks; another seed of a
// grown area does not.
TEST_F(GenTempleBTest, OneSeedGivesOneArea)
{
    for (const GenTempleBArea& a : kGenTempleBAreas) {
        SCOPED_TRACE(a.script);
        Generate(a, 7);
        const std::vector<double> cells = Cells("DUNGEON"), blocks = Cells("MAP");
        Generate(a, 7);
        EXPECT_EQ(Cells("DUNGEON"), cells);
        EXPECT_EQ(Cells("MAP"), blocks);
    }
    Generate(kGenTempleBAreas[0], 7);
    const std::vector<double> hallways = Cells("DUNGEON");
    Generate(kGenTempleBAreas[0], 8);
    EXPECT_NE(Cells("DUNGEON"), hallways);
}

// A restored area is rebuilt cell for cell but populates nothing itself
// (its objects come back from the cache), and still closes its run: the
// hallways, whose headmistress a fresh run places by the entry, and the
// chamber of prayers, whose apprentice a fresh run places by the entry back
// to the tunnels.
TEST_F(GenTempleBTest, ARestoredAreaMakesNothingOfItsOwn)
{
    const struct {
        GenTempleBArea area;
        int npc;
        const char* npcLine;   // nullptr: none
        const char* closing;
    } cases[] = {
        {{"areaGenTempleHallways", 105}, obj::npc_headmistress, "Trying to spawn NPC near entry",
         "==== CLEARING MEMORY ===="},
        {{"areaGenTempleChamberofPrayers", 6}, obj::npc_apprentice_of_life, nullptr, "==== CLEARING RAM ===="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area.script);
        Generate(c.area, 3);
        const std::vector<double> cells = Cells("DUNGEON");
        ASSERT_EQ(Exactly(c.npc).size(), 1u);
        CallScript("dungeonSave", {c.area.area});
        GameHarness::RunAs<GenTempleBClear>(caller);
        Generate(c.area, 3);
        EXPECT_EQ(Cells("DUNGEON"), cells);
        EXPECT_FALSE(Logged("==== SPAWNING OBJECTS ===="));
        if (c.npcLine != nullptr) {
            EXPECT_FALSE(Logged(c.npcLine));
        }
        EXPECT_EQ(LogMessages()[0], "==== FINISHED GEN ====");
        EXPECT_EQ(LogMessages()[1], c.closing);
    }
    // The hallways still lay their corridor and rooms from the seed.
    Generate(kGenTempleBAreas[0], 3);
    EXPECT_TRUE(Logged("==== BUILDING CORRIDOR ===="));
    EXPECT_TRUE(Logged("==== ADDING ROOMS ===="));
}

// The hallways' corridor ends with the room counter at 12, 13 or 14: every
// stamp of the corridor, fitting or not, uses one room number after the
// start room's 1. The highest door number left in MAP is below it (a
// stamp off the grid or a junction whose sides are all taken leaves none).
// The entry back to the lower halls gets the headmistress.
TEST_F(GenTempleBTest, HallwaysCorridorAndHeadmistress)
{
    for (double seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        GenTempleSpy::Start();
        Generate(kGenTempleBAreas[0], seed);
        const int corridor = GenTempleSpy::LogAt("==== BUILDING CORRIDOR ====");
        const int rooms = GenTempleSpy::LogAt("==== ADDING ROOMS ====", corridor);
        ASSERT_GE(corridor, 0);
        ASSERT_GT(rooms, corridor);
        const int counter = 2 + GenTempleSpy::CountKind('P', corridor, rooms);
        EXPECT_TRUE(counter >= 12 && counter <= 14) << counter;
        double last = 0;
        for (double v : Cells("MAP"))
            if (v < 999) last = std::max(last, v);
        EXPECT_LT(last, counter);

        std::vector<CObjectInstance*> entries;
        for (CObjectInstance* p : Exactly(obj::obj_portal))
            if (Var(p, I::goal).AsReal().d == 3) entries.push_back(p);
        const std::vector<CObjectInstance*> npcs = Exactly(obj::npc_headmistress);
        ASSERT_EQ(npcs.size(), entries.size());
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(X(npcs[0]), X(entries[0]) + 16);
        EXPECT_EQ(Y(npcs[0]), Y(entries[0]) - 72);
        EXPECT_EQ(Goals(), (std::vector<double>{3, 100, 101, 104}));
    }
}

namespace {

double g_GenTempleBKeepX = 0, g_GenTempleBKeepY = 0;

// Leaves only the portal marker at (g_GenTempleBKeepX, g_GenTempleBKeepY).
struct GenTempleBOneMarker : qvx::Script {
    using Script::Script;
    Value Run()
    {
        const Value list = Self(I::portalpos).Get();
        for (qvx::Real i = Call(qvx::F::ds_list_size, {list}).AsReal() - 2; i >= 0; i -= 2) {
            const double x = Call(qvx::F::ds_list_find_value, {list, i}).AsReal().d;
            const double y = Call(qvx::F::ds_list_find_value, {list, i + 1}).AsReal().d;
            if (std::floor(x) == g_GenTempleBKeepX && std::floor(y) == g_GenTempleBKeepY) continue;
            Call(qvx::F::ds_list_delete, {list, i});
            Call(qvx::F::ds_list_delete, {list, i});
        }
        return 0;
    }
};

BuiltinFunction g_GenTempleBOpenRead = nullptr;

// The cache look-up of a generator comes after its walls and before its
// portals: there the area is left with one portal marker.
void GenTempleBOpenReadOneMarker(ScriptValue* r, CObjectInstance* self, CObjectInstance* other, int argc,
                                 ScriptValue* args)
{
    GameHarness::RunAs<GenTempleBOneMarker>(self);
    g_GenTempleBOpenRead(r, self, other, argc, args);
}

} // namespace

// The Lyceum makes its exit before its entry: with one portal marker that
// suits both (the one its exit takes in a full run) it gets the exit to the
// upper halls and no entry.
TEST_F(GenTempleBTest, TheLyceumWithOneMarkerGetsItsExitOnly)
{
    const GenTempleBArea lyceum = {"areaGenTempleTheLyceum", 100};
    Generate(lyceum, 5);
    ASSERT_EQ(Goals(), (std::vector<double>{4, 105}));
    for (CObjectInstance* p : Exactly(obj::obj_portal))
        if (Var(p, I::goal).AsReal().d == 4) {
            g_GenTempleBKeepX = std::floor(X(p) / 32);
            g_GenTempleBKeepY = std::floor(Y(p) / 32);
        }
    int32_t id = -1;
    ASSERT_TRUE(Function_FindId("file_text_open_read", &id));
    g_GenTempleBOpenRead = g_BuiltinFunctions[id].handler;
    Function_Replace("file_text_open_read", GenTempleBOpenReadOneMarker);
    Generate(lyceum, 5);
    EXPECT_EQ(Goals(), std::vector<double>{4});
    EXPECT_TRUE(Logged("==== SPAWNING OBJECTS ===="));
}

// The portals of each area lead where they should.
TEST_F(GenTempleBTest, EachAreaLeadsWhereItShould)
{
    const std::pair<const char*, std::vector<double>> cases[] = {
        {"areaGenTempleDorms", {3, 16}},          {"areaGenTempleHallofLearning", {105}},
        {"areaGenTempleSealedChamber", {3}},      {"areaGenTempleDormStorage", {8}},
        {"areaGenTempleTheLyceum", {4, 105}},     {"areaGenTempleChamberofHealing", {4}},
        {"areaGenTempleOfferingChamber", {4}},    {"areaGenTempleChamberofMeditation", {105}},
        {"areaGenTempleHalfboss", {4}},           {"areaGenTempleChamberofPrayers", {7, 11, 13, 18, 19}},
        {"areaGenTempleBigboss", {6}},            {"areaGenTempleStorage", {4, 4}},
        {"areaGenTempleTunnels", {5, 6, 17}},     {"areaGenTempleForgottenChambers", {13, 13}},
        {"areaGenTempleChamberofIni", {6}},       {"areaGenTemplePrayerChamber", {6}},
        {"areaGenTempleCeremonyChamber", {6}},
    };
    for (const auto& [script, goals] : cases) {
        SCOPED_TRACE(script);
        for (const GenTempleBArea& a : kGenTempleBAreas)
            if (std::string(a.script) == script) Generate(a, 5);
        EXPECT_EQ(Goals(), goals);
    }
}

// The half-boss area keeps no breakable, locks its doorway, puts the
// trigger in the hall and has only its entry door back to the halls.
TEST_F(GenTempleBTest, HalfbossAndBigbossRooms)
{
    Generate({"areaGenTempleHalfboss", 5}, 1);
    EXPECT_TRUE(Exactly(obj::obj_temple_treasure).empty());
    EXPECT_EQ(Exactly(obj::obj_temple_doorlock).size(), 1u);
    EXPECT_EQ(Exactly(obj::trigger_boss1).size(), 1u);
    EXPECT_EQ(Exactly(obj::obj_waypoint).size(), 1u);
    ASSERT_EQ(Exactly(obj::obj_portal).size(), 1u);
    EXPECT_EQ(Cell("DUNGEON", int(X(Exactly(obj::obj_portal)[0])) / 32, int(Y(Exactly(obj::obj_portal)[0])) / 32),
              10);   // a door in the wall

    Generate({"areaGenTempleBigboss", 7}, 1);
    const std::vector<CObjectInstance*> doors = Exactly(obj::obj_portal);
    const std::vector<CObjectInstance*> triggers = Exactly(obj::trigger_bigboss1);
    ASSERT_EQ(doors.size(), 1u);
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(X(triggers[0]), X(doors[0]));
    EXPECT_EQ(Y(triggers[0]), Y(doors[0]) - 448);
    EXPECT_TRUE(Walkable(int(X(triggers[0])) / 32, int(Y(triggers[0])) / 32));
    EXPECT_TRUE(Exactly(obj::obj_temple_treasure).empty());
}

// The chamber of prayers' start room stands on block (62, 60) or (60, 60):
// its floor portal, the entry back to the tunnels, shows where; the
// apprentice stands by it.
TEST_F(GenTempleBTest, ChamberOfPrayersStartsBesideTheCentreBlock)
{
    bool seen[2] = {false, false};
    for (double seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Generate({"areaGenTempleChamberofPrayers", 6}, seed);
        EXPECT_TRUE(Logged("==== TEMPLE >HALL OF PRAYERS< GENERATION BEGIN ===="));
        CObjectInstance* entry = nullptr;
        for (CObjectInstance* p : Exactly(obj::obj_portal))
            if (Var(p, I::goal).AsReal().d == 13) entry = p;
        ASSERT_NE(entry, nullptr);
        const double cx = std::floor(X(entry) / 32) + Global(G::wxoffset).AsReal().d;
        const double cy = std::floor(Y(entry) / 32) + Global(G::wyoffset).AsReal().d;
        EXPECT_EQ(cy, 60 * 8 + 12);
        EXPECT_TRUE(cx == 62 * 8 + 12 || cx == 60 * 8 + 12) << cx;
        seen[cx == 60 * 8 + 12] = true;
        EXPECT_EQ(Exactly(obj::npc_apprentice_of_life).size(), 1u);
        EXPECT_LE(Exactly(obj::obj_waypoint).size(), 1u);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

// The tunnels and the forgotten chambers use the second temple tile set;
// the storage and forgotten chambers label their far portal as the return.
TEST_F(GenTempleBTest, NetworksTileSetAndReturnPortal)
{
    Generate({"areaGenTempleTunnels", 13}, 2);
    EXPECT_EQ(Global(G::area_tileset).AsReal().d, 25);
    EXPECT_EQ(Exactly(obj::obj_waypoint).size(), 1u);
    for (const GenTempleBArea a : {GenTempleBArea{"areaGenTempleStorage", 10},
                                   GenTempleBArea{"areaGenTempleForgottenChambers", 17}}) {
        SCOPED_TRACE(a.script);
        Generate(a, 2);
        int returns = 0;
        for (CObjectInstance* p : Exactly(obj::obj_portal))
            if (Var(p, I::returnportal).AsReal().d == 1) {
                ++returns;
                EXPECT_EQ(Builtin(p, qvx::B::sprite_index).AsReal().d, qvx::ids::sprite::spr_portal_return_open);
                EXPECT_EQ(std::string(CallBuiltin("string", {Var(p, I::txt).Get()}).Text()), "Return Portal");
            }
        EXPECT_EQ(returns, 1);
    }
}
