// The surface and texture built-ins: their argument checks and reports, the
// application surface's deferred resize, clipped surface copies read back
// from the device, texture queries and switches, and texture page item
// handles.
#include "GraphicsTestUtil.h"

#include <memory>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Base/RefArray.h"
#include "Files/Buffer/Buffer_SurfacePixels.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/LoadSave.h"
#include "support/BuiltinTestUtil.h"
#include "support/EventGame.h"

void RegisterGraphicFunctions();

namespace texture_builtin_test {

std::vector<double> Row(const ScriptValue* v)
{
    std::vector<double> out;
    if (v->Kind() != KIND_ARRAY || v->arr == nullptr || v->arr->rowCount < 1) return out;
    for (int i = 0; i < v->arr->rows[0].length; ++i) out.push_back(v->arr->rows[0].items[i].real);
    return out;
}

// The report a call makes, and its result.
SeenReport Report(const char* name, std::initializer_list<TestArg> args, TestValue* result = nullptr)
{
    return ReportSeenDuring([&] {
        TestValue own;
        CallBuiltin(name, result != nullptr ? *result : own, args);
    });
}

struct TextureBuiltinTest : GraphicsPixelFixture {
    void SetUp() override
    {
        GraphicsPixelFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        RegisterGraphicFunctions();
        // Background and font indices count from 0 and a missing one stays missing.
        Background_ClearTables();
        Font_Finalise();
    }
    void TearDown() override
    {
        Background_ClearTables();
        Font_Finalise();
        LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
        TPItem_ForgetAllHandles();
        AppSurfaceResizePending = 0;
        AppSurfaceRequestedWidth = AppSurfaceRequestedHeight = -1;
        GraphicsPixelFixture::TearDown();
    }
    BuiltinTableScope scope;
};

TEST_F(TextureBuiltinTest, SurfaceCreationChecksItsDimensions)
{
    for (std::pair<double, double> size : {std::pair{0.0, 10.0}, {10.0, -1.0}}) {
        TestValue r;
        const SeenReport seen = Report("surface_create", {size.first, size.second}, std::addressof(r));
        EXPECT_TRUE(seen.Contains("Invalid surface dimensions")) << seen.text;
        EXPECT_FALSE(seen.fatal);
        EXPECT_EQ(r->Kind(), KIND_UNDEFINED) << "the preset result stays";
    }
    TestValue ext;
    EXPECT_TRUE(Report("surface_create_ext", {10, 10, 0}, std::addressof(ext)).Contains("not supported"));
    EXPECT_EQ(ext->real, -1.0);

    const double id = CallReal("surface_create", {10.5, 7.5});   // halves to even
    EXPECT_EQ(CallReal("surface_get_width", {id}), 10.0);
    EXPECT_EQ(CallReal("surface_get_height", {id}), 8.0);
    EXPECT_EQ(CallReal("surface_exists", {id}), 1.0);
    TestValue freed;
    CallBuiltin("surface_free", freed, {id});
    EXPECT_EQ(CallReal("surface_exists", {id}), 0.0);
}

TEST_F(TextureBuiltinTest, ResizingTheApplicationSurfaceWaitsForTheNextFrame)
{
    AppSurfaceId = Surface_Create(32, 16, -1);
    ASSERT_GE(AppSurfaceId, 0);
    AppSurfaceWidth = 32;
    AppSurfaceHeight = 16;
    EXPECT_EQ(CallReal("surface_resize", {AppSurfaceId, 40.9, 20.2}), 1.0);
    EXPECT_EQ(AppSurfaceResizePending, 1);
    EXPECT_EQ(AppSurfaceRequestedWidth, 40);
    EXPECT_EQ(AppSurfaceRequestedHeight, 20);
    EXPECT_EQ(Surface_GetWidth(AppSurfaceId), 32) << "not resized yet";
    TestValue freed;
    CallBuiltin("surface_free", freed, {AppSurfaceId});
    EXPECT_TRUE(Surface_Exists(AppSurfaceId)) << "the application surface is never freed by scripts";

    const int other = Surface_Create(8, 8, -1);
    EXPECT_EQ(CallReal("surface_resize", {other, 12, 6}), 1.0);
    EXPECT_EQ(Surface_GetWidth(other), 12);

    const struct {
        std::vector<TestArg> args;
        const char* report;
    } rows[] = {
        {{other, 0, 5}, "Invalid surface dimensions"},
        {{other, 5, 8193}, "Invalid surface dimensions"},
        {{other, "5", 5}, "Invalid arguments"},
        {{999, 5, 5}, "Surface does not exist"},
    };
    for (const auto& row : rows) {
        TestValue r;
        const SeenReport seen =
            Report("surface_resize", {row.args[0], row.args[1], row.args[2]}, std::addressof(r));
        EXPECT_TRUE(seen.Contains(row.report)) << seen.text;
        EXPECT_EQ(r->Kind(), KIND_UNDEFINED);
    }
    // A wrong count is reported and the call goes on to its argument check.
    EXPECT_TRUE(Report("surface_resize", {other, 5}).Contains("Invalid arguments"));
}

TEST_F(TextureBuiltinTest, SurfaceCopiesAreClippedToBothSurfaces)
{
    const int src = Surface_Create(4, 2, -1), dst = Surface_Create(4, 2, -1);
    // Source pixels: bytes blue, green, red, alpha; each pixel's blue byte is its number.
    std::vector<uint8_t> pixels(4 * 2 * 4, 255);
    for (int i = 0; i < 8; ++i) pixels[i * 4] = static_cast<uint8_t>(i + 1);
    ASSERT_TRUE(Surface_WritePixels(src, pixels.data(), static_cast<int32_t>(pixels.size())));
    std::vector<uint8_t> zero(4 * 2 * 4, 0);
    ASSERT_TRUE(Surface_WritePixels(dst, zero.data(), static_cast<int32_t>(zero.size())));

    TestValue r;
    CallBuiltin("surface_copy", r, {dst, -2, 1, src});
    std::vector<uint8_t> out(4 * 2 * 4);
    ASSERT_TRUE(Surface_ReadPixels(dst, out.data(), static_cast<int32_t>(out.size())));
    std::vector<int> blue;
    for (int i = 0; i < 8; ++i) blue.push_back(out[i * 4]);
    // Two pixels in from the source's first row land at (0, 1); the rest is cut.
    EXPECT_EQ(blue, (std::vector<int>{0, 0, 0, 0, 3, 4, 0, 0}));

    CallBuiltin("surface_copy_part", r, {dst, 2, 0, src, -1, 1, 3, 1});
    ASSERT_TRUE(Surface_ReadPixels(dst, out.data(), static_cast<int32_t>(out.size())));
    EXPECT_EQ(out[3 * 4], 5) << "the source starts at its left edge, one further right in the destination";

    const char* missing = "Trying to use non-existing surface.";
    EXPECT_TRUE(Report("surface_copy", {dst, 0, 0, 77}).Contains(missing));
    EXPECT_TRUE(Report("draw_surface", {77, 0, 0}).Contains(missing));
    EXPECT_TRUE(Report("draw_surface_general", {77, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1}).Contains(missing));
}

TEST_F(TextureBuiltinTest, DrawnSurfacesReachTheTarget)
{
    const int s = Surface_Create(4, 4, -1);
    std::vector<uint8_t> red(4 * 4 * 4);
    for (size_t i = 0; i < red.size(); i += 4) red[i + 2] = red[i + 3] = 255;
    ASSERT_TRUE(Surface_WritePixels(s, red.data(), static_cast<int32_t>(red.size())));
    View_SetProjection(0, 0, W, H, 0);
    TestValue r;
    CallBuiltin("draw_surface_stretched", r, {s, 10, 10, 8, 8});
    const std::vector<uint32_t> px = BackBuffer();
    EXPECT_EQ(At(px, 13, 13), 0xFFFF0000u);
    EXPECT_EQ(At(px, 20, 20), 0xFF000000u);
}

TEST_F(TextureBuiltinTest, TextureQueriesTreatAnythingButAPageInUseAsNoTexture)
{
    const int s = Surface_Create(20, 10, -1);
    TestValue texture;
    CallBuiltin("surface_get_texture", texture, {s});
    ASSERT_EQ(texture->Kind(), KIND_PTR);
    EXPECT_EQ(CallReal("texture_exists", {TestArg::Of(&texture.v)}), 1.0);
    const int page = Surface_GetTexturePage(s);
    EXPECT_EQ(CallReal("texture_get_width", {TestArg::Of(&texture.v)}), TexPage_GetUsedWidth(page));
    EXPECT_EQ(CallReal("texture_get_height", {TestArg::Of(&texture.v)}), TexPage_GetUsedHeight(page));
    for (double missing : {-1.0, 4000.0}) {
        EXPECT_EQ(CallReal("texture_exists", {missing}), 0.0);
        EXPECT_EQ(CallReal("texture_get_width", {missing}), 1.0);
        EXPECT_EQ(CallReal("texture_get_height", {missing}), 1.0);
    }

    TestValue r;
    const uint8_t before = g_StageRepeat[7];
    CallBuiltin("texture_set_repeat_ext", r, {8, 1});
    EXPECT_EQ(g_StageRepeat[7], before) << "stage 8 is ignored";
    CallBuiltin("texture_set_repeat_ext", r, {2, 1});
    EXPECT_EQ(g_StageRepeat[2], 1);
    EXPECT_EQ(g_StateCache.GetSamplerState(2, 2), 0u);
    CallBuiltin("texture_set_repeat_ext", r, {2, 0});
    EXPECT_EQ(g_StageRepeat[2], 0);
    EXPECT_EQ(g_StateCache.GetSamplerState(2, 3), 1u);
}

TEST_F(TextureBuiltinTest, PageItemsReachScriptsOnlyAsCheckedHandles)
{
    STexturePageItem a{}, b{};
    const int64_t ha = TPItem_ToHandle(&a);
    EXPECT_EQ(TPItem_ToHandle(&a), ha) << "one item, one handle";
    const int64_t hb = TPItem_ToHandle(&b);
    EXPECT_NE(ha, hb);
    EXPECT_GT(ha, int64_t(INT32_MAX)) << "handles never look like page indexes";
    EXPECT_EQ(TPItem_FromHandle(ha), &a);
    EXPECT_EQ(TPItem_FromHandle(hb), &b);
    for (int64_t bogus : {int64_t(0), int64_t(5), int64_t(-1), hb + 1,
                          static_cast<int64_t>(reinterpret_cast<intptr_t>(&a))})
        EXPECT_EQ(TPItem_FromHandle(bogus), nullptr) << bogus;
    TPItem_ForgetAllHandles();
    EXPECT_EQ(TPItem_FromHandle(ha), nullptr);
}

TEST_F(TextureBuiltinTest, RunTimeBackgroundsAndFontsGiveTheirPageAndWholePageUVs)
{
    Background_ClearTables();
    for (int i = 0; i < 3; ++i) Background_CreateEmpty();
    CBackgroundImage* background = Background_ByIndex(2);
    background->CreateColour(8, 8, 0xFFFFFFFFu, false);
    const int page = background->texture;
    ASSERT_GE(page, 0);
    TestValue texture, uvs;
    CallBuiltin("background_get_texture", texture, {2});
    ASSERT_EQ(texture->Kind(), KIND_PTR);
    EXPECT_EQ(reinterpret_cast<intptr_t>(texture->ptr), page);
    CallBuiltin("background_get_uvs", uvs, {2});
    EXPECT_EQ(Row(&uvs.v), (std::vector<double>{0, 0, 1, 1}));

    // A font added from a font file draws from its glyph cache page.
    static const std::string save = ::testing::TempDir();
    LoadSave_OverrideFolders(save.c_str(), "/usr/share/fonts/truetype/dejavu/", nullptr);
    if (LoadSave_BundleFileExists("DejaVuSans.ttf")) {
        const int32_t font = Font_AddFromFile("DejaVuSans.ttf", 12, false, false, 32, 127);
        ASSERT_GE(font, 0);
        const int fontPage = Font_ByIndex(font)->GetTexturePage();
        ASSERT_GE(fontPage, 0);
        TestValue fontTexture, fontUvs;
        CallBuiltin("font_get_texture", fontTexture, {font});
        ASSERT_EQ(fontTexture->Kind(), KIND_PTR);
        EXPECT_EQ(reinterpret_cast<intptr_t>(fontTexture->ptr), fontPage);
        CallBuiltin("font_get_uvs", fontUvs, {font});
        EXPECT_EQ(Row(&fontUvs.v), (std::vector<double>{0, 0, 1, 1}));
    }

    Background_Delete(2);
    EXPECT_TRUE(Report("background_get_texture", {2}).Contains("texture from non-existing background."));
    EXPECT_TRUE(Report("background_get_uvs", {9}).Contains("texture from non-existing background."));
    EXPECT_TRUE(Report("font_get_texture", {7}).Contains("trying to get texture from non-existing font"));
    EXPECT_TRUE(Report("sprite_get_texture", {12345, 0}).Contains("Trying to get texture from non-existing sprite."));
    EXPECT_TRUE(Report("sprite_get_uvs", {12345, 0}).Contains("Trying to get texture from non-existing sprite."));
}

} // namespace texture_builtin_test

// A sprite of the game data: its frame reaches scripts as a handle of its
// texture page item; a negative sub-image takes the caller's image.
class SpriteTextureBuiltinTest : public EventGameTest {};

TEST_F(SpriteTextureBuiltinTest, ASpriteFrameIsHandedOutAsAHandleOfItsItem)
{
    EventGame::Extras extras;
    extras.sprite = true;
    FixtureRoom room;
    room.instances = {EventGame::Placed(0, 100001)};
    StartGame(EventGame::Game({EventGame::Object("obj", {})}, {room}, {}, extras));
    CSprite* sprite = Sprite_ByIndex(0);
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->HasChunkItems());
    CObjectInstance* self = Instance_Find(100001);
    int32_t id = -1;
    ASSERT_TRUE(Function_FindId("sprite_get_texture", &id));

    for (double subImage : {0.0, -1.0}) {
        TestValue r, sprite0(0.0), sub(subImage);
        ScriptValue* args[] = {&sprite0.v, &sub.v};
        Script_CallBuiltin(self, self, &r.v, 2, id, args);
        ASSERT_EQ(r->Kind(), KIND_PTR) << subImage;
        const int64_t handle = static_cast<int64_t>(reinterpret_cast<intptr_t>(r->ptr));
        EXPECT_EQ(TPItem_FromHandle(handle), sprite->items[0]) << subImage;
        EXPECT_NE(r->ptr, static_cast<void*>(sprite->items[0])) << "never the item's address";
    }

    sprite->kind = SPRITE_KIND_VECTOR;
    TestValue vector;
    const SeenReport seen = ReportSeenDuring([&] { CallBuiltin("sprite_get_texture", vector, {0, 0}); });
    EXPECT_TRUE(seen.Contains("sprite_get_texture: not supported for vector sprites")) << seen.text;
    EXPECT_EQ(vector->real, -1.0);
    sprite->kind = SPRITE_KIND_BITMAP;
    TPItem_ForgetAllHandles();
}
