// Stand-in until the passive skills are built: passiveCombustionTrigger(
// player, caster, corpse), the Corpse Combustion explosion that a shattered
// corpse may set off, only records its call.
#include "game/scripts/passives/Passives.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(passiveCombustionTrigger, 0)
