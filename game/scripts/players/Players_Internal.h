// Helpers the item power and enchant scripts of players share: the stat,
// power and buff questions they ask, in the form a script asks them.
#pragma once

#include "game/scripts/actors/Actors.h"
#include "game/scripts/actors/Actors_Combat.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players.h"

namespace qvx_units {

// The seven resistances and the seven element damage stats, Physical to
// Shadow.
inline constexpr double kResistances[] = {39, 50, 51, 52, 53, 54, 57};
inline constexpr double kElementDamage[] = {45, 40, 41, 42, 43, 44, 58};
// The object whose descendants a player's skill objects attack.
inline constexpr double kEnemy = qvx::ids::object::enemy;

struct PlayerScript : CombatScript {
    using CombatScript::CombatScript;

    // A stat set to this value is locked: additions leave it alone until the
    // next recalculation's base step.
    static constexpr double kStatLock = -99325;

    Value Stat(const Value& player, double stat) { return CallScript(qvx_Script_statGet, {player, stat}); }
    void StatAdd(const Value& player, double stat, const Value& amount)
    {
        CallScript(qvx_Script_statAdd, {player, stat, amount});
    }
    void StatSet(const Value& player, double stat, const Value& value)
    {
        CallScript(qvx_Script_statSet, {player, stat, value});
    }
    bool HasPower(const Value& player, double power)
    {
        return CallScript(qvx_Script_playerHasPower, {player, power}).IsTrue();
    }
    Value Strength(const Value& player, double power)
    {
        return CallScript(qvx_Script_playerGetPowerStrength, {player, power});
    }
    bool IsActor(const Value& id) { return CallScript(qvx_Script_isActor, {id}).IsTrue(); }
    bool HasBuff(double buff) { return CallScript(qvx_Script_hasBuff, {buff}).IsTrue(); }
    // buffApply on self: buff, source, steps, value, then the four further values.
    void ApplyBuff(Args args) { CallScript(qvx_Script_buffApply, args); }
    void Sound(double sound, double priority) { CallScript(qvx_Script_audioQueueSound, {sound, priority}); }
    // A whole number from 0 to 99.
    Real Draw99() { return Call(F::irandom, {99}).AsReal(); }

    // Sends a lightning orb off in a random direction, 2 pixels a step for
    // 120 steps, striking enemies within `range` with Lightning damage.
    void LaunchLightningOrb(const Value& orb, const Value& amount, const Value& owner, const Value& critChance,
                            double range)
    {
        QVX_WITH(ToInt(orb.AsReal()))
        {
            Set(B::direction, Call(F::irandom, {359}));
            Set(B::speed, 2);
            Set(B::alarm, 120, 0);
            Self(I::origdir) = Get(B::direction);
            Self(I::dmg) = amount;
            Self(I::tar) = kEnemy;
            Self(I::papi) = owner;
            Self(I::crit) = critChance;
            Self(I::element) = 3;
            Self(I::range) = range;
        }
    }
};

} // namespace qvx_units
