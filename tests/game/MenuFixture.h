// A fixture for the menu controller and its widgets: the stand-in game (the
// real menu objects), a controller made in the intro room (not a title room),
// taking input, and a small fake input state in place of the runner's
// keyboard, mouse-button, wheel and pad queries. The pointer is the runner's
// own, placed through the window position.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Instance.h"
#include "game/GameHarness.h"
#include "game/support/Support_Code.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

namespace menu_test {

// What the fake input answers this step.
struct SFakeInput {
    std::set<double> keysPressed, keysReleased, mousePressed, mouseReleased, mouseDown, padPressed, padReleased;
    bool wheelUp = false, wheelDown = false;
};
inline SFakeInput g_Input;

inline double FakeArg(int argc, ScriptValue* args, int n)
{
    return n < argc ? ScriptValue_ToReal(&args[n]) : 0.0;
}

// A set query; code 1 (any key) or -1 (any button) asks for any member.
inline bool FakeHas(const std::set<double>& set, double code, double any)
{
    return code == any ? !set.empty() : set.count(code) > 0;
}

#define MENU_FAKE(name, set, argIndex, any)                                                                  \
    inline void Fake_##name(ScriptValue* r, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) \
    {                                                                                                        \
        ScriptValue_SetReal(r, FakeHas(g_Input.set, FakeArg(argc, args, argIndex), any) ? 1 : 0);            \
    }
MENU_FAKE(keyboard_check_pressed, keysPressed, 0, 1)
MENU_FAKE(keyboard_check_released, keysReleased, 0, 1)
MENU_FAKE(mouse_check_button_pressed, mousePressed, 0, -1)
MENU_FAKE(mouse_check_button_released, mouseReleased, 0, -1)
MENU_FAKE(mouse_check_button, mouseDown, 0, -1)
MENU_FAKE(gamepad_button_check_pressed, padPressed, 1, -1)
MENU_FAKE(gamepad_button_check_released, padReleased, 1, -1)
#undef MENU_FAKE

inline void Fake_mouse_wheel_up(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_Input.wheelUp ? 1 : 0);
}
inline void Fake_mouse_wheel_down(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_Input.wheelDown ? 1 : 0);
}

// The states menuSetState was asked for, in order, from the game's log
// (newest first, as LogMessages gives it), written "menuSetState(5)".
inline std::vector<std::string> PagesAsked(const std::vector<std::string>& log)
{
    static const std::string kLine = "setting menu state to ";
    std::vector<std::string> out;
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->rfind(kLine, 0) == 0) out.push_back("menuSetState(" + it->substr(kLine.size()) + ")");
    return out;
}

// Input actions of the menu.
enum Action { UP = 13, DOWN = 14, RIGHT = 15, LEFT = 16, ACCEPT = 17, CANCEL = 18 };

} // namespace menu_test

class MenuTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        menu_test::g_Input = menu_test::SFakeInput{};
        if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
        if (!StartStandIn()) return;
        Function_Replace("keyboard_check_pressed", menu_test::Fake_keyboard_check_pressed);
        Function_Replace("keyboard_check_released", menu_test::Fake_keyboard_check_released);
        Function_Replace("mouse_check_button_pressed", menu_test::Fake_mouse_check_button_pressed);
        Function_Replace("mouse_check_button_released", menu_test::Fake_mouse_check_button_released);
        Function_Replace("mouse_check_button", menu_test::Fake_mouse_check_button);
        Function_Replace("gamepad_button_check_pressed", menu_test::Fake_gamepad_button_check_pressed);
        Function_Replace("gamepad_button_check_released", menu_test::Fake_gamepad_button_check_released);
        Function_Replace("mouse_wheel_up", menu_test::Fake_mouse_wheel_up);
        Function_Replace("mouse_wheel_down", menu_test::Fake_mouse_wheel_down);
        for (int p = 0; p < 4; ++p) Global(qvx::G::useController).SetAt(p, 0);
        Global(qvx::G::playeronecontroller) = 0;
        menu = Create("obj_menu", 0, 0);
        ASSERT_NE(menu, nullptr);
        caller = menu;
        Var(menu, qvx::I::init) = 1;
        Ready();
        Still();
        StartLog();
        qvx::Seam_Reset();
        ClearSounds();
    }
    void TearDown() override
    {
        menu_test::g_Input = menu_test::SFakeInput{};
        GameHarnessTest::TearDown();
    }

    // ---- Input ---------------------------------------------------------------------
    double Code(int action, int player = 0)
    {
        return CallScript("buttonGetCode", {action, player}).AsReal().d;
    }
    void Press(int action) { menu_test::g_Input.keysPressed.insert(Code(action)); }
    void Release(int action) { menu_test::g_Input.keysReleased.insert(Code(action)); }
    void NoInput() { menu_test::g_Input = menu_test::SFakeInput{}; }
    // Every player may activate once in this step.
    void Ready()
    {
        for (int p = 0; p < 4; ++p) Global(qvx::G::canPress).SetAt(p, 1);
    }
    // Player p plays on pad `pad` (player 0: the pad mode of player one too).
    void UsePad(int p, int pad)
    {
        Global(qvx::G::useController).SetAt(p, 1);
        Global(qvx::G::controllerID).SetAt(p, pad);
        if (p == 0) Global(qvx::G::playeronecontroller) = 1;
    }

    // The pointer at a window position; where that is in the room.
    void PointWindow(int x, int y)
    {
        Window_StoreMousePosition(0, x, y);
        px = Builtin(menu, qvx::B::mouse_x).AsReal().d;
        py = Builtin(menu, qvx::B::mouse_y).AsReal().d;
    }
    // The pointer moved since the last step (or not).
    void Moved()
    {
        Global(qvx::G::mouse_xprev) = px + 1;
        Global(qvx::G::mouse_yprev) = py;
    }
    void Still()
    {
        PointWindow(5, 5);
        Global(qvx::G::mouse_xprev) = px;
        Global(qvx::G::mouse_yprev) = py;
    }

    // ---- Running -------------------------------------------------------------------
    void Run(CObjectInstance* inst, const char* unit)
    {
        const ScriptFunction f = qvx::FindCode(unit);
        ASSERT_NE(f, nullptr) << unit;
        qvx::Value result(0.0);
        f(inst, inst, result.Raw(), 0, nullptr);
    }
    // One step of the controller with this input.
    void Step() { Run(menu, "qvx_Object_obj_menu_Step_0"); }

    // ---- The menu ------------------------------------------------------------------
    double MenuVar(qvx::I::InstanceSlot slot) { return Var(menu, slot).AsReal().d; }
    void Page(double state, double maxPos)
    {
        Var(menu, qvx::I::state) = state;
        Var(menu, qvx::I::menuMaxPos) = maxPos;
    }
    CObjectInstance* Inst(const qvx::Value& id) { return Instance_Find(qvx::ToInt(id.AsReal())); }
    CObjectInstance* Button(double x, double y, double id, double target = 5)
    {
        return Inst(CallScript("menuCreateButton", {x, y, "Button", id, target}));
    }
    std::vector<std::string> PagesAsked() { return menu_test::PagesAsked(LogMessages()); }
    // Forgets the log so far.
    void ClearLog() { CallBuiltin("ds_list_clear", {Global(qvx::G::debug_log)}); }

    // ---- Sounds --------------------------------------------------------------------
    void ClearSounds()
    {
        const int lists = qvx::ToInt(Global(qvx::G::sndQlen).AsReal());
        for (int i = 0; i < lists; ++i) CallBuiltin("ds_list_clear", {Global(qvx::G::soundqueue).At(i)});
    }
    // How often the sound was queued since the last clear.
    int Queued(int sound)
    {
        int n = 0;
        const int lists = qvx::ToInt(Global(qvx::G::sndQlen).AsReal());
        for (int i = 0; i < lists; ++i) {
            const qvx::Value list = Global(qvx::G::soundqueue).At(i);
            const int size = qvx::ToInt(CallBuiltin("ds_list_size", {list}).AsReal());
            for (int k = 0; k < size; k += 2)
                if (CallBuiltin("ds_list_find_value", {list, k}).AsReal().d == sound) ++n;
        }
        return n;
    }

    CObjectInstance* menu = nullptr;
    double px = 0, py = 0;
};
