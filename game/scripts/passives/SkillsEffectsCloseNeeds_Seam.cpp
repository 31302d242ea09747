// Stand-ins until the passive skills are built: the on-cast triggers of the
// skill effects' closing section only record their calls.
// passiveOverdrawTrigger(player): the Archery passive procs rolled onto the
// current skill instance; passiveExplosiveManouversTrigger(player, caster),
// passiveFrostWindsTrigger(level, player, caster),
// passiveDragonSoulTrigger(player, caster), passiveSporesTrigger(player,
// caster): the passives' own effects once their roll has passed.
#include "game/support/Support_Seam.h"

QVX_SEAM(passiveOverdrawTrigger, 0)
QVX_SEAM(passiveExplosiveManouversTrigger, 0)
QVX_SEAM(passiveFrostWindsTrigger, 0)
QVX_SEAM(passiveDragonSoulTrigger, 0)
QVX_SEAM(passiveSporesTrigger, 0)
