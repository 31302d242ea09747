// The input state (keyboard, mouse, joysticks) of the frame.
#pragma once

// Clears the input state: the keyboard string, the keys and the mouse buttons
// (after a dialog, so that keys held while it was open are not seen as held).
void IO_Clear();

// SEAM test aid until the input module exists: how many times IO_Clear ran.
int IO_ClearCallCount();
