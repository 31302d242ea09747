// The emission scripts every effect uses to put particles on screen: rings,
// tuned bursts, projectile trails, damage circles and capped ground decals.
// Most write the settings the emission needs into the shared type first;
// what they write stays in the type for every later emission.
#include "game/scripts/particles/Particles.h"
#include "game/support/Support_Script.h"

namespace {

// A ring's particles start this far from its centre; a trail particle sits
// this far above its instance.
constexpr double kPartFxEmitRadius = 8;
constexpr double kPartFxTrailLift = 8;

} // namespace

namespace qvx_units {

using namespace qvx;

// The shared steps of the emission scripts, with their arguments in reach.
struct PartFxEmit : Script {
    using Script::Script;

    // A ring (S, T, x, y, count, orient, speed, life[, colour]): the particles
    // stand evenly on a circle around the point, the first to the right, each
    // flying straight outwards and slowing evenly to rest at the end of its
    // life. The count is taken whole; the angle step uses it as passed.
    void Ring(bool coloured)
    {
        const Value system = Arg(0), type = Arg(1);
        const Real x = ArgReal(2), y = ArgReal(3), n = ArgReal(4), v = ArgReal(6), life = ArgReal(7);
        const bool orient = ArgReal(5) > 0.5;
        Call(F::part_type_life, {type, life, life});
        Call(F::part_type_speed, {type, v, v, -(v.d / life.d), 0});
        const double count = Trunc(n).d;
        double a = 0;
        for (double i = 0; i < count; ++i) {
            if (orient) Call(F::part_type_orientation, {type, a, a, 0, 0, 0});
            Call(F::part_type_direction, {type, a, a, 0, 0});
            const Value px = x + Call(F::lengthdir_x, {kPartFxEmitRadius, a});
            const Value py = y + Call(F::lengthdir_y, {kPartFxEmitRadius, a});
            if (coloured)
                Call(F::part_particles_create_colour, {system, px, py, type, Arg(8), 1});
            else
                Call(F::part_particles_create, {system, px, py, type, 1});
            a += 360 / n.d;
        }
    }

    // The type settings of a tuned emission: the angle, direction, speed (with
    // its increment) and life ranges, from the argument positions given.
    void Tune(const Value& type, int speedAt, int directionAt, int angleAt, int lifeAt)
    {
        Call(F::part_type_orientation, {type, Arg(angleAt), Arg(angleAt + 1), 0, 0, 0});
        Call(F::part_type_direction, {type, Arg(directionAt), Arg(directionAt + 1), 0, 0});
        Call(F::part_type_speed, {type, Arg(speedAt), Arg(speedAt + 1), Arg(speedAt + 2), 0});
        Call(F::part_type_life, {type, Arg(lifeAt), Arg(lifeAt + 1)});
    }

    // The settings of part_create_adjusted(_colour): speed, direction, angle,
    // life and scale.
    void Adjust()
    {
        const Value type = Arg(1);
        Tune(type, 4, 7, 9, 11);
        Call(F::part_type_scale, {type, Arg(13), Arg(14)});
    }

    // A ground decal unless the ground layer holds the cap already.
    void Decal()
    {
        const Real count = Call(F::part_particles_count, {Global(G::ps_deep)}).AsReal();
        if (count < Global(G::max_decals).AsReal())
            Call(F::part_particles_create, {Global(G::ps_deep), Arg(0), Arg(1), Arg(2), Arg(3)});
    }
};

} // namespace qvx_units

QVX_SCRIPT_NO_VALUE_ON(PartFxEmit, part_create_nova)
{
    Ring(false);
}

QVX_SCRIPT_NO_VALUE_ON(PartFxEmit, part_create_nova_colour)
{
    Ring(true);
}

QVX_SCRIPT_NO_VALUE_ON(PartFxEmit, part_create_adjusted)
{
    Adjust();
    Call(F::part_particles_create, {Arg(0), Arg(2), Arg(3), Arg(1), Arg(15)});
}

// Always exactly one particle, in the colour.
QVX_SCRIPT_NO_VALUE_ON(PartFxEmit, part_create_adjusted_colour)
{
    Adjust();
    Call(F::part_particles_create_colour, {Arg(0), Arg(2), Arg(3), Arg(1), Arg(15), 1});
}

// One particle lying along the calling instance's motion, stretched by a
// tenth of the distance it moved this step: called every step, they join
// into a streak behind it.
QVX_SCRIPT_NO_VALUE(part_trail_create)
{
    const Value type = Arg(0);
    const Value d = Get(B::direction);
    Call(F::part_type_orientation, {type, d, d, 0, 0, 0});
    const Value moved = Call(F::point_distance, {Get(B::xprevious), Get(B::yprevious), Get(B::x), Get(B::y)});
    Call(F::part_type_scale, {type, moved.AsReal() / 10, 1});
    Call(F::part_particles_create_colour,
         {Global(G::ps_spell), Get(B::x), GetReal(B::y) - kPartFxTrailLift, type, Arg(1), 1});
}

// (x, y, type, number) on the ground layer, while it holds fewer particles
// than the decal cap; the cap is tested once, before any is made.
QVX_SCRIPT_NO_VALUE_ON(PartFxEmit, part_decal_create)
{
    Decal();
}

// As part_decal_create, only while blood effects are on.
QVX_SCRIPT_NO_VALUE_ON(PartFxEmit, part_decal_create_blood)
{
    if (Trunc(Global(G::bloodEffects).AsReal()) < 1) return;
    Decal();
}

// (x, y, smallest, largest, colour): one ring on the ground layer, its size
// in thirty-seconds of the type's full size; no cap.
QVX_SCRIPT_NO_VALUE(part_circle_create)
{
    const Value circle = Global(G::p_damage_circle);
    Call(F::part_type_size, {circle, ArgReal(2) / 32, ArgReal(3) / 32, 0, 0});
    Call(F::part_particles_create_colour, {Global(G::ps_deep), Arg(0), Arg(1), circle, Arg(4), 1});
}

// (S, emitter, T, speed min, max, increment, direction min, max, angle min,
// max, life min, max, number): a burst through the emitter.
QVX_SCRIPT_NO_VALUE_ON(PartFxEmit, partBurst)
{
    Tune(Arg(2), 3, 6, 8, 10);
    Call(F::part_emitter_burst, {Arg(0), Arg(1), Arg(2), Arg(12)});
}
