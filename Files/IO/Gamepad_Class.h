// Gamepads.
#pragma once

// Finds the gamepads again (a device was plugged in or removed).
void DetectGamepads();
// Reads the state of every connected gamepad (each frame, from the input
// update; not during playback).
void PollGamepads();
// Deletes the gamepad slots (input shut-down).
void Gamepad_End();

// SEAM test aid until the gamepads exist: how many times DetectGamepads ran.
int GamepadSeam_DetectCount();
