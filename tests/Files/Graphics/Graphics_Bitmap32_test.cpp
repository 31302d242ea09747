// The 32-bit working bitmap: construction from colours, rectangles and
// TBitmaps, background removal and edge smoothing, resizing, alpha from
// brightness, gradients, opaque bounds and the conversion back to a TBitmap.
#include "Files/Graphics/Graphics_Bitmap32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Files/Platform/TBitmap.h"
#include "Files/Sprite/Sprite_Image.h"
#include "Platform/MemoryManager.h"

namespace bitmap32_test {

std::vector<uint32_t> Pixels(const CBitmap32* b)
{
    return std::vector<uint32_t>(b->GetData(), b->GetData() + static_cast<size_t>(b->GetWidth()) * b->GetHeight());
}

std::unique_ptr<CBitmap32> FromWords(const std::vector<uint32_t>& px, int w, int h)
{
    auto b = std::make_unique<CBitmap32>(w, h, 0);
    std::copy(px.begin(), px.end(), b->GetData());
    return b;
}

// A 24-bit bitmap of w x h filled through Lock with the given bytes per row.
std::unique_ptr<TBitmap> Bitmap24(int w, int h, const std::vector<uint8_t>& bytes)
{
    auto b = std::make_unique<TBitmap>();
    b->SetFormat(BITMAP_FORMAT_24);
    b->SetWidth(w);
    b->SetHeight(h);
    int32_t pitch = 0;
    uint8_t* rows = b->Lock(0, nullptr, &pitch);
    std::copy(bytes.begin(), bytes.end(), rows);
    return b;
}

TEST(Bitmap32Test, FilledCopiesAndRectangles)
{
    std::unique_ptr<CBitmap32> red(CBitmap32::CreateFilled(0, -5, 0x0000FF));
    ASSERT_TRUE(red->IsValid());
    EXPECT_EQ(red->GetWidth(), 1);
    EXPECT_EQ(red->GetHeight(), 1);
    EXPECT_EQ(red->GetData()[0], 0xFFFF0000u);

    auto src = FromWords({1, 2, 3, 4, 5, 6}, 3, 2);
    std::unique_ptr<CBitmap32> part(CBitmap32::CreateFromRect(src.get(), 1, 0, 2, 2));
    EXPECT_EQ(Pixels(part.get()), (std::vector<uint32_t>{2, 3, 5, 6}));
    std::unique_ptr<CBitmap32> outside(CBitmap32::CreateFromRect(src.get(), 2, 0, 2, 1));
    EXPECT_FALSE(outside->IsValid());
    std::unique_ptr<CBitmap32> copy(CBitmap32::CreateCopy(src.get()));
    EXPECT_EQ(Pixels(copy.get()), Pixels(src.get()));
    CBitmap32 none;
    std::unique_ptr<CBitmap32> invalidCopy(CBitmap32::CreateCopy(&none));
    EXPECT_FALSE(invalidCopy->IsValid());
    // Sizes beyond 32-bit byte counts make invalid bitmaps.
    CBitmap32 huge(70000, 70000, 0);
    EXPECT_FALSE(huge.IsValid());
    EXPECT_EQ(huge.GetData(), nullptr);
}

TEST(Bitmap32Test, TBitmapsConvertWithTheirByteOrders)
{
    auto b24 = Bitmap24(1, 1, {0x10, 0x20, 0x30});
    std::unique_ptr<CBitmap32> c(CBitmap32::CreateFromAnyBitmap(b24.get(), false, false));
    ASSERT_TRUE(c->IsValid());
    EXPECT_EQ(c->GetData()[0], 0xFF302010u);
    std::unique_ptr<TBitmap> back(c->ToTBitmap());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetFormat(), BITMAP_FORMAT_32);
    const uint8_t* p = back->GetPixels();
    EXPECT_EQ(p[0], 0x30);
    EXPECT_EQ(p[1], 0x20);
    EXPECT_EQ(p[2], 0x10);
    EXPECT_EQ(p[3], 0xFF);

    // 24-bit bitmaps only convert through the Ex path; 32-bit keep alpha on request.
    std::unique_ptr<CBitmap32> kept(CBitmap32::CreateFromBitmap(b24.get(), false, false));
    EXPECT_FALSE(kept->IsValid());
    const uint32_t word = 0x40112233u;
    std::unique_ptr<BitmapLoader> loader(BitmapLoader_Create(&word, 1, 1));
    std::unique_ptr<TBitmap> frame(loader->CreateFrame(0));
    std::unique_ptr<CBitmap32> alpha(CBitmap32::CreateFromBitmapChoice(frame.get(), false, false, true));
    EXPECT_EQ(alpha->GetData()[0], 0x40112233u);
    std::unique_ptr<CBitmap32> opaque(CBitmap32::CreateFromBitmapChoice(frame.get(), false, false, false));
    EXPECT_EQ(opaque->GetData()[0], 0xFF112233u);
    CBitmap32 none;
    EXPECT_EQ(none.ToTBitmap(), nullptr);
}

TEST(Bitmap32Test, RemovingTheBackgroundKeepsNeighbourColoursAndSmoothingTakes32PerHole)
{
    // Row: opaque, key (bottom-left colour), opaque, opaque; a second row of key.
    const std::vector<uint32_t> px = {0xFF111111u, 0xFF000000u, 0xFF222222u, 0xFF333333u,
                                      0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    std::unique_ptr<CBitmap32> b(SpriteImage_FromPixels(px.data(), 4, 2, true, true, false));
    const std::vector<uint32_t> out = Pixels(b.get());
    // (0,0) touches the transparent (1,0), (0,1) and (1,1): 255 - 3 x 32.
    EXPECT_EQ(out[0], 0x9F111111u);
    // (2,0) touches (1,0), (1,1), (2,1), (3,1); (3,0) touches (2,1), (3,1).
    EXPECT_EQ(out[2], 0x7F222222u);
    EXPECT_EQ(out[3], 0xBF333333u);
    EXPECT_EQ(out[1] >> 24, 0u);

    // Magenta background: transparent pixels take the left, else right, upper, lower opaque colour.
    auto m = FromWords({0xFFFF00FFu, 0xFF00FF00u, 0xFFFF00FFu, 0xFFFF00FFu, 0xFF0000FFu, 0xFFFF00FFu}, 3, 2);
    m->RemoveBackground();
    EXPECT_EQ(Pixels(m.get()), (std::vector<uint32_t>{0x0000FF00u, 0xFF00FF00u, 0x0000FF00u,   // right, -, left
                                                     0x000000FFu, 0xFF0000FFu, 0x000000FFu}));
    // Smoothing alone changes nothing.
    std::unique_ptr<CBitmap32> alone(SpriteImage_FromPixels(px.data(), 4, 2, false, true, false));
    EXPECT_EQ(alone->GetData()[1], 0xFF000000u);
}

TEST(Bitmap32Test, ResizingSamplesTheNearestPixelAndAlphaComesFromBrightness)
{
    auto b = FromWords({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 4, 4);
    b->Resize(2, 2);
    EXPECT_EQ(Pixels(b.get()), (std::vector<uint32_t>{0, 2, 8, 10}));
    EXPECT_EQ(b->dataSize, 16);
    b->Resize(4, 3);
    EXPECT_EQ(Pixels(b.get()), (std::vector<uint32_t>{0, 0, 2, 2, 0, 0, 2, 2, 8, 8, 10, 10}));

    auto c = FromWords({0xFF000001u, 0xFF000001u}, 2, 1);
    auto grey = FromWords({0xFF603000u, 0x10FFFFFFu}, 2, 1);
    c->SetAlphaFromLuminance(grey.get());
    EXPECT_EQ(c->GetData()[0], 0x30000001u);   // (0x60 + 0x30 + 0) / 3 = 0x30
    EXPECT_EQ(c->GetData()[1], 0xFF000001u);   // the source's own alpha does not count
}

TEST(Bitmap32Test, GradientsMixTheColoursWithHalvesToEven)
{
    // Script colours 0xBBGGRR: red to blue, black to white.
    struct Case {
        uint32_t c1, c2;
        int kind, w, h, x, y;
        uint32_t expected;
    };
    const Case cases[] = {
        {0x0000FF, 0xFF0000, 0, 4, 1, 0, 0, 0xFFFF0000u},   // t 0: red
        {0x0000FF, 0xFF0000, 0, 4, 1, 2, 0, 0xFF800080u},   // t 0.5: 127.5 -> 128 both ways
        {0x0000FF, 0xFF0000, 1, 1, 4, 0, 1, 0xFFBF0040u},   // t 0.25: 191.25, 63.75
        {0x0000FF, 0xFF0000, 4, 4, 1, 3, 0, 0xFFFF0000u},   // double: the last column is the rim again
        {0x0000FF, 0xFF0000, 5, 1, 4, 0, 1, 0xFF800080u},
        {0x0000FF, 0xFF0000, 9, 2, 2, 1, 1, 0xFF000000u},   // an unknown kind is black
        {0x000000, 0xFFFFFF, 0, 4, 1, 1, 0, 0xFF404040u},   // 63.75 -> 64
        {0x000000, 0xFFFFFF, 0, 4, 1, 3, 0, 0xFFBFBFBFu},   // 191.25 -> 191: never the second colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<CBitmap32> g(CBitmap32::CreateGradient(c.w, c.h, c.c1, c.c2, c.kind));
        EXPECT_EQ(g->GetData()[c.y * c.w + c.x], c.expected);
    }
}

// The ellipse as the rings overwrite each other, ring by ring.
std::vector<uint32_t> EllipseByRings(int w, int h, uint32_t c1, uint32_t c2)
{
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    const double W = w, H = h, R = std::min(W, H) * 0.5;
    auto mix = [&](double t) {
        uint32_t o = 0xFF000000u;
        for (int s = 0; s < 24; s += 8) {
            const double a = (c1 >> s) & 0xFF, b = (c2 >> s) & 0xFF;
            o |= static_cast<uint32_t>(std::lrint(a * (1 - t) + b * t)) << (16 - s);
        }
        return o;
    };
    std::fill(out.begin(), out.end(), mix(0));
    for (int i = 0; i < R; ++i)
        for (int y = i; y < h - i; ++y)
            for (int x = i; x < w - i; ++x) {
                const double dx = (x - W / 2) / ((W - 2.0 * i) / 2), dy = (y - H / 2) / ((H - 2.0 * i) / 2);
                if (dx * dx + dy * dy <= 1) out[static_cast<size_t>(y) * w + x] = mix(i / R);
            }
    return out;
}

TEST(Bitmap32Test, TheEllipseGradientGivesThePixelsOfItsNestedRings)
{
    const int sizes[][2] = {{8, 8}, {13, 7}, {1, 1}, {20, 3}, {31, 40}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
        std::unique_ptr<CBitmap32> e(CBitmap32::CreateGradient(s[0], s[1], 0x0000FF, 0xFF8000, 3));
        EXPECT_EQ(Pixels(e.get()), EllipseByRings(s[0], s[1], 0x0000FF, 0xFF8000));
    }
}

TEST(Bitmap32Test, OpaqueBoundsAndInvalidBitmaps)
{
    CBitmap32 clear(10, 8, 0);
    std::unique_ptr<int32_t, void (*)(void*)> none(clear.GetOpaqueBounds(), MemoryManager_Free);
    EXPECT_EQ(std::vector<int32_t>(none.get(), none.get() + 4), (std::vector<int32_t>{9, 7, 0, 0}));
    clear.GetData()[3 * 10 + 2] = 0x01000000u;
    clear.GetData()[5 * 10 + 6] = 0xFF000000u;
    std::unique_ptr<int32_t, void (*)(void*)> some(clear.GetOpaqueBounds(), MemoryManager_Free);
    EXPECT_EQ(std::vector<int32_t>(some.get(), some.get() + 4), (std::vector<int32_t>{2, 3, 6, 5}));
    CBitmap32 invalid;
    std::unique_ptr<int32_t, void (*)(void*)> zero(invalid.GetOpaqueBounds(), MemoryManager_Free);
    EXPECT_EQ(std::vector<int32_t>(zero.get(), zero.get() + 4), (std::vector<int32_t>{0, 0, 0, 0}));
    invalid.Resize(3, 3);
    invalid.RemoveBackground();
    invalid.SmoothEdges();
    EXPECT_FALSE(invalid.IsValid());
}

} // namespace bitmap32_test
