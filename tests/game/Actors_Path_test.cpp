// The motion-planning grid over an area, its upkeep, route searches,
// forced straight paths, path scrambling and the flood search.
#include <cmath>

#include "game/ActorsWorld.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace B = qvx::B;

class ActorsPathTest : public ActorsWorldTest {
protected:
    CObjectInstance* Walker(const char* object, float x, float y)
    {
        CObjectInstance* m = Actor(object, x, y);
        Var(m, I::SPEED) = 2;
        Var(m, I::moveanim) = 4;
        return m;
    }
    double PathX(CObjectInstance* m, int i)
    {
        return CallBuiltin("path_get_point_x", {Var(m, I::myPath), i}).AsReal().d;
    }
    double PathY(CObjectInstance* m, int i)
    {
        return CallBuiltin("path_get_point_y", {Var(m, I::myPath), i}).AsReal().d;
    }
    double Points(CObjectInstance* m) { return CallBuiltin("path_get_number", {Var(m, I::myPath)}).AsReal().d; }
    // A Templar with the class's idle and walking animations.
    static void ClassAnimations(CObjectInstance* player)
    {
        Var(player, I::class_) = 1;
        for (int kind = 0; kind < 2; ++kind) {
            Global(G::classSprite).SetAt(1, kind, 0);
            Global(G::classSpriteSpeed).SetAt(1, kind, 0.2);
        }
    }
};

TEST_F(ActorsPathTest, TheSettingsAndAGridWhoseWallsAreTheBlockedDungeonCells)
{
    EXPECT_EQ(Global(G::pathgrid).AsReal().d, -4);
    EXPECT_EQ(Global(G::pathstep).AsReal().d, 2);
    EXPECT_EQ(Global(G::pathcellsize).AsReal().d, 16);
    EXPECT_EQ(Global(G::pathfinding_precision).AsReal().d, 6);
    EXPECT_EQ(Global(G::pathrefresh).AsReal().d, -12);
    EXPECT_EQ(Global(G::pathrefreshrate).AsReal().d, -12);
    EXPECT_EQ(Global(G::advancedPathfinding).AsReal().d, 0);

    StartLog();
    Dungeon({".#.", "..."});
    CallScript("pathfinding_find_obstacles");
    EXPECT_EQ(CallBuiltin("mp_grid_get_cell", {Global(G::pathgrid), 6, 0}).AsReal().d, -1);   // beyond: none
    EXPECT_EQ(Forbidden(6, 4), (std::vector<std::string>{"2,0", "2,1", "3,0", "3,1"}));
    // Rebuilt over the old grid: replaced, the walls of the new DUNGEON.
    SetCell(1, 0, 1);
    SetCell(0, 1, 0);
    CallScript("pathfinding_find_obstacles");
    EXPECT_EQ(Forbidden(6, 4), (std::vector<std::string>{"0,2", "0,3", "1,2", "1,3"}));
    const std::vector<std::string> expected = {
        "PATHFINDING: All walls added to pathgrid", "PATHFINDING: replaced existing grid",
        "PATHFINDING: All walls added to pathgrid", "PATHFINDING: created new pathgrid"};
    std::vector<std::string> log = LogMessages();
    log.resize(std::min(log.size(), expected.size()));
    EXPECT_EQ(log, expected);

    CallScript("pathfinding_reset");
    EXPECT_EQ(Global(G::pathgrid).AsReal().d, -4);
    CallScript("pathfinding_reset");
    EXPECT_EQ(Global(G::pathgrid).AsReal().d, -4);
}

TEST_F(ActorsPathTest, OnlyValuesAboveZeroAndBelowTenAreOpen)
{
    Dungeon({"0123456789"});
    const double values[] = {8, 9.5, 10, -1, 0, 12, 0.5, 9.99};
    const bool open[] = {true, true, false, false, false, false, true, true};
    for (size_t i = 0; i < std::size(values); ++i) SetCell(double(i), 0, values[i]);
    CallScript("pathfinding_find_obstacles");
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(Cell(2.0 * i, 0), open[i] ? 0 : -1) << values[i];
}

TEST_F(ActorsPathTest, AnActorStartsInItsCellWithItsOwnPathAndReleasesBoth)
{
    Dungeon({"..", "..", ".#", ". "});
    CallScript("pathfinding_find_obstacles");
    const std::vector<std::string> walls = Forbidden(4, 8);
    CObjectInstance* m = Actor("monster", 40, 70);
    EXPECT_EQ(Num(m, I::mylastx), 2);
    EXPECT_EQ(Num(m, I::mylasty), 4);
    EXPECT_EQ(Num(m, I::targetlastx), 0);
    const Value path = Var(m, I::myPath);
    EXPECT_EQ(CallBuiltin("path_exists", {path}).AsReal().d, 1);
    EXPECT_EQ(CallBuiltin("path_get_kind", {path}).AsReal().d, 1);
    EXPECT_EQ(CallBuiltin("path_get_precision", {path}).AsReal().d, 6);
    EXPECT_EQ(Forbidden(4, 8), walls);   // nothing forbidden yet

    // Removed: the path goes; the recorded cell is freed on floor and void
    // but not on a wall, nor outside the area.
    struct Case {
        float x, y;
        bool freed;
    };
    for (const Case& c : {Case{10, 10, true}, Case{40, 70, false}, Case{40, 100, true}, Case{200, 10, false}}) {
        CObjectInstance* a = Actor("monster", c.x, c.y);
        Var(a, I::mylastx) = 0;
        Var(a, I::mylasty) = 0;
        CallBuiltin("mp_grid_add_cell", {Global(G::pathgrid), 0, 0});
        const Value own = Var(a, I::myPath);
        CallScript("pathfinding_clear_path", {}, a);
        EXPECT_EQ(CallBuiltin("path_exists", {own}).AsReal().d, 0);
        EXPECT_EQ(Cell(0, 0), c.freed ? 0 : -1) << c.x << "," << c.y;
        CallScript("pathfinding_clear_path", {}, a);   // a path already gone
    }
}

TEST_F(ActorsPathTest, ATileChangeAppliesTheWallRuleToItsFourCells)
{
    Dungeon({"#..", "..."});
    CallScript("pathfinding_find_obstacles");
    SetCell(0, 0, 1);
    CallScript("pathfinding_update_tile", {0, 0});
    EXPECT_TRUE(Forbidden(6, 4).empty());
    SetCell(2, 1, 0);
    CallScript("pathfinding_update_tile", {2, 1});
    EXPECT_EQ(Forbidden(6, 4), (std::vector<std::string>{"4,2", "4,3", "5,2", "5,3"}));
    // A cell outside DUNGEON counts as blocked (its cells lie outside the
    // grid too: nothing changes).
    CallScript("pathfinding_update_tile", {7, 0});
    EXPECT_EQ(Forbidden(6, 4).size(), 4u);
}

TEST_F(ActorsPathTest, TheRefreshMovesEachEnemysForbiddenCellAlong)
{
    OpenArea();
    CObjectInstance* still = Actor("monster", 40, 70);
    CObjectInstance* walker = Actor("monster", 40, 70);
    CObjectInstance* pet = Actor("obj_pet_wolf_alpha", 200, 200);
    const std::vector<std::string> walls = Forbidden(50, 24);
    CallScript("pathfinding_refresh");
    EXPECT_EQ(Forbidden(50, 24), walls);

    MoveTo(walker, 100, 70);
    MoveTo(pet, 300, 300);
    CallScript("pathfinding_refresh");
    EXPECT_EQ(Cell(6, 4), -1);
    EXPECT_EQ(Num(walker, I::mylastx), 6);
    EXPECT_EQ(Num(pet, I::mylastx), 12);   // friendly actors are never visited
    // Two enemies shared (2, 4): the one that left frees it for both.
    CallBuiltin("mp_grid_add_cell", {Global(G::pathgrid), 2, 4});
    MoveTo(still, 140, 70);
    CallScript("pathfinding_refresh");
    EXPECT_EQ(Cell(2, 4), 0);
    EXPECT_EQ(Cell(8, 4), -1);

    // Without a grid the records still follow.
    CallScript("pathfinding_reset");
    MoveTo(walker, 300, 100);
    CallScript("pathfinding_refresh");
    EXPECT_EQ(Num(walker, I::mylastx), 18);
    EXPECT_EQ(Num(walker, I::mylasty), 6);
}

TEST_F(ActorsPathTest, AMonsterWalksAScrambledRouteAndKeepsItsStartCellForbidden)
{
    OpenArea();
    CObjectInstance* m = Walker("monster", 100, 100);
    Var(m, I::mylastx) = 6;
    Var(m, I::mylasty) = 6;
    CallBuiltin("mp_grid_add_cell", {Global(G::pathgrid), 6, 6});
    EXPECT_EQ(CallScript("path_find", {100, 100, 300, 100}, m).AsReal().d, 1);
    EXPECT_EQ(Cell(6, 6), -1);
    const double tx = Num(m, I::targetlastx), ty = Num(m, I::targetlasty);
    EXPECT_TRUE(tx == 18 || tx == 19) << tx;
    EXPECT_TRUE(ty == 5 || ty == 6) << ty;
    EXPECT_EQ(Builtin(m, B::path_index).AsReal().d, Num(m, I::myPath));
    EXPECT_EQ(Builtin(m, B::path_speed).AsReal().d, 2);
    EXPECT_EQ(Builtin(m, B::sprite_index).AsReal().d, Num(m, I::sprite_move));
    EXPECT_EQ(Builtin(m, B::image_speed).AsReal().d, 0.5);
    EXPECT_EQ(Num(m, I::move), 1);
    EXPECT_EQ(Num(m, I::pathpos), 0);
    // Every point moved by whole pixels, at most 8 on each axis.
    const double first = PathX(m, 0), last = PathX(m, int(Points(m)) - 1);
    EXPECT_LE(std::fabs(first - 100), 8);
    EXPECT_EQ(first, std::floor(first));
    EXPECT_LE(std::fabs(last - 300), 8);
    EXPECT_EQ(CallBuiltin("path_get_kind", {Var(m, I::myPath)}).AsReal().d, 1);
    EXPECT_EQ(CallBuiltin("path_get_precision", {Var(m, I::myPath)}).AsReal().d, 8);
}

TEST_F(ActorsPathTest, ThePlayersRouteIsExactItsStartCellStaysFreeAndItWalksItself)
{
    OpenArea();
    CObjectInstance* p = Walker("obj_player", 100, 100);
    ClassAnimations(p);
    Var(p, I::mylastx) = 6;
    Var(p, I::mylasty) = 6;
    CallBuiltin("mp_grid_add_cell", {Global(G::pathgrid), 6, 6});
    EXPECT_EQ(CallScript("path_find", {100, 100, 300, 100}, p).AsReal().d, 1);
    EXPECT_EQ(Num(p, I::targetlastx), 18);
    EXPECT_EQ(Num(p, I::targetlasty), 6);
    EXPECT_EQ(Cell(6, 6), 0);
    EXPECT_EQ(PathX(p, 0), 100);
    EXPECT_EQ(PathY(p, 0), 100);
    EXPECT_EQ(PathX(p, int(Points(p)) - 1), 300);
    EXPECT_EQ(Builtin(p, B::path_speed).AsReal().d, 0);
    EXPECT_EQ(Num(p, I::animstate), 1);

    // No route: the start cell is forbidden again, the player too.
    EXPECT_EQ(CallScript("path_find", {100, 100, 5, 5}, p).AsReal().d, 0);
    EXPECT_EQ(Cell(6, 6), -1);
}

TEST_F(ActorsPathTest, AGoalInAWallStopsAChaserAndLetsItIdleWhileAFleeingOneGoesOn)
{
    OpenArea();
    CObjectInstance* m = Walker("monster", 100, 100);
    Var(m, I::chase) = 1;
    ASSERT_EQ(CallScript("path_find", {100, 100, 300, 100}, m).AsReal().d, 1);
    ASSERT_EQ(Num(m, I::idling), 0);
    EXPECT_EQ(CallScript("path_find", {100, 100, 5, 100}, m).AsReal().d, 0);
    EXPECT_EQ(Num(m, I::chase), 0);
    // It idles at once: a timed phase of standing or of walking elsewhere.
    EXPECT_EQ(Num(m, I::idling), 1);
    EXPECT_GE(Builtin(m, B::alarm, 0).AsReal().d, 30);
    if (Num(m, I::walk) == 0) {
        EXPECT_EQ(Builtin(m, B::path_index).AsReal().d, -1);
    }
    EXPECT_EQ(Cell(6, 6), -1);

    CObjectInstance* f = Walker("monster", 100, 100);
    ASSERT_EQ(CallScript("path_find", {100, 100, 300, 100}, f).AsReal().d, 1);
    Var(f, I::flee) = 1;
    EXPECT_EQ(CallScript("path_find", {100, 100, 5, 100}, f).AsReal().d, 0);
    EXPECT_EQ(Builtin(f, B::path_index).AsReal().d, Num(f, I::myPath));

    // A goal cell another actor forbids is freed for the search and
    // forbidden again.
    CallBuiltin("mp_grid_add_cell", {Global(G::pathgrid), 30, 10});
    EXPECT_EQ(CallScript("path_find", {100, 100, 488, 168}, m).AsReal().d, 1);
    EXPECT_EQ(Cell(30, 10), -1);

    // Not spawned: nothing happens at all.
    Var(m, I::spawned) = 0;
    Var(m, I::mylastx) = 1;
    EXPECT_EQ(CallScript("path_find", {100, 100, 300, 100}, m).AsReal().d, 0);
    EXPECT_EQ(Num(m, I::mylastx), 1);
}

TEST_F(ActorsPathTest, OnlyBossesChampionsFollowersAndTheAdvancedSettingStepDiagonally)
{
    OpenArea();
    struct Case {
        I::InstanceSlot flag;
        double advanced;
        bool diagonal;
    };
    for (const Case& c : {Case{I::hover, 0, false}, Case{I::hover, 1, true}, Case{I::isboss, 0, true},
                          Case{I::ischampion, 0, true}, Case{I::follower, 0, true}}) {
        CObjectInstance* m = Walker("monster", 40, 40);
        Var(m, I::returning) = 1;   // an unscrambled route
        Var(m, c.flag) = 1;
        Global(G::advancedPathfinding) = c.advanced;
        ASSERT_EQ(CallScript("path_find", {40, 40, 200, 200}, m).AsReal().d, 1);
        // Ten cells each way: 11 points on the diagonal, 21 in four-way steps.
        EXPECT_EQ(Points(m), c.diagonal ? 11 : 21) << c.advanced;
        CallBuiltin("mp_grid_clear_cell", {Global(G::pathgrid), 2, 2});
    }
}

TEST_F(ActorsPathTest, AForcedStraightPathAndThePlainSearch)
{
    OpenArea();
    CObjectInstance* m = Walker("monster", 100, 100);
    CallScript("path_straight_force", {160, 100}, m);
    EXPECT_EQ(Builtin(m, B::path_index).AsReal().d, Num(m, I::myPath));
    EXPECT_EQ(Points(m), 2);
    EXPECT_EQ(Num(m, I::pathforce), 1);
    // To the caller's own place: no path runs, the flags are set all the same.
    CObjectInstance* still = Walker("monster", 100, 100);
    CallScript("path_straight_force", {100, 100}, still);
    EXPECT_EQ(Builtin(still, B::path_index).AsReal().d, -1);
    EXPECT_EQ(Num(still, I::pathpos), 0);
    EXPECT_EQ(Num(still, I::move), 1);
    EXPECT_EQ(Num(still, I::pathforce), 1);

    CObjectInstance* p = Walker("obj_player", 100, 100);
    ClassAnimations(p);
    Var(p, I::animstate) = 2;
    CallScript("path_straight_force", {200, 100}, p);
    EXPECT_EQ(Num(p, I::animstate), 2);
    EXPECT_EQ(Builtin(p, B::path_speed).AsReal().d, 0);
    Var(p, I::animstate) = 0;
    CallScript("path_straight_force", {200, 100}, p);
    EXPECT_EQ(Num(p, I::animstate), 1);

    // The plain search keeps its record in dungeon cells.
    for (double canmove : {1.0, 0.0}) {
        Var(m, I::canmove) = canmove;
        EXPECT_EQ(CallScript("path_find_backup", {100, 100, 300, 100}, m).AsReal().d, canmove);
        EXPECT_EQ(Num(m, I::mylastx), 3);
        EXPECT_EQ(Num(m, I::mylasty), 3);
        EXPECT_EQ(Num(m, I::targetlastx), 9);
        EXPECT_EQ(Num(m, I::targetlasty), 3);
    }
}

TEST_F(ActorsPathTest, ScramblingMovesEveryPointByWholePixelsAndEndsOnAnEmptyPath)
{
    const Value path = CallBuiltin("path_add");
    CallBuiltin("path_add_point", {path, 10.25, 20, 50});
    CallBuiltin("path_add_point", {path, 40, 60, 30});
    CallScript("path_scramble", {path, 0});
    EXPECT_EQ(CallBuiltin("path_get_point_x", {path, 0}).AsReal().d, 10.25);
    EXPECT_EQ(CallBuiltin("path_get_point_speed", {path, 0}).AsReal().d, 100);
    EXPECT_EQ(CallBuiltin("path_get_point_speed", {path, 1}).AsReal().d, 100);

    const auto scrambled = [&](double seed) {
        CallBuiltin("random_set_seed", {seed});
        const Value copy = CallBuiltin("path_add");
        CallBuiltin("path_add_point", {copy, 10.25, 20, 100});
        CallBuiltin("path_add_point", {copy, 40, 60, 100});
        CallScript("path_scramble", {copy, 8});
        return std::vector<double>{CallBuiltin("path_get_point_x", {copy, 0}).AsReal().d,
                                   CallBuiltin("path_get_point_y", {copy, 0}).AsReal().d,
                                   CallBuiltin("path_get_point_x", {copy, 1}).AsReal().d};
    };
    const std::vector<double> a = scrambled(7), b = scrambled(7);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a[0] - std::floor(a[0]), 0.25);
    EXPECT_LE(std::fabs(a[0] - 10.25), 8);

    // A path without points (or no path) ends at once.
    const Value empty = CallBuiltin("path_add");
    CallScript("path_scramble", {empty, 8});
    CallScript("path_scramble", {9999, 8});
    EXPECT_EQ(CallBuiltin("path_get_number", {empty}).AsReal().d, 0);
}

TEST_F(ActorsPathTest, TheBatchServesPendingReplansOnceAndStopsWhatFindsNoRoute)
{
    OpenArea();
    CObjectInstance* blocked = Walker("monster", 100, 100);
    CObjectInstance* idle = Walker("monster", 200, 100);
    ASSERT_EQ(CallScript("path_find", {100, 100, 300, 100}, blocked).AsReal().d, 1);
    Var(blocked, I::path_update) = 1;
    Var(blocked, I::pathx) = 5;
    Var(blocked, I::pathy) = 100;
    Var(idle, I::path_update) = 0;
    Var(idle, I::mylastx) = 1;
    CallScript("pathfinding_slow_loop_ai");
    EXPECT_EQ(Num(blocked, I::path_update), 0);
    EXPECT_EQ(Builtin(blocked, B::path_index).AsReal().d, -1);
    EXPECT_EQ(Num(idle, I::mylastx), 1);
}

TEST_F(ActorsPathTest, TheFloodSearchLogsItsTimeOnlyWhenItReachesTheStart)
{
    Dungeon({"....", ".##.", "....", "...."});
    StartLog();
    const auto logged = [&] {
        for (const std::string& line : LogMessages())
            if (line.rfind("CUSTOM PATH FINDING TIME: ", 0) == 0 && line.size() > 28 &&
                line.compare(line.size() - 2, 2, "ms") == 0)
                return true;
        return false;
    };
    // Across the walls (they do not count); the result is left unset.
    Value result = Run("path_calculate", caller, caller, {0, 8, 8, 120, 120});
    EXPECT_TRUE(logged());
    EXPECT_EQ(result.AsReal().d, 0);
    const ScriptFunction f = qvx::FindCode("qvx_Script_path_calculate");
    Value keep("kept");
    const Value args[] = {0, 8, 8, 8, 8};
    ScriptValue* pointers[5];
    for (int i = 0; i < 5; ++i) pointers[i] = const_cast<ScriptValue*>(args[i].Raw());
    f(caller, caller, keep.Raw(), 5, pointers);
    EXPECT_STREQ(keep.Text(), "kept");

    // Another enemy on the start, or a start outside the lattice: 0, no line.
    CObjectInstance* m = Actor("monster", 8, 8);
    ASSERT_NE(m, nullptr);
    Value none("kept");
    f(caller, caller, none.Raw(), 5, pointers);
    EXPECT_EQ(none.AsReal().d, 0);
    EXPECT_EQ(Run("path_calculate", caller, caller, {0, -40, 8, 120, 120}).AsReal().d, 0);
    // The caller's own cell never counts as taken.
    Value own("kept");
    f(m, m, own.Raw(), 5, pointers);
    EXPECT_STREQ(own.Text(), "kept");
}

namespace {

int g_EndOfPathRuns = 0;

struct EndOfPathUnit : qvx::Script {
    using Script::Script;
    qvx::Value Run()
    {
        ++g_EndOfPathRuns;
        return 0;
    }
};

} // namespace

class ActorsPathStopTest : public GameHarnessTest {};

TEST_F(ActorsPathStopTest, StoppingEndsThePathAndRunsTheEndOfPathEventEvenWithoutOne)
{
    GameHarness::World world;
    world.objects.push_back({"mover", "", {{7, 8, &GameHarness::Unit<EndOfPathUnit>}}});
    world.objects.push_back({"plain", "", {}});
    Start(world);
    g_EndOfPathRuns = 0;
    CObjectInstance* mover = Create("mover", 10, 10);
    Var(mover, I::myPath) = CallBuiltin("path_add");
    Var(mover, I::SPEED) = 1;
    CallScript("path_straight_force", {90, 10}, mover);
    ASSERT_EQ(Builtin(mover, B::path_index).AsReal().d, Var(mover, I::myPath).AsReal().d);
    CallScript("path_stop", {}, mover);
    EXPECT_EQ(Builtin(mover, B::path_index).AsReal().d, -1);
    EXPECT_EQ(g_EndOfPathRuns, 1);
    CallScript("path_stop", {}, mover);
    EXPECT_EQ(g_EndOfPathRuns, 2);
    CObjectInstance* plain = Create("plain", 0, 0);
    CallScript("path_stop", {}, plain);
    EXPECT_EQ(Builtin(plain, B::path_index).AsReal().d, -1);
}
