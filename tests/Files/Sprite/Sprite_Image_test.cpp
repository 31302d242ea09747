// The pixel work behind run-time sprites and backgrounds: background
// removal and edge smoothing, resizing, alpha from brightness, gradients.
#include "Files/Sprite/Sprite_Image.h"

#include <gtest/gtest.h>

#include <vector>

#include "Files/Graphics/Graphics_Bitmap32.h"

namespace spriteimage_test {

std::vector<uint32_t> SpriteImageTest_Pixels(const CBitmap32* b)
{
    return std::vector<uint32_t>(b->GetData(), b->GetData() + static_cast<size_t>(b->GetWidth()) * b->GetHeight());
}

TEST(SpriteImageTest, SmoothingTakes32AlphaFromEachNeighbourOfATransparentPixel)
{
    // Row: opaque, key (bottom-left colour), opaque, opaque; a second row of key.
    const std::vector<uint32_t> px = {0xFF111111u, 0xFF000000u, 0xFF222222u, 0xFF333333u,
                                      0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    CBitmap32* b = SpriteImage_FromPixels(px.data(), 4, 2, true, true, false);
    const std::vector<uint32_t> out = SpriteImageTest_Pixels(b);
    // (0,0) touches the transparent (1,0), (0,1) and (1,1): 255 - 3 x 32.
    EXPECT_EQ(out[0], 0x9F111111u);
    // (2,0) touches (1,0), (1,1), (2,1), (3,1); (3,0) touches (2,1), (3,1).
    EXPECT_EQ(out[2], 0x7F222222u);
    EXPECT_EQ(out[3], 0xBF333333u);
    EXPECT_EQ(out[1] >> 24, 0u);
    delete b;
}

TEST(SpriteImageTest, ResizingSamplesTheNearestPixelAndAlphaComesFromBrightness)
{
    const std::vector<uint32_t> px = {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u};
    CBitmap32* b = SpriteImage_FromPixels(px.data(), 2, 2, false, false, true);
    SpriteImage_Resize(b, 4, 3);
    EXPECT_EQ(SpriteImageTest_Pixels(b),
              (std::vector<uint32_t>{0xFF000001u, 0xFF000001u, 0xFF000002u, 0xFF000002u,   // y 0 -> 0
                                     0xFF000001u, 0xFF000001u, 0xFF000002u, 0xFF000002u,   // y 1 -> 0
                                     0xFF000003u, 0xFF000003u, 0xFF000004u, 0xFF000004u}));
    // Alpha: the smaller of its own and the source's (r + g + b) / 3.
    const std::vector<uint32_t> grey = {0xFF603000u, 0x10FFFFFFu};
    CBitmap32* source = SpriteImage_FromPixels(grey.data(), 2, 1, false, false, true);
    SpriteImage_SetAlphaFromLuminance(b, source);
    EXPECT_EQ(b->GetData()[0], 0x30000001u);   // (0x60 + 0x30 + 0) / 3 = 0x30
    EXPECT_EQ(b->GetData()[1], 0xFF000001u);   // the source's own alpha does not count
    EXPECT_EQ(b->GetData()[4], 0xFF000001u);   // outside the source's rows
    delete source;
    delete b;
}

TEST(SpriteImageTest, GradientsMixTheColoursWithHalvesToEven)
{
    // Script colours 0xBBGGRR: red to blue.
    struct Case {
        int kind;
        int w, h;
        int x, y;
        uint32_t expected;
    };
    const Case cases[] = {
        {0, 4, 1, 0, 0, 0xFFFF0000u},   // t 0: red
        {0, 4, 1, 2, 0, 0xFF800080u},   // t 0.5: 127.5 -> 128 both ways
        {1, 1, 4, 0, 1, 0xFFBF0040u},   // t 0.25: 191.25, 63.75
        {4, 4, 1, 3, 0, 0xFFFF0000u},   // double: the last column is the rim again
        {5, 1, 4, 0, 1, 0xFF800080u},
        {9, 2, 2, 1, 1, 0xFF000000u},   // an unknown kind is black
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CBitmap32* g = SpriteImage_Gradient(c.w, c.h, 0x0000FF, 0xFF0000, c.kind);
        EXPECT_EQ(g->GetData()[c.y * c.w + c.x], c.expected);
        delete g;
    }
    // The ellipse starts from the first colour at the rim.
    CBitmap32* e = SpriteImage_Gradient(8, 8, 0x0000FF, 0xFF0000, 3);
    EXPECT_EQ(e->GetData()[0], 0xFFFF0000u);
    EXPECT_NE(e->GetData()[4 * 8 + 4], 0xFFFF0000u);
    delete e;
}

} // namespace spriteimage_test
