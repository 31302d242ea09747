// 3D user primitives and shapes: colours and texture coordinates of the
// collected vertices, the continuation of primitives that outgrow the
// buffer, and the shapes' draws on the recording device.
#include "DrawCapture.h"
#include "GraphicsTestUtil.h"

#include <array>
#include <set>

#include "Files/Function/Function_Families.h"
#include "Files/Graphics/Graphics_Draw.h"

namespace shape3d_test {

struct V36 {
    float x, y, z;
    float nx, ny, nz;
    uint32_t colour;
    float u, v;
};

const V36& Collected(int i) { return *reinterpret_cast<const V36*>(D3D_PrimitiveVertex(i)); }

struct Shape3DTest : DrawCaptureFixture {
    void SetUp() override
    {
        GraphicsRecordingFixture::SetUp();
        g_DrawState.colour = 0xFF000000u;
        g_DrawState.alpha = 255;
        ASSERT_NO_FATAL_FAILURE(StartCapturedFrame());
    }
    void TearDown() override
    {
        EndCapturedFrame();
        D3D_PrimitiveBegin(0, -1);
        g_DrawState.colour = 0xFF000000u;
        g_DrawState.alpha = 255;
    }
};

TEST_F(Shape3DTest, VertexColoursMarkWhetherTheyFollowTheDrawColour)
{
    DrawState_SetColour(0xFFFFFF);
    D3D_PrimitiveBegin(D3DPT_POINTLIST, -1);
    D3D_Vertex(1, 2, 3);
    D3D_VertexColour(0, 0, 0, 0x000000, 1.0);
    D3D_VertexNormalColour(0, 0, 0, 0, 0, 1, 0x0000FE, 0.5);
    D3D_VertexTexture(0, 0, 0, 0.25f, 0.5f);
    ASSERT_EQ(D3D_PrimitiveCount(), 4);
    EXPECT_EQ(Collected(0).colour, 0xFFFFFFFEu);   // the draw colour, bit 0 cleared
    EXPECT_EQ(Collected(0).nz, 0.0f);
    EXPECT_EQ(Collected(1).colour, 0xFF010000u);   // black with red 1
    EXPECT_EQ(Collected(2).colour, 0x7FFF0000u);
    EXPECT_EQ(Collected(2).nz, 1.0f);
    EXPECT_EQ(Collected(3).u, 0.25f);              // no item: as given
    EXPECT_EQ(Collected(3).v, 0.5f);
}

// Every triangle a strip or fan stands for, in the winding it is drawn
// with, as the indexes (the x coordinates) of its corners.
std::vector<std::array<int, 3>> Shape3D_Triangles(const std::vector<SCapturedDraw>& draws)
{
    std::vector<std::array<int, 3>> out;
    for (const SCapturedDraw& d : draws) {
        auto id = [&](int i) { return static_cast<int>(d.Vertex<V36>(i).x); };
        for (int t = 0; t < d.primitives; ++t) {
            std::array<int, 3> tri;
            if (d.type == D3DPT_TRIANGLEFAN)
                tri = {id(0), id(t + 1), id(t + 2)};
            else if (t % 2 == 0)
                tri = {id(t), id(t + 1), id(t + 2)};
            else
                tri = {id(t + 1), id(t), id(t + 2)};   // odd strip triangles are flipped back
            if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) continue;   // joins
            out.push_back(tri);
        }
    }
    return out;
}

TEST_F(Shape3DTest, LongStripsAndFansStayConnected)
{
    for (const int type : {D3DPT_TRIANGLESTRIP, D3DPT_TRIANGLEFAN}) {
        SCOPED_TRACE(type);
        const int n = 2500;
        D3D_PrimitiveBegin(type, -1);
        for (int i = 0; i < n; ++i) D3D_Vertex(static_cast<float>(i), 0, 0);
        D3D_PrimitiveSubmit();
        const auto draws = Draws();
        EXPECT_EQ(draws.size(), 3u);
        std::vector<std::array<int, 3>> expected;
        for (int t = 0; t < n - 2; ++t) {
            if (type == D3DPT_TRIANGLEFAN)
                expected.push_back({0, t + 1, t + 2});
            else
                expected.push_back(t % 2 == 0 ? std::array<int, 3>{t, t + 1, t + 2} : std::array<int, 3>{t + 1, t, t + 2});
        }
        EXPECT_EQ(Shape3D_Triangles(draws), expected);
    }
    // Vertices added after an end join the same strip, which still breaks
    // at the limit with its winding kept.
    D3D_PrimitiveBegin(D3DPT_TRIANGLESTRIP, -1);
    for (int i = 0; i < 5; ++i) D3D_Vertex(static_cast<float>(i), 0, 0);
    D3D_PrimitiveSubmit();
    for (int i = 5; i < 1005; ++i) D3D_Vertex(static_cast<float>(i), 0, 0);
    D3D_PrimitiveSubmit();
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].VertexCount(), 5);
    EXPECT_EQ(draws[1].VertexCount(), 1000);
    const std::vector<std::array<int, 3>> tail = Shape3D_Triangles({draws[2]});
    ASSERT_FALSE(tail.empty());
    EXPECT_EQ(tail.front(), (std::array<int, 3>{998, 999, 1000}));
}

TEST_F(Shape3DTest, ListsKeepWholePrimitivesAndKindZeroKeepsOneVertex)
{
    // Lists break at whole primitives and a partial last one is not drawn,
    // so the list batched after it keeps its corners together.
    D3D_PrimitiveBegin(D3DPT_TRIANGLELIST, -1);
    for (int i = 0; i < 2000; ++i) D3D_Vertex(static_cast<float>(i), 0, 0);
    D3D_PrimitiveSubmit();
    D3D_PrimitiveBegin(D3DPT_TRIANGLELIST, -1);
    for (int i = 5000; i < 5003; ++i) D3D_Vertex(static_cast<float>(i), 0, 0);
    D3D_PrimitiveSubmit();
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);   // list pieces share a run of the batch
    ASSERT_EQ(draws[0].primitives, 667);
    EXPECT_EQ(draws[0].Vertex<V36>(3 * 665 + 2).x, 1997.0f);
    EXPECT_EQ(draws[0].Vertex<V36>(3 * 666).x, 5000.0f);
    // A line strip continues from its last vertex.
    D3D_PrimitiveBegin(D3DPT_LINESTRIP, -1);
    for (int i = 0; i < 1500; ++i) D3D_Vertex(static_cast<float>(i), 0, 0);
    D3D_PrimitiveSubmit();
    draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].primitives, 999);
    EXPECT_EQ(draws[1].primitives, 500);
    EXPECT_EQ(draws[1].Vertex<V36>(0).x, 999.0f);
    // Kind 0: every vertex replaces the one before; nothing is drawn.
    D3D_PrimitiveBegin(0, -1);
    for (int i = 0; i < 5; ++i) D3D_Vertex(static_cast<float>(i), 0, 0);
    EXPECT_EQ(D3D_PrimitiveCount(), 1);
    EXPECT_EQ(Collected(0).x, 4.0f);
    D3D_PrimitiveSubmit();
    EXPECT_TRUE(Draws().empty());
}

TEST_F(Shape3DTest, EndingTwiceDrawsTwiceAndLaterVerticesJoin)
{
    D3D_PrimitiveBegin(D3DPT_TRIANGLELIST, -1);
    for (int i = 0; i < 3; ++i) D3D_Vertex(static_cast<float>(i), 0, 0);
    D3D_PrimitiveSubmit();
    D3D_PrimitiveSubmit();
    for (int i = 3; i < 6; ++i) D3D_Vertex(static_cast<float>(i), 0, 0);
    D3D_PrimitiveSubmit();
    std::vector<int> got;
    for (const SCapturedDraw& d : Draws()) got.push_back(d.VertexCount());
    // The first two merge into one run of the batch.
    EXPECT_EQ(got, (std::vector<int>{12}));
}

TEST_F(Shape3DTest, RoundShapesHoldTheirStepsToThreeTo128)
{
    const struct {
        int steps, used;
    } cases[] = {{1, 3}, {500, 128}, {12, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        D3D_DrawCylinder(0, 0, 0, 10, 10, 5, -1, 1, 1, true, c.steps);
        auto draws = Draws();
        ASSERT_EQ(draws.size(), 3u);   // top fan, side strip, bottom fan
        EXPECT_EQ(draws[0].type, D3DPT_TRIANGLEFAN);
        EXPECT_EQ(draws[0].VertexCount(), c.used + 2);
        EXPECT_EQ(draws[1].type, D3DPT_TRIANGLESTRIP);
        EXPECT_EQ(draws[1].VertexCount(), 2 * (c.used + 1));
        EXPECT_EQ(draws[2].Vertex<V36>(0).nz, -1.0f);
        D3D_DrawEllipsoid(0, 0, 0, 10, 10, 10, -1, 1, 1, c.steps);
        draws = Draws();
        EXPECT_EQ(draws.size(), static_cast<size_t>((c.used + 1) / 2));
    }
    D3D_DrawCone(0, 0, 0, 10, 10, 5, -1, 1, 1, false, 8);
    const auto cone = Draws();
    ASSERT_EQ(cone.size(), 1u);
    EXPECT_EQ(cone[0].Vertex<V36>(0).z, 5.0f);   // the apex first
    EXPECT_EQ(cone[0].Vertex<V36>(2).z, 5.0f);
}

TEST_F(Shape3DTest, ShapesDrawWithRepeatAndPutTheSettingBack)
{
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before);
        Graphics_SetTextureRepeat(before);
        D3D_DrawWall(5, 5, 0, 5, 5, 10, -1, 1, 1);   // no length
        D3D_DrawFloor(3, 0, 7, 3, 9, 7, -1, 1, 1);   // no length in x and z
        EXPECT_TRUE(Draws().empty());
        EXPECT_EQ(Graphics_GetTextureRepeat(), before);
        D3D_DrawBlock(0, 0, 0, 1, 2, 3, -1, 2, 4);
        const auto draws = Draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].type, D3DPT_TRIANGLELIST);
        EXPECT_EQ(draws[0].primitives, 12);
        EXPECT_EQ(draws[0].Vertex<V36>(2).u, 2.0f);
        EXPECT_EQ(draws[0].Vertex<V36>(2).v, 4.0f);
        EXPECT_EQ(Graphics_GetTextureRepeat(), before);
    }
    // A wall's normal points to its right-hand side.
    D3D_DrawWall(0, 0, 0, 10, 0, 5, -1, 1, 1);
    const auto wall = Draws();
    ASSERT_EQ(wall.size(), 1u);
    EXPECT_EQ(wall[0].type, D3DPT_TRIANGLEFAN);
    EXPECT_EQ(wall[0].Vertex<V36>(0).ny, -1.0f);
    EXPECT_EQ(wall[0].Vertex<V36>(2).z, 5.0f);
}

TEST_F(Shape3DTest, BuiltinsReachThePrimitive)
{
    BuiltinTableScope scope;
    D3D_RegisterBuiltins();
    const auto call = [](const char* name, std::initializer_list<TestArg> args) {
        TestValue out;
        CallBuiltin(name, out, args);
    };
    call("d3d_primitive_begin", {static_cast<double>(D3DPT_TRIANGLELIST)});
    call("d3d_vertex_colour", {1.0, 2.0, 3.0, 0.0, 1.0});
    call("d3d_vertex_normal_texture_colour", {0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.5, 0.5, 255.0, 1.0});
    call("d3d_vertex", {4.0, 5.0, 6.0});
    ASSERT_EQ(D3D_PrimitiveCount(), 3);
    EXPECT_EQ(Collected(0).colour, 0xFF010000u);
    EXPECT_EQ(Collected(1).colour, 0xFFFF0000u);
    EXPECT_EQ(Collected(1).ny, 1.0f);
    EXPECT_EQ(Collected(2).z, 6.0f);
    call("d3d_primitive_end", {});
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].stride, 36u);
}

} // namespace shape3d_test

namespace shape3d_test {

// ---- On the software rasteriser ------------------------------------------------------------

using Shape3DPixelTest = GraphicsPixelFixture;

// Draws a band from x 2 to 62 between y 10 and 30 as one strip of 2500
// vertices, zigzagging between the two edges in the given order. The pairs
// around the places where the strip outgrows the buffer (vertices 998 to
// 1001 and 1996 to 1999) are spread wide, so that a triangle lost or
// flipped there leaves a gap of whole pixels.
void Shape3D_Band(bool topFirst)
{
    const int n = 2500;
    const float pairs[6] = {0, 495, 505, 993, 1003, 1249}, xs[6] = {2, 10, 30, 35, 55, 62};
    D3D_PrimitiveBegin(D3DPT_TRIANGLESTRIP, -1);
    for (int i = 0; i < n; ++i) {
        const float p = static_cast<float>(i / 2);
        int k = 0;
        while (k < 4 && p > pairs[k + 1]) ++k;
        const float x = xs[k] + (xs[k + 1] - xs[k]) * (p - pairs[k]) / (pairs[k + 1] - pairs[k]);
        const bool top = (i % 2 == 0) == topFirst;
        D3D_Vertex(x, top ? 10.0f : 30.0f, 0.0f);
    }
    D3D_PrimitiveSubmit();
}

TEST_F(Shape3DPixelTest, ALongStripUnderCullingHasNoHoles)
{
    g_DrawState.colour = 0xFFFFFFFFu;
    // One winding survives culling and covers the whole band; any triangle
    // lost or flipped where the strip was continued would leave a gap.
    Graphics_SetCulling(true);
    int covered[2] = {0, 0};
    for (int pass = 0; pass < 2; ++pass) {
        Graphics_ClearTarget(0xFF000000u, 1.0f, 0, 1);
        Shape3D_Band(pass == 0);
        const auto px = BackBuffer();
        for (int x = 3; x < 61; ++x)
            for (int y = 11; y < 29; ++y) covered[pass] += (At(px, x, y) & 0xFFFFFF) != 0;
    }
    Graphics_SetCulling(false);
    g_DrawState.colour = 0xFF000000u;
    const int band = 58 * 18;
    EXPECT_TRUE((covered[0] == band && covered[1] == 0) || (covered[0] == 0 && covered[1] == band))
        << covered[0] << " " << covered[1];
}

} // namespace shape3d_test
