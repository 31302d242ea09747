// The platform family's system side: its constants and read-only variables,
// the timer, the pause event of a switch to another program, language,
// region, DPI and network answers, and the player-run request; then the GUI
// layer size, the mouse of a device in GUI coordinates, the application
// surface switches and the virtual keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Files/Base/RefArray.h"
#include "Files/Base/Timing.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Function/Function_DataStructures.h"
#include "Files/Function/Function_Families.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Support/Support_DsStack.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/IO_Main.h"
#include "Files/Variable/Variable_Main.h"
#include "Port/Win32/SystemQuery.h"
#include "Win32/CommandLine.h"
#include "Win32/Loomcraft.h"
#include "support/BuiltinTestUtil.h"
#include "support/DebugConsoleLog.h"
#include "support/GameWindowTestUtil.h"
#include "support/SaveFolderScope.h"

namespace vurlsystem_test {

// The family in a private built-in table; the window size, GUI layer,
// application surface, mice, virtual keys and system fakes put back after
// each test.
class VurlSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedWidth = g_WindowClientWidth;
        savedHeight = g_WindowClientHeight;
        savedBackBuffer[0] = g_BackBufferWidth;
        savedBackBuffer[1] = g_BackBufferHeight;
        savedAutoDraw = AppSurfaceAutoDraw;
        savedEnable = g_AppSurfaceEnable;
        savedInUse = g_AppSurfaceInUse;
        savedKeepAspect = g_KeepAspect;
        savedSurface[0] = AppSurfaceWidth;
        savedSurface[1] = AppSurfaceHeight;
        savedSurface[2] = g_AppSurfaceSavedWidth;
        savedSurface[3] = g_AppSurfaceSavedHeight;
        Platform_ResetForTest();
        IO_Reset();
        RegisterVurlFunctions();
        RegisterDSFunctions();
        Constant_FreeAll();
        RegisterPlatformConstants();
        savedVariables = g_BuiltinVariableCount;
        RegisterPlatformVariables();
    }
    void TearDown() override
    {
        g_WindowClientWidth = savedWidth;
        g_WindowClientHeight = savedHeight;
        g_BackBufferWidth = savedBackBuffer[0];
        g_BackBufferHeight = savedBackBuffer[1];
        AppSurfaceAutoDraw = savedAutoDraw;
        g_AppSurfaceEnable = savedEnable;
        g_AppSurfaceInUse = savedInUse;
        g_KeepAspect = savedKeepAspect;
        AppSurfaceWidth = savedSurface[0];
        AppSurfaceHeight = savedSurface[1];
        g_AppSurfaceSavedWidth = savedSurface[2];
        g_AppSurfaceSavedHeight = savedSurface[3];
        for (int d = 0; d < WINDOW_MOUSE_DEVICES; ++d) Window_StoreMousePosition(d, 0, 0);
        Port_SetSystemFake(nullptr);
        Platform_ResetForTest();
        IO_Reset();
        Constant_FreeAll();
        BuiltinVariable_Truncate(savedVariables);
    }

    // A window of the given client size whose application surface fills it,
    // or (with a surface width) is letterboxed at its proportions.
    void Window(int width, int height, int surfaceWidth = 0, int surfaceHeight = 0)
    {
        g_WindowClientWidth = g_BackBufferWidth = width;
        g_WindowClientHeight = g_BackBufferHeight = height;
        g_AppSurfaceInUse = surfaceWidth > 0;
        g_KeepAspect = surfaceWidth > 0;
        AppSurfaceWidth = surfaceWidth;
        AppSurfaceHeight = surfaceHeight;
    }

    static void SetLocale(const char* locale)
    {
        PortSystemFake fake;
        fake.locale = locale;
        Port_SetSystemFake(&fake);
    }

    SaveFolderScope saveFolder{"vurl_system"};
    BuiltinTableScope table;
    int32_t savedWidth = 0, savedHeight = 0;
    int savedBackBuffer[2] = {};
    uint8_t savedAutoDraw = 1;
    bool savedEnable = true, savedInUse = true, savedKeepAspect = false;
    int savedSurface[4] = {};
    int savedVariables = 0;
};

double VariableValue(const char* name)
{
    const int id = BuiltinVariable_Find(name);
    EXPECT_GE(id, 0) << name;
    if (id < 0) return -9999.0;
    TestValue out;
    EXPECT_TRUE(g_BuiltinVariables[id].getter(nullptr, 0, &out.v)) << name;
    EXPECT_EQ(g_BuiltinVariables[id].setter, nullptr) << name;
    return out->real;
}

TEST_F(VurlSystemTest, PlatformConstantsAndVariablesDescribeTheWindowsPlatform)
{
    const struct {
        const char* name;
        double value;
    } constants[] = {{"os_llvm_linux", 65542}, {"achievement_pic_loaded", 1006}, {"asset_timeline", 8},
                     {"ds_type_priority", 6},  {"os_windows", 0},              {"os_win32", 0},
                     {"os_unknown", -1},       {"device_tablet", 2},           {"fb_login_forcing_safari", 5}};
    for (const auto& c : constants) {
        const ScriptValue* v = Constant_Find(c.name);
        ASSERT_NE(v, nullptr) << c.name;
        EXPECT_EQ(v->real, c.value) << c.name;
    }

    EXPECT_EQ(VariableValue("os_type"), Constant_Find("os_windows")->real);
    EXPECT_EQ(VariableValue("os_device"), -1.0);
    EXPECT_EQ(VariableValue("os_version"), 655360.0);   // Windows 10: 10 * 65536 + 0
    EXPECT_EQ(VariableValue("os_browser"), -1.0);
    Window(800, 600);
    EXPECT_EQ(VariableValue("browser_width"), 800.0);
    EXPECT_EQ(VariableValue("browser_height"), 600.0);
    Window(1024, 768);   // a resize
    EXPECT_EQ(VariableValue("browser_width"), 1024.0);
}

TEST_F(VurlSystemTest, TheTimerCountsMicrosecondsAndRefusesArguments)
{
    const auto savedClock = g_TimingClock;
    Timing_Init();
    const double first = CallReal("get_timer", {});
    usleep(2000);
    const double second = CallReal("Vurl_GetTimer", {});
    EXPECT_GE(second - first, 2000.0);
    g_TimingClock = savedClock;

    const SeenReport seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("get_timer", {1}), 0.0); });
    EXPECT_TRUE(seen.Contains("Illegal argument count")) << seen.text;
    EXPECT_FALSE(seen.fatal);
    EXPECT_EQ(CallReal("code_is_compiled", {}), 1.0);
    EXPECT_EQ(CallReal("Vurl_GetDevice", {}), -1.0);
}

TEST_F(VurlSystemTest, APauseEventIsReportedForExactlyOneStep)
{
    DebugConsoleLog log;
    Platform_UpdateFrame();
    EXPECT_EQ(CallReal("os_is_paused", {}), 0.0);
    Platform_SignalPauseEvent();
    Platform_UpdateFrame();
    EXPECT_EQ(CallReal("os_is_paused", {}), 1.0);
    EXPECT_EQ(CallReal("Vurl_OSPauseEvent", {}), 1.0);
    Platform_UpdateFrame();
    EXPECT_EQ(CallReal("os_is_paused", {}), 0.0);
    Platform_UpdateFrame();
    EXPECT_EQ(log.Text(), "Pause event has been registered for this frame\nPause event has been unregistered\n");
}

TEST_F(VurlSystemTest, LanguageAndRegionComeFromTheUserLocale)
{
    const struct {
        const char* locale;
        const char* language;
        const char* region;
    } cases[] = {
        {"da_DK.UTF-8", "da", "DK"}, {"de_CH.UTF-8", "de", "CH"}, {"hsb_DE.UTF-8", "dsb", "DE"},
        {"dsb_DE", "dsb", "DE"},     {"nb_NO.UTF-8", "no", "NO"}, {"tlh_XX.UTF-8", "--", "XX"},
        {"C", "--", ""},             {"en_GB@euro", "en", "GB"},  {"fr", "fr", ""},
    };
    for (const auto& c : cases) {
        SetLocale(c.locale);
        EXPECT_EQ(CallText("os_get_language", {}), c.language) << c.locale;
        EXPECT_EQ(CallText("os_get_region", {}), c.region) << c.locale;
    }
}

TEST_F(VurlSystemTest, DpiAndNetworkStateComeFromThePlatformLayer)
{
    PortSystemFake fake;
    fake.dpiX = 144;
    fake.dpiY = 120;
    fake.network = 0;
    Port_SetSystemFake(&fake);
    EXPECT_EQ(CallReal("display_get_dpi_x", {}), 144.0);
    EXPECT_EQ(CallReal("display_get_dpi_y", {}), 120.0);
    EXPECT_EQ(CallReal("os_is_network_connected", {}), 0.0);
    fake.network = 1;
    Port_SetSystemFake(&fake);
    EXPECT_EQ(CallReal("os_is_network_connected", {}), 1.0);
}

TEST_F(VurlSystemTest, OsGetInfoListsEachVideoAdapter)
{
    SAdapterInfo* const savedAdapters = g_Adapters;
    const int savedCount = g_AdapterCount;
    SAdapterInfo adapters[2] = {};
    std::snprintf(adapters[0].description, sizeof adapters[0].description, "first");
    std::snprintf(adapters[1].deviceName, sizeof adapters[1].deviceName, "DISPLAY2");
    g_Adapters = adapters;
    g_AdapterCount = 2;
    const int32_t map = static_cast<int32_t>(CallReal("os_get_info", {}));
    g_Adapters = savedAdapters;
    g_AdapterCount = savedCount;
    EXPECT_EQ(CallReal("ds_map_size", {map}), 10.0);
    EXPECT_EQ(CallText("ds_map_find_value", {map, "video_adapter_0_name"}), "first");
    EXPECT_EQ(CallText("ds_map_find_value", {map, "video_adapter_1_device_name"}), "DISPLAY2");
    EXPECT_EQ(CallText("ds_map_find_value", {map, "video_adapter_1_device_identifier"}),
              "{00000000-0000-0000-0000-000000000000}");
    TestValue destroyed;
    CallBuiltin("ds_map_destroy", destroyed, {map});
}

TEST_F(VurlSystemTest, PlayerRunRecordsItsRequestAndReportsAWrongArgumentCount)
{
    const SeenReport three = ReportSeenDuring([] {
        TestValue r;
        CallBuiltin("qjg_player_run", r, {"other.win", "otherdir", 0});
    });
    EXPECT_EQ(three.text, "Incorrect arguments to player_run()");
    EXPECT_TRUE(Runner_PlayerRunPending());
    Runner_RequestPlayerRun(nullptr, nullptr, nullptr);

    // With fewer than the file and the folder nothing is recorded.
    const SeenReport one = ReportSeenDuring([] {
        TestValue r;
        CallBuiltin("qjg_player_run", r, {"other.win"});
    });
    EXPECT_EQ(one.text, "Incorrect arguments to player_run()");
    EXPECT_FALSE(Runner_PlayerRunPending());

    EXPECT_EQ(CallReal("qjg_player_restarted", {}), g_FirstPass != 0 ? 0.0 : 1.0);
    EXPECT_EQ(CallText("qjg_player_launch_args", {}), g_LaunchArgs != nullptr ? g_LaunchArgs : "");
}

TEST_F(VurlSystemTest, QueuedScriptCallbacksAreReadAsIndexCountAndArguments)
{
    RunQueuedScriptCallbacks();   // no queue: nothing to do
    EXPECT_EQ(ScriptCallbacks_GetQueue(), -1);

    const int32_t queue = DsQueue_Create();
    CDS_Queue* q = DsQueue_Get(queue);
    ASSERT_NE(q, nullptr);
    // A text where an index belongs is dropped; the next value is an index
    // (of no script here) with its count and arguments, all taken.
    for (const TestArg& a : {TestArg("junk"), TestArg(99999), TestArg(2), TestArg("a"), TestArg(1.5), TestArg(-1)}) {
        TestValue v;
        a.MakeInto(v);
        q->Enqueue(&v.v);
    }
    ScriptCallbacks_SetQueue(queue);
    const SeenReport seen = ReportSeenDuring([] { RunQueuedScriptCallbacks(); });
    EXPECT_EQ(seen.text, "");
    EXPECT_EQ(q->Size(), 0);
    DsQueue_DestroyId(queue);
}

// ---- GUI layer, mouse devices, application surface, virtual keys -------------------------

TEST_F(VurlSystemTest, TheGuiSizeIsFixedOrFollowsTheWindow)
{
    Window(1920, 1080);
    EXPECT_EQ(CallReal("display_get_gui_width", {}), 1920.0);
    EXPECT_EQ(CallReal("display_set_gui_size", {1280.9, 720}), 0.0);
    EXPECT_EQ(CallReal("display_get_gui_width", {}), 1280.0);
    EXPECT_EQ(CallReal("display_get_gui_height", {}), 720.0);
    Window(640, 480);
    EXPECT_EQ(CallReal("display_get_gui_width", {}), 1280.0);

    TestValue r;
    CallBuiltin("display_set_gui_maximise", r, {2, 3, 10});
    EXPECT_EQ(CallReal("display_get_gui_width", {}), 640.0);
    EXPECT_EQ(g_GuiLayer.maximise, 1);
    EXPECT_EQ(g_GuiLayer.scaleX, 2.0f);
    EXPECT_EQ(g_GuiLayer.scaleY, 3.0f);
    EXPECT_EQ(g_GuiLayer.offsetX, 10.0f);
    EXPECT_EQ(g_GuiLayer.offsetY, GUI_OFFSET_NOT_SET);
    CallBuiltin("display_set_gui_maximise", r, {});
    EXPECT_EQ(g_GuiLayer.scaleX, 1.0f);
    EXPECT_EQ(g_GuiLayer.offsetX, GUI_OFFSET_NOT_SET);
}

TEST_F(VurlSystemTest, TheMouseOfADeviceMapsIntoGuiCoordinates)
{
    struct Case {
        int window, surface, gui, mouse;
        double expected;
    };
    const Case cases[] = {
        {1920, 0, 1280, 960, 640},      // the surface fills the window
        {1920, 1440, 1280, 240, 0},     // letterboxed: the left bar ends at 240
        {1920, 1440, 1280, 1680, 1280}, // ... and the right one begins at 1680
        {1920, 0, -1, 333, 333},        // no GUI size: the window position
        {1920, 1440, -1, 250, 10},      // ... less the bar
    };
    for (const Case& c : cases) {
        Window(c.window, 1080, c.surface, c.surface > 0 ? 1080 : 0);
        g_GuiLayer.width = c.gui;
        Window_StoreMousePosition(3, c.mouse, 0);
        EXPECT_EQ(CallReal("device_mouse_x_to_gui", {3}), c.expected) << c.window << " " << c.surface;
    }

    // The height maps the same way (the GUI half the window).
    Window(800, 600);
    g_GuiLayer.height = 300;
    Window_StoreMousePosition(0, 0, 599);
    EXPECT_EQ(CallReal("device_mouse_y_to_gui", {0}), 299.0);

    // A minimised window shows nothing: the position is left unscaled.
    Window(0, 0);
    g_GuiLayer.width = 1280;
    Window_StoreMousePosition(0, 77, 0);
    EXPECT_EQ(CallReal("device_mouse_x_to_gui", {0}), 77.0);
}

TEST_F(VurlSystemTest, MouseDevicesOutsideTheTenAnswerNothing)
{
    Window_StoreMousePosition(9, 12, 34);
    EXPECT_EQ(CallReal("device_mouse_raw_x", {9}), 12.0);
    EXPECT_EQ(CallReal("Vurl_MouseYRaw", {9.7}), 34.0);
    EXPECT_EQ(CallReal("device_mouse_raw_x", {10}), 0.0);

    TestValue r;
    CallBuiltin("device_mouse_x_to_gui", r, {10});
    EXPECT_TRUE(r->IsUndefined());
    const SeenReport seen = ReportSeenDuring([] {
        TestValue text;
        CallBuiltin("device_mouse_x_to_gui", text, {"0"});
    });
    EXPECT_EQ(seen.text, "Too few arguments to device_mouse_x_to_gui()");
}

TEST_F(VurlSystemTest, DeviceButtonsReadTheDevicesOwnState)
{
    IO_Update();   // the first update only takes the state as it is
    IO_OnMouseDown(1, 5, 5);
    IO_Update();
    EXPECT_EQ(CallReal("device_mouse_check_button", {0, 1}), 1.0);
    EXPECT_EQ(CallReal("device_mouse_check_button", {0, -1}), 1.0);   // any
    EXPECT_EQ(CallReal("device_mouse_check_button", {0, 0}), 0.0);    // none
    EXPECT_EQ(CallReal("device_mouse_check_button_pressed", {0, 1}), 1.0);
    EXPECT_EQ(CallReal("device_mouse_check_button", {1, 1}), 0.0);    // another device
    EXPECT_EQ(CallReal("device_mouse_check_button", {1, 0}), 1.0);
    IO_OnMouseUp(1, 5, 5);
    IO_Update();
    EXPECT_EQ(CallReal("Vurl_MouseCheckButtonReleased", {0, 1}), 1.0);
}

TEST_F(VurlSystemTest, TheApplicationSurfaceSwitches)
{
    AppSurfaceAutoDraw = 1;
    EXPECT_EQ(CallReal("application_surface_draw_enable", {0}), 0.0);
    EXPECT_EQ(AppSurfaceAutoDraw, 0);
    CallReal("application_surface_draw_enable", {0.6});
    EXPECT_EQ(AppSurfaceAutoDraw, 1);
    const SeenReport seen = ReportSeenDuring([] {
        TestValue r;
        CallBuiltin("application_surface_draw_enable", r, {"no"});
    });
    EXPECT_EQ(seen.text, "Too few arguments to application_surface_draw_enable()");
    EXPECT_EQ(AppSurfaceAutoDraw, 1);

    // Switched off, the surface keeps the size it had to come back at.
    g_AppSurfaceEnable = true;
    AppSurfaceWidth = 400;
    AppSurfaceHeight = 300;
    CallReal("application_surface_enable", {0});
    EXPECT_EQ(CallReal("application_surface_is_enabled", {}), 0.0);
    AppSurfaceWidth = 1920;   // the frame sets the window's size while it is off
    CallReal("application_surface_enable", {1});
    EXPECT_EQ(CallReal("application_surface_is_enabled", {}), 1.0);
    EXPECT_EQ(g_AppSurfaceSavedWidth, 400);
    EXPECT_EQ(g_AppSurfaceSavedHeight, 300);

    Window(1920, 1080, 1440, 1080);
    TestValue position;
    CallBuiltin("application_get_position", position, {});
    ASSERT_TRUE(position->IsArray());
    ASSERT_EQ(position->arr->rows[0].length, 4);
    std::vector<double> rect;
    for (int i = 0; i < 4; ++i) rect.push_back(position->arr->rows[0].items[i].real);
    EXPECT_EQ(rect, (std::vector<double>{240, 0, 1680, 1080}));
}

TEST_F(VurlSystemTest, VirtualKeysAreAddedHiddenAndNamedByHandle)
{
    IO_Init();
    EXPECT_EQ(CallReal("virtual_key_add", {10.7, 20, 30, 40, 65}), 1.0);
    const SVirtualKey* key = IO_GetVirtualKey(0);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->flags, VIRTUAL_KEY_IN_USE);
    EXPECT_EQ(key->x, 10);
    EXPECT_EQ(key->right, 40);
    EXPECT_EQ(key->bottom, 60);
    EXPECT_EQ(key->key, 65);
    EXPECT_EQ(CallReal("Vurl_AddVirtualKey", {0, 0, 1, 1, 66}), 2.0);

    CallReal("virtual_key_show", {1});
    EXPECT_EQ(key->flags, VIRTUAL_KEY_IN_USE | VIRTUAL_KEY_VISIBLE);
    CallReal("virtual_key_hide", {1});
    EXPECT_EQ(key->flags, VIRTUAL_KEY_IN_USE);
    CallReal("virtual_key_delete", {1});
    EXPECT_EQ(key->flags, 0);

    for (const double handle : {0.0, -3.0, 129.0}) {
        const SeenReport seen = ReportSeenDuring([handle] { CallReal("virtual_key_show", {handle}); });
        EXPECT_TRUE(seen.Contains("Illegal virtual key handle")) << handle;
    }
    const SeenReport type = ReportSeenDuring([] { CallReal("virtual_key_add", {0, 0, 1, 1, "A"}); });
    EXPECT_TRUE(type.Contains("Illegal argument type")) << type.text;
    const SeenReport count = ReportSeenDuring([] { CallReal("virtual_key_add", {0, 0, 1, 1}); });
    EXPECT_TRUE(count.Contains("Illegal argument count")) << count.text;
}

// A switch to another program reaches the game as one step of pause; a
// window of this program taking the focus does not.
class PauseEventWindowTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow(320, 240));
        Platform_ResetForTest();
    }
    void TearDown() override
    {
        Platform_ResetForTest();
        CloseMainWindow();
    }
    void FocusLostThenStep()
    {
        ASSERT_TRUE(SdlTest_PushWindowEvent(Port_GetSDLWindowId(g_MainWindow), SDL_WINDOWEVENT_FOCUS_LOST));
        PumpWindowMessages();
        Platform_UpdateFrame();
    }
};

TEST_F(PauseEventWindowTest, FocusLostToAnotherProgramPausesOneStep)
{
    FocusLostThenStep();
    EXPECT_TRUE(Platform_IsPausedThisStep());
    Platform_UpdateFrame();
    EXPECT_FALSE(Platform_IsPausedThisStep());

    Port_NoteOwnDialog(true);
    FocusLostThenStep();
    Port_NoteOwnDialog(false);
    EXPECT_FALSE(Platform_IsPausedThisStep());
}

} // namespace vurlsystem_test
