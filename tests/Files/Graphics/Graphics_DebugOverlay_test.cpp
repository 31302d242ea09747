// The debug overlay on the recording device and a fake clock: the frame
// rate and its statistics, the timing records and their limits, the bar,
// the frame-rate line, the panel and its CLOSE click, and the debug font.
#include "DrawCapture.h"
#include "GraphicsTestUtil.h"
#include "OverlayText.h"

#include "Files/Graphics/Graphics_DebugOverlay.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Main.h"
#include "support/DebugConsoleLog.h"

namespace overlay_test {

int64_t g_now = 0;
int64_t FakeClock() { return g_now; }

struct DebugOverlayTest : DrawCaptureFixture {
    uint32_t savedFlags = 0;
    int32_t savedWidth = 0, savedHeight = 0;
    void SetUp() override
    {
        GraphicsRecordingFixture::SetUp();
        savedFlags = g_DebugOverlayFlags;
        savedWidth = g_GameWindowWidth;
        savedHeight = g_GameWindowHeight;
        g_GameWindowWidth = 640;
        g_GameWindowHeight = 480;
        g_DebugOverlayFlags = 0;
        g_PresentDuration = 0;
        DebugOverlay_ResetState();
        IO_Reset();
        IO_Update();
        ASSERT_NO_FATAL_FAILURE(StartCapturedFrame());
        // The frame's profile starts again on the fake clock.
        g_now = 1000000;
        DebugOverlay_SetClock(FakeClock);
        DebugOverlay_BeginFrameProfile();
    }
    void TearDown() override
    {
        EndCapturedFrame();
        DebugOverlay_SetClock(nullptr);
        DebugOverlay_ResetState();
        IO_Reset();
        Window_StoreMousePosition(0, 0, 0);
        g_PresentDuration = 0;
        g_DebugOverlayFlags = savedFlags;
        g_GameWindowWidth = savedWidth;
        g_GameWindowHeight = savedHeight;
    }
    // One frame ending `micros` after its start, with its draws.
    std::vector<SCapturedDraw> Frame(int64_t micros)
    {
        g_now += micros;
        D3D9Rec_Log().clear();
        DebugOverlay_Draw();
        std::vector<SCapturedDraw> d = DrawCapture_Draws();
        DebugOverlay_BeginFrameProfile();
        return d;
    }
};

TEST_F(DebugOverlayTest, TheFrameRateCountsThePresentAndFpsRealReadsItWithTheOverlayOff)
{
    g_PresentDuration = 5000;
    EXPECT_TRUE(Frame(15000).empty());   // nothing shown, nothing drawn
    EXPECT_EQ(DebugOverlay_GetFrameRate(), 50.0f);
    BuiltInVariable_Init();
    TestValue v;
    CObjectInstance inst;
    ASSERT_TRUE(Instance_GetVar(&inst, BuiltinVariable_Find("fps_real"), 0x80000000LL, &v.v));
    EXPECT_EQ(v.v.real, 50.0);
    BuiltinVariable_Truncate(0);
    // A frame measured as no time at all counts as one microsecond.
    g_PresentDuration = 0;
    Frame(0);
    EXPECT_EQ(DebugOverlay_GetFrameRate(), 1000000.0f);
}

TEST_F(DebugOverlayTest, StatisticsWaitForTheFirstHundredFrames)
{
    DebugConsoleLog log;
    for (int i = 0; i < 101; ++i) Frame(20000);
    int minimum = 0, maximum = 0, average = 0, frames = 0;
    DebugOverlay_GetStats(&minimum, &maximum, &average, &frames);
    EXPECT_EQ(frames, 101);
    DebugOverlay_LogFrameStats();
    EXPECT_TRUE(log.Has("---------------------------------------------------------------\nminFPS, maxFPS, avgFPS\n"
                        "2147483647, -2147483648, 30\n"))
        << log.Text();
    Frame(20000);   // the 102nd counts: 50 frames a second
    Frame(10000);   // 100
    DebugOverlay_GetStats(&minimum, &maximum, &average, &frames);
    EXPECT_EQ(minimum, 50);
    EXPECT_EQ(maximum, 100);
    EXPECT_EQ(average, (100 + (50 + 30) / 2) / 2);
}

TEST_F(DebugOverlayTest, RecordsStopAt1024AndADroppedBeginsEndClosesNothing)
{
    // "Total" is the first record.
    for (int i = 1; i < OVERLAY_MAX_TIMINGS; ++i) {
        DebugOverlay_BeginTiming(0xFF00FF00u, "Step");
        DebugOverlay_EndTiming();
    }
    int count = 0;
    DebugOverlay_Timings(&count);
    ASSERT_EQ(count, OVERLAY_MAX_TIMINGS);
    g_now += 100;
    DebugOverlay_BeginTiming(0xFFFFFFFFu, "dropped");
    g_now += 100;
    DebugOverlay_EndTiming();   // the dropped one's end: "Total" stays open
    const SProfileTiming* t = DebugOverlay_Timings(&count);
    EXPECT_EQ(count, OVERLAY_MAX_TIMINGS);
    EXPECT_EQ(t[0].end, t[0].start);
    Frame(5000);
    t = DebugOverlay_Timings(&count);
    EXPECT_EQ(count, 1);   // a new frame: only its "Total"

    // Nesting stops at 58 open records.
    for (int i = 1; i < 70; ++i) DebugOverlay_BeginTiming(0xFF00FF00u, "Deep");
    DebugOverlay_Timings(&count);
    EXPECT_EQ(count, OVERLAY_MAX_NESTING);
    for (int i = 1; i < 70; ++i) DebugOverlay_EndTiming();
    t = DebugOverlay_Timings(&count);
    g_now += 7;
    DebugOverlay_EndTiming();   // only now "Total" closes
    EXPECT_EQ(t[0].end, g_now);
}

TEST_F(DebugOverlayTest, FlagTwoDrawsTheBarAndTheFrameRateLine)
{
    g_DebugOverlayFlags = OVERLAY_FPS;
    g_now += 16666;
    DebugOverlay_BeginTiming(0xFF0000FFu, "Draw");
    g_now += 16667;
    DebugOverlay_EndTiming();
    const std::vector<SCapturedDraw> draws = Frame(16667);
    // The "Draw" bar spans a quarter to half of the window at y 10 to 20,
    // red and blue swapped.
    bool found = false;
    for (const SCapturedDraw& d : draws) {
        if (d.type != 4 || d.texture) continue;
        for (int q = 0; q + 5 < d.VertexCount(); q += 6) {
            const SOverlayVertexView& a = d.Vertex<SOverlayVertexView>(q);
            const SOverlayVertexView& b = d.Vertex<SOverlayVertexView>(q + 2);
            if (a.colour != 0xFFFF0000u) continue;
            found = true;
            EXPECT_NEAR(a.x, 160.0f, 0.01f);
            EXPECT_NEAR(b.x, 320.0f, 0.01f);
            EXPECT_EQ(a.y, 10.0f);
            EXPECT_EQ(b.y, 20.0f);
            EXPECT_EQ(a.z, 0.5f);
        }
    }
    EXPECT_TRUE(found);
    // The five quarter lines, and the rate outlined: five times the text.
    bool lines = false;
    for (const SCapturedDraw& d : draws) lines |= d.type == 2 && d.VertexCount() == 10;
    EXPECT_TRUE(lines);
    const std::string text = OverlayText_Of(draws);
    EXPECT_EQ(text.substr(0, 5), "20fps") << text;
    size_t copies = 0;
    for (size_t at = text.find("20fps"); at != std::string::npos; at = text.find("20fps", at + 1)) ++copies;
    EXPECT_EQ(copies, 5u) << text;
}

TEST_F(DebugOverlayTest, ThePanelShowsTheVersionAndCloseKeepsTheFrameRate)
{
    g_DebugOverlayFlags = OVERLAY_PANEL | OVERLAY_MENU | OVERLAY_FPS;
    std::string text = OverlayText_Of(Frame(1000));
    EXPECT_NE(text.find("VurlGamesRunnerv99999.99998(99997)[r99996]"), std::string::npos) << text;
    EXPECT_NE(text.find("CLOSE"), std::string::npos);
    EXPECT_NE(text.find("FPS:ON"), std::string::npos);
    EXPECT_NE(text.find("AUDIO:OFF"), std::string::npos);
    // A click on CLOSE (the window maps one to one here).
    IO_SetCollectedMousePosition(640 - 50, 88);
    IO_OnMouseDown(1, 640 - 50, 88);
    IO_OnMouseUp(1, 640 - 50, 88);
    IO_Update();
    Frame(1000);
    EXPECT_EQ(g_DebugOverlayFlags, OVERLAY_FPS);
}

TEST_F(DebugOverlayTest, TheDebugFontsGlyphsTabsAndMissingCharacters)
{
    EXPECT_EQ(DebugFont_LineHeight(), 15);
    DebugOverlay_BeginDraw();
    EXPECT_FLOAT_EQ(DebugFont_DrawText(3.7f, 5.2f, 1.0f, 1.0f, 0xFF0000FFu, "A", 1), 10.3f);
    EXPECT_EQ(DebugFont_DrawText(10.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFFu, "\tA", 2), 64.0f + 11.0f - 10.0f);
    const char above[] = {static_cast<char>(137), 0};
    EXPECT_EQ(DebugFont_DrawText(0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFFu, above, 1), 0.0f);
    DebugOverlay_EndDraw();
    const std::vector<SCapturedDraw> draws = DrawCapture_Draws();
    std::vector<SOverlayVertexView> quads;
    for (const SCapturedDraw& d : draws)
        if (d.texture)
            for (int i = 0; i < d.VertexCount(); ++i) quads.push_back(d.Vertex<SOverlayVertexView>(i));
    ASSERT_EQ(quads.size(), 12u);   // two "A"s, nothing for 137
    const SOverlayVertexView& tl = quads[0];
    const SOverlayVertexView& br = quads[2];
    EXPECT_EQ(tl.x, 3.0f);
    EXPECT_EQ(tl.y, 5.0f);
    EXPECT_EQ(br.x - tl.x, 11.0f);
    EXPECT_EQ(br.y - tl.y, 13.0f);
    EXPECT_EQ(tl.u, 14.0f / 256.0f);
    EXPECT_EQ(br.u, 25.0f / 256.0f);
    EXPECT_EQ(tl.v, 32.0f / 128.0f);
    EXPECT_EQ(br.v, 45.0f / 128.0f);
    EXPECT_EQ(tl.z, 0.7f);
    EXPECT_EQ(tl.colour, 0xFFFF0000u);   // 0xAABBGGRR red as a vertex colour
    EXPECT_EQ(quads[6].x, 64.0f);         // the tab
    EXPECT_EQ(DebugFont_TextWidth("AI", 5), 16);
}

} // namespace overlay_test
