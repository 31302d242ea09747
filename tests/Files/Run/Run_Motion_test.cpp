// Motion and collision built-ins and the step planners, called through the
// registry with the caller as self in a room of plain objects.
#include "Files/Run/Run_Motion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Path/Path_Class.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "support/BuiltinTestUtil.h"
#include "support/PlainRoomTest.h"
#include "support/ResourceTestUtil.h"

namespace motion_test {

constexpr double kUnset = -12345.0;

class MotionTest : public PlainRoomTest {
protected:
    void SetUp() override
    {
        PlainRoomTest::SetUp();
        Object_CreateSimple(0, -1);
        Object_CreateSimple(1, 0);   // child of 0
        Object_CreateSimple(2, -1);
        sprite = Sprite_CreateEmpty();
        CSprite* s = Sprite_ByIndex(sprite);
        s->width = s->height = 10;
        s->bboxRight = s->bboxBottom = 9;
        s->frameCount = 1;
        s->precise = false;
    }
    void TearDown() override
    {
        PlainRoomTest::TearDown();
        MP_PotentialSettings(30, 10, 3, true);
    }

    // A 10x10 instance (box from x, y to x + 9, y + 9).
    CObjectInstance* Make(float x, float y, int32_t object, bool solid = false)
    {
        CObjectInstance* inst = room.CreateInstanceAt(x, y, object);
        inst->SetSpriteIndex(sprite);
        inst->solid = solid ? 1 : 0;
        return inst;
    }
    // A solid wall 10 wide and 200 high from (x, 0).
    CObjectInstance* Wall(float x)
    {
        CObjectInstance* wall = Make(x, 0, 2, true);
        wall->SetImageYScale(20);
        return wall;
    }

    double Call(const char* name, CObjectInstance* self, std::initializer_list<double> args,
                CObjectInstance* other = nullptr)
    {
        return CallRealAs(name, self, args, other, kUnset);
    }

    int32_t sprite = -1;
};

TEST_F(MotionTest, TheFamilyRegistersMotionFirstAndTheShapeTestsLast)
{
    int32_t first = -1, grid = -1, collision = -1, instanceFind = -1, last = -1, bounce = -1, bounceSolid = -1;
    ASSERT_TRUE(Function_FindId("move_random", &first));
    ASSERT_TRUE(Function_FindId("mp_grid_create", &grid));
    ASSERT_TRUE(Function_FindId("collision_point", &collision));
    ASSERT_TRUE(Function_FindId("instance_find", &instanceFind));
    ASSERT_TRUE(Function_FindId("rectangle_in_circle", &last));
    ASSERT_TRUE(Function_FindId("move_bounce", &bounce));
    ASSERT_TRUE(Function_FindId("move_bounce_solid", &bounceSolid));
    EXPECT_EQ(grid - first, 31);
    EXPECT_EQ(collision - first, 43);
    EXPECT_EQ(instanceFind - first, 48);
    EXPECT_EQ(last, g_BuiltinFunctionCount - 1);
    EXPECT_EQ(g_BuiltinFunctions[bounce].handler, g_BuiltinFunctions[bounceSolid].handler);
}

TEST_F(MotionTest, WrappingMovesAcrossTheRoomWithTheMargin)
{
    struct Case {
        float x, y;
        double h, v, margin;
        float wantX, wantY;
    };
    for (const Case& k : {Case{-1, 5, 1, 0, 0, 639, 5}, Case{641, 5, 1, 0, 0, 1, 5}, Case{640, 5, 1, 0, 0, 640, 5},
                          Case{-1, -1, 0, 1, 0, -1, 479}, Case{-5, 5, 1, 0, 10, -5, 5}, Case{-11, 5, 1, 0, 10, 649, 5},
                          Case{-1, 500, 0, 0, 0, -1, 500}}) {
        CObjectInstance* inst = Make(k.x, k.y, 0);
        Call("move_wrap", inst, {k.h, k.v, k.margin});
        EXPECT_EQ(inst->x, k.wantX) << k.x << "," << k.y;
        EXPECT_EQ(inst->y, k.wantY) << k.x << "," << k.y;
    }
}

TEST_F(MotionTest, ActionWrappingUsesTheScaledSpriteSizeAndTheMovingDirection)
{
    CObjectInstance* left = Make(-1, 5, 0);
    left->SetImageXScale(2);   // 20 wide
    left->SetHSpeed(-1);
    Command_Wrap(left, true, true);
    EXPECT_EQ(left->x, 659.0f);
    CObjectInstance* still = Make(-1, 5, 0);
    Command_Wrap(still, true, true);   // not moving left: stays
    EXPECT_EQ(still->x, -1.0f);
    CObjectInstance* down = Make(5, 480, 0);
    down->SetVSpeed(2);
    Command_Wrap(down, false, true);
    EXPECT_EQ(down->y, -10.0f);
}

TEST_F(MotionTest, PreciseBounceIntoAWallOnTheRightTurnsDirection40Into140)
{
    Wall(110);
    CObjectInstance* mover = Make(100, 100, 0);
    mover->SetDirection(40);
    mover->SetSpeed(10);
    Call("move_bounce", mover, {1});
    EXPECT_FLOAT_EQ(mover->direction, 140.0f);
    EXPECT_FLOAT_EQ(mover->speed, 10.0f);

    // Nothing in reach: nothing changes.
    CObjectInstance* free = Make(300, 300, 0);
    free->SetDirection(40);
    free->SetSpeed(10);
    Call("move_bounce_all", free, {1});
    EXPECT_FLOAT_EQ(free->direction, 40.0f);
}

TEST_F(MotionTest, PlainBounceReversesTheBlockedAxisOrBothAtAConvexCorner)
{
    Wall(110);
    CObjectInstance* mover = Make(100, 100, 0);
    mover->SetHSpeed(5);
    mover->SetVSpeed(3);
    Call("move_bounce_solid", mover, {0});
    EXPECT_FLOAT_EQ(mover->hspeed, -5.0f);
    EXPECT_FLOAT_EQ(mover->vspeed, 3.0f);

    CObjectInstance* corner = Make(410, 410, 2, true);
    (void)corner;
    CObjectInstance* diagonal = Make(400, 400, 0);
    diagonal->SetHSpeed(5);
    diagonal->SetVSpeed(5);
    Call("move_bounce", diagonal, {0});
    EXPECT_FLOAT_EQ(diagonal->hspeed, -5.0f);
    EXPECT_FLOAT_EQ(diagonal->vspeed, -5.0f);

    // Inside a solid instance: back to the previous position first.
    CObjectInstance* stuck = Make(105, 50, 0);
    stuck->xprevious = 90;
    stuck->yprevious = 50;
    stuck->SetHSpeed(15);
    Call("move_bounce", stuck, {0});
    EXPECT_EQ(stuck->x, 90.0f);
    EXPECT_FLOAT_EQ(stuck->hspeed, -15.0f);
}

TEST_F(MotionTest, ContactStopsBeforeTheWallAndOutsideLeavesIt)
{
    Wall(110);
    CObjectInstance* mover = Make(70, 100, 0);
    Call("move_contact_solid", mover, {0, 50});
    EXPECT_FLOAT_EQ(mover->x, 100.0f);   // box 100..109 touches the wall at 110
    CObjectInstance* limited = Make(70, 300, 0);
    limited->SetPosition(60, 100);
    Call("move_contact_solid", limited, {0, 10});
    EXPECT_FLOAT_EQ(limited->x, 70.0f);   // at most 10 units
    CObjectInstance* inside = Make(105, 100, 0);
    Call("move_contact_solid", inside, {0, 50});
    EXPECT_EQ(inside->x, 105.0f);

    // Straight up out of the 200-high wall, one pixel at a time.
    CObjectInstance* buried = Make(110, 100, 0);
    Call("move_outside_all", buried, {90, -1});
    EXPECT_NEAR(buried->y, -10.0f, 1e-3);
    EXPECT_NEAR(buried->x, 110.0f, 1e-3);

    // move_contact from a blocked spot steps outside instead.
    CObjectInstance* other = Make(112, 50, 0);
    Call("move_contact", other, {180});
    EXPECT_NEAR(other->x, 100.0f, 1e-3);
}

TEST_F(MotionTest, FreeEmptyAndMeetingTests)
{
    Wall(110);
    CObjectInstance* plain = Make(200, 0, 1);   // not solid
    CObjectInstance* mover = Make(0, 0, 0);
    EXPECT_EQ(Call("place_free", mover, {105, 0}), 0);
    EXPECT_EQ(Call("place_free", mover, {195, 0}), 1);
    EXPECT_EQ(Call("place_empty", mover, {195, 0}), 0);
    EXPECT_EQ(Call("place_empty", mover, {0, 0}), 1);   // never itself
    EXPECT_EQ(Call("place_meeting", mover, {195, 0, 0}), 1);   // object 0's family holds plain
    EXPECT_EQ(Call("place_meeting", mover, {195, 0, 2}), 0);
    EXPECT_EQ(Call("place_meeting", mover, {195, 0, TARGET_OTHER}, plain), 1);
    EXPECT_EQ(mover->x, 0.0f);
    EXPECT_TRUE(Compiled_PlaceFree(mover, 300, 300));
}

TEST_F(MotionTest, CollisionSearchesFindTheFirstLiveInstanceAndHonourNotMe)
{
    CObjectInstance* a = Make(0, 0, 0);
    CObjectInstance* b = Make(20, 0, 1);
    CObjectInstance* c = Make(100, 100, 2);
    CObjectInstance* gone = Make(40, 0, 2);
    gone->marked = 1;
    const double ida = a->id, idb = b->id;
    EXPECT_EQ(Call("collision_rectangle", a, {0, 0, 30, 5, TARGET_ALL, 0, 1}), idb);
    EXPECT_EQ(Call("collision_rectangle", a, {0, 0, 30, 5, TARGET_ALL, 0, 0}), ida);
    EXPECT_EQ(Call("collision_rectangle", a, {0, 0, 30, 5, ida, 0, 1}), TARGET_NOONE);
    EXPECT_EQ(Call("collision_rectangle", a, {0, 0, 30, 5, ida, 0, 0}), ida);
    EXPECT_EQ(Call("collision_rectangle", a, {0, 0, 30, 5, 0, 0, 1}), idb);   // family of 0
    EXPECT_EQ(Call("collision_rectangle", a, {35, 0, 50, 5, TARGET_ALL, 0, 0}), TARGET_NOONE);   // marked
    EXPECT_EQ(Call("collision_point", c, {25, 5, 0, 0, 0}), idb);
    EXPECT_EQ(Call("collision_point", c, {25, 5, TARGET_SELF, 0, 0}), TARGET_NOONE);
    // -2 is not turned into the other instance either.
    EXPECT_EQ(Call("collision_point", c, {25, 5, TARGET_OTHER, 0, 0}, b), TARGET_NOONE);
    EXPECT_EQ(Call("collision_circle", c, {5, 5, 3, TARGET_ALL, 0, 0}), ida);
    EXPECT_EQ(Call("collision_ellipse", nullptr, {95, 95, 105, 105, 2, 0, 0}), c->id);
    EXPECT_EQ(Call("collision_line", nullptr, {-5, 5, 50, 5, 2, 0, 0}), TARGET_NOONE);
    EXPECT_EQ(Call("collision_line", nullptr, {-5, 5, 50, 5, 1, 0, 0}), idb);
}

TEST_F(MotionTest, ShapeTestsOfPointsAndRectangles)
{
    struct Case {
        const char* name;
        std::vector<double> args;
        double want;
    };
    const Case cases[] = {
        {"point_in_rectangle", {5, 5, 0, 0, 10, 10}, 1},
        {"point_in_rectangle", {10, 10, 0, 0, 10, 10}, 1},
        {"point_in_rectangle", {5, 5, 10, 10, 0, 0}, 0},   // corners not reordered
        {"point_in_triangle", {1, 1, 0, 0, 10, 0, 0, 10}, 1},
        {"point_in_triangle", {0, 0, 0, 0, 10, 0, 0, 10}, 1},   // the corner at (x1, y1)
        {"point_in_triangle", {5, 5, 0, 0, 10, 0, 0, 10}, 0},   // on the far edge
        {"point_in_triangle", {8, 8, 0, 0, 10, 0, 0, 10}, 0},
        {"point_in_circle", {3, 4, 0, 0, 5}, 1},
        {"point_in_circle", {3, 4.1, 0, 0, 5}, 0},
        {"rectangle_in_rectangle", {0, 0, 10, 10, 10, 10, 20, 20}, 2},
        {"rectangle_in_rectangle", {5, 5, 8, 8, 0, 0, 10, 10}, 1},
        {"rectangle_in_rectangle", {8, 8, 5, 5, 10, 10, 0, 0}, 1},
        {"rectangle_in_rectangle", {0, 0, 9, 9, 10, 10, 20, 20}, 0},
        {"rectangle_in_circle", {-1, -1, 1, 1, 0, 0, 5}, 1},
        {"rectangle_in_circle", {0, 0, 10, 10, 0, 0, 5}, 2},
        {"rectangle_in_circle", {10, 10, 20, 20, 0, 0, 5}, 0},
        {"rectangle_in_triangle", {1, 1, 2, 2, 0, 0, 10, 0, 0, 10}, 1},
        {"rectangle_in_triangle", {1, 1, 8, 8, 0, 0, 10, 0, 0, 10}, 2},
        {"rectangle_in_triangle", {-10, -10, 20, 20, 0, 0, 10, 0, 0, 10}, 0},
    };
    for (const Case& k : cases) {
        int32_t id = -1;
        ASSERT_TRUE(Function_FindId(k.name, &id));
        std::vector<TestValue> values(k.args.size());
        std::vector<ScriptValue*> pointers;
        for (size_t i = 0; i < k.args.size(); ++i) {
            ScriptValue_SetReal(&values[i].v, k.args[i]);
            pointers.push_back(&values[i].v);
        }
        TestValue result;
        Script_CallBuiltin(nullptr, nullptr, &result.v, static_cast<int>(pointers.size()), id, pointers.data());
        EXPECT_EQ(result->real, k.want) << k.name << " " << k.args[0] << "," << k.args[1];
    }
}

TEST_F(MotionTest, SnappingDistancesAndMotionVectors)
{
    CObjectInstance* inst = Make(32.0004f, 0, 0);
    EXPECT_EQ(Call("place_snapped", inst, {0, 0}), 1);
    EXPECT_EQ(Call("place_snapped", inst, {16, 16}), 1);
    inst->SetPosition(32.01f, 0);
    EXPECT_EQ(Call("place_snapped", inst, {16, 16}), 0);
    inst->SetPosition(40, 23);
    Call("move_snap", inst, {16, 10});
    EXPECT_EQ(inst->x, 32.0f);   // 2.5 rounds to even
    EXPECT_EQ(inst->y, 20.0f);

    inst->SetPosition(0, 0);
    EXPECT_EQ(Call("distance_to_point", inst, {5, 5}), 0);
    EXPECT_EQ(Call("distance_to_point", inst, {12, 13}), 5);
    EXPECT_EQ(Call("distance_to_object", inst, {2}), 1000000);
    CObjectInstance* near = Make(13, 0, 1);
    EXPECT_EQ(Call("distance_to_object", inst, {0}), 4);   // 13 - 9
    EXPECT_EQ(Call("distance_to_object", inst, {static_cast<double>(near->id)}), 4);
    EXPECT_EQ(Call("distance_to_object", inst, {TARGET_SELF}), 1000000);

    Call("move_towards_point", inst, {0, -10, 4});
    EXPECT_FLOAT_EQ(inst->direction, 90.0f);
    EXPECT_FLOAT_EQ(inst->speed, 4.0f);
    Call("motion_set", inst, {180, 3});
    EXPECT_FLOAT_EQ(inst->hspeed, -3.0f);
}

TEST_F(MotionTest, RandomMovesStayOnTheGridAndInsideTheRoom)
{
    CObjectInstance* inst = Make(0, 0, 0);
    for (int i = 0; i < 20; ++i) {
        Call("move_random", inst, {32, 32});
        EXPECT_EQ(static_cast<int>(inst->x) % 32, 0);
        EXPECT_EQ(static_cast<int>(inst->y) % 32, 0);
        EXPECT_LE(inst->x, 630.0f);
        EXPECT_LE(inst->y, 470.0f);
    }
    // The whole room solid: the caller stays put after 100 tries.
    CObjectInstance* blocker = Make(0, 0, 2, true);
    blocker->SetImageXScale(70);
    blocker->SetImageYScale(50);
    inst->SetPosition(7, 9);
    Call("move_random", inst, {0, 0});
    EXPECT_EQ(inst->x, 7.0f);
    EXPECT_EQ(inst->y, 9.0f);
}

// ---- Step planning -------------------------------------------------------------------------------

TEST(MotionDirectionTest, AngleDifference)
{
    EXPECT_FLOAT_EQ(Motion_AngleDifference(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(Motion_AngleDifference(-90, 90), 180.0f);
    EXPECT_FLOAT_EQ(Motion_AngleDifference(720, 30), 30.0f);
}

TEST_F(MotionTest, LinearStepsMoveOntoAFreeGoalAndReportAGoalWithinReach)
{
    Wall(110);
    CObjectInstance* mover = Make(0, 100, 0);
    EXPECT_EQ(Call("mp_linear_step", mover, {20, 100, 5, 0}), 0);
    EXPECT_FLOAT_EQ(mover->x, 5.0f);
    EXPECT_EQ(Call("mp_linear_step", mover, {8, 100, 5, 0}), 1);
    EXPECT_FLOAT_EQ(mover->x, 8.0f);
    // A blocked goal within reach: 1, and no move.
    CObjectInstance* near = Make(95, 100, 0);
    EXPECT_EQ(Call("mp_linear_step", near, {105, 100, 20, 0}), 1);
    EXPECT_EQ(near->x, 95.0f);
    EXPECT_EQ(Call("mp_linear_step_object", near, {105, 100, 20, 1}), 1);
    EXPECT_EQ(near->x, 105.0f);   // object 1 has no instance there
}

TEST_F(MotionTest, PotentialStepsTurnAtMostTheMaximumRotation)
{
    Wall(110);
    CObjectInstance* mover = Make(80, 100, 0);
    mover->SetDirection(0);
    EXPECT_EQ(Call("mp_potential_step", mover, {300, 105, 4, 0}), 0);
    EXPECT_LE(Motion_AngleDifference(mover->direction, 0), 30.0f + 1e-3f);
    // Boxed in on every side: turns 30 degrees on the spot.
    CObjectInstance* boxed = Make(300, 300, 0);
    boxed->SetDirection(0);
    CObjectInstance* cage = Make(280, 280, 2, true);
    cage->SetImageXScale(5);
    cage->SetImageYScale(5);
    EXPECT_EQ(Call("mp_potential_step", boxed, {500, 300, 4, 0}), 0);
    EXPECT_FLOAT_EQ(boxed->direction, 30.0f);
    EXPECT_EQ(boxed->x, 300.0f);

    Call("mp_potential_settings", nullptr, {30, 10, 0.5, 1});
    EXPECT_EQ(g_PotentialAhead, 1.0f);
    Call("mp_potential_settings", nullptr, {0, 0, 2, 0});
    EXPECT_EQ(g_PotentialMaxRotation, 1.0f);
    EXPECT_EQ(g_PotentialRotationStep, 1.0f);
    EXPECT_EQ(g_PotentialOnSpot, 0);
}

TEST_F(MotionTest, PathBuildersRecordTheRouteAndPutTheCallerBack)
{
    const double path = MotionPath_Add();
    CObjectInstance* mover = Make(0, 100, 0);
    mover->SetDirection(77);
    EXPECT_EQ(Call("mp_linear_path", mover, {path, 30, 100, 10, 0}), 1);
    CMotionPath* p = MotionPath_ByIndex(static_cast<int32_t>(path));
    ASSERT_EQ(p->GetPointCount(), 4);   // 0, 10, 20 and the goal 30
    EXPECT_EQ(p->GetPoint(3).x, 30.0f);
    EXPECT_FALSE(p->GetClosed());
    EXPECT_EQ(mover->x, 0.0f);
    EXPECT_FLOAT_EQ(mover->direction, 77.0f);

    // Unreachable: 0, the points up to the wall stay, the caller is back.
    Wall(110);
    EXPECT_EQ(Call("mp_linear_path", mover, {path, 300, 100, 10, 0}), 0);
    EXPECT_GT(p->GetPointCount(), 5);
    EXPECT_LE(p->GetPoint(p->GetPointCount() - 1).x, 100.0f);
    EXPECT_EQ(mover->x, 0.0f);

    // Factor below 1: 0 at once, path untouched.
    const int32_t before = p->GetPointCount();
    EXPECT_EQ(Call("mp_potential_path", mover, {path, 50, 300, 4, 0.9, 0}), 0);
    EXPECT_EQ(p->GetPointCount(), before);
    // Around the wall's end to a goal below it.
    EXPECT_EQ(Call("mp_potential_path", mover, {path, 50, 300, 4, 4, 0}), 1);
    EXPECT_EQ(p->GetPoint(p->GetPointCount() - 1).y, 300.0f);
    EXPECT_EQ(mover->y, 100.0f);

    SeenReport seen = ReportSeenDuring([&] { EXPECT_EQ(Call("mp_linear_path", mover, {99, 30, 100, 10, 0}), kUnset); });
    EXPECT_TRUE(seen.Contains("Trying to assign to a non-existing path.")) << seen.text;
    EXPECT_FALSE(seen.fatal);
}

// The potential path builder stops at the first point that makes the path
// longer than the straight distance times the factor. Replaying its points
// with the length of each prefix resampled from scratch finds the same stop:
// every earlier prefix is within the limit and the whole path is past it.
TEST_F(MotionTest, PotentialPathStopsAtTheFirstPointPastTheLengthLimit)
{
    const double path = MotionPath_Add();
    CObjectInstance* mover = Make(0, 100, 0);
    Wall(110);
    EXPECT_EQ(Call("mp_potential_path", mover, {path, 300, 100, 4, 1.2, 0}), 0);
    const CMotionPath* p = MotionPath_ByIndex(static_cast<int32_t>(path));
    ASSERT_GT(p->GetPointCount(), 60);   // steps of 4 up to a length of 360
    const float maxLength = std::sqrt(300.0f * 300.0f) * 1.2f;
    CMotionPath prefix;
    prefix.SetKind(PATH_KIND_STRAIGHT);
    prefix.SetClosed(false);
    CMotionPath fresh;
    for (int32_t k = 0; k < p->GetPointCount(); ++k) {
        const SPathPoint point = p->GetPoint(k);
        prefix.AddPoint(point.x, point.y, point.speed);
        fresh.Assign(&prefix);
        if (k + 1 < p->GetPointCount())
            ASSERT_LE(fresh.GetLength(), maxLength) << "point " << k;
        else
            EXPECT_GT(fresh.GetLength(), maxLength);
    }
    EXPECT_EQ(std::bit_cast<uint32_t>(p->GetLength()), std::bit_cast<uint32_t>(fresh.GetLength()));
    EXPECT_EQ(mover->x, 0.0f);
}

} // namespace motion_test
