// Stand-in until the buffs' stat effects are built: no buff asks for a stat
// recalculation when removed (0).
#include "game/scripts/buffs/Buffs.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(buffCallRecalc, 0)
