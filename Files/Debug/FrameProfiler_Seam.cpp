// SEAM: the frame profiler (platform services) is not built yet; the profiler
// module replaces this file. Until then it never becomes active, so no frame
// or section is measured; starting it, its last report and its shut-down are
// recorded.
#include "Files/Debug/Debug_Profiler.h"

#include "Files/Runner/Runner_SeamLog.h"

CFrameProfiler g_FrameProfiler;
bool g_ProfilingActive = false;
int64_t g_ProfilerOverhead = 0;

void CFrameProfiler::Init(const char* /*fileName*/, int32_t /*intervalSeconds*/)
{
    SeamLog_Record("CFrameProfiler::Init");
}

void CFrameProfiler::BeginFrame() {}
void CFrameProfiler::EndFrame() {}
void CFrameProfiler::BeginStep() {}
void CFrameProfiler::EndStep() {}
void CFrameProfiler::Begin(int /*kind*/, int /*id*/) {}
void CFrameProfiler::End() {}

void CFrameProfiler::DumpAtExit()
{
    SeamLog_Record("CFrameProfiler::DumpAtExit");
}

void CFrameProfiler::Shutdown()
{
    SeamLog_Record("CFrameProfiler::Shutdown");
}
