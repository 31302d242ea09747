// A fixture for the spell and projectile parents, the level-up effect and
// the monster cast events: the combat fixture and a way to raise one event
// on an instance as its object defines it.
#pragma once

#include "game/ActorsCombatFixture.h"
#include "game/PartFxProbe.h"

class SpellObjTest : public ActorsCombatTest {
protected:
    void SetUp() override
    {
        ActorsCombatTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        qvx::Seam_Reset();
    }

    // The event (type, subtype) of the instance's object or its nearest
    // ancestor that has it, as self.
    void Perform(CObjectInstance* inst, int type, int subtype)
    {
        GameHarness::RunAs<PerformBody>(inst, {type, subtype});
    }
    void Destroy(CObjectInstance* inst) { GameHarness::RunAs<DestroyBody>(inst); }
    bool Exists(double id) { return CallBuiltin("instance_exists", {id}).AsReal().d > 0.5; }
    // The instances of an object, in instance order.
    std::vector<CObjectInstance*> All(int object)
    {
        std::vector<CObjectInstance*> out;
        const double n = CallBuiltin("instance_number", {object}).AsReal().d;
        for (int i = 0; i < n; ++i) out.push_back(Instance(CallBuiltin("instance_find", {object, i})));
        return out;
    }
    // A monster of the monster parent with a hit box, full health and no
    // critical hits to take.
    CObjectInstance* Target(float x, float y)
    {
        CObjectInstance* m = Actor("monster", x, y);
        CallScript("collision_ini", {6, 6, 6, 16, 16}, m);
        Var(m, qvx::I::statmap) = CallBuiltin("ds_map_create");
        Var(m, qvx::I::hp) = 1000;
        Var(m, qvx::I::maxhp) = 1000;
        Var(m, qvx::I::spawned) = 1;
        return m;
    }

private:
    struct PerformBody : qvx::Script {
        using Script::Script;
        qvx::Value Run()
        {
            EventPerform(qvx::ToInt(ArgReal(0)), qvx::ToInt(ArgReal(1)));
            return qvx::Value(0.0);
        }
    };
    struct DestroyBody : qvx::Script {
        using Script::Script;
        qvx::Value Run()
        {
            Call(qvx::F::instance_destroy);
            return qvx::Value(0.0);
        }
    };
};
