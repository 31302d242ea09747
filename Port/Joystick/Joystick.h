// The two legacy joysticks in the shape of the Windows multimedia joystick
// readings: axes 0..65535 (centre 32767), a button word, the point-of-view
// hat in hundredths of a degree (65535 centred), and the capabilities.
// Built over SDL2 joysticks: joystick 1 is the first attached device,
// joystick 2 the second.
#pragma once

#include <cstdint>

constexpr uint32_t JOYSTICK_POV_CENTRED = 65535;
// Capability bits.
constexpr uint32_t JOYCAPS_HASZ = 0x0001;
constexpr uint32_t JOYCAPS_HASR = 0x0002;
constexpr uint32_t JOYCAPS_HASU = 0x0004;
constexpr uint32_t JOYCAPS_HASV = 0x0008;
constexpr uint32_t JOYCAPS_HASPOV = 0x0010;

struct SJoystickReading {
    uint32_t x = 32767, y = 32767, z = 32767, r = 32767, u = 32767, v = 32767;
    uint32_t buttons = 0;
    uint32_t pov = JOYSTICK_POV_CENTRED;
};

struct SJoystickCaps {
    char name[32] = {};
    uint32_t axes = 0;
    uint32_t buttons = 0;
    uint32_t caps = 0;
};

// The calls the joystick built-ins make; joy is 0 (joystick 1) or 1. A test
// supplies its own table (a fake joystick).
struct JoystickApi {
    bool (*read)(int joy, SJoystickReading* reading);
    bool (*getCaps)(int joy, SJoystickCaps* caps);
};

// The SDL2 table; null when the joystick subsystem cannot be started.
const JoystickApi* Joystick_Load();
void Joystick_Unload();
