// The render-state cache: conversions, deferred sends, blend modes and fog.
#include "GraphicsRecording.h"

#include <cstring>

#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Services.h"

namespace {

struct StateCacheTest : GraphicsRecordingTest {
    void SetUp() override
    {
        GraphicsRecordingTest::SetUp();
        ASSERT_TRUE(Init());
        g_StateCache.Apply();
        D3D9Rec_Log().clear();
    }
    // The values sent for one device state since the log was cleared.
    static std::vector<uint32_t> Sent(D3DRENDERSTATETYPE state)
    {
        std::vector<uint32_t> v;
        for (const SD3D9Call& c : D3D9Rec_Log())
            if (c.kind == D3D9CALL_SETRENDERSTATE && c.a == state) v.push_back(c.b);
        return v;
    }
};

TEST_F(StateCacheTest, ValuesAreConvertedWhenSent)
{
    struct Case { int id; uint32_t value; D3DRENDERSTATETYPE state; uint32_t sent; } cases[] = {
        {RS_SRCBLEND, 0, D3DRS_SRCBLEND, 1},   {RS_SRCBLEND, 18, D3DRS_SRCBLEND, 1},
        {RS_SRCBLEND, 17, D3DRS_SRCBLEND, 17}, {RS_ZFUNC, 9, D3DRS_ZFUNC, 8},
        {RS_ZFUNC, 0, D3DRS_ZFUNC, 8},         {RS_CULLMODE, 7, D3DRS_CULLMODE, D3DCULL_NONE},
        {RS_CULLMODE, 1, D3DRS_CULLMODE, D3DCULL_CW}, {RS_CULLMODE, 2, D3DRS_CULLMODE, D3DCULL_CCW},
        {RS_FILLMODE, 9, D3DRS_FILLMODE, 3},   {RS_COLORWRITEENABLE, 0x1F, D3DRS_COLORWRITEENABLE, 0xF},
        {RS_STENCILPASS, 9, D3DRS_STENCILPASS, 1}, {RS_FOGTABLEMODE, 7, D3DRS_FOGTABLEMODE, 3},
    };
    for (const Case& c : cases) {
        D3D9Rec_Log().clear();
        g_StateCache.SetState(c.id, c.value);
        g_StateCache.Apply();
        const std::vector<uint32_t> sent = Sent(c.state);
        ASSERT_EQ(sent.size(), 1u) << "id " << c.id << " value " << c.value;
        EXPECT_EQ(sent[0], c.sent) << "id " << c.id << " value " << c.value;
    }
}

TEST_F(StateCacheTest, SettingBackBeforeTheFlushSendsNothing)
{
    const uint32_t applied = g_StateCache.GetState(RS_SRCBLEND);
    g_StateCache.SetState(RS_SRCBLEND, 2);
    EXPECT_NE(g_StateCache.anyDirty, 0u);
    g_StateCache.SetState(RS_SRCBLEND, applied);
    EXPECT_EQ(g_StateCache.anyDirty, 0u);
    const uint32_t address = g_StateCache.GetSamplerState(3, 2);
    g_StateCache.SetSamplerState(3, 2, address ^ 1);
    g_StateCache.SetSamplerState(3, 2, address);
    Batch_Flush();
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_SETRENDERSTATE), 0);
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_SETSAMPLERSTATE), 0);
}

TEST_F(StateCacheTest, IdsWithoutADeviceStateAreNeverSent)
{
    for (int id : {0, 14, 19, 22}) g_StateCache.SetState(id, 5);
    g_StateCache.Apply();
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_SETRENDERSTATE), 0);
    g_StateCache.SetState(33, 1);    // out of range: ignored
    g_StateCache.SetState(-1, 1);
    EXPECT_EQ(g_StateCache.GetState(33), 0u);
}

TEST_F(StateCacheTest, BlendModesGiveTheirFactors)
{
    struct Case { int mode; uint32_t src, dest; } cases[] = {{1, 5, 2}, {2, 5, 4}, {3, 1, 4}, {0, 5, 6}, {9, 5, 6}};
    for (const Case& c : cases) {
        Graphics_SetBlendMode(c.mode);
        EXPECT_EQ(g_StateCache.GetState(RS_SRCBLEND), c.src) << c.mode;
        EXPECT_EQ(g_StateCache.GetState(RS_DESTBLEND), c.dest) << c.mode;
    }
}

TEST_F(StateCacheTest, SamplerKindsMapToFilterAndAddress)
{
    Graphics_SetTextureFiltering(false);
    Graphics_SetStageRepeat(2, true);
    g_StateCache.Apply();
    int points = 0, wraps = 0;
    for (const SD3D9Call& c : D3D9Rec_Log()) {
        if (c.kind != D3D9CALL_SETSAMPLERSTATE) continue;
        if ((c.b == D3DSAMP_MAGFILTER || c.b == D3DSAMP_MINFILTER) && c.c == D3DTEXF_POINT) ++points;
        if ((c.b == D3DSAMP_ADDRESSU || c.b == D3DSAMP_ADDRESSV) && c.c == D3DTADDRESS_WRAP && c.a == 2) ++wraps;
    }
    EXPECT_EQ(points, 16);
    EXPECT_EQ(wraps, 2);
    EXPECT_FALSE(Graphics_GetTextureRepeat());
    EXPECT_FALSE(Graphics_GetTextureFiltering());
}

TEST_F(StateCacheTest, SaveAndRestoreBringBackPendingValues)
{
    g_StateCache.SetState(RS_ALPHAREF, 40);
    g_StateCache.Save();
    g_StateCache.SetState(RS_ALPHAREF, 99);
    g_StateCache.SetSamplerState(1, 1, 1);
    g_StateCache.Restore();
    EXPECT_EQ(g_StateCache.GetState(RS_ALPHAREF), 40u);
    EXPECT_EQ(g_StateCache.GetSamplerState(1, 1), 0u);
}

float StateAsFloat(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

TEST_F(StateCacheTest, FogStartIsRescaledForOrthographicProjections)
{
    Projection_SetOrthographic(640, 480, 1.0f, 32000.0f);
    Graphics_SetFog(true, 0x0000FF, 1, 32000);
    EXPECT_EQ(g_StateCache.GetState(RS_FOGENABLE), 1u);
    EXPECT_EQ(g_StateCache.GetState(RS_FOGTABLEMODE), 3u);
    EXPECT_EQ(StateAsFloat(g_StateCache.GetState(RS_FOGSTART)), 0.0f);
    EXPECT_EQ(StateAsFloat(g_StateCache.GetState(RS_FOGEND)), 1.0f);
    EXPECT_EQ(g_StateCache.GetState(RS_FOGCOLOR), 0xFFFF0000u);   // red, as ARGB
}

TEST_F(StateCacheTest, FogWithoutFogCapsEndsDisabled)
{
    g_D3DCaps.RasterCaps = 0;
    Graphics_SetFog(true, 0, 0, 100);
    EXPECT_FALSE(g_FogEnable);
    EXPECT_EQ(g_StateCache.GetState(RS_FOGENABLE), 0u);
    g_D3DCaps.RasterCaps = D3DPRASTERCAPS_FOGVERTEX;
    Graphics_SetFog(true, 0, 0, 100);
    EXPECT_EQ(g_StateCache.GetState(RS_FOGVERTEXMODE), 3u);
    EXPECT_EQ(g_StateCache.GetState(RS_RANGEFOGENABLE), 1u);
}

} // namespace
