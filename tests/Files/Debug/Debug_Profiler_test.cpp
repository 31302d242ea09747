// The frame profiler on a fake clock: the section tree, the report file,
// the dump interval, the debugger's status block and frame buffer.
#include "Files/Debug/Debug_Profiler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Function.h"
#include "support/BuiltinTestUtil.h"
#include "support/DebugConsoleLog.h"

namespace profiler_test {

int64_t g_now = 0;
int64_t FakeClock() { return g_now; }

void NoBuiltin(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {}

struct ProfilerTest : ::testing::Test {
    std::string file = ::testing::TempDir() + "profile_report.txt";
    void SetUp() override
    {
        g_now = 1000;
        CFrameProfiler::SetClock(FakeClock);
        std::remove(file.c_str());
    }
    void TearDown() override
    {
        g_FrameProfiler.Shutdown();
        CFrameProfiler::SetClock(nullptr);
        std::remove(file.c_str());
    }
    std::string Report() const
    {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // One formatted report line.
    template <typename... T>
    static std::string Line(const char* format, T... values)
    {
        char text[256];
        std::snprintf(text, sizeof text, format, values...);
        return std::string(text) + "\n";
    }
    // A section of `micros` microseconds.
    static void Section(int kind, int id, int64_t micros)
    {
        g_FrameProfiler.Begin(kind, id);
        g_now += micros;
        g_FrameProfiler.End();
    }
};

TEST_F(ProfilerTest, OneBuiltinFromTwoScriptsIsTwoNodesAndOneReportEntry)
{
    BuiltinTableScope table;
    for (const char* name : {"first_builtin", "shared_builtin"}) Function_Add(name, NoBuiltin, 0);
    g_FrameProfiler.Init(file.c_str(), 0);
    g_FrameProfiler.BeginFrame();
    ASSERT_TRUE(g_ProfilingActive);
    for (int script = 0; script < 2; ++script) {
        g_FrameProfiler.Begin(PROFILE_KIND_SCRIPT, script);
        Section(PROFILE_KIND_BUILTIN, 1, 500);
        g_FrameProfiler.End();
    }
    Section(PROFILE_KIND_PHASE, PROFILE_DO_A_STEP, 2000);
    g_FrameProfiler.End();   // nothing open: nothing happens
    g_FrameProfiler.EndFrame();
    // Root, two scripts, the built-in under each, the phase.
    ASSERT_EQ(g_FrameProfiler.NodeCount(), 6);
    EXPECT_EQ(g_FrameProfiler.Node(1)->key, 1u << 28);
    EXPECT_EQ(g_FrameProfiler.Node(2)->key, 1u);
    EXPECT_EQ(g_FrameProfiler.Node(1)->firstChild, 2);
    EXPECT_EQ(g_FrameProfiler.Node(1)->nextSibling, 3);
    EXPECT_EQ(g_FrameProfiler.Node(2)->totalTime, 500u);

    g_FrameProfiler.DumpToFile();
    const std::string text = Report();
    size_t lines = 0;
    for (size_t at = text.find("\nshared_builtin "); at != std::string::npos;
         at = text.find("\nshared_builtin ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << text;
    // Merged: 1000 microseconds over one frame in two calls.
    EXPECT_NE(text.find(Line("%-50s %-12.3f %-12.3f %.3f", "shared_builtin", 1.0, 0.5, 2.0)), std::string::npos)
        << text;
    EXPECT_NE(text.find("[DoAStep]"), std::string::npos);
    // Larger totals first.
    EXPECT_LT(text.find("[DoAStep]"), text.find("shared_builtin"));
}

TEST_F(ProfilerTest, AReportBeforeAnyFrameShowsZeroes)
{
    g_FrameProfiler.Init(file.c_str(), 0);
    g_FrameProfiler.DumpToFile();
    const std::string text = Report();
    EXPECT_NE(text.find(" (Win32)\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find(Line("%-30s %d", "Frame Count:", 0)), std::string::npos) << text;
    EXPECT_NE(text.find(Line("%-30s %.2f", "Average frame time(ms):", 0.0)), std::string::npos) << text;
    EXPECT_NE(text.find(Line("%-30s %.2f", "Average step time(ms):", 0.0)), std::string::npos) << text;
    EXPECT_NE(text.find("CALL"), std::string::npos);
}

TEST_F(ProfilerTest, IntervalZeroDumpsOnlyAtExitAndAnIntervalDumpsWhenItHasPassed)
{
    g_FrameProfiler.Init(file.c_str(), 0);
    for (int i = 0; i < 5; ++i) {
        g_FrameProfiler.BeginFrame();
        g_now += 3000000;
        g_FrameProfiler.EndFrame();
    }
    EXPECT_FALSE(std::ifstream(file).good());
    g_FrameProfiler.DumpAtExit();
    EXPECT_NE(Report().find(Line("%-30s %d", "Frame Count:", 5)), std::string::npos) << Report();

    std::remove(file.c_str());
    g_FrameProfiler.Init(file.c_str(), 2);
    g_FrameProfiler.BeginFrame();
    g_FrameProfiler.EndFrame();   // the first frame starts the interval
    g_FrameProfiler.BeginFrame();
    g_now += 2000000;
    g_FrameProfiler.EndFrame();   // exactly two seconds: not more
    EXPECT_FALSE(std::ifstream(file).good());
    g_FrameProfiler.BeginFrame();
    g_now += 1;
    g_FrameProfiler.EndFrame();
    EXPECT_TRUE(std::ifstream(file).good());
}

TEST_F(ProfilerTest, AnUnopenableFileIsReported)
{
    DebugConsoleLog log;
    g_FrameProfiler.Init("/nonexistent-folder/profile.txt", 0);
    g_FrameProfiler.DumpToFile();
    EXPECT_TRUE(log.Has("Dumping profile data to /nonexistent-folder/profile.txt\n")) << log.Text();
    EXPECT_TRUE(log.Has("...FAILED to open file\n")) << log.Text();
}

TEST_F(ProfilerTest, DebuggerStatusDuringAFrameAnswersZeroAndKeepsTheData)
{
    g_FrameProfiler.Init(nullptr, 0);
    g_FrameProfiler.BeginFrame();
    EXPECT_FALSE(g_ProfilingActive);   // debugger mode starts disabled
    g_FrameProfiler.SetEnabled(true);
    g_FrameProfiler.BeginFrame();
    ASSERT_TRUE(g_ProfilingActive);
    Section(PROFILE_KIND_PHASE, 4, 100);
    Buffer_Standard reply(0, eBufferKind_Grow, 1);
    g_FrameProfiler.WriteToDebugger(&reply);
    EXPECT_EQ(reply.UsedSize(), 4);
    g_FrameProfiler.EndFrame();

    Buffer_Standard status(0, eBufferKind_Grow, 1);
    g_FrameProfiler.WriteToDebugger(&status);
    status.Seek(eBufferSeek_Start, 0);
    EXPECT_EQ(status.Read(eBuffer_S32), 1.0);          // frames
    status.Read(eBuffer_F32);
    status.Read(eBuffer_F32);
    status.Read(eBuffer_F32);
    EXPECT_EQ(status.Read(eBuffer_S32), 2.0);          // nodes
    status.Seek(eBufferSeek_Relative, 20);             // the root
    EXPECT_EQ(status.Read(eBuffer_U32), 600004.0);     // kind x 100000 + id
    EXPECT_EQ(status.Read(eBuffer_U32), 1.0);          // calls
    EXPECT_EQ(status.Read(eBuffer_U32), 100.0);        // microseconds
    status.Seek(eBufferSeek_Relative, 8);
    EXPECT_EQ(status.Read(eBuffer_U32), 1.0);          // the frame buffer follows
    EXPECT_EQ(status.Read(eBuffer_U32), 100.0);        // frame time
    // Sent: the counts start again and the buffer is empty.
    EXPECT_EQ(g_FrameProfiler.NodeCount(), 1);
    EXPECT_EQ(g_FrameProfiler.FrameBufferWords(), 0);
}

TEST_F(ProfilerTest, TheFrameBufferHoldsThreeWordsPerNodeAndStopsAtItsCap)
{
    g_FrameProfiler.Init(nullptr, 0);
    g_FrameProfiler.SetEnabled(true);
    g_FrameProfiler.BeginFrame();
    g_now += 40;
    g_FrameProfiler.EndFrame();
    ASSERT_EQ(g_FrameProfiler.FrameBufferWords(), 3);   // root only: frame time, step time, 1
    EXPECT_EQ(g_FrameProfiler.FrameBuffer()[0], 40u);
    EXPECT_EQ(g_FrameProfiler.FrameBuffer()[1], 0u);
    EXPECT_EQ(g_FrameProfiler.FrameBuffer()[2], 1u);

    g_FrameProfiler.BeginFrame();
    Section(PROFILE_KIND_PHASE, 12, 7);
    g_FrameProfiler.EndFrame();
    ASSERT_EQ(g_FrameProfiler.FrameBufferWords(), 3 + 3 + 6);
    const uint32_t* w = g_FrameProfiler.FrameBuffer() + 6;
    EXPECT_EQ(w[0], 0u);             // the root
    EXPECT_EQ(w[2], 0xFFFF0001u);    // no sibling, first child 1
    EXPECT_EQ(w[3], 600012u);
    EXPECT_EQ(w[4], 7u);
    EXPECT_EQ(w[5], 0xFFFFFFFFu);    // neither

    // Nobody collects: the buffer stops at 16 MiB with one line.
    DebugConsoleLog log;
    g_FrameProfiler.BeginFrame();
    for (int i = 0; i < 2000; ++i) Section(PROFILE_KIND_BUILTIN, i, 1);
    g_FrameProfiler.EndFrame();
    int words = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        g_FrameProfiler.BeginFrame();
        g_FrameProfiler.EndFrame();
        if (g_FrameProfiler.FrameBufferWords() == words) break;
        words = g_FrameProfiler.FrameBufferWords();
    }
    EXPECT_LE(static_cast<uint32_t>(g_FrameProfiler.FrameBufferWords()) * 4u, CFrameProfiler::kMaxFrameBufferBytes);
    EXPECT_GT(static_cast<uint32_t>(g_FrameProfiler.FrameBufferWords()) * 4u,
              CFrameProfiler::kMaxFrameBufferBytes - 6100u * 4u);
    g_FrameProfiler.BeginFrame();
    g_FrameProfiler.EndFrame();
    const std::string text = log.Text();
    EXPECT_EQ(text.find("frames dropped"), text.rfind("frames dropped")) << text;
    EXPECT_NE(text.find("frames dropped"), std::string::npos);
}

TEST_F(ProfilerTest, NotStartedNothingIsActiveAndPausingStopsProfiling)
{
    g_FrameProfiler.BeginFrame();
    EXPECT_FALSE(g_ProfilingActive);
    g_FrameProfiler.Init(file.c_str(), 0);
    g_FrameProfiler.BeginFrame();
    EXPECT_TRUE(g_ProfilingActive);
    g_FrameProfiler.SetPaused(true);
    EXPECT_FALSE(g_ProfilingActive);
    g_FrameProfiler.EndFrame();
    g_FrameProfiler.BeginFrame();
    EXPECT_FALSE(g_ProfilingActive);
    g_FrameProfiler.SetPaused(false);
    g_FrameProfiler.BeginFrame();
    g_FrameProfiler.BeginStep();
    g_now += 250;
    g_FrameProfiler.EndStep();
    g_FrameProfiler.EndFrame();
    g_FrameProfiler.DumpToFile();
    EXPECT_NE(Report().find(Line("%-30s %.2f", "Average step time(ms):", 0.25)), std::string::npos) << Report();
}

} // namespace profiler_test
