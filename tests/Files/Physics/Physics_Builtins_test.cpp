// The physics_ built-ins of the world, fixture templates and bodies, called
// by name through the registry.
#include "Files/Physics/Physics_Internal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Object/Object_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "support/BuiltinTestUtil.h"
#include "support/InstanceTestUtil.h"
#include "support/ResourceTestUtil.h"

namespace physics_builtins_test {

class PhysicsBuiltinsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterPhysicsFunctions();
        savedRoom = g_CurrentRoom;
        room.speed = 30;
        RunGlobal_SetCurrentRoom(&room);
        Object_CreateSimple(0, -1)->SetName("obj_thing");
    }
    void TearDown() override
    {
        Instance_DestroyAllSimple();
        delete room.physicsWorld;
        room.physicsWorld = nullptr;
        RunGlobal_SetCurrentRoom(savedRoom);
        Object_DeleteAllSimple();
        for (const int32_t id : templates) FixtureTemplate_Delete(id);   // a test may have deleted it already
    }
    void AddWorld() { room.physicsWorld = new CRoomPhysicsWorld(0.1f, 30); }
    double Call(const char* name, CObjectInstance* self, std::initializer_list<double> args)
    {
        return CallRealAs(name, self, args, nullptr, -999.0);
    }
    // A new fixture template, deleted at the end of the test.
    double NewTemplate()
    {
        const double t = Call("physics_fixture_create", nullptr, {});
        templates.push_back(static_cast<int32_t>(t));
        return t;
    }
    // A template of a 10 x 10 pixel box with the density.
    int32_t BoxTemplate(double density)
    {
        const double t = NewTemplate();
        Call("physics_fixture_set_box_shape", nullptr, {t, 5, 5});
        Call("physics_fixture_set_density", nullptr, {t, density});
        return static_cast<int32_t>(t);
    }

    BuiltinTableScope table;
    CGameRoom room;
    CGameRoom* savedRoom = nullptr;
    std::vector<int32_t> templates;
};

TEST_F(PhysicsBuiltinsTest, TheWholeFamilyRegistersInItsOrder)
{
    ASSERT_EQ(g_BuiltinFunctionCount, 98);
    const struct {
        int index;
        const char* name;
        int args;
    } rows[] = {{0, "physics_world_create", 1},      {5, "physics_pause_enable", 1},
                {23, "physics_fixture_bind_ext", 4}, {40, "physics_set_restitution", 2},
                {44, "physics_joint_prismatic_create", 13}, {97, "physics_particle_set_gravity_scale", 1}};
    for (const auto& r : rows) {
        EXPECT_STREQ(g_BuiltinFunctions[r.index].name, r.name);
        EXPECT_EQ(g_BuiltinFunctions[r.index].argCount, r.args) << r.name;
    }
    EXPECT_FALSE(Builtin_IsNotBuilt("physics_fixture_bind"));
    EXPECT_FALSE(Builtin_IsNotBuilt("physics_joint_distance_create"));
    EXPECT_FALSE(Builtin_IsNotBuilt("physics_joint_delete"));
    EXPECT_FALSE(Builtin_IsNotBuilt("physics_particle_create"));
    EXPECT_FALSE(Builtin_IsNotBuilt("physics_particle_set_gravity_scale"));
    EXPECT_FALSE(Builtin_IsNotBuilt("physics_draw_debug"));
}

TEST_F(PhysicsBuiltinsTest, WorldBuiltinsNeedARoomWithAWorld)
{
    SeenReport seen = ReportSeenDuring([&] { Call("physics_world_gravity", nullptr, {0, 5}); });
    EXPECT_TRUE(seen.Contains("The current room does not have a physics world representation")) << seen.text;
    seen = ReportSeenDuring([&] { Call("physics_pause_enable", nullptr, {1}); });
    EXPECT_TRUE(seen.Contains("physics_pause_enable() The current room does not have a physics world representation"))
        << seen.text;
    // A scale that is not above 0 makes no world.
    seen = ReportSeenDuring([&] { Call("physics_world_create", nullptr, {0}); });
    EXPECT_FALSE(seen.text.empty());
    EXPECT_EQ(room.physicsWorld, nullptr);

    Call("physics_world_create", nullptr, {0.1});
    CRoomPhysicsWorld* world = room.physicsWorld;
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->updateSpeed, 30);
    EXPECT_EQ(world->GravityY(), 10.0f);
    room.speed = 45;
    Call("physics_world_create", nullptr, {0.5});
    EXPECT_EQ(room.physicsWorld, world);   // kept, rescaled
    EXPECT_EQ(world->pixelToMetre, 0.5f);
    EXPECT_EQ(world->updateSpeed, 45);

    Call("physics_world_update_speed", nullptr, {29.5});
    EXPECT_EQ(world->updateSpeed, 30);
    Call("physics_world_update_speed", nullptr, {30.5});
    EXPECT_EQ(world->updateSpeed, 30);
    Call("physics_world_update_iterations", nullptr, {1e9});
    EXPECT_EQ(world->iterations, 1000);
    Call("physics_pause_enable", nullptr, {0.7});
    EXPECT_TRUE(world->paused);
    Call("physics_world_gravity", nullptr, {1, 2});
    EXPECT_EQ(world->GravityX(), 1.0f);
}

TEST_F(PhysicsBuiltinsTest, FixtureBuiltinsCheckTheTemplateAndTheWorld)
{
    SeenReport seen = ReportSeenDuring([&] { Call("physics_fixture_set_density", nullptr, {987654, 1}); });
    EXPECT_TRUE(seen.Contains("The physics fixture does not exist")) << seen.text;

    const double t = NewTemplate();
    CFixtureTemplate* tmpl = FixtureTemplate_Find(static_cast<int32_t>(t));
    ASSERT_NE(tmpl, nullptr);
    seen = ReportSeenDuring([&] { Call("physics_fixture_set_circle_shape", nullptr, {t, 10}); });
    EXPECT_TRUE(seen.Contains("The current room does not have a physics world representation")) << seen.text;
    EXPECT_EQ(tmpl->kind, CFixtureTemplate::Shape::None);
    Call("physics_fixture_set_polygon_shape", nullptr, {t});
    EXPECT_EQ(tmpl->kind, CFixtureTemplate::Shape::Polygon);

    Call("physics_fixture_set_collision_group", nullptr, {t, 40000});
    EXPECT_EQ(tmpl->def.filter.groupIndex, -25536);
    Call("physics_fixture_set_kinematic", nullptr, {t});
    EXPECT_TRUE(tmpl->kinematic);

    AddWorld();
    Call("physics_fixture_set_circle_shape", nullptr, {t, 10});
    EXPECT_EQ(tmpl->shape->m_radius, 1.0f);
    seen = ReportSeenDuring([&] { Call("physics_fixture_add_point", nullptr, {t, 1, 1}); });
    EXPECT_TRUE(seen.Contains("The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 "
                              "points"))
        << seen.text;

    // Deleting an unknown template says nothing.
    Call("physics_fixture_delete", nullptr, {t});
    seen = ReportSeenDuring([&] { Call("physics_fixture_delete", nullptr, {t}); });
    EXPECT_TRUE(seen.text.empty()) << seen.text;
}

TEST_F(PhysicsBuiltinsTest, BindingNamesOneInstanceAllOfTheRoomOrAnObject)
{
    CObjectInstance* a = Instance_CreateSimple(100001, 0);
    const double none = NewTemplate();
    SeenReport seen = ReportSeenDuring([&] { EXPECT_EQ(Call("physics_fixture_bind", a, {none, -1}), -1); });
    EXPECT_TRUE(seen.Contains("Cannot bind a fixture if no physics world exists for the current room")) << seen.text;

    AddWorld();
    const int32_t t = BoxTemplate(1);
    Instance_CreateSimple(100002, 0);
    Instance_CreateSimple(100003, 0);
    EXPECT_EQ(Call("physics_fixture_bind", a, {double(t), -1}), 0);
    // The id of the last instance in the room's order (a new body there).
    EXPECT_EQ(Call("physics_fixture_bind", nullptr, {double(t), -3}), 0);
    EXPECT_NE(a->physicsBody->FindFixture(1), nullptr);
    EXPECT_NE(Instance_Find(100003)->physicsBody, nullptr);
    EXPECT_EQ(Call("physics_fixture_bind_ext", nullptr, {double(t), 100002, 5, 0}), 1);

    Object_CreateSimple(1, -1);
    seen = ReportSeenDuring([&] { EXPECT_EQ(Call("physics_fixture_bind", nullptr, {double(t), 1}), -1); });
    EXPECT_TRUE(seen.text.empty()) << seen.text;
    seen = ReportSeenDuring([&] { EXPECT_EQ(Call("physics_fixture_bind", nullptr, {double(t), 100099}), -1); });
    EXPECT_TRUE(seen.Contains("  is not valid.")) << seen.text;

    // Removing: -3 answers for the last instance with a body, although an
    // earlier one removed its fixture.
    EXPECT_EQ(Call("physics_remove_fixture", nullptr, {100001, 1}), 1);
    EXPECT_EQ(Call("physics_remove_fixture", nullptr, {-3, 1}), 0);
    EXPECT_EQ(Instance_Find(100002)->physicsBody->FindFixture(1), nullptr);
}

TEST_F(PhysicsBuiltinsTest, BodyBuiltinsNeedABodyAndMostAWorld)
{
    CObjectInstance* a = Instance_CreateSimple(100001, 0);
    SeenReport seen = ReportSeenDuring([&] { EXPECT_EQ(Call("physics_get_friction", a, {0}), -1); });
    EXPECT_TRUE(seen.Contains("The instance does not have an associated physics representation")) << seen.text;

    AddWorld();
    const int32_t t = BoxTemplate(1);
    Call("physics_fixture_bind", a, {double(t), -1});
    EXPECT_NEAR(Call("physics_get_friction", a, {0}), 0.2, 1e-6);
    EXPECT_EQ(Call("physics_get_friction", a, {5}), 0);
    const float mass = a->physicsBody->body->GetMass();
    Call("physics_set_density", a, {0, 2});
    EXPECT_NEAR(a->physicsBody->body->GetMass(), 2 * mass, 1e-5);
    EXPECT_NEAR(Call("physics_get_density", a, {0}), 2.0, 1e-6);

    // A torque needs no world; an angular impulse does.
    CRoomPhysicsWorld* world = room.physicsWorld;
    room.physicsWorld = nullptr;
    Call("physics_apply_torque", a, {5});
    seen = ReportSeenDuring([&] { Call("physics_apply_angular_impulse", a, {5}); });
    EXPECT_TRUE(seen.Contains("The current room does not have a physics world representation")) << seen.text;
    room.physicsWorld = world;

    Call("physics_apply_impulse", a, {0, 0, 3, 0});
    EXPECT_GT(a->physicsBody->body->GetLinearVelocity().x, 0.0f);
}

TEST_F(PhysicsBuiltinsTest, OverlapTestsPlaceTheCallersFixturesAgainstOthers)
{
    AddWorld();
    const int32_t t = BoxTemplate(0);
    CObjectInstance* a = Instance_CreateSimple(100001, 0);
    Call("physics_fixture_bind", a, {double(t), -1});
    EXPECT_EQ(Call("physics_test_overlap", a, {0, 0, 0, -3}), 1);     // itself, where it is
    EXPECT_EQ(Call("physics_test_overlap", a, {100, 0, 45, -3}), 0);
    SeenReport seen = ReportSeenDuring([&] { EXPECT_EQ(Call("physics_test_overlap", a, {0, 0, 0, 100099}), 0); });
    EXPECT_TRUE(seen.Contains("physics_test_overlap:   is not valid.")) << seen.text;
}

}  // namespace physics_builtins_test
