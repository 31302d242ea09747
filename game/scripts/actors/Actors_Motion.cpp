// The shared pieces of the actor movement and behaviour scripts.
#include "game/scripts/actors/Actors_Motion.h"

#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/world/World.h"
#include "game_ids.h"

namespace qvx_units {

using namespace qvx;

bool ActorMotion::Descends(int32_t object)
{
    return Call(F::object_is_ancestor, {Get(B::object_index), object}).IsTrue();
}

bool ActorMotion::IsPlayer()
{
    return GetReal(B::object_index) == ids::object::obj_player;
}

bool ActorMotion::Exists(const Value& target)
{
    return Call(F::instance_exists, {target}).IsTrue();
}

Value ActorMotion::BuiltinOf(const Value& target, B::BuiltinVariable var)
{
    Value out;
    QVX_WITH(ToInt(target.AsReal()))
    {
        out = Get(var);
        break;
    }
    return out;
}

bool ActorMotion::TargetOnSide(const Value& target, const Value& side)
{
    return Call(F::object_is_ancestor, {BuiltinOf(target, B::object_index), side}).IsTrue();
}

Real ActorMotion::Distance(Real x1, Real y1, Real x2, Real y2)
{
    return Call(F::point_distance, {x1, y1, x2, y2}).AsReal();
}

Real ActorMotion::Direction(Real x1, Real y1, Real x2, Real y2)
{
    return Call(F::point_direction, {x1, y1, x2, y2}).AsReal();
}

Real ActorMotion::LengthdirX(Real length, Real direction)
{
    return Call(F::lengthdir_x, {length, direction}).AsReal();
}

Real ActorMotion::LengthdirY(Real length, Real direction)
{
    return Call(F::lengthdir_y, {length, direction}).AsReal();
}

void ActorMotion::PathStop()
{
    CallScript(qvx_Script_path_stop);
}

bool ActorMotion::PathFind(Real x1, Real y1, Real x2, Real y2)
{
    return On(CallScript(qvx_Script_path_find, {x1, y1, x2, y2}).AsReal());
}

bool ActorMotion::LineBlocked(Real x1, Real y1, Real x2, Real y2, Real low, Real high)
{
    return CallScript(qvx_Script_world_collision_line, {x1, y1, x2, y2, low, high}).IsTrue();
}

void ActorMotion::FaceDirection()
{
    const Value old = Get(B::image_xscale);
    const Real difference = CallScript(qvx_Script_angleDifference, {Get(B::direction), 270}).AsReal();
    const double side = difference.d > 0 ? 1 : difference.d < 0 ? -1 : 0;
    if (side == 0)
        Set(B::image_xscale, old);
    else
        Set(B::image_xscale, side);
}

bool ActorMotion::RandomRunGoal()
{
    Set(B::direction, Call(F::irandom, {359}));
    const Real direction = GetReal(B::direction);
    const Value walkx = Call(F::round, {X() + LengthdirX(64, direction)});
    const Value walky = Call(F::round, {Y() + LengthdirY(64, direction)});
    Self(I::walkx) = walkx;
    Self(I::walky) = walky;
    const Real cell = Call(F::ds_grid_get, {Global(G::DUNGEON), Div(walkx.AsReal(), 32), Div(walky.AsReal(), 32)})
                          .AsReal();
    return cell >= 0 && cell < 10;
}

} // namespace qvx_units
