// The event passes of a step: each pass gives an event to the instances of
// the objects registered for it (Object_List.h), skipping instances created
// after the pass began.
#pragma once

#include <cstdint>

// Every event pass reads this stamp and increments it; an instance keeps the
// value current at its creation, and a pass skips instances whose stamp is
// greater than the value it read.
extern int64_t g_EventStamp;

// Step events (type 3): subtype 0 step, 1 begin step, 2 end step.
void HandleStep(int32_t subtype);
// Advances every instance's time line and runs the moments passed.
void HandleTimelines();
void HandleAlarm();
void HandleKeyboard();
// Joystick events (the input built-ins module).
void HandleJoystick();
void HandleMouse();
// "Other" events: outside room, boundary, views.
void HandleOther();
// The asynchronous events of finished operations.
void HandleAsyncEvents();
void HandleCollision();
