// Sprites and backgrounds made from rectangles of the screen and of surfaces
// on the software rasteriser: what is read, how the rectangle is cut at the
// screen's edges, and the options each built-in applies.
#include "../Graphics/GraphicsTestUtil.h"

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Main.h"

namespace spritecapture_test {

struct ScreenCaptureTest : GraphicsPixelFixture {
    BuiltinTableScope* scope = nullptr;
    int32_t savedFormat = 800;

    void SetUp() override
    {
        GraphicsPixelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        savedFormat = g_RunnerFormat;
        Register(800);
        // Black screen; a green square covering (6, 6) to (9, 9).
        DrawState_SetColour(0x00FF00);
        Draw_Rectangle(6, 6, 9, 9, false);
        Batch_Flush();
    }
    void TearDown() override
    {
        delete scope;
        g_RunnerFormat = savedFormat;
        Sprite_ClearTable();
        Background_ClearTables();
        GraphicsPixelFixture::TearDown();
    }
    void Register(int32_t format)
    {
        delete scope;
        scope = new BuiltinTableScope();
        g_RunnerFormat = format;
        ResourceSprite_Register();
        ResourceBackground_Register();
    }
    static const uint32_t* FramePixels(double index, int frame)
    {
        const CSprite* sprite = Sprite_ByIndex(static_cast<int32_t>(index));
        return sprite != nullptr && frame < sprite->bitmapCount ? sprite->bitmaps[frame]->GetData() : nullptr;
    }
};

TEST_F(ScreenCaptureTest, SpritesAreReadFromTheScreenAndCutAtItsEdges)
{
    const double index = CallReal("sprite_create_from_screen", {4, 4, 8, 8, 0, 0, 1, 2});
    const CSprite* sprite = Sprite_ByIndex(static_cast<int32_t>(index));
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->frameCount, 1);
    EXPECT_EQ(sprite->width, 8);
    EXPECT_EQ(sprite->height, 8);
    EXPECT_EQ(sprite->xOrigin, 1);
    EXPECT_EQ(sprite->yOrigin, 2);
    EXPECT_TRUE(sprite->precise);
    EXPECT_TRUE(sprite->preload);
    const uint32_t* px = FramePixels(index, 0);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[2 * 8 + 2], 0xFF00FF00u);   // (6, 6) on the screen
    EXPECT_EQ(px[0], 0xFF000000u);

    // Another frame from the screen.
    CallReal("sprite_add_from_screen", {index, 4, 4, 8, 8, 0, 0});
    EXPECT_EQ(Sprite_ByIndex(static_cast<int32_t>(index))->frameCount, 2);

    // Negative corners start at the edge; the size is cut to the screen.
    const struct {
        double x, y, w, h;
        int frames, width, height;
    } cases[] = {
        {W - 4, -3, 8, 8, 1, 4, 8},   // right edge cut, y from 0
        {-2, -2, 3, 3, 1, 3, 3},
        {W, 0, 8, 8, 0, 0, 0},        // nothing left: a sprite without frames
        {0, 0, 0, 5, 0, 0, 0},
        {0, 0, 2e9, 2e9, 1, W, H},    // huge sizes are cut, never wrapped
    };
    for (const auto& c : cases) {
        const double made = CallReal("sprite_create_from_screen", {c.x, c.y, c.w, c.h, 0, 0, 0, 0});
        const CSprite* s = Sprite_ByIndex(static_cast<int32_t>(made));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->frameCount, c.frames) << c.x << "," << c.y;
        if (c.frames == 0) continue;
        EXPECT_EQ(s->width, c.width) << c.x << "," << c.y;
        EXPECT_EQ(s->height, c.height) << c.x << "," << c.y;
    }
}

TEST_F(ScreenCaptureTest, BackgroundsFromTheScreenTakeTheirOptionsByArgumentCount)
{
    // Six arguments: the bottom-left colour (black) removed, not preloaded.
    const double cut = CallReal("background_create_from_screen", {4, 4, 8, 8, 1, 0});
    const CBackgroundImage* bg = Background_ByIndex(static_cast<int32_t>(cut));
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(bg->bitmap, nullptr);
    EXPECT_EQ(bg->width, 8);
    EXPECT_TRUE(bg->transparent);
    EXPECT_FALSE(bg->preload);
    EXPECT_EQ(bg->bitmap->GetData()[2 * 8 + 2], 0xFF00FF00u);
    EXPECT_EQ(bg->bitmap->GetData()[0] >> 24, 0u);

    const double whole = CallReal("background_create_from_screen", {4, 4, 8, 8, 0, 0});
    EXPECT_EQ(Background_ByIndex(static_cast<int32_t>(whole))->bitmap->GetData()[0], 0xFF000000u);

    // Seven (older game data): the seventh argument is the preload flag.
    Register(700);
    const double legacy = CallReal("background_create_from_screen", {4, 4, 8, 8, 0, 0, 1});
    EXPECT_TRUE(Background_ByIndex(static_cast<int32_t>(legacy))->preload);
    EXPECT_EQ(Background_ByIndex(static_cast<int32_t>(legacy))->width, 8);
}

TEST_F(ScreenCaptureTest, BackgroundsFromASurfaceKeepItsAlpha)
{
    const int id = Surface_Create(8, 4, -1);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(Surface_PushTarget(0, id));
    Graphics_ClearAlpha(0x000000, 0.0);
    DrawState_SetColour(0x00FF00);
    Draw_Rectangle(0, 0, 1, 1, false);
    ASSERT_TRUE(Surface_ResetTarget());

    const double index = CallReal("background_create_from_surface", {id, 0, 0, 8, 4, 0, 0});
    const CBackgroundImage* bg = Background_ByIndex(static_cast<int32_t>(index));
    ASSERT_NE(bg->bitmap, nullptr);
    EXPECT_EQ(bg->width, 8);
    EXPECT_EQ(bg->height, 4);
    EXPECT_FALSE(bg->preload);
    EXPECT_EQ(bg->bitmap->GetData()[1 * 8 + 1], 0xFF00FF00u);
    EXPECT_EQ(bg->bitmap->GetData()[3 * 8 + 7] >> 24, 0u);

    // A missing surface gives an empty background, still with its index.
    const double none = CallReal("background_create_from_surface", {id + 40, 0, 0, 8, 4, 0, 0});
    EXPECT_EQ(none, index + 1);
    EXPECT_EQ(Background_ByIndex(static_cast<int32_t>(none))->width, 0);
}

} // namespace spritecapture_test
