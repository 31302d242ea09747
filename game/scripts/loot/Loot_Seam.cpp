// Stand-in until item consumption is built: the controller calls it; it
// only records its call and answers 0.
#include "game/scripts/loot/Loot.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(itemConsume, 0)

// Stand-ins until the loot drops are built: every drop service only
// records what was to drop (rate, delay, quality, class, target; the item
// map of a specific drop), and a rolled quality is 0.
QVX_SEAM(itemDrop, 0)
QVX_SEAM(gemDrop, 0)
QVX_SEAM(consumableDrop, 0)
QVX_SEAM(crystalsDrop, 0)
QVX_SEAM(bagDrop, 0)
QVX_SEAM(craftingMaterialDropEnchanting, 0)
QVX_SEAM(itemDropSpecific, 0)
QVX_SEAM(itemRollQuality, 0)
