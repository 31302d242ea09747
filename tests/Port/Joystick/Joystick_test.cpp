// The SDL2 joystick and game-controller tables read through SDL's virtual
// devices: axis and hat scaling of the joysticks, and the XInput button
// bits, trigger and stick scaling of the pads.
#include <SDL.h>
#include <gtest/gtest.h>

#include "Port/Joystick/Joystick.h"
#include "Port/XInput/XInput.h"

namespace joystick_port_test {

// A virtual device attached for the test and detached again.
class VirtualDevice {
public:
    VirtualDevice(SDL_JoystickType type, int axes, int buttons, int hats)
    {
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
        index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
        if (index >= 0) joystick = SDL_JoystickOpen(index);
    }
    ~VirtualDevice()
    {
        if (joystick != nullptr) {
            SDL_JoystickClose(joystick);
            SDL_JoystickDetachVirtual(index);
        }
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    VirtualDevice(const VirtualDevice&) = delete;
    VirtualDevice& operator=(const VirtualDevice&) = delete;

    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST(JoystickPortTest, AxesSpanZeroTo65535AndTheHatReadsInHundredthsOfADegree)
{
    const JoystickApi* api = Joystick_Load();
    ASSERT_NE(api, nullptr);
    {
        VirtualDevice device(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 4, 1);
        ASSERT_NE(device.joystick, nullptr) << SDL_GetError();
        SDL_JoystickSetVirtualAxis(device.joystick, 0, -32768);
        SDL_JoystickSetVirtualAxis(device.joystick, 1, 32767);
        SDL_JoystickSetVirtualAxis(device.joystick, 2, 0);
        SDL_JoystickSetVirtualButton(device.joystick, 2, 1);
        SDL_JoystickSetVirtualHat(device.joystick, 0, SDL_HAT_RIGHTDOWN);
        SJoystickReading r;
        ASSERT_TRUE(api->read(0, &r));
        EXPECT_EQ(r.x, 0u);
        EXPECT_EQ(r.y, 65535u);
        EXPECT_EQ(r.z, 32768u);
        EXPECT_EQ(r.r, 32767u);   // an axis the device lacks reads centred
        EXPECT_EQ(r.buttons, 1u << 2);
        EXPECT_EQ(r.pov, 13500u);
        SDL_JoystickSetVirtualHat(device.joystick, 0, SDL_HAT_CENTERED);
        ASSERT_TRUE(api->read(0, &r));
        EXPECT_EQ(r.pov, JOYSTICK_POV_CENTRED);

        SJoystickCaps caps;
        ASSERT_TRUE(api->getCaps(0, &caps));
        EXPECT_EQ(caps.axes, 3u);
        EXPECT_EQ(caps.buttons, 4u);
        EXPECT_EQ(caps.caps, JOYCAPS_HASZ | JOYCAPS_HASPOV);
        // Only one device: joystick 2 is absent.
        EXPECT_FALSE(api->read(1, &r));
    }
    Joystick_Unload();
}

TEST(JoystickPortTest, ControllersReadAsXInputPads)
{
    const XInputApi* api = XInput_Load();
    ASSERT_NE(api, nullptr);
    {
        VirtualDevice device(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_NE(device.joystick, nullptr) << SDL_GetError();
        // A trigger first reports its resting value, as a real one does.
        SDL_JoystickSetVirtualAxis(device.joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        SDL_JoystickSetVirtualAxis(device.joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
        XInputGamepadState s;
        ASSERT_TRUE(api->getState(0, &s));
        EXPECT_EQ(s.leftTrigger, 0);
        SDL_JoystickSetVirtualButton(device.joystick, SDL_CONTROLLER_BUTTON_A, 1);
        SDL_JoystickSetVirtualButton(device.joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
        SDL_JoystickSetVirtualAxis(device.joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
        SDL_JoystickSetVirtualAxis(device.joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
        SDL_JoystickSetVirtualAxis(device.joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);   // pushed up
        SDL_JoystickSetVirtualAxis(device.joystick, SDL_CONTROLLER_AXIS_RIGHTY, 1000);    // a little down
        ASSERT_TRUE(api->getState(0, &s));
        EXPECT_EQ(s.buttons, XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_DPAD_LEFT);
        EXPECT_EQ(s.leftTrigger, 255);
        EXPECT_EQ(s.rightTrigger, 0);
        EXPECT_EQ(s.thumbLX, -32768);
        EXPECT_EQ(s.thumbLY, 32767);   // XInput's Y is positive upwards
        EXPECT_EQ(s.thumbRY, -1000);
        int subtype = 0;
        EXPECT_TRUE(api->getCapabilities(0, &subtype));
        EXPECT_EQ(subtype, XINPUT_DEVSUBTYPE_GAMEPAD);
        EXPECT_FALSE(api->getState(1, &s));
    }
    // Unplugged: the slot no longer answers.
    XInputGamepadState s;
    EXPECT_FALSE(api->getState(0, &s));
    XInput_Unload();
}

// SDL drops pad input while a window of the program lacks the focus; an
// XInput pad is read whatever the window does.
TEST(JoystickPortTest, PadsAreReadWhileTheWindowIsInTheBackground)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("pads", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_GetKeyboardFocus(), nullptr);
    const XInputApi* api = XInput_Load();
    ASSERT_NE(api, nullptr);
    {
        VirtualDevice device(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_NE(device.joystick, nullptr) << SDL_GetError();
        XInputGamepadState s;
        ASSERT_TRUE(api->getState(0, &s));   // the slot opens the pad
        EXPECT_EQ(s.buttons, 0);
        SDL_JoystickSetVirtualButton(device.joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
        ASSERT_TRUE(api->getState(0, &s));
        EXPECT_EQ(s.buttons, XINPUT_GAMEPAD_DPAD_DOWN);
    }
    XInput_Unload();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace joystick_port_test
