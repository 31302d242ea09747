// Champion and elite promotion of a monster that spawning has just set up.
// monsterSetChampion makes the current monster a champion: champion damage
// and health, a rolled number of mods from the champion pool, a red light, a
// generated name, and four elite minions of its kind that share one rolled
// set of elite mods. monsterSetElite makes it an elite with mods taken from
// the end of its caller's list (which it trims in place, so that everyone
// promoted with one list ends up with the same mods). championExtraIni
// stores a champion's special-spell settings.
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/monsters/MonsterMod.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/support/Support_Script.h"

namespace {

constexpr int kChampionMinionMod = 63;      // removed from every promoted monster
constexpr int kChampionChallengerMod = 36;  // rare extra of champions outside challenge areas
constexpr int kChampionSecretMod = 75;      // rare extra of champions
constexpr int kChampionPylonType = 34;
constexpr int kChampionMinions = 4;
constexpr int kChampionLightSize = 64;
constexpr int kChampionLightColour = 255;   // red (0xBBGGRR)
constexpr int kChampionEliteLightSetting = 12;
constexpr double kChampionResistFloor = 0.1;

// The pool of a pylon champion, in its order.
constexpr int kChampionPylonPool[] = {19, 28, 37, 27, 34, 7, 10, 39, 45, 74, 48, 9};
// Mods that promotion never gives a ranged monster, removed in this order;
// and the one it never gives a melee monster.
constexpr int kChampionRangedBarred[] = {3, 1, 19, 49, 54};
constexpr int kChampionMeleeBarred = 50;
// The resistances a champion raises to the floor: Physical, Fire, Frost,
// Lightning, Poison, Holy, Shadow.
constexpr int kChampionResistStats[] = {39, 50, 51, 52, 53, 54, 57};

} // namespace

namespace qvx_units {

using namespace ::qvx;

class MonsterChampionBase : public Script {
public:
    using Script::Script;

protected:
    // Removes the first occurrence of the id from the list (nothing when absent).
    void ChampionListRemove(const Value& list, int id)
    {
        Call(F::ds_list_delete, {list, Call(F::ds_list_find_index, {list, id})});
    }
    // The stats of the monster's kind computed afresh at the area level.
    void ChampionFreshStats()
    {
        CallScript(qvx_Script_monsterStatsGet,
                   {Self(I::monsterVariety).Get(), Call(F::max, {1, Global(G::monsterlevel).Get()})});
    }
    // Drops from the list what the monster must not get: the mods barred for
    // its way of attacking, and every mod similar to one it carries.
    void ChampionFilter(const Value& list)
    {
        if (Truth(Self(I::ranged).AsReal())) {
            for (int id : kChampionRangedBarred) ChampionListRemove(list, id);
        } else {
            ChampionListRemove(list, kChampionMeleeBarred);
        }
        for (int i = monstermod::kSlots - 1; i >= 0; --i)
            CallScript(qvx_Script_modRemoveSimilar, {monstermod::SlotAt(Self(I::myMod), i), list});
    }
    // The mod of the highest occupied slot (slot 0 when none is).
    Value ChampionLastMod()
    {
        int i = monstermod::kSlots - 1;
        while (i > 0 && !(monstermod::SlotAt(Self(I::myMod), i).AsReal() > 0.5)) --i;
        return monstermod::SlotAt(Self(I::myMod), i);
    }
    void ChampionLog(const char* text, const Value& value)
    {
        CallScript(qvx_Script_debug_log_add, {Value(text) + Call(F::string, {value})});
    }
    // Damage and health scaled by the factors (rounded); full health.
    void ChampionScale(G::GlobalSlot damageFactor, G::GlobalSlot healthFactor)
    {
        Self(I::dmg) = Call(F::round, {Self(I::dmg).Get() * Global(damageFactor).Get()});
        Self(I::maxhp) = Call(F::round, {Self(I::maxhp).Get() * Global(healthFactor).Get()});
        Self(I::hp) = Self(I::maxhp).Get();
    }
};

} // namespace qvx_units

// monsterSetChampion(): the current monster becomes a champion with four
// elite minions.
QVX_SCRIPT_NO_VALUE_ON(MonsterChampionBase, monsterSetChampion)
{
    Self(I::ischampion) = 1;
    CallScript(qvx_Script_modRemove, {kChampionMinionMod});
    ChampionFreshStats();
    CallScript(qvx_Script_lightIni, {1, kChampionLightSize, kChampionLightColour, 1, 0, 0, 0});
    ChampionScale(G::champdmg, G::champhp);

    Value count = Call(F::irandom_range, {Global(G::d_min_mod).Get(), Global(G::d_max_mod).Get()});
    Self(I::txt) = "";
    Self(I::expvalue) = Self(I::expvalue).Get() * (count * 1.5 + Real(1));

    const Value pool = Call(F::ds_list_create);
    if (ToInt(Trunc(Self(I::monsterType).AsReal())) != kChampionPylonType) {
        Call(F::ds_list_copy, {pool, Global(G::cmindex).Get()});
    } else {
        for (int id : kChampionPylonPool) Call(F::ds_list_add, {pool, id});
    }
    ChampionFilter(pool);
    count = Call(F::min, {count, Call(F::ds_list_size, {pool})});
    const Value minionPool = Call(F::ds_list_create);
    Call(F::ds_list_shuffle, {pool});
    // Each mod taken also takes its similar mods out of the pool.
    for (Real i = 0; i < count.AsReal() && Call(F::ds_list_size, {pool}).AsReal() > 0; i += 1) {
        Self(I::md) = Call(F::ds_list_find_value, {pool, 0});
        CallScript(qvx_Script_modRemoveSimilar, {Self(I::md).Get(), pool});
        CallScript(qvx_Script_monsterAddMod, {Self(I::md).Get()});
    }
    Call(F::ds_list_destroy, {pool});

    // Rare extras: the challenger mod (never in a challenge area), the secret.
    if (Call(F::irandom, {99}).AsReal() <= 2 &&
        !CallScript(qvx_Script_areaCheckSpecial, {Global(G::worldlocation).Get()}).IsTrue())
        CallScript(qvx_Script_monsterAddMod, {kChampionChallengerMod});
    if (Call(F::irandom, {99}).AsReal() <= 1) CallScript(qvx_Script_monsterAddMod, {kChampionSecretMod});

    Self(I::name) = CallScript(qvx_Script_championGetName, {Self(I::monsterType).Get(), ChampionLastMod()});
    Self(I::txt) = CallScript(qvx_Script_monsterGetAffixTxt);

    const Value statmap = Self(I::statmap).Get();
    for (int stat : kChampionResistStats)
        Call(F::ds_map_set, {statmap, stat, Call(F::max, {Call(F::ds_map_find_value, {statmap, stat}), kChampionResistFloor})});

    Self(I::maxhp) = Self(I::maxhp).Get() * CallScript(qvx_Script_monsterGetHpGrowth, {Self(I::level).Get(), 1, 0});
    Self(I::hp) = Self(I::maxhp).Get();

    // The minions share one shuffled elite pool and one rolled mod count.
    Call(F::ds_list_copy, {minionPool, Global(G::emindex).Get()});
    const Value eliteCount = Call(F::irandom_range, {Global(G::d_min_em).Get(), Global(G::d_max_em).Get()});
    Call(F::ds_list_shuffle, {minionPool});
    const Value leader = Get(B::id);
    for (int n = 0; n < kChampionMinions; ++n) {
        const Value minion =
            CallScript(qvx_Script_monsterSpawn, {Get(B::x), Get(B::y), Self(I::monsterVariety).Get(), 0, 0});
        if (!Call(F::instance_exists, {minion}).IsTrue()) continue;
        QVX_WITH(ToInt(Trunc(minion.AsReal())))
        {
            Self(I::papi) = leader;
            Self(I::follower) = 1;
            Self(I::foe) = Other(I::foe).Get();
            Self(I::friend_) = Other(I::friend_).Get();
            CallScript(qvx_Script_monsterSetElite, {minionPool, eliteCount});
        }
    }
    Call(F::ds_list_destroy, {minionPool});
}

// monsterSetElite(list, count): the current monster becomes an elite with the
// last `count` mods of the list that survive its own filters; the list is
// left holding them.
QVX_SCRIPT_NO_VALUE_ON(MonsterChampionBase, monsterSetElite)
{
    const Value list = Arg(0);
    Value count = Arg(1);
    Self(I::ischampion) = 0;
    Self(I::iselite) = 1;
    CallScript(qvx_Script_modRemove, {kChampionMinionMod});
    ChampionFreshStats();
    CallScript(qvx_Script_lightIni,
               {1, kChampionLightSize, Global(G::lighting_src_col).Get(), 1, kChampionEliteLightSetting, 0, 0});
    ChampionLog("ELITE MONSTER HAS THIS BASE HEALTH: ", Self(I::maxhp).Get());
    ChampionLog("ELITE MONSTER HEALTH MULTIPLIER IS: ", Global(G::elitehp).Get());
    ChampionScale(G::elitedmg, G::elitehp);
    ChampionLog("ELITE MONSTER HEALTH UPDATED TO: ", Self(I::maxhp).Get());

    if (ToInt(Trunc(Self(I::monsterType).AsReal())) == kChampionPylonType) count = 0;
    ChampionFilter(list);
    while (Call(F::ds_list_size, {list}).AsReal() > count.AsReal()) Call(F::ds_list_delete, {list, 0});
    Self(I::txt) = "";
    Self(I::expvalue) = Self(I::expvalue).Get() * (count + Real(1));
    CallScript(qvx_Script_monsterSetMF, {0, 1});

    const Value take = Call(F::min, {Call(F::ds_list_size, {list}), count});
    for (Real i = 0; i < take.AsReal(); i += 1) {
        Self(I::md) = Call(F::ds_list_find_value, {list, i});
        CallScript(qvx_Script_monsterAddMod, {Self(I::md).Get()});
    }

    Self(I::name) = CallScript(qvx_Script_eliteGetName, {Self(I::monsterVariety).Get(), ChampionLastMod()});
    Self(I::txt) = CallScript(qvx_Script_monsterGetAffixTxt);
    ChampionLog("ELITE MONSTER HEALTH UPDATED (WITH AFFIXES) TO: ", Self(I::maxhp).Get());
    const Value growth = CallScript(qvx_Script_monsterGetHpGrowth, {Self(I::level).Get(), 0, 1});
    ChampionLog("ELITE MONSTER HEALTH GROWTH IS: ", growth);
    Self(I::maxhp) = Self(I::maxhp).Get() * growth;
    Self(I::hp) = Self(I::maxhp).Get();
    ChampionLog("ELITE MONSTER HEALTH FINALIZED AS: ", Self(I::maxhp).Get());
}

// championExtraIni(spell, mcd, uses, friendly): a champion's special-spell
// settings, its cooldown and cast state cleared.
QVX_SCRIPT_NO_VALUE(championExtraIni)
{
    Self(I::championSpell) = Arg(0);
    Self(I::championSpellMCD) = Arg(1);
    Self(I::championSpellUses) = Arg(2);
    Self(I::championSpellCD) = 0;
    Self(I::championSpellDo) = 0;
    Self(I::championFriendly) = Arg(3);
}
