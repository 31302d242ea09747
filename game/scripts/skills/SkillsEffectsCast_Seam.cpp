// Stand-ins until the effect pass and the closing section of the skill
// effects are built: they only record the skill instance, the skill id and
// the player number.
#include "Files/Run/Run_Instance.h"
#include "game/scripts/skills/SkillsEffects.h"
#include "game/support/Support_Seam.h"

void qvx::SkillEffects_EffectPass(const SkillEffectsCall& call)
{
    Value values[] = {Value(call.skill != nullptr ? call.skill->id : -4), Value(call.skillId), call.player};
    ScriptValue* args[3];
    for (int i = 0; i < 3; ++i) args[i] = const_cast<ScriptValue*>(values[i].Raw());
    Value result;
    Seam_Run("SkillEffects_EffectPass", 0, result.Raw(), 3, args);
}

void qvx::SkillEffects_Closing(const SkillEffectsCall& call)
{
    Value values[] = {Value(call.skill != nullptr ? call.skill->id : -4), Value(call.skillId), call.player};
    ScriptValue* args[3];
    for (int i = 0; i < 3; ++i) args[i] = const_cast<ScriptValue*>(values[i].Raw());
    Value result;
    Seam_Run("SkillEffects_Closing", 0, result.Raw(), 3, args);
}
