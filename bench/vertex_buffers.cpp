// One script vertex buffer of 100,000 vertices (position_3d, colour,
// textcoord) drawn as a triangle list every frame: frozen, built once and
// submitted unfrozen (copied into the batch), and rebuilt every frame with
// the checked and with the release-mode writers; on the recording device and
// on the software rasteriser. Also the cost of one debug overlay timing pair.
#include "BenchDevice.h"

#include <cstdint>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Families.h"
#include "Files/Graphics/Graphics_DebugOverlay.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Vertex.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Port/D3D9/D3D9_Recording.h"

namespace {

constexpr int kVertices = 100000;
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kStride = 24;

enum class EMode { Frozen, Unfrozen, RebuiltChecked, RebuiltRelease };

// Calls a registered built-in with real arguments.
double Call(const char* name, std::initializer_list<double> values)
{
    static std::vector<ScriptValue> args(8);
    int32_t id = -1;
    Function_FindId(name, &id);
    int n = 0;
    for (double v : values) ScriptValue_SetReal(&args[static_cast<size_t>(n++)], v);
    ScriptValue result;
    ScriptValue_SetReal(&result, 0.0);
    g_BuiltinFunctions[id].handler(&result, nullptr, nullptr, n, args.data());
    return result.real;
}

// The writers by id, resolved once (as compiled code resolves them at load).
struct SWriters {
    BuiltinFunction position, colour, texcoord;
    void Resolve()
    {
        int32_t id = -1;
        Function_FindId("vertex_position_3d", &id);
        position = g_BuiltinFunctions[id].handler;
        Function_FindId("vertex_colour", &id);
        colour = g_BuiltinFunctions[id].handler;
        Function_FindId("vertex_texcoord", &id);
        texcoord = g_BuiltinFunctions[id].handler;
    }
};

void Fill(double buffer, double format, const SWriters& w)
{
    Call("vertex_begin", {buffer, format});
    ScriptValue a[4], r;
    ScriptValue_SetReal(&a[0], buffer);
    for (int i = 0; i < kVertices; ++i) {
        // Small triangles spread over the screen.
        const int triangle = i / 3, corner = i % 3;
        const double x = (triangle * 37) % (kWidth - 8) + (corner == 1 ? 8 : 0);
        const double y = (triangle * 91) % (kHeight - 8) + (corner == 2 ? 8 : 0);
        ScriptValue_SetReal(&a[1], x);
        ScriptValue_SetReal(&a[2], y);
        ScriptValue_SetReal(&a[3], 0.0);
        w.position(&r, nullptr, nullptr, 4, a);
        ScriptValue_SetReal(&a[1], 0xFFFFFF);
        ScriptValue_SetReal(&a[2], 1.0);
        w.colour(&r, nullptr, nullptr, 3, a);
        ScriptValue_SetReal(&a[1], (i % 3) * 0.5);
        ScriptValue_SetReal(&a[2], (i % 2) * 1.0);
        w.texcoord(&r, nullptr, nullptr, 3, a);
    }
    Call("vertex_end", {buffer});
}

void RunOn(benchmark::State& state, EPortD3D9Backend backend, EMode mode)
{
    HWND window = nullptr;
    if (!BenchDevice_Open(state, backend, kWidth, kHeight, &window)) return;
    static bool registered = false;
    if (!registered) {
        VertexFormat_RegisterBuiltins();
        VertexBuffer_RegisterBuiltins();
        registered = true;
    }
    VertexBuffer_SetReleaseMode(mode == EMode::RebuiltRelease);
    SWriters writers;
    writers.Resolve();
    Call("vertex_format_begin", {});
    Call("vertex_format_add_position_3d", {});
    Call("vertex_format_add_colour", {});
    Call("vertex_format_add_textcoord", {});
    const double format = Call("vertex_format_end", {});
    const double buffer = Call("vertex_create_buffer_ext", {kVertices * kStride});
    if (mode == EMode::Frozen || mode == EMode::Unfrozen) Fill(buffer, format, writers);
    if (mode == EMode::Frozen) Call("vertex_freeze", {buffer});
    int64_t frames = 0;
    for (auto _ : state) {
        Graphics_StartFrame();
        if (mode == EMode::RebuiltChecked || mode == EMode::RebuiltRelease) Fill(buffer, format, writers);
        Call("vertex_submit", {buffer, 4, -1});
        Batch_Flush();
        ++frames;
        Graphics_EndFrame(true);
        if (backend == PORT_D3D9_RECORDING) D3D9Rec_Log().clear();
    }
    state.counters["bytes_copied_per_frame"] = mode == EMode::Frozen ? 0.0 : double(kVertices) * kStride;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    VertexBuffer_SetReleaseMode(false);
    VertexBuffer_DeleteAll();
    VertexFormat_Reset();
    BenchDevice_Close(window);
}

void BM_VB_Frozen_Recording(benchmark::State& s) { RunOn(s, PORT_D3D9_RECORDING, EMode::Frozen); }
void BM_VB_Unfrozen_Recording(benchmark::State& s) { RunOn(s, PORT_D3D9_RECORDING, EMode::Unfrozen); }
void BM_VB_RebuiltChecked_Recording(benchmark::State& s) { RunOn(s, PORT_D3D9_RECORDING, EMode::RebuiltChecked); }
void BM_VB_RebuiltRelease_Recording(benchmark::State& s) { RunOn(s, PORT_D3D9_RECORDING, EMode::RebuiltRelease); }
void BM_VB_Frozen_Rasteriser(benchmark::State& s) { RunOn(s, PORT_D3D9_OPENGL, EMode::Frozen); }
void BM_VB_Unfrozen_Rasteriser(benchmark::State& s) { RunOn(s, PORT_D3D9_OPENGL, EMode::Unfrozen); }
void BM_VB_RebuiltChecked_Rasteriser(benchmark::State& s) { RunOn(s, PORT_D3D9_OPENGL, EMode::RebuiltChecked); }
void BM_VB_RebuiltRelease_Rasteriser(benchmark::State& s) { RunOn(s, PORT_D3D9_OPENGL, EMode::RebuiltRelease); }

// One begin and end of a debug overlay timing section.
void BM_OverlayTimingPair(benchmark::State& state)
{
    DebugOverlay_BeginFrameProfile();
    int pairs = 0;
    for (auto _ : state) {
        DebugOverlay_BeginTiming(0xFF00FF00u, "Bench");
        DebugOverlay_EndTiming();
        if (++pairs == 1000) {
            state.PauseTiming();
            DebugOverlay_BeginFrameProfile();
            pairs = 0;
            state.ResumeTiming();
        }
    }
}

} // namespace

BENCHMARK(BM_VB_Frozen_Recording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VB_Unfrozen_Recording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VB_RebuiltChecked_Recording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VB_RebuiltRelease_Recording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VB_Frozen_Rasteriser)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VB_Unfrozen_Rasteriser)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VB_RebuiltChecked_Rasteriser)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VB_RebuiltRelease_Rasteriser)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OverlayTimingPair);

int main(int argc, char** argv) { return BenchDevice_Main(argc, argv); }
