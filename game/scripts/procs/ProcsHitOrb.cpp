// The Static Overload proc (1030): a Lightning hit may leave a lightning orb
// on the victim that drifts off and zaps the victim's side for a tenth of
// the hit. With Magnetic Overload the new orb may pull that side to its
// edge at once; the attacker's Ricochet level makes it fly straight.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/procs/ProcsHit_Internal.h"
#include "game/scripts/skills/Skills.h"
#include "game_ids.h"

namespace {

constexpr double kProcsHitOrbLightning = 3;
constexpr double kProcsHitOrbSpeed = 2;
constexpr double kProcsHitOrbLife = 90;    // steps until the orb ends
constexpr double kProcsHitOrbRange = 36;   // zap radius in pixels
constexpr double kProcsHitOrbMeter = 18;

} // namespace

namespace qvx_units {

void ProcsHitWalk::StaticOverload()
{
    if (!HitIs(kProcsHitOrbLightning)) return;
    const Value skill = CallScript(qvx_Script_buffGetSkill, {1030});
    const Value magnetic = CallScript(qvx_Script_skillGetLevel, {Player(), 215});
    const Value ricochet = CallScript(qvx_Script_skillGetLevel, {Player(), 251});
    const Value level = BuffValue();
    const Real roll = Draw(99);
    if (!Passes(CallScript(qvx_Script_skillGetProc, {skill, level, Player()}).AsReal(), roll)) return;
    QVX_WITH(VictimTarget())
    {
        const Value orb = Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::spell_lightning_orb});
        QVX_WITH(ToInt(orb.AsReal()))
        {
            Set(B::direction, Call(F::irandom, {359}));
            Set(B::speed, kProcsHitOrbSpeed);
            Set(B::alarm, kProcsHitOrbLife, 0);
            Self(I::origdir) = Get(B::direction);
            Self(I::dmg) = Call(F::ceil, {damage * CallScript(qvx_Script_skillGetDamage, {21, 1, -1})});
            Self(I::tar) = Other(I::friend_);
            Self(I::papi) = attacker;
            Self(I::crit) = CallScript(qvx_Script_statGet, {Get(ToInt(attacker.AsReal()), I::ID), 25});
            Self(I::element) = kProcsHitOrbLightning;
            Self(I::range) = kProcsHitOrbRange;
            Self(I::trig) = 0;
            Self(I::ricochet) = ricochet;
            MagneticPull(magnetic);
        }
    }
}

// Run as the new orb: every actor of its target side closer than the
// skill's range is pulled to the point of the orb's edge that faces it.
void ProcsHitWalk::MagneticPull(const Value& level)
{
    if (ToInt(Trunc(level.AsReal())) < 1) return;
    const Value player = Get(ToInt(attacker.AsReal()), I::ID);
    const Real roll = Draw(99);
    if (!Passes(CallScript(qvx_Script_skillGetProc, {215, level, player}).AsReal(), roll)) return;
    const Real radius = CallScript(qvx_Script_skillGetRange, {215, level, player}).AsReal() * kProcsHitOrbMeter;
    QVX_WITH(ToInt(Trunc(Self(I::tar).AsReal())))
    {
        const Value ox = GetOf(other, B::x), oy = GetOf(other, B::y);
        if (!(Call(F::point_distance, {Get(B::x), Get(B::y), ox, oy}).AsReal() < radius)) continue;
        const Value dir = Call(F::point_direction, {ox, oy, Get(B::x), Get(B::y)});
        const Value tx = ox + Call(F::lengthdir_x, {Other(I::boundary_width), dir});
        const Value ty = oy + Call(F::lengthdir_y, {Other(I::boundary_height), dir});
        CallScript(qvx_Script_actorPull, {Call(F::point_distance, {Get(B::x), Get(B::y), tx, ty}), tx, ty});
    }
}

} // namespace qvx_units
