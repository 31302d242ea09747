// The background table: the "BGND" chunk read through the real loader, and
// backgrounds added from image files by name.
#include "Files/Background/Background_Main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Sprite/SpriteFilesTestUtil.h"
#include "Files/Background/Background_Class.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Class.h"
#include "support/FormBuilder.h"
#include "support/GameDataTestUtil.h"
#include "support/LocalHttpServer.h"

namespace backgroundmain_test {

class BackgroundChunkTest : public GameDataTest {
protected:
    void TearDown() override
    {
        // The game data's backgrounds point into the block: they go first.
        Background_ClearTables();
        GameDataTest::TearDown();
    }
};

TEST_F(BackgroundChunkTest, RecordsGiveNamesFlagsAndTheSizeOfTheirItem)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.SetOptions(FormOptions{});
    FormTexturePageItem item;
    item.frameWidth = 48;
    item.frameHeight = 20;
    const std::vector<FormRef> items = b.AddTexturePageChunk({item});
    FormBackground sky{"bg_sky", 1, 0, 1, items[0], false};
    FormBackground bare{"bg_bare", 0, 1, 0, FormRef{}, false};
    FormBackground empty;
    empty.emptySlot = true;
    b.AddBackgroundChunk({sky, empty, bare});
    ASSERT_TRUE(LoadAndWalk(b.Build())) << GameData_DamageText();

    ASSERT_EQ(Background_Count(), 3);
    EXPECT_EQ(Background_IndexOfName("bg_bare"), 2);
    EXPECT_EQ(Background_IndexOfName("BG_BARE"), -1);
    EXPECT_STREQ(Background_NameOf(1), "<undefined>");
    EXPECT_FALSE(Background_IsValid(1));
    const CBackgroundImage* first = Background_ByIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->transparent);
    EXPECT_FALSE(first->smooth);
    EXPECT_TRUE(first->preload);
    EXPECT_NE(first->item, nullptr);
    EXPECT_EQ(first->bitmap, nullptr);
    int32_t w = 0, h = 0;
    ASSERT_TRUE(Background_GetSize(0, &w, &h));
    EXPECT_EQ(w, 48);
    EXPECT_EQ(h, 20);
    ASSERT_TRUE(Background_GetSize(2, &w, &h));   // no item: 0 x 0
    EXPECT_EQ(w, 0);
    EXPECT_TRUE(Background_ByIndex(2)->smooth);
    EXPECT_FALSE(Background_GetSize(1, &w, &h));
}

TEST_F(BackgroundChunkTest, AnItemOutsideTheDataIsDamage)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.SetOptions(FormOptions{});
    FormChunk& chunk = b.AddListChunk("BGND");
    chunk.AddSlot().U32(0).U32(0).U32(0).U32(0).U32(0x7FFFFFF0u);
    EXPECT_FALSE(LoadAndWalk(b.Build()));
    EXPECT_NE(std::string(GameData_DamageText()).find("background"), std::string::npos);
}

class BackgroundFilesTest : public SpriteFilesTest {
protected:
    void SetUp() override
    {
        SpriteFilesTest::SetUp();
        Background_ClearTables();
    }
    void TearDown() override
    {
        Background_ClearTables();
        SpriteFilesTest::TearDown();
    }
};

TEST_F(BackgroundFilesTest, ImagesLargerThanTheDeviceAllowsBecomeARedPlaceholder)
{
    const D3DCAPS9 savedCaps = g_D3DCaps;
    g_D3DCaps.MaxTextureWidth = 64;
    g_D3DCaps.MaxTextureHeight = 64;
    WritePng(game, "wide.png", 100, 3, std::vector<uint32_t>(300, 0xFF00FF00u));
    const int32_t index = Background_Add("wide.png", false, false, false);
    g_D3DCaps = savedCaps;
    ASSERT_GE(index, 0);
    const CBackgroundImage* bg = Background_ByIndex(index);
    EXPECT_EQ(bg->width, 64);
    EXPECT_EQ(bg->height, 3);
    ASSERT_NE(bg->bitmap, nullptr);
    for (int i = 0; i < 64 * 3; ++i) ASSERT_EQ(bg->bitmap->GetData()[i], 0xFFFF0000u) << i;
    EXPECT_NE(DebugText().find("Error creating background: image width or height exceeds maximum texture size of 64\n"),
              std::string::npos);
}

TEST_F(BackgroundFilesTest, ColourAndGradientSizesAreHeldToTheLargestTextureToo)
{
    // A script asking for a huge solid or gradient background never asks for
    // gigabytes: it gets the placeholder of the largest size.
    const D3DCAPS9 savedCaps = g_D3DCaps;
    g_D3DCaps.MaxTextureWidth = 64;
    g_D3DCaps.MaxTextureHeight = 64;
    CBackgroundImage solid, gradient;
    solid.CreateColour(1000000, 2, 0xFF00FF00u, false);
    gradient.CreateGradient(3, 2000000000, 0x0000FF, 0xFF0000, 0, false);
    g_D3DCaps = savedCaps;
    EXPECT_EQ(solid.width, 64);
    EXPECT_EQ(solid.height, 2);
    EXPECT_EQ(gradient.width, 3);
    EXPECT_EQ(gradient.height, 64);
    ASSERT_NE(solid.bitmap, nullptr);
    EXPECT_EQ(solid.bitmap->GetData()[0], 0xFFFF0000u);
}

TEST_F(BackgroundFilesTest, AlphaFormsRemoveTheBottomLeftColourAndKeepTheRest)
{
    // Black at the bottom left; a half-transparent red pixel keeps its alpha.
    WritePng(save, "cut.png", 2, 2, {0x80FF0000u, 0xFF000000u, 0xFF000000u, 0xFF00FF00u});
    const int32_t index = Background_AddAlpha("cut.png", false);
    ASSERT_GE(index, 0);
    const uint32_t* px = Background_ByIndex(index)->bitmap->GetData();
    EXPECT_EQ(px[0], 0x80FF0000u);
    EXPECT_EQ(px[1] >> 24, 0u);
    EXPECT_EQ(px[2] >> 24, 0u);
    EXPECT_EQ(px[3], 0xFF00FF00u);
    EXPECT_TRUE(Background_ByIndex(index)->transparent);

    // Without removal the plain form keeps the file's alpha too.
    const int32_t plain = Background_Add("cut.png", false, false, false);
    EXPECT_EQ(Background_ByIndex(plain)->bitmap->GetData()[0], 0x80FF0000u);
}

TEST_F(BackgroundFilesTest, MissingFilesAddNothingAndUndecodableOnesAddAnEmptyBackground)
{
    EXPECT_EQ(Background_Add("none.png", false, false, false), -1);
    EXPECT_EQ(Background_AddAlpha("none.png", false), -1);
    EXPECT_EQ(Background_Count(), 0);
    // Unlike sprites, data without a known signature is not tried as PNG.
    WriteBytes(game, "junk.bin", {1, 2, 3, 4, 5, 6, 7, 8});
    const int32_t index = Background_Add("junk.bin", false, false, false);
    ASSERT_EQ(index, 0);
    EXPECT_STREQ(Background_NameOf(index), "__newbackground0");
    EXPECT_EQ(Background_ByIndex(index)->width, 0);
    EXPECT_EQ(Background_ByIndex(index)->texture, -1);
    EXPECT_NE(DebugText().find("Failed to decode background data in junk.bin\n"), std::string::npos);

    // A failed replace keeps what the background held.
    WritePng(game, "ok.png", 3, 2, std::vector<uint32_t>(6, 0xFF0000FFu));
    ASSERT_TRUE(Background_ReplaceFromFile(index, "ok.png", false, false, false));
    EXPECT_EQ(Background_ByIndex(index)->width, 3);
    EXPECT_TRUE(Background_ReplaceFromFile(index, "junk.bin", false, false, false));
    EXPECT_EQ(Background_ByIndex(index)->width, 3);
    EXPECT_FALSE(Background_ReplaceFromFile(index, "none.png", false, false, false));
    EXPECT_FALSE(Background_ReplaceFromFile(5, "ok.png", false, false, false));
}

TEST_F(BackgroundFilesTest, DeletedSlotsStayEmptyAndAssignCopiesTheBitmap)
{
    WritePng(game, "a.png", 2, 1, {0xFF010203u, 0xFF040506u});
    const int32_t a = Background_Add("a.png", false, false, false);
    const int32_t b = Background_CreateEmpty();
    ASSERT_TRUE(Background_Assign(b, a));
    ASSERT_TRUE(Background_Delete(a));
    EXPECT_FALSE(Background_Delete(a));
    EXPECT_STREQ(Background_NameOf(a), "<undefined>");
    EXPECT_EQ(Background_Duplicate(a), -1);
    EXPECT_EQ(Background_ByIndex(b)->bitmap->GetData()[1], 0xFF040506u);
    EXPECT_EQ(Background_ByIndex(b)->width, 2);
    EXPECT_EQ(Background_CreateEmpty(), 2);   // indexes are never reused
}

TEST_F(BackgroundFilesTest, DownloadsReportTheirResultAndLoadOnlyGoodAnswers)
{
    const std::vector<uint8_t> png = TestPng_Encode(5, 2, std::vector<uint32_t>(10, 0xFFABCDEFu));
    LocalHttpServer server([&](const LocalHttpRequest& r) {
        LocalHttpResponse out;
        if (r.path == "/b.png") {
            out.body.assign(png.begin(), png.end());
        } else if (r.path == "/gone.png") {
            out.status = 404;
            out.reason = "Not Found";
            out.body.assign(png.begin(), png.end());
        }
        return out;   // anything else: 200 without a body
    });
    const std::string url = server.Url("/b.png");
    const int32_t good = Background_Add(url.c_str(), false, false, false);
    const int32_t gone = Background_Add(server.Url("/gone.png").c_str(), false, false, false);
    const int32_t empty = Background_Add(server.Url("/empty").c_str(), false, false, false);
    ASSERT_EQ(good, 0);
    EXPECT_STREQ(Background_NameOf(good), "__newbackground0");
    EXPECT_EQ(Background_ByIndex(good)->width, 0);   // empty until the answer is delivered
    ASSERT_TRUE(DeliverRequests());

    EXPECT_EQ(Background_ByIndex(good)->width, 5);
    EXPECT_EQ(Background_ByIndex(good)->bitmap->GetData()[0], 0xFFABCDEFu);
    ASSERT_NE(LoadedEventOf(good), nullptr);
    EXPECT_EQ(LoadedEventOf(good)->real.at("status"), 0.0);
    EXPECT_EQ(LoadedEventOf(good)->real.at("http_status"), 200.0);
    ASSERT_NE(LoadedEventOf(gone), nullptr);
    EXPECT_EQ(LoadedEventOf(gone)->real.at("http_status"), 404.0);
    EXPECT_EQ(Background_ByIndex(gone)->width, 0);
    // A download that returned no body: status -1, the background stays empty.
    ASSERT_NE(LoadedEventOf(empty), nullptr);
    EXPECT_EQ(LoadedEventOf(empty)->real.at("status"), -1.0);
    EXPECT_EQ(Background_ByIndex(empty)->width, 0);

    // A replace from an address answers false at once and loads later; a
    // background deleted before its answer arrives is left alone.
    EXPECT_FALSE(Background_ReplaceFromFile(gone, url.c_str(), false, false, false));
    const int32_t deleted = Background_Add(url.c_str(), false, false, false);
    ASSERT_TRUE(Background_Delete(deleted));
    ASSERT_TRUE(DeliverRequests());
    EXPECT_EQ(Background_ByIndex(gone)->width, 5);
    EXPECT_EQ(Background_ByIndex(deleted), nullptr);
    ASSERT_NE(LoadedEventOf(deleted), nullptr);
}

} // namespace backgroundmain_test
