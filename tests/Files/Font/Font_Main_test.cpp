// The font table: fonts of the "FONT" chunk read through the real loader,
// sprite fonts, fonts from font files, adding, replacing and deleting.
#include "Files/Font/Font_Main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Files/Font/Font_Class.h"
#include "Files/Font/Text_Main.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "support/FormBuilder.h"
#include "support/GameDataTestUtil.h"
#include "support/Requirement.h"

namespace fontmain_test {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        // Font and sprite indices count from 0.
        Text_Finalise();
        Font_Finalise();
        Sprite_ClearTable();
        folder = TempFolder() + "/";
        LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), nullptr);
    }
    void TearDown() override
    {
        Text_Finalise();
        // The game data's fonts point into the block: they go first.
        Font_Finalise();
        Sprite_ClearTable();
        LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
        GameDataTest::TearDown();
    }

    // A block whose "FONT" chunk holds the given fonts (and the default
    // character table unless one is given).
    std::vector<uint8_t> FontBlock(const std::vector<FormFont>& fonts, const std::vector<uint16_t>& table = {})
    {
        FormBuilder b(14);
        b.SetGeneral(FormGeneral{});
        b.SetOptions(FormOptions{});
        b.AddFontChunk(fonts, table);
        return b.Build();
    }

    // A sprite of `frames` frames of w x h pixels, each frame's drawn part
    // given by {left, width} (no parts: whole frames without items).
    static int32_t MakeSprite(int32_t frames, int32_t w, int32_t h, const std::vector<std::pair<int, int>>& parts = {})
    {
        const int32_t index = Sprite_CreateEmpty();
        CSprite* s = Sprite_ByIndex(index);
        s->frameCount = frames;
        s->width = w;
        s->height = h;
        if (!parts.empty()) {
            s->items = static_cast<STexturePageItem**>(MEM_ALLOC(sizeof(STexturePageItem*) * frames));
            for (int32_t i = 0; i < frames; ++i) {
                auto* item = static_cast<STexturePageItem*>(MEM_ALLOC_CLEAR(sizeof(STexturePageItem)));
                item->targetX = static_cast<int16_t>(parts[static_cast<size_t>(i)].first);
                item->targetWidth = static_cast<int16_t>(parts[static_cast<size_t>(i)].second);
                item->targetHeight = static_cast<int16_t>(h);
                s->items[i] = item;
            }
            s->ownItems = true;
            s->ownItemCount = frames;
        }
        return index;
    }

    static std::u16string Codes(CFontZQ* f)
    {
        std::u16string codes;
        for (int32_t i = 0; i < f->glyphCount; ++i) codes += static_cast<char16_t>(f->glyphs[i]->ch);
        return codes;
    }

    std::string folder;
};

FormFont FontTest_ThreeGlyphs(const std::string& name)
{
    FormFont f;
    f.name = name;
    f.typeface = "Serif";
    f.size = 14;
    f.bold = 1;
    f.range = 32u | (2u << 16) | (5u << 24);
    f.last = 255;
    f.scaleX = 2.0f;
    f.glyphs = {{'a', 0, 0, 3, 5, 4, 0}, {'b', 4, 0, 2, 7, 3, 1}, {'c', 8, 0, 3, 6, 5, -1}};
    return f;
}

TEST_F(FontTest, FontChunkGivesFontsWithTheirGlyphsWhereTheyLie)
{
    FormFont plain;
    plain.name = "fntPlain";
    plain.range = 32u;   // no character set, no antialias level
    plain.typeface = "";
    FormFont empty;
    empty.emptySlot = true;
    ASSERT_TRUE(LoadAndWalk(FontBlock({FontTest_ThreeGlyphs("fntBig"), empty, plain})))
        << GameData_DamageText();

    ASSERT_EQ(Font_Count(), 3);
    EXPECT_TRUE(Font_IsValid(0));
    EXPECT_FALSE(Font_IsValid(1));
    EXPECT_FALSE(Font_IsValid(3));
    EXPECT_FALSE(Font_IsValid(-1));
    EXPECT_STREQ(Font_NameOf(1), "<undefined>");
    EXPECT_STREQ(Font_NameOf(0), "fntBig");
    EXPECT_EQ(Font_IndexOfName("fntPlain"), 2);
    EXPECT_EQ(Font_IndexOfName("FNTPLAIN"), -1);
    EXPECT_EQ(Font_ByIndex(1), nullptr);

    CFontZQ* f = Font_ByIndex(0);
    EXPECT_STREQ(f->typeface, "Serif");
    EXPECT_EQ(f->size, 14);
    EXPECT_TRUE(f->bold);
    EXPECT_FALSE(f->italic);
    EXPECT_EQ(f->first, 32);
    EXPECT_EQ(f->last, 255);
    EXPECT_EQ(f->charset, 2);
    EXPECT_EQ(f->antialias, 4);
    EXPECT_EQ(f->scaleX, 2.0f);
    EXPECT_EQ(f->LineHeight(), 7);   // the tallest glyph
    EXPECT_EQ(f->edgeOffset, 0.5f);
    EXPECT_EQ(f->sprite, -1);
    EXPECT_EQ(Codes(f), u"abc");
    // Used where they lie in the game data, not copied.
    const uint8_t* glyph = reinterpret_cast<const uint8_t*>(f->FindGlyph('b'));
    EXPECT_GE(glyph, g_pGameFileBuffer);
    EXPECT_LT(glyph, g_pGameFileBuffer + g_GameFileLength);
    EXPECT_EQ(f->GlyphAdvance('c'), 5);
    EXPECT_EQ(f->GlyphAdvance('z'), 0);
    EXPECT_EQ(f->LineWidth(u"abzc"), 12);
    EXPECT_EQ(f->LineWidth(nullptr), 0);

    const CFontZQ* p = Font_ByIndex(2);
    EXPECT_STREQ(p->typeface, "");
    EXPECT_EQ(p->charset, 0);
    EXPECT_EQ(p->antialias, 3);
    EXPECT_EQ(p->LineHeight(), 0);
}

TEST_F(FontTest, LoadingGameDataAgainRemakesTheDefaultFontOnItsNewPage)
{
    Text_SetFont(-1);
    EXPECT_TRUE(TexPage_Exists(Text_DrawingFont()->GetTexturePage()));
    // The walk empties the texture table, the default font's page with it.
    ASSERT_TRUE(LoadAndWalk(FontBlock({FontTest_ThreeGlyphs("fnt")}))) << GameData_DamageText();
    EXPECT_TRUE(TexPage_Exists(Text_DrawingFont()->GetTexturePage()));
    EXPECT_EQ(Text_StringWidth("A", -1), 11);
}

TEST_F(FontTest, DamagedFontRecordsFailTheLoad)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> chunk;
    };
    const std::vector<Case> cases = {
        {"a record outside the data", {1, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0x00}},
        {"more fonts than the chunk holds", {0xFF, 0xFF, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormBuilder b(14);
        b.SetGeneral(FormGeneral{});
        b.SetOptions(FormOptions{});
        b.AddRawChunk("FONT", c.chunk);
        EXPECT_FALSE(LoadAndWalk(b.Build()));
        Font_Finalise();
    }
    // A glyph offset that leaves the data.
    FormFont f = FontTest_ThreeGlyphs("fntBad");
    std::vector<uint8_t> block = FontBlock({f});
    FormBuilder probe(14);
    probe.SetGeneral(FormGeneral{});
    probe.SetOptions(FormOptions{});
    probe.AddFontChunk({f});
    probe.Build();
    uint32_t chunk = 0;
    for (const auto& place : probe.Places())
        if (place.tag == "FONT") chunk = place.header + 8;
    const uint32_t record = FormRead32(block, chunk + 4);
    FormWrite32(block, record + 44 + 4, 0xFFFFFF00u);
    EXPECT_FALSE(LoadAndWalk(block));
}

TEST_F(FontTest, SpriteFontsTakeTheirCharactersFromTheStringAndAddASpace)
{
    // Frames 0..4 draw {left, width}: the widest drawn part is frame 1's.
    const int32_t spr = MakeSprite(5, 12, 10, {{2, 5}, {0, 9}, {3, 4}, {1, 6}, {0, 2}});

    const int32_t abc = Font_AddFromSpriteExt(spr, "ABC", true, 1);
    CFontZQ* f = Font_ByIndex(abc);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Codes(f), u" ABC");
    EXPECT_EQ(f->GlyphAdvance('A'), 1 + 5);
    EXPECT_EQ(f->FindGlyph('A')->offset, -2);
    EXPECT_EQ(f->GlyphAdvance('B'), 1 + 9);
    EXPECT_EQ(f->GlyphAdvance(' '), 10);   // the widest of the three
    EXPECT_EQ(f->FindGlyph('C')->width, 2);   // the frame it draws
    EXPECT_EQ(f->LineHeight(), 10);
    EXPECT_EQ(f->first, ' ');
    EXPECT_EQ(f->last, ' ' + 4);

    // More characters than frames: cut to the frames, then the space.
    const int32_t cut = Font_AddFromSpriteExt(spr, "ABCDEFG", false, 0);
    EXPECT_EQ(Codes(Font_ByIndex(cut)), u" ABCDE");
    EXPECT_EQ(Font_ByIndex(cut)->GlyphAdvance('E'), 12);   // not proportional: the sprite width

    // A string with a space of its own gets none added.
    const int32_t spaced = Font_AddFromSpriteExt(spr, "A B", false, 0);
    EXPECT_EQ(Codes(Font_ByIndex(spaced)), u" AB");
    EXPECT_STREQ(Font_NameOf(spaced), ("__newfont" + std::to_string(spaced)).c_str());

    // No valid sprite: an empty font.
    const int32_t none = Font_AddFromSpriteExt(99, "AB", false, 0);
    EXPECT_TRUE(Font_IsValid(none));
    EXPECT_EQ(Font_ByIndex(none)->glyphCount, 0);
}

TEST_F(FontTest, SpriteFontsFromAFirstCodeGoThroughTheCharacterTable)
{
    std::vector<uint16_t> table(256);
    for (int i = 0; i < 256; ++i) table[static_cast<size_t>(i)] = i < 128 ? static_cast<uint16_t>(i) : 63;
    table['B'] = 'z';
    ASSERT_TRUE(LoadAndWalk(FontBlock({FontTest_ThreeGlyphs("fnt")}, table))) << GameData_DamageText();
    const int32_t letters = MakeSprite(3, 8, 8);
    EXPECT_EQ(Codes(Font_ByIndex(Font_AddFromSprite(letters, 'A', false, 0))), u" ACz");

    // Codes 128 and up map to "?" in the table: 120..127 and "?" twice.
    const int32_t ten = MakeSprite(10, 8, 8);
    CFontZQ* f = Font_ByIndex(Font_AddFromSprite(ten, 120, false, 0));
    EXPECT_EQ(Codes(f), u" ??xyz{|}~\x7f");
    EXPECT_NE(f->FindGlyph('?'), nullptr);

    // Replacing takes the codes themselves; the name stays.
    const int32_t index = Font_AddFromSprite(letters, 'A', false, 0);
    ASSERT_TRUE(Font_ReplaceSprite(index, letters, 'A', false, 0));
    EXPECT_EQ(Codes(Font_ByIndex(index)), u" ABC");
    EXPECT_STREQ(Font_NameOf(index), ("__newfont" + std::to_string(index)).c_str());
    EXPECT_FALSE(Font_ReplaceSprite(Font_Count(), letters, 'A', false, 0));
    ASSERT_TRUE(Font_ReplaceSpriteExt(0, letters, "xy", false, 0));
    EXPECT_EQ(Codes(Font_ByIndex(0)), u" xy");
    EXPECT_STREQ(Font_NameOf(0), "fnt");
}

TEST_F(FontTest, DeletedFontsLeaveTheirIndexEmpty)
{
    const int32_t a = Font_AddFromSpriteExt(MakeSprite(1, 4, 4), "A", false, 0);
    const int32_t b = Font_AddFromSpriteExt(MakeSprite(1, 4, 4), "B", false, 0);
    EXPECT_TRUE(Font_Delete(a));
    EXPECT_FALSE(Font_IsValid(a));
    EXPECT_STREQ(Font_NameOf(a), "<undefined>");
    EXPECT_FALSE(Font_Delete(a));
    EXPECT_EQ(Font_IndexOfName(("__newfont" + std::to_string(a)).c_str()), -1);
    EXPECT_EQ(Font_AddFromSpriteExt(MakeSprite(1, 4, 4), "C", false, 0), b + 1);
}

TEST_F(FontTest, AMissingFontFileGivesAValidFontThatMeasuresNothing)
{
    const int32_t index = Font_AddFromFile("nofont.ttf", 12, false, false, 32, 127);
    EXPECT_NE(LogFind("FreeType :: unable to find font file nofont.ttf\n"), std::string::npos) << Log();
    ASSERT_TRUE(Font_IsValid(index));
    EXPECT_STREQ(Font_ByIndex(index)->typeface, "nofont.ttf");
    Text_SetFont(index);
    EXPECT_EQ(Text_GetFont(), index);
    EXPECT_EQ(Text_StringWidth("Hello world", -1), 0);

    // A file that is no font.
    WriteText(folder + "broken.ttf", "not a font at all");
    ClearLog();
    const int32_t broken = Font_AddFromFile("broken.ttf", 12, false, false, 32, 127);
    EXPECT_NE(LogFind(":: Unable to open font file broken.ttf\n"), std::string::npos) << Log();
    EXPECT_EQ(Font_ByIndex(broken)->glyphCount, 0);
}

TEST_F(FontTest, FontFilesAreReadFromTheSaveOrGameFolderAndMeasured)
{
    if (!std::filesystem::exists(kDejaVu)) REQUIREMENT_MISSING("fonts-dejavu-core is not installed");
    std::filesystem::copy_file(kDejaVu, folder + "DejaVuSans.ttf");
    const int32_t index = Font_AddFromFile("DejaVuSans.ttf", 12, true, false, -5, 300);
    CFontZQ* f = Font_ByIndex(index);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Log().find("FreeType"), std::string::npos) << Log();
    EXPECT_EQ(f->first, 0);
    EXPECT_EQ(f->last, 255);
    EXPECT_TRUE(f->bold);
    EXPECT_EQ(f->size, 12);
    EXPECT_EQ(f->edgeOffset, 0.0f);
    EXPECT_TRUE(f->IsFileFont());
    // Every character of the face, plus the made space.
    EXPECT_GT(f->glyphCount, 1000);
    EXPECT_NE(f->FindGlyph(0x3A9), nullptr);   // characters beyond the range are there too
    EXPECT_GT(f->LineHeight(), 12);
    EXPECT_LT(f->LineHeight(), 20);
    // A code the map holds twice (the made space and the face's own).
    int spaces = 0;
    for (int32_t i = 0; i < f->glyphCount; ++i) spaces += f->glyphs[i]->ch == 32 ? 1 : 0;
    EXPECT_EQ(spaces, 2);
    EXPECT_GT(f->GlyphAdvance(' '), 0);

    Text_SetFont(index);
    const int32_t w = f->GlyphAdvance('W'), i = f->GlyphAdvance('i');
    EXPECT_GT(w, i);
    EXPECT_EQ(Text_StringWidth("WiW", -1), 2 * w + i);
    EXPECT_EQ(Text_StringHeight("W#i", -1, -1), 2 * f->LineHeight());
    EXPECT_EQ(Font_AddFromFile("DejaVuSans.ttf", 12, false, false, 32, 127), index + 1);
    EXPECT_TRUE(Font_Replace(index + 1, "DejaVuSans.ttf", 20, false, true, 32, 127));
    EXPECT_TRUE(Font_ByIndex(index + 1)->italic);
    EXPECT_GT(Font_ByIndex(index + 1)->LineHeight(), f->LineHeight());
    EXPECT_FALSE(Font_Replace(-1, "DejaVuSans.ttf", 20, false, true, 32, 127));
}

} // namespace fontmain_test
