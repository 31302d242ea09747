// One whole frame of a small game, drawn headless on the software
// rasteriser and compared with a golden picture: a room with its colour, a
// view following the player and magnified into its port, tiles between
// instances by depth, instances drawing rectangles in their draw events and
// a bar on the GUI layer over the application surface.
//
// The scene is described by the tables below: to draw something more (a
// sprite, a text), give an object a draw event with a new unit, add what the
// unit draws to RoomFrame_Actions, and remake the picture with
// LOOMCRAFT_UPDATE_GOLDEN=1.
#include "GraphicsTestUtil.h"

#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instance.h"
#include "support/EventGame.h"
#include "support/GoldenImage.h"

using EventGame::On;
using EventGame::Placed;

namespace room_frame_test {

constexpr int kWidth = 160, kHeight = 120;

// Draw-event units of the scene.
enum : int32_t { UNIT_PLAYER = 1, UNIT_BOX = 2, UNIT_GUI = 3, UNIT_MARKER = 4 };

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
    EventGame::SetAction(UNIT_PLAYER, [](CObjectInstance* self, CObjectInstance*) {
        FillRect(self->x, self->y, self->x + 8, self->y + 8, 0xFFE02020u);
    });
    EventGame::SetAction(UNIT_BOX, [](CObjectInstance* self, CObjectInstance*) {
        FillRect(self->x, self->y, self->x + 20, self->y + 20, 0xFF20C040u);
    });
    EventGame::SetAction(UNIT_MARKER, [](CObjectInstance* self, CObjectInstance*) {
        FillRect(self->x, self->y, self->x + 4, self->y + 4, 0xFFFFFFFFu);
    });
    // The GUI layer in window pixels, over everything of the room.
    EventGame::SetAction(UNIT_GUI, [](CObjectInstance*, CObjectInstance*) {
        FillRect(4, 4, 60, 12, 0xFFF0D000u);
        FillRect(4, 12, 20, 16, 0xC0FFFFFFu);
    });
}

// A checker of two colours, 16 x 16 pixels, for the tiles' background.
std::vector<uint32_t> RoomFrame_Checker()
{
    std::vector<uint32_t> pixels(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) pixels[y * 16 + x] = ((x / 4 + y / 4) % 2) ? 0xFF3050F0u : 0xFFA0B0FFu;
    return pixels;
}

std::vector<uint8_t> RoomFrame_Game()
{
    FormObject player = EventGame::Object("obj_player", {On(8, 0, UNIT_PLAYER)});
    player.depth = 0;
    FormObject box = EventGame::Object("obj_box", {On(8, 0, UNIT_BOX)});
    box.depth = 10;
    FormObject hud = EventGame::Object("obj_hud", {On(8, 64, UNIT_GUI)});
    FormObject marker = EventGame::Object("obj_marker", {On(8, 0, UNIT_MARKER)});
    marker.depth = -5;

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
                      Placed(3, 100004, 126, 84), Placed(3, 100005, 20, 20)};
    // Tiles of background 1: one between the box (10) and the player (0),
    // one behind everything, one scaled, and one out of the view.
    FixtureRoomTile between;
    between.background = 1;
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
    return EventGame::Game({player, box, hud, marker}, {room});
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
        if (g_FrameNesting == 1) Graphics_EndFrame(false);
        BackgroundDrawSeam_Clear();
        Graphics_Shutdown();
        GraphicsTest_ResetModules();
        if (window != nullptr) Port_D3D9_DestroyTestWindow(window);
        g_MainWindow = nullptr;
        g_WindowClientWidth = 640;
        g_WindowClientHeight = 480;
        g_AppSurfaceInUse = true;
        g_AppSurfaceSavedWidth = g_AppSurfaceSavedHeight = -1;
        EventGameTest::TearDown();
    }

    // The back buffer, 0xAARRGGBB words.
    static std::vector<uint32_t> BackBuffer(int w, int h)
    {
        Batch_Flush();
        std::vector<uint32_t> out(static_cast<size_t>(w) * h);
        IDirect3DSurface9* bb = nullptr;
        IDirect3DSurface9* sys = nullptr;
        g_pD3DDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &bb);
        g_pD3DDevice->CreateOffscreenPlainSurface(w, h, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &sys, nullptr);
        g_pD3DDevice->GetRenderTargetData(bb, sys);
        D3DLOCKED_RECT lr;
        sys->LockRect(&lr, nullptr, 0);
        for (int y = 0; y < h; ++y)
            std::memcpy(&out[static_cast<size_t>(y) * w], static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch, w * 4);
        sys->UnlockRect();
        sys->Release();
        bb->Release();
        return out;
    }

    HWND window = nullptr;
};

TEST_F(RoomFrameTest, OneFrameOfTheSceneMatchesItsGoldenPicture)
{
    using namespace room_frame_test;
    if (window == nullptr) GTEST_SKIP() << "no window can be made here";
    StartGame(RoomFrame_Game());
    RoomFrame_Actions();
    // No texture interpolation: texels land on pixels exactly.
    ASSERT_TRUE(GR_D3D_Init(window, kWidth, kHeight, 0));
    AppSurfaceWidth = g_AppSurfaceSavedWidth = kWidth;
    AppSurfaceHeight = g_AppSurfaceSavedHeight = kHeight;
    const std::vector<uint32_t> checker = RoomFrame_Checker();
    BackgroundDrawSeam_SetPage(1, TexPage_CreateFromPixels(16, 16, checker.data(), checker.size() * 4));

    ASSERT_TRUE(Graphics_StartFrame());
    Graphics_DrawFrame();
    const std::vector<uint32_t> pixels = BackBuffer(kWidth, kHeight);

    // The view followed the player to keep it centred.
    const SRoomView& v = *g_CurrentRoom->views[0];
    EXPECT_EQ(v.viewX, 60.0f);
    EXPECT_EQ(v.viewY, 40.0f);
    // A few pixels by hand, so a wrong golden picture cannot pass unnoticed:
    // the player centred and magnified twice, over the tile between it and
    // the box; the room colour; the GUI bar over the application surface.
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * kWidth + x] | 0xFF000000u; };
    EXPECT_EQ(at(85, 65), 0xFFE02020u) << "player";
    EXPECT_EQ(at(55, 45), 0xFF20C040u) << "box";
    EXPECT_EQ(at(150, 110), 0xFF102040u) << "room colour";
    EXPECT_EQ(at(30, 8), 0xFFF0D000u) << "GUI bar";
    EXPECT_TRUE(Golden_Matches("room_frame", kWidth, kHeight, pixels));
}
