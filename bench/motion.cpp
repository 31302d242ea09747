// Motion planning and collision: mp_grid_path on a 200x200 grid with 30% of
// the cells forbidden, from one corner to the other, with and without
// diagonals; long routes (a corridor of n cells, an open 1000x1000 grid, and
// the linear and potential path builders over n pixels in steps of 1), whose
// cost shows how building a path grows with its number of points;
// place_meeting and collision_rectangle against 2,000 instances.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "Files/Code/Code_Runtime.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Path/Path_Class.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Run/Run_Motion.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

constexpr int32_t kGridSize = 200;
constexpr int32_t kCell = 16;
constexpr int kInstances = 2000;

// A 200x200 grid with 30% of its cells forbidden at random (fixed seed), the
// two corner cells kept free and a route between them guaranteed.
struct GridWorld {
    int32_t grid = -1;
    int32_t path = -1;

    GridWorld()
    {
        grid = MPGrid_Create(0, 0, kGridSize, kGridSize, kCell, kCell);
        path = MotionPath_Add();
        CGrid* g = MPGrid_Get(grid);
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> percent(0, 99);
        for (;;) {
            g->ClearAll();
            for (int32_t i = 0; i < kGridSize; ++i)
                for (int32_t j = 0; j < kGridSize; ++j)
                    if (percent(random) < 30) g->AddCell(i, j);
            g->ClearCell(0, 0);
            g->ClearCell(kGridSize - 1, kGridSize - 1);
            if (g->FindPath(path, 8, 8, kGridSize * kCell - 8, kGridSize * kCell - 8, false)) break;
        }
    }
    ~GridWorld()
    {
        MPGrid_FreeAll();
        MotionPath_FreeAll();
    }
};

void BM_GridPath(benchmark::State& state)
{
    GridWorld world;
    CGrid* g = MPGrid_Get(world.grid);
    const bool diagonal = state.range(0) != 0;
    for (auto _ : state) {
        const bool found =
            g->FindPath(world.path, 8, 8, kGridSize * kCell - 8, kGridSize * kCell - 8, diagonal);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_GridPath)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A corridor of n free cells (n columns, one row), walked from end to end:
// the route has n points.
void BM_GridCorridor(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    const int32_t grid = MPGrid_Create(0, 0, n, 1, kCell, kCell);
    const int32_t path = MotionPath_Add();
    CGrid* g = MPGrid_Get(grid);
    for (auto _ : state) {
        const bool found = g->FindPath(path, 8, 8, n * kCell - 8, 8, false);
        benchmark::DoNotOptimize(found);
    }
    state.counters["points"] = MotionPath_ByIndex(path)->GetPointCount();
    MPGrid_FreeAll();
    MotionPath_FreeAll();
}
BENCHMARK(BM_GridCorridor)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// An open 1000x1000 grid from one corner to the other without diagonals: the
// search visits every cell and the route has 1,999 points.
void BM_GridOpen1000(benchmark::State& state)
{
    constexpr int32_t kSide = 1000;
    const int32_t grid = MPGrid_Create(0, 0, kSide, kSide, kCell, kCell);
    const int32_t path = MotionPath_Add();
    CGrid* g = MPGrid_Get(grid);
    for (auto _ : state) {
        const bool found = g->FindPath(path, 8, 8, kSide * kCell - 8, kSide * kCell - 8, false);
        benchmark::DoNotOptimize(found);
    }
    state.counters["points"] = MotionPath_ByIndex(path)->GetPointCount();
    MPGrid_FreeAll();
    MotionPath_FreeAll();
}
BENCHMARK(BM_GridOpen1000)->Unit(benchmark::kMicrosecond);

// A mover alone in an empty room, for the path builders.
struct PlannerWorld {
    CGameRoom room;
    CObjectInstance* mover = nullptr;
    int32_t path = -1;

    PlannerWorld()
    {
        g_InstanceSlotCount = 0;
        const int32_t object = Object_Add();
        room.width = room.height = 100000;
        RunGlobal_SetCurrentRoom(&room);
        mover = room.CreateInstanceAt(0.0f, 0.0f, object);
        path = MotionPath_Add();
    }
    ~PlannerWorld()
    {
        room.DestroyActiveInstances();
        room.DestroyInactiveInstances();
        RunGlobal_SetCurrentRoom(nullptr);
        Object_FreeAll();
        MotionPath_FreeAll();
    }
};

// MP_LinearPath over n pixels in steps of 1: n + 1 points.
void BM_LinearPath(benchmark::State& state)
{
    PlannerWorld world;
    const float goal = static_cast<float>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(MP_LinearPath(world.mover, world.path, goal, 0.0f, 1.0f, TARGET_ALL, false));
    state.counters["points"] = MotionPath_ByIndex(world.path)->GetPointCount();
}
BENCHMARK(BM_LinearPath)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// MP_PotentialPath over n pixels in steps of 1 (factor 2): n + 1 points, and
// the path's length is read after every point.
void BM_PotentialPath(benchmark::State& state)
{
    PlannerWorld world;
    const float goal = static_cast<float>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            MP_PotentialPath(world.mover, world.path, goal, 0.0f, 1.0f, 2.0f, TARGET_ALL, false));
    state.counters["points"] = MotionPath_ByIndex(world.path)->GetPointCount();
}
BENCHMARK(BM_PotentialPath)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// 2,000 16x16 instances spread over a 3200x3200 room, plus a mover.
struct CollisionWorld {
    CGameRoom room;
    CObjectInstance* mover = nullptr;

    CollisionWorld()
    {
        g_InstanceSlotCount = 0;
        const int32_t sprite = Sprite_CreateEmpty();
        CSprite* s = Sprite_ByIndex(sprite);
        s->width = s->height = 16;
        s->bboxRight = s->bboxBottom = 15;
        s->frameCount = 1;
        s->precise = false;
        const int32_t object = Object_Add();
        Object_Find(object)->sprite = sprite;
        room.width = room.height = 3200;
        RunGlobal_SetCurrentRoom(&room);
        std::mt19937 random(777);
        std::uniform_real_distribution<float> place(0.0f, 3184.0f);
        for (int i = 0; i < kInstances; ++i) {
            CObjectInstance* inst = room.CreateInstanceAt(place(random), place(random), object);
            inst->solid = 1;
        }
        mover = room.CreateInstanceAt(-100, -100, object);
    }
    ~CollisionWorld()
    {
        room.DestroyActiveInstances();
        room.DestroyInactiveInstances();
        RunGlobal_SetCurrentRoom(nullptr);
        Object_FreeAll();
        Sprite_FreeAll();
    }
};

void BM_PlaceMeeting(benchmark::State& state)
{
    CollisionWorld world;
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Command_PlaceMeeting(world.mover, TARGET_ALL, x, 1600.0f));
        x = x >= 3000.0f ? 0.0f : x + 7.0f;
    }
}
BENCHMARK(BM_PlaceMeeting)->Unit(benchmark::kMicrosecond);

void BM_PlaceFree(benchmark::State& state)
{
    CollisionWorld world;
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Command_PlaceFree(world.mover, x, 1600.0f));
        x = x >= 3000.0f ? 0.0f : x + 7.0f;
    }
}
BENCHMARK(BM_PlaceFree)->Unit(benchmark::kMicrosecond);

void BM_CollisionRectangle(benchmark::State& state)
{
    CollisionWorld world;
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Command_CollisionRectangle(world.mover, x, 1600.0f, x + 20.0f, 1620.0f, TARGET_ALL, false, true));
        x = x >= 3000.0f ? 0.0f : x + 7.0f;
    }
}
BENCHMARK(BM_CollisionRectangle)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
