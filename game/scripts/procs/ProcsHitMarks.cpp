// The on-hit procs that leave an effect object at the victim: the soul-tap
// bolt that flies back to the attacker and restores its health or mana
// (1003), and the terror icon over a victim frozen by a Shadow hit (1057).
#include "game/scripts/actors/Actors.h"
#include "game/scripts/procs/ProcsHit_Internal.h"
#include "game/scripts/skills/Skills.h"
#include "game_ids.h"

namespace {

constexpr double kProcsHitMarksBoltSpeed = 5;
constexpr double kProcsHitMarksMostRestored = 999999;
constexpr double kProcsHitMarksShadow = 6;

} // namespace

namespace qvx_units {

// 1003: five hits in a hundred send a bolt from the victim to the attacker
// worth (5 + the buff's value) percent of the hit, at least 1. It restores
// health when the attacker's health is the lower share, else mana. A victim
// that is gone sends nothing.
void ProcsHitWalk::SoulTap()
{
    if (Draw(99).d > 4) return;
    const Value raw = damage * (BuffValue() * Real(0.01) + Real(0.05));
    const Value amount = Call(F::clamp, {Call(F::round, {raw}), 1, kProcsHitMarksMostRestored});
    const Real manaShare = (Self(I::mana).Get() / Self(I::maxmana).Get()).AsReal();
    const Real healthShare = (Self(I::hp).Get() / Self(I::maxhp).Get()).AsReal();
    const double heal = healthShare < manaShare ? 1 : 0;
    if (!Exists(victim)) return;
    const Value ax = Get(B::x), ay = Get(B::y);
    Value vx, vy;
    GetOfTarget(VictimTarget(), B::x, vx);
    GetOfTarget(VictimTarget(), B::y, vy);
    const Value bolt = Call(F::instance_create, {vx, vy, ids::object::spell_soultap_bolt});
    QVX_WITH(ToInt(bolt.AsReal()))
    {
        Self(I::heal) = heal;
        Set(B::sprite_index, Self(I::heal).Get().IsTrue() ? ids::sprite::spr_vampirism_3 : ids::sprite::spr_vampirism_4);
        Self(I::amount) = amount;
        Self(I::target) = attacker;
        Set(B::direction, Call(F::point_direction, {Get(B::x), Get(B::y), ax, ay}));
        Set(B::speed, kProcsHitMarksBoltSpeed);
    }
}

// 1057: a Shadow hit may hold the victim in place for the duration of skill
// 188, under a fear icon that follows it while the hold lasts.
void ProcsHitWalk::Terror()
{
    if (!HitIs(kProcsHitMarksShadow)) return;
    const Value chance = CallScript(qvx_Script_skillGetProc, {188, BuffValue()});
    const Value duration = CallScript(qvx_Script_skillGetDuration, {188, BuffValue(), Player()});
    if (!Passes(chance.AsReal(), Draw(99))) return;
    QVX_WITH(VictimTarget())
    {
        CallScript(qvx_Script_actorSlow, {1, duration});
        const Value icon = Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::o_terror_effect});
        QVX_WITH(ToInt(icon.AsReal())) Self(I::papi) = GetOf(other, B::id);
    }
}

} // namespace qvx_units
