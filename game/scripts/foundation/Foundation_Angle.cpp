// Angle, range and placement scripts that many others call: the signed
// difference of two angles, wrapping a number into a range, the sign of a
// number as 1 or -1, whether the calling instance stands inside the view,
// and whether another instance stands too close to a point. None of them
// writes anything.
#include <cmath>

#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

namespace {

// One wrapping loop: while value lies beyond the range on its side, step it
// by one period. A loop that cannot make progress (a period of 0 or less, or
// one too small to change the value, as for an infinite value) stops at once
// instead of running for ever: the value is returned as it is.
qvx::Real Angle_WrapDown(qvx::Real value, qvx::Real hi, qvx::Real period)
{
    if (!(period > 0)) return value;
    while (value > hi) {
        const qvx::Real next = value - period;
        if (next.d == value.d) break;
        value = next;
    }
    return value;
}

qvx::Real Angle_WrapUp(qvx::Real value, qvx::Real lo, qvx::Real period)
{
    if (!(period > 0)) return value;
    while (value < lo) {
        const qvx::Real next = value + period;
        if (next.d == value.d) break;
        value = next;
    }
    return value;
}

} // namespace

// a - b brought into [-180, 180): a difference of exactly 180 gives -180 in
// either order.
QVX_SCRIPT(angleDifference)
{
    const Real d = ArgReal(0) - ArgReal(1);
    return std::fmod(std::fmod(d.d, 360.0) + 540.0, 360.0) - 180.0;
}

// value wrapped into [lo, hi] with the period hi - lo + 1. The two loops run
// one after the other, so a value that is not a whole number of periods away
// can come back outside the range (4.5 in [0, 4] stays 4.5).
QVX_SCRIPT(loop_val)
{
    const Real lo = ArgReal(1);
    const Real hi = ArgReal(2);
    Real value = ArgReal(0);
    value = Angle_WrapDown(value, hi, hi - lo + 1);
    value = Angle_WrapUp(value, lo, hi - lo + 1);
    return value;
}

// loop_val for ranges whose members are `step` apart: the period is
// hi - lo + step.
QVX_SCRIPT(loop_val_frac)
{
    const Real lo = ArgReal(1);
    const Real hi = ArgReal(2);
    const Real step = ArgReal(3);
    Real value = ArgReal(0);
    value = Angle_WrapDown(value, hi, (hi + step) - lo);
    value = Angle_WrapUp(value, lo, hi - (lo - step));
    return value;
}

// 1 for a value of 0 or more (negative values within epsilon of 0 too), else -1.
QVX_SCRIPT(pole)
{
    return ArgReal(0) >= 0 ? 1 : -1;
}

// 1 when the calling instance stands inside view 0 (its edges count as inside).
QVX_SCRIPT(insideView)
{
    const Real x = GetReal(B::x);
    const Real y = GetReal(B::y);
    const Real xview = GetReal(B::view_xview, 0);
    const Real yview = GetReal(B::view_yview, 0);
    const Real wview = GetReal(B::view_wview, 0);
    const Real hview = GetReal(B::view_hview, 0);
    if (x > xview + wview || x < xview || y < yview || y > yview + hview) return 0;
    return 1;
}

// 1 when an instance of the target other than the caller stands closer than
// `distance` to (px, py); every instance is looked at.
QVX_SCRIPT(instance_too_close)
{
    Real result = 0;
    const Real me = GetReal(B::id);
    const Real distance = ArgReal(3);
    QVX_WITH(ToInt(ArgReal(0)))
    {
        if (GetReal(B::id) != me &&
            Call(F::point_distance, {Get(B::x), Get(B::y), Arg(1), Arg(2)}).AsReal() < distance)
            result = 1;
    }
    return result;
}
