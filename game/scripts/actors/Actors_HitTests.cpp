// The area attacks of skills: every actor of the attacked side (and every
// breakable) within a distance, inside the caller's hit box or in a square
// around the caller is damaged and, when asked, knocked back; the nearest
// visible target of a side; and whether a point lies in a cone.
#include <cmath>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/actors/Actors_Internal.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using namespace qvx;

using actors::kNoone;

enum class EArea { Distance, HitBox, Square };

} // namespace

namespace qvx_units {

using namespace qvx;

struct HitPass : Script {
    using Script::Script;

    // One pass over every actor, the candidate as self and the caller as
    // other: side (a descendant of `side`, or a breakable), area, sight
    // (walls between the candidate and the caller), then the damage and the
    // knockback. True when actorDamage was called at least once.
    bool Pass(EArea area, const Value& side, const Value& damage, const Value& size, const Value& sight,
              const Value& knock, const Value& crit, const Value& element, const Value& direct)
    {
        bool hit = false;
        QVX_WITH(ids::object::actor)
        {
            const Value object = Get(B::object_index);
            if (!Call(F::object_is_ancestor, {object, side}).IsTrue() &&
                !Call(F::object_is_ancestor, {object, ids::object::BREAKABLE}).IsTrue())
                continue;
            if (!InArea(area, size)) continue;
            if (sight.IsTrue() &&
                CallScript(qvx_Script_world_collision_line,
                           {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y), -1, 10})
                    .IsTrue())
                continue;
            CallScript(qvx_Script_actorDamage, {damage, crit, element, direct});
            hit = true;
            if (knock.AsReal() > 0.5) {
                const Value dir =
                    Call(F::point_direction, {GetOf(other, B::x), GetOf(other, B::y), Get(B::x), Get(B::y)});
                CallScript(qvx_Script_actorKnockback, {knock, dir, 0});
            }
        }
        return hit;
    }

private:
    bool InArea(EArea area, const Value& size)
    {
        switch (area) {
        case EArea::Distance:
            // A range that is no number is never reached.
            return size.IsReal() &&
                   Call(F::point_distance, {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y)}).AsReal() <
                       size.AsReal();
        case EArea::HitBox:
            return CallScript(qvx_Script_collision_hitbox).IsTrue();
        case EArea::Square:
            return CallScript(qvx_Script_collision_hitbox_radial,
                              {GetOf(other, B::x), GetOf(other, B::y), Get(B::id), size})
                .IsTrue();
        }
        return false;
    }
};

} // namespace qvx_units

// (side, damage, range, sight, knockback, critical chance, element): every
// target closer than the range, as a direct hit.
QVX_SCRIPT_ON(HitPass, targetHit)
{
    Pass(EArea::Distance, Arg(0), Arg(1), Arg(2), Arg(3), Arg(4), Arg(5), Arg(6), 1);
    return 0;
}

// (side, damage, sight, knockback, critical chance, element, direct hit):
// every target whose hit box meets the caller's; 1 when one was hit.
QVX_SCRIPT_ON(HitPass, targetHitBox)
{
    return Pass(EArea::HitBox, Arg(0), Arg(1), Value(), Arg(2), Arg(3), Arg(4), Arg(5), Arg(6)) ? 1 : 0;
}

// (side, damage, sight, knockback, critical chance, element, direct hit,
// radius): every target whose hit box reaches into the square of half side
// radius around the caller, then the breakables within the radius.
QVX_SCRIPT_ON(HitPass, targetHitRadial)
{
    Pass(EArea::Square, Arg(0), Arg(1), Arg(7), Arg(2), Arg(3), Arg(4), Arg(5), Arg(6));
    CallScript(qvx_Script_breakablesBreak, {Arg(7)});
    return 0;
}

// (side, filter): with the filter, the targetable actor of the side nearest
// to the caller (below 9999 pixels) that the caller can see; without it the
// nearest instance of the side whatever it is. noone when there is none.
QVX_SCRIPT(targetGetNearest)
{
    if (!(ArgReal(1) > 0.5)) return Call(F::instance_nearest, {Get(B::x), Get(B::y), Arg(0)});
    Real best = 9999;
    Value found = kNoone;
    QVX_WITH(ToInt(Trunc(ArgReal(0))))
    {
        const Real d =
            Call(F::point_distance, {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y)}).AsReal();
        if (!CallScript(qvx_Script_actorTargetable, {Get(B::id)}).IsTrue()) continue;
        if (!(d < best)) continue;
        if (CallScript(qvx_Script_world_collision_line,
                       {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y), -1, 10})
                .IsTrue())
            continue;
        best = d;
        found = Get(B::id);
    }
    return found;
}

// (range, direction, cone angle, origin x, origin y, point x, point y): 1
// when the point lies closer than the range and at most half the cone angle
// to either side of the direction.
QVX_SCRIPT(target_in_cone)
{
    const Value range = Arg(0);
    const Real d = Call(F::point_distance, {Arg(3), Arg(4), Arg(5), Arg(6)}).AsReal();
    if (!range.IsReal() || !(d < range.AsReal())) return 0;
    const Value a = Call(F::point_direction, {Arg(3), Arg(4), Arg(5), Arg(6)});
    const Real diff = std::fabs(Call(F::angle_difference, {Arg(1), a}).AsReal().d);
    return diff <= ArgReal(2) * 0.5 ? 1 : 0;
}
