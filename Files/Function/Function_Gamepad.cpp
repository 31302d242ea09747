#include "Files/Function/Function_Gamepad.h"

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/IO/Gamepad_Class.h"

namespace GamepadBuiltin {

bool g_ReportedMissingXInput = false;

#define GAMEPAD_BUILTIN(name)                                                                                \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

// Too few arguments: the non-fatal report, and 0.
bool HaveArgs(ScriptValue* result, int argc, int needed)
{
    ScriptValue_SetReal(result, 0.0);
    if (argc >= needed) return true;
    CodeError_ReportRuntime("Wrong number of arguments to function or script.", false);
    return false;
}

// Without XInput: the one-time note on the debug console, and false.
bool HaveXInput()
{
    if (g_XInput != nullptr) return true;
    if (!g_ReportedMissingXInput) {
        DebugConsole.Output("!!!!! xinput1_3.dll not found. Gamepad support disabled\n");
        g_ReportedMissingXInput = true;
    }
    return false;
}

int32_t Rounded(const ScriptValue* args, int n)
{
    return Real_RoundToInt32(Arg_GetReal(args, n));
}

CGamepadSlot* PadArg(const ScriptValue* args)
{
    return Gamepad_Slot(Rounded(args, 0));
}

GAMEPAD_BUILTIN(gamepad_is_supported)
{
    ScriptValue_SetReal(result, g_XInput != nullptr ? 1.0 : 0.0);
}

GAMEPAD_BUILTIN(gamepad_get_device_count)
{
    ScriptValue_SetReal(result, static_cast<double>(g_GamepadSlots.size()));
}

GAMEPAD_BUILTIN(gamepad_is_connected)
{
    if (!HaveArgs(result, argc, 1)) return;
    const CGamepadSlot* pad = PadArg(args);
    ScriptValue_SetReal(result, pad != nullptr && pad->Connected() ? 1.0 : 0.0);
}

GAMEPAD_BUILTIN(gamepad_get_description)
{
    if (!HaveArgs(result, argc, 1)) return;
    const CGamepadSlot* pad = PadArg(args);
    ScriptValue_SetString(result, pad != nullptr ? pad->Description() : "");
}

GAMEPAD_BUILTIN(gamepad_get_button_threshold)
{
    if (!HaveArgs(result, argc, 1)) return;
    if (const CGamepadSlot* pad = PadArg(args)) ScriptValue_SetReal(result, pad->buttonThreshold);
}

GAMEPAD_BUILTIN(gamepad_set_button_threshold)
{
    if (!HaveArgs(result, argc, 2)) return;
    CGamepadSlot* pad = PadArg(args);
    if (pad == nullptr) return;
    const double value = Arg_GetReal(args, 1);
    if (!(value >= 0.0 && value <= 1.0)) {
        CodeError_ReportRuntime("Button threshold is outside the accepted range", false);
        return;
    }
    pad->buttonThreshold = static_cast<float>(value);
}

GAMEPAD_BUILTIN(gamepad_get_axis_deadzone)
{
    if (!HaveArgs(result, argc, 1)) return;
    if (const CGamepadSlot* pad = PadArg(args)) ScriptValue_SetReal(result, pad->axisDeadZone);
}

GAMEPAD_BUILTIN(gamepad_set_axis_deadzone)
{
    if (!HaveArgs(result, argc, 2)) return;
    CGamepadSlot* pad = PadArg(args);
    if (pad == nullptr) return;
    const double value = Arg_GetReal(args, 1);
    if (!(value >= 0.0 && value <= 1.0)) {
        CodeError_ReportRuntime("Axis dead zone is outside the accepted range", false);
        return;
    }
    pad->axisDeadZone = static_cast<float>(value);
}

GAMEPAD_BUILTIN(gamepad_button_count)
{
    if (!HaveArgs(result, argc, 1)) return;
    if (const CGamepadSlot* pad = PadArg(args)) ScriptValue_SetReal(result, pad->ButtonCount());
}

GAMEPAD_BUILTIN(gamepad_axis_count)
{
    if (!HaveArgs(result, argc, 1)) return;
    if (const CGamepadSlot* pad = PadArg(args)) ScriptValue_SetReal(result, pad->AxisCount());
}

// The pad and mapped button index of a (pad, code) built-in; null to answer 0.
const CGamepadSlot* ButtonArgs(ScriptValue* result, int argc, const ScriptValue* args, int32_t* index)
{
    if (!HaveArgs(result, argc, 2) || !HaveXInput()) return nullptr;
    const CGamepadSlot* pad = PadArg(args);
    if (pad != nullptr) *index = Gamepad_MapButton(Rounded(args, 1));
    return pad;
}

GAMEPAD_BUILTIN(gamepad_button_check)
{
    int32_t index = 0;
    if (const CGamepadSlot* pad = ButtonArgs(result, argc, args, &index))
        ScriptValue_SetReal(result, pad->IsDown(index) ? 1.0 : 0.0);
}

GAMEPAD_BUILTIN(gamepad_button_check_pressed)
{
    int32_t index = 0;
    if (const CGamepadSlot* pad = ButtonArgs(result, argc, args, &index))
        ScriptValue_SetReal(result, pad->IsPressed(index) ? 1.0 : 0.0);
}

GAMEPAD_BUILTIN(gamepad_button_check_released)
{
    int32_t index = 0;
    if (const CGamepadSlot* pad = ButtonArgs(result, argc, args, &index))
        ScriptValue_SetReal(result, pad->IsReleased(index) ? 1.0 : 0.0);
}

GAMEPAD_BUILTIN(gamepad_button_value)
{
    int32_t index = 0;
    if (const CGamepadSlot* pad = ButtonArgs(result, argc, args, &index))
        ScriptValue_SetReal(result, pad->ButtonValue(index));
}

GAMEPAD_BUILTIN(gamepad_axis_value)
{
    if (!HaveArgs(result, argc, 2) || !HaveXInput()) return;
    if (const CGamepadSlot* pad = PadArg(args))
        ScriptValue_SetReal(result, pad->GetAxisValue(Gamepad_MapAxis(Rounded(args, 1))));
}

GAMEPAD_BUILTIN(gamepad_set_vibration)
{
    if (!HaveArgs(result, argc, 3) || !HaveXInput()) return;
    if (CGamepadSlot* pad = PadArg(args))
        pad->SetVibration(static_cast<float>(Arg_GetReal(args, 1)), static_cast<float>(Arg_GetReal(args, 2)));
}

GAMEPAD_BUILTIN(gamepad_set_colour)
{
    if (!HaveArgs(result, argc, 2) || !HaveXInput()) return;
    CGamepadSlot* pad = PadArg(args);
    if (pad == nullptr) return;
    // The script colour is 0xBBGGRR; the pad takes 0x01RRGGBB.
    const uint32_t c = static_cast<uint32_t>(Rounded(args, 1));
    const uint32_t rgb = 0x01000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    pad->SetColour(static_cast<int32_t>(rgb));
    DebugConsole.Output("setting pad color to 0x%x\n", rgb);
}

} // namespace GamepadBuiltin

void RegisterGamepadFunctions()
{
    using namespace GamepadBuiltin;
    Gamepad_Init();
    Function_Add("gamepad_is_supported", gamepad_is_supported, 0);
    Function_Add("gamepad_get_device_count", gamepad_get_device_count, 0);
    Function_Add("gamepad_is_connected", gamepad_is_connected, 1);
    Function_Add("gamepad_get_description", gamepad_get_description, 1);
    Function_Add("gamepad_get_button_threshold", gamepad_get_button_threshold, 1);
    Function_Add("gamepad_set_button_threshold", gamepad_set_button_threshold, 2);
    Function_Add("gamepad_get_axis_deadzone", gamepad_get_axis_deadzone, 1);
    Function_Add("gamepad_set_axis_deadzone", gamepad_set_axis_deadzone, 2);
    Function_Add("gamepad_button_count", gamepad_button_count, 1);
    Function_Add("gamepad_button_check", gamepad_button_check, 2);
    Function_Add("gamepad_button_check_pressed", gamepad_button_check_pressed, 2);
    Function_Add("gamepad_button_check_released", gamepad_button_check_released, 2);
    Function_Add("gamepad_button_value", gamepad_button_value, 2);
    Function_Add("gamepad_axis_count", gamepad_axis_count, 1);
    Function_Add("gamepad_axis_value", gamepad_axis_value, 2);
    Function_Add("gamepad_set_vibration", gamepad_set_vibration, 3);
    Function_Add("gamepad_set_color", gamepad_set_colour, 2);
    Function_Add("gamepad_set_colour", gamepad_set_colour, 2);
}
