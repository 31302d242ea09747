// Stand-ins until item sets and level-matched items are built: counting a
// set's worn parts answers 0, applying a set's bonuses and matching an item
// to the player's level only record their calls.
#include "game/support/Support_Seam.h"

QVX_SEAM(itemSetCountParts, 0)
QVX_SEAM(itemSetApplyBonuses, 0)
QVX_SEAM(itemMatchLevel, 0)
