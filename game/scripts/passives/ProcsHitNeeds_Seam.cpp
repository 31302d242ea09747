// Stand-in until the passive skills are built: the Spores passive's trigger
// (passiveSporesTrigger(player, instance)), which a companion's on-hit proc
// sets off, only records its call.
#include "game/scripts/passives/Passives.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(passiveSporesTrigger, 0)
