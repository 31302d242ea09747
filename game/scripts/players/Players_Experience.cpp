// Experience and levels: gains feed the level pool (up to level 100) and the
// mastery pool (without a cap), each paying for level-ups; a death costs a
// share of both pools, never a level.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/scripts/quests/Quests.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(characterQueueSave);
QVX_DECLARE_SCRIPT(GUIrefreshDisplay);
QVX_DECLARE_SCRIPT(itemMatchLevel);

namespace {

int PlayerOf(qvx::Real r) { return qvx::ToInt(qvx::Trunc(r)); }

} // namespace

// playerExpAdd(player, amount): the gain, cut by the gap to the monster
// level and raised by stat 38, credited to both pools; each pool pays for
// its level-ups with the requirement held when the call began.
QVX_SCRIPT(playerExpAdd)
{
    const Value player = Arg(0);
    const int p = PlayerOf(player.AsReal());
    if (!Global(G::playerisactive).At(p).IsTrue()) return 0;
    const Real required = Global(G::playerreqexp).At(p).AsReal();
    const Real masteryRequired = Global(G::playermasteryexpreq).At(p).AsReal();
    const Real gap =
        (Call(F::max, {0, Global(G::monsterlevel).AsReal() - 10}).AsReal() - Global(G::playerlevel).At(p).AsReal()) *
        0.1;
    Real x = ArgReal(1) * (1 - Call(F::clamp, {gap, 0, 1}).AsReal());
    x = x * (1 + CallScript(qvx_Script_statGet, {player, 38}).AsReal());
    CallScript(qvx_Script_statAdd, {player, 8, x});
    if (Global(G::playerlevel).At(p).AsReal() < 100) {
        CallScript(qvx_Script_statAdd, {player, 8, x});
        Global(G::playerexp).SetAt(p, Global(G::playerexp).At(p).AsReal() + x);
        while (Global(G::playerexp).At(p).AsReal() >= required) {
            Global(G::playerexp).SetAt(p, Global(G::playerexp).At(p).AsReal() - required);
            CallScript(qvx_Script_playerLevelUp, {player});
        }
    }
    Global(G::playermasteryexp).SetAt(p, Global(G::playermasteryexp).At(p).AsReal() + x);
    while (Global(G::playermasteryexp).At(p).AsReal() >= masteryRequired) {
        Global(G::playermasteryexp).SetAt(p, Global(G::playermasteryexp).At(p).AsReal() - masteryRequired);
        CallScript(qvx_Script_playerLevelUpMastery, {player});
    }
    CallScript(qvx_Script_GUIflagBarUpdate, {player});
    return 0;
}

// playerExpPenalty(player): a death takes 5% of each requirement (from level
// and mastery 5 on), at most what the pool holds, into stat 84.
QVX_SCRIPT(playerExpPenalty)
{
    const Value player = Arg(0);
    const int p = PlayerOf(player.AsReal());
    if (!Global(G::playerisactive).At(p).IsTrue()) return 0;
    const Real level = Global(G::playerlevel).At(p).AsReal();
    auto take = [&](G::GlobalSlot pool, G::GlobalSlot requirement) {
        const Value loss = Call(F::min, {Global(requirement).At(p).AsReal() * 0.05, Global(pool).At(p)});
        Global(pool).SetAt(p, Global(pool).At(p) - loss);
        CallScript(qvx_Script_statAdd, {player, 84, loss});
    };
    if (level >= 5 && level < 100) take(G::playerexp, G::playerreqexp);
    if (Global(G::playermastery).At(p).AsReal() >= 5) take(G::playermasteryexp, G::playermasteryexpreq);
    CallScript(qvx_Script_GUIflagBarUpdate, {player});
    return 0;
}

// playerLevelUp(player): one level more, its requirement (cut below level
// 10), a talent point, the level achievements, the level-up event, the
// monster level when this is the highest active player, level-matched
// inventory items and a queued save.
QVX_SCRIPT(playerLevelUp)
{
    const Value player = Arg(0);
    const int p = PlayerOf(player.AsReal());
    Global(G::playerlevel).SetAt(p, Global(G::playerlevel).At(p) + Value(1));
    const Value level = Global(G::playerlevel).At(p);
    const Real L = level.AsReal();
    Global(G::playerreqexp).SetAt(p, CallScript(qvx_Script_playerCalcMaxExp, {player}));
    {
        const Value curve =
            CallScript(qvx_Script_calcStat, {Global(G::playermaxexp), Global(G::playermaxexp100), level});
        StringBuilder b;
        b << "OLD XP REQ: " << Call(F::string, {curve}) << " ---- NEW XP REQ: "
          << Call(F::string, {Global(G::playerreqexp).At(p)});
        CallScript(qvx_Script_debug_log_add, {b.Take()});
    }
    if (L < 10) {
        const Real req = Global(G::playerreqexp).At(p).AsReal();
        Global(G::playerreqexp).SetAt(p, req + req * ((10 - L) * -0.07));
    }
    {
        StringBuilder b;
        b << "req after low level cutoff xp: " << Call(F::string, {Global(G::playerreqexp).At(p)});
        CallScript(qvx_Script_debug_log_add, {b.Take()});
    }
    Global(G::talentpoints).SetAt(p, Global(G::talentpoints).At(p) + Value(1));
    if (L == 100) Global(G::playerexp).SetAt(p, 0);
    if (L >= 100) CallScript(qvx_Script_achievementEarn, {"ach_levels3"});
    if (L >= 50) CallScript(qvx_Script_achievementEarn, {"ach_levels2"});
    if (L >= 10) CallScript(qvx_Script_achievementEarn, {"ach_levels1"});
    QVX_WITH(ids::obj_player)
    {
        if (Self(I::ID).AsReal() == player.AsReal()) Self(I::updategui) = 1;
    }
    {
        StringBuilder b;
        b << "Player " << Call(F::string, {player}) << " level up, new exp required: "
          << Call(F::string, {Global(G::playerreqexp).At(p)});
        CallScript(qvx_Script_debug_log_add, {b.Take()});
    }
    QVX_WITH(ids::obj_player)
    {
        if (Self(I::ID).AsReal() == player.AsReal()) EventUser(6);
    }
    if (L >= 10) CallScript(qvx_Script_questUpdate, {89, 1, 2});
    int highest = 0;
    for (int i = 0; i < 4; ++i)
        if (Global(G::playerisactive).At(i).IsTrue()) highest = i;
    if (player.AsReal() == highest) Global(G::monsterlevel) = CallScript(qvx_Script_getMonsterLevel);

    const Value inventory = Global(G::playerinventory).At(p);
    const int size = ToInt(Trunc(Global(G::playerInventorySize).At(p).AsReal()));
    for (int s = 0; s < size; ++s) {
        const Value item = CallScript(qvx_Script_itemGetDataInventory, {s, inventory});
        if (item.AsReal() == -4) continue;
        CallScript(qvx_Script_itemMatchLevel, {item, player});
        CallScript(qvx_Script_itemInsertInventory, {inventory, item, s});
        Call(F::ds_map_destroy, {item});
    }
    CallScript(qvx_Script_characterQueueSave, {player});
    return 0;
}

// playerLevelUpMastery(player): one mastery level more, its requirement, a
// mastery point, the mastery level-up event, the HUD and a queued save.
QVX_SCRIPT(playerLevelUpMastery)
{
    const Value player = Arg(0);
    const int p = PlayerOf(player.AsReal());
    Global(G::playermastery).SetAt(p, Global(G::playermastery).At(p) + Value(1));
    Global(G::playermasteryexpreq).SetAt(p, CallScript(qvx_Script_playerCalcMaxMasteryExp, {player}));
    StringBuilder b;
    b << "MASTERY EXPERIENCE REQUIRED: " << Call(F::string, {Global(G::playermasteryexpreq).At(p)});
    CallScript(qvx_Script_debug_log_add, {b.Take()});
    Global(G::masterypoints).SetAt(p, Global(G::masterypoints).At(p) + Value(1));
    QVX_WITH(ids::obj_player)
    {
        if (Self(I::ID).AsReal() == player.AsReal()) EventUser(7);
    }
    CallScript(qvx_Script_GUIrefreshDisplay, {player});
    CallScript(qvx_Script_characterQueueSave, {player});
    return 0;
}
