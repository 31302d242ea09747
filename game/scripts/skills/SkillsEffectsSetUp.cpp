// The set-up pass of the skill effects: the choice by class, the Warden and
// Warlock pre-steps, and the helpers every case shares.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/skills/SkillsEffectsSetUp_Internal.h"
#include "game/scripts/skills/SkillsGet_Internal.h"

void qvx::SkillEffects_SetUpPass(const SkillEffectsCall& call)
{
    SkillsEffectsSetUpCase(call).Run();
}

namespace qvx {

void SkillsEffectsSetUpCase::Run()
{
    const int skill = call.skillId;
    switch (call.playerClass) {
    case 1: Templar(skill); break;
    case 2: Berserker(skill); break;
    case 3:
        // Bow shots get Overdraw first; every id then reaches the Warden's
        // own choice, so some run both.
        WardenOverdraw(skill);
        Warden(skill);
        break;
    case 4:
        // The Frost Spear skills get the ritual first, then the Warlock's
        // own choice.
        WarlockRitual(skill);
        Warlock(skill);
        break;
    default: break;
    }
}

Value SkillsEffectsSetUpCase::CasterId()
{
    if (other == nullptr) return -4;
    return GetOf(other, B::id);
}

Value SkillsEffectsSetUpCase::Level(double talent)
{
    return CallScript(qvx_Script_skillGetLevel, {Player(), talent});
}

Value SkillsEffectsSetUpCase::RuleLevel(double talent)
{
    if (Effects()) return Level(talent);
    const Value superspells = other != nullptr ? Other(I::superspells).Get() : Value(0);
    return CallScript(qvx_Script_skillGetMaxRank, {talent}) * superspells;
}

bool SkillsEffectsSetUpCase::Roll(double talent, const Value& level, bool withPlayer)
{
    const Value draw = Call(F::irandom, {99});
    const Value chance = withPlayer ? CallScript(qvx_Script_skillGetProc, {talent, level, Player()})
                                    : CallScript(qvx_Script_skillGetProc, {talent, level});
    return chance.AsReal() > draw.AsReal();
}

void SkillsEffectsSetUpCase::SecondCast()
{
    Set(B::alarm, 15, 1);
}

} // namespace qvx
