// Texture pages and textured quads: the page table, the vertices each quad
// writes into the batch, and the pixels they draw on the software rasteriser.
#include "GraphicsTestUtil.h"

#include <cmath>

namespace texpage_test {

struct V24 {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

// The vertices of the run started by the next draw.
const V24* TexPageRun()
{
    return reinterpret_cast<const V24*>(g_BatchLockBase);
}

using TexturePageTest = GraphicsRecordingFixture;

TEST_F(TexturePageTest, PagesReportTheirPictureOnAPowerOfTwoTexture)
{
    ASSERT_TRUE(Init());
    const int page = TexPage_CreateEmpty(100, 60, false);
    ASSERT_TRUE(TexPage_Exists(page));
    EXPECT_EQ(TexPage_GetUsedWidth(page), 0.78125f);
    EXPECT_EQ(TexPage_GetUsedHeight(page), 0.9375f);
    Batch_Flush();
    ASSERT_TRUE(TexPage_Draw(page, 5, 7));
    const V24* v = TexPageRun();
    EXPECT_EQ(v[0].x, 5.0f);
    EXPECT_EQ(v[0].y, 7.0f);
    EXPECT_EQ(v[2].x, 105.0f);   // bottom-right
    EXPECT_EQ(v[2].y, 67.0f);
    EXPECT_EQ(v[2].u, 0.78125f);
    EXPECT_EQ(v[2].v, 0.9375f);
    EXPECT_EQ(v[4].u, 0.0f);     // bottom-left
    EXPECT_EQ(v[5].x, v[0].x);   // top-left closes the second triangle
    Batch_Flush();
    // Unused and free indexes: nothing drawn, defaults for the sizes.
    EXPECT_FALSE(TexPage_Draw(g_TexturePageCount, 0, 0));
    TexPage_Free(page);
    EXPECT_FALSE(TexPage_Exists(page));
    EXPECT_EQ(TexPage_GetUsedWidth(page), 1.0f);
    EXPECT_EQ(TexPage_CreateEmpty(8, 8, false), page);   // freed indexes come back first
}

TEST_F(TexturePageTest, ItemsWithoutWidthDrawOnePixelWideAndKeepIt)
{
    ASSERT_TRUE(Init());
    const int page = TexPage_CreateEmpty(16, 16, false);
    STexturePageItem item{0, 0, 4, 4, 2, 3, 0, 4, 8, 8, static_cast<int16_t>(page)};
    Batch_Flush();
    ASSERT_TRUE(TPItem_Draw(&item, 10, 20));
    EXPECT_EQ(item.targetWidth, 1);
    const V24* v = TexPageRun();
    EXPECT_EQ(v[0].x, 12.0f);
    EXPECT_EQ(v[0].y, 23.0f);
    EXPECT_EQ(v[1].x, 13.0f);
    EXPECT_EQ(v[2].y, 27.0f);
    EXPECT_EQ(v[1].u, 4.0f / 16.0f);
    Batch_Flush();
    STexturePageItem bad = item;
    bad.page = 99;
    EXPECT_FALSE(TPItem_Draw(&bad, 0, 0));
    EXPECT_FALSE(TPItem_Draw(nullptr, 0, 0));
}

TEST_F(TexturePageTest, SmallAnglesDrawAxisAligned)
{
    ASSERT_TRUE(Init());
    const int page = TexPage_CreateEmpty(8, 8, false);
    STexturePageItem item{0, 0, 8, 8, 0, 0, 8, 8, 8, 8, static_cast<int16_t>(page)};
    struct Case {
        const char* name;
        float angle;
        bool aligned;
        bool (*draw)(int page, STexturePageItem* item, float angle);
    } cases[] = {
        {"ext 0.0009", 0.0009f, true,
         [](int p, STexturePageItem*, float a) { return TexPage_DrawExt(p, 0, 0, 0, 0, 1, 1, a, 0xFFFFFF, 1); }},
        {"ext 0.009", 0.009f, false,
         [](int p, STexturePageItem*, float a) { return TexPage_DrawExt(p, 0, 0, 0, 0, 1, 1, a, 0xFFFFFF, 1); }},
        {"item ext 0.0009", 0.0009f, true,
         [](int, STexturePageItem* i, float a) { return TPItem_DrawExt(i, 0, 0, 0, 0, 1, 1, a, 0xFFFFFF, 1); }},
        {"part 0.0009", 0.0009f, true,
         [](int p, STexturePageItem*, float a) { return TexPage_DrawPart(p, 0, 0, 8, 8, 0, 0, 1, 1, a, 0xFFFFFF, 1); }},
        {"general 0.009", 0.009f, true,
         [](int p, STexturePageItem*, float a) {
             return TexPage_DrawGeneral(p, 0, 0, 8, 8, 0, 0, 1, 1, a, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1);
         }},
        {"item general 0.009", 0.009f, true,
         [](int, STexturePageItem* i, float a) {
             return TPItem_DrawGeneral(i, 0, 0, 8, 8, 0, 0, 1, 1, a, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1);
         }},
        {"general 0.02", 0.02f, false,
         [](int p, STexturePageItem*, float a) {
             return TexPage_DrawGeneral(p, 0, 0, 8, 8, 0, 0, 1, 1, a, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Batch_Flush();
        ASSERT_TRUE(c.draw(page, &item, c.angle));
        const V24* v = TexPageRun();
        EXPECT_EQ(v[1].y == 0.0f && v[1].x == 8.0f, c.aligned);   // top-right corner
        Batch_Flush();
    }
}

TEST_F(TexturePageTest, CornerIdsMarkEachCornerOnlyWhileSwitchedOn)
{
    ASSERT_TRUE(Init());
    const int page = TexPage_CreateEmpty(8, 8, false);
    Batch_Flush();
    TexPage_Draw(page, 0, 0);
    const uint32_t plain = Colour_ToARGB(0xFFFFFF, DrawState_GetAlpha());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(TexPageRun()[i].colour, plain);
    Batch_Flush();
    g_CornerIdEnabled = true;
    TexPage_Draw(page, 0, 0);
    const V24* v = TexPageRun();
    EXPECT_EQ(v[0].colour, plain & ~0x10001u);              // top-left
    EXPECT_EQ(v[1].colour, (plain & ~0x10001u) | 1u);       // top-right
    EXPECT_EQ(v[2].colour, (plain & ~0x10001u) | 0x10000u); // bottom-right
    EXPECT_EQ(v[4].colour, plain | 0x10001u);               // bottom-left
    Batch_Flush();
    // The page functions without corner ids leave the colour as it is.
    TexPage_DrawExt(page, 0, 0, 0, 0, 1, 1, 0, 0x102030, 1);
    EXPECT_EQ(TexPageRun()[1].colour, 0xFF302010u);
    Batch_Flush();
}

TEST_F(TexturePageTest, EmptyPagesDrawAsEightByEightAndTinyTilesDrawNothing)
{
    ASSERT_TRUE(Init());
    const int page = TexturePage_Register(nullptr, 0, 0);
    Batch_Flush();
    ASSERT_TRUE(TexPage_DrawExt(page, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_EQ(g_TexturePages[page]->width, 8);
    EXPECT_EQ(g_TexturePages[page]->texelWidth, 0.125f);
    EXPECT_EQ(TexPageRun()[2].u, 1.0f);
    Batch_Flush();
    STexturePageItem item{0, 0, 8, 8, 0, 0, 8, 8, 8, 8, static_cast<int16_t>(page)};
    const uint32_t used = g_BatchChunk ? g_BatchChunk->used : 0;
    EXPECT_FALSE(TPItem_DrawTiled(&item, 0, 0, 0, 0, 0.00005f, 1, true, true, 0, 0, 0, 0, 0xFFFFFF, 1));
    EXPECT_EQ(g_BatchChunk ? g_BatchChunk->used : 0, used);
}

TEST_F(TexturePageTest, TiledItemsCoverTheVisibleAreaWithShiftedCornerIds)
{
    ASSERT_TRUE(Init());
    const int page = TexPage_CreateEmpty(16, 16, false);
    STexturePageItem item{0, 0, 8, 8, 0, 0, 8, 8, 8, 8, static_cast<int16_t>(page)};
    g_VisibleLeft = 0;
    g_VisibleTop = 0;
    g_VisibleRight = 20;
    g_VisibleBottom = 10;
    g_CornerIdEnabled = true;
    Batch_Flush();
    ASSERT_TRUE(TPItem_DrawTiled(&item, 0, 0, 3, 5, 1, 1, true, false, 0, 0, 0, 0, 0xFFFFFF, 1));
    // Columns: trunc((20 + 8 - 1) / 8 + 2) = 5, starting one tile left of the area.
    EXPECT_EQ(g_BatchChunk->used - g_BatchChunk->first, 5u * 6u);
    const V24* v = TexPageRun();
    EXPECT_EQ(v[1].x, -5.0f);   // x = 0 + fmod(3, 8) - 8
    EXPECT_EQ(v[1].y, 5.0f);
    EXPECT_EQ(v[0].y, 13.0f);   // vertex 0 is the bottom-left
    EXPECT_EQ(v[0].colour & 0x10001u, 0u);        // it carries the top-left id
    EXPECT_EQ(v[1].colour & 0x10001u, 1u);        // top-left carries top-right's
    EXPECT_EQ(v[2].colour & 0x10001u, 0x10000u);  // top-right carries bottom-right's
    EXPECT_EQ(v[4].colour & 0x10001u, 0x10001u);  // bottom-right carries bottom-left's
    EXPECT_EQ(v[6 + 1].x, 3.0f);                  // the next column
    Batch_Flush();
}

// ---- On the software rasteriser ------------------------------------------------------------

using TexturePagePixelTest = GraphicsPixelFixture;

uint32_t TexPageTexel(int i, int j)
{
    return 0xFF000000u | static_cast<uint32_t>(i * 60 + 30) << 16 | static_cast<uint32_t>(j * 60 + 30) << 8 | 0x40u;
}

int TexPageQuadrants()
{
    std::vector<uint32_t> px(16);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) px[j * 4 + i] = TexPageTexel(i, j);
    return GraphicsPixelFixture::MakePage(4, 4, px);
}

TEST_F(TexturePagePixelTest, PlainScaledAndRotatedQuadsLandOnTheirPixels)
{
    const int page = TexPageQuadrants();
    ASSERT_TRUE(TexPage_Draw(page, 10, 10));
    ASSERT_TRUE(TexPage_DrawExt(page, 0, 0, 30, 10, 2, 3, 0, 0xFFFFFF, 1));
    ASSERT_TRUE(TexPage_DrawExt(page, 0, 0, 20, 40, 1, 1, static_cast<float>(90 * 0.01745329238474369), 0xFFFFFF, 1));
    const std::vector<uint32_t> px = BackBuffer();
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(::testing::Message() << "texel " << i << "," << j);
            EXPECT_EQ(At(px, 10 + i, 10 + j), TexPageTexel(i, j));
            EXPECT_EQ(At(px, 30 + 2 * i, 10 + 3 * j), TexPageTexel(i, j));
            EXPECT_EQ(At(px, 31 + 2 * i, 12 + 3 * j), TexPageTexel(i, j));
            // A quarter turn: (lx, ly) goes to (x + ly, y - lx).
            EXPECT_EQ(At(px, 20 + j, 39 - i), TexPageTexel(i, j));
        }
    EXPECT_EQ(At(px, 9, 9), 0xFF000000u);
    EXPECT_EQ(At(px, 14, 14), 0xFF000000u);
    EXPECT_EQ(At(px, 38, 22), 0xFF000000u);
}

TEST_F(TexturePagePixelTest, ColouredCroppedAndTiledQuads)
{
    const int white = MakePage(1, 1, {0xFFFFFFFFu});
    const int page = TexPageQuadrants();
    // Colour 0xBBGGRR modulates the texture; alpha blends over what is there.
    ASSERT_TRUE(TexPage_DrawExt(white, 0, 0, 0, 0, 4, 4, 0, 0x0000FF, 1.0));
    ASSERT_TRUE(TexPage_DrawExt(white, 0, 0, 4, 0, 4, 4, 0, 0x00FF00, 0.5));
    // The part of an item: the item's frame is 2 x 2 from texels (1..2, 1..2);
    // its right column drawn at (50, 10).
    STexturePageItem item{1, 1, 2, 2, 0, 0, 2, 2, 2, 2, static_cast<int16_t>(page)};
    ASSERT_TRUE(TPItem_DrawPart(&item, 1, 0, 1, 2, 50, 10, 1, 1, 0, 0xFFFFFF, 1));
    std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(At(px, 1, 1), 0xFFFF0000u);
    EXPECT_NEAR(static_cast<int>((At(px, 5, 1) >> 8) & 0xFF), 127, 1);
    EXPECT_EQ(At(px, 5, 1) & 0xFF0000u, 0u);
    EXPECT_EQ(At(px, 50, 10), TexPageTexel(2, 1));
    EXPECT_EQ(At(px, 50, 11), TexPageTexel(2, 2));
    EXPECT_EQ(At(px, 51, 10), 0xFF000000u);
    EXPECT_EQ(At(px, 49, 10), 0xFF000000u);

    // Tiling the page over the whole target repeats it every 4 pixels.
    Graphics_ClearTarget(0xFF000000u, 1.0f, 0, 1);
    ASSERT_TRUE(TexPage_DrawTiled(page, 0, 0, 1, 2, 1, 1, true, true, 0, 0, W, H, 0xFFFFFF, 1));
    px = BackBuffer();
    for (int y = 0; y < H; y += 7)
        for (int x = 0; x < W; x += 5)
            EXPECT_EQ(At(px, x, y), TexPageTexel((x + 3) % 4, (y + 2) % 4)) << x << "," << y;
}

} // namespace texpage_test
