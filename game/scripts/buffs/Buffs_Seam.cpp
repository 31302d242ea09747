// Stand-ins until the buff system is built: hasBuff answers 0 (the actor
// holds no buff) and buffApply only records its call.
#include "game/scripts/buffs/Buffs.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(hasBuff, 0)
QVX_SEAM(buffApply, 0)
