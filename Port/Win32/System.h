// Time, sleep, threads, locks and the environment of the platform layer:
// the counter, tick count, sleep and thread services the runner was written
// against, over POSIX clocks and threads.
#pragma once

#include <cstdint>

// ---- Clock -------------------------------------------------------------------
// The high-resolution counter (CLOCK_MONOTONIC, in nanoseconds) and its
// frequency in counts per second; false when there is no such counter.
bool Port_QueryPerformanceFrequency(int64_t* frequency);
bool Port_QueryPerformanceCounter(int64_t* count);
// Milliseconds of a monotonic clock, wrapping at 2^32.
uint32_t Port_GetTickCount();
// Suspends the calling thread for at least `milliseconds` (0 yields).
void Port_Sleep(uint32_t milliseconds);

// ---- Threads -------------------------------------------------------------------
struct PortThread;
// Starts a thread (default stack, running at once) that calls entry(argument).
// Returns 0 and the thread in *thread, or the platform's error code and null.
int Port_CreateThread(PortThread** thread, void* (*entry)(void*), void* argument);
// Waits without a time-out until the thread has ended, then frees it.
void Port_JoinThread(PortThread* thread);

// ---- Locks ---------------------------------------------------------------------
struct PortMutex;
PortMutex* Port_CreateMutex();
void Port_DestroyMutex(PortMutex* mutex);
void Port_LockMutex(PortMutex* mutex);
void Port_UnlockMutex(PortMutex* mutex);

// ---- Environment ---------------------------------------------------------------
// The value of an environment variable (UTF-8, owned by the environment and
// valid until it changes), or null when it is not set.
const char* Port_GetEnvironmentVariable(const char* name);
