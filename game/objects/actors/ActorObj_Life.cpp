// The actor parent: creation, destruction, its alarms, the step every
// creature without its own runs, and the small events around paths, rooms,
// removal and the edge of the screen.
#include <cmath>

#include "game/objects/actors/ActorObj.h"
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

// The aura cycle shows entries 0 to 9 of auraEffect, 90 steps each.
constexpr int kActorObjAuraLast = 10;
constexpr int kActorObjAuraPeriod = 90;
// A DUNGEON cell of this value or more is wall; 0 or less is void.
constexpr double kActorObjWallCell = 10;
constexpr int kActorObjCell = 32;

} // namespace

QVX_EVENT(actor, Create, 0)
{
    CallScript(qvx_Script_actorIniDefaults);
}

QVX_EVENT(actor, Destroy, 0)
{
    CallScript(qvx_Script_actorClear);
}

// End of a wander walk; the pause after it follows.
QVX_EVENT(actor, Alarm, 0)
{
    using actorobj::AtLeastOne;
    if (AtLeastOne(Self(I::spawned).AsReal()) && AtLeastOne(Self(I::walk).AsReal()) &&
        !Self(I::chase).Get().IsTrue() && !Self(I::returning).Get().IsTrue()) {
        Self(I::walk) = 0;
        CallScript(qvx_Script_path_stop);
    }
    Set(B::alarm, Call(F::irandom_range, {60, 180}), 1);
}

// End of the pause: held back in rounds of 6 steps during a cut-scene or
// before the actor has spawned.
QVX_EVENT(actor, Alarm, 1)
{
    if (Global(G::cutscene).Get().IsTrue() || Trunc(Self(I::spawned).AsReal()) <= 0) {
        Set(B::alarm, 6, 1);
        return;
    }
    Self(I::idling) = 0;
    if (!Self(I::chase).Get().IsTrue() && !Self(I::returning).Get().IsTrue()) CallScript(qvx_Script_path_stop);
}

QVX_EVENT(actor, Alarm, 2)
{
    Self(I::canAttack) = 1;
}

QVX_EVENT(actor, Alarm, 3)
{
    Self(I::canmove) = 1;
}

// The release of the monster skill chosen at the cast start.
QVX_EVENT(actor, Alarm, 4)
{
    EventUser(4);
}

QVX_EVENT(actor, Alarm, 6)
{
    Self(I::tumble) = 0;
}

// The aura cycle: the next set entry, back to 0 after the last set one.
QVX_EVENT(actor, Alarm, 8)
{
    Self(I::auraCur) += Real(1);
    const Real cur = Self(I::auraCur).AsReal();
    if (cur >= kActorObjAuraLast || !Self(I::auraEffect).At(ToInt(Trunc(cur))).IsTrue()) Self(I::auraCur) = 0;
    Set(B::alarm, kActorObjAuraPeriod, 8);
}

// A limited life has run out.
QVX_EVENT(actor, Alarm, 9)
{
    EventUser(9);
}

// The body goes; a player's never does.
QVX_EVENT(actor, Alarm, 10)
{
    if (GetReal(B::object_index) != ids::object::obj_player) Call(F::instance_destroy);
}

QVX_EVENT(actor, Alarm, 11)
{
    Self(I::hurt) = 0;
    Self(I::healed) = 0;
}

QVX_EVENT(actor, Step, 0)
{
    using actorobj::AtLeastOne;
    // A statue that has not woken stays on its first frame.
    if (!Self(I::spawned).Get().IsTrue() && AtLeastOne(Self(I::static_).AsReal())) {
        Set(B::image_speed, 0);
        Set(B::image_index, 0);
    }
    if (AtLeastOne(Global(G::transition).AsReal()) || AtLeastOne(Global(G::cutscene).AsReal())) return;

    if (Self(I::exploding).Get().IsTrue()) {
        Self(I::exploding) -= Real(1);
        if (!Self(I::exploding).Get().IsTrue()) CallScript(qvx_Script_actorExplode);
        return;
    }
    if (Self(I::stunned).Get().IsTrue()) {
        Self(I::stunduration) -= Real(1);
        if (Self(I::stunduration).AsReal() <= 0) {
            Self(I::stunned) = 0;
            Self(I::canmove) = 1;
            Self(I::canAttack) = 1;
        }
    }
    if (Self(I::thornscooldown).Get().IsTrue()) Self(I::thornscooldown) -= Real(1);

    const bool stunned = Self(I::stunned).Get().IsTrue();
    if (AtLeastOne(Self(I::spawned).AsReal()) && !stunned) {
        Self(I::reaction) += Real(1);
        if (Self(I::reaction).Get().IsTrue()) {
            CallScript(qvx_Script_actorPathRefresh);
            Self(I::path_update) = 0;
            Self(I::reaction) = Self(I::reactiontime).Get();
        }
    }
    if (!stunned) {
        CallScript(qvx_Script_actorOrientation);
        CallScript(qvx_Script_actorMove);
    }
    const bool spawned = Self(I::spawned).Get().IsTrue();
    if (spawned) {
        Self(I::collided) = CallScript(qvx_Script_actorCollideWorld);
        CallScript(qvx_Script_actorCollideActor);
    }

    // Never left standing on a wall or in the void.
    const Real cx = Div(Trunc(GetReal(B::x)), kActorObjCell);
    const Real cy = Div(Trunc(GetReal(B::y)), kActorObjCell);
    const Real cell = Call(F::ds_grid_get, {Global(G::DUNGEON), cx, cy}).AsReal();
    if (cell >= kActorObjWallCell || cell <= 0) {
        Set(B::x, Get(B::xprevious));
        Set(B::y, Get(B::yprevious));
        if (!Self(I::spawned).Get().IsTrue()) CallScript(qvx_Script_path_stop);
    }

    if (Self(I::spawned).Get().IsTrue()) {
        CallScript(qvx_Script_modOnPulse, {Get(B::id)});
        CallScript(qvx_Script_buffLoop);
    }
}

// The end of a path: on to the next flee leg, or back to idle.
QVX_EVENT(actor, Other, 8)
{
    using actorobj::AtLeastOne;
    if (AtLeastOne(Global(G::transition).AsReal()) || AtLeastOne(Self(I::death).AsReal())) return;
    Call(F::path_clear_points, {Self(I::myPath)});
    const bool knocked = Self(I::knockback).Get().IsTrue();
    if ((AtLeastOne(Self(I::flee).AsReal()) || AtLeastOne(Self(I::evade).AsReal())) && !knocked) {
        CallScript(qvx_Script_actorFleeFind);
        return;
    }
    Self(I::walk) = 0;
    Self(I::SPEED) = 0;
    if (!Self(I::death).Get().IsTrue() && !Self(I::casting).Get().IsTrue() && !knocked) {
        if (Get(B::sprite_index) != Self(I::sprite_idle).Get()) {
            Set(B::sprite_index, Self(I::sprite_idle));
            Set(B::image_index, 0);
        }
        Set(B::image_speed, Self(I::idleanim).Get() * Self(I::haste).Get());
    }
    if (!knocked) Self(I::reaction) = Self(I::reactiontime).Get();
}

// Actors that travel into the title menu or the brightness check go.
QVX_EVENT(actor, Other, 4)
{
    const Real room = GetReal(B::room);
    if (room == ids::room::menuroom || room == ids::room::brightroom) Call(F::instance_destroy);
}

QVX_EVENT(actor, Other, 10)
{
    Call(F::instance_destroy);
}

// Not wholly on screen: no player keeps it as a target.
QVX_EVENT(actor, Other, 50)
{
    const Value me = Get(B::id);
    for (int p = 0; p < 4; ++p) {
        if (Global(G::playerTarget).At(p) != me) continue;
        Global(G::playerTarget).SetAt(p, -4);
        QVX_WITH(ids::object::obj_player)
        {
            if (Self(I::ID).AsReal() == p) Self(I::target) = -4;
        }
    }
}

// ---- The three sides ------------------------------------------------------------------

QVX_EVENT(enemy, Create, 0)
{
    EventInherited();
}

QVX_EVENT(boss, Create, 0)
{
    EventInherited();
}

// A boss dies once; every other enemy dies with it. The boss counts as dead
// before the others die, so that a second living boss, whose own death
// visits this one again, finds it dead instead of starting the chain anew.
QVX_EVENT(boss, Other, 19)
{
    if (Self(I::death).Get().IsTrue()) return;
    CallScript(qvx_Script_statAdd, {-3, 4, 1});
    CallScript(qvx_Script_audioStopMusic);
    Self(I::SPEED) = 0;
    Call(F::path_end);
    for (int p = 0; p < 4; ++p)
        if (Global(G::playerisactive).At(p).IsTrue()) CallScript(qvx_Script_playerExpAdd, {p, Self(I::expvalue)});
    Self(I::death) = 1;
    const Value me = Get(B::id);
    QVX_WITH(ids::object::enemy)
    {
        if (Get(B::id) != me) EventUser(9);
    }
    CallScript(qvx_Script_actorEventDrops);
    CallScript(qvx_Script_actorBossDrops);
    QVX_WITH(ids::object::obj_forest_vinelock) { EventUser(1); }
}

QVX_EVENT(friendly, Create, 0)
{
    CallScript(qvx_Script_actorIniDefaults);
    Self(I::friend_) = ids::object::friendly;
    Self(I::foe) = ids::object::enemy;
}

// A companion that left the screen jumps back to its owner.
QVX_EVENT(friendly, Other, 40)
{
    if (GetReal(B::object_index) == ids::object::obj_player) return;
    if (Self(I::static_).Get().IsTrue() || Self(I::death).Get().IsTrue()) return;
    if (!actorobj::AtLeastOne(Self(I::follower).AsReal())) return;
    const Value owner = Self(I::papi).Get();
    if (!Call(F::instance_exists, {owner}).IsTrue()) return;
    const int32_t o = ToInt(owner.AsReal());
    Value at;
    if (GetOfTarget(o, B::x, at)) Set(B::x, at);
    if (GetOfTarget(o, B::y, at)) Set(B::y, at);
    Self(I::chase) = 0;
    Self(I::target) = -4;
    CallScript(qvx_Script_path_stop);
}
