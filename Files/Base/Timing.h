// The runner's microsecond clock, the sleeps that pace frames and the sleep
// built-ins, and the environment-variable lookup of the built-in library.
#pragma once

#include <cstdint>

// Clock state (run globals; written only by Timing_Init, read from any
// thread): the counter value at start, the counter frequency in counts per
// second (0 without a high-resolution counter, when the start is the tick
// count times 1,000) and a second copy of the start that randomize reads.
struct STimingClock {
    int64_t startCount;
    int64_t frequency;
    int64_t startCountCopy;
};
extern STimingClock g_TimingClock;

// Starts the clock (module initialisation; the restart loop starts it again).
void Timing_Init();
// Microseconds since Timing_Init; never decreases during a run.
int64_t Timing_GetMicroseconds();
// The clock's start offset (the copy of the start count) that randomize adds
// to the clock.
inline int64_t Timing_GetStartOffset() { return g_TimingClock.startCountCopy; }

// Waits `microseconds` while keeping the window responsive: nothing for a
// count of 0 or less; at most 3,000,000 microseconds. Counts of 2,000 and more
// first sleep on the platform for all but the last millisecond or so; the rest
// is spent pumping window messages until the time has passed (or the clock
// went back).
void Timing_SleepMicroseconds(int64_t microseconds);
// Timing_SleepMicroseconds with the count given as two 32-bit halves.
void Timing_Sleep(uint32_t lowHalf, int32_t highHalf);

// How Timing_SleepMicroseconds divides a wait: the count actually waited
// (0..3,000,000) and the milliseconds given to the platform sleep first.
struct STimingSleepPlan {
    int64_t microseconds;
    uint32_t platformMilliseconds;
};
STimingSleepPlan Timing_PlanSleep(int64_t microseconds);

// The platform sleep of the calling thread.
void Thread_Sleep(uint32_t milliseconds);

// The value of an environment variable as a new managed UTF-8 text that the
// caller frees, or null when it is not set.
char* Environment_GetVariable(const char* name);
