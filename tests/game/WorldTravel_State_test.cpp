// The world state made at start-up, the world seeds and session ids, the
// area data store, the end of an anomaly run and the clearing of an arrival
// point, the grid bounds and loading pictures, portal removal, area reset
// and freeing the world's tables.
#include <filesystem>
#include <fstream>

#include "game/WorldTravelFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;

namespace {

double g_ClockPart[4] = {0, 0, 0, 0};   // second, minute, hour, day

template <int N>
void Fake_date_part(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_ClockPart[N]);
}

} // namespace

using WorldStateTest = WorldTravelTest;

TEST_F(WorldStateTest, TheStartUpMakesTheWorldStateOnce)
{
    const Value grid = Global(G::DUNGEON).Get();
    EXPECT_EQ(CallBuiltin("ds_grid_width", {grid}).AsReal().d, 100);
    EXPECT_EQ(CallBuiltin("ds_grid_height", {grid}).AsReal().d, 100);
    EXPECT_EQ(CallBuiltin("ds_grid_get_min", {grid, 0, 0, 99, 99}).AsReal().d, -1);
    EXPECT_EQ(CallBuiltin("ds_grid_get_max", {grid, 0, 0, 99, 99}).AsReal().d, -1);
    const Value map = Global(G::MAP).Get();
    EXPECT_EQ(CallBuiltin("ds_grid_width", {map}).AsReal().d, 10);
    EXPECT_EQ(CallBuiltin("ds_grid_get_max", {map, 0, 0, 9, 9}).AsReal().d, 0);
    EXPECT_EQ(CallBuiltin("ds_grid_get_min", {map, 0, 0, 9, 9}).AsReal().d, 0);
    // Five locked acts and no other.
    const Value acts = Global(G::actUnlocked).Get();
    EXPECT_EQ(CallBuiltin("ds_map_size", {acts}).AsReal().d, 5);
    for (int act = 1; act <= 5; ++act) EXPECT_EQ(MapValue(acts, act).AsReal().d, 0) << act;
    EXPECT_TRUE(MapValue(acts, 6).IsUndefined());
    EXPECT_EQ(Num(G::mloopStep), 10);
    EXPECT_EQ(Num(G::monsterlevel), 1);
    EXPECT_EQ(Num(G::areamod), -4);
    EXPECT_EQ(Num(G::championrate), 5);
    EXPECT_EQ(Num(G::worldact), 1);
    EXPECT_EQ(Global(G::dungeonmonster).At(2).AsReal().d, -4);
    // The waypoint looks per act: entry 0 was never set.
    EXPECT_EQ(Global(G::waypointCol).At(0).AsReal().d, 0);
    EXPECT_EQ(Global(G::waypointCol).At(1).AsReal().d, 0x854EF7);
    EXPECT_EQ(Global(G::waypointCol).At(5).AsReal().d, 0x4E76F7);
    EXPECT_EQ(Global(G::waypointImg).At(1, 0).AsReal().d, qvx::ids::spr_waypoint_a1);
    EXPECT_EQ(Global(G::waypointImg).At(5, 1).AsReal().d, qvx::ids::spr_waypoint_idle_a5);
    EXPECT_TRUE(Global(G::sessionID).Get().IsString());
    EXPECT_TRUE(Global(G::anomalySessionID).Get().IsString());
}

TEST_F(WorldStateTest, TheWorldSeedsBecomeACopyOfOneSlotsSeeds)
{
    const Value world = Global(G::worldseed).Get();
    CallBuiltin("ds_map_set", {world, 99, 5});   // from another slot
    const Value slot2 = Global(G::playerseed).At(2);
    CallBuiltin("ds_map_set", {slot2, 3, 777});
    CallBuiltin("ds_map_set", {slot2, 4, 888});
    CallScript("worldSetSeed", {2});
    EXPECT_EQ(CallBuiltin("ds_map_size", {world}).AsReal().d, 2);
    EXPECT_EQ(MapValue(world, 3).AsReal().d, 777);
    EXPECT_TRUE(MapValue(world, 99).IsUndefined());
    EXPECT_EQ(LogMessages().front(), "===SETTING WORLD SEEDS===");
    // The two maps stay apart.
    CallBuiltin("ds_map_set", {slot2, 3, 1});
    EXPECT_EQ(MapValue(world, 3).AsReal().d, 777);
    // An empty slot empties the world's seeds.
    CallScript("worldSetSeed", {1});
    EXPECT_EQ(CallBuiltin("ds_map_size", {world}).AsReal().d, 0);
}

TEST_F(WorldStateTest, SessionIdsJoinTheClockAndTheTimerWithoutSeparators)
{
    Function_Replace("date_get_second", Fake_date_part<0>);
    Function_Replace("date_get_minute", Fake_date_part<1>);
    Function_Replace("date_get_hour", Fake_date_part<2>);
    Function_Replace("date_get_day", Fake_date_part<3>);
    struct Case {
        double second, minute, hour, day, timer;
        const char* id;
    };
    for (const Case& c : {Case{9, 5, 14, 3, 1234567, "951431234567"}, Case{0, 0, 0, 1, 42, "000142"}}) {
        g_ClockPart[0] = c.second;
        g_ClockPart[1] = c.minute;
        g_ClockPart[2] = c.hour;
        g_ClockPart[3] = c.day;
        world_test::g_Timer = c.timer;
        CallScript("sessionGenerateID");
        EXPECT_EQ(Text(Global(G::sessionID).Get()), c.id);
        EXPECT_EQ(LogMessages().front(), std::string("SESSION ID IS ") + c.id);
        CallScript("sessionGenerateAnomalyID");
        EXPECT_EQ(Text(Global(G::anomalySessionID).Get()), c.id);
        EXPECT_EQ(LogMessages().front(), std::string("ANOMALY SESSION ID: ") + c.id);
    }
}

TEST_F(WorldStateTest, AreaDataKeysJoinNameAndAreaAndAMissingKeyLogsAndGivesZero)
{
    const char* missing = "ERROR!!! UNDEFINED AREA DATA! ATTEMPT: monsters";
    EXPECT_EQ(CallScript("areaDataGet", {"monsters", 12}).AsReal().d, 0);
    EXPECT_EQ(LogMessages().front(), missing);
    CallScript("areaDataSet", {"monsters", 12, 0});
    CallScript("debug_log_add", {"mark"});
    EXPECT_EQ(CallScript("areaDataGet", {"monsters", 12}).AsReal().d, 0);
    EXPECT_EQ(LogMessages().front(), "mark");   // a stored 0 logs nothing
    EXPECT_EQ(MapValue(Global(G::areaData).Get(), "monsters12").AsReal().d, 0);
    CallScript("areaDataSet", {"monsters", 12, 3});
    CallScript("areaDataSet", {"monsters", 12, 8});
    EXPECT_EQ(CallScript("areaDataGet", {"monsters", 12}).AsReal().d, 8);
    // Plain joins: a1 with 2 is a with 12; a fraction has two decimals.
    CallScript("areaDataSet", {"a1", 2, 5});
    EXPECT_EQ(CallScript("areaDataGet", {"a", 12}).AsReal().d, 5);
    CallScript("areaDataSet", {"a", 1.5, 6});
    EXPECT_EQ(MapValue(Global(G::areaData).Get(), "a1.50").AsReal().d, 6);
    CallScript("areaDataReset");
    EXPECT_EQ(CallScript("areaDataGet", {"monsters", 12}).AsReal().d, 0);
    EXPECT_EQ(LogMessages().front(), missing);
}

TEST_F(WorldStateTest, TheEndOfAnAnomalyRunRecordsTheLevelAndDeletesTheAnomalyCaches)
{
    Global(G::anomalyLevel) = 7;
    Global(G::anomalyProgress) = 40;
    Global(G::anomalySpawnedNext) = 1;
    Global(G::anomalyBossFight) = 1;
    CallScript("statSet", {1, 90, 9});
    const std::string dir = Text(Global(G::dundir).Get());
    CallBuiltin("file_text_close", {CallBuiltin("file_text_open_write", {(dir + "1006.dun").c_str()})});
    ASSERT_EQ(CallBuiltin("file_exists", {(dir + "1006.dun").c_str()}).AsReal().d, 1);
    CallScript("dunClearAnomaly");
    EXPECT_EQ(Num(G::anomalyProgress), 0);
    EXPECT_EQ(Num(G::anomalySpawnedNext), 0);
    EXPECT_EQ(Num(G::anomalyBossFight), 0);
    EXPECT_EQ(Num(G::anomalyLevel), 7);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(CallScript("statGet", {p, 89}).AsReal().d, 7) << p;
    EXPECT_EQ(CallScript("statGet", {0, 90}).AsReal().d, 7);
    EXPECT_EQ(CallScript("statGet", {1, 90}).AsReal().d, 9);   // a higher record stays
    EXPECT_EQ(CallsOf("minimapResetArea"),
              (std::vector<std::string>{"minimapResetArea(1006)", "minimapResetArea(1007)"}));
    EXPECT_EQ(CallBuiltin("file_exists", {(dir + "1006.dun").c_str()}).AsReal().d, 0);
    EXPECT_TRUE(Logged("=========== clearing anomalies ================="));
}

TEST_F(WorldStateTest, MonstersInSightOfTheArrivalPointGoAndTheCountFollows)
{
    Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {40, 40});
    CallBuiltin("ds_grid_clear", {Global(G::DUNGEON), 1});
    Global(G::spawnx) = 10;
    Global(G::spawny) = 10;   // the point (320, 320)
    Global(G::worldlocation) = 7;
    CallScript("areaDataSet", {"monsters", 7, 20});
    CObjectInstance* edge = Create("enemy", 320 + 288, 320);
    CObjectInstance* near = Create("enemy", 320 + 287.9f, 320);
    CObjectInstance* hidden = Create("enemy", 320, 320 + 200);
    CObjectInstance* squad = Create("monsterSquad", 300, 300);
    CObjectInstance* empty = Create("monsterSquad", 340, 300);
    ASSERT_TRUE(edge && near && hidden && squad && empty);
    CallBuiltin("ds_grid_set", {Global(G::DUNGEON), 10, 13, 10});   // a wall between
    Var(squad, I::monsters) = 5;
    Var(empty, I::monsters) = 0;
    CallScript("dunClearMonsterFromSpawn");
    auto alive = [&](CObjectInstance* inst) {
        return CallBuiltin("instance_exists", {static_cast<double>(inst->id)}).AsReal().d > 0.5;
    };
    EXPECT_TRUE(alive(edge));
    EXPECT_FALSE(alive(near));
    EXPECT_TRUE(alive(hidden));
    EXPECT_FALSE(alive(squad));
    EXPECT_FALSE(alive(empty));
    EXPECT_EQ(CallScript("areaDataGet", {"monsters", 7}).AsReal().d, 14);   // 20 - 1 - 5
    EXPECT_TRUE(Logged("CLEARING MONSTERS FROM SPAWN!!!!"));
}

TEST_F(WorldStateTest, CellsOutsideTheGridAndTheLoadingPictureOfEachRegion)
{
    struct Cell {
        double x, y, outside;
    };
    for (const Cell& c : {Cell{0, 0, 0}, Cell{99, 99, 0}, Cell{-1, 0, 1}, Cell{100, 0, 1}, Cell{0, -1, 1},
                          Cell{0, 100, 1}, Cell{99.5, 0, 1}, Cell{98.5, 0, 0}}) {
        EXPECT_EQ(CallScript("cellOutsideBounds", {c.x, c.y}).AsReal().d, c.outside) << c.x << ", " << c.y;
    }
    namespace bg = qvx::ids::background;
    struct Area {
        double area;
        int image;
    };
    for (const Area& a : {Area{19, bg::bg_load_temple}, Area{19.9, bg::bg_load_temple}, Area{20, bg::bg_load_forest},
                          Area{32, bg::bg_load_cave}, Area{37, bg::bg_load_cave}, Area{59, bg::bg_load_castle},
                          Area{60, bg::bg_main}, Area{99, bg::bg_main}, Area{100, bg::bg_load_temple},
                          Area{110, bg::bg_load_castle}, Area{111, bg::bg_main}, Area{1, bg::bg_main},
                          Area{1006, bg::bg_main}, Area{-0.5, bg::bg_main}}) {
        CallScript("areaGetLoadImage", {a.area});
        EXPECT_EQ(Num(G::loadimg), a.image) << a.area;
    }
}

TEST_F(WorldStateTest, PortalsOfOneKindGoAndSoDoTheRecordsOfEntitiesGone)
{
    CObjectInstance* active = Create("obj_tp", 0, 0);
    CObjectInstance* asleep = Create("obj_tp", 64, 0);
    CObjectInstance* other = Create("obj_portal_challenge", 128, 0);
    CObjectInstance* gone = Create("obj_tp", 192, 0);
    ASSERT_TRUE(active && asleep && other && gone);
    const double goneId = gone->id;
    CallBuiltin("instance_deactivate_object", {static_cast<double>(asleep->id)});
    Global(G::mapEntityList) = CallBuiltin("ds_list_create");
    const Value list = Global(G::mapEntityList).Get();
    for (double id : {goneId, static_cast<double>(asleep->id), static_cast<double>(other->id)})
        for (int k = 0; k < 5; ++k) CallBuiltin("ds_list_add", {list, k == 0 ? id : k});
    Command_DestroyInstance(gone);
    CallScript("portal_destroy_all", {obj::obj_tp});
    EXPECT_EQ(CallBuiltin("instance_exists", {static_cast<double>(active->id)}).AsReal().d, 0);
    // Only the other kind's record is left; the sleeping portal goes when it
    // wakes.
    ASSERT_EQ(ListSize(list), 5);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", {list, 0}).AsReal().d, other->id);
    EXPECT_EQ(Var(asleep, I::destroy).AsReal().d, 1);
    EXPECT_EQ(LogMessages().front(), "Found instance " + std::to_string(asleep->id) + ", and will delete");
    EXPECT_EQ(CallsOf("minimapRefresh").size(), 1u);
}

TEST_F(WorldStateTest, AResetEmptiesTheAreasCacheAndBringsItsBossBack)
{
    const Value progress = Global(G::progressIndex).Get();
    for (const char* key : {"dadazu", "treasure", "vault", "tomb2"}) CallBuiltin("ds_map_set", {progress, key, 1});
    CallScript("worldResetArea", {100});
    EXPECT_EQ(MapValue(progress, "dadazu").AsReal().d, 0);
    CallScript("worldResetArea", {12.7});
    EXPECT_EQ(MapValue(progress, "treasure").AsReal().d, 0);
    EXPECT_EQ(MapValue(progress, "vault").AsReal().d, 1);
    EXPECT_EQ(MapValue(progress, "tomb2").AsReal().d, 1);
    // Area 2 has no boss: only its cache file, now empty.
    const std::string file = Text(Global(G::dundir).Get()) + "2.dun";
    CallBuiltin("file_text_close", {CallBuiltin("file_text_open_write", {file.c_str()})});
    CallScript("worldResetArea", {2});
    EXPECT_EQ(CallBuiltin("file_exists", {file.c_str()}).AsReal().d, 1);
    EXPECT_EQ(MapValue(progress, "tomb2").AsReal().d, 1);
}

TEST_F(WorldStateTest, ClearingTheWorldFreesItsLargeTables)
{
    const Value grid = Global(G::DUNGEON).Get();
    const Value drops = Global(G::raregemdrops).Get();
    const Value names = Global(G::monstername).Get();
    CallScript("worldClear");
    EXPECT_EQ(CallBuiltin("ds_exists", {grid, 5}).AsReal().d, 0);            // 5: a grid
    EXPECT_EQ(CallBuiltin("ds_exists", {drops, 2}).AsReal().d, 0);           // 2: a list
    EXPECT_EQ(CallBuiltin("ds_exists", {names, 1}).AsReal().d, 0);           // 1: a map
}
