// The fixture of the world travel, area build, waypoint and popup tests: the
// stand-in game started (the controller's start-up has made the world state
// and the waypoint table), the controller as the caller, the game's log on,
// and helpers to read the sound queue, the announcements and the stand-ins'
// calls.
#pragma once

#include <gtest/gtest.h>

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

inline void Fake_get_timer(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(r, g_Timer);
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
        Function_Replace("get_timer", world_test::Fake_get_timer);
        StartLog();
        qvx::Seam_Reset();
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
