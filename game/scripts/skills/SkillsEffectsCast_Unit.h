// The script unit that the effect pass and the closing section of the skill
// effects run in: the new skill instance as the current instance, the caster
// as the other instance, the script's own arguments, and the helpers both
// passes share (talent numbers, buffs on the caster, blocks run as the
// caster).
#pragma once

#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/passives/Passives.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/skills/SkillsCast.h"
#include "game/scripts/skills/SkillsEffects.h"
#include "game/support/Support_Script.h"

QVX_DECLARE_SCRIPT(skillGetValue);
QVX_DECLARE_SCRIPT(playerReduceAllCooldowns);
QVX_DECLARE_SCRIPT(warlockAddSoul);

namespace qvx_units {

struct SkillsEffectsCastUnit : qvx::Script {
    explicit SkillsEffectsCastUnit(const qvx::SkillEffectsCall& call)
        : Script(call.skill, call.caster, call.argc, call.args), call(call)
    {
    }

    const qvx::SkillEffectsCall& call;

    // The effects flag, the skill id as passed and the player number.
    bool Flag() const { return call.effects; }
    qvx::Value SkillArg() const { return Arg(1); }
    const qvx::Value& Player() const { return call.player; }
    // The caster's instance id as a with target.
    int32_t CasterTarget() const { return qvx::ToInt(qvx::Trunc(call.casterId.AsReal())); }

    // The skill getters.
    qvx::Real Level(const qvx::Value& player, const qvx::Value& skill)
    {
        return CallScript(qvx_Script_skillGetLevel, {player, skill}).AsReal();
    }
    qvx::Value Effect(const qvx::Value& skill, qvx::Real level, const qvx::Value& player)
    {
        return CallScript(qvx_Script_skillGetEffect, {skill, level, player});
    }
    qvx::Value Duration(const qvx::Value& skill, qvx::Real level, const qvx::Value& player)
    {
        return CallScript(qvx_Script_skillGetDuration, {skill, level, player});
    }
    qvx::Value Proc(const qvx::Value& skill, qvx::Real level, const qvx::Value& player)
    {
        return CallScript(qvx_Script_skillGetProc, {skill, level, player});
    }

    // buffApply on the current instance.
    void Buff(double buff, const qvx::Value& source, const qvx::Value& time, const qvx::Value& value,
              double recalc = 1, double replace = 1, double stacks = 1, double extra = 0)
    {
        CallScript(qvx_Script_buffApply, {buff, source, time, value, recalc, replace, stacks, extra});
    }
    // The skill's own buff or effect on the current instance.
    void ApplySkillBuff(const qvx::Value& player) { CallScript(qvx_Script_skillApplyBuff, {SkillArg(), player}); }

    // Runs `body` with the caster as the current instance and the skill
    // instance as the other; nothing when the caster is gone.
    template <class Body>
    void AsCaster(Body&& body)
    {
        QVX_WITH(CasterTarget()) body();
    }

    // An irandom(99) roll.
    qvx::Real Roll() { return Call(qvx::F::irandom, {99}).AsReal(); }
    // point_distance from the current instance to the other one.
    qvx::Real DistanceToOther()
    {
        return Call(qvx::F::point_distance, {Get(qvx::B::x), Get(qvx::B::y), GetOf(other, qvx::B::x),
                                             GetOf(other, qvx::B::y)})
            .AsReal();
    }
};

} // namespace qvx_units
