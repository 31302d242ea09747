#include "Files/Base/Timing.h"

#include "Files/Base/Value.h"
#include "Port/Win32/System.h"
#include "Win32/Loomcraft.h"

namespace {
constexpr int64_t TIMING_MAX_SLEEP_US = 3000000;
} // namespace

STimingClock g_TimingClock = {0, 0, 0};

void Timing_Init()
{
    int64_t frequency = 0;
    int64_t count = 0;
    if (Port_QueryPerformanceFrequency(&frequency) && frequency > 0 && Port_QueryPerformanceCounter(&count)) {
        g_TimingClock.frequency = frequency;
        g_TimingClock.startCount = count;
    } else {
        g_TimingClock.frequency = 0;
        g_TimingClock.startCount = static_cast<int64_t>(Port_GetTickCount()) * 1000;
    }
    g_TimingClock.startCountCopy = g_TimingClock.startCount;
}

int64_t Timing_GetMicroseconds()
{
    const int64_t frequency = g_TimingClock.frequency;
    int64_t count = 0;
    if (frequency > 0 && Port_QueryPerformanceCounter(&count)) {
        // Whole seconds and the remainder are scaled separately so the product
        // cannot overflow however long the runner runs.
        const int64_t elapsed = count - g_TimingClock.startCount;
        const int64_t seconds = elapsed / frequency;
        const int64_t rest = elapsed % frequency;
        return seconds * 1000000 + rest * 1000000 / frequency;
    }
    return static_cast<int64_t>(Port_GetTickCount()) * 1000 - g_TimingClock.startCount;
}

STimingSleepPlan Timing_PlanSleep(int64_t microseconds)
{
    STimingSleepPlan plan = {0, 0};
    if (microseconds <= 0) return plan;
    plan.microseconds = microseconds < TIMING_MAX_SLEEP_US ? microseconds : TIMING_MAX_SLEEP_US;
    // The platform sleep may oversleep; the last millisecond or so is left to
    // the pumping loop.
    if (plan.microseconds >= 2000) plan.platformMilliseconds = static_cast<uint32_t>((plan.microseconds - 1000) / 1000);
    return plan;
}

void Timing_SleepMicroseconds(int64_t microseconds)
{
    const STimingSleepPlan plan = Timing_PlanSleep(microseconds);
    if (plan.microseconds == 0) return;
    const int64_t start = Timing_GetMicroseconds();
    const int64_t target = start + plan.microseconds;
    if (plan.platformMilliseconds > 0) Thread_Sleep(plan.platformMilliseconds);
    for (;;) {
        PumpWindowMessages();
        const int64_t now = Timing_GetMicroseconds();
        if (now < start || now >= target) break;
    }
}

void Timing_Sleep(uint32_t lowHalf, int32_t highHalf)
{
    const uint64_t bits = (static_cast<uint64_t>(static_cast<uint32_t>(highHalf)) << 32) | lowHalf;
    Timing_SleepMicroseconds(static_cast<int64_t>(bits));
}

void Thread_Sleep(uint32_t milliseconds)
{
    Port_Sleep(milliseconds);
}

char* Environment_GetVariable(const char* name)
{
    // Names and values are UTF-8 on this platform: no conversion is needed.
    return String_Duplicate(Port_GetEnvironmentVariable(name));
}
