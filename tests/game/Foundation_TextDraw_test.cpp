// Outlined and shadowed text and the on-screen debug log, through the
// drawing built-ins they ask for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "game/GameHarness.h"

using qvx::Value;

namespace {

void TextDraw_GuiWidth(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(result, 1280);
}

void TextDraw_GuiHeight(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(result, 720);
}

} // namespace

class FoundationTextDrawTest : public GameHarnessTest {};

TEST_F(FoundationTextDrawTest, OutlinesAndShadowsComeBeforeTheText)
{
    Start();
    Record({"draw_set_colour", "draw_text", "draw_text_ext_transformed", "draw_text_ext_transformed_colour",
            "draw_text_transformed"});
    CallScript("draw_text_outline", {10, 20, 12.5, 255.9, 2, 100});
    EXPECT_EQ(std::vector<std::string>(Recorded().begin(), Recorded().begin() + 7), (std::vector<std::string>{
                              "draw_set_colour(0)",
                              "draw_text_ext_transformed(11, 20, 12.50, -1, 100, 2, 2, 0)",
                              "draw_text_ext_transformed(9, 20, 12.50, -1, 100, 2, 2, 0)",
                              "draw_text_ext_transformed(10, 21, 12.50, -1, 100, 2, 2, 0)",
                              "draw_text_ext_transformed(10, 19, 12.50, -1, 100, 2, 2, 0)",
                              "draw_set_colour(255)",
                              "draw_text_ext_transformed(10, 20, 12.50, -1, 100, 2, 2, 0)",
                          }));

    // Its own colours and alpha, the draw state untouched; the "|" stays.
    CallScript("draw_text_outline_ext", {0, 0, "a|b", 77, 1, -1, 0.5});
    ASSERT_EQ(Recorded().size(), 12u);
    EXPECT_EQ(Recorded()[7], "draw_text_ext_transformed_colour(1, 0, a|b, -1, -1, 1, 1, 0, 0, 0, 0, 0, 0.50)");
    EXPECT_EQ(Recorded()[11], "draw_text_ext_transformed_colour(0, 0, a|b, -1, -1, 1, 1, 0, 77, 77, 77, 77, 0.50)");
    // Shadows: one pixel for draw_text_shadow whatever its fifth argument,
    // the offset unscaled for the others; no "|".
    CallScript("draw_text_shadow", {5, 6, "a|b", 3, 2});
    CallScript("draw_text_shadow_scale", {5, 6, "c|", 4, 2, 3});
    EXPECT_EQ(std::vector<std::string>(Recorded().begin() + 12, Recorded().end()),
              (std::vector<std::string>{"draw_set_colour(0)", "draw_text(6, 7, ab)", "draw_set_colour(3)",
                                        "draw_text(5, 6, ab)", "draw_set_colour(0)",
                                        "draw_text_transformed(7, 8, c, 3, 3, 0)", "draw_set_colour(4)",
                                        "draw_text_transformed(5, 6, c, 3, 3, 0)"}));
}

TEST_F(FoundationTextDrawTest, TheLogIsDrawnUpwardsFromTheCorner)
{
    Start();
    StartLog();
    Global(qvx::G::font).SetAt(1, 0);
    for (int i = 0; i < 60; ++i) CallScript("debug_log_add", {i});
    Global(qvx::G::fpsdraw) = 1;
    Global(qvx::G::drawGUI) = 0;
    Function_Replace("display_get_gui_width", TextDraw_GuiWidth);
    Function_Replace("display_get_gui_height", TextDraw_GuiHeight);
    Record({"draw_text", "draw_set_font"});
    CallScript("debug_log_draw");
    EXPECT_TRUE(Recorded().empty());

    // 720 / 13 = 55 lines, 12 pixels apart, the newest at the bottom.
    Global(qvx::G::drawGUI) = 1;
    CallScript("debug_log_draw");
    ASSERT_EQ(Recorded().size(), 1u + 55 * 2);
    EXPECT_EQ(Recorded()[0], "draw_set_font(0)");
    EXPECT_EQ(Recorded()[1], "draw_text(1261, 721, 59)");
    EXPECT_EQ(Recorded()[2], "draw_text(1260, 720, 59)");
    EXPECT_EQ(Recorded().back(), "draw_text(1260, 72, 5)");
}

TEST_F(FoundationTextDrawTest, MarkupSymbolsGiveTheirColoursAndAreStripped)
{
    Start();
    for (int q = 0; q < 6; ++q) {
        Global(qvx::G::rarityIndex).SetAt(q, q);
        Global(qvx::G::guiItemQcol).SetAt(q, 100 + q);
    }
    const std::pair<const char*, double> colours[] = {
        {"plain", -4},          {"|5", 2410532},          {"~x|y", 2410532}, {"~only", 987080},
        {">Temple", 3965650},   {"\u00A4Hall", 16760320}, {"$The", 8421376}, {"\u00E5Spectacles", 16711935},
        {"\u00A3undead", 1644970}, {"a\\b", -4},
    };
    for (const auto& c : colours)
        EXPECT_EQ(CallScript("stringGetSymbolColor", {c.first}).AsReal().d, c.second) << c.first;
    EXPECT_EQ(Value(CallScript("stringRemoveSpecialSymbols",
                               {"\\|~>\u00A4$\u00E5\u00A3\u00A7\u00CB\u00A2}@\u00BD word, #1."}))
                  .Text(),
              std::string(" word, #1."));
}
