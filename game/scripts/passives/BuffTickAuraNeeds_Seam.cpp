// Stand-ins until the passive skills are built: the triggers that the buff
// ticks hand foes or the carrier to only record their calls.
//   passiveHailTrigger(caster, target)              one Hail of the caster on the target
//   passivePodsTrigger(player, caster, target, _)   the Pods debuffs on the target
//   passiveInfectionTrigger(player, caster, target) the Infection debuffs on the target
#include "game/support/Support_Seam.h"

QVX_SEAM(passiveHailTrigger, 0)
QVX_SEAM(passivePodsTrigger, 0)
QVX_SEAM(passiveInfectionTrigger, 0)
