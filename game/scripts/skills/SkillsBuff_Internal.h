// The state of one skillApplyBuff call that its cases share: the skill,
// the caster's player number, the level the head worked out, and the small
// steps the cases are made of (a skill's numbers, the buff call, sounds,
// the foes in reach of the receiving instance, the soul and health costs).
#pragma once

#include <cstdint>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(skillGetDamage);
QVX_DECLARE_SCRIPT(skillGetValue);
QVX_DECLARE_SCRIPT(skillGetMaxRank);
QVX_DECLARE_SCRIPT(warlockAddSoul);
QVX_DECLARE_SCRIPT(berserkerAddRage);
QVX_DECLARE_SCRIPT(passiveMasochismTrigger);
QVX_DECLARE_SCRIPT(companionSummon);
QVX_DECLARE_SCRIPT(explosionCreate);
QVX_DECLARE_SCRIPT(playerReduceCooldown);
QVX_DECLARE_SCRIPT(playerReduceAllCooldowns);
QVX_DECLARE_SCRIPT(playerGetSkillCooldown);
QVX_DECLARE_SCRIPT(playerSetAnimation);

namespace qvx_units {

using namespace ::qvx;

class SkillsBuffRun : public Script {
public:
    using Script::Script;

protected:
    // The skill id truncated toward zero: the case, and the id the cases
    // ask their numbers with.
    int32_t skill = 0;
    Value player;     // argument 1
    Value level;      // the head's level
    Value duration;   // the skill's duration in steps, once a case asked it

    // A skill's numbers at the head's level, for `who` (the player number
    // argument unless a case asks by the receiving instance's ID).
    Value Effect(const Value& who) { return Number(qvx_Script_skillGetEffect, who); }
    Value Damage(const Value& who) { return Number(qvx_Script_skillGetDamage, who); }
    Value Proc(const Value& who) { return Number(qvx_Script_skillGetProc, who); }
    Value Duration(const Value& who) { return duration = Number(qvx_Script_skillGetDuration, who); }
    // skillGetValue(skill, level, 0, who).
    Value SkillValue(const Value& who) { return CallScript(qvx_Script_skillGetValue, {skill, level, 0, who}); }
    // skillGetRange(skill, level, who, 0) in room pixels.
    Real RadiusPixels(const Value& who)
    {
        return CallScript(qvx_Script_skillGetRange, {skill, level, who, 0}).AsReal() * Real(18);
    }
    Value MyId() { return Self(I::ID).Get(); }

    // The standard buff call on the current instance for the duration asked
    // last: a single stack whose value a new cast replaces.
    void Buff(int32_t buff, const Value& value, int32_t pulse = 0, int32_t source = 0)
    {
        CallScript(qvx_Script_buffApply, {buff, source, duration, value, 1, 1, 1, pulse});
    }
    void Sound(int32_t sound, int32_t priority) { CallScript(qvx_Script_audioQueueSound, {sound, priority}); }

    // True inside a with block over foes: the visited instance stands closer
    // than the radius to the receiving instance (the other instance) and
    // sees it.
    bool InReach(Real radius)
    {
        const Real d = Call(F::point_distance, {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y)})
                           .AsReal();
        return d < radius && CallScript(qvx_Script_hasLOS).IsTrue();
    }

    // The souls the player holds now.
    Value Souls(const Value& who) { return CallScript(qvx_Script_statGet, {who, 103}); }
    // A share of the receiving instance's maximum health taken from it, as
    // no attack, then the reaction of the player's passives to it.
    void HealthSacrifice(const Value& share)
    {
        CallScript(qvx_Script_actorDamage, {share * Self(I::maxhp).Get(), 0, -4, 0});
        CallScript(qvx_Script_passiveMasochismTrigger, {MyId()});
    }

    // The cases beyond one buff call; true when the id has such a case.
    bool RunSpecialCase();

private:
    Value Number(ScriptFunction getter, const Value& who) { return CallScript(getter, {skill, level, who}); }

    void HeartOfFire();
    void RumblingVoice();
    void DivineIntervention();
    void FieryBlaze();
    void Embershield();
    void Protector();
    void CooldownCut(int32_t sound);
    void Plea();
    void FreezeFoes(int32_t buff, int32_t pulse, bool particles);
    void DragonWithin();
    void SoulRitual(bool damage, int32_t buff);
    void SoulBarrier();
    void SoulSpell();
    void SoulEater();
    void SoulTrap();
    void BloodRite();
    void RitualOfTongues();
    void RitualOfSummoning();
    void RaiseDead();
};

} // namespace qvx_units
