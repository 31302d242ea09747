// Filling a laid-out area: generator-placed instances, the marker spawner,
// enemy squads, chests and puzzles, on the game's own objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Instance.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;

namespace {

// The objects a test spawn table names: plain objects without handlers.
constexpr int kPlacedBreakable = obj::obj_shrine_ayeela;
constexpr int kPlacedShrine = obj::obj_shrine_elven;
constexpr int kPlacedWaypoint = obj::obj_waypoint;

} // namespace

class AreasPopulationTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
        ASSERT_TRUE(StartStandIn());
        caller = Command_CreateInstance(obj::obj_player, 0, 0);
        ASSERT_NE(caller, nullptr);
        StartLog();
        // A 40 x 30 area of floor, the crop offsets 0, every kind switched off.
        Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {40, 30});
        CallBuiltin("ds_grid_clear", {Global(G::DUNGEON), 1});
        Global(G::wxoffset) = 0;
        Global(G::wyoffset) = 0;
        Global(G::worldlocation) = 500;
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
        for (I::InstanceSlot s : kLists) Var(caller, s) = CallBuiltin("ds_list_create");
        for (int k = 0; k < 8; ++k) Var(caller, I::spawnObject).SetAt(k, Value(-4.0));
        qvx::Seam_Reset();
    }

    static constexpr I::InstanceSlot kLists[] = {I::breakpos, I::chestpos,  I::shrinepos,       I::trappos,
                                                 I::lightpos, I::secretpos, I::waypointpos,     I::detailpos,
                                                 I::puzzlepos, I::portalpos, I::monsterspawnpos};

    void SetCell(int x, int y, double v) { CallBuiltin("ds_grid_set", {Global(G::DUNGEON), x, y, v}); }
    void Markers(I::InstanceSlot list, std::initializer_list<double> cells)
    {
        for (double c : cells) CallBuiltin("ds_list_add", {Var(caller, list).Get(), c});
    }
    double Size(I::InstanceSlot list) { return CallBuiltin("ds_list_size", {Var(caller, list).Get()}).AsReal().d; }
    double Count(int object) { return CallBuiltin("instance_number", {object}).AsReal().d; }
    // The newest instance of the object.
    CObjectInstance* Find(int object)
    {
        CObjectInstance* newest = nullptr;
        for (int n = 0; n < qvx::ToInt(Count(object)); ++n) {
            const Value id = CallBuiltin("instance_find", {object, n});
            CObjectInstance* inst = Instance_Find(qvx::ToInt(id.AsReal()));
            if (inst != nullptr && (newest == nullptr || inst->id > newest->id)) newest = inst;
        }
        return newest;
    }
    void Build(std::initializer_list<double> quotas, double xoff = 0, double yoff = 0)
    {
        std::vector<Value> args{xoff, yoff};
        for (double q : quotas) args.emplace_back(q);
        while (args.size() < 10) args.emplace_back(0.0);
        RunBuild(args);
    }
    void RunBuild(const std::vector<Value>& a)
    {
        CallScript("areaBuild", {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]});
    }
    double X(CObjectInstance* inst) { return Builtin(inst, qvx::B::x).AsReal().d; }
    double Y(CObjectInstance* inst) { return Builtin(inst, qvx::B::y).AsReal().d; }
    // The area's monster count in the area data store.
    double AreaMonsters()
    {
        return CallBuiltin("ds_map_find_value", {Global(G::areaData).Get(), "monsters500"}).AsReal().d;
    }
};

TEST_F(AreasPopulationTest, KeptMarkersOnFloorCellsBecomeTheirObjectsAtTheCropOffsets)
{
    Var(caller, I::spawnObject).SetAt(0, Value(double(kPlacedBreakable)));
    Markers(I::breakpos, {12, 9});
    Build({100}, 4, 2);
    ASSERT_EQ(Count(kPlacedBreakable), 1);
    EXPECT_EQ(X(Find(kPlacedBreakable)), 256);
    EXPECT_EQ(Y(Find(kPlacedBreakable)), 224);
    EXPECT_EQ(Size(I::breakpos), 0);
    EXPECT_EQ(Var(caller, I::rate).AsReal().d, 0);   // the last list's rate: the detail rate
}

TEST_F(AreasPopulationTest, QuotasKeepTheWholeNumberOfMarkersBelowTheRateOrCount)
{
    Var(caller, I::spawnObject).SetAt(0, Value(double(kPlacedBreakable)));
    Var(caller, I::spawnObject).SetAt(2, Value(double(kPlacedShrine)));
    Markers(I::breakpos, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5});
    Markers(I::shrinepos, {6, 6, 7, 7});
    // Three trap markers at rate 40 with traps switched off: one stays listed.
    Markers(I::trappos, {8, 8, 9, 9, 10, 10});
    // One light marker at rate 90: none.
    Markers(I::lightpos, {11, 11});
    Build({80, 99, 3, 40, 90});
    EXPECT_EQ(Count(kPlacedBreakable), 4);
    EXPECT_EQ(Count(kPlacedShrine), 2);
    EXPECT_EQ(Size(I::trappos), 2);
    EXPECT_EQ(Size(I::lightpos), 0);
    EXPECT_EQ(Var(caller, I::shrinerate).AsReal().d, 3);
}

TEST_F(AreasPopulationTest, MarkersOnWallVoidOrOffTheGridCreateNothingAndLeaveTheirList)
{
    Var(caller, I::spawnObject).SetAt(7, Value(double(kPlacedBreakable)));
    for (double v : {0.0, 10.0, 12.0, 14.0}) {
        SetCell(3, 3, v);
        Markers(I::detailpos, {3, 3, 100, 3, 3, -5});
        Build({0, 0, 0, 0, 0, 0, 0, 100});
        EXPECT_EQ(Count(kPlacedBreakable), 0) << v;
        EXPECT_EQ(Size(I::detailpos), 0) << v;
    }
    SetCell(3, 3, 9);   // the highest floor kind
    Markers(I::detailpos, {3, 3});
    Build({0, 0, 0, 0, 0, 0, 0, 100});
    EXPECT_EQ(Count(kPlacedBreakable), 1);
}

TEST_F(AreasPopulationTest, WaypointsStandBeforeTheEnemiesKeepTheirDistance)
{
    Var(caller, I::spawnObject).SetAt(6, Value(double(kPlacedWaypoint)));
    Markers(I::waypointpos, {5, 5});
    Markers(I::monsterspawnpos, {6, 6, 20, 20});
    Global(G::monsterspawns) = 100;
    CallBuiltin("ds_list_add", {Global(G::monsterlist), 1});
    CallBuiltin("ds_map_add", {Global(G::monstervalue), 1, 5});
    Build({0, 0, 0, 0, 0, 0, 1});
    EXPECT_EQ(Count(kPlacedWaypoint), 1);
    ASSERT_EQ(Count(obj::monsterSquad), 1);
    EXPECT_EQ(X(Find(obj::monsterSquad)), 640);
    EXPECT_EQ(AreaMonsters(), 5);
}

TEST_F(AreasPopulationTest, AnAreaWithoutSpawnsLogsWhyAndKeepsItsMarkers)
{
    Markers(I::monsterspawnpos, {6, 6});
    CallScript("dunSpawnEnemies", {0, 0});
    const std::vector<std::string> log = LogMessages();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[2], "==== SPAWNING ENEMIES ====");
    EXPECT_EQ(log[1], "Spawnrate: 0");
    EXPECT_EQ(log[0], "No spawns for zone, aborting!");
    EXPECT_EQ(AreaMonsters(), 0);
    EXPECT_EQ(Size(I::monsterspawnpos), 2);

    // A rate with no kinds to draw from is no spawns either.
    Global(G::monsterspawns) = 80;
    CallScript("dunSpawnEnemies", {0, 0});
    EXPECT_EQ(LogMessages()[0], "No spawns for zone, aborting!");
    EXPECT_EQ(Count(obj::monsterSquad), 0);
}

TEST_F(AreasPopulationTest, SquadSizesFollowTheMonsterLevelAndTheEliteAndChampionRolls)
{
    CallBuiltin("ds_list_add", {Global(G::monsterlist), 1});
    CallBuiltin("ds_map_add", {Global(G::monstervalue), 1, 5});
    Global(G::monsterspawns) = 80;
    struct Case {
        double level, elite, champion, monsters, isElite, isChamp;
    };
    const Case cases[] = {
        {0, 0, 0, 5, 0, 0},  {30, 0, 0, 7, 0, 0},   {9, 0, 0, 6, 0, 0},   {3, 0, 0, 6, 0, 0},
        {30, 100, 0, 6, 1, 0}, {30, 100, 100, 6, 1, 0}, {0, 0, 100, 1, 0, 1},
    };
    for (const Case& c : cases) {
        Global(G::monsterlevel) = c.level;
        Global(G::eliterate) = c.elite;
        Global(G::championrate) = c.champion;
        Markers(I::monsterspawnpos, {10, 10});
        CallScript("dunSpawnEnemies", {0, 0});
        CObjectInstance* squad = Find(obj::monsterSquad);
        ASSERT_NE(squad, nullptr);
        EXPECT_EQ(Var(squad, I::monsters).AsReal().d, c.monsters) << c.level;
        EXPECT_EQ(Var(squad, I::elite).AsReal().d, c.isElite) << c.level;
        EXPECT_EQ(Var(squad, I::champ).AsReal().d, c.isChamp) << c.level;
        EXPECT_EQ(Var(squad, I::spawnMonster).AsReal().d, 1);
    }
}

TEST_F(AreasPopulationTest, APortalOrWaypointCloserThan128PixelsBlocksASquadMarker)
{
    CallBuiltin("ds_list_add", {Global(G::monsterlist), 1});
    CallBuiltin("ds_map_add", {Global(G::monstervalue), 1, 5});
    Global(G::monsterspawns) = 80;
    CObjectInstance* portal = Command_CreateInstance(obj::obj_tp, 320, 320 + 127.9f);
    ASSERT_NE(portal, nullptr);
    Markers(I::monsterspawnpos, {10, 10});
    CallScript("dunSpawnEnemies", {0, 0});
    EXPECT_EQ(Count(obj::monsterSquad), 0);
    EXPECT_EQ(Size(I::monsterspawnpos), 0);
    SetBuiltin(portal, qvx::B::y, 320 + 128);
    Markers(I::monsterspawnpos, {10, 10});
    CallScript("dunSpawnEnemies", {0, 0});
    EXPECT_EQ(Count(obj::monsterSquad), 1);
}

TEST_F(AreasPopulationTest, RatesBelowOneThinTheSpawnMarkers)
{
    CallBuiltin("ds_list_add", {Global(G::monsterlist), 1});
    CallBuiltin("ds_map_add", {Global(G::monstervalue), 1, 5});
    Global(G::monsterspawns) = 0.51;   // four markers keep ceil(2.04) = 3
    Markers(I::monsterspawnpos, {1, 1, 3, 3, 5, 5, 7, 7});
    CallScript("dunSpawnEnemies", {0, 0});
    EXPECT_EQ(Count(obj::monsterSquad), 3);
    EXPECT_EQ(AreaMonsters(), 15);
    Global(G::monsterspawns) = 0.5;
    Markers(I::monsterspawnpos, {1, 1});
    CallScript("dunSpawnEnemies", {0, 0});
    EXPECT_EQ(LogMessages()[1], "Spawnrate: 0.50");
    EXPECT_EQ(Count(obj::monsterSquad), 3);
}

TEST_F(AreasPopulationTest, ChestsFollowTheAreasObjectAndLimit)
{
    // Area 4: temple chests, at most 6.
    Global(G::worldlocation) = 4;
    Global(G::wxoffset) = 4;
    Global(G::wyoffset) = 2;
    Markers(I::chestpos, {20, 9});
    CallScript("areaSpawnChests", {4});
    ASSERT_EQ(Count(obj::obj_chest_temple), 1);
    EXPECT_EQ(X(Find(obj::obj_chest_temple)), 512);
    EXPECT_EQ(Y(Find(obj::obj_chest_temple)), 224);
    EXPECT_EQ(Size(I::chestpos), 0);

    // A desert area allows one of three; one on a wall gives none.
    Global(G::wxoffset) = 0;
    Global(G::wyoffset) = 0;
    Markers(I::chestpos, {1, 1, 2, 2, 3, 3});
    CallScript("areaSpawnChests", {60});
    EXPECT_EQ(Count(obj::obj_chest_castle), 1);
    SetCell(5, 5, 12);
    Markers(I::chestpos, {5, 5});
    CallScript("areaSpawnChests", {60});
    EXPECT_EQ(Count(obj::obj_chest_castle), 1);

    // The anomaly modes take the chest object of the spawn table.
    Global(G::gamemode) = 2;
    Var(caller, I::spawnObject).SetAt(1, Value(double(obj::obj_chest_forest_uber)));
    Markers(I::chestpos, {6, 6});
    CallScript("areaSpawnChests", {4});
    EXPECT_EQ(Count(obj::obj_chest_forest_uber), 1);
}

TEST_F(AreasPopulationTest, TheChallengeAreasGiveEveryChestItsTexts)
{
    Global(G::worldlocation) = 1003;
    Markers(I::chestpos, {2, 3});
    CObjectInstance* placed = Command_CreateInstance(obj::obj_chest_castle_rare, 80, 112);
    CallScript("areaSpawnChests", {1003});
    CObjectInstance* made = Find(obj::obj_chest_temple);
    ASSERT_NE(made, nullptr);
    for (CObjectInstance* chest : {made, placed}) {
        EXPECT_EQ(X(chest), 80);
        EXPECT_EQ(Y(chest), 112);
        EXPECT_EQ(Builtin(chest, qvx::B::depth).AsReal().d, -117);
        EXPECT_EQ(Var(chest, I::drawX).AsReal().d, 80);
        EXPECT_EQ(Var(chest, I::drawY).AsReal().d, 112);
        EXPECT_STREQ(Var(chest, I::txt).Get().Text(), "Open me quickly!");
        EXPECT_STREQ(Var(chest, I::name).Get().Text(), "Treasure Chest");
        EXPECT_EQ(Var(chest, I::locked).AsReal().d, 0);
    }
    Global(G::worldlocation) = 1000;
    Var(placed, I::locked) = 1;
    CallScript("areaSpawnChests", {1000});
    EXPECT_STREQ(Var(placed, I::name).Get().Text(), "Legendary Chest");
    EXPECT_STREQ(Var(placed, I::txt).Get().Text(), "Hurry!");
    EXPECT_EQ(Var(placed, I::locked).AsReal().d, 0);
}

TEST_F(AreasPopulationTest, PuzzlesKeepTheLimitAndSkipTheAnomalyModes)
{
    Global(G::gamemode) = 3;
    Markers(I::puzzlepos, {1, 1, 2, 2});
    CallScript("areaSpawnPuzzles", {5});
    EXPECT_EQ(Size(I::puzzlepos), 4);
    Global(G::gamemode) = 1;
    // An optional area (80 percent) with a limit of one. The script seeds the
    // generator from the clock, and seeds a few microseconds apart draw
    // alike: the seed is fixed here so the draws do not depend on timing.
    Record({"randomize"});
    CallBuiltin("random_set_seed", {5});
    for (int run = 0; run < 20; ++run) {
        const double before = Count(obj::PUZZLESPAWN);
        Markers(I::puzzlepos, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5});
        CallScript("areaSpawnPuzzles", {8});
        EXPECT_EQ(Size(I::puzzlepos), 0);
        EXPECT_LE(Count(obj::PUZZLESPAWN), before + 1);
    }
    EXPECT_GE(Count(obj::PUZZLESPAWN), 1);
}
