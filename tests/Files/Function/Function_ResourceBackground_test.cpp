// The background group of the resource built-ins: registration by format
// version, queries of missing backgrounds, the errors of operations on them,
// creating, loading, copying and saving backgrounds by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "../Sprite/SpriteFilesTestUtil.h"
#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Function/Function_Resource.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Runner/Runner_Form.h"
#include "support/BuiltinTestUtil.h"

namespace resbg_test {

class BackgroundBuiltinsTest : public SpriteFilesTest {
protected:
    void SetUp() override
    {
        SpriteFilesTest::SetUp();
        savedFormat = g_RunnerFormat;
        Register(800);
    }
    void TearDown() override
    {
        delete scope;
        g_RunnerFormat = savedFormat;
        Background_ClearTables();
        SpriteFilesTest::TearDown();
    }
    // A fresh table with the group registered for game data of that format.
    void Register(int32_t format)
    {
        delete scope;
        scope = new BuiltinTableScope();
        g_RunnerFormat = format;
        ResourceBackground_Register();
    }
    static int32_t ArgCountOf(const char* name)
    {
        int32_t id = -1;
        return Function_FindId(name, &id) ? Function_GetArgCount(id) : -99;
    }
    bool ReadSavedPng(const char* name, int* w, int* h, std::vector<uint32_t>* argb) const
    {
        std::ifstream in(save + name, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return !bytes.empty() && TestPng_Decode(bytes.data(), bytes.size(), w, h, argb);
    }

    BuiltinTableScope* scope = nullptr;
    int32_t savedFormat = 800;
};

TEST_F(BackgroundBuiltinsTest, RegistrationFollowsTheTableAndTheFormatVersion)
{
    const char* const order800[] = {
        "background_exists", "background_get_name", "background_name", "background_get_width",
        "background_get_height", "background_get_transparent", "background_get_smooth", "background_get_preload",
        "background_set_alpha_from_background", "background_create_color", "background_create_colour",
        "background_replace", "background_create_from_screen", "background_create_from_surface",
        "background_create_gradient", "background_add", "background_add_background",
        "background_replace_background", "background_delete", "background_duplicate", "background_assign",
        "background_save"};
    int32_t id = -1;
    for (int i = 0; i < static_cast<int>(std::size(order800)); ++i) {
        ASSERT_TRUE(Function_FindId(order800[i], &id)) << order800[i];
        EXPECT_EQ(id, i) << order800[i];
    }
    EXPECT_EQ(g_BuiltinFunctionCount, static_cast<int>(std::size(order800)));

    // Counts that differ by version: {name, 800, 700}; -99 is not registered.
    const struct {
        const char* name;
        int32_t v800, v700;
    } counts[] = {
        {"background_create_color", 3, 4},       {"background_create_colour", 3, 4},
        {"background_replace", 4, 5},            {"background_create_from_screen", 6, 7},
        {"background_create_from_surface", 7, 8}, {"background_create_gradient", 5, 6},
        {"background_add", 3, 4},                {"background_add_background", 1, -99},
        {"background_replace_background", 2, -99}, {"background_add_alpha", -99, 2},
        {"background_replace_alpha", -99, 3},    {"background_save", 2, 2},
        {"background_assign", 2, 2},
    };
    for (const auto& c : counts) EXPECT_EQ(ArgCountOf(c.name), c.v800) << c.name;
    Register(700);
    for (const auto& c : counts) EXPECT_EQ(ArgCountOf(c.name), c.v700) << c.name << " (700)";
    // The alpha forms stand where the background-file forms stand in 800.
    ASSERT_TRUE(Function_FindId("background_add_alpha", &id));
    EXPECT_EQ(id, 16);
}

TEST_F(BackgroundBuiltinsTest, QueriesOfAMissingOrDeletedBackgroundAnswerTheirDefaultSilently)
{
    const double index = CallReal("background_create_color", {4, 2, 0});
    ASSERT_EQ(CallReal("background_delete", {index}), 1.0);
    const SeenReport seen = ReportSeenDuring([&] {
        for (const double missing : {index, -5.0, 99.0}) {
            for (const char* name : {"background_get_width", "background_get_height", "background_get_transparent",
                                     "background_get_smooth", "background_get_preload"})
                EXPECT_EQ(CallReal(name, {missing}), -1.0) << name << " " << missing;
            EXPECT_EQ(CallReal("background_exists", {missing}), 0.0);
            EXPECT_EQ(CallText("background_get_name", {missing}), "<undefined>");
            EXPECT_EQ(CallText("background_name", {missing}), "<undefined>");
        }
        // Either side missing: alpha is taken from nothing, silently.
        CallReal("background_set_alpha_from_background", {index, -1});
    });
    EXPECT_EQ(seen.text, "");
}

TEST_F(BackgroundBuiltinsTest, OperationsOnAMissingBackgroundReportTheirTextAndKeepTheirDefault)
{
    const struct {
        const char* name;
        std::vector<TestArg> args;
        const char* text;
        double result;
    } cases[] = {
        {"background_replace", {9, "a.png", 0, 0}, "Trying to replace non-existing background.", 0},
        {"background_delete", {9}, "Trying to delete non-existing background.", 0},
        {"background_duplicate", {9}, "Trying to duplicate non-existing background.", 0},
        {"background_save", {9, "out.png"}, "Trying to save non-existing background bitmap.", 0},
    };
    for (const auto& c : cases) {
        TestValue out;
        const SeenReport seen = ReportSeenDuring([&] {
            if (c.args.size() == 1) CallBuiltin(c.name, out, {c.args[0]});
            else if (c.args.size() == 2) CallBuiltin(c.name, out, {c.args[0], c.args[1]});
            else CallBuiltin(c.name, out, {c.args[0], c.args[1], c.args[2], c.args[3]});
        });
        EXPECT_TRUE(seen.Contains(c.text)) << seen.text << c.name;
        EXPECT_FALSE(seen.fatal) << c.name;
        ASSERT_EQ(out->Kind(), KIND_REAL) << c.name;
        EXPECT_EQ(out->real, c.result) << c.name;
    }
    // background_assign writes no result, whether or not it fails.
    TestValue out;
    const SeenReport seen = ReportSeenDuring([&] { CallBuiltin("background_assign", out, {9, 8}); });
    EXPECT_TRUE(seen.Contains("Error assigning a background.")) << seen.text;
    EXPECT_EQ(out->Kind(), KIND_UNDEFINED);
}

TEST_F(BackgroundBuiltinsTest, ColourAndGradientBackgroundsAreFilledAndPreloadedByArgumentCount)
{
    // 0xBBGGRR red becomes the opaque word 0xFFFF0000; sides below 1 become 1.
    const double red = CallReal("background_create_colour", {0, -3, 0x0000FF});
    EXPECT_EQ(CallText("background_get_name", {red}), "__newbackground" + std::to_string(int(red)));
    const CBackgroundImage* bg = Background_ByIndex(int32_t(red));
    ASSERT_NE(bg->bitmap, nullptr);
    EXPECT_EQ(bg->width, 1);
    EXPECT_EQ(bg->height, 1);
    EXPECT_EQ(bg->bitmap->GetData()[0], 0xFFFF0000u);
    EXPECT_EQ(CallReal("background_get_preload", {red}), 1.0);   // 3 arguments: preloaded
    EXPECT_EQ(CallReal("background_get_transparent", {red}), 0.0);

    const double ramp = CallReal("background_create_gradient", {4, 1, 0x000000, 0xFFFFFF, 0});
    EXPECT_EQ(ramp, red + 1);
    const uint32_t* px = Background_ByIndex(int32_t(ramp))->bitmap->GetData();
    EXPECT_EQ(px[0], 0xFF000000u);   // horizontal: black on the left
    EXPECT_LT(px[0] & 0xFF, px[3] & 0xFF);
    EXPECT_EQ(px[3] >> 24, 0xFFu);

    // The legacy forms take the preload flag from the last argument (> 0.5).
    Register(700);
    EXPECT_EQ(CallReal("background_get_preload", {CallReal("background_create_color", {2, 2, 0, 0.5})}), 0.0);
    EXPECT_EQ(CallReal("background_get_preload", {CallReal("background_create_color", {2, 2, 0, 0.6})}), 1.0);
    EXPECT_EQ(CallReal("background_get_preload", {CallReal("background_create_gradient", {2, 2, 0, 0, 1, 0})}), 0.0);
}

TEST_F(BackgroundBuiltinsTest, FilesAreAddedAndReplacedWithTheirFlags)
{
    WritePng(game, "a.png", 3, 2, std::vector<uint32_t>(6, 0xFF102030u));
    WritePng(save, "b.png", 5, 1, std::vector<uint32_t>(5, 0xFF405060u));
    EXPECT_EQ(CallReal("background_add", {"none.png", 0, 0}), -1.0);
    const double a = CallReal("background_add", {"a.png", 0.5, 0.49});   // flags at least 0.5
    ASSERT_GE(a, 0.0);
    EXPECT_EQ(CallReal("background_get_width", {a}), 3.0);
    EXPECT_EQ(CallReal("background_get_transparent", {a}), 1.0);
    EXPECT_EQ(CallReal("background_get_smooth", {a}), 0.0);
    EXPECT_EQ(CallReal("background_get_preload", {a}), 1.0);

    // Four arguments reload with preload on; a missing file gives false.
    EXPECT_EQ(CallReal("background_replace", {a, "b.png", 0, 1}), 1.0);
    EXPECT_EQ(CallReal("background_get_width", {a}), 5.0);
    EXPECT_EQ(CallReal("background_get_preload", {a}), 1.0);
    EXPECT_EQ(CallReal("background_get_smooth", {a}), 1.0);
    EXPECT_EQ(CallReal("background_replace", {a, "none.png", 0, 0}), 0.0);

    // The unsupported background-file forms only print.
    EXPECT_EQ(CallReal("background_add_background", {"a.png"}), -1.0);
    EXPECT_EQ(CallReal("background_replace_background", {a, "a.png"}), -1.0);
    EXPECT_NE(DebugText().find("unsupported function"), std::string::npos);

    // The legacy forms: a fifth replace argument and the alpha forms.
    Register(700);
    EXPECT_EQ(CallReal("background_replace", {a, "a.png", 0, 0, 0}), 1.0);
    EXPECT_EQ(CallReal("background_get_preload", {a}), 0.0);
    const double alpha = CallReal("background_add_alpha", {"a.png", 0.5});
    EXPECT_EQ(CallReal("background_get_transparent", {alpha}), 1.0);
    EXPECT_EQ(CallReal("background_get_preload", {alpha}), 1.0);
    EXPECT_EQ(CallReal("background_replace_alpha", {alpha, "b.png", 0}), 1.0);
    EXPECT_EQ(CallReal("background_get_width", {alpha}), 5.0);
    const SeenReport seen = ReportSeenDuring([] { CallReal("background_replace_alpha", {77, "b.png", 0}); });
    EXPECT_TRUE(seen.Contains("Trying to replace non-existing background.")) << seen.text;
}

TEST_F(BackgroundBuiltinsTest, DuplicateAppendsAndAssignCopies)
{
    for (int i = 0; i < 300; ++i) Background_CreateEmpty();
    const double source = CallReal("background_create_color", {2, 3, 0x00FF00});
    ASSERT_EQ(source, 300.0);
    EXPECT_EQ(CallReal("background_duplicate", {source}), 301.0);
    EXPECT_EQ(Background_ByIndex(301)->bitmap->GetData()[5], 0xFF00FF00u);

    TestValue out;
    CallBuiltin("background_assign", out, {5, source});
    EXPECT_EQ(out->Kind(), KIND_UNDEFINED);
    EXPECT_EQ(CallReal("background_get_height", {5}), 3.0);
    EXPECT_NE(Background_ByIndex(5)->bitmap, Background_ByIndex(300)->bitmap);
}

TEST_F(BackgroundBuiltinsTest, AlphaIsTakenFromTheBrightnessOfAnotherBackground)
{
    const double target = CallReal("background_create_color", {2, 1, 0xFFFFFF});
    const double grey = CallReal("background_create_color", {2, 1, 0x404040});
    CallReal("background_set_alpha_from_background", {target, grey});
    EXPECT_EQ(Background_ByIndex(int32_t(target))->bitmap->GetData()[0], 0x40FFFFFFu);
    // A background without a bitmap of its own changes nothing.
    const int32_t bare = Background_CreateEmpty();
    CallReal("background_set_alpha_from_background", {bare, grey});
    EXPECT_NE(DebugText().find("Both bitmaps need to be duplicated first\n"), std::string::npos);
}

TEST_F(BackgroundBuiltinsTest, SaveWritesThePixelsOrPrintsWhenThereIsNoBitmap)
{
    const double index = CallReal("background_create_color", {3, 2, 0x3366CC});
    CallReal("background_save", {index, "out.png"});
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    ASSERT_TRUE(ReadSavedPng("out.png", &w, &h, &px));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(px[5], 0xFFCC6633u);

    const SeenReport empty = ReportSeenDuring([&] {
        TestValue out;
        CallBuiltin("background_save", out, {index, ""});
    });
    EXPECT_TRUE(empty.Contains("Trying to save background bitmap to empty image file name.")) << empty.text;
    const SeenReport notText = ReportSeenDuring([&] { CallReal("background_save", {index, 4}); });
    EXPECT_TRUE(notText.Contains("Trying to save background bitmap to empty image file name.")) << notText.text;

    const int32_t bare = Background_CreateEmpty();
    CallReal("background_save", {bare, "bare.png"});
    EXPECT_FALSE(std::filesystem::exists(save + "bare.png"));
    EXPECT_NE(DebugText().find("background_save() failed - no bitmap data available\n"), std::string::npos);
}

TEST_F(BackgroundBuiltinsTest, CreatingFromAScreenOrSurfaceThatGivesNothingStillMakesABackground)
{
    // No device here: the screen and the surface give no pixels.
    const double screen = CallReal("background_create_from_screen", {0, 0, 8, 8, 0, 0});
    EXPECT_EQ(CallReal("background_exists", {screen}), 1.0);
    EXPECT_EQ(CallReal("background_get_width", {screen}), 0.0);
    const double surface = CallReal("background_create_from_surface", {3, 0, 0, 8, 8, 0, 0});
    EXPECT_EQ(surface, screen + 1);
    EXPECT_EQ(CallReal("background_get_width", {surface}), 0.0);
}

} // namespace resbg_test
