// The set-up pass of the skill effects: one case per skill family of a
// class, run on the new skill instance (self) with the caster as other.
// The cases copy the caster's talent numbers onto the instance, or act at
// once (a second cast, a cooldown reset, a soul, a buff, a consecrated
// ground). The dispatch and the shared helpers are in SkillsEffectsSetUp.cpp,
// the cases of each class in the files beside it.
#pragma once

#include "game/scripts/skills/SkillsEffects.h"
#include "game/support/Support_Script.h"

namespace qvx {

class SkillsEffectsSetUpCase : public Script {
public:
    SkillsEffectsSetUpCase(const SkillEffectsCall& call)
        : Script(call.skill, call.caster, call.argc, call.args), call(call)
    {
    }

    // The whole pass: the class's pre-step, then its case by skill id.
    void Run();

private:
    const SkillEffectsCall& call;

    // The cases of one class for the skill id; nothing for an id without one.
    void Templar(int skill);
    void Berserker(int skill);
    void WardenOverdraw(int skill);
    void Warden(int skill);
    void WarlockRitual(int skill);
    void Warlock(int skill);

    // The Templar and Berserker cases that do more than copy a level.
    void ShieldThrow();
    void LightningRod();
    void HolyHammer();
    void HolyLight();
    void ShatteringPunch();
    void Boulder();
    // The Warden and Warlock cases that do more than copy a level.
    void Kick();
    void FrostBurn();
    void BrittleBones();
    void CastRolls();
    void BoneSplinters();

    // The effects flag (argument 0 above 0.5).
    bool Effects() const { return call.effects; }
    const Value& Player() const { return call.player; }
    // The caster's id as other holds it now; noone without a caster.
    Value CasterId();
    int32_t CasterTarget() { return ToInt(Trunc(CasterId().AsReal())); }
    // The player's level of a talent: points plus bonus levels.
    Value Level(double talent);
    // The level rule: the player's level with the effects flag, else the
    // talent's maximum rank times the caster's `superspells`.
    Value RuleLevel(double talent);
    // A talent's proc roll: the draw is made first, then the chance read;
    // the roll succeeds when the chance is above the draw. `withPlayer`
    // passes the player number to skillGetProc as its third argument.
    bool Roll(double talent, const Value& level, bool withPlayer);
    // The skill instance casts a second time 15 steps from now.
    void SecondCast();
};

} // namespace qvx
