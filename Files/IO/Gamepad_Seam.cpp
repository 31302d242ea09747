// SEAM: the gamepads are not built yet; the gamepads of the input subsystem
// replace this file. Until then detection is only counted, and polling and
// the end of the gamepads are recorded in the seam log.
#include "Files/IO/Gamepad_Class.h"
#include "Files/Runner/Runner_SeamLog.h"

namespace {
int g_GamepadSeamDetectCount = 0;
} // namespace

void DetectGamepads()
{
    ++g_GamepadSeamDetectCount;
}

void PollGamepads()
{
    SeamLog_Record("PollGamepads");
}

void Gamepad_End()
{
    SeamLog_Record("Gamepad_End");
}

int GamepadSeam_DetectCount()
{
    return g_GamepadSeamDetectCount;
}
