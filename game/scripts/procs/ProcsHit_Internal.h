// The on-hit procs of buffs: one run of buffOnHit walks the attacker's buff
// grid and hands every column whose buff has an on-hit effect to that buff's
// case. The cases share the run's copies of the hit and the column index;
// inside the walk the attacker is the current instance and the victim the
// other one.
#pragma once

#include "game/support/Support_Script.h"

namespace qvx_units {

using namespace ::qvx;

struct ProcsHitWalk : Script {
    using Script::Script;

    // The hit, copied at entry: later changes to the caller's values do not
    // reach the walk.
    Value victim;
    Value attacker;
    Value damage;
    Value element;
    Value critical;
    Value source;    // the instance that dealt the hit; no case reads it
    Real column = 0;

    // ---- Shared steps ------------------------------------------------------------------
    // A cell of the current column of self's buff grid (the attacker's
    // while the walk runs).
    Value Cell(int row) { return Call(F::ds_grid_get, {Self(I::buff), column, row}); }
    Value BuffValue() { return Cell(3); }
    Value Player() { return Self(I::ID); }
    // The hit's element is `e` (within the runtime epsilon).
    bool HitIs(double e) { return std::fabs(element.AsReal().d - e) <= ValueEpsilon; }
    Real Draw(int bound) { return Call(F::irandom, {bound}).AsReal(); }
    // A proc chance passes a roll when it is greater: a plain comparison, so
    // a chance that is not a number never passes.
    static bool Passes(Real chance, Real roll) { return chance.d > roll.d; }
    int32_t VictimTarget() { return ToInt(victim.AsReal()); }
    bool Exists(const Value& id) { return id.IsReal() && Call(F::instance_exists, {id}).IsTrue(); }
    // Damage of `amount` to every instance of self's side (self's `friend`)
    // closer to self than `radius`; with `sight`, only where no wall stands
    // between. The hits carry no procs of their own.
    void SideDamage(Real radius, const Value& amount, const Value& crit, double hitElement, bool sight);

    // ---- The cases, by buff id ---------------------------------------------------------
    void Dispatch(int32_t buff);
    void AvatarOfWar();           // 54
    void Overcharge();            // 68
    void DragonGuard();           // 144
    void Sporeling();             // 166
    void Pestilence();            // 195
    void SoulTap();               // 1003
    void StaticOverload();        // 1030
    void MagneticPull(const Value& level);
    void Excorcism();             // 1032
    void Combustion();            // 1055
    void Terror();                // 1057
    void Celerity();              // 1062
    void Reckoning();             // 2070
    void Cure();                  // 3014
    void ThunderStrike();         // 3023
};

} // namespace qvx_units
