// The enchant registry: per-enchant maps keyed by the enchant number (name,
// affix words, kind, augment step), caps keyed by "<enchant>_<quality>", the
// roll list of every item type and the list of level-based enchants; and
// the readers of caps, augment steps and the middle of a value range.
#include <algorithm>

#include "game/scripts/enchants/Enchants.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"

namespace {

constexpr int kQualityCount = 6;

} // namespace

// (id, name, plain affix word, capped affix word, kind, augment step).
QVX_SCRIPT_NO_VALUE(enchantIndexEnchant)
{
    const Value id = Arg(0);
    Call(F::ds_map_set, {Global(G::enchantName).Get(), id, Call(F::string, {Arg(1)})});
    Call(F::ds_map_set, {Global(G::enchantFix).Get(), id, Call(F::string, {Arg(2)})});
    Call(F::ds_map_set, {Global(G::enchantSuperFix).Get(), id, Call(F::string, {Arg(3)})});
    Call(F::ds_map_set, {Global(G::enchantType).Get(), id, Arg(4)});
    Call(F::ds_map_set, {Global(G::enchantAugmentValue).Get(), id, Arg(5)});
}

// (id, cap at quality 0, cap at quality 1, ...): one cap key per quality of
// rarityIndex; caps past the sixth quality are ignored.
QVX_SCRIPT_NO_VALUE(enchantIndexCaps)
{
    const Value prefix = Call(F::string, {Arg(0)}) + Value("_");
    const int count = std::min(ArgCount() - 1, kQualityCount);
    for (int i = 1; i <= count; ++i) {
        const Value quality = Global(G::rarityIndex).At(i - 1);
        Call(F::ds_map_set, {Global(G::enchantCap).Get(), prefix + Call(F::string, {quality}), Arg(i)});
    }
}

// (id, type, type, ...): appends the enchant to the roll list of each type.
// A type outside the roll-list array is skipped.
QVX_SCRIPT_NO_VALUE(enchantIndexItems)
{
    const Value lists = Global(G::itemTypeEnchants).Get();
    const Real size = lists.IsArray() ? Call(F::array_length_1d, {lists}).AsReal() : Real(0);
    for (int i = 1; i < ArgCount(); ++i) {
        const Real type = Trunc(ArgReal(i));
        if (type < 0 || type >= size) continue;
        Call(F::ds_list_add, {Global(G::itemTypeEnchants).At(ToInt(type)), Arg(0)});
    }
}

QVX_SCRIPT_NO_VALUE(enchantSetLevelBased)
{
    Call(F::ds_list_add, {Global(G::enchantLevelBased).Get(), Arg(0)});
}

// (id, level, quality): the middle of the enchant's value range, unrounded.
QVX_SCRIPT(enchantGetAverage)
{
    const Value low = CallScript(qvx_Script_enchantGetMin, {Arg(0), Arg(1), Arg(2)});
    const Value high = CallScript(qvx_Script_enchantGetMax, {Arg(0), Arg(1), Arg(2)});
    return (low + high) / 2;
}

// (id, quality, level): the highest value the enchant may reach on such an
// item; 0 without a cap for that quality. Level-based enchants grow from
// their lowest roll at level 0 to the stored cap at level 100.
QVX_SCRIPT(enchantGetCap)
{
    const Value key = Call(F::string, {Arg(0)}) + Value("_") + Call(F::string, {Arg(1)});
    const Value cap = Call(F::ds_map_find_value, {Global(G::enchantCap).Get(), key});
    if (cap.IsUndefined()) return 0;
    if (!CallScript(qvx_Script_enchantIsLevelBased, {Arg(0)}).IsTrue()) return cap;
    // The quality goes in the level position of enchantGetMax, 1 in the
    // quality position.
    const Value base = CallScript(qvx_Script_enchantGetMax, {Arg(0), Arg(1), 1});
    const Value grown = CallScript(qvx_Script_calcStat, {base, cap, Arg(2)});
    return Call(F::ceil, {Call(F::max, {1, grown})});
}

// (id, level): what one augment adds to the enchant's value; 0 for an
// unregistered enchant. Level-based steps grow from a twentieth (at least 1)
// at level 0 to the stored step at level 100, never below 1.
QVX_SCRIPT(enchantGetAugmentBonus)
{
    const Value amount = Call(F::ds_map_find_value, {Global(G::enchantAugmentValue).Get(), Arg(0)});
    if (amount.IsUndefined()) return 0;
    if (!CallScript(qvx_Script_enchantIsLevelBased, {Arg(0)}).IsTrue()) return amount;
    const Value low = Call(F::max, {1, amount / 20});
    const Value grown = CallScript(qvx_Script_calcStat, {low, amount, Arg(1)});
    return Call(F::ceil, {Call(F::max, {1, grown})});
}
