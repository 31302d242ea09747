// 3D drawing state: 3D mode with the z test, the 2D depth, the lights and
// ambient colour on the device and for shaders, fog, and the registration.
#include "GraphicsTestUtil.h"

#include "support/BuiltinTestUtil.h"

namespace d3dstate_test {

struct D3DStateTest : GraphicsRecordingFixture {
    BuiltinTableScope table;
    void SetUp() override
    {
        GraphicsRecordingFixture::SetUp();
        D3D_RegisterBuiltins();
        ASSERT_TRUE(Init());
    }
    static void Call(const char* name, std::initializer_list<TestArg> args)
    {
        TestValue r;
        CallBuiltin(name, r, args);
    }
};

TEST_F(D3DStateTest, DepthIsHeldIn3DModeAndZeroOutsideIt)
{
    Call("d3d_set_depth", {20000});
    EXPECT_EQ(g_Depth2D, 0.0f);
    EXPECT_EQ(CallReal("d3d_start", {}), 1.0);
    Call("d3d_set_depth", {20000});
    EXPECT_EQ(g_Depth2D, 16000.0f);
    Call("d3d_set_depth", {-20000});
    EXPECT_EQ(g_Depth2D, -16000.0f);
    Call("d3d_set_depth", {12.5});
    EXPECT_EQ(g_Depth2D, 12.5f);
    EXPECT_EQ(CallReal("d3d_end", {}), 1.0);
    Call("d3d_set_depth", {12.5});
    EXPECT_EQ(g_Depth2D, 0.0f);
}

TEST_F(D3DStateTest, StartingTwiceChangesStateOnceAndTheZTestFollowsTheMode)
{
    Call("d3d_set_hidden", {1});
    EXPECT_EQ(g_StateCache.GetState(RS_ZENABLE), 0u);   // no z test outside 3D mode
    Call("d3d_start", {});
    EXPECT_TRUE(g_3DMode);
    EXPECT_TRUE(g_PerspectiveFlag);
    EXPECT_EQ(g_StateCache.GetState(RS_ZENABLE), 1u);
    Call("d3d_set_perspective", {0});
    Call("d3d_start", {});   // already in 3D mode: nothing
    EXPECT_FALSE(g_PerspectiveFlag);
    Call("d3d_end", {});
    EXPECT_EQ(g_StateCache.GetState(RS_ZENABLE), 0u);
    EXPECT_FALSE(g_3DMode);
}

TEST_F(D3DStateTest, LightsReachTheDeviceAndTheShaderTables)
{
    Call("d3d_light_define_point", {0, 10, 20, 30, 0, 0x0000FF});
    EXPECT_EQ(D3D9Rec_Light(0).Type, D3DLIGHT_POINT);
    EXPECT_EQ(D3D9Rec_Light(0).Attenuation0, 1.0f);
    EXPECT_EQ(D3D9Rec_Light(0).Attenuation1, 0.0f);
    Call("d3d_light_define_point", {1, 10, 20, 30, 100, 0x0000FF});
    EXPECT_FLOAT_EQ(D3D9Rec_Light(1).Attenuation1, 0.01f);
    EXPECT_EQ(D3D9Rec_Light(1).Diffuse.r, 1.0f);
    EXPECT_EQ(D3D9Rec_Light(1).Diffuse.a, 0.0f);
    EXPECT_EQ(g_LightPosRange[1][3], 100.0f);
    EXPECT_EQ(g_LightColour[1][0], 1.0f);
    EXPECT_EQ(g_LightColour[1][3], 1.0f);   // the top byte is forced to 255

    Call("d3d_light_define_direction", {7.9, 0, 0, 2, 0xFF0000});
    EXPECT_EQ(D3D9Rec_Light(7).Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(D3D9Rec_Light(7).Direction.z, 1.0f);   // normalised
    EXPECT_EQ(g_LightDirection[7][2], -1.0f);        // shaders get the negated direction
    EXPECT_EQ(g_LightDirection[7][3], 1.0f);
    EXPECT_EQ(g_LightColour[7][2], 1.0f);            // blue from 0xBBGGRR

    const D3DLIGHT9 before = D3D9Rec_Light(0);
    const SeenReport seen = ReportSeenDuring([] { Call("d3d_light_define_direction", {8, 1, 0, 0, 0xFFFFFF}); });
    EXPECT_TRUE(seen.Contains("Light index out of range - must be between 0 and 7 (inclusive)")) << seen.text;
    EXPECT_FALSE(seen.fatal);
    EXPECT_EQ(D3D9Rec_Light(0).Type, before.Type);

    D3D9Rec_Log().clear();
    Call("d3d_light_enable", {2, 0.5});
    EXPECT_EQ(g_LightEnabled[2], 1.0f);
    Call("d3d_light_enable", {2, 0.4});
    EXPECT_EQ(g_LightEnabled[2], 0.0f);
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_LIGHTENABLE), 2);
}

TEST_F(D3DStateTest, AmbientColourSwapsRedAndBlueAndKeepsTheTopByte)
{
    Call("d3d_light_define_ambient", {static_cast<double>(0x7F112233)});
    EXPECT_EQ(g_AmbientColour, 0x7F112233u);
    uint32_t ambient = 0;
    g_pD3DDevice->GetRenderState(D3DRS_AMBIENT, &ambient);
    EXPECT_EQ(ambient, 0x7F332211u);
    Call("d3d_light_define_ambient", {"not a colour"});   // ignored
    EXPECT_EQ(g_AmbientColour, 0x7F112233u);
}

TEST_F(D3DStateTest, FogDistancesAreSixteenBitAndAlphaBlendIsTruncated)
{
    Call("d3d_set_fog", {1, 0x0000FF, 40000, 50000});
    EXPECT_EQ(g_FogStart, -25536.0f);
    EXPECT_EQ(g_FogEnd, -15536.0f);
    EXPECT_EQ(g_FogColour, 0xFFFF0000u);
    EXPECT_EQ(g_StateCache.GetState(RS_FOGENABLE), 1u);
    EXPECT_EQ(CallReal("draw_enable_alphablend", {0.7}), 0.0);
    EXPECT_EQ(g_StateCache.GetState(RS_ALPHABLENDENABLE), 0u);
    const SeenReport seen = ReportSeenDuring([] { Call("draw_enable_alphablend", {"yes"}); });
    EXPECT_TRUE(seen.Contains("Illegal argument type: true/false expected"));
    Call("Vurl_EnableAlphaBlend", {1});
    EXPECT_EQ(g_StateCache.GetState(RS_ALPHABLENDENABLE), 1u);
    Call("d3d_set_lighting", {1});
    EXPECT_TRUE(g_LightingEnabled);
    EXPECT_EQ(g_StateCache.GetState(RS_LIGHTING), 1u);
}

TEST_F(D3DStateTest, RegistrationKeepsItsOrderAndCounts)
{
    int32_t first = -1, matrixBuild = -1, last = -1, model = -1;
    ASSERT_TRUE(Function_FindId("d3d_start", &first));
    ASSERT_TRUE(Function_FindId("matrix_build", &matrixBuild));
    ASSERT_TRUE(Function_FindId("draw_flush", &last));
    ASSERT_TRUE(Function_FindId("d3d_model_create", &model));
    EXPECT_EQ(last - first + 1, 95);
    EXPECT_EQ(matrixBuild - first, 57);
    EXPECT_EQ(Function_GetArgCount(matrixBuild), 2);
    EXPECT_EQ(g_BuiltinFunctions[first + 14].handler, g_BuiltinFunctions[first + 15].handler);   // colour spellings
    EXPECT_EQ(CallReal("draw_flush", {}), 0.0);
    EXPECT_EQ(CallReal("draw_texture_flush", {}), 0.0);
    EXPECT_NE(g_BuiltinFunctions[model].handler, nullptr);   // a model built-in of a module still to come
    TestValue r;
    CallBuiltin("d3d_model_create", r, {});
}

} // namespace d3dstate_test
