// The sprite table and the "SPRT" chunk, read through the real loader from
// fixture blocks.
#include "Files/Sprite/Sprite_Main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Files/Sprite/Sprite_Class.h"
#include "support/SkeletonFixture.h"
#include "support/VectorData.h"
#include "support/FormBuilder.h"
#include "support/GameDataTestUtil.h"
#include "support/TestPng.h"

namespace spritemain_test {

class SpriteLoadTest : public GameDataTest {
protected:
    void TearDown() override
    {
        // The game data's sprites point into the block: they go first.
        Sprite_ClearTable();
        GameDataTest::TearDown();
    }

    static uint32_t ChunkData(const FormBuilder& b, const char* tag)
    {
        for (const auto& place : b.Places())
            if (place.tag == tag) return place.header + 8;
        return 0;
    }
};

std::vector<uint8_t> SpriteTest_Mask(int w, int h, bool (*solid)(int x, int y))
{
    std::vector<uint8_t> mask(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask[static_cast<size_t>(y) * w + x] = solid(x, y) ? 1 : 0;
    return mask;
}

TEST_F(SpriteLoadTest, SpriteChunkGivesSpritesWithTheirItemsMasksAndNames)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.SetOptions(FormOptions{});
    FormTexturePageItem a;
    a.sourceX = 4, a.sourceY = 8, a.sourceWidth = 30, a.sourceHeight = 20;
    a.targetX = 1, a.targetY = 2, a.targetWidth = 30, a.targetHeight = 20;
    a.frameWidth = 32, a.frameHeight = 32, a.page = 1;
    FormTexturePageItem c = a;
    c.sourceX = 40;
    c.page = 0;
    const std::vector<FormRef> items = b.AddTexturePageChunk({a, c});

    // A real texture page image: 4 x 2 pixels, one transparent.
    std::vector<uint32_t> pixels(8, 0xFF336699u);
    pixels[0] = 0;
    pixels[5] = 0x80FF0000u;
    const std::vector<uint8_t> png = TestPng_Encode(4, 2, pixels);
    ASSERT_FALSE(png.empty());
    b.AddTextureChunk({png, png});

    FormSprite player;
    player.name = "spr_player";
    player.width = 32, player.height = 32;
    player.bboxLeft = 1, player.bboxRight = 30, player.bboxBottom = 29, player.bboxTop = 2;
    player.transparent = 0, player.smooth = 1, player.preload = 0, player.bboxMode = 2, player.precise = 1;
    player.xOrigin = 16, player.yOrigin = 24;
    player.frames = {items[0], items[1], FormRef{}, items[0]};
    const std::vector<uint8_t> playerMask = SpriteTest_Mask(32, 32, [](int x, int y) { return (x + y) % 3 == 0 || x == 31; });
    player.masks = {playerMask};   // one mask shared by the four frames
    FormSprite empty;
    empty.emptySlot = true;
    FormSprite wall;
    wall.name = "spr_wall";
    wall.width = 10, wall.height = 3;   // rows of 2 bytes, 6 bits of padding
    wall.frames = {items[1]};
    const std::vector<uint8_t> wallMask = SpriteTest_Mask(10, 3, [](int x, int y) {
        static const char* rows[] = {"#.#.#.#.##", ".########.", "#........#"};
        return rows[y][x] == '#';
    });
    wall.masks = {wallMask};
    FormSprite corner;
    corner.name = "spr_corner";
    corner.width = 3, corner.height = 4, corner.xOrigin = 3, corner.yOrigin = 4;
    corner.frames = {items[0]};
    b.AddSpriteChunk({player, empty, wall, corner});
    const std::vector<uint8_t> block = b.Build();
    ASSERT_TRUE(LoadAndWalk(block)) << GameData_DamageText();

    ASSERT_EQ(Sprite_Count(), 4);
    EXPECT_FALSE(Sprite_IsValid(1));
    EXPECT_EQ(Sprite_ByIndex(1), nullptr);
    EXPECT_STREQ(Sprite_NameOf(1), "<undefined>");
    EXPECT_STREQ(Sprite_NameOf(2), "spr_wall");
    EXPECT_STREQ(Sprite_NameOf(4), "<undefined>");
    EXPECT_EQ(Sprite_IndexOfName("spr_player"), 0);
    EXPECT_EQ(Sprite_IndexOfName("SPR_PLAYER"), -1);
    EXPECT_EQ(Sprite_IndexOfName("spr_corner"), 3);

    const CSprite* s = Sprite_ByIndex(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->index, 0);
    EXPECT_STREQ(s->name, "spr_player");
    EXPECT_EQ(s->kind, SPRITE_KIND_BITMAP);
    EXPECT_EQ(s->width, 32);
    EXPECT_EQ(s->height, 32);
    // The file's order is left, right, bottom, top.
    EXPECT_EQ(s->bboxLeft, 1);
    EXPECT_EQ(s->bboxTop, 2);
    EXPECT_EQ(s->bboxRight, 30);
    EXPECT_EQ(s->bboxBottom, 29);
    EXPECT_FALSE(s->transparent);
    EXPECT_TRUE(s->smooth);
    EXPECT_FALSE(s->preload);
    EXPECT_EQ(s->bboxMode, BBOX_MODE_MANUAL);
    EXPECT_TRUE(s->precise);
    EXPECT_EQ(s->xOrigin, 16);
    EXPECT_EQ(s->yOrigin, 24);
    EXPECT_EQ(s->radius, 29);   // corners 28.84, 28.84, 17.89, 17.89, rounded up
    EXPECT_EQ(s->frameCount, 4);
    EXPECT_TRUE(s->HasChunkItems());
    EXPECT_EQ(s->bitmapCount, 0);
    EXPECT_EQ(s->textureCount, 0);

    // The frames are the records in the loaded block, their pages now the
    // texture ids of the "TXTR" entries (the walk empties the page table
    // first, so the two pages are 0 and 1).
    const uint8_t* loaded = g_pGameFileBuffer;
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(s->items[0]), loaded + b.OffsetOf(items[0]));
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(s->items[1]), loaded + b.OffsetOf(items[1]));
    EXPECT_EQ(s->items[2], nullptr);
    EXPECT_EQ(s->items[0]->sourceX, 4);
    EXPECT_EQ(s->items[0]->targetHeight, 20);
    EXPECT_EQ(s->items[0]->frameWidth, 32);
    EXPECT_EQ(s->items[0]->page, 1);
    EXPECT_EQ(s->items[1]->sourceX, 40);
    EXPECT_EQ(s->items[1]->page, 0);

    // Frames wrap: -1 of 4 is frame 3, 9 is frame 1; frame 2 has no item.
    EXPECT_EQ(s->GetFrameTexture(-1).item, s->items[3]);
    EXPECT_EQ(s->GetFrameTexture(9).item, s->items[1]);
    EXPECT_EQ(s->GetFrameTexture(2).item, nullptr);
    EXPECT_EQ(s->GetFrameTexture(0).texture, -1);
    const SIntRect bounds = s->GetFrameBounds(1);
    EXPECT_EQ(bounds.left, 1);
    EXPECT_EQ(bounds.top, 2);
    EXPECT_EQ(bounds.right, 31);
    EXPECT_EQ(bounds.bottom, 22);
    EXPECT_EQ(s->GetFrameBounds(4).right, 0);   // not wrapped

    // The masks are unpacked to a byte per pixel.
    ASSERT_TRUE(s->hasMasks);
    ASSERT_EQ(s->maskCount, 1);
    ASSERT_EQ(s->masks[0].size, 32 * 32);
    EXPECT_EQ(std::vector<uint8_t>(s->masks[0].data, s->masks[0].data + 32 * 32), playerMask);
    // One mask shared by four frames: every frame index uses mask 0. At
    // (100, 100) the point (px, py) probes (px - 84, py - 76): (0, 0) is
    // solid, (1, 0) is not.
    const SIntRect box = {0, 0, 200, 200};
    EXPECT_TRUE(s->CollidePoint(-1, box, 100, 100, 1, 1, 0, 84, 76));
    EXPECT_TRUE(s->CollidePoint(7, box, 100, 100, 1, 1, 0, 84, 76));
    EXPECT_FALSE(s->CollidePoint(-1, box, 100, 100, 1, 1, 0, 85, 76));
    const CSprite* w = Sprite_ByIndex(2);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->maskCount, 1);
    EXPECT_EQ(std::vector<uint8_t>(w->masks[0].data, w->masks[0].data + 30), wallMask);
    EXPECT_EQ(w->radius, 11);   // the far corner at sqrt(109)

    // A record without masks has none, yet its radius is computed.
    const CSprite* k = Sprite_ByIndex(3);
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(k->hasMasks);
    EXPECT_EQ(k->maskCount, 0);
    EXPECT_EQ(k->radius, 5);

    // Both "TXTR" entries became pages (without a device they have no texture).
    EXPECT_TRUE(TexPage_Exists(0));
    EXPECT_TRUE(TexPage_Exists(1));

    // Textures of the game data's sprites come from their pages: the
    // graphics start makes none.
    Sprite_InitTextures();
    EXPECT_EQ(s->textureCount, 0);
    EXPECT_FALSE(s->ownItems);

    // A new load starts from an empty table.
    ASSERT_TRUE(LoadAndWalk(MinimalBlock()));
    EXPECT_EQ(Sprite_Count(), 0);
}

TEST_F(SpriteLoadTest, DamagedSpriteRecordsFailTheLoad)
{
    struct DamageCase {
        const char* name;
        uint32_t at;   // byte of the record to overwrite
        uint32_t value;
    };
    // The record: 15 words, 2 frame offsets at +60, the mask count at +68.
    const DamageCase cases[] = {
        {"name outside the data", 0, 0xFFFFFF00u},
        {"frame count past the data", 56, 1000000},
        {"frame count that overflows", 56, 0x40000000u},
        {"negative frame count", 56, 0xFFFFFFF9u},
        {"frame offset outside the data", 60, 0xFFFFFFF0u},
        {"frame offset at the last byte", 64, 0xFFFFFFFFu},
        {"mask count past the data", 68, 1000000},
        {"mask count of all ones", 68, 0xFFFFFFFFu},
        {"negative width with masks", 4, 0xFFFFFFF8u},
        {"masks larger than 32-bit counts", 4, 0x7FFFFFFFu},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        FormBuilder b(14);
        b.SetGeneral(FormGeneral{});
        const std::vector<FormRef> items = b.AddTexturePageChunk({FormTexturePageItem{}});
        FormSprite sprite;
        sprite.name = "spr_a";
        sprite.width = 8, sprite.height = 2;
        sprite.frames = {items[0], items[0]};
        sprite.masks = {std::vector<uint8_t>(16, 1)};
        b.AddSpriteChunk({sprite});
        std::vector<uint8_t> block = b.Build();
        const uint32_t record = FormRead32(block, ChunkData(b, "SPRT") + 4);
        FormWrite32(block, record + c.at, c.value);
        LoadEmbedded(block);
        EXPECT_FALSE(LoadGameData());
        EXPECT_TRUE(GameData_IsDamaged());
        Sprite_ClearTable();
        GameData_Free();
    }

    // The skeleton data's lengths must lie inside the data as well.
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    FormSprite skeleton;
    skeleton.specialKind = SPRITE_KIND_SKELETON;
    skeleton.specialData = {0xE8, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};   // 1000 bytes of text
    b.AddSpriteChunk({skeleton});
    LoadEmbedded(b.Build());
    EXPECT_FALSE(LoadGameData());
    EXPECT_NE(std::string(GameData_DamageText()).find("skeleton"), std::string::npos) << GameData_DamageText();
}

TEST_F(SpriteLoadTest, SpecialKindsAreRecognisedAndHaveNoFrameItems)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    FormSprite vector;
    vector.name = "spr_vector";
    vector.specialKind = SPRITE_KIND_VECTOR;
    vector.specialData = std::vector<uint8_t>(16, 0);
    FormSprite skeleton;
    skeleton.name = "spr_skeleton";
    skeleton.specialKind = SPRITE_KIND_SKELETON;
    skeleton.specialData = {4, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0};
    skeleton.specialData.resize(skeleton.specialData.size() + 12, 0x41);
    FormSprite other;
    other.name = "spr_other";
    other.specialKind = 7;
    b.AddSpriteChunk({vector, skeleton, other});
    ASSERT_TRUE(LoadAndWalk(b.Build())) << GameData_DamageText();

    const CSprite* v = Sprite_ByIndex(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->kind, SPRITE_KIND_VECTOR);
    EXPECT_TRUE(v->fromData);
    EXPECT_EQ(v->items, nullptr);
    EXPECT_EQ(v->GetFrameTexture(0).texture, -1);
    const CSprite* k = Sprite_ByIndex(1);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->kind, SPRITE_KIND_SKELETON);
    EXPECT_EQ(k->frameCount, 0x7FFFFFFF);
    EXPECT_EQ(k->GetFrameTexture(5).item, nullptr);
    EXPECT_EQ(k->GetFrameTexture(5).texture, -1);
    const CSprite* o = Sprite_ByIndex(2);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->kind, SPRITE_KIND_BITMAP);
    EXPECT_EQ(o->frameCount, 0);
    EXPECT_STREQ(Sprite_NameOf(2), "spr_other");
}

TEST_F(SpriteLoadTest, VectorRecordsReadTheirDataAndADamagedOneHasNoFrames)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    FormSprite good;
    good.name = "spr_good";
    good.precise = 1;
    good.specialKind = SPRITE_KIND_VECTOR;
    good.specialData = VectorData::Fixture(1);
    FormSprite bad = good;
    bad.name = "spr_bad";
    // A frame count far beyond the data: the time line's second word (its
    // 156 bytes are 36 of header and one frame of 120).
    bad.specialData = VectorData::PlainHeader();
    bad.specialData[bad.specialData.size() - 156 + 4 + 3] = 0x7F;
    b.AddSpriteChunk({good, bad});
    ASSERT_TRUE(LoadAndWalk(b.Build())) << GameData_DamageText();
    const CSprite* g = Sprite_ByIndex(0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->frameCount, 2);
    EXPECT_TRUE(g->hasMasks);   // the record's precise flag keeps the masks
    EXPECT_EQ(g->bboxRight, 32);
    const CSprite* d = Sprite_ByIndex(1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind, SPRITE_KIND_VECTOR);
    EXPECT_EQ(d->frameCount, 0);
    EXPECT_EQ(d->vectorTimeline, nullptr);
}

TEST_F(SpriteLoadTest, SkeletonRecordsReadTheirScrambledTexts)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    FormSprite skeleton;
    skeleton.name = "spr_skeleton";
    skeleton.specialKind = SPRITE_KIND_SKELETON;
    skeleton.specialData = SkeletonFixture::Record();
    b.AddSpriteChunk({skeleton});
    ASSERT_TRUE(LoadAndWalk(b.Build())) << GameData_DamageText();
    const CSprite* k = Sprite_ByIndex(0);
    ASSERT_NE(k, nullptr);
    ASSERT_NE(k->skeleton, nullptr);
    CSkeletonAnimationState* state = SkeletonState_Create(k);
    ASSERT_NE(state, nullptr);
    EXPECT_STREQ(SkeletonState_GetAnimationName(state, 0), "move");
    SkeletonState_Free(state);
}

TEST_F(SpriteLoadTest, MasksOfTheGameDataAreNeverRebuilt)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    const std::vector<FormRef> items = b.AddTexturePageChunk({FormTexturePageItem{}});
    FormSprite sprite;
    sprite.width = 2, sprite.height = 1;
    sprite.frames = {items[0]};
    sprite.masks = {{0, 1}};
    b.AddSpriteChunk({sprite});
    ASSERT_TRUE(LoadAndWalk(b.Build())) << GameData_DamageText();
    CSprite* s = Sprite_ByIndex(0);
    ASSERT_NE(s, nullptr);
    const SIntRect box = {0, 0, 1, 0};
    EXPECT_FALSE(s->CollidePoint(0, box, 0, 0, 1, 1, 0, 0, 0));

    // Switched off and on again the sprite has no masks left: every pixel
    // inside its frame counts.
    s->SetPrecise(false);
    EXPECT_FALSE(s->hasMasks);
    s->SetPrecise(true);
    EXPECT_FALSE(s->hasMasks);
    EXPECT_TRUE(s->CollidePoint(0, box, 0, 0, 1, 1, 0, 0, 0));
    // Shapes are not made for them either.
    s->SetCollisionMask(true, BBOX_MODE_AUTOMATIC, {0, 0, 0, 0}, MASK_KIND_RECTANGLE, 0);
    EXPECT_FALSE(s->hasMasks);
    EXPECT_EQ(s->maskCount, 0);
}

// ---- The table ---------------------------------------------------------------------

class SpriteTableTest : public ::testing::Test {
protected:
    void SetUp() override { Sprite_ClearTable(); }
    void TearDown() override { Sprite_ClearTable(); }
};

TEST_F(SpriteTableTest, NewSpritesAreNumberedAndDeletedSlotsStayEmpty)
{
    for (int i = 0; i < 807; ++i) ASSERT_EQ(Sprite_CreateEmpty(), i);
    EXPECT_EQ(Sprite_CreateEmpty(), 807);
    EXPECT_STREQ(Sprite_NameOf(807), "__newsprite807");
    const CSprite* s = Sprite_ByIndex(807);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->index, 807);
    EXPECT_STREQ(s->name, "__newsprite807");
    EXPECT_EQ(s->frameCount, 0);
    EXPECT_EQ(Sprite_IndexOfName("__newsprite807"), 807);

    EXPECT_TRUE(Sprite_Delete(5));
    EXPECT_FALSE(Sprite_Delete(5));
    EXPECT_FALSE(Sprite_Delete(-1));
    EXPECT_FALSE(Sprite_Delete(808));
    EXPECT_FALSE(Sprite_IsValid(5));
    EXPECT_STREQ(Sprite_NameOf(5), "<undefined>");
    EXPECT_EQ(Sprite_IndexOfName("__newsprite5"), -1);   // deleted sprites are never found
    EXPECT_EQ(Sprite_CreateEmpty(), 808);                // indexes are not reused
    EXPECT_EQ(Sprite_Count(), 809);
    EXPECT_EQ(Sprite_ByIndex(-1), nullptr);
    EXPECT_EQ(Sprite_IndexOfName(nullptr), -1);

    Sprite_Finalise();
    EXPECT_EQ(Sprite_Count(), 0);
    EXPECT_STREQ(Sprite_NameOf(0), "<undefined>");
}

TEST_F(SpriteLoadTest, NameLookupGivesTheLowestIndexOfASharedName)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    FormSprite first, second;
    first.name = second.name = "spr_twin";
    FormSprite empty;
    empty.emptySlot = true;
    b.AddSpriteChunk({empty, first, second});
    ASSERT_TRUE(LoadAndWalk(b.Build())) << GameData_DamageText();
    EXPECT_EQ(Sprite_IndexOfName("spr_twin"), 1);
    ASSERT_TRUE(Sprite_Delete(1));
    EXPECT_EQ(Sprite_IndexOfName("spr_twin"), 2);
}

} // namespace spritemain_test
