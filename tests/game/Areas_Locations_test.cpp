// A location's seed, the camera and the exit to the menu, the challenge
// triggers, the arrival line, the waypoint choice, alternative portals, NPC
// and unique placement, decoration clusters, the teardown and the debug
// pictures, on the game's own objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;

class AreasLocationsTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
        ASSERT_TRUE(StartStandIn());
        caller = Command_CreateInstance(obj::obj_player, 0, 0);
        ASSERT_NE(caller, nullptr);
        StartLog();
        // A 40 x 30 area of floor.
        Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {40, 30});
        CallBuiltin("ds_grid_clear", {Global(G::DUNGEON), 1});
        Global(G::wxoffset) = 0;
        Global(G::wyoffset) = 0;
        Global(G::areaNameIndex) = CallBuiltin("ds_map_create");
        for (I::InstanceSlot s : {I::portalpos, I::altareapos, I::waypointpos})
            Var(caller, s) = CallBuiltin("ds_list_create");
        qvx::Seam_Reset();
    }

    void SetCell(int x, int y, double v) { CallBuiltin("ds_grid_set", {Global(G::DUNGEON), x, y, v}); }
    void Fill(double v) { CallBuiltin("ds_grid_clear", {Global(G::DUNGEON), v}); }
    void Markers(I::InstanceSlot list, std::initializer_list<double> cells)
    {
        for (double c : cells) CallBuiltin("ds_list_add", {Var(caller, list).Get(), c});
    }
    std::vector<double> List(I::InstanceSlot slot)
    {
        std::vector<double> out;
        const Value list = Var(caller, slot).Get();
        const int n = qvx::ToInt(CallBuiltin("ds_list_size", {list}).AsReal());
        for (int i = 0; i < n; ++i) out.push_back(CallBuiltin("ds_list_find_value", {list, i}).AsReal().d);
        return out;
    }
    double Count(int object) { return CallBuiltin("instance_number", {object}).AsReal().d; }
    // The live instances of an object (not those destroyed in this step),
    // oldest first.
    std::vector<CObjectInstance*> All(int object)
    {
        std::vector<CObjectInstance*> out;
        for (int n = 0; n < qvx::ToInt(Count(object)); ++n) {
            const Value id = CallBuiltin("instance_find", {object, n});
            if (!(CallBuiltin("instance_exists", {id}).AsReal().d > 0.5)) continue;
            if (CObjectInstance* inst = Instance_Find(qvx::ToInt(id.AsReal()))) out.push_back(inst);
        }
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->id < b->id; });
        return out;
    }
    double X(CObjectInstance* inst) { return Builtin(inst, qvx::B::x).AsReal().d; }
    double Y(CObjectInstance* inst) { return Builtin(inst, qvx::B::y).AsReal().d; }
    std::vector<std::pair<double, double>> Positions(int object)
    {
        std::vector<std::pair<double, double>> out;
        for (CObjectInstance* inst : All(object)) out.emplace_back(X(inst), Y(inst));
        return out;
    }
    // The texts the new instances of `object` carry in `slot`, as
    // "label(text)"; each instance is told once.
    std::vector<std::string> Made(int object, const char* label, std::vector<std::string> (*text)(CObjectInstance*))
    {
        std::vector<std::pair<int32_t, std::string>> made;
        const int n = qvx::ToInt(CallBuiltin("instance_number", {object}).AsReal());
        for (int i = 0; i < n; ++i) {
            const int32_t id = qvx::ToInt(CallBuiltin("instance_find", {object, i}).AsReal());
            if (!seenInstances.insert(id).second) continue;
            std::string joined;
            for (const std::string& part : text(Instance_Find(id))) joined += (joined.empty() ? "" : ", ") + part;
            made.emplace_back(id, std::string(label) + "(" + joined + ")");
        }
        std::sort(made.begin(), made.end());
        std::vector<std::string> out;
        for (const auto& m : made) out.push_back(m.second);
        return out;
    }
    // The speech bubbles made since the last look, as "speechCreate(text)".
    std::vector<std::string> Said()
    {
        return Made(qvx::ids::object::SPEECH, "speechCreate", [](CObjectInstance* b) {
            return std::vector<std::string>{Var(b, I::str).Get().Text()};
        });
    }
    std::set<int32_t> seenInstances;
    std::vector<std::string> SeamsNamed(const std::string& name)
    {
        std::vector<std::string> out;
        for (const std::string& c : qvx::Seam_Calls())
            if (c.rfind(name + "(", 0) == 0) out.push_back(c);
        return out;
    }
    double MapValue(const Value& map, double key)
    {
        return CallBuiltin("ds_map_find_value", {map, key}).AsReal().d;
    }
};

// ---- Location seeds

class AreaSeedTest : public AreasLocationsTest {
protected:
    void SetUp() override
    {
        AreasLocationsTest::SetUp();
        if (IsSkipped()) return;
        Global(G::worldseed) = CallBuiltin("ds_map_create");
        for (int s = 0; s < 4; ++s) Global(G::playerseed).SetAt(s, CallBuiltin("ds_map_create"));
        CallBuiltin("ds_map_add", {Global(G::areaNameIndex), 12, "Ruins"});
    }
    Value Slot(int s) { return Global(G::playerseed).At(s); }
    double Size(const Value& map) { return CallBuiltin("ds_map_size", {map}).AsReal().d; }
};

static const std::string kFetched = "\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4\u00a4"
                                    "\u00a4\u00a4\u00a4 FETCHED SEED: ";

TEST_F(AreaSeedTest, AStoredSeedIsTheAnswerAndChangesNothingAZeroIncluded)
{
    for (double stored : {0.0, 1234567.0}) {
        CallBuiltin("ds_map_replace", {Global(G::worldseed), 12, stored});
        const double before = CallBuiltin("random_get_seed").AsReal().d;
        EXPECT_EQ(CallScript("areaGetSeed", {12}).AsReal().d, stored);
        const std::vector<std::string> log = LogMessages();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0], kFetched + (stored == 0 ? "0" : "1234567"));
        EXPECT_EQ(log[1], "Fetching location seed...");
        EXPECT_EQ(CallBuiltin("random_get_seed").AsReal().d, before);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(Size(Slot(s)), 0);
        EXPECT_TRUE(SeamsNamed("worldSetSeed").empty());
    }
}

TEST_F(AreaSeedTest, AMissingSeedIsDrawnForEverySlotAndTheWorldMapCopiesSlotZero)
{
    CallBuiltin("ds_map_add", {Slot(0), 7, 4444});   // another location of slot 0
    CallBuiltin("ds_map_add", {Slot(2), 12, 55});    // slot 2 has this one already
    CallBuiltin("ds_map_add", {Global(G::worldseed), 5, 1});   // last copied from another slot
    const double answer = CallScript("areaGetSeed", {12}).AsReal().d;

    for (int s : {0, 1, 3}) {
        const double seed = MapValue(Slot(s), 12);
        EXPECT_GE(seed, 0) << s;
        EXPECT_LE(seed, 9999999) << s;
        EXPECT_EQ(seed, std::trunc(seed)) << s;
    }
    EXPECT_EQ(MapValue(Slot(2), 12), 55);
    EXPECT_EQ(answer, MapValue(Slot(0), 12));
    // The world map is slot 0's map, every location of it and nothing else.
    EXPECT_EQ(Size(Global(G::worldseed)), 2);
    EXPECT_EQ(MapValue(Global(G::worldseed), 7), 4444);
    EXPECT_EQ(MapValue(Global(G::worldseed), 12), answer);
    EXPECT_EQ(SeamsNamed("worldSetSeed"), (std::vector<std::string>{"worldSetSeed(0)"}));

    const std::vector<std::string> log = LogMessages();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[3], "Fetching location seed...");
    EXPECT_EQ(log[2], "WARNING: Seed for location Ruins was undefined, generating new");
    EXPECT_EQ(log[1], "===SETTING WORLD SEEDS===");
    EXPECT_EQ(log[0], kFetched + CallBuiltin("string", {answer}).Text());
}

TEST_F(AreaSeedTest, SlotZerosOwnSeedWinsAndAnUnnamedLocationStillGetsOne)
{
    CallBuiltin("ds_map_add", {Slot(0), 12, 77});
    EXPECT_EQ(CallScript("areaGetSeed", {12}).AsReal().d, 77);
    EXPECT_EQ(MapValue(Global(G::worldseed), 12), 77);

    CallScript("areaGetSeed", {31});
    EXPECT_EQ(LogMessages()[2], "WARNING: Seed for location undefined was undefined, generating new");
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Size(Slot(s)), 2) << s;
}

// ---- Camera and the exit to the menu

TEST_F(AreasLocationsTest, TheCameraStartsOnTheSpawnCell)
{
    for (auto [sx, sy] : {std::pair{12.0, 7.0}, std::pair{0.0, 0.0}}) {
        Global(G::spawnx) = sx;
        Global(G::spawny) = sy;
        CallScript("areaCamFix");
        EXPECT_EQ(Global(G::camx).AsReal().d, sx * 32);
        EXPECT_EQ(Global(G::camy).AsReal().d, sy * 32);
    }
}

TEST_F(AreasLocationsTest, TheExitToTheMenuWakesEverythingClearsThePlayersAndArmsTheController)
{
    const Value system = CallBuiltin("instance_find", {obj::SYSTEM, 0});
    CObjectInstance* controller = Instance_Find(qvx::ToInt(system.AsReal()));
    ASSERT_NE(controller, nullptr);
    SetBuiltin(controller, qvx::B::alarm, 50, 4);
    CObjectInstance* asleep = Command_CreateInstance(obj::obj_portal, 64, 64);
    CallBuiltin("instance_deactivate_object", {asleep->id});
    ASSERT_EQ(CallBuiltin("instance_exists", {asleep->id}).AsReal().d, 0);
    Global(G::gentext) = "Entering area!";
    Global(G::deactivate) = 1;
    Global(G::players) = 2;
    Global(G::dundir) = "temp\\";
    const Value cache = CallBuiltin("file_text_open_write", {"temp\\5.dun"});
    CallBuiltin("file_text_write_string", {cache, "x"});
    CallBuiltin("file_text_close", {cache});

    CallScript("dunPrepareExitToMenu");
    EXPECT_EQ(Global(G::transition).AsReal().d, 30);
    EXPECT_EQ(Global(G::generationstep).AsReal().d, 0);
    EXPECT_STREQ(Global(G::gentext).Get().Text(), "Clearing...");
    EXPECT_EQ(Global(G::deactivate).AsReal().d, 0);
    EXPECT_EQ(Builtin(controller, qvx::B::alarm, 4).AsReal().d, 1);
    EXPECT_EQ(CallBuiltin("instance_exists", {asleep->id}).AsReal().d, 1);
    EXPECT_EQ(Global(G::players).AsReal().d, 0);
    // The cached areas are gone.
    EXPECT_EQ(CallBuiltin("file_exists", {"temp\\5.dun"}).AsReal().d, 0);
}

// ---- Challenge triggers and the arrival line

TEST_F(AreasLocationsTest, ChallengeAreasGetTheirTriggerBesideTheSpawnCell)
{
    Global(G::spawnx) = 10;
    Global(G::spawny) = 20;
    struct Case {
        double area;
        int object;
        double x, y;
    };
    const Case cases[] = {
        {1000, obj::trigger_spec_trap, 336, 736},
        {1001, obj::trigger_spec_champ, 336, 480},
        {1002, obj::trigger_spec_horde, 336, 640},
        {1003, obj::trigger_spec_chest, 336, 656},
        {1001.7, obj::trigger_spec_champ, 336, 480},
    };
    for (const Case& c : cases) {
        const double before = Count(c.object);
        CallScript("areaCreateTriggers", {c.area});
        ASSERT_EQ(Count(c.object), before + 1) << c.area;
        EXPECT_EQ(Positions(c.object).back(), std::make_pair(c.x, c.y)) << c.area;
    }
    const double triggers = Count(obj::TRIGGER);
    for (double area : {998.0, 1004.0, 5.0, 7.0, 999.9}) CallScript("areaCreateTriggers", {area});
    EXPECT_EQ(Count(obj::TRIGGER), triggers);

    // No spawn marker: relative to cell (0, 0).
    Global(G::spawnx) = 0;
    Global(G::spawny) = 0;
    CallScript("areaCreateTriggers", {1001});
    EXPECT_EQ(Positions(obj::trigger_spec_champ).back(), std::make_pair(16.0, -160.0));
}

TEST_F(AreasLocationsTest, TheArrivalLineDependsOnTheAreaAndTheSpeakersClass)
{
    struct Case {
        double area, cls;
        const char* line;   // nullptr: nothing said
    };
    const Case cases[] = {
        {2, 1, "So it begins."},
        {2, 4, "So it begins."},
        {29, 3, "A storm is coming."},
        {29, 4, "A storm is coming."},
        {29, 1, "The war ends here."},
        {5.9, 2.5, "I have a bad feeling about this..."},
        {100, 4, "Something foul awaits me in the next room..."},
        {2, 0, nullptr},
        {2, 5, nullptr},
        {1, 1, nullptr},
        {3, 1, nullptr},
        {999, 1, nullptr},
        {1000, 2, nullptr},
    };
    for (const Case& c : cases) {
        CallScript("areaGetIntroSpeech", {c.area, c.cls});
        const std::vector<std::string> said = Said();
        if (c.line == nullptr)
            EXPECT_TRUE(said.empty()) << c.area << " " << c.cls;
        else
            EXPECT_EQ(said, (std::vector<std::string>{std::string("speechCreate(") + c.line + ")"}))
                << c.area << " " << c.cls;
    }
}

// ---- Waypoint markers

TEST_F(AreasLocationsTest, TheForcedWaypointStandsOnTheNearestMarkerInCroppedCells)
{
    EXPECT_EQ(CallScript("dunForceWaypointNear", {4, 3}).AsReal().d, 0);
    EXPECT_EQ(Count(obj::obj_waypoint), 0);

    Markers(I::waypointpos, {12, 7, 20, 9});
    Global(G::wxoffset) = 10;
    Global(G::wyoffset) = 5;
    EXPECT_EQ(CallScript("dunForceWaypointNear", {4, 3}).AsReal().d, 1);
    ASSERT_EQ(Count(obj::obj_waypoint), 1);
    EXPECT_EQ(Positions(obj::obj_waypoint)[0], std::make_pair(64.0, 64.0));
    EXPECT_EQ(List(I::waypointpos), (std::vector<double>{12, 7, 20, 9}));

    // Equal distances: the earlier marker.
    CallBuiltin("ds_list_clear", {Var(caller, I::waypointpos).Get()});
    Markers(I::waypointpos, {13, 9, 15, 9});
    EXPECT_EQ(CallScript("dunForceWaypointNear", {4, 4}).AsReal().d, 1);
    EXPECT_EQ(Positions(obj::obj_waypoint)[1], std::make_pair(96.0, 128.0));

    // 9999 cells or farther is never chosen.
    CallBuiltin("ds_list_clear", {Var(caller, I::waypointpos).Get()});
    Markers(I::waypointpos, {10009, 5});
    EXPECT_EQ(CallScript("dunForceWaypointNear", {0, 0}).AsReal().d, 0);
}

TEST_F(AreasLocationsTest, RemovingFarWaypointsKeepsTheNearestPairUnlessItTouchesTheEdge)
{
    const Value list = Var(caller, I::waypointpos).Get();
    CallScript("dunRemoveFarWaypoints", {4, 4});
    EXPECT_TRUE(List(I::waypointpos).empty());

    Markers(I::waypointpos, {5, 5, 30, 30, 8, 9});
    CallScript("dunRemoveFarWaypoints", {9, 9});
    EXPECT_EQ(List(I::waypointpos), (std::vector<double>{8, 9}));
    EXPECT_EQ(Var(caller, I::waypointpos).AsReal().d, list.AsReal().d);
    CallScript("dunRemoveFarWaypoints", {9, 9});
    EXPECT_EQ(List(I::waypointpos), (std::vector<double>{8, 9}));

    CallBuiltin("ds_list_clear", {list});
    Markers(I::waypointpos, {3, 4, 5, 4});
    CallScript("dunRemoveFarWaypoints", {4, 4});
    EXPECT_EQ(List(I::waypointpos), (std::vector<double>{3, 4}));

    CallBuiltin("ds_list_clear", {list});
    Markers(I::waypointpos, {0, 5, 30, 30});
    CallScript("dunRemoveFarWaypoints", {0, 5});
    EXPECT_TRUE(List(I::waypointpos).empty());
}

// ---- Alternative portals

TEST_F(AreasLocationsTest, AltPortalsWithoutRequestsOrMarkersCreateNothing)
{
    Markers(I::portalpos, {5, 5});
    for (int n : {0, 1, 2}) {
        if (n == 0) CallScript("areaCreateAltPortals");
        if (n == 1) CallScript("areaCreateAltPortals", {12});
        if (n == 2) CallScript("areaCreateAltPortals", {12, 0});
        EXPECT_EQ(LogMessages()[0], "==== CREATING ALT PORTALS ====");
    }
    EXPECT_EQ(Count(obj::obj_portal), 0);

    CallBuiltin("ds_list_clear", {Var(caller, I::portalpos).Get()});
    CallScript("areaCreateAltPortals", {12, 0, 0, 13, 0, 0});
    EXPECT_EQ(Count(obj::obj_portal), 0);
    EXPECT_EQ(LogMessages()[0], "==== CREATING ALT PORTALS ====");
}

TEST_F(AreasLocationsTest, AltPortalsTakeCellsThatSuitTheirKindAndLeaveTheMarkerLists)
{
    Fill(0);
    SetCell(5, 5, 1);    // floor
    SetCell(8, 5, 10);   // wall between floor and void
    SetCell(8, 6, 1);
    SetCell(11, 5, 12);  // wall between two floors
    SetCell(11, 4, 1);
    SetCell(11, 6, 1);
    SetCell(14, 5, 0);   // void
    Markers(I::portalpos, {8, 5, 11, 5});
    Markers(I::altareapos, {5, 5, 14, 5});
    // A wall request, a floor request, a second wall request that finds
    // nothing, then a floor request: one portal each for the first two.
    CallScript("areaCreateAltPortals", {21, 0, 1, 22, 0, 0, 23, 0, 1, 24, 0, 0});
    const std::vector<CObjectInstance*> portals = All(obj::obj_portal);
    ASSERT_EQ(portals.size(), 2u);
    EXPECT_EQ(std::make_pair(X(portals[0]), Y(portals[0])), std::make_pair(256.0, 160.0));
    EXPECT_EQ(Var(portals[0], I::goal).AsReal().d, 21);
    EXPECT_EQ(std::make_pair(X(portals[1]), Y(portals[1])), std::make_pair(160.0, 160.0));
    EXPECT_EQ(Var(portals[1], I::goal).AsReal().d, 22);
    EXPECT_EQ(LogMessages()[0], "==== CREATED ALT PORTAL 5,5 ====");
    EXPECT_EQ(List(I::portalpos), (std::vector<double>{8, 5, 11, 5}));
    EXPECT_EQ(List(I::altareapos), (std::vector<double>{5, 5, 14, 5}));
}

TEST_F(AreasLocationsTest, AForestDoorFacesSouthUnderAnOccupiedCellAndLogsItsShiftedCell)
{
    namespace spr = qvx::ids::sprite;
    struct Case {
        double above, below, sprite;
    };
    const Case cases[] = {
        {0, 1, spr::spr_portal_forest},         // void above: as asked
        {1, 0, spr::spr_portal_forest_south},   // floor above
        {10, 1, spr::spr_portal_forest_south},  // wall above
    };
    for (const Case& c : cases) {
        Fill(0);
        SetCell(12, 7, 10);
        SetCell(12, 6, c.above);
        SetCell(12, 8, c.below);
        CallBuiltin("ds_list_clear", {Var(caller, I::portalpos).Get()});
        Markers(I::portalpos, {12, 7});
        CallScript("areaCreateAltPortals", {20, spr::spr_portal_forest, 1});
        CObjectInstance* portal = All(obj::obj_portal).back();
        EXPECT_EQ(Builtin(portal, qvx::B::sprite_index).AsReal().d, c.sprite) << c.above;
        EXPECT_EQ(LogMessages()[0], "==== CREATED ALT PORTAL 12.50,7 ====") << c.above;
        Command_DestroyInstance(portal);
    }
    // A floor request keeps the sprite.
    Fill(1);
    Markers(I::portalpos, {12, 7});
    CallScript("areaCreateAltPortals", {20, spr::spr_portal_forest, 0});
    EXPECT_EQ(Builtin(All(obj::obj_portal).back(), qvx::B::sprite_index).AsReal().d, spr::spr_portal_forest);
}

// ---- NPC placement

TEST_F(AreasLocationsTest, NpcsGoToFloorCellsOffThePositionsRowAndColumnPassByPass)
{
    const int npc = obj::npc_assistant;
    CallScript("areaSpawnNpc", {330, 330, npc});
    EXPECT_EQ(Positions(npc), (std::vector<std::pair<double, double>>{{298, 298}}));
    std::vector<std::string> log = LogMessages();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1], "adding npc to spawn");
    EXPECT_EQ(log[0], "Spawned instance npc_assistant");

    // Three at once: all queued first, then (-1, -1), (-2, -2), (-1, -2).
    Command_DestroyInstance(All(npc)[0]);
    CallScript("areaSpawnNpc", {320, 320, npc, npc, npc});
    EXPECT_EQ(Positions(npc), (std::vector<std::pair<double, double>>{{288, 288}, {256, 256}, {288, 256}}));
    log = LogMessages();
    EXPECT_EQ(log[3], "adding npc to spawn");
    EXPECT_EQ(log[2], "Spawned instance npc_assistant");

    // The diagonal cell a wall: the next pass.
    for (CObjectInstance* inst : All(npc)) Command_DestroyInstance(inst);
    SetCell(9, 9, 10);
    CallScript("areaSpawnNpc", {320, 320, npc});
    EXPECT_EQ(Positions(npc), (std::vector<std::pair<double, double>>{{256, 256}}));
}

TEST_F(AreasLocationsTest, NpcsShareTheOnlyCellAndNeverTakeThePositionsLines)
{
    const int npc = obj::npc_assistant;
    Fill(0);
    SetCell(9, 9, 9);   // the highest floor kind
    for (int x = 0; x < 40; ++x) SetCell(x, 10, 1);   // the position's row
    for (int y = 0; y < 30; ++y) SetCell(10, y, 1);   // and column
    CallScript("areaSpawnNpc", {320, 320, npc, npc});
    EXPECT_EQ(Positions(npc), (std::vector<std::pair<double, double>>{{288, 288}, {288, 288}}));

    // No floor off the lines: the search ends with nothing placed.
    SetCell(9, 9, 0);
    CallScript("areaSpawnNpc", {320, 320, npc});
    EXPECT_EQ(Count(npc), 2);

    // Only the position: nothing at all.
    StartLog();
    const size_t lines = LogMessages().size();
    CallScript("areaSpawnNpc", {320, 320});
    EXPECT_EQ(LogMessages().size(), lines);
}

// ---- Unique placement

class AreaUniqueTest : public AreasLocationsTest {
protected:
    void SetUp() override
    {
        AreasLocationsTest::SetUp();
        if (IsSkipped()) return;
        CallScript("monsterIniStats");   // the stats every unique starts from
        const char* names[] = {"Gorefang", "Mirelda", "Old Tusk"};
        for (int u = 0; u < 3; ++u) {
            Global(G::monsterUnique).SetAt(100 + u, 0, Value(qvx::ids::object::obj_zombie));
            Global(G::monsterUnique).SetAt(100 + u, 5, Value(names[u]));
        }
    }
    // The uniques made since the last look, as "monsterSpawnUnique(x, y, id)".
    std::vector<std::string> Spawns()
    {
        return Made(qvx::ids::object::obj_zombie, "monsterSpawnUnique", [](CObjectInstance* u) {
            std::vector<std::string> parts;
            for (double v : {Builtin(u, qvx::B::x).AsReal().d, Builtin(u, qvx::B::y).AsReal().d,
                             Var(u, I::monsterVariety).AsReal().d}) {
                char text[32];
                std::snprintf(text, sizeof text, "%g", v);
                parts.push_back(text);
            }
            return parts;
        });
    }
    std::vector<std::string> Named(const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const std::string& line : LogMessages())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(AreaUniqueTest, EachUniqueGetsAFreeReachableCellNeverTheStart)
{
    CallScript("areaSpawnUnique", {330, 330, 100, 101, 102});
    const std::vector<std::string> spawns = Spawns();
    ASSERT_EQ(spawns.size(), 3u);
    EXPECT_EQ(std::set<std::string>(spawns.begin(), spawns.end()).size(), 3u);
    for (const std::string& s : spawns) {
        double x = 0, y = 0, id = 0;
        ASSERT_EQ(std::sscanf(s.c_str(), "monsterSpawnUnique(%lf, %lf, %lf)", &x, &y, &id), 3) << s;
        EXPECT_NE(std::make_pair(x, y), std::make_pair(320.0, 320.0));
        EXPECT_EQ(std::fmod(x, 32), 0);
        EXPECT_GE(x, 160);
        EXPECT_LE(y, 480);
    }
    EXPECT_EQ(Named("Spawned unique "),
              (std::vector<std::string>{"Spawned unique Old Tusk", "Spawned unique Mirelda", "Spawned unique Gorefang"}));
    EXPECT_TRUE(Named("TOO FEW").empty());
}

TEST_F(AreaUniqueTest, TooFewCellsCramEveryUniqueOntoOne)
{
    Fill(0);
    SetCell(10, 10, 1);
    SetCell(11, 10, 9);
    SetCell(12, 10, 2);
    SetCell(11, 11, 10);
    SetCell(9, 9, 1);   // touches the start at a corner only
    // Exactly as many cells as uniques: one each.
    CallScript("areaSpawnUnique", {320, 320, 100, 101});
    std::set<std::string> cells;
    for (const std::string& s : Spawns()) cells.insert(s.substr(0, s.rfind(',')));
    EXPECT_EQ(cells, (std::set<std::string>{"monsterSpawnUnique(352, 320", "monsterSpawnUnique(384, 320"}));
    EXPECT_TRUE(Named("TOO FEW").empty());

    CallScript("areaSpawnUnique", {320, 320, 100, 101, 102});
    const std::vector<std::string> spawns = Spawns();
    ASSERT_EQ(spawns.size(), 3u);
    auto cell = [](const std::string& call) { return call.substr(0, call.rfind(',')); };
    EXPECT_EQ(cell(spawns[0]), cell(spawns[1]));
    EXPECT_EQ(cell(spawns[1]), cell(spawns[2]));
    EXPECT_EQ(Named("TOO FEW NPC SPAWNS AVAILABLE!! Cramming...").size(), 1u);
    // The warning comes before the three uniques are placed.
    const std::vector<std::string> log = LogMessages();   // newest first
    const auto warning = std::find(log.begin(), log.end(), "TOO FEW NPC SPAWNS AVAILABLE!! Cramming...");
    ASSERT_NE(warning, log.end());
    EXPECT_EQ(std::count_if(log.begin(), warning,
                            [](const std::string& line) { return line.rfind("Spawned unique ", 0) == 0; }),
              3);
}

TEST_F(AreaUniqueTest, AStartWithoutFreeCellsPlacesNothing)
{
    Fill(0);
    SetCell(10, 10, 1);
    SetCell(11, 11, 1);   // a corner away
    CallScript("areaSpawnUnique", {320, 320});
    EXPECT_TRUE(Named("TOO FEW").empty());   // free 0, no ids
    CallScript("areaSpawnUnique", {320, 320, 100});
    EXPECT_EQ(Named("TOO FEW").size(), 1u);
    EXPECT_TRUE(Spawns().empty());

    SetCell(10, 10, 14);   // the start a wall
    CallScript("areaSpawnUnique", {320, 320});
    EXPECT_EQ(Named("TOO FEW").size(), 2u);
    EXPECT_EQ(Var(caller, I::v).AsReal().d, 14);
}

TEST_F(AreaUniqueTest, ThePositionTruncatesTowardZeroIntoItsCell)
{
    Fill(0);
    SetCell(0, 1, 1);
    SetCell(1, 1, 1);
    CallScript("areaSpawnUnique", {-10, 40, 100});
    EXPECT_EQ(Spawns(), (std::vector<std::string>{"monsterSpawnUnique(32, 32, 100)"}));
}

// ---- Decoration clusters

class AreaDecorTest : public AreasLocationsTest {
protected:
    // The seed whose first irandom(n) is `want`.
    double SeedDrawing(int n, int want)
    {
        for (double seed = 1;; seed += 1) {
            CallBuiltin("random_set_seed", {seed});
            if (CallBuiltin("irandom", {n}).AsReal().d == want) return seed;
        }
    }
    std::vector<std::pair<double, double>> Run(const char* script, double seed, int object)
    {
        for (CObjectInstance* inst : All(object)) Command_DestroyInstance(inst);
        CallBuiltin("random_set_seed", {seed});
        CallScript(script, {}, spawner);
        std::vector<std::pair<double, double>> out;
        for (auto [x, y] : Positions(object)) out.emplace_back(x - 64, y - 96);
        return out;
    }
    CObjectInstance* spawner = nullptr;
    void SetUp() override
    {
        AreasLocationsTest::SetUp();
        if (IsSkipped()) return;
        spawner = Command_CreateInstance(obj::obj_box_spawner, 64, 96);
    }
};

TEST_F(AreaDecorTest, LayoutScriptsPlaceTheDrawnLayoutRightOfAndBelowTheSpawner)
{
    using P = std::vector<std::pair<double, double>>;
    EXPECT_EQ(Run("spawnBoxes", SeedDrawing(3, 2), obj::obj_temple_box), (P{{15, 15}}));
    EXPECT_EQ(Run("spawnBarrel", SeedDrawing(3, 3), obj::obj_castle_barrel), (P{{15, 15}, {24, 26}}));
    EXPECT_EQ(Run("spawnUrns", SeedDrawing(3, 3), obj::obj_temple_urn), (P{{15, 15}, {24, 26}, {11, 5}}));
    EXPECT_EQ(Run("spawnBarrel", SeedDrawing(3, 1), obj::obj_castle_barrel), (P{{6, 8}, {19, 10}, {12, 16}}));
    const P urns1{{6, 8}, {17, 22}, {26, 11}, {12, 16}};
    EXPECT_EQ(Run("spawnUrns", SeedDrawing(3, 1), obj::obj_temple_urn), urns1);
    EXPECT_EQ(Run("spawnBadrocks", SeedDrawing(3, 1), obj::obj_rock_badland), urns1);
    const P bushes0{{15, 5}, {4, 26}, {25, 22}};
    const double seed0 = SeedDrawing(3, 0);
    EXPECT_EQ(Run("spawnBushes", seed0, obj::obj_elven_bush), bushes0);
    EXPECT_EQ(Run("spawnCastleBushes", seed0, obj::obj_castle_bush), bushes0);
    EXPECT_EQ(Run("spawnWebbedVictims", seed0, obj::obj_webbed_victim), bushes0);
    EXPECT_EQ(Run("spawnRocksCave", seed0, obj::obj_rock_cave), bushes0);
    // One draw whatever the layout.
    for (int layout = 0; layout < 4; ++layout) {
        const double seed = SeedDrawing(3, layout);
        CallBuiltin("random_set_seed", {seed});
        CallBuiltin("irandom", {3});
        const double next = CallBuiltin("irandom", {1000000}).AsReal().d;
        Run("spawnUrns", seed, obj::obj_temple_urn);
        EXPECT_EQ(CallBuiltin("irandom", {1000000}).AsReal().d, next) << layout;
    }
}

TEST_F(AreaDecorTest, SinglePiecesTakeTheirRandomOffsets)
{
    using P = std::vector<std::pair<double, double>>;
    EXPECT_EQ(Run("spawnBeds", SeedDrawing(20, 0), obj::obj_temple_bed), (P{{16, 3}}));
    EXPECT_EQ(Run("spawnTables", SeedDrawing(20, 20), obj::obj_temple_table), (P{{16, 23}}));
    for (const char* script : {"spawnSkullPiles", "spawnBadskeleton"}) {
        const int object = std::string(script) == "spawnSkullPiles" ? obj::obj_skullpile : obj::obj_badskeleton;
        for (double seed : {1.0, 2.0, 3.0}) {
            const P at = Run(script, seed, object);
            ASSERT_EQ(at.size(), 1u);
            EXPECT_EQ(at[0].first, 15);
            EXPECT_GE(at[0].second, 16);
            EXPECT_LE(at[0].second, 23);
        }
    }
    // The caged pile: a skull pile on 1, else a cage 11 to 19 across.
    const P pile = Run("spawnCageSkullPiles", SeedDrawing(1, 1), obj::obj_skullpile);
    ASSERT_EQ(pile.size(), 1u);
    EXPECT_EQ(pile[0].first, 15);
    const P cage = Run("spawnCageSkullPiles", SeedDrawing(1, 0), obj::obj_metal_cage);
    ASSERT_EQ(cage.size(), 1u);
    EXPECT_GE(cage[0].first, 11);
    EXPECT_LE(cage[0].first, 19);
    EXPECT_GE(cage[0].second, 16);
    EXPECT_LE(cage[0].second, 23);
}

// ---- Teardown

class AreaTeardownTest : public AreasLocationsTest {
protected:
    void SetUp() override
    {
        AreasLocationsTest::SetUp();
        if (IsSkipped()) return;
        Global(G::list_monsters) = CallBuiltin("ds_list_create");
        Global(G::list_squads) = CallBuiltin("ds_list_create");
        for (int p = 0; p < 4; ++p) {
            Global(G::controllerID).SetAt(p, Value(double(p)));
            Global(G::killer).SetAt(p, Value("a bat"));
        }
        Record({"gamepad_set_vibration", "part_particles_clear"});
    }
    CObjectInstance* Make(int object) { return Command_CreateInstance(object, 32, 32); }
    bool Alive(CObjectInstance* inst) { return CallBuiltin("instance_exists", {inst->id}).AsReal().d > 0.5; }
};

TEST_F(AreaTeardownTest, OnlyPlayersAndCompanionsStayAndTheCompanionsRefillTheMonsterList)
{
    Var(caller, I::ID) = 0;
    CObjectInstance* second = Make(obj::obj_player);
    Var(second, I::ID) = 1;
    CObjectInstance* imp = Make(obj::obj_pet_imp);
    CObjectInstance* hyena = Make(obj::obj_pet_hyena);
    CObjectInstance* bare = Make(obj::friendly);
    CObjectInstance* shrine = Make(obj::obj_shrine_ayeela);
    CObjectInstance* trigger = Make(obj::trigger_spec_trap);
    CObjectInstance* asleepPet = Make(obj::obj_pet_goblin);
    CObjectInstance* asleepShrine = Make(obj::obj_shrine_elven);
    std::vector<CObjectInstance*> passive;
    for (int object : {obj::DECAL, obj::floatNum, obj::leviTxt, obj::SPEECH, obj::SPELL, obj::TRAP})
        passive.push_back(Make(object));
    CallBuiltin("instance_deactivate_object", {asleepPet->id});
    CallBuiltin("instance_deactivate_object", {asleepShrine->id});
    CallBuiltin("ds_list_add", {Global(G::list_monsters), shrine->id});
    CallBuiltin("ds_list_add", {Global(G::list_monsters), imp->id});
    CallBuiltin("ds_list_add", {Global(G::list_squads), 123456});
    Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {300, 40});

    CallScript("dunClear");
    for (CObjectInstance* inst : passive) EXPECT_FALSE(Alive(inst)) << inst->object_index;
    EXPECT_FALSE(Alive(shrine));
    EXPECT_FALSE(Alive(bare));
    EXPECT_TRUE(Alive(caller));
    EXPECT_TRUE(Alive(second));
    EXPECT_TRUE(Alive(imp));
    EXPECT_TRUE(Alive(hyena));
    EXPECT_TRUE(Alive(trigger));
    CallBuiltin("instance_activate_all");
    EXPECT_TRUE(Alive(asleepShrine));

    std::set<double> listed;
    const Value monsters = Global(G::list_monsters);
    for (int i = 0; i < qvx::ToInt(CallBuiltin("ds_list_size", {monsters}).AsReal()); ++i)
        listed.insert(CallBuiltin("ds_list_find_value", {monsters, i}).AsReal().d);
    EXPECT_EQ(listed, (std::set<double>{double(imp->id), double(hyena->id)}));
    EXPECT_EQ(CallBuiltin("ds_list_size", {Global(G::list_squads)}).AsReal().d, 0);
    for (int p = 0; p < 4; ++p) EXPECT_STREQ(Global(G::killer).At(p).Text(), "") << p;
    EXPECT_EQ(CallBuiltin("ds_grid_width", {Global(G::DUNGEON)}).AsReal().d, 100);
    EXPECT_EQ(CallBuiltin("ds_grid_height", {Global(G::DUNGEON)}).AsReal().d, 100);
    EXPECT_EQ(CallBuiltin("ds_grid_get_max", {Global(G::DUNGEON), 0, 0, 99, 99}).AsReal().d, -1);
    EXPECT_EQ(CallBuiltin("ds_grid_get_min", {Global(G::DUNGEON), 0, 0, 99, 99}).AsReal().d, -1);
    EXPECT_EQ(Global(G::pathgrid).AsReal().d, -4);

    std::vector<std::string> rumble;
    for (const std::string& call : Recorded())
        if (call.rfind("gamepad_set_vibration", 0) == 0) rumble.push_back(call);
    std::sort(rumble.begin(), rumble.end());
    EXPECT_EQ(rumble, (std::vector<std::string>{"gamepad_set_vibration(0, 0, 0)", "gamepad_set_vibration(1, 0, 0)"}));

    const std::vector<std::string> log = LogMessages();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "======== ACTIVE FRIEND AT END OF CLEAR: 4 ===========");
    EXPECT_EQ(log[1], "found pets and re-aplied to monster index");
    EXPECT_EQ(log[2], "found pets and re-aplied to monster index");

    // Again, with the sleepers awake: the companion joins the list and the
    // count, the monster goes.
    CallScript("dunClear");
    EXPECT_EQ(LogMessages()[0], "======== ACTIVE FRIEND AT END OF CLEAR: 5 ===========");
    EXPECT_EQ(CallBuiltin("ds_list_size", {monsters}).AsReal().d, 3);
    EXPECT_FALSE(Alive(asleepShrine));
}

TEST_F(AreaTeardownTest, AnEmptyAreaEndsWithAnEmptyMonsterList)
{
    Command_DestroyInstance(caller);
    CallBuiltin("ds_list_add", {Global(G::list_monsters), 100123});
    CallScript("dunClear");
    EXPECT_EQ(CallBuiltin("ds_list_size", {Global(G::list_monsters)}).AsReal().d, 0);
    EXPECT_EQ(LogMessages()[0], "======== ACTIVE FRIEND AT END OF CLEAR: 0 ===========");
}

// ---- Debug pictures

class AreaDebugPrintTest : public AreasLocationsTest {
protected:
    void SetUp() override
    {
        AreasLocationsTest::SetUp();
        if (IsSkipped()) return;
        Record({"surface_create", "surface_set_target", "draw_clear_alpha", "draw_set_colour", "draw_point",
                "draw_circle", "draw_set_alpha", "surface_reset_target", "surface_save", "surface_free"});
    }
};

TEST_F(AreaDebugPrintTest, TheCellGridIsDrawnInLegendColoursWithThePlacedObjectsOverIt)
{
    Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {4, 2});
    const double cells[4][2] = {{9, 0.5}, {8, 10}, {15, 1.7}, {-1, 0}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 2; ++j) SetCell(i, j, cells[i][j]);
    Command_CreateInstance(obj::obj_waypoint, 100, 31);
    Command_CreateInstance(obj::obj_tp, 40, 40);
    CallScript("dunPrint", {"area"});
    const std::vector<std::string> expected = {
        "surface_create(4, 2)", "surface_set_target(0)", "draw_clear_alpha(0, 1)",
        // Columns outer, rows inner; 8 black, 15 and below 0 not at all.
        "draw_set_colour(5921442)", "draw_point(0, 0)", "draw_set_colour(0)", "draw_point(0, 1)",
        "draw_set_colour(0)", "draw_point(1, 0)", "draw_set_colour(255)", "draw_point(1, 1)",
        "draw_set_colour(16777215)", "draw_point(2, 1)",
        // The light pass covers the waypoint and the teleporter.
        "draw_set_colour(1599680)", "draw_point(1, 1)", "draw_point(3, 0)",
        "draw_set_colour(11745593)", "draw_set_colour(792131)", "draw_set_colour(1388740)",
        "draw_set_colour(3650615)",
        "draw_set_colour(16711935)", "draw_circle(1, 1, 2, 0)", "draw_circle(3, 0, 2, 0)",
        "draw_set_colour(5322656)",
        "draw_set_colour(65535)", "draw_circle(3, 0, 2, 0)",
        "draw_set_colour(16776960)",
        "surface_reset_target()", "surface_save(0, area.png)", "surface_free(0)"};
    std::vector<std::string> got = Recorded();
    // The with blocks visit newest first: compare each pass's points as a set.
    auto sortPass = [](std::vector<std::string>& calls, size_t from, size_t count) {
        if (from + count <= calls.size()) std::sort(calls.begin() + long(from), calls.begin() + long(from + count));
    };
    sortPass(got, 14, 2);
    sortPass(got, 21, 2);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(LogMessages()[0], "Printing debug image \"area\"");

    // A number as the name.
    CallScript("dunPrint", {5});
    EXPECT_EQ(std::count(Recorded().begin(), Recorded().end(), "surface_save(0, 5.png)"), 1);
}

TEST_F(AreaDebugPrintTest, TheMapAndMaskPicturesAndNothingWithDebugModeOff)
{
    Global(G::MAP) = CallBuiltin("ds_grid_create", {3, 1});
    CallBuiltin("ds_grid_set", {Global(G::MAP), 0, 0, 999});
    CallBuiltin("ds_grid_set", {Global(G::MAP), 1, 0, 0.6});
    CallBuiltin("ds_grid_set", {Global(G::MAP), 2, 0, 0.5});
    Var(caller, I::connectionpos) = CallBuiltin("ds_list_create");
    for (double v : {7, 8, 1}) CallBuiltin("ds_list_add", {Var(caller, I::connectionpos).Get(), v});
    CallScript("mapPrint", {"aa"});
    EXPECT_EQ(Recorded(), (std::vector<std::string>{
                              "surface_create(3, 1)", "surface_set_target(0)", "draw_clear_alpha(0, 1)",
                              "draw_set_colour(255)", "draw_point(0, 0)", "draw_set_colour(16777215)",
                              "draw_point(1, 0)", "surface_save(0, aa.png)", "draw_set_colour(16776960)",
                              "draw_point(7, 8)", "surface_save(0, aa_2.png)", "surface_reset_target()",
                              "surface_free(0)"}));
    EXPECT_EQ(LogMessages()[0], "Printing debug MAP image \"aa\"");

    const size_t lines = LogMessages().size();
    const size_t calls = Recorded().size();
    CallScript("roomDebugPrint", {Global(G::MAP), 7});
    const std::vector<std::string> mask(Recorded().begin() + long(calls), Recorded().end());
    EXPECT_EQ(mask, (std::vector<std::string>{"surface_create(3, 1)", "surface_set_target(0)", "draw_clear_alpha(0, 1)",
                                              "draw_set_colour(16777215)", "draw_set_alpha(1)", "draw_point(0, 0)",
                                              "draw_point(1, 0)", "surface_reset_target()",
                                              "surface_save(0, debugPrint - 7.png)", "surface_free(0)"}));
    EXPECT_EQ(LogMessages().size(), lines);

    g_GameFlagByte = static_cast<uint8_t>(g_GameFlagByte | 1u);
    const size_t before = Recorded().size();
    CallScript("dunPrint", {"x"});
    CallScript("mapPrint", {"x"});
    CallScript("roomDebugPrint", {Global(G::MAP), "x"});
    EXPECT_EQ(Recorded().size(), before);
    EXPECT_EQ(LogMessages().size(), lines);
}
