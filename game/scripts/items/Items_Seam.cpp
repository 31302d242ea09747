// Stand-ins until the items are built: the start-up and the controller call these;
// each only records its call and answers 0.
#include "game/scripts/items/Items.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(consumeIndexAmount, 0)
QVX_SEAM(itemGearScoreIni, 0)
QVX_SEAM(itemIndexData, 0)
QVX_SEAM(itemIndexSetInfo, 0)
QVX_SEAM(itemIndexEffects, 0)
QVX_SEAM(inventoryClearSlot, 0)
QVX_SEAM(itemFlash, 0)
