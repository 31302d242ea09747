#include "Files/Run/Run_Frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Files/Code/Code_Runtime.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Debug/Debug_Profiler.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Graphics/Graphics_WindowOps.h"
#include "Files/IO/IO_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Particle/Particle_Class.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Start.h"
#include "Files/Run/Instance_Step.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Win32/CommandLine.h"
#include "Win32/Loomcraft.h"
#include "Win32/Window_Main.h"
#include "support/DebugConsoleLog.h"
#include "support/InstanceTestUtil.h"
#include "support/WindowTestUtil.h"

namespace runframe_test {

// The frame loop runs on a clock the test moves: a sleep moves it by the
// time slept, and "work" during the graphics frame start moves it further.
int64_t g_FrameTestNow = 0;
int64_t g_FrameTestWork = 0;
int32_t g_FrameTestRoomChange = ROOM_NONE;   // asked for at the graphics frame start
std::vector<int64_t> g_FrameTestSleeps;

int64_t FrameTest_Clock()
{
    return g_FrameTestNow;
}

void FrameTest_Sleep(int64_t microseconds)
{
    SeamLog_Record("sleep");
    g_FrameTestSleeps.push_back(microseconds);
    g_FrameTestNow += microseconds;
}

bool FrameTest_StartFrame()
{
    SeamLog_Record("Graphics_StartFrame");
    g_FrameTestNow += g_FrameTestWork;
    if (g_FrameTestRoomChange != ROOM_NONE) g_NewRoom = g_FrameTestRoomChange;
    return true;
}

void FrameTest_DrawFrame()
{
    SeamLog_Record("Graphics_DrawFrame");
}

bool FrameTest_EndFrame(bool present)
{
    SeamLog_Record(present ? "Graphics_EndFrame(present)" : "Graphics_EndFrame");
    return true;
}

class RunFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Saved{g_GameRunning,         g_NewRoom,         g_CurrentRoom,       g_StepCounter,
                      g_WaitingForDebugger,  DrawEventsEnabled, g_PendingDisplayCountdown,
                      g_PauseWhenInactive,   g_MainWindow,      g_WindowFocus,       g_RoomSpeedSync,
                      g_EventStamp,          score,             lives,               cursor_sprite,
                      transition_kind,       g_DebugStartupWait, g_ProfileDumpFile};
        static const SFrameServices kServices = {FrameTest_Clock, FrameTest_Sleep, FrameTest_StartFrame,
                                                 FrameTest_DrawFrame, FrameTest_EndFrame};
        Frame_SetServices(&kServices);
        g_FrameTestNow = 1000000;
        g_FrameTestWork = 0;
        g_FrameTestRoomChange = ROOM_NONE;
        g_FrameTestSleeps.clear();
        room.speed = 30;
        // The room lives in the fixture: as a persistent room it is kept, not
        // deleted, when a frame carries out a room change.
        room.persistent = true;
        RunGlobal_SetCurrentRoom(&room);
        g_GameRunning = 1;
        g_NewRoom = ROOM_NONE;
        g_WaitingForDebugger = 0;
        DrawEventsEnabled = 1;
        g_PendingDisplayCountdown = 0;
        g_PauseWhenInactive = false;
        g_RoomSpeedSync = 1;
        ClearPendingInstanceLists();
        g_PendingActivations.count = 0;
        // A quit message or player run another test left would stop the game.
        WindowTest_DiscardMessages();
        Runner_RequestPlayerRun(nullptr, nullptr, nullptr);
        EnterMainLoop();
        SeamLog_Clear();
    }

    void TearDown() override
    {
        Instance_DestroyAllSimple();
        ClearPendingInstanceLists();
        g_PendingActivations.count = 0;
        // Frees the rooms that room changes and game starts made.
        EndGame();
        Frame_SetServices(nullptr);
        g_GameRunning = saved.running;
        g_NewRoom = saved.newRoom;
        RunGlobal_SetCurrentRoom(saved.room);
        g_StepCounter = saved.steps;
        g_WaitingForDebugger = saved.waiting;
        DrawEventsEnabled = saved.draw;
        g_PendingDisplayCountdown = saved.countdown;
        g_PauseWhenInactive = saved.pause;
        g_MainWindow = saved.window;
        g_WindowFocus = saved.focus;
        g_RoomSpeedSync = saved.sync;
        g_EventStamp = saved.stamp;
        score = saved.score;
        lives = saved.lives;
        cursor_sprite = saved.cursor;
        transition_kind = saved.transition;
        g_DebugStartupWait = saved.debugWait;
        g_ProfileDumpFile = saved.profileFile;
        SeamLog_Clear();
    }

    static std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        for (int i = 0; i < SeamLog_Count(); ++i) calls.emplace_back(SeamLog_Get(i)->name);
        return calls;
    }

    CGameRoom room;

    struct Saved {
        uint8_t running;
        int32_t newRoom;
        CGameRoom* room;
        int32_t steps;
        uint8_t waiting, draw;
        int32_t countdown;
        bool pause;
        PortWindow* window;
        uint8_t focus, sync;
        int64_t stamp;
        int32_t score, lives, cursor, transition;
        bool debugWait;
        char* profileFile;
    } saved{};
};

// ---- Pacing -----------------------------------------------------------------------------

TEST(FrameSleepTest, TheSleepIsTheRestOfTheFramePeriod)
{
    struct Case {
        int32_t speed;
        int64_t elapsed;
        int64_t sleep;
    };
    const Case cases[] = {
        {30, 10000, 23333},      // 33,333.3 - 10,000
        {60, 0, 16666},
        {30, 40000, 0},          // work longer than the period: no sleep, no catching up
        {1, 0, 1000000},
        {1, -5000000, 1000000},  // never longer than a second
        {0, 0, 1000000},         // a speed below 1 counts as 1
        {1000000, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.elapsed);
        EXPECT_EQ(Frame_SleepFor(c.speed, c.elapsed), c.sleep);
    }
}

TEST_F(RunFrameTest, RoomSpeed30With10MillisecondsOfWorkSleeps23333Microseconds)
{
    g_FrameTestNow += 10000;   // the work since the frame's due time
    EXPECT_EQ(RunFrame(), 30);
    ASSERT_EQ(g_FrameTestSleeps.size(), 1u);
    EXPECT_EQ(g_FrameTestSleeps[0], 23333);
    EXPECT_EQ(g_FrameDueTime, 1000000 + 10000 + 23333);
}

TEST_F(RunFrameTest, ARoomSpeedBelowOneIsRepairedToOneInTheRoom)
{
    for (int32_t speed : {0, -7}) {
        room.speed = speed;
        g_FrameTestSleeps.clear();
        g_FrameDueTime = g_FrameTestNow;
        EXPECT_EQ(RunFrame(), 1);
        EXPECT_EQ(room.speed, 1);
        ASSERT_EQ(g_FrameTestSleeps.size(), 1u);
        EXPECT_EQ(g_FrameTestSleeps[0], 1000000);
    }
}

TEST_F(RunFrameTest, WithoutARoomFramesRunAt60)
{
    RunGlobal_SetCurrentRoom(nullptr);
    EXPECT_EQ(RunFrame(), 60);
    ASSERT_EQ(g_FrameTestSleeps.size(), 1u);
    EXPECT_EQ(g_FrameTestSleeps[0], 16666);
}

TEST_F(RunFrameTest, FramesAreCountedPerWholeSecond)
{
    room.speed = 25;   // 40,000 microseconds a frame
    g_FrameTestNow = 0;
    EnterMainLoop();
    for (int frame = 1; frame <= 50; ++frame) {
        RunFrame();
        SeamLog_Clear();
        // The count of a second is taken when the due time enters the next.
        if (frame < 25) {
            EXPECT_EQ(fps, 0) << frame;
        } else if (frame < 50) {
            EXPECT_EQ(fps, 24) << frame;   // the first second lacked its frame at 0
        }
    }
    EXPECT_EQ(fps, 25);
}

TEST_F(RunFrameTest, WorkLongerThanTheFramePeriodLowersTheFrameRate)
{
    g_FrameTestWork = 50000;   // 50 ms a frame at speed 30
    for (int frame = 0; frame < 100; ++frame) {
        RunFrame();
        SeamLog_Clear();
    }
    EXPECT_EQ(fps, 20);
    // Only the first frame, before any work, sleeps.
    for (size_t i = 1; i < g_FrameTestSleeps.size(); ++i) EXPECT_EQ(g_FrameTestSleeps[i], 0) << i;
}

TEST_F(RunFrameTest, AClockThatWentBackRestartsTheDueTime)
{
    g_FrameTestNow = 400000;   // before the due time of 1,000,000
    RunFrame();
    ASSERT_EQ(g_FrameTestSleeps.size(), 1u);
    EXPECT_EQ(g_FrameTestSleeps[0], 33333);
    EXPECT_EQ(g_FrameDueTime, 400000 + 33333);
}

TEST_F(RunFrameTest, WithoutPacingNoSleepHappens)
{
    g_RoomSpeedSync = 0;
    const int32_t steps = g_StepCounter;
    RunFrame();
    EXPECT_TRUE(g_FrameTestSleeps.empty());
    EXPECT_EQ(g_StepCounter, steps + 1);   // the step ran
}

// ---- The order of a frame ------------------------------------------------------------------

// A visible virtual key, so that the drawing of the virtual keys after the
// step shows in the order of the stages. The input update shows as its
// gamepad poll.
void RunFrameTest_ShowVirtualKey()
{
    IO_Reset();
    IO_Init();
    SVirtualKey* key = IO_AllocVirtualKey();
    ASSERT_NE(key, nullptr);
    key->flags = VIRTUAL_KEY_IN_USE | VIRTUAL_KEY_VISIBLE;
}

TEST_F(RunFrameTest, OneFrameRunsItsStagesInTheirOrder)
{
    RunFrameTest_ShowVirtualKey();
    // Both run a time line and follow a path.
    for (CObjectInstance* inst : {Instance_CreateSimple(100001, 0), Instance_CreateSimple(100002, 0)}) {
        inst->timeline_running = 1;
        inst->timeline_index = 0;
        inst->path_index = 0;
    }
    // A particle system that updates itself ages its particle in the step.
    const int32_t system = ParticleSystem_Create();
    ParticleSystem_CreateParticles(system, 0, 0, ParticleType_Create(), 1);
    const int32_t steps = g_StepCounter;
    SeamLog_Clear();
    RunFrame();
    ASSERT_EQ(ParticleSystem_ParticleCount(system), 1);
    EXPECT_EQ(ParticleSystem_Get(system)->particles[0].age, 1);
    Particles_ClearAll();
    const std::vector<std::string> expected = {
        "sleep", "Graphics_StartFrame",
        // the step
        // (the event passes between these stages record nothing: their order
        // is followed through their events in Run_Event_test)
        "Graphics_DrawFrame",
        // after the step (and the virtual keys drawn)
        "Graphics_EndFrame(present)"};
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(g_StepCounter, steps + 1);
    IO_Reset();
}

TEST_F(RunFrameTest, TimeLinesRunOnlyWhenAnInstanceRunsOneAndDrawingCanBeOff)
{
    Instance_CreateSimple(100001, 0);
    DrawEventsEnabled = 0;
    room.backgrounds[0]->hspeed = 3.0f;
    RunFrame();
    EXPECT_EQ(SeamLog_CountOf("HandleTimelines"), 0);
    EXPECT_EQ(SeamLog_CountOf("Graphics_DrawFrame"), 0);
    EXPECT_EQ(SeamLog_CountOf("Graphics_EndFrame"), 1);   // drawn nothing, presents nothing
    EXPECT_EQ(room.backgrounds[0]->x, 3.0f);             // the backgrounds scrolled
}

TEST_F(RunFrameTest, ARoomChangeEndsTheStepAtTheNextStageAndIsCarriedOutAtTheEndOfTheFrame)
{
    RunFrameTest_ShowVirtualKey();
    SeamLog_Clear();
    const int32_t steps = g_StepCounter;
    const int32_t roomIndex = g_CurrentRoomIndex;
    g_FrameTestRoomChange = 3;
    // The room start clears the effects.
    Effect_Create(true, 0, 10, 10, 0, 0xFFFFFF);
    RunFrame();
    IO_Reset();
    const std::vector<std::string> expected = {
        "sleep", "Graphics_StartFrame",
        // no further stage after begin step, no drawing, no scrolling
        "Graphics_EndFrame"};
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(ParticleSystem_ParticleCount(g_EffectSystemBelow), 0);
    Particles_ClearAll();
    EXPECT_EQ(g_StepCounter, steps);
    EXPECT_EQ(g_NewRoom, ROOM_NONE);
    EXPECT_EQ(g_GameRunning, 1);
    EXPECT_EQ(g_CurrentRoomIndex, 3);
    EXPECT_NE(g_CurrentRoom, &room);
    g_CurrentRoomIndex = roomIndex;
}

TEST_F(RunFrameTest, EndAndRestartCodesAreCarriedOutAtTheEndOfTheFrame)
{
    for (int32_t code : {ROOM_END_GAME, ROOM_END_AFTER_ERROR}) {
        SCOPED_TRACE(code);
        g_GameRunning = 1;
        g_FrameTestRoomChange = code;
        SeamLog_Clear();
        EXPECT_EQ(RunFrame(), 60);
        EXPECT_EQ(g_GameRunning, 0);
        EXPECT_EQ(SeamLog_CountOf("Graphics_EndFrame(present)"), 1);   // the last frame is shown
    }

    g_GameRunning = 1;
    g_FrameTestRoomChange = ROOM_RESTART_GAME;
    SeamLog_Clear();
    DebugConsoleLog log;
    RunFrame();
    // The game ends and starts again after the frame was shown.
    EXPECT_EQ(SeamLog_CountOf("Graphics_EndFrame(present)"), 1);
    EXPECT_TRUE(log.Has("StartGame()\n"));
    EXPECT_EQ(g_GameRunning, 1);
    EXPECT_EQ(g_NewRoom, ROOM_NONE);
}

TEST_F(RunFrameTest, APlayerRunRequestEndsTheGameAtTheEndOfTheFrame)
{
    Runner_RequestPlayerRun("other.win", nullptr, nullptr);
    EXPECT_TRUE(Runner_PlayerRunPending());
    RunFrame();
    Runner_RequestPlayerRun(nullptr, nullptr, nullptr);
    EXPECT_FALSE(Runner_PlayerRunPending());
    EXPECT_EQ(g_NewRoom, ROOM_END_AFTER_ERROR);
    EXPECT_EQ(g_GameRunning, 0);
}

TEST_F(RunFrameTest, AStoppedLoopOnlyPacesItsLastFrame)
{
    g_GameRunning = 0;
    EXPECT_EQ(RunFrame(), 60);
    EXPECT_EQ(Calls(), std::vector<std::string>{"sleep"});
}

TEST_F(RunFrameTest, WhileWaitingForTheDebuggerFramesKeepTheirPacingOnly)
{
    g_WaitingForDebugger = 1;
    g_NewRoom = 2;
    RunFrame();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"sleep"}));
    EXPECT_EQ(g_NewRoom, 2);   // not carried out
}

TEST_F(RunFrameTest, APendingDisplayChangeCountsDownOneFrameAtATime)
{
    g_PendingDisplayCountdown = 3;
    RunFrame();
    EXPECT_EQ(g_PendingDisplayCountdown, 2);
    RunFrame();
    EXPECT_EQ(g_PendingDisplayCountdown, 1);
    RunFrame();   // the device is restored now
    EXPECT_EQ(g_PendingDisplayCountdown, 0);
    RunFrame();
    EXPECT_EQ(g_PendingDisplayCountdown, 0);
}

TEST_F(RunFrameTest, AWindowSizeSetByTheGameIsCarriedOutOnTheTenthFrame)
{
    const int32_t savedSize[4] = {g_WindowClientWidth, g_WindowClientHeight, g_PendingWindowWidth,
                                  g_PendingWindowHeight};
    g_MainWindow = nullptr;   // the kept client size answers
    g_WindowClientWidth = 640;
    g_WindowClientHeight = 480;
    Window_SetSize(800, 600);
    for (int frame = 1; frame <= 9; ++frame) {
        RunFrame();
        EXPECT_EQ(g_PendingDisplayCountdown, 10 - frame) << frame;
    }
    RunFrame();   // the device is restored in the new size now
    EXPECT_EQ(g_PendingDisplayCountdown, 0);
    g_WindowClientWidth = savedSize[0];
    g_WindowClientHeight = savedSize[1];
    g_PendingWindowWidth = savedSize[2];
    g_PendingWindowHeight = savedSize[3];
}

TEST_F(RunFrameTest, TheStepPausesWhileTheWindowIsInactiveWhenTheGameAsks)
{
    int fakeWindow = 0;
    g_MainWindow = reinterpret_cast<PortWindow*>(&fakeWindow);
    g_PauseWhenInactive = true;
    g_WindowFocus = 0;
    Platform_SignalPauseEvent();
    const int32_t steps = g_StepCounter;
    RunFrame();
    // The platform's per-step service ran before the step stopped.
    EXPECT_TRUE(Platform_IsPausedThisStep());
    Platform_ResetForTest();
    EXPECT_EQ(g_StepCounter, steps);
    EXPECT_EQ(SeamLog_CountOf("Graphics_DrawFrame"), 0);

    SeamLog_Clear();
    g_WindowFocus = 1;
    RunFrame();
    EXPECT_EQ(g_StepCounter, steps + 1);

    // Without the option an inactive window changes nothing.
    SeamLog_Clear();
    g_WindowFocus = 0;
    g_PauseWhenInactive = false;
    RunFrame();
    EXPECT_EQ(g_StepCounter, steps + 2);
}

// ---- Motion and settling ---------------------------------------------------------------------

TEST_F(RunFrameTest, MotionPassesTheStampItReadAndAPhysicsWorldReplacesItAndTheCollisions)
{
    CObjectInstance* inst = Instance_CreateSimple(100001, 0);
    inst->hspeed = 2.0f;
    g_EventStamp = 7;
    EXPECT_FALSE(HandleInstanceMovement(false));
    EXPECT_EQ(g_EventStamp, 8);
    EXPECT_EQ(inst->x, 2.0f);

    CRoomPhysicsWorld world;
    room.physicsWorld = &world;
    SeamLog_Clear();
    RunFrame();
    room.physicsWorld = nullptr;
    EXPECT_EQ(inst->x, 2.0f);   // the world moves its instances
    // (That no collision events run then is followed through events in
    // Run_Event_test.)
}

TEST_F(RunFrameTest, SettlingReinsertsChangedDepthsAndEmptiesTheLists)
{
    CObjectInstance* a = Instance_CreateSimple(100001, 0);
    CObjectInstance* b = Instance_CreateSimple(100002, 0);
    CObjectInstance* c = Instance_CreateSimple(100003, 0);
    CObjectInstance* d = Instance_CreateSimple(100004, 0);
    d->deactivated = 1;
    a->depth = 20;
    b->depth = -5;
    d->depth = -50;
    PtrList_AddUnique(&g_PendingDepthChanges, a);
    PtrList_AddUnique(&g_PendingDepthChanges, b);
    PtrList_AddUnique(&g_PendingDepthChanges, d);
    PtrList_AddUnique(&g_PendingObjectChanges, c);
    PtrList_AddUnique(&g_PendingActivations, c);
    UpdateActiveLists();
    std::vector<CObjectInstance*> order;
    for (CObjectInstance* i = Room_ActiveInstances()->first; i != nullptr; i = i->next) order.push_back(i);
    // The changed object's instance goes after those of its depth; a
    // deactivated instance keeps its place until the activation pass moves it
    // to the deactivated list.
    EXPECT_EQ(order, (std::vector<CObjectInstance*>{b, c, a}));
    EXPECT_EQ(room.deactivatedInstances.first, d);
    EXPECT_EQ(g_PendingDepthChanges.count, 0);
    EXPECT_EQ(g_PendingObjectChanges.count, 0);
    EXPECT_EQ(g_PendingActivations.count, 0);

    // Nothing pending: nothing runs.
    SeamLog_Clear();
    UpdateActiveLists();
    EXPECT_EQ(SeamLog_Count(), 0);

    // ClearPendingInstanceLists forgets object and depth changes only.
    PtrList_AddUnique(&g_PendingDepthChanges, a);
    PtrList_AddUnique(&g_PendingObjectChanges, a);
    PtrList_AddUnique(&g_PendingActivations, a);
    ClearPendingInstanceLists();
    EXPECT_EQ(g_PendingDepthChanges.count, 0);
    EXPECT_EQ(g_PendingObjectChanges.count, 0);
    EXPECT_EQ(g_PendingActivations.count, 1);
    g_PendingActivations.count = 0;
}

// ---- Starting --------------------------------------------------------------------------------

TEST_F(RunFrameTest, RunStartStartsAStoppedGameAndTheFrameTiming)
{
    g_GameRunning = 0;
    g_FrameTestNow = 5000000;
    DebugConsoleLog log;
    Run_Start();
    EXPECT_EQ(g_GameRunning, 1);
    EXPECT_TRUE(log.Has("StartGame()\n"));   // the game started
    EXPECT_EQ(g_FrameDueTime, 5000000);
    EXPECT_EQ(g_FrameSecondStart, 5000000);
    EXPECT_EQ(fps, 0);
    EXPECT_EQ(g_WaitingForDebugger, 0);
    EXPECT_FALSE(g_FrameProfiler.IsInitialised());

    // A running game is not started again; the debugger wait and the file
    // profiler start here.
    log.Clear();
    g_DebugStartupWait = true;
    Run_Start();
    EXPECT_FALSE(log.Has("StartGame()"));
    EXPECT_EQ(g_WaitingForDebugger, 1);
    EXPECT_TRUE(g_FrameProfiler.IsInitialised());
    g_FrameProfiler.Shutdown();

    SeamLog_Clear();
    g_DebugStartupWait = false;
    char profileFile[] = "profile.txt";
    g_ProfileDumpFile = profileFile;
    Run_Start();
    EXPECT_EQ(g_WaitingForDebugger, 0);
    EXPECT_TRUE(g_FrameProfiler.IsInitialised());
    g_FrameProfiler.Shutdown();
    g_ProfileDumpFile = nullptr;
}

} // namespace runframe_test
