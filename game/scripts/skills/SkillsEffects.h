// The three passes of skillSetAndDoEffects after its shared buff step: the
// set-up pass (the new skill instance's numbers by class and skill), the
// effect pass (the cast's immediate effects by class and skill) and the
// closing section (the triggers by the skill's group and element, and
// Enchanted Arms). The frame reads its entry values once and hands them to
// each pass; a pass runs with the skill instance as the current instance and
// the caster as the other instance.
#pragma once

#include "game/support/Support_Value.h"

struct CObjectInstance;
struct ScriptValue;

namespace qvx {

struct SkillEffectsCall {
    CObjectInstance* skill;    // the new skill instance: the current instance
    CObjectInstance* caster;   // the instance that created it: the other instance
    int argc;                  // the script's own arguments, for the passes'
    ScriptValue** args;        // script units
    bool effects;              // argument 0 above 0.5
    int skillId;               // argument 1 truncated toward zero
    Value player;              // argument 2, the player number
    Value casterId;            // the other instance's id at entry
    Value critChance;          // the player's stat 25 at entry
    int playerClass;           // playerclass[player] truncated: 1 to 4
};

void SkillEffects_SetUpPass(const SkillEffectsCall& call);
void SkillEffects_EffectPass(const SkillEffectsCall& call);
void SkillEffects_Closing(const SkillEffectsCall& call);

} // namespace qvx
