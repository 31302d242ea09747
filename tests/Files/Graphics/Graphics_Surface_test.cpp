// Surfaces: ids, creation and freeing, the surface stack with what it saves
// and restores, and drawing into a surface with exact read-back.
#include "GraphicsTestUtil.h"

#include "support/BuiltinTestUtil.h"

namespace surface_test {

struct SurfaceTest : GraphicsRecordingFixture {
    void SetUp() override
    {
        GraphicsRecordingFixture::SetUp();
        ASSERT_TRUE(Init());
        ASSERT_TRUE(Graphics_StartFrame());
    }
    void TearDown() override
    {
        g_SurfaceStackDepth = 0;
        Graphics_EndFrame(false);
        GraphicsRecordingFixture::TearDown();
    }
};

TEST_F(SurfaceTest, IdsCountUpAndAreNeverReused)
{
    EXPECT_EQ(Surface_Create(10, 10, -1), 0);
    EXPECT_EQ(Surface_Create(20, 5, -1), 1);
    EXPECT_EQ(Surface_GetWidth(1), 20);
    EXPECT_EQ(Surface_GetHeight(1), 5);
    EXPECT_EQ(Texture_GetWidth(Surface_GetTexture(1)), 20);   // a render target keeps its size
    Surface_Free(0, false);
    EXPECT_FALSE(Surface_Exists(0));
    EXPECT_EQ(Surface_GetWidth(0), -1);
    EXPECT_EQ(Surface_GetTexturePage(0), -1);
    EXPECT_EQ(Surface_Create(10, 10, -1), 2);
    Surface_FreeAll();
    EXPECT_FALSE(Surface_Exists(1));
    EXPECT_EQ(Surface_Create(10, 10, -1), 3);   // the counter is not reset
    // Re-creating under an id that has no record gives -1.
    EXPECT_EQ(Surface_Create(10, 10, 40), -1);
}

TEST_F(SurfaceTest, TheApplicationSurfaceSizeIsKeptAndAFailedCreationLeavesNothing)
{
    AppSurfaceId = 7;
    AppSurfaceWidth = 320;
    AppSurfaceHeight = 200;
    EXPECT_EQ(Surface_GetWidth(7), 320);   // before the surface exists
    g_NextSurfaceId = 7;
    EXPECT_EQ(Surface_Create(300, 100, -1), 7);
    EXPECT_EQ(AppSurfaceWidth, 300);
    Surface_Free(7, false);   // not without force
    EXPECT_TRUE(Surface_Exists(7));
    Port_D3D9_Faults().createTextureFailures = 1;
    EXPECT_FALSE(Surface_Resize(7, 50, 50));
    EXPECT_FALSE(Surface_Exists(7));
    EXPECT_EQ(AppSurfaceWidth, 1);
    EXPECT_EQ(AppSurfaceHeight, 1);
    Port_D3D9_Faults().createTextureFailures = 1;
    EXPECT_EQ(Surface_Create(8, 8, -1), -1);
    EXPECT_FALSE(Surface_Exists(8));
}

TEST_F(SurfaceTest, PushAndResetRestoreTheViewTruncatedAndTheAngleExactly)
{
    const int id = Surface_Create(32, 16, -1);
    g_ViewRectX = 10.7f;
    g_ViewRectY = -3.9f;
    g_ViewRectW = 100.5f;
    g_ViewRectH = 50.0f;
    g_ViewAngle = 33.3f;
    g_CustomProjection = true;
    Viewport_Set(1, 2, 300, 200);
    ASSERT_TRUE(Surface_PushTarget(0, id));
    EXPECT_EQ(g_SurfaceTargetIds[0], id);
    EXPECT_EQ(g_ViewportW, 32);
    EXPECT_EQ(g_ViewRectW, 32.0f);
    EXPECT_EQ(RenderTarget_GetDepth(), 1);
    EXPECT_EQ(Surface_GetStackDepth(), SURFACE_STACK_ENTRY);
    g_CustomProjection = false;
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(g_ViewRectX, 10.0f);
    EXPECT_EQ(g_ViewRectY, -3.0f);
    EXPECT_EQ(g_ViewRectW, 100.0f);
    EXPECT_EQ(g_ViewAngle, 33.3f);
    EXPECT_TRUE(g_CustomProjection);
    EXPECT_EQ(g_ViewportX, 1);
    EXPECT_EQ(g_ViewportW, 300);
    EXPECT_EQ(g_SurfaceTargetIds[0], -1);
    EXPECT_EQ(RenderTarget_GetDepth(), 0);
    // An empty stack: false, and no target.
    EXPECT_FALSE(Surface_ResetTarget());
    EXPECT_EQ(g_SurfaceTargetIds[0], -1);
}

TEST_F(SurfaceTest, PushingTheCurrentTargetSavesNothing)
{
    const int a = Surface_Create(8, 8, -1);
    const int b = Surface_Create(8, 8, -1);
    ASSERT_TRUE(Surface_PushTarget(0, a));
    ASSERT_TRUE(Surface_PushTarget(0, b));
    ASSERT_TRUE(Surface_PushTarget(0, b));
    EXPECT_EQ(Surface_GetStackDepth(), 2 * SURFACE_STACK_ENTRY);
    ASSERT_TRUE(Surface_ResetTarget());   // pops b's level
    EXPECT_EQ(g_SurfaceTargetIds[0], a);
    // Bad pushes change nothing.
    EXPECT_FALSE(Surface_PushTarget(4, a));
    EXPECT_FALSE(Surface_PushTarget(0, 99));
    // Freeing the surface that is the target pops it first.
    Surface_Free(a, false);
    EXPECT_EQ(Surface_GetStackDepth(), 0);
    EXPECT_EQ(g_SurfaceTargetIds[0], -1);
    EXPECT_EQ(RenderTarget_GetDepth(), 0);
}

TEST_F(SurfaceTest, ANinthLevelShowsTheStackFullMessage)
{
    int ids[9];
    for (int& id : ids) id = Surface_Create(4, 4, -1);
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(Surface_PushTarget(0, ids[i])) << i;
    const SeenReport seen = ReportSeenDuring([&] { EXPECT_FALSE(Surface_PushTarget(0, ids[8])); });
    EXPECT_EQ(seen.text,
              "surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
    EXPECT_FALSE(seen.fatal);
    EXPECT_EQ(RenderTarget_GetDepth(), 8);
    EXPECT_EQ(Surface_GetStackDepth(), 9 * SURFACE_STACK_ENTRY);   // the refused entry stays
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(Surface_ResetTarget());
    EXPECT_FALSE(Surface_ResetTarget());   // no device level left to pop
}

TEST_F(SurfaceTest, AResetDuringTheGUIEventsRestoresTheGUIViewport)
{
    const int id = Surface_Create(16, 16, -1);
    Viewport_Set(5, 5, 50, 50);
    g_GuiPassActive = true;
    ASSERT_TRUE(Surface_PushTarget(0, id));
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(g_ViewportX, 0);
    EXPECT_EQ(g_ViewportW, g_BackBufferWidth);
    g_GuiPassActive = false;
}

TEST_F(SurfaceTest, DrawingUnknownSurfacesAndEmptyStretches)
{
    const int id = Surface_Create(16, 16, -1);
    Batch_Flush();
    const uint32_t before = g_BatchChunk ? g_BatchChunk->used : 0;
    EXPECT_TRUE(Surface_DrawStretched(id, 0, 0, 0, 10, 0xFFFFFF, 1));
    EXPECT_EQ(g_BatchChunk ? g_BatchChunk->used : 0, before);
    EXPECT_FALSE(Surface_Draw(42, 0, 0));
    EXPECT_FALSE(Surface_DrawExt(42, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    const SeenReport seen = ReportSeenDuring([] { EXPECT_FALSE(Draw_SurfacePartExt(42, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1)); });
    EXPECT_TRUE(seen.Contains("Trying to use non-existing surface.")) << seen.text;
    EXPECT_FALSE(seen.fatal);
    EXPECT_TRUE(Surface_DrawGeneral(id, 0, 0, 4, 4, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1));
    EXPECT_TRUE(Surface_DrawTiled(id, 0, 0, 1, 1, false, false, 0, 0, 16, 16, 0xFFFFFF, 1));
    Batch_Flush();
}

// ---- On the software rasteriser ------------------------------------------------------------

using SurfacePixelTest = GraphicsPixelFixture;

TEST_F(SurfacePixelTest, WhatIsDrawnOntoASurfaceReadsBackExactly)
{
    std::vector<uint32_t> texels(4);
    for (int i = 0; i < 4; ++i) texels[i] = 0xFF000000u | static_cast<uint32_t>(0x102030 * (i + 1));
    const int page = MakePage(2, 2, texels);
    const int id = Surface_Create(16, 8, -1);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(Surface_PushTarget(0, id));
    Graphics_ClearTarget(0x80FF0000u, 1.0f, 0, 1);   // 0xAABBGGRR: half-transparent blue
    TexPage_Draw(page, 3, 2);
    TexPage_DrawExt(page, 0, 0, 14, 6, 1, 1, 0, 0xFFFFFF, 1);
    ASSERT_TRUE(Surface_ResetTarget());

    uint32_t* px = Texture_ReadPixels(Surface_GetTexture(id), 0, 0, 16, 8);
    ASSERT_NE(px, nullptr);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            uint32_t want = 0x800000FFu;
            if (x >= 3 && x < 5 && y >= 2 && y < 4) want = texels[(y - 2) * 2 + (x - 3)];
            if (x >= 14 && y >= 6) want = texels[(y - 6) * 2 + (x - 14)];
            EXPECT_EQ(px[y * 16 + x], want) << x << "," << y;
        }
    MemoryManager_Free(px);
    // A part read is clipped to the surface and cleared beyond it.
    px = Texture_ReadPixels(Surface_GetTexture(id), 14, 6, 4, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[0], texels[0]);
    EXPECT_EQ(px[1 * 4 + 1], texels[3]);
    EXPECT_EQ(px[2], 0u);
    MemoryManager_Free(px);

    // The surface drawn onto the back buffer shows what was drawn into it.
    Graphics_SetBlendMode(0);
    g_StateCache.SetState(RS_ALPHABLENDENABLE, 0);
    ASSERT_TRUE(Surface_Draw(id, 20, 30));
    const std::vector<uint32_t> back = BackBuffer();
    EXPECT_EQ(At(back, 23, 32), texels[0]);
    EXPECT_EQ(At(back, 35, 37), texels[3]);
    EXPECT_EQ(At(back, 20, 30), 0x800000FFu);
    EXPECT_EQ(At(back, 19, 30), 0xFF000000u);
}

} // namespace surface_test
