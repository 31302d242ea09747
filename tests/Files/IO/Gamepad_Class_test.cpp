#include "Files/IO/Gamepad_Class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Function/Function_Gamepad.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsTable.h"
#include "Port/XInput/XInput.h"
#include "support/BuiltinTestUtil.h"

namespace gamepad_test {

// A fake pad per slot: whether it answers, its state, and the motors sent.
struct FakePad {
    bool present = false;
    XInputGamepadState state;
    int subtype = XINPUT_DEVSUBTYPE_GAMEPAD;
    uint16_t left = 0;
    uint16_t right = 0;
};
FakePad g_Pads[XUSER_MAX_COUNT];

bool FakeGetState(int pad, XInputGamepadState* state)
{
    if (pad < 0 || pad >= XUSER_MAX_COUNT || !g_Pads[pad].present) return false;
    *state = g_Pads[pad].state;
    return true;
}
bool FakeGetCapabilities(int pad, int* subtype)
{
    if (pad < 0 || pad >= XUSER_MAX_COUNT || !g_Pads[pad].present) return false;
    *subtype = g_Pads[pad].subtype;
    return true;
}
void FakeSetState(int pad, uint16_t left, uint16_t right)
{
    g_Pads[pad].left = left;
    g_Pads[pad].right = right;
}
constexpr XInputApi kFakeApi = {FakeGetState, FakeGetCapabilities, FakeSetState};

struct SeenEvent {
    int subtype;
    std::string type;
    double pad;
};
std::vector<SeenEvent> g_Events;

double MapReal(CDS_HashMap* m, const char* key)
{
    ScriptValue k;
    k.kind = KIND_STRING;
    k.str = const_cast<char*>(key);
    const SDsMapEntry* e = m->Find(&k);
    return e != nullptr && e->value.kind == KIND_REAL ? e->value.real : -99.0;
}
std::string MapText(CDS_HashMap* m, const char* key)
{
    ScriptValue k;
    k.kind = KIND_STRING;
    k.str = const_cast<char*>(key);
    const SDsMapEntry* e = m->Find(&k);
    return e != nullptr && e->value.kind == KIND_STRING && e->value.str != nullptr ? e->value.str : "";
}
void Observe(int subtype, int32_t map)
{
    CDS_HashMap* m = DsMap_Get(map);
    if (m == nullptr) return;
    g_Events.push_back({subtype, MapText(m, "event_type"), MapReal(m, "pad_index")});
}

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DsTable_ResetAll();
        for (FakePad& p : g_Pads) p = FakePad{};
        g_Events.clear();
        savedOptions = g_PlatformOptions;
        g_PlatformOptions = ~0ull;
        Gamepad_SetXInputForTest(&kFakeApi);
        Async_SetEventObserver(Observe);
        RegisterGamepadFunctions();
        Deliver();
    }
    void TearDown() override
    {
        Deliver();
        Async_SetEventObserver(nullptr);
        Gamepad_End();
        Gamepad_SetXInputForTest(nullptr);
        g_PlatformOptions = savedOptions;
        DsTable_ResetAll();
        CodeError_Reset();
    }
    static void Deliver() { Async_ProcessRequestList(); }
    // Plugs pad 0 in and runs the detection.
    static void PlugPadZero()
    {
        g_Pads[0].present = true;
        DetectGamepads();
        Deliver();
        g_Events.clear();
    }
    BuiltinTableScope scope;
    uint64_t savedOptions = 0;
};

TEST_F(GamepadTest, DetectionConnectsAnsweringPadsDescribesThemAndRaisesDiscovery)
{
    g_Pads[2].present = true;
    DetectGamepads();
    Deliver();
    ASSERT_EQ(g_Events.size(), 1u);
    EXPECT_EQ(g_Events[0].subtype, 75);
    EXPECT_EQ(g_Events[0].type, "gamepad discovered");
    EXPECT_EQ(g_Events[0].pad, 2.0);
    EXPECT_EQ(CallReal("gamepad_is_connected", {2}), 1.0);
    EXPECT_EQ(CallReal("gamepad_is_connected", {1}), 0.0);
    EXPECT_EQ(CallText("gamepad_get_description", {2}), "Xbox 360 Controller (XInput STANDARD GAMEPAD)");
    EXPECT_EQ(CallReal("gamepad_button_count", {2}), 16.0);
    EXPECT_EQ(CallReal("gamepad_axis_count", {2}), 4.0);
    EXPECT_EQ(CallReal("gamepad_button_count", {1}), 0.0);
    EXPECT_EQ(CallReal("gamepad_get_device_count", {}), 4.0);
    EXPECT_EQ(CallReal("gamepad_is_supported", {}), 1.0);
    // A second detection with nothing changed raises nothing.
    DetectGamepads();
    Deliver();
    EXPECT_EQ(g_Events.size(), 1u);
}

TEST_F(GamepadTest, NothingIsDetectedWithoutTheGamepadPlatformOption)
{
    g_PlatformOptions = ~0ull & ~4ull;
    g_Pads[0].present = true;
    DetectGamepads();
    EXPECT_EQ(CallReal("gamepad_is_connected", {0}), 0.0);
}

TEST_F(GamepadTest, HalfPressedTriggerIsHalfAndCountsAsDown)
{
    PlugPadZero();
    g_Pads[0].state.leftTrigger = 128;
    PollGamepads();
    EXPECT_EQ(CallReal("gamepad_button_value", {0, 32775}), 0.5);
    EXPECT_EQ(CallReal("gamepad_button_check", {0, 32775}), 1.0);
    EXPECT_EQ(CallReal("gamepad_button_check_pressed", {0, 32775}), 1.0);
    EXPECT_EQ(CallReal("gamepad_button_check", {0, 32776}), 0.0);
    PollGamepads();
    EXPECT_EQ(CallReal("gamepad_button_check_pressed", {0, 32775}), 0.0);
    g_Pads[0].state.leftTrigger = 127;
    PollGamepads();
    EXPECT_EQ(CallReal("gamepad_button_check", {0, 32775}), 0.0);
    EXPECT_EQ(CallReal("gamepad_button_check_released", {0, 32775}), 1.0);
}

TEST_F(GamepadTest, ButtonCodesSelectTheirXInputBits)
{
    PlugPadZero();
    const struct {
        int code;
        uint16_t bit;
    } cases[] = {
        {32769, XINPUT_GAMEPAD_A}, {32770, XINPUT_GAMEPAD_B}, {32771, XINPUT_GAMEPAD_X}, {32772, XINPUT_GAMEPAD_Y},
        {32773, XINPUT_GAMEPAD_LEFT_SHOULDER}, {32774, XINPUT_GAMEPAD_RIGHT_SHOULDER}, {32777, XINPUT_GAMEPAD_BACK},
        {32778, XINPUT_GAMEPAD_START}, {32779, XINPUT_GAMEPAD_LEFT_THUMB}, {32780, XINPUT_GAMEPAD_RIGHT_THUMB},
        {32781, XINPUT_GAMEPAD_DPAD_UP}, {32782, XINPUT_GAMEPAD_DPAD_DOWN}, {32783, XINPUT_GAMEPAD_DPAD_LEFT},
        {32784, XINPUT_GAMEPAD_DPAD_RIGHT},
    };
    for (const auto& c : cases) {
        g_Pads[0].state.buttons = c.bit;
        PollGamepads();
        EXPECT_EQ(CallReal("gamepad_button_check", {0, c.code}), 1.0) << c.code;
        EXPECT_EQ(CallReal("gamepad_button_check", {0, c.code == 32769 ? 32770 : 32769}), 0.0) << c.code;
    }
    // Raw indexes are used directly; other high codes select index 0 (pad up).
    g_Pads[0].state.buttons = XINPUT_GAMEPAD_DPAD_UP;
    PollGamepads();
    EXPECT_EQ(CallReal("gamepad_button_check", {0, 40000}), 1.0);
    EXPECT_EQ(CallReal("gamepad_button_check", {0, 0}), 1.0);
    EXPECT_EQ(CallReal("gamepad_button_check", {0, 16}), 0.0);
    EXPECT_EQ(CallReal("gamepad_button_check", {0, -1}), 0.0);
    EXPECT_EQ(CallReal("gamepad_button_value", {0, 99}), 0.0);
}

TEST_F(GamepadTest, DeadZoneRescalesAndVerticalAxesPointDown)
{
    PlugPadZero();
    EXPECT_EQ(CallReal("gamepad_set_axis_deadzone", {0, 0.2}), 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(CallReal("gamepad_get_axis_deadzone", {0})), 0.2f);
    const struct {
        int16_t raw;
        double expected;
    } cases[] = {{3277, 0.0}, {19661, 0.5}, {-19661, -0.5}, {0, 0.0}};
    for (const auto& c : cases) {
        g_Pads[0].state.thumbLX = c.raw;
        PollGamepads();
        EXPECT_NEAR(CallReal("gamepad_axis_value", {0, 32785}), c.expected, 1e-4) << c.raw;
    }
    // Stick up: XInput positive; the script's vertical axis is negative up.
    g_Pads[0].state.thumbLY = 32767;
    g_Pads[0].state.thumbRY = -32768;
    CallReal("gamepad_set_axis_deadzone", {0, 0});
    PollGamepads();
    EXPECT_NEAR(CallReal("gamepad_axis_value", {0, 32786}), -1.0, 1e-4);
    EXPECT_NEAR(CallReal("gamepad_axis_value", {0, 32788}), 1.0, 1e-4);
    EXPECT_EQ(CallReal("gamepad_axis_value", {0, 7}), 0.0);
}

TEST_F(GamepadTest, AxisReadAsButtonInEitherDirection)
{
    PlugPadZero();
    g_Pads[0].state.thumbLX = -32768;
    PollGamepads();
    const CGamepadSlot* pad = Gamepad_Slot(0);
    EXPECT_TRUE(pad->IsDown(GAMEPAD_AXIS_AS_BUTTON | GAMEPAD_NEGATIVE_AXIS | 0));
    EXPECT_FALSE(pad->IsDown(GAMEPAD_AXIS_AS_BUTTON | 0));
    EXPECT_FLOAT_EQ(pad->ButtonValue(GAMEPAD_AXIS_AS_BUTTON | GAMEPAD_NEGATIVE_AXIS | 0), 1.0f);
    EXPECT_TRUE(pad->IsPressed(GAMEPAD_AXIS_AS_BUTTON | GAMEPAD_NEGATIVE_AXIS | 0));
}

TEST_F(GamepadTest, UnpluggingRaisesLostOnceAndReadsZero)
{
    PlugPadZero();
    g_Pads[0].state.buttons = XINPUT_GAMEPAD_A;
    g_Pads[0].state.thumbLX = 20000;
    PollGamepads();
    ASSERT_EQ(CallReal("gamepad_button_check", {0, 32769}), 1.0);
    g_Pads[0].present = false;
    PollGamepads();
    PollGamepads();
    DetectGamepads();
    Deliver();
    ASSERT_EQ(g_Events.size(), 1u);
    EXPECT_EQ(g_Events[0].subtype, 75);
    EXPECT_EQ(g_Events[0].type, "gamepad lost");
    EXPECT_EQ(g_Events[0].pad, 0.0);
    EXPECT_EQ(CallReal("gamepad_button_value", {0, 32769}), 0.0);
    EXPECT_EQ(CallReal("gamepad_axis_value", {0, 32785}), 0.0);
    EXPECT_EQ(CallText("gamepad_get_description", {0}), "");
    EXPECT_EQ(CallReal("gamepad_is_connected", {0}), 0.0);
}

TEST_F(GamepadTest, ThresholdAndDeadZoneOutsideTheRangeAreRefused)
{
    PlugPadZero();
    SeenReport seen = ReportSeenDuring([] { CallReal("gamepad_set_button_threshold", {0, 1.5}); });
    EXPECT_TRUE(seen.Contains("Button threshold is outside the accepted range"));
    EXPECT_FALSE(seen.fatal);
    EXPECT_EQ(CallReal("gamepad_get_button_threshold", {0}), 0.5);
    seen = ReportSeenDuring([] { CallReal("gamepad_set_axis_deadzone", {0, -0.1}); });
    EXPECT_TRUE(seen.Contains("Axis dead zone is outside the accepted range"));
    EXPECT_EQ(CallReal("gamepad_get_axis_deadzone", {0}), 0.0);
    CallReal("gamepad_set_button_threshold", {0, 0.25});
    EXPECT_EQ(CallReal("gamepad_get_button_threshold", {0}), 0.25);
}

TEST_F(GamepadTest, BadPadsAndMissingArgumentsGiveNeutralResults)
{
    PlugPadZero();
    EXPECT_EQ(CallReal("gamepad_is_connected", {4}), 0.0);
    EXPECT_EQ(CallReal("gamepad_is_connected", {-1}), 0.0);
    EXPECT_EQ(CallReal("gamepad_is_connected", {0.4}), 1.0);   // pad numbers are rounded
    EXPECT_EQ(CallText("gamepad_get_description", {9}), "");
    EXPECT_EQ(CallReal("gamepad_button_check", {7, 32769}), 0.0);
    const SeenReport seen = ReportSeenDuring([] { CallReal("gamepad_button_check", {0}); });
    EXPECT_TRUE(seen.Contains("Wrong number of arguments to function or script."));
    EXPECT_FALSE(seen.fatal);
}

TEST_F(GamepadTest, VibrationIsClampedAndSentAtTheNextPoll)
{
    PlugPadZero();
    CallReal("gamepad_set_vibration", {0, 0.5, 2.0});
    EXPECT_EQ(g_Pads[0].left, 0);
    PollGamepads();
    EXPECT_EQ(g_Pads[0].left, 32767);
    EXPECT_EQ(g_Pads[0].right, 65535);
}

TEST_F(GamepadTest, WithoutXInputThePadsReadAsAbsent)
{
    g_XInput = nullptr;   // the test table stays in force, so no port is loaded
    g_Pads[0].present = true;
    DetectGamepads();
    EXPECT_EQ(CallReal("gamepad_is_supported", {}), 0.0);
    EXPECT_EQ(CallReal("gamepad_is_connected", {0}), 0.0);
    EXPECT_EQ(CallReal("gamepad_button_check", {0, 32769}), 0.0);
}

} // namespace gamepad_test
