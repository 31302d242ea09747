// The experience a player needs for the next character and mastery level,
// and the gear score of what the player wears.
#include "game/scripts/enchants/Enchants.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/players/Players.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

qvx::Real RealOrZero(const qvx::Value& v)
{
    return v.IsReal() ? v.AsReal() : qvx::Real(0);
}

} // namespace

QVX_SCRIPT(playerCalcMaxExp)
{
    const Real level = Global(G::playerlevel).At(ToInt(Trunc(ArgReal(0)))).AsReal();
    const Real base = CallScript(qvx_Script_calcStat, {Global(G::playermaxexp), Global(G::playermaxexp100),
                                                       Call(F::max, {1, level})})
                          .AsReal();
    const Real factor = Call(F::max, {1, Call(F::max, {0, (level - 40) / 50}) + Value(1)}).AsReal();
    return Call(F::round, {base * factor});
}

QVX_SCRIPT(playerCalcMaxMasteryExp)
{
    const Real mastery = Global(G::playermastery).At(ToInt(Trunc(ArgReal(0)))).AsReal();
    const Real curve = (mastery + 25) * (mastery / 600 + 1);
    const Value r = Call(F::round, {CallScript(qvx_Script_calcStat,
                                               {Global(G::playermaxexp), Global(G::playermaxexp100), curve})});
    return CallScript(qvx_Script_intOverflowCap, {r});
}

// Each worn item scores its level times its quality weight, plus a
// twentieth of that per unit of enchant worth; an empty cell scores 1; the
// sum is averaged over the eight cells.
QVX_SCRIPT(playerCalculateGearScore)
{
    Real score = 0;
    const Value wanted = Arg(0);
    QVX_WITH(ids::object::obj_player)
    {
        if (Self(I::ID).Get() != wanted) continue;
        const Value id = Self(I::ID).Get();
        const Value grid = Global(G::playerequipment).At(ToInt(Trunc(id.AsReal())));
        for (int c = 0; c < 8; ++c) {
            const Value item = CallScript(qvx_Script_itemGetDataInventory, {c, grid});
            if (item.AsReal() == Real(-4)) {
                score += 1;
                continue;
            }
            // An item without a level or a known quality adds nothing.
            const Real level = RealOrZero(Call(F::ds_map_find_value, {item, "level"}));
            const Real weight =
                RealOrZero(Call(F::ds_map_find_value, {Global(G::gsQ), Call(F::ds_map_find_value, {item, "quality"})}));
            score += level * weight;
            for (int n = 0; n < 6; ++n) {
                const Value e = CallScript(qvx_Script_itemGetEnchant, {item, n});
                if (e.IsUndefined() || e.AsReal() == Real(0)) continue;
                score += level * (CallScript(qvx_Script_enchantGetWorth, {e}).AsReal() * weight / 20);
            }
            Call(F::ds_map_destroy, {item});
        }
        score = score * 0.125;
    }
    return score;
}
