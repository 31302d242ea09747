// Scripts of enchants and loot that other areas call.
#pragma once

#include "game/scripts/enchants/Enchants.h"
#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(itemConsume);

QVX_DECLARE_SCRIPT(itemDrop);
QVX_DECLARE_SCRIPT(gemDrop);
QVX_DECLARE_SCRIPT(consumableDrop);
QVX_DECLARE_SCRIPT(crystalsDrop);
QVX_DECLARE_SCRIPT(bagDrop);
QVX_DECLARE_SCRIPT(craftingMaterialDropEnchanting);
QVX_DECLARE_SCRIPT(itemDropSpecific);
QVX_DECLARE_SCRIPT(itemRollQuality);
