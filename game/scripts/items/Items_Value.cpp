// An item's worth in crystals: a base worth from its type, level and quality,
// plus one part per enchant of its leading slots, weighted by the enchant's
// worth and by how its value stands against the middle of its roll range.
#include <algorithm>
#include <cmath>

#include "game/scripts/enchants/Enchants.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"

namespace {

using namespace qvx;

struct STypeWorth {
    double atZero;
    double atHundred;
    double exponent;
};

// Worth at level 0 and 100 and quality exponent of an item type (1 to 28).
STypeWorth Value_TypeWorth(Real type)
{
    const double t = std::trunc(type.d);
    if (t == 1 || (t >= 15 && t <= 24)) return {15, 3000, 5};
    if (t == 2) return {14, 1900, 5};
    if (t == 3 || t == 14) return {12, 1800, 5};
    if (t == 4 || t == 12 || t == 13) return {17, 2200, 5.5};
    if (t == 5) return {20, 1000, 4};
    if (t == 7) return {5, 4000, 5};
    if (t == 8 || t == 10) return {5, 600, 8};
    if (t == 9) return {20, 10000, 5};
    if (t == 11) return {200, 200, 10};
    if (t == 25) return {50, 1000, 8};
    if (t >= 26 && t <= 28) return {100, 1000, 8};
    return {0, 0, 1};
}

} // namespace

// (item, player): the worth, rounded up. The quality coefficient is read at
// the quality held to 0-5; an enchant whose value is not a number or whose
// average roll is 0 adds nothing.
QVX_SCRIPT(itemCalculateValue)
{
    const Value item = Arg(0);
    const Value quality = Call(F::ds_map_find_value, {item, "quality"});
    const Value level = CallScript(qvx_Script_itemGetLevel, {item, Arg(1)});
    const STypeWorth w = Value_TypeWorth(Call(F::ds_map_find_value, {item, "type"}).AsReal());

    const double q = std::clamp(std::trunc(quality.AsReal().d), 0.0, 5.0);
    const Value coeff = Global(G::qualityCoeff).At(ToInt(Real(q)));
    Value value = CallScript(qvx_Script_calcStat, {w.atZero, w.atHundred, level}) *
                  Call(F::power, {coeff, w.exponent});

    const int32_t slots = ToInt(Trunc(Global(G::maxenchants).AsReal()));
    for (int32_t n = 0; n < slots; ++n) {
        const Value id = CallScript(qvx_Script_itemGetEnchant, {item, n});
        if (!(id.AsReal() > 0)) break;
        const Value rolled = CallScript(qvx_Script_itemGetEnchantValue, {item, n});
        const Value average = CallScript(qvx_Script_enchantGetAverage, {id, level, quality});
        if (!rolled.IsReal() || !average.IsReal() || average.AsReal().d == 0) continue;
        const Value weighted = CallScript(qvx_Script_enchantGetWorth, {id}) * (rolled / average);
        value += CallScript(qvx_Script_calcStat, {15, 1500, level}) * weighted * coeff;
    }
    return Call(F::ceil, {value});
}
