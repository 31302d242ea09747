// Items at rest in item grids: row 0 of a slot's column holds the item map's
// text, row 1 the slot's quantity (the quantity that counts). The readers
// turn a slot back into a map or read one key of it; the writers store a
// map's text into a slot.
#include "game/scripts/foundation/Foundation_Internal.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"

// A new item map of slot argument0 of grid argument1 with "qt" taken from
// row 1; -4 for a negative slot (the grid is not read) or an empty one.
QVX_SCRIPT(itemGetDataInventory)
{
    if (ArgReal(0) < 0) return -4;
    const Value grid = Arg(1);
    const Value slot = Arg(0);
    if (Call(F::string, {Call(F::ds_grid_get, {grid, slot, 0})}) == Value("")) return -4;
    const Value item = Call(F::ds_map_create);
    Call(F::ds_map_read, {item, Call(F::string, {Call(F::ds_grid_get, {grid, slot, 0})})});
    Call(F::ds_map_replace, {item, "qt", Call(F::ds_grid_get, {grid, slot, 1})});
    return item;
}

// Key argument2 of the item in slot argument1 of grid argument0, read from
// the stored text ("qt" included, not row 1); 0 for an empty slot.
QVX_SCRIPT(itemInventoryGetStat)
{
    const Value text = Call(F::ds_grid_get, {Arg(0), Arg(1), 0});
    if (text == Value("")) return 0;
    const Value item = Call(F::ds_map_create);
    Call(F::ds_map_read, {item, text});
    Value found = Call(F::ds_map_find_value, {item, Arg(2)});
    Call(F::ds_map_destroy, {item});
    return found;
}

QVX_SCRIPT(itemGetQuantity)
{
    const Value qt = Call(F::ds_map_find_value, {Arg(0), "qt"});
    return qt.IsUndefined() ? Value(0) : qt;
}

// The item's level; a stored -1 follows the level of player argument1.
QVX_SCRIPT(itemGetLevel)
{
    const Value level = Call(F::ds_map_find_value, {Arg(0), "level"});
    if (level.IsReal() && level.AsReal() == -1) return Global(G::playerlevel).At(ToInt(Trunc(ArgReal(1))));
    return level;
}

namespace {

using namespace qvx;

// Stores the text of map `item` into row 0 of column `slot`; a map that
// does not exist gives no text, and the cell keeps what it held.
void Slots_WriteItem(const Value& grid, const Value& item, const Value& slot)
{
    const Value text = Foundation_Call(F::ds_map_write, {item});
    if (text.IsString()) Foundation_Call(F::ds_grid_set, {grid, slot, 0, text});
}

} // namespace

// (grid, item map, slot): the map's text into row 0; row 1 is left alone.
QVX_SCRIPT(itemInsertInventory)
{
    Slots_WriteItem(Arg(0), Arg(1), Arg(2));
    return 1;
}

// (grid, item map, slot, quantity): the text into row 0, the quantity into
// row 1.
QVX_SCRIPT(itemInsertInventoryExt)
{
    Slots_WriteItem(Arg(0), Arg(1), Arg(2));
    Call(F::ds_grid_set, {Arg(0), Arg(2), 1, Arg(3)});
    return 1;
}

// As itemInsertInventoryExt, then the map is destroyed.
QVX_SCRIPT(itemInsertInventoryExtClear)
{
    Slots_WriteItem(Arg(0), Arg(1), Arg(2));
    Call(F::ds_grid_set, {Arg(0), Arg(2), 1, Arg(3)});
    Call(F::ds_map_destroy, {Arg(1)});
    return 1;
}
