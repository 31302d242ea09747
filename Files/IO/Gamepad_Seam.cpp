// SEAM: the gamepads are not built yet; the gamepads of the input subsystem
// replace this file. Until then the detection is only counted.
#include "Files/IO/Gamepad_Class.h"

namespace {
int g_GamepadSeamDetectCount = 0;
} // namespace

void DetectGamepads()
{
    ++g_GamepadSeamDetectCount;
}

int GamepadSeam_DetectCount()
{
    return g_GamepadSeamDetectCount;
}
