// Device creation with its fallbacks, lost-device recovery and resets.
#include "GraphicsRecording.h"

#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics/Graphics_WindowOps.h"
#include "Port/Win32/Window.h"
#include "Win32/Window_Main.h"

namespace {

using DisplayTest = GraphicsRecordingTest;

TEST_F(DisplayTest, CreateDeviceRetriesWithD16AndSoftwareProcessing)
{
    Port_D3D9_Faults().createDeviceFailures = 1;
    ASSERT_TRUE(Init());
    const auto& log = D3D9Rec_Log();
    std::vector<SD3D9Call> creates;
    for (const SD3D9Call& c : log)
        if (c.kind == D3D9CALL_CREATEDEVICE) creates.push_back(c);
    ASSERT_EQ(creates.size(), 2u);
    EXPECT_EQ(creates[0].b, 0x42u);
    EXPECT_EQ(creates[0].c, static_cast<uint32_t>(D3DFMT_D24S8));
    EXPECT_EQ(creates[0].d, static_cast<uint32_t>(D3DSWAPEFFECT_COPY));
    EXPECT_EQ(creates[1].b, 0x22u);
    EXPECT_EQ(creates[1].c, static_cast<uint32_t>(D3DFMT_D16));
    EXPECT_EQ(creates[1].d, static_cast<uint32_t>(D3DSWAPEFFECT_DISCARD));
    const std::string text = DebugLog();
    EXPECT_NE(text.find("Creating D3D device - ARGB=32bit, D24S8, SwapEffect=Copy, Hardware vertex processing"),
              std::string::npos);
    EXPECT_NE(text.find("Creating D3D device - ARGB=32bit, D16, SwapEffect=Discard, Software Vertex Processing"),
              std::string::npos);
    EXPECT_NE(text.find("Graphics initialisation end..."), std::string::npos);
    EXPECT_NE(g_pD3DDevice, nullptr);
}

TEST_F(DisplayTest, SecondCreateFailureShowsMessageAndExits)
{
    EXPECT_EXIT(
        {
            Port_D3D9_Faults().createDeviceFailures = 2;
            Init();
        },
        ::testing::ExitedWithCode(255), "Failed to create Direct3D Device. Please check that your drivers");
}

TEST_F(DisplayTest, SoftwareFlagSelectsSoftwareProcessing)
{
    ASSERT_TRUE(Init(8 | 4));
    EXPECT_NE(DebugLog().find("SwapEffect=Copy, Software vertex processing"), std::string::npos);
}

TEST_F(DisplayTest, NotResetDeviceIsRestoredAtFrameStart)
{
    ASSERT_TRUE(Init());
    Port_D3D9_InjectDeviceLost(0);
    const size_t mark = D3D9Rec_Log().size();
    ASSERT_TRUE(Graphics_StartFrame());
    EXPECT_EQ(CountFrom(mark, D3D9CALL_RESET), 1);
    // After the reset every cached state is sent again, and the frame opens.
    EXPECT_GE(CountFrom(mark, D3D9CALL_SETRENDERSTATE), 29);
    EXPECT_GE(CountFrom(mark, D3D9CALL_SETSAMPLERSTATE), 32);
    EXPECT_EQ(CountFrom(mark, D3D9CALL_BEGINSCENE), 1);
    EXPECT_EQ(g_FrameNesting, 1);
    Graphics_EndFrame(true);
    EXPECT_EQ(D3D9Rec_Log().back().kind, D3D9CALL_PRESENT);
}

TEST_F(DisplayTest, LostDeviceWaitsUntilItCanBeReset)
{
    ASSERT_TRUE(Init());
    Port_D3D9_InjectDeviceLost(1);
    size_t mark = D3D9Rec_Log().size();
    Graphics_StartFrame();
    Graphics_EndFrame(true);
    EXPECT_EQ(CountFrom(mark, D3D9CALL_RESET), 0);   // still lost: the plain interface waits
    mark = D3D9Rec_Log().size();
    Graphics_StartFrame();
    EXPECT_EQ(CountFrom(mark, D3D9CALL_RESET), 1);
    Graphics_EndFrame(false);
}

TEST_F(DisplayTest, FailedResetLogsAndRetriesOnceWithDiscard)
{
    ASSERT_TRUE(Init());
    Display_SetAntialias(4);
    Port_D3D9_InjectDeviceLost(0);
    Port_D3D9_Faults().resetFailures = 1;
    const size_t mark = D3D9Rec_Log().size();
    Graphics_StartFrame();
    std::vector<SD3D9Call> resets;
    for (size_t i = mark; i < D3D9Rec_Log().size(); ++i)
        if (D3D9Rec_Log()[i].kind == D3D9CALL_RESET) resets.push_back(D3D9Rec_Log()[i]);
    ASSERT_EQ(resets.size(), 2u);
    EXPECT_EQ(resets[0].c, 4u);                                          // multisample as requested
    EXPECT_EQ(resets[1].c, 0u);                                          // then none
    EXPECT_EQ(resets[1].d, static_cast<uint32_t>(D3DSWAPEFFECT_DISCARD));
    const std::string text = DebugLog();
    EXPECT_NE(text.find("Reset() Failed: 8876086C"), std::string::npos);
    EXPECT_NE(text.find("Change SWAP+Multisample type effect, try Reset() again"), std::string::npos);
    Graphics_EndFrame(false);
}

TEST_F(DisplayTest, UnsupportedMultisampleIsDroppedAtReset)
{
    ASSERT_TRUE(Init());
    Display_SetAntialias(16);
    EXPECT_EQ(g_RequestedMultisample, 16u);
    ASSERT_TRUE(Graphics_ResetDevice());
    EXPECT_EQ(g_RequestedMultisample, 0u);
    EXPECT_EQ(g_RequestedSwapEffect, static_cast<uint32_t>(D3DSWAPEFFECT_COPY));
}

TEST_F(DisplayTest, FullScreenUsesTheDesktopSize)
{
    ASSERT_TRUE(Init(8 | 1));
    EXPECT_EQ(g_BackBufferWidth, 1920);
    EXPECT_EQ(g_BackBufferHeight, 1080);
    EXPECT_EQ(g_SharedSection[0], 1);
}

TEST_F(DisplayTest, AdapterTableHoldsOnlySixteenAndThirtyTwoBitModesInOrder)
{
    ASSERT_TRUE(Init());
    ASSERT_EQ(g_AdapterCount, 1);
    EXPECT_EQ(g_Adapters[0].modeCount, 6u);
    EXPECT_EQ(g_Adapters[0].modes[1].bitsPerPixel, 16);
    EXPECT_EQ(g_Adapters[0].modes[1].modeIndex, 1);
    EXPECT_EQ(g_Adapters[0].desktopBits, 32);
    const SDisplayMode* m = Display_FindClosestMode(700, 500);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->width, 800);
    EXPECT_EQ(m->height, 600);
    m = Display_FindClosestMode(4000, 3000);   // nothing big enough: nearest area, 32-bit
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->width, 1920);
}

TEST_F(DisplayTest, VendorDetectionSwitchesToManualClears)
{
    D3D9Rec_SetAdapterDescription("Mesa Intel(R) UHD Graphics 620");
    ASSERT_TRUE(Init());
    EXPECT_TRUE(g_ManualClearQuads);
    EXPECT_TRUE(g_ManualClearChunks);
    EXPECT_NE(DebugLog().find("Switching to manual clears"), std::string::npos);
}

TEST_F(DisplayTest, OpenGLAdapterDescriptionDoesNotTripVendorDetection)
{
    Port_D3D9_SetBackend(PORT_D3D9_NULL_GL);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DADAPTER_IDENTIFIER9 id;
    ASSERT_EQ(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
    std::string lower(id.Description);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(lower.find("intel"), std::string::npos);
    d3d->Release();
}

TEST_F(DisplayTest, CapsAndTargetsAreRead)
{
    D3D9Rec_Caps().NumSimultaneousRTs = 8;
    ASSERT_TRUE(Init());
    EXPECT_EQ(g_SimultaneousRTs, 4);
    EXPECT_EQ(g_MultisampleMask, 2u | 4u);
    EXPECT_TRUE(Graphics_ShadersSupported());
    EXPECT_GE(g_WhiteTexturePage, 0);
}

// The window layer's display changes as the frame loop applies them: the
// pending size is placed while the countdown runs above 1, and the device
// is restored when it reaches 1.
class WindowChangeTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        saved[0] = g_WindowedWidth;
        saved[1] = g_WindowedHeight;
        saved[2] = g_WindowClientWidth;
        saved[3] = g_WindowClientHeight;
        Window_ResetState();
        Window_ResetForTest();
    }
    void TearDown() override
    {
        Window_ResetState();
        Window_ResetForTest();
        g_KeepPosition = false;
        g_WindowedWidth = saved[0];
        g_WindowedHeight = saved[1];
        g_WindowClientWidth = saved[2];
        g_WindowClientHeight = saved[3];
        DisplayTest::TearDown();
    }
    static void RunCountdown()
    {
        int frames = 0;
        for (; g_PendingDisplayCountdown > 1 && frames < 20; ++frames) {
            Window_ApplyPendingSize();
            --g_PendingDisplayCountdown;
        }
        ASSERT_EQ(g_PendingDisplayCountdown, 1);
        ASSERT_TRUE(Graphics_RestoreDevice());
        g_PendingDisplayCountdown = 0;
    }
    int32_t saved[4] = {};
};

TEST_F(WindowChangeTest, AResizeByTheUserBecomesTheBackBufferSize)
{
    ASSERT_TRUE(Init());
    g_WindowSkipFirstSize = 0;
    MainWindowProc(nullptr, WM_SIZE, SIZE_RESTORED, Port_MakeLParam(400, 300));
    EXPECT_EQ(g_PendingDisplayCountdown, 10);
    EXPECT_TRUE(g_KeepPosition);
    RunCountdown();
    EXPECT_EQ(g_BackBufferWidth, 400);
    EXPECT_EQ(g_BackBufferHeight, 300);
    EXPECT_EQ(g_WindowedWidth, 400);
    EXPECT_EQ(g_WindowedHeight, 300);
    EXPECT_EQ(g_PendingWindowWidth, -1);
    EXPECT_FALSE(g_KeepPosition);
    const auto& log = D3D9Rec_Log();
    ASSERT_FALSE(log.empty());
    size_t last = log.size();
    while (last > 0 && log[last - 1].kind != D3D9CALL_RESET) --last;
    ASSERT_GT(last, 0u);
    EXPECT_EQ(log[last - 1].a, 400u);
    EXPECT_EQ(log[last - 1].b, 300u);
}

TEST_F(WindowChangeTest, ASizeSetByTheGameReachesTheBackBufferTenFramesLater)
{
    ASSERT_TRUE(Init());
    Window_SetSize(800, 600);
    ASSERT_EQ(g_PendingDisplayCountdown, 10);
    const auto resets = [] {
        size_t n = 0;
        for (const auto& call : D3D9Rec_Log()) n += call.kind == D3D9CALL_RESET ? 1 : 0;
        return n;
    };
    const size_t resetsBefore = resets();
    // The frame loop's display stage, one frame at a time.
    for (int frame = 1; frame <= 10; ++frame) {
        if (g_PendingDisplayCountdown > 1) {
            Window_ApplyPendingSize();
            --g_PendingDisplayCountdown;
        } else if (g_PendingDisplayCountdown == 1) {
            ASSERT_TRUE(Graphics_RestoreDevice());
            g_PendingDisplayCountdown = 0;
        }
        if (frame < 10) {
            EXPECT_EQ(resets(), resetsBefore) << frame;
            EXPECT_EQ(g_BackBufferWidth, 640) << frame;
            EXPECT_EQ(g_BackBufferHeight, 480) << frame;
        }
    }
    EXPECT_EQ(g_PendingDisplayCountdown, 0);
    ASSERT_EQ(resets(), resetsBefore + 1);
    EXPECT_EQ(g_BackBufferWidth, 800);
    EXPECT_EQ(g_BackBufferHeight, 600);
    EXPECT_EQ(g_WindowedWidth, 800);
    EXPECT_EQ(g_WindowedHeight, 600);
    EXPECT_EQ(g_PendingWindowWidth, -1);
}

TEST_F(WindowChangeTest, FullScreenIsAppliedByTheNextRestoreAndLeftAgain)
{
    ASSERT_TRUE(Init());
    Window_SetFullscreen(true);
    EXPECT_EQ(g_PendingDisplayCountdown, 1);
    RunCountdown();
    EXPECT_EQ(g_BackBufferWidth, 1920);
    EXPECT_EQ(g_BackBufferHeight, 1080);
    EXPECT_EQ(g_SharedSection[0], 1);
    EXPECT_EQ(g_PresentParams.Windowed, 0);
    Window_SetFullscreen(false);
    RunCountdown();
    EXPECT_EQ(g_BackBufferWidth, 640);
    EXPECT_EQ(g_BackBufferHeight, 480);
    EXPECT_EQ(g_SharedSection[0], 0);
    EXPECT_EQ(g_PresentParams.Windowed, 1);
}

} // namespace
