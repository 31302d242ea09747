// Stand-ins until the buffs are built: hasBuff answers 0 (the actor holds
// no buff); buffApply, filling the buff icon map (buffIndexSprites) and
// making the buff name and description maps (buffIndexDetails) only record
// their calls.
#include "game/scripts/buffs/Buffs.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(hasBuff, 0)
QVX_SEAM(buffApply, 0)
QVX_SEAM(buffIndexSprites, 0)
QVX_SEAM(buffIndexDetails, 0)
