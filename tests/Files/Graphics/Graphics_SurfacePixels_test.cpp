// The buffer surface copies on the software rasteriser: a surface's pixels
// copied into a buffer by buffer_get_surface, and a buffer's bytes written
// into a surface by buffer_set_surface, both checked byte for byte.
#include "GraphicsTestUtil.h"

#include "Files/Buffer/Buffer_Main.h"
#include "Files/Function/Function_Buffer.h"

namespace surfacepixels_test {

struct SurfacePixelsTest : GraphicsPixelFixture {
    void SetUp() override
    {
        GraphicsPixelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RegisterBufferFunctions();
    }
    void TearDown() override
    {
        Buffer_DeleteAll();
        GraphicsPixelFixture::TearDown();
    }
    static std::vector<uint8_t> Bytes(int32_t buffer)
    {
        IBuffer* b = Buffer_Get(buffer);
        return std::vector<uint8_t>(b->Data(), b->Data() + b->Size());
    }
    // The surface's pixels as bytes, read straight from its texture.
    static std::vector<uint8_t> SurfaceBytes(int id, int w, int h)
    {
        uint32_t* px = Texture_ReadPixels(Surface_GetTexture(id), 0, 0, w, h);
        std::vector<uint8_t> out;
        if (px == nullptr) return out;
        const auto* p = reinterpret_cast<const uint8_t*>(px);
        out.assign(p, p + size_t(w) * h * 4);
        MemoryManager_Free(px);
        return out;
    }
    BuiltinTableScope scope;
};

TEST_F(SurfacePixelsTest, GetSurfaceCopiesTheDrawnPixelsRowByRow)
{
    // A 3 x 2 surface: cleared to half-transparent blue, with one opaque
    // texel drawn at (1, 1).
    const std::vector<uint32_t> texel{0xFF102030u};
    const int page = MakePage(1, 1, texel);
    const int id = Surface_Create(3, 2, -1);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(Surface_PushTarget(0, id));
    Graphics_ClearTarget(0x80FF0000u, 1.0f, 0, 1);   // 0xAABBGGRR
    TexPage_Draw(page, 1, 1);
    ASSERT_TRUE(Surface_ResetTarget());

    const uint8_t blue[4] = {0xFF, 0x00, 0x00, 0x80};   // blue, green, red, alpha
    const uint8_t drawn[4] = {0x30, 0x20, 0x10, 0xFF};
    // Rows packed at offset 0, then at offset 2 with a gap (modulo) of 4.
    const int32_t packed = Buffer_Create(24, 0 /*fixed*/, 1);
    const int32_t spaced = Buffer_Create(2 + 12 + 4 + 12, 0, 1);
    TestValue r;
    CallBuiltin("buffer_get_surface", r, {packed, id, 0, 0, 0});
    CallBuiltin("buffer_get_surface", r, {spaced, id, 0, 2, 4});
    std::vector<uint8_t> want;
    for (int i = 0; i < 6; ++i) want.insert(want.end(), i == 4 ? drawn : blue, (i == 4 ? drawn : blue) + 4);
    EXPECT_EQ(Bytes(packed), want);
    std::vector<uint8_t> wantSpaced(2, 0);
    wantSpaced.insert(wantSpaced.end(), want.begin(), want.begin() + 12);
    wantSpaced.insert(wantSpaced.end(), 4, 0);
    wantSpaced.insert(wantSpaced.end(), want.begin() + 12, want.end());
    EXPECT_EQ(Bytes(spaced), wantSpaced);

    // A buffer one byte too small for the rows is left alone.
    const int32_t small = Buffer_Create(23, 0, 1);
    CallBuiltin("buffer_get_surface", r, {small, id, 0, 0, 0});
    EXPECT_EQ(Bytes(small), std::vector<uint8_t>(23, 0));
}

TEST_F(SurfacePixelsTest, SetSurfaceReplacesThePixelsAndTheSurfaceDrawsThem)
{
    const int id = Surface_Create(4, 3, -1);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(Surface_PushTarget(0, id));
    Graphics_ClearTarget(0xFF00FF00u, 1.0f, 0, 1);   // opaque green
    ASSERT_TRUE(Surface_ResetTarget());
    // Drawn once, so its texture already holds the green.
    Graphics_SetBlendMode(0);
    g_StateCache.SetState(RS_ALPHABLENDENABLE, 0);
    ASSERT_TRUE(Surface_Draw(id, 10, 20));
    ASSERT_EQ(At(BackBuffer(), 13, 22), 0xFF00FF00u);

    // Every byte different, taken from offset 5 of the buffer.
    const int32_t buffer = Buffer_Create(5 + 4 * 3 * 4, 0, 1);
    std::vector<uint8_t> pixels(4 * 3 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(7 + i * 5);
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0xFF;   // opaque, to check the drawn surface
    pixels[3] = 0x40;                                                   // one pixel not opaque
    std::memcpy(Buffer_Get(buffer)->Data() + 5, pixels.data(), pixels.size());
    TestValue r;
    CallBuiltin("buffer_set_surface", r, {buffer, id, 0, 5, 0});
    EXPECT_EQ(SurfaceBytes(id, 4, 3), pixels);

    // Read back through the buffer as well.
    const int32_t back = Buffer_Create(48, 0, 1);
    CallBuiltin("buffer_get_surface", r, {back, id, 0, 0, 0});
    EXPECT_EQ(Bytes(back), pixels);

    // The surface drawn again shows the new pixels.
    ASSERT_TRUE(Surface_Draw(id, 10, 20));
    const std::vector<uint32_t> screen = BackBuffer();
    uint32_t word = 0;
    std::memcpy(&word, pixels.data() + (2 * 4 + 3) * 4, 4);
    EXPECT_EQ(At(screen, 13, 22), word);

    // A range that runs past the buffer's end changes nothing.
    const std::vector<uint8_t> before = SurfaceBytes(id, 4, 3);
    const int32_t short_ = Buffer_Create(47, 0, 1);
    CallBuiltin("buffer_set_surface", r, {short_, id, 0, 0, 0});
    CallBuiltin("buffer_set_surface", r, {buffer, id, 0, 6, 0});
    EXPECT_EQ(SurfaceBytes(id, 4, 3), before);
}

}   // namespace surfacepixels_test
