// The frame profiler: a tree of timed sections per frame, accumulated over
// the run (file mode) or sent frame by frame to the debugger.
#include "Files/Debug/Debug_Profiler.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Timing.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Support/LoadSave.h"

CFrameProfiler g_FrameProfiler;
bool g_ProfilingActive = false;
int64_t g_ProfilerOverhead = 0;

namespace {

struct SProfilerSection {
    uint32_t kind;
    uint32_t id;
    uint32_t node;
    uint64_t start;   // overhead-corrected
};

struct SReportEntry {
    uint32_t key;
    uint64_t calls;
    uint64_t total;
};

// The one profiler's state.
struct SProfilerState {
    uint64_t overhead = 0;
    std::vector<SProfilerSection> stack;
    std::vector<SProfilerNode> nodes;
    bool initialised = false, enabled = false, paused = false, inFrame = false;
    bool debuggerMode = false, fileMode = false;
    std::string dumpFile;
    int32_t interval = 0;
    uint64_t lastDump = 0;
    std::vector<std::string> scriptNames;
    bool scriptNamesBuilt = false;
    int32_t frameCount = 0;
    uint64_t frameStart = 0, totalFrameTime = 0, totalFramePeriod = 0;
    uint64_t stepStart = 0, totalStepTime = 0, frameStepTime = 0;
    int32_t current = 0;
    std::vector<uint32_t> frameBuffer;
    bool frameBufferFull = false;
};

SProfilerState g_profiler;
int64_t (*g_profilerClock)() = nullptr;

uint64_t Clock()
{
    const int64_t t = g_profilerClock ? g_profilerClock() : Timing_GetMicroseconds();
    return t > 0 ? static_cast<uint64_t>(t) : 0;
}

const char* const kPhaseNames[PROFILE_PHASE_COUNT] = {
    "HandleCollision",   "Collision_Instance",     "Compute_BoundingBox", "PreciseCollision",
    "HandleStep",        "HandleInstanceMovement", "PhysicsWorldUpdate",  "UpdateActiveLists",
    "HandleAlarm",       "HandleMouse",            "HandleOther",         "ParticleSystem_UpdateAll",
    "DrawRoom",          "DrawTheRoom",            "GraphicsFlush",       "SpriteDraw",
    "SpriteDrawSimple",  "SoundTick",              "ProcessMessages",     "Mainloop_Process",
    "RoomSpeedSync",     "DoAStep",                "RoundTrip",           "ProfileCode",
    "TickDebugger",      "Start_Frame",            "End_Frame",
};

const char* const kPlatformNames[16] = {
    "Win32", "MacOSX", "PSP",   "iOS",  "Android", "Symbian", "Linux",  "WindowsPhone",
    "Tizen", "Windows8Native", "WiiU", "3DS", "PSVita", "BB10", "PS4", "XboxOne",
};
// The platform the runner reports itself as.
constexpr int kPlatformType = 0;

void AddRoot()
{
    g_profiler.nodes.clear();
    g_profiler.nodes.push_back(SProfilerNode{0, 0, 0, -1, -1, 0});
    g_profiler.current = 0;
}

void AppendWord(uint32_t word) { g_profiler.frameBuffer.push_back(word); }

void PrintLine(FILE* f, const char* format, ...) __attribute__((format(printf, 2, 3)));
void PrintLine(FILE* f, const char* format, ...)
{
    char line[1023];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(line, sizeof line, format, ap);
    va_end(ap);
    std::fputs(line, f);
    std::fputc('\n', f);
}

std::string EntryLabel(uint32_t key)
{
    const uint32_t kind = key >> 28, id = key & 0x0FFFFFFFu;
    if (kind == PROFILE_KIND_PHASE && id < PROFILE_PHASE_COUNT) return std::string("[") + kPhaseNames[id] + "]";
    if (kind == PROFILE_KIND_SCRIPT && id < g_profiler.scriptNames.size() && !g_profiler.scriptNames[id].empty())
        return g_profiler.scriptNames[id];
    if (kind == PROFILE_KIND_BUILTIN && id < static_cast<uint32_t>(g_BuiltinFunctionCount))
        return g_BuiltinFunctions[id].name;
    return "<?>";
}

void BuildScriptNames()
{
    g_profiler.scriptNamesBuilt = true;
    g_profiler.scriptNames.assign(g_CodeTableCount > 0 ? size_t(g_CodeTableCount) : 0, std::string());
    for (int32_t i = 0; i < g_CodeTableCount; ++i) {
        const CCode* code = g_CodeTable[i];
        if (code && code->name) g_profiler.scriptNames[size_t(i)] = code->name;
    }
}

} // namespace

void CFrameProfiler::SetClock(int64_t (*clock)()) { g_profilerClock = clock; }

void CFrameProfiler::Init(const char* fileName, int32_t intervalSeconds)
{
    SProfilerState& p = g_profiler;
    p = SProfilerState{};
    p.fileMode = fileName != nullptr;
    p.debuggerMode = !p.fileMode;
    p.initialised = true;
    p.interval = intervalSeconds;
    p.stack.reserve(10);
    p.nodes.reserve(128);
    g_ProfilingActive = false;
    g_ProfilerOverhead = 0;
    AddRoot();
    if (p.debuggerMode) p.frameBuffer.reserve(32768);
    if (p.fileMode) {
        p.enabled = true;
        const bool hasFolder = std::strchr(fileName, '/') || std::strchr(fileName, '\\');
        std::string mapped;
        if (!hasFolder && LoadSave_SavePathText(fileName, &mapped))
            p.dumpFile = mapped;
        else
            p.dumpFile = fileName;
    }
}

void CFrameProfiler::BeginFrame()
{
    SProfilerState& p = g_profiler;
    if (!p.initialised || !p.enabled || p.paused) {
        g_ProfilingActive = false;
        p.frameStart = 0;
        return;
    }
    g_ProfilingActive = true;
    p.inFrame = true;
    g_ProfilerOverhead = static_cast<int64_t>(p.overhead);
    p.overhead = 0;
    p.stack.clear();
    p.current = 0;
    const uint64_t now = Clock();
    if (p.frameStart != 0) p.totalFramePeriod += now - p.frameStart;
    p.frameStart = now;
}

void CFrameProfiler::Begin(int kind, int id)
{
    SProfilerState& p = g_profiler;
    if (!p.initialised || p.nodes.empty()) return;
    const uint64_t t0 = Clock();
    const uint32_t key = (static_cast<uint32_t>(kind) << 28) | (static_cast<uint32_t>(id) & 0x0FFFFFFFu);
    int32_t found = -1, last = -1;
    for (int32_t n = p.nodes[size_t(p.current)].firstChild; n >= 0; n = p.nodes[size_t(n)].nextSibling) {
        if (p.nodes[size_t(n)].key == key) {
            found = n;
            break;
        }
        last = n;
    }
    if (found < 0) {
        if (p.nodes.size() + 1 >= p.nodes.capacity()) p.nodes.reserve(p.nodes.capacity() * 2);
        found = static_cast<int32_t>(p.nodes.size());
        p.nodes.push_back(SProfilerNode{key, 0, 0, -1, -1, 0});
        if (last < 0)
            p.nodes[size_t(p.current)].firstChild = found;
        else
            p.nodes[size_t(last)].nextSibling = found;
    }
    p.current = found;
    if (p.stack.size() == p.stack.capacity()) p.stack.reserve(p.stack.capacity() + 10);
    p.stack.push_back(SProfilerSection{static_cast<uint32_t>(kind), static_cast<uint32_t>(id),
                                       static_cast<uint32_t>(found), 0});
    const uint64_t t1 = Clock();
    p.overhead += t1 - t0;
    p.stack.back().start = t1 - p.overhead;
}

void CFrameProfiler::End()
{
    SProfilerState& p = g_profiler;
    if (p.stack.empty()) return;
    const uint64_t now = Clock() - p.overhead;
    const SProfilerSection s = p.stack.back();
    p.stack.pop_back();
    SProfilerNode& node = p.nodes[s.node];
    const uint32_t elapsed = static_cast<uint32_t>(now - s.start);
    ++node.calls;
    node.totalTime += elapsed;
    node.frameTime += elapsed;
    p.current = p.stack.empty() ? 0 : static_cast<int32_t>(p.stack.back().node);
}

void CFrameProfiler::BeginStep()
{
    if (!g_ProfilingActive) return;
    SProfilerState& p = g_profiler;
    p.stepStart = Clock() - p.overhead;
    p.frameStepTime = 0;
    Begin(PROFILE_KIND_PHASE, PROFILE_DO_A_STEP);
}

void CFrameProfiler::EndStep()
{
    if (!g_ProfilingActive) return;
    SProfilerState& p = g_profiler;
    End();
    p.frameStepTime = Clock() - p.overhead - p.stepStart;
    p.totalStepTime += p.frameStepTime;
}

void CFrameProfiler::EndFrame()
{
    SProfilerState& p = g_profiler;
    p.inFrame = false;
    if (!g_ProfilingActive) return;
    ++p.frameCount;
    const uint64_t now = Clock();
    const uint64_t frameTime = now - p.overhead - p.frameStart;
    p.totalFrameTime += frameTime;
    if (p.debuggerMode) {
        const size_t count = p.nodes.size();
        const size_t words = 3 + (count > 1 ? 3 * count : 0);
        // No debugger collects: the buffer stops growing at its cap.
        if ((p.frameBuffer.size() + words) * 4 > kMaxFrameBufferBytes) {
            if (!p.frameBufferFull) DebugConsole.Output("Profiler: frame buffer full, frames dropped\n");
            p.frameBufferFull = true;
        } else {
            if (p.frameBuffer.capacity() < 3 * count + 3 + p.frameBuffer.size())
                p.frameBuffer.reserve(std::max(p.frameBuffer.capacity() * 2, 3 * count + 3 + p.frameBuffer.size()));
            AppendWord(static_cast<uint32_t>(frameTime));
            AppendWord(static_cast<uint32_t>(p.frameStepTime));
            AppendWord(static_cast<uint32_t>(count));
            if (count > 1) {
                for (SProfilerNode& n : p.nodes) {
                    AppendWord((n.key >> 28) * 100000u + (n.key & 0x0FFFFFFFu));
                    AppendWord(n.frameTime);
                    n.frameTime = 0;
                    AppendWord((static_cast<uint32_t>(n.nextSibling) << 16) |
                               (static_cast<uint32_t>(n.firstChild) & 0xFFFFu));
                }
            }
        }
    }
    if (p.fileMode && p.interval > 0) {
        if (p.lastDump == 0) p.lastDump = now;
        if (now - p.lastDump > static_cast<uint64_t>(p.interval) * 1000000u) {
            DumpToFile();
            p.lastDump = now;
        }
    }
}

void CFrameProfiler::WriteToDebugger(IBuffer* reply)
{
    SProfilerState& p = g_profiler;
    if (!reply) return;
    if (p.inFrame || p.frameCount == 0) {
        reply->Write(eBuffer_S32, 0);
        return;
    }
    reply->Write(eBuffer_S32, p.frameCount);
    reply->Write(eBuffer_F32, static_cast<float>(p.totalFrameTime) / 1000.0f);
    reply->Write(eBuffer_F32, static_cast<float>(p.totalStepTime) / 1000.0f);
    reply->Write(eBuffer_F32, static_cast<float>(p.totalFramePeriod) / 1000.0f);
    reply->Write(eBuffer_S32, static_cast<int32_t>(p.nodes.size()));
    if (p.nodes.size() > 1) {
        for (const SProfilerNode& n : p.nodes) {
            reply->Write(eBuffer_U32, (n.key >> 28) * 100000u + (n.key & 0x0FFFFFFFu));
            reply->Write(eBuffer_U32, static_cast<uint32_t>(n.calls));
            reply->Write(eBuffer_U32, static_cast<uint32_t>(n.totalTime));
            reply->Write(eBuffer_S32, n.firstChild);
            reply->Write(eBuffer_S32, n.nextSibling);
        }
    }
    if (p.debuggerMode) {
        reply->Write(eBuffer_U32, 1u);
        if (!p.frameBuffer.empty())
            reply->WriteBlock(p.frameBuffer.data(), 4, static_cast<int32_t>(p.frameBuffer.size()));
        p.frameBuffer.clear();
        p.frameBufferFull = false;
    } else {
        reply->Write(eBuffer_U32, 0u);
    }
    // Reset: the data went to the debugger.
    p.frameCount = 0;
    p.totalFrameTime = p.totalStepTime = p.totalFramePeriod = 0;
    p.stack.clear();
    AddRoot();
}

void CFrameProfiler::DumpToFile()
{
    SProfilerState& p = g_profiler;
    FILE* f = std::fopen(p.dumpFile.c_str(), "w");
    DebugConsole.Output("Dumping profile data to %s\n", p.dumpFile.c_str());
    if (!f) {
        DebugConsole.Output("...FAILED to open file\n");
        return;
    }
    if (!p.scriptNamesBuilt) BuildScriptNames();
    std::vector<SReportEntry> entries;
    for (size_t i = 1; i < p.nodes.size(); ++i) {
        const SProfilerNode& n = p.nodes[i];
        auto it = std::find_if(entries.begin(), entries.end(), [&](const SReportEntry& e) { return e.key == n.key; });
        if (it == entries.end())
            entries.push_back(SReportEntry{n.key, n.calls, n.totalTime});
        else {
            it->calls += n.calls;
            it->total += n.totalTime;
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SReportEntry& a, const SReportEntry& b) { return a.total > b.total; });
    const double frames = p.frameCount;
    const double frameMs = static_cast<double>(p.totalFrameTime) / 1000.0;
    const double stepMs = static_cast<double>(p.totalStepTime) / 1000.0;
    PrintLine(f, "%s (%s)\n", g_GameFilePath ? g_GameFilePath : "",
              kPlatformType >= 0 && kPlatformType < 16 ? kPlatformNames[kPlatformType] : "?");
    PrintLine(f, "%-30s %d", "Frame Count:", p.frameCount);
    PrintLine(f, "%-30s %d", "Frame total ms:", static_cast<int>(frameMs));
    PrintLine(f, "%-30s %.2f", "Average frame time(ms):", p.frameCount ? frameMs / frames : 0.0);
    PrintLine(f, "%-30s %.2f", "Average step time(ms):", p.frameCount ? stepMs / frames : 0.0);
    PrintLine(f, "%s", "");
    PrintLine(f, "%-50s %-12s %-12s %s", "CALL", "MS/FRAME", "MS/CALL", "CALLS/FRAME");
    const float milli = 0.001f;
    for (const SReportEntry& e : entries) {
        const float perFrame = p.frameCount ? static_cast<float>(static_cast<double>(e.total) / frames * milli) : 0.0f;
        const float perCall = e.calls ? static_cast<float>(static_cast<double>(e.total) / e.calls * milli) : 0.0f;
        const float callsPerFrame = p.frameCount ? static_cast<float>(static_cast<double>(e.calls) / frames) : 0.0f;
        PrintLine(f, "%-50s %-12.3f %-12.3f %.3f", EntryLabel(e.key).c_str(), perFrame, perCall, callsPerFrame);
    }
    std::fclose(f);
}

void CFrameProfiler::DumpAtExit()
{
    const SProfilerState& p = g_profiler;
    if (p.initialised && p.fileMode && !p.dumpFile.empty()) DumpToFile();
}

void CFrameProfiler::SetPaused(bool paused)
{
    g_profiler.paused = paused;
    if (paused) g_ProfilingActive = false;
}

void CFrameProfiler::SetEnabled(bool enabled)
{
    g_profiler.enabled = enabled;
    if (!enabled) g_ProfilingActive = false;
}

void CFrameProfiler::Shutdown()
{
    if (!g_profiler.initialised) return;
    g_profiler = SProfilerState{};
    g_ProfilingActive = false;
}

int CFrameProfiler::NodeCount() const { return static_cast<int>(g_profiler.nodes.size()); }
const SProfilerNode* CFrameProfiler::Node(int index) const
{
    return index >= 0 && size_t(index) < g_profiler.nodes.size() ? &g_profiler.nodes[size_t(index)] : nullptr;
}
int CFrameProfiler::FrameBufferWords() const { return static_cast<int>(g_profiler.frameBuffer.size()); }
const uint32_t* CFrameProfiler::FrameBuffer() const { return g_profiler.frameBuffer.data(); }
bool CFrameProfiler::IsInitialised() const { return g_profiler.initialised; }
bool CFrameProfiler::IsEnabled() const { return g_profiler.enabled; }

// The graphics modules' sections: opened and closed only while profiling.
void Profiler_Begin(int kind, int id)
{
    if (g_ProfilingActive) g_FrameProfiler.Begin(kind, id);
}

void Profiler_End()
{
    if (g_ProfilingActive) g_FrameProfiler.End();
}
