// Matrices and the transform stack: the store with its half-pixel shift, the
// builders, the stack and frustum, the built-ins with their errors, and an
// orthographic room projection drawn on the software rasteriser.
#include "GraphicsTestUtil.h"

#include <cmath>

#include "Files/Base/RefArray.h"
#include "support/BuiltinTestUtil.h"

namespace matrix_test {

struct MatrixTest : GraphicsRecordingFixture {
    BuiltinTableScope table;
    void SetUp() override
    {
        GraphicsRecordingFixture::SetUp();
        D3D_RegisterBuiltins();
        ASSERT_TRUE(Init());
    }
};

// A one-row array of reals as a script value.
struct MatrixArray {
    TestValue value;
    explicit MatrixArray(const std::vector<double>& values) { ScriptValue_MakeRealArray(&value.v, int(values.size()), values.data()); }
};

std::vector<double> MatrixRow(TestValue& v)
{
    std::vector<double> out;
    if (v->Kind() != KIND_ARRAY || !v->arr || v->arr->rowCount < 1) return out;
    for (int i = 0; i < v->arr->rows[0].length; ++i) out.push_back(v->arr->rows[0].items[i].real);
    return out;
}

// Transforms a point by a row-major matrix as a row vector (no division).
Vec3 MatrixApply(const std::vector<double>& m, double x, double y, double z)
{
    return Vec3{static_cast<float>(x * m[0] + y * m[4] + z * m[8] + m[12]),
                static_cast<float>(x * m[1] + y * m[5] + z * m[9] + m[13]),
                static_cast<float>(x * m[2] + y * m[6] + z * m[10] + m[14])};
}

TEST_F(MatrixTest, FiftyOnePushesFitAndPopsComeBackInReverse)
{
    for (int i = 0; i < 51; ++i) {
        Transform_SetTranslation(static_cast<float>(i), 0, 0);
        ASSERT_EQ(CallReal("d3d_transform_stack_push", {}), 1.0) << i;
    }
    EXPECT_EQ(CallReal("d3d_transform_stack_push", {}), 0.0);
    EXPECT_EQ(CallReal("d3d_transform_stack_empty", {}), 0.0);
    for (int i = 50; i >= 0; --i) {
        ASSERT_EQ(CallReal("d3d_transform_stack_pop", {}), 1.0);
        EXPECT_EQ(g_Matrices[MATRIX_WORLD].m[3][0], static_cast<float>(i));
    }
    EXPECT_EQ(CallReal("d3d_transform_stack_pop", {}), 0.0);
    EXPECT_EQ(CallReal("d3d_transform_stack_empty", {}), 1.0);
}

TEST_F(MatrixTest, TopRestoresWithoutPoppingAndDiscardDrops)
{
    Transform_SetTranslation(5, 6, 7);
    EXPECT_EQ(CallReal("d3d_transform_stack_push", {}), 1.0);
    Transform_SetIdentity();
    EXPECT_EQ(CallReal("d3d_transform_stack_top", {}), 1.0);
    EXPECT_EQ(g_Matrices[MATRIX_WORLD].m[3][1], 6.0f);
    EXPECT_EQ(CallReal("d3d_transform_stack_pop", {}), 1.0);
    EXPECT_EQ(CallReal("d3d_transform_stack_pop", {}), 0.0);
    EXPECT_EQ(CallReal("d3d_transform_stack_top", {}), 0.0);
    EXPECT_EQ(CallReal("d3d_transform_stack_push", {}), 1.0);
    EXPECT_EQ(CallReal("d3d_transform_stack_discard", {}), 1.0);
    EXPECT_EQ(CallReal("d3d_transform_stack_discard", {}), 0.0);
    TestValue r;
    CallBuiltin("d3d_transform_stack_push", r, {});
    CallBuiltin("d3d_transform_stack_clear", r, {});
    EXPECT_EQ(CallReal("d3d_transform_stack_empty", {}), 1.0);
}

TEST_F(MatrixTest, TheStoredProjectionKeepsTheHalfPixelShiftTheDeviceDoesNot)
{
    // The viewport is the 640 x 480 back buffer.
    const std::vector<double> m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5, 0.25, 0, 1};
    MatrixArray a(m);
    TestValue r;
    CallBuiltin("matrix_set", r, {1, TestArg::Of(&a.value.v)});
    CallBuiltin("matrix_get", r, {1});
    const std::vector<double> got = MatrixRow(r);
    ASSERT_EQ(got.size(), 16u);
    EXPECT_EQ(got[12], static_cast<double>(static_cast<float>(0.5 - 1.0 / 640.0)));
    EXPECT_EQ(got[13], static_cast<double>(static_cast<float>(0.25 + 1.0 / 480.0)));
    SMatrix device[5];
    Matrix_GetDeviceSet(device);
    EXPECT_EQ(device[MATRIX_PROJECTION].m[3][0], 0.5f);
    EXPECT_EQ(device[MATRIX_PROJECTION].m[3][1], 0.25f);
    // Without the shift the projection is stored as given.
    g_HalfPixelOffset = false;
    CallBuiltin("matrix_set", r, {1, TestArg::Of(&a.value.v)});
    EXPECT_EQ(g_Matrices[MATRIX_PROJECTION].m[3][0], 0.5f);
}

TEST_F(MatrixTest, MatrixBuiltinsCheckTheirArguments)
{
    TestValue r;
    CallBuiltin("d3d_transform_set_translation", r, {3, 4, 5});
    CallBuiltin("matrix_get", r, {0.9});   // truncated: the view
    EXPECT_EQ(MatrixRow(r).size(), 16u);
    struct Case {
        const char* name;
        std::vector<TestArg> args;
        const char* text;
    };
    MatrixArray short15(std::vector<double>(15, 1.0)), full(std::vector<double>(16, 1.0));
    const Case cases[] = {
        {"matrix_get", {-1}, "Illegal matrix type"},
        {"matrix_get", {3}, "Illegal matrix type"},
        {"matrix_get", {}, "Illegal argument count"},
        {"matrix_get", {"x"}, "Illegal argument type"},
        {"matrix_set", {1, TestArg::Of(&short15.value.v)}, "Illegal matrix"},
        {"matrix_set", {1, 2}, "Illegal argument type"},
        {"matrix_set", {5, TestArg::Of(&full.value.v)}, "Illegal matrix type"},
        {"matrix_multiply", {TestArg::Of(&full.value.v)}, "Illegal argument count"},
        {"matrix_multiply", {TestArg::Of(&full.value.v), TestArg::Of(&short15.value.v)}, "Illegal matrix"},
        {"matrix_build", {1, 2, 3}, "Illegal argument count or type"},
        {"d3d_transform_vertex", {1, 2}, "Illegal argument count or type"},
        {"d3d_transform_vertex", {1, 2, "z"}, "Illegal argument type"},
        {"frustum_build", {1}, "Illegal argument count or type"},
        {"frustum_test_sphere", {1, 2, 3}, "Illegal argument count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeenReport seen = ReportSeenDuring([&] {
            TestValue out;
            CallBuiltinRow(c.name, out, c.args);
        });
        EXPECT_TRUE(seen.Contains(c.text)) << seen.text;
        EXPECT_TRUE(seen.fatal);
    }
}

TEST_F(MatrixTest, MultiplyAppliesTheFirstMatrixFirst)
{
    TestValue t, rz, ab, ba;
    CallBuiltin("matrix_build", t, {10, 0, 0, 0, 0, 0, 1, 1, 1});
    CallBuiltin("matrix_build", rz, {0, 0, 0, 0, 0, 90, 1, 1, 1});
    CallBuiltin("matrix_multiply", ab, {TestArg::Of(&t.v), TestArg::Of(&rz.v)});
    CallBuiltin("matrix_multiply", ba, {TestArg::Of(&rz.v), TestArg::Of(&t.v)});
    // Translated then rotated: (10, 0) turns; rotated then translated: moves by 10.
    const Vec3 p = MatrixApply(MatrixRow(ab), 0, 0, 0);
    const Vec3 q = MatrixApply(MatrixRow(ba), 0, 0, 0);
    EXPECT_NEAR(p.x, 0.0f, 1e-4);
    EXPECT_NEAR(std::fabs(p.y), 10.0f, 1e-4);
    EXPECT_NEAR(q.x, 10.0f, 1e-4);
    EXPECT_NEAR(q.y, 0.0f, 1e-4);
    // matrix_build is RotationY x RotationX x RotationZ with the scales and translation.
    TestValue full;
    CallBuiltin("matrix_build", full, {1, 2, 3, 30, 40, 50, 2, 3, 4});
    SMatrix rx, ry, rzm, yx, yxz;
    Matrix_BuildRotationX(&rx, 30);
    Matrix_BuildRotationY(&ry, 40);
    Matrix_BuildRotationZ(&rzm, 50);
    Matrix_Multiply(&yx, ry, rx);
    Matrix_Multiply(&yxz, yx, rzm);
    const std::vector<double> got = MatrixRow(full);
    const float scale[3] = {2, 3, 4};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[r * 4 + c], yxz.m[r][c] * scale[c], 1e-5) << r << c;
    EXPECT_EQ(got[12], 1.0);
    EXPECT_EQ(got[14], 3.0);
}

TEST_F(MatrixTest, AddedStepsApplyAfterTheWorldSoFar)
{
    TestValue r;
    CallBuiltin("d3d_transform_set_rotation_z", r, {90});
    CallBuiltin("d3d_transform_add_translation", r, {5, 0, 0});
    TestValue v;
    CallBuiltin("d3d_transform_vertex", v, {1, 0, 0});
    const std::vector<double> p = MatrixRow(v);
    ASSERT_EQ(p.size(), 3u);
    // (1, 0) turns to (0, -1) first, then moves along the room's x axis.
    EXPECT_NEAR(p[0], 5.0, 1e-5);
    EXPECT_NEAR(p[1], -1.0, 1e-5);
    // A rotation about the z axis through the axis built-in matches the single-axis one.
    CallBuiltin("d3d_transform_set_rotation_axis", r, {0, 0, 1, 90});
    SMatrix single;
    Matrix_BuildRotationZ(&single, 90);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(g_Matrices[MATRIX_WORLD].m[i][j], single.m[i][j], 1e-6);
}

TEST_F(MatrixTest, FrustumBeforeAnyBuildHoldsEverythingAndAfterItCulls)
{
    EXPECT_EQ(CallReal("frustum_test_sphere", {1e9, 0, 0, 0}), 1.0);
    D3D_SetProjectionExt(Vec3{0, 0, -10}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, 90, 1, 1, 100);
    EXPECT_EQ(CallReal("frustum_build", {}), 0.0);
    EXPECT_EQ(CallReal("frustum_test_sphere", {0, 0, 0, 1}), 1.0);
    EXPECT_EQ(CallReal("frustum_test_sphere", {0, 0, -20, 1}), 0.0);    // behind the eye
    EXPECT_EQ(CallReal("frustum_test_sphere", {0, 0, 200, 1}), 0.0);    // past the far plane
    EXPECT_EQ(CallReal("frustum_test_sphere", {500, 0, 10, 1}), 0.0);   // off to the side
    EXPECT_EQ(g_ProjectionIsOrtho, 0);
    EXPECT_EQ(g_ClipFar, 100.0f);
    EXPECT_FALSE(g_CustomProjection);
}

TEST_F(MatrixTest, OrthoProjectionMapsTheRoomRectangleOntoTheTarget)
{
    D3D_SetProjectionOrtho(0, 0, 640, 480, 0);
    EXPECT_TRUE(g_CustomProjection);
    EXPECT_EQ(g_ProjectionIsOrtho, 1);
    SMatrix device[5], vp;
    Matrix_GetDeviceSet(device);
    Matrix_Multiply(&vp, device[MATRIX_VIEW], device[MATRIX_PROJECTION]);
    auto clip = [&](float x, float y) {
        return Vec3{x * vp.m[0][0] + y * vp.m[1][0] + vp.m[3][0], x * vp.m[0][1] + y * vp.m[1][1] + vp.m[3][1],
                    x * vp.m[0][2] + y * vp.m[1][2] + vp.m[3][2]};
    };
    const Vec3 tl = clip(0, 0), br = clip(640, 480);
    EXPECT_NEAR(tl.x, -1.0f, 1e-5);
    EXPECT_NEAR(tl.y, 1.0f, 1e-5);
    EXPECT_NEAR(br.x, 1.0f, 1e-5);
    EXPECT_NEAR(br.y, -1.0f, 1e-5);
    EXPECT_GE(tl.z, 0.0f);
    EXPECT_LE(tl.z, 1.0f);
}

// ---- On the software rasteriser ----------------------------------------------------------------

using MatrixPixelTest = GraphicsPixelFixture;

TEST_F(MatrixPixelTest, OrthoRoomCornersLandOnTheTargetCorners)
{
    const int white = MakePage(1, 1, {0xFFFFFFFFu});
    // A room twice the target's size seen whole: each room unit is half a pixel.
    D3D_SetProjectionOrtho(0, 0, 2 * W, 2 * H, 0);
    TexPage_DrawExt(white, 0, 0, 0, 0, 2, 2, 0, 0xFFFFFF, 1);
    TexPage_DrawExt(white, 0, 0, 2 * W - 2, 2 * H - 2, 2, 2, 0, 0xFFFFFF, 1);
    std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(At(px, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, W - 1, H - 1), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, 1, 1), 0xFF000000u);
    EXPECT_EQ(At(px, W - 2, H - 2), 0xFF000000u);
    // Turned by 180 degrees the corners swap.
    Graphics_ClearTarget(0xFF000000u, 1.0f, 0, 1);
    D3D_SetProjectionOrtho(0, 0, W, H, 180);
    TexPage_DrawExt(white, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    px = BackBuffer();
    EXPECT_EQ(At(px, W - 1, H - 1), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, 0, 0), 0xFF000000u);
}

} // namespace matrix_test
