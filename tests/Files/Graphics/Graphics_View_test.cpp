// Views and room drawing: the depth order of backgrounds, instances,
// particle systems, tiles and foregrounds with the draw-begin and draw-end
// passes, the depth cap, views following their targets, the per-view passes
// of a frame, the visible area and fitting the window to the views.
#include "DrawCapture.h"
#include "GraphicsTestUtil.h"

#include <string>
#include <vector>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Object/Object_Class.h"
#include "Files/Particle/Particle_Class.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Win32/Window_Main.h"
#include "support/EventGame.h"

using EventGame::On;
using EventGame::Placed;

namespace {

std::vector<std::string> g_ViewTrace;
// The texture of each background made by MakeBackgrounds (by index), and how
// much of the recording device's log has been looked at.
std::vector<const void*> g_ViewBackgroundTextures;
size_t g_ViewLogSeen = 0;

// Adds the backgrounds and particles drawn since the last call to the trace,
// each with the depth of its vertices ("bg<index>@<depth>", "p@<depth>"); the
// many quads of one tiled background count once.
void ViewTest_TakeBackgroundDraws()
{
    if (g_pD3DDevice == nullptr) return;
    Batch_Flush();
    const std::vector<SCapturedDraw> draws = DrawCapture_Draws(g_ViewLogSeen);
    g_ViewLogSeen = D3D9Rec_Log().size();
    std::string last;
    for (const SCapturedDraw& d : draws) {
        int index = -1;
        for (size_t i = 0; i < g_ViewBackgroundTextures.size(); ++i)
            if (g_ViewBackgroundTextures[i] == d.texture) index = static_cast<int>(i);
        const SD3DTexture* shape = g_ParticleShapeTextures[1];
        const bool particle = shape != nullptr && d.texture == shape->texture;
        if ((index < 0 && !particle) || d.VertexCount() == 0) continue;
        float z = 0.0f;
        std::memcpy(&z, d.bytes.data() + 8, sizeof z);
        const std::string entry =
            (particle ? std::string("p") : "bg" + std::to_string(index)) + "@" + std::to_string(static_cast<int>(z));
        if (entry != last) g_ViewTrace.push_back(entry);
        last = entry;
    }
}

// Records unit `unit` running for its instance, with the drawing depth.
void ViewTest_RecordUnit(int32_t unit)
{
    EventGame::SetAction(unit, [unit](CObjectInstance* self, CObjectInstance*) {
        ViewTest_TakeBackgroundDraws();
        g_ViewTrace.push_back("u" + std::to_string(unit) + ":" + std::to_string(self->id) + "@" +
                              std::to_string(static_cast<int>(g_Depth2D)));
    });
}

FixtureRoomTile ViewTest_Tile(int32_t background, int32_t depth, int32_t id)
{
    FixtureRoomTile t;
    t.background = background;
    t.depth = depth;
    t.id = id;
    return t;
}

FormObject ViewTest_Object(const std::string& name, int32_t depth, std::vector<FormObject::Event> events)
{
    FormObject o = EventGame::Object(name, std::move(events));
    o.depth = depth;
    return o;
}

} // namespace

class ViewTest : public EventGameTest {
protected:
    void SetUp() override
    {
        EventGameTest::SetUp();
        g_ViewTrace.clear();
        savedWindowedWidth = g_WindowedWidth;
        savedWindowedHeight = g_WindowedHeight;
    }
    void TearDown() override
    {
        Particles_Shutdown();
        Background_ClearTables();
        g_ViewBackgroundTextures.clear();
        if (g_pD3DDevice != nullptr) {
            Graphics_Shutdown();
            GraphicsTest_ResetModules();
            D3D9Rec_ResetAdapter();
            Port_D3D9_SetBackend(PORT_D3D9_OPENGL);
        }
        TexturePage_FreeTable();
        Graphics_Set3DMode(false);
        g_PortScaleX = g_PortScaleY = 1.0f;
        AppSurfaceWidth = AppSurfaceHeight = -1;
        g_WindowedWidth = savedWindowedWidth;
        g_WindowedHeight = savedWindowedHeight;
        EventGameTest::TearDown();
    }
    // Backgrounds 1..count of one colour each, 16 x 16, drawn on the
    // recording device: the trace shows each background where it was drawn.
    static void MakeBackgrounds(int count)
    {
        Port_D3D9_SetBackend(PORT_D3D9_RECORDING);
        D3D9Rec_ResetAdapter();
        ASSERT_TRUE(GR_D3D_Init(nullptr, 640, 480, 8));
        g_ViewLogSeen = D3D9Rec_Log().size();
        Background_ClearTables();
        g_ViewBackgroundTextures.clear();
        for (int i = 0; i <= count; ++i) {
            CBackgroundImage* background = Background_ByIndex(Background_CreateEmpty());
            background->CreateColour(16, 16, 0xFF000000u | static_cast<uint32_t>(i * 0x102030), false);
            const SD3DTexture* texture = TexPage_GetTexture(background->texture);
            ASSERT_NE(texture, nullptr);
            g_ViewBackgroundTextures.push_back(texture->texture);
        }
    }
    // A particle system at each depth with one disk particle in view (the
    // device is open).
    static void SetParticles(const std::vector<float>& depths)
    {
        Particle_SetShapeImageTable(g_ParticleImageBlock);
        Particle_CreateShapeTextures();
        const int32_t type = ParticleType_Create();
        ParticleType_SetShape(type, 1);
        for (float depth : depths) {
            const int32_t system = ParticleSystem_Create();
            ParticleSystem_SetDepth(system, depth);
            ParticleSystem_CreateParticles(system, 100, 100, type, 1);
        }
    }

    int32_t savedWindowedWidth = 0, savedWindowedHeight = 0;
};

namespace {

std::string ViewTest_Join(const std::vector<std::string>& items)
{
    std::string s;
    for (const std::string& i : items) s += i + " ";
    return s;
}

} // namespace

TEST_F(ViewTest, TheRoomDrawsByDepthWithInstancesBeforeParticlesBeforeTilesAtEqualDepth)
{
    FormObject a = ViewTest_Object("obj_a", 50, {On(8, 72, 3), On(8, 0, 1), On(8, 73, 4)});
    FormObject b = ViewTest_Object("obj_b", -10, {On(8, 0, 2)});
    FixtureRoom room;
    room.instances = {Placed(0, 100001), Placed(1, 100002)};
    room.tiles = {ViewTest_Tile(2, 50, 11), ViewTest_Tile(1, 100, 10), ViewTest_Tile(3, -50, 12)};
    FixtureRoomBackground back;
    back.visible = 1;
    back.index = 4;
    FixtureRoomBackground front = back;
    front.foreground = 1;
    front.index = 5;
    room.backgrounds = {back, front};
    StartGame(EventGame::Game({a, b}, {room}));
    for (int unit : {1, 2, 3, 4}) ViewTest_RecordUnit(unit);
    MakeBackgrounds(5);
    SetParticles({50.0f, -20.0f});
    // In 3D mode the drawing depth of each item can be seen.
    Graphics_Set3DMode(true);
    g_CurrentRoom->SortTilesByDepth();
    View_SetProjection(0, 0, 640, 480, 0);

    View_DrawRoom();
    ViewTest_TakeBackgroundDraws();

    const std::vector<std::string> expected = {
        "u3:100001@0",                                        // draw begin
        "bg4@12000",                                          // background layer
        "bg1@100",                                            // tile at 100
        "u1:100001@50", "p@50", "bg2@50",                      // depth 50: instance, particles, tile
        "u2:100002@-10", "p@-20", "bg3@-50",
        "bg5@-12000",                                         // foreground layer
        "u4:100001@-13000"};                                  // draw end
    EXPECT_EQ(g_ViewTrace, expected) << ViewTest_Join(g_ViewTrace);
}

TEST_F(ViewTest, DeepInstancesAreDrawnAtTheCapInFrontOfTheBackgrounds)
{
    FixtureRoom room;
    room.instances = {Placed(0, 100001)};
    FixtureRoomBackground back;
    back.visible = 1;
    back.index = 1;
    room.backgrounds = {back};
    StartGame(EventGame::Game({ViewTest_Object("obj_deep", 20000, {On(8, 0, 1)})}, {room}));
    ViewTest_RecordUnit(1);
    MakeBackgrounds(1);
    Graphics_Set3DMode(true);
    View_SetProjection(0, 0, 640, 480, 0);

    View_DrawRoom();
    ViewTest_TakeBackgroundDraws();

    EXPECT_EQ(g_ViewTrace, (std::vector<std::string>{"bg1@12000", "u1:100001@11000"})) << ViewTest_Join(g_ViewTrace);
}

TEST_F(ViewTest, OnlyParticleSystemsAndHiddenOrInvisibleThingsAreSkipped)
{
    FixtureRoom room;
    room.instances = {Placed(0, 100001)};
    room.tiles = {ViewTest_Tile(1, 0, 10), ViewTest_Tile(2, 0, 11)};
    StartGame(EventGame::Game({ViewTest_Object("obj_hidden", 0, {On(8, 0, 1)})}, {room}));
    ViewTest_RecordUnit(1);
    MakeBackgrounds(2);
    SetParticles({5.0f});
    Instance_Find(100001)->visible = 0;
    g_CurrentRoom->tiles[0].visible = false;
    // A tile outside the visible area is not drawn either.
    g_CurrentRoom->tiles[1].x = 5000.0f;
    View_SetProjection(0, 0, 640, 480, 0);

    View_DrawRoom();
    ViewTest_TakeBackgroundDraws();

    // Outside 3D mode the particles are drawn at z 0.
    EXPECT_EQ(g_ViewTrace, (std::vector<std::string>{"p@0"})) << ViewTest_Join(g_ViewTrace);
}

// One row: the view's x, width, border and speed, the instance's x, and the
// view's x after the update (room 200 wide).
struct ViewFollowRow {
    const char* what;
    float viewX, viewWidth;
    int32_t border, speed;
    float instanceX;
    float expected;
};

TEST_F(ViewTest, ViewsFollowTheirTargetWithinBordersRoomAndSpeed)
{
    FixtureRoom room;
    room.width = 200;
    room.height = 150;
    room.flags = 1;
    FixtureRoomView view;
    view.visible = 1;
    view.object = 0;
    room.views = {view};
    room.instances = {Placed(0, 100001)};
    StartGame(EventGame::Game({EventGame::Object("obj_player", {})}, {room}));
    CObjectInstance* player = Instance_Find(100001);
    ASSERT_NE(player, nullptr);
    SRoomView& v = *g_CurrentRoom->views[0];

    const ViewFollowRow rows[] = {
        {"border at least half the view: centred", 0, 80, 40, -1, 100.7f, 60},
        {"passes the left border", 60, 80, 10, -1, 65, 55},
        {"passes the right border", 0, 80, 10, -1, 75, 5},
        {"inside the borders: unchanged", 0, 80, 10, -1, 40, 0},
        {"held at the room's left edge", 50, 80, 40, -1, 10, 0},
        {"held at the room's right edge", 0, 80, 40, -1, 190, 120},
        {"wider than the room: pinned past the left", 0, 300, 0, -1, 50, -100},
        {"speed limits a move right", 0, 80, 40, 5, 150, 5},
        {"speed limits a move left", 100, 80, 40, 5, 20, 95},
        {"speed -1 jumps", 0, 80, 40, -1, 150, 110},
    };
    for (const ViewFollowRow& row : rows) {
        v.viewX = row.viewX;
        v.viewWidth = row.viewWidth;
        v.hborder = row.border;
        v.hspeed = row.speed;
        v.viewY = 0;
        v.viewHeight = 100;
        v.vborder = 0;
        player->x = row.instanceX;
        player->y = 20;
        View_UpdateViews();
        EXPECT_EQ(v.viewX, row.expected) << row.what;
        EXPECT_EQ(v.viewY, 0.0f) << row.what;
    }

    // The vertical axis with its own border and speed; a target by id.
    v.object = 100001;
    v.viewY = 0;
    v.vborder = 50;
    v.vspeed = 3;
    player->y = 120;
    View_UpdateViews();
    EXPECT_EQ(v.viewY, 3.0f);

    // No live target: the view stays.
    for (int32_t target : {100099, 7}) {
        v.object = target;
        v.viewX = 33;
        View_UpdateViews();
        EXPECT_EQ(v.viewX, 33.0f) << target;
    }
    v.object = 0;
    player->deactivated = 1;
    View_UpdateViews();
    EXPECT_EQ(v.viewX, 33.0f) << "a deactivated instance is not followed";
    player->deactivated = 0;
}

TEST_F(ViewTest, TheUpdateMapsVisibleViewsAndScalesPortsToTheApplicationSurface)
{
    FixtureRoom room;
    room.flags = 1;
    FixtureRoomView left, right, hidden;
    left.visible = right.visible = 1;
    left.portWidth = 320;
    left.portHeight = 240;
    right.portX = 320;
    right.portWidth = 320;
    right.portHeight = 120;
    hidden.portWidth = 5000;
    room.views = {left, right, hidden};
    StartGame(EventGame::Game({EventGame::Object("obj", {})}, {room}));
    AppSurfaceWidth = 1280;
    AppSurfaceHeight = 480;

    View_UpdateViews();

    EXPECT_TRUE(ViewMouseMapping_IsInUse(0));
    EXPECT_TRUE(ViewMouseMapping_IsInUse(1));
    EXPECT_FALSE(ViewMouseMapping_IsInUse(2));
    EXPECT_EQ(g_PortScaleX, 2.0f);
    EXPECT_EQ(g_PortScaleY, 2.0f);

    g_CurrentRoom->viewsEnabled = false;
    View_UpdateViews();
    EXPECT_FALSE(ViewMouseMapping_IsInUse(0)) << "views off forget every mapping";
}

TEST_F(ViewTest, EachVisibleViewRunsDrawBeginDrawAndDrawEndAndTheGuiComesLast)
{
    FixtureRoom room;
    room.flags = 1;
    FixtureRoomView view;
    view.visible = 1;
    room.views = {view, view};
    room.instances = {Placed(0, 100001)};
    StartGame(EventGame::Game(
        {EventGame::Object("obj", {On(8, 76, 1), On(8, 72, 2), On(8, 0, 3), On(8, 73, 4), On(8, 77, 5), On(8, 64, 6)})},
        {room}));
    EventGame::ClearCalls();

    Graphics_DrawFrame();

    const std::vector<std::string> expected = {"(8,76)", "(8,72)", "(8,0)",  "(8,73)", "(8,72)",
                                               "(8,0)",  "(8,73)", "(8,77)", "(8,64)"};
    EXPECT_EQ(EventTrace(), expected);
}

TEST_F(ViewTest, TheWindowFitsTheVisiblePorts)
{
    FixtureRoom room;
    room.flags = 1;
    FixtureRoomView a, b, hidden;
    a.visible = b.visible = 1;
    a.portWidth = 300;
    a.portHeight = 200;
    b.portX = 250;
    b.portY = 10;
    b.portWidth = 100;
    b.portHeight = 50;
    hidden.portWidth = 900;
    room.views = {a, b, hidden};
    StartGame(EventGame::Game({EventGame::Object("obj", {})}, {room}));
    int savedW = 0, savedH = 0;
    Graphics_GetScreenSize(&savedW, &savedH);
    g_WindowedWidth = g_WindowedHeight = 0;

    Room_FitWindowToViews();
    int w = 0, h = 0;
    Graphics_GetScreenSize(&w, &h);
    EXPECT_EQ(w, 350);
    EXPECT_EQ(h, 200);

    // Without views: the room's size.
    g_CurrentRoom->viewsEnabled = false;
    Room_FitWindowToViews();
    Graphics_GetScreenSize(&w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    Graphics_SetScreenSize(savedW, savedH);
}

TEST(ViewAreaTest, TheVisibleAreaCoversTheTurnedRectangle)
{
    int l, t, r, b;
    View_ComputeVisibleArea(10.5f, -3.5f, 100, 50, 0, &l, &t, &r, &b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{9, -4, 111, 47}));   // truncated toward zero
    View_ComputeVisibleArea(0, 0, 100, 50, 90, &l, &t, &r, &b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{24, -25, 75, 75}));
}

TEST(ViewAreaTest, TheObjectSpaceAreaLooksThroughTheInverseWorldMatrix)
{
    SMatrix m = Matrix_Identity();
    m.m[0][0] = 2.0f;
    m.m[1][1] = 4.0f;
    m.m[3][0] = 10.0f;
    m.m[3][1] = -6.0f;
    SMatrix inverse = m;
    ASSERT_TRUE(Matrix_Invert(&inverse));
    SMatrix product;
    Matrix_Multiply(&product, m, inverse);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(product.m[r][c], r == c ? 1.0f : 0.0f, 1e-6f);
    SMatrix singular{};
    EXPECT_FALSE(Matrix_Invert(&singular));

    const SMatrix savedWorld = g_Matrices[MATRIX_WORLD];
    // No device here: the world matrix is written in place.
    g_Matrices[MATRIX_WORLD] = m;
    View_RaiseVisibleAreaFlag();
    g_VisibleLeft = 10;
    g_VisibleTop = -6;
    g_VisibleRight = 30;
    g_VisibleBottom = 34;
    View_UpdateVisibleBounds();
    EXPECT_FALSE(g_VisibleAreaFlag);
    EXPECT_EQ((std::vector<int>{g_ObjectVisibleLeft, g_ObjectVisibleTop, g_ObjectVisibleRight, g_ObjectVisibleBottom}),
              (std::vector<int>{0, 0, 10, 10}));
    g_Matrices[MATRIX_WORLD] = savedWorld;
}
