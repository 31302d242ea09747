// Input actions: the start-up bindings, the binding lookup and the action
// queries over keyboard, mouse, gamepad buttons and stick directions. The
// runner's input built-ins are answered by a small fake input state.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "game/GameHarness.h"

using qvx::Value;

namespace {

// What the fake input answers, and what was cleared.
struct SFakeInput {
    std::set<double> keysDown, keysPressed, mouseDown, mousePressed, padDown, padPressed;
    std::map<double, double> axes;
    std::vector<std::string> cleared;
};
SFakeInput g_FakeInput;

double FakeArg(int argc, ScriptValue* args, int n)
{
    return n < argc ? ScriptValue_ToReal(&args[n]) : 0.0;
}

void FakeAnswer(ScriptValue* result, bool yes)
{
    ScriptValue_SetReal(result, yes ? 1.0 : 0.0);
}

#define FAKE_INPUT_SET(name, set, argIndex)                                                                        \
    void Fake_##name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)          \
    {                                                                                                                \
        FakeAnswer(result, g_FakeInput.set.count(FakeArg(argc, args, argIndex)) > 0);                                \
    }
FAKE_INPUT_SET(keyboard_check, keysDown, 0)
FAKE_INPUT_SET(keyboard_check_pressed, keysPressed, 0)
FAKE_INPUT_SET(mouse_check_button, mouseDown, 0)
FAKE_INPUT_SET(mouse_check_button_pressed, mousePressed, 0)
FAKE_INPUT_SET(gamepad_button_check, padDown, 1)
FAKE_INPUT_SET(gamepad_button_check_pressed, padPressed, 1)
#undef FAKE_INPUT_SET

void Fake_gamepad_axis_value(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    const auto it = g_FakeInput.axes.find(FakeArg(argc, args, 1));
    ScriptValue_SetReal(result, it != g_FakeInput.axes.end() ? it->second : 0.0);
}

void Fake_keyboard_clear(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    g_FakeInput.cleared.push_back("key " + std::to_string(static_cast<int>(FakeArg(argc, args, 0))));
    FakeAnswer(result, false);
}

void Fake_mouse_clear(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    g_FakeInput.cleared.push_back("mouse " + std::to_string(static_cast<int>(FakeArg(argc, args, 0))));
    FakeAnswer(result, false);
}

} // namespace

class FoundationInputTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        g_FakeInput = SFakeInput{};
    }
    void TearDown() override
    {
        g_FakeInput = SFakeInput{};
        GameHarnessTest::TearDown();
    }

    // The game with its bindings at their defaults, no pads in use, and the
    // fake input in place of the runner's.
    void StartInput()
    {
        Start();
        CallScript("controlsIni");
        for (int p = 0; p < 4; ++p) {
            Global(qvx::G::useController).SetAt(p, 0);
            Global(qvx::G::controllerID).SetAt(p, -1);
        }
        Function_Replace("keyboard_check", Fake_keyboard_check);
        Function_Replace("keyboard_check_pressed", Fake_keyboard_check_pressed);
        Function_Replace("mouse_check_button", Fake_mouse_check_button);
        Function_Replace("mouse_check_button_pressed", Fake_mouse_check_button_pressed);
        Function_Replace("gamepad_button_check", Fake_gamepad_button_check);
        Function_Replace("gamepad_button_check_pressed", Fake_gamepad_button_check_pressed);
        Function_Replace("gamepad_axis_value", Fake_gamepad_axis_value);
        Function_Replace("keyboard_clear", Fake_keyboard_clear);
        Function_Replace("mouse_clear", Fake_mouse_clear);
    }

    // Player p plays on pad `pad`.
    void UsePad(int p, int pad)
    {
        Global(qvx::G::useController).SetAt(p, 1);
        Global(qvx::G::controllerID).SetAt(p, pad);
        if (p == 0) Global(qvx::G::playeronecontroller) = 1;
    }

    double Ask(const char* query, double action, double player)
    {
        return CallScript(query, {action, player}).AsReal().d;
    }
};

TEST_F(FoundationInputTest, BindingLookupFollowsTheColumns)
{
    StartInput();
    const double codes[][3] = {
        {6, 0, 1001},   {6, 3, 32774}, {1, 0, 87},     {1, 2, 32781},  {34, 0, 32780}, {34, 2, 32780},
        {0, 0, -4},     {37, 1, -4},   {41, 0, -4},    {2.9, 1, 32782}, {35, 0, 32},   {36, 1, 32770},
        {26, 1, -4},    {33, 2, -4},   {35, 3, -4},    {26, 0, 77},
    };
    for (const auto& c : codes) EXPECT_EQ(Ask("buttonGetCode", c[0], c[1]), c[2]) << c[0] << ", " << c[1];
    // Player 0 takes the pad column once the first player uses a pad.
    Global(qvx::G::playeronecontroller) = 1;
    EXPECT_EQ(Ask("buttonGetCode", 6, 0), 32774);

    // The per-player settings.
    EXPECT_DOUBLE_EQ(Global(qvx::G::ls_sense).At(3).AsReal().d, 0.8);
    EXPECT_DOUBLE_EQ(Global(qvx::G::rs_sense).At(0).AsReal().d, 0.4);
    EXPECT_EQ(Global(qvx::G::stickdelay).At(2, 1).AsReal().d, 2);
    EXPECT_EQ(Global(qvx::G::sticktimer).At(1).AsReal().d, 10);
}

TEST_F(FoundationInputTest, QueriesAskKeyboardMouseAndPads)
{
    StartInput();
    g_FakeInput.keysDown = {87};
    EXPECT_EQ(Ask("buttonHold", 1, 0), 1);
    EXPECT_EQ(Ask("buttonHold", 2, 0), 0);
    g_FakeInput.mouseDown = {1};
    EXPECT_EQ(Ask("buttonHold", 6, 0), 1);

    // "All players": any of the four counts.
    g_FakeInput = SFakeInput{};
    UsePad(2, 1);
    g_FakeInput.padDown = {32781};
    EXPECT_EQ(Ask("buttonHold", 1, 0), 0);
    EXPECT_EQ(Ask("buttonHold", 1, -3), 1);

    // Out-of-range players answer 0; 4 and up are logged.
    StartLog();
    EXPECT_EQ(Ask("buttonHold", 1, 4), 0);
    EXPECT_EQ(Ask("buttonPressed", 1, 7), 0);
    EXPECT_EQ(Ask("buttonReleased", 1, 4), 0);
    EXPECT_EQ(Ask("buttonClear", 1, 4), 0);
    EXPECT_EQ(Ask("buttonPressed", 1, -1), 0);
    EXPECT_EQ(Ask("buttonClear", 1, -3), 0);
    EXPECT_EQ(LogMessages(), (std::vector<std::string>{"TOo high player index request for button press",
                                                       "TOo high player index request for button released",
                                                       "TOo high player index request for button press",
                                                       "TOo high player index request for button hold"}));

    // Pressed: pad button of a pad player, else keyboard or mouse.
    g_FakeInput.padPressed = {32769};
    EXPECT_EQ(Ask("buttonPressed", 5, 2), 1);
    EXPECT_EQ(Ask("buttonPressed", 5, 1), 0);
    g_FakeInput.mousePressed = {1};
    EXPECT_EQ(Ask("buttonPressed", 5, 0), 1);
    EXPECT_EQ(Ask("buttonPressed", 37, 0), 0);

    // Clear: a mouse binding always clears; a key only when pressed; pads never.
    EXPECT_EQ(Ask("buttonClear", 6, 0), 1);
    EXPECT_EQ(Ask("buttonClear", 1, 0), 0);
    g_FakeInput.keysPressed = {87};
    EXPECT_EQ(Ask("buttonClear", 1, 0), 1);
    EXPECT_EQ(Ask("buttonClear", 1, 2), 0);
    EXPECT_EQ(g_FakeInput.cleared, (std::vector<std::string>{"mouse 1", "key 87"}));
}

TEST_F(FoundationInputTest, StickDirectionsFireOnceUntilTheDelayRunsDown)
{
    StartInput();
    UsePad(1, 0);
    const double gp_axislv = 32786;
    g_FakeInput.axes[gp_axislv] = -0.45;

    // The start-up delay holds the first fire back.
    EXPECT_EQ(Ask("buttonPressed", 13, 1), 0);
    Global(qvx::G::stickdelay).SetAt(1, 0, 0);
    EXPECT_EQ(Ask("buttonPressed", 13, 1), 1);
    EXPECT_EQ(Global(qvx::G::stickdelay).At(1, 0).AsReal().d, 10);
    // The shared cell blocks the other directions of the stick...
    g_FakeInput.axes[gp_axislv] = 0.9;
    EXPECT_EQ(Ask("buttonPressed", 14, 1), 0);
    // ...but not the other stick, whose cell is its own.
    Global(qvx::G::stickdelay).SetAt(1, 1, 0);
    const double gp_axisrh = 32787;
    g_FakeInput.axes[gp_axisrh] = 0.5;
    EXPECT_EQ(Ask("buttonPressed", 40, 1), 1);
    EXPECT_EQ(Ask("buttonPressed", 39, 1), 0);
    // Once the cell has run down the stick fires again.
    Global(qvx::G::stickdelay).SetAt(1, 0, 0.5);
    EXPECT_EQ(Ask("buttonPressed", 14, 1), 1);
    // Short of the threshold nothing fires.
    Global(qvx::G::stickdelay).SetAt(1, 0, 0);
    g_FakeInput.axes[gp_axislv] = -0.44;
    EXPECT_EQ(Ask("buttonPressed", 13, 1), 0);
    EXPECT_EQ(Global(qvx::G::stickdelay).At(1, 0).AsReal().d, 0);
}
