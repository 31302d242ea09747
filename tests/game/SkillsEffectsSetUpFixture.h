// The fixture of the skill effect tests: the casting world with player 0 as
// the caster and a fresh skill instance (a skill object without events of
// its own) for every cast, and a random source a test can line up.
#pragma once

#include <string>
#include <vector>

#include "game/SkillsCastFixture.h"
#include "game/support/Support_Code.h"

class SkillsEffectsSetUpTest : public SkillsCastTest {
protected:
    void SetUp() override
    {
        SkillsCastTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || caller == nullptr) return;
        caster = Caster(0);
        ASSERT_NE(caster, nullptr);
        Var(caster, qvx::I::friend_) = 5;
        Global(qvx::G::playerPowerIndex).SetAt(0, CallBuiltin("ds_map_create"));
        // Holy skills of no group: the closing section leaves the riders alone.
        SkillRowAll(2, 5);
    }

    // Player 0's class, and levels of a talent that come from bonuses.
    void Class(double c) { Global(qvx::G::playerclass).SetAt(0, c); }
    void Bonus(int player, double talent, double levels)
    {
        CallBuiltin("ds_map_set", {Global(qvx::G::playerbonustalents).At(player), talent, levels});
    }
    // A fresh skill instance, then skillSetAndDoEffects(flag, id, 0) run on it
    // with the caster as other; the instance.
    CObjectInstance* Cast(double id, double flag = 1)
    {
        CObjectInstance* skill = Create("spell_monster_meteor", 200, 160);
        EXPECT_NE(skill, nullptr);
        if (skill == nullptr) return nullptr;
        Effects(skill, id, flag);
        return skill;
    }
    void Effects(CObjectInstance* skill, double id, double flag = 1, double player = 0)
    {
        const ScriptFunction f = qvx::FindCode("qvx_Script_skillSetAndDoEffects");
        ASSERT_NE(f, nullptr);
        const qvx::Value args[] = {flag, id, player};
        ScriptValue* pointers[] = {const_cast<ScriptValue*>(args[0].Raw()), const_cast<ScriptValue*>(args[1].Raw()),
                                   const_cast<ScriptValue*>(args[2].Raw())};
        qvx::Value result(0.0);
        f(skill, caster, result.Raw(), 3, pointers);
    }
    double Alarm(CObjectInstance* inst, int n) { return Builtin(inst, qvx::B::alarm, n).AsReal().d; }

    // Seeds the random source so that the next irandom(99) draws `draw`.
    void NextDraw(double draw)
    {
        for (double seed = 1; seed < 100000; ++seed) {
            CallBuiltin("random_set_seed", {seed});
            if (CallBuiltin("irandom", {99}).AsReal().d != draw) continue;
            CallBuiltin("random_set_seed", {seed});
            return;
        }
        ADD_FAILURE() << "no seed draws " << draw;
    }
    // Seeds the random source and says what its first draw would be; a test
    // then sees with Untouched() whether a cast drew a number.
    void Seed()
    {
        CallBuiltin("random_set_seed", {4242});
        first = CallBuiltin("irandom", {99}).AsReal().d;
        EXPECT_NE(CallBuiltin("irandom", {99}).AsReal().d, first);
        CallBuiltin("random_set_seed", {4242});
    }
    bool Untouched() { return CallBuiltin("irandom", {99}).AsReal().d == first; }

    CObjectInstance* caster = nullptr;
    double first = 0;
};
