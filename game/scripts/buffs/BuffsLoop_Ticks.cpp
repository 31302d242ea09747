// The periodic effects of damage and healing over time: heal over time,
// bleeding, the chills and the poisons (of which the Flesh Rot curse
// spreads to the carrier's allies).
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/BuffGrid.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/buffs/BuffsTick.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/particles/Particles.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kBuffsLoopHealColour = 0x40FFB9;
constexpr int kBuffsLoopFleshRot = 2052;
constexpr double kBuffsLoopSpreadRadius = 45;

} // namespace

namespace qvx_units {

using namespace qvx;

struct BuffsLoopTick : Script {
    BuffsLoopTick(const BuffTick& t) : Script(t.carrier, t.other, 0, nullptr), tick(t) {}

    const BuffTick& tick;

    Value Cell(int row) { return Call(F::ds_grid_get, {Self(I::buff), tick.column, row}); }
    void Damage(double crit, double element) { CallScript(qvx_Script_actorDamage, {tick.amount, crit, element, 0}); }
    // One particle a little to the side of the carrier and up to 24 pixels
    // above its feet.
    void ParticleNear(G::GlobalSlot type)
    {
        const Value px = Get(B::x) + Call(F::irandom_range, {-4, 4});
        const Value py = Get(B::y) - Call(F::irandom, {24});
        Call(F::part_particles_create, {Global(G::ps_spell), px, py, Global(type), 1});
    }

    void Heal()
    {
        const Value heal = Self(I::maxhp).Get() * Real(tick.amount);
        CallScript(qvx_Script_actorHeal, {Get(B::id), heal});
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_proc_heal, 70});
        Call(F::part_particles_create_colour,
             {Global(G::ps_spell), Get(B::x), Get(B::y), Global(G::p_blessing), kBuffsLoopHealColour, 1});
    }

    void Bleed()
    {
        Call(F::part_particles_create, {Global(G::ps_spell), Get(B::x), Get(B::y), Global(G::p_bleed), 1});
        Damage(20, 99);
        CallScript(qvx_Script_part_decal_create_blood, {Get(B::x), Get(B::y), Global(G::p_blood_ground), 1});
    }

    // "Chilled" itself only shows; Frostbite and Lingering Frost also hurt.
    void Chill()
    {
        ParticleNear(G::p_chill);
        if (Cell(buffgrid::kRowId).AsReal() == 2001) return;
        Damage(10, 2);
    }

    void Poison()
    {
        ParticleNear(G::p_psn);
        Damage(0, 4);
        if (Cell(buffgrid::kRowId).AsReal() != kBuffsLoopFleshRot) return;
        if (Call(F::irandom, {99}).AsReal() > 49) return;
        const Value carrier = Get(B::id);
        const Value carrierX = Get(B::x);
        const Value carrierY = Get(B::y);
        const int column = tick.column;
        QVX_WITH(ToInt(Self(I::friend_).AsReal()))
        {
            const Real d = Call(F::point_distance, {Get(B::x), Get(B::y), carrierX, carrierY}).AsReal();
            if (!(d < kBuffsLoopSpreadRadius)) continue;
            if (!CallScript(qvx_Script_isActor, {Get(B::id)}).IsTrue()) continue;
            if (Get(B::id) == carrier) continue;
            if (!CallScript(qvx_Script_hasLOS).IsTrue()) continue;
            if (CallScript(qvx_Script_hasBuff, {kBuffsLoopFleshRot}).IsTrue()) continue;
            const Value grid = Other(I::buff);
            CallScript(qvx_Script_buffApply,
                       {kBuffsLoopFleshRot, Call(F::ds_grid_get, {grid, column, buffgrid::kRowSource}),
                        Call(F::ds_grid_get, {grid, column, buffgrid::kRowTime}),
                        Call(F::ds_grid_get, {grid, column, buffgrid::kRowValue}), 0, 1, 1, 15});
        }
    }
};

} // namespace qvx_units

void qvx::BuffTick_Heal(const BuffTick& t) { qvx_units::BuffsLoopTick(t).Heal(); }
void qvx::BuffTick_Bleed(const BuffTick& t) { qvx_units::BuffsLoopTick(t).Bleed(); }
void qvx::BuffTick_Chill(const BuffTick& t) { qvx_units::BuffsLoopTick(t).Chill(); }
void qvx::BuffTick_Poison(const BuffTick& t) { qvx_units::BuffsLoopTick(t).Poison(); }
