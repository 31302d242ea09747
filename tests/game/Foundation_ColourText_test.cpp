// Coloured text laid out word by word: colours, element names, wrapping,
// scaling and measuring, seen through the text drawing built-ins. The font
// is a fixed one of the test: every character 10 pixels wide, a line 16
// pixels high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "game/GameHarness.h"

using qvx::Value;

namespace {

// One text drawn: its top-left corner, text, colour and scale.
struct SDrawnText {
    double x, y;
    std::string text;
    double colour;
    double scale;
};

std::vector<SDrawnText> g_ColourTextDrawn;
double g_ColourTextColour = -1;

const char* ColourText_Text(const ScriptValue& v)
{
    return v.IsString() && v.str != nullptr ? v.str : "";
}

void ColourText_Width(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    double characters = 0;
    for (const char* c = ColourText_Text(args[0]); *c != '\0'; ++c)
        if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) ++characters;
    ScriptValue_SetReal(result, characters * 10);
}

void ColourText_Height(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    ScriptValue_SetReal(result, ColourText_Text(args[0])[0] != '\0' ? 16 : 0);
}

void ColourText_SetColour(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    g_ColourTextColour = args[0].real;
    ScriptValue_SetReal(result, 0);
}

void ColourText_Draw(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    g_ColourTextDrawn.push_back({args[0].real, args[1].real, ColourText_Text(args[2]), g_ColourTextColour, 1});
    ScriptValue_SetReal(result, 0);
}

// draw_text_ext_transformed(x, y, text, sep, width, xscale, yscale, angle)
void ColourText_DrawScaled(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    g_ColourTextDrawn.push_back({args[0].real, args[1].real, ColourText_Text(args[2]), g_ColourTextColour,
                                 args[5].real});
    ScriptValue_SetReal(result, 0);
}

constexpr double kCream = 13824767, kGreen = 2410532, kRed = 987080;
constexpr double kFire = 255, kHoly = 65535, kPhysical = 8421504, kLightning = 16776960;

} // namespace

class FoundationColourTextTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        g_ColourTextDrawn.clear();
        g_ColourTextColour = -1;
        Start();
        Function_Replace("string_width", ColourText_Width);
        Function_Replace("string_height", ColourText_Height);
        Function_Replace("draw_set_colour", ColourText_SetColour);
        Function_Replace("draw_text", ColourText_Draw);
        Function_Replace("draw_text_ext_transformed", ColourText_DrawScaled);
        for (int q = 0; q < 6; ++q) {
            Global(qvx::G::rarityIndex).SetAt(q, q);
            Global(qvx::G::guiItemQcol).SetAt(q, 100 + q);
        }
        const Value keyword = CallBuiltin("ds_map_create"), name = CallBuiltin("ds_map_create"),
                    colour = CallBuiltin("ds_map_create");
        const struct {
            const char* keyword;
            int id;
            const char* name;
            double colour;
        } elements[] = {{"PHYSICAL", 0, "Physical", kPhysical},
                        {"FIRE", 1, "Fire", kFire},
                        {"LIGHTNING", 3, "Lightning", kLightning},
                        {"HOLY", 5, "Holy", kHoly}};
        for (const auto& e : elements) {
            CallBuiltin("ds_map_add", {keyword, e.keyword, e.id});
            CallBuiltin("ds_map_add", {name, e.id, e.name});
            CallBuiltin("ds_map_add", {colour, e.id, e.colour});
        }
        Global(qvx::G::elementKeyword) = keyword;
        Global(qvx::G::elementStr) = name;
        Global(qvx::G::elementCol) = colour;
    }

    void TearDown() override
    {
        g_ColourTextDrawn.clear();
        GameHarnessTest::TearDown();
    }

    // The words an outlined drawer drew: every fifth text (the four outline
    // copies come first).
    static std::vector<SDrawnText> OutlinedWords()
    {
        std::vector<SDrawnText> words;
        for (size_t i = 4; i < g_ColourTextDrawn.size(); i += 5) words.push_back(g_ColourTextDrawn[i]);
        return words;
    }

    static void ExpectWords(const std::vector<SDrawnText>& drawn, const std::vector<SDrawnText>& expected)
    {
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(drawn[i].text, expected[i].text) << "word " << i;
            EXPECT_EQ(drawn[i].x, expected[i].x) << expected[i].text;
            EXPECT_EQ(drawn[i].y, expected[i].y) << expected[i].text;
            EXPECT_EQ(drawn[i].colour, expected[i].colour) << expected[i].text;
            EXPECT_EQ(drawn[i].scale, expected[i].scale) << expected[i].text;
        }
    }
};

TEST_F(FoundationColourTextTest, OutlinedWordsTakeTheColourOfTheirOwnSymbol)
{
    // The leading space is a word; no marker is drawn; one line.
    EXPECT_EQ(CallScript("print_text_color_outline", {5, 7, " |Ultimate skill, ~can ~one.", 77, 123, 2000}).AsReal().d,
              16);
    ExpectWords(OutlinedWords(), {{5, 7, " ", 77, 1},
                                  {15, 7, "Ultimate ", kGreen, 1},
                                  {105, 7, "skill, ", 77, 1},
                                  {175, 7, "can ", kRed, 1},
                                  {215, 7, "one.", kRed, 1}});

    g_ColourTextDrawn.clear();
    CallScript("print_text_color_outline",
               {0, 0, "the \u00A4Servant >Lower \u00A3undead $The \u00E5Spectacles \u00A7Axe", 77, 1, 2000});
    const std::vector<SDrawnText> words = OutlinedWords();
    const std::pair<const char*, double> expected[] = {{"the ", 77},          {"Servant ", 16760320},
                                                       {"Lower ", 3965650},     {"undead ", 1644970},
                                                       {"The ", 8421376},       {"Spectacles ", 16711935},
                                                       {"Axe", 100}};
    ASSERT_EQ(words.size(), std::size(expected));
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(words[i].text, expected[i].first);
        EXPECT_EQ(words[i].colour, expected[i].second) << expected[i].first;
    }
}

TEST_F(FoundationColourTextTest, ElementKeywordsShowTheirNameInTheirColour)
{
    // The element wins over a symbol in the same word; mixed case, numbers
    // and other letters stay as they are; "#" is kept and breaks nothing.
    CallScript("print_text_color_outline", {0, 0, "|FIRE, Fire 12 FIREBALL a#b  end", 77, 1, 2000});
    ExpectWords(OutlinedWords(), {{0, 0, "Fire, ", kFire, 1},
                                  {60, 0, "Fire ", 77, 1},
                                  {110, 0, "12 ", 77, 1},
                                  {140, 0, "FIREBALL ", 77, 1},
                                  {230, 0, "a#b ", 77, 1},
                                  {270, 0, " ", 77, 1},
                                  {280, 0, "end", 77, 1}});
}

TEST_F(FoundationColourTextTest, OutlinedWordsWrapAtTheWidthAndTheBlockHeightCountsTheLines)
{
    // "abcd " reaches 50 exactly, so it starts a new line even as the
    // first word; a lone "." stays past the width.
    EXPECT_EQ(CallScript("print_text_color_outline", {0, 0, "abcd efgh .", 77, 1, 50}).AsReal().d, 48);
    ExpectWords(OutlinedWords(), {{0, 16, "abcd ", 77, 1}, {0, 32, "efgh ", 77, 1}, {50, 32, ".", 77, 1}});

    g_ColourTextDrawn.clear();
    EXPECT_EQ(CallScript("print_text_color_outline", {0, 0, "ab cd ef", 77, 1, 51}).AsReal().d, 32);
    ExpectWords(OutlinedWords(), {{0, 0, "ab ", 77, 1}, {0, 16, "cd ", 77, 1}, {30, 16, "ef", 77, 1}});

    // Nothing to draw: one line high.
    g_ColourTextDrawn.clear();
    EXPECT_EQ(CallScript("print_text_color_outline", {0, 0, "", 77, 1, 50}).AsReal().d, 16);
    EXPECT_TRUE(g_ColourTextDrawn.empty());
}

TEST_F(FoundationColourTextTest, TheWidestLineIsMeasuredAsTheOutlinedDrawerWouldLayItOut)
{
    const struct {
        const char* text;
        double wrap;
        double width;
    } cases[] = {
        {"", 100, 0},
        {"|abc~defgh", 20, 80},        // no space: the whole word, markup removed
        {"ab cd", 100, 50},            // one line, the trailing space counted
        {"ab cd", 50, 30},             // exactly at the width: the second word wraps
        {"ab cdefgh", 40, 60},         // a word wider than the width keeps its own line
        {"ab .", 30, 40},              // a lone "." stays on its line past the width
        {"FIRE, x", 1000, 70},         // the display name is measured
        {"\u00A4a\u00A3b\\ c", 1000, 40},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallScript("print_text_color_string_width", {1, 2, c.text, 1, c.wrap}).AsReal().d, c.width)
            << c.text << " in " << c.wrap;
    EXPECT_TRUE(g_ColourTextDrawn.empty());
}

TEST_F(FoundationColourTextTest, ScaledOutlinedTextFollowsTheMarkersAndNamesTheElements)
{
    CallScript("print_text_color_outline_ext", {10, 20, "PHYSICAL, HOLY, FIRE, and LIGHTNING.", kCream, 3, 2000, 1});
    ExpectWords(OutlinedWords(), {{13, 23, "Physical, ", kPhysical, 1},
                                  {113, 23, "Holy, ", kHoly, 1},
                                  {173, 23, "Fire, ", kFire, 1},
                                  {233, 23, "and ", kCream, 1},
                                  {273, 23, "Lightning.", kLightning, 1}});

    // Marker colours stay from word to word; an element word has its own
    // colour for itself only; other symbols are ordinary characters.
    g_ColourTextDrawn.clear();
    CallScript("print_text_color_outline_ext", {0, 0, "a |b c ~d FIRE e \\f| g >h", 77, 0, 2000, 1});
    const std::vector<SDrawnText> words = OutlinedWords();
    const std::pair<const char*, double> expected[] = {{"a ", kCream},  {"b ", kGreen},  {"c ", kGreen},
                                                       {"d ", kRed},    {"Fire ", kFire}, {"e ", kRed},
                                                       {"f ", 77},      {"g ", 77},      {">h", 77}};
    ASSERT_EQ(words.size(), std::size(expected));
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(words[i].text, expected[i].first);
        EXPECT_EQ(words[i].colour, expected[i].second) << expected[i].first;
    }
}

TEST_F(FoundationColourTextTest, ScaleMultipliesLinesAndAdvancesButNotTheWrapWidth)
{
    // At scale 2 "ab " and "c " are 100 wide together: "c " reaches the
    // width and starts a new line 32 pixels down; the inset moves every word
    // without changing the wrapping.
    CallScript("print_text_color_outline_ext", {0, 0, "ab c d", kCream, 1, 100, 2});
    ExpectWords(OutlinedWords(), {{1, 1, "ab ", kCream, 2}, {1, 33, "c ", kCream, 2}, {41, 33, "d", kCream, 2}});

    // A "#" in an element word starts a new line; elsewhere it is drawn.
    g_ColourTextDrawn.clear();
    CallScript("print_text_color_outline_ext", {0, 0, "a#b #FIRE c", kCream, 0, 2000, 1});
    ExpectWords(OutlinedWords(),
                {{0, 0, "a#b ", kCream, 1}, {0, 16, "#Fire ", kFire, 1}, {60, 16, "c", kCream, 1}});

    g_ColourTextDrawn.clear();
    CallScript("print_text_color_outline_ext", {0, 0, "", kCream, 0, 100, 1});
    EXPECT_TRUE(g_ColourTextDrawn.empty());
}

TEST_F(FoundationColourTextTest, PlainTextDrawsShadowedWordsWithEvenSpacingAfterPunctuation)
{
    // Words end at spaces, commas and full stops; cream until the first
    // marker; "#" never drawn; ">" and "$" are characters.
    CallScript("print_text_color", {100, 50, "xy |ab cd, ef.5 $gh \\ij #kl", 77, 2, 2000});
    const std::vector<std::pair<const char*, double>> words = {
        {"xy ", kCream}, {"ab ", kGreen}, {"cd, ", kGreen}, {"ef. ", kGreen}, {"5 ", kGreen},
        {"$gh ", kGreen}, {"ij ", 77},    {"kl", 77}};
    ASSERT_EQ(g_ColourTextDrawn.size(), words.size() * 2);
    double x = 100;
    for (size_t i = 0; i < words.size(); ++i) {
        const SDrawnText& shadow = g_ColourTextDrawn[2 * i];
        const SDrawnText& text = g_ColourTextDrawn[2 * i + 1];
        EXPECT_EQ(text.text, words[i].first);
        EXPECT_EQ(text.colour, words[i].second) << words[i].first;
        EXPECT_EQ(text.x, x) << words[i].first;
        EXPECT_EQ(text.y, 50);
        EXPECT_EQ(shadow.text, text.text);
        EXPECT_EQ(shadow.colour, 0);
        EXPECT_EQ(shadow.x, x + 2);
        EXPECT_EQ(shadow.y, 52);
        x += 10 * std::string(words[i].first).size();
    }

    // The wrap test holds at the width exactly, also for the first word.
    g_ColourTextDrawn.clear();
    CallScript("print_text_color", {0, 0, "abcd efgh", 77, 0, 50});
    ASSERT_EQ(g_ColourTextDrawn.size(), 4u);
    EXPECT_EQ(g_ColourTextDrawn[1].y, 16);
    EXPECT_EQ(g_ColourTextDrawn[3].y, 32);
    EXPECT_EQ(g_ColourTextDrawn[3].x, 0);
    EXPECT_EQ(g_ColourTextDrawn[0].x, g_ColourTextDrawn[1].x);   // shadow offset 0

    // Nothing to draw leaves the draw colour alone.
    g_ColourTextDrawn.clear();
    g_ColourTextColour = 5;
    CallScript("print_text_color", {0, 0, "", 77, 2, 50});
    EXPECT_TRUE(g_ColourTextDrawn.empty());
    EXPECT_EQ(g_ColourTextColour, 5);
}
