#include "Files/IO/Gamepad_Class.h"

#include <cmath>
#include <cstring>

#include "Files/Runner/Runner_Form.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsMap.h"
#include "Port/XInput/XInput.h"

std::vector<std::unique_ptr<CGamepadSlot>> g_GamepadSlots;
const XInputApi* g_XInput = nullptr;

namespace {
int g_GamepadDetectCount = 0;
bool g_GamepadTestApi = false;
constexpr uint64_t kGamepadPlatformOption = 4;

// The slot's position in the table, -1 when absent.
int32_t GamepadClass_IndexOf(const CGamepadSlot* slot)
{
    for (size_t i = 0; i < g_GamepadSlots.size(); ++i) {
        if (g_GamepadSlots[i].get() == slot) return static_cast<int32_t>(i);
    }
    return -1;
}

bool GamepadClass_Active()
{
    return g_XInput != nullptr && (g_PlatformOptions & kGamepadPlatformOption) != 0;
}

void GamepadClass_DescribeFromCapabilities(int pad, CGamepadSlot* slot)
{
    int subtype = 0;
    if (!g_XInput->getCapabilities(pad, &subtype)) return;
    const char* text = nullptr;
    switch (subtype) {
    case 1: text = "Xbox 360 Controller (XInput STANDARD GAMEPAD)"; break;
    case 2: text = "Xbox 360 Controller (XInput WHEEL)"; break;
    case 3: text = "Xbox 360 Controller (XInput ARCADE STICK)"; break;
    case 4: text = "Xbox 360 Controller (XInput FLIGHT STICK)"; break;
    case 5: text = "Xbox 360 Controller (XInput DANCE PAD)"; break;
    case 6: text = "Xbox 360 Controller (XInput GUITAR)"; break;
    case 8: text = "Xbox 360 Controller (XInput DRUM KIT)"; break;
    default: return;
    }
    slot->SetDescription(text);
}

void GamepadClass_Disconnect(CGamepadSlot* slot)
{
    slot->SetDescription("");
    slot->SetConnected(false);
}

uint16_t GamepadClass_Motor(float value)
{
    return static_cast<uint16_t>(value * 65535.0f);
}

void GamepadClass_FreeSlots()
{
    g_GamepadSlots.clear();
}

} // namespace

CGamepadSlot::CGamepadSlot(int32_t buttonCount, int32_t axisCount)
    : m_buttonCount(buttonCount > 0 ? buttonCount : 0), m_axisCount(axisCount > 0 ? axisCount : 0),
      m_previousButtons(static_cast<size_t>(m_buttonCount), 0.0f), m_buttons(static_cast<size_t>(m_buttonCount), 0.0f),
      m_axes(static_cast<size_t>(m_axisCount), 0.0f), m_previousAxes(static_cast<size_t>(m_axisCount), 0.0f)
{
}

void CGamepadSlot::SetConnected(bool connected)
{
    const bool changed = connected != m_connected;
    m_connected = connected;
    if (changed) {
        const int32_t map = DsMap_Create();
        DsMap_AddString(map, "event_type", connected ? "gamepad discovered" : "gamepad lost");
        DsMap_AddReal(map, "pad_index", static_cast<double>(GamepadClass_IndexOf(this)));
        Async_PostEvent(map, GAMEPAD_EVENT_SUBTYPE);
    }
    if (!m_connected) ClearValues();
}

void CGamepadSlot::SetDescription(const char* text)
{
    if (text == nullptr) text = "";
    if (std::strcmp(text, m_description) == 0) return;
    std::strncpy(m_description, text, GAMEPAD_DESCRIPTION_SIZE - 1);
    m_description[GAMEPAD_DESCRIPTION_SIZE - 1] = '\0';
}

float CGamepadSlot::Value(int32_t index, bool previous) const
{
    if (index < 0) return -1.0f;
    if ((index & GAMEPAD_AXIS_AS_BUTTON) != 0) {
        const bool negative = (index & GAMEPAD_NEGATIVE_AXIS) != 0;
        const int32_t axis = index & ~(GAMEPAD_AXIS_AS_BUTTON | GAMEPAD_NEGATIVE_AXIS | GAMEPAD_AXIS_FLAG_EXTRA);
        if (axis >= m_axisCount) return -1.0f;
        const float d = previous ? m_previousAxes[static_cast<size_t>(axis)] : m_axes[static_cast<size_t>(axis)];
        if (negative) return d < -axisDeadZone ? std::fabs(d) : 0.0f;
        return d > -axisDeadZone ? d : 0.0f;
    }
    if (index >= m_buttonCount) return -1.0f;
    return previous ? m_previousButtons[static_cast<size_t>(index)] : m_buttons[static_cast<size_t>(index)];
}

bool CGamepadSlot::IsDown(int32_t index) const
{
    const float v = Value(index, false);
    return v >= 0.0f && v >= buttonThreshold;
}

bool CGamepadSlot::IsPressed(int32_t index) const
{
    const float v = Value(index, false);
    if (v < 0.0f) return false;
    return v >= buttonThreshold && Value(index, true) < buttonThreshold;
}

bool CGamepadSlot::IsReleased(int32_t index) const
{
    const float v = Value(index, false);
    if (v < 0.0f) return false;
    return v < buttonThreshold && Value(index, true) >= buttonThreshold;
}

float CGamepadSlot::ButtonValue(int32_t index) const
{
    const float v = Value(index, false);
    return v < 0.0f ? 0.0f : v;
}

float CGamepadSlot::GetAxisValue(int32_t index) const
{
    if (index < 0) return 0.0f;
    const bool inverted = (index & GAMEPAD_AXIS_INVERTED) != 0;
    index &= ~GAMEPAD_AXIS_INVERTED;
    float d = 0.0f;
    if ((index & GAMEPAD_AXIS_AS_BUTTON) != 0) {
        const int32_t button = index & ~GAMEPAD_AXIS_AS_BUTTON;
        if (button >= m_buttonCount) return 0.0f;
        d = m_buttons[static_cast<size_t>(button)];
    } else {
        if (index >= m_axisCount) return 0.0f;
        d = m_axes[static_cast<size_t>(index)];
    }
    const float z = axisDeadZone;
    if (z > 0.0f) {
        const float magnitude = std::fabs(d);
        if (magnitude < z) {
            d = 0.0f;
        } else {
            const float scaled = (magnitude - z) / (1.0f - z);
            d = d < 0.0f ? -scaled : scaled;
        }
    }
    return inverted ? -d : d;
}

void CGamepadSlot::PushState(const float* buttons, const float* axes)
{
    m_previousButtons = m_buttons;
    m_previousAxes = m_axes;
    if (buttons != nullptr) std::memcpy(m_buttons.data(), buttons, m_buttons.size() * sizeof(float));
    if (axes != nullptr) std::memcpy(m_axes.data(), axes, m_axes.size() * sizeof(float));
}

void CGamepadSlot::SetVibration(float left, float right)
{
    leftMotor = left < 0.0f ? 0.0f : left > 1.0f ? 1.0f : left;
    rightMotor = right < 0.0f ? 0.0f : right > 1.0f ? 1.0f : right;
}

void CGamepadSlot::ClearValues()
{
    std::fill(m_previousButtons.begin(), m_previousButtons.end(), 0.0f);
    std::fill(m_buttons.begin(), m_buttons.end(), 0.0f);
    std::fill(m_axes.begin(), m_axes.end(), 0.0f);
    std::fill(m_previousAxes.begin(), m_previousAxes.end(), 0.0f);
}

void LoadXInput()
{
    if (g_GamepadTestApi) return;
    g_XInput = XInput_Load();
}

void Gamepad_Init()
{
    GamepadClass_FreeSlots();
    LoadXInput();
    g_GamepadSlots.resize(GAMEPAD_SLOT_COUNT);
    for (auto& slot : g_GamepadSlots) slot = std::make_unique<CGamepadSlot>(16, 4);
    DetectGamepads();
}

void DetectGamepads()
{
    ++g_GamepadDetectCount;
    if (!GamepadClass_Active()) return;
    for (int pad = 0; pad < GAMEPAD_SLOT_COUNT; ++pad) {
        CGamepadSlot* slot = Gamepad_Slot(pad);
        if (slot == nullptr) continue;
        XInputGamepadState state;
        if (!g_XInput->getState(pad, &state)) {
            if (slot->Connected()) GamepadClass_Disconnect(slot);
        } else if (!slot->Connected()) {
            slot->SetConnected(true);
            GamepadClass_DescribeFromCapabilities(pad, slot);
        }
    }
}

void PollGamepads()
{
    if (!GamepadClass_Active()) return;
    for (int pad = 0; pad < GAMEPAD_SLOT_COUNT; ++pad) {
        CGamepadSlot* slot = Gamepad_Slot(pad);
        if (slot == nullptr || !slot->Connected()) continue;
        XInputGamepadState state;
        if (!g_XInput->getState(pad, &state)) {
            GamepadClass_Disconnect(slot);
            continue;
        }
        float buttons[16];
        for (int i = 0; i < 16; ++i) buttons[i] = (state.buttons & (1u << i)) != 0 ? 1.0f : 0.0f;
        buttons[10] = static_cast<float>(state.leftTrigger) / 256.0f;
        buttons[11] = static_cast<float>(state.rightTrigger) / 256.0f;
        const float axes[4] = {static_cast<float>(state.thumbLX) / 32768.0f, static_cast<float>(state.thumbLY) / 32768.0f,
                               static_cast<float>(state.thumbRX) / 32768.0f, static_cast<float>(state.thumbRY) / 32768.0f};
        slot->PushState(buttons, axes);
        g_XInput->setState(pad, GamepadClass_Motor(slot->leftMotor), GamepadClass_Motor(slot->rightMotor));
    }
}

void Gamepad_End()
{
    GamepadClass_FreeSlots();
    if (!g_GamepadTestApi && g_XInput != nullptr) {
        XInput_Unload();
        g_XInput = nullptr;
    }
}

CGamepadSlot* Gamepad_Slot(int32_t pad)
{
    if (pad < 0 || static_cast<size_t>(pad) >= g_GamepadSlots.size()) return nullptr;
    return g_GamepadSlots[static_cast<size_t>(pad)].get();
}

int32_t Gamepad_MapButton(int32_t code)
{
    static constexpr int32_t kIndexes[16] = {12, 13, 14, 15, 8, 9, 10, 11, 5, 4, 6, 7, 0, 1, 2, 3};
    if (code < 32768) return code;
    if (code >= 32769 && code <= 32784) return kIndexes[code - 32769];
    return 0;
}

int32_t Gamepad_MapAxis(int32_t code)
{
    switch (code) {
    case 32785: return 0;
    case 32786: return 1 | GAMEPAD_AXIS_INVERTED;
    case 32787: return 2;
    case 32788: return 3 | GAMEPAD_AXIS_INVERTED;
    default: return code < 32768 ? code : 0;
    }
}

int Gamepad_DetectCount()
{
    return g_GamepadDetectCount;
}

void Gamepad_SetXInputForTest(const XInputApi* api)
{
    g_GamepadTestApi = api != nullptr;
    g_XInput = api;
}
