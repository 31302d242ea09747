// A sprite's radius, bounding box, run-time textures and own items.
#include "Files/Sprite/Sprite_Class.h"

#include <gtest/gtest.h>

#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics_API/GraphicsRecording.h"
#include "Files/Sprite/SpriteTestUtil.h"

namespace spriteclass_test {

TEST(SpriteClassTest, RadiusIsTheFarthestFrameCornerRoundedUp)
{
    struct Case {
        int w, h, ox, oy, radius;
    };
    const Case cases[] = {
        {32, 32, 16, 24, 29},   // 28.84, 28.84, 17.89, 17.89
        {3, 4, 0, 0, 5},        // an origin at a corner: exactly 5
        {3, 4, 3, 4, 5},
        {10, 10, 5, 5, 8},      // 7.07
        {1, 1, -3, 0, 5},       // an origin outside the frame: 4.12 and 3
        {4, 4, 2, 2, 3},        // 2.83
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " origin " << c.ox << "," << c.oy);
        CSprite s;
        s.width = c.w;
        s.height = c.h;
        s.xOrigin = c.ox;
        s.yOrigin = c.oy;
        s.ComputeRadius();
        EXPECT_EQ(s.radius, c.radius);
    }
}

TEST(SpriteClassTest, BoundingBoxModesAndManualBoxes)
{
    CSprite s;
    SpriteTest_SetFrames(s, {{"....", ".#..", "...."}, {"....", "....", "..#."}});
    s.SetBoundingBoxMode(BBOX_MODE_MANUAL);   // stored; a manual box is left as it is
    EXPECT_EQ(s.bboxMode, BBOX_MODE_MANUAL);
    s.SetBoundingBox(0, 0, 3, 2);
    EXPECT_EQ(s.bboxRight, 3);
    s.SetBoundingBoxMode(3);   // above 2: ignored
    EXPECT_EQ(s.bboxMode, BBOX_MODE_MANUAL);
    EXPECT_EQ(s.bboxRight, 3);

    // Automatic: the box of the opaque pixels over every frame.
    s.SetBoundingBoxMode(BBOX_MODE_AUTOMATIC);
    EXPECT_EQ(s.bboxLeft, 1);
    EXPECT_EQ(s.bboxTop, 1);
    EXPECT_EQ(s.bboxRight, 2);
    EXPECT_EQ(s.bboxBottom, 2);
    s.SetBoundingBox(0, 0, 3, 2);   // not manual: nothing changes
    EXPECT_EQ(s.bboxLeft, 1);
    EXPECT_EQ(s.bboxRight, 2);

    // Full image and non-transparent sprites also end with the opaque box.
    s.SetBoundingBoxMode(BBOX_MODE_FULL_IMAGE);
    EXPECT_EQ(s.bboxLeft, 1);
    EXPECT_EQ(s.bboxRight, 2);
    EXPECT_EQ(s.radius, 5);   // origin (0, 0) of a 4 x 3 frame

    // No opaque pixel at all: left and top at the far edge, right and bottom 0.
    CSprite blank;
    SpriteTest_SetFrames(blank, {{"...", "..."}});
    blank.ComputeBoundingBox();
    EXPECT_EQ(blank.bboxLeft, 2);
    EXPECT_EQ(blank.bboxTop, 1);
    EXPECT_EQ(blank.bboxRight, 0);
    EXPECT_EQ(blank.bboxBottom, 0);
}

TEST(SpriteClassTest, FrameBoundsOfBitmapFramesAndClear)
{
    CSprite s;
    SpriteTest_SetFrames(s, {{"....", "..#.", ".#.."}}, 2, 1);
    const SIntRect b = s.GetFrameBounds(0);
    EXPECT_EQ(b.left, 1);
    EXPECT_EQ(b.top, 1);
    EXPECT_EQ(b.right, 2);
    EXPECT_EQ(b.bottom, 2);
    EXPECT_EQ(s.GetFrameBounds(1).right, 0);
    EXPECT_EQ(s.GetFrameBounds(-1).right, 0);
    EXPECT_EQ(s.GetFrameTexture(0).texture, -1);   // no textures yet

    s.radius = 17;
    s.Clear();
    EXPECT_EQ(s.frameCount, 0);
    EXPECT_EQ(s.width, 1);
    EXPECT_EQ(s.height, 1);
    EXPECT_EQ(s.bitmapCount, 0);
    EXPECT_EQ(s.bitmaps, nullptr);
    EXPECT_EQ(s.xOrigin, 0);
    EXPECT_TRUE(s.transparent);
    EXPECT_TRUE(s.precise);
    EXPECT_TRUE(s.preload);
    EXPECT_EQ(s.radius, 17);   // left as it was
}

struct SpriteTextureTest : GraphicsRecordingTest {};

TEST_F(SpriteTextureTest, RunTimeFramesGetATexturePageAndAnOwnItemEach)
{
    ASSERT_TRUE(Init());
    CSprite s;
    SpriteTest_SetFrames(s, {{"###", "#.#"}, {"...", ".#."}});
    s.CreateTextures();
    ASSERT_EQ(s.textureCount, 2);
    EXPECT_GE(s.textures[0], 0);
    EXPECT_GE(s.textures[1], 0);
    EXPECT_NE(s.textures[0], s.textures[1]);
    EXPECT_NE(TexPage_GetTexture(s.textures[1]), nullptr);
    s.CreateFrameItems();
    ASSERT_TRUE(s.ownItems);
    ASSERT_EQ(s.ownItemCount, 2);
    const STexturePageItem* item = s.items[1];
    EXPECT_EQ(item->sourceX, 0);
    EXPECT_EQ(item->sourceWidth, 3);
    EXPECT_EQ(item->sourceHeight, 2);
    EXPECT_EQ(item->targetWidth, 3);
    EXPECT_EQ(item->frameHeight, 2);
    EXPECT_EQ(item->page, static_cast<int16_t>(s.textures[1] & 0xFFFF));
    EXPECT_FALSE(s.HasChunkItems());
    EXPECT_EQ(s.GetFrameTexture(-1).texture, s.textures[1]);
    EXPECT_EQ(s.GetFrameBounds(1).right, 3);   // items give the target rectangle

    // Rebuilding replaces the items; releasing the textures frees the pages.
    s.CreateFrameItems();
    EXPECT_EQ(s.ownItemCount, 2);
    const int page = s.textures[0];
    s.FreeTextures();
    EXPECT_EQ(s.textures[0], -1);
    EXPECT_EQ(TexPage_GetTexture(page), nullptr);
    s.Clear();
    EXPECT_EQ(s.items, nullptr);
    EXPECT_EQ(s.textures, nullptr);
}

TEST(SpriteClassTest, WithoutADeviceRunTimeFramesHaveNoPages)
{
    CSprite s;
    SpriteTest_SetFrames(s, {{"#"}});
    s.CreateTextures();
    ASSERT_EQ(s.textureCount, 1);
    EXPECT_EQ(s.textures[0], -1);
    s.CreateFrameItems();
    EXPECT_EQ(s.items[0]->page, -1);
}

} // namespace spriteclass_test
