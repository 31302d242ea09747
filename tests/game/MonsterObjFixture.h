// The fixture of the monster and companion object tests: the stand-in game
// with the monster tables, monster level 1 and a player owner ("Ana",
// player 0). Creatures are made as the game makes them, their parents'
// set-up first; where the parents' create events are not built yet, the
// fixture gives a creature that set-up and runs its create event again.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/WorldMonstersFixture.h"
#include "game/support/Support_Code.h"

namespace monsterobjtest {

// Performs the create event of the instance it runs as.
struct PerformCreate : qvx::Script {
    using Script::Script;
    qvx::Value Run()
    {
        EventPerform(0, 0);
        return 0;
    }
};

// Performs one event of the instance it runs as.
template <int Type, int Number>
struct Perform : qvx::Script {
    using Script::Script;
    qvx::Value Run()
    {
        EventPerform(Type, Number);
        return 0;
    }
};

} // namespace monsterobjtest

class MonsterObjTest : public WorldMonstersTest {
protected:
    void SetUp() override
    {
        WorldMonstersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        namespace I = qvx::I;
        Var(caller, I::ID) = 0;
        Var(caller, I::foe) = qvx::ids::object::enemy;
        Var(caller, I::friend_) = qvx::ids::object::friendly;
        Var(caller, I::death) = 0;
        Global(qvx::G::playername).SetAt(0, qvx::Value("Ana"));
        Global(qvx::G::playerstats).SetAt(0, CallBuiltin("ds_map_create"));
        qvx::Seam_Reset();
        Mark();
    }

    static bool ParentsBuilt() { return qvx::FindCode("qvx_Object_actor_Create_0") != nullptr; }

    // A creature of the object as its create event leaves it.
    CObjectInstance* Spawn(int object, float x = 100, float y = 100)
    {
        Mark();
        CObjectInstance* inst = Command_CreateInstance(object, x, y);
        if (inst == nullptr || ParentsBuilt()) return inst;
        CallScript("actorIniDefaults", {}, inst);
        if (Derives(inst, qvx::ids::object::friendly)) {
            Var(inst, qvx::I::friend_) = qvx::ids::object::friendly;
            Var(inst, qvx::I::foe) = qvx::ids::object::enemy;
        }
        Mark();
        Recreate(inst);
        return inst;
    }
    // The stand-in calls whose text starts with `name(` since the mark.
    void Mark() { mark = qvx::Seam_Calls().size(); }
    std::vector<std::string> Since(const std::string& name) const
    {
        std::vector<std::string> out;
        const std::vector<std::string>& calls = qvx::Seam_Calls();
        for (size_t i = mark; i < calls.size(); ++i)
            if (calls[i].rfind(name + "(", 0) == 0) out.push_back(calls[i]);
        return out;
    }
    // The mods in the instance's occupied slots, in slot order.
    static std::vector<double> Mods(CObjectInstance* inst)
    {
        std::vector<double> out;
        for (int i = 0; i < 16; ++i) {
            const double mod = Var(inst, qvx::I::myMod).At(i).AsReal().d;
            if (mod > 0.5) out.push_back(mod);
        }
        return out;
    }
    // Runs the instance's create event again, on the values it has.
    static void Recreate(CObjectInstance* inst) { GameHarness::RunAs<monsterobjtest::PerformCreate>(inst); }
    template <int Type, int Number>
    static void Perform(CObjectInstance* inst)
    {
        GameHarness::RunAs<monsterobjtest::Perform<Type, Number>>(inst);
    }
    static void UserEvent9(CObjectInstance* inst) { Perform<7, 19>(inst); }

    bool Derives(CObjectInstance* inst, int parent)
    {
        return inst->object_index == parent ||
               CallBuiltin("object_is_ancestor", {inst->object_index, parent}).IsTrue();
    }
    double Colour(int r, int g, int b) { return r + 256.0 * g + 65536.0 * b; }
    static double Row(CObjectInstance* inst, int row, int column)
    {
        return Var(inst, qvx::I::mySkill).At(row, column).AsReal().d;
    }
    static std::string Text(CObjectInstance* inst, qvx::I::InstanceSlot slot)
    {
        const qvx::Value v = Var(inst, slot).Get();
        return v.Text() != nullptr ? v.Text() : "";
    }
    static double Built(CObjectInstance* inst, qvx::B::BuiltinVariable var, int64_t index = ARRAY_INDEX_NONE)
    {
        return Builtin(inst, var, index).AsReal().d;
    }

    size_t mark = 0;
};
