// Gamepads.
#pragma once

// Finds the gamepads again (a device was plugged in or removed).
void DetectGamepads();

// SEAM test aid until the gamepads exist: how many times DetectGamepads ran.
int GamepadSeam_DetectCount();
