// SEAM: event dispatch and the event passes (instances, events and main
// loop) are not built yet; the event dispatch module replaces this file
// (HandleJoystick goes to the keyboard, mouse and joystick built-ins). Until
// then every pass only records that it ran, so the order of a step's stages
// can be followed; the asynchronous stage walks the request list.
#include "Files/Run/Run_Event.h"

#include "Files/Runner/Runner_SeamLog.h"
#include "Files/Support/Support_Async.h"

int64_t g_EventStamp = 0;

void HandleStep(int32_t subtype)
{
    static const char* const kEventSeamStepNames[3] = {"HandleStep(0)", "HandleStep(1)", "HandleStep(2)"};
    SeamLog_Record(subtype >= 0 && subtype < 3 ? kEventSeamStepNames[subtype] : "HandleStep");
}

void HandleTimelines()
{
    SeamLog_Record("HandleTimelines");
}

void HandleAlarm()
{
    SeamLog_Record("HandleAlarm");
}

void HandleKeyboard()
{
    SeamLog_Record("HandleKeyboard");
}

void HandleJoystick()
{
    SeamLog_Record("HandleJoystick");
}

void HandleMouse()
{
    SeamLog_Record("HandleMouse");
}

void HandleOther()
{
    SeamLog_Record("HandleOther");
}

void HandleAsyncEvents()
{
    SeamLog_Record("HandleAsyncEvents");
    // The asynchronous request list is real: its walk delivers what completed.
    Async_ProcessRequestList();
}

void HandleCollision()
{
    SeamLog_Record("HandleCollision");
}
