// Stand-ins until the item-information table and the inventory are built: the
// start-up and the controller call these; each only records its call and
// answers 0.
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(itemIndexSetInfo, 0)
QVX_SEAM(inventoryClearSlot, 0)
QVX_SEAM(itemFlash, 0)

// Stand-in until loot on the ground is built: itemSetData(item map), which
// makes the current loot instance show the item, only records its call.
QVX_SEAM(itemSetData, 0)

// Stand-in until the satellites' own movement is built: satelliteRealign
// (owner), which spreads a player's orbs around it, only records its call.
QVX_SEAM(satelliteRealign, 0)

// Stand-in until the item sets are built: itemGetSet(item id) records its
// call and answers the empty text, no item belongs to a set.
QVX_UNIT_SIGNATURE(qvx_Script_itemGetSet)
{
    (void)self;
    (void)other;
    qvx::Seam_Run("itemGetSet", 0, result, argc, args);
    ScriptValue_Free(result);
    ScriptValue_SetString(result, "");
    return result;
}
