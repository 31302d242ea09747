// 10,000 instances of an object whose only event is an (empty) step event,
// each moving by its speed: the step stage of one frame (DoAStep with drawing
// off: the update pass, every event pass, motion, settling and removal), its
// motion stage alone, and creating and destroying 10,000 instances
// (instance_create and instance_destroy with the frame's removal pass).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Event_Class.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr int kInstances = 10000;
// Instance variables of a compiled game: slots, as the game's objects use.
constexpr int kSlots = 16;

ScriptValue* BenchStep(CObjectInstance*, CObjectInstance*, ScriptValue* result, int, ScriptValue**)
{
    return result;
}

const SCompiledCodeEntry kBenchStepEntry = {"qvx_Object_obj_bench_Step_0", BenchStep};

// An object with a 4-frame 16x16 sprite and one step event (the event lists
// rebuilt) and a running room; instances have 16 variable slots.
struct BenchWorld {
    CGameRoom room;
    int32_t object = -1;

    BenchWorld()
    {
        g_InstanceSlotCount = kSlots;
        const int32_t sprite = Sprite_CreateEmpty();
        CSprite* s = Sprite_ByIndex(sprite);
        s->width = s->height = 16;
        s->bboxRight = s->bboxBottom = 15;
        s->xOrigin = s->yOrigin = 8;
        s->frameCount = 4;
        s->precise = false;

        object = Object_Add();
        CObjectDef* obj = Object_Find(object);
        obj->sprite = sprite;
        SObjectEventSlots& step = obj->events[EVENT_STEP];
        step.events = static_cast<CEvent**>(MEM_ALLOC_CLEAR(sizeof(CEvent*)));
        step.count = 1;
        auto* ev = new CEvent();
        ev->text = "";
        ev->code = new CCode("", false);
        ev->code->compiledEntry = &kBenchStepEntry;
        step.events[0] = ev;
        Object_RebuildEventLists();

        room.speed = 60;
        RunGlobal_SetCurrentRoom(&room);
        g_NewRoom = ROOM_NONE;
        g_GameRunning = 1;
        DrawEventsEnabled = 0;
    }
    ~BenchWorld()
    {
        room.DestroyActiveInstances();
        room.DestroyInactiveInstances();
        RunGlobal_SetCurrentRoom(nullptr);
        Object_FreeAll();
        Sprite_FreeAll();
        g_InstanceSlotCount = 0;
    }

    void Populate()
    {
        for (int i = 0; i < kInstances; ++i) {
            const float x = static_cast<float>(i % 640);
            const float y = static_cast<float>(i / 640);
            CObjectInstance* inst = Command_CreateInstance(object, x, y);
            inst->SetDirection(static_cast<float>(i % 360));
            inst->SetSpeed(1.5f);
        }
    }
};

void BM_StepStage(benchmark::State& state)
{
    BenchWorld world;
    world.Populate();
    for (auto _ : state) DoAStep();
    state.counters["instances"] = kInstances;
    state.counters["ns_per_instance"] =
        benchmark::Counter(static_cast<double>(kInstances), benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepStage)->Unit(benchmark::kMicrosecond);

void BM_MotionStage(benchmark::State& state)
{
    BenchWorld world;
    world.Populate();
    for (auto _ : state) HandleInstanceMovement(false);
    state.counters["instances"] = kInstances;
}
BENCHMARK(BM_MotionStage)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroy(benchmark::State& state)
{
    BenchWorld world;
    for (auto _ : state) {
        world.Populate();
        for (CObjectInstance* inst = world.room.activeInstances.first; inst != nullptr; inst = inst->next)
            Command_DestroyInstance(inst);
        world.room.RemoveMarkedInstances();
        UpdateActiveLists();
    }
    state.counters["instances"] = kInstances;
    // The record, and the slot block with the memory manager's 16-byte header.
    state.counters["bytes_per_instance"] =
        static_cast<double>(sizeof(CObjectInstance) + 16 + kSlots * sizeof(ScriptValue));
}
BENCHMARK(BM_CreateAndDestroy)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
