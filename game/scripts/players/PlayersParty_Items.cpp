// What a local player wears and carries: the worn item of an equipment
// cell, the count and slot of an item id, the worn and carried tests, and
// taking carried items away.
#include "game/scripts/items/Items.h"
#include "game/scripts/players/Players.h"
#include "game/support/Support_Script.h"

QVX_DECLARE_SCRIPT(inventoryClearSlot);
QVX_DECLARE_SCRIPT(playerHasItem);

namespace qvx_units {

using namespace ::qvx;

struct PartyItems : Script {
    using Script::Script;

    int Player() { return ToInt(Trunc(ArgReal(0))); }
    bool Active(int p) { return Global(G::playerisactive).At(p).IsTrue(); }
    bool CellEmpty(const Value& cell) { return Call(F::string, {cell}) == Value(""); }

    // A new map of equipment cell c, or a blank item when nothing is worn.
    Value Worn(int c)
    {
        const Value cell = Call(F::ds_grid_get, {Global(G::playerequipment).At(Player()), c, 0});
        if (CellEmpty(cell)) return CallScript(qvx_Script_itemCreateBlank);
        const Value map = Call(F::ds_map_create);
        Call(F::ds_map_read, {map, cell});
        return map;
    }
    // Whether the text of a grid cell is an item of id `id`, read into the
    // scratch map.
    bool Holds(const Value& scratch, const Value& cell, const Value& id)
    {
        if (CellEmpty(cell)) return false;
        Call(F::ds_map_clear, {scratch});
        Call(F::ds_map_read, {scratch, cell});
        return Call(F::ds_map_find_value, {scratch, "id"}) == id;
    }
    // The lowest usable inventory slot of player p holding id, or -1.
    int FindSlot(int p, const Value& id)
    {
        const Value scratch = Call(F::ds_map_create);
        const Value grid = Global(G::playerinventory).At(p);
        const int size = ToInt(Trunc(Global(G::playerInventorySize).At(p).AsReal()));
        int found = -1;
        for (int s = 0; s < size; ++s) {
            if (Holds(scratch, Call(F::ds_grid_get, {grid, s, 0}), id)) {
                found = s;
                break;
            }
        }
        Call(F::ds_map_destroy, {scratch});
        return found;
    }
};

} // namespace qvx_units

QVX_SCRIPT_ON(PartyItems, playerGetHelm) { return Worn(0); }
QVX_SCRIPT_ON(PartyItems, playerGetArmor) { return Worn(1); }
QVX_SCRIPT_ON(PartyItems, playerGetWeapon) { return Worn(2); }
QVX_SCRIPT_ON(PartyItems, playerGetAcc1) { return Worn(3); }

QVX_SCRIPT_ON(PartyItems, playerGetItemCount)
{
    const int p = Player();
    const Value grid = Global(G::playerinventory).At(p);
    const int size = ToInt(Trunc(Global(G::playerInventorySize).At(p).AsReal()));
    Value total = 0;
    for (int s = 0; s < size; ++s) {
        const Value item = CallScript(qvx_Script_itemGetDataInventory, {s, grid});
        if (item.AsReal() == Real(-4)) continue;
        if (Call(F::ds_map_find_value, {item, "id"}) == Arg(1)) total = total + Call(F::ds_grid_get, {grid, s, 1});
        Call(F::ds_map_destroy, {item});
    }
    return total;
}

QVX_SCRIPT_ON(PartyItems, playerGetItemSlot)
{
    const int p = Player();
    if (!Active(p)) return -4;
    const int s = FindSlot(p, Arg(1));
    return s < 0 ? -4 : s;
}

QVX_SCRIPT_ON(PartyItems, playerHasEquipment)
{
    const Value scratch = Call(F::ds_map_create);
    const Value grid = Global(G::playerequipment).At(Player());
    int found = 0;
    for (int c = 0; c < 8; ++c)
        if (Holds(scratch, Call(F::ds_grid_get, {grid, c, 0}), Arg(1))) found = 1;
    Call(F::ds_map_destroy, {scratch});
    return found;
}

// Whether the player carries the item; a true amount is taken from the
// first stack of it, which is emptied at 0 or below.
QVX_SCRIPT_ON(PartyItems, playerHasItem)
{
    const int p = Player();
    if (!Active(p)) return 0;
    const int s = FindSlot(p, Arg(1));
    if (s < 0) return 0;
    if (Arg(2).IsTrue()) {
        const Value grid = Global(G::playerinventory).At(p);
        Call(F::ds_grid_add, {grid, s, 1, Value(0) - Arg(2)});
        if (Call(F::ds_grid_get, {grid, s, 1}).AsReal() <= Real(0))
            CallScript(qvx_Script_inventoryClearSlot, {grid, s});
    }
    return 1;
}

QVX_SCRIPT(playerRemoveItem)
{
    const Value amount = ArgReal(2) == Real(-3) ? Value(999) : Arg(2);
    const bool everyone = ArgReal(0) == Real(-3);
    for (int p = 0; p < 4; ++p) {
        if (!everyone && p != ToInt(Trunc(ArgReal(0)))) continue;
        if (!Global(G::playerisactive).At(p).IsTrue()) continue;
        CallScript(qvx_Script_playerHasItem, {p, Arg(1), amount});
    }
    return 0;
}
