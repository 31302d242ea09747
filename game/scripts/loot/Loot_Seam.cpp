// Stand-ins until enchants and loot are built: the start-up and the controller call these;
// each only records its call and answers 0.
#include "game/scripts/loot/Loot.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(itemEnchantIni, 0)
QVX_SEAM(itemConsume, 0)
