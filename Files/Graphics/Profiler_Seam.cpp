// SEAM: the frame profiler (platform services) and the runtime's microsecond
// clock are not available yet; the profiler module and the core's timing
// replace this file. Until then sections are not recorded and the clock is
// the monotonic clock of the standard library.
#include <chrono>

#include "Files/Graphics/Graphics_Services.h"

void Profiler_Begin(int, int) {}
void Profiler_End() {}

int64_t Timing_GetMicroseconds()
{
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}
