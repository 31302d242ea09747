// Joystick readings over SDL2 joysticks. Each of the two slots holds the
// device opened for it; a slot whose device is gone takes the first attached
// device no slot holds.
#include "Port/Joystick/Joystick.h"

#include <SDL.h>

#include <cstring>

namespace {

constexpr int kJoystickSlots = 2;
SDL_Joystick* g_JoystickPorts[kJoystickSlots] = {};
bool g_JoystickStarted = false;

bool JoystickPort_Held(SDL_JoystickID id)
{
    for (SDL_Joystick* j : g_JoystickPorts) {
        if (j != nullptr && SDL_JoystickInstanceID(j) == id) return true;
    }
    return false;
}

SDL_Joystick* JoystickPort_Slot(int joy)
{
    if (joy < 0 || joy >= kJoystickSlots) return nullptr;
    SDL_JoystickUpdate();
    SDL_Joystick*& slot = g_JoystickPorts[joy];
    if (slot != nullptr && SDL_JoystickGetAttached(slot) == SDL_TRUE) return slot;
    if (slot != nullptr) {
        SDL_JoystickClose(slot);
        slot = nullptr;
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (JoystickPort_Held(SDL_JoystickGetDeviceInstanceID(i))) continue;
        slot = SDL_JoystickOpen(i);
        if (slot != nullptr) break;
    }
    return slot;
}

// SDL's -32768..32767 to 0..65535.
uint32_t JoystickPort_Axis(SDL_Joystick* j, int axis)
{
    if (axis >= SDL_JoystickNumAxes(j)) return 32767;
    return static_cast<uint32_t>(static_cast<int32_t>(SDL_JoystickGetAxis(j, axis)) + 32768);
}

uint32_t JoystickPort_Pov(Uint8 hat)
{
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return JOYSTICK_POV_CENTRED;
    }
}

bool JoystickPort_Read(int joy, SJoystickReading* reading)
{
    SDL_Joystick* j = JoystickPort_Slot(joy);
    if (j == nullptr || reading == nullptr) return false;
    SJoystickReading r;
    r.x = JoystickPort_Axis(j, 0);
    r.y = JoystickPort_Axis(j, 1);
    r.z = JoystickPort_Axis(j, 2);
    r.r = JoystickPort_Axis(j, 3);
    r.u = JoystickPort_Axis(j, 4);
    r.v = JoystickPort_Axis(j, 5);
    const int buttons = SDL_JoystickNumButtons(j);
    for (int b = 0; b < buttons && b < 32; ++b) {
        if (SDL_JoystickGetButton(j, b) != 0) r.buttons |= 1u << b;
    }
    r.pov = SDL_JoystickNumHats(j) > 0 ? JoystickPort_Pov(SDL_JoystickGetHat(j, 0)) : JOYSTICK_POV_CENTRED;
    *reading = r;
    return true;
}

bool JoystickPort_Caps(int joy, SJoystickCaps* caps)
{
    SDL_Joystick* j = JoystickPort_Slot(joy);
    if (j == nullptr || caps == nullptr) return false;
    SJoystickCaps c;
    const char* name = SDL_JoystickName(j);
    if (name != nullptr) {
        std::strncpy(c.name, name, sizeof c.name - 1);
        c.name[sizeof c.name - 1] = '\0';
    }
    const int axes = SDL_JoystickNumAxes(j);
    c.axes = axes > 0 ? static_cast<uint32_t>(axes) : 0;
    const int buttons = SDL_JoystickNumButtons(j);
    c.buttons = buttons > 0 ? static_cast<uint32_t>(buttons) : 0;
    if (axes > 2) c.caps |= JOYCAPS_HASZ;
    if (axes > 3) c.caps |= JOYCAPS_HASR;
    if (axes > 4) c.caps |= JOYCAPS_HASU;
    if (axes > 5) c.caps |= JOYCAPS_HASV;
    if (SDL_JoystickNumHats(j) > 0) c.caps |= JOYCAPS_HASPOV;
    *caps = c;
    return true;
}

constexpr JoystickApi kJoystickSdl = {JoystickPort_Read, JoystickPort_Caps};

} // namespace

const JoystickApi* Joystick_Load()
{
    if (!g_JoystickStarted) {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return nullptr;
        g_JoystickStarted = true;
    }
    return &kJoystickSdl;
}

void Joystick_Unload()
{
    for (SDL_Joystick*& j : g_JoystickPorts) {
        if (j != nullptr) SDL_JoystickClose(j);
        j = nullptr;
    }
    if (g_JoystickStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    g_JoystickStarted = false;
}
