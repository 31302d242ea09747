// Drawing vector sprite frames in a real (off-screen) window, checked by
// reading the pixels back: placement, colour transforms, gradient and
// bitmap fills, clip layers through the stencil buffer, fringes and tiling.
#include <gtest/gtest.h>

#include <vector>

#include "../Graphics/GraphicsTestUtil.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_Vector.h"
#include "support/GoldenImage.h"
#include "support/VectorData.h"

namespace vectordraw_test {

using VectorData::Character;
using VectorData::Placement;

// Colours compared without alpha. A white draw colour scales each channel
// of a solid style by 255 / 256: opaque red becomes 254 at alpha 254, which
// blends over black to 253.
constexpr uint32_t kBlack = 0x000000u;
constexpr uint32_t kRed = 0xFD0000u;
constexpr uint32_t kTexRed = 0xFF0000u;     // textured fills keep the texture's channels
constexpr uint32_t kTexBlue = 0x0000FFu;

// A solid rectangle in pixels (twips are 20 to the pixel).
Character Solid(uint32_t rgba, float left, float top, float right, float bottom)
{
    Character c;
    c.fill.rgba = rgba;
    c.rect = {left * 20, top * 20, right * 20, bottom * 20};
    return c;
}

class VectorDrawTest : public GraphicsPixelFixture {
protected:
    void SetUp() override
    {
        GraphicsPixelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Graphics_ClearTarget(0xFF000000u, 1.0f, 0, 7);
        g_VisibleLeft = 0;
        g_VisibleTop = 0;
        g_VisibleRight = W;
        g_VisibleBottom = H;
        g_SwfAntialias = false;
        g_SwfAntialiasLevel = 1.0f;
    }
    void TearDown() override
    {
        delete sprite;
        g_SwfAntialias = false;
        g_SwfAntialiasLevel = 1.0f;
        GraphicsPixelFixture::TearDown();
    }
    // Loads a scene of width x height pixels as the test's sprite.
    CSprite* Load(const std::vector<Character>& characters, const std::vector<std::vector<Placement>>& frames,
                  int width, int height, int xOrigin = 0, int yOrigin = 0)
    {
        delete sprite;
        sprite = new CSprite();
        const std::vector<uint8_t> data =
            VectorData::Scene(characters, frames, static_cast<float>(width) * 20, static_cast<float>(height) * 20);
        EXPECT_TRUE(VectorSprite_Load(sprite, data.data(), data.size(), xOrigin, yOrigin));
        sprite->kind = SPRITE_KIND_VECTOR;
        return sprite;
    }

    static uint32_t Rgb(const std::vector<uint32_t>& px, int x, int y) { return At(px, x, y) & 0xFFFFFFu; }

    CSprite* sprite = nullptr;
};

TEST_F(VectorDrawTest, FramesArePlacedByOriginScaleAndAngle)
{
    // A 10 x 5 red bar whose origin is its top-left corner's (2, 1) pixel.
    Load({Solid(0xFF0000FFu, 0, 0, 10, 5)}, {{Placement{}}}, 10, 5, 2, 1);
    sprite->DrawSimple(0, 20, 10);
    sprite->DrawTransformed(0, 20, 30, 2, 1, 0, 0xFFFFFF, 1.0);
    std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(Rgb(px, 18, 9), kRed);
    EXPECT_EQ(Rgb(px, 27, 13), kRed);
    EXPECT_EQ(Rgb(px, 17, 9), kBlack);
    EXPECT_EQ(Rgb(px, 28, 9), kBlack);
    EXPECT_EQ(Rgb(px, 18, 14), kBlack);
    // Twice as wide: 16..35.
    EXPECT_EQ(Rgb(px, 16, 29), kRed);
    EXPECT_EQ(Rgb(px, 35, 29), kRed);
    EXPECT_EQ(Rgb(px, 36, 29), kBlack);

    // A quarter turn (counter-clockwise on the screen) stands the bar up
    // above its origin: x 0..5 and y -10..0 from (40, 40) less the origin.
    Graphics_ClearTarget(0xFF000000u, 1.0f, 0, 7);
    Load({Solid(0xFF0000FFu, 0, 0, 10, 5)}, {{Placement{}}}, 10, 5);
    sprite->DrawTransformed(0, 40, 40, 1, 1, 90, 0xFFFFFF, 1.0);
    px = BackBuffer();
    EXPECT_EQ(Rgb(px, 41, 32), kRed);
    EXPECT_EQ(Rgb(px, 44, 38), kRed);
    EXPECT_EQ(Rgb(px, 46, 38), kBlack);
    EXPECT_EQ(Rgb(px, 41, 41), kBlack);

    // Stretched: the origin is ignored and the frame fills 20 x 10.
    Graphics_ClearTarget(0xFF000000u, 1.0f, 0, 7);
    Load({Solid(0xFF0000FFu, 0, 0, 10, 5)}, {{Placement{}}}, 10, 5, 5, 5);
    sprite->DrawStretched(0, 4, 4, 20, 10, 0xFFFFFF, 1.0);
    px = BackBuffer();
    EXPECT_EQ(Rgb(px, 4, 4), kRed);
    EXPECT_EQ(Rgb(px, 23, 13), kRed);
    EXPECT_EQ(Rgb(px, 24, 13), kBlack);
    EXPECT_EQ(Rgb(px, 23, 14), kBlack);
}

TEST_F(VectorDrawTest, ColourTransformsMixObjectTermsStyleAndDrawColour)
{
    // Each object adds alpha so that the result is opaque and exact.
    Placement halfRed;
    halfRed.multiply[0] = 128;
    halfRed.add[2] = 64;
    halfRed.add[3] = 8;
    Placement plain;
    plain.ty = 200;
    plain.add[3] = 8;
    Load({Solid(0xFFFFFFFFu, 0, 0, 10, 10)}, {{halfRed, plain}}, 10, 20);
    // White draw colour: 255 x 255 / 256 = 254 per channel before the terms.
    sprite->DrawTransformed(0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0);
    // A blue tint (0xBBGGRR) on the second object only counts where drawn.
    sprite->DrawTransformed(0, 20, 0, 1, 1, 0, 0xFF0000, 1.0);
    const std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(At(px, 5, 5), 0xFF7FFEFFu);    // red 128 x 254 / 256, blue 64 + 254 held to 255
    EXPECT_EQ(At(px, 5, 15), 0xFFFEFEFEu);
    EXPECT_EQ(At(px, 25, 15), 0xFF0000FEu);
    EXPECT_EQ(At(px, 25, 5), 0xFF0000FFu);   // no red or green, blue 64 + 254 held
}

TEST_F(VectorDrawTest, GradientAndBitmapFillsTakeTheirTextureCoordinates)
{
    // Linear black to white over 32 pixels (640 twips): gradient space is
    // -16384..16384 across the texture.
    Character gradient;
    gradient.id = 1;
    gradient.fill.type = 2;
    gradient.fill.stops = {{0, 0x000000FFu}, {255, 0xFFFFFFFFu}};
    const float toGradient[6] = {32768.0f / 640.0f, 0, -16384.0f, 0, 1, 0};
    std::copy(std::begin(toGradient), std::end(toGradient), gradient.fill.matrix);
    gradient.rect = {0, 0, 640, 100};
    // A 2 x 1 bitmap (red, blue) over 20 pixels, twice across: clamped it
    // shows red then blue to the end; repeating it starts again.
    Character bitmap;
    bitmap.id = 7;
    bitmap.bitmap = true;
    bitmap.width = 2;
    bitmap.height = 1;
    bitmap.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    Character clamped;
    clamped.id = 2;
    clamped.fill.type = 3;
    clamped.fill.bitmapId = 7;
    clamped.fill.bitmapMode = 1;
    const float toBitmap[6] = {2.0f * 2 / 400.0f, 0, 0, 0, 1.0f / 100.0f, 0};
    std::copy(std::begin(toBitmap), std::end(toBitmap), clamped.fill.matrix);
    clamped.rect = {0, 0, 400, 100};
    Character repeating = clamped;
    repeating.id = 3;
    repeating.fill.bitmapMode = 0;
    Placement g, c, r;
    g.character = 1;
    c.character = 2;
    c.ty = 200;
    r.character = 3;
    r.ty = 400;
    Load({bitmap, gradient, clamped, repeating}, {{g, c, r}}, 32, 25);
    sprite->DrawSimple(0, 0, 0);
    const std::vector<uint32_t> px = BackBuffer();
    uint32_t previous = 0;
    for (int x = 0; x < 32; x += 4) {
        const uint32_t grey = Rgb(px, x, 2) & 0xFF;
        EXPECT_GE(grey, previous) << x;
        previous = grey;
    }
    EXPECT_LT(Rgb(px, 0, 2) & 0xFF, 16u);
    EXPECT_GT(Rgb(px, 31, 2) & 0xFF, 235u);
    for (int x : {2, 7, 12, 17}) EXPECT_EQ(Rgb(px, x, 12), x < 5 ? kTexRed : kTexBlue) << x;
    for (int x : {2, 7, 12, 17}) EXPECT_EQ(Rgb(px, x, 22), (x / 5) % 2 == 0 ? kTexRed : kTexBlue) << x;
}

TEST_F(VectorDrawTest, ClipLayersLimitObjectsUpToTheirClipDepth)
{
    // Character 0: the clip shape, the left half; 1: a white square; 2: a
    // bar below it. Objects: the clip layer (depth 1, clip depth 3), the
    // square at depth 2 (clipped), the bar at depth 5 (no longer clipped).
    Placement clip;
    clip.clipDepth = 3;
    Placement square;
    square.character = 1;
    square.depth = 2;
    Placement bar;
    bar.character = 2;
    bar.depth = 5;
    Load({Solid(0x0000FFFFu, 0, 0, 5, 10), Solid(0xFFFFFFFFu, 0, 0, 10, 10), Solid(0xFFFFFFFFu, 0, 12, 10, 14)},
         {{clip, square, bar}}, 10, 14);
    // Twice at one place with different tints: the stencil count goes back
    // down after each frame, so the second draw is clipped the same way.
    sprite->DrawTransformed(0, 10, 10, 1, 1, 0, 0x0000FF, 1.0);
    sprite->DrawTransformed(0, 10, 10, 1, 1, 0, 0x00FF00, 1.0);
    std::vector<uint32_t> px = BackBuffer();
    // Green (at alpha 254) over red in the clipped square; outside the clip
    // nothing, not even the clip shape; the bar drawn whole.
    EXPECT_EQ(Rgb(px, 12, 15), 0x01FD00u);
    EXPECT_EQ(Rgb(px, 17, 15), kBlack);
    EXPECT_EQ(Rgb(px, 17, 23), 0x01FD00u);
    EXPECT_EQ(g_StateCache.GetState(RS_STENCILENABLE), 0u);
    EXPECT_EQ(g_StateCache.GetState(RS_COLORWRITEENABLE), 15u);

    // Drawing after the frame is not limited by the stencil.
    DrawState_SetColour(0xFFFFFF);
    Draw_Rectangle(10, 30, 20, 40, false);
    px = BackBuffer();
    EXPECT_EQ(Rgb(px, 17, 35), 0xFFFFFFu);
}

TEST_F(VectorDrawTest, FringesFadeOutsideEdgesOnlyWithAntiAliasing)
{
    Character square = Solid(0xFF0000FFu, 0, 0, 10, 10);
    square.fringe = true;
    Load({square}, {{Placement{}}}, 10, 10);
    const SVectorObject& object = sprite->vectorTimeline->frames[0].objects[0];
    SMatrix world;
    Matrix_BuildScaling(&world, 0.05f, 0.05f, 1);
    // Two triangles, plus two per fringe edge when anti-aliased.
    EXPECT_EQ(sprite->DrawVectorObject(object, world, 0xFFFFFFFFu, false), 2);
    EXPECT_EQ(sprite->DrawVectorObject(object, world, 0xFFFFFFFFu, true), 10);
    Graphics_ClearTarget(0xFF000000u, 1.0f, 0, 7);

    sprite->DrawSimple(0, 10, 10);
    g_SwfAntialias = true;
    sprite->DrawSimple(0, 40, 10);
    const std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(Rgb(px, 15, 15), kRed);
    EXPECT_EQ(Rgb(px, 20, 15), kBlack);            // no fringe
    EXPECT_EQ(Rgb(px, 45, 15), kRed);
    const uint32_t edge = (Rgb(px, 50, 15) >> 16) & 0xFF;   // just outside the right edge
    EXPECT_GT(edge, 0u);
    EXPECT_LT(edge, 255u);
    EXPECT_EQ(Rgb(px, 54, 15), kBlack);            // past the fringe
}

TEST_F(VectorDrawTest, TiledFramesCoverTheAreaBothWays)
{
    // A 10 x 10 frame whose top-left 5 x 5 is red.
    Load({Solid(0xFF0000FFu, 0, 0, 5, 5)}, {{Placement{}}}, 10, 10);
    sprite->DrawTiled(0, 3, 3, 1, 1, false, false, 0, 0, W, H, 0xFFFFFF, 1.0);
    const std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(Rgb(px, 3, 3), kRed);
    EXPECT_EQ(Rgb(px, 8, 3), kBlack);
    EXPECT_EQ(Rgb(px, 13, 43), kRed);
    EXPECT_EQ(Rgb(px, 63, 3), kRed);
    EXPECT_EQ(Rgb(px, 1, 1), kBlack);
    EXPECT_EQ(Rgb(px, 53, 33), kRed);
}

TEST_F(VectorDrawTest, ASceneMatchesItsGoldenPicture)
{
    Character gradient;
    gradient.id = 1;
    gradient.fill.type = 2;
    gradient.fill.gradientKind = 1;
    gradient.fill.stops = {{0, 0xFFFF00FFu}, {128, 0xFF0000FFu}, {255, 0x0000FFFFu}};
    const float toGradient[6] = {32768.0f / 400.0f, 0, 0, 0, 32768.0f / 400.0f, 0};
    std::copy(std::begin(toGradient), std::end(toGradient), gradient.fill.matrix);
    gradient.rect = {-200, -200, 200, 200};
    gradient.fringe = true;
    Character framed = Solid(0x00FF00FFu, 0, 0, 12, 8);
    framed.fringe = true;
    framed.line = true;
    framed.lineRgba = 0xFFFFFFFFu;
    framed.lineRect = {0, 0, 240, 20};
    Placement clip;
    clip.character = 2;
    clip.clipDepth = 2;
    clip.tx = 300;
    clip.ty = 300;
    Placement g;
    g.character = 0;
    g.depth = 2;
    g.tx = 300;
    g.ty = 300;
    Placement f;
    f.character = 1;
    f.depth = 3;
    f.tx = 500;
    f.ty = 500;
    f.multiply[1] = 128;
    f.add[0] = 100;
    Load({gradient, framed, Solid(0xFFFFFFFFu, 0, 0, 10, 20)}, {{clip, g, f}}, 40, 30, 20, 15);
    g_SwfAntialias = true;
    sprite->DrawTransformed(0, 32, 24, 1.25f, 1.25f, 15, 0xFFFFFF, 1.0);
    EXPECT_TRUE(Golden_Matches("vector_frame", W, H, BackBuffer()));
}

TEST(VectorWrapOffsetTest, RemaindersLieInsideThePeriod)
{
    struct Case {
        float a, b, expected;
    };
    for (const Case& c : {Case{5, 3, 2}, Case{-1, 3, 2}, Case{6, 3, 0}, Case{-7.5f, 5, 2.5f}, Case{4, 0, 4},
                          Case{4, -1, 4}})
        EXPECT_FLOAT_EQ(Sprite_WrapOffset(c.a, c.b), c.expected) << c.a << " " << c.b;
}

} // namespace vectordraw_test
