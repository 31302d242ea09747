// The frame loop: one pass of the main loop is one frame. RunFrame paces the
// frame to the running room's speed, counts frames per second, applies a
// pending display change, runs one game step (DoAStep) between the start and
// the end of a graphics frame and then carries out the room change asked for
// during the step. DoAStep fixes the order of the stages of a step; after
// every stage UpdateActiveLists settles the instances whose object, depth or
// activation changed, and the step ends early once a room change is pending.
// Main thread only.
#pragma once

#include <cstdint>

// ---- Frame loop state (microsecond values of the runner's clock) ------------------
extern int64_t g_FrameDueTime;        // when the current frame woke up
extern int64_t g_FrameSecondStart;    // the due time at which the counted second began
extern int32_t g_FrameCount;          // frames counted in that second
extern int32_t fps;                   // frames of the last whole second
extern int64_t g_LastStepTime;        // the clock at the start of the last step
extern int64_t delta_time;            // microseconds between the starts of the last two steps
extern uint8_t g_RoomSpeedSync;       // 1: frames are paced (the debugger link may clear it)

// ---- Frames and steps ---------------------------------------------------------------
// One frame; returns the room speed used (60 without a room).
int32_t RunFrame();
// One game step.
void DoAStep();
// The motion stage: the physics world of the running room steps (true), or
// every active instance applies friction and gravity, follows its path (the
// end-of-path event) and moves by its speeds (false).
bool HandleInstanceMovement(bool anyOnPath);

// ---- Settling the pending instance lists ---------------------------------------------
void UpdateActiveLists();
void ProcessPendingObjectChanges();
void ApplyDepthChanges();
// Empties the object-change and depth-change lists.
void ClearPendingInstanceLists();

// ---- Starting ---------------------------------------------------------------------------
// Puts the game into the running state (starting it when it is not running)
// and starts frame timing; then the debugger wait or the file profiler.
void Run_Start();
// Starts frame timing: due time and second start from the clock, fps 0.
void EnterMainLoop();

// ---- Services the frame loop uses, replaceable by tests ----------------------------------
// The clock and the sleep that pace frames, and the graphics frame calls.
struct SFrameServices {
    int64_t (*clock)();                 // microseconds
    void (*sleep)(int64_t microseconds);
    bool (*startFrame)();
    void (*drawFrame)();
    bool (*endFrame)(bool present);
};
// Null puts back the runner's own (Timing_GetMicroseconds,
// Timing_SleepMicroseconds, Graphics_StartFrame, Graphics_DrawFrame,
// Graphics_EndFrame).
void Frame_SetServices(const SFrameServices* services);

// The sleep of a frame: the frame period of `speed` (1,000,000 / speed
// microseconds) less `elapsed`, at least 0 and at most 1,000,000.
int64_t Frame_SleepFor(int32_t speed, int64_t elapsed);
