// Physics: N boxes settling in a walled room (0.1 metres per pixel, room
// and update speed 60, 10 iterations) for 600 frames, measured per world
// step (mean and worst), with the boxes' collision events raised (a pair
// table of box/box and box/wall) or with none (objects without collision
// events have no category, so nothing touches and the boxes fall freely),
// beside a bare library world of the same bodies stepped the same way; and
// 10,000 particles poured into the same room.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_List.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/Physics_Internal.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"

namespace {

constexpr int kFrames = 600;
constexpr float kBoxHalf = 0.4f;   // metres

// Column-wise start positions (metres) inside a room 100 m wide.
b2Vec2 BoxPosition(int i)
{
    const int perRow = 100;
    return b2Vec2(2.0f + static_cast<float>(i % perRow) * 0.95f, 90.0f - static_cast<float>(i / perRow) * 0.95f);
}

void Report(benchmark::State& state, const std::vector<double>& ms)
{
    double total = 0;
    for (double m : ms) total += m;
    state.counters["mean_ms"] = total / static_cast<double>(ms.size());
    state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
}

// A box body of an instance of the object at a place in metres.
void PlaceBox(CRoomPhysicsWorld* world, int32_t object, b2Vec2 at, float hw, float hh, float density,
              std::vector<CObjectInstance*>* all)
{
    auto* inst = new CObjectInstance(at.x * 10.0f, at.y * 10.0f, 100001 + static_cast<int32_t>(all->size()), object,
                                     false);
    CFixtureTemplate t(0);
    t.SetBoxShape(hw, hh);
    t.def.density = density;
    PhysicsWorld_Bind(world, &t, inst, 0, 0);
    all->push_back(inst);
}

// The floor and the two side walls of a room 100 metres wide and high.
void PlaceWalls(CRoomPhysicsWorld* world, int32_t object, std::vector<CObjectInstance*>* all)
{
    PlaceBox(world, object, b2Vec2(50, 100), 50, 1, 0, all);
    PlaceBox(world, object, b2Vec2(0, 50), 1, 50, 0, all);
    PlaceBox(world, object, b2Vec2(100, 50), 1, 50, 0, all);
}

std::vector<double> TimeSteps(CRoomPhysicsWorld* world)
{
    std::vector<double> ms;
    for (int f = 0; f < kFrames; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        world->Step(60, false);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return ms;
}

void BM_RoomWorld(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool events = state.range(1) != 0;
    for (auto _ : state) {
        CGameRoom room;
        room.speed = 60;
        RunGlobal_SetCurrentRoom(&room);
        CObjectDef* box = Object_Find(Object_Add());
        CObjectDef* wall = Object_Find(Object_Add());
        SCollisionPair pairs[2] = {{box->index, box->index, box, box}, {box->index, wall->index, box, wall}};
        const SCollisionPairList saved = g_CollisionPairs;
        g_CollisionPairs.items = pairs;
        g_CollisionPairs.count = events ? 2 : 0;
        auto* world = new CRoomPhysicsWorld(0.1f, 60);
        room.physicsWorld = world;
        std::vector<CObjectInstance*> all;
        PlaceWalls(world, wall->index, &all);
        for (int i = 0; i < n; ++i) PlaceBox(world, box->index, BoxPosition(i), kBoxHalf, kBoxHalf, 1, &all);
        Report(state, TimeSteps(world));
        room.physicsWorld = nullptr;
        delete world;
        for (CObjectInstance* inst : all) delete inst;
        g_CollisionPairs = saved;
        RunGlobal_SetCurrentRoom(nullptr);
        Object_Delete(wall->index);
        Object_Delete(box->index);
    }
}

void BM_BareWorld(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        b2World world(b2Vec2(0, 10));
        const auto place = [&](b2Vec2 at, float hw, float hh, float density) {
            b2BodyDef bd;
            bd.type = density > 0 ? b2_dynamicBody : b2_staticBody;
            bd.position = at;
            b2PolygonShape shape;
            shape.SetAsBox(hw, hh);
            world.CreateBody(&bd)->CreateFixture(&shape, density);
        };
        place(b2Vec2(50, 100), 50, 1, 0);
        place(b2Vec2(0, 50), 1, 50, 0);
        place(b2Vec2(100, 50), 1, 50, 0);
        for (int i = 0; i < n; ++i) place(BoxPosition(i), kBoxHalf, kBoxHalf, 1);
        std::vector<double> ms;
        for (int f = 0; f < kFrames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            world.Step(1.0f / 60.0f, 10, 10);
            world.ClearForces();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        Report(state, ms);
    }
}

// 10,000 particles of radius 0.25 metres, a block of 100 x 100 half a metre
// apart, poured into the walled room and stepped like the boxes.
void BM_Particles(benchmark::State& state)
{
    for (auto _ : state) {
        CGameRoom room;
        room.speed = 60;
        RunGlobal_SetCurrentRoom(&room);
        CObjectDef* wall = Object_Find(Object_Add());
        auto* world = new CRoomPhysicsWorld(0.1f, 60);
        room.physicsWorld = world;
        std::vector<CObjectInstance*> all;
        PlaceWalls(world, wall->index, &all);
        world->state->particles.radius = 0.25f;
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j)
                world->CreateParticle(0, 250.0f + 5.0f * i, 440.0f + 5.0f * j, 0, 0, 0xFF0000, 1, 0);
        Report(state, TimeSteps(world));
        state.counters["particles"] = world->ParticleCount();
        room.physicsWorld = nullptr;
        delete world;
        for (CObjectInstance* inst : all) delete inst;
        RunGlobal_SetCurrentRoom(nullptr);
        Object_Delete(wall->index);
    }
}

}  // namespace

BENCHMARK(BM_RoomWorld)->ArgsProduct({{1000, 5000}, {1, 0}})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWorld)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Particles)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
