// The periodic effects that leave ground hazards behind the carrier: the
// burning pits of the Blaze trail and the poison puddles of Plague Lord and
// of the Sludge Threads enchant. Each hazard is set up once and then acts by
// its own events; the tick keeps nothing.
#include "game/scripts/buffs/BuffTickAura.h"
#include "game_ids.h"

namespace {

constexpr double kBuffTickAuraSludgeGreen = 3323308;    // 0xBBGGRR
constexpr double kBuffTickAuraPuddleSteps = 180;
constexpr double kBuffTickAuraPuddleRange = 36;

} // namespace

namespace qvx_units {

using namespace qvx;

struct BuffTickAuraTrails : BuffTickAuraUnit {
    using BuffTickAuraUnit::BuffTickAuraUnit;

    // The settings every poison puddle shares after its owner and damage:
    // four hits a second over three seconds in a 36-pixel reach, no on-hit
    // effects; its user event splits the damage, and only then the tint.
    void PuddleRest()
    {
        Self(I::element) = 4;
        Self(I::procs_per_second) = 4;
        Self(I::crit) = OwnerCritChance();
        Set(B::alarm, kBuffTickAuraPuddleSteps, 0);
        Self(I::range) = kBuffTickAuraPuddleRange;
        Self(I::trig) = 0;
        EventUser(0);
        Self(I::col) = Call(F::merge_colour, {kBuffTickAuraSludgeGreen, 0, 0.2});
    }

    // A puddle on every tick, moving or not, worth a third of the carrier's
    // Plague Lord output.
    void PlagueLord()
    {
        DropHazard(ids::object::obj_sludge, [&] {
            HazardOwner();
            Self(I::dmg) = CallScript(qvx_Script_spellCalculateOutput, {633, GetOf(other, B::id), 1, -4, 4}) / 3;
            PuddleRest();
        });
    }

    // A puddle worth three times the buff's value, only when the carrier
    // moved this step.
    void SludgeTrail()
    {
        if (!CarrierMoved()) return;
        DropHazard(ids::object::obj_sludge, [&] {
            HazardOwner();
            Self(I::dmg) = tick.value * 3;
            PuddleRest();
        });
    }

    // A burning pit with the carrier's Blaze output, lasting the Blaze
    // duration, only when the carrier moved this step.
    void FireTrail()
    {
        if (!CarrierMoved()) return;
        const Value output = CallScript(qvx_Script_spellCalculateOutput, {263, Get(B::id), 1, -4, 1});
        const Value duration = CallScript(qvx_Script_skillGetDuration, {263, tick.value, Caster()});
        DropHazard(ids::object::obj_fire_pit, [&] {
            HazardOwner();
            Self(I::trig) = 1;
            Self(I::dmg) = duration / 60 * output;
            Self(I::element) = 1;
            Self(I::procs_per_second) = 4;
            Self(I::crit) = OwnerCritChance();
            Set(B::alarm, duration, 0);
            Self(I::range) = 18;
            Self(I::mypart) = Global(G::p_burn_ground_small).Get();
            EventUser(0);
        });
    }
};

} // namespace qvx_units

using BuffTickAuraTrailsUnit = qvx_units::BuffTickAuraTrails;

void qvx::BuffTick_PlagueLord(const BuffTick& t) { BuffTickAuraTrailsUnit(t).PlagueLord(); }
void qvx::BuffTick_FireTrail(const BuffTick& t) { BuffTickAuraTrailsUnit(t).FireTrail(); }
void qvx::BuffTick_SludgeTrail(const BuffTick& t) { BuffTickAuraTrailsUnit(t).SludgeTrail(); }
