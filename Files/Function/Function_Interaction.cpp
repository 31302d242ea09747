// The interaction family's keyboard, mouse and joystick built-ins, and the
// joystick event pass of the frame. Keyboard and mouse built-ins read and
// change the frame input state; the joystick built-ins ask the joystick port
// on every call and keep no state of their own beyond the presence flags.
#include "Files/Function/Function_Interaction.h"

#include "Files/Base/Value.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Families.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Score.h"
#include "Port/Joystick/Joystick.h"
#include "Port/Win32/Signal.h"
#include "Port/Win32/System.h"
#include "Port/Win32/Window.h"
#include "Win32/Loomcraft.h"

namespace {

// Presence flags: bit 0 joystick 1 answers, bit 1 joystick 2 answers, bit
// 16 a rescan is pending (set at start).
constexpr uint32_t kJoystickRescan = 0x10000;
uint32_t g_JoystickFlags = kJoystickRescan;
int g_JoystickDetectCount = 0;
const JoystickApi* g_JoystickApi = nullptr;
bool g_JoystickTestApi = false;

const JoystickApi* InteractionJoy_Api()
{
    if (g_JoystickApi == nullptr && !g_JoystickTestApi) g_JoystickApi = Joystick_Load();
    return g_JoystickApi;
}

bool InteractionJoy_Read(int joy, SJoystickReading* reading)
{
    const JoystickApi* api = InteractionJoy_Api();
    return api != nullptr && api->read(joy, reading);
}

bool InteractionJoy_Caps(int joy, SJoystickCaps* caps)
{
    const JoystickApi* api = InteractionJoy_Api();
    return api != nullptr && api->getCaps(joy, caps);
}

// Pumps the window messages and sleeps 50 ms until `done` holds. The wait
// also ends when the game is asked to end meanwhile (the window closed, a
// quit message, an end signal of a run without a window, or game_end), so
// that a wait can never outlive the game; the main loop then ends as usual.
void InteractionWait_Until(bool (*done)())
{
    constexpr uint32_t kWaitSliceMs = 50;
    for (;;) {
        if (Port_TakeEndSignal()) Window_PostQuit();
        PumpWindowMessages();
        if (done()) return;
        if (g_GameRunning != 1 || g_NewRoom == ROOM_END_GAME || g_NewRoom == ROOM_END_AFTER_ERROR) return;
        Port_Sleep(kWaitSliceMs);
    }
}

} // namespace

namespace InteractionBuiltin {

#define INTERACTION_BUILTIN(name)                                                                            \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

int32_t Rounded(const ScriptValue* args, int n)
{
    return Real_RoundToInt32(Arg_GetReal(args, n));
}

// 2 selects the second joystick; any other value the first.
int Joystick(const ScriptValue* args)
{
    return Rounded(args, 0) == 2 ? 1 : 0;
}

void SetBool(ScriptValue* result, bool value)
{
    ScriptValue_SetReal(result, value ? 1.0 : 0.0);
}

// Key 0: no key is down; 1: any key is down; 2..255: that key.
bool KeyTest(int32_t key, bool (*test)(int32_t))
{
    if (key == 0 || key == 1) {
        bool any = false;
        for (int32_t k = 0; k < IO_KEY_COUNT && !any; ++k) any = test(k);
        return key == 0 ? !any : any;
    }
    return key >= 2 && key < IO_KEY_COUNT && test(key);
}

INTERACTION_BUILTIN(keyboard_check) { SetBool(result, KeyTest(Rounded(args, 0), IO_KeyDown)); }
INTERACTION_BUILTIN(keyboard_check_pressed) { SetBool(result, KeyTest(Rounded(args, 0), IO_KeyPressed)); }
INTERACTION_BUILTIN(keyboard_check_released) { SetBool(result, KeyTest(Rounded(args, 0), IO_KeyReleased)); }

// The key as the window's messages report it right now, whatever the frame
// state says (the argument truncated).
INTERACTION_BUILTIN(keyboard_check_direct)
{
    SetBool(result, Port_GetKeyState(Real_ToInt32(Arg_GetReal(args, 0))));
}

// Simulated keys go into the runner's own collected input, never to the
// desktop; the frame state takes them at the next step.
// Num Lock is on when it is toggled on and the key is not being held.
bool NumLockOn()
{
    return Port_GetNumLock() && !Port_GetKeyState(VK_NUMLOCK);
}

INTERACTION_BUILTIN(keyboard_get_numlock) { SetBool(result, NumLockOn()); }

// A press and a release of the Num Lock key when the state is to change:
// the toggle switches and the input layer sees the key go down and up.
INTERACTION_BUILTIN(keyboard_set_numlock)
{
    ScriptValue_SetReal(result, 0.0);
    const bool on = Arg_GetReal(args, 0) >= 0.5;
    if (NumLockOn() == on) return;
    Port_SetNumLock(!Port_GetNumLock());
    IO_OnKeyDown(VK_NUMLOCK, false);
    IO_OnKeyUp(VK_NUMLOCK);
}

INTERACTION_BUILTIN(keyboard_key_press)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t key = Rounded(args, 0);
    if (key >= 0 && key < IO_KEY_COUNT) IO_OnKeyDown(key, IO_KeyDown(key));
}

INTERACTION_BUILTIN(keyboard_key_release)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t key = Rounded(args, 0);
    if (key >= 0 && key < IO_KEY_COUNT) IO_OnKeyUp(key);
}

INTERACTION_BUILTIN(keyboard_set_map)
{
    ScriptValue_SetReal(result, 0.0);
    IO_SetKeyMap(Rounded(args, 0), Rounded(args, 1));
}

INTERACTION_BUILTIN(keyboard_get_map) { ScriptValue_SetReal(result, IO_GetKeyMap(Rounded(args, 0))); }

INTERACTION_BUILTIN(keyboard_unset_map)
{
    ScriptValue_SetReal(result, 0.0);
    for (int32_t k = 0; k < IO_KEY_COUNT; ++k) IO_SetKeyMap(k, k);
}

INTERACTION_BUILTIN(keyboard_clear)
{
    ScriptValue_SetReal(result, 0.0);
    PumpWindowMessages();
    IO_ClearKey(Rounded(args, 0));
}

// Waits for a key-down; the frame state takes the key at the next step.
INTERACTION_BUILTIN(keyboard_wait)
{
    ScriptValue_SetReal(result, 0.0);
    IO_SetLastKey(0);
    InteractionWait_Until([] { return IO_GetCollectedLastKey() != 0; });
}

INTERACTION_BUILTIN(mouse_check_button) { SetBool(result, IO_CheckMouseButton(Rounded(args, 0), 0)); }
INTERACTION_BUILTIN(mouse_check_button_pressed)
{
    SetBool(result, IO_CheckMouseButtonPressed(Rounded(args, 0), 0));
}
INTERACTION_BUILTIN(mouse_check_button_released)
{
    SetBool(result, IO_CheckMouseButtonReleased(Rounded(args, 0), 0));
}
INTERACTION_BUILTIN(mouse_wheel_up) { SetBool(result, IO_WheelUp(0)); }
INTERACTION_BUILTIN(mouse_wheel_down) { SetBool(result, IO_WheelDown(0)); }

INTERACTION_BUILTIN(mouse_clear)
{
    ScriptValue_SetReal(result, 0.0);
    PumpWindowMessages();
    const int32_t button = Rounded(args, 0);
    if (button == -1) {
        for (int32_t b = 1; b <= IO_MOUSE_BUTTONS; ++b) IO_ClearMouseButton(b, 0);
    } else {
        IO_ClearMouseButton(button, 0);
    }
}

// Waits for a press of a mouse button of device 0.
INTERACTION_BUILTIN(mouse_wait)
{
    ScriptValue_SetReal(result, 0.0);
    IO_ClearLastMouseButton();
    InteractionWait_Until([] { return IO_GetCollectedLastMouseButton() != 0; });
}

INTERACTION_BUILTIN(io_clear)
{
    ScriptValue_SetReal(result, 0.0);
    PumpWindowMessages();
    IO_Clear();
}

INTERACTION_BUILTIN(io_handle)
{
    ScriptValue_SetReal(result, 0.0);
    PumpWindowMessages();
}

INTERACTION_BUILTIN(no_effect) { ScriptValue_SetReal(result, 0.0); }

INTERACTION_BUILTIN(joystick_exists)
{
    SJoystickReading r;
    SetBool(result, InteractionJoy_Read(Joystick(args), &r));
}

INTERACTION_BUILTIN(joystick_direction)
{
    SJoystickReading r;
    if (!InteractionJoy_Read(Joystick(args), &r)) {
        ScriptValue_SetReal(result, 101.0);
        return;
    }
    const int row = r.y <= 19999 ? 6 : r.y < 44001 ? 3 : 0;
    const int column = r.x < 20000 ? 97 : r.x < 44001 ? 98 : 99;
    ScriptValue_SetReal(result, row + column);
}

INTERACTION_BUILTIN(joystick_name)
{
    SJoystickCaps c;
    ScriptValue_SetString(result, InteractionJoy_Caps(Joystick(args), &c) ? c.name : "");
}

INTERACTION_BUILTIN(joystick_axes)
{
    SJoystickCaps c;
    ScriptValue_SetReal(result, InteractionJoy_Caps(Joystick(args), &c) ? c.axes : 0);
}

INTERACTION_BUILTIN(joystick_buttons)
{
    SJoystickCaps c;
    ScriptValue_SetReal(result, InteractionJoy_Caps(Joystick(args), &c) ? c.buttons : 0);
}

INTERACTION_BUILTIN(joystick_has_pov)
{
    SJoystickCaps c;
    SetBool(result, InteractionJoy_Caps(Joystick(args), &c) && c.caps != 0);
}

INTERACTION_BUILTIN(joystick_check_button)
{
    SJoystickReading r;
    const int32_t button = Rounded(args, 1);
    const bool ok = InteractionJoy_Read(Joystick(args), &r);
    SetBool(result, ok && button >= 1 && button <= 32 && (r.buttons & (1u << (button - 1))) != 0);
}

// Raw 0..65535 to about -1..1 (centre 32767 gives 0).
void Axis(ScriptValue* result, const ScriptValue* args, uint32_t SJoystickReading::*axis)
{
    SJoystickReading r;
    if (!InteractionJoy_Read(Joystick(args), &r)) {
        ScriptValue_SetReal(result, 0.0);
        return;
    }
    ScriptValue_SetReal(result, static_cast<double>(static_cast<float>(r.*axis) / 32767.0f - 1.0f));
}

INTERACTION_BUILTIN(joystick_xpos) { Axis(result, args, &SJoystickReading::x); }
INTERACTION_BUILTIN(joystick_ypos) { Axis(result, args, &SJoystickReading::y); }
INTERACTION_BUILTIN(joystick_zpos) { Axis(result, args, &SJoystickReading::z); }
INTERACTION_BUILTIN(joystick_rpos) { Axis(result, args, &SJoystickReading::r); }
INTERACTION_BUILTIN(joystick_upos) { Axis(result, args, &SJoystickReading::u); }
INTERACTION_BUILTIN(joystick_vpos) { Axis(result, args, &SJoystickReading::v); }

INTERACTION_BUILTIN(joystick_pov)
{
    SJoystickReading r;
    if (!InteractionJoy_Read(Joystick(args), &r)) {
        ScriptValue_SetReal(result, -1.0);
        return;
    }
    const double degrees = r.pov / 100.0;
    ScriptValue_SetReal(result, degrees > 360.0 ? -1.0 : degrees);
}

} // namespace InteractionBuiltin

int32_t Compiled_KeyboardCheck(int32_t key)
{
    return InteractionBuiltin::KeyTest(key, IO_KeyDown) ? 1 : 0;
}

void DetectJoysticks()
{
    ++g_JoystickDetectCount;
    SJoystickReading r;
    g_JoystickFlags &= ~3u;
    if (InteractionJoy_Read(0, &r)) g_JoystickFlags |= 1u;
    if (InteractionJoy_Read(1, &r)) g_JoystickFlags |= 2u;
}

void HandleJoystick()
{
    if ((g_JoystickFlags & kJoystickRescan) != 0) {
        g_JoystickFlags &= ~kJoystickRescan;
        DetectJoysticks();
    }
    for (int joy = 0; joy < 2; ++joy) {
        if ((g_JoystickFlags & (1u << joy)) == 0) continue;
        SJoystickReading r;
        if (!InteractionJoy_Read(joy, &r)) continue;
        const int32_t base = joy == 0 ? 16 : 31;
        if (r.x < 20000) PerformMouseEvent(base);
        if (r.x > 44000) PerformMouseEvent(base + 1);
        if (r.y < 20000) PerformMouseEvent(base + 2);
        if (r.y > 44000) PerformMouseEvent(base + 3);
        // Each button event follows its own button.
        for (int32_t b = 0; b < 8; ++b) {
            if ((r.buttons & (1u << b)) != 0) PerformMouseEvent(base + 5 + b);
        }
    }
}

int Joystick_DetectCount()
{
    return g_JoystickDetectCount;
}

void Joystick_SetApiForTest(const JoystickApi* api)
{
    g_JoystickTestApi = api != nullptr;
    g_JoystickApi = api;
    g_JoystickFlags = kJoystickRescan;
}

void RegisterInteractionFunctions()
{
    using namespace InteractionBuiltin;
    Function_Add("keyboard_check", keyboard_check, 1);
    Function_Add("keyboard_check_pressed", keyboard_check_pressed, 1);
    Function_Add("keyboard_check_released", keyboard_check_released, 1);
    Function_Add("keyboard_check_direct", keyboard_check_direct, 1);
    Function_Add("keyboard_get_numlock", keyboard_get_numlock, 0);
    Function_Add("keyboard_set_numlock", keyboard_set_numlock, 1);
    Function_Add("keyboard_key_press", keyboard_key_press, 1);
    Function_Add("keyboard_key_release", keyboard_key_release, 1);
    Function_Add("keyboard_set_map", keyboard_set_map, 2);
    Function_Add("keyboard_get_map", keyboard_get_map, 1);
    Function_Add("keyboard_unset_map", keyboard_unset_map, 0);
    Function_Add("keyboard_clear", keyboard_clear, 1);
    Function_Add("keyboard_wait", keyboard_wait, 0);
    Function_Add("mouse_check_button", mouse_check_button, 1);
    Function_Add("mouse_check_button_pressed", mouse_check_button_pressed, 1);
    Function_Add("mouse_check_button_released", mouse_check_button_released, 1);
    Function_Add("mouse_wheel_up", mouse_wheel_up, 0);
    Function_Add("mouse_wheel_down", mouse_wheel_down, 0);
    Function_Add("mouse_clear", mouse_clear, 1);
    Function_Add("mouse_wait", mouse_wait, 0);
    Function_Add("io_clear", io_clear, 0);
    Function_Add("io_handle", io_handle, 0);
    Function_Add("device_mouse_dbclick_enable", no_effect, 0);
    Function_Add("browser_input_capture", no_effect, 1);
    Function_Add("joystick_exists", joystick_exists, 1);
    Function_Add("joystick_direction", joystick_direction, 1);
    Function_Add("joystick_name", joystick_name, 1);
    Function_Add("joystick_axes", joystick_axes, 1);
    Function_Add("joystick_buttons", joystick_buttons, 1);
    Function_Add("joystick_has_pov", joystick_has_pov, 1);
    Function_Add("joystick_check_button", joystick_check_button, 2);
    Function_Add("joystick_xpos", joystick_xpos, 1);
    Function_Add("joystick_ypos", joystick_ypos, 1);
    Function_Add("joystick_zpos", joystick_zpos, 1);
    Function_Add("joystick_rpos", joystick_rpos, 1);
    Function_Add("joystick_upos", joystick_upos, 1);
    Function_Add("joystick_vpos", joystick_vpos, 1);
    Function_Add("joystick_pov", joystick_pov, 1);
    Interaction_RegisterDialogFunctions();
    Highscore_RegisterFunctions();
}
