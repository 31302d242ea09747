// The tile built-ins over the running room and the skeleton built-ins on
// instances and sprites without skeletons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/Base/RefArray.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_DsList.h"
#include "support/BuiltinTestUtil.h"

void RegisterGraphicFunctions();

namespace {

// The reals of a one-row array result.
std::vector<double> TileTest_Row(const ScriptValue* v)
{
    std::vector<double> out;
    if (v->Kind() != KIND_ARRAY || v->arr == nullptr || v->arr->rowCount < 1) return out;
    const SRefArrayRow& row = v->arr->rows[0];
    for (int i = 0; i < row.length; ++i) out.push_back(row.items[i].real);
    return out;
}

// Calls a built-in for its effect.
void TileTest_Do(const char* name, std::initializer_list<TestArg> args)
{
    TestValue r;
    CallBuiltin(name, r, args);
}

} // namespace

class TileBuiltinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGraphicFunctions();
        savedRoom = g_CurrentRoom;
        savedTileId = g_LastTileId;
        g_LastTileId = 1000;
        RunGlobal_SetCurrentRoom(&room);
        // Backgrounds 0..3 of the table (without pictures: nothing is drawn
        // here); background 1's slot is emptied again.
        Background_ClearTables();
        for (int i = 0; i < 4; ++i) Background_CreateEmpty();
        Background_Delete(1);
    }
    void TearDown() override
    {
        Background_ClearTables();
        RunGlobal_SetCurrentRoom(savedRoom);
        g_LastTileId = savedTileId;
    }
    // A tile of background 3 at (x, y) and depth; its id.
    double Add(double x, double y, double depth)
    {
        return CallReal("tile_add", {3, 0.4, 1.6, 16, 8, x, y, depth});
    }

    BuiltinTableScope scope;
    CGameRoom room;
    CGameRoom* savedRoom = nullptr;
    int32_t savedTileId = 0;
};

TEST_F(TileBuiltinTest, AnAddedTileHasDefaultsAndItsRegionRounded)
{
    const double id = Add(10.5, 20.25, 7);
    EXPECT_EQ(id, 1001.0);
    const struct {
        const char* name;
        double expected;
    } rows[] = {{"tile_get_x", 10.5},    {"tile_get_y", 20.25},  {"tile_get_left", 0},  {"tile_get_top", 2},
                {"tile_get_width", 16},  {"tile_get_height", 8}, {"tile_get_depth", 7}, {"tile_get_visible", 1},
                {"tile_get_xscale", 1},  {"tile_get_yscale", 1}, {"tile_get_blend", 16777215},
                {"tile_get_alpha", 1},   {"tile_get_background", 3}};
    for (const auto& row : rows) EXPECT_EQ(CallReal(row.name, {id}), row.expected) << row.name;

    TileTest_Do("tile_set_position", {id, -4, 5});
    TileTest_Do("tile_set_region", {id, 1.5, 2.5, 3.5, 4.4});
    TileTest_Do("tile_set_scale", {id, 2, -1});
    TileTest_Do("tile_set_blend", {id, 255});
    TileTest_Do("tile_set_alpha", {id, 0.25});
    TileTest_Do("tile_set_visible", {id, 0.4});
    TileTest_Do("tile_set_background", {id, 99});
    TileTest_Do("tile_set_depth", {id, -3});
    const SRoomTile& t = room.tiles[0];
    EXPECT_EQ(t.x, -4.0f);
    EXPECT_EQ(t.y, 5.0f);
    EXPECT_EQ((std::vector<int32_t>{t.left, t.top, t.width, t.height}), (std::vector<int32_t>{2, 2, 4, 4}));
    EXPECT_EQ(t.xscale, 2.0f);
    EXPECT_EQ(t.yscale, -1.0f);
    EXPECT_EQ(t.blend, 255);
    EXPECT_EQ(t.alpha, 0.25f);
    EXPECT_FALSE(t.visible);
    EXPECT_EQ(t.background, 99) << "the background is not checked";
    EXPECT_EQ(t.depth, -3.0f);
}

TEST_F(TileBuiltinTest, MissingTilesAndBackgroundsAreReported)
{
    SeenReport seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("tile_exists", {55}), 0.0); });
    EXPECT_EQ(seen.text, "") << "tile_exists reports nothing";
    seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("tile_get_x", {55}), 0.0); });
    EXPECT_TRUE(seen.Contains("Tile does not exist.")) << seen.text;
    EXPECT_FALSE(seen.fatal);
    seen = ReportSeenDuring([] { TileTest_Do("tile_set_alpha", {55, 0.5}); });
    EXPECT_TRUE(seen.Contains("Tile does not exist.")) << seen.text;
    for (double background : {4.0, 1.0, -1.0}) {
        seen = ReportSeenDuring([&] { EXPECT_EQ(CallReal("tile_add", {background, 0, 0, 16, 16, 0, 0, 0}), -1.0); });
        EXPECT_TRUE(seen.Contains("Background does not exist.")) << background << ": " << seen.text;
    }
    EXPECT_EQ(room.tileCount, 0);
}

TEST_F(TileBuiltinTest, IdListsAndLookupsFollowTheTileArray)
{
    TestValue none;
    CallBuiltin("tile_get_ids", none, {});
    EXPECT_EQ(none->Kind(), KIND_UNDEFINED) << "no tiles: the result is left alone";
    CallBuiltin("tile_get_ids_at_depth", none, {5});
    EXPECT_EQ(none->Kind(), KIND_UNDEFINED);

    const double a = Add(0, 0, 5), b = Add(32, 0, 9), c = Add(64, 0, 5);
    TestValue all, five, unused;
    CallBuiltin("tile_get_ids", all, {});
    EXPECT_EQ(TileTest_Row(&all.v), (std::vector<double>{a, b, c}));
    CallBuiltin("tile_get_ids_at_depth", five, {5.00000001});   // equal in single precision
    EXPECT_EQ(TileTest_Row(&five.v), (std::vector<double>{a, c}));
    CallBuiltin("tile_get_ids_at_depth", unused, {-77});
    EXPECT_EQ(TileTest_Row(&unused.v), (std::vector<double>{0}));

    EXPECT_EQ(CallReal("tile_get_count", {}), 3.0);
    EXPECT_EQ(CallReal("tile_get_id", {1.9}), b);
    EXPECT_EQ(CallReal("tile_get_id", {3}), -1.0);
    SeenReport seen = ReportSeenDuring([] {
        TestValue r;
        CallBuiltin("tile_get_id", r, {"1"});
    });
    EXPECT_TRUE(seen.Contains("Incorrect argument type")) << seen.text;
    seen = ReportSeenDuring([] {
        TestValue r;
        CallBuiltin("tile_get_ids_at_depth", r, {"5"});
    });
    EXPECT_TRUE(seen.Contains("Incorrect arguments")) << seen.text;
    seen = ReportSeenDuring([] {
        TestValue r;
        CallBuiltin("tile_get_ids", r, {1});
    });
    EXPECT_TRUE(seen.Contains("Incorrect argument count")) << seen.text;

    EXPECT_EQ(CallReal("tile_layer_find", {5, 70, 4}), c);
    EXPECT_EQ(CallReal("tile_layer_find", {9, 70, 4}), -1.0);
    TileTest_Do("tile_layer_hide", {5});
    EXPECT_FALSE(room.tiles[0].visible);
    EXPECT_TRUE(room.tiles[1].visible);
    TileTest_Do("tile_layer_shift", {9, 1, 2});
    EXPECT_EQ(room.tiles[1].x, 33.0f);
    TileTest_Do("tile_layer_depth", {9, 5});
    TileTest_Do("tile_layer_delete_at", {5, 40, 4});
    EXPECT_EQ(CallReal("tile_exists", {b}), 0.0);
    TileTest_Do("tile_delete", {a});
    EXPECT_EQ(CallReal("tile_get_count", {}), 1.0);
    TileTest_Do("tile_layer_delete", {5});
    EXPECT_EQ(CallReal("tile_get_count", {}), 0.0);
}

TEST_F(TileBuiltinTest, SkeletonBuiltinsWithoutASkeletonAnswerNone)
{
    CObjectInstance inst(0, 0, 100001, 0, false);
    inst.image_index = 3.0f;
    TestValue r;
    int32_t id = -1;
    ASSERT_TRUE(Function_FindId("skeleton_animation_set", &id));
    TestValue name("walk");
    ScriptValue* args[] = {&name.v};
    Script_CallBuiltin(&inst, &inst, &r.v, 1, id, args);
    EXPECT_EQ(r->real, -1.0);
    EXPECT_EQ(inst.image_index, 3.0f) << "no skeleton: image_index stays";

    ASSERT_TRUE(Function_FindId("skeleton_animation_get", &id));
    Script_CallBuiltin(&inst, &inst, &r.v, 0, id, nullptr);
    EXPECT_EQ(TextOf(&r.v), "");

    const SeenReport seen = ReportSeenDuring([&] {
        ASSERT_TRUE(Function_FindId("skeleton_attachment_create", &id));
        TestValue n("att"), s(0.0), i(0.0), x(0.0), y(0.0), xs(1.0), ys(1.0);
        ScriptValue* seven[] = {&n.v, &s.v, &i.v, &x.v, &y.v, &xs.v, &ys.v};
        Script_CallBuiltin(&inst, &inst, &r.v, 7, id, seven);
        EXPECT_EQ(r->real, -1.0);
    });
    EXPECT_TRUE(seen.Contains("skeleton_attachment_create: Illegal argument count")) << seen.text;

    const SeenReport typed = ReportSeenDuring([&] {
        ASSERT_TRUE(Function_FindId("skeleton_skin_set", &id));
        TestValue n(3.0);
        ScriptValue* one[] = {&n.v};
        Script_CallBuiltin(&inst, &inst, &r.v, 1, id, one);
    });
    EXPECT_TRUE(typed.Contains("skeleton_skin_set: Illegal argument type")) << typed.text;
}

TEST_F(TileBuiltinTest, SkeletonListsCheckCountSpriteAndListInOrder)
{
    const int32_t sprite = Sprite_CreateEmpty();
    const int32_t list = DsList_Create();
    const struct {
        std::vector<TestArg> args;
        const char* report;
    } rows[] = {
        {{sprite}, "skeleton_animation_list: Illegal argument count"},
        {{sprite, list}, "skeleton_animation_list: Sprite is not a Skeleton"},
    };
    for (const auto& row : rows) {
        const SeenReport seen = ReportSeenDuring([&] {
            TestValue r;
            if (row.args.size() == 1)
                CallBuiltin("skeleton_animation_list", r, {row.args[0]});
            else
                CallBuiltin("skeleton_animation_list", r, {row.args[0], row.args[1]});
            EXPECT_EQ(r->real, -1.0);
        });
        EXPECT_TRUE(seen.Contains(row.report)) << seen.text;
    }
    Sprite_ByIndex(sprite)->kind = SPRITE_KIND_SKELETON;
    const SeenReport missingList = ReportSeenDuring([&] {
        TestValue r;
        CallBuiltin("skeleton_slot_data", r, {sprite, list + 50});
    });
    EXPECT_TRUE(missingList.Contains("Data structure with index does not exist.")) << missingList.text;
    Sprite_ByIndex(sprite)->kind = SPRITE_KIND_BITMAP;
    DsList_DestroyId(list);
    Sprite_Delete(sprite);
}

TEST_F(TileBuiltinTest, EveryTileSkeletonSurfaceAndTextureNameHasItsHandler)
{
    // Every registered name of these families (the surface saves and pixel
    // reads belong to the pixel-read module).
    int checked = 0;
    for (int i = 0; i < g_BuiltinFunctionCount; ++i) {
        const std::string name = g_BuiltinFunctions[i].name;
        const bool ours = name.rfind("tile_", 0) == 0 || name.find("skeleton") != std::string::npos ||
                          name.rfind("texture_", 0) == 0 || name.rfind("draw_surface", 0) == 0 ||
                          (name.rfind("surface_", 0) == 0 && name.find("save") == std::string::npos &&
                           name.find("getpixel") == std::string::npos) ||
                          name.find("_get_uvs") != std::string::npos || name.find("_get_texture") != std::string::npos;
        if (!ours) continue;
        ++checked;
        EXPECT_FALSE(Builtin_IsNotBuilt(name.c_str())) << name;
    }
    // Tiles, skeletons, surfaces, surface drawing, texture pages, and the
    // textures and uvs of sprites, backgrounds and fonts.
    EXPECT_EQ(checked, 35 + 23 + 13 + 9 + 10 + 6);
    // The track getter with and without its argument is one handler.
    int32_t plain = -1, ext = -1;
    ASSERT_TRUE(Function_FindId("skeleton_animation_get", &plain));
    ASSERT_TRUE(Function_FindId("skeleton_animation_get_ext", &ext));
    EXPECT_EQ(g_BuiltinFunctions[plain].handler, g_BuiltinFunctions[ext].handler);
}
