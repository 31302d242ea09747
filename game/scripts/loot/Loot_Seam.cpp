// Stand-in until item consumption is built: the controller calls it; it
// only records its call and answers 0.
#include "game/scripts/loot/Loot.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(itemConsume, 0)
