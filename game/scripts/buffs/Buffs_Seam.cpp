// Stand-ins until the buffs are built: filling the buff icon map
// (buffIndexSprites) and making the buff name and description maps
// (buffIndexDetails) only record their calls.
#include "game/scripts/buffs/Buffs.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(buffIndexSprites, 0)
QVX_SEAM(buffIndexDetails, 0)
