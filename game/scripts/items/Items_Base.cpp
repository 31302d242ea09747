// The base item table itemIndex (one column per item id, 30 rows) and its
// readers, the facts that follow from an item's type, the registration of a
// base item with its drop candidate lists, and the minimum difficulty map.
#include "game/scripts/items/Items.h"
#include "game/scripts/items/Items_Internal.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using namespace qvx;

// Row of itemIndex.
enum EItemRow {
    kRowName = 0,
    kRowType,
    kRowSpeed,
    kRowCrit,
    kRowMinQuality,
    kRowMinLevel,
    kRowClass,
    kRowImage,
    kRowDescription,
    kRowSpecial,
    kRowFirstEnchant
};

} // namespace

// Cell [argument0, row] of the base table, the id truncated.
#define ItemBase_Cell(row) Items_GridGet(Global(G::itemIndex).Get(), Trunc(ArgReal(0)), (row))

QVX_SCRIPT(itemGetName) { return Call(F::string, {ItemBase_Cell(kRowName)}); }
QVX_SCRIPT(itemGetType) { return ItemBase_Cell(kRowType); }
QVX_SCRIPT(itemGetSpeed) { return ItemBase_Cell(kRowSpeed); }
QVX_SCRIPT(itemGetCrit) { return ItemBase_Cell(kRowCrit); }
QVX_SCRIPT(itemGetMinRarity) { return ItemBase_Cell(kRowMinQuality); }
QVX_SCRIPT(itemGetMinLevel) { return ItemBase_Cell(kRowMinLevel); }
QVX_SCRIPT(itemGetClass) { return ItemBase_Cell(kRowClass); }
QVX_SCRIPT(itemGetSpecialText) { return ItemBase_Cell(kRowSpecial); }

// The icon sub-image; the id itself when the row holds none.
QVX_SCRIPT(itemGetImage)
{
    const Value image = ItemBase_Cell(kRowImage);
    return image.IsTrue() ? image : Arg(0);
}

QVX_SCRIPT(itemGetDescription)
{
    const Value text = ItemBase_Cell(kRowDescription);
    return text.IsUndefined() ? Value("") : Call(F::string, {text});
}

// argument1 is the row offset 2k of base enchant pair k.
QVX_SCRIPT(itemGetBaseEnchant)
{
    return ItemBase_Cell(ToInt(Trunc(ArgReal(1) + kRowFirstEnchant)));
}

QVX_SCRIPT(itemGetBaseEnchantValue)
{
    return ItemBase_Cell(ToInt(Trunc(ArgReal(1) + kRowFirstEnchant + 1)));
}

// ---- Type facts ------------------------------------------------------------------------

QVX_SCRIPT(itemIsEquipment)
{
    const Real t = Trunc(CallScript(qvx_Script_itemGetType, {Arg(0)}).AsReal());
    return (t >= 1 && t <= 4) || (t >= 12 && t <= 24) ? 1 : 0;
}

QVX_SCRIPT(itemIsGem)
{
    const Real t = CallScript(qvx_Script_itemGetType, {Arg(0)}).AsReal();
    return t == 27 || t == 26 || t == 28 ? 1 : 0;
}

// argument0 is a type number, not an item id.
QVX_SCRIPT(itemStackable)
{
    const Real t = ArgReal(0);
    return t == 5 || t == 25 || t == 8 || t == 7 ? 1 : 0;
}

QVX_SCRIPT(itemTypeGetStackSize) { return Trunc(ArgReal(0)) == 25 ? 10000 : 1000; }

QVX_SCRIPT(itemIsGambled)
{
    const Real id = Trunc(ArgReal(0));
    return id >= 345 && id <= 359 ? 1 : 0;
}

// The equipment slot that a gamble item (345 to 359) stands for; -4 for
// every other id.
QVX_SCRIPT(itemGambleGetSlot)
{
    static const int8_t kSlots[] = {7, 7, 7, 7, 7, 0, 1, 3, 2, 2, 2, 2, 5, 4, 6};
    const Real id = Trunc(ArgReal(0));
    if (id < 345 || id > 359) return -4;
    return kSlots[ToInt(id) - 345];
}

// The pickup sound of an item type.
QVX_SCRIPT(ItemGetTypeSound)
{
    using namespace qvx::ids::sound;
    switch (ToInt(Trunc(ArgReal(0)))) {
    case 8: return snd_item_potion;
    case 11: return snd_item_bag;
    case 12: return snd_item_amulet;
    case 13: return snd_item_ring;
    case 19: return snd_item_shield;
    case 20: return snd_item_arrow;
    case 21: return snd_item_sword;
    case 22: return snd_item_bow;
    case 23: return snd_item_staff;
    case 24: return snd_item_fist;
    default: return snd_loot;
    }
}

// ---- Registration ----------------------------------------------------------------------

// Registers base item argument0: rows 0 to 9 of its column, its own sound
// when a thirteenth argument is given, and, when it is droppable, its place
// in the drop candidate lists chosen by its type and minimum quality.
QVX_SCRIPT_NO_VALUE(itemDataAdd)
{
    const Value grid = Global(G::itemIndex).Get();
    const Value id = Arg(0);
    auto set = [&](int32_t row, const Value& v) { Call(F::ds_grid_set, {grid, id, row, v}); };
    set(kRowName, Call(F::string, {Arg(1)}));
    set(kRowType, Arg(2));
    set(kRowSpeed, Arg(3));
    set(kRowCrit, Arg(4));
    set(kRowMinQuality, Arg(5));
    set(kRowMinLevel, Call(F::max, {1, Arg(6)}));
    set(kRowClass, Arg(7));
    set(kRowImage, Arg(8));
    set(kRowDescription, Call(F::string, {Arg(9)}));
    set(kRowSpecial, Call(F::string, {Arg(10)}));
    if (ArgCount() == 13) Call(F::ds_grid_set, {Global(G::itemSoundIndex).Get(), id, 0, Arg(12)});

    if (!Truth(ArgReal(0)) || !Truth(ArgReal(11))) return;
    const Real t = ArgReal(2);
    const int32_t q = ToInt(Trunc(ArgReal(5)));
    auto add = [&](G::GlobalSlot list) { Call(F::ds_list_add, {Global(list).Get(), id}); };
    if (t == 26 || t == 27 || t == 28) {
        if (q == 0) add(G::normalgemdrops);
        else if (q == 1) add(G::uncommongemdrops);
        else if (q == 2) add(G::raregemdrops);
    } else if (t == 5 || t == 25 || t == 8) {
        if (q == 0) add(G::normalitemdrops);
        else if (q == 1) add(G::uncommonitemdrops);
        else if (q == 2) add(G::rareitemdrops);
        else if (q == 4) add(G::uberitemdrops);
    } else if (t == 6 || t == 7) {
        // Quest and special items are never drop candidates.
    } else {
        if (q == 0) add(G::normaldrops);
        if (q == 0 || q == 1) add(G::uncommondrops);
        if (q >= 0 && q <= 2) add(G::raredrops);
        if (q == 3) add(G::uniquedrops);
        if (q == 4) add(G::uberdrops);
    }
}

// Writes the base enchant pairs (enchant id, value) of item argument0 from
// row 10 on: pair k to rows 10 + 2k and 11 + 2k.
QVX_SCRIPT_NO_VALUE(itemDataAddExt)
{
    const Value grid = Global(G::itemIndex).Get();
    const int32_t pairs = ToInt(Call(F::ceil, {(ArgCount() - 1) * 0.5}).AsReal());
    for (int32_t k = 0; k < pairs; ++k) {
        Call(F::ds_grid_set, {grid, Arg(0), kRowFirstEnchant + 2 * k, Arg(1 + 2 * k)});
        if (2 + 2 * k < ArgCount()) Call(F::ds_grid_set, {grid, Arg(0), kRowFirstEnchant + 1 + 2 * k, Arg(2 + 2 * k)});
    }
}

QVX_SCRIPT_NO_VALUE(itemSetMinDifficulty)
{
    Call(F::ds_map_set, {Global(G::itemDiffIndex).Get(), Arg(0), Arg(1)});
}

// The minimum difficulty tier stored for an item; 0 when none is.
QVX_SCRIPT(itemGetMinDifficulty)
{
    const Value d = Call(F::ds_map_find_value, {Global(G::itemDiffIndex).Get(), Arg(0)});
    return d.IsUndefined() ? Value(0) : d;
}
