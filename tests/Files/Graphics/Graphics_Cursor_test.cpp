// The cursor sprite: `cursor_sprite` names the sprite drawn at the mouse, and
// its image is the step counter, which the frame loop advances every step
// (the sprite drawing wraps it into the sprite's frames).
#include <gtest/gtest.h>

#include "../Sprite/SpriteTestUtil.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Run/Run_Global.h"
#include "Files/Sprite/Sprite_Main.h"

class CursorSpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedCursor = cursor_sprite;
        savedSteps = g_StepCounter;
    }
    void TearDown() override
    {
        cursor_sprite = savedCursor;
        g_StepCounter = savedSteps;
        Sprite_ClearTable();
    }
    int32_t savedCursor = -1, savedSteps = 0, sprite = -1;
};

TEST_F(CursorSpriteTest, TheCursorIsTheNamedSpriteWithTheStepCounterAsItsImage)
{
    int s = 0, image = 0;
    cursor_sprite = -1;
    EXPECT_FALSE(Cursor_GetSprite(&s, &image));
    cursor_sprite = 12345;
    EXPECT_FALSE(Cursor_GetSprite(&s, &image));

    sprite = Sprite_CreateEmpty();
    SpriteTest_SetFrames(*Sprite_ByIndex(sprite), {{"#"}, {"."}, {"#"}});
    cursor_sprite = sprite;
    for (int32_t step : {0, 1, 2, 3, 7}) {
        g_StepCounter = step;
        ASSERT_TRUE(Cursor_GetSprite(&s, &image));
        EXPECT_EQ(s, sprite);
        EXPECT_EQ(image, step);
    }
}
