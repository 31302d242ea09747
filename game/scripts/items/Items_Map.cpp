// The item map: every item is a map of fixed keys. itemCreateBlank makes the
// blank item every builder starts from (16 named keys, ten enchant slots of
// four keys, six socket positions of three keys); the enchant-slot scripts
// empty slots and tell whether one is empty.
#include "game/scripts/items/Items.h"
#include "game/scripts/items/Items_Internal.h"
#include "game/support/Support_Script.h"

QVX_SCRIPT(itemCreateBlank)
{
    const Value item = Call(F::ds_map_create);
    struct SNamedKey {
        const char* key;
        double value;
    };
    static const SNamedKey kBefore[] = {{"id", 0}, {"type", 0}};
    static const SNamedKey kAfter[] = {{"class", 0}, {"level", 0},      {"quality", 0}, {"hp", 0},
                                       {"mp", 0},    {"dmg", 0},        {"attackspeed", 0},
                                       {"crit", 0},  {"set", 0},        {"col", -4},    {"qt", 0},
                                       {"ver", 3},   {"reforges", 0}};
    for (const SNamedKey& k : kBefore) Call(F::ds_map_set, {item, k.key, k.value});
    Call(F::ds_map_set, {item, "name", ""});
    for (const SNamedKey& k : kAfter) Call(F::ds_map_set, {item, k.key, k.value});
    CallScript(qvx_Script_itemClearEnchants, {item, 1});
    CallScript(qvx_Script_itemClearSockets, {item, 1});
    return item;
}

// Empties every enchant slot; without force (argument1 below 1) a slot whose
// lock flag is true keeps its four keys.
QVX_SCRIPT_NO_VALUE(itemClearEnchants)
{
    const Value item = Arg(0);
    const bool force = Trunc(ArgReal(1)) > 0;
    const int32_t count = ToInt(Trunc(Global(G::enchantmax).AsReal()));
    for (int32_t n = 0; n < count; ++n) {
        const Value locked = Call(F::ds_map_find_value, {item, Items_Key("enchant_locked", n)});
        if (!force && !locked.IsUndefined() && locked.IsTrue()) continue;
        for (const char* prefix : kItemEnchantPrefixes) Call(F::ds_map_replace, {item, Items_Key(prefix, n), 0});
    }
}

// Empties slot argument1 whatever its lock; any slot number.
QVX_SCRIPT_NO_VALUE(itemEnchantClear)
{
    const Value item = Arg(0);
    const Value suffix = Call(F::string, {Arg(1)});
    for (const char* prefix : kItemEnchantPrefixes) Call(F::ds_map_replace, {item, Value(prefix) + suffix, 0});
}

// 1 when slot argument1 holds no enchant id (absent or 0).
QVX_SCRIPT(itemEnchantSlotIsFree)
{
    const Value id = Call(F::ds_map_find_value, {Arg(0), Value("enchant") + Call(F::string, {Arg(1)})});
    return id.IsUndefined() || (id.IsReal() && id.AsReal() == 0) ? 1 : 0;
}
