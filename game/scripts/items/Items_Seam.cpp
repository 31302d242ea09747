// Stand-ins until the rest of the items is built: the item sets
// (itemIndexSetInfo), emptying an inventory slot (inventoryClearSlot) and the
// highlight of selected objects (itemFlash) only record their calls.
#include "game/scripts/items/Items.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(itemIndexSetInfo, 0)
QVX_SEAM(inventoryClearSlot, 0)
QVX_SEAM(itemFlash, 0)
