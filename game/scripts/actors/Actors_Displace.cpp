// Forced displacement of actors: a knockback throws an actor away from a
// blow, a pull drags it towards a point, a leap throws a monster itself.
// Each moves the actor a tenth of the remaining way per step (never less
// than 2 pixels) with a hop of its sprite, and slides back from walls.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/actors/Actors_Motion.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game_ids.h"

namespace qvx_units {

using namespace qvx;

// Moves the actor `length` pixels towards `direction`, adds them to the
// distance covered (`traveled`) and raises the sprite's hop: it rises to
// min(32, distance) pixels at half the way and comes back down at its end.
// At the end of the way the displacement (`flag`) is over and the actor may
// move, chase and re-plan its path at once. True when it ended.
bool ActorMotion::DisplacementAdvance(Real direction, Real length, I::InstanceSlot traveled, Real distance,
                                      I::InstanceSlot flag)
{
    Set(B::x, X() + LengthdirX(length, direction));
    Set(B::y, Y() + LengthdirY(length, direction));
    Self(traveled) += length;
    const Real covered = Self(traveled).AsReal();
    const Real peak = distance < Real(32) ? distance : Real(32);
    Real hop = covered / (distance * 0.5) * peak;
    if (hop > peak) hop = peak * 2 - hop;
    Self(I::knocky) = hop;
    if (covered < distance) return false;
    Self(flag) = 0;
    Self(I::knocky) = 0;
    Self(I::canmove) = 1;
    Self(I::canchase) = 1;
    Self(I::reaction) = 1;
    return true;
}

// A corner of the collision box on a blocked cell puts the actor back where
// the step began, settled against the wall; the displacement goes on.
void ActorMotion::DisplacementWalls()
{
    const Real x = X();
    const Real y = Y();
    const Real w = Self(I::boundary_width).AsReal();
    const Real h = Self(I::boundary_height).AsReal();
    if (!CallScript(qvx_Script_world_collision, {0, x - w, y - h, x + w, y + h, x - w, y + h, x + w, y - h}).IsTrue())
        return;
    Set(B::x, Get(B::xprevious));
    Set(B::y, Get(B::yprevious));
    CallScript(qvx_Script_move_contact_cell);
}

// A tenth of the rest, within the smaller half-extent of the collision box,
// never less than 2 pixels.
void ActorMotion::KnockbackStep()
{
    PathStop();
    const Real distance = Self(I::knockdist).AsReal();
    Real length = (distance - Self(I::knocktraveled).AsReal()) * 0.1;
    const Real box = Self(I::boundary_height).AsReal() < Self(I::boundary_width).AsReal()
                         ? Self(I::boundary_height).AsReal()
                         : Self(I::boundary_width).AsReal();
    if (box < length) length = box;
    if (length < Real(2)) length = 2;
    if (DisplacementAdvance(Self(I::knockdir).AsReal(), length, I::knocktraveled, distance, I::knockback) &&
        !On(I::spawned) && !On(GetReal(B::image_speed)))
        Set(B::image_speed, 0.2);
    DisplacementWalls();
}

void ActorMotion::StartKnockback(const Value& distance, const Value& direction)
{
    Self(I::pulled) = 0;
    Self(I::knockback) = 1;
    Self(I::knockdist) = distance;
    Self(I::knocktraveled) = 0;
    Self(I::SPEED) = 0;
    Self(I::knockdir) = direction;
}

// A tenth of the rest towards the point as it lies now, never less than 2
// pixels.
void ActorMotion::PullStep()
{
    PathStop();
    const Real direction = Direction(X(), Y(), Self(I::pullx).AsReal(), Self(I::pully).AsReal());
    const Real distance = Self(I::pulldist).AsReal();
    Real length = (distance - Self(I::pulltraveled).AsReal()) * 0.1;
    if (length < Real(2)) length = 2;
    DisplacementAdvance(direction, length, I::pulltraveled, distance, I::pulled);
    DisplacementWalls();
}

} // namespace qvx_units

// Throws the actor argument0 pixels towards direction argument1; with the
// forced flag (argument2) only breakables, bosses and a running cool-down
// refuse. 1 when the knockback started.
QVX_SCRIPT(actorKnockback)
{
    qvx_units::ActorMotion m(self, other, 0, nullptr);
    if (m.Descends(ids::object::BREAKABLE)) return 0;
    if (m.Descends(ids::object::boss) || m.Full(I::knockcd)) return 0;
    if (!m.On(ArgReal(2))) {
        if (Self(I::slowAm).AsReal() >= 1 || m.Full(I::death) || m.Full(I::static_)) return 0;
        if (CallScript(qvx_Script_hasMod, {12}).IsTrue()) return 0;
        if (!m.On(ArgReal(0))) return 0;
        for (const int buff : {1028, 2035, 3009, 32})
            if (CallScript(qvx_Script_hasBuff, {buff}).IsTrue()) return 0;
    }
    if (Self(I::knockcd).AsReal() < Real(120)) Self(I::knockcd) = 120;
    m.StartKnockback(Arg(0), Arg(1));
    m.PathStop();
    return 1;
}

// Drags the actor towards (argument1, argument2), at most argument0 pixels.
QVX_SCRIPT_NO_VALUE(actorPull)
{
    qvx_units::ActorMotion m(self, other, 0, nullptr);
    if (m.Descends(ids::object::BREAKABLE)) return;
    if (m.Descends(ids::object::boss) || m.Full(I::knockcd) || Self(I::slowAm).AsReal() >= 1 ||
        m.Full(I::death) || m.Full(I::static_))
        return;
    if (CallScript(qvx_Script_hasBuff, {1028}).IsTrue()) return;
    if (CallScript(qvx_Script_hasMod, {12}).IsTrue()) return;
    if (CallScript(qvx_Script_hasBuff, {32}).IsTrue()) return;

    Self(I::knockback) = 0;
    if (Self(I::knockcd).AsReal() < Real(60)) Self(I::knockcd) = 60;
    Self(I::pulled) = 1;
    const Real length = ArgReal(0);
    const Real away = m.Distance(m.X(), m.Y(), ArgReal(1), ArgReal(2));
    const Real pull = length < away ? length : away;
    Self(I::pulldist) = pull > Real(1) ? pull : Real(1);
    Self(I::pulltraveled) = 0;
    Self(I::SPEED) = 0;
    Self(I::pullx) = Arg(1);
    Self(I::pully) = Arg(2);
    m.PathStop();
}

// A monster's own jump of argument0 pixels towards direction argument1: a
// knockback of itself that no immunity or cool-down stops, ending its
// attack.
QVX_SCRIPT(actorLeap)
{
    qvx_units::ActorMotion m(self, other, 0, nullptr);
    if (m.Descends(ids::object::BREAKABLE) || m.Full(I::death) || !m.On(I::spawned)) return 0;
    m.StartKnockback(Arg(0), Arg(1));
    if (Trunc(Self(I::monsterType).AsReal()) == 306)
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_caelis_attack1, 100});
    CallScript(qvx_Script_actorPlaySpecialCastSound);
    Self(I::attacking) = 0;
    Set(B::alarm, -1, 4);
    Set(B::alarm, 30, 2);
    Set(B::sprite_index, Self(I::sprite_idle));
    Set(B::image_speed, Self(I::idleanim));
    Set(B::image_index, 0);
    Set(B::direction, Self(I::knockdir));
    return 0;
}
