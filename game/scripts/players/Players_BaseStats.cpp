// A player's stats back to the values of class and level alone, and the
// heavier reset of a slot's stats, talents, masteries and tree points.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/support/Support_Script.h"

namespace {

// The current save format, stamped into stat 99 of every reset slot.
constexpr double kSaveVersion = 0.653;

struct StatValue {
    int stat;
    double value;
};

// The fixed entries the base step writes before the class-dependent ones.
constexpr StatValue kFixedStats[] = {
    {70, 1}, {71, 1}, {72, 1}, {73, 1}, {75, 1}, {74, 1}, {76, 1}, {77, 1}, {78, 1}, {100, 1}, {101, 1},
    {102, 1}, {81, 0}, {82, 100}, {83, 1}, {104, 0}, {105, 5}, {106, 1}, {107, 10}, {27, 0}, {28, 0}, {20, 0},
    {21, 0}, {64, 1}, {22, 0}, {23, 0}, {24, 0}, {110, 0}, {111, 0}, {25, 0}, {59, 1.7}, {26, 0}, {30, 0},
    {29, 0}, {36, 0},
};
// After Evasion (69), which depends on the class.
constexpr StatValue kFixedStatsAfterEvasion[] = {
    {65, 0}, {66, 0}, {67, 0}, {68, 1}, {60, 0}, {61, 0}, {62, 1}, {63, 1}, {55, 0}, {56, 0},
};
// The resistances, by element 0 to 6 of the class table.
constexpr int kResistanceOfElement[7] = {39, 50, 51, 52, 53, 54, 57};
// After the damage reduction of the class.
constexpr StatValue kFixedStatsLast[] = {
    {109, 0}, {45, 0}, {40, 0}, {41, 0}, {42, 0}, {43, 0}, {44, 0}, {58, 0}, {113, 1}, {112, 1},
};

} // namespace

// On the player instance: the instance's pools, rates and multipliers and 66
// entries of its stat map from class and level; bonus skill levels and the
// enchant trigger grids emptied. Lifetime counters, the save version and the
// current rage and souls keep their values.
QVX_SCRIPT(playerCalcBaseStats)
{
    const int p = ToInt(Trunc(Self(I::ID).AsReal()));
    const Value c = Global(G::playerclass).At(p);
    const int ci = ToInt(Trunc(c.AsReal()));
    const Value level = Global(G::playerlevel).At(p);
    const Real L = level.AsReal();
    auto curve = [&](G::GlobalSlot low, G::GlobalSlot high) {
        return CallScript(qvx_Script_calcStat, {Global(low).At(ci), Global(high).At(ci), level});
    };

    Self(I::basehp) = curve(G::classHealth, G::classHealthIncr);
    Self(I::basemana) = curve(G::classMana, G::classManaIncr);
    Self(I::basestamina) = 10;
    Self(I::basedmg) = curve(G::classDmg, G::classDmgIncr);
    const Real levelTerm = L * 0.02 + 1;
    Self(I::basehpreg) = Self(I::basehp).AsReal() * (Global(G::classHPR).At(ci).AsReal() * levelTerm);
    Self(I::basemanareg) = Self(I::basemana).AsReal() * (Global(G::classMPR).At(ci).AsReal() * levelTerm);
    Self(I::basestaminareg) = 1;
    Self(I::thornsElement) = 0;
    Self(I::mf) = L * 0.25;
    Self(I::mf) += Global(G::d_mf).Get();
    if (Self(I::ragetick).AsReal() < 0) Self(I::ragetick) = 180;
    if (Self(I::soultick).AsReal() < 0) Self(I::soultick) = 10;
    for (I::InstanceSlot m : {I::healthpercentage, I::manapercentage, I::hprpercentage, I::mprpercentage,
                              I::thornspercentage, I::dmgpercentage, I::hohpercentage, I::mohpercentage})
        Self(m) = 1;
    Self(I::absorb) = 0;
    Self(I::maxabsorb) = 0;
    Self(I::thorns) = 0;
    Self(I::moveSpeed) = 2;
    Self(I::bonusMoveSpeed) = 0;
    Self(I::attackspeed) = 0;

    auto set = [&](int stat, const Value& v) { CallScript(qvx_Script_statSet, {p, stat, v}); };
    for (const StatValue& s : kFixedStats) set(s.stat, s.value);
    set(69, c.AsReal() == 3 ? 0.05 : 0.0);
    for (const StatValue& s : kFixedStatsAfterEvasion) set(s.stat, s.value);
    set(38, Global(G::d_exp).AsReal() / 100);
    set(37, Global(G::d_crystal).AsReal() / 100);
    for (int e = 0; e < 7; ++e) set(kResistanceOfElement[e], Global(G::classEleRes).At(ci, e));
    set(108, Global(G::classDmgRed).At(ci));
    for (const StatValue& s : kFixedStatsLast) set(s.stat, s.value);

    Self(I::maxhp) = Self(I::basehp).Get();
    Self(I::maxmana) = Self(I::basemana).Get();
    Self(I::maxstamina) = Self(I::basestamina).Get();
    Self(I::staminareg) = Self(I::basestaminareg).Get();
    Self(I::hpreg) = Self(I::basehpreg).Get();
    Self(I::manareg) = Self(I::basemanareg).Get();
    Self(I::dmg) = Self(I::basedmg).Get();

    CallScript(qvx_Script_playerClearBonusTalents, {p});
    CallScript(qvx_Script_playerClearEnchantIndex, {p});
    return 0;
}

// Every skill id below 800 present in the player's bonus levels, at 0.
QVX_SCRIPT(playerClearBonusTalents)
{
    const Value bonus = Global(G::playerbonustalents).At(ToInt(Trunc(ArgReal(0))));
    for (int key = 0; key < 800; ++key) Call(F::ds_map_replace, {bonus, key, 0});
    return 0;
}

// A slot with no stats, spent points, masteries, bonus levels or tree
// points, and the current save version in stat 99.
QVX_SCRIPT(playerClearTalentStats)
{
    const int p = ToInt(Trunc(ArgReal(0)));
    const Value stats = Global(G::playerstats).At(p);
    const Value talents = Global(G::playertalents).At(p);
    const Value bonus = Global(G::playerbonustalents).At(p);
    for (int key = 0; key < 130; ++key) Call(F::ds_map_replace, {stats, key, 0});
    for (int key = 0; key < 800; ++key) {
        Call(F::ds_map_replace, {talents, key, 0});
        Call(F::ds_map_replace, {bonus, key, 0});
    }
    for (int k = 0; k < 300; ++k) Call(F::ds_map_replace, {talents, 100000 + k, 0});
    for (int tree = 0; tree < 4; ++tree) Global(G::treepoints).SetAt(p, tree, 0);
    Call(F::ds_map_replace, {stats, 99, kSaveVersion});
    return 0;
}
