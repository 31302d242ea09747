// The cell-grid tests of the area grid and the two push-out moves.
#include "game/ActorsWorld.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace B = qvx::B;

class ActorsCellsTest : public ActorsWorldTest {
protected:
    double Script(const char* name, qvx::Args args) { return CallScript(name, args).AsReal().d; }
};

TEST_F(ActorsCellsTest, PointsAreJudgedByTheCellUnderTheirRoundedPosition)
{
    // Row 0: floor, void, wall, floor.
    Dungeon({". #.", "...."});
    struct Case {
        const char* script;
        std::vector<double> args;
        double hit;
    };
    const Case cases[] = {
        {"world_collision", {1, 40, 10}, 0},          // hovering over void
        {"world_collision", {0, 40, 10}, 1},          // walking onto void
        {"world_collision", {1, 70, 10}, 1},          // a wall blocks both
        {"world_collision", {0, 10, 10, 70}, 0},      // a last argument without a partner
        {"world_collision", {0}, 0},                  // no point at all
        {"world_collision", {0, 10, 10, 31.6, 10}, 1},   // 31.6 rounds to 32: column 1
        {"world_collision", {0, 31.4, 10}, 0},
        {"world_collision", {1, -1, 10}, 1},          // outside the grid: blocked, cell (0, 0) is floor
        {"world_collision", {1, 10, 200}, 1},
        {"world_collision_ground", {10, 40, 40, 10}, 1},
        {"world_collision_ground", {10, 40, 110, 40}, 0},
        {"world_collision_hover", {40, 10}, 0},
        {"world_collision_hover", {70, 10, 7}, 1},
        {"world_collision_hover", {130, 10}, 1},
    };
    for (const Case& c : cases) {
        std::vector<Value> args(c.args.begin(), c.args.end());
        std::vector<ScriptValue*> pointers;
        for (Value& v : args) pointers.push_back(v.Raw());
        Value result(0.0);
        qvx::FindCode((std::string("qvx_Script_") + c.script).c_str())(caller, caller, result.Raw(),
                                                                        int(pointers.size()), pointers.data());
        EXPECT_EQ(result.AsReal().d, c.hit) << c.script << " " << c.args.size() << " " << c.args.back();
    }
}

TEST_F(ActorsCellsTest, ALineIsSampledEveryEightPixelsShortOfItsEnd)
{
    Dungeon({".#. ..", "......"});
    // Samples at x = 16, 24, 32: the wall in column 1 is met at 32.
    EXPECT_EQ(Script("world_collision_line", {16, 16, 40, 16, 0, 10}), 1);
    // Two samples only (16 and 24): the end point is never sampled.
    EXPECT_EQ(Script("world_collision_line", {16, 16, 39, 16, 0, 10}), 0);
    // Shorter than 8 pixels or of length 0: nothing is sampled.
    EXPECT_EQ(Script("world_collision_line", {40, 10, 47, 10, 0, 10}), 0);
    EXPECT_EQ(Script("world_collision_line", {40, 10, 40, 10, 0, 10}), 0);
    // The void at column 3 stops a walking line, not a line of sight.
    EXPECT_EQ(Script("world_collision_line", {70, 16, 140, 16, 0, 10}), 1);
    EXPECT_EQ(Script("world_collision_line", {70, 16, 140, 16, -1, 10}), 0);
    // Leaving the grid counts as blocked.
    EXPECT_EQ(Script("world_collision_line", {140, 40, 260, 40, -1, 10}), 1);
    EXPECT_EQ(Script("world_collision_line", {20, 40, -30, 40, -1, 10}), 1);
}

TEST_F(ActorsCellsTest, FloorCellsPillarsAndLinesOfSight)
{
    Dungeon({".....", ".....", "..#..", ".....", ".. .."});
    EXPECT_EQ(Script("cellIsFloor", {0, 0}), 1);
    EXPECT_EQ(Script("cellIsFloor", {2, 2}), 0);
    EXPECT_EQ(Script("cellIsFloor", {2, 4}), 0);
    EXPECT_EQ(Script("cellIsFloor", {-1, 0}), 0);
    EXPECT_EQ(Script("cellIsFloor", {5, 0}), 0);
    EXPECT_EQ(Script("cellIsPillar", {2, 2}), 1);   // a wall with floor on all four sides
    EXPECT_EQ(Script("cellIsPillar", {1, 1}), 1);
    EXPECT_EQ(Script("cellIsPillar", {0, 2}), 0);   // the outer ring
    EXPECT_EQ(Script("cellIsPillar", {2, 3}), 0);   // void below
    EXPECT_EQ(Script("cellIsPillar", {-1, 2}), 0);

    CObjectInstance* a = Make("DETAIL", 16, 80);
    CObjectInstance* b = Make("DETAIL", 144, 80);
    EXPECT_EQ(Run("hasLOS", a, b).AsReal().d, 0);    // across the wall
    MoveTo(a, 16, 144);
    MoveTo(b, 144, 144);
    EXPECT_EQ(Run("hasLOS", a, b).AsReal().d, 1);    // across void
}

TEST_F(ActorsCellsTest, ThePointInConeTestIsStrictAtTheEdgeAndAtTheRange)
{
    // (point, apex, range, half angle, facing)
    EXPECT_EQ(Script("point_in_cone", {10, -10, 0, 0, 100, 45, 0}), 0);   // exactly on the edge
    EXPECT_EQ(Script("point_in_cone", {10, -10, 0, 0, 100, 46, 0}), 1);
    EXPECT_EQ(Script("point_in_cone", {10, -10, 0, 0, 100, 45, 10}), 1);
    EXPECT_EQ(Script("point_in_cone", {50, 0, 0, 0, 50, 45, 0}), 0);      // exactly at the range
    EXPECT_EQ(Script("point_in_cone", {49, 0, 0, 0, 50, 45, 0}), 1);
    EXPECT_EQ(Script("point_in_cone", {-20, 0, 0, 0, 50, 179, 0}), 0);
}

TEST_F(ActorsCellsTest, ContactPushesEachCornerOutOfWallsAndWarpsBackOffTheFloor)
{
    Dungeon({"....", ".#..", "....", ". .."});
    CObjectInstance* m = Make("DETAIL", 68, 50);
    Boxes(m, 6, 6, 6, 16, 16);
    CallScript("move_contact_cell", {}, m);
    EXPECT_EQ(X(m), 71);   // the left edge one pixel inside column 2
    EXPECT_EQ(Y(m), 50);

    // On floor: only rounded.
    MoveTo(m, 80.4, 80.6);
    CallScript("move_contact_cell", {}, m);
    EXPECT_EQ(X(m), 80);
    EXPECT_EQ(Y(m), 81);

    // A centre left on void goes back to where the step began, once logged.
    StartLog();
    CObjectInstance* v = Make("DETAIL", 48, 112);
    Boxes(v, 2, 2, 2, 2, 0);
    SetBuiltin(v, B::xprevious, 16);
    SetBuiltin(v, B::yprevious, 16);
    CallScript("move_contact_cell", {}, v);
    EXPECT_EQ(X(v), 16);
    EXPECT_EQ(Y(v), 16);
    ASSERT_FALSE(LogMessages().empty());
    EXPECT_EQ(LogMessages()[0], "warp to prev");
    EXPECT_NE(LogMessages().size() > 1 ? LogMessages()[1] : "", "warp to prev");
}

TEST_F(ActorsCellsTest, OutsideMovesAlongOneAxisAgainstWallsOnly)
{
    Dungeon({"#.#", "#. ", "..."});
    CObjectInstance* m = Make("DETAIL", 36, 48);
    Boxes(m, 6, 2, 6, 2, 0);
    CallScript("move_outside_cell", {}, m);
    EXPECT_EQ(X(m), 38);   // flush with the left edge of column 1
    EXPECT_EQ(Y(m), 48);

    MoveTo(m, 58, 48);     // reaching only into the void on the right
    CallScript("move_outside_cell", {}, m);
    EXPECT_EQ(X(m), 58);

    // Equal reach on both axes: along y only.
    Dungeon({"##", "#."});
    MoveTo(m, 36, 36);
    Boxes(m, 6, 6, 6, 6, 0);
    CallScript("move_outside_cell", {}, m);
    EXPECT_EQ(X(m), 36);
    EXPECT_EQ(Y(m), 38);
}
