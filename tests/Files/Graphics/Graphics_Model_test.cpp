// 3D models on the recording device: recording per texture, recolouring,
// strips and fans turned into triangle lists, the text file and loading.
#include "DrawCapture.h"
#include "GraphicsTestUtil.h"

#include <fstream>
#include <sstream>

#include "Files/Function/Function_Families.h"
#include "Files/Graphics/Graphics_Model.h"
#include "support/DebugConsoleLog.h"
#include "support/SaveFolderScope.h"

namespace model_test {

struct V36 {
    float x, y, z, nx, ny, nz;
    uint32_t colour;
    float u, v;
};

struct ModelTest : DrawCaptureFixture {
    std::unique_ptr<BuiltinTableScope> table;
    void SetUp() override
    {
        GraphicsRecordingFixture::SetUp();
        table = std::make_unique<BuiltinTableScope>();
        D3D_RegisterBuiltins();
        ASSERT_NO_FATAL_FAILURE(StartCapturedFrame());
    }
    void TearDown() override
    {
        Model_DestroyAll();
        DrawState_SetColour(0x000000);
        table.reset();
        EndCapturedFrame();
    }
    // The draws of a model draw, and the device buffers it made meanwhile.
    static std::vector<SCapturedDraw> DrawModel(double id, double texture, int* buffersMade = nullptr)
    {
        Batch_Flush();
        D3D9Rec_Log().clear();
        CallBuiltinVoid("d3d_model_draw", {id, 0, 0, 0, texture});
        if (buffersMade) *buffersMade = D3D9Rec_Count(D3D9CALL_CREATEVERTEXBUFFER);
        return DrawCapture_Draws();
    }
    static void CallBuiltinVoid(const char* name, std::initializer_list<TestArg> args)
    {
        TestValue r;
        CallBuiltin(name, r, args);
    }
    static int Page()
    {
        const std::vector<uint32_t> px(4, 0xFFFFFFFFu);
        return TexPage_CreateFromPixels(2, 2, px.data(), px.size() * 4);
    }
};

TEST_F(ModelTest, EachTextureIsRecordedOnceAndDrawnFromItsOwnBuffers)
{
    const double m = CallReal("d3d_model_create", {});
    CallBuiltinVoid("d3d_model_block", {m, 0, 0, 0, 10, 10, 10, 1, 1});
    const int a = Page(), b = Page();
    int made = 0;
    std::vector<SCapturedDraw> d = DrawModel(m, a, &made);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].type, D3DPT_TRIANGLELIST);
    EXPECT_EQ(d[0].stride, 36u);
    EXPECT_EQ(made, 1);
    DrawModel(m, b, &made);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Model_RecorderCount(int32_t(m)), 2);
    d = DrawModel(m, a, &made);
    EXPECT_EQ(made, 0);   // A's lists are drawn again as they are
    EXPECT_EQ(d.size(), 1u);
    EXPECT_EQ(Model_RecorderCount(int32_t(m)), 2);
    // A destroyed model draws nothing.
    CallBuiltinVoid("d3d_model_destroy", {m});
    EXPECT_TRUE(DrawModel(m, a).empty());
}

TEST_F(ModelTest, PlainVerticesFollowTheDrawColourAndOwnColoursStay)
{
    const double m = CallReal("d3d_model_create", {});
    CallBuiltinVoid("d3d_model_primitive_begin", {m, 1});
    CallBuiltinVoid("d3d_model_vertex", {m, 1, 2, 3});
    CallBuiltinVoid("d3d_model_vertex_colour", {m, 4, 5, 6, 0x00FF00, 1.0});
    CallBuiltinVoid("d3d_model_primitive_end", {m});
    DrawState_SetColour(0x0000FF);   // red
    std::vector<SCapturedDraw> d = DrawModel(m, -1);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].Vertex<V36>(0).colour, 0xFFFF0000u & ~1u);
    const uint32_t own = d[0].Vertex<V36>(1).colour;
    DrawState_SetColour(0xFF0000);   // blue: recoloured once, the buffer made again
    int made = 0;
    d = DrawModel(m, -1, &made);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(d[0].Vertex<V36>(0).colour, 0xFF0000FFu & ~1u);
    EXPECT_EQ(d[0].Vertex<V36>(1).colour, own);
    DrawModel(m, -1, &made);
    EXPECT_EQ(made, 0);   // still blue: nothing changes
}

// Corners of the recorded triangles by their x coordinates.
std::vector<int> Corners(const SCapturedDraw& d)
{
    std::vector<int> xs;
    for (int i = 0; i < d.VertexCount(); ++i) xs.push_back(static_cast<int>(d.Vertex<V36>(i).x));
    return xs;
}

TEST_F(ModelTest, StripsAndFansBecomeTriangleLists)
{
    for (int kind : {D3DPT_TRIANGLESTRIP, D3DPT_TRIANGLEFAN, D3DPT_LINESTRIP}) {
        const double m = CallReal("d3d_model_create", {});
        CallBuiltinVoid("d3d_model_primitive_begin", {m, kind});
        for (int i = 0; i < 5; ++i) CallBuiltinVoid("d3d_model_vertex", {m, i, i * i, 0});
        CallBuiltinVoid("d3d_model_primitive_end", {m});
        const std::vector<SCapturedDraw> d = DrawModel(m, -1);
        ASSERT_EQ(d.size(), 1u) << kind;
        if (kind == D3DPT_TRIANGLESTRIP) {
            EXPECT_EQ(d[0].type, D3DPT_TRIANGLELIST);
            EXPECT_EQ(Corners(d[0]), (std::vector<int>{0, 1, 2, 3, 2, 1, 2, 3, 4}));
        } else if (kind == D3DPT_TRIANGLEFAN) {
            EXPECT_EQ(Corners(d[0]), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
        } else {
            EXPECT_EQ(d[0].type, D3DPT_LINELIST);
            EXPECT_EQ(Corners(d[0]), (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4}));
        }
    }
}

TEST_F(ModelTest, SavedModelsLoadBackEqualAndBadFilesAreHandled)
{
    SaveFolderScope folder("model_test");
    const double m = CallReal("d3d_model_create", {});
    CallBuiltinVoid("d3d_model_primitive_begin", {m, 4});
    CallBuiltinVoid("d3d_model_vertex", {m, 1.5, -2, 3.25});
    CallBuiltinVoid("d3d_model_vertex_normal_texture_colour", {m, 1, 2, 3, 0, 0, 1, 0.5, 0.25, 0xABCDEF, 0.5});
    CallBuiltinVoid("d3d_model_cylinder", {m, 0, 0, 0, 1, 1, 1, 2, 3, 0.7, 24});
    CallBuiltinVoid("d3d_model_primitive_end", {m});
    EXPECT_EQ(CallReal("d3d_model_save", {m, "box.txt"}), -1.0);

    std::ifstream in(folder.Folder() + "box.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    EXPECT_EQ(text.rfind("100\r\n5\r\n0     4.0000     0.0000", 0), 0u) << text;
    EXPECT_NE(text.find("\r\n2     1.5000    -2.0000     3.2500     0.0000"), std::string::npos) << text;
    EXPECT_NE(text.find(" 11259375.0000     0.5000\r\n"), std::string::npos) << text;   // the colour as an integer
    EXPECT_NE(text.find("     1.0000    24.0000\r\n"), std::string::npos) << text;      // closed, steps

    const double copy = CallReal("d3d_model_create", {});
    EXPECT_EQ(CallReal("d3d_model_load", {copy, "box.txt"}), 1.0);
    ASSERT_EQ(Model_PrimitiveCount(int32_t(copy)), 5);
    for (int i = 0; i < 5; ++i) {
        const SModelPrimitive* a = Model_Primitive(int32_t(m), i);
        const SModelPrimitive* b = Model_Primitive(int32_t(copy), i);
        EXPECT_EQ(a->kind, b->kind);
        EXPECT_EQ(std::memcmp(a->values, b->values, sizeof a->values), 0) << i;
    }
    EXPECT_EQ(Model_Primitive(int32_t(copy), 2)->values[8].i, 0xABCDEF);

    // A wrong first line: result 1 and an empty model. A count larger than
    // the lines there: the lines there.
    const std::string bad = "101\r\n1\r\n2 1 2 3 0 0 0 0 0 0 0\r\n";
    std::ofstream(folder.Folder() + "bad.txt", std::ios::binary) << bad;
    EXPECT_EQ(CallReal("d3d_model_load", {copy, "bad.txt"}), 1.0);
    EXPECT_EQ(Model_PrimitiveCount(int32_t(copy)), 0);
    std::ofstream(folder.Folder() + "short.txt", std::ios::binary) << "100\n999999999\n\n2 1 2 3 0 0 0 0 0 0 0";
    EXPECT_EQ(CallReal("d3d_model_load", {copy, "short.txt"}), 1.0);
    EXPECT_EQ(Model_PrimitiveCount(int32_t(copy)), 1);

    DebugConsoleLog log;
    EXPECT_EQ(CallReal("d3d_model_load", {copy, "missing.txt"}), 0.0);
    EXPECT_TRUE(log.Has("d3d_model_load - unable to find file missing.txt\n")) << log.Text();
    EXPECT_EQ(CallReal("d3d_model_load", {"x", "box.txt"}), -1.0);
}

} // namespace model_test
