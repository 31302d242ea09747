// The font resource built-ins, the name lookup of any asset and the string
// size built-ins, called by name through the registry of a loaded game.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Animation/TimeLine_Main.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Function.h"
#include "Files/Font/Font_Main.h"
#include "Files/Font/Text_Main.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Path/Path_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/LoadSave.h"
#include "support/AudioTestUtil.h"
#include "support/BuiltinTestUtil.h"
#include "support/FormBuilder.h"
#include "support/GameDataTestUtil.h"
#include "support/RoomFixture.h"

namespace fontbuiltins_test {

class FontBuiltinsTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        folder = TempFolder() + "/";
        LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), nullptr);
        FormBuilder b(14);
        b.SetGeneral(FormGeneral{});
        b.SetOptions(FormOptions{});
        FormSprite thing;
        thing.name = "thing";
        FormSprite spr;
        spr.name = "sprOnly";
        b.AddSpriteChunk({thing, spr});
        FormObject object;
        object.name = "thing";
        b.AddObjectChunk({object});
        FormFont font;
        font.name = "fntMain";
        font.glyphs = {{'a', 0, 0, 3, 5, 4, 0}};
        b.AddFontChunk({font});
        ASSERT_TRUE(LoadAndWalk(b.Build())) << GameData_DamageText();
    }
    void TearDown() override
    {
        Text_Finalise();
        Font_Finalise();
        Sprite_ClearTable();
        LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
        GameDataTest::TearDown();
    }

    std::string folder;
};

TEST_F(FontBuiltinsTest, FontGroupRegistersInTheTableOrderBeforeTheAssetLookup)
{
    const std::vector<std::pair<const char*, int>> order = {
        {"font_exists", 1},   {"font_get_name", 1},       {"font_name", 1},           {"font_get_fontname", 1},
        {"font_get_size", 1}, {"font_get_bold", 1},       {"font_get_italic", 1},     {"font_get_first", 1},
        {"font_get_last", 1}, {"font_add", 6},            {"font_add_sprite", 4},     {"font_add_sprite_ext", 4},
        {"font_replace", 7},  {"font_replace_sprite", 5}, {"font_replace_sprite_ext", 5}, {"font_delete", 1}};
    int32_t first = -1;
    ASSERT_TRUE(Function_FindId("font_exists", &first));
    for (size_t i = 0; i < order.size(); ++i) {
        const SBuiltinFunction& f = g_BuiltinFunctions[first + static_cast<int32_t>(i)];
        EXPECT_STREQ(f.name, order[i].first);
        EXPECT_EQ(f.argCount, order[i].second) << order[i].first;
    }
    int32_t name = -1, alias = -1, index = -1, type = -1;
    ASSERT_TRUE(Function_FindId("font_get_name", &name));
    ASSERT_TRUE(Function_FindId("font_name", &alias));
    EXPECT_EQ(g_BuiltinFunctions[name].handler, g_BuiltinFunctions[alias].handler);
    ASSERT_TRUE(Function_FindId("asset_get_index", &index));
    ASSERT_TRUE(Function_FindId("asset_get_type", &type));
    EXPECT_GT(index, first + 15);
    EXPECT_EQ(type, index + 1);
}

TEST_F(FontBuiltinsTest, QueriesOfFontsAndOfMissingFonts)
{
    EXPECT_EQ(CallReal("font_exists", {0}), 1.0);
    EXPECT_EQ(CallText("font_get_name", {0}), "fntMain");
    EXPECT_EQ(CallText("font_name", {7}), "<undefined>");
    EXPECT_EQ(CallText("font_get_fontname", {0}), "Sans");
    EXPECT_EQ(CallReal("font_get_size", {0}), 12.0);
    EXPECT_EQ(CallReal("font_get_first", {0}), 32.0);
    EXPECT_EQ(CallReal("font_get_last", {0}), 127.0);

    const double added = CallReal("font_add", {"nofont.ttf", 10, 1, 0, -5, 300});
    EXPECT_EQ(added, 1.0);
    EXPECT_EQ(CallText("font_get_fontname", {added}), "nofont.ttf");
    EXPECT_EQ(CallReal("font_get_bold", {added}), 1.0);
    EXPECT_EQ(CallReal("font_get_italic", {added}), 0.0);
    EXPECT_EQ(CallReal("font_get_first", {added}), 0.0);
    EXPECT_EQ(CallReal("font_get_last", {added}), 255.0);
    // A font file that cannot be loaded is no error: it measures nothing.
    TestValue r;
    CallBuiltin("draw_set_font", r, {added});
    EXPECT_EQ(CallReal("string_width", {"Hello"}), 0.0);

    EXPECT_EQ(CallReal("font_delete", {added}), 1.0);
    for (const char* getter : {"font_get_bold", "font_get_italic", "font_get_size", "font_get_first", "font_get_last"})
        EXPECT_EQ(CallReal(getter, {added}), -1.0) << getter;
    EXPECT_EQ(CallReal("font_exists", {added}), 0.0);
    EXPECT_EQ(CallText("font_get_fontname", {added}), "");
    EXPECT_EQ(CallText("font_get_name", {added}), "<undefined>");
    // The deleted font was current: measuring falls back to the default font.
    EXPECT_EQ(CallReal("string_height", {"x"}), 15.0);
}

TEST_F(FontBuiltinsTest, ChangingMissingFontsOrSpritesReportsAndChangesNothing)
{
    struct Case {
        const char* name;
        std::vector<TestArg> args;
        const char* error;
        double result;
    };
    const std::vector<Case> cases = {
        {"font_add_sprite", {9, 32, 1, 0}, "Trying to create font from non-existing sprite.", -1},
        {"font_add_sprite_ext", {9, "AB", 1, 0}, "Trying to create font from non-existing sprite.", -1},
        {"font_replace", {5, "x.ttf", 12, 0, 0, 32, 127}, "Trying to replace non-existing font.", 0},
        {"font_replace_sprite", {5, 0, 32, 1, 0}, "Trying to replace non-existing font.", 0},
        {"font_replace_sprite", {0, 9, 32, 1, 0}, "Trying to replace font from non-existing sprite.", 0},
        {"font_replace_sprite_ext", {0, 9, "AB", 1, 0}, "Trying to replace font from non-existing sprite.", 0},
        {"font_delete", {5}, "Trying to delete non-existing font.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestValue r;
        const SeenReport seen = ReportSeenDuring([&] {
            std::vector<TestArg> a = c.args;
            switch (a.size()) {
            case 1: CallBuiltin(c.name, r, {a[0]}); break;
            case 4: CallBuiltin(c.name, r, {a[0], a[1], a[2], a[3]}); break;
            case 5: CallBuiltin(c.name, r, {a[0], a[1], a[2], a[3], a[4]}); break;
            default: CallBuiltin(c.name, r, {a[0], a[1], a[2], a[3], a[4], a[5], a[6]}); break;
            }
        });
        EXPECT_EQ(seen.text.find(c.error) != std::string::npos, true) << seen.text;
        EXPECT_FALSE(seen.fatal);
        ASSERT_EQ(r->Kind(), KIND_REAL);
        EXPECT_EQ(r->real, c.result);
    }
    EXPECT_EQ(Font_Count(), 1);
    EXPECT_STREQ(Font_NameOf(0), "fntMain");

    // With a sprite, the sprite-font built-ins add and replace.
    const double added = CallReal("font_add_sprite_ext", {1, "XY", 1, 2});
    EXPECT_EQ(added, 1.0);
    EXPECT_EQ(CallReal("font_replace_sprite", {added, 0, 65, 0, 0}), 1.0);
    EXPECT_EQ(CallReal("font_get_first", {added}), 32.0);   // the added space is the smallest code
}

TEST_F(FontBuiltinsTest, AssetLookupFindsEveryKindInItsOrder)
{
    Constant_FreeAll();
    Constant_RegisterBuiltins();
    struct Case {
        TestArg name;
        double index, type;
    };
    const std::vector<Case> cases = {
        {"thing", 0, 0},        // an object and a sprite share the name: the object
        {"sprOnly", 1, 1},
        {"fntMain", 0, 7},
        {"nothing", -1, -1},
        {"c_red", 255, -1},     // a constant no resource uses
        {4, -1, -1},            // not a text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.text);
        TestValue r;
        CallBuiltin("asset_get_index", r, {c.name});
        ASSERT_EQ(r->Kind(), KIND_REAL);
        EXPECT_EQ(r->real, c.index);
        EXPECT_EQ(CallReal("asset_get_type", {c.name}), c.type);
    }
    TestValue r;
    CallBuiltin("asset_get_type", r, {"thing", "extra"});
    EXPECT_EQ(r->real, -1.0);
    Constant_FreeAll();
}

TEST_F(FontBuiltinsTest, StringSizesOfTextsAndOfOtherValues)
{
    TestValue r;
    CallBuiltin("draw_set_font", r, {0.9});   // floored to font 0
    EXPECT_EQ(Text_GetFont(), 0);
    EXPECT_EQ(CallReal("string_width", {"aa#a"}), 8.0);
    EXPECT_EQ(CallReal("string_height", {"aa#a"}), 10.0);
    EXPECT_EQ(CallReal("string_width_ext", {"aa aa", -1, 10}), 8.0);
    EXPECT_EQ(CallReal("string_height_ext", {"aa aa", 20, 10}), 25.0);
    struct Case {
        const char* name;
        const char* error;
    };
    for (const Case& c : {Case{"string_width", "string_width: parameter is not a string!"},
                          Case{"string_height", "string_height: parameter is not a string!"}}) {
        TestValue out;
        const SeenReport seen = ReportSeenDuring([&] { CallBuiltin(c.name, out, {12}); });
        EXPECT_TRUE(seen.Contains(c.error)) << seen.text;
        EXPECT_FALSE(seen.fatal);
        EXPECT_EQ(out->real, -1.0);
    }
    TestValue out;
    const SeenReport seen = ReportSeenDuring([&] { CallBuiltin("string_width_ext", out, {12, -1, -1}); });
    EXPECT_FALSE(seen.fatal);
    EXPECT_EQ(out->real, -1.0);

    CallBuiltin("draw_set_halign", r, {2.7});
    CallBuiltin("draw_set_valign", r, {7});
    EXPECT_EQ(Text_GetHAlign(), 2);
    EXPECT_EQ(Text_GetVAlign(), 0);
    CallBuiltin("draw_set_font", r, {-4});
    EXPECT_EQ(Text_GetFont(), -1);
}

// A game with two resources of every kind. Each kind's second resource has a
// name the kind after it in the lookup order uses for its first one, so a
// lookup that tries the kinds in the wrong order finds the wrong kind (and
// index 0 instead of 1).
class AssetLookupTest : public AudioDataTest {
protected:
    void TearDown() override
    {
        Constant_FreeAll();
        TimeLine_FreeAll();
        MotionPath_FreeAll();
        Background_ClearTables();
        Font_Finalise();
        Sprite_ClearTable();
        AudioDataTest::TearDown();
    }
    bool LoadEveryKind(bool newAudio)
    {
        FormBuilder b(14);
        b.SetGeneral(FormGeneral{});
        FormOptions options;
        options.flags = newAudio ? 0x4u : 0u;
        b.SetOptions(options);
        FormSprite sprite0, sprite1;
        sprite0.name = "thing";
        sprite1.name = "spr_only";
        b.AddSpriteChunk({sprite0, sprite1});
        if (newAudio) {
            b.AddSoundChunk({{"snd_first", 101, ".wav", "a.wav", 0, 1.0f, 0, 0, -1},
                             {"snd_shared", 101, ".wav", "b.wav", 0, 1.0f, 0, 0, -1}});
        } else {
            b.AddLegacySoundChunk({{"snd_first", 0, ".wav", "a.wav", 0, 1.0f, 0.0f, 0, -1},
                                   {"snd_shared", 0, ".wav", "b.wav", 0, 1.0f, 0.0f, 0, -1}});
        }
        b.AddBackgroundChunk({{"snd_shared", 0, 0, 0, FormRef{}, false}, {"bg_shared", 0, 0, 0, FormRef{}, false}});
        FormPath path0, path1;
        path0.name = "bg_shared";
        path1.name = "path_shared";
        b.AddPathChunk({path0, path1});
        FormFont font0, font1;
        font0.name = "path_shared";
        font1.name = "font_shared";
        b.AddFontChunk({font0, font1});
        FormTimeLine line0, line1;
        line0.name = "font_shared";
        line1.name = "timeline_shared";
        b.AddTimeLineChunk({line0, line1});
        b.AddScriptChunk({{"timeline_shared", 0, false}, {"script_shared", 0, false}});
        FormObject object0, object1;
        object0.name = "obj_first";
        object1.name = "thing";
        b.AddObjectChunk({object0, object1});
        FixtureRoom room0, room1;
        room0.name = "script_shared";
        room1.name = "onlyroom";
        Fixture_AddRoomChunk(b, {room0, room1});
        if (!LoadAndWalk(b.Build())) return false;
        Constant_FreeAll();
        Constant_RegisterBuiltins();
        return true;
    }
    struct AssetCase {
        const char* name;
        double index, type;
    };
    static void ExpectAssets(const std::vector<AssetCase>& cases)
    {
        for (const AssetCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(CallReal("asset_get_index", {c.name}), c.index);
            EXPECT_EQ(CallReal("asset_get_type", {c.name}), c.type);
        }
    }
};

TEST_F(AssetLookupTest, EveryKindIsFoundByNameAndTheKindsAreTriedInTheirOrder)
{
    ASSERT_TRUE(LoadEveryKind(true)) << GameData_DamageText();
    ExpectAssets({
        {"thing", 1, 0},             // object before sprite
        {"spr_only", 1, 1},
        {"snd_first", 0, 2},
        {"snd_shared", 1, 2},        // sound before background
        {"bg_shared", 1, 4},         // background before path
        {"path_shared", 1, 5},       // path before font
        {"font_shared", 1, 7},       // font before time line
        {"timeline_shared", 1, 8},   // time line before script
        {"script_shared", 1, 6},     // script before room
        {"onlyroom", 1, 3},
        {"ONLYROOM", -1, -1},        // names are case-sensitive
    });
}

TEST_F(AssetLookupTest, SoundsOfTheLegacySoundLayerAreSoundsToo)
{
    ASSERT_TRUE(LoadEveryKind(false)) << GameData_DamageText();
    ExpectAssets({{"snd_first", 0, 2}, {"snd_shared", 1, 2}, {"bg_shared", 1, 4}});
}

} // namespace fontbuiltins_test
