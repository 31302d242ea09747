// The last steps of a gear recalculation: the status-damage stats turned from
// multipliers of weapon damage into amounts, the element of thorns, and every
// capped stat brought into its range.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"

QVX_DECLARE_SCRIPT(playerGetElementBonus);

namespace {

struct DamageStat {
    int stat;
    int bonus;  // the element damage stat added to 1; bleed multiplies by stat 64 itself
    bool plusOne;
};
constexpr DamageStat kDamageStats[] = {
    {20, 40, true}, {21, 64, false}, {22, 41, true}, {23, 43, true},
    {24, 42, true}, {110, 44, true}, {111, 58, true},
};

struct CappedStat {
    int stat;
    double low;
    bool resistance;  // lowered by the difficulty's resistance loss first
};
constexpr CappedStat kCappedStats[] = {
    {25, 0, false},  {67, 0, false}, {60, 0, false}, {61, 0, false}, {26, 0, false}, {50, -1, true},
    {51, -1, true},  {52, -1, true}, {53, -1, true}, {57, -1, true}, {54, -1, true}, {39, -1, true},
    {66, 0, false},  {65, 0, false}, {107, 0, false}, {108, -1, false},
};

} // namespace

// On the player instance: stats 20-24, 110 and 111 become amounts from `dmg`;
// thorns take the element of the class's thorns skill or of power 1047 and
// its damage bonus.
QVX_SCRIPT(playerUpdateDamageStats)
{
    const Value p = Self(I::ID).Get();
    auto get = [&](int stat) { return CallScript(qvx_Script_statGet, {p, stat}).AsReal(); };
    const Real dmg = Self(I::dmg).AsReal();
    for (const DamageStat& d : kDamageStats) {
        const Real bonus = d.plusOne ? 1 + get(d.bonus) : get(d.bonus);
        CallScript(qvx_Script_statSet, {p, d.stat, dmg * get(d.stat) * bonus});
    }
    const Real c = Global(G::playerclass).At(ToInt(Trunc(p.AsReal()))).AsReal();
    if (c == 1 && CallScript(qvx_Script_skillGetLevel, {p, 252}).IsTrue())
        Self(I::thornsElement) = 3;
    else if (c == 2 && CallScript(qvx_Script_skillGetLevel, {p, 447}).IsTrue())
        Self(I::thornsElement) = 1;
    if (CallScript(qvx_Script_playerHasPower, {p, 1047}).IsTrue()) Self(I::thornsElement) = 4;
    Self(I::thorns) *= CallScript(qvx_Script_playerGetElementBonus, {p, Self(I::thornsElement).Get()}).AsReal();
    return 0;
}

// On the player instance: pools not above their maxima, magic find at most
// 999, and the capped stats between their lower bound and their cap, the
// resistances after the difficulty's loss.
QVX_SCRIPT(playerStatSetCaps)
{
    const Value p = Self(I::ID).Get();
    if (Self(I::hp).AsReal() > Self(I::maxhp).AsReal()) Self(I::hp) = Self(I::maxhp).Get();
    if (Self(I::mana).AsReal() > Self(I::maxmana).AsReal()) Self(I::mana) = Self(I::maxmana).Get();
    if (Self(I::stamina).AsReal() > Self(I::maxstamina).AsReal()) Self(I::stamina) = Self(I::maxstamina).Get();
    Self(I::mf) = Call(F::min, {Self(I::mf).Get(), 999});
    for (const CappedStat& s : kCappedStats) {
        Real v = CallScript(qvx_Script_statGet, {p, s.stat}).AsReal();
        if (s.resistance) v -= Global(G::d_eleloss).AsReal();
        const Value cap = CallScript(qvx_Script_statGetCap, {s.stat});
        CallScript(qvx_Script_statSet, {p, s.stat, Call(F::clamp, {v, s.low, cap})});
    }
    return 0;
}
