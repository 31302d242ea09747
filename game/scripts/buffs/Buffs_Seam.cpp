// Stand-ins until the buffs are built: filling the buff icon map
// (buffIndexSprites) and making the buff name and description maps
// (buffIndexDetails) only record their calls; hasBuff answers 0 (the actor
// holds no buff) and buffApply only records its call.
#include "game/scripts/buffs/Buffs.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(buffIndexSprites, 0)
QVX_SEAM(buffIndexDetails, 0)
QVX_SEAM(hasBuff, 0)
QVX_SEAM(buffApply, 0)

// The end of a buff's side effects only recorded.
QVX_SEAM(buffEffectClear, 0)

// The stacks of a buff on the calling actor (stackBuff(buff)): -4, none.
QVX_SEAM(stackBuff, -4)
