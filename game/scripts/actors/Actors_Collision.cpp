// Collision boxes and hit boxes (five half-extent variables per instance):
// which collision box overlaps another, whether hit boxes meet each other, a
// square or a point; the per-step separation of actors and their sliding
// along walls, the same for NPCs; and the hit test a projectile runs after
// each small move.
#include <cmath>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/actors/Actors_Internal.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using namespace qvx;

using actors::kNoone;

} // namespace

namespace qvx_units {

using namespace qvx;

struct BoxSteps : Script {
    using Script::Script;

    bool Descends(const Value& object, int32_t parent)
    {
        return Call(F::object_is_ancestor, {object, parent}).IsTrue();
    }
    bool SelfDescends(int32_t parent) { return Descends(Get(B::object_index), parent); }
    bool IsPlayerObject(const Value& object) { return object.AsReal() == ids::object::obj_player; }
    // A built-in variable of the first instance `target` names (undefined
    // when it names none).
    Value BuiltinOf(const Value& target, B::BuiltinVariable var)
    {
        QVX_WITH(ToInt(Trunc(target.AsReal()))) return Get(var);
        return Value();
    }
    // An actor (of the family, no breakable) that is not dead.
    bool LivingActor()
    {
        return SelfDescends(ids::object::actor) && !SelfDescends(ids::object::BREAKABLE) &&
               !(Self(I::death).AsReal() > 0.5);
    }
    // The instance of `object` nearest to self's position, self not counted.
    Value NearestOther(int32_t object)
    {
        const Value x = Get(B::x);
        Set(B::x, x - 1000);
        const Value nearest = Call(F::instance_nearest, {x, Get(B::y), object});
        Set(B::x, x);
        return nearest;
    }
    // world_collision of the collision box's corners: top-left, bottom-right,
    // bottom-left, top-right.
    bool BoxOnBlockedCell(const Value& hover)
    {
        const Real x = GetReal(B::x), y = GetReal(B::y);
        const Real w = Self(I::boundary_width).AsReal(), h = Self(I::boundary_height).AsReal();
        return CallScript(qvx_Script_world_collision,
                          {hover, x - w, y - h, x + w, y + h, x - w, y + h, x + w, y - h})
            .IsTrue();
    }
};

} // namespace qvx_units

// The first instance of argument2 (not the caller unless argument3 is 1 or
// more) whose collision box overlaps the caller's placed at (argument0,
// argument1); touching edges do not overlap. noone when there is none.
QVX_SCRIPT(collision_boundary)
{
    const Real x = ArgReal(0), y = ArgReal(1);
    const bool withSelf = Trunc(ArgReal(3)) > 0;
    const Real me = GetReal(B::id);
    const Real cw = Self(I::boundary_width).AsReal(), ch = Self(I::boundary_height).AsReal();
    QVX_WITH(ToInt(Trunc(ArgReal(2))))
    {
        if (!withSelf && GetReal(B::id) == me) continue;
        if (Real(std::fabs((x - GetReal(B::x)).d)) < Self(I::boundary_width).AsReal() + cw &&
            Real(std::fabs((y - GetReal(B::y)).d)) < Self(I::boundary_height).AsReal() + ch)
            return Get(B::id);
    }
    return kNoone;
}

// 1 when the caller's hit box (raised by its hitbox_y) meets the other
// instance's hit box (centred on its position); touching edges meet.
QVX_SCRIPT(collision_hitbox)
{
    const Real ax = GetReal(B::x), ay = GetReal(B::y) - Self(I::hitbox_y).AsReal();
    const Real aw = Self(I::hitbox_width).AsReal(), ah = Self(I::hitbox_height).AsReal();
    const Real bx = GetOf(other, B::x).AsReal(), by = GetOf(other, B::y).AsReal();
    const Real bw = Other(I::hitbox_width).AsReal(), bh = Other(I::hitbox_height).AsReal();
    return ax - aw <= bx + bw && ax + aw >= bx - bw && ay - ah <= by + bh && ay + ah >= by - bh ? 1 : 0;
}

// The first instance of argument2 whose hit box meets the square of half
// side argument3 around (argument0, argument1), edges included; else 0.
QVX_SCRIPT(collision_hitbox_radial)
{
    const Real x = ArgReal(0), y = ArgReal(1), r = ArgReal(3);
    QVX_WITH(ToInt(Trunc(ArgReal(2))))
    {
        const Real ix = GetReal(B::x), iw = Self(I::hitbox_width).AsReal();
        const Real centre = GetReal(B::y) - Self(I::hitbox_y).AsReal(), ih = Self(I::hitbox_height).AsReal();
        if (ix - iw <= x + r && ix + iw >= x - r && centre - ih <= y + r && centre + ih >= y - r) return Get(B::id);
    }
    return 0;
}

// The first instance of argument2 whose hit box holds the point (argument0,
// argument1), edges included; else 0.
QVX_SCRIPT(collision_hitbox_mouse)
{
    QVX_WITH(ToInt(Trunc(ArgReal(2))))
    {
        const Real ix = GetReal(B::x), iw = Self(I::hitbox_width).AsReal();
        const Real centre = GetReal(B::y) - Self(I::hitbox_y).AsReal(), ih = Self(I::hitbox_height).AsReal();
        if (Call(F::point_in_rectangle, {Arg(0), Arg(1), ix - iw, centre - ih, ix + iw, centre + ih}).IsTrue())
            return Get(B::id);
    }
    return 0;
}

// The first instance of argument2 whose raised hit box meets the caller's
// hit box centred on (argument0, argument1), edges included; else 0.
QVX_SCRIPT(collision_hitbox_backupsss)
{
    const Real x = ArgReal(0), y = ArgReal(1);
    const Real cw = Self(I::hitbox_width).AsReal(), ch = Self(I::hitbox_height).AsReal();
    QVX_WITH(ToInt(Trunc(ArgReal(2))))
    {
        const Real ix = GetReal(B::x), iw = Self(I::hitbox_width).AsReal();
        const Real centre = GetReal(B::y) - Self(I::hitbox_y).AsReal(), ih = Self(I::hitbox_height).AsReal();
        if (ix - iw <= x + cw && ix + iw >= x - cw && centre - ih <= y + ch && centre + ih >= y - ch)
            return Get(B::id);
    }
    return 0;
}

// Pushes the caller and instance argument0 apart along the axis of least
// overlap, shared by mobility (a static caller stays, a static target or a
// player is not moved), marks the target collided and lets each of them
// that is a living actor get clear of walls. 1 when it pushed.
QVX_SCRIPT_ON(BoxSteps, move_outside_boundary)
{
    const bool withSelf = Trunc(ArgReal(1)) > 0;
    const Real s = Self(I::static_).AsReal();
    const Real divisor = Real(2) - s;
    const bool callerMoves = s <= 0.5;
    CObjectInstance* const caller = self;
    const Real me = GetReal(B::id);
    QVX_WITH(ToInt(Trunc(ArgReal(0))))
    {
        if (!withSelf && GetReal(B::id) == me) continue;
        const bool fixed = Self(I::static_).AsReal() > 0.5 || IsPlayerObject(Get(B::object_index));
        Self(I::collided) = 1;
        const Real cx = GetOf(caller, B::x).AsReal(), cy = GetOf(caller, B::y).AsReal();
        const Real ix = GetReal(B::x), iy = GetReal(B::y);
        const Real sumW = Self(I::boundary_width).AsReal() + Other(I::boundary_width).AsReal();
        const Real sumH = Self(I::boundary_height).AsReal() + Other(I::boundary_height).AsReal();
        const Real ox = sumW - std::fabs((cx - ix).d);
        const Real oy = sumH - std::fabs((cy - iy).d);
        // Along x only when the y overlap is larger by more than twice the
        // epsilon; a tie goes to y.
        const bool alongX = (oy - ox).d - ValueEpsilon > ValueEpsilon;
        const B::BuiltinVariable axis = alongX ? B::x : B::y;
        const Real c = alongX ? cx : cy, i = alongX ? ix : iy, sum = alongX ? sumW : sumH;
        const Real sign = i < c ? 1 : -1;   // the caller moves away from the target
        const Real p = i < c ? sum - (c - i) : sum - (i - c);
        if (callerMoves) SetOf(caller, axis, c + sign * p / divisor);
        if (!fixed) Set(axis, i - sign * p / divisor);
        if (LivingActor()) CallScript(qvx_Script_actorCollideWorld);
        QVX_WITH(ToInt(me))
        {
            if (LivingActor()) CallScript(qvx_Script_actorCollideWorld);
        }
        return 1;
    }
    return 0;
}

// The per-step separation of an actor from its nearest neighbour: a monster
// or companion is pushed apart and plans its path anew; the player is not
// moved but learns that it is blocked (by actors and any other instance
// with a collision box). 1 when a neighbour overlaps, else 0; an actor
// during a transition, a boss and an actor still spawning get 0.
QVX_SCRIPT_ON(BoxSteps, actorCollideActor)
{
    if (Global(G::transition).AsReal() > 0.5 || SelfDescends(ids::object::boss) ||
        !(Self(I::spawned).AsReal() > 0.5))
        return 0;
    if (Self(I::death).AsReal() > 0.5 || Self(I::slowAm).AsReal() > 0.5) return 0;
    const bool player = IsPlayerObject(Get(B::object_index));
    Value n = NearestOther(player ? ids::object::ENTITY : ids::object::actor);
    if (n.AsReal() == kNoone || n.AsReal() == GetReal(B::id)) return 0;
    n = CallScript(qvx_Script_collision_boundary, {Get(B::x), Get(B::y), n, 0});
    const auto none = [&] { return n.AsReal() == kNoone; };
    const auto isActor = [&] { return CallScript(qvx_Script_isActor, {n}).IsTrue(); };
    const int32_t id = ToInt(Trunc(n.AsReal()));
    if (player && !none() && isActor() &&
        (Get(id, I::follower).AsReal() > 0.5 || IsPlayerObject(BuiltinOf(n, B::object_index))))
        n = kNoone;
    if (Trunc(Self(I::follower).AsReal()) >= 1 && !none()) {
        const Value object = BuiltinOf(n, B::object_index);
        if (IsPlayerObject(object) || Descends(object, ids::object::BREAKABLE)) n = kNoone;
    }
    if (none()) return 0;
    if (isActor() && (Get(id, I::death).AsReal() > 0.5 || Get(id, I::static_).AsReal() > 0.5 ||
                      !(Get(id, I::spawned).AsReal() > 0.5)))
        return 0;
    if (!(Get(id, I::boundary_width).AsReal() > 0.5)) return 0;
    if (player) return 1;
    const Value object = BuiltinOf(n, B::object_index);
    if (!IsPlayerObject(object)) CallScript(qvx_Script_move_outside_boundary, {n, 0});
    if (GetReal(B::path_index) != -1) {
        Call(F::path_end);
        CallScript(qvx_Script_path_find, {Get(B::x), Get(B::y), Self(I::pathx), Self(I::pathy)});
    }
    if (Self(I::flee).AsReal() > 0.5) return 1;
    if (Descends(object, ids::object::BREAKABLE) && CallScript(qvx_Script_insideView).IsTrue()) {
        Self(I::target) = n;
        Self(I::chase) = 1;
        Self(I::aggro) += Real(10);
        Self(I::returning) = 0;
    }
    return 1;
}

// The wall handling of an actor: a collision box standing on a blocked cell
// ends the path, comes back to contact with the wall, and a monster plans
// anew towards its target (or back to its owner) or stops. 1 when the box
// stood on a blocked cell.
QVX_SCRIPT_ON(BoxSteps, actorCollideWorld)
{
    const bool boss = SelfDescends(ids::object::boss);
    if (!BoxOnBlockedCell(0) || Self(I::death).AsReal() > 0.5) return 0;
    if (!(boss && Self(I::casting).AsReal() > 0.5)) Call(F::path_end);
    CallScript(qvx_Script_move_contact_cell);
    if (IsPlayerObject(Get(B::object_index))) return 1;
    const bool toTarget = !(Self(I::casting).AsReal() > 0.5) && Trunc(Self(I::chase).AsReal()) >= 1 &&
                          Call(F::instance_exists, {Self(I::target)}).IsTrue();
    if (!toTarget &&
        !(Trunc(Self(I::returning).AsReal()) >= 1 && Call(F::instance_exists, {Self(I::papi)}).IsTrue())) {
        CallScript(qvx_Script_path_stop);
        return 1;
    }
    const Value d = Self(I::returning).AsReal() > 0.5 ? Value(Self(I::papi)) : Value(Self(I::target));
    const Value dx = BuiltinOf(d, B::x), dy = BuiltinOf(d, B::y);
    const Value dir = Call(F::point_direction, {dx, dy, Get(B::x), Get(B::y)});
    Self(I::pathx) = dx + Call(F::lengthdir_x, {6, dir});
    Self(I::pathy) = dy + Call(F::lengthdir_y, {6, dir});
    Self(I::reaction) = Self(I::reactiontime).Get();
    if (!CallScript(qvx_Script_path_find, {Get(B::x), Get(B::y), Self(I::pathx), Self(I::pathy)}).IsTrue())
        CallScript(qvx_Script_path_stop);
    return 1;
}

// An NPC and its nearest NPC pushed apart, then the NPC brought to contact
// with walls. 1 when it pushed.
QVX_SCRIPT_ON(BoxSteps, npcCollideFree)
{
    const Value nearest = NearestOther(ids::object::NPC);
    if (nearest.AsReal() == kNoone || nearest.AsReal() == GetReal(B::id)) return 0;
    const Value n = CallScript(qvx_Script_collision_boundary, {Get(B::x), Get(B::y), nearest, 0});
    if (n.AsReal() == kNoone) return 0;
    CallScript(qvx_Script_move_outside_boundary, {n, 0});
    if (BoxOnBlockedCell(Self(I::hover))) CallScript(qvx_Script_move_contact_cell);
    return 1;
}

// The hit test of a projectile after each small move: the actors of its
// side (and breakables) whose hit box meets its own get its impact event;
// the flight ends at the first, unless it passes through or bounces; walls
// end it too. An ended flight fades, slows and is removed in time. Its
// result is projectilehit; 1 at once when the projectile was destroyed
// (also by its own impact event), so that the mover stops.
QVX_SCRIPT_ON(BoxSteps, projectile_collision)
{
    if (Self(I::destroyed).AsReal() > 0.5) return 1;
    const Value me = Get(B::id);
    const auto gone = [&] { return !Call(F::instance_exists, {me}).IsTrue(); };
    bool struck = false;
    if (!(Self(I::projectilehit).AsReal() > 0.5)) {
        const Value side = Self(I::tar), papi = Self(I::papi), lasthit = Self(I::lasthit);
        QVX_WITH(ids::object::actor)
        {
            if (gone()) return 1;
            if (Self(I::death).AsReal() > 0.5) continue;
            const Value object = Get(B::object_index);
            const bool breakable = Descends(object, ids::object::BREAKABLE);
            if (!breakable && !Descends(object, ToInt(Trunc(side.AsReal())))) continue;
            const Value id = Get(B::id);
            if (id == papi) continue;
            if (Call(F::ds_list_find_index, {lasthit, id}).AsReal() != -1) continue;
            if (!CallScript(qvx_Script_collision_hitbox).IsTrue()) continue;
            QVX_WITH(ToInt(me.AsReal()))
            {
                Self(I::dmgtarget) = id;
                EventUser(2);
            }
            if (breakable) {
                CallScript(qvx_Script_actorDamage, {1, 0, 0, 0});
                continue;
            }
            if (gone()) return 1;
            struck = true;
            if (!(Other(I::passthrough).AsReal() > 0.5)) break;
            Call(F::ds_list_add, {lasthit, id});
        }
        if (gone()) return 1;
    }
    if (struck) {
        const bool passing = Self(I::passthrough).AsReal() > 0.5;
        if (!passing && !(Self(I::bounce).AsReal() > 0.5)) {
            Self(I::projectilehit) = 1;
            EventUser(3);
        } else if (passing && Self(I::AE).AsReal() > 0.5) {
            EventUser(3);
        }
        if (passing) {
            if (Self(I::passchance).AsReal() > Call(F::irandom, {99}).AsReal())
                Self(I::dmg) *= Self(I::passdamage).AsReal();
            else
                Self(I::passthrough) = 0;
        }
    }
    if (Self(I::projectilehit).AsReal() > 0.5) {
        Set(B::image_alpha, GetReal(B::image_alpha) - 0.03);
        if (Self(I::wallhit).AsReal() > 0.5 && Self(I::spd).AsReal() > 0.5) {
            CallScript(qvx_Script_move_contact_cell);
            Self(I::spd) = 0;
            Set(B::depth, -(GetReal(B::y) + 20));
        }
        if (Self(I::spd).AsReal() > 0) Self(I::spd) /= Real(10);
        if (GetReal(B::image_alpha) <= 0 || Self(I::destroy_on_impact).AsReal() > 0.5) Call(F::instance_destroy);
    } else if (!(Self(I::transparent).AsReal() > 0.5) &&
               Self(I::boundary_width).AsReal() + Self(I::boundary_height).AsReal() > 0.5) {
        const Real x = GetReal(B::x), y = GetReal(B::y);
        const Real w = Self(I::boundary_width).AsReal(), h = Self(I::boundary_height).AsReal();
        if (CallScript(qvx_Script_world_collision_hover, {x - w, y - h, x + w, y + h, x - w, y + h, x + w, y - h})
                .IsTrue()) {
            Self(I::projectilehit) = 1;
            Self(I::wallhit) = 1;
            EventUser(3);
        }
    }
    return Self(I::projectilehit).Get();
}
