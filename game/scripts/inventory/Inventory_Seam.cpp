// Stand-in until the inventory windows and item operations are built:
// itemGetSlot(type) records the call and answers the equipment slot of the
// type (0 helm, 1 armour, 2 weapon, 3 accessory, 4 amulet, 5 ring, 6 boots,
// 7 offhand; -1 for a type that is not worn), the type truncated first. A
// test may set another answer.
#include <cmath>

#include "Files/Base/Value.h"
#include "game/scripts/inventory/Inventory.h"
#include "game/support/Support_Seam.h"

namespace {

double Inventory_SlotOfType(double type)
{
    const double t = std::trunc(type);
    if (t == 1 || (t >= 21 && t <= 24)) return 2;
    if (t == 2) return 1;
    if (t == 3) return 0;
    if (t == 4) return 3;
    if (t >= 12 && t <= 14) return t - 8;
    if (t >= 15 && t <= 20) return 7;
    return -1;
}

} // namespace

QVX_UNIT_SIGNATURE(qvx_Script_itemGetSlot)
{
    (void)self;
    (void)other;
    const double type = argc > 0 && args[0]->IsReal() ? args[0]->real : 0;
    return qvx::Seam_Run("itemGetSlot", Inventory_SlotOfType(type), result, argc, args);
}

// The inventory window: the item comparison (player, item text), its reset
// (player), the inspected item's figures (player, item text), the inventory
// size (player), the gem page refresh (player), the gamepad and mouse
// navigation (player) and the item tooltip (player, scale, x, y) only record
// their calls.
QVX_SEAM(GUIstatdiffCalc, 0)
QVX_SEAM(GUIstatdiffReset, 0)
QVX_SEAM(GUIgetItemStats, 0)
QVX_SEAM(playerGetInventorySize, 0)
QVX_SEAM(inventoryGemRefreshGemPage, 0)
QVX_SEAM(GUInavigateInventory, 0)
QVX_SEAM(GUInavigateInventoryMouse, 0)
QVX_SEAM(GUIdrawItemTooltip, 0)

// Stand-in until the inventory operations are built: the clearing of items
// that no longer exist from an item grid only records its call.
QVX_SEAM(inventoryCheckBadItems, 0)
