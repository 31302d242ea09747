// One whole frame of a small game, drawn headless on the software
// rasteriser and compared with a golden picture: a room with its colour, a
// view following the player and magnified into its port, tiles of a
// background between instances by depth, the player drawn by its sprite,
// instances drawing rectangles and text (a font of the game data) in their
// draw events, and a bar and a text in the built-in font on the GUI layer
// over the application surface. The sprite, the background and the font
// share one texture page of the game data.
//
// The scene is described by the tables below: to draw something more, give
// an object a draw event with a new unit, add what the unit draws to
// RoomFrame_Actions, and remake the picture with LOOMCRAFT_UPDATE_GOLDEN=1.
#include "GraphicsTestUtil.h"

#include "Files/Font/Font_Main.h"
#include "Files/Font/Text_Main.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instance.h"
#include "support/EventGame.h"
#include "support/GoldenImage.h"
#include "support/Requirement.h"
#include "support/TestPng.h"

using EventGame::On;
using EventGame::Placed;

namespace room_frame_test {

constexpr int kWidth = 160, kHeight = 120;

// Draw-event units of the scene.
enum : int32_t { UNIT_BOX = 2, UNIT_GUI = 3, UNIT_MARKER = 4, UNIT_LABEL = 5 };

// A filled rectangle of 0xAARRGGBB at the current drawing depth, straight
// into the vertex batch (as the primitives do).
void FillRect(float x1, float y1, float x2, float y2, uint32_t argb)
{
    struct Vertex {
        float x, y, z;
        uint32_t colour;
    };
    auto* v = static_cast<Vertex*>(Batch_AllocVertices(D3DPT_TRIANGLELIST, nullptr, 16, 6));
    const float z = g_Depth2D;
    v[0] = {x1, y1, z, argb};
    v[1] = {x2, y1, z, argb};
    v[2] = {x2, y2, z, argb};
    v[3] = {x2, y2, z, argb};
    v[4] = {x1, y2, z, argb};
    v[5] = {x1, y1, z, argb};
}

// What each unit draws; instances draw relative to their position.
void RoomFrame_Actions()
{
    EventGame::SetAction(UNIT_BOX, [](CObjectInstance* self, CObjectInstance*) {
        FillRect(self->x, self->y, self->x + 20, self->y + 20, 0xFF20C040u);
    });
    EventGame::SetAction(UNIT_MARKER, [](CObjectInstance* self, CObjectInstance*) {
        FillRect(self->x, self->y, self->x + 4, self->y + 4, 0xFFFFFFFFu);
    });
    // Text in the game data's font, yellow, in room coordinates.
    EventGame::SetAction(UNIT_LABEL, [](CObjectInstance* self, CObjectInstance*) {
        Text_SetFont(Font_IndexOfName("font_hud"));
        DrawState_SetColour(0x00FFFF);
        Text_Draw(self->x, self->y, "HP3", -1, -1);
    });
    // The GUI layer in window pixels, over everything of the room, with a
    // text in the built-in font.
    EventGame::SetAction(UNIT_GUI, [](CObjectInstance*, CObjectInstance*) {
        FillRect(4, 4, 60, 12, 0xFFF0D000u);
        FillRect(4, 12, 20, 16, 0xC0FFFFFFu);
        Text_SetFont(-1);
        DrawState_SetColour(0xFFFFFF);
        Text_Draw(66, 2, "GUI", -1, -1);
    });
}

constexpr int kAtlasWidth = 32, kAtlasHeight = 16;
constexpr uint32_t kTileLight = 0xFFA0B0FFu, kTileDark = 0xFF3050F0u, kPlayerRed = 0xFFE02020u;

// The game's one texture page, 32 x 16: at (0, 0) the tiles' background, a
// 16 x 16 checker of 4-pixel squares; at (16, 0) the player's sprite, red
// with a white 2 x 2 eye at (5, 1); at (16, 8) the font's glyphs "H", "P"
// and "3", 3 x 5 each, 4 pixels apart.
std::vector<uint32_t> RoomFrame_Atlas()
{
    std::vector<uint32_t> pixels(kAtlasWidth * kAtlasHeight, 0x00000000u);
    auto at = [&](int x, int y) -> uint32_t& { return pixels[static_cast<size_t>(y) * kAtlasWidth + x]; };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) at(x, y) = ((x / 4 + y / 4) % 2) ? kTileDark : kTileLight;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) at(16 + x, y) = (x >= 5 && x < 7 && y >= 1 && y < 3) ? 0xFFFFFFFFu : kPlayerRed;
    static const char* const kGlyphs[3][5] = {{"X.X", "X.X", "XXX", "X.X", "X.X"},
                                              {"XX.", "X.X", "XX.", "X..", "X.."},
                                              {"XXX", "..X", ".XX", "..X", "XXX"}};
    for (int g = 0; g < 3; ++g)
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x)
                if (kGlyphs[g][y][x] == 'X') at(16 + g * 4 + x, 8 + y) = 0xFFFFFFFFu;
    return pixels;
}

std::vector<uint8_t> RoomFrame_Game()
{
    FormBuilder b(14);
    FormGeneral general;
    general.roomOrder = {0};
    b.SetGeneral(general);
    b.SetOptions(FormOptions{});

    // Page items: the background, the sprite's frame, the whole page (font).
    FormTexturePageItem tiles;
    tiles.sourceWidth = tiles.targetWidth = tiles.frameWidth = 16;
    tiles.sourceHeight = tiles.targetHeight = tiles.frameHeight = 16;
    FormTexturePageItem frame;
    frame.sourceX = 16;
    frame.sourceWidth = frame.targetWidth = frame.frameWidth = 8;
    frame.sourceHeight = frame.targetHeight = frame.frameHeight = 8;
    FormTexturePageItem page;
    page.sourceWidth = page.targetWidth = page.frameWidth = kAtlasWidth;
    page.sourceHeight = page.targetHeight = page.frameHeight = kAtlasHeight;
    const std::vector<FormRef> items = b.AddTexturePageChunk({tiles, frame, page});
    b.AddTextureChunk({TestPng_Encode(kAtlasWidth, kAtlasHeight, RoomFrame_Atlas())});

    FormSprite player;
    player.name = "spr_player";
    player.width = player.height = 8;
    player.bboxRight = player.bboxBottom = 7;
    player.precise = 0;
    player.frames = {items[1]};
    b.AddSpriteChunk({player});
    b.AddBackgroundChunk({FormBackground{"bg_tiles", 0, 0, 0, items[0], false}});
    FormFont font;
    font.name = "font_hud";
    font.item = items[2];
    font.glyphs = {{'3', 24, 8, 3, 5, 4, 0}, {'H', 16, 8, 3, 5, 4, 0}, {'P', 20, 8, 3, 5, 4, 0}};
    b.AddFontChunk({font});

    // The player has no draw event: its sprite is drawn.
    FormObject playerObject = EventGame::Object("obj_player", {});
    playerObject.spriteWord = 0;
    playerObject.depth = 0;
    FormObject box = EventGame::Object("obj_box", {On(8, 0, UNIT_BOX)});
    box.depth = 10;
    FormObject hud = EventGame::Object("obj_hud", {On(8, 64, UNIT_GUI)});
    FormObject marker = EventGame::Object("obj_marker", {On(8, 0, UNIT_MARKER)});
    marker.depth = -5;
    FormObject label = EventGame::Object("obj_label", {On(8, 0, UNIT_LABEL)});
    b.AddObjectChunk({playerObject, box, hud, marker, label});

    FixtureRoom room;
    room.width = kWidth;
    room.height = kHeight;
    room.colour = 0x402010;   // 0xBBGGRR
    room.flags = 1;           // views
    FixtureRoomView view;
    view.visible = 1;
    view.viewWidth = 80;
    view.viewHeight = 60;
    view.portWidth = kWidth;
    view.portHeight = kHeight;
    view.hborder = 40;        // at least half the view: the player stays centred
    view.vborder = 30;
    view.object = 0;
    room.views = {view};
    room.instances = {Placed(0, 100001, 100, 70), Placed(1, 100002, 86, 60), Placed(2, 100003),
                      Placed(3, 100004, 126, 84), Placed(3, 100005, 20, 20), Placed(4, 100006, 64, 88)};
    // Tiles of background 0: one between the box (10) and the player (0),
    // one behind everything, one scaled, and one out of the view.
    FixtureRoomTile between;
    between.background = 0;
    between.x = 96;
    between.y = 72;
    between.depth = 5;
    between.id = 10000001;
    FixtureRoomTile behind = between;
    behind.x = 64;
    behind.y = 44;
    behind.depth = 1000;
    behind.id = 10000002;
    FixtureRoomTile scaled = between;
    scaled.x = 110;
    scaled.y = 50;
    scaled.width = 8;
    scaled.height = 8;
    scaled.xscale = 2.0f;
    scaled.depth = -10;
    scaled.id = 10000003;
    FixtureRoomTile away = between;
    away.x = 0;
    away.y = 0;
    away.id = 10000004;
    room.tiles = {between, behind, scaled, away};
    Fixture_AddRoomChunk(b, {room});
    return b.Build();
}

} // namespace room_frame_test

class RoomFrameTest : public EventGameTest {
protected:
    void SetUp() override
    {
        EventGameTest::SetUp();
        Port_D3D9_SetBackend(PORT_D3D9_OPENGL);
        GraphicsTest_ResetModules();
        g_WindowClientWidth = room_frame_test::kWidth;
        g_WindowClientHeight = room_frame_test::kHeight;
        window = Port_D3D9_CreateTestWindow(room_frame_test::kWidth, room_frame_test::kHeight);
    }
    void TearDown() override
    {
        GraphicsTest_CloseGameDevice(window);
        EventGameTest::TearDown();
    }

    // The back buffer, 0xAARRGGBB words.
    static std::vector<uint32_t> BackBuffer(int w, int h) { return GraphicsTest_ReadBackBuffer(w, h); }

    HWND window = nullptr;
};

TEST_F(RoomFrameTest, OneFrameOfTheSceneMatchesItsGoldenPicture)
{
    using namespace room_frame_test;
    if (window == nullptr) REQUIREMENT_MISSING("no window can be made here");
    // No texture interpolation: texels land on pixels exactly. The device
    // comes first: the game data's texture pages are made as it is read.
    ASSERT_TRUE(GR_D3D_Init(window, kWidth, kHeight, 0));
    AppSurfaceWidth = g_AppSurfaceSavedWidth = kWidth;
    AppSurfaceHeight = g_AppSurfaceSavedHeight = kHeight;
    StartGame(RoomFrame_Game());
    RoomFrame_Actions();

    ASSERT_TRUE(Graphics_StartFrame());
    Graphics_DrawFrame();
    const std::vector<uint32_t> pixels = BackBuffer(kWidth, kHeight);

    // The view followed the player to keep it centred.
    const SRoomView& v = *g_CurrentRoom->views[0];
    EXPECT_EQ(v.viewX, 60.0f);
    EXPECT_EQ(v.viewY, 40.0f);
    // A few pixels by hand, so a wrong golden picture cannot pass unnoticed
    // (the view is magnified twice): the player's sprite centred, with its
    // eye, over the tile between it and the box; that tile's checker; the
    // room colour; the glyph "H" with its gap; the GUI bar over the
    // application surface.
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * kWidth + x] | 0xFF000000u; };
    EXPECT_EQ(at(85, 65), kPlayerRed) << "player";
    EXPECT_EQ(at(91, 63), 0xFFFFFFFFu) << "player's eye";
    EXPECT_EQ(at(55, 45), 0xFF20C040u) << "box";
    EXPECT_EQ(at(74, 90), kTileDark) << "tile";
    EXPECT_EQ(at(83, 90), kTileLight) << "tile";
    EXPECT_EQ(at(75, 70), kTileLight) << "the tile in front of the box";
    EXPECT_EQ(at(150, 110), 0xFF102040u) << "room colour";
    EXPECT_EQ(at(9, 97), 0xFFFFFF00u) << "glyph H";
    EXPECT_EQ(at(11, 97), 0xFF102040u) << "the gap of glyph H";
    EXPECT_EQ(at(11, 101), 0xFFFFFF00u) << "the bar of glyph H";
    EXPECT_EQ(at(30, 8), 0xFFF0D000u) << "GUI bar";
    int guiText = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 64; x < 100; ++x) guiText += at(x, y) == 0xFFFFFFFFu;
    EXPECT_GT(guiText, 10) << "the GUI text";
    EXPECT_TRUE(Golden_Matches("room_frame", kWidth, kHeight, pixels));
}
