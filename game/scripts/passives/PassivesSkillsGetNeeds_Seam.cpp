// Stand-ins until the masteries are built: skillIsMastery(skill) records its
// call and answers 1 for every id from 100000 up (the mastery ids), else 0;
// skillGetMasteryDamage(skill, player), the damage bonus the player's
// masteries give a skill, answers 0.
#include "game/support/Support_Script.h"
#include "game/support/Support_Seam.h"

QVX_UNIT_SIGNATURE(qvx_Script_skillIsMastery)
{
    (void)self;
    (void)other;
    const double id = argc > 0 ? (args[0]->IsReal() ? args[0]->real : ScriptValue_ToReal(args[0])) : 0;
    qvx::Seam_Run("skillIsMastery", 0, result, argc, args);
    return qvx::Script::Return(result, qvx::Value(id - 100000 > -ValueEpsilon ? 1 : 0));
}

QVX_SEAM(skillGetMasteryDamage, 0)
