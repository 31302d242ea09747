// Debug drawing of a physics world: which library bits the flags choose,
// what reaches the device, and the colour conversion.
#include "Files/Physics/Physics_Internal.h"

#include <gtest/gtest.h>

#include "Files/Function/Function_Misc.h"
#include "Files/Graphics/DrawCapture.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Graphics/GraphicsTestUtil.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "support/ResourceTestUtil.h"

namespace physics_debug_test {

struct V16 {
    float x, y, z;
    uint32_t colour;
};

struct PhysicsDebugTest : DrawCaptureFixture {
    void SetUp() override
    {
        GraphicsRecordingFixture::SetUp();
        g_DrawState.colour = 0xFF000000u;
        g_DrawState.alpha = 255;
        ASSERT_NO_FATAL_FAILURE(StartCapturedFrame());
        Object_CreateSimple(0, -1);
        inst = new CObjectInstance(10.0f, 20.0f, 100001, 0, false);
        CFixtureTemplate t(0);
        t.SetBoxShape(0.5f, 0.5f);
        t.def.density = 1.0f;
        PhysicsWorld_Bind(&world, &t, inst, 0.0f, 0.0f);
    }
    void TearDown() override
    {
        PhysicsWorld_DestroyBody(&world, inst);
        delete inst;
        Object_DeleteAllSimple();
        EndCapturedFrame();
        g_DrawState.colour = 0xFF000000u;
    }

    CRoomPhysicsWorld world{0.1f, 30};
    CObjectInstance* inst = nullptr;
};

TEST_F(PhysicsDebugTest, FlagsWithoutLibraryBitsDrawNothing)
{
    for (int flags : {16, 32, 48, 64}) {
        world.DrawDebug(flags);
        EXPECT_TRUE(Draws().empty()) << flags;
        EXPECT_EQ(DrawState_GetColour() & 0xFFFFFFu, 0u);
    }
}

TEST_F(PhysicsDebugTest, CentresOfMassShowARedAndABlueAxisOfFourPixels)
{
    world.DrawDebug(4);
    const auto draws = Draws();
    std::vector<V16> v;
    for (const SCapturedDraw& d : draws)
        for (int i = 0; i < d.VertexCount(); ++i) v.push_back(d.Vertex<V16>(i));
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].colour, 0xFFFF0000u);   // red, x axis
    EXPECT_NEAR(v[1].x - v[0].x, 4.0f, 1e-4);
    EXPECT_NEAR(v[1].y - v[0].y, 0.0f, 1e-4);
    EXPECT_EQ(v[2].colour, 0xFF0000FFu);   // blue, y axis
    EXPECT_NEAR(v[3].y - v[2].y, 4.0f, 1e-4);
    EXPECT_EQ(v[0].x, v[2].x);
}

TEST_F(PhysicsDebugTest, ShapesAreFilledFansAndAnInstanceBodyAnOutline)
{
    world.DrawDebug(1);
    const auto filled = Draws();
    ASSERT_FALSE(filled.empty());
    EXPECT_EQ(filled[0].type, D3DPT_TRIANGLELIST);

    inst->physicsBody->DrawDebug(10.0f);
    int lines = 0;
    for (const SCapturedDraw& d : Draws()) lines += d.primitives;
    EXPECT_EQ(lines, 4);
}

TEST_F(PhysicsDebugTest, AnInstanceBodyDrawsItsJointsAfterItsFixtures)
{
    auto* other = new CObjectInstance(50.0f, 20.0f, 100002, 0, false);
    CFixtureTemplate t(0);
    t.SetEdgeShape(0.0f, 0.0f, 1.0f, 0.0f);   // edges draw no outline
    PhysicsWorld_Bind(&world, &t, other, 0.0f, 0.0f);
    world.CreateRevoluteJoint(inst->physicsBody, other->physicsBody, 30.0f, 20.0f, 0.0f, 0.0f, false, 0.0f, 0.0f,
                              false, false);
    world.CreateDistanceJoint(inst->physicsBody, other->physicsBody, 10.0f, 20.0f, 50.0f, 20.0f, false);
    world.CreateRopeJoint(inst->physicsBody, other->physicsBody, 10.0f, 20.0f, 50.0f, 20.0f, 60.0f, false);
    other->physicsBody->DrawDebug(10.0f);
    int lines = 0;
    for (const SCapturedDraw& d : Draws()) lines += d.primitives;
    EXPECT_EQ(lines, 3);   // the revolute cross and the distance line; no rope
    PhysicsWorld_DestroyBody(&world, other);
    delete other;
}

TEST(PhysicsDebugColour, ChannelsAreScaledBy256AndKeepTheirLowByte)
{
    EXPECT_EQ(Physics_DebugColour(b2Color(0.5f, 0.9f, 0.5f)), MakeColourRGB(128, 230, 128));
    EXPECT_EQ(Physics_DebugColour(b2Color(1.0f, 0.0f, 1.0f)), 0u);
}

}  // namespace physics_debug_test
