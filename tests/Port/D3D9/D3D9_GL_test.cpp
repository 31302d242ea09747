// The OpenGL device drawn for real on the software rasteriser and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GLDeviceFixture.h"

namespace {

TEST_F(GLDeviceFixture, ClearReadsBackExactly)
{
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF336699u, 1.0f, 0);
    std::vector<uint32_t> px = ReadBack();
    EXPECT_EQ(px[0], 0xFF336699u);
    EXPECT_EQ(px[W * H - 1], 0xFF336699u);
}

TEST_F(GLDeviceFixture, ClearHonoursViewportFromTheTop)
{
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    D3DVIEWPORT9 vp{0, 0, W, H / 4, 0.0f, 1.0f};
    dev->SetViewport(&vp);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    std::vector<uint32_t> px = ReadBack();
    EXPECT_EQ(px[0], 0xFFFF0000u);                 // top row
    EXPECT_EQ(px[(H - 1) * W], 0xFF000000u);       // bottom row untouched
}

TEST_F(GLDeviceFixture, TriangleLandsWhereScreenCoordinatesSay)
{
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    SetScreenProjection();
    // A quad covering the top-left quarter only.
    const float w = W / 2.0f, h = H / 2.0f;
    const uint32_t green = 0xFF00FF00u;
    DrawTriangles({{0, 0, 0, green}, {w, 0, 0, green}, {0, h, 0, green},
                   {w, 0, 0, green}, {w, h, 0, green}, {0, h, 0, green}});
    std::vector<uint32_t> px = ReadBack();
    EXPECT_EQ(px[1 * W + 1], green);
    EXPECT_EQ(px[(H - 2) * W + (W - 2)], 0xFF000000u);
    EXPECT_EQ(px[(H / 2 - 1) * W + (W / 2 - 1)], green);
    EXPECT_EQ(px[(H / 2) * W + (W / 2)], 0xFF000000u);
}

TEST_F(GLDeviceFixture, CullModesFollowScreenWinding)
{
    SetScreenProjection();
    const uint32_t red = 0xFFFF0000u;
    // Clockwise on screen (y down): top-left, top-right, bottom-left.
    std::vector<V16> cw = {{0, 0, 0, red}, {float(W), 0, 0, red}, {0, float(H), 0, red}};
    struct Case { uint32_t cull; bool drawn; } cases[] = {
        {D3DCULL_NONE, true}, {D3DCULL_CW, false}, {D3DCULL_CCW, true}};
    for (const Case& c : cases) {
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        dev->SetRenderState(D3DRS_CULLMODE, c.cull);
        DrawTriangles(cw);
        std::vector<uint32_t> px = ReadBack();
        EXPECT_EQ(px[2 * W + 2] == red, c.drawn) << "cull " << c.cull;
    }
}

TEST_F(GLDeviceFixture, BlendingMatchesTheFactors)
{
    SetScreenProjection();
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    const uint32_t c = 0x80FF0000u;   // half-transparent red added onto blue
    DrawTriangles({{0, 0, 0, c}, {float(W), 0, 0, c}, {0, float(H), 0, c}});
    std::vector<uint32_t> px = ReadBack();
    const uint32_t p = px[1 * W + 1];
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 128, 1);
    EXPECT_EQ(p & 0xFF, 0xFFu);
}

TEST_F(GLDeviceFixture, TexturedQuadModulatesDiffuse)
{
    SetScreenProjection();
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    IDirect3DTexture9* tex = nullptr;
    ASSERT_EQ(dev->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex, nullptr), D3D_OK);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
    uint32_t* t = static_cast<uint32_t*>(lr.pBits);
    t[0] = 0xFFFF0000u; t[1] = 0xFF00FF00u;                  // top row: red, green
    uint32_t* t2 = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + lr.Pitch);
    t2[0] = 0xFF0000FFu; t2[1] = 0xFFFFFFFFu;                // bottom row: blue, white
    tex->UnlockRect(0);
    dev->SetTexture(0, tex);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    const float w = W, h = H;
    const uint32_t white = 0xFFFFFFFFu, halfGrey = 0xFF808080u;
    const V24 v[6] = {{0, 0, 0, white, 0, 0}, {w, 0, 0, white, 1, 0}, {0, h, 0, white, 0, 1},
                      {w, 0, 0, halfGrey, 1, 0}, {w, h, 0, halfGrey, 1, 1}, {0, h, 0, halfGrey, 0, 1}};
    DrawTexturedTriangles(v);
    std::vector<uint32_t> px = ReadBack();
    EXPECT_EQ(px[1 * W + 1], 0xFFFF0000u);               // top-left texel, white diffuse
    EXPECT_EQ(px[(H - 2) * W + 1], 0xFF0000FFu);         // bottom-left texel
    const uint32_t br = px[(H - 2) * W + (W - 2)];       // white texel times grey
    EXPECT_NEAR(static_cast<int>(br & 0xFF), 128, 1);
    dev->SetTexture(0, nullptr);
    tex->Release();
}

TEST_F(GLDeviceFixture, PresentSucceedsAndLostDeviceIsEmulated)
{
    EXPECT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    Port_D3D9_InjectDeviceLost(1);
    EXPECT_EQ(dev->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(dev->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = W;
    pp.BackBufferHeight = H;
    pp.Windowed = 1;
    pp.EnableAutoDepthStencil = 1;
    pp.AutoDepthStencilFormat = D3DFMT_D16;
    EXPECT_EQ(dev->Reset(&pp), D3D_OK);
    EXPECT_EQ(dev->TestCooperativeLevel(), D3D_OK);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030u, 1.0f, 0);
    EXPECT_EQ(ReadBack()[5], 0xFF102030u);
}

} // namespace
