// Effects one actor puts on another: crowd control (stun, slow, stagger,
// with their immunities) and restoration (heal, mana, purify).
#include <cstring>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/actors/Actors_Combat.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/procs/Procs.h"

namespace {

constexpr double kWordColour = 13824767;
constexpr double kSlowImmuneColour = 394944;
constexpr double kStaggerImmuneColour = 255;
constexpr double kHealColour = 2410532;
constexpr double kManaColour = 12540466;

} // namespace

namespace qvx_units {

struct ActorEffect : CombatScript {
    using CombatScript::CombatScript;

    bool HasMod(double mod) { return CallScript(qvx_Script_hasMod, {mod}).IsTrue(); }
    bool HasBuff(double buff) { return CallScript(qvx_Script_hasBuff, {buff}).IsTrue(); }
    void Word(double colour, const char* text) { CallScript(qvx_Script_statusTxtCreate, {colour, text}); }
    static bool AtLeastOne(const Value& v) { return Trunc(v.AsReal()) >= 1; }

    void Heal(const Value& target, const Value& amount)
    {
        QVX_WITH(ToInt(target.AsReal()))
        {
            if (SelfDerives(ids::object::BREAKABLE)) break;
            if (Self(I::death).AsReal() > 0.5) continue;
            const Value hp = Self(I::hp);
            const Value maxhp = Self(I::maxhp);
            const Value rounded = Call(F::ceil, {amount});
            const Value overheal = hp + rounded - maxhp;
            Self(I::healing) = rounded;
            if (rounded.AsReal() > 0) {
                const Value restored = Call(F::min, {maxhp - hp, rounded});
                Self(I::hp) = Call(F::clamp, {hp + rounded, 0, maxhp});
                if (Self(I::hp).AsReal() / maxhp.AsReal() > 0.3) Self(I::hpwarning) = 0;
                if (restored.AsReal() > 0) {
                    const bool shown =
                        (SelfDerives(ids::object::enemy) && Trunc(Global(G::healnumenemy).AsReal()) > 0) ||
                        (SelfDerives(ids::object::friendly) && Trunc(Global(G::healnumfriendly).AsReal()) > 0);
                    if (shown)
                        CallScript(qvx_Script_floatNumCreate,
                                   {kHealColour, Value("+") + Call(F::string, {Call(F::ceil, {restored})}), 0, 0,
                                    Get(B::id)});
                    Self(I::healed) = 1;
                    Set(B::alarm, 12, 11);
                }
                CallScript(qvx_Script_buffOnHeal, {Get(B::id), rounded, overheal});
            }
            if (SelfIsPlayer()) CallScript(qvx_Script_GUIflagBarUpdate, {Self(I::ID)});
        }
    }

    void RestoreMana(const Value& target, const Value& amount)
    {
        QVX_WITH(ToInt(target.AsReal()))
        {
            if (!SelfIsPlayer()) continue;
            Self(I::mana) = Call(F::clamp, {Self(I::mana).Get() + amount, 0, Self(I::maxmana)});
            const Real sign = Call(F::sign, {amount}).AsReal();
            if (sign == 1) {
                CallScript(qvx_Script_floatNumCreate,
                           {kManaColour, Value("+") + Call(F::string, {Call(F::floor, {amount})}), 0, 0, Get(B::id)});
            } else if (sign == -1 && Self(I::mana).AsReal() / Self(I::maxmana).AsReal() <= 0.3) {
                CallScript(qvx_Script_playerPowerTrigger, {Self(I::ID), 1070, 0});
            }
        }
    }
};

// a < b as the runtime compares: reals within the epsilon, texts byte-wise;
// values of different kinds are never less.
bool ValueLess(const Value& a, const Value& b)
{
    if (a.IsReal() && b.IsReal()) return a.AsReal() < b.AsReal();
    if (a.IsString() && b.IsString()) return std::strcmp(a.Text(), b.Text()) < 0;
    return false;
}

} // namespace qvx_units

using qvx_units::ActorEffect;

// actorStun(steps): 1 when the actor is stunned. A longer stun extends the
// running one; only a clear extension or a fresh stun shows its word.
QVX_SCRIPT(actorStun)
{
    ActorEffect e(self, other, 0, nullptr);
    if (e.SelfDerives(ids::object::BREAKABLE) || e.HasMod(26) || e.HasMod(12) || e.AtLeastOne(Self(I::death)) ||
        e.AtLeastOne(Self(I::exploding)) || e.AtLeastOne(Self(I::invulnerable)) || Self(I::spawned).AsReal() <= 0.5)
        return 0;
    const Real old = Self(I::stunduration).AsReal();
    Self(I::stunned) = 1;
    Self(I::stunduration) = Call(F::max, {Self(I::stunduration), Arg(0)});
    Self(I::SPEED) = 0;
    Self(I::canmove) = 0;
    Self(I::canAttack) = 0;
    CallScript(qvx_Script_actorInterupt, {0});
    CallScript(qvx_Script_path_stop);
    const Real now = Self(I::stunduration).AsReal();
    if (now - old > 30 || old < 1) e.Word(kWordColour, "Stunned!");
    return 1;
}

// actorSlow(strength, steps): 1 when applied. A weaker slow than the running
// one is ignored; bosses are slowed by at most 0.1.
QVX_SCRIPT(actorSlow)
{
    ActorEffect e(self, other, 0, nullptr);
    if (e.SelfDerives(ids::object::BREAKABLE)) return 0;
    if (qvx_units::ValueLess(Arg(0), Self(I::slowAm))) return 0;
    if (e.HasBuff(3017) || e.HasBuff(3009) || e.HasBuff(177)) {
        e.Word(kSlowImmuneColour, "Immune!");
        return 0;
    }
    if (Self(I::slowAm).AsReal().d <= ValueEpsilon) e.Word(kWordColour, "Slowed!");
    Self(I::slowTime) = Arg(1);
    if (e.HasMod(12) || e.HasMod(26))
        Self(I::slowAm) = Call(F::min, {0.1, Arg(0)});
    else
        Self(I::slowAm) = Arg(0);
    return 1;
}

// actorStagger(): cuts the actor's path; 1 when staggered, 0 when immune.
QVX_SCRIPT(actorStagger)
{
    ActorEffect e(self, other, 0, nullptr);
    if (e.SelfDerives(ids::object::BREAKABLE)) return 0;
    if (e.HasMod(12) || e.HasBuff(3017) || e.HasBuff(3009)) {
        e.Word(kStaggerImmuneColour, "Immune!");
        return 0;
    }
    CallScript(qvx_Script_path_stop);
    e.Word(kWordColour, "Staggered!");
    return 1;
}

// actorHeal(target, amount): heals every living actor the target names, up
// to its maximum; the first breakable met ends the whole heal.
QVX_SCRIPT_NO_VALUE(actorHeal)
{
    ActorEffect(self, other, 0, nullptr).Heal(Arg(0), Arg(1));
}

// actorRestoreMana(target, amount): gives or takes a player character's
// mana; a loss that leaves 30 % or less fires the mana-injection power.
QVX_SCRIPT_NO_VALUE(actorRestoreMana)
{
    ActorEffect(self, other, 0, nullptr).RestoreMana(Arg(0), Arg(1));
}

// actorPurify(): strips every harmful buff (ids 2000 to 2999) from the
// actor's buff grid.
QVX_SCRIPT_NO_VALUE(actorPurify)
{
    ActorEffect e(self, other, 0, nullptr);
    const bool player = e.SelfIsPlayer();
    const Value grid = Self(I::buff);
    for (int c = 0; c < 30; ++c) {
        const Value buff = Call(F::ds_grid_get, {grid, c, 0});
        const Real id = buff.AsReal();
        if (id == 0 || id < 2000 || !(id < 3000)) continue;
        for (int row : {1, 2, 3}) Call(F::ds_grid_set, {grid, c, row, 0});
        Call(F::ds_grid_set, {grid, c, 0, 0});
        CallScript(qvx_Script_buffEffectClear, {buff});
        if (player && CallScript(qvx_Script_buffCallRecalc, {buff}).IsTrue())
            Global(G::statrecalc).SetAt(ToInt(Self(I::ID).AsReal()), 1);
    }
    if (player) CallScript(qvx_Script_GUIUpdateBuffs, {Self(I::ID)});
}
