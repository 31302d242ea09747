// Particle systems of 10,000 and 50,000 live particles (a stream keeps the
// count steady; gravity, speed and direction wiggles, three colours over the
// life): one update, building the vertex batch on the recording device with
// one shape and with two shapes alternating, and a whole frame at 10,000 on
// the software rasteriser. Beside them, the floor: a bare loop over
// contiguous records doing the same motion.
#include "BenchDevice.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "Files/Base/Common.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Particle/Particle_Class.h"
#include "Files/Particle/Particle_Main.h"
#include "Port/D3D9/D3D9_Recording.h"
#include "Port/D3D9/D3D9_Test.h"

namespace {

constexpr int kLife = 200;
constexpr int kWidth = 1024, kHeight = 768;

// A system of `count` particles at every age of their life, with a stream
// that replaces the ones dying each step. With `twoShapes` every other
// particle has the other shape.
int32_t MakeSystem(int count, bool twoShapes)
{
    Particles_ClearAll();
    Random_SetSeed(99);
    int32_t types[2];
    for (int k = 0; k < 2; ++k) {
        const int32_t t = ParticleType_Create();
        ParticleType_SetShape(t, k == 0 ? 1 : 6);
        ParticleType_SetSize(t, 0.2f, 0.4f, 0, 0.05f);
        ParticleType_SetSpeed(t, 1, 3, 0, 0.5f);
        ParticleType_SetDirection(t, 0, 360, 0, 15);
        ParticleType_SetGravity(t, 0.05f, 270);
        ParticleType_SetColour3(t, 0x0000FF, 0x00FF00, 0xFF0000);
        ParticleType_SetAlpha3(t, 1, 0.8f, 0);
        ParticleType_SetLife(t, kLife, kLife);
        types[k] = t;
    }
    const int32_t ps = ParticleSystem_Create();
    for (int i = 0; i < count; ++i) {
        ParticleSystem_CreateParticles(ps, 512, 384, types[twoShapes ? (i & 1) : 0], 1);
        ParticleSystem_Get(ps)->particles.back().age = kLife - 1 - (i * kLife) / count;
    }
    const int32_t e = ParticleEmitter_Create(ps);
    ParticleEmitter_SetRegion(ps, e, 500, 524, 370, 400, 1, 0);
    ParticleEmitter_SetStream(ps, e, types[0], count / kLife);
    return ps;
}

void BM_ParticleUpdate(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const int32_t ps = MakeSystem(count, false);
    int64_t particles = 0;
    for (auto _ : state) {
        particles += ParticleSystem_ParticleCount(ps);
        ParticleSystem_Update(ps);
    }
    state.counters["ns_per_particle"] =
        benchmark::Counter(static_cast<double>(particles) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["live"] = static_cast<double>(ParticleSystem_ParticleCount(ps));
    Particles_ClearAll();
}

bool OpenDevice(benchmark::State& state, EPortD3D9Backend backend, HWND* window)
{
    if (!BenchDevice_Open(state, backend, kWidth, kHeight, window)) return false;
    Particle_SetShapeImageTable(g_ParticleImageBlock);
    Particle_CreateShapeTextures();
    return true;
}

void CloseDevice(HWND window)
{
    Particles_Shutdown();
    BenchDevice_Close(window);
}

void BM_ParticleBatch(benchmark::State& state)
{
    HWND window = nullptr;
    if (!OpenDevice(state, PORT_D3D9_RECORDING, &window)) return;
    const int count = static_cast<int>(state.range(0));
    const int32_t ps = MakeSystem(count, state.range(1) != 0);
    int64_t particles = 0, drawCalls = 0, frames = 0;
    for (auto _ : state) {
        Graphics_StartFrame();
        g_BatchDrawCalls = 0;
        ParticleSystem_Draw(ps);
        Batch_Flush();
        drawCalls += g_BatchDrawCalls;
        particles += ParticleSystem_ParticleCount(ps);
        ++frames;
        Graphics_EndFrame(true);
        D3D9Rec_Log().clear();
    }
    state.counters["ns_per_particle"] =
        benchmark::Counter(static_cast<double>(particles) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["draw_calls_per_frame"] = frames ? static_cast<double>(drawCalls) / static_cast<double>(frames) : 0;
    CloseDevice(window);
}

void BM_ParticleFrame_SoftwareRasteriser(benchmark::State& state)
{
    HWND window = nullptr;
    if (!OpenDevice(state, PORT_D3D9_OPENGL, &window)) return;
    const int32_t ps = MakeSystem(static_cast<int>(state.range(0)), false);
    int64_t frames = 0;
    for (auto _ : state) {
        Graphics_StartFrame();
        Graphics_ClearTarget(0xFF000000u, 1.0f, 0, 1);
        ParticleSystem_Update(ps);
        ParticleSystem_Draw(ps);
        Graphics_EndFrame(true);
        ++frames;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    CloseDevice(window);
}

// The floor: the same motion, size, colour and alpha over plain arrays, with
// nothing spawned or removed.
void BM_BareLoopFloor(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    struct Rec {
        float x, y, speed, direction, size, alpha;
        int32_t age, life, phase;
        uint32_t colour;
    };
    std::vector<Rec> recs(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        recs[static_cast<size_t>(i)] = Rec{512, 384, 2, static_cast<float>(i % 360), 0.3f, 1, i % kLife, kLife, i * 7, 0};
    constexpr double kRad = 3.141592653589793 / 180.0;
    auto tri = [](int k, int q) {
        float t = static_cast<float>(k) / static_cast<float>(q);
        if (t > 2) t = 4 - t;
        return t - 1;
    };
    for (auto _ : state) {
        for (Rec& r : recs) {
            r.age = (r.age + 1) % r.life;
            const double d = r.direction * kRad, gd = 270 * kRad;
            const double vx = r.speed * std::cos(d) + 0.05 * std::cos(gd);
            const double vy = -r.speed * std::sin(d) - 0.05 * std::sin(gd);
            r.direction = static_cast<float>(std::fmod(std::atan2(-vy, vx) / kRad + 360.0, 360.0));
            r.speed = static_cast<float>(std::sqrt(vx * vx + vy * vy));
            const double dw = (r.direction + 15 * tri((r.age + 3 * r.phase) % 24, 6)) * kRad;
            const double sw = r.speed + 0.5 * tri((r.age + 4 * r.phase) % 20, 5);
            r.x = static_cast<float>(r.x + std::cos(dw) * sw);
            r.y = static_cast<float>(r.y - std::sin(dw) * sw);
            const float t = 2.0f * static_cast<float>(r.age) / static_cast<float>(r.life);
            r.colour = t < 1 ? Colour_Merge(0x0000FF, 0x00FF00, t) : Colour_Merge(0x00FF00, 0xFF0000, t - 1);
            r.alpha = t < 1 ? (1 - t) + t * 0.8f : (2 - t) * 0.8f;
        }
        benchmark::DoNotOptimize(recs.data());
    }
    state.counters["ns_per_particle"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ParticleUpdate)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLoopFloor)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleBatch)->Args({10000, 0})->Args({10000, 1})->Args({50000, 0})->Args({50000, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleFrame_SoftwareRasteriser)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return BenchDevice_Main(argc, argv); }
