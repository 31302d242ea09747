// XInput-shaped gamepad access over SDL2's game controllers. Each of the
// four slots holds the controller opened for it; a slot whose controller is
// gone is filled again from the first attached controller no slot holds.
#include "Port/XInput/XInput.h"

#include <SDL.h>

namespace {

SDL_GameController* g_XInputPads[XUSER_MAX_COUNT] = {};
bool g_XInputStarted = false;

bool XInputPort_HeldBySlot(SDL_JoystickID id)
{
    for (SDL_GameController* c : g_XInputPads) {
        if (c != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return true;
    }
    return false;
}

SDL_GameController* XInputPort_Slot(int pad)
{
    if (pad < 0 || pad >= XUSER_MAX_COUNT) return nullptr;
    SDL_GameController*& slot = g_XInputPads[pad];
    if (slot != nullptr && SDL_GameControllerGetAttached(slot) == SDL_TRUE) return slot;
    if (slot != nullptr) {
        SDL_GameControllerClose(slot);
        slot = nullptr;
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (SDL_IsGameController(i) != SDL_TRUE) continue;
        if (XInputPort_HeldBySlot(SDL_JoystickGetDeviceInstanceID(i))) continue;
        slot = SDL_GameControllerOpen(i);
        if (slot != nullptr) break;
    }
    return slot;
}

// SDL's stick range is -32768..32767 with Y positive downwards.
int16_t XInputPort_FlipY(int16_t v)
{
    return v == INT16_MIN ? INT16_MAX : static_cast<int16_t>(-v);
}

// SDL's trigger range is 0..32767; XInput's is 0..255.
uint8_t XInputPort_Trigger(int16_t v)
{
    if (v <= 0) return 0;
    return static_cast<uint8_t>((static_cast<int32_t>(v) * 255) / 32767);
}

bool XInputPort_GetState(int pad, XInputGamepadState* state)
{
    if (pad == 0) SDL_GameControllerUpdate();
    SDL_GameController* c = XInputPort_Slot(pad);
    if (c == nullptr || state == nullptr) return false;
    struct Bit {
        SDL_GameControllerButton button;
        uint16_t bit;
    };
    static constexpr Bit kBits[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, XINPUT_GAMEPAD_DPAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, XINPUT_GAMEPAD_DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, XINPUT_GAMEPAD_DPAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, XINPUT_GAMEPAD_DPAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_START, XINPUT_GAMEPAD_START},
        {SDL_CONTROLLER_BUTTON_BACK, XINPUT_GAMEPAD_BACK},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, XINPUT_GAMEPAD_LEFT_THUMB},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, XINPUT_GAMEPAD_RIGHT_THUMB},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, XINPUT_GAMEPAD_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, XINPUT_GAMEPAD_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_A, XINPUT_GAMEPAD_A},
        {SDL_CONTROLLER_BUTTON_B, XINPUT_GAMEPAD_B},
        {SDL_CONTROLLER_BUTTON_X, XINPUT_GAMEPAD_X},
        {SDL_CONTROLLER_BUTTON_Y, XINPUT_GAMEPAD_Y},
    };
    XInputGamepadState s;
    for (const Bit& b : kBits) {
        if (SDL_GameControllerGetButton(c, b.button) != 0) s.buttons = static_cast<uint16_t>(s.buttons | b.bit);
    }
    s.leftTrigger = XInputPort_Trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    s.rightTrigger = XInputPort_Trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    s.thumbLX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    s.thumbLY = XInputPort_FlipY(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    s.thumbRX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
    s.thumbRY = XInputPort_FlipY(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
    *state = s;
    return true;
}

bool XInputPort_GetCapabilities(int pad, int* subtype)
{
    if (XInputPort_Slot(pad) == nullptr || subtype == nullptr) return false;
    *subtype = XINPUT_DEVSUBTYPE_GAMEPAD;
    return true;
}

void XInputPort_SetState(int pad, uint16_t leftMotor, uint16_t rightMotor)
{
    static uint16_t s_sent[XUSER_MAX_COUNT][2] = {};
    SDL_GameController* c = XInputPort_Slot(pad);
    if (c == nullptr) return;
    // A running rumble is refreshed; an unchanged stop is not resent.
    if (leftMotor == 0 && rightMotor == 0 && s_sent[pad][0] == 0 && s_sent[pad][1] == 0) return;
    SDL_GameControllerRumble(c, leftMotor, rightMotor, 1000);
    s_sent[pad][0] = leftMotor;
    s_sent[pad][1] = rightMotor;
}

constexpr XInputApi kXInputSdl = {XInputPort_GetState, XInputPort_GetCapabilities, XInputPort_SetState};

} // namespace

const XInputApi* XInput_Load()
{
    if (!g_XInputStarted) {
        // Pads are read whether or not the window has the focus (SDL would
        // drop their input while it is in the background); the runner
        // decides itself what an inactive window does.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
        g_XInputStarted = true;
    }
    return &kXInputSdl;
}

void XInput_Unload()
{
    for (SDL_GameController*& c : g_XInputPads) {
        if (c != nullptr) SDL_GameControllerClose(c);
        c = nullptr;
    }
    if (g_XInputStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    g_XInputStarted = false;
}
