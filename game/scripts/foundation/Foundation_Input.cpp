// Input actions. Game code asks about an action (move up, attack, accept) of
// one local player; the binding table turns it into an input code: a
// keyboard key (1-254), a mouse button (1000 + button) or a gamepad button
// (32769-32784), -4 for none. Each action has a global array of five
// columns: 0 for keyboard and mouse, 1 to 4 for the gamepads of players 0
// to 3. Actions 13-16 and 37-40 also fire from the sticks, with an
// auto-repeat delay per stick in stickdelay[p, 0] (left) and [p, 1] (right).
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

namespace {

constexpr double kNoInput = -4;
constexpr double kStickRight = 32780;   // gp_stickr
constexpr int kPlayers = 4;

struct SBinding {
    int action;
    qvx::G::GlobalSlot array;
    double keyboard;
    double pad;
};

// The bindable actions with their keyboard/mouse and gamepad defaults.
const SBinding kBindings[] = {
    {1, qvx::G::btnUp, 87, 32781},           {2, qvx::G::btnDown, 83, 32782},
    {3, qvx::G::btnLeft, 65, 32783},         {4, qvx::G::btnRight, 68, 32784},
    {5, qvx::G::btnInteract, 1001, 32769},   {6, qvx::G::btnAttack, 1001, 32774},
    {7, qvx::G::btnSecondary, 1002, 32773},  {8, qvx::G::btnSpell1, 49, 32775},
    {9, qvx::G::btnSpell2, 50, 32776},       {10, qvx::G::btnSpell3, 51, 32780},
    {11, qvx::G::btnInspect, 1003, 32772},   {12, qvx::G::btnInventory, 73, 32777},
    {13, qvx::G::btnNavUp, 38, 32781},       {14, qvx::G::btnNavDown, 40, 32782},
    {15, qvx::G::btnNavRight, 39, 32784},    {16, qvx::G::btnNavLeft, 37, 32783},
    {17, qvx::G::btnNavAccept, 13, 32769},   {18, qvx::G::btnNavCancel, 8, 32770},
    {19, qvx::G::btnNavAlt, 16, 32771},      {20, qvx::G::btnNavPageleft, 9, 32773},
    {21, qvx::G::btnNavPageright, 9, 32774}, {22, qvx::G::btnNavAlt2, 9, 32772},
    {23, qvx::G::btnBelt1, 90, 32781},       {24, qvx::G::btnBelt2, 88, 32782},
    {25, qvx::G::btnPause, 27, 32778},       {26, qvx::G::btnMap, 77, kNoInput},
    {27, qvx::G::btnInspectAll, 18, 32779},  {28, qvx::G::btnNavPageleft2, 9, 32775},
    {29, qvx::G::btnNavPageright2, 9, 32776}, {30, qvx::G::btnBelt3, 67, 32783},
    {31, qvx::G::btnBelt4, 86, 32784},       {32, qvx::G::btnSpell4, 52, 32771},
    {33, qvx::G::btnForceAttack, 16, kNoInput}, {35, qvx::G::btnForceMove, 32, kNoInput},
    {36, qvx::G::btnMapSwap, 9, 32770},
};

const SBinding* Input_Binding(int action)
{
    for (const SBinding& b : kBindings)
        if (b.action == action) return &b;
    return nullptr;
}

// A stick direction: the axis, which side of it fires, and the delay cell.
struct SStickDirection {
    int action;
    double axis;
    bool negative;
    int cell;
};

const SStickDirection kStickDirections[] = {
    {13, 32786, true, 0},  {14, 32786, false, 0}, {15, 32785, false, 0}, {16, 32785, true, 0},
    {37, 32788, true, 1},  {38, 32788, false, 1}, {39, 32787, true, 1},  {40, 32787, false, 1},
};

const SStickDirection* Input_StickDirection(int action)
{
    for (const SStickDirection& s : kStickDirections)
        if (s.action == action) return &s;
    return nullptr;
}

constexpr double kStickThreshold = 0.45;

} // namespace

// The start-up bindings and gamepad settings; the options file read later
// overrides them.
QVX_SCRIPT(controlsIni)
{
    Global(G::playeronecontroller) = 0;
    for (const SBinding& b : kBindings) Global(b.array).SetAt(0, b.keyboard);
    for (int p = 0; p < kPlayers; ++p) {
        Global(G::vibration_str).SetAt(p, 1);
        Global(G::single_stick).SetAt(p, 0);
        Global(G::rs_sense).SetAt(p, 0.4);
        Global(G::ls_sense).SetAt(p, 0.8);
        Global(G::smoothwalk).SetAt(p, 0);
        Global(G::stickdelay).SetAt(p, 0, 2);
        Global(G::stickdelay).SetAt(p, 1, 2);
        Global(G::sticktimer).SetAt(p, 10);
    }
    for (int column = 1; column <= kPlayers; ++column)
        for (const SBinding& b : kBindings) Global(b.array).SetAt(column, b.pad);
    return 0;
}

// The input code bound to an action for a player: column player + 1, or
// column 0 for player 0 on keyboard and mouse. Action 34 is always the right
// stick's button; numbers outside the table have no binding.
QVX_SCRIPT(buttonGetCode)
{
    const int action = ToInt(ArgReal(0));
    int64_t column = static_cast<int64_t>(ToInt(ArgReal(1))) + 1;
    if (column == 1 && !Global(G::playeronecontroller).Get().IsTrue()) column = 0;
    if (action == 34) return kStickRight;
    const SBinding* b = Input_Binding(action);
    if (b == nullptr) return kNoInput;
    return Global(b->array).At(column);
}

namespace {

// Players 4 and up are turned away with a log line; so are numbers below 0
// (other than "all" where a query takes it), which have no column either.
bool Input_PlayerOutOfRange(qvx::Real player, bool allowAll)
{
    if (allowAll && player == -3) return false;
    return player >= 4 || player < 0;
}

} // namespace

// 1 while the bound input of the action is down; player -3 asks all four.
QVX_SCRIPT(buttonHold)
{
    Real player = ArgReal(1);
    if (Input_PlayerOutOfRange(player, true)) {
        if (player >= 4) CallScript(qvx_Script_debug_log_add, {"TOo high player index request for button hold"});
        return 0;
    }
    int count = 1;
    if (player == -3) {
        player = 0;
        count = 4;
    }
    for (int n = 0; n < count; ++n, player += 1) {
        const Value code = CallScript(qvx_Script_buttonGetCode, {Arg(0), player});
        const int p = ToInt(player);
        if (Global(G::useController).At(p).IsTrue() &&
            Call(F::gamepad_button_check, {Global(G::controllerID).At(p), code}).IsTrue())
            return 1;
        if (code.AsReal() > 1000) {
            if (Call(F::mouse_check_button, {code.AsReal() - 1000}).IsTrue()) return 1;
        } else if (Call(F::keyboard_check, {code}).IsTrue()) {
            return 1;
        }
    }
    return 0;
}

// 1 when the bound input went down this step or, for a gamepad player, a
// stick direction of the action fired (then the stick waits sticktimer[p]
// steps before it fires again).
QVX_SCRIPT(buttonPressed)
{
    const Real player = ArgReal(1);
    if (Input_PlayerOutOfRange(player, false)) {
        if (player >= 4) CallScript(qvx_Script_debug_log_add, {"TOo high player index request for button press"});
        return 0;
    }
    const int p = ToInt(player);
    const Value code = CallScript(qvx_Script_buttonGetCode, {Arg(0), player});
    if (Global(G::useController).At(p).IsTrue()) {
        const Value pad = Global(G::controllerID).At(p);
        bool fired = false;
        const SStickDirection* stick = Input_StickDirection(ToInt(ArgReal(0)));
        if (stick != nullptr && !Global(G::stickdelay).At(p, stick->cell).IsTrue()) {
            const Real value = Call(F::gamepad_axis_value, {pad, stick->axis}).AsReal();
            if (stick->negative ? value <= -kStickThreshold : value >= kStickThreshold) {
                fired = true;
                Global(G::stickdelay).SetAt(p, stick->cell, Global(G::sticktimer).At(p));
            }
        }
        if (!fired && code.AsReal() == kNoInput) return 0;
        if (Call(F::gamepad_button_check_pressed, {pad, code}).IsTrue()) fired = true;
        if (fired) return 1;
    }
    if (code.AsReal() == kNoInput) return 0;
    if (code.AsReal() > 1000) return Call(F::mouse_check_button_pressed, {code.AsReal() - 1000}).IsTrue() ? 1 : 0;
    return Call(F::keyboard_check_pressed, {code}).IsTrue() ? 1 : 0;
}

// 1 when the bound input went up this step.
QVX_SCRIPT(buttonReleased)
{
    const Real player = ArgReal(1);
    if (Input_PlayerOutOfRange(player, false)) {
        if (player >= 4)
            CallScript(qvx_Script_debug_log_add, {"TOo high player index request for button released"});
        return 0;
    }
    const int p = ToInt(player);
    const Value code = CallScript(qvx_Script_buttonGetCode, {Arg(0), player});
    if (code.AsReal() == kNoInput) return 0;
    if (Global(G::useController).At(p).IsTrue() &&
        Call(F::gamepad_button_check_released, {Global(G::controllerID).At(p), code}).IsTrue())
        return 1;
    if (code.AsReal() > 1000) return Call(F::mouse_check_button_released, {code.AsReal() - 1000}).IsTrue() ? 1 : 0;
    return Call(F::keyboard_check_released, {code}).IsTrue() ? 1 : 0;
}

// Clears a pressed keyboard key or mouse button so a second reader in the
// same step does not see it; gamepad states are never cleared. A mouse
// binding is cleared (and 1 returned) whether or not it was pressed.
QVX_SCRIPT(buttonClear)
{
    const Real player = ArgReal(1);
    if (Input_PlayerOutOfRange(player, false)) {
        if (player >= 4) CallScript(qvx_Script_debug_log_add, {"TOo high player index request for button press"});
        return 0;
    }
    const int p = ToInt(player);
    const Value code = CallScript(qvx_Script_buttonGetCode, {Arg(0), player});
    if (code.AsReal() == kNoInput) return 0;
    if (Global(G::useController).At(p).IsTrue()) return 0;
    if (code.AsReal() > 1000) {
        Call(F::mouse_clear, {code.AsReal() - 1000});
        return 1;
    }
    if (Call(F::keyboard_check_pressed, {code}).IsTrue()) {
        Call(F::keyboard_clear, {code});
        return 1;
    }
    return 0;
}
