// Script vertex formats and vertex buffers: ids, layouts and declarations,
// writing with the checked and the release-mode writers, sizes, copies from
// buffers, and drawing unfrozen and frozen.
#include "DrawCapture.h"
#include "GraphicsTestUtil.h"

#include <memory>

#include "Files/Buffer/Buffer_Main.h"
#include "Files/Buffer/Buffer_VertexSource.h"
#include "Files/Function/Function_Families.h"
#include "Files/Graphics/Graphics_Vertex.h"

namespace vertex_test {

struct V24 {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

// The built-ins of the two families in a table of their own.
struct VertexBuiltins {
    std::unique_ptr<BuiltinTableScope> table;
    void Register()
    {
        table = std::make_unique<BuiltinTableScope>();
        VertexFormat_RegisterBuiltins();
        VertexBuffer_RegisterBuiltins();
    }
    void Release()
    {
        VertexBuffer_SetReleaseMode(false);
        VertexBuffer_DeleteAll();
        VertexFormat_Reset();
        table.reset();
    }
};

// A finished format of the named elements; its id.
double MakeFormat(std::initializer_list<const char*> adds)
{
    CallReal("vertex_format_begin", {});
    for (const char* add : adds) CallReal(add, {});
    return CallReal("vertex_format_end", {});
}

double StandardFormat()
{
    return MakeFormat({"vertex_format_add_position_3d", "vertex_format_add_colour", "vertex_format_add_textcoord"});
}

// One whole vertex of the standard format.
void WriteVertex(double buffer, float x, float y, uint32_t colour, float u, float v)
{
    CallReal("vertex_position_3d", {buffer, x, y, 0.5});
    CallReal("vertex_colour", {buffer, static_cast<double>(colour), 1.0});
    CallReal("vertex_texcoord", {buffer, u, v});
}

struct VertexTest : DrawCaptureFixture, VertexBuiltins {
    void SetUp() override
    {
        GraphicsRecordingFixture::SetUp();
        Register();
        ASSERT_NO_FATAL_FAILURE(StartCapturedFrame());
    }
    void TearDown() override
    {
        Release();
        Buffer_DeleteAll();
        EndCapturedFrame();
    }
};

// ---- Formats --------------------------------------------------------------------------------

TEST_F(VertexTest, FormatIdsStartAtTheFlagAndTheLowestSlotComesBack)
{
    const double first = MakeFormat({"vertex_format_add_position"});
    EXPECT_EQ(first, 16777216.0);
    EXPECT_EQ(MakeFormat({"vertex_format_add_position"}), 16777217.0);
    CallReal("vertex_format_delete", {first});
    EXPECT_EQ(VertexFormat_Get(16777216u), nullptr);
    EXPECT_EQ(MakeFormat({"vertex_format_add_colour"}), 16777216.0);
    EXPECT_EQ(VertexFormat_Get(16777216u)->stride, 4);
    // Deleting it twice: the second finds nothing and changes nothing.
    CallReal("vertex_format_delete", {first});
    const SeenReport seen = ReportSeenDuring([&] { CallReal("vertex_format_delete", {first}); });
    EXPECT_TRUE(seen.text.empty()) << seen.text;
    EXPECT_NE(VertexFormat_Get(16777217u), nullptr);
    EXPECT_EQ(VertexFormat_Get(100u), nullptr);   // no flag
}

TEST_F(VertexTest, ElementsArePackedAndTheDeclarationCountsEachUsage)
{
    D3D9Rec_Log().clear();
    const double id = MakeFormat({"vertex_format_add_position_3d", "vertex_format_add_colour",
                                  "vertex_format_add_textcoord", "vertex_format_add_textcoord"});
    const SVertexLayout* f = VertexFormat_Get(static_cast<uint32_t>(id));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->elementCount, 4);
    const int offsets[4] = {0, 12, 16, 24};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f->elements[i].offset, offsets[i]);
    EXPECT_EQ(f->stride, 32);
    EXPECT_EQ(f->usageMask, 15u);
    ASSERT_NE(f->declaration, nullptr);
    D3DVERTEXELEMENT9 e[5];
    uint32_t count = 0;
    ASSERT_EQ(f->declaration->GetDeclaration(nullptr, &count), D3D_OK);
    ASSERT_EQ(count, 5u);
    f->declaration->GetDeclaration(e, &count);
    const uint8_t types[4] = {D3DDECLTYPE_FLOAT3, D3DDECLTYPE_D3DCOLOR, D3DDECLTYPE_FLOAT2, D3DDECLTYPE_FLOAT2};
    const uint8_t usages[4] = {D3DDECLUSAGE_POSITION, D3DDECLUSAGE_COLOR, D3DDECLUSAGE_TEXCOORD, D3DDECLUSAGE_TEXCOORD};
    const uint8_t indexes[4] = {0, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e[i].Offset, offsets[i]);
        EXPECT_EQ(e[i].Type, types[i]);
        EXPECT_EQ(e[i].Usage, usages[i]);
        EXPECT_EQ(e[i].UsageIndex, indexes[i]) << i;
    }
    EXPECT_EQ(e[4].Stream, 0xFF);
    EXPECT_EQ(e[4].Type, D3DDECLTYPE_UNUSED);
    // The device logged the declaration it made.
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_CREATEDECLARATION), 1);

    const SVertexLayout* standard = VertexFormat_Get(static_cast<uint32_t>(StandardFormat()));
    EXPECT_EQ(standard->stride, 24);
}

TEST_F(VertexTest, AFormatWithoutElementsHasStrideZeroAndOnlyTheEnd)
{
    const SVertexLayout* f = VertexFormat_Get(static_cast<uint32_t>(MakeFormat({})));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->stride, 0);
    uint32_t count = 0;
    ASSERT_NE(f->declaration, nullptr);
    f->declaration->GetDeclaration(nullptr, &count);
    EXPECT_EQ(count, 1u);
}

TEST_F(VertexTest, CustomElementsAndTheFormatErrors)
{
    CallReal("vertex_format_begin", {});
    CallReal("vertex_format_add_custom", {6, 2});
    const struct {
        const char* name;
        std::vector<TestArg> args;
        const char* text;
    } cases[] = {
        {"vertex_format_add_custom", {7, 1}, "vertex_format_add_custom(): illegal types"},
        {"vertex_format_add_custom", {1, 15}, "vertex_format_add_custom(): illegal usage"},
        {"vertex_format_add_custom", {1, "1"}, "vertex_format_add_custom(): incorrect formats."},
        {"vertex_format_add_custom", {1}, "vertex_format_add_custom(): Illegal argument count"},
        {"vertex_format_add_normal", {1}, "vertex_format_add_normal(): Illegal argument count"},
        {"vertex_format_begin", {}, "vertex_format_begin(): Can't start a new format, still creating another one."},
    };
    for (const auto& c : cases) {
        TestValue r;
        const SeenReport seen = ReportSeenDuring([&] { CallBuiltinRow(c.name, r, c.args); });
        EXPECT_EQ(seen.text.find(c.text) != std::string::npos, true) << c.text << " / " << seen.text;
        EXPECT_FALSE(seen.fatal) << c.text;
    }
    const SVertexLayout* building = VertexFormat_UnderConstruction();
    ASSERT_EQ(building->elementCount, 1);
    EXPECT_EQ(building->elements[0].type, VERTEX_TYPE_UBYTE4);
    EXPECT_EQ(building->elements[0].usage, VERTEX_USAGE_COLOUR);
    EXPECT_EQ(building->stride, 4);
    // 31 more make 32; the 33rd is refused and the format keeps 32.
    for (int i = 0; i < 31; ++i) CallReal("vertex_format_add_position", {});
    SeenReport seen = ReportSeenDuring([] { CallReal("vertex_format_add_position", {}); });
    EXPECT_TRUE(seen.Contains("vertex_format_add_position(): Too many elements")) << seen.text;
    EXPECT_EQ(VertexFormat_UnderConstruction()->elementCount, 32);
    CallReal("vertex_format_end", {});
    seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("vertex_format_end", {}), -1.0); });
    EXPECT_TRUE(seen.Contains("vertex_format_end(): Can't end format, you haven't started one yet.")) << seen.text;
    seen = ReportSeenDuring([] { CallReal("vertex_format_add_colour", {}); });
    EXPECT_TRUE(seen.Contains("vertex_format_add_colour(): haven't started a new format.")) << seen.text;
    seen = ReportSeenDuring([] {
        TestValue r;
        CallBuiltin("vertex_format_delete", r, {"x"});
    });
    EXPECT_TRUE(seen.Contains("vertex_delete_buffer: Illegal argument type")) << seen.text;
    EXPECT_TRUE(seen.fatal);
}

// ---- Writing --------------------------------------------------------------------------------

TEST_F(VertexTest, WholeVerticesCountAndEachElementGoesToItsOffset)
{
    const double fmt = StandardFormat();
    const double vb = CallReal("vertex_create_buffer", {});
    EXPECT_EQ(CallReal("vertex_begin", {vb, fmt}), 0.0);
    for (int i = 0; i < 2; ++i) WriteVertex(vb, float(i), 2, 0x0000FF, 0.25f, 0.75f);
    // Colour before position: each still lands at its own offset.
    CallReal("vertex_colour", {vb, double(0x00FF00), 0.5});
    CallReal("vertex_texcoord", {vb, 1, 1});
    EXPECT_EQ(VertexBuffer_Get(int32_t(vb))->vertexCount, 2);
    CallReal("vertex_position_3d", {vb, 7, 8, 9});
    EXPECT_EQ(CallReal("vertex_end", {vb}), 0.0);
    const SVertexBuffer* b = VertexBuffer_Get(int32_t(vb));
    EXPECT_EQ(b->used, 72u);
    EXPECT_EQ(CallReal("vertex_get_number", {vb}), 3.0);
    const V24* v = reinterpret_cast<const V24*>(b->block);
    EXPECT_EQ(v[0].colour, 0xFFFF0000u);   // script red 0x0000FF as ARGB
    EXPECT_EQ(v[1].x, 1.0f);
    EXPECT_EQ(v[1].u, 0.25f);
    EXPECT_EQ(v[2].x, 7.0f);
    EXPECT_EQ(v[2].z, 9.0f);
    EXPECT_EQ(v[2].colour, Colour_ToARGB(0x00FF00, 0.5));

    SBufferVertexSource src{};
    ASSERT_TRUE(VertexBuffer_GetSource(int32_t(vb), &src));
    EXPECT_EQ(src.vertexCount, 3);
    EXPECT_EQ(src.bytesPerVertex, 24);
    EXPECT_FALSE(VertexBuffer_GetSource(int32_t(vb) + 1, &src));
}

TEST_F(VertexTest, WritingErrorsAreFatalAndWriteNothing)
{
    const double fmt = StandardFormat();
    const double vb = CallReal("vertex_create_buffer", {});
    auto seen = [](auto body) { return ReportSeenDuring(body); };
    SeenReport s = seen([&] { CallReal("vertex_position_3d", {vb, 1, 2, 3}); });
    EXPECT_TRUE(s.Contains("VERTEX BUILDER: Must use vertex_begin() before writing to buffer")) << s.text;
    CallReal("vertex_begin", {vb, fmt});
    CallReal("vertex_colour", {vb, 255, 1});
    s = seen([&] { CallReal("vertex_colour", {vb, 255, 1}); });
    EXPECT_TRUE(s.Contains("VERTEX BUILDER: element already written, must write the whole vertex first")) << s.text;
    EXPECT_TRUE(s.fatal);
    s = seen([&] { CallReal("vertex_normal", {vb, 0, 0, 1}); });
    EXPECT_TRUE(s.Contains("VERTEX BUILDER: Vertex format does not contain selected type.")) << s.text;
    s = seen([&] { CallReal("vertex_position_3d", {vb, 1, 2}); });
    EXPECT_TRUE(s.Contains("VERTEX BUILDER: Illegal argument count")) << s.text;
    s = seen([&] { CallReal("vertex_texcoord", {vb + 5, 1, 2}); });
    EXPECT_TRUE(s.Contains("VERTEX BUILDER: Illegal vertex buffer specified.")) << s.text;
    CallReal("vertex_position_3d", {vb, 1, 2, 3});   // two of three
    s = seen([&] { CallReal("vertex_end", {vb}); });
    EXPECT_TRUE(s.Contains("vertex_end: Must finish writing vertex before end.")) << s.text;
    s = seen([&] { CallReal("vertex_freeze", {vb}); });
    EXPECT_TRUE(s.Contains("vertex_freeze: must end the vertex builder first")) << s.text;
    s = seen([&] { CallReal("vertex_submit", {vb, 4, -1}); });
    EXPECT_TRUE(s.Contains("vertex_submit: Must finish with vertex_end() before submitting.")) << s.text;
    CallReal("vertex_texcoord", {vb, 0, 0});
    CallReal("vertex_end", {vb});
    s = seen([&] { CallReal("vertex_submit", {vb, 6, -1}); });
    EXPECT_TRUE(s.Contains("vertex_submit: Primitive type error.")) << s.text;
    s = seen([&] { CallReal("vertex_begin", {vb, 16777216 + 9}); });
    EXPECT_TRUE(s.Contains("vertex_create_buffer: Illegal vertex format specified")) << s.text;
    s = seen([&] { CallReal("vertex_delete_buffer", {vb + 1}); });
    EXPECT_TRUE(s.Contains("vertex_delete_buffer: Invalid vertex buffer specified")) << s.text;
    s = seen([&] { EXPECT_EQ(CallReal("vertex_get_buffer_size", {vb + 1}), -1.0); });
    EXPECT_TRUE(s.Contains("Vertex Buffer index is out of range")) << s.text;
    // Only the whole vertex counts.
    EXPECT_EQ(CallReal("vertex_get_number", {vb}), 1.0);
    CallReal("vertex_freeze", {vb});
    s = seen([&] { CallReal("vertex_begin", {vb, fmt}); });
    EXPECT_TRUE(s.Contains("vertex_begin: Illegal vertex buffer specified.")) << s.text;
}

TEST_F(VertexTest, SizesGrowByHalfAndAStrideAndScriptSizesAreChecked)
{
    EXPECT_EQ(CallReal("vertex_get_buffer_size", {CallReal("vertex_create_buffer", {})}), 32768.0);
    const double vb = CallReal("vertex_create_buffer_ext", {10});
    EXPECT_EQ(CallReal("vertex_get_buffer_size", {vb}), 256.0);
    CallReal("vertex_begin", {vb, StandardFormat()});
    for (int i = 0; i < 10; ++i) WriteVertex(vb, 0, 0, 0, 0, 0);
    EXPECT_EQ(CallReal("vertex_get_buffer_size", {vb}), 256.0);   // 240 bytes fit
    WriteVertex(vb, 0, 0, 0, 0, 0);
    EXPECT_EQ(CallReal("vertex_get_buffer_size", {vb}), 256.0 + 128.0 + 24.0);
    CallReal("vertex_end", {vb});
    EXPECT_EQ(CallReal("vertex_get_number", {vb}), 11.0);
    for (double size : {-1.0, 3e9}) {
        const SeenReport s = ReportSeenDuring([&] { EXPECT_EQ(CallReal("vertex_create_buffer_ext", {size}), -1.0); });
        EXPECT_TRUE(s.Contains("vertex_create_buffer: Illegal buffer size")) << size;
    }
}

TEST_F(VertexTest, VertexBuffersFromBufferBytes)
{
    const double fmt = StandardFormat();
    const int32_t buffer = Buffer_Create(100, eBufferKind_Fixed, 1);
    IBuffer* b = Buffer_Get(buffer);
    for (int i = 0; i < 25; ++i) b->Write(eBuffer_F32, static_cast<double>(i));
    const double vb = CallReal("vertex_create_buffer_from_buffer", {buffer, fmt});
    const SVertexBuffer* v = VertexBuffer_Get(int32_t(vb));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->vertexCount, 4);
    EXPECT_EQ(v->capacity, 256u);
    EXPECT_EQ(v->content, VertexFormat_Get(uint32_t(fmt)));
    EXPECT_EQ(v->writing, nullptr);
    // Two vertices from the second one on.
    const double ext = CallReal("vertex_create_buffer_from_buffer_ext", {buffer, fmt, 24, 2});
    const SVertexBuffer* e = VertexBuffer_Get(int32_t(ext));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->capacity, 48u);
    EXPECT_EQ(e->vertexCount, 2);
    EXPECT_EQ(reinterpret_cast<const float*>(e->block)[0], 6.0f);
    for (double count : {-1.0, 1e9}) {
        const SeenReport s = ReportSeenDuring(
            [&] { CallReal("vertex_create_buffer_from_buffer_ext", {buffer, fmt, 0, count}); });
        EXPECT_TRUE(s.Contains("vertex_create_buffer_from_buffer_ext: could not create vertex buffer")) << count;
    }
    SeenReport s = ReportSeenDuring([&] { CallReal("vertex_create_buffer_from_buffer", {buffer + 7, fmt}); });
    EXPECT_TRUE(s.Contains("vertex_create_buffer_from_buffer: specified buffer doesn't exists")) << s.text;
    s = ReportSeenDuring([&] { CallReal("vertex_create_buffer_from_buffer", {buffer, 5}); });
    EXPECT_TRUE(s.Contains("vertex_create_buffer_from_buffer: specified vertex format doesn't exist")) << s.text;
}

TEST_F(VertexTest, ADeletedFormatLeavesNoBufferPointingAtIt)
{
    const double fmt = StandardFormat();
    const double vb = CallReal("vertex_create_buffer", {});
    CallReal("vertex_begin", {vb, fmt});
    WriteVertex(vb, 0, 0, 0, 0, 0);
    CallReal("vertex_end", {vb});
    CallReal("vertex_format_delete", {fmt});
    const SeenReport s = ReportSeenDuring([&] { CallReal("vertex_submit", {vb, 4, -1}); });
    EXPECT_TRUE(s.Contains("Must finish with vertex_end() before submitting.")) << s.text;
}

// ---- Drawing --------------------------------------------------------------------------------

TEST_F(VertexTest, SubmitCopiesIntoTheBatchAndAFrozenBufferDrawsFromItsOwnBuffer)
{
    const double fmt = StandardFormat();
    const double vb = CallReal("vertex_create_buffer", {});
    CallReal("vertex_begin", {vb, fmt});
    WriteVertex(vb, 0, 0, 0xFFFFFF, 0, 0);
    WriteVertex(vb, 10, 0, 0xFFFFFF, 1, 0);
    WriteVertex(vb, 0, 10, 0xFFFFFF, 0, 1);
    CallReal("vertex_end", {vb});
    const std::vector<uint8_t> bytes(VertexBuffer_Get(int32_t(vb))->block, VertexBuffer_Get(int32_t(vb))->block + 72);

    CallReal("vertex_submit", {vb, 4, -1});
    std::vector<SCapturedDraw> d = Draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].primitives, 1);
    EXPECT_EQ(d[0].stride, 24u);
    EXPECT_EQ(d[0].bytes, bytes);

    CallReal("vertex_freeze", {vb});
    EXPECT_EQ(VertexBuffer_Get(int32_t(vb))->block, nullptr);
    EXPECT_EQ(CallReal("vertex_get_number", {vb}), 3.0);
    D3D9Rec_Log().clear();
    CallReal("vertex_submit", {vb, 4, -1});
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_SETDECLARATION), 1);
    d = DrawCapture_Draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].bytes, bytes);
    // Frozen: final.
    const SeenReport s = ReportSeenDuring([&] { CallReal("vertex_freeze", {vb}); });
    EXPECT_TRUE(s.Contains("vertex_freeze: Illegal vertex buffer specified.")) << s.text;
}

TEST_F(VertexTest, ReleaseModeSwapsTheThirteenHandlersAndAppendsInCallOrder)
{
    const char* const swapped[] = {"vertex_position", "vertex_position_3d", "vertex_colour", "vertex_argb",
                                   "vertex_texcoord", "vertex_normal",      "vertex_float1", "vertex_float2",
                                   "vertex_float3",   "vertex_float4",      "vertex_ubyte4", "vertex_submit",
                                   "vertex_freeze"};
    auto handlers = [&] {
        std::vector<BuiltinFunction> h;
        for (const char* name : swapped) {
            int32_t id = -1;
            EXPECT_TRUE(Function_FindId(name, &id)) << name;
            h.push_back(g_BuiltinFunctions[id].handler);
        }
        return h;
    };
    int32_t beginId = -1;
    Function_FindId("vertex_begin", &beginId);
    const BuiltinFunction begin = g_BuiltinFunctions[beginId].handler;
    const std::vector<BuiltinFunction> checked = handlers();
    VertexBuffer_SetReleaseMode(true);
    const std::vector<BuiltinFunction> release = handlers();
    for (size_t i = 0; i < checked.size(); ++i) EXPECT_NE(checked[i], release[i]) << swapped[i];
    EXPECT_EQ(g_BuiltinFunctions[beginId].handler, begin);

    const double fmt = MakeFormat({"vertex_format_add_position", "vertex_format_add_colour"});
    const double vb = CallReal("vertex_create_buffer", {});
    CallReal("vertex_begin", {vb, fmt});
    CallReal("vertex_argb", {vb, double(0xFF112233u)});   // written first: lands first
    CallReal("vertex_position", {vb, 4, 5});
    CallReal("vertex_ubyte4", {vb, 1, 2, 259, 4});   // not in the format: appended all the same
    CallReal("vertex_position", {vb + 3, 1, 1});    // no such buffer: nothing
    CallReal("vertex_position", {vb});              // too few values: nothing
    const SVertexBuffer* b = VertexBuffer_Get(int32_t(vb));
    EXPECT_EQ(b->used, 16u);
    EXPECT_EQ(b->vertexCount, 1);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(b->block)[0], 0xFF112233u);
    EXPECT_EQ(reinterpret_cast<const float*>(b->block)[1], 4.0f);
    EXPECT_EQ(b->block[14], 3);
    CallReal("vertex_end", {vb});
    CallReal("vertex_submit", {vb, 1, -1});
    EXPECT_EQ(Draws().size(), 1u);

    VertexBuffer_SetReleaseMode(false);
    EXPECT_EQ(handlers(), checked);
}

// ---- Pixels ---------------------------------------------------------------------------------

struct VertexPixelTest : GraphicsPixelFixture, VertexBuiltins {
    void SetUp() override
    {
        GraphicsPixelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Register();
    }
    void TearDown() override
    {
        Release();
        GraphicsPixelFixture::TearDown();
    }
};

TEST_F(VertexPixelTest, AFrozenBufferDrawsInOneCallWithTheSamePixels)
{
    const double fmt = MakeFormat({"vertex_format_add_position", "vertex_format_add_colour"});
    const double vb = CallReal("vertex_create_buffer", {});
    CallReal("vertex_begin", {vb, fmt});
    const double corners[6][2] = {{4, 4}, {40, 4}, {4, 30}, {40, 4}, {40, 30}, {4, 30}};
    for (const auto& c : corners) {
        CallReal("vertex_position", {vb, c[0], c[1]});
        CallReal("vertex_colour", {vb, double(0x00FF00), 1.0});
    }
    CallReal("vertex_end", {vb});
    CallReal("vertex_submit", {vb, 4, -1});
    const std::vector<uint32_t> unfrozen = BackBuffer();
    EXPECT_EQ(At(unfrozen, 10, 10), 0xFF00FF00u);
    EXPECT_EQ(At(unfrozen, 50, 10), 0xFF000000u);

    Graphics_ClearTarget(0xFF000000u, 1.0f, 0, 1);
    CallReal("vertex_freeze", {vb});
    g_BatchDrawCalls = 0;
    CallReal("vertex_submit", {vb, 4, -1});
    EXPECT_EQ(g_BatchDrawCalls, 1);
    EXPECT_EQ(BackBuffer(), unfrozen);
}

TEST_F(VertexPixelTest, TextureCoordinatesOfAFormatReachTheTexture)
{
    // Red, green / blue, white texels; no colour element: the texels as they are.
    const int page = MakePage(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu});
    ASSERT_GE(page, 0);
    const double fmt = MakeFormat({"vertex_format_add_position", "vertex_format_add_textcoord"});
    const double vb = CallReal("vertex_create_buffer", {});
    CallReal("vertex_begin", {vb, fmt});
    const double corners[6][4] = {{0, 0, 0, 0}, {32, 0, 1, 0}, {0, 32, 0, 1}, {32, 0, 1, 0}, {32, 32, 1, 1}, {0, 32, 0, 1}};
    for (const auto& c : corners) {
        CallReal("vertex_position", {vb, c[0], c[1]});
        CallReal("vertex_texcoord", {vb, c[2], c[3]});
    }
    CallReal("vertex_end", {vb});
    CallReal("vertex_submit", {vb, 4, page});
    const std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(At(px, 4, 4), 0xFFFF0000u);
    EXPECT_EQ(At(px, 28, 4), 0xFF00FF00u);
    EXPECT_EQ(At(px, 4, 28), 0xFF0000FFu);
    EXPECT_EQ(At(px, 28, 28), 0xFFFFFFFFu);
}

} // namespace vertex_test
