// Splitting texts into lines, measuring them and the text drawing state,
// with a sprite font whose every character is 10 pixels wide.
#include "Files/Font/Text_Main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace textmain_test {

class TextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const int32_t sprite = Sprite_CreateEmpty();
        CSprite* s = Sprite_ByIndex(sprite);
        s->frameCount = 8;
        s->width = 10;
        s->height = 12;
        font = Font_AddFromSpriteExt(sprite, "abcdef", false, 0);
        Text_SetFont(font);
    }
    void TearDown() override
    {
        Text_Finalise();
        Font_Finalise();
        Sprite_ClearTable();
    }

    static std::vector<std::u16string> Lines(const char* text, int32_t wrap)
    {
        std::vector<std::u16string> out;
        const int32_t n = Text_SplitLines(text, wrap);
        for (int32_t i = 0; i < n; ++i) out.emplace_back(Text_LineAt(i));
        return out;
    }

    int32_t font = -1;
};

using LineList = std::vector<std::u16string>;

TEST_F(TextTest, LinesEndAtHashesAndLineBreaks)
{
    struct Case {
        const char* text;
        LineList lines;
    };
    const std::vector<Case> cases = {
        {"ab#cd", {u"ab", u"cd"}},
        {"a\\#b", {u"a#b"}},
        {"A\r\n\nB", {u"A", u"\n\nB"}},          // one break; the rest of the run begins the next line
        {"A\r\n\r\nB", {u"A", u"\n", u"\nB"}},
        {"A\n\r\rB", {u"A", u"\r\rB"}},
        {"A\n", {u"A"}},
        {"A\r\n", {u"A", u"\n"}},
        {"##", {u"", u""}},
        {"", {}},
        {"\xC3\xA9t\xC3\xA9", {u"\u00e9t\u00e9"}},   // decoded from UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lines(c.text, -1), c.lines);
    }
    EXPECT_EQ(Text_SplitLines(nullptr, -1), 0);
}

TEST_F(TextTest, WrappingBreaksAtSpacesAndCutsWordsWiderThanTheLine)
{
    struct Case {
        const char* text;
        int32_t width;
        LineList lines;
    };
    const std::vector<Case> cases = {
        {"aaaaaaaaaaaa", 100, {u"aaaaaaaaaa", u"aa"}},   // cut where the width first exceeds 100
        {"ab cd ef", 50, {u"ab cd", u"ef"}},             // a sum equal to the width keeps the character
        {"ab cdef", 40, {u"ab", u"cdef"}},               // the break moves back to the space
        {"ab  cd", 30, {u"ab", u" cd"}},                 // extra spaces begin the next line
        {"ab#cd", 100, {u"ab", u"cd"}},
        {"a\nb", 100, {u"a\nb"}},                        // only CR ends a line when wrapping
        {"abc", 5, {}},                                  // not even one character fits
        {"abc", 0, {}},
        {"  abc", 0, {}},
        {"  abc", 5, {}},
        {"ab   ", 20, {u"ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.width));
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }
}

TEST_F(TextTest, MeasuresTheWidestLineAndTheLinesTimesTheSeparation)
{
    EXPECT_EQ(Text_StringWidth("ab#cde", -1), 30);
    EXPECT_EQ(Text_StringWidth("a\\#b", -1), 20);   // "#" has no glyph here
    EXPECT_EQ(Text_StringWidth("", -1), 0);
    EXPECT_EQ(Text_StringWidth(nullptr, -1), 0);
    EXPECT_EQ(Text_StringWidth("aaaaaaaaaaaa", 100), 100);
    EXPECT_EQ(Text_StringHeight("ab#cd", -1, -1), 24);
    EXPECT_EQ(Text_StringHeight("ab#cd#e", 20, -1), 12 + 40);
    EXPECT_EQ(Text_StringHeight("a", 20, -1), 12);
    EXPECT_EQ(Text_StringHeight("", -1, -1), 0);
    EXPECT_EQ(Text_StringHeight("abc", -1, 5), 0);
    EXPECT_EQ(Text_StringHeight("aaaaaaaaaaaa", -1, 100), 24);
}

TEST_F(TextTest, InvalidFontsAndAlignmentsFallBackToTheDefaults)
{
    EXPECT_EQ(Text_GetFont(), font);
    Text_SetFont(font + 1);
    EXPECT_EQ(Text_GetFont(), -1);
    EXPECT_EQ(Text_DrawingFont()->LineHeight(), 15);   // the default font
    EXPECT_STREQ(Text_DrawingFont()->typeface, "debug");
    // A current font that is deleted falls back without being changed.
    Text_SetFont(font);
    ASSERT_TRUE(Font_Delete(font));
    EXPECT_EQ(Text_GetFont(), font);
    EXPECT_EQ(Text_StringHeight("x", -1, -1), 15);

    for (int32_t a : {0, 1, 2}) {
        Text_SetHAlign(a);
        Text_SetVAlign(a);
        EXPECT_EQ(Text_GetHAlign(), a);
        EXPECT_EQ(Text_GetVAlign(), a);
    }
    Draw_SetHAlign(3);
    Draw_SetVAlign(-1);
    EXPECT_EQ(Text_GetHAlign(), 0);
    EXPECT_EQ(Text_GetVAlign(), 0);
    Draw_SetHAlign(2);
    Text_ResetDrawState();
    EXPECT_EQ(Text_GetHAlign(), 0);
    EXPECT_EQ(Text_GetFont(), -1);
}

TEST_F(TextTest, TheDefaultFontHasItsBuiltInRectangles)
{
    Text_SetFont(-1);
    CFontZQ* f = Text_DrawingFont();
    EXPECT_EQ(f->first, 32);
    EXPECT_EQ(f->last, 136);
    EXPECT_EQ(f->glyphCount, 105);
    EXPECT_EQ(f->size, 10);
    struct Row {
        char16_t ch;
        int x, y, w, h;
    };
    for (const Row& r : {Row{'!', 7, 2, 7, 13}, Row{'A', 14, 32, 11, 13}, Row{'a', 11, 65, 9, 14}}) {
        const SFontGlyph* g = f->FindGlyph(r.ch);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->x, r.x);
        EXPECT_EQ(g->y, r.y);
        EXPECT_EQ(g->width, r.w);
        EXPECT_EQ(g->height, r.h);
        EXPECT_EQ(g->shift, r.w);
        EXPECT_EQ(g->offset, 0);
    }
    EXPECT_EQ(Text_StringWidth("Aa!", -1), 27);
}

} // namespace textmain_test
