// The input state (keyboard, mouse, joysticks) of the frame.
#pragma once

#include <cstdint>

// Clears the input state: the keyboard string, the keys and the mouse buttons
// (after a dialog, so that keys held while it was open are not seen as held).
void IO_Clear();

// SEAM test aid until the input module exists: how many times IO_Clear ran.
int IO_ClearCallCount();

class IniFile;
// Reads the virtual-key buttons of "options.ini" ("IO_VIRTUAL_BUTTONS").
void IO_LoadVirtualKeysFromIni(IniFile* ini);

// ---- Input collected by the window procedure ------------------------------------
// A key went down (virtual-key code 0..255; repeat: it was already down) or
// up; a character was typed (one UTF-16 unit).
void IO_OnKeyDown(int32_t key, bool repeat);
void IO_OnKeyUp(int32_t key);
void IO_OnChar(uint16_t character);
// Mouse button 1 (left), 2 (right) or 3 (middle) at a client position.
void IO_OnMouseDown(int32_t button, int32_t x, int32_t y);
void IO_OnMouseUp(int32_t button, int32_t x, int32_t y);
// The wheel turned (key flags and screen position of the message); true when
// the input layer took the message.
bool IO_OnWheelUp(uint32_t keyFlags, int32_t x, int32_t y);
bool IO_OnWheelDown(uint32_t keyFlags, int32_t x, int32_t y);
// The collected mouse position (client coordinates of the last mouse move).
void IO_SetCollectedMousePosition(int32_t x, int32_t y);

// SEAM test aids until the input module exists: the calls above, in order.
enum EIOSeamCall {
    IOSEAM_KEY_DOWN,      // a key, b repeat
    IOSEAM_KEY_UP,        // a key
    IOSEAM_CHAR,          // a character
    IOSEAM_MOUSE_DOWN,    // a button, b x, c y
    IOSEAM_MOUSE_UP,      // a button, b x, c y
    IOSEAM_WHEEL_UP,      // a key flags, b x, c y
    IOSEAM_WHEEL_DOWN,    // a key flags, b x, c y
    IOSEAM_MOUSE_MOVE,    // b x, c y
};
struct SIOSeamCall {
    EIOSeamCall kind;
    int32_t a;
    int32_t b;
    int32_t c;
};
int IOSeam_CallCount();
// Null outside 0..count-1.
const SIOSeamCall* IOSeam_Call(int index);
void IOSeam_ClearCalls();

// ---- Program entry and the frame loop -------------------------------------------
// Start-up (after the game data is loaded): clears the state, opens the record
// or playback file, makes the virtual-key table.
void IO_Init();
// Before every frame: the frame's copy of the pointer records takes the
// window procedure's.
void IO_TakePointerSnapshot();
// At the start of every step: the frame's input state takes the collected
// input (or the recorded frame in playback).
void IO_Update();
// After the step: draws the virtual keys.
void IO_DrawVirtualKeys();
// Shut-down: closes the record file, frees the virtual-key table.
void IO_End();
// Module initialisation: the window procedure's collected pointer records
// are cleared.
void IO_ClearPendingPointers();
