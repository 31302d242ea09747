// Joints between instance bodies: the creation built-ins, reading and
// changing them by field, deletion and what a body or world takes with it.
#include "Files/Physics/Physics_Internal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Object/Object_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "support/BuiltinTestUtil.h"
#include "support/InstanceTestUtil.h"
#include "support/ResourceTestUtil.h"

namespace physics_joint_test {

class PhysicsJointTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPhysicsFunctions();
        savedRoom = g_CurrentRoom;
        room.speed = 30;
        RunGlobal_SetCurrentRoom(&room);
        Object_CreateSimple(0, -1)->SetName("obj_thing");
        room.physicsWorld = new CRoomPhysicsWorld(0.1f, 30);
    }
    void TearDown() override
    {
        Physics_ResetAssertHandler();
        Instance_DestroyAllSimple();
        delete room.physicsWorld;
        room.physicsWorld = nullptr;
        RunGlobal_SetCurrentRoom(savedRoom);
        Object_DeleteAllSimple();
    }
    double Call(const char* name, CObjectInstance* self, std::initializer_list<double> args)
    {
        return CallRealAs(name, self, args, nullptr, -999.0);
    }
    // An instance at (x, y) pixels with a 10 x 10 pixel box of the density.
    CObjectInstance* Body(int32_t id, float x, float y, double density = 1.0)
    {
        CObjectInstance* inst = Instance_CreateSimple(id, 0);
        inst->x = x;
        inst->y = y;
        const double t = Call("physics_fixture_create", nullptr, {});
        Call("physics_fixture_set_box_shape", nullptr, {t, 5, 5});
        Call("physics_fixture_set_density", nullptr, {t, density});
        Call("physics_fixture_bind", inst, {t, -1});
        Call("physics_fixture_delete", nullptr, {t});
        return inst;
    }
    double Get(double joint, int field) { return Call("physics_joint_get_value", nullptr, {joint, double(field)}); }
    void Set(double joint, int field, double v) { Call("physics_joint_set_value", nullptr, {joint, double(field), v}); }
    double Distance(double a, double b) { return Call("physics_joint_distance_create", nullptr, {a, b, 0, 0, 100, 0, 0}); }
    double Revolute(double a, double b, double lower = -45, double upper = 90)
    {
        return Call("physics_joint_revolute_create", nullptr, {a, b, 0, 0, lower, upper, 1, 10, 2, 0, 0});
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) room.physicsWorld->Step(30, false);
    }

    BuiltinTableScope table;
    CGameRoom room;
    CGameRoom* savedRoom = nullptr;
};

TEST_F(PhysicsJointTest, IdsCountOnAndAreNeverReused)
{
    Body(100001, 0, 0);
    Body(100002, 100, 0);
    const double first = Distance(100001, 100002);
    ASSERT_GT(first, 0);
    EXPECT_NE(JointRecord_Find(static_cast<int32_t>(first)), nullptr);
    Call("physics_joint_delete", nullptr, {first});
    EXPECT_EQ(JointRecord_Find(static_cast<int32_t>(first)), nullptr);
    EXPECT_EQ(Distance(100001, 100002), first + 1);

    // An unknown id: delete says nothing, the others report it.
    SeenReport seen = ReportSeenDuring([&] { Call("physics_joint_delete", nullptr, {first}); });
    EXPECT_TRUE(seen.text.empty()) << seen.text;
    seen = ReportSeenDuring([&] { EXPECT_EQ(Get(first, 1), 0); });
    EXPECT_TRUE(seen.Contains("A joint does not exist")) << seen.text;
    seen = ReportSeenDuring([&] { Call("physics_joint_enable_motor", nullptr, {first, 1}); });
    EXPECT_TRUE(seen.Contains("A joint does not exist")) << seen.text;
    seen = ReportSeenDuring([&] { Set(first, 15, 3); });
    EXPECT_TRUE(seen.Contains("A joint does not exist")) << seen.text;

    // Deleting needs the room's world, though the joint names its own.
    CRoomPhysicsWorld* world = room.physicsWorld;
    room.physicsWorld = nullptr;
    seen = ReportSeenDuring([&] { Call("physics_joint_delete", nullptr, {first + 1}); });
    EXPECT_TRUE(seen.Contains("The current room does not have a physics world representation")) << seen.text;
    EXPECT_NEAR(Get(first + 1, 15), 10.0, 1e-5);
    room.physicsWorld = world;
}

TEST_F(PhysicsJointTest, InstancesAreFoundBySelfOtherObjectOrIdAndNeedBodies)
{
    CObjectInstance* a = Body(100001, 0, 0);
    CObjectInstance* b = Body(100002, 100, 0);
    Instance_CreateSimple(100003, 0);   // no body
    const struct {
        std::function<double()> call;
        const char* report;
    } cases[] = {
        {[&] { return Call("physics_joint_distance_create", nullptr, {100098, 100099, 0, 0, 0, 0, 0}); },
         "Unable to find instance: 100098"},
        {[&] { return Call("physics_joint_distance_create", nullptr, {100001, 100099, 0, 0, 0, 0, 0}); },
         "Unable to find instance: 100099"},
        {[&] { return Call("physics_joint_distance_create", nullptr, {100001, 7, 0, 0, 0, 0, 0}); },
         "Unable to find instance: 7"},
        {[&] { return Call("physics_joint_distance_create", nullptr, {-1, 100002, 0, 0, 0, 0, 0}); },
         "Unable to find instance: -1"},
        {[&] { return Call("physics_joint_wheel_create", nullptr, {100001, 100003, 0, 0, 1, 0, 0, 0, 0, 2, 0.7, 0}); },
         "physics_joint_wheel_create: An instance does not have an associated physics representation"},
        {[&] { return Call("physics_joint_rope_create", nullptr, {100003, 100001, 0, 0, 0, 0, 50, 0}); },
         "physics_rope_distance_create: An instance does not have an associated physics representation"},
        {[&] { return Call("physics_joint_gear_create", nullptr, {100001, 100002, 999999, 999998, 1}); },
         "A joint does not exist"},
    };
    for (const auto& c : cases) {
        SeenReport seen = ReportSeenDuring([&] { EXPECT_EQ(c.call(), -1) << c.report; });
        EXPECT_TRUE(seen.Contains(c.report)) << seen.text;
        // The first missing instance is the only one reported.
        EXPECT_EQ(seen.text.find("100099"), c.report == std::string("Unable to find instance: 100098")
                                                ? std::string::npos
                                                : seen.text.find("100099"))
            << seen.text;
    }

    // -1 the caller, -2 the other instance, an object its first instance.
    const double id = CallRealAs("physics_joint_distance_create", a, {-1, -2, 0, 0, 100, 0, 0}, b, -999.0);
    ASSERT_GT(id, 0);
    b2Joint* j = JointRecord_Find(static_cast<int32_t>(id))->joint;
    EXPECT_EQ(j->GetBodyA(), a->physicsBody->body);
    EXPECT_EQ(j->GetBodyB(), b->physicsBody->body);
    const double byObject = Call("physics_joint_distance_create", nullptr, {0, 100002, 0, 0, 100, 0, 0});
    EXPECT_EQ(JointRecord_Find(static_cast<int32_t>(byObject))->joint->GetBodyA(), a->physicsBody->body);

    // Bodies but no world.
    CRoomPhysicsWorld* world = room.physicsWorld;
    room.physicsWorld = nullptr;
    SeenReport seen = ReportSeenDuring([&] { EXPECT_EQ(Distance(100001, 100002), -1); });
    EXPECT_TRUE(seen.Contains("The current room does not have a physics world representation")) << seen.text;
    seen = ReportSeenDuring([&] { EXPECT_EQ(Distance(100001, 100003), -1); });
    EXPECT_TRUE(seen.Contains("The current room does not have a physics world representation")) << seen.text;
    EXPECT_FALSE(seen.Contains("An instance")) << seen.text;
    room.physicsWorld = world;
}

TEST_F(PhysicsJointTest, CreatedValuesReadBackInLibraryUnits)
{
    Body(100001, 0, 0, 0);
    Body(100002, 100, 0);
    const double distance = Distance(100001, 100002);
    EXPECT_NEAR(Get(distance, 15), 10.0, 1e-5);
    EXPECT_NEAR(Get(distance, 0), 0.0, 1e-6);
    EXPECT_NEAR(Get(distance, 2), 10.0, 1e-5);
    EXPECT_EQ(Get(distance, 7), 0);   // no motor on a distance joint
    Set(distance, 7, 3);
    EXPECT_EQ(Get(distance, 7), 0);
    EXPECT_EQ(Get(distance, 25), 0);

    const double revolute = Revolute(100001, 100002);
    EXPECT_NEAR(Get(revolute, 19), -45.0, 1e-4);
    EXPECT_NEAR(Get(revolute, 20), 90.0, 1e-4);
    EXPECT_EQ(Get(revolute, 21), 1);
    EXPECT_EQ(Get(revolute, 8), 0);   // radians, not turned yet
    EXPECT_NEAR(Get(revolute, 10), 10.0, 1e-6);
    EXPECT_NEAR(Get(revolute, 7), 2.0, 1e-6);

    const double weld = Call("physics_joint_weld_create", nullptr, {100001, 100002, 50, 0, 90, 4, 0.5, 0});
    EXPECT_NEAR(Get(weld, 8), -1.5708, 1e-4);
    EXPECT_NEAR(Get(weld, 18), 4.0, 1e-6);
    EXPECT_NEAR(Get(weld, 17), 0.5, 1e-6);

    const double wheel =
        Call("physics_joint_wheel_create", nullptr, {100001, 100002, 100, 0, 0, 1, 1, 20, 3, 2, 0.7, 0});
    EXPECT_NEAR(Get(wheel, 18), 2.0, 1e-6);
    EXPECT_NEAR(Get(wheel, 17), 0.7, 1e-6);
    EXPECT_NEAR(Get(wheel, 10), 20.0, 1e-6);
    const auto* lib = static_cast<const b2WheelJoint*>(JointRecord_Find(static_cast<int32_t>(wheel))->joint);
    EXPECT_GT(lib->GetStiffness(), 0.0f);   // the frequency turned into the library's spring
    EXPECT_TRUE(lib->IsMotorEnabled());

    const double rope = Call("physics_joint_rope_create", nullptr, {100001, 100002, 0, 0, 100, 0, 150, 0});
    EXPECT_NEAR(Get(rope, 22), 15.0, 1e-5);
    EXPECT_EQ(Get(rope, 15), 0);   // a rope has no distance length
    EXPECT_EQ(JointRecord_Find(static_cast<int32_t>(rope))->kind, e_ropeJoint);
}

TEST_F(PhysicsJointTest, WritableFieldsReadBackAsSet)
{
    Body(100001, 0, 0, 0);
    Body(100002, 100, 0);
    const double prismatic = Call("physics_joint_prismatic_create", nullptr,
                                  {100001, 100002, 0, 0, 1, 0, -10, 10, 1, 5, 1, 1, 0});
    const double wheel =
        Call("physics_joint_wheel_create", nullptr, {100001, 100002, 100, 0, 0, 1, 0, 0, 0, 2, 0.7, 0});
    const double friction = Call("physics_joint_friction_create", nullptr, {100001, 100002, 0, 0, 3, 4, 0});
    const double distance = Distance(100001, 100002);
    const double revolute = Revolute(100001, 100002);
    const double rope = Call("physics_joint_rope_create", nullptr, {100001, 100002, 0, 0, 100, 0, 150, 0});
    const struct {
        double joint;
        int field;
        double value;
    } rows[] = {
        {prismatic, 14, 12.5}, {prismatic, 7, -3},  {wheel, 17, 0.25}, {wheel, 18, 6},    {wheel, 10, 7},
        {friction, 23, 1.5},   {friction, 24, 2.5}, {distance, 15, 4}, {distance, 18, 1}, {distance, 17, 0.3},
        {revolute, 19, -30},   {revolute, 20, 60},  {revolute, 21, 0}, {rope, 22, 8},
    };
    for (const auto& r : rows) {
        Set(r.joint, r.field, r.value);
        EXPECT_NEAR(Get(r.joint, r.field), r.value, 1e-4) << "field " << r.field;
    }
    // Read-only fields and kinds without the field keep their values.
    Set(distance, 0, 99);
    EXPECT_NEAR(Get(distance, 0), 0.0, 1e-6);
    Set(friction, 14, 99);
    EXPECT_EQ(Get(friction, 14), 0);
    // A springy distance joint has a library stiffness; frequency 0 is rigid.
    const auto* lib = static_cast<const b2DistanceJoint*>(JointRecord_Find(static_cast<int32_t>(distance))->joint);
    EXPECT_GT(lib->GetStiffness(), 0.0f);
    Set(distance, 18, 0);
    EXPECT_EQ(lib->GetStiffness(), 0.0f);
    EXPECT_EQ(lib->GetMinLength(), lib->GetMaxLength());
}

TEST_F(PhysicsJointTest, MotorSwitchRoundsItsFlag)
{
    Body(100001, 0, 0, 0);
    Body(100002, 100, 0);
    const double revolute = Revolute(100001, 100002);
    const auto* lib = static_cast<const b2RevoluteJoint*>(JointRecord_Find(static_cast<int32_t>(revolute))->joint);
    Call("physics_joint_enable_motor", nullptr, {revolute, 0.6});
    EXPECT_TRUE(lib->IsMotorEnabled());
    Call("physics_joint_enable_motor", nullptr, {revolute, 0.5});
    EXPECT_FALSE(lib->IsMotorEnabled());
    // A distance joint has no motor: nothing happens.
    Call("physics_joint_enable_motor", nullptr, {Distance(100001, 100002), 1});
}

TEST_F(PhysicsJointTest, PulleyBodyAnchorsAreMetresInTheBodysFrame)
{
    Body(100001, 100, 100);   // (10, 10) metres
    Body(100002, 300, 100);
    const double pulley = Call("physics_joint_pulley_create", nullptr,
                               {100001, 100002, 100, 0, 300, 0, 1, 0, 0, 0, 1, 0});
    EXPECT_NEAR(Get(pulley, 0), 11.0, 1e-5);
    EXPECT_NEAR(Get(pulley, 1), 10.0, 1e-5);
    EXPECT_NEAR(Get(pulley, 15), std::hypot(1.0, 10.0), 1e-4);   // to ground anchor (10, 0)
    EXPECT_NEAR(Get(pulley, 16), 10.0, 1e-4);
}

TEST_F(PhysicsJointTest, GearsCoupleRevoluteOrPrismaticJointsAndGoFirst)
{
    Body(100001, 0, 0, 0);
    Body(100002, 100, 0);
    Body(100003, 200, 0);
    const double r1 = Revolute(100001, 100002);
    const double r2 = Revolute(100001, 100003);
    const double distance = Distance(100002, 100003);
    SeenReport seen = ReportSeenDuring([&] {
        EXPECT_EQ(Call("physics_joint_gear_create", nullptr, {100002, 100003, r1, distance, 1}), -1);
    });
    EXPECT_TRUE(seen.text.empty()) << seen.text;
    const double gear = Call("physics_joint_gear_create", nullptr, {100002, 100003, r1, r2, 2});
    ASSERT_GT(gear, 0);
    seen = ReportSeenDuring([&] { Get(gear, 0); });
    EXPECT_TRUE(seen.text.empty()) << seen.text;

    // Deleting a coupled joint takes its gear with it.
    Call("physics_joint_delete", nullptr, {r1});
    seen = ReportSeenDuring([&] { Get(gear, 0); });
    EXPECT_TRUE(seen.Contains("A joint does not exist")) << seen.text;
    Steps(3);
}

TEST_F(PhysicsJointTest, RefusedValuesMakeNoJoint)
{
    Physics_InstallAssertHandler();
    Body(100001, 0, 0, 0);
    Body(100002, 100, 0);
    const struct {
        std::function<double()> call;
    } cases[] = {
        {[&] { return Revolute(100001, 100002, 90, -45); }},
        {[&] { return Distance(100001, 100001); }},
        {[&] { return Call("physics_joint_pulley_create", nullptr, {100001, 100002, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}); }},
        {[&] { return Call("physics_joint_friction_create", nullptr, {100001, 100002, 0, 0, -1, 0, 0}); }},
        {[&] { return Call("physics_joint_distance_create", nullptr, {100001, 100002, NAN, 0, 0, 0, 0}); }},
    };
    for (const auto& c : cases) {
        SeenReport seen = ReportSeenDuring([&] { EXPECT_EQ(c.call(), -1); });
        EXPECT_FALSE(seen.text.empty());
    }
    // A lower limit above the upper one is refused as a change too.
    const double revolute = Revolute(100001, 100002);
    SeenReport seen = ReportSeenDuring([&] { Set(revolute, 19, 120); });
    EXPECT_FALSE(seen.text.empty());
    EXPECT_NEAR(Get(revolute, 19), -45.0, 1e-4);
}

TEST_F(PhysicsJointTest, JointsHoldBodiesWhileTheWorldSteps)
{
    CObjectInstance* anchor = Body(100001, 0, 0, 0);
    CObjectInstance* rope = Body(100002, 0, 30);
    CObjectInstance* stick = Body(100003, 100, 0);
    CObjectInstance* loose = Body(100004, 200, 0);
    const double r = Call("physics_joint_rope_create", nullptr, {100001, 100002, 0, 0, 0, 30, 50, 0});
    Distance(100001, 100003);
    const double d = Call("physics_joint_distance_create", nullptr, {100003, 100004, 100, 0, 200, 0, 0});
    Steps(60);
    // The rope lets its body fall no further than 5 m; the stick keeps 10 m.
    const b2Vec2 p = anchor->physicsBody->body->GetPosition();
    EXPECT_LT(b2Distance(p, rope->physicsBody->body->GetPosition()), 5.0f + 2 * b2_linearSlop);
    EXPECT_GT(rope->physicsBody->body->GetPosition().y, 4.5f);
    EXPECT_NEAR(b2Distance(p, stick->physicsBody->body->GetPosition()), 10.0f, 0.05f);
    EXPECT_NEAR(Get(r, 22), 5.0, 1e-5);

    // Destroying a joined instance ends its joints; the other falls freely.
    Instance_DestroySimple(loose);
    SeenReport seen = ReportSeenDuring([&] { Get(d, 0); });
    EXPECT_TRUE(seen.Contains("A joint does not exist")) << seen.text;
    Instance_DestroySimple(anchor);
    const float y = stick->physicsBody->body->GetPosition().y;
    Steps(10);
    EXPECT_GT(stick->physicsBody->body->GetPosition().y, y + 0.5f);
    seen = ReportSeenDuring([&] { Get(r, 0); });
    EXPECT_TRUE(seen.Contains("A joint does not exist")) << seen.text;
}

TEST_F(PhysicsJointTest, AWorldThatGoesEndsItsJoints)
{
    Body(100001, 0, 0);
    Body(100002, 100, 0);
    const double d = Distance(100001, 100002);
    delete room.physicsWorld;
    room.physicsWorld = nullptr;
    EXPECT_EQ(JointRecord_Find(static_cast<int32_t>(d)), nullptr);
}

}  // namespace physics_joint_test
