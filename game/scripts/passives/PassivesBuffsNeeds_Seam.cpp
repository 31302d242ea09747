// Stand-in until the passive skills are built: passiveBoneChillTrigger(
// player, caster, target), which puts the "Bone Chill" debuffs on a target,
// only records its call.
#include "game/support/Support_Seam.h"

QVX_SEAM(passiveBoneChillTrigger, 0)
