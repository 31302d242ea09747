// The mouse through the window: the application-surface rectangle, the view
// mouse mappings and the window-to-room mapping, the cursor selection.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "Files/Base/RefArray.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Families.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics/Graphics_WindowOps.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Option/Option_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Port/Win32/Window.h"
#include "Port/Win32/WindowPlace.h"
#include "Win32/Window_Main.h"
#include "support/BuiltinTestUtil.h"
#include "support/GameWindowTestUtil.h"

namespace windowmouse_test {

// The back buffer, application surface and port scale the mappings read,
// put back after each test; no room runs unless a test sets one.
class WindowMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Saved{g_BackBufferWidth, g_BackBufferHeight, g_AppSurfaceInUse, AppSurfaceWidth,
                      AppSurfaceHeight,  g_KeepAspect,       g_PortScaleX,      g_PortScaleY,
                      g_CurrentRoom};
        g_BackBufferWidth = 320;
        g_BackBufferHeight = 240;
        g_AppSurfaceInUse = false;
        g_KeepAspect = false;
        g_PortScaleX = g_PortScaleY = 1.0f;
        g_CurrentRoom = nullptr;
        ClearAllViewMouseMappings();
        for (int d = 0; d < WINDOW_MOUSE_DEVICES; ++d) Window_StoreMousePosition(d, 0, 0);
    }
    void TearDown() override
    {
        g_BackBufferWidth = saved.bbw;
        g_BackBufferHeight = saved.bbh;
        g_AppSurfaceInUse = saved.inUse;
        AppSurfaceWidth = saved.sw;
        AppSurfaceHeight = saved.sh;
        g_KeepAspect = saved.keep;
        g_PortScaleX = saved.psx;
        g_PortScaleY = saved.psy;
        g_CurrentRoom = saved.room;
        ClearAllViewMouseMappings();
        for (int d = 0; d < WINDOW_MOUSE_DEVICES; ++d) Window_StoreMousePosition(d, 0, 0);
    }

    // A running room of 400 x 240 with two views side by side drawn to the
    // screen: view 0 shows (0, 0, 160, 240) in the port (0, 0, 160, 240),
    // view 1 shows (1000, 0, 160, 240) in the port (160, 0, 160, 240).
    void RunRoomWithTwoViews()
    {
        room.width = 400;
        room.height = 240;
        room.viewsEnabled = true;
        g_BackBufferWidth = 400;
        for (int i = 0; i < 2; ++i) {
            SRoomView& v = *room.views[i];
            v.visible = true;
            v.viewX = i == 0 ? 0.0f : 1000.0f;
            v.viewY = 0.0f;
            v.viewWidth = 160.0f;
            v.viewHeight = 240.0f;
            v.portX = i * 160;
            v.portY = 0;
            v.portWidth = 160;
            v.portHeight = 240;
            v.surfaceId = -1;
            SetViewMouseMapping(i, v.portX, v.portY, v.portWidth, v.portHeight, v.viewX, v.viewY, v.viewWidth,
                                v.viewHeight, 0.0f, -1);
        }
        g_CurrentRoom = &room;
    }

    struct Saved {
        int bbw, bbh;
        bool inUse;
        int sw, sh;
        bool keep;
        float psx, psy;
        CGameRoom* room;
    } saved{};
    CGameRoom room;
};

TEST_F(WindowMouseTest, AppSurfaceRectKeepsTheSurfaceProportionsOnlyWhenAsked)
{
    struct Case {
        int bbw, bbh, sw, sh;
        bool inUse, keep;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {800, 480, 320, 240, false, true, 0, 0, 800, 480},    // no application surface
        {800, 480, 320, 240, true, false, 0, 0, 800, 480},    // ratio not kept
        {800, 480, 320, 240, true, true, 80, 0, 720, 480},    // wider window: bars left and right
        {640, 800, 320, 240, true, true, 0, 160, 640, 640},   // taller window: bars above and below
        {640, 480, 320, 240, true, true, 0, 0, 640, 480},     // same proportions
    };
    for (const Case& c : cases) {
        g_BackBufferWidth = c.bbw;
        g_BackBufferHeight = c.bbh;
        AppSurfaceWidth = c.sw;
        AppSurfaceHeight = c.sh;
        g_AppSurfaceInUse = c.inUse;
        g_KeepAspect = c.keep;
        int l = -1, t = -1, r = -1, b = -1;
        Window_GetAppSurfaceRect(&l, &t, &r, &b);
        EXPECT_EQ(l, c.left) << c.bbw << "x" << c.bbh;
        EXPECT_EQ(t, c.top) << c.bbw << "x" << c.bbh;
        EXPECT_EQ(r, c.right) << c.bbw << "x" << c.bbh;
        EXPECT_EQ(b, c.bottom) << c.bbw << "x" << c.bbh;
    }
}

TEST_F(WindowMouseTest, AViewMapsWindowPixelsToItsRoomRectangle)
{
    int x = -7, y = -7;
    EXPECT_FALSE(MapWindowPointToRoom(0, 64, 48, &x, &y));   // nothing recorded
    EXPECT_EQ(x, -7);
    SetViewMouseMapping(0, 0, 0, 320, 240, 100.0f, 50.0f, 160.0f, 120.0f, 0.0f, -1);
    EXPECT_EQ(ViewMouseMappingCount(), 1);
    SetViewMouseMapping(0, 0, 0, 320, 240, 100.0f, 50.0f, 160.0f, 120.0f, 0.0f, -1);
    EXPECT_EQ(ViewMouseMappingCount(), 1);   // recorded again, counted once
    ASSERT_TRUE(MapWindowPointToRoom(0, 64, 48, &x, &y));
    EXPECT_EQ(x, 132);
    EXPECT_EQ(y, 74);

    // The application surface is half the window's size: window pixels are
    // halved first; then the port scale divides.
    g_AppSurfaceInUse = true;
    AppSurfaceWidth = 160;
    AppSurfaceHeight = 120;
    g_PortScaleX = g_PortScaleY = 0.5f;
    ASSERT_TRUE(MapWindowPointToRoom(0, 64, 48, &x, &y));
    EXPECT_EQ(x, 132);
    EXPECT_EQ(y, 74);

    // An empty port maps nothing; a forgotten view neither.
    SetViewMouseMapping(1, 0, 0, 0, 240, 0.0f, 0.0f, 160.0f, 120.0f, 0.0f, -1);
    EXPECT_FALSE(MapWindowPointToRoom(1, 10, 10, &x, &y));
    ClearViewMouseMapping(0);
    EXPECT_FALSE(MapWindowPointToRoom(0, 64, 48, &x, &y));
    EXPECT_EQ(ViewMouseMappingCount(), 1);
    EXPECT_FALSE(MapWindowPointToRoom(32, 0, 0, &x, &y));
    SetViewMouseMapping(-1, 0, 0, 1, 1, 0, 0, 1, 1, 0, -1);   // out of range: ignored
    EXPECT_EQ(ViewMouseMappingCount(), 1);
}

TEST_F(WindowMouseTest, ARotatedViewTurnsThePointAboutItsCentreAndBack)
{
    SetViewMouseMapping(2, 0, 0, 100, 100, 0.0f, 0.0f, 100.0f, 100.0f, 90.0f, -1);
    int x = 0, y = 0;
    ASSERT_TRUE(MapWindowPointToRoom(2, 50, 50, &x, &y));   // the centre stays
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 50);
    ASSERT_TRUE(MapWindowPointToRoom(2, 100, 50, &x, &y));  // turned by minus 90 degrees
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 0);
    int wx = 0, wy = 0;
    MapWindowPointThroughView(2, 50.0, 0.0, &wx, &wy);
    EXPECT_EQ(wx, 100);
    EXPECT_EQ(wy, 50);
    // Without a mapping the rounded room point comes back.
    MapWindowPointThroughView(3, 12.5, 13.5, &wx, &wy);
    EXPECT_EQ(wx, 12);
    EXPECT_EQ(wy, 14);
}

TEST_F(WindowMouseTest, TwoViewsSideBySideMapThroughTheViewUnderTheMouse)
{
    RunRoomWithTwoViews();
    struct Case {
        int wx, wy, rx, ry;
    };
    const Case cases[] = {
        {200, 10, 1040, 10},   // over the right view
        {10, 20, 10, 20},      // over the left view
        {350, 30, 350, 30},    // over neither: the last view tried (0)
    };
    for (const Case& c : cases) {
        int rx = 0, ry = 0;
        WindowToRoomPosition(c.wx, c.wy, &rx, &ry);
        EXPECT_EQ(rx, c.rx) << c.wx;
        EXPECT_EQ(ry, c.ry) << c.wx;
    }
    Window_StoreMousePosition(0, 200, 10);
    EXPECT_EQ(GetMouseRoomX(), 1040);
    EXPECT_EQ(GetMouseRoomY(), 10);
    // Through one view whatever lies under the mouse.
    EXPECT_EQ(Window_ViewMouseGetX(0), 200);
    EXPECT_EQ(Window_ViewMouseGetX(1), 1040);
    // A view not drawn in the last frame leaves the window position.
    EXPECT_EQ(Window_ViewMouseGetX(5), 200);
    EXPECT_EQ(Window_ViewMouseGetY(5), 10);
}

TEST_F(WindowMouseTest, WithoutScreenViewsTheRoomSizeScalesThePoint)
{
    RunRoomWithTwoViews();
    // Views drawn to surfaces are not tried.
    for (int i = 0; i < 2; ++i) {
        const SRoomView& v = *room.views[i];
        SetViewMouseMapping(i, v.portX, v.portY, v.portWidth, v.portHeight, v.viewX, v.viewY, v.viewWidth,
                            v.viewHeight, 0.0f, 3);
    }
    room.width = 800;
    room.height = 480;
    int rx = 0, ry = 0;
    WindowToRoomPosition(101, 51, &rx, &ry);
    EXPECT_EQ(rx, 202);
    EXPECT_EQ(ry, 102);
    // With the surface shown in a rectangle, relative to it.
    g_BackBufferWidth = 800;
    g_BackBufferHeight = 480;
    g_AppSurfaceInUse = true;
    AppSurfaceWidth = 320;
    AppSurfaceHeight = 240;
    g_KeepAspect = true;   // shown at (80, 0, 720, 480)
    WindowToRoomPosition(80 + 64, 48, &rx, &ry);
    EXPECT_EQ(rx, 80);     // 64 * 800 / 640
    EXPECT_EQ(ry, 48);
    // No room: window coordinates; other devices read 0.
    g_CurrentRoom = nullptr;
    Window_StoreMousePosition(3, 33, 44);
    int x = 0, y = 0;
    GetMouseRoomPosition(3, &x, &y);
    EXPECT_EQ(x, 33);
    EXPECT_EQ(y, 44);
    GetMouseRoomPosition(10, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// ---- Cursor ---------------------------------------------------------------------------------

class WindowCursorTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        savedShow = g_ShowCursor;
        g_ShowCursor = true;
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow(160, 120));
    }
    void TearDown() override
    {
        CloseMainWindow();
        g_ShowCursor = savedShow;
        cursor = 0;
    }
    bool savedShow = true;
};

TEST_F(WindowCursorTest, CursorConstantsSelectTheLoadedCursors)
{
    Window_SetCursor(-1);   // cr_none
    EXPECT_EQ(Window_GetCursor(), -1);
    EXPECT_EQ(g_ClientCursor, nullptr);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    for (int slot = 0; slot < WINDOW_CURSOR_COUNT; ++slot)
        EXPECT_EQ(g_WindowCursors[slot] == nullptr, slot == 1) << "slot " << slot;
    struct Case {
        int constant, slot;
    };
    const Case cases[] = {{-20, 13}, {0, 0}, {-2, 0}, {-3, 2}, {-12, 10}, {-21, 10}, {-15, 11}, {-22, 14}};
    for (const Case& c : cases) {
        Window_SetCursor(c.constant);
        EXPECT_EQ(Window_GetCursor(), c.constant);
        EXPECT_EQ(g_ClientCursor, g_WindowCursors[c.slot]) << c.constant;
    }
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    // Other values are only kept; without the show-cursor option nothing is
    // selected either.
    PortCursor* const before = g_ClientCursor;
    Window_SetCursor(5);
    EXPECT_EQ(Window_GetCursor(), 5);
    Window_SetCursor(-23);
    EXPECT_EQ(g_ClientCursor, before);
    g_ShowCursor = false;
    Window_SetCursor(-1);
    EXPECT_EQ(Window_GetCursor(), -1);
    EXPECT_EQ(g_ClientCursor, before);
}

// ---- A live window: monitors, placement, focus --------------------------------------------

using LiveWindowTest = WindowCursorTest;

std::vector<double> WindowMouseTest_Row(const ScriptValue* v)
{
    std::vector<double> out;
    if (v->Kind() != KIND_ARRAY || v->arr == nullptr || v->arr->rowCount < 1) return out;
    for (int i = 0; i < v->arr->rows[0].length; ++i) out.push_back(v->arr->rows[0].items[i].real);
    return out;
}

TEST_F(LiveWindowTest, VisibleRectsClipTheRectangleToEachMonitor)
{
    BuiltinTableScope scope;
    RegisterGraphicFunctions();
    const int monitors = Port_GetMonitorCount();
    ASSERT_GE(monitors, 1);
    int32_t l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(Port_GetMonitorRect(0, &l, &t, &r, &b));

    TestValue rects;
    CallBuiltin("window_get_visible_rects", rects, {l - 10, t + 5, l + 50, t + 60});
    std::vector<double> row = WindowMouseTest_Row(&rects.v);
    ASSERT_EQ(row.size(), static_cast<size_t>(8 * monitors));
    EXPECT_EQ(row[0], l);
    EXPECT_EQ(row[1], t + 5);
    EXPECT_EQ(row[2], l + 50);
    EXPECT_EQ(row[3], t + 60);
    const std::vector<double> monitor{double(l), double(t), double(r), double(b)};
    EXPECT_EQ((std::vector<double>(row.begin() + 4, row.begin() + 8)), monitor);

    // Entirely right of the monitor: no part on it, its rectangle still given.
    CallBuiltin("window_get_visible_rects", rects, {r, t, r + 100, t + 100});
    row = WindowMouseTest_Row(&rects.v);
    ASSERT_EQ(row.size(), static_cast<size_t>(8 * monitors));
    EXPECT_EQ((std::vector<double>(row.begin(), row.begin() + 4)), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(row[6], r);
}

TEST_F(LiveWindowTest, APendingSizePlacesTheWindowWhereItIs)
{
    int x = 0, y = 0;
    ASSERT_TRUE(Window_GetClientOrigin(g_MainWindow, &x, &y));
    const bool savedFull = g_Fullscreen;
    g_Fullscreen = false;
    g_PendingWindowWidth = 200;
    g_PendingWindowHeight = 150;
    Window_ApplyPendingSize();
    int w = 0, h = 0;
    Window_GetClientSize(g_MainWindow, &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
    int nx = 0, ny = 0;
    ASSERT_TRUE(Window_GetClientOrigin(g_MainWindow, &nx, &ny));
    EXPECT_EQ(nx, x);
    EXPECT_EQ(ny, y);
    g_Fullscreen = savedFull;
    g_PendingWindowWidth = g_PendingWindowHeight = -1;
}

TEST_F(LiveWindowTest, TheMouseIsMovedOnlyWhileTheWindowHasTheFocus)
{
    // Without a window nothing has the focus.
    PortWindow* const window = g_MainWindow;
    g_MainWindow = nullptr;
    EXPECT_FALSE(Window_HasFocus());
    TestValue answer;
    Window_HasFocusBuiltin(&answer.v, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(answer->real, 0.0);
    g_MainWindow = window;
    EXPECT_EQ(Window_HasFocus(), SDL_GetKeyboardFocus() == SDL_GetWindowFromID(Port_GetSDLWindowId(window)));
    if (!Window_HasFocus()) {
        int before = 0, beforeY = 0;
        SDL_GetMouseState(&before, &beforeY);
        Window_SetMousePosition(before + 7, beforeY + 7);
        int after = 0, afterY = 0;
        SDL_GetMouseState(&after, &afterY);
        EXPECT_EQ(after, before);
    }
}

} // namespace windowmouse_test
