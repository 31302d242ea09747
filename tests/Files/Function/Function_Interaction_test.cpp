#include "Files/Function/Function_Interaction.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Event.h"
#include "Port/Joystick/Joystick.h"
#include "support/BuiltinTestUtil.h"

namespace interaction_test {

// Two fake joysticks: whether each answers, its reading and capabilities.
struct FakeJoystick {
    bool present = false;
    SJoystickReading reading;
    SJoystickCaps caps;
};
FakeJoystick g_Joysticks[2];

bool FakeRead(int joy, SJoystickReading* r)
{
    if (joy < 0 || joy > 1 || !g_Joysticks[joy].present) return false;
    *r = g_Joysticks[joy].reading;
    return true;
}
bool FakeCaps(int joy, SJoystickCaps* c)
{
    if (joy < 0 || joy > 1 || !g_Joysticks[joy].present) return false;
    *c = g_Joysticks[joy].caps;
    return true;
}
constexpr JoystickApi kFakeJoystickApi = {FakeRead, FakeCaps};

class InteractionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (FakeJoystick& j : g_Joysticks) j = FakeJoystick{};
        Joystick_SetApiForTest(&kFakeJoystickApi);
        IO_Reset();
        IO_Update();
        RegisterInteractionFunctions();
    }
    void TearDown() override
    {
        IO_Reset();
        Joystick_SetApiForTest(nullptr);
    }
    BuiltinTableScope scope;
};

TEST_F(InteractionTest, KeyZeroAndOneAskForNoKeyAndAnyKey)
{
    EXPECT_EQ(CallReal("keyboard_check", {0}), 1.0);
    EXPECT_EQ(CallReal("keyboard_check", {1}), 0.0);
    CallReal("keyboard_key_press", {65});
    EXPECT_EQ(CallReal("keyboard_check", {65}), 0.0);   // taken at the next step
    IO_Update();
    EXPECT_EQ(CallReal("keyboard_check", {65}), 1.0);
    EXPECT_EQ(CallReal("keyboard_check_pressed", {65}), 1.0);
    EXPECT_EQ(CallReal("keyboard_check", {0}), 0.0);
    EXPECT_EQ(CallReal("keyboard_check", {1}), 1.0);
    EXPECT_EQ(CallReal("keyboard_check_pressed", {1}), 1.0);
    EXPECT_EQ(CallReal("keyboard_check", {300}), 0.0);
    EXPECT_EQ(Compiled_KeyboardCheck(65), 1);
    CallReal("keyboard_key_release", {65});
    IO_Update();
    EXPECT_EQ(CallReal("keyboard_check_released", {65}), 1.0);
    EXPECT_EQ(CallReal("keyboard_check", {65}), 0.0);
    EXPECT_EQ(Compiled_KeyboardCheck(0), 1);
}

TEST_F(InteractionTest, KeyMapEntriesAndCodesOutsideTheMap)
{
    CallReal("keyboard_set_map", {65, 66});
    EXPECT_EQ(CallReal("keyboard_get_map", {65}), 66.0);
    EXPECT_EQ(CallReal("keyboard_get_map", {300}), 300.0);
    CallReal("keyboard_unset_map", {});
    EXPECT_EQ(CallReal("keyboard_get_map", {65}), 65.0);
}

TEST_F(InteractionTest, MouseClearOfMinusOneClearsDeviceZeroOnly)
{
    IO_OnMouseDown(1, 5, 5);
    IO_OnMouseDown(2, 5, 5);
    IO_Update();
    EXPECT_EQ(CallReal("mouse_check_button", {-1}), 1.0);
    EXPECT_EQ(CallReal("mouse_check_button", {0}), 0.0);
    EXPECT_EQ(CallReal("mouse_check_button_pressed", {2}), 1.0);
    EXPECT_EQ(CallReal("mouse_check_button", {3}), 0.0);
    CallReal("mouse_clear", {-1});
    EXPECT_EQ(CallReal("mouse_check_button", {1}), 0.0);
    EXPECT_EQ(CallReal("mouse_check_button", {2}), 0.0);
    EXPECT_EQ(CallReal("mouse_check_button", {0}), 1.0);
}

TEST_F(InteractionTest, AnAbsentJoystickReadsNeutral)
{
    EXPECT_EQ(CallReal("joystick_exists", {1}), 0.0);
    EXPECT_EQ(CallReal("joystick_direction", {1}), 101.0);
    EXPECT_EQ(CallReal("joystick_pov", {1}), -1.0);
    EXPECT_EQ(CallReal("joystick_xpos", {1}), 0.0);
    EXPECT_EQ(CallText("joystick_name", {1}), "");
    EXPECT_EQ(CallReal("joystick_axes", {2}), 0.0);
    EXPECT_EQ(CallReal("joystick_check_button", {1, 1}), 0.0);
}

TEST_F(InteractionTest, DirectionFollowsTheKeypadLayout)
{
    g_Joysticks[1].present = true;
    const struct {
        uint32_t x, y;
        double code;
    } cases[] = {{0, 0, 103}, {32767, 0, 104}, {65535, 19999, 105}, {0, 32767, 100}, {32767, 32767, 101},
                 {44001, 44000, 102}, {19999, 44001, 97}, {44000, 65535, 98}, {65535, 65535, 99}};
    for (const auto& c : cases) {
        g_Joysticks[1].reading.x = c.x;
        g_Joysticks[1].reading.y = c.y;
        EXPECT_EQ(CallReal("joystick_direction", {2}), c.code) << c.x << "," << c.y;
    }
    // Any argument other than 2 selects joystick 1, which is absent.
    EXPECT_EQ(CallReal("joystick_direction", {3}), 101.0);
}

TEST_F(InteractionTest, AxesButtonsHatAndCapabilities)
{
    FakeJoystick& j = g_Joysticks[0];
    j.present = true;
    j.reading.x = 0;
    j.reading.y = 65535;
    j.reading.v = 32767;
    j.reading.buttons = 0x5;   // buttons 1 and 3
    j.reading.pov = 9000;
    std::strcpy(j.caps.name, "Stick");
    j.caps.axes = 6;
    j.caps.buttons = 10;
    j.caps.caps = JOYCAPS_HASPOV;
    EXPECT_EQ(CallReal("joystick_xpos", {1}), -1.0);
    EXPECT_NEAR(CallReal("joystick_ypos", {1}), 1.0, 1e-4);
    EXPECT_EQ(CallReal("joystick_vpos", {1}), 0.0);
    EXPECT_EQ(CallReal("joystick_check_button", {1, 1}), 1.0);
    EXPECT_EQ(CallReal("joystick_check_button", {1, 2}), 0.0);
    EXPECT_EQ(CallReal("joystick_check_button", {1, 3}), 1.0);
    EXPECT_EQ(CallReal("joystick_check_button", {1, 33}), 0.0);
    EXPECT_EQ(CallReal("joystick_pov", {1}), 90.0);
    j.reading.pov = JOYSTICK_POV_CENTRED;
    EXPECT_EQ(CallReal("joystick_pov", {1}), -1.0);
    EXPECT_EQ(CallText("joystick_name", {1}), "Stick");
    EXPECT_EQ(CallReal("joystick_axes", {1}), 6.0);
    EXPECT_EQ(CallReal("joystick_buttons", {1}), 10.0);
    EXPECT_EQ(CallReal("joystick_has_pov", {1}), 1.0);
    EXPECT_EQ(CallReal("joystick_exists", {1}), 1.0);
}

TEST_F(InteractionTest, TheJoystickPassRescansOnceAtStart)
{
    const int before = Joystick_DetectCount();
    HandleJoystick();
    HandleJoystick();
    EXPECT_EQ(Joystick_DetectCount(), before + 1);
    DetectJoysticks();
    EXPECT_EQ(Joystick_DetectCount(), before + 2);
}

} // namespace interaction_test
