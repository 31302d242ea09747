// The vertex batch: runs, draw calls, deferred states and chunk reuse.
#include "GraphicsRecording.h"

#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"

namespace {

struct BatchTest : GraphicsRecordingTest {
    SD3DTexture* page = nullptr;
    void SetUp() override
    {
        GraphicsRecordingTest::SetUp();
        ASSERT_TRUE(Init());
        const uint32_t pixels[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        page = TexPage_GetTexture(TexPage_CreateFromPixels(2, 2, pixels, sizeof pixels));
        ASSERT_TRUE(Graphics_StartFrame());
        Batch_Flush();
        D3D9Rec_Log().clear();
        g_BatchDrawCalls = 0;
    }
    void TearDown() override
    {
        Graphics_EndFrame(false);
        GraphicsRecordingTest::TearDown();
    }
    static const SD3D9Call* LastDraw()
    {
        const SD3D9Call* d = nullptr;
        for (const SD3D9Call& c : D3D9Rec_Log())
            if (c.kind == D3D9CALL_DRAWPRIMITIVE) d = &c;
        return d;
    }
};

TEST_F(BatchTest, SameTextureTriangleListsMergeIntoOneDraw)
{
    Batch_AllocVertices(D3DPT_TRIANGLELIST, page, 24, 6);
    Batch_AllocVertices(D3DPT_TRIANGLELIST, page, 24, 6);
    Batch_Flush();
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_DRAWPRIMITIVE), 1);
    ASSERT_NE(LastDraw(), nullptr);
    EXPECT_EQ(LastDraw()->c, 4u);   // 12 vertices, 4 triangles
    EXPECT_EQ(g_BatchDrawCalls, 1);
}

TEST_F(BatchTest, StripsAndFormatCodesAreNeverExtended)
{
    Batch_AllocVertices(D3DPT_TRIANGLESTRIP, page, 24, 4);
    Batch_AllocVertices(D3DPT_TRIANGLESTRIP, page, 24, 4);
    Batch_Flush();
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_DRAWPRIMITIVE), 2);
    D3D9Rec_Log().clear();
    Batch_AllocVertices(D3DPT_TRIANGLELIST, page, FVF_TEXTURED, 3);
    Batch_AllocVertices(D3DPT_TRIANGLELIST, page, FVF_TEXTURED, 3);
    Batch_Flush();
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_DRAWPRIMITIVE), 2);
}

TEST_F(BatchTest, TextureOrTypeChangeSplitsTheRun)
{
    Batch_AllocVertices(D3DPT_TRIANGLELIST, page, 24, 3);
    Batch_AllocVertices(D3DPT_TRIANGLELIST, nullptr, 24, 3);
    Batch_AllocVertices(D3DPT_LINELIST, nullptr, 24, 2);
    Batch_Flush();
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_DRAWPRIMITIVE), 3);
}

TEST_F(BatchTest, StateChangeSplitsAndReachesTheDeviceAfterTheFirstDraw)
{
    Batch_AllocVertices(D3DPT_TRIANGLELIST, page, 24, 3);
    Graphics_SetBlendMode(1);
    Batch_AllocVertices(D3DPT_TRIANGLELIST, page, 24, 3);
    Batch_Flush();
    const auto& log = D3D9Rec_Log();
    std::vector<ED3D9Call> order;
    for (const SD3D9Call& c : log)
        if (c.kind == D3D9CALL_DRAWPRIMITIVE || (c.kind == D3D9CALL_SETRENDERSTATE && c.a == D3DRS_DESTBLEND))
            order.push_back(c.kind);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], D3D9CALL_DRAWPRIMITIVE);
    EXPECT_EQ(order[1], D3D9CALL_SETRENDERSTATE);
    EXPECT_EQ(order[2], D3D9CALL_DRAWPRIMITIVE);
}

TEST_F(BatchTest, LargeRequestGetsAChunkOfExactlyItsSize)
{
    Batch_AllocVertices(D3DPT_TRIANGLELIST, page, 24, 20000);
    ASSERT_EQ(D3D9Rec_Count(D3D9CALL_CREATEVERTEXBUFFER), 1);
    for (const SD3D9Call& c : D3D9Rec_Log())
        if (c.kind == D3D9CALL_CREATEVERTEXBUFFER) {
            EXPECT_EQ(c.a, 20000u * 24u);
            EXPECT_EQ(c.b, static_cast<uint32_t>(D3DUSAGE_DYNAMIC));
            EXPECT_EQ(c.d, static_cast<uint32_t>(D3DPOOL_SYSTEMMEM));
        }
    EXPECT_EQ(g_BatchChunk->capacity, 20000u);
}

TEST_F(BatchTest, PrimitiveCountsFollowTheType)
{
    Batch_AllocVertices(D3DPT_TRIANGLELIST, page, 24, 2);   // too few: nothing drawn
    Batch_Flush();
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_DRAWPRIMITIVE), 0);
    Batch_AllocVertices(D3DPT_POINTLIST, nullptr, 16, 1);
    Batch_Flush();
    ASSERT_EQ(D3D9Rec_Count(D3D9CALL_DRAWPRIMITIVE), 1);
    EXPECT_EQ(LastDraw()->c, 1u);
    Batch_AllocVertices(D3DPT_TRIANGLEFAN, nullptr, 16, 5);
    Batch_Flush();
    EXPECT_EQ(LastDraw()->c, 3u);
}

TEST_F(BatchTest, RunsOfAFrameShareAChunkWithNoOverwriteLocks)
{
    Batch_AllocVertices(D3DPT_TRIANGLELIST, page, 24, 3);
    Batch_AllocVertices(D3DPT_TRIANGLELIST, nullptr, 24, 3);
    Batch_Flush();
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_CREATEVERTEXBUFFER), 1);
    std::vector<uint32_t> lockFlags;
    for (const SD3D9Call& c : D3D9Rec_Log())
        if (c.kind == D3D9CALL_VBLOCK) lockFlags.push_back(c.c);
    ASSERT_EQ(lockFlags.size(), 2u);
    EXPECT_EQ(lockFlags[0], static_cast<uint32_t>(D3DLOCK_DISCARD));
    EXPECT_EQ(lockFlags[1], static_cast<uint32_t>(D3DLOCK_NOOVERWRITE));
    // The second run starts where the first ended.
    std::vector<uint32_t> offsets;
    for (const SD3D9Call& c : D3D9Rec_Log())
        if (c.kind == D3D9CALL_SETSTREAMSOURCE) offsets.push_back(c.a);
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_EQ(offsets[1], 3u * 24u);
}

TEST_F(BatchTest, ChunkRestsFiveFramesBeforeReuse)
{
    const void* first = nullptr;
    for (int frame = 0; frame < 6; ++frame) {
        D3D9Rec_Log().clear();
        Batch_AllocVertices(D3DPT_TRIANGLELIST, page, 24, 3);
        const void* locked = nullptr;
        for (const SD3D9Call& c : D3D9Rec_Log())
            if (c.kind == D3D9CALL_VBLOCK) locked = c.p;
        if (frame == 0) first = locked;
        if (frame > 0 && frame < 5) {
            EXPECT_NE(locked, first) << "frame " << frame;
        }
        if (frame == 5) {
            EXPECT_EQ(locked, first);
        }
        Graphics_EndFrame(false);
        Graphics_StartFrame();
    }
    EXPECT_EQ(g_BatchBuffersCreated, 5);
}

TEST_F(BatchTest, UnallocTakesBackVertices)
{
    Batch_AllocVertices(D3DPT_TRIANGLELIST, page, 24, 6);
    Batch_UnallocVertices(3);
    Batch_Flush();
    ASSERT_NE(LastDraw(), nullptr);
    EXPECT_EQ(LastDraw()->c, 1u);
}

TEST_F(BatchTest, VertexSizesFromFormats)
{
    EXPECT_EQ(Vertex_SizeFromFVF(FVF_COLOURED), 16u);
    EXPECT_EQ(Vertex_SizeFromFVF(FVF_TEXTURED), 24u);
    EXPECT_EQ(Vertex_SizeFromFVF(FVF_LIT), 36u);
    EXPECT_EQ(Vertex_SizeFromFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE), 20u);
}

TEST_F(BatchTest, ManualClearsEndTheChunkAtEachFlushAndShrinkChunks)
{
    g_ManualClearChunks = true;
    Batch_AllocVertices(D3DPT_TRIANGLELIST, page, 24, 3);
    Batch_Flush();
    Batch_AllocVertices(D3DPT_TRIANGLELIST, page, 24, 3);
    Batch_Flush();
    EXPECT_EQ(g_BatchBuffersCreated, 2);
    Graphics_EndFrame(false);
    EXPECT_EQ(g_BatchMinChunkSize, 4096u);
    Graphics_StartFrame();
}

} // namespace
