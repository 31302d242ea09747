// Render targets, copies, texture formats and shader programs of the OpenGL
// device, drawn on the software rasteriser and read back exactly.
#include "GLDeviceFixture.h"

namespace {

using GLResourceTest = GLDeviceFixture;

TEST_F(GLResourceTest, RenderTargetDrawsAndResolvesIntoItsTexture)
{
    IDirect3DTexture9* tex = nullptr;
    IDirect3DSurface9* rt = nullptr;
    IDirect3DSurface9* depth = nullptr;
    ASSERT_EQ(dev->CreateTexture(10, 6, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &tex, nullptr), D3D_OK);
    ASSERT_EQ(dev->CreateRenderTarget(10, 6, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, 0, &rt, nullptr), D3D_OK);
    ASSERT_EQ(dev->CreateDepthStencilSurface(10, 6, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, 1, &depth, nullptr), D3D_OK);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    IDirect3DSurface9* back = nullptr;
    dev->GetRenderTarget(0, &back);
    ASSERT_EQ(dev->SetRenderTarget(0, rt), D3D_OK);
    dev->SetDepthStencilSurface(depth);
    D3DVIEWPORT9 vp;
    dev->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 10u);   // setting a target makes the viewport its size
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FFu, 1.0f, 0);
    D3DMATRIX p{};
    p.m[0][0] = 2.0f / 10;
    p.m[1][1] = -2.0f / 6;
    p.m[2][2] = 1.0f;
    p.m[3][0] = -1.0f;
    p.m[3][1] = 1.0f;
    p.m[3][3] = 1.0f;
    dev->SetTransform(D3DTS_PROJECTION, &p);
    const uint32_t green = 0xFF00FF00u;
    DrawTriangles({{0, 0, 0, green}, {3, 0, 0, green}, {3, 2, 0, green},
                   {3, 2, 0, green}, {0, 2, 0, green}, {0, 0, 0, green}});
    IDirect3DSurface9* level = nullptr;
    ASSERT_EQ(tex->GetSurfaceLevel(0, &level), D3D_OK);
    ASSERT_EQ(dev->StretchRect(rt, nullptr, level, nullptr, D3DTEXF_LINEAR), D3D_OK);
    const std::vector<uint32_t> px = ReadSurface(level);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(px[y * 10 + x], (x < 3 && y < 2) ? green : 0xFF0000FFu) << x << "," << y;
    // The back buffer was not drawn into.
    dev->SetRenderTarget(0, back);
    EXPECT_EQ(ReadBack()[0], 0xFF000000u);
    level->Release();
    back->Release();
    depth->Release();
    rt->Release();
    tex->Release();
}

// A texture drawn onto itself while its level is the target reads the pixels
// as they were before each draw, never the ones the draw is writing.
TEST_F(GLResourceTest, ATargetSampledByItsOwnDrawReadsItsPixelsBeforeTheDraw)
{
    IDirect3DTexture9* tex = nullptr;
    ASSERT_EQ(dev->CreateTexture(W, H, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &tex, nullptr), D3D_OK);
    IDirect3DSurface9* level = nullptr;
    ASSERT_EQ(tex->GetSurfaceLevel(0, &level), D3D_OK);
    IDirect3DSurface9* back = nullptr;
    dev->GetRenderTarget(0, &back);
    ASSERT_EQ(dev->SetRenderTarget(0, level), D3D_OK);
    const uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;
    const D3DRECT left{0, 0, W / 2, H}, right{W / 2, 0, W, H};
    dev->Clear(1, &left, D3DCLEAR_TARGET, red, 1.0f, 0);
    dev->Clear(1, &right, D3DCLEAR_TARGET, blue, 1.0f, 0);
    SetScreenProjection();
    dev->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    dev->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    dev->SetTexture(0, tex);
    const float w = W, h = H;
    const uint32_t white = 0xFFFFFFFFu;
    // The texture mirrored left to right, over all of itself, twice.
    const V24 mirrored[6] = {{0, 0, 0, white, 1, 0}, {w, 0, 0, white, 0, 0}, {w, h, 0, white, 0, 1},
                             {w, h, 0, white, 0, 1}, {0, h, 0, white, 1, 1}, {0, 0, 0, white, 1, 0}};
    for (int pass = 1; pass <= 2; ++pass) {
        DrawTexturedTriangles(mirrored);
        const std::vector<uint32_t> px = ReadSurface(level);
        const uint32_t wantLeft = pass == 1 ? blue : red, wantRight = pass == 1 ? red : blue;
        for (uint32_t y = 0; y < H; y += 7)
            for (uint32_t x = 0; x < W; ++x)
                ASSERT_EQ(px[y * W + x], x < W / 2 ? wantLeft : wantRight) << pass << ": " << x << "," << y;
    }
    dev->SetTexture(0, nullptr);
    dev->SetRenderTarget(0, back);
    back->Release();
    level->Release();
    tex->Release();
}

TEST_F(GLResourceTest, LockableTargetReadsAndWritesBack)
{
    IDirect3DSurface9* rt = nullptr;
    ASSERT_EQ(dev->CreateRenderTarget(8, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, 1, &rt, nullptr), D3D_OK);
    // Multisampled targets cannot be lockable.
    IDirect3DSurface9* bad = nullptr;
    EXPECT_EQ(dev->CreateRenderTarget(8, 8, D3DFMT_A8R8G8B8, static_cast<D3DMULTISAMPLE_TYPE>(4), 0, 1, &bad, nullptr),
              D3DERR_INVALIDCALL);
    IDirect3DSurface9* back = nullptr;
    dev->GetRenderTarget(0, &back);
    dev->SetRenderTarget(0, rt);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0x80123456u, 1.0f, 0);
    dev->SetRenderTarget(0, back);
    D3DLOCKED_RECT lr;
    const RECT r{2, 3, 5, 4};
    ASSERT_EQ(rt->LockRect(&lr, &r, 0), D3D_OK);
    uint32_t* row = static_cast<uint32_t*>(lr.pBits);
    EXPECT_EQ(row[0], 0x80123456u);
    row[1] = 0xFFABCDEFu;
    rt->UnlockRect();
    const std::vector<uint32_t> px = ReadSurface(rt);
    EXPECT_EQ(px[3 * 8 + 3], 0xFFABCDEFu);
    EXPECT_EQ(px[3 * 8 + 2], 0x80123456u);
    EXPECT_EQ(px[0], 0x80123456u);
    back->Release();
    rt->Release();
}

TEST_F(GLResourceTest, StretchRectScalesAndRefusesBadRectangles)
{
    IDirect3DSurface9* src = nullptr;
    IDirect3DSurface9* dst = nullptr;
    ASSERT_EQ(dev->CreateRenderTarget(2, 2, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, 1, &src, nullptr), D3D_OK);
    ASSERT_EQ(dev->CreateRenderTarget(4, 4, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, 1, &dst, nullptr), D3D_OK);
    D3DLOCKED_RECT lr;
    src->LockRect(&lr, nullptr, 0);
    uint32_t* p = static_cast<uint32_t*>(lr.pBits);
    p[0] = 0xFF000001u; p[1] = 0xFF000002u; p[2] = 0xFF000003u; p[3] = 0xFF000004u;
    src->UnlockRect();
    ASSERT_EQ(dev->StretchRect(src, nullptr, dst, nullptr, D3DTEXF_POINT), D3D_OK);
    std::vector<uint32_t> px = ReadSurface(dst);
    EXPECT_EQ(px[0], 0xFF000001u);
    EXPECT_EQ(px[1 * 4 + 1], 0xFF000001u);
    EXPECT_EQ(px[0 * 4 + 3], 0xFF000002u);
    EXPECT_EQ(px[3 * 4 + 0], 0xFF000003u);
    EXPECT_EQ(px[3 * 4 + 3], 0xFF000004u);
    // One pixel into a corner, one to one.
    const RECT from{1, 1, 2, 2}, to{0, 0, 1, 1};
    ASSERT_EQ(dev->StretchRect(src, &from, dst, &to, D3DTEXF_LINEAR), D3D_OK);
    EXPECT_EQ(ReadSurface(dst)[0], 0xFF000004u);
    const RECT outside{1, 1, 3, 3};
    EXPECT_EQ(dev->StretchRect(src, &outside, dst, nullptr, D3DTEXF_POINT), D3DERR_INVALIDCALL);
    EXPECT_EQ(dev->StretchRect(src, nullptr, src, nullptr, D3DTEXF_POINT), D3DERR_INVALIDCALL);
    dst->Release();
    src->Release();
}

// A one-to-one copy between texture surfaces is drawn: every pixel lands
// exactly, nothing outside the destination rectangle changes, and the states
// of the device's own drawing (blending, viewport, texture, target) hold after it.
TEST_F(GLResourceTest, OneToOneCopyKeepsPixelsAndTheDrawingStates)
{
    IDirect3DSurface9* src = nullptr;
    IDirect3DSurface9* dst = nullptr;
    ASSERT_EQ(dev->CreateRenderTarget(5, 4, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, 1, &src, nullptr), D3D_OK);
    ASSERT_EQ(dev->CreateRenderTarget(7, 6, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, 1, &dst, nullptr), D3D_OK);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(src->LockRect(&lr, nullptr, 0), D3D_OK);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 5; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch)[x] = 0x01000000u * (y * 5 + x + 1) | 0x00ABCDu * x;
    src->UnlockRect();
    ASSERT_EQ(dst->LockRect(&lr, nullptr, 0), D3D_OK);
    for (uint32_t y = 0; y < 6; ++y)
        for (uint32_t x = 0; x < 7; ++x) reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch)[x] = 0xFF777777u;
    dst->UnlockRect();
    const std::vector<uint32_t> before = ReadSurface(src);

    // Blending on and a small viewport for the device's own drawing.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    const D3DVIEWPORT9 vp{0, 0, 8, 8, 0.0f, 1.0f};
    dev->SetViewport(&vp);

    // The whole source, and a 3 x 2 part of it, into places of the destination.
    const RECT to{1, 2, 6, 6};
    ASSERT_EQ(dev->StretchRect(src, nullptr, dst, &to, D3DTEXF_LINEAR), D3D_OK);
    const RECT part{2, 1, 5, 3}, corner{4, 0, 7, 2};
    ASSERT_EQ(dev->StretchRect(src, &part, dst, &corner, D3DTEXF_POINT), D3D_OK);
    const std::vector<uint32_t> px = ReadSurface(dst);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x) {
            uint32_t want = 0xFF777777u;
            if (x >= 1 && x < 6 && y >= 2 && y < 6) want = before[(y - 2) * 5 + (x - 1)];
            if (x >= 4 && y < 2) want = before[(y + 1) * 5 + (x - 2)];
            EXPECT_EQ(px[y * 7 + x], want) << x << "," << y;
        }

    // A half-transparent green triangle over the blue back buffer still
    // blends, inside the viewport only.
    SetScreenProjection();
    const uint32_t green = 0x8000FF00u;
    DrawTriangles({{0, 0, 0, green}, {W, 0, 0, green}, {0, H, 0, green}});
    const std::vector<uint32_t> back = ReadBack();
    const uint32_t blended = back[0];
    EXPECT_NEAR(static_cast<int>((blended >> 8) & 0xFF), 0x80, 1);
    EXPECT_NEAR(static_cast<int>(blended & 0xFF), 0x7F, 1);
    EXPECT_EQ(back[20 * W + 2], 0xFF0000FFu);   // outside the 8 x 8 viewport
    dst->Release();
    src->Release();
}

TEST_F(GLResourceTest, SixteenBitAndSystemMemoryTexturesUpload)
{
    SetScreenProjection();
    IDirect3DTexture9* tex = nullptr;
    ASSERT_EQ(dev->CreateTexture(1, 1, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &tex, nullptr), D3D_OK);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
    EXPECT_EQ(lr.Pitch, 2);
    *static_cast<uint16_t*>(lr.pBits) = 0xF80Fu;   // alpha 15, red 8, green 0, blue 15
    tex->UnlockRect(0);
    dev->SetTexture(0, tex);
    DrawTexturedQuad(0, 0, W, H);
    EXPECT_EQ(ReadBack()[5], 0xFF8800FFu);
    dev->SetTexture(0, nullptr);
    tex->Release();

    // A system-memory texture reaches a managed one through UpdateTexture.
    IDirect3DTexture9* staging = nullptr;
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(dev->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &staging, nullptr), D3D_OK);
    ASSERT_EQ(dev->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr), D3D_OK);
    staging->LockRect(0, &lr, nullptr, D3DLOCK_NO_DIRTY_UPDATE);
    static_cast<uint32_t*>(lr.pBits)[0] = 0xFF112233u;
    static_cast<uint32_t*>(lr.pBits)[1] = 0xFF445566u;
    staging->UnlockRect(0);
    EXPECT_EQ(target->AddDirtyRect(nullptr), D3D_OK);
    ASSERT_EQ(dev->UpdateTexture(staging, target), D3D_OK);
    dev->SetTexture(0, target);
    DrawTexturedQuad(0, 0, W, H);
    const std::vector<uint32_t> px = ReadBack();
    EXPECT_EQ(px[0], 0xFF112233u);
    EXPECT_EQ(px[W - 1], 0xFF445566u);
    dev->SetTexture(0, nullptr);
    staging->Release();
    target->Release();
}

// One DXT1 block: colour 0 red, colour 1 blue, each row of the block one index.
void ResourcesFillDxt1(IDirect3DTexture9* tex)
{
    D3DLOCKED_RECT lr;
    ASSERT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
    const uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0xAA, 0xFF};
    std::memcpy(lr.pBits, block, 8);
    tex->UnlockRect(0);
}

TEST_F(GLResourceTest, CompressedTexturesDrawWithOrWithoutS3TC)
{
    SetScreenProjection();
    std::vector<uint32_t> results[2];
    for (int pass = 0; pass < 2; ++pass) {
        Port_D3D9_Faults().noCompressedTextures = pass == 1;
        IDirect3DTexture9* tex = nullptr;
        ASSERT_EQ(dev->CreateTexture(4, 4, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &tex, nullptr), D3D_OK);
        ResourcesFillDxt1(tex);
        dev->SetTexture(0, tex);
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        DrawTexturedQuad(0, 0, 4, 4);
        const std::vector<uint32_t> px = ReadBack();
        for (int y = 0; y < 4; ++y) results[pass].push_back(px[y * W]);
        dev->SetTexture(0, nullptr);
        tex->Release();
    }
    Port_D3D9_Faults().noCompressedTextures = false;
    uint32_t decoded[16];
    const uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0xAA, 0xFF};
    D3D9_DecodeDXT(D3DFMT_DXT1, block, 8, 4, 4, decoded);
    EXPECT_EQ(decoded[0], 0xFFFF0000u);
    EXPECT_EQ(decoded[4], 0xFF0000FFu);
    EXPECT_EQ(decoded[8], 0xFFAA0055u);
    EXPECT_EQ(decoded[12], 0xFF5500AAu);
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 0; y < 4; ++y)
            for (int shift = 0; shift < 32; shift += 8)
                EXPECT_NEAR(static_cast<int>((results[pass][y] >> shift) & 0xFF),
                            static_cast<int>((decoded[y * 4] >> shift) & 0xFF), 2)
                    << "pass " << pass << " row " << y;
}

const char* const kResourceVS = R"(#version 120
attribute vec3 in_Position;
attribute vec4 in_Colour;
attribute vec2 in_TextureCoord;
uniform mat4 u_Projection;
varying vec4 v_Colour;
varying vec2 v_Tex;
void main()
{
    gl_Position = u_Projection * vec4(in_Position, 1.0);
    v_Colour = in_Colour;
    v_Tex = in_TextureCoord;
}
)";

const char* const kResourcePS = R"(#version 120
uniform sampler2D zq_BaseTexture;
uniform sampler2D u_Second;
uniform vec2 u_Scale[3];
uniform int u_Mode;
varying vec4 v_Colour;
varying vec2 v_Tex;
void main()
{
    vec4 t = texture2D(zq_BaseTexture, v_Tex) * max(texture2D(u_Second, v_Tex).a, 1.0);
    float s = u_Scale[2].y;
    gl_FragColor = u_Mode == 1 ? vec4(v_Colour.rgb * t.rgb * s, 1.0) : vec4(0.0);
}
)";

TEST_F(GLResourceTest, ShaderProgramDrawsWithItsUniforms)
{
    const char* names[3] = {"in_Position", "in_Colour", "in_TextureCoord"};
    const D3DDECLUSAGE usages[3] = {D3DDECLUSAGE_POSITION, D3DDECLUSAGE_COLOR, D3DDECLUSAGE_TEXCOORD};
    IDirect3DShaderProgram9* program = nullptr;
    ID3DXBuffer* messages = nullptr;
    uint32_t stage = 9;
    ASSERT_EQ(dev->CreateShaderProgram(kResourceVS, kResourcePS, names, usages, 3, &program, &messages, &stage), D3D_OK);
    EXPECT_EQ(messages, nullptr);
    int projection = -1, base = -1, second = -1, scale = -1, mode = -1;
    for (uint32_t i = 0; i < program->GetConstantCount(); ++i) {
        D3DXCONSTANT_DESC d;
        ASSERT_EQ(program->GetConstantDesc(i, &d), D3D_OK);
        const std::string n = d.Name;
        if (n == "u_Projection") {
            projection = static_cast<int>(i);
            EXPECT_EQ(d.RegisterCount, 4u);
            EXPECT_EQ(d.Stages, 1u);
        } else if (n == "zq_BaseTexture") {
            base = static_cast<int>(d.RegisterIndex);
            EXPECT_EQ(d.RegisterSet, D3DXRS_SAMPLER);
        } else if (n == "u_Second") {
            second = static_cast<int>(d.RegisterIndex);
        } else if (n == "u_Scale") {
            scale = static_cast<int>(i);
            EXPECT_EQ(d.Elements, 3u);
            EXPECT_EQ(d.Columns, 2u);
            EXPECT_EQ(d.RegisterCount, 3u);
            EXPECT_EQ(d.Stages, 2u);
        } else if (n == "u_Mode") {
            mode = static_cast<int>(i);
            EXPECT_EQ(d.RegisterSet, D3DXRS_INT4);
        }
    }
    ASSERT_GE(projection, 0);
    ASSERT_GE(scale, 0);
    ASSERT_GE(mode, 0);
    // The samplers got units of their own.
    EXPECT_TRUE((base == 0 && second == 1) || (base == 1 && second == 0));

    // Screen projection, rows as the device's matrices are written.
    const float proj[16] = {2.0f / W, 0, 0, 0, 0, -2.0f / H, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
    dev->SetShaderConstantF(program, static_cast<uint32_t>(projection), proj, 4);
    const float scales[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0, 0};
    dev->SetShaderConstantF(program, static_cast<uint32_t>(scale), scales, 3);
    const int32_t one[4] = {1, 0, 0, 0};
    dev->SetShaderConstantI(program, static_cast<uint32_t>(mode), one, 1);

    IDirect3DTexture9* tex = nullptr;
    ASSERT_EQ(dev->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex, nullptr), D3D_OK);
    D3DLOCKED_RECT lr;
    tex->LockRect(0, &lr, nullptr, 0);
    *static_cast<uint32_t*>(lr.pBits) = 0xFFFFFFFFu;
    tex->UnlockRect(0);
    dev->SetTexture(static_cast<uint32_t>(base), tex);
    dev->SetShaderProgram(program);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    DrawTexturedQuad(0, 0, W / 2.0f, H, 0xFFFF8000u);
    std::vector<uint32_t> px = ReadBack();
    // Colour times white texel times 0.5 from the third scale.
    EXPECT_NEAR(static_cast<int>((px[W + 1] >> 16) & 0xFF), 128, 1);
    EXPECT_NEAR(static_cast<int>((px[W + 1] >> 8) & 0xFF), 64, 1);
    EXPECT_EQ(px[W + W - 2], 0xFF000000u);

    // Back to the fixed-function pipeline: the same quad is drawn plainly.
    dev->SetShaderProgram(nullptr);
    dev->SetTexture(static_cast<uint32_t>(base), nullptr);
    SetScreenProjection();
    DrawTriangles({{0, 0, 0, 0xFF00FF00u}, {4, 0, 0, 0xFF00FF00u}, {0, 4, 0, 0xFF00FF00u}});
    EXPECT_EQ(ReadBack()[W + 1], 0xFF00FF00u);
    tex->Release();
    program->Release();
}

TEST_F(GLResourceTest, CompileAndLinkFailuresReportStageAndMessages)
{
    IDirect3DShaderProgram9* program = nullptr;
    ID3DXBuffer* messages = nullptr;
    uint32_t stage = 9;
    EXPECT_EQ(dev->CreateShaderProgram("#version 120\nvoid main() { gl_Position = nonsense; }\n", kResourcePS, nullptr,
                                       nullptr, 0, &program, &messages, &stage),
              E_FAIL);
    EXPECT_EQ(program, nullptr);
    EXPECT_EQ(stage, 0u);
    ASSERT_NE(messages, nullptr);
    EXPECT_GT(messages->GetBufferSize(), 1u);
    messages->Release();
    EXPECT_EQ(dev->CreateShaderProgram(kResourceVS, "#version 120\nvoid main() { gl_FragColor = vec4(1.0) }\n",
                                       nullptr, nullptr, 0, &program, &messages, &stage),
              E_FAIL);
    EXPECT_EQ(stage, 1u);
    ASSERT_NE(messages, nullptr);
    messages->Release();
    // Linking fails when the pixel stage reads a varying the vertex stage lacks.
    EXPECT_EQ(dev->CreateShaderProgram("#version 120\nvoid main() { gl_Position = vec4(0.0); }\n",
                                       "#version 120\nvarying vec4 v_Missing;\nvoid main() { gl_FragColor = v_Missing; }\n",
                                       nullptr, nullptr, 0, &program, &messages, &stage),
              E_FAIL);
    EXPECT_EQ(stage, 1u);
    if (messages) messages->Release();
}

} // namespace
