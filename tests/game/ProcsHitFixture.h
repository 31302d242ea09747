// A fixture for the on-hit procs of buffs: the buff fixture's actors and
// players with their talent maps, a hit handed to buffOnHit as actorDamage
// hands it (the victim running it, the dealing instance as other), the
// first roll of a hit chosen through the random seed, and readers for the
// instances a proc leaves behind.
#pragma once

#include <string>
#include <vector>

#include "game/BuffsFixture.h"
#include "game/scripts/procs/Procs.h"

class ProcsHitTest : public BuffsTest {
protected:
    void SetUp() override
    {
        BuffsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (int p = 0; p < 4; ++p) {
            Global(qvx::G::playertalents).SetAt(p, CallBuiltin("ds_map_create"));
            Global(qvx::G::playerbonustalents).SetAt(p, CallBuiltin("ds_map_create"));
        }
        // A blank skill table: no skill has a group or an element of its own.
        Global(qvx::G::skillIndex) = CallBuiltin("ds_grid_create", {800, 15});
    }

    // A monster with plenty of health whose critical hits do no more.
    CObjectInstance* Sturdy(float x = 100, float y = 100, const char* object = "monster")
    {
        CObjectInstance* m = Actor(object, x, y);
        Var(m, qvx::I::maxhp) = 1000;
        Var(m, qvx::I::hp) = 1000;
        SetMapEntry(m, 59, 1);
        return m;
    }
    double Lost(CObjectInstance* actor) { return 1000 - Num(actor, qvx::I::hp); }
    void SetTalent(int player, double skill, double points)
    {
        CallBuiltin("ds_map_set", {Global(qvx::G::playertalents).At(player), skill, points});
    }

    // The attacker's hit of `damage` on the victim, as actorDamage reports
    // it to the buffs.
    void OnHit(CObjectInstance* victim, CObjectInstance* attacker, double damage, double element, double crit = 0)
    {
        RunAs(victim, attacker, qvx_Script_buffOnHit,
              {victim->id, attacker->id, damage, element, crit, attacker->id});
    }
    // The next draw of irandom(bound) will be `value`.
    void FirstDraw(double bound, double value)
    {
        for (int seed = 0; seed < 100000; ++seed) {
            CallBuiltin("random_set_seed", {seed});
            if (CallBuiltin("irandom", {bound}).AsReal().d != value) continue;
            CallBuiltin("random_set_seed", {seed});
            return;
        }
        ADD_FAILURE() << "no seed draws " << value << " from irandom(" << bound << ")";
    }
    // The recorded calls of the built-in `name`, oldest first.
    std::vector<std::string> RecordedOf(const std::string& name)
    {
        std::vector<std::string> out;
        for (const std::string& c : Recorded())
            if (c.compare(0, name.size() + 1, name + "(") == 0) out.push_back(c);
        return out;
    }

    double Count(const char* object) { return CallBuiltin("instance_number", {ObjectIndex(object)}).AsReal().d; }
    // The instance of the object made last (the highest id).
    CObjectInstance* Newest(const char* object)
    {
        CObjectInstance* newest = nullptr;
        for (int i = 0; i < Count(object); ++i) {
            CObjectInstance* inst = Instance(CallBuiltin("instance_find", {ObjectIndex(object), i}));
            if (inst != nullptr && (newest == nullptr || inst->id > newest->id)) newest = inst;
        }
        return newest;
    }
    double X(CObjectInstance* inst) { return Builtin(inst, qvx::B::x).AsReal().d; }
    double Y(CObjectInstance* inst) { return Builtin(inst, qvx::B::y).AsReal().d; }
};
