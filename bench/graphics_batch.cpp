// 20,000 textured 32x32 quads from one texture page per frame, drawn through
// the vertex batch: on the recording device (the batch alone), on the OpenGL
// device with every GL call going nowhere (batch plus device, CPU only) and
// on the software rasteriser (the whole frame, presented).
#include "BenchDevice.h"

#include <cstdint>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Port/D3D9/D3D9_Recording.h"
#include "Port/D3D9/D3D9_Test.h"

namespace {

constexpr int kQuads = 20000;
constexpr int kWidth = 1024, kHeight = 768;

struct V24 {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

struct QuadPositions {
    std::vector<float> x, y;
    QuadPositions()
    {
        uint32_t seed = 12345;
        for (int i = 0; i < kQuads; ++i) {
            seed = seed * 1664525u + 1013904223u;
            x.push_back(static_cast<float>(seed % (kWidth - 32)));
            seed = seed * 1664525u + 1013904223u;
            y.push_back(static_cast<float>(seed % (kHeight - 32)));
        }
    }
};

const QuadPositions& Positions()
{
    static const QuadPositions p;
    return p;
}

SD3DTexture* MakePage()
{
    std::vector<uint32_t> pixels(32 * 32);
    for (int i = 0; i < 32 * 32; ++i) pixels[i] = ((i / 32 + i % 32) & 4) ? 0xC0FF8040u : 0x80FFFFFFu;
    return TexPage_GetTexture(TexPage_CreateFromPixels(32, 32, pixels.data(), pixels.size() * 4));
}

void DrawQuads(SD3DTexture* page)
{
    const QuadPositions& p = Positions();
    for (int i = 0; i < kQuads; ++i) {
        V24* v = static_cast<V24*>(Batch_AllocVertices(D3DPT_TRIANGLELIST, page, 24, 6));
        const float x0 = p.x[i], y0 = p.y[i], x1 = x0 + 32, y1 = y0 + 32;
        v[0] = {x0, y0, 0, 0xFFFFFFFFu, 0, 0};
        v[1] = {x1, y0, 0, 0xFFFFFFFFu, 1, 0};
        v[2] = {x0, y1, 0, 0xFFFFFFFFu, 0, 1};
        v[3] = {x1, y0, 0, 0xFFFFFFFFu, 1, 0};
        v[4] = {x1, y1, 0, 0xFFFFFFFFu, 1, 1};
        v[5] = {x0, y1, 0, 0xFFFFFFFFu, 0, 1};
    }
}

void RunFrames(benchmark::State& state, bool clearLog)
{
    SD3DTexture* page = MakePage();
    Graphics_SetTextureFiltering(false);
    int64_t drawCalls = 0, frames = 0;
    for (auto _ : state) {
        Graphics_StartFrame();
        Graphics_ClearTarget(0xFF202020u, 1.0f, 0, 1);
        g_BatchDrawCalls = 0;
        DrawQuads(page);
        Batch_Flush();
        drawCalls += g_BatchDrawCalls;
        ++frames;
        Graphics_EndFrame(true);
        if (clearLog) D3D9Rec_Log().clear();
    }
    state.counters["draw_calls_per_frame"] = frames ? static_cast<double>(drawCalls) / static_cast<double>(frames) : 0.0;
    state.counters["quads_per_frame"] = kQuads;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void RunOn(benchmark::State& state, EPortD3D9Backend backend, bool clearLog)
{
    HWND window = nullptr;
    if (!BenchDevice_Open(state, backend, kWidth, kHeight, &window)) return;
    RunFrames(state, clearLog);
    BenchDevice_Close(window);
}

void BM_Quads_BatchOnly_Recording(benchmark::State& state) { RunOn(state, PORT_D3D9_RECORDING, true); }
void BM_Quads_NullGLSink(benchmark::State& state) { RunOn(state, PORT_D3D9_NULL_GL, false); }
void BM_Quads_SoftwareRasteriser(benchmark::State& state) { RunOn(state, PORT_D3D9_OPENGL, false); }

} // namespace

BENCHMARK(BM_Quads_BatchOnly_Recording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Quads_NullGLSink)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Quads_SoftwareRasteriser)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return BenchDevice_Main(argc, argv); }
