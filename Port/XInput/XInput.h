// Gamepad access in the shape of XInput: four pad slots, a state query
// (button word, triggers 0..255, sticks as signed 16-bit values with Y
// positive upwards), a capabilities query (device subtype) and the
// vibration motors. Built over SDL2's game-controller interface.
#pragma once

#include <cstdint>

// XInput button bits.
constexpr uint16_t XINPUT_GAMEPAD_DPAD_UP = 0x0001;
constexpr uint16_t XINPUT_GAMEPAD_DPAD_DOWN = 0x0002;
constexpr uint16_t XINPUT_GAMEPAD_DPAD_LEFT = 0x0004;
constexpr uint16_t XINPUT_GAMEPAD_DPAD_RIGHT = 0x0008;
constexpr uint16_t XINPUT_GAMEPAD_START = 0x0010;
constexpr uint16_t XINPUT_GAMEPAD_BACK = 0x0020;
constexpr uint16_t XINPUT_GAMEPAD_LEFT_THUMB = 0x0040;
constexpr uint16_t XINPUT_GAMEPAD_RIGHT_THUMB = 0x0080;
constexpr uint16_t XINPUT_GAMEPAD_LEFT_SHOULDER = 0x0100;
constexpr uint16_t XINPUT_GAMEPAD_RIGHT_SHOULDER = 0x0200;
constexpr uint16_t XINPUT_GAMEPAD_A = 0x1000;
constexpr uint16_t XINPUT_GAMEPAD_B = 0x2000;
constexpr uint16_t XINPUT_GAMEPAD_X = 0x4000;
constexpr uint16_t XINPUT_GAMEPAD_Y = 0x8000;

constexpr int XINPUT_DEVSUBTYPE_GAMEPAD = 1;
constexpr int XUSER_MAX_COUNT = 4;

struct XInputGamepadState {
    uint16_t buttons = 0;
    uint8_t leftTrigger = 0;
    uint8_t rightTrigger = 0;
    int16_t thumbLX = 0;
    int16_t thumbLY = 0;
    int16_t thumbRX = 0;
    int16_t thumbRY = 0;
};

// The calls the gamepads make. A test supplies its own table (a fake pad).
struct XInputApi {
    // False when no pad answers in that slot.
    bool (*getState)(int pad, XInputGamepadState* state);
    // False when the query fails; else the device subtype.
    bool (*getCapabilities)(int pad, int* subtype);
    // Motor speeds 0..65535.
    void (*setState)(int pad, uint16_t leftMotor, uint16_t rightMotor);
};

// The game-controller interface; null when it cannot be started.
const XInputApi* XInput_Load();
// Closes the controllers opened by the SDL2 table.
void XInput_Unload();
