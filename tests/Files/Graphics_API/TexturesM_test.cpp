// GPU textures and render targets: sizes, creation calls and failures, "RAW "
// blocks and image files, binding with resolves, and the render-target stack.
#include "Files/Graphics/GraphicsTestUtil.h"

#include "support/ImageEncode.h"

namespace textures_test {

using TextureTest = GraphicsRecordingFixture;

TEST_F(TextureTest, OrdinaryTexturesArePowersOfTwoAndTargetsKeepTheirSize)
{
    ASSERT_TRUE(Init());
    SD3DTexture* t = Texture_Create(100, 60, 1, 0, TEXFMT_A8R8G8B8);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Texture_GetWidth(t), 128);
    EXPECT_EQ(Texture_GetHeight(t), 64);
    EXPECT_EQ(t->flags, static_cast<uint32_t>(TEXFLAG_MANAGED_POOL));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(t->cpuPixels) % 16, 0u);
    EXPECT_EQ(g_TextureList, t);   // new textures go to the head of the list

    D3D9Rec_Log().clear();
    SD3DTexture* rt = Texture_Create(100, 60, 1, TEXCREATE_RENDER_TARGET, TEXFMT_A8R8G8B8);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(Texture_GetWidth(rt), 100);
    EXPECT_EQ(Texture_GetHeight(rt), 60);
    EXPECT_EQ(rt->flags, static_cast<uint32_t>(TEXFLAG_DEFAULT_POOL));
    EXPECT_NE(rt->surface, nullptr);
    EXPECT_NE(rt->depthStencil, nullptr);
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_CREATETEXTURE), 1);
    // Single-sampled: drawn straight into its texture's level.
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_CREATERENDERTARGET), 0);
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_CREATEDEPTHSTENCIL), 1);
    IDirect3DSurface9* level = nullptr;
    ASSERT_EQ(rt->texture->GetSurfaceLevel(0, &level), D3D_OK);
    EXPECT_EQ(level, rt->surface);
    level->Release();
    Texture_Free(rt);
    // Multisampled: a surface of its own.
    g_RequestedMultisample = 4;
    D3D9Rec_Log().clear();
    rt = Texture_Create(100, 60, 1, TEXCREATE_RENDER_TARGET, TEXFMT_A8R8G8B8);
    g_RequestedMultisample = 0;
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_CREATERENDERTARGET), 1);
    ASSERT_EQ(rt->texture->GetSurfaceLevel(0, &level), D3D_OK);
    EXPECT_NE(level, rt->surface);
    level->Release();
    Texture_Free(rt);
    Texture_Free(t);
    EXPECT_NE(g_TextureList, t);
}

TEST_F(TextureTest, TheLargestTextureSizeLimitsOrdinaryTextures)
{
    D3D9Rec_Caps().MaxTextureWidth = 64;
    D3D9Rec_Caps().MaxTextureHeight = 256;
    ASSERT_TRUE(Init());
    EXPECT_EQ(Graphics_GetMaxTextureSize(), 64);
    SD3DTexture* t = Texture_Create(100, 10, 1, 0, TEXFMT_A8R8G8B8);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Texture_GetWidth(t), 64);
    EXPECT_EQ(Texture_GetHeight(t), 16);
    Texture_Free(t);
    // Both caps 0: 8192.
    g_D3DCaps.MaxTextureWidth = 0;
    EXPECT_EQ(Graphics_GetMaxTextureSize(), 8192);
}

TEST_F(TextureTest, AFailedCreationIsLoggedAndLeavesNothing)
{
    const std::string log = ::testing::TempDir() + "textures_create.log";
    std::remove(log.c_str());
    char* saved = g_DebugOutputFileName;
    g_DebugOutputFileName = const_cast<char*>(log.c_str());
    ASSERT_TRUE(Init());
    SD3DTexture* head = g_TextureList;
    Port_D3D9_Faults().createTextureFailures = 1;
    EXPECT_EQ(Texture_Create(16, 16, 1, 0, TEXFMT_A8R8G8B8), nullptr);
    EXPECT_EQ(g_TextureList, head);
    g_DebugOutputFileName = saved;
    FILE* f = std::fopen(log.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char text[4096] = {};
    std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    EXPECT_NE(std::strstr(text, "CreateTexture failed - 8876017c\n"), nullptr) << text;
    std::remove(log.c_str());
}

TEST_F(TextureTest, RawBlocksBecomeTextures)
{
    ASSERT_TRUE(Init());
    auto raw = [](uint32_t w, uint32_t h, uint32_t kind, std::vector<uint8_t> pixels) {
        std::vector<uint8_t> b = {'R', 'A', 'W', ' '};
        for (uint32_t v : {w, h, kind})
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        b.insert(b.end(), pixels.begin(), pixels.end());
        return b;
    };
    STextureInfo info{};
    // Kind 0: bytes R, G, B, A become the device's B, G, R, A.
    std::vector<uint8_t> block = raw(2, 1, 0, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88});
    SD3DTexture* t = Texture_CreateFromImageData(block.data(), block.size(), &info, TEXFMT_A8R8G8B8);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(info.width, 2);
    EXPECT_EQ(info.bitsPerPixel, 32);
    EXPECT_EQ(info.formatCode, TEXFMT_A8R8G8B8);
    EXPECT_EQ(info.resourceType, -1);
    const uint32_t* cpu = reinterpret_cast<const uint32_t*>(t->cpuPixels);
    EXPECT_EQ(cpu[0], 0x44112233u);
    EXPECT_EQ(cpu[1], 0x88556677u);
    EXPECT_EQ(block[16], 0x11);   // the caller's data are left as they were
    Texture_Free(t);
    // Kind 1: the four 4-bit fields of each 16-bit pixel in reverse order.
    block = raw(1, 1, 1, {0x34, 0x12});
    t = Texture_CreateFromImageData(block.data(), block.size(), &info, TEXFMT_A8R8G8B8);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(info.formatCode, TEXFMT_A4R4G4B4);
    EXPECT_EQ(info.bitsPerPixel, 16);
    EXPECT_EQ(*reinterpret_cast<const uint16_t*>(t->cpuPixels), 0x4321u);
    Texture_Free(t);
    // Kind 2, and a block shorter than its pixels: no texture.
    block = raw(1, 1, 2, {0, 0, 0, 0});
    EXPECT_EQ(Texture_CreateFromImageData(block.data(), block.size(), &info, TEXFMT_A8R8G8B8), nullptr);
    block = raw(4, 4, 0, {0, 0, 0, 0});
    EXPECT_EQ(Texture_CreateFromImageData(block.data(), block.size(), &info, TEXFMT_A8R8G8B8), nullptr);
}

TEST_F(TextureTest, ImageFilesKeepTheirSizeAndFailedOnesGiveAnEmptyWrapper)
{
    ASSERT_TRUE(Init());
    std::vector<uint32_t> argb(100 * 60, 0xFF102030u);
    const std::vector<uint8_t> png = testimage::PngFromARGB(100, 60, argb.data());
    STextureInfo info{};
    SD3DTexture* t = Texture_CreateFromImageData(png.data(), png.size(), &info, TEXFMT_FROM_FILE);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->texture, nullptr);
    EXPECT_EQ(info.width, 100);
    EXPECT_EQ(info.height, 60);
    EXPECT_EQ(info.fileFormat, TEXFILE_PNG);
    EXPECT_EQ(info.resourceType, TEXTURE_RESOURCE_TYPE);
    EXPECT_EQ(Texture_GetWidth(t), 100);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(t->cpuPixels)[99], 0xFF102030u);
    Texture_Free(t);
    const uint8_t junk[32] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    t = Texture_CreateFromImageData(junk, sizeof junk, &info, TEXFMT_FROM_FILE);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->texture, nullptr);
    Texture_Free(t);
}

TEST_F(TextureTest, BindingResolvesADrawnTargetOnceAndCountsChanges)
{
    ASSERT_TRUE(Init());
    // A single-sampled target is its texture: binding it copies nothing.
    SD3DTexture* single = Texture_Create(32, 32, 1, TEXCREATE_RENDER_TARGET, TEXFMT_A8R8G8B8);
    ASSERT_NE(single, nullptr);
    ASSERT_TRUE(RenderTarget_Set(0, single));
    D3D9Rec_Log().clear();
    Texture_Bind(0, single);
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_STRETCHRECT), 0);
    EXPECT_FALSE(single->flags & TEXFLAG_DRAWN);
    Texture_Free(single);
    // A multisampled one is resolved into its texture once per drawing.
    g_RequestedMultisample = 4;
    SD3DTexture* rt = Texture_Create(32, 32, 1, TEXCREATE_RENDER_TARGET, TEXFMT_A8R8G8B8);
    g_RequestedMultisample = 0;
    SD3DTexture* plain = Texture_Create(4, 4, 1, 0, TEXFMT_A8R8G8B8);
    ASSERT_TRUE(rt && plain);
    ASSERT_TRUE(RenderTarget_Set(0, rt));
    EXPECT_TRUE(rt->flags & TEXFLAG_DRAWN);
    D3D9Rec_Log().clear();
    g_LastBoundTexture = nullptr;
    g_TextureChanges = 0;
    Texture_Bind(0, rt);
    Texture_Bind(0, rt);
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_STRETCHRECT), 1);
    EXPECT_FALSE(rt->flags & TEXFLAG_DRAWN);
    EXPECT_EQ(g_TextureChanges, 1);
    Texture_Bind(1, plain);
    EXPECT_EQ(g_TextureChanges, 2);
    Texture_Bind(9, plain);   // beyond the stages: nothing
    EXPECT_EQ(D3D9Rec_Count(D3D9CALL_SETTEXTURE), 3);
    Texture_Free(rt);
    EXPECT_EQ(g_RenderTargetTextures[0], nullptr);
    Texture_Free(plain);
}

TEST_F(TextureTest, TheRenderTargetStackHoldsEightLevels)
{
    ASSERT_TRUE(Init());
    SD3DTexture* rt = Texture_Create(16, 16, 1, TEXCREATE_RENDER_TARGET, TEXFMT_A8R8G8B8);
    ASSERT_NE(rt, nullptr);
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(RenderTarget_Push()) << i;
        ASSERT_TRUE(RenderTarget_Set(0, rt));
    }
    EXPECT_FALSE(RenderTarget_Push());
    EXPECT_EQ(RenderTarget_GetDepth(), 8);
    // Freeing a texture takes it out of the saved levels too.
    Texture_Free(rt);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(RenderTarget_Pop());
    EXPECT_FALSE(RenderTarget_Pop());
    EXPECT_EQ(RenderTarget_GetDepth(), 0);
    EXPECT_EQ(g_RenderTargetTextures[0], nullptr);
    // Slots outside the device's simultaneous targets are refused.
    SD3DTexture* other = Texture_Create(16, 16, 1, TEXCREATE_RENDER_TARGET, TEXFMT_A8R8G8B8);
    EXPECT_FALSE(RenderTarget_Set(g_SimultaneousRTs, other));
    RenderTarget_Push();
    RenderTarget_Push();
    RenderTarget_PopAll();
    EXPECT_EQ(RenderTarget_GetDepth(), 0);
    Texture_Free(other);
}

TEST_F(TextureTest, FreeingTheBatchTextureMakesTheBatchForgetIt)
{
    ASSERT_TRUE(Init());
    SD3DTexture* t = Texture_Create(4, 4, 1, 0, TEXFMT_A8R8G8B8);
    Batch_AllocVertices(D3DPT_TRIANGLELIST, t, 24, 3);
    EXPECT_EQ(g_BatchTexture, t);
    Texture_Free(t);
    EXPECT_EQ(g_BatchTexture, nullptr);
    Batch_Flush();
}

// ---- On the software rasteriser ------------------------------------------------------------

using TexturePixelTest = GraphicsPixelFixture;

TEST_F(TexturePixelTest, UploadsReachTheTextureAndReadBackExactly)
{
    std::vector<uint32_t> pixels(4 * 4);
    for (int i = 0; i < 16; ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x0F0F0F);
    SD3DTexture* t = Texture_CreateFromPixels32(pixels.data(), 3, 4, nullptr);   // 3 wide in a 4-wide texture
    ASSERT_NE(t, nullptr);
    uint32_t* back = Texture_ReadPixels(t, 0, 0, 4, 4);
    ASSERT_NE(back, nullptr);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back[y * 4 + x], pixels[y * 3 + x]) << x << "," << y;
    MemoryManager_Free(back);
    // A changed rectangle of the CPU copy, sent on its own (clipped to the texture).
    reinterpret_cast<uint32_t*>(t->cpuPixels)[1 * 4 + 3] = 0xFFABCDEFu;
    reinterpret_cast<uint32_t*>(t->cpuPixels)[0] = 0xFF000001u;   // outside the rectangle: not sent
    EXPECT_TRUE(Texture_UploadRect(t, 2, 1, 10, 10));
    EXPECT_TRUE(Texture_UploadRect(t, 5, 5, 1, 1));   // nothing left after clipping
    back = Texture_ReadPixels(t, 0, 0, 4, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back[1 * 4 + 3], 0xFFABCDEFu);
    EXPECT_EQ(back[0], pixels[0]);
    MemoryManager_Free(back);
    Texture_Free(t);
}

TEST_F(TexturePixelTest, CompressedImageFilesDrawTheirBlocks)
{
    // A DDS file of one DXT1 block: colour 0 red, colour 1 blue, one index per row.
    std::vector<uint8_t> dds(128 + 8, 0);
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) dds[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    std::memcpy(dds.data(), "DDS ", 4);
    put(4, 124);
    put(12, 4);
    put(16, 4);
    put(28, 1);
    put(76, 32);
    put(80, 0x4);
    std::memcpy(&dds[84], "DXT1", 4);
    const uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0xAA, 0xFF};
    std::memcpy(&dds[128], block, 8);
    uint32_t decoded[16];
    D3D9_DecodeDXT(D3DFMT_DXT1, block, 8, 4, 4, decoded);
    // Kept compressed (the file's own format) and decoded to 32 bits.
    const uint32_t codes[2] = {TEXFMT_FROM_FILE, TEXFMT_A8R8G8B8};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        STextureInfo info{};
        SD3DTexture* t = Texture_CreateFromImageData(dds.data(), dds.size(), &info, codes[k]);
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->texture, nullptr);
        EXPECT_EQ(info.fileFormat, TEXFILE_DDS);
        const int page = TexturePage_Register(t, 4, 4);
        Graphics_ClearTarget(0xFF000000u, 1.0f, 0, 1);
        ASSERT_TRUE(TexPage_Draw(page, 8, 8));
        const std::vector<uint32_t> px = BackBuffer();
        for (int y = 0; y < 4; ++y)
            for (int shift = 0; shift < 24; shift += 8)
                EXPECT_NEAR(static_cast<int>((At(px, 9, 8 + y) >> shift) & 0xFF),
                            static_cast<int>((decoded[y * 4] >> shift) & 0xFF), k == 1 ? 0 : 2)
                    << "row " << y;
        TexPage_Free(page);
    }
    // A file shorter than its blocks makes no texture.
    dds.resize(130);
    SD3DTexture* t = Texture_CreateFromImageData(dds.data(), dds.size(), nullptr, TEXFMT_FROM_FILE);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->texture, nullptr);
    Texture_Free(t);
}

} // namespace textures_test
