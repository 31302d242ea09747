// A room's physics world: stepping against a bare library world, binding
// fixtures and bodies, the phy_ variables, fixture templates and the
// collision categories.
#include "Files/Physics/Physics_Internal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "Files/Code/Code_Error.h"
#include "Files/Debug/Debug_Profiler.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_List.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "support/BuiltinTestUtil.h"
#include "support/ResourceTestUtil.h"

namespace physics_world_test {

class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRoom = g_CurrentRoom;
        savedPairs = g_CollisionPairs;
        g_CollisionPairs = SCollisionPairList{};
        room.speed = 60;
        RunGlobal_SetCurrentRoom(&room);
        world = new CRoomPhysicsWorld(0.1f, 60);
        room.physicsWorld = world;
    }
    void TearDown() override
    {
        room.physicsWorld = nullptr;
        delete world;
        room.DestroyActiveInstances();
        room.DestroyInactiveInstances();
        RunGlobal_SetCurrentRoom(savedRoom);
        Object_DeleteAllSimple();
        delete[] g_CollisionPairs.items;
        g_CollisionPairs = savedPairs;
        Physics_ResetAssertHandler();
    }

    CObjectInstance* Make(float x, float y, int32_t object = 0)
    {
        if (Object_Find(object) == nullptr) Object_CreateSimple(object, -1)->SetName(("obj_" + std::to_string(object)).c_str());
        auto* inst = new CObjectInstance(x, y, 100001 + made++, object, true);
        room.activeInstances.InsertByDepth(inst);
        return inst;
    }
    // Binds a box of the half sizes (metres) with the density.
    int32_t BindBox(CObjectInstance* inst, float hw, float hh, float density, float ox = 0.0f, float oy = 0.0f)
    {
        CFixtureTemplate t(0);
        t.SetBoxShape(hw, hh);
        t.def.density = density;
        return PhysicsWorld_Bind(world, &t, inst, ox, oy);
    }
    void Pair(int32_t a, int32_t b)
    {
        auto* items = new SCollisionPair[static_cast<size_t>(g_CollisionPairs.count + 1)];
        for (int32_t i = 0; i < g_CollisionPairs.count; ++i) items[i] = g_CollisionPairs.items[i];
        items[g_CollisionPairs.count] = SCollisionPair{a, b, nullptr, nullptr};
        delete[] g_CollisionPairs.items;
        g_CollisionPairs.items = items;
        g_CollisionPairs.capacity = ++g_CollisionPairs.count;
    }
    double Read(CObjectInstance* inst, int variable, int64_t index = 0)
    {
        double v = -12345.0;
        EXPECT_TRUE(Physics_GetVariable(inst, variable, index, &v)) << variable;
        return v;
    }

    CGameRoom room;
    CRoomPhysicsWorld* world = nullptr;
    CGameRoom* savedRoom = nullptr;
    SCollisionPairList savedPairs;
    int made = 0;
};

// ---- Stepping --------------------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, AFallingInstanceFollowsABareLibraryWorldBitForBit)
{
    CObjectInstance* inst = Make(100.0f, 50.0f);
    BindBox(inst, 1.0f, 1.0f, 1.0f);

    b2World bare(b2Vec2(0.0f, 10.0f));
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = b2Vec2(100.0f * 0.1f, 50.0f * 0.1f);
    b2Body* body = bare.CreateBody(&bd);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 1.0f);
    body->CreateFixture(&box, 1.0f);

    const float k = static_cast<float>(1.0 / static_cast<double>(0.1f));
    for (int frame = 0; frame < 60; ++frame) {
        world->Step(60, false);
        bare.Step(1.0f / 60.0f, 10, 10);
        bare.ClearForces();
        ASSERT_EQ(inst->y, body->GetPosition().y * k) << "frame " << frame;
        ASSERT_EQ(inst->x, body->GetPosition().x * k);
    }
    EXPECT_GT(inst->y, 50.0f);
}

TEST_F(PhysicsWorldTest, AnUpdateSpeedAboveTheRoomSpeedCutsTheFrameIntoSubSteps)
{
    world->updateSpeed = 90;
    CObjectInstance* inst = Make(0.0f, 0.0f);
    BindBox(inst, 1.0f, 1.0f, 1.0f);

    b2World bare(b2Vec2(0.0f, 10.0f));
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    b2Body* body = bare.CreateBody(&bd);
    b2PolygonShape box;
    box.SetAsBox(1.0f, 1.0f);
    body->CreateFixture(&box, 1.0f);

    world->Step(60, false);
    const float dt = static_cast<float>(1.0 / 90);
    bare.Step(dt, 10, 10);
    bare.Step(0.5f * dt, 10, 10);
    EXPECT_EQ(inst->physicsBody->body->GetPosition().y, body->GetPosition().y);
    EXPECT_EQ(inst->physicsBody->body->GetLinearVelocity().y, body->GetLinearVelocity().y);

    // A room speed of 0 and a paused world leave the body alone.
    const float y = inst->physicsBody->body->GetPosition().y;
    world->Step(0, false);
    world->paused = true;
    world->Step(60, false);
    EXPECT_EQ(inst->physicsBody->body->GetPosition().y, y);
}

TEST_F(PhysicsWorldTest, ATurnedInstanceBindsAtItsRotatedOffsetAndAStepPutsItBack)
{
    CObjectInstance* inst = Make(50.0f, 40.0f);
    inst->image_angle = 90.0f;
    BindBox(inst, 1.0f, 1.0f, 0.0f, 10.0f, 0.0f);
    const b2Body* body = inst->physicsBody->body;
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_NEAR(body->GetAngle(), -b2_pi / 2, 1e-6);
    EXPECT_NEAR(body->GetPosition().x, 5.0f, 1e-5);
    EXPECT_NEAR(body->GetPosition().y, 5.0f, 1e-5);   // (y + 10) px at 0.1
    EXPECT_NEAR(Read(inst, PHY_ROTATION), -90.0, 1e-4);

    // A written x is undone by the next step.
    inst->x = 7.0f;
    world->Step(60, false);
    EXPECT_NEAR(inst->x, 50.0f, 1e-4);
    EXPECT_NEAR(inst->y, 40.0f, 1e-4);
    EXPECT_NEAR(inst->image_angle, 90.0f, 1e-4);
}

TEST_F(PhysicsWorldTest, AClonedWorldTakesTheSettingsButNoBodies)
{
    world->SetGravity(1.0f, 2.0f);
    world->iterations = 4;
    BindBox(Make(0.0f, 0.0f), 1.0f, 1.0f, 1.0f);
    CRoomPhysicsWorld* copy = CRoomPhysicsWorld::Clone(world);
    EXPECT_EQ(copy->GravityX(), 1.0f);
    EXPECT_EQ(copy->GravityY(), 2.0f);
    EXPECT_EQ(copy->iterations, 4);
    EXPECT_EQ(copy->pixelToMetre, 0.1f);
    EXPECT_EQ(copy->updateSpeed, 60);
    EXPECT_EQ(copy->state->world.GetBodyCount(), 0);
    delete copy;
}

TEST_F(PhysicsWorldTest, ANonZeroGravityWakesSleepingDynamicBodies)
{
    CObjectInstance* inst = Make(0.0f, 0.0f);
    BindBox(inst, 1.0f, 1.0f, 1.0f);
    b2Body* body = inst->physicsBody->body;
    body->SetAwake(false);
    world->SetGravity(0.0f, 0.0f);
    EXPECT_FALSE(body->IsAwake());
    world->SetGravity(0.0f, 5.0f);
    EXPECT_TRUE(body->IsAwake());
}

TEST_F(PhysicsWorldTest, DestroyingAnInstanceOrItsWorldTakesTheBody)
{
    CObjectInstance* inst = Make(0.0f, 0.0f);
    BindBox(inst, 1.0f, 1.0f, 1.0f);
    CObjectInstance* other = Make(0.0f, 0.0f);
    BindBox(other, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(world->state->world.GetBodyCount(), 2);
    room.activeInstances.Remove(inst);
    delete inst;
    EXPECT_EQ(world->state->world.GetBodyCount(), 1);
    room.physicsWorld = nullptr;
    delete world;
    world = nullptr;
    EXPECT_EQ(other->physicsBody, nullptr);
}

// ---- Bodies --------------------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, BoundFixtureIdsCountPerBodyAndAreNeverReused)
{
    CObjectInstance* inst = Make(0.0f, 0.0f);
    EXPECT_EQ(BindBox(inst, 1.0f, 1.0f, 1.0f), 0);
    EXPECT_EQ(BindBox(inst, 1.0f, 1.0f, 1.0f, 50.0f, 0.0f), 1);   // same body, offset ignored
    EXPECT_EQ(BindBox(inst, 1.0f, 1.0f, 1.0f), 2);
    EXPECT_EQ(inst->physicsBody->offsetX, 0.0f);
    EXPECT_TRUE(inst->physicsBody->RemoveFixture(world, 1));
    EXPECT_FALSE(inst->physicsBody->RemoveFixture(world, 1));
    EXPECT_EQ(BindBox(inst, 1.0f, 1.0f, 1.0f), 3);
    EXPECT_EQ(inst->physicsBody->FindFixture(1), nullptr);
    EXPECT_NE(inst->physicsBody->FindFixture(3), nullptr);
}

TEST_F(PhysicsWorldTest, VelocityTurnsAStaticBodyKinematicAndSpeedsReadInPixelsPerFrame)
{
    CObjectInstance* inst = Make(0.0f, 0.0f);
    BindBox(inst, 1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(Physics_SetVariable(inst, PHY_LINEAR_VELOCITY_X, 0, 0.0));
    EXPECT_EQ(Read(inst, PHY_KINEMATIC), 0.0);
    EXPECT_TRUE(Physics_SetVariable(inst, PHY_LINEAR_VELOCITY_X, 0, 20.0));
    EXPECT_EQ(Read(inst, PHY_KINEMATIC), 1.0);
    EXPECT_EQ(inst->physicsBody->body->GetLinearVelocity().x, 2.0f);   // 20 px/s at 0.1

    room.speed = 30;
    EXPECT_NEAR(Read(inst, PHY_SPEED_X), 2.0 / 0.1 / 30, 1e-5);
    EXPECT_TRUE(Physics_SetVariable(inst, PHY_POSITION_Y, 0, 30.0));
    EXPECT_NEAR(inst->physicsBody->body->GetPosition().y, 3.0f, 1e-6);
    EXPECT_NEAR(Read(inst, PHY_POSITION_Y), 30.0, 1e-4);

    // Without a body, and for pixel values without a world, the access fails.
    double v = 0.0;
    EXPECT_FALSE(Physics_GetVariable(Make(0.0f, 0.0f), PHY_MASS, 0, &v));
    room.physicsWorld = nullptr;
    EXPECT_FALSE(Physics_GetVariable(inst, PHY_SPEED_X, 0, &v));
    EXPECT_TRUE(Physics_GetVariable(inst, PHY_KINEMATIC, 0, &v));
    room.physicsWorld = world;
}

TEST_F(PhysicsWorldTest, ALocalForceOnATurnedBodyPushesAlongItsOwnAxis)
{
    CObjectInstance* inst = Make(0.0f, 0.0f);
    inst->image_angle = -90.0f;   // body angle +90 degrees
    BindBox(inst, 1.0f, 1.0f, 1.0f);
    world->SetGravity(0.0f, 0.0f);
    inst->physicsBody->ApplyLocalForce(0.0f, 0.0f, 1.0f, 0.0f);
    world->Step(60, false);
    const b2Vec2 v = inst->physicsBody->body->GetLinearVelocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-6);
    EXPECT_GT(v.y, 0.0f);

    // A force on a static body changes nothing and does not wake it.
    CObjectInstance* ground = Make(0.0f, 0.0f);
    BindBox(ground, 1.0f, 1.0f, 0.0f);
    ground->physicsBody->body->SetAwake(false);
    ground->physicsBody->ApplyForce(0.0f, 0.0f, 5.0f, 0.0f);
    EXPECT_FALSE(ground->physicsBody->body->IsAwake());
}

TEST_F(PhysicsWorldTest, NonFiniteOrNegativeBodyValuesAreRefusedWithAReport)
{
    CObjectInstance* inst = Make(0.0f, 0.0f);
    BindBox(inst, 1.0f, 1.0f, 1.0f);
    Physics_InstallAssertHandler();
    SeenReport seen = ReportSeenDuring([&] { Physics_SetVariable(inst, PHY_LINEAR_DAMPING, 0, -1.0); });
    EXPECT_TRUE(seen.Contains("damping must not be negative")) << seen.text;
    EXPECT_EQ(inst->physicsBody->body->GetLinearDamping(), 0.0f);
    seen = ReportSeenDuring([&] { Physics_SetVariable(inst, PHY_POSITION_X, 0, NAN); });
    EXPECT_TRUE(seen.Contains("finite")) << seen.text;
    EXPECT_EQ(inst->physicsBody->body->GetPosition().x, 0.0f);
}

// ---- Fixture templates ----------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, TemplatesAreNumberedOverTheRunAndNeverReused)
{
    CFixtureTemplate* a = FixtureTemplate_Create();
    const int32_t first = a->id;
    EXPECT_EQ(FixtureTemplate_Find(first), a);
    EXPECT_TRUE(FixtureTemplate_Delete(first));
    EXPECT_FALSE(FixtureTemplate_Delete(first));
    CFixtureTemplate* b = FixtureTemplate_Create();
    EXPECT_EQ(b->id, first + 1);
    EXPECT_TRUE(FixtureTemplate_Delete(b->id));
}

TEST_F(PhysicsWorldTest, PolygonPointsMustRunClockwiseAndConvex)
{
    CFixtureTemplate t(7);
    t.SetPolygonShape();
    EXPECT_TRUE(t.AddPoint(0, 0));
    EXPECT_TRUE(t.AddPoint(10, 0));
    EXPECT_TRUE(t.AddPoint(10, 10));

    CFixtureTemplate anti(7);
    anti.SetPolygonShape();
    anti.AddPoint(0, 0);
    anti.AddPoint(0, 10);
    bool added = true;
    const SeenReport seen = ReportSeenDuring([&] { added = anti.AddPoint(10, 10); });
    EXPECT_FALSE(added);
    EXPECT_TRUE(seen.Contains("ERROR: The polygon shape for fixture 7 is concave or ordered anti-clockwise"))
        << seen.text;
    EXPECT_EQ(anti.points.size(), 3u);   // a refused point stays

    // Eight points at most; boxes and edges take none; chains grow freely.
    CFixtureTemplate oct(1);
    oct.SetPolygonShape();
    for (int i = 0; i < 8; ++i) {
        const double a = -2.0 * b2_pi * i / 8.0;
        oct.AddPoint(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)));
    }
    EXPECT_FALSE(oct.AddPoint(0, 0));
    EXPECT_EQ(oct.points.size(), 8u);
    oct.SetBoxShape(1, 1);
    EXPECT_FALSE(oct.AddPoint(0, 0));
    EXPECT_TRUE(oct.points.empty());
    oct.SetChainShape(false);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(oct.AddPoint(static_cast<float>(i), 0));
}

TEST_F(PhysicsWorldTest, BindingAPolygonOfTwoPointsIsFatalAndAChainNeedsItsPoints)
{
    CObjectInstance* inst = Make(0.0f, 0.0f, 3);
    CFixtureTemplate t(1);
    t.SetPolygonShape();
    t.AddPoint(0, 0);
    t.AddPoint(1, 0);
    int32_t id = 0;
    SeenReport seen = ReportSeenDuring([&] { id = PhysicsWorld_Bind(world, &t, inst, 0, 0); });
    EXPECT_EQ(id, -1);
    EXPECT_TRUE(seen.fatal);
    EXPECT_TRUE(seen.Contains("Too few vertices in polygon shape fixture for obj_3")) << seen.text;
    EXPECT_EQ(inst->physicsBody, nullptr);

    // A loop of two points would stop the library: refused and reported.
    Physics_InstallAssertHandler();
    t.SetChainShape(true);
    t.AddPoint(0, 0);
    t.AddPoint(1, 0);
    seen = ReportSeenDuring([&] { id = PhysicsWorld_Bind(world, &t, inst, 0, 0); });
    EXPECT_EQ(id, -1);
    EXPECT_FALSE(seen.fatal);
    EXPECT_TRUE(seen.Contains("closed loop 3")) << seen.text;
    t.AddPoint(1, 1);
    EXPECT_EQ(PhysicsWorld_Bind(world, &t, inst, 0, 0), 0);

    // No shape at all: fatal, naming the object.
    CFixtureTemplate none(2);
    CObjectInstance* other = Make(0.0f, 0.0f, 3);
    seen = ReportSeenDuring([&] { id = PhysicsWorld_Bind(world, &none, other, 0, 0); });
    EXPECT_TRUE(seen.fatal);
    EXPECT_TRUE(seen.Contains("No fixture shape data present for obj_3")) << seen.text;
}

// ---- Categories ----------------------------------------------------------------------------------

TEST_F(PhysicsWorldTest, AnEventOnOneSideLetsBothObjectsCollideAndNoneLetsThemPass)
{
    Pair(0, 1);   // object 0 has an event for object 1 only
    CObjectInstance* box = Make(100.0f, 80.0f, 0);
    BindBox(box, 0.5f, 0.5f, 1.0f);
    CObjectInstance* ghost = Make(200.0f, 80.0f, 2);
    BindBox(ghost, 0.5f, 0.5f, 1.0f);
    CObjectInstance* floor = Make(150.0f, 100.0f, 1);
    BindBox(floor, 20.0f, 0.5f, 0.0f);
    EXPECT_EQ(box->physicsBody->slot, 0);
    EXPECT_EQ(floor->physicsBody->slot, 1);
    EXPECT_EQ(ghost->physicsBody->slot, -1);
    EXPECT_EQ(world->state->categories[0].maskBits, 2u);
    EXPECT_EQ(world->state->categories[1].maskBits, 1u);

    for (int frame = 0; frame < 90; ++frame) world->Step(60, false);
    EXPECT_NEAR(box->y, 90.0f, 1.0f);   // resting on the floor's top at 95 px
    EXPECT_GT(ghost->y, 150.0f);       // fell through
}

TEST_F(PhysicsWorldTest, AChildFoldsIntoItsParentsSlotAndThe33rdObjectGetsNone)
{
    Object_CreateSimple(0, -1);
    Object_CreateSimple(1, 0);   // child of 0 with the same partners
    Pair(0, 40);
    Pair(1, 40);
    Pair(1, 41);
    // Object 1 has two partners, its parent one: no fold.
    EXPECT_EQ(PhysicsWorld_GetCategorySlot(world, 1), 0);
    EXPECT_EQ(world->state->categories[0].objectIndex, 1);

    CObjectDef* c = Object_CreateSimple(3, 2);
    Object_CreateSimple(2, -1);
    c->SetParent(2);
    Pair(2, 41);
    Pair(3, 41);
    Pair(3, 42);   // 3: partners 41, 42; parent 2: 41
    EXPECT_EQ(PhysicsWorld_GetCategorySlot(world, 3), 1);
    EXPECT_EQ(world->state->categories[1].objectIndex, 3);

    for (int32_t s = 2; s < 32; ++s) world->state->categories[s].objectIndex = 1000 + s;
    Object_CreateSimple(5, -1)->SetName("obj_late");
    Pair(5, 40);
    int32_t slot = 0;
    const SeenReport seen = ReportSeenDuring([&] { slot = PhysicsWorld_GetCategorySlot(world, 5); });
    EXPECT_EQ(slot, -1);
    EXPECT_TRUE(seen.Contains("Unable to assign a collision category for object obj_late.\nConsider using parenting "
                              "to reduce collision overheads where possible."))
        << seen.text;
}

TEST_F(PhysicsWorldTest, AChildWhoseEventsComeFromItsParentSharesItsSlot)
{
    Object_CreateSimple(0, -1);
    Object_CreateSimple(1, 0);
    Pair(0, 9);
    Pair(1, 9);   // inherited: one partner each
    EXPECT_EQ(PhysicsWorld_GetCategorySlot(world, 1), 0);
    EXPECT_EQ(world->state->categories[0].objectIndex, 0);
    EXPECT_EQ(PhysicsWorld_GetCategorySlot(world, 0), 0);
}

}  // namespace physics_world_test

namespace physics_profile_test {

TEST(PhysicsWorldProfile, AStepIsTimedAsThePhysicsPhaseWhileProfiling)
{
    const std::string file = ::testing::TempDir() + "physics_profile.txt";
    CRoomPhysicsWorld world(0.1f, 30);
    world.Step(30, false);   // not profiling: no section
    g_FrameProfiler.Init(file.c_str(), 0);
    g_FrameProfiler.BeginFrame();
    ASSERT_TRUE(g_ProfilingActive);
    world.Step(30, false);
    g_FrameProfiler.EndFrame();
    int found = 0;
    for (int i = 0; i < g_FrameProfiler.NodeCount(); ++i)
        if (g_FrameProfiler.Node(i)->key == (6u << 28 | 6u)) found += static_cast<int>(g_FrameProfiler.Node(i)->calls);
    g_FrameProfiler.Shutdown();
    std::remove(file.c_str());
    EXPECT_EQ(found, 1);
}

}  // namespace physics_profile_test
