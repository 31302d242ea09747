// The input state: keyboard and mouse as the frame sees them, the input the
// window procedure collects between frames, the key map, the virtual keys
// (screen rectangles that act as a key or a mouse button while the pointer is
// down on them), the per-frame input record file and its playback, and the
// two shell operations that start programs.
//
// There are two copies of the state. The window procedure writes the
// collection state whenever a message arrives; the frame state is what
// scripts, built-in variables and the event passes read, and it changes only
// at the input update of each step (or through a built-in), so every script
// of a step sees the same input. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

class IniFile;
class IBuffer;

constexpr int IO_KEY_COUNT = 256;
constexpr int IO_MOUSE_DEVICES = 10;
constexpr int IO_MOUSE_BUTTONS = 3;
constexpr int IO_KEYBOARD_STRING_UNITS = 1025;   // 1024 characters and a terminator
constexpr int IO_POINTER_COUNT = 128;
constexpr int IO_VIRTUAL_KEY_COUNT = 128;
// One frame of the record file.
constexpr size_t IO_RECORD_FRAME_SIZE = 3034;

// ---- Input collected by the window procedure ------------------------------------
// A key went down (virtual-key code 0..255; repeat: it was already down) or
// up; a character was typed (one UTF-16 unit).
void IO_OnKeyDown(int32_t key, bool repeat);
void IO_OnKeyUp(int32_t key);
void IO_OnChar(uint16_t character);
// Mouse button 1 (left), 2 (right) or 3 (middle) at a client position.
void IO_OnMouseDown(int32_t button, int32_t x, int32_t y);
void IO_OnMouseUp(int32_t button, int32_t x, int32_t y);
// The wheel turned (key flags and position of the message); true: the input
// layer took the message.
bool IO_OnWheelUp(uint32_t keyFlags, int32_t x, int32_t y);
bool IO_OnWheelDown(uint32_t keyFlags, int32_t x, int32_t y);
// The collected mouse position (client coordinates of the last mouse move).
void IO_SetCollectedMousePosition(int32_t x, int32_t y);

// ---- Program entry and the frame loop -------------------------------------------
// Start-up (after the game data is loaded): clears the pointer snapshot and
// the input state, makes the key map the identity, opens the record or
// playback file ("-record", "-playback"; playback wins) and makes the
// virtual-key table when "options.ini" did not already make it.
void IO_Init();
// Before every frame: the frame's copy of the pointer records takes the
// window procedure's.
void IO_TakePointerSnapshot();
// At the start of every step: the frame's pressed, released and wheel flags
// are cleared, then the frame state takes the collected input (or, in
// playback, the next recorded frame); in record mode the frame is written.
void IO_Update();
// The frame state takes over the collected input and the collected flags
// are cleared (part of IO_Update).
void IO_PullPendingInput();
// Virtual keys touched by a held pointer act on the frame's keys and mouse
// buttons (part of IO_Update).
void IO_UpdateVirtualKeys();
// After the step: the visible virtual keys as white rectangles.
void IO_DrawVirtualKeys();
// Shut-down: the gamepad slots go, the record file is closed, the
// virtual-key table is freed.
void IO_End();
// Module initialisation: the window procedure's pointer records are cleared.
void IO_ClearPendingPointers();
// Clears the input state: the keyboard string, the keys and device 0's mouse
// buttons and wheel, in both copies (after a dialog, so that keys held while
// it was open are not seen as held).
void IO_Clear();

// ---- Frame state -----------------------------------------------------------------
// Keys 0..255; other codes read false and are ignored.
bool IO_KeyDown(int32_t key);
bool IO_KeyPressed(int32_t key);
bool IO_KeyReleased(int32_t key);
// Clears down, pressed and released of one key in both copies.
void IO_ClearKey(int32_t key);
// Clears last key, current key, last character and every key in both copies.
void IO_ClearKeyboard();

// Buttons 1..3, devices 0..9; other values read false or 0 and are ignored.
bool IO_MouseButtonDown(int32_t button, int32_t device);
bool IO_MouseButtonPressed(int32_t button, int32_t device);
bool IO_MouseButtonReleased(int32_t button, int32_t device);
bool IO_WheelUp(int32_t device);
bool IO_WheelDown(int32_t device);
int32_t IO_GetLastMouseButton(int32_t device);
int32_t IO_GetMouseButton(int32_t device);
void IO_SetLastMouseButton(int32_t button, int32_t device);
void IO_SetMouseButton(int32_t button, int32_t device);
// As the three above, with button 0 meaning that no button is (down,
// pressed, released) and -1 that any is.
bool IO_CheckMouseButton(int32_t button, int32_t device);
bool IO_CheckMouseButtonPressed(int32_t button, int32_t device);
bool IO_CheckMouseButtonReleased(int32_t button, int32_t device);
// Clears down, pressed and released of a button (device 0: in both copies).
void IO_ClearMouseButton(int32_t button, int32_t device);
// The frame's mouse position (window client coordinates) and the cursor
// position on the screen read at the last update.
void IO_GetMousePosition(int32_t* x, int32_t* y);
void IO_GetCursorPosition(int32_t* x, int32_t* y);

// keyboard_lastkey, keyboard_key, keyboard_lastchar, keyboard_string.
int32_t IO_GetLastKey();
// Sets the last key in both copies and clears the collected current key.
void IO_SetLastKey(int32_t key);
// The last key and device 0's last mouse button as collected from the window
// messages since the last update (what keyboard_wait and mouse_wait watch).
int32_t IO_GetCollectedLastKey();
int32_t IO_GetCollectedLastMouseButton();
// Device 0's last mouse button becomes 0 in both copies.
void IO_ClearLastMouseButton();
int32_t IO_GetCurrentKey();
// 0..255 only; the frame copy.
void IO_SetCurrentKey(int32_t key);
uint16_t IO_GetLastChar();
// The first character of the text (UTF-8) in both copies; null or empty: 0.
void IO_SetLastChar(const char* text);
// The keyboard string as UTF-8, in a buffer of the module valid until the
// next call.
const char* IO_GetKeyboardString();
// At most 1024 characters of the text (null: empty), in both copies.
void IO_SetKeyboardString(const char* text);

// The key map: key k is reported as IO_GetKeyMap(k) (codes outside 0..255
// come back unchanged); identity at start.
int32_t IO_GetKeyMap(int32_t key);
void IO_SetKeyMap(int32_t key, int32_t code);

// ---- Pointer records ----------------------------------------------------------------
// Bit 31 of the state is set while the pointer is down.
struct SIOPointer {
    int32_t state;
    int32_t x;
    int32_t y;
    int32_t word3;
    int32_t word4;
};
constexpr int32_t IO_POINTER_DOWN = static_cast<int32_t>(0x80000003u);
// The window procedure's record i and the frame's snapshot of it; null
// outside 0..127.
const SIOPointer* IO_GetPendingPointer(int index);
const SIOPointer* IO_GetPointerSnapshot(int index);

// ---- Virtual keys ---------------------------------------------------------------------
constexpr int16_t VIRTUAL_KEY_IN_USE = 1;
constexpr int16_t VIRTUAL_KEY_VISIBLE = 2;
struct SVirtualKey {
    int16_t flags;     // VIRTUAL_KEY_IN_USE, VIRTUAL_KEY_VISIBLE
    int16_t index;     // the slot's own index; built-ins hand out index + 1
    int32_t x, y;      // top-left corner in GUI-layer coordinates
    int32_t right, bottom;
    int32_t w, h;
    int32_t u, v;      // texture coordinates from "options.ini"; nothing uses them
    int32_t key;       // key code 1..255 the rectangle acts as, 0 for none
    int32_t button;    // mouse button 1..3 it acts as when key is 0
};
// The first slot whose flags are 0 (its flags stay 0 for the caller to
// set), or null when every slot is taken or there is no table.
SVirtualKey* IO_AllocVirtualKey();
// Slot 0..127, or null.
SVirtualKey* IO_GetVirtualKey(int index);
// Clears the flags of slot 0..127.
void IO_DeleteVirtualKey(int index);
// Clears every slot's flags (a room ends).
void IO_DeleteAllVirtualKeys();
// The "TEXTURE" text of "options.ini" (null when none was given).
const char* IO_GetVirtualKeyTexture();
// Reads the virtual-key buttons of "options.ini": NUM_BUTTONS and TEXTURE of
// "IO_VIRTUAL_BUTTONS", then one "IO_BUTTON_<n>" section per button (X, Y,
// W, H, U, V, KEY, BUTTON).
void IO_LoadVirtualKeysFromIni(IniFile* ini);
// The virtual-key section of a saved game: 851, the slot count, then each
// slot. Loading gives false and changes nothing unless the section begins
// with 851 and the data holds as many slots as it claims.
void IO_SaveVirtualKeys(IBuffer* buffer);
bool IO_LoadVirtualKeys(IBuffer* buffer);

// ---- Record file ------------------------------------------------------------------------
// The frame state as one frame of the record file (IO_RECORD_FRAME_SIZE bytes).
void IO_EncodeFrame(uint8_t* out);

// ---- Shell operations ------------------------------------------------------------------
// Opens a file, folder or address with the desktop's handler (parameters and
// folder may be null); true when the handler was started.
bool ShellOpen(const char* file, const char* parameters, const char* folder);
// Starts a program with its parameters in a folder (both may be null); with
// wait set, window messages are pumped every 50 ms until it ends. False when
// there is no program or it cannot be started.
bool RunProcess(const char* program, const char* parameters, const char* folder, bool wait);

// Test aid: the whole input state as at program start (both copies, key map,
// pointer records, the one-shot synchronisation of the first update, no
// record file, no virtual-key table).
void IO_Reset();
