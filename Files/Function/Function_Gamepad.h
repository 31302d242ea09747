// The gamepad built-ins.
#pragma once

// Starts the gamepads (Gamepad_Init) and registers the gamepad built-ins.
void RegisterGamepadFunctions();
