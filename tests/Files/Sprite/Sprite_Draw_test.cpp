// Drawing sprites and backgrounds through the drawing built-ins, checked by
// reading the drawn pixels back: culling against the visible area, frame
// wrapping, the defaults of the short forms and the refused kinds.
#include <gtest/gtest.h>

#include <vector>

#include "../Graphics/GraphicsTestUtil.h"
#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Function/Function_Families.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Draw.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Sprite/Sprite_TextureHandle.h"
#include "support/InstanceTestUtil.h"

namespace spritedraw_test {

constexpr uint32_t kBlack = 0xFF000000u;

// Calls a drawing built-in (they leave the result as it was).
void Draw(const char* name, std::initializer_list<TestArg> args)
{
    TestValue r;
    CallBuiltin(name, r, args);
}

// The resource family's sprite group in the test's built-in table.
struct ScopedResourceRegistration {
    ScopedResourceRegistration() { ResourceSprite_Register(); }
};

class SpriteDrawTest : public GraphicsPixelFixture {
protected:
    void SetUp() override
    {
        GraphicsPixelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Sprite indices count from 0 and a missing one stays missing.
        Instance_DestroyAllSimple();
        Sprite_ClearTable();
        Background_ClearTables();
        scope = new BuiltinTableScope();
        RegisterGraphicFunctions();
        SetVisible(0, 0, W, H);
    }
    void TearDown() override
    {
        delete scope;
        Instance_DestroyAllSimple();
        Sprite_ClearTable();
        Background_ClearTables();
        GraphicsPixelFixture::TearDown();
    }
    static void SetVisible(int left, int top, int right, int bottom)
    {
        g_VisibleLeft = left;
        g_VisibleTop = top;
        g_VisibleRight = right;
        g_VisibleBottom = bottom;
    }
    // A sprite of `frames` frames of w x h, frame f filled with colours[f].
    static int32_t MakeSprite(int w, int h, const std::vector<uint32_t>& colours, int xOrigin = 0, int yOrigin = 0)
    {
        const int32_t index = Sprite_CreateEmpty();
        CSprite* sprite = Sprite_ByIndex(index);
        std::vector<uint32_t> strip(static_cast<size_t>(w) * colours.size() * h);
        const int stripW = w * static_cast<int>(colours.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < stripW; ++x) strip[static_cast<size_t>(y) * stripW + x] = colours[x / w];
        sprite->LoadFromPixels(strip.data(), stripW, h, static_cast<int32_t>(colours.size()), false, false, false,
                               xOrigin, yOrigin, true);
        return index;
    }
    static void Fill(std::vector<uint32_t>* px, uint32_t c) { px->assign(static_cast<size_t>(W) * H, c); }

    BuiltinTableScope* scope = nullptr;
};

TEST_F(SpriteDrawTest, FramesJustOutsideTheVisibleAreaAreDrawnWithinTheRadius)
{
    // 64 x 64 with the origin in the middle: the radius is 46 (ceil of 45.25).
    const int32_t sprite = MakeSprite(64, 64, {0xFFFFFFFFu}, 32, 32);
    EXPECT_EQ(Sprite_ByIndex(sprite)->radius, 46);
    // The visible area starts at x = 50; the frame's centre 40 pixels left of it.
    SetVisible(50, 0, 64, H);
    Draw("draw_sprite", {sprite, 0, 10, 24});
    std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(At(px, 0, 24), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, 41, 24), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, 42, 24), kBlack);

    // 50 pixels left: skipped.
    Graphics_ClearTarget(kBlack, 1.0f, 0, 1);
    Draw("draw_sprite", {sprite, 0, 0, 24});
    px = BackBuffer();
    EXPECT_EQ(At(px, 0, 24), kBlack);
    EXPECT_EQ(At(px, 31, 24), kBlack);

    // Scaled by 2 the radius doubles, so the transformed form draws it.
    Draw("draw_sprite_ext", {sprite, 0, 0, 24, 0.5, 2, 0, 0xFFFFFF, 1});
    px = BackBuffer();
    EXPECT_EQ(At(px, 10, 24), 0xFFFFFFFFu);
}

TEST_F(SpriteDrawTest, SubImagesWrapAroundTheFrameCount)
{
    const std::vector<uint32_t> colours = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
    const int32_t sprite = MakeSprite(2, 2, colours);
    // 7 of 4 frames is frame 3; -5 is frame 3 as well; 2.9 is frame 2.
    Draw("draw_sprite", {sprite, 7, 0, 0});
    Draw("draw_sprite_ext", {sprite, 2.9, 4, 0, 1, 1, 0, 0xFFFFFF, 1});
    Draw("draw_sprite_stretched", {sprite, 5, 8, 0, 2, 2});
    Draw_SpriteExt(nullptr, sprite, -5, 12, 0, 1, 1, 0, 0xFFFFFF, 1);
    const std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(At(px, 0, 0), colours[3]);
    EXPECT_EQ(At(px, 1, 1), colours[3]);
    EXPECT_EQ(At(px, 4, 0), colours[2]);
    EXPECT_EQ(At(px, 8, 0), colours[1]);
    EXPECT_EQ(At(px, 12, 0), colours[3]);
}

TEST_F(SpriteDrawTest, ANegativeSubImageTakesTheInstanceImageIndex)
{
    const std::vector<uint32_t> colours = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    const int32_t sprite = MakeSprite(2, 2, colours, 1, 1);
    CObjectInstance* inst = Instance_CreateSimple(100001, 0);
    inst->sprite_index = sprite;
    inst->image_index = 1.7f;
    inst->x = 21;
    inst->y = 11;
    inst->image_xscale = 2;
    EXPECT_EQ(CallRealAs("draw_sprite", inst, {static_cast<double>(sprite), -1, 5, 5}, nullptr, 0), 0);
    EXPECT_EQ(CallRealAs("draw_self", inst, {}, nullptr, 0), 0);
    const std::vector<uint32_t> px = BackBuffer();
    // draw_sprite places the origin (1, 1) at (5, 5).
    EXPECT_EQ(At(px, 4, 4), colours[1]);
    EXPECT_EQ(At(px, 3, 3), kBlack);
    // draw_self: frame floor(1.7) = 1, scaled 2 across about the origin.
    EXPECT_EQ(At(px, 19, 10), colours[1]);
    EXPECT_EQ(At(px, 22, 11), colours[1]);
    EXPECT_EQ(At(px, 18, 10), kBlack);
    EXPECT_EQ(At(px, 23, 10), kBlack);
    EXPECT_EQ(g_DrawingInstance, nullptr);

    // An instance without a sprite reports and draws nothing.
    inst->sprite_index = 99;
    const SeenReport seen = ReportSeenDuring([&] { CallRealAs("draw_self", inst, {}, nullptr, 0); });
    EXPECT_TRUE(seen.Contains("Trying to draw non-existing sprite."));
    EXPECT_FALSE(seen.fatal);
}

TEST_F(SpriteDrawTest, StretchedFramesIgnoreTheOriginAndPartsCutTheFrame)
{
    const int32_t sprite = MakeSprite(2, 2, {0xFF00FF00u}, 1, 1);
    Draw("draw_sprite_stretched", {sprite, 0, 20, 20, 4, 6});
    // The part (1, 0, 1, 2) of the frame at (30, 30).
    Draw("draw_sprite_part", {sprite, 0, 1, 0, 1, 2, 30, 30});
    std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(At(px, 20, 20), 0xFF00FF00u);
    EXPECT_EQ(At(px, 23, 25), 0xFF00FF00u);
    EXPECT_EQ(At(px, 19, 20), kBlack);
    EXPECT_EQ(At(px, 24, 20), kBlack);
    EXPECT_EQ(At(px, 20, 26), kBlack);
    EXPECT_EQ(At(px, 30, 31), 0xFF00FF00u);
    EXPECT_EQ(At(px, 31, 30), kBlack);
    // A size that is not above 0 draws nothing.
    Graphics_ClearTarget(kBlack, 1.0f, 0, 1);
    Draw("draw_sprite_stretched", {sprite, 0, 20, 20, 0, 6});
    px = BackBuffer();
    EXPECT_EQ(At(px, 20, 20), kBlack);
}

TEST_F(SpriteDrawTest, MissingSpritesAndRefusedKindsReportAndDrawNothing)
{
    const int32_t sprite = MakeSprite(2, 2, {0xFFFFFFFFu});
    Sprite_ByIndex(sprite)->kind = SPRITE_KIND_SKELETON;
    struct Case {
        const char* name;
        std::vector<TestArg> args;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"draw_sprite", {42, 0, 0, 0}, "Trying to draw non-existing sprite."},
        {"draw_sprite_part", {sprite, 0, 0, 0, 2, 2, 0, 0}, "draw_sprite_part: not supported for skeleton based sprites"},
        {"draw_background", {7, 0, 0}, "Trying to draw non-existing background."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeenReport seen = ReportSeenDuring([&] {
            TestValue r;
            CallBuiltinRow(c.name, r, c.args);
        });
        EXPECT_TRUE(seen.Contains(c.text)) << seen.text;
        EXPECT_FALSE(seen.fatal);
    }
    Sprite_ByIndex(sprite)->kind = SPRITE_KIND_VECTOR;
    const SeenReport vector = ReportSeenDuring([&] {
        Draw("draw_sprite_general", {sprite, 0, 0, 0, 2, 2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1});
    });
    EXPECT_TRUE(vector.Contains("draw_sprite_general: not supported for vector sprites"));
    Sprite_ByIndex(sprite)->kind = SPRITE_KIND_BITMAP;
    const std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(At(px, 0, 0), kBlack);
}

TEST_F(SpriteDrawTest, BackgroundsDrawPlainStretchedAndFromTheirItem)
{
    const int32_t bg = Background_CreateEmpty();
    std::vector<uint32_t> pixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    Background_ByIndex(bg)->CreateFromPixels(pixels.data(), 2, 2, false, false, false, true);
    Draw("draw_background", {bg, 3, 4});
    Draw("draw_background_stretched", {bg, 10, 10, 4, 4});
    Draw("draw_background_ext", {bg, 20, 20, 1, 1, 0, 0x0000FF, 1});
    std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(At(px, 3, 4), 0xFFFF0000u);
    EXPECT_EQ(At(px, 4, 5), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, 13, 13), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, 12, 11), 0xFF00FF00u);
    EXPECT_EQ(At(px, 21, 21), 0xFFFF0000u);   // white modulated by red
    EXPECT_EQ(At(px, 20, 21), 0xFF000000u);   // blue modulated by red

    // A background of the game data draws from its item; duplicating it
    // reads the picture back into its own bitmap and texture.
    const int page = MakePage(4, 4, std::vector<uint32_t>(16, 0xFF123456u));
    STexturePageItem item{1, 1, 2, 2, 0, 0, 2, 2, 2, 2, static_cast<int16_t>(page)};
    const int32_t chunk = Background_CreateEmpty();
    Background_ByIndex(chunk)->item = &item;
    Background_ByIndex(chunk)->width = 2;
    Background_ByIndex(chunk)->height = 2;
    Graphics_ClearTarget(kBlack, 1.0f, 0, 1);
    Draw("draw_background", {chunk, 40, 40});
    const int32_t copy = Background_Duplicate(chunk);
    const CBackgroundImage* duplicate = Background_ByIndex(copy);
    ASSERT_NE(duplicate->bitmap, nullptr);
    EXPECT_EQ(duplicate->item, nullptr);
    EXPECT_GE(duplicate->texture, 0);
    EXPECT_EQ(duplicate->bitmap->GetData()[3], 0xFF123456u);
    Background_ByIndex(chunk)->item = nullptr;
    Draw("draw_background", {copy, 50, 40});
    px = BackBuffer();
    EXPECT_EQ(At(px, 41, 41), 0xFF123456u);
    EXPECT_EQ(At(px, 42, 42), kBlack);
    EXPECT_EQ(At(px, 51, 41), 0xFF123456u);
}

TEST_F(SpriteDrawTest, EverySpriteAndBackgroundDrawingBuiltinHasItsHandler)
{
    for (const char* name :
         {"draw_self", "draw_sprite", "draw_sprite_ext", "draw_sprite_pos", "draw_sprite_stretched",
          "draw_sprite_stretched_ext", "draw_sprite_part", "draw_sprite_part_ext", "draw_sprite_general",
          "draw_sprite_tiled", "draw_sprite_tiled_ext", "draw_background", "draw_background_ext",
          "draw_background_stretched", "draw_background_stretched_ext", "draw_background_part",
          "draw_background_part_ext", "draw_background_general", "draw_background_tiled",
          "draw_background_tiled_ext"})
        EXPECT_FALSE(Builtin_IsNotBuilt(name)) << name;
}

TEST_F(SpriteDrawTest, TextureHandlesNameLiveItemsOnly)
{
    const int32_t sprite = MakeSprite(2, 2, {0xFFFFFFFFu});
    STexturePageItem* item = Sprite_ByIndex(sprite)->items[0];
    const int64_t handle = TPItem_ToHandle(item);
    EXPECT_GE(handle, TPITEM_HANDLE_BASE);
    EXPECT_EQ(TPItem_ToHandle(item), handle);
    EXPECT_EQ(TPItem_FromHandle(handle), item);
    EXPECT_EQ(TPItem_FromHandle(handle + 1), nullptr);
    EXPECT_EQ(TPItem_FromHandle(0), nullptr);
    EXPECT_EQ(TPItem_FromHandle(-1), nullptr);
    // Deleting the sprite frees its own items: the number names nothing then.
    Sprite_Delete(sprite);
    EXPECT_EQ(TPItem_FromHandle(handle), nullptr);
}

TEST_F(SpriteDrawTest, SpritesMadeFromASurfaceTakeItsPixelsAsFrames)
{
    ScopedResourceRegistration resources;
    const int id = Surface_Create(8, 4, -1);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(Surface_PushTarget(0, id));
    Graphics_ClearTarget(0xFF0000FFu, 1.0f, 0, 1);   // 0xAABBGGRR: red
    ASSERT_TRUE(Surface_ResetTarget());
    TestValue r;
    CallBuiltin("sprite_create_from_surface", r, {id, 2, 1, 4, 2, 0, 0, 1, 0});
    ASSERT_EQ(r->Kind(), KIND_REAL);
    const int32_t sprite = static_cast<int32_t>(r->real);
    const CSprite* made = Sprite_ByIndex(sprite);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->frameCount, 1);
    EXPECT_EQ(made->width, 4);
    EXPECT_EQ(made->height, 2);
    EXPECT_EQ(made->xOrigin, 1);
    EXPECT_EQ(made->bitmaps[0]->GetData()[0], 0xFFFF0000u);
    // A second frame of another size is resized to the sprite's.
    CallBuiltin("sprite_add_from_surface", r, {sprite, id, 0, 0, 8, 4, 0, 0});
    ASSERT_EQ(made->frameCount, 2);
    EXPECT_EQ(made->bitmaps[1]->GetWidth(), 4);
    // A surface that does not exist gives no frame.
    CallBuiltin("sprite_add_from_surface", r, {sprite, 999, 0, 0, 8, 4, 0, 0});
    EXPECT_EQ(made->frameCount, 2);

    Draw("draw_sprite", {sprite, 1, 31, 20});
    const std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(At(px, 30, 20), 0xFFFF0000u);
    EXPECT_EQ(At(px, 33, 21), 0xFFFF0000u);
    EXPECT_EQ(At(px, 34, 21), kBlack);
}

TEST_F(SpriteDrawTest, DuplicatingAGameDataSpriteReadsItsFramesBackFromThePage)
{
    ScopedResourceRegistration resources;
    std::vector<uint32_t> texels(16, 0xFF777777u);
    texels[1 * 4 + 1] = 0xFF00AA00u;
    texels[1 * 4 + 2] = 0xFF0000AAu;
    const int page = MakePage(4, 4, texels);
    // The item: 2 x 1 texels from (1, 1), placed at (1, 0) of a 4 x 2 frame.
    STexturePageItem item{1, 1, 2, 1, 1, 0, 2, 1, 4, 2, static_cast<int16_t>(page)};
    const int32_t chunk = Sprite_CreateEmpty();
    CSprite* original = Sprite_ByIndex(chunk);
    original->width = 4;
    original->height = 2;
    original->frameCount = 1;
    original->items = static_cast<STexturePageItem**>(MEM_ALLOC(sizeof(STexturePageItem*)));
    original->items[0] = &item;
    ASSERT_TRUE(original->HasChunkItems());

    TestValue r;
    CallBuiltin("sprite_duplicate", r, {chunk});
    const CSprite* copy = Sprite_ByIndex(static_cast<int32_t>(r->real));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->bitmapCount, 1);
    EXPECT_FALSE(copy->HasChunkItems());
    const uint32_t* frame = copy->bitmaps[0]->GetData();
    EXPECT_EQ(frame[0], 0u);   // outside the cropped picture: transparent
    EXPECT_EQ(frame[1], 0xFF00AA00u);
    EXPECT_EQ(frame[2], 0xFF0000AAu);
    EXPECT_EQ(frame[4 + 1], 0u);
    Sprite_Delete(chunk);   // the copy keeps drawing from its own texture
    Draw("draw_sprite", {static_cast<int32_t>(r->real), 0, 10, 10});
    const std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(At(px, 11, 10), 0xFF00AA00u);
    EXPECT_EQ(At(px, 12, 10), 0xFF0000AAu);
    EXPECT_EQ(At(px, 10, 10), kBlack);
}

} // namespace spritedraw_test
