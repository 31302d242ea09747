// The fixture of the effect pass and closing tests: the casting world with
// players that take buffs, a skill instance (a harness object under SPELL),
// the passes called with a hand-filled call record, the buff grids read back
// column by column, and irandom answering a set roll.
#pragma once

#include <array>
#include <vector>

#include "game/SkillsCastFixture.h"
#include "game/scripts/skills/SkillsEffects.h"

inline double g_SkillsEffectsRoll = 0;

inline void SkillsEffectsFake_irandom(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(result, g_SkillsEffectsRoll);
}

class SkillsEffectsCastTest : public SkillsCastTest {
protected:
    // One buff column: id, source, time left, value.
    using BuffColumn = std::array<double, 4>;

    void SetUp() override
    {
        g_SkillsEffectsRoll = 0;
        SkillsCastTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || caller == nullptr) return;
        for (int p = 0; p < 4; ++p) Global(qvx::G::playerPowerIndex).SetAt(p, CallBuiltin("ds_map_create"));
        Function_Replace("irandom", SkillsEffectsFake_irandom);
    }
    void TearDown() override
    {
        g_SkillsEffectsRoll = 0;
        SkillsCastTest::TearDown();
    }

    // A player of class `playerClass` that takes buffs.
    CObjectInstance* Hero(int playerClass, int id = 0, float x = 160, float y = 160)
    {
        CObjectInstance* p = Caster(id, x, y);
        if (p == nullptr) return nullptr;
        Global(qvx::G::playerclass).SetAt(id, playerClass);
        Var(p, qvx::I::spawned) = 1;
        PlayerStat(id, 68, 1);    // Reach: ranges as the skills give them
        return p;
    }
    // The new skill instance a cast made, at the caster's feet.
    CObjectInstance* SkillOf(CObjectInstance* caster, double element = 0)
    {
        CObjectInstance* skill = Create("spell_monster_meteor", X(caster), Y(caster));
        if (skill == nullptr) return nullptr;
        Var(skill, qvx::I::element) = element;
        return skill;
    }

    // A pass called as the frame calls it: flag, skill id, player number,
    // the class the frame read and the caster's critical hit chance.
    enum class Pass { Effect, Closing };
    void RunPass(Pass pass, CObjectInstance* skill, CObjectInstance* caster, double flag, double skillId, int player,
                 int playerClass, double crit = 0)
    {
        qvx::Value values[] = {flag, skillId, player};
        ScriptValue* args[3];
        for (int i = 0; i < 3; ++i) args[i] = const_cast<ScriptValue*>(values[i].Raw());
        qvx::SkillEffectsCall call{};
        call.skill = skill;
        call.caster = caster;
        call.argc = 3;
        call.args = args;
        call.effects = flag > 0.5;
        call.skillId = static_cast<int>(skillId);
        call.player = player;
        call.casterId = caster != nullptr ? caster->id : -4;
        call.critChance = crit;
        call.playerClass = playerClass;
        if (pass == Pass::Effect)
            qvx::SkillEffects_EffectPass(call);
        else
            qvx::SkillEffects_Closing(call);
    }
    // The effect pass of a cast by `caster` (player number and class from
    // the caster), on a new skill instance.
    void Cast(CObjectInstance* caster, double skillId, double flag = 1)
    {
        const int player = static_cast<int>(Num(caster, qvx::I::ID));
        const int playerClass = static_cast<int>(Global(qvx::G::playerclass).At(player).AsReal().d);
        RunPass(Pass::Effect, SkillOf(caster), caster, flag, skillId, player, playerClass);
    }

    // The actor's buff columns in column order.
    std::vector<BuffColumn> Buffs(CObjectInstance* actor)
    {
        std::vector<BuffColumn> out;
        const qvx::Value grid = Var(actor, qvx::I::buff).Get();
        for (int c = 0; c < 30; ++c) {
            BuffColumn col{};
            for (int r = 0; r < 4; ++r) col[r] = CallBuiltin("ds_grid_get", {grid, c, r}).AsReal().d;
            if (col[0] != 0) out.push_back(col);
        }
        return out;
    }
    double Effect(double skill, double level, int player = 0)
    {
        return CallScript("skillGetEffect", {skill, level, player}).AsReal().d;
    }
    double Duration(double skill, double level, int player = 0)
    {
        return CallScript("skillGetDuration", {skill, level, player}).AsReal().d;
    }
    double Proc(double skill, double level, int player = 0)
    {
        return CallScript("skillGetProc", {skill, level, player}).AsReal().d;
    }
    void Power(int player, double power, double strength)
    {
        CallScript("playerGrantPower", {player, power, strength});
    }
};
