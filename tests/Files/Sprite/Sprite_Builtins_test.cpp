// The sprite group of the resource built-ins: registration, queries of
// missing sprites, the errors of operations on them, loading files by name
// as strips, and the editing operations.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Files/Function/Function_Resource.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_DsMap.h"
#include "SpriteFilesTestUtil.h"
#include "support/BuiltinTestUtil.h"
#include "support/LocalHttpServer.h"

namespace spritebuiltins_test {

class SpriteBuiltinsTest : public SpriteFilesTest {
protected:
    void SetUp() override
    {
        SpriteFilesTest::SetUp();
        savedFormat = g_RunnerFormat;
        g_RunnerFormat = 800;
        scope = new BuiltinTableScope();
        ResourceSprite_Register();
    }
    void TearDown() override
    {
        delete scope;
        g_RunnerFormat = savedFormat;
        Sprite_ClearTable();
        SpriteFilesTest::TearDown();
    }

    // A strip of `frames` frames of w x h, frame f filled with colour[f].
    static std::vector<uint32_t> Strip(int frames, int w, int h, const std::vector<uint32_t>& colours)
    {
        std::vector<uint32_t> px(static_cast<size_t>(frames) * w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < frames * w; ++x) px[static_cast<size_t>(y) * frames * w + x] = colours[x / w];
        return px;
    }

    BuiltinTableScope* scope = nullptr;
    int32_t savedFormat = 800;
};

TEST_F(SpriteBuiltinsTest, RegistrationFollowsTheTableAndTheFormatVersion)
{
    int32_t first = -1, id = -1;
    ASSERT_TRUE(Function_FindId("sprite_exists", &first));
    const char* const order[] = {"sprite_exists", "sprite_get_name", "sprite_name", "sprite_get_number",
                                 "sprite_get_width"};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Function_FindId(order[i], &id));
        EXPECT_EQ(id, first + i) << order[i];
    }
    ASSERT_TRUE(Function_FindId("sprite_save", &id));
    EXPECT_EQ(id, g_BuiltinFunctionCount - 1);
    ASSERT_TRUE(Function_FindId("sprite_add", &id));
    EXPECT_EQ(Function_GetArgCount(id), 6);
    EXPECT_FALSE(Function_FindId("sprite_add_alpha", &id));

    // Game data below format 800 gets the longer legacy forms.
    BuiltinTableScope legacyScope;
    g_RunnerFormat = 700;
    ResourceSprite_Register();
    const std::pair<const char*, int> counts[] = {
        {"sprite_add", 8},         {"sprite_create_from_screen", 10}, {"sprite_add_from_screen", 5},
        {"sprite_create_from_surface", 11}, {"sprite_add_from_surface", 6}, {"sprite_replace", 9},
        {"sprite_add_alpha", 6},   {"sprite_replace_alpha", 7}};
    for (const auto& [name, count] : counts) {
        ASSERT_TRUE(Function_FindId(name, &id)) << name;
        EXPECT_EQ(Function_GetArgCount(id), count) << name;
    }
    for (const char* name : {"sprite_add_sprite", "sprite_replace_sprite", "sprite_save_strip"})
        EXPECT_FALSE(Function_FindId(name, &id)) << name;
}

TEST_F(SpriteBuiltinsTest, QueriesOfAMissingSpriteAnswerTheirDefaultWithoutAnError)
{
    const SeenReport seen = ReportSeenDuring([] {
        for (const char* name : {"sprite_get_width", "sprite_get_height", "sprite_get_number", "sprite_get_xoffset",
                                 "sprite_get_bbox_left", "sprite_get_precise", "sprite_get_transparent"})
            EXPECT_EQ(CallReal(name, {-5}), -1.0) << name;
        EXPECT_EQ(CallReal("sprite_exists", {-5}), 0.0);
        EXPECT_EQ(CallText("sprite_get_name", {-5}), "<undefined>");
        EXPECT_EQ(CallText("sprite_name", {3}), "<undefined>");
        // Setters stay silent for a missing sprite.
        CallReal("sprite_set_offset", {7, 1, 1});
    });
    EXPECT_EQ(seen.text, "");
}

TEST_F(SpriteBuiltinsTest, OperationsOnAMissingSpriteReportTheirText)
{
    const int32_t valid = Sprite_CreateEmpty();
    struct Case {
        const char* name;
        std::vector<TestArg> args;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"sprite_delete", {9}, "Trying to delete non-existing sprite."},
        {"sprite_duplicate", {9}, "Trying to duplicate non-existing sprite."},
        {"sprite_assign", {9, valid}, "Cannot assign to non-existing sprite"},
        {"sprite_assign", {valid, 9}, "Cannot assign from non-existing sprite"},
        {"sprite_merge", {9, valid}, "Trying to merge to non-existing sprite."},
        {"sprite_merge", {valid, 9}, "Trying to merge from non-existing sprite."},
        {"sprite_add_from_screen", {9, 0, 0, 4, 4, 0, 0}, "Trying to add to non-existing sprite."},
        {"sprite_save", {9, 0, "a.png"}, "Trying to save non-existing sprite bitmap."},
        {"sprite_save", {valid, 0, ""}, "Trying to save sprite bitmap to empty image file name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeenReport seen = ReportSeenDuring([&] {
            TestValue r;
            std::vector<TestArg> a = c.args;
            switch (a.size()) {
            case 2: CallBuiltin(c.name, r, {a[0], a[1]}); break;
            case 3: CallBuiltin(c.name, r, {a[0], a[1], a[2]}); break;
            case 7: CallBuiltin(c.name, r, {a[0], a[1], a[2], a[3], a[4], a[5], a[6]}); break;
            default: CallBuiltin(c.name, r, {a[0]}); break;
            }
            EXPECT_EQ(r->Kind(), KIND_REAL);
            EXPECT_EQ(r->real, 0.0);
        });
        EXPECT_TRUE(seen.Contains(c.text)) << seen.text;
        EXPECT_FALSE(seen.fatal);
    }
    // sprite_replace checks the index, then the count, then the kinds.
    const auto replace = [](std::initializer_list<TestArg> args) {
        return ReportSeenDuring([&] {
                   TestValue r;
                   CallBuiltin("sprite_replace", r, args);
               }).text;
    };
    EXPECT_NE(replace({9, "x.png", 1, 0, 0, 0, 0}).find("Trying to replace non-existing sprite."), std::string::npos);
    EXPECT_NE(replace({valid, "x.png", 1}).find("sprite_replace: illegal argument count"), std::string::npos);
    EXPECT_NE(replace({valid, 5, 1, 0, 0, 0, 0}).find("sprite_replace: illegal argument type"), std::string::npos);
}

TEST_F(SpriteBuiltinsTest, AStripIsCutIntoFramesAndItsLastColumnsDropped)
{
    // 100 pixels wide in 3 frames: 33 each, the 100th column dropped.
    std::vector<uint32_t> px = Strip(3, 33, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu});
    std::vector<uint32_t> wide;
    for (int y = 0; y < 2; ++y) {
        wide.insert(wide.end(), px.begin() + y * 99, px.begin() + (y + 1) * 99);
        wide.push_back(0xFFFFFFFFu);
    }
    WritePng(game, "strip.png", 100, 2, wide);
    const double index = CallReal("sprite_add", {"strip.png", 3, 0, 0, 5, 1});
    ASSERT_GE(index, 0.0);
    EXPECT_EQ(CallReal("sprite_get_width", {index}), 33.0);
    EXPECT_EQ(CallReal("sprite_get_height", {index}), 2.0);
    EXPECT_EQ(CallReal("sprite_get_number", {index}), 3.0);
    EXPECT_EQ(CallReal("sprite_get_xoffset", {index}), 5.0);
    EXPECT_EQ(CallText("sprite_get_name", {index}), "__newsprite" + std::to_string(static_cast<int>(index)));
    const CSprite* sprite = Sprite_ByIndex(static_cast<int32_t>(index));
    ASSERT_EQ(sprite->bitmapCount, 3);
    EXPECT_EQ(sprite->bitmaps[2]->GetData()[32], 0xFF0000FFu);
    EXPECT_EQ(sprite->bitmaps[0]->GetData()[0], 0xFFFF0000u);

    // No more frames than columns, however many are asked for.
    const double many = CallReal("sprite_add", {"strip.png", 2e9, 0, 0, 0, 0});
    EXPECT_EQ(CallReal("sprite_get_number", {many}), 100.0);
    EXPECT_EQ(CallReal("sprite_get_width", {many}), 1.0);
}

TEST_F(SpriteBuiltinsTest, FilesComeFromTheSaveAreaFirstAndMissingOnesAddNothing)
{
    WritePng(game, "pic.png", 4, 4, std::vector<uint32_t>(16, 0xFF101010u));
    WritePng(save, "pic.png", 6, 2, std::vector<uint32_t>(12, 0xFF202020u));
    WritePng(game, "only_game.png", 3, 1, std::vector<uint32_t>(3, 0xFF303030u));
    const double fromSave = CallReal("sprite_add", {"pic.png", 1, 0, 0, 0, 0});
    EXPECT_EQ(CallReal("sprite_get_width", {fromSave}), 6.0);
    const double fromGame = CallReal("sprite_add", {"only_game.png", 1, 0, 0, 0, 0});
    EXPECT_EQ(CallReal("sprite_get_width", {fromGame}), 3.0);

    const int32_t count = Sprite_Count();
    EXPECT_EQ(CallReal("sprite_add", {"missing.png", 1, 0, 0, 0, 0}), -1.0);
    // An undecodable file drops its slot again as well.
    WriteBytes(game, "junk.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    EXPECT_EQ(CallReal("sprite_add", {"junk.png", 1, 0, 0, 0, 0}), -1.0);
    EXPECT_EQ(Sprite_Count(), count);
}

TEST_F(SpriteBuiltinsTest, RemovingTheBackgroundClearsTheBottomLeftColourKeepingAlphaOtherwise)
{
    // Bottom-left is blue; one red pixel, one half-transparent green one.
    std::vector<uint32_t> px(4, 0xFF0000FFu);
    px[0] = 0xFFFF0000u;
    px[1] = 0x8000FF00u;
    WritePng(game, "key.png", 2, 2, px);
    const int32_t keyed = static_cast<int32_t>(CallReal("sprite_add", {"key.png", 1, 1, 0, 0, 0}));
    const uint32_t* k = Sprite_ByIndex(keyed)->bitmaps[0]->GetData();
    EXPECT_EQ(k[0], 0xFFFF0000u);
    EXPECT_EQ(k[1], 0xFF00FF00u);        // made opaque
    // The key colour is transparent and takes the colour of the first opaque
    // neighbour (left, right, above, below), so filtering does not bleed it.
    EXPECT_EQ(k[2], 0x00FF0000u);
    EXPECT_EQ(k[3], 0x0000FF00u);

    const int32_t kept = static_cast<int32_t>(CallReal("sprite_add", {"key.png", 1, 0, 0, 0, 0}));
    const uint32_t* a = Sprite_ByIndex(kept)->bitmaps[0]->GetData();
    EXPECT_EQ(a[1], 0x8000FF00u);        // without removal the file's alpha stays
    EXPECT_EQ(a[3], 0xFF0000FFu);
}

TEST_F(SpriteBuiltinsTest, ReplaceAndTheLegacyFormsLoadWithTheirFlags)
{
    WritePng(game, "a.png", 4, 2, std::vector<uint32_t>(8, 0xFF112233u));
    WritePng(save, "b.png", 6, 3, std::vector<uint32_t>(18, 0xFF445566u));
    const double index = CallReal("sprite_add", {"a.png", 1, 0, 0, 0, 0});
    EXPECT_EQ(CallReal("sprite_get_precise", {index}), 0.0);   // the short form is never precise
    EXPECT_EQ(CallReal("sprite_replace", {index, "b.png", 3, 0, 1, 2, 1}), 1.0);
    EXPECT_EQ(CallReal("sprite_get_width", {index}), 2.0);
    EXPECT_EQ(CallReal("sprite_get_number", {index}), 3.0);
    EXPECT_EQ(CallReal("sprite_get_smooth", {index}), 1.0);
    EXPECT_EQ(CallReal("sprite_get_precise", {index}), 1.0);
    EXPECT_EQ(CallText("sprite_get_name", {index}), "__newsprite" + std::to_string(static_cast<int>(index)));
    EXPECT_EQ(CallReal("sprite_replace", {index, "gone.png", 1, 0, 0, 0, 0}), 0.0);
    EXPECT_EQ(CallReal("sprite_get_width", {index}), 2.0);   // a missing file changes nothing
    EXPECT_EQ(CallReal("sprite_replace", {index, "http://example.invalid/c.png", 1, 0, 0, 0, 0}), 0.0);

    // Below format 800: precise, transparent, smooth and preload flags.
    BuiltinTableScope legacyScope;
    g_RunnerFormat = 700;
    ResourceSprite_Register();
    const double legacy = CallReal("sprite_add", {"a.png", 2, 1, 0, 0.6, 0, 1, 0});
    EXPECT_EQ(CallReal("sprite_get_precise", {legacy}), 1.0);
    EXPECT_EQ(CallReal("sprite_get_transparent", {legacy}), 0.0);
    EXPECT_EQ(CallReal("sprite_get_smooth", {legacy}), 1.0);
    EXPECT_EQ(CallReal("sprite_get_width", {legacy}), 2.0);
    const double alpha = CallReal("sprite_add_alpha", {"a.png", 1, 1, 0, 0, 0});
    EXPECT_EQ(CallReal("sprite_get_transparent", {alpha}), 1.0);
    const SeenReport seen = ReportSeenDuring([] { CallReal("sprite_replace_alpha", {99, "a.png", 1, 1, 0, 0, 0}); });
    EXPECT_TRUE(seen.Contains("Trying to replace non-existing sprite."));
}

TEST_F(SpriteBuiltinsTest, AnAddressGivesAnEmptySpriteUntilItsDownloadCompletes)
{
    const std::vector<uint8_t> png = TestPng_Encode(4, 1, std::vector<uint32_t>(4, 0xFF00FF00u));
    LocalHttpServer server([&](const LocalHttpRequest& r) {
        LocalHttpResponse out;
        if (r.path == "/a.png") {
            out.body.assign(png.begin(), png.end());
        } else if (r.path == "/missing.png") {
            out.status = 404;
            out.reason = "Not Found";
            out.body.assign(png.begin(), png.end());   // a body, but no image
        } else if (r.path == "/junk.png") {
            out.body = "not an image";
        }
        return out;   // anything else: 200 without a body
    });
    const std::string url = server.Url("/a.png");
    const int32_t good = static_cast<int32_t>(CallReal("sprite_add", {url.c_str(), 2, 0, 0, 0, 0}));
    const int32_t missing =
        static_cast<int32_t>(CallReal("sprite_add", {server.Url("/missing.png").c_str(), 2, 0, 0, 0, 0}));
    const int32_t empty = static_cast<int32_t>(CallReal("sprite_add", {server.Url("/empty").c_str(), 1, 0, 0, 0, 0}));
    const int32_t junk = static_cast<int32_t>(CallReal("sprite_add", {server.Url("/junk.png").c_str(), 1, 0, 0, 0, 0}));
    ASSERT_GE(good, 0);
    EXPECT_EQ(missing, good + 1);
    // Nothing arrives before the asynchronous stage runs.
    EXPECT_EQ(CallReal("sprite_get_number", {good}), 0.0);
    ASSERT_TRUE(DeliverRequests());

    // A good answer loads the data as a strip of the asked frames.
    EXPECT_EQ(Sprite_ByIndex(good)->frameCount, 2);
    EXPECT_EQ(Sprite_ByIndex(good)->width, 2);
    EXPECT_STREQ(Sprite_ByIndex(good)->name, Sprite_NameOf(good));
    const AsyncEvent* loaded = LoadedEventOf(good);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->real.at("status"), 0.0);
    EXPECT_EQ(loaded->real.at("http_status"), 200.0);
    // A 404 with a body: status 0, nothing loaded.
    ASSERT_NE(LoadedEventOf(missing), nullptr);
    EXPECT_EQ(LoadedEventOf(missing)->real.at("http_status"), 404.0);
    EXPECT_EQ(LoadedEventOf(missing)->real.at("status"), 0.0);
    EXPECT_EQ(Sprite_ByIndex(missing)->frameCount, 0);
    // No body: status -1.
    ASSERT_NE(LoadedEventOf(empty), nullptr);
    EXPECT_EQ(LoadedEventOf(empty)->real.at("status"), -1.0);
    EXPECT_EQ(Sprite_ByIndex(empty)->frameCount, 0);
    // Data that does not decode is named on the debug console.
    ASSERT_NE(LoadedEventOf(junk), nullptr);
    EXPECT_EQ(Sprite_ByIndex(junk)->frameCount, 0);
    EXPECT_NE(DebugText().find("Failed to decode data in Sprite_Add " + server.Url("/junk.png")), std::string::npos);

    // A replace from an address answers false at once and loads later.
    EXPECT_EQ(CallReal("sprite_replace", {missing, url.c_str(), 4, 0, 0, 0, 0}), 0.0);
    ASSERT_TRUE(DeliverRequests());
    EXPECT_EQ(Sprite_ByIndex(missing)->frameCount, 4);
    EXPECT_EQ(Sprite_ByIndex(missing)->width, 1);
}

TEST_F(SpriteBuiltinsTest, MergeScalesTheSourceFramesToTheDuplicatedDestination)
{
    // 32 x 32 quadrants of four colours merged into a 16 x 16 sprite.
    std::vector<uint32_t> big(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) big[y * 32 + x] = (x < 16 ? 0xFF100000u : 0xFF200000u) + (y < 16 ? 1u : 2u);
    WritePng(game, "big.png", 32, 32, big);
    WritePng(game, "small.png", 16, 16, std::vector<uint32_t>(256, 0xFF777777u));
    const double small = CallReal("sprite_add", {"small.png", 1, 0, 0, 0, 0});
    const double source = CallReal("sprite_add", {"big.png", 1, 0, 0, 0, 0});
    CallReal("sprite_merge", {small, source});
    const CSprite* merged = Sprite_ByIndex(static_cast<int32_t>(small));
    ASSERT_EQ(merged->frameCount, 2);
    const CBitmap32* frame = merged->bitmaps[1];
    ASSERT_EQ(frame->GetWidth(), 16);
    EXPECT_EQ(frame->GetData()[0], 0xFF100001u);
    EXPECT_EQ(frame->GetData()[15], 0xFF200001u);
    EXPECT_EQ(frame->GetData()[8 * 16 + 7], 0xFF100002u);
    EXPECT_EQ(frame->GetData()[8 * 16 + 8], 0xFF200002u);

    // A sprite whose frames live only on texture pages cannot be merged into.
    const int32_t pageOnly = Sprite_CreateEmpty();
    Sprite_ByIndex(pageOnly)->frameCount = 1;
    const SeenReport seen = ReportSeenDuring([&] { CallReal("sprite_merge", {pageOnly, source}); });
    EXPECT_TRUE(seen.Contains("sprite_merge() requires the destination sprite to have been duplicated"));
    Sprite_ByIndex(pageOnly)->frameCount = 0;
}

TEST_F(SpriteBuiltinsTest, DuplicateAndAssignCopyFramesButNotNames)
{
    WritePng(game, "two.png", 4, 2, {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u, 0xFF000005u, 0xFF000006u,
                                     0xFF000007u, 0xFF000008u});
    const double original = CallReal("sprite_add", {"two.png", 2, 0, 0, 1, 1});
    const double copy = CallReal("sprite_duplicate", {original});
    ASSERT_GE(copy, 0.0);
    EXPECT_NE(copy, original);
    EXPECT_EQ(CallReal("sprite_get_number", {copy}), 2.0);
    EXPECT_EQ(CallReal("sprite_get_yoffset", {copy}), 1.0);
    EXPECT_EQ(Sprite_ByIndex(static_cast<int32_t>(copy))->bitmaps[1]->GetData()[2], 0xFF000007u);

    const int32_t target = Sprite_CreateEmpty();
    const std::string name = Sprite_NameOf(target);
    EXPECT_EQ(CallReal("sprite_assign", {target, original}), 0.0);
    EXPECT_EQ(CallReal("sprite_get_width", {target}), 2.0);
    EXPECT_EQ(Sprite_NameOf(target), name);
    // The copies own their frames: deleting the original leaves them whole.
    EXPECT_EQ(CallReal("sprite_delete", {original}), 1.0);
    EXPECT_EQ(Sprite_ByIndex(target)->bitmaps[0]->GetData()[0], 0xFF000001u);
    EXPECT_EQ(CallReal("sprite_exists", {original}), 0.0);
}

TEST_F(SpriteBuiltinsTest, FlagsTakeTheirOwnHalfRule)
{
    WritePng(game, "p.png", 2, 2, std::vector<uint32_t>(4, 0xFF000000u));
    const double index = CallReal("sprite_add", {"p.png", 1, 0, 0, 0, 0});
    CallReal("sprite_set_precise", {index, 0});
    EXPECT_EQ(CallReal("sprite_get_precise", {index}), 0.0);
    CallReal("sprite_set_precise", {index, 0.5});   // at least 0.5
    EXPECT_EQ(CallReal("sprite_get_precise", {index}), 1.0);
    CallReal("sprite_set_offset", {index, 2.5, 3.5});   // halves to even
    EXPECT_EQ(CallReal("sprite_get_xoffset", {index}), 2.0);
    EXPECT_EQ(CallReal("sprite_get_yoffset", {index}), 4.0);
}

TEST_F(SpriteBuiltinsTest, CreatingFromAScreenThatGivesNothingStillMakesASprite)
{
    const int32_t before = Sprite_Count();
    const double index = CallReal("sprite_create_from_screen", {0, 0, 8, 8, 0, 0, 0, 0});
    EXPECT_EQ(index, static_cast<double>(before));
    EXPECT_EQ(CallReal("sprite_get_number", {index}), 0.0);
}

TEST_F(SpriteBuiltinsTest, FramesAndStripsAreSavedAsPngFilesInTheSaveArea)
{
    WritePng(game, "three.png", 6, 1, {0xFF000001u, 0xFF000002u, 0x80000003u, 0xFF000004u, 0xFF000005u, 0xFF000006u});
    const double index = CallReal("sprite_add", {"three.png", 3, 0, 0, 0, 0});
    CallReal("sprite_save", {index, 4, "one.png"});   // frame 4 is out of range: nothing
    EXPECT_FALSE(std::filesystem::exists(save + "one.png"));
    EXPECT_NE(DebugText().find("sprite_save() failed - no bitmap data available\n"), std::string::npos);
    CallReal("sprite_save", {index, 1, "sub/one.png"});
    CallReal("sprite_save_strip", {index, "strip.png"});
    const auto read = [&](const std::string& name, int* w, int* h) {
        std::ifstream in(save + name, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<uint32_t> px;
        EXPECT_TRUE(TestPng_Decode(bytes.data(), bytes.size(), w, h, &px)) << name;
        return px;
    };
    int w = 0, h = 0;
    EXPECT_EQ(read("sub/one.png", &w, &h), (std::vector<uint32_t>{0x80000003u, 0xFF000004u}));
    EXPECT_EQ(w, 2);
    const std::vector<uint32_t> strip = read("strip.png", &w, &h);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(strip[2], 0x80000003u);
    EXPECT_EQ(strip[5], 0xFF000006u);

    // A sprite whose frames live only on texture pages writes nothing.
    const int32_t pageOnly = Sprite_CreateEmpty();
    Sprite_ByIndex(pageOnly)->frameCount = 1;
    const SeenReport seen = ReportSeenDuring([&] { CallReal("sprite_save_strip", {pageOnly, "none.png"}); });
    EXPECT_EQ(seen.text, "");
    EXPECT_NE(DebugText().find("sprite_save_strip() failed - Missing bitmap data\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(save + "none.png"));
    Sprite_ByIndex(pageOnly)->frameCount = 0;
}

} // namespace spritebuiltins_test
