// Shaders: the SHDR chunk read from a fixture block, compiling the GLSL pair
// on the device, the uniform table and its lookups, the built-ins with their
// errors, and drawing through a shader on the software rasteriser.
#include "GraphicsTestUtil.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "support/BuiltinTestUtil.h"
#include "support/ShaderSource.h"

namespace shader_test {

// A game-data block holding an SHDR chunk body: records of 108 bytes (kind 1
// with the extra block, three attributes) and their strings.
class ShaderBlock {
public:
    struct Record {
        std::string name;
        std::string sources[8];   // empty: absent
    };

    void Add(const Record& r) { m_records.push_back(r); }

    // Lays the block out: the chunk body first, then the records, then the strings.
    void Build()
    {
        m_bytes.clear();
        const uint32_t count = static_cast<uint32_t>(m_records.size());
        Word(count);
        const size_t offsetsAt = m_bytes.size();
        for (uint32_t i = 0; i < count; ++i) Word(0);
        m_chunkSize = static_cast<uint32_t>(m_bytes.size());
        std::vector<size_t> recordAt;
        for (size_t i = 0; i < m_records.size(); ++i) {
            recordAt.push_back(m_bytes.size());
            m_bytes.resize(m_bytes.size() + 108, 0);
        }
        for (uint32_t i = 0; i < count; ++i) {
            const Record& r = m_records[i];
            const size_t at = recordAt[i];
            Put(offsetsAt + 4 * i, static_cast<uint32_t>(at));
            Put(at + 0, String(r.name));
            Put(at + 4, 0x80000001u);
            for (int k = 0; k < 8; ++k) Put(at + 8 + 4 * k, r.sources[k].empty() ? 0 : String(r.sources[k]));
            Put(at + 40, 3);
            const char* attributes[3] = {"in_Position", "in_Colour", "in_TextureCoord"};
            for (int a = 0; a < 3; ++a) Put(at + 44 + 4 * a, String(attributes[a]));
            Put(at + 56, 2);   // extra block version 2, its twelve words zero
        }
    }
    const uint8_t* Data() const { return m_bytes.data(); }
    size_t Size() const { return m_bytes.size(); }
    uint32_t ChunkSize() const { return m_chunkSize; }

private:
    void Word(uint32_t v)
    {
        for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Put(size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i) m_bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
    uint32_t String(const std::string& s)
    {
        Word(static_cast<uint32_t>(s.size()));
        const uint32_t at = static_cast<uint32_t>(m_bytes.size());
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        m_bytes.push_back(0);
        return at;
    }
    std::vector<Record> m_records;
    std::vector<uint8_t> m_bytes;
    uint32_t m_chunkSize = 0;
};

const char* const kShaderPS = R"(#version 120
uniform sampler2D zq_BaseTexture;
uniform vec4 _u_Tint;
uniform vec4 u_Tint;
uniform vec2 u_Pairs[3];
uniform int u_Mode;
varying vec4 v_Colour;
varying vec2 v_Tex;
void main()
{
    vec4 t = texture2D(zq_BaseTexture, v_Tex) * v_Colour;
    if (u_Mode == 1) gl_FragColor = vec4(_u_Tint.xyz * 0.25, 1.0);
    else if (u_Mode == 2) gl_FragColor = vec4(u_Pairs[2].x, u_Pairs[2].y, u_Pairs[1].y, 10.0) * 0.1;
    else if (u_Mode == 3) gl_FragColor = u_Tint;
    else gl_FragColor = t;
}
)";

// The same vertex stage in GLSL ES: only its version line differs.
const std::string kShaderEsVS =
    std::string("#version 100") + std::strchr(kPassThroughVertexShader, '\n');

const char* const kShaderEsPS = R"(#version 100
precision mediump float;
uniform sampler2D zq_BaseTexture;
varying vec4 v_Colour;
varying vec2 v_Tex;
void main()
{
    gl_FragColor = texture2D(zq_BaseTexture, v_Tex) * v_Colour;
}
)";

// Shaders: 0 usable, 1 broken pixel stage, 2 broken vertex stage, 3 without
// GLSL, 4 with only the GLSL ES pair.
ShaderBlock ShaderFixture()
{
    ShaderBlock b;
    ShaderBlock::Record good{"shader_tint", {}};
    good.sources[2] = kPassThroughVertexShader;
    good.sources[3] = kShaderPS;
    good.sources[4] = "HLSL is not read here";
    b.Add(good);
    ShaderBlock::Record badPixel{"shader_bad_pixel", {}};
    badPixel.sources[2] = kPassThroughVertexShader;
    badPixel.sources[3] = "#version 120\nvoid main() { gl_FragColor = vec4(1.0) }\n";
    b.Add(badPixel);
    ShaderBlock::Record badVertex{"shader_bad_vertex", {}};
    badVertex.sources[2] = "#version 120\nvoid main() { gl_Position = undefined_thing; }\n";
    badVertex.sources[3] = kShaderPS;
    b.Add(badVertex);
    ShaderBlock::Record none{"shader_hlsl_only", {}};
    none.sources[4] = "vertex";
    none.sources[5] = "pixel";
    b.Add(none);
    ShaderBlock::Record es{"shader_es_only", {}};
    es.sources[0] = kShaderEsVS;
    es.sources[1] = kShaderEsPS;
    b.Add(es);
    b.Build();
    return b;
}

std::string ShaderReadFile(const std::string& path)
{
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// ---- On the software rasteriser -------------------------------------------------------------

struct ShaderPixelTest : GraphicsPixelFixture {
    BuiltinTableScope table;
    ShaderBlock block = ShaderFixture();
    std::string log;
    char* savedDebugFile = nullptr;
    SeenReport loadReport;

    void SetUp() override
    {
        GraphicsPixelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RegisterShaderFunctions();
        log = ::testing::TempDir() + "shader_test_debug.log";
        std::remove(log.c_str());
        savedDebugFile = g_DebugOutputFileName;
        g_DebugOutputFileName = log.data();
        loadReport = ReportSeenDuring([&] {
            EXPECT_TRUE(Shader_ReadChunk(block.Data(), block.ChunkSize(), block.Data(), block.Size()));
        });
    }
    void TearDown() override
    {
        if (savedDebugFile || !log.empty()) g_DebugOutputFileName = savedDebugFile;
        std::remove(log.c_str());
        GraphicsPixelFixture::TearDown();
    }
    static double Uniform(const char* name) { return CallReal("shader_get_uniform", {0, name}); }
};

TEST_F(ShaderPixelTest, LoadingCompilesTheGLSLPairAndKeepsTheFailures)
{
    ASSERT_EQ(g_ShaderCount, 5);
    EXPECT_EQ(Shader_IndexOfName("shader_tint"), 0);
    EXPECT_EQ(Shader_IndexOfName("shader_es_only"), 4);
    EXPECT_EQ(CallReal("shader_is_compiled", {4}), 1.0);   // the GLSL ES pair when there is no other
    EXPECT_EQ(CallReal("shader_is_compiled", {0}), 1.0);
    EXPECT_EQ(CallReal("shader_is_compiled", {1}), 0.0);
    EXPECT_EQ(CallReal("shader_is_compiled", {2}), 0.0);
    EXPECT_EQ(CallReal("shader_is_compiled", {3}), 0.0);
    // A broken pixel stage is a fatal error as soon as it is read.
    EXPECT_TRUE(loadReport.fatal);
    EXPECT_TRUE(loadReport.Contains("FATAL ERROR in Fragment Shader compilation\n\nShaderName: shader_bad_pixel"))
        << loadReport.text;
    EXPECT_EQ(g_Shaders[1]->errorStage, SHADER_STAGE_FRAGMENT);
    EXPECT_EQ(g_Shaders[2]->errorStage, SHADER_STAGE_VERTEX);
    EXPECT_STREQ(g_Shaders[3]->errorText, "Invalid shader");
    const std::string text = ShaderReadFile(log);
    EXPECT_NE(text.find("Error in vertex shader \"shader_bad_vertex\":\n\n "), std::string::npos) << text;
    EXPECT_NE(text.find("Error in fragment shader \"shader_bad_pixel\"\n\n "), std::string::npos);
    EXPECT_NE(text.find("Invalid shader (is it marked as incompatible type for this target?) \"shader_hlsl_only\":\n"),
              std::string::npos);
    // Using the shader whose vertex stage failed raises its fatal error.
    const SeenReport use = ReportSeenDuring([] { TestValue r; CallBuiltin("shader_set", r, {2}); });
    EXPECT_TRUE(use.Contains("FATAL ERROR in Vertex Shader compilation\n\nShaderName: shader_bad_vertex")) << use.text;
    EXPECT_TRUE(use.fatal);
    TestValue r;
    CallBuiltin("shader_reset", r, {});
}

TEST_F(ShaderPixelTest, UniformLookupsPreferTheUnderscoredName)
{
    const int prefixed = static_cast<int>(Uniform("u_Tint"));
    ASSERT_GE(prefixed, 0);
    EXPECT_STREQ(g_Shaders[0]->compiled->uniforms[prefixed].name, "_u_Tint");
    EXPECT_EQ(Uniform("_u_Tint"), prefixed);   // "__u_Tint" is not there, so the name itself
    EXPECT_EQ(Uniform("no_such"), -1.0);
    EXPECT_EQ(CallReal("shader_get_uniform", {1, "u_Tint"}), -1.0);   // a failed shader has none
    EXPECT_GE(CallReal("shader_get_sampler_index", {0, "zq_BaseTexture"}), 0.0);
    EXPECT_EQ(CallReal("shader_get_sampler_index", {0, "u_Mode"}), g_Shaders[0]->compiled->uniforms[static_cast<int>(Uniform("u_Mode"))].registerIndex);
    EXPECT_GE(g_Shaders[0]->matricesHandle, 0);
    EXPECT_EQ(g_Shaders[0]->lightsColourHandle, -1);
}

TEST_F(ShaderPixelTest, DrawingThroughTheShaderUsesItsMatricesTextureAndUniforms)
{
    std::vector<uint32_t> texels = {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u};
    const int page = MakePage(2, 2, texels);
    TestValue r;
    CallBuiltin("shader_set", r, {0});
    EXPECT_EQ(g_CurrentShader, g_Shaders[0]);
    EXPECT_EQ(g_TextureStage, g_Shaders[0]->baseTextureSampler);
    ASSERT_TRUE(TexPage_Draw(page, 6, 4));
    std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(At(px, 6, 4), texels[0]);
    EXPECT_EQ(At(px, 7, 5), texels[3]);
    EXPECT_EQ(At(px, 8, 4), 0xFF000000u);

    // shader_set_uniform_f(h, 1, 2) writes (1, 2, 0, 0).
    CallBuiltin("shader_set_uniform_i", r, {Uniform("u_Mode"), 1});
    CallBuiltin("shader_set_uniform_f", r, {Uniform("u_Tint"), 1, 2});
    ASSERT_TRUE(TexPage_Draw(page, 20, 4));
    px = BackBuffer();
    const uint32_t tint = At(px, 20, 4);
    EXPECT_NEAR(static_cast<int>((tint >> 16) & 0xFF), 64, 1);
    EXPECT_NEAR(static_cast<int>((tint >> 8) & 0xFF), 128, 1);
    EXPECT_EQ(tint & 0xFF, 0u);

    // Six values into a vec2[3]: (a, b), (c, d), (e, f).
    const double pairs[6] = {1, 1, 1, 2, 4, 8};
    TestValue array;
    ScriptValue_MakeRealArray(&array.v, 6, pairs);
    CallBuiltin("shader_set_uniform_f_array", r, {Uniform("u_Pairs"), TestArg::Of(&array.v)});
    CallBuiltin("shader_set_uniform_i", r, {Uniform("u_Mode"), 2});
    ASSERT_TRUE(TexPage_Draw(page, 30, 4));
    px = BackBuffer();
    EXPECT_EQ(At(px, 30, 4), 0xFF66CC33u);   // (e, f, d) x 0.1

    // shader_reset draws without the shader again.
    CallBuiltin("shader_reset", r, {});
    EXPECT_EQ(g_CurrentShader, nullptr);
    EXPECT_EQ(g_TextureStage, 0);
    ASSERT_TRUE(TexPage_Draw(page, 40, 4));
    EXPECT_EQ(At(BackBuffer(), 41, 5), texels[3]);
}

TEST_F(ShaderPixelTest, TheMatricesFollowEveryChangeWhileTheShaderIsCurrent)
{
    const int page = MakePage(1, 1, {0xFFFFFFFFu});
    TestValue r;
    CallBuiltin("shader_set", r, {0});
    // The projection changed after the shader was applied: a half-size view.
    View_SetProjection(0, 0, W / 2.0f, H / 2.0f, 0);
    ASSERT_TRUE(TexPage_DrawExt(page, 0, 0, 1, 1, 1, 1, 0, 0xFFFFFF, 1));
    const std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(At(px, 2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, 3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, 1, 1), 0xFF000000u);
    CallBuiltin("shader_reset", r, {});
}

// ---- On the recording device ----------------------------------------------------------------

struct ShaderTest : GraphicsRecordingFixture {
    BuiltinTableScope table;
    void SetUp() override
    {
        GraphicsRecordingFixture::SetUp();
        RegisterShaderFunctions();
        ASSERT_TRUE(Init());
        const ShaderBlock b = ShaderFixture();
        block = b;
        Shader_ReadChunk(block.Data(), block.ChunkSize(), block.Data(), block.Size());
    }
    ShaderBlock block;
};

TEST_F(ShaderTest, SettingTheCurrentShaderAgainAppliesNothing)
{
    D3D9Rec_Log().clear();
    TestValue r;
    CallBuiltin("shader_set", r, {-1});   // none while none is current
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_SETPROGRAM), 0);
    CallBuiltin("shader_set", r, {0});
    CallBuiltin("shader_set", r, {0});
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_SETPROGRAM), 1);
    EXPECT_EQ(r->real, -1.0);
    CallBuiltin("shader_reset", r, {});
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_SETPROGRAM), 2);
    // The render-target clear draws without the shader and restores it.
    CallBuiltin("shader_set", r, {0});
    Shader_SelectNone();
    EXPECT_EQ(g_CurrentShader, nullptr);
    Shader_RestoreSelected();
    EXPECT_EQ(g_CurrentShader, g_Shaders[0]);
    CallBuiltin("shader_reset", r, {});
}

TEST_F(ShaderTest, BuiltinsCheckCountsTypesAndHandles)
{
    TestValue single;
    ScriptValue_MakeRealArray(&single.v, 15, std::vector<double>(15, 0.0).data());
    struct Case {
        const char* name;
        std::vector<TestArg> args;
        const char* text;
    } cases[] = {
        {"shader_set", {}, "shader_set: Illegal argument count"},
        {"shader_set", {"a"}, "Illegal argument type"},
        {"shader_set", {5}, "Illegal shader handle"},
        {"shader_reset", {1}, "shader_set: Illegal argument count"},
        {"shader_is_compiled", {-1}, "Illegal shader handle"},
        {"shader_get_uniform", {0}, "shader_get_uniform: Illegal argument count"},
        {"shader_get_uniform", {0, 1}, "Illegal argument type"},
        {"shader_get_sampler_index", {0}, "shader_get_sampler_index: Illegal argument count"},
        {"shader_set_uniform_f", {0}, "shader_set_uniform_f: Illegal argument count"},
        {"shader_set_uniform_i", {0, 1, 2, 3, 4, 5}, "shader_set_uniform_i: Illegal argument count"},
        {"shader_set_uniform_f", {0, "x"}, "Illegal argument type"},
        {"shader_set_uniform_f_array", {0, 1}, "Illegal argument type"},
        {"shader_set_uniform_matrix_array", {0}, "shader_set_uniform_matrix: Illegal argument count"},
        {"shader_set_uniform_matrix_array", {0, TestArg::Of(&single.v)}, "Illegal array count"},
        {"shaders_are_supported", {1}, "shaders_are_supported: Illegal argument count"},
        {"texture_set_stage", {1}, "texture_set_stage: Illegal argument count"},
        {"texture_set_stage", {1, "t"}, "Illegal argument type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeenReport seen = ReportSeenDuring([&] {
            TestValue out;
            CallBuiltinRow(c.name, out, c.args);
        });
        EXPECT_TRUE(seen.Contains(c.text)) << seen.text;
        EXPECT_FALSE(seen.fatal);
    }
    EXPECT_EQ(CallReal("shaders_are_supported", {}), 1.0);
    // Twenty values make one matrix; no error.
    TestValue twenty;
    ScriptValue_MakeRealArray(&twenty.v, 20, std::vector<double>(20, 0.0).data());
    const SeenReport ok = ReportSeenDuring([&] {
        TestValue out;
        CallBuiltin("shader_set_uniform_matrix_array", out, {0, TestArg::Of(&twenty.v)});
    });
    EXPECT_EQ(ok.text, "");
}

TEST_F(ShaderTest, TextureStagesAndTexelSizes)
{
    const int wide = TexPage_CreateEmpty(2048, 16, false);
    EXPECT_EQ(CallReal("texture_get_texel_width", {wide}), 1.0 / 2048);
    EXPECT_EQ(CallReal("texture_get_texel_height", {wide}), 1.0 / 16);
    EXPECT_EQ(CallReal("texture_get_texel_width", {-1}), 1.0);
    D3D9Rec_Log().clear();
    TestValue r;
    CallBuiltin("texture_set_stage", r, {8, wide});
    CallBuiltin("texture_set_stage", r, {9, wide});   // ignored, without a message
    CallBuiltin("texture_set_stage", r, {3, -1});
    ASSERT_EQ(D3D9Rec_Count(D3D9CALL_SETTEXTURE), 2);
    std::vector<uint32_t> stages;
    for (const SD3D9Call& c : D3D9Rec_Log())
        if (c.kind == D3D9CALL_SETTEXTURE) stages.push_back(c.a);
    EXPECT_EQ(stages, (std::vector<uint32_t>{8, 3}));
}

} // namespace shader_test
