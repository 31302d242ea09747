// Scripts of the inventory windows and item operations that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(itemGetSlot);
QVX_DECLARE_SCRIPT(GUIstatdiffCalc);
QVX_DECLARE_SCRIPT(GUIstatdiffReset);
QVX_DECLARE_SCRIPT(GUIgetItemStats);
QVX_DECLARE_SCRIPT(playerGetInventorySize);
QVX_DECLARE_SCRIPT(inventoryGemRefreshGemPage);
QVX_DECLARE_SCRIPT(GUInavigateInventory);
QVX_DECLARE_SCRIPT(GUInavigateInventoryMouse);
QVX_DECLARE_SCRIPT(GUIdrawItemTooltip);
QVX_DECLARE_SCRIPT(inventoryCheckBadItems);
