// The draw state and the 2D primitives: what each shape hands the device on
// the recording back end, the built-ins around them, and the pixels a few of
// them cover on the software rasteriser.
#include "DrawCapture.h"
#include "GraphicsTestUtil.h"

#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Graphics/Graphics_Register.h"
#include "Files/Function/Function_Families.h"
#include "Files/Path/Path_Class.h"
#include "Files/Path/Path_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_TextureHandle.h"

namespace primitive_test {

struct V16 {
    float x, y, z;
    uint32_t colour;
};
struct V24 {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

// Calls a built-in whose result is not looked at.
void Call(const char* name, std::initializer_list<TestArg> args)
{
    TestValue out;
    CallBuiltin(name, out, args);
}

void Primitive_ResetDrawState()
{
    g_DrawState.colour = 0xFF000000u;
    g_DrawState.alpha = 255;
    Draw_SetCirclePrecision(24);
    g_UserPrimitive.type = 0;
    g_UserPrimitive.count = 0;
}

// The recording device in a started frame, the graphics built-ins registered.
struct PrimitiveTest : DrawCaptureFixture {
    BuiltinTableScope scope;
    void SetUp() override
    {
        GraphicsRecordingFixture::SetUp();
        Primitive_ResetDrawState();
        RegisterGraphicFunctions();
        ASSERT_NO_FATAL_FAILURE(StartCapturedFrame());
    }
    void TearDown() override
    {
        EndCapturedFrame();
        Primitive_ResetDrawState();
    }
};

TEST_F(PrimitiveTest, AlphaAndColourKeepOneColourWord)
{
    Call("draw_set_colour", {255.0});   // c_red
    EXPECT_EQ(g_DrawState.colour, 0xFFFF0000u);
    EXPECT_EQ(CallReal("draw_get_colour", {}), 255.0);
    Call("draw_set_alpha", {0.5});
    EXPECT_EQ(g_DrawState.alpha, 127u);
    EXPECT_EQ(g_DrawState.colour, 0x7FFF0000u);
    EXPECT_DOUBLE_EQ(CallReal("draw_get_alpha", {}), 127.0 / 255.0);
    // A new colour keeps the alpha; the top byte of a colour is ignored.
    Call("draw_set_color", {static_cast<double>(0xAA00FF00u)});
    EXPECT_EQ(g_DrawState.colour, 0x7F00FF00u);
    const struct {
        double alpha;
        uint32_t byte;
    } clamps[] = {{1.5, 255}, {-0.2, 0}, {1.0, 255}, {0.0, 0}, {0.999, 254}};
    for (const auto& c : clamps) {
        Call("draw_set_alpha", {c.alpha});
        EXPECT_EQ(g_DrawState.alpha, c.byte) << c.alpha;
        EXPECT_EQ(g_DrawState.colour >> 24, c.byte) << c.alpha;
    }
}

TEST_F(PrimitiveTest, CirclePrecisionIsAMultipleOfFourInFourToSixtyFour)
{
    const struct {
        double asked;
        int segments;
    } cases[] = {{30, 28}, {2, 4}, {100, 64}, {24, 24}, {7, 4}, {-5, 4}};
    for (const auto& c : cases) {
        Call("draw_set_circle_precision", {c.asked});
        EXPECT_EQ(g_DrawState.segments, c.segments) << c.asked;
        // An outline circle is a strip through every segment and back to the start.
        Call("draw_circle", {50.0, 50.0, 10.0, 1.0});
        const auto draws = Draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].type, D3DPT_LINESTRIP);
        ASSERT_EQ(draws[0].VertexCount(), c.segments + 1) << c.asked;
        const V16& first = draws[0].Vertex<V16>(0);
        const V16& last = draws[0].Vertex<V16>(c.segments);
        EXPECT_FLOAT_EQ(first.x, 61.0f);   // centre 51 after the pixel offset, radius 10
        EXPECT_NEAR(last.x, first.x, 1e-4);
        EXPECT_NEAR(last.y, first.y, 1e-4);
    }
}

TEST_F(PrimitiveTest, FilledEllipseFansOutFromItsCentreColour)
{
    Call("draw_set_circle_precision", {8.0});
    Call("draw_set_alpha", {1.0});
    Call("draw_ellipse_colour", {0.0, 0.0, 20.0, 10.0, 255.0, 65280.0, 0.0});
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].type, D3DPT_TRIANGLELIST);
    ASSERT_EQ(draws[0].VertexCount(), 24);
    for (int t = 0; t < 8; ++t) {
        const V16& c = draws[0].Vertex<V16>(3 * t);
        EXPECT_FLOAT_EQ(c.x, 11.0f);
        EXPECT_FLOAT_EQ(c.y, 6.0f);
        EXPECT_EQ(c.colour, 0xFFFF0000u);
        EXPECT_EQ(draws[0].Vertex<V16>(3 * t + 1).colour, 0xFF00FF00u);
    }
    // Point 0 is at the right, point 2 (a quarter turn) at the bottom: clockwise on screen.
    EXPECT_FLOAT_EQ(draws[0].Vertex<V16>(1).x, 21.0f);
    EXPECT_NEAR(draws[0].Vertex<V16>(3 * 2 + 1).y, 11.0f, 1e-4);
}

TEST_F(PrimitiveTest, RectanglesOffsetTheirFarEdges)
{
    // Filled: only the right and bottom edges move by the pixel offset.
    Call("draw_rectangle", {10.0, 10.0, 0.0, 0.0, 0.0});   // corners given the other way round
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].type, D3DPT_TRIANGLELIST);
    ASSERT_EQ(draws[0].VertexCount(), 6);
    const float xs[6] = {0, 11, 11, 11, 0, 0}, ys[6] = {0, 0, 11, 11, 11, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(draws[0].Vertex<V24>(i).x, xs[i]) << i;
        EXPECT_EQ(draws[0].Vertex<V24>(i).y, ys[i]) << i;
    }
    // Outline: a closed 5-vertex strip plus its 4 corners as points, all offset.
    Call("draw_rectangle", {0.0, 0.0, 10.0, 10.0, 1.0});
    draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].type, D3DPT_LINESTRIP);
    EXPECT_EQ(draws[0].VertexCount(), 5);
    EXPECT_EQ(draws[0].Vertex<V24>(0).x, 1.0f);
    EXPECT_EQ(draws[0].Vertex<V24>(2).y, 11.0f);
    EXPECT_EQ(draws[1].type, D3DPT_POINTLIST);
    EXPECT_EQ(draws[1].VertexCount(), 4);
    // Corner colours: the far edges are offset, then nudged off whole numbers.
    Call("draw_rectangle_colour", {0.0, 0.0, 10.0, 10.5, 255.0, 255.0, 255.0, 255.0, 0.0});
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].type, D3DPT_TRIANGLEFAN);
    ASSERT_EQ(draws[0].VertexCount(), 5);
    EXPECT_FLOAT_EQ(draws[0].Vertex<V24>(2).x, 11.01f);
    EXPECT_FLOAT_EQ(draws[0].Vertex<V24>(2).y, 11.5f);
    EXPECT_EQ(draws[0].Vertex<V24>(0).colour, 0xFFFF0000u);
}

TEST_F(PrimitiveTest, PointsAndLinesAreOffsetTrianglesAreNot)
{
    Call("draw_set_alpha", {0.5});
    Call("draw_point_colour", {3.0, 4.0, 255.0});
    Call("draw_line_colour", {0.0, 0.0, 5.0, 6.0, 255.0, 65280.0});
    Call("draw_triangle_colour", {0.0, 0.0, 5.0, 0.0, 0.0, 5.0, 255.0, 65280.0, 16711680.0, 1.0});
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].Vertex<V16>(0).x, 4.0f);
    EXPECT_EQ(draws[0].Vertex<V16>(0).y, 5.0f);
    EXPECT_EQ(draws[0].Vertex<V16>(0).colour, 0x7FFF0000u);
    EXPECT_EQ(draws[1].Vertex<V16>(1).x, 6.0f);
    EXPECT_EQ(draws[1].Vertex<V16>(1).colour, 0x7F00FF00u);
    ASSERT_EQ(draws[2].type, D3DPT_LINESTRIP);
    ASSERT_EQ(draws[2].VertexCount(), 4);
    EXPECT_EQ(draws[2].Vertex<V24>(1).x, 5.0f);
    EXPECT_EQ(draws[2].Vertex<V24>(2).colour, 0x7F0000FFu);
    EXPECT_EQ(draws[2].Vertex<V24>(3).colour, draws[2].Vertex<V24>(0).colour);   // closes in c1
}

TEST_F(PrimitiveTest, RoundRectanglesRunFourArcsAroundTheirCentre)
{
    Call("draw_set_circle_precision", {8.0});
    Call("draw_roundrect_colour_ext", {0.0, 0.0, 39.0, 19.0, 100.0, 4.0, 255.0, 65280.0, 0.0});
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].type, D3DPT_TRIANGLEFAN);
    ASSERT_EQ(draws[0].VertexCount(), 8 + 6);
    const V24& centre = draws[0].Vertex<V24>(0);
    EXPECT_FLOAT_EQ(centre.x, 20.505f);   // (1 + 40.01) / 2: the right edge nudged, then both offset
    EXPECT_EQ(centre.colour, 0xFFFF0000u);
    EXPECT_EQ(draws[0].Vertex<V24>(1).colour, 0xFF00FF00u);
    // The corner width is held to the width: the arcs meet in the middle.
    EXPECT_FLOAT_EQ(draws[0].Vertex<V24>(1).x, 40.01f);   // the right edge
    EXPECT_FLOAT_EQ(draws[0].Vertex<V24>(13).x, draws[0].Vertex<V24>(1).x);
    EXPECT_FLOAT_EQ(draws[0].Vertex<V24>(13).y, draws[0].Vertex<V24>(1).y);
    // Outline: a strip that starts on the edge instead of the centre.
    Call("draw_roundrect", {0.0, 0.0, 39.0, 19.0, 1.0});
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].type, D3DPT_LINESTRIP);
    EXPECT_EQ(draws[0].Vertex<V24>(0).x, draws[0].Vertex<V24>(1).x);
    EXPECT_EQ(draws[0].Vertex<V24>(0).y, draws[0].Vertex<V24>(1).y);
}

TEST_F(PrimitiveTest, DegenerateLinesAndArrowsDrawNothing)
{
    Call("draw_line_width", {5.0, 5.0, 5.0, 5.0, 3.0});
    Call("draw_line_width_colour", {5.0, 5.0, 5.0, 5.0, 3.0, 255.0, 255.0});
    Call("draw_arrow", {5.0, 5.0, 5.0, 5.0, 4.0});
    EXPECT_TRUE(Draws().empty());
    // A wide horizontal line is a fan half the width above and below.
    Call("draw_line_width", {0.0, 0.0, 10.0, 0.0, 4.0});
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].type, D3DPT_TRIANGLEFAN);
    EXPECT_FLOAT_EQ(draws[0].Vertex<V16>(0).y, 3.0f);
    EXPECT_FLOAT_EQ(draws[0].Vertex<V16>(2).y, -1.0f);
    EXPECT_FLOAT_EQ(draws[0].Vertex<V16>(2).x, 11.0f);
    // An arrow head larger than the line is cut to the line's length.
    Call("draw_arrow", {0.0, 0.0, 6.0, 0.0, 50.0});
    draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].type, D3DPT_LINELIST);
    EXPECT_EQ(draws[1].type, D3DPT_TRIANGLELIST);
    EXPECT_FLOAT_EQ(draws[1].Vertex<V24>(0).x, 0.0f);
    EXPECT_FLOAT_EQ(draws[1].Vertex<V24>(0).y, 2.0f);
    EXPECT_FLOAT_EQ(draws[1].Vertex<V24>(1).x, 6.0f);
}

TEST_F(PrimitiveTest, HealthBarClampsItsAmountAndMixesItsColours)
{
    // Amount 0: only the background and its border.
    Call("draw_healthbar", {0.0, 0.0, 100.0, 10.0, 0.0, 0x404040, 255.0, 65280.0, 0.0, 1.0, 1.0});
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].type, D3DPT_TRIANGLEFAN);
    EXPECT_EQ(draws[0].Vertex<V24>(0).colour, 0xFF404040u);
    EXPECT_EQ(draws[1].type, D3DPT_LINESTRIP);
    EXPECT_EQ(draws[1].Vertex<V24>(0).colour, 0xFF000000u);
    // 250 is drawn as 100: the bar reaches the right edge in the max colour.
    Call("draw_healthbar", {0.0, 0.0, 100.0, 10.0, 250.0, 0.0, 255.0, 65280.0, 0.0, 0.0, 0.0});
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].Vertex<V24>(2).x, 101.01f);
    EXPECT_EQ(draws[0].Vertex<V24>(0).colour, 0xFF00FF00u);
    // 25 from the right (direction 1): a quarter of the box, min and mid mixed half and half.
    Call("draw_healthbar", {0.0, 0.0, 100.0, 10.0, 25.0, 0.0, 255.0, 65280.0, 1.0, 0.0, 0.0});
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].Vertex<V24>(0).x, 75.0f);
    // mid = merge(255, 65280, 0.5) = 0x008080; min..mid at 0.5 -> red 192 (191.5 to even), green 64.
    EXPECT_EQ(draws[0].Vertex<V24>(0).colour, 0xFFC04000u);
}

TEST_F(PrimitiveTest, ButtonShadesItsEdgesAndFillsItsFace)
{
    Call("draw_set_colour", {255.0});
    Call("draw_button", {0.0, 0.0, 20.0, 10.0, 1.0});
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);   // three triangle lists of one kind share a run
    ASSERT_EQ(draws[0].VertexCount(), 12);
    EXPECT_EQ(draws[0].Vertex<V24>(0).colour, 0xFFFFFFFFu);   // light when up
    EXPECT_EQ(draws[0].Vertex<V24>(3).colour, 0xFF808080u);
    EXPECT_EQ(draws[0].Vertex<V24>(6).colour, 0xFFFF0000u);   // the face in the draw colour
    EXPECT_EQ(draws[0].Vertex<V24>(6).x, 2.0f);
    EXPECT_EQ(draws[0].Vertex<V24>(7).x, 19.0f);              // 18 plus the offset
}

TEST_F(PrimitiveTest, UserPrimitiveHoldsAtMost1001Vertices)
{
    Call("draw_primitive_begin", {static_cast<double>(D3DPT_POINTLIST)});
    for (int i = 0; i < 1002; ++i) Call("draw_vertex", {static_cast<double>(i), 0.0});
    EXPECT_EQ(g_UserPrimitive.count, 1001);
    EXPECT_EQ(g_UserPrimitive.vertices[1000].x, 1000.0f);
    Call("draw_primitive_end", {});
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].primitives, 1001);
    EXPECT_EQ(draws[0].Vertex<V24>(1000).x, 1000.0f);

    // The primitive count by type; too few vertices or an unknown type draw nothing.
    const struct {
        int type, vertices, primitives;
    } cases[] = {{D3DPT_LINELIST, 5, 2}, {D3DPT_LINESTRIP, 1, 0}, {D3DPT_TRIANGLELIST, 7, 2},
                 {D3DPT_TRIANGLELIST, 2, 0}, {D3DPT_TRIANGLEFAN, 4, 2}, {9, 6, 0}};
    for (const auto& c : cases) {
        Call("draw_primitive_begin", {static_cast<double>(c.type)});
        for (int i = 0; i < c.vertices; ++i) Call("draw_vertex_colour", {static_cast<double>(i), 1.0, 255.0, 0.5});
        Call("draw_primitive_end", {});
        draws = Draws();
        ASSERT_EQ(draws.size(), c.primitives ? 1u : 0u) << c.type << " " << c.vertices;
        if (c.primitives) {
            EXPECT_EQ(draws[0].primitives, c.primitives);
            EXPECT_EQ(draws[0].Vertex<V24>(0).colour, 0x7FFF0000u);
        }
    }
}

TEST_F(PrimitiveTest, PrimitiveTexturesArePagesOrKnownItemsOnly)
{
    const uint32_t pixels[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    const int page = TexPage_CreateFromPixels(2, 2, pixels, sizeof pixels);
    ASSERT_TRUE(TexPage_Exists(page));
    const struct {
        double texture;
        bool legal;
    } cases[] = {{static_cast<double>(page), true}, {-1.0, true}, {static_cast<double>(page + 5), false},
                 {16384.0, false}, {123456789.0, false}, {-7.0, false}};
    for (const auto& c : cases) {
        const SeenReport seen = ReportSeenDuring([&] {
            Call("draw_primitive_begin_texture", {static_cast<double>(D3DPT_TRIANGLELIST), c.texture});
            Call("draw_vertex_texture", {0.0, 0.0, 0.0, 0.0});
            Call("draw_vertex_texture", {8.0, 0.0, 1.0, 0.0});
            Call("draw_vertex_texture", {0.0, 8.0, 0.0, 1.0});
            Call("draw_primitive_end", {});
        });
        const auto draws = Draws();
        if (c.legal) {
            EXPECT_TRUE(seen.text.empty()) << c.texture << ": " << seen.text;
            ASSERT_EQ(draws.size(), 1u) << c.texture;
            EXPECT_EQ(draws[0].texture != nullptr, c.texture >= 0) << c.texture;
            EXPECT_EQ(draws[0].Vertex<V24>(1).u, 1.0f);   // page coordinates are kept as given
        } else {
            EXPECT_TRUE(seen.Contains("Illegal texture supplied.")) << c.texture;
            EXPECT_TRUE(seen.fatal) << c.texture;
            EXPECT_TRUE(draws.empty()) << c.texture;
        }
    }

    // A page item handle, as a number or as the pointer value the texture
    // getters hand out, is looked up in the handle table: the item's page is
    // drawn and u, v map into the item's rectangle. A forgotten handle is no
    // texture any more.
    std::vector<uint32_t> big(8 * 8, 0xFFFFFFFFu);
    const int bigPage = TexPage_CreateFromPixels(8, 8, big.data(), big.size() * 4);
    ASSERT_TRUE(TexPage_Exists(bigPage));
    STexturePageItem item{};
    item.sourceX = 2;
    item.sourceY = 4;
    item.targetWidth = 4;
    item.targetHeight = 2;
    item.page = static_cast<int16_t>(bigPage);
    const int64_t handle = TPItem_ToHandle(&item);
    TestValue asPointer;
    ScriptValue_SetPointer(&asPointer.v, reinterpret_cast<void*>(static_cast<intptr_t>(handle)));
    for (const TestArg& texture : {TestArg(static_cast<double>(handle)), TestArg::Of(&asPointer.v)}) {
        const SeenReport seen = ReportSeenDuring([&] {
            Call("draw_primitive_begin_texture", {static_cast<double>(D3DPT_TRIANGLELIST), texture});
            Call("draw_vertex_texture", {0.0, 0.0, 0.0, 0.0});
            Call("draw_vertex_texture", {8.0, 0.0, 1.0, 0.0});
            Call("draw_vertex_texture_colour", {0.0, 8.0, 0.5, 1.0, 255.0, 1.0});
            Call("draw_primitive_end", {});
        });
        EXPECT_TRUE(seen.text.empty()) << seen.text;
        const auto draws = Draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].texture, TexPage_GetTexture(bigPage)->texture);
        EXPECT_EQ(draws[0].Vertex<V24>(0).u, 2.0f / 8);   // (source x + u * target width) / page width
        EXPECT_EQ(draws[0].Vertex<V24>(0).v, 4.0f / 8);
        EXPECT_EQ(draws[0].Vertex<V24>(1).u, 6.0f / 8);
        EXPECT_EQ(draws[0].Vertex<V24>(2).u, 4.0f / 8);
        EXPECT_EQ(draws[0].Vertex<V24>(2).v, 6.0f / 8);
    }
    TPItem_ForgetHandle(&item);
    const SeenReport stale = ReportSeenDuring([&] {
        Call("draw_primitive_begin_texture", {static_cast<double>(D3DPT_TRIANGLELIST), static_cast<double>(handle)});
    });
    EXPECT_TRUE(stale.Contains("Illegal texture supplied.")) << stale.text;
    EXPECT_TRUE(stale.fatal);
}

TEST_F(PrimitiveTest, DrawPathNeedsAnExistingPath)
{
    const SeenReport seen = ReportSeenDuring([] { Call("draw_path", {42.0, 0.0, 0.0, 1.0}); });
    EXPECT_TRUE(seen.Contains("Trying to drawn non-existing path.")) << seen.text;
    EXPECT_FALSE(seen.fatal);
    EXPECT_TRUE(Draws().empty());
    // A path of length 8 is sampled at 3 positions into one line strip.
    const int32_t id = MotionPath_Add();
    CMotionPath* path = MotionPath_ByIndex(id);
    ASSERT_NE(path, nullptr);
    path->SetClosed(false);
    path->AddPoint(0, 0, 100);
    path->AddPoint(8, 0, 100);
    // Absolute: at the path's own place whatever (x, y) says; relative: from (x, y).
    Call("draw_path", {static_cast<double>(id), 50.0, 60.0, 1.0});
    Call("draw_path", {static_cast<double>(id), 50.0, 60.0, 0.0});
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].type, D3DPT_LINESTRIP);
    EXPECT_EQ(draws[0].VertexCount(), 3);
    EXPECT_EQ(draws[0].Vertex<V24>(0).x, 0.0f);
    EXPECT_EQ(draws[1].Vertex<V24>(0).x, 50.0f);
    EXPECT_EQ(draws[1].Vertex<V24>(2).y, 60.0f);
    MotionPath_Delete(id);
}

TEST_F(PrimitiveTest, ClearsAndStateBuiltinsReachTheDevice)
{
    Call("draw_clear", {static_cast<double>(0x00FF0000u)});   // blue, alpha always 255
    Call("draw_clear_alpha", {255.0, 0.0});
    std::vector<uint32_t> colours;
    for (const SD3D9Call& c : D3D9Rec_Log())
        if (c.kind == D3D9CALL_CLEAR) {
            colours.push_back(c.b);
            EXPECT_EQ(c.a, static_cast<uint32_t>(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL));
        }
    EXPECT_EQ(colours, (std::vector<uint32_t>{0xFF0000FFu, 0x00FF0000u}));

    const struct {
        const char* name;
        std::vector<TestArg> args;
        int state;
        uint32_t value;
    } cases[] = {
        {"draw_set_blend_mode", {1}, RS_DESTBLEND, D3DBLEND_ONE},
        {"draw_set_blend_mode_ext", {2, 9}, RS_SRCBLEND, 2},
        {"draw_set_colour_write_enable", {1, 0, 1, 0.4}, RS_COLORWRITEENABLE, 5},
        {"draw_set_alpha_test", {0.5}, RS_ALPHATESTENABLE, 1},
        {"draw_set_alpha_test_ref_value", {40.5}, RS_ALPHAREF, 40},
    };
    for (const auto& c : cases) {
        TestValue out;
        CallBuiltinRow(c.name, out, c.args);
        EXPECT_EQ(g_StateCache.GetState(c.state), c.value) << c.name;
    }
    EXPECT_EQ(CallReal("draw_get_alpha_test", {}), 1.0);
    EXPECT_EQ(CallReal("draw_get_alpha_test_ref_value", {}), 40.0);
}

// ---- Pixels on the software rasteriser ----------------------------------------------------

struct PrimitivePixelTest : GraphicsPixelFixture {
    void SetUp() override
    {
        Primitive_ResetDrawState();
        GraphicsPixelFixture::SetUp();
    }
    void TearDown() override
    {
        GraphicsPixelFixture::TearDown();
        Primitive_ResetDrawState();
    }
};

TEST_F(PrimitivePixelTest, FilledRectangleCoversItsCornersAndOneMore)
{
    DrawState_SetColour(0xFFFFFF);
    Draw_Rectangle(0, 0, 10, 10, false);
    const auto px = BackBuffer();
    // The corners span 0..11 on both axes (the right and bottom edges lie at
    // 11): exactly the 11 x 11 pixels 0..10 are covered, nothing else.
    int covered = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool inside = x <= 10 && y <= 10;
            const bool lit = (At(px, x, y) & 0xFFFFFFu) != 0;
            covered += lit;
            if (lit != inside) ADD_FAILURE() << x << "," << y << (lit ? " covered" : " not covered");
        }
    EXPECT_EQ(covered, 11 * 11);
    EXPECT_EQ(At(px, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, 10, 10), 0xFFFFFFFFu);
}

TEST_F(PrimitivePixelTest, OutlineRectangleIsClosedAndHollow)
{
    DrawState_SetColour(0x00FF00);
    Draw_Rectangle(4, 4, 14, 12, true);
    const auto px = BackBuffer();
    // Edges through the offset corners (5, 5) and (15, 13); which pixel a
    // vertex on a pixel boundary lands in is the rasteriser's choice.
    const int edges[4][2] = {{9, 5}, {9, 13}, {4, 9}, {14, 9}};
    for (const auto& e : edges) EXPECT_EQ(At(px, e[0], e[1]), 0xFF00FF00u) << e[0] << "," << e[1];
    EXPECT_EQ(At(px, 9, 9) & 0xFFFFFFu, 0u);
    EXPECT_EQ(At(px, 2, 2) & 0xFFFFFFu, 0u);
}

} // namespace primitive_test
