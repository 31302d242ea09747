// What a dying enemy leaves on the ground: the ordinary loot roll, the boss
// hoard, the signature items of named uniques and the seasonal gifts. Loot
// pops out one piece after another: every drop that takes a delay is given
// one 10 steps later than the last, every crystal pile one step later.
#include <algorithm>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/actors/Actors_Combat.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/loot/Loot.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/quests/Quests.h"

namespace qvx_units {

struct DeathLoot : CombatScript {
    using CombatScript::CombatScript;

    Real itemDelay = 0;
    Real crystalDelay = 0;

    bool Flag(I::InstanceSlot slot) { return Self(slot).AsReal() > 0.5; }
    Value Mf() { return Self(I::mf); }

    void Item(const Value& rate, const Value& itemClass = -3)
    {
        CallScript(qvx_Script_itemDrop, {rate, itemDelay, -3, itemClass, Get(B::x), Get(B::y)});
        itemDelay += 10;
    }
    void Gem(const Value& rate)
    {
        CallScript(qvx_Script_gemDrop, {rate, itemDelay, -3, -3});
        itemDelay += 10;
    }
    void Consumable()
    {
        CallScript(qvx_Script_consumableDrop, {0, itemDelay});
        itemDelay += 10;
    }
    void Material(double item)
    {
        CallScript(qvx_Script_craftingMaterialDropEnchanting, {Mf(), itemDelay, item});
        itemDelay += 10;
    }
    void Crystals(const Value& level, double bonus)
    {
        CallScript(qvx_Script_crystalsDrop, {level, 0, bonus, crystalDelay});
        crystalDelay += 1;
    }
    void Specific(double item, const Value& level)
    {
        CallScript(qvx_Script_itemDropSpecific, {CallScript(qvx_Script_itemGetData, {item, level, -1})});
    }
    // An orb pickup when the party runs low and fewer than three lie about.
    void Orb(const Value& low, int32_t object, Real bound)
    {
        if (!(low.AsReal() < 0.7)) return;
        if (!(Call(F::instance_number, {object}).AsReal() < 3)) return;
        if (!Chance(ToInt(Trunc(bound)))) return;
        const Value x = Get(B::x) + Call(F::irandom, {8});
        const Value y = Get(B::y) + Call(F::irandom, {8});
        Call(F::instance_create, {x, y, object});
    }
};

} // namespace qvx_units

using qvx_units::DeathLoot;

// The loot roll of every monster, champion, elite and unique.
QVX_SCRIPT_NO_VALUE(actorDeathDrops)
{
    DeathLoot d(self, other, 0, nullptr);
    if (Global(G::worldlocation).AsReal() == 4 && d.Chance(99)) d.Specific(201, 1);

    const bool elite = d.Flag(I::iselite);
    const bool champion = d.Flag(I::ischampion);
    const bool unique = d.Flag(I::isunique);
    Real f = 6;
    if (elite) f = 3;
    if (champion || unique) f = 1;
    const Value lowHealth = CallScript(qvx_Script_playerGetLowHealth);
    d.Orb(lowHealth, ids::object::o_healthdrop, std::max(f.d, 3 * f.d * lowHealth.AsReal().d));
    f = 2;
    const Value lowMana = CallScript(qvx_Script_playerGetLowMana);
    d.Orb(lowMana, ids::object::o_manadrop, std::max(f.d, (2 * f.d + 8) * lowMana.AsReal().d));

    const Value level = CallScript(qvx_Script_playerGetHighestLevel);
    int k = 15;
    if (level.AsReal() < 5)
        k = 5;
    else if (level.AsReal() < 7)
        k = 7;
    if (CallScript(qvx_Script_hasMod, {63}).IsTrue()) k = 20;

    if (!d.SelfDerives(ids::object::enemy)) return;

    if (!champion) {
        if (d.Chance(k)) d.Item(d.Mf());
        if (d.Chance(std::max(4 * k, 50))) d.Consumable();
        if (!elite) {
            if (d.Chance(99)) d.Gem(d.Mf());
            if (d.Chance(5)) d.Crystals(level, 0);
        } else {
            if (d.Chance(2)) d.Item(d.Mf());
            const int gems = ToInt(Call(F::choose, {0, 0, 0, 1}).AsReal());
            for (int i = 0; i < gems; ++i) d.Gem(d.Mf());
            for (int i = 0; i < 2; ++i)
                if (d.Chance(5)) d.Crystals(level, 0);
        }
    } else {
        d.Item(d.Mf());
        for (int i = 0; i < 4; ++i)
            if (d.Chance(1)) d.Item(d.Mf());
        const int gems = ToInt(Call(F::irandom_range, {1, 2}).AsReal());
        for (int i = 0; i < gems; ++i) d.Gem(d.Mf());
        for (int i = 0; i < 3; ++i) {
            d.Consumable();
            if (d.Chance(5)) d.Crystals(level, 250);
        }
    }

    if (d.Chance(799)) CallScript(qvx_Script_bagDrop, {d.Mf(), 0});
    if (d.Chance(399)) d.Specific(93, 1);

    if (champion || unique) {
        d.Material(295);
        d.Material(296);
        d.Material(297);
    } else if (elite) {
        if (d.Chance(1))
            d.Material(295);
        else
            d.itemDelay += 10;
        if (d.Chance(2)) d.Material(296);
    }
}

// The boss hoard: five sure items, extra items and gems, twenty crystal
// piles; an act boss adds ten piles and an item for each active player's
// class.
QVX_SCRIPT_NO_VALUE(actorBossDrops)
{
    DeathLoot d(self, other, 0, nullptr);
    d.itemDelay = 30;
    const Real dmod = Global(G::d_mod).AsReal();
    for (int i = 0; i < 5; ++i) d.Item(50 * (dmod + 1));
    for (int i = 0; i < 5; ++i)
        if (d.Chance(3)) d.Item(400 * (dmod + 1));
    for (int i = 0; i < 5; ++i)
        if (d.Chance(2)) d.Gem(300);
    const Value level = Global(G::monsterlevel);
    for (int k = 0; k < 20; ++k) d.Crystals(level, 0);
    const Real object = GetReal(B::object_index);
    if (object == ids::object::obj_boss_blood_queen || object == ids::object::obj_boss_archdruid ||
        object == ids::object::obj_boss_maddoc) {
        for (int k = 20; k < 30; ++k) d.Crystals(level, 0);
        for (int p = 0; p < 4; ++p)
            if (Global(G::playerisactive).At(p).IsTrue()) d.Item(2500 * dmod + 1000, Global(G::playerclass).At(p));
    }
}

namespace {

struct UniqueItem {
    int unique;
    double item;
    int level;    // -1: the monster level
};

constexpr UniqueItem kUniqueItems[] = {
    {1, 490, -1},  {4, 311, -1},  {5, 200, 0},   {6, 308, -1},  {7, 305, -1},  {8, 309, -1},  {9, 306, -1},
    {10, 307, -1}, {11, 310, -1}, {19, 491, -1}, {21, 312, -1}, {22, 493, -1}, {23, 614, 1},  {24, 313, -1},
    {25, 314, -1}, {26, 315, -1}, {27, 316, -1}, {28, 317, -1}, {29, 344, -1}, {30, 199, 1},  {31, 492, -1},
    {34, 483, -1}, {35, 482, -1}, {37, 481, -1}, {38, 486, -1}, {39, 406, -1}, {40, 484, -1}, {41, 485, -1},
};

// Guardian Lukan's Vault Key, which stops dropping once the vault quest is
// done.
constexpr int kLukanUnique = 30;
constexpr double kVaultQuest = 47;

} // namespace

// The signature item of a named unique, dropped for certain.
QVX_SCRIPT_NO_VALUE(actorUniqueDrops)
{
    DeathLoot d(self, other, 0, nullptr);
    if (!d.Flag(I::isunique)) return;
    CallScript(qvx_Script_debug_log_add, {"UNIQUE DROPS SUCCESSFULLY CALLED"});
    const int unique = ToInt(Trunc(Self(I::monsterVariety).AsReal()));
    for (const UniqueItem& u : kUniqueItems) {
        if (u.unique != unique) continue;
        if (u.unique == kLukanUnique && CallScript(qvx_Script_questIsCompleted, {kVaultQuest}).IsTrue()) return;
        d.Specific(u.item, u.level < 0 ? Value(Global(G::monsterlevel)) : Value(u.level));
        return;
    }
}

// Holiday gifts from 22 to 31 December: bosses always give five to ten,
// champions, uniques and elites roll four times, others once.
QVX_SCRIPT_NO_VALUE(actorEventDrops)
{
    DeathLoot d(self, other, 0, nullptr);
    const Real day = Global(G::DAY).AsReal();
    if (!(Trunc(Global(G::MONTH).AsReal()) == 12 && day >= 22 && day <= 31)) return;
    int rolls = 1;
    int bound = 199;
    if (d.SelfDerives(ids::object::boss)) {
        rolls = ToInt(Call(F::irandom_range, {5, 10}).AsReal());
        bound = 0;
    } else {
        const bool big = d.Flag(I::ischampion) || d.Flag(I::isunique);
        if (big || d.Flag(I::iselite)) rolls = 4;
        if (big) bound = 3;
    }
    for (int i = 0; i < rolls; ++i) {
        if (!d.Chance(bound)) continue;
        const Real q = CallScript(qvx_Script_itemRollQuality, {0}).AsReal();
        const double gift = q >= 0 && q <= 4 && q == Trunc(q) ? 270 + q.d : 270;
        d.Specific(gift, 1);
    }
}
