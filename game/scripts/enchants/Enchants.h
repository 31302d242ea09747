// Scripts of the enchants that other areas call: the enchant registry and its
// start-up table, the enchant lookups, caps and augment steps, the enchant
// rolls and item naming.
#pragma once

#include "game/support/Support_Declare.h"

// The registry and its start-up.
QVX_DECLARE_SCRIPT(itemEnchantIni);
QVX_DECLARE_SCRIPT(enchantIndexEnchant);
QVX_DECLARE_SCRIPT(enchantIndexCaps);
QVX_DECLARE_SCRIPT(enchantIndexItems);
QVX_DECLARE_SCRIPT(enchantSetLevelBased);
QVX_DECLARE_SCRIPT(enchantGetAverage);
QVX_DECLARE_SCRIPT(enchantGetCap);
QVX_DECLARE_SCRIPT(enchantGetAugmentBonus);

// Classification, slots, names, affix words and colours.
QVX_DECLARE_SCRIPT(enchantIsGem);
QVX_DECLARE_SCRIPT(enchantIsEpic);
QVX_DECLARE_SCRIPT(enchantIsMinor);
QVX_DECLARE_SCRIPT(enchantIsMajor);
QVX_DECLARE_SCRIPT(enchantIsUlti);
QVX_DECLARE_SCRIPT(enchantIsLevelBased);
QVX_DECLARE_SCRIPT(enchantCantStack);
QVX_DECLARE_SCRIPT(enchantHasSuffix);
QVX_DECLARE_SCRIPT(enchantGetWorth);
QVX_DECLARE_SCRIPT(enchantGetSlot);
QVX_DECLARE_SCRIPT(itemGetEnchantSlot);
QVX_DECLARE_SCRIPT(itemHasEnchant);
QVX_DECLARE_SCRIPT(itemGetEnchant);
QVX_DECLARE_SCRIPT(itemGetEnchantValue);
QVX_DECLARE_SCRIPT(itemEnchantGetName);
QVX_DECLARE_SCRIPT(itemEnchantGetFix);
QVX_DECLARE_SCRIPT(itemEnchantGetColor);
QVX_DECLARE_SCRIPT(enchantRemoveRestrictedElements);
QVX_DECLARE_SCRIPT(enchantAddElementFitClass);

// Rolling enchants and naming items.
QVX_DECLARE_SCRIPT(itemRollEnchantStrength);
QVX_DECLARE_SCRIPT(itemRollEnchantMajor);
QVX_DECLARE_SCRIPT(itemRollEnchantMinor);
QVX_DECLARE_SCRIPT(itemRollEnchantUlti);
QVX_DECLARE_SCRIPT(itemRollEnchants);
QVX_DECLARE_SCRIPT(itemGenerateName);
