// Stand-in until casting and skill numbers are built:
// skillGetSelectedActive(player, value) records its call and answers the
// skill the player picked for that value in activeSkillSelectMap[player], or
// the value itself when the map holds no pick for it.
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"
#include "game/support/Support_Seam.h"

// Stand-in until the skill effects on cast are built: breakablesBreak(radius)
// (the breakables near the caller hit for 1) only records its call.
QVX_SEAM(breakablesBreak, 0)

namespace {

struct SelectedActiveStandIn : qvx::Script {
    using Script::Script;
    qvx::Value Run()
    {
        const qvx::Value picks = Global(qvx::G::activeSkillSelectMap).At(ToInt(Trunc(ArgReal(0))));
        const qvx::Value pick = Call(qvx::F::ds_map_find_value, {picks, Arg(1)});
        return pick.IsUndefined() ? Arg(1) : pick;
    }
};

} // namespace

QVX_UNIT_SIGNATURE(qvx_Script_skillGetSelectedActive)
{
    qvx::Seam_Run("skillGetSelectedActive", 0, result, argc, args);
    return qvx::Script::Return(result, SelectedActiveStandIn(self, other, argc, args).Run());
}

// Stand-ins until the skill numbers are built: a player has no skill
// (skillGetLevel 0), and a skill's effect, range, proc chance and duration
// read 0; a skill's hit sound is none (0, which the sound queue refuses).
// effectLightningCreate(x, y, instance), the lightning flash of the skill
// effects, only records its call.
QVX_SEAM(skillGetLevel, 0)
QVX_SEAM(skillGetEffect, 0)
QVX_SEAM(skillGetRange, 0)
QVX_SEAM(skillGetProc, 0)
QVX_SEAM(skillGetDuration, 0)
QVX_SEAM(spellGetHitsound, 0)
QVX_SEAM(effectLightningCreate, 0)

// Stand-in until the skill numbers are built: an actor's damage for an
// element (actorGetDamage(actor, element)) answers 0.
QVX_SEAM(actorGetDamage, 0)
