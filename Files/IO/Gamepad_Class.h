// Gamepads: four pad slots read through the XInput-shaped port, each with
// the values of the last two polls for edge detection, a button threshold,
// an axis dead zone and vibration; connection changes raise the
// asynchronous event 75 ("gamepad discovered" / "gamepad lost").
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct XInputApi;

// Flags on a button or axis index.
constexpr int32_t GAMEPAD_AXIS_AS_BUTTON = 0x1000;     // button index: read the axis as a button
constexpr int32_t GAMEPAD_NEGATIVE_AXIS = 0x2000;      // with 0x1000: the negative direction
constexpr int32_t GAMEPAD_AXIS_FLAG_EXTRA = 0x4000;    // removed together with 0x1000
constexpr int32_t GAMEPAD_AXIS_INVERTED = 0x8000;      // axis index: negate the value
constexpr int32_t GAMEPAD_SLOT_COUNT = 4;
constexpr int32_t GAMEPAD_DESCRIPTION_SIZE = 512;
constexpr int32_t GAMEPAD_EVENT_SUBTYPE = 75;

class CGamepadSlot {
public:
    CGamepadSlot(int32_t buttonCount, int32_t axisCount);

    void SetConnected(bool connected);
    bool Connected() const { return m_connected; }
    void SetDescription(const char* text);
    const char* Description() const { return m_description; }
    int32_t ButtonCount() const { return m_connected ? m_buttonCount : 0; }
    int32_t AxisCount() const { return m_connected ? m_axisCount : 0; }
    bool IsDown(int32_t index) const;
    bool IsPressed(int32_t index) const;
    bool IsReleased(int32_t index) const;
    float ButtonValue(int32_t index) const;
    float GetAxisValue(int32_t index) const;
    // The current values become the previous ones, then the new are copied in
    // (buttonCount and axisCount values).
    void PushState(const float* buttons, const float* axes);
    void SetVibration(float left, float right);
    void ClearValues();
    void SetColour(int32_t) {}

    float buttonThreshold = 0.5f;
    float axisDeadZone = 0.0f;
    float leftMotor = 0.0f;
    float rightMotor = 0.0f;

private:
    // The value an index selects in the current (previous = false) or
    // previous poll, with the axis-as-button forms; -1 for an index outside.
    float Value(int32_t index, bool previous) const;

    bool m_connected = false;
    int32_t m_buttonCount;
    int32_t m_axisCount;
    std::vector<float> m_previousButtons;
    std::vector<float> m_buttons;
    std::vector<float> m_axes;
    std::vector<float> m_previousAxes;
    char m_description[GAMEPAD_DESCRIPTION_SIZE] = {};
};

// The slot table (null entries allowed). The table owns its slots, so they
// go at the end of the process even when the input module never shut down.
extern std::vector<std::unique_ptr<CGamepadSlot>> g_GamepadSlots;
// The port in use; null without XInput.
extern const XInputApi* g_XInput;

// Takes the port's table (or keeps null when it cannot start).
void LoadXInput();
// LoadXInput, four slots of 16 buttons and 4 axes, DetectGamepads.
void Gamepad_Init();
// Queries every pad; connects newly answering ones, disconnects silent ones.
void DetectGamepads();
// Reads every connected pad and sends its vibration (each frame).
void PollGamepads();
// Frees the slots and closes the port.
void Gamepad_End();

// The slot of a pad number, null outside the table.
CGamepadSlot* Gamepad_Slot(int32_t pad);
// Button and axis codes of the scripts to slot indexes.
int32_t Gamepad_MapButton(int32_t code);
int32_t Gamepad_MapAxis(int32_t code);
// How many times DetectGamepads ran (a test aid for the device-change path).
int Gamepad_DetectCount();
// Tests: the port table to use, in place of loading one (null: none).
void Gamepad_SetXInputForTest(const XInputApi* api);
