// Stand-in until the passive skills are built: warlockAddSoul(player,
// amount) only records the change of the soul count.
#include "game/support/Support_Seam.h"

QVX_SEAM(warlockAddSoul, 0)
