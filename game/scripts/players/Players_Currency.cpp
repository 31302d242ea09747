// Crystals and crafting materials: counters of the account-wide data map,
// shared by every character. A crystal gain also goes to the player's HUD
// counter and lifetime statistic and shows as one floating number that
// merges the gains following each other quickly.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(globalDataGetItem);
QVX_DECLARE_SCRIPT(globalDataAddItem);
QVX_DECLARE_SCRIPT(globalDataRemoveItem);
QVX_DECLARE_SCRIPT(crystalcountAdd);

// playerAddCurrency(player, amount, bonus): with the bonus the amount grows
// by stat 37 and is rounded.
QVX_SCRIPT(playerAddCurrency)
{
    const Value player = Arg(0);
    Value a = Arg(1);
    if (ArgReal(2) > 0.5)
        a = Call(F::round, {a * (CallScript(qvx_Script_statGet, {player, 37}) + Value(1))});
    CallScript(qvx_Script_globalDataAddItem, {0, a});
    CallScript(qvx_Script_crystalcountAdd, {player, a});
    CallScript(qvx_Script_statAdd, {player, 9, a});
    QVX_WITH(ids::obj_player)
    {
        if (Self(I::ID).AsReal() != player.AsReal()) continue;
        CallScript(qvx_Script_audioQueueSound, {ids::snd_coin1, 75});
        Value t = a;
        const Real me = GetReal(B::id);
        QVX_WITH(ids::floatNum)
        {
            if (Self(I::papi).AsReal() == me && Self(I::mergeTag).Get().IsReal() && Self(I::mergeTag).AsReal() == 0) {
                t = t + Self(I::realval).Get();
                Call(F::instance_destroy);
            }
        }
        StringBuilder b;
        b << "+" << Call(F::string, {t});
        const Value n = CallScript(qvx_Script_floatNumCreate, {16711935, b.Take(), 0, 1, me});
        if (n.IsReal() && Call(F::instance_exists, {n}).IsTrue()) {
            QVX_WITH(ToInt(n.AsReal()))
            {
                Set(B::direction, 90);
                Set(B::speed, 2);
                Set(B::gravity, 0.1);
                Self(I::mergeTag) = 0;
            }
        }
    }
    return 0;
}

QVX_SCRIPT(currencyGet) { return CallScript(qvx_Script_globalDataGetItem, {Arg(0)}); }

QVX_SCRIPT(currencyDeduct)
{
    CallScript(qvx_Script_globalDataRemoveItem, {Arg(0), Arg(1)});
    return 0;
}

QVX_SCRIPT(materialGet) { return CallScript(qvx_Script_globalDataGetItem, {Arg(0)}); }

QVX_SCRIPT(materialDeduct)
{
    CallScript(qvx_Script_globalDataRemoveItem, {Arg(0), Arg(1)});
    return 0;
}

// materialIsFound(id): 1 once the account data holds an entry for the id,
// whatever its count.
QVX_SCRIPT(materialIsFound)
{
    return Call(F::ds_map_find_value, {Global(G::globaldata), Arg(0)}).IsUndefined() ? 0 : 1;
}

// materialAdd(id, amount): the count raised; the 63rd distinct gem found
// earns "ach_gems1".
QVX_SCRIPT(materialAdd)
{
    CallScript(qvx_Script_globalDataAddItem, {Arg(0), Arg(1)});
    if (!CallScript(qvx_Script_itemIsGem, {Arg(0)}).IsTrue()) return 0;
    if (Call(F::steam_get_achievement, {"ach_gems1"}).IsTrue()) return 0;
    for (int gem = 620; gem <= 682; ++gem)
        if (!CallScript(qvx_Script_materialIsFound, {gem}).IsTrue()) return 0;
    CallScript(qvx_Script_achievementEarn, {"ach_gems1"});
    return 0;
}
