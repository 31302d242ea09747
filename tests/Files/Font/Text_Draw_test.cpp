// Text drawn on a real device (OpenGL on the software rasteriser) and read
// back pixel for pixel: the default font, a font of the game data, a font
// file and the text built-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Default.h"
#include "Files/Font/Font_Main.h"
#include "Files/Font/Text_Main.h"
#include "Files/Function/Function_Families.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Graphics/GraphicsTestUtil.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/LoadSave.h"
#include "Win32/Window_Main.h"
#include "support/FormBuilder.h"
#include "support/GameDataTestUtil.h"
#include "support/Requirement.h"
#include "support/TestPng.h"

namespace textdraw_test {

using Pixels = std::vector<uint32_t>;
constexpr int W = GraphicsPixelFixture::W, H = GraphicsPixelFixture::H;

bool TextDraw_Lit(const Pixels& px, int x, int y) { return (px[static_cast<size_t>(y) * W + x] & 0xFFFFFFu) != 0; }

// The box of the lit pixels: {left, top, right, bottom} inclusive, or all -1.
std::vector<int> TextDraw_Box(const Pixels& px)
{
    int l = W, t = H, r = -1, b = -1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (TextDraw_Lit(px, x, y)) {
                l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
            }
    if (r < 0) return {-1, -1, -1, -1};
    return {l, t, r, b};
}

void TextDraw_Clear() { Graphics_ClearTarget(0xFF000000u, 1.0f, 0, 1); }

class TextDrawTest : public GraphicsPixelFixture {
protected:
    void SetUp() override
    {
        GraphicsPixelFixture::SetUp();
        DrawState_SetColour(0xFFFFFF);
    }
    void TearDown() override
    {
        Text_Finalise();
        Font_Finalise();
        Sprite_ClearTable();
        DrawState_SetColour(0);
        LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
        GraphicsPixelFixture::TearDown();
    }

    // DejaVu Sans at `size` from the game folder, or -1 when the package
    // is missing.
    static int32_t DejaVu(int32_t size)
    {
        static const std::string save = ::testing::TempDir();
        LoadSave_OverrideFolders(save.c_str(), "/usr/share/fonts/truetype/dejavu/", nullptr);
        if (!LoadSave_BundleFileExists("DejaVuSans.ttf")) return -1;
        return Font_AddFromFile("DejaVuSans.ttf", size, false, false, 32, 127);
    }
};

TEST_F(TextDrawTest, TheDefaultFontDrawsItsImagePixelForPixel)
{
    Text_SetFont(-1);
    Text_Draw(3, 5, "Aa!", -1, -1);
    const Pixels px = BackBuffer();
    CFontZQ* f = Text_DrawingFont();
    const int width = Text_StringWidth("Aa!", -1), height = Text_StringHeight("Aa!", -1, -1);
    ASSERT_EQ(width, 27);
    ASSERT_EQ(height, 15);
    int pen = 3, lit = 0;
    for (char16_t ch : std::u16string(u"Aa!")) {
        const SFontGlyph* g = f->FindGlyph(ch);
        for (int dy = 0; dy < g->height; ++dy)
            for (int dx = 0; dx < g->width; ++dx) {
                const int ix = g->x + dx, iy = g->y + dy;
                const bool set = (g_FontDefaultBits[(iy * 256 + ix) / 8] & (0x80 >> (ix % 8))) != 0;
                EXPECT_EQ(TextDraw_Lit(px, pen + dx, 5 + dy), set) << char(ch) << " at " << dx << "," << dy;
                lit += set ? 1 : 0;
            }
        pen += g->shift;
    }
    EXPECT_GT(lit, 30);
    // Nothing outside the measured box.
    const std::vector<int> box = TextDraw_Box(px);
    EXPECT_GE(box[0], 3);
    EXPECT_GE(box[1], 5);
    EXPECT_LT(box[2], 3 + width);
    EXPECT_LT(box[3], 5 + height);
}

TEST_F(TextDrawTest, AlignmentsMoveTheLinesByWholePixels)
{
    struct Case {
        int32_t halign, valign;
        float x, y;        // drawn here with the alignment
        float plainX, plainY;   // the same pixels unaligned
    };
    // Three lines of separation 15: middle moves up (3 x 15) div 2 = 22.
    // "A" is 11 wide: centre moves left 5, right 11.
    const std::vector<Case> cases = {
        {0, 1, 5, 30, 5, 8},
        {0, 2, 5, 47, 5, 2},
        {1, 0, 20, 2, 15, 2},
        {2, 0, 20, 2, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.halign) + "/" + std::to_string(c.valign));
        TextDraw_Clear();
        Text_SetHAlign(c.halign);
        Text_SetVAlign(c.valign);
        Text_Draw(c.x, c.y, "A#A#A", 15, -1);
        const Pixels aligned = BackBuffer();
        TextDraw_Clear();
        Text_SetHAlign(0);
        Text_SetVAlign(0);
        Text_Draw(c.plainX, c.plainY, "A#A#A", 15, -1);
        const Pixels plain = BackBuffer();
        EXPECT_GT(std::count_if(plain.begin(), plain.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0; }), 0);
        EXPECT_TRUE(aligned == plain);
    }
    // An empty line still moves the next one down.
    TextDraw_Clear();
    Text_Draw(5, 2, "#A", 20, -1);
    const Pixels skipped = BackBuffer();
    TextDraw_Clear();
    Text_Draw(5, 22, "A", -1, -1);
    EXPECT_TRUE(skipped == BackBuffer());
}

TEST_F(TextDrawTest, AFontFileDrawsWithinItsMeasuredSize)
{
    const int32_t font = DejaVu(16);
    if (font < 0) REQUIREMENT_MISSING("fonts-dejavu-core is not installed");
    Text_SetFont(font);
    Text_Draw(4, 4, "Hg", -1, -1);
    const Pixels px = BackBuffer();
    const int width = Text_StringWidth("Hg", -1), height = Text_StringHeight("Hg", -1, -1);
    const std::vector<int> box = TextDraw_Box(px);
    ASSERT_GE(box[0], 0) << "nothing drawn";
    EXPECT_GE(box[0], 4);
    EXPECT_GE(box[1], 4);
    EXPECT_LT(box[2], 4 + width);
    EXPECT_LT(box[3], 4 + height);
    // The ink reaches close to the measured edges: the H's stem starts near
    // the pen, the g's descender near the bottom.
    EXPECT_LE(box[0], 4 + 3);
    EXPECT_GE(box[2], 4 + width - 4);
    EXPECT_GE(box[3], 4 + height - 6);
}

TEST_F(TextDrawTest, ReusingACellDrawnThisFrameDrawsTheQueuedGlyphsFirst)
{
    const int32_t font = DejaVu(36);
    if (font < 0) REQUIREMENT_MISSING("fonts-dejavu-core is not installed");
    Text_SetFont(font);
    CFontZQ* f = Font_ByIndex(font);
    Text_Draw(2, 2, "A", -1, -1);
    const SFontGlyph* a = f->FindGlyph('A');
    ASSERT_NE(a->x, -1);
    // Every other cell is taken this frame; the next glyph takes A's cell.
    const int cells = f->cache.cellCount;
    ASSERT_GT(cells, 10);
    int placed = 0;
    for (uint32_t code = 0x21; placed < cells && code < 0x3000; ++code) {
        if (code == 'A') continue;
        const SFontGlyph* g = f->FindGlyph(code);
        if (g != nullptr && g->ch == code) ++placed;
    }
    ASSERT_EQ(placed, cells);
    EXPECT_EQ(a->x, -1);   // A lost its cell
    const Pixels afterReuse = BackBuffer();
    TextDraw_Clear();
    Text_Draw(2, 2, "A", -1, -1);
    const Pixels fresh = BackBuffer();
    EXPECT_GT(std::count_if(fresh.begin(), fresh.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0; }), 20);
    EXPECT_TRUE(afterReuse == fresh);

    // A new graphics device: a fresh cache texture, every glyph unplaced.
    Font_InitTextures();
    EXPECT_EQ(a->x, -1);
    TextDraw_Clear();
    Text_Draw(2, 2, "A", -1, -1);
    EXPECT_TRUE(BackBuffer() == fresh);
}

TEST_F(TextDrawTest, TextBuiltinsDrawValuesInTheirTextForm)
{
    BuiltinTableScope scope;
    RegisterGraphicFunctions();
    for (const char* name :
         {"draw_set_font", "draw_set_halign", "draw_set_valign", "string_width", "string_height", "string_width_ext",
          "string_height_ext", "draw_text", "draw_text_ext", "draw_text_transformed", "draw_text_ext_transformed",
          "draw_text_color", "draw_text_colour", "draw_text_transformed_color", "draw_text_transformed_colour",
          "draw_text_ext_color", "draw_text_ext_colour", "draw_text_ext_transformed_color",
          "draw_text_ext_transformed_colour"})
        EXPECT_FALSE(Builtin_IsNotBuilt(name)) << name;
    struct Case {
        TestArg value;
        const char* text;
    };
    const std::vector<Case> cases = {{2.5, "2.50"}, {10, "10"}, {-3, "-3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TestValue r;
        TextDraw_Clear();
        CallBuiltin("draw_text", r, {4, 4, c.value});
        const Pixels drawn = BackBuffer();
        TextDraw_Clear();
        Text_Draw(4, 4, c.text, -1, -1);
        const Pixels expected = BackBuffer();
        EXPECT_GT(std::count_if(expected.begin(), expected.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0; }), 0);
        EXPECT_TRUE(drawn == expected);
    }
    // The colour variant with four white corners and the short form agree.
    TestValue r;
    TextDraw_Clear();
    CallBuiltin("draw_text_colour", r, {4, 4, "Hi", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1});
    const Pixels coloured = BackBuffer();
    TextDraw_Clear();
    CallBuiltin("draw_text", r, {4, 4, "Hi"});
    EXPECT_TRUE(coloured == BackBuffer());
}

TEST_F(TextDrawTest, EachTextBuiltinPassesItsArgumentsInPlace)
{
    BuiltinTableScope scope;
    RegisterGraphicFunctions();
    const int c1 = 0x0000FF, c2 = 0x00FF00, c3 = 0xFF0000, c4 = 0xFFFFFF;
    struct Case {
        const char* name;
        std::function<void(TestValue&)> call;
        std::function<void()> direct;
    };
    const std::vector<Case> cases = {
        {"draw_text_ext", [](TestValue& r) { CallBuiltin("draw_text_ext", r, {4, 4, "a b", 15.6, 10.4}); },
         [] { Text_Draw(4, 4, "a b", 16, 10); }},
        {"draw_text_transformed",
         [](TestValue& r) { CallBuiltin("draw_text_transformed", r, {4, 4, "Hi", 2, 1.5, 0}); },
         [] { Text_DrawTransformed(4, 4, "Hi", -1, -1, 2, 1.5f, 0); }},
        {"draw_text_ext_transformed",
         [](TestValue& r) { CallBuiltin("draw_text_ext_transformed", r, {4, 4, "a b", 16, 10, 1, 1.2, 0}); },
         [] { Text_DrawTransformed(4, 4, "a b", 16, 10, 1, 1.2f, 0); }},
        {"draw_text_colour",
         [&](TestValue& r) { CallBuiltin("draw_text_colour", r, {4, 4, "Hey", c1, c2, c3, c4, 0.5}); },
         [&] { Text_DrawColoured(4, 4, "Hey", -1, -1, c1, c2, c3, c4, 0.5); }},
        {"draw_text_ext_colour",
         [&](TestValue& r) { CallBuiltin("draw_text_ext_colour", r, {4, 4, "a b", 16, 10, c1, c2, c3, c4, 1}); },
         [&] { Text_DrawColoured(4, 4, "a b", 16, 10, c1, c2, c3, c4, 1.0); }},
        {"draw_text_transformed_colour",
         [&](TestValue& r) {
             CallBuiltin("draw_text_transformed_colour", r, {4, 4, "Hi", 2, 1, 0, c1, c2, c3, c4, 1});
         },
         [&] { Text_DrawTransformedColoured(4, 4, "Hi", -1, -1, 2, 1, 0, c1, c2, c3, c4, 1.0); }},
        {"draw_text_ext_transformed_colour",
         [&](TestValue& r) {
             CallBuiltin("draw_text_ext_transformed_colour", r, {4, 4, "a b", 16, 10, 1, 1, 0, c1, c2, c3, c4, 1});
         },
         [&] { Text_DrawTransformedColoured(4, 4, "a b", 16, 10, 1, 1, 0, c1, c2, c3, c4, 1.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestValue r;
        TextDraw_Clear();
        c.call(r);
        const Pixels drawn = BackBuffer();
        TextDraw_Clear();
        c.direct();
        const Pixels expected = BackBuffer();
        EXPECT_GT(std::count_if(expected.begin(), expected.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0; }), 0);
        EXPECT_TRUE(drawn == expected);
    }
}

// A font of the game data over a real texture page: a 16 x 16 image whose
// glyph rectangles are opaque white and everything else transparent.
class ChunkFontDrawTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        GraphicsTest_OpenPixelDevice(W, H, &window);
        if (IsSkipped() || HasFatalFailure()) return;
        TextDraw_Clear();
        DrawState_SetColour(0xFFFFFF);
    }
    void TearDown() override
    {
        Text_Finalise();
        Font_Finalise();
        DrawState_SetColour(0);
        if (window) GraphicsTest_ClosePixelDevice(window);
        GameDataTest::TearDown();
    }

    // Font 0 at scale 1, font 1 the same glyphs at x scale 2: "a" is 3 x 5
    // at (1, 1), advance 4; "b" is 2 x 7 at (6, 1), offset 1, advance 3.
    bool LoadFonts()
    {
        FormBuilder b(14);
        b.SetGeneral(FormGeneral{});
        b.SetOptions(FormOptions{});
        FormTexturePageItem item;
        item.sourceWidth = item.targetWidth = item.frameWidth = 16;
        item.sourceHeight = item.targetHeight = item.frameHeight = 16;
        const std::vector<FormRef> items = b.AddTexturePageChunk({item});
        std::vector<uint32_t> image(16 * 16, 0x00FFFFFFu);
        auto fill = [&](int x, int y, int w, int h) {
            for (int j = y; j < y + h; ++j)
                for (int i = x; i < x + w; ++i) image[static_cast<size_t>(j) * 16 + i] = 0xFFFFFFFFu;
        };
        fill(1, 1, 3, 5);
        fill(6, 1, 2, 7);
        b.AddTextureChunk({TestPng_Encode(16, 16, image)});
        FormFont f;
        f.name = "fntSmall";
        f.item = items[0];
        f.glyphs = {{'a', 1, 1, 3, 5, 4, 0}, {'b', 6, 1, 2, 7, 3, 1}};
        FormFont wide = f;
        wide.name = "fntWide";
        wide.scaleX = 2.0f;
        b.AddFontChunk({f, wide});
        // A sprite of 4 x 7 frames drawing the same two rectangles.
        FormTexturePageItem frameA;
        frameA.sourceX = 1, frameA.sourceY = 1, frameA.sourceWidth = 3, frameA.sourceHeight = 5;
        frameA.targetWidth = 3, frameA.targetHeight = 5, frameA.frameWidth = 4, frameA.frameHeight = 7;
        FormTexturePageItem frameB = frameA;
        frameB.sourceX = 6, frameB.sourceWidth = 2, frameB.sourceHeight = 7;
        frameB.targetWidth = 2, frameB.targetHeight = 7;
        const std::vector<FormRef> frames = b.AddTexturePageChunk({frameA, frameB});
        FormSprite letters;
        letters.name = "sprLetters";
        letters.width = 4, letters.height = 7;
        letters.frames = frames;
        b.AddSpriteChunk({letters});
        return LoadAndWalk(b.Build());
    }

    // The lit pixels as rectangles {left, top, width, height} exactly.
    static void ExpectExactly(const Pixels& px, const std::vector<std::vector<int>>& rects)
    {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                bool inside = false;
                for (const auto& r : rects)
                    inside = inside || (x >= r[0] && x < r[0] + r[2] && y >= r[1] && y < r[1] + r[3]);
                EXPECT_EQ(TextDraw_Lit(px, x, y), inside) << x << "," << y;
                if (TextDraw_Lit(px, x, y) != inside) return;
            }
    }

    HWND window = nullptr;
};

TEST_F(ChunkFontDrawTest, GlyphsOfTheGameDataDrawAndMeasure)
{
    ASSERT_TRUE(LoadFonts()) << GameData_DamageText();
    Text_SetFont(Font_IndexOfName("fntSmall"));
    EXPECT_EQ(Font_ByIndex(0)->LineHeight(), 7);
    EXPECT_EQ(Text_StringWidth("ab", -1), 7);
    EXPECT_EQ(Text_StringHeight("ab", -1, -1), 7);
    EXPECT_EQ(Text_StringWidth("ab#b", -1), 7);
    Text_Draw(10, 10, "ab", -1, -1);
    ExpectExactly(GraphicsPixelFixture::BackBuffer(), {{10, 10, 3, 5}, {15, 10, 2, 7}});

    // Transformed with x scale 2: twice the advances and widths.
    TextDraw_Clear();
    Text_DrawTransformed(10, 10, "ab", -1, -1, 2.0f, 1.0f, 0.0f);
    ExpectExactly(GraphicsPixelFixture::BackBuffer(), {{10, 10, 6, 5}, {20, 10, 4, 7}});
}

TEST_F(ChunkFontDrawTest, StringSizeBuiltinsGiveTheBoxOfWhatDrawTextDraws)
{
    ASSERT_TRUE(LoadFonts()) << GameData_DamageText();
    TestValue r;
    CallBuiltin("draw_set_font", r, {Font_IndexOfName("fntSmall")});
    // Two lines: "ab" (a at 0, b at 4 + 1 and 2 wide) and "b" one line
    // height (7) lower.
    const double width = CallReal("string_width", {"ab#b"}), height = CallReal("string_height", {"ab#b"});
    EXPECT_EQ(width, 7.0);
    EXPECT_EQ(height, 14.0);
    CallBuiltin("draw_text", r, {10, 10, "ab#b"});
    const std::vector<int> box = TextDraw_Box(GraphicsPixelFixture::BackBuffer());
    const std::vector<int> measured = {10, 10, 10 + static_cast<int>(width) - 1, 10 + static_cast<int>(height) - 1};
    EXPECT_EQ(box, measured);
}

TEST_F(ChunkFontDrawTest, AFontScaleOfTwoPlacesPlainAndColouredGlyphsAtTwiceTheAdvances)
{
    ASSERT_TRUE(LoadFonts()) << GameData_DamageText();
    Text_SetFont(Font_IndexOfName("fntWide"));
    EXPECT_EQ(Text_StringWidth("ab", -1), 7);   // measuring takes no scale
    Text_Draw(10, 10, "ab", -1, -1);
    ExpectExactly(GraphicsPixelFixture::BackBuffer(), {{10, 10, 6, 5}, {20, 10, 4, 7}});
    TextDraw_Clear();
    Text_DrawColoured(10, 10, "ab", -1, -1, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1.0);
    ExpectExactly(GraphicsPixelFixture::BackBuffer(), {{10, 10, 6, 5}, {20, 10, 4, 7}});
}

TEST_F(ChunkFontDrawTest, SpriteFontsDrawTheFramesOfTheirCharacters)
{
    ASSERT_TRUE(LoadFonts()) << GameData_DamageText();
    const int32_t sprite = Sprite_IndexOfName("sprLetters");
    ASSERT_GE(sprite, 0);
    // Whole frames: every advance is the separation 1 plus the width 4.
    Text_SetFont(Font_AddFromSpriteExt(sprite, "ab", false, 1));
    EXPECT_EQ(Text_StringWidth("ab", -1), 10);
    Text_Draw(10, 10, "ab", -1, -1);
    ExpectExactly(GraphicsPixelFixture::BackBuffer(), {{10, 10, 3, 5}, {15, 10, 2, 7}});

    // Proportional: the drawn parts; the space takes the widest advance.
    Text_SetFont(Font_AddFromSpriteExt(sprite, "ab", true, 1));
    TextDraw_Clear();
    Text_Draw(10, 10, "a b", -1, -1);
    ExpectExactly(GraphicsPixelFixture::BackBuffer(), {{10, 10, 3, 5}, {18, 10, 2, 7}});
    TextDraw_Clear();
    Text_DrawColoured(10, 10, "a b", -1, -1, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1.0);
    ExpectExactly(GraphicsPixelFixture::BackBuffer(), {{10, 10, 3, 5}, {18, 10, 2, 7}});
}

TEST_F(ChunkFontDrawTest, ColouredTextBlendsTheCornersAlongTheLine)
{
    ASSERT_TRUE(LoadFonts()) << GameData_DamageText();
    Text_SetFont(Font_IndexOfName("fntSmall"));
    // Red on the left, blue on the right (colours 0xBBGGRR).
    Text_DrawColoured(10, 10, "ab", -1, -1, 0x0000FF, 0xFF0000, 0xFF0000, 0x0000FF, 1.0);
    const Pixels px = GraphicsPixelFixture::BackBuffer();
    const uint32_t left = px[static_cast<size_t>(12) * W + 10], right = px[static_cast<size_t>(12) * W + 16];
    EXPECT_GT((left >> 16) & 0xFF, (left & 0xFF));     // mostly red
    EXPECT_GT((right & 0xFF), (right >> 16) & 0xFF);   // mostly blue
    // Rotated a quarter turn counter-clockwise the line runs upwards.
    TextDraw_Clear();
    Text_DrawTransformed(30, 30, "ab", -1, -1, 1.0f, 1.0f, 90.0f);
    const std::vector<int> box = TextDraw_Box(GraphicsPixelFixture::BackBuffer());
    EXPECT_GE(box[0], 29);
    EXPECT_LE(box[2], 37);
    EXPECT_GE(box[1], 22);
    EXPECT_LE(box[3], 30);
}

} // namespace textdraw_test
