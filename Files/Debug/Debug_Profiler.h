// The frame profiler: timed sections of each frame (engine phases, scripts,
// built-ins), written to a file every few seconds ("-profiledump") or sent to
// the debugger.
#pragma once

#include <cstdint>

// Engine phases the frame loop opens (section kind 6).
constexpr int PROFILE_KIND_PHASE = 6;
constexpr int PROFILE_HANDLE_INSTANCE_MOVEMENT = 5;
constexpr int PROFILE_UPDATE_ACTIVE_LISTS = 7;
constexpr int PROFILE_ROOM_SPEED_SYNC = 20;

class CFrameProfiler {
public:
    // Starts the profiler: file mode with a file name (a report every
    // `intervalSeconds` and at exit), debugger mode without one.
    void Init(const char* fileName, int32_t intervalSeconds);
    void BeginFrame();
    void EndFrame();
    // Brackets the game step of a frame.
    void BeginStep();
    void EndStep();
    // Opens and closes a timed section (call only while g_ProfilingActive).
    void Begin(int kind, int id);
    void End();
    // Shut-down: the last report of file mode.
    void DumpAtExit();
    // Frees everything (module finish).
    void Shutdown();
};

extern CFrameProfiler g_FrameProfiler;
// True between the start and the end of a frame that is being profiled.
extern bool g_ProfilingActive;
// The profiler's own cost during the previous frame (microseconds), which
// the frame loop takes off the time it sleeps.
extern int64_t g_ProfilerOverhead;
