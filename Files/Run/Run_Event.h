// Event dispatch and the event passes of a step. Every piece of game logic
// runs as the handler of an event (type, subtype) of an object, found up the
// parent chain, with a current instance (self) and another (other). A pass
// gives an event to the instances of the objects registered for it
// (Object_List.h), skipping instances created after the pass began.
// Main thread only.
#pragma once

#include <cstdint>

struct CObjectInstance;
class CEvent;

// ---- Event types ----------------------------------------------------------------------
constexpr int32_t EVENT_CREATE = 0;
constexpr int32_t EVENT_DESTROY = 1;
constexpr int32_t EVENT_ALARM = 2;
constexpr int32_t EVENT_STEP = 3;
constexpr int32_t EVENT_COLLISION = 4;
constexpr int32_t EVENT_KEYBOARD = 5;
constexpr int32_t EVENT_MOUSE = 6;
constexpr int32_t EVENT_OTHER = 7;
constexpr int32_t EVENT_DRAW = 8;
constexpr int32_t EVENT_KEYPRESS = 9;
constexpr int32_t EVENT_KEYRELEASE = 10;

// Step subtypes.
constexpr int32_t EVENT_STEP_NORMAL = 0;
constexpr int32_t EVENT_STEP_BEGIN = 1;
constexpr int32_t EVENT_STEP_END = 2;

// "Other" subtypes.
constexpr int32_t EVENT_OTHER_OUTSIDE = 0;
constexpr int32_t EVENT_OTHER_BOUNDARY = 1;
constexpr int32_t EVENT_OTHER_GAME_START = 2;
constexpr int32_t EVENT_OTHER_GAME_END = 3;
constexpr int32_t EVENT_OTHER_ROOM_START = 4;
constexpr int32_t EVENT_OTHER_ROOM_END = 5;
constexpr int32_t EVENT_OTHER_ANIMATION_END = 7;
constexpr int32_t EVENT_OTHER_END_OF_PATH = 8;
constexpr int32_t EVENT_OTHER_OUTSIDE_VIEW0 = 40;
constexpr int32_t EVENT_OTHER_BOUNDARY_VIEW0 = 50;

// The nesting limit of PerformEvent.
constexpr int32_t EVENT_MAX_DEPTH = 32;

// ---- State -------------------------------------------------------------------------------
// Every event pass reads this stamp and increments it; an instance keeps the
// value current at its creation, and a pass skips instances whose stamp is
// greater than the value it read.
extern int64_t g_EventStamp;
// The nesting of PerformEvent (0 outside every event).
extern int32_t g_EventDepth;
// The mouse position of device 0 in room coordinates, and the one before
// (HandleMouse updates both).
extern int32_t g_MouseRoomX;
extern int32_t g_MouseRoomY;
extern int32_t g_MouseRoomPreviousX;
extern int32_t g_MouseRoomPreviousY;

// ---- Dispatch ---------------------------------------------------------------------------------
// The handler of (type, subtype) for object `objectIndex`, found up the parent
// chain (and for collisions through the other object's ancestors); *owner is
// the object whose table holds it. Declared with the objects (Object_Main.h):
// CEvent* FindEventHandler(int32_t objectIndex, int32_t type, int32_t subtype, int32_t* owner);

// Runs the handler found for the object with self and other; sets the event
// globals (event_object, event_type, event_number) while it runs. The 33rd
// nested call is the fatal "PerformEvent recursion depth failure" and runs
// nothing.
void PerformEvent(CObjectInstance* self, CObjectInstance* other, int32_t objectIndex, int32_t type,
                  int32_t subtype);
// PerformEvent behind the pending-room filter: while a room change is pending
// only create and destroy events run, and only for a persistent instance or
// in a persistent room.
void PerformEventForObject(CObjectInstance* self, CObjectInstance* other, int32_t objectIndex, int32_t type,
                           int32_t subtype);
// PerformEventForObject for self's own object; nothing for a null self.
void PerformInstanceEvent(CObjectInstance* self, CObjectInstance* other, int32_t type, int32_t subtype);
// The event for every live instance of the running room's active list.
void PerformEventForAll(int32_t type, int32_t subtype);
// Moment `moment` of time line `timeline` for self and other.
void PerformTimelineMoment(CObjectInstance* self, CObjectInstance* other, int32_t timeline, int32_t moment);

// ---- The passes of a step ------------------------------------------------------------------------
// Step events (type 3): subtype 1 begin step, 0 step, 2 end step.
void HandleStep(int32_t subtype);
// Advances every instance's time line and runs the moments passed.
void HandleTimelines();
// Counts the alarms down and raises the ones that reach 0.
void HandleAlarm();
// Keyboard, key press and key release events from the frame's key state.
void HandleKeyboard();
// Joystick events (the keyboard, mouse and joystick built-ins).
void HandleJoystick();
// Mouse button, wheel, enter and leave events.
void HandleMouse();
// "Other" events: outside room, boundary, outside view, boundary view.
void HandleOther();
// The asynchronous events of finished operations.
void HandleAsyncEvents();
void HandleCollision();

// The per-object passes the keyboard, mouse and asynchronous stages use.
void PerformKeyboardEvent(int32_t key);
void PerformKeyPressEvent(int32_t key);
void PerformKeyReleaseEvent(int32_t key);
// Mouse event (6, n) for every registered instance.
void PerformMouseEvent(int32_t subtype);
// Mouse event (6, n) for the registered instances under the mouse.
void PerformMouseEventUnderCursor(int32_t subtype);
void HandleMouseEnterLeave();
// Asynchronous event (7, n) for every registered instance, with async_load
// as the caller set it (the asynchronous request list, Support_Async.h);
// n = 60..64, 67 and 69..75 only.
void PerformAsyncEvent(int32_t subtype);
// The networking event (7, 68) for every registered instance, with
// async_load as the network service set it. roomFiltered: through the
// pending-room filter (connect events), else run directly (data events).
void PerformNetworkEvent(bool roomFiltered);
// The in-app purchase event (7, 66) for every registered instance, with
// iap_data as the purchase dispatch set it.
void PerformPurchaseEvent();
