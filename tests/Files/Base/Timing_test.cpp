#include "Files/Base/Timing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "Platform/MemoryManager.h"
#include "support/WindowTestUtil.h"

namespace timing_test {

// Starts the clock for each test and puts the clock state back afterwards.
class TimingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = g_TimingClock;
        Timing_Init();
    }
    void TearDown() override { g_TimingClock = saved; }
    STimingClock saved{};
};

TEST_F(TimingTest, ClockStartsNearZeroAndNeverDecreases)
{
    const int64_t first = Timing_GetMicroseconds();
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 1000000);
    int64_t previous = first;
    for (int i = 0; i < 100000; ++i) {
        const int64_t now = Timing_GetMicroseconds();
        ASSERT_GE(now, previous);
        previous = now;
    }
    EXPECT_EQ(Timing_GetStartOffset(), g_TimingClock.startCount);
}

TEST_F(TimingTest, ClockDoesNotOverflowAfterHoursOfRunning)
{
    // A start 1,000 hours ago: scaling the raw count by 1,000,000 at once
    // would overflow 64 bits.
    ASSERT_GT(g_TimingClock.frequency, 0);
    const int64_t hours = 1000;
    g_TimingClock.startCount -= hours * 3600 * g_TimingClock.frequency;
    const int64_t expected = hours * 3600 * 1000000;
    const int64_t now = Timing_GetMicroseconds();
    EXPECT_GE(now, expected);
    EXPECT_LT(now, expected + 1000000);
}

TEST_F(TimingTest, ClockWithoutCounterUsesTheTickCount)
{
    g_TimingClock.frequency = 0;
    g_TimingClock.startCount = 0;
    const int64_t ticksAsMicroseconds = Timing_GetMicroseconds();
    EXPECT_EQ(ticksAsMicroseconds % 1000, 0);
    EXPECT_GE(ticksAsMicroseconds, 0);
}

TEST_F(TimingTest, SleepPlanCapsAtThreeSecondsAndLeavesTheLastMillisecondToPumping)
{
    struct Case {
        int64_t requested;
        int64_t waited;
        uint32_t platformMilliseconds;
    };
    const Case cases[] = {
        {-5, 0, 0},
        {0, 0, 0},
        {1500, 1500, 0},      // below 2,000: no platform sleep at all
        {1999, 1999, 0},
        {2000, 2000, 1},
        {2999, 2999, 1},
        {3000, 3000, 2},
        {16667, 16667, 15},
        {3000000, 3000000, 2999},
        {5000000, 3000000, 2999},   // a 5 s request waits about 3 s
        {INT64_MAX, 3000000, 2999},
    };
    for (const Case& c : cases) {
        const STimingSleepPlan plan = Timing_PlanSleep(c.requested);
        EXPECT_EQ(plan.microseconds, c.waited) << c.requested;
        EXPECT_EQ(plan.platformMilliseconds, c.platformMilliseconds) << c.requested;
    }
}

TEST_F(TimingTest, SleepOfNothingReturnsWithoutPumping)
{
    EXPECT_FALSE(WindowTest_PumpsDuring([] {
        Timing_SleepMicroseconds(0);
        Timing_SleepMicroseconds(-1000000);
        Timing_Sleep(0, -1);   // a negative count given as halves
    }));
}

TEST_F(TimingTest, ShortSleepPumpsMessagesUntilTheTimeHasPassed)
{
    int64_t elapsed = 0;
    EXPECT_TRUE(WindowTest_PumpsDuring([&] {
        const int64_t start = Timing_GetMicroseconds();
        Timing_SleepMicroseconds(1500);
        elapsed = Timing_GetMicroseconds() - start;
    }));
    EXPECT_GE(elapsed, 1500);
    EXPECT_LT(elapsed, 500000);
}

TEST_F(TimingTest, LongerSleepWaitsAtLeastTheCount)
{
    int64_t elapsed = 0;
    EXPECT_TRUE(WindowTest_PumpsDuring([&] {   // the last stretch is pumped
        const int64_t start = Timing_GetMicroseconds();
        Timing_Sleep(20000, 0);
        elapsed = Timing_GetMicroseconds() - start;
    }));
    EXPECT_GE(elapsed, 20000);
    EXPECT_LT(elapsed, 1000000);
}

TEST(TimingThreadSleepTest, PlatformSleepWaitsTheMilliseconds)
{
    Timing_Init();
    const int64_t start = Timing_GetMicroseconds();
    Thread_Sleep(5);
    EXPECT_GE(Timing_GetMicroseconds() - start, 5000);
}

TEST(TimingEnvironmentTest, VariableValueIsANewManagedCopy)
{
    ASSERT_EQ(setenv("LOOMCRAFT_TIMING_TEST_VAR", "Wert \xC3\xBC", 1), 0);
    char* value = Environment_GetVariable("LOOMCRAFT_TIMING_TEST_VAR");
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value, "Wert \xC3\xBC");
    EXPECT_TRUE(MemoryManager_IsOwn(value));
    MemoryManager_Free(value);

    unsetenv("LOOMCRAFT_TIMING_TEST_VAR");
    EXPECT_EQ(Environment_GetVariable("LOOMCRAFT_TIMING_TEST_VAR"), nullptr);
    EXPECT_EQ(Environment_GetVariable(nullptr), nullptr);
}

} // namespace timing_test
