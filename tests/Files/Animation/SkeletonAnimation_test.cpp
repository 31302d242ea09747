// Skeleton sprites: data from a sprite record, states posed by frame, the
// built-ins' operations, collision tests and drawing in a real (off-screen)
// window.
#include "Files/Animation/SkeletonAnimation_Class.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../Graphics/GraphicsTestUtil.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sprite/Sprite_Draw.h"
#include "support/DebugConsoleLog.h"
#include "support/InstanceTestUtil.h"
#include "support/SaveFolderScope.h"
#include "support/SkeletonFixture.h"

namespace skeleton_test {

// Skeleton data made from the fixture's record, freed afterwards.
struct FixtureData {
    CSkeletonAnimationData* data = nullptr;
    explicit FixtureData(const std::vector<uint8_t>& record = SkeletonFixture::Record())
    {
        uint32_t words[5];
        for (int i = 0; i < 5; ++i)
            words[i] = record[4 * i] | (record[4 * i + 1] << 8) | (record[4 * i + 2] << 16) |
                       (static_cast<uint32_t>(record[4 * i + 3]) << 24);
        data = SkeletonData_CreateFromChunk(words, record.data() + 20);
    }
    ~FixtureData() { SkeletonData_Free(data); }
};

// A state of the fixture, as an instance of the sprite has it.
struct FixtureState {
    FixtureData data;
    CSprite sprite;
    CSkeletonAnimationState* state = nullptr;
    FixtureState()
    {
        sprite.kind = SPRITE_KIND_SKELETON;
        sprite.skeleton = data.data;
        state = SkeletonState_Create(&sprite);
    }
    ~FixtureState()
    {
        SkeletonState_Free(state);
        sprite.skeleton = nullptr;   // owned by `data`
    }
};

// A map's real (or text) at a key.
double MapReal(int32_t map, const char* key)
{
    ScriptValue k{};
    ScriptValue_SetString(&k, key);
    const SDsMapEntry* e = DsMap_Get(map)->Find(&k);
    ScriptValue_Free(&k);
    return e != nullptr ? ScriptValue_ToReal(&e->value) : -9999.0;
}

SIntRect Box(CSkeletonAnimationState* state, const SSkeletonPose& pose)
{
    SIntRect r{};
    EXPECT_TRUE(SkeletonState_GetBoundingBox(state, pose, &r));
    return r;
}

class SkeletonStateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(s.state, nullptr); }
    FixtureState s;
};

TEST_F(SkeletonStateTest, TheRecordLoadsWithItsAnimationSkinAndAttachments)
{
    EXPECT_STREQ(SkeletonState_GetAnimationName(s.state, 0), "move");
    EXPECT_STREQ(SkeletonState_GetAnimationName(s.state, 3), "");
    EXPECT_STREQ(SkeletonState_GetSkinName(s.state), "default");
    EXPECT_STREQ(SkeletonState_GetAttachmentName(s.state, "arm"), "arm");
    EXPECT_STREQ(SkeletonState_GetAttachmentName(s.state, "nothing"), "");
    EXPECT_FLOAT_EQ(SkeletonState_Duration(s.state), 1.0f);
    EXPECT_FLOAT_EQ(SkeletonState_GetAnimationDuration(s.state, "wave"), 0.5f);

    const int32_t animations = DsList_Create(), slots = DsList_Create();
    SkeletonData_ListAnimations(s.data.data, animations);
    SkeletonData_ListSlots(s.data.data, slots);
    ASSERT_EQ(DsList_Get(animations)->m_size, 2);
    EXPECT_STREQ(DsList_Get(animations)->m_values[1].str, "wave");
    ASSERT_EQ(DsList_Get(slots)->m_size, 3);
    const int32_t arm = static_cast<int32_t>(DsList_Get(slots)->m_values[1].real);
    ScriptValue k{};
    ScriptValue_SetString(&k, "bone");
    EXPECT_STREQ(DsMap_Get(arm)->Find(&k)->value.str, "arm");
    ScriptValue_Free(&k);
    DsMap_DestroyId(arm);
    for (int i : {0, 2}) DsMap_DestroyId(static_cast<int32_t>(DsList_Get(slots)->m_values[i].real));
    DsList_DestroyId(animations);
    DsList_DestroyId(slots);
}

TEST_F(SkeletonStateTest, FramesAdvanceTheAnimationByTheFramesPassedAtTheRoomSpeed)
{
    // No room: speed 30. "move" takes the root 30 pixels right in 1 second,
    // so each frame is a pixel; the hit box reaches 10 left of the root.
    EXPECT_EQ(Box(s.state, {29, 100, 50, 1, 1, 0}).left, 119);
    EXPECT_EQ(Box(s.state, {29, 100, 50, 1, 1, 0}).left, 119);   // the same pose again: nothing more
    EXPECT_EQ(Box(s.state, {31, 100, 50, 1, 1, 0}).left, 91);    // 2/30 s on: past the loop's end
    EXPECT_EQ(Box(s.state, {2, 100, 50, 1, 1, 0}).left, 92);     // 31 to 2 is one frame on
}

TEST_F(SkeletonStateTest, ANegativeScaleFlipsAndKeepsTheRootScalePositive)
{
    const int32_t map = DsMap_Create();
    Box(s.state, {0, 100, 50, -2, 1, 0});
    ASSERT_TRUE(SkeletonState_GetBoneState(s.state, "root", map));
    EXPECT_DOUBLE_EQ(MapReal(map, "xscale"), 2.0);
    ASSERT_TRUE(SkeletonState_GetBoneState(s.state, "arm", map));
    EXPECT_NEAR(MapReal(map, "worldX"), 80.0, 1e-4);   // 10 to the left at scale 2
    EXPECT_FALSE(SkeletonState_GetBoneState(s.state, "nobody", map));
    DsMap_DestroyId(map);
}

TEST_F(SkeletonStateTest, SettersChangeWhatNamesFindAndIgnoreUnknownNames)
{
    DebugConsoleLog log;
    EXPECT_FLOAT_EQ(SkeletonState_GetAnimationDuration(s.state, "run"), 0.0f);
    EXPECT_TRUE(log.Has("WARNING: Could not find animation \"run\"")) << log.Text();
    EXPECT_FALSE(SkeletonState_SetAnimation(s.state, "run", 0));
    EXPECT_STREQ(SkeletonState_GetAnimationName(s.state, 0), "move");
    EXPECT_TRUE(SkeletonState_SetAnimation(s.state, "wave", 1));
    EXPECT_STREQ(SkeletonState_GetAnimationName(s.state, 1), "wave");
    SkeletonState_ClearTrack(s.state, 1);
    EXPECT_STREQ(SkeletonState_GetAnimationName(s.state, 1), "");
    SkeletonState_SetSkin(s.state, "missing");
    EXPECT_STREQ(SkeletonState_GetSkinName(s.state), "default");
    SkeletonState_SetSkin(s.state, "other");
    EXPECT_STREQ(SkeletonState_GetSkinName(s.state), "other");
    SkeletonState_SetAttachment(s.state, "body", nullptr);
    EXPECT_STREQ(SkeletonState_GetAttachmentName(s.state, "body"), "");
    SkeletonState_SetAttachment(s.state, "body", "no such");
    EXPECT_STREQ(SkeletonState_GetAttachmentName(s.state, "body"), "");
    SkeletonState_SetAttachment(s.state, "body", "body");
    EXPECT_STREQ(SkeletonState_GetAttachmentName(s.state, "body"), "body");
}

TEST_F(SkeletonStateTest, BoundsTestPointsLinesRectanglesAndEllipses)
{
    const SSkeletonPose pose{0, 100, 50, 1, 1, 0};   // hit box 90..110 x 40..60
    EXPECT_TRUE(SkeletonState_CollidePoint(s.state, pose, 100, 50));
    EXPECT_FALSE(SkeletonState_CollidePoint(s.state, pose, 120, 50));
    EXPECT_TRUE(SkeletonState_CollideLine(s.state, pose, 80, 50, 100, 50));
    // A rectangle wholly inside the polygon crosses no edge.
    EXPECT_FALSE(SkeletonState_CollideRectangle(s.state, pose, {95, 45, 105, 55}));
    EXPECT_TRUE(SkeletonState_CollideRectangle(s.state, pose, {105, 45, 115, 55}));
    // Ellipses, also those of a rectangle narrower or lower than 2 pixels:
    // they are lines (or a point) and hit only where they lie.
    struct Case {
        SIntRect rect;
        bool hit;
    };
    for (const Case& c : {Case{{95, 45, 105, 55}, true}, Case{{111, 45, 121, 55}, false},
                          Case{{100, 30, 100, 70}, true}, Case{{115, 30, 115, 70}, false},
                          Case{{100, 50, 101, 50}, true}, Case{{80, 50, 120, 51}, true},
                          Case{{120, 70, 121, 70}, false}})
        EXPECT_EQ(SkeletonState_CollideEllipse(s.state, pose, c.rect), c.hit)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;

    FixtureState other;
    ASSERT_NE(other.state, nullptr);
    EXPECT_TRUE(SkeletonState_CollideWithSkeleton(s.state, pose, other.state, {0, 115, 50, 1, 1, 0}));
    EXPECT_FALSE(SkeletonState_CollideWithSkeleton(s.state, pose, other.state, {0, 135, 50, 1, 1, 0}));
}

TEST_F(SkeletonStateTest, AttachmentsFromSpritesWrapTheirSubImageAndCopiesKeepThem)
{
    Sprite_ClearTable();
    const int32_t index = Sprite_CreateEmpty();
    CSprite* sprite = Sprite_ByIndex(index);
    const std::vector<uint32_t> strip(4 * 3 * 2, 0xFF00FF00u);
    sprite->LoadFromPixels(strip.data(), 12, 2, 3, false, false, false, 0, 0, true);
    EXPECT_TRUE(SkeletonState_CreateAttachmentFromSprite(s.state, "made", sprite, -1, 0, 0, 1, 1, 0));
    SkeletonState_SetAttachment(s.state, "body", "made");
    EXPECT_STREQ(SkeletonState_GetAttachmentName(s.state, "body"), "made");
    EXPECT_FALSE(SkeletonState_CreateAttachmentFromSprite(s.state, "bad", &s.sprite, 0, 0, 0, 1, 1, 0));

    SkeletonState_SetSkin(s.state, "other");
    SkeletonState_SetAttachment(s.state, "body", "made");
    SkeletonState_SetDrawCollision(s.state, true);
    CSkeletonAnimationState* copy = SkeletonState_Clone(s.state);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(SkeletonState_GetSkinName(copy), "other");
    EXPECT_STREQ(SkeletonState_GetAttachmentName(copy, "body"), "made");
    SkeletonState_Free(copy);
    Sprite_ClearTable();
}

TEST(SkeletonDataTest, DamagedRecordsMakeNoDataAndSayWhy)
{
    DebugConsoleLog log;
    FixtureData badJson(SkeletonFixture::Record("{\"bones\": [", SkeletonFixture::AtlasText()));
    EXPECT_EQ(badJson.data, nullptr);
    FixtureData badAtlas(SkeletonFixture::Record(SkeletonFixture::SkeletonText(), "region x 0 0 1 1\n"));
    EXPECT_EQ(badAtlas.data, nullptr);
    EXPECT_TRUE(log.Has("Error: ")) << log.Text();
    std::vector<uint8_t> scrambled = SkeletonFixture::Record();
    std::vector<uint8_t> plain(scrambled.begin() + 20, scrambled.begin() + 28);
    SkeletonText_Unscramble(plain.data(), plain.size());
    EXPECT_EQ(std::string(plain.begin(), plain.end()), "{\n  \"bon");
}

TEST(SkeletonDataTest, AJsonFileWithItsAtlasMakesASkeletonSprite)
{
    SaveFolderScope scope("skeleton_files");
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(scope.Folder() + name, std::ios::binary) << bytes;
    };
    const std::vector<uint8_t> image = SkeletonFixture::PageImage();
    write("hero.JSON", SkeletonFixture::SkeletonText());
    write("hero.atlas", SkeletonFixture::AtlasText());
    write("page.png", std::string(image.begin(), image.end()));
    write("broken.json", "{");
    write("broken.atlas", SkeletonFixture::AtlasText());
    DebugConsoleLog log;
    CSprite sprite;
    ASSERT_TRUE(sprite.LoadFromFile("hero.JSON", 1, false, false, false, false, 0, 0, false));
    EXPECT_EQ(sprite.kind, SPRITE_KIND_SKELETON);
    EXPECT_EQ(sprite.frameCount, SPRITE_SKELETON_FRAME_COUNT);
    EXPECT_TRUE(log.Has("First page name: page.png, size: 8, 8")) << log.Text();
    EXPECT_TRUE(log.Has("Default skin name: default")) << log.Text();
    CSprite broken;
    EXPECT_FALSE(broken.LoadFromFile("broken.json", 1, false, false, false, false, 0, 0, false));
    EXPECT_EQ(broken.kind, SPRITE_KIND_BITMAP);
    EXPECT_TRUE(log.Has("Error: ")) << log.Text();
}

class SkeletonDrawTest : public GraphicsPixelFixture {
protected:
    void TearDown() override
    {
        g_CurrentRoom = nullptr;
        GraphicsPixelFixture::TearDown();
    }
    static uint32_t Rgb(const std::vector<uint32_t>& px, int x, int y) { return At(px, x, y) & 0xFFFFFFu; }
};

TEST_F(SkeletonDrawTest, RegionsAndMeshesDrawFromTheDecodedPage)
{
    FixtureData d;
    ASSERT_NE(d.data, nullptr);
    // The body (8 x 8 about the root) shows the page's left half, red, all
    // of it: the stated 4 x 4 page size would stretch the region over blue.
    SkeletonData_Draw(d.data, nullptr, nullptr, 0, 20, 20, 1, 1, 0, 0xFFFFFF, 1);
    std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(Rgb(px, 16, 16), 0xFF0000u);
    EXPECT_EQ(Rgb(px, 23, 23), 0xFF0000u);
    EXPECT_EQ(Rgb(px, 15, 16), 0x000000u);
    // The arm's mesh, 10 right of the root, shows the right half, blue.
    EXPECT_EQ(Rgb(px, 30, 20), 0x0000FFu);
    EXPECT_EQ(Rgb(px, 37, 27), 0x0000FFu);
    EXPECT_EQ(Rgb(px, 38, 27), 0x000000u);

    // Half a second into "move" at room speed 60 is frame 30: the root 15
    // pixels on.
    Graphics_ClearTarget(0xFF000000u, 1.0f, 0, 1);
    CGameRoom room;
    room.speed = 60;
    g_CurrentRoom = &room;
    SkeletonData_DrawAtTime(d.data, "move", nullptr, 0.5f, 20, 30, 1, 1, 0, 0x00FF00, 1);
    px = BackBuffer();
    EXPECT_EQ(Rgb(px, 31, 26), 0x000000u);   // the colour keeps only green: red goes black
    EXPECT_EQ(Rgb(px, 16, 26), 0x000000u);
    EXPECT_EQ(Rgb(px, 45, 30), 0x000000u);   // the arm's blue too
    SkeletonData_DrawAtTime(d.data, "move", nullptr, 0.5f, 20, 30, 1, 1, 0, 0xFFFFFF, 1);
    g_CurrentRoom = nullptr;
    px = BackBuffer();
    EXPECT_EQ(Rgb(px, 31, 26), 0xFF0000u);
    EXPECT_EQ(Rgb(px, 38, 33), 0xFF0000u);
    EXPECT_EQ(Rgb(px, 30, 26), 0x000000u);
}

TEST_F(SkeletonDrawTest, DrawSelfPosesTheInstancesOwnState)
{
    Instance_DestroyAllSimple();
    Sprite_ClearTable();
    FixtureData d;
    ASSERT_NE(d.data, nullptr);
    CSprite* sprite = Sprite_ByIndex(Sprite_CreateEmpty());
    sprite->kind = SPRITE_KIND_SKELETON;
    sprite->skeleton = d.data;   // the sprite owns it now
    d.data = nullptr;
    sprite->frameCount = SPRITE_SKELETON_FRAME_COUNT;
    CObjectInstance* inst = Instance_CreateSimple(100001, 0);
    inst->sprite_index = sprite->index;
    inst->image_index = 29;
    inst->x = 20;
    inst->y = 20;
    // Its own state plays "wave" (the arm turns; the root stays): a
    // temporary state would play "move" and take the body 29 pixels on.
    CSkeletonAnimationState* state = inst->GetSkeleton();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(SkeletonState_SetAnimation(state, "wave", 0));
    Draw_Self(inst);
    const std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(Rgb(px, 16, 16), 0xFF0000u);
    EXPECT_EQ(Rgb(px, 45, 16), 0x000000u);
    EXPECT_EQ(Box(state, {29, 20, 20, 1, 1, 0}).left, 10);
    Instance_DestroyAllSimple();
    Sprite_ClearTable();
}

} // namespace skeleton_test
