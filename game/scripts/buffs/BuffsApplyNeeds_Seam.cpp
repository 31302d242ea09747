// Stand-in until the buffs' stat effects are built: buffCalc(column), which
// turns a column of a monster's buff grid into its effect at once, only
// records its call.
#include "game/scripts/buffs/Buffs.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(buffCalc, 0)
