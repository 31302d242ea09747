// Run globals: game-wide state that belongs to no instance or resource.
// So far the room-change request, the running event and the fatal-exit route
// of runtime errors; the rest of the module (score, lives, captions, the
// application surface state, pending instance lists) joins it later.
#pragma once

#include <cstdint>

// ---- Room-change requests ------------------------------------------------------
// g_NewRoom is -1 while no change is pending; the change is carried out at the
// end of the frame.
constexpr int32_t ROOM_NONE = -1;
constexpr int32_t ROOM_END_GAME = -100;
constexpr int32_t ROOM_RESTART_GAME = -200;
constexpr int32_t ROOM_END_AFTER_ERROR = -400;
extern int32_t g_NewRoom;

// ---- The running event (event_object, event_type, event_number) -------------
// During a time-line moment: the time line's index, EVENT_TYPE_TIMELINE and
// the moment's step. While a shader is compiled the type is EVENT_TYPE_SHADER.
constexpr int32_t EVENT_TYPE_SHADER = -1;
constexpr int32_t EVENT_TYPE_TIMELINE = 100000;
extern int32_t g_EventObject;
extern int32_t g_EventType;
extern int32_t g_EventNumber;

// Asks for the end of the game at the end of the frame (g_NewRoom -100);
// an end after an error (-400) that is already pending is kept.
void RequestGameEnd();

// ---- Ending the process after a fatal error ------------------------------------
// Program entry installs the shut-down routine to run before the process ends
// (null removes it).
void Runner_SetShutdownHook(void (*hook)());
// Runs the shut-down hook (once) and ends the process with exit code 1.
[[noreturn]] void Runner_FatalExit();
