// Stand-in until the enchanter's material prices are built:
// iniReforgeCosts() only records that the price list was to be filled; the
// enchant table start-up leaves reforgeMaterialCost an empty map.
#include "game/scripts/crafting/Crafting.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(iniReforgeCosts, 0)
