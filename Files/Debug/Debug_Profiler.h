// The frame profiler: timed sections of each frame (engine phases, scripts,
// built-ins) kept as a tree, written to a file every few seconds
// ("-profiledump") or collected by the debugger frame by frame.
#pragma once

#include <cstdint>

class IBuffer;

// Section kinds: built-in functions (id = registry index), scripts (id =
// code table index) and engine phases (ids below).
constexpr int PROFILE_KIND_BUILTIN = 0;
constexpr int PROFILE_KIND_SCRIPT = 1;
constexpr int PROFILE_KIND_PHASE = 6;
constexpr int PROFILE_HANDLE_COLLISION = 0;
constexpr int PROFILE_COLLISION_INSTANCE = 1;
constexpr int PROFILE_COMPUTE_BOUNDING_BOX = 2;
constexpr int PROFILE_HANDLE_STEP = 4;
constexpr int PROFILE_HANDLE_INSTANCE_MOVEMENT = 5;
constexpr int PROFILE_PHYSICS_WORLD_UPDATE = 6;
constexpr int PROFILE_UPDATE_ACTIVE_LISTS = 7;
constexpr int PROFILE_HANDLE_ALARM = 8;
constexpr int PROFILE_HANDLE_MOUSE = 9;
constexpr int PROFILE_HANDLE_OTHER = 10;
constexpr int PROFILE_ROOM_SPEED_SYNC = 20;
constexpr int PROFILE_DO_A_STEP = 21;
constexpr int PROFILE_PHASE_COUNT = 27;

// One node of the section tree (node 0 is the root, key 0).
struct SProfilerNode {
    uint32_t key;          // kind << 28 | id (28 bits)
    uint64_t calls;
    uint64_t totalTime;    // microseconds
    int32_t firstChild;    // -1 none
    int32_t nextSibling;   // -1 none
    uint32_t frameTime;    // microseconds this frame (cleared once sent to the debugger)
};

class CFrameProfiler {
public:
    // Starts the profiler: file mode with a file name (a report every
    // `intervalSeconds`, none during the run for 0, and one at exit),
    // debugger mode without one (disabled until the debugger enables it).
    void Init(const char* fileName, int32_t intervalSeconds);
    void BeginFrame();
    void EndFrame();
    // Brackets the game step of a frame.
    void BeginStep();
    void EndStep();
    // Opens and closes a timed section (call only while g_ProfilingActive);
    // an End with no open section does nothing.
    void Begin(int kind, int id);
    void End();
    void SetPaused(bool paused);
    void SetEnabled(bool enabled);
    // The profile block of a debugger status reply.
    void WriteToDebugger(IBuffer* reply);
    // Writes the report to the dump file.
    void DumpToFile();
    // Shut-down: the last report of file mode.
    void DumpAtExit();
    // Frees everything (module finish).
    void Shutdown();

    // What tests read: the node store, the debugger frame buffer, the mode.
    int NodeCount() const;
    const SProfilerNode* Node(int index) const;
    int FrameBufferWords() const;
    const uint32_t* FrameBuffer() const;
    bool IsInitialised() const;
    bool IsEnabled() const;
    // The clock the profiler reads (microseconds); null puts back
    // Timing_GetMicroseconds. Tests use a fake one.
    static void SetClock(int64_t (*clock)());
    // The largest debugger frame buffer in bytes; later frames are dropped.
    static constexpr uint32_t kMaxFrameBufferBytes = 16u << 20;
};

extern CFrameProfiler g_FrameProfiler;
// True between the start and the end of a frame that is being profiled.
extern bool g_ProfilingActive;
// The profiler's own cost during the previous frame (microseconds), which
// the frame loop takes off the time it sleeps.
extern int64_t g_ProfilerOverhead;
