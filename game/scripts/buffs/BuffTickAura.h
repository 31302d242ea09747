// What the periodic effects of the auras, pulses and trails share: a unit
// that runs as the buff's carrier, the sweep over the carrier's foes inside
// a radius, the tests a swept foe passes, and the set-up of a ground hazard
// dropped where the carrier walks.
#pragma once

#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/BuffGrid.h"
#include "game/scripts/buffs/BuffsTick.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"

namespace qvx_units {

struct BuffTickAuraUnit : qvx::Script {
    explicit BuffTickAuraUnit(const qvx::BuffTick& t) : Script(t.carrier, t.other, 0, nullptr), tick(t) {}

    const qvx::BuffTick& tick;

    // The carrier's player number (-1 for an actor that is no player).
    qvx::Value Caster() { return Self(qvx::I::ID).Get(); }

    // A skill's range in meters, as pixels (18 to a meter).
    qvx::Real RangePixels(qvx::Args args) { return CallScript(qvx_Script_skillGetRange, args).AsReal() * qvx::Real(18); }

    // Every instance of the carrier's foe side (the swept one current, the
    // carrier other) nearer to the carrier than the radius, by the language's
    // less-than: one exactly on the radius is passed over.
    template <class Body>
    void ForFoesWithin(qvx::Real radius, Body body)
    {
        QVX_WITH(qvx::ToInt(Self(qvx::I::foe).AsReal()))
        {
            const qvx::Real d = Call(qvx::F::point_distance, {Get(qvx::B::x), Get(qvx::B::y), GetOf(other, qvx::B::x),
                                                              GetOf(other, qvx::B::y)})
                                    .AsReal();
            if (d < radius) body();
        }
    }

    // Inside a sweep: the swept instance's state and sight of the carrier.
    bool SweptIsDead() { return Self(qvx::I::death).AsReal() > qvx::Real(0.5); }
    bool SweptSeesCarrier() { return CallScript(qvx_Script_hasLOS).IsTrue(); }
    bool WallToCarrier()
    {
        return CallScript(qvx_Script_world_collision_line,
                          {Get(qvx::B::x), Get(qvx::B::y), GetOf(other, qvx::B::x), GetOf(other, qvx::B::y), -1, 10})
            .IsTrue();
    }
    // The direction from the carrier to the swept instance.
    qvx::Value AwayFromCarrier()
    {
        return Call(qvx::F::point_direction,
                    {GetOf(other, qvx::B::x), GetOf(other, qvx::B::y), Get(qvx::B::x), Get(qvx::B::y)});
    }

    // Particles of a spell type at the current instance.
    void Burst(qvx::G::GlobalSlot type, int count)
    {
        Call(qvx::F::part_particles_create,
             {Global(qvx::G::ps_spell), Get(qvx::B::x), Get(qvx::B::y), Global(type), count});
    }

    // Ends the ticking buff: its time left becomes 0, and the buff
    // processing removes it at the end of this same column.
    void EndOwnBuff()
    {
        Call(qvx::F::ds_grid_set, {Self(qvx::I::buff), tick.column, buffgrid::kRowTime, 0});
    }

    // True when the carrier's position differs from the one it had at the
    // start of the step (x first; y only when x is the same).
    bool CarrierMoved()
    {
        if (Get(qvx::B::x) != Get(qvx::B::xprevious)) return true;
        return Get(qvx::B::y) != Get(qvx::B::yprevious);
    }

    // Creates a hazard object at the carrier and runs its set-up once on it,
    // the hazard current and the carrier other.
    template <class SetUp>
    void DropHazard(int32_t object, SetUp setUp)
    {
        const qvx::Value hazard = Call(qvx::F::instance_create, {Get(qvx::B::x), Get(qvx::B::y), object});
        QVX_WITH(qvx::ToInt(hazard.AsReal())) setUp();
    }

    // Inside a hazard's set-up: the owner side and owner, then the owner's
    // Critical Hit Chance read through the owner just set.
    void HazardOwner()
    {
        Self(qvx::I::tar) = Other(qvx::I::foe).Get();
        Self(qvx::I::papi) = GetOf(other, qvx::B::id);
    }
    qvx::Value OwnerCritChance()
    {
        const qvx::Value player = Get(qvx::ToInt(Self(qvx::I::papi).AsReal()), qvx::I::ID);
        return CallScript(qvx_Script_statGet, {player, 25});
    }
};

} // namespace qvx_units
