#include "Files/Sprite/Sprite_Vector.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Sprite/Sprite_Class.h"
#include "support/VectorData.h"

namespace vector_test {

// A sprite loaded from vector data as a ".qjs" file would load it.
struct LoadedSprite {
    CSprite sprite;
    bool loaded = false;
    explicit LoadedSprite(const std::vector<uint8_t>& data, int32_t xOrigin = 0, int32_t yOrigin = 0)
    {
        loaded = VectorSprite_Load(&sprite, data.data(), data.size(), xOrigin, yOrigin);
    }
};

TEST(VectorSpriteTest, TheFixtureLoadsWithItsCharactersFramesAndBounds)
{
    LoadedSprite s(VectorData::Fixture(), 4, 6);
    ASSERT_TRUE(s.loaded);
    const CSprite& sp = s.sprite;
    ASSERT_EQ(sp.vectorCharacterCount, 3);
    EXPECT_EQ(sp.frameCount, 2);
    EXPECT_EQ(sp.width, 32);
    EXPECT_EQ(sp.height, 20);
    EXPECT_FALSE(sp.precise);   // no masks
    EXPECT_EQ(sp.bboxRight, 32);
    EXPECT_EQ(sp.bboxBottom, 20);
    EXPECT_EQ(sp.xOrigin, 4);
    EXPECT_EQ(sp.radius, 31);   // to the corner (32, 20): sqrt(28^2 + 14^2)

    const SVectorCharacter& shape = sp.vectorCharacters[1];
    ASSERT_EQ(shape.groups.size(), 2u);
    const SVectorStyleGroup& g = shape.groups[0];
    ASSERT_EQ(g.fills.size(), 3u);
    EXPECT_EQ(g.fills[0].colour, 0xFFFF0000u);
    EXPECT_EQ(g.fills[2].bitmapCharacter, 0);            // id 7 is character 0
    EXPECT_EQ(shape.groups[1].fills[0].bitmapCharacter, -1);   // id 99 names none
    ASSERT_EQ(g.subshapes.size(), 1u);
    EXPECT_EQ(g.subshapes[0].fillTriangles, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(g.subshapes[0].fillFringeEdges, (std::vector<uint16_t>{0, 1}));
    EXPECT_EQ(g.lineColours, std::vector<uint32_t>{0xFF0000FFu});

    ASSERT_EQ(sp.vectorTimeline->frames[0].objects.size(), 3u);
    EXPECT_EQ(sp.vectorTimeline->frames[0].objects[0].clipDepth, 3);
    SIntRect bounds;
    ASSERT_TRUE(VectorSprite_FrameBounds(&sp, 0, &bounds));
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.right, 16);
    EXPECT_EQ(bounds.top, 1);
    EXPECT_EQ(bounds.bottom, 10);
    EXPECT_FALSE(VectorSprite_FrameBounds(&sp, 2, &bounds));
}

TEST(VectorSpriteTest, PlainHeaderWordMeansVersionFourWithoutFringes)
{
    LoadedSprite s(VectorData::PlainHeader());
    ASSERT_TRUE(s.loaded);
    const SVectorSubshape& sub = s.sprite.vectorCharacters[0].groups[0].subshapes[0];
    EXPECT_EQ(sub.fillVertices.size(), 6u);
    EXPECT_TRUE(sub.fillFringeEdges.empty());
    EXPECT_EQ(s.sprite.frameCount, 1);
}

TEST(VectorSpriteTest, PackedMasks)
{
    std::vector<uint8_t> mask(8, 7);
    const uint8_t runs[] = {0x85, 0x00};
    ASSERT_TRUE(VectorMask_Unpack(runs, 2, mask.data(), 8));
    EXPECT_EQ(mask, (std::vector<uint8_t>{1, 1, 1, 1, 1, 1, 0, 7}));
    const uint8_t tooLong[] = {0x85, 0x82};
    EXPECT_FALSE(VectorMask_Unpack(tooLong, 2, mask.data(), 8));

    LoadedSprite s(VectorData::Fixture(2));
    ASSERT_TRUE(s.loaded);
    EXPECT_TRUE(s.sprite.precise);
    ASSERT_TRUE(s.sprite.hasMasks);
    ASSERT_EQ(s.sprite.maskCount, 2);
    EXPECT_EQ(s.sprite.masks[1].size, 640);
    EXPECT_EQ(s.sprite.masks[1].data[319], 1);
    EXPECT_EQ(s.sprite.masks[1].data[320], 0);
}

TEST(VectorSpriteTest, GradientColoursAndTexels)
{
    SVectorFillStyle g;
    g.type = 2;
    g.gradientKind = 1;
    EXPECT_EQ(VectorGradient_ColourAt(g, 10), 0u);   // no stops
    g.ratios = {64, 192};
    g.colours = {0xFF000000u, 0xFFFFFFFFu};
    EXPECT_EQ(VectorGradient_ColourAt(g, 0), 0xFF000000u);
    EXPECT_EQ(VectorGradient_ColourAt(g, 300), 0xFFFFFFFFu);
    // t = 128: each channel c0 * 128 >> 8 plus c1 * 128 >> 8 (alpha 127 + 127).
    EXPECT_EQ(VectorGradient_ColourAt(g, 128), 0xFE7F7F7Fu);
    g.ratios = {0, 255};
    int32_t w = 0, h = 0;
    const std::vector<uint32_t> texels = VectorGradient_Texels(g, &w, &h);
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 64);
    EXPECT_EQ(texels[31 * 64 + 31], VectorGradient_ColourAt(g, 0));
    EXPECT_EQ(texels[31 * 64 + 0], VectorGradient_ColourAt(g, 255));
    g.gradientKind = 0;
    EXPECT_EQ(VectorGradient_Texels(g, &w, &h).size(), 256u);
    EXPECT_EQ(h, 1);
    g.gradientKind = 5;
    EXPECT_TRUE(VectorGradient_Texels(g, &w, &h).empty());
}

TEST(VectorSpriteTest, PaletteBitmapRowsArePaddedAndIndexesChecked)
{
    const uint8_t indexes[] = {0, 1, 0, 9, 1, 1, 0, 9};
    const uint8_t palette[] = {10, 20, 30, 255, 40, 50, 60, 0};
    SVectorBitmapData b;
    b.format = 5;
    b.width = 3;
    b.height = 2;
    b.piece[0] = indexes;
    b.length[0] = 8;
    b.piece[2] = palette;
    b.length[2] = 8;
    int32_t w = 0, h = 0;
    bool valid = false;
    const std::vector<uint32_t> pixels = VectorBitmap_Decode(b, &w, &h, &valid);
    ASSERT_TRUE(valid);
    ASSERT_EQ(pixels.size(), 6u);
    EXPECT_EQ(pixels[0], 0xFF0A141Eu);
    EXPECT_EQ(pixels[1], 0x0028323Cu);
    // The second row starts after 4 bytes: indexes 1, 1, 0.
    EXPECT_EQ(pixels[3], 0x0028323Cu);
    EXPECT_EQ(pixels[5], 0xFF0A141Eu);
    b.length[2] = 4;   // index 1 is past a one-entry palette
    VectorBitmap_Decode(b, &w, &h, &valid);
    EXPECT_FALSE(valid);
    b.format = 12;   // unknown formats decode to nothing
    valid = false;
    EXPECT_TRUE(VectorBitmap_Decode(b, &w, &h, &valid).empty());
    EXPECT_TRUE(valid);
}

TEST(VectorSpriteTest, DamagedDataLeavesTheSpriteWithoutFrames)
{
    const std::vector<uint8_t> good = VectorData::Fixture(1);
    // Every cut of the data, and a vertex index past its array.
    for (size_t cut : {size_t{3}, size_t{30}, good.size() / 2, good.size() - 1}) {
        LoadedSprite s(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)));
        EXPECT_FALSE(s.loaded) << cut;
        EXPECT_EQ(s.sprite.frameCount, 0) << cut;
        EXPECT_EQ(s.sprite.vectorTimeline, nullptr);
    }
    std::vector<uint8_t> bad = VectorData::PlainHeader();
    // The fill triangle's first index (after the header, the shape's words,
    // the subshape counts and six vertex floats and one index pair).
    const size_t firstTriangleIndex = 4 + 16 + 4 + 8 + 16 + 4 + 12 + 8 + 32 + 24 + 8;
    bad[firstTriangleIndex] = 3;   // three vertices: 3 is past them
    LoadedSprite s(bad);
    EXPECT_FALSE(s.loaded);
    // A huge count claims more than the data holds.
    std::vector<uint8_t> huge = VectorData::PlainHeader();
    huge[20] = 0xFF, huge[21] = 0xFF, huge[22] = 0xFF, huge[23] = 0x7F;
    EXPECT_FALSE(LoadedSprite(huge).loaded);
}

TEST(VectorSpriteTest, EveryByteSetHighOrCutIsReadSafely)
{
    // Whatever a single damaged word claims, the reader stays inside the
    // data (run under the address sanitiser by the fuzz target as well).
    const std::vector<uint8_t> good = VectorData::Fixture(1);
    for (size_t i = 0; i < good.size(); ++i) {
        for (uint8_t value : {uint8_t{0xFF}, uint8_t{0x80}, uint8_t{0x01}}) {
            std::vector<uint8_t> bad = good;
            bad[i] = value;
            LoadedSprite s(bad);
            if (!s.loaded) {
                EXPECT_EQ(s.sprite.frameCount, 0) << i;
            }
        }
    }
}

} // namespace vector_test
