// Frame drawing: the order of device calls through a frame, clears, and real
// pixels on the software rasteriser.
#include "GraphicsRecording.h"

#include <cstring>

#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Port/D3D9/D3D9_Test.h"
#include "support/Requirement.h"

namespace {

using FrameTest = GraphicsRecordingTest;

TEST_F(FrameTest, FrameCallsReachTheDeviceInOrder)
{
    ASSERT_TRUE(Init());
    D3D9Rec_Log().clear();
    ASSERT_TRUE(Graphics_StartFrame());
    Graphics_ClearTarget(0xFF0000FFu, 1.0f, 0, 3);
    Batch_AllocVertices(D3DPT_TRIANGLELIST, nullptr, 16, 3);
    Graphics_DrawFrame();
    ASSERT_TRUE(Graphics_EndFrame(true));
    std::vector<ED3D9Call> order;
    for (const SD3D9Call& c : D3D9Rec_Log())
        if (c.kind == D3D9CALL_TESTCOOPERATIVE || c.kind == D3D9CALL_BEGINSCENE || c.kind == D3D9CALL_CLEAR ||
            c.kind == D3D9CALL_DRAWPRIMITIVE || c.kind == D3D9CALL_ENDSCENE || c.kind == D3D9CALL_PRESENT)
            order.push_back(c.kind);
    const std::vector<ED3D9Call> expected = {D3D9CALL_TESTCOOPERATIVE, D3D9CALL_BEGINSCENE, D3D9CALL_CLEAR,
                                             D3D9CALL_DRAWPRIMITIVE, D3D9CALL_ENDSCENE, D3D9CALL_PRESENT};
    EXPECT_EQ(order, expected);
    for (const SD3D9Call& c : D3D9Rec_Log())
        if (c.kind == D3D9CALL_CLEAR) {
            EXPECT_EQ(c.b, 0xFFFF0000u);   // 0xAABBGGRR red as ARGB
            EXPECT_EQ(c.a, static_cast<uint32_t>(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER));
            EXPECT_EQ(c.f, 1.0f);
        }
}

TEST_F(FrameTest, ClearsOutsideAFrameOrWithoutFlagsDoNothing)
{
    ASSERT_TRUE(Init());
    D3D9Rec_Log().clear();
    Graphics_ClearTarget(0xFFFFFFFFu, 0.5f, 0, 1);
    Graphics_StartFrame();
    Graphics_ClearTarget(0xFFFFFFFFu, 0.5f, 0, 0);
    Graphics_EndFrame(false);
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_CLEAR), 0);
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_PRESENT), 0);
}

TEST_F(FrameTest, ManualClearDrawsAQuadInsteadOfClearing)
{
    ASSERT_TRUE(Init());
    g_ManualClearQuads = true;
    Graphics_StartFrame();
    D3D9Rec_Log().clear();
    Graphics_ClearTarget(0xFF00FF00u, 0.25f, 0, 1);
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_CLEAR), 0);
    ASSERT_EQ(D3D9Rec_Count(D3D9CALL_DRAWPRIMITIVE), 1);
    for (const SD3D9Call& c : D3D9Rec_Log())
        if (c.kind == D3D9CALL_DRAWPRIMITIVE) {
            EXPECT_EQ(c.a, static_cast<uint32_t>(D3DPT_TRIANGLESTRIP));
            EXPECT_EQ(c.c, 2u);
        }
    // The states the clear changed come back.
    EXPECT_EQ(g_StateCache.GetState(RS_ALPHABLENDENABLE), 1u);
    Graphics_EndFrame(false);
}

TEST_F(FrameTest, NoDeviceNoFrame)
{
    EXPECT_FALSE(Graphics_StartFrame());
    EXPECT_FALSE(Graphics_EndFrame(true));
}

TEST_F(FrameTest, GUITransformWithMaximiseCentresOnTheBackBuffer)
{
    ASSERT_TRUE(Init());
    g_GuiLayer.maximise = 1;
    g_GuiLayer.scaleX = 2.0f;
    g_GuiLayer.scaleY = 3.0f;
    float m[16], inv[16];
    double sx, sy, ox, oy;
    GUI_ComputeTransform(m, inv, &sx, &sy, &ox, &oy);
    EXPECT_EQ(ox, -320.0);
    EXPECT_EQ(oy, -240.0);
    EXPECT_EQ(m[0], 2.0f);
    EXPECT_EQ(m[5], 3.0f);
    EXPECT_EQ(inv[12], 0.0f);
    g_GuiLayer.maximise = 0;
    g_GuiLayer.scaleX = g_GuiLayer.scaleY = 1.0f;
}

// ---- On the software rasteriser --------------------------------------------------------

struct FramePixelTest : ::testing::Test {
    HWND window = nullptr;
    void SetUp() override
    {
        Port_D3D9_SetBackend(PORT_D3D9_OPENGL);
        Port_D3D9_Faults() = SPortD3D9Faults{};
        g_WindowClientWidth = 64;
        g_WindowClientHeight = 48;
        window = Port_D3D9_CreateTestWindow(64, 48);
        if (!window) REQUIREMENT_MISSING("no window can be made here");
        ASSERT_TRUE(GR_D3D_Init(window, 64, 48, 0));
    }
    void TearDown() override
    {
        Graphics_Shutdown();
        Port_D3D9_DestroyTestWindow(window);
        g_MainWindow = nullptr;   // the device start took the test window as the main one
        g_WindowClientWidth = 640;
        g_WindowClientHeight = 480;
    }
    static uint32_t Pixel(int x, int y)
    {
        IDirect3DSurface9* bb = nullptr;
        IDirect3DSurface9* sys = nullptr;
        g_pD3DDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &bb);
        g_pD3DDevice->CreateOffscreenPlainSurface(64, 48, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &sys, nullptr);
        g_pD3DDevice->GetRenderTargetData(bb, sys);
        D3DLOCKED_RECT lr;
        sys->LockRect(&lr, nullptr, 0);
        const uint32_t p = *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch + x * 4);
        sys->UnlockRect();
        sys->Release();
        bb->Release();
        return p;
    }
};

TEST_F(FramePixelTest, ClearedColourReadsBack)
{
    ASSERT_TRUE(Graphics_StartFrame());
    Graphics_ClearTarget(0xFF336699u, 1.0f, 0, 1);   // 0xAABBGGRR
    ASSERT_TRUE(Graphics_EndFrame(true));
    EXPECT_EQ(Pixel(0, 0), 0xFF996633u);
    EXPECT_EQ(Pixel(63, 47), 0xFF996633u);
}

TEST_F(FramePixelTest, BatchedQuadsDrawWithTheWhitePage)
{
    ASSERT_TRUE(Graphics_StartFrame());
    Graphics_ClearTarget(0xFF000000u, 1.0f, 0, 1);
    struct V24 { float x, y, z; uint32_t c; float u, v; };
    const uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;
    auto quad = [&](float x0, float y0, float x1, float y1, uint32_t c) {
        V24* v = static_cast<V24*>(Batch_AllocVertices(D3DPT_TRIANGLELIST, g_WhiteTexture, 24, 6));
        v[0] = {x0, y0, 0, c, 0, 0}; v[1] = {x1, y0, 0, c, 1, 0}; v[2] = {x0, y1, 0, c, 0, 1};
        v[3] = {x1, y0, 0, c, 1, 0}; v[4] = {x1, y1, 0, c, 1, 1}; v[5] = {x0, y1, 0, c, 0, 1};
    };
    quad(0, 0, 32, 24, red);
    quad(32, 24, 64, 48, blue);
    g_BatchDrawCalls = 0;
    Batch_Flush();
    EXPECT_EQ(g_BatchDrawCalls, 1);
    EXPECT_EQ(Pixel(1, 1), red);
    EXPECT_EQ(Pixel(62, 46), blue);
    EXPECT_EQ(Pixel(62, 1), 0xFF000000u);
    Graphics_EndFrame(true);
}

} // namespace
