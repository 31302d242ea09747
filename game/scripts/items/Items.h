// Scripts of the items that other areas call: the item map, the base item
// table and its readers, level-scaled stats, items in grid slots, the item
// tables built at start-up, gems and sockets.
#pragma once

#include "game/support/Support_Declare.h"

// The item map.
QVX_DECLARE_SCRIPT(itemCreateBlank);
QVX_DECLARE_SCRIPT(itemClearEnchants);
QVX_DECLARE_SCRIPT(itemEnchantClear);
QVX_DECLARE_SCRIPT(itemEnchantSlotIsFree);

// The base item table and the facts of item types.
QVX_DECLARE_SCRIPT(itemGetName);
QVX_DECLARE_SCRIPT(itemGetType);
QVX_DECLARE_SCRIPT(itemGetSpeed);
QVX_DECLARE_SCRIPT(itemGetCrit);
QVX_DECLARE_SCRIPT(itemGetMinRarity);
QVX_DECLARE_SCRIPT(itemGetMinLevel);
QVX_DECLARE_SCRIPT(itemGetClass);
QVX_DECLARE_SCRIPT(itemGetImage);
QVX_DECLARE_SCRIPT(itemGetDescription);
QVX_DECLARE_SCRIPT(itemGetSpecialText);
QVX_DECLARE_SCRIPT(itemGetBaseEnchant);
QVX_DECLARE_SCRIPT(itemGetBaseEnchantValue);
QVX_DECLARE_SCRIPT(itemIsEquipment);
QVX_DECLARE_SCRIPT(itemIsGem);
QVX_DECLARE_SCRIPT(itemStackable);
QVX_DECLARE_SCRIPT(itemTypeGetStackSize);
QVX_DECLARE_SCRIPT(itemIsGambled);
QVX_DECLARE_SCRIPT(itemGambleGetSlot);
QVX_DECLARE_SCRIPT(ItemGetTypeSound);
QVX_DECLARE_SCRIPT(itemDataAdd);
QVX_DECLARE_SCRIPT(itemDataAddExt);
QVX_DECLARE_SCRIPT(itemSetMinDifficulty);
QVX_DECLARE_SCRIPT(itemGetMinDifficulty);

// Level-scaled stats and roll ranges.
QVX_DECLARE_SCRIPT(calcStat);
QVX_DECLARE_SCRIPT(genStat);
QVX_DECLARE_SCRIPT(itemCalculateLevel);
QVX_DECLARE_SCRIPT(genStatMinCoeff);
QVX_DECLARE_SCRIPT(genStatMaxCoeff);
QVX_DECLARE_SCRIPT(enchantGetMin);
QVX_DECLARE_SCRIPT(enchantGetMax);

// Item builders and item value.
QVX_DECLARE_SCRIPT(itemGetData);
QVX_DECLARE_SCRIPT(itemGetDataString);
QVX_DECLARE_SCRIPT(itemGenerate);
QVX_DECLARE_SCRIPT(itemCalculateValue);

// Items in grid slots.
QVX_DECLARE_SCRIPT(itemGetDataInventory);
QVX_DECLARE_SCRIPT(itemInventoryGetStat);
QVX_DECLARE_SCRIPT(itemGetQuantity);
QVX_DECLARE_SCRIPT(itemGetLevel);
QVX_DECLARE_SCRIPT(itemInsertInventory);
QVX_DECLARE_SCRIPT(itemInsertInventoryExt);
QVX_DECLARE_SCRIPT(itemInsertInventoryExtClear);

// Equipping, colours, cooldowns, potions, sounds and the start-up maps.
QVX_DECLARE_SCRIPT(itemCanBeEquipped);
QVX_DECLARE_SCRIPT(itemGetColor);
QVX_DECLARE_SCRIPT(itemSetCooldown);
QVX_DECLARE_SCRIPT(itemOnCooldown);
QVX_DECLARE_SCRIPT(itemPotionGetHeal);
QVX_DECLARE_SCRIPT(itemPlaySound);
QVX_DECLARE_SCRIPT(consumeIndexAmount);
QVX_DECLARE_SCRIPT(itemGearScoreIni);

// Gems and sockets.
QVX_DECLARE_SCRIPT(gemGetValue);
QVX_DECLARE_SCRIPT(gemGetEnchant);
QVX_DECLARE_SCRIPT(gemSocketMatch);
QVX_DECLARE_SCRIPT(itemClearSockets);
QVX_DECLARE_SCRIPT(itemRemoveAllGems);
QVX_DECLARE_SCRIPT(itemAddPermanentSockets);
QVX_DECLARE_SCRIPT(itemGetSocketType);
QVX_DECLARE_SCRIPT(itemGetSocketGem);
QVX_DECLARE_SCRIPT(itemGetSocketValue);
QVX_DECLARE_SCRIPT(itemGetSocketGemEnchant);
QVX_DECLARE_SCRIPT(itemRollSockets);
QVX_DECLARE_SCRIPT(itemSocketIndexGems);
QVX_DECLARE_SCRIPT(itemSocketInsertGem);
QVX_DECLARE_SCRIPT(itemSocketSetType);
QVX_DECLARE_SCRIPT(itemSocketSlotClear);
QVX_DECLARE_SCRIPT(socketGetDefaultString);
QVX_DECLARE_SCRIPT(itemCheckAllSocketsEmpty);

// The item tables built at start-up.
QVX_DECLARE_SCRIPT(itemIndexData);
QVX_DECLARE_SCRIPT(itemIndexEffects);
QVX_DECLARE_SCRIPT(itemIndexBerserker);
QVX_DECLARE_SCRIPT(itemIndexTemplar);
QVX_DECLARE_SCRIPT(itemIndexWarden);
QVX_DECLARE_SCRIPT(itemIndexWarlock);
QVX_DECLARE_SCRIPT(itemIndexGeneral);
QVX_DECLARE_SCRIPT(itemIndexConsumable);
QVX_DECLARE_SCRIPT(itemIndexQuest);
QVX_DECLARE_SCRIPT(itemIndexSpecial);
QVX_DECLARE_SCRIPT(itemIndexEvents);
QVX_DECLARE_SCRIPT(itemIndexTrueLegendary);
QVX_DECLARE_SCRIPT(itemIndexCrafting);

// Scripts of later item and inventory work the start-up and the controller call.
QVX_DECLARE_SCRIPT(itemIndexSetInfo);
QVX_DECLARE_SCRIPT(inventoryClearSlot);
QVX_DECLARE_SCRIPT(itemFlash);
QVX_DECLARE_SCRIPT(itemSetData);
QVX_DECLARE_SCRIPT(itemGetSet);
QVX_DECLARE_SCRIPT(satelliteRealign);
