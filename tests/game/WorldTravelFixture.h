// The fixture of the world travel, area build, waypoint and popup tests: the
// stand-in game started (the controller's start-up has made the world state
// and the waypoint table), the controller as the caller, the game's log on,
// and helpers to read the sound queue, the announcements and the stand-ins'
// calls.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Instance.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

namespace world_test {

// The microsecond timer the tests set.
inline double g_Timer = 0;

inline void WorldFake_get_timer(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_Timer);
}

// The screens' surfaces, made with increasing ids (or not at all), freed
// and asked after; keys and mouse buttons gone down this step; the pointer
// and the size of the GUI layer.
inline std::set<int> g_Surfaces;
inline int g_NextSurface = 100;
inline bool g_NoSurface = false;
inline std::set<int> g_Keys;
inline std::set<int> g_Buttons;
inline double g_MouseX = -1000, g_MouseY = -1000;
inline double g_GuiWidth = 640, g_GuiHeight = 480;

inline int FakeArg(const ScriptValue* args, int n)
{
    return static_cast<int>(ScriptValue_ToReal(&args[n]));
}
inline void WorldFake_surface_create(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    if (g_NoSurface) {
        ScriptValue_SetReal(r, -1);
        return;
    }
    g_Surfaces.insert(g_NextSurface);
    ScriptValue_SetReal(r, g_NextSurface++);
}
inline void WorldFake_surface_exists(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    ScriptValue_SetReal(r, g_Surfaces.count(FakeArg(args, 0)) ? 1 : 0);
}
inline void WorldFake_surface_free(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    g_Surfaces.erase(FakeArg(args, 0));
    ScriptValue_SetReal(r, 0);
}
inline void WorldFake_keyboard_check_pressed(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    ScriptValue_SetReal(r, g_Keys.count(FakeArg(args, 0)) ? 1 : 0);
}
inline void WorldFake_mouse_check_button_pressed(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    ScriptValue_SetReal(r, g_Buttons.count(FakeArg(args, 0)) ? 1 : 0);
}
inline void WorldFake_mouse_clear(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue* args)
{
    g_Buttons.erase(FakeArg(args, 0));
    ScriptValue_SetReal(r, 0);
}
inline void WorldFake_mouse_x(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_MouseX);
}
inline void WorldFake_mouse_y(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_MouseY);
}
inline void WorldFake_gui_width(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_GuiWidth);
}
inline void WorldFake_gui_height(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_GuiHeight);
}

// Forgets every surface, key, button and pointer of the fakes above.
inline void ResetScreenFakes()
{
    g_Surfaces.clear();
    g_NextSurface = 100;
    g_NoSurface = false;
    g_Keys.clear();
    g_Buttons.clear();
    g_MouseX = g_MouseY = -1000;
    g_GuiWidth = 640;
    g_GuiHeight = 480;
}

} // namespace world_test

class WorldTravelTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
        ASSERT_TRUE(StartStandIn());
        system = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {qvx::ids::object::SYSTEM, 0}).AsReal()));
        ASSERT_NE(system, nullptr);
        caller = system;
        world_test::g_Timer = 0;
        Function_Replace("get_timer", world_test::WorldFake_get_timer);
        StartLog();
        qvx::Seam_Reset();
    }

    // The screens draw into fake surfaces and read fake keys, buttons and
    // pointer; the drawing itself is only recorded.
    void FakeScreens()
    {
        world_test::ResetScreenFakes();
        Function_Replace("surface_create", world_test::WorldFake_surface_create);
        Function_Replace("surface_exists", world_test::WorldFake_surface_exists);
        Function_Replace("surface_free", world_test::WorldFake_surface_free);
        Function_Replace("keyboard_check_pressed", world_test::WorldFake_keyboard_check_pressed);
        Function_Replace("mouse_check_button_pressed", world_test::WorldFake_mouse_check_button_pressed);
        Function_Replace("mouse_clear", world_test::WorldFake_mouse_clear);
        Function_Replace("device_mouse_x_to_gui", world_test::WorldFake_mouse_x);
        Function_Replace("device_mouse_y_to_gui", world_test::WorldFake_mouse_y);
        Function_Replace("display_get_gui_width", world_test::WorldFake_gui_width);
        Function_Replace("display_get_gui_height", world_test::WorldFake_gui_height);
        Record({"surface_set_target", "surface_reset_target", "draw_clear_alpha", "draw_sprite", "draw_sprite_tiled",
                "draw_text_ext_transformed", "draw_set_colour", "draw_rectangle", "draw_sprite_ext"});
    }
    void TearDown() override
    {
        world_test::ResetScreenFakes();
        GameHarnessTest::TearDown();
    }

    // A player character with its number.
    CObjectInstance* Player(int number, float x = 0, float y = 0)
    {
        CObjectInstance* p = Create("obj_player", x, y);
        if (p != nullptr) Var(p, qvx::I::ID) = number;
        return p;
    }

    double Alarm(CObjectInstance* inst, int n) { return Builtin(inst, qvx::B::alarm, n).AsReal().d; }
    double Num(qvx::G::GlobalSlot slot) { return Global(slot).AsReal().d; }
    std::string Text(const qvx::Value& v) { return v.Text() != nullptr ? v.Text() : "(not a text)"; }
    qvx::Value MapValue(const qvx::Value& map, const qvx::Value& key)
    {
        return CallBuiltin("ds_map_find_value", {map, key});
    }
    double ListSize(const qvx::Value& list) { return CallBuiltin("ds_list_size", {list}).AsReal().d; }

    // The sounds queued this step, in order.
    std::vector<int> Sounds()
    {
        std::vector<int> out;
        const int lists = qvx::ToInt(Global(qvx::G::sndQlen).AsReal());
        for (int i = 0; i < lists; ++i) {
            const qvx::Value list = Global(qvx::G::soundqueue).At(i);
            for (int k = 0; k < ListSize(list); k += 2)
                out.push_back(qvx::ToInt(CallBuiltin("ds_list_find_value", {list, k}).AsReal()));
        }
        return out;
    }
    void ClearSounds()
    {
        const int lists = qvx::ToInt(Global(qvx::G::sndQlen).AsReal());
        for (int i = 0; i < lists; ++i) CallBuiltin("ds_list_clear", {Global(qvx::G::soundqueue).At(i)});
    }
    bool Queued(int sound)
    {
        for (int s : Sounds())
            if (s == sound) return true;
        return false;
    }

    // The announcement texts queued, the one on screen first.
    std::vector<std::string> Announcements()
    {
        std::vector<std::string> out;
        const qvx::Value list = Global(qvx::G::announcementList).Get();
        for (int k = 0; k < ListSize(list); k += 4) out.push_back(Text(CallBuiltin("ds_list_find_value", {list, k})));
        return out;
    }

    // The stand-ins' calls of one name, in order.
    static std::vector<std::string> CallsOf(const std::string& name)
    {
        std::vector<std::string> out;
        for (const std::string& call : qvx::Seam_Calls())
            if (call.rfind(name + "(", 0) == 0) out.push_back(call);
        return out;
    }

    bool Logged(const std::string& line)
    {
        for (const std::string& l : LogMessages())
            if (l == line) return true;
        return false;
    }

    CObjectInstance* system = nullptr;
};
