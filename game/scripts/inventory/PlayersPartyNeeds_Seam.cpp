// Stand-in until the inventory's item use is built: inventoryUse(player,
// slot) records its call and answers 0, nothing used.
#include "game/support/Support_Seam.h"

QVX_SEAM(inventoryUse, 0)
