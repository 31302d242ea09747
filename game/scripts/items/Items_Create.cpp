// Items built from a known item id: itemGetData makes the item map (enchants,
// sockets, bag slots, quantity) and itemGetDataString the stored text of an
// item with its base enchants only; both share the identity and base-stat
// steps with random item generation.
#include "game/scripts/enchants/Enchants.h"
#include "game/scripts/inventory/Inventory.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/items/Items_Build.h"
#include "game/scripts/items/Items_Internal.h"
#include "game/support/Support_Script.h"

using namespace qvx;

void ItemBuild::WriteFacts(const Value& item, const Value& id, const Value& level, const Value& quality)
{
    Call(F::ds_map_set, {item, "id", id});
    Call(F::ds_map_set, {item, "level", level});
    Call(F::ds_map_set, {item, "type", CallScript(qvx_Script_itemGetType, {id})});
    Call(F::ds_map_set, {item, "quality", quality});
}

Value ItemBuild::StatCell(const Value& type, int row)
{
    return Items_GridGet(Global(G::statIndex).Get(), Trunc(type.AsReal()), row);
}

Value ItemBuild::CurveOf(const Value& type, int row, const Value& level)
{
    return CallScript(qvx_Script_calcStat, {StatCell(type, row), StatCell(type, row + 1), level});
}

Value ItemBuild::WriteStats(const Value& item, const Value& id, const Value& level, const Value& quality)
{
    const Value type = CallScript(qvx_Script_itemGetType, {id});
    Call(F::ds_map_set, {item, "class", CallScript(qvx_Script_itemGetClass, {id})});
    Call(F::ds_map_set, {item, "hp", CallScript(qvx_Script_genStat, {StatCell(type, 0), StatCell(type, 1), level, quality, 1})});
    Call(F::ds_map_set, {item, "mp", CallScript(qvx_Script_genStat, {StatCell(type, 2), StatCell(type, 3), level, quality, 1})});
    Call(F::ds_map_set, {item, "stam", 0});
    Call(F::ds_map_set, {item, "attackspeed", CallScript(qvx_Script_itemGetSpeed, {id})});
    Call(F::ds_map_set, {item, "crit", CallScript(qvx_Script_itemGetCrit, {id})});
    Value divisor(1);
    if (CallScript(qvx_Script_itemGetSlot, {CallScript(qvx_Script_itemGetType, {id})}).AsReal() == 2)
        divisor = CallScript(qvx_Script_itemGetSpeed, {id});
    const Value damage = CallScript(qvx_Script_genStat, {StatCell(type, 4), StatCell(type, 5), level, quality, 1});
    Call(F::ds_map_set, {item, "dmg", Call(F::floor, {damage / divisor})});
    return divisor;
}

void ItemBuild::WriteEnchantSlot(const Value& item, int32_t n, const Value& id, const Value& value, int solid)
{
    Call(F::ds_map_set, {item, Items_Key("enchant", n), id});
    Call(F::ds_map_set, {item, Items_Key("enchant_value", n), value});
    Call(F::ds_map_set, {item, Items_Key("enchant_solid", n), solid});
}

void ItemBuild::RollSocketChance(const Value& item, const Value& quality)
{
    const Value chance = Call(F::max, {0, 9 - Call(F::ceil, {quality * 1.5})});
    if (Call(F::irandom, {chance}).AsReal() == 0) CallScript(qvx_Script_itemRollSockets, {item});
    CallScript(qvx_Script_itemAddPermanentSockets, {item});
}

// (item id, level, quality): a new item map of that item. Level 0 stands
// for the item's minimum level (consumables always take it), quality -1 for
// its minimum quality. An item carrying enchant 95 gets fixed top stats.
QVX_SCRIPT(itemGetData)
{
    const Value id = Arg(0);
    const Value item = CallScript(qvx_Script_itemCreateBlank);
    Value quality = Arg(2);
    if (quality.AsReal() == -1) quality = CallScript(qvx_Script_itemGetMinRarity, {id});
    Value level = Arg(1);
    if (level.AsReal() == 0 || CallScript(qvx_Script_itemGetType, {id}).AsReal() == 8)
        level = CallScript(qvx_Script_itemGetMinLevel, {id});

    ItemBuild build(self, other, 0, nullptr);
    build.WriteFacts(item, id, level, quality);
    const Value divisor = build.WriteStats(item, id, level, quality);

    bool trueLegendary = false;
    if (CallScript(qvx_Script_itemIsEquipment, {id}).IsTrue()) {
        CallScript(qvx_Script_itemRollEnchants, {item});
        trueLegendary = CallScript(qvx_Script_itemHasEnchant, {item, 95}).IsTrue();
        build.RollSocketChance(item, quality);
    } else {
        // Base enchants with their full rolled strength (no percentage).
        const int32_t slots = ToInt(Trunc(Global(G::enchantmax).AsReal()));
        int32_t n = 0;
        for (int32_t k = 0; k < slots; ++k) {
            if (!CallScript(qvx_Script_itemGetBaseEnchant, {id, 2 * k}).IsTrue()) continue;
            const Value e = CallScript(qvx_Script_itemGetBaseEnchant, {id, 2 * k});
            if (e.AsReal() == 95) trueLegendary = true;
            const Value value = Call(F::ceil, {CallScript(qvx_Script_itemRollEnchantStrength, {e, level, quality})});
            build.WriteEnchantSlot(item, n++, e, value, 1);
        }
        Call(F::ds_map_set, {item, "name", CallScript(qvx_Script_itemGetName, {id})});
    }

    // A bag adds as many inventory slots as its first base enchant's value.
    if (Call(F::ds_map_find_value, {item, "type"}).AsReal() == 11)
        Call(F::ds_map_set, {item, "slots", Call(F::ds_map_find_value, {item, "enchant_value0"})});

    if (trueLegendary) {
        const Value type = CallScript(qvx_Script_itemGetType, {id});
        Call(F::ds_map_set, {item, "hp", Call(F::ceil, {build.CurveOf(type, 0, level) * 2.3})});
        Call(F::ds_map_set, {item, "mp", Call(F::ceil, {build.CurveOf(type, 2, level) * 2.3})});
        Call(F::ds_map_set, {item, "dmg", Call(F::floor, {build.CurveOf(type, 4, level) * 2.3 / divisor})});
    }

    if (CallScript(qvx_Script_itemStackable, {Call(F::ds_map_find_value, {item, "type"})}).IsTrue())
        Call(F::ds_map_set, {item, "qt", 1});
    return item;
}

// (item id, level, quality): the stored text of a new item of that id with
// its base enchants, each the rolled strength scaled by the definition's
// percentage. Consumables take their minimum level, quality -1 the item's
// minimum quality. The map it builds is gone when it returns.
QVX_SCRIPT(itemGetDataString)
{
    const Value id = Arg(0);
    const Value item = CallScript(qvx_Script_itemCreateBlank);
    Value quality = Arg(2);
    if (quality.AsReal() == -1) quality = CallScript(qvx_Script_itemGetMinRarity, {id});
    Value level = Arg(1);
    if (CallScript(qvx_Script_itemGetType, {id}).AsReal() == 8) level = CallScript(qvx_Script_itemGetMinLevel, {id});

    ItemBuild build(self, other, 0, nullptr);
    build.WriteFacts(item, id, level, quality);
    build.WriteStats(item, id, level, quality);

    int32_t n = 0;
    for (int32_t k = 0; k < 8; ++k) {
        if (!CallScript(qvx_Script_itemGetBaseEnchant, {id, 2 * k}).IsTrue()) continue;
        const Value e = CallScript(qvx_Script_itemGetBaseEnchant, {id, 2 * k});
        const Value strength = CallScript(qvx_Script_itemRollEnchantStrength, {e, level, quality});
        const Value percentage = CallScript(qvx_Script_itemGetBaseEnchantValue, {id, 2 * k});
        const Value value = Call(F::ceil, {strength * (percentage / 100)});
        build.WriteEnchantSlot(item, n++, e, value, 1);
    }
    Call(F::ds_map_set, {item, "name", CallScript(qvx_Script_itemGetName, {id})});

    const Value text = Call(F::ds_map_write, {item});
    Call(F::ds_map_destroy, {item});
    return text;
}
