// The per-area tables and rules, and the portals of a generated area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
namespace spr = qvx::ids::sprite;

class AreasRulesTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
        ASSERT_TRUE(StartStandIn());
        caller = Command_CreateInstance(obj::obj_player, 0, 0);
        ASSERT_NE(caller, nullptr);
        StartLog();
        Global(G::anomalyBossFight) = 0;
        Global(G::progressIndex) = CallBuiltin("ds_map_create");
        Global(G::areaNameIndex) = CallBuiltin("ds_map_create");
        Global(G::areaVisited) = CallBuiltin("ds_map_create");
        Global(G::monsterlist) = CallBuiltin("ds_list_create");
        Global(G::areasecrets) = CallBuiltin("ds_list_create");
        Global(G::rarespawns) = CallBuiltin("ds_list_create");
        Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {60, 30});
        Var(caller, I::portalpos) = CallBuiltin("ds_list_create");
        Global(G::worldlocation) = 2;
        Global(G::worldprevious) = 1;
        Global(G::usedportal) = 0;
        Global(G::usedwaypoint) = 0;
        CallScript("announcementIni");
        qvx::Seam_Reset();
    }

    double Ask(const char* script, double area) { return CallScript(script, {area}).AsReal().d; }
    std::vector<double> List(const Value& list)
    {
        std::vector<double> out;
        const int n = qvx::ToInt(CallBuiltin("ds_list_size", {list}).AsReal());
        for (int i = 0; i < n; ++i) out.push_back(CallBuiltin("ds_list_find_value", {list, i}).AsReal().d);
        return out;
    }
    // The announcement queue (text, steps, colour, sound per entry), one
    // line per announcement in the form of the call that queued it.
    std::vector<std::string> Announced()
    {
        std::vector<std::string> out;
        const Value list = Global(G::announcementList).Get();
        const int n = qvx::ToInt(CallBuiltin("ds_list_size", {list}).AsReal());
        auto at = [&](int i) { return CallBuiltin("ds_list_find_value", {list, i}); };
        auto number = [](double d) {
            char text[32];
            std::snprintf(text, sizeof text, d == std::floor(d) ? "%.0f" : "%.2f", d);
            return std::string(text);
        };
        for (int i = 0; i + 3 < n; i += 4)
            out.push_back("announcementAdd(" + std::string(at(i).Text() != nullptr ? at(i).Text() : "") + ", " + number(at(i + 1).AsReal().d) + ", " +
                          number(at(i + 2).AsReal().d) + ", " + number(at(i + 3).AsReal().d) + ")");
        return out;
    }
    void SetCell(int x, int y, double v) { CallBuiltin("ds_grid_set", {Global(G::DUNGEON), x, y, v}); }
    double Cell(int x, int y) { return CallBuiltin("ds_grid_get", {Global(G::DUNGEON), x, y}).AsReal().d; }
    void Markers(std::initializer_list<double> cells)
    {
        for (double c : cells) CallBuiltin("ds_list_add", {Var(caller, I::portalpos).Get(), c});
    }
    CObjectInstance* Newest(int object)
    {
        CObjectInstance* newest = nullptr;
        const int n = qvx::ToInt(CallBuiltin("instance_number", {object}).AsReal());
        for (int k = 0; k < n; ++k) {
            CObjectInstance* inst = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {object, k}).AsReal()));
            if (inst != nullptr && (newest == nullptr || inst->id > newest->id)) newest = inst;
        }
        return newest;
    }
    double Num(CObjectInstance* inst, qvx::B::BuiltinVariable v) { return Builtin(inst, v).AsReal().d; }
};

TEST_F(AreasRulesTest, AreasAreClassifiedByTheirTruncatedIds)
{
    struct Case {
        double area, boss, special, optional, minimap;
    };
    const Case cases[] = {
        {5.9, 1, 0, 0, 1},   {0.7, 0, 0, 0, 1},  {-0.5, 0, 0, 0, 1}, {-3, 0, 0, 0, 1},  {1008, 0, 0, 0, 1},
        {105, 0, 0, 0, 1},   {104, 0, 0, 1, 1},  {106, 0, 0, 1, 1},  {108, 0, 0, 0, 1}, {998, 0, 0, 0, 1},
        {999, 0, 0, 0, 1},   {1, 0, 0, 0, 0},    {1000, 0, 1, 0, 0}, {1005, 0, 1, 0, 0}, {1006, 0, 0, 0, 1},
        {139, 1, 0, 0, 1},   {83, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ask("areaCheckBossfight", c.area), c.boss) << c.area;
        EXPECT_EQ(Ask("areaCheckSpecial", c.area), c.special) << c.area;
        EXPECT_EQ(Ask("areaCheckOptional", c.area), c.optional) << c.area;
        EXPECT_EQ(Ask("areaCheckMinimapsave", c.area), c.minimap) << c.area;
    }
    Global(G::anomalyBossFight) = 1;
    EXPECT_EQ(Ask("areaCheckBossfight", 1007), 1);
}

TEST_F(AreasRulesTest, PortalsAndCachingFollowTheAreaAndTheBossProgress)
{
    EXPECT_EQ(Ask("areaCheckPortalAllow", 998), 1);
    EXPECT_EQ(Ask("areaCheckSaveable", 998), 1);
    EXPECT_EQ(Ask("areaCheckPortalAllow", 999), 1);
    EXPECT_EQ(Ask("areaCheckSaveable", 999), 0);
    EXPECT_TRUE(Announced().empty());
    for (double area : {0.0, 56.0, 997.0}) {
        EXPECT_EQ(Ask("areaCheckPortalAllow", area), 0) << area;
        EXPECT_EQ(Ask("areaCheckSaveable", area), 1) << area;
    }
    EXPECT_EQ(Announced().back(), "announcementAdd(Portals blocked in this area, 120, 255, " +
                                      std::to_string(qvx::ids::sound::snd_negative) + ")");

    // A boss area before the kill; its key missing counts the same.
    EXPECT_EQ(Ask("areaCheckPortalAllow", 100.9), 0);
    EXPECT_TRUE(CallScript("areaCheckSaveable", {100}).IsUndefined());
    EXPECT_EQ(Announced().back().rfind("announcementAdd(Portals blocked until victory,", 0), 0u);
    CallBuiltin("ds_map_add", {Global(G::progressIndex), "dadazu", 0});
    EXPECT_EQ(Ask("areaCheckSaveable", 100), 0);
    CallBuiltin("ds_map_replace", {Global(G::progressIndex), "dadazu", 1});
    const size_t before = Announced().size();
    EXPECT_EQ(Ask("areaCheckPortalAllow", 100), 1);
    EXPECT_EQ(Ask("areaCheckSaveable", 100), 1);
    EXPECT_EQ(Announced().size(), before);

    // The anomaly areas: the boss fight and the anomaly's own caching flag.
    EXPECT_EQ(Ask("areaCheckPortalAllow", 1006), 1);
    Global(G::anomalyBossFight) = 1;
    EXPECT_EQ(Ask("areaCheckPortalAllow", 1007), 0);
    Global(G::anomalySave) = 0;
    EXPECT_EQ(Ask("areaCheckSaveable", 1006), 0);

    // A spawning anomaly portal refuses everywhere, before the area is asked.
    Command_CreateInstance(obj::node_anomaly_boss_spawn, 0, 0);
    Command_CreateInstance(obj::node_anomaly_portal_spawn, 0, 0);
    EXPECT_EQ(Ask("areaCheckPortalAllow", 998), 0);
    EXPECT_EQ(Announced().back().rfind("announcementAdd(Portals blocked while spawning Anomaly!,", 0), 0u);
}

TEST_F(AreasRulesTest, ChestAndPuzzleLimitsByArea)
{
    struct Case {
        double area;
        int chest;
        double chests, puzzles;
    };
    const Case cases[] = {
        {4, obj::obj_chest_temple, 6, 2},    {24, obj::obj_chest_forest, 6, 2}, {42, obj::obj_chest_castle, 6, 2},
        {23, obj::obj_chest_temple, 2, 1},   {33, obj::obj_chest_temple, 2, 1}, {60, obj::obj_chest_castle, 1, 1},
        {84, obj::obj_chest_castle, 1, 1},   {1003, obj::obj_chest_temple, 99, 1},
        {998, obj::obj_chest_temple, 99, 1}, {1005.5, obj::obj_chest_castle, 8, 1},
        {1007, obj::obj_chest_castle, 2, 1}, {1001, obj::obj_chest_temple, 2, 1},
        {24.9, obj::obj_chest_forest, 6, 2}, {-0.5, obj::obj_chest_temple, 2, 1},
        {500, obj::obj_chest_temple, 2, 1},  {1e12, obj::obj_chest_temple, 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ask("areaGetChestObj", c.area), c.chest) << c.area;
        EXPECT_EQ(Ask("areaGetMaxChests", c.area), c.chests) << c.area;
        EXPECT_EQ(Ask("areaGetMaxPuzzles", c.area), c.puzzles) << c.area;
    }
}

TEST_F(AreasRulesTest, MonsterTablesReplaceWhatThePreviousAreaLeft)
{
    const Value kinds = Global(G::monsterlist);
    CallScript("areaGetMonsters", {4});
    CallScript("areaGetMonsters", {4});
    EXPECT_EQ(List(kinds), (std::vector<double>{100, 105, 5, 118, 110, 113}));
    EXPECT_EQ(Global(G::monsterspawns).AsReal().d, 80);
    EXPECT_EQ(Global(G::championrate).AsReal().d, 3);
    EXPECT_EQ(Global(G::eliterate).AsReal().d, 5);

    CallScript("areaGetMonsters", {33});
    EXPECT_TRUE(List(kinds).empty());
    EXPECT_EQ(Global(G::monsterspawns).AsReal().d, 0);
    EXPECT_EQ(Global(G::championrate).AsReal().d, 0);

    CallScript("areaGetMonsters", {1001});
    EXPECT_EQ(List(kinds).size(), 39u);
    EXPECT_EQ(Global(G::monsterspawns).AsReal().d, 0);

    CallScript("areaGetMonsters", {37.5});
    const std::vector<double> hive = List(kinds);
    CallScript("areaGetMonsters", {32});
    EXPECT_EQ(List(kinds), hive);
    EXPECT_EQ(hive, (std::vector<double>{140, 13}));

    CallScript("areaGetMonsters", {1005});
    EXPECT_EQ(List(kinds).size(), 5u);
    EXPECT_EQ(Global(G::monsterspawns).AsReal().d, 80);
    EXPECT_EQ(Global(G::championrate).AsReal().d, 0);
    EXPECT_EQ(Global(G::eliterate).AsReal().d, 100);

    CallScript("areaGetSpawns", {22});
    EXPECT_EQ(List(Global(G::areasecrets)),
              (std::vector<double>{obj::secret_ni_bush, obj::secret_hollow_tree, obj::secret_hollow_tree,
                                   obj::secret_hollow_tree, obj::secret_hollow_tree}));
    CallScript("areaGetSpawns", {23});
    EXPECT_TRUE(List(Global(G::areasecrets)).empty());
    CallScript("areaGetUniques", {3});
    EXPECT_EQ(List(Global(G::rarespawns)), (std::vector<double>{5}));
    CallScript("areaGetUniques", {0.4});
    EXPECT_TRUE(List(Global(G::rarespawns)).empty());
}

TEST_F(AreasRulesTest, AnomalyKindsComeOneFromEachPoolAndTwoFromTheThird)
{
    const std::vector<double> pool1 = {5, 121, 120, 119, 118, 9, 132, 14, 32, 210, 133, 122, 173};
    const std::vector<double> pool4 = {204, 8, 130, 131, 33, 126, 127};
    auto in = [](const std::vector<double>& pool, double k) {
        return std::find(pool.begin(), pool.end(), k) != pool.end();
    };
    Global(G::areamod) = 7;
    Global(G::anomalyLevel) = 4;
    for (int run = 0; run < 30; ++run) {
        CallScript("areaGetMonstersAnomaly", {1});
        const std::vector<double> kinds = List(Global(G::monsterlist));
        ASSERT_EQ(kinds.size(), 5u);
        EXPECT_TRUE(in(std::vector<double>(pool1.begin(), pool1.begin() + 9), kinds[0])) << kinds[0];
        EXPECT_TRUE(in(pool4, kinds[4])) << kinds[4];
        EXPECT_NE(kinds[2], kinds[3]);
    }
    EXPECT_EQ(Global(G::areamod).AsReal().d, -4);
    EXPECT_EQ(Global(G::championrate).AsReal().d, 3);
    EXPECT_EQ(Global(G::eliterate).AsReal().d, 3);
    Global(G::areamod) = 7;
    CallScript("areaGetMonstersAnomaly", {0});
    EXPECT_EQ(Global(G::areamod).AsReal().d, 7);
    EXPECT_EQ(Global(G::monsterspawns).AsReal().d, 80);
}

TEST_F(AreasRulesTest, AnEmptyMarkerListLogsTheOpeningLinesOnly)
{
    CallScript("areaCreatePortals", {0, 0, 0, 0, 3, spr::spr_temple_portal_up, 0, 4, spr::spr_temple_portal_down, 0});
    const std::vector<std::string> log = LogMessages();
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[4], "==== CREATING PORTALS ====");
    EXPECT_EQ(log[3], "Available positions: 0");
    EXPECT_EQ(log[2], "Target entry: 0,0");
    EXPECT_EQ(log[1], "Target exit: 0,0");
    EXPECT_EQ(log[0], "Placing exit...");
    EXPECT_EQ(CallBuiltin("instance_number", {obj::obj_portal}).AsReal().d, 0);
}

TEST_F(AreasRulesTest, ExitTakesTheLaterOfEqualMarkersAndTheEntryTheEarlier)
{
    CallBuiltin("ds_grid_clear", {Global(G::DUNGEON), 1});
    // Four ground markers, two on each side of the target (10, 10).
    Markers({8, 10, 12, 10, 10, 8, 10, 12});
    CallScript("areaCreatePortals", {10, 10, 10, 10, 3, spr::spr_portal, 0, 4, spr::spr_portal, 0});
    std::vector<double> left = List(Var(caller, I::portalpos).Get());
    // The exit took (10, 12), the last of the four; the entry (8, 10), the first.
    EXPECT_EQ(left, (std::vector<double>{12, 10, 10, 8}));
    const std::vector<std::string> log = LogMessages();
    EXPECT_EQ(log[0], "==== CREATED ENTRY AT 8,10 ====");
    EXPECT_EQ(log[2], "==== CREATED EXIT AT 10,12 ====");
}

TEST_F(AreasRulesTest, WallPortalsWantFloorOnOneSideAndTheForestGateTurnsSouth)
{
    // Column 41: the exit marker at (41, 17) is a wall with floor below and
    // nothing above; the entry marker at (45, 5) a wall with floor above.
    SetCell(41, 17, 10);
    SetCell(41, 18, 1);
    SetCell(45, 5, 10);
    SetCell(45, 4, 1);
    SetCell(50, 5, 10);   // inside a thick wall: no floor beside it
    Markers({50, 5, 45, 5, 41, 17});
    CallScript("areaCreatePortals", {45, 5, 41, 17, 3, spr::spr_portal_forest, 1, 4, spr::spr_door_temple_ornate, 1});
    EXPECT_EQ(List(Var(caller, I::portalpos).Get()), (std::vector<double>{50, 5}));
    CObjectInstance* entry = Newest(obj::obj_portal);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Num(entry, qvx::B::sprite_index), spr::spr_portal_forest_south);
    EXPECT_EQ(Num(entry, qvx::B::depth), 999);
    EXPECT_EQ(Var(entry, I::hitbox_y).AsReal().d, 32);
    EXPECT_EQ(Cell(45, 4), 2);
    EXPECT_EQ(Cell(45, 2), 2);
    const std::vector<std::string> log = LogMessages();
    EXPECT_EQ(log[0], "==== CREATED ENTRY AT 45,5 ====");
    EXPECT_EQ(log[2], "==== CREATED EXIT AT 41,17 ====");
}

TEST_F(AreasRulesTest, PortalDestinationsLabelPlaceAndLight)
{
    CallBuiltin("ds_map_add", {Global(G::areaNameIndex), 1005, "Unstable Dimension"});
    CObjectInstance* p = Command_CreateInstance(obj::obj_portal, 70, 100);
    CallScript("portalSetDestination", {1005, spr::spr_portal_dimension_open, 255}, p);
    EXPECT_EQ(Var(p, I::goal).AsReal().d, 1005);
    EXPECT_STREQ(Var(p, I::name).Get().Text(), "Unstable Dimension");
    EXPECT_STREQ(Var(p, I::txt).Get().Text(), "Enter if you dare");
    EXPECT_EQ(Num(p, qvx::B::x), 80);
    EXPECT_EQ(Num(p, qvx::B::y), 96);
    EXPECT_EQ(Num(p, qvx::B::depth), -112);
    EXPECT_EQ(Num(p, qvx::B::image_speed), 0.25);
    EXPECT_EQ(Var(p, I::bm).AsReal().d, 1);
    EXPECT_EQ(Var(p, I::ready).AsReal().d, 0);
    EXPECT_EQ(qvx::Seam_Calls().back().rfind("lightIni(1, 96, 16384180, 1, 2, 16, 0.20)", 0), 0u)
        << qvx::Seam_Calls().back();
    EXPECT_EQ(LogMessages()[0], "portal destination set to: Unstable Dimension");

    // One argument outside the placement table: only the labels change.
    CObjectInstance* q = Command_CreateInstance(obj::obj_portal, 70, 100);
    CallScript("portalSetDestination", {7}, q);
    EXPECT_EQ(Num(q, qvx::B::x), 70);
    EXPECT_EQ(Num(q, qvx::B::depth), -100);
    EXPECT_STREQ(Var(q, I::txt).Get().Text(), "Boss");
    EXPECT_EQ(LogMessages()[0], "portal destination set to: undefined");
}

TEST_F(AreasRulesTest, ThePortalBackWhereThePartyCameFromIsItsArrivalCell)
{
    Global(G::worldprevious) = 3;
    CObjectInstance* back = Command_CreateInstance(obj::obj_portal, 100, 200);
    CallScript("portalSetDestination", {3, spr::spr_temple_portal_up}, back);
    EXPECT_EQ(Global(G::spawnx).AsReal().d, 3);
    EXPECT_EQ(Global(G::spawny).AsReal().d, 6);

    // Arrived by waypoint: no portal is the arrival point.
    Global(G::usedwaypoint) = 1;
    CObjectInstance* other = Command_CreateInstance(obj::obj_portal, 300, 300);
    CallScript("portalSetDestination", {3, spr::spr_temple_portal_up}, other);
    EXPECT_EQ(Global(G::spawnx).AsReal().d, 3);

    // A town portal back is used up outside the town.
    Global(G::usedwaypoint) = 0;
    Global(G::usedportal) = 1;
    Global(G::activeportal) = 3;
    CObjectInstance* tp = Command_CreateInstance(obj::obj_tp, 320, 352);
    CallScript("portalSetDestination", {3}, tp);
    EXPECT_EQ(Global(G::spawnx).AsReal().d, 10);
    EXPECT_EQ(Global(G::spawny).AsReal().d, 11);
    EXPECT_EQ(Global(G::usedportal).AsReal().d, 0);
    EXPECT_EQ(Global(G::activeportal).AsReal().d, 0);
    EXPECT_NE(tp->marked, 0);
}

TEST_F(AreasRulesTest, VisitedAreasAnswerTheirStoredValue)
{
    EXPECT_EQ(Ask("areaGetVisited", 12), 0);
    CallBuiltin("ds_map_add", {Global(G::areaVisited), 12, 1});
    EXPECT_EQ(Ask("areaGetVisited", 12), 1);
}
