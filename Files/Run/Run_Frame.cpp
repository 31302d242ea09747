#include "Files/Run/Run_Frame.h"

#include "Files/Base/Timing.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Debug/Debug_Profiler.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/IO_Main.h"
#include "Files/Networking/Network_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Start.h"
#include "Files/Run/Instance_Step.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_GameSave.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Steam/Steam_Main.h"
#include "Platform/MemoryManager.h"
#include "Win32/CommandLine.h"
#include "Win32/Loomcraft.h"
#include "Win32/Window_Main.h"

int64_t g_FrameDueTime = 0;
int64_t g_FrameSecondStart = 0;
int32_t g_FrameCount = 0;
int32_t fps = 0;
int64_t g_LastStepTime = 0;
int64_t delta_time = 0;
uint8_t g_RoomSpeedSync = 1;

namespace {

constexpr int32_t kFrameNoRoomSpeed = 60;
constexpr int64_t kFrameMaxSleep = 1000000;

SFrameServices FrameRunnerServices()
{
    return SFrameServices{Timing_GetMicroseconds, Timing_SleepMicroseconds, Graphics_StartFrame, Graphics_DrawFrame,
                          Graphics_EndFrame};
}

SFrameServices g_FrameServices = FrameRunnerServices();

// The running room's speed: a speed of 0 or less is repaired to 1 in the room
// itself; 60 without a room.
int32_t Frame_RoomSpeed()
{
    CGameRoom* room = g_CurrentRoom;
    if (room == nullptr) return kFrameNoRoomSpeed;
    if (room->speed <= 0) room->speed = 1;
    return room->speed;
}

// After a stage: the pending lists are settled; true when the step must end
// because a room change is pending.
bool Frame_Settle()
{
    UpdateActiveLists();
    return g_NewRoom != ROOM_NONE;
}

// The step pauses while the game's window is not the active one (with the
// game option set). Without a window (headless) nothing is inactive.
bool Frame_WindowInactive()
{
    return g_MainWindow != nullptr && g_WindowFocus == 0;
}

// A timing bar of the debug overlay around a stretch of the step.
class FrameTimingBar {
public:
    FrameTimingBar(uint32_t colour, const char* label) { DebugOverlay_BeginTiming(colour, label); }
    ~FrameTimingBar() { DebugOverlay_EndTiming(); }
    FrameTimingBar(const FrameTimingBar&) = delete;
    FrameTimingBar& operator=(const FrameTimingBar&) = delete;
};

// A profiler section, opened only while profiling.
class FrameProfileSection {
public:
    explicit FrameProfileSection(int id) : open(g_ProfilingActive)
    {
        if (open) g_FrameProfiler.Begin(PROFILE_KIND_PHASE, id);
    }
    ~FrameProfileSection()
    {
        if (open) g_FrameProfiler.End();
    }
    FrameProfileSection(const FrameProfileSection&) = delete;
    FrameProfileSection& operator=(const FrameProfileSection&) = delete;

private:
    bool open;
};

// The stages from begin step to end step; false when the step ended early.
// Sets *physicsStepped as the motion stage reports it.
bool Frame_RunEventStages(bool anyTimeline, bool anyOnPath)
{
    HandleStep(1);
    if (Frame_Settle()) return false;
    Network_Update();
    Steam_Update();
    if (Frame_Settle()) return false;
    if (anyTimeline) HandleTimelines();
    if (Frame_Settle()) return false;
    HandleAlarm();
    if (Frame_Settle()) return false;
    HandleKeyboard();
    if (Frame_Settle()) return false;
    HandleJoystick();
    if (Frame_Settle()) return false;
    HandleMouse();
    if (Frame_Settle()) return false;
    HandleStep(0);
    if (Frame_Settle()) return false;
    const bool physicsStepped = HandleInstanceMovement(anyOnPath);
    if (Frame_Settle()) return false;
    HandleOther();
    if (Frame_Settle()) return false;
    HandleAsyncEvents();
    if (Frame_Settle()) return false;
    if (!physicsStepped) {
        HandleCollision();
        if (Frame_Settle()) return false;
    }
    HandleStep(2);
    if (Frame_Settle()) return false;
    return true;
}

} // namespace

void Frame_SetServices(const SFrameServices* services)
{
    g_FrameServices = services != nullptr ? *services : FrameRunnerServices();
}

int64_t Frame_SleepFor(int32_t speed, int64_t elapsed)
{
    if (speed < 1) speed = 1;
    long double sleep = 1000000.0L / speed - static_cast<long double>(elapsed);
    if (sleep < 0) sleep = 0;
    if (sleep > kFrameMaxSleep) sleep = kFrameMaxSleep;
    int64_t microseconds = static_cast<int64_t>(sleep);
    if (static_cast<float>(microseconds) >= 1000000.0f) microseconds = kFrameMaxSleep;
    return microseconds;
}

// ---- Frames ---------------------------------------------------------------------------

int32_t RunFrame()
{
    g_FrameProfiler.BeginFrame();
    // (The memory manager keeps no per-frame state: its frame tick is empty.)

    const int64_t now = g_FrameServices.clock();
    if (now < g_FrameDueTime) g_FrameDueTime = now;
    const int32_t speed = Frame_RoomSpeed();
    int64_t elapsed = now - g_FrameDueTime;
    if (g_ProfilingActive) elapsed -= g_ProfilerOverhead;
    const int64_t sleep = Frame_SleepFor(speed, elapsed);
    if (g_RoomSpeedSync) {
        FrameProfileSection section(PROFILE_ROOM_SPEED_SYNC);
        g_FrameServices.sleep(sleep);
    }
    if (g_GameRunning == 0) {
        g_FrameProfiler.EndFrame();
        return kFrameNoRoomSpeed;
    }
    g_FrameDueTime = now + sleep;

    // Frames are counted per whole second of the due time.
    if (g_FrameDueTime < g_FrameSecondStart) g_FrameSecondStart = g_FrameDueTime;
    if (g_FrameDueTime / 1000000 > g_FrameSecondStart / 1000000) {
        fps = g_FrameCount;
        g_FrameCount = 0;
        g_FrameSecondStart = g_FrameDueTime;
    }
    ++g_FrameCount;

    Sound_Tick();

    if (!g_WaitingForDebugger) {
        if (g_PendingDisplayCountdown > 1) {
            Window_ApplyPendingSize();
            --g_PendingDisplayCountdown;
        } else if (g_PendingDisplayCountdown == 1) {
            Graphics_RestoreDevice();
            g_PendingDisplayCountdown = 0;
        }
        g_FrameServices.startFrame();
        g_FrameProfiler.BeginStep();
        DoAStep();
        g_FrameProfiler.EndStep();
        IO_DrawVirtualKeys();
        g_FrameServices.endFrame(g_NewRoom < 0 && DrawEventsEnabled != 0);

        if (Runner_PlayerRunPending()) g_NewRoom = ROOM_END_AFTER_ERROR;
        switch (g_NewRoom) {
        case ROOM_NONE: break;
        case ROOM_END_GAME:
        case ROOM_END_AFTER_ERROR: g_GameRunning = 0; return kFrameNoRoomSpeed;
        case ROOM_RESTART_GAME:
            EndGame();
            StartGame();
            break;
        default: GotoRoom(g_NewRoom); break;
        }
    }

    g_FrameProfiler.EndFrame();
    Debug_UpdateFrame();
    return Frame_RoomSpeed();
}

void DoAStep()
{
    const int64_t now = g_FrameServices.clock();
    delta_time = now - g_LastStepTime;
    g_LastStepTime = now;

    PerformPendingGameLoad();
    {
        FrameTimingBar bar(0xFF00FF00u, "IO&Vurl");
        IO_Update();
        Platform_UpdateFrame();
    }
    if (g_PauseWhenInactive && Frame_WindowInactive()) return;

    {
        FrameTimingBar bar(0xFF0000FFu, "Update");
        // Previous positions and the image animation; the next instance is
        // taken first, as an animation end event may remove the current one.
        bool anyTimeline = false;
        bool anyOnPath = false;
        if (CInstanceList* active = Room_ActiveInstances()) {
            for (CObjectInstance* inst = active->first; inst != nullptr;) {
                CObjectInstance* next = inst->next;
                bool runsTimeline = false;
                bool followsPath = false;
                Instance_UpdateForStep(inst, &runsTimeline, &followsPath);
                anyTimeline = anyTimeline || runsTimeline;
                anyOnPath = anyOnPath || followsPath;
                inst = next;
            }
        }
        if (!Frame_RunEventStages(anyTimeline, anyOnPath)) return;
        Particles_UpdateAll();
    }
    {
        FrameTimingBar bar(0xFF00FFFFu, "Draw");
        if (g_CurrentRoom != nullptr) g_CurrentRoom->RemoveMarkedInstances();
        if (DrawEventsEnabled) {
            g_FrameServices.drawFrame();
            UpdateActiveLists();
        }
    }
    {
        FrameTimingBar bar(0xFF008080u, "Scroll");
        if (g_CurrentRoom != nullptr) g_CurrentRoom->ScrollBackgrounds();
        UpdateActiveLists();
        ++g_StepCounter;
    }
}

bool HandleInstanceMovement(bool anyOnPath)
{
    FrameProfileSection section(PROFILE_HANDLE_INSTANCE_MOVEMENT);
    CGameRoom* room = g_CurrentRoom;
    if (room != nullptr && room->physicsWorld != nullptr) {
        room->physicsWorld->Step(Frame_RoomSpeed(), anyOnPath);
        return true;
    }
    const int64_t stamp = g_EventStamp++;
    if (CInstanceList* active = Room_ActiveInstances()) {
        for (CObjectInstance* inst = active->first; inst != nullptr;) {
            CObjectInstance* next = inst->next;
            Instance_MoveForStep(inst, stamp);
            inst = next;
        }
    }
    return false;
}

// ---- Settling -----------------------------------------------------------------------------

void UpdateActiveLists()
{
    if (g_PendingObjectChanges.count == 0 && g_PendingDepthChanges.count == 0 && g_PendingActivations.count == 0)
        return;
    FrameProfileSection section(PROFILE_UPDATE_ACTIVE_LISTS);
    if (g_PendingObjectChanges.count != 0) ProcessPendingObjectChanges();
    if (g_PendingDepthChanges.count != 0) ApplyDepthChanges();
    if (g_PendingActivations.count != 0) {
        if (g_CurrentRoom != nullptr) g_CurrentRoom->UpdateActivation();
        g_PendingActivations.count = 0;
    }
}

void ProcessPendingObjectChanges()
{
    // The count is read again after each change: a change may list more.
    for (int32_t i = 0; i < g_PendingObjectChanges.count; ++i)
        Instance_ApplyPendingObjectChange(static_cast<CObjectInstance*>(g_PendingObjectChanges.items[i]));
    g_PendingObjectChanges.count = 0;
}

void ApplyDepthChanges()
{
    CInstanceList* active = Room_ActiveInstances();
    if (active != nullptr) {
        // All are taken out first, so each one is put back among the
        // others at their final places.
        for (int32_t i = 0; i < g_PendingDepthChanges.count; ++i) {
            auto* inst = static_cast<CObjectInstance*>(g_PendingDepthChanges.items[i]);
            if (!inst->deactivated) active->Remove(inst);
        }
        for (int32_t i = 0; i < g_PendingDepthChanges.count; ++i) {
            auto* inst = static_cast<CObjectInstance*>(g_PendingDepthChanges.items[i]);
            if (!inst->deactivated) active->InsertByDepth(inst);
        }
    }
    g_PendingDepthChanges.count = 0;
}

void ClearPendingInstanceLists()
{
    g_PendingObjectChanges.count = 0;
    g_PendingDepthChanges.count = 0;
}

// ---- Starting ---------------------------------------------------------------------------

void Run_Start()
{
    if (g_GameRunning == 0) {
        g_GameRunning = 1;
        StartGame();
    }
    g_GameRunning = 1;
    g_WaitingForDebugger = 0;
    EnterMainLoop();
    if (g_DebugStartupWait) {
        g_WaitingForDebugger = 1;
        g_FrameProfiler.Init(nullptr, 0);
        ErrorConsole.Output("...Waiting for debugger to connect...\n");
    } else if (g_ProfileDumpFile != nullptr) {
        g_FrameProfiler.Init(g_ProfileDumpFile, g_ProfileDumpInterval);
    }
}

void EnterMainLoop()
{
    const int64_t now = g_FrameServices.clock();
    g_FrameDueTime = now;
    g_FrameSecondStart = now;
    fps = 0;
    g_FrameCount = 0;
    PumpWindowMessages();
    DebugConsole.Output("**********************************.\n");
    DebugConsole.Output("Entering main loop.\n");
    DebugConsole.Output("**********************************.\n");
    DebugConsole.Output("Current Memory Stats\n");
    MemoryManager_DumpTotal();
    g_LastStepTime = g_FrameServices.clock();
}
