// The periodic effects that act on the carrier itself or cast on its
// behalf: Leaf Wind's heal, the ground freezes, the Scout set's stealth
// cycle, and the set bonuses Periodic Taunt and Ritual Masochism.
#include "game/scripts/buffs/BuffTickAura.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/skills/SkillsCast.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(passiveMasochismTrigger);

namespace {

constexpr double kBuffTickAuraLeafGreen = 65280;        // 0xBBGGRR
constexpr double kBuffTickAuraBlessingGreen = 4259769;
constexpr double kBuffTickAuraInvisible = 2;
constexpr double kBuffTickAuraScouting = 3031;
constexpr double kBuffTickAuraScoutingSteps = 300;
constexpr double kBuffTickAuraRitualType = 25;
constexpr int kBuffTickAuraSlots = 6;

} // namespace

namespace qvx_units {

using namespace qvx;

struct BuffTickAuraSelf : BuffTickAuraUnit {
    using BuffTickAuraUnit::BuffTickAuraUnit;

    // Heals the share of maximum health the tick amount gives, always with
    // both sounds and both particles.
    void LeafWind()
    {
        const Value heal = Self(I::maxhp).Get() * Real(tick.amount);
        CallScript(qvx_Script_actorHeal, {Get(B::id), heal});
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_proc_heal, 70});
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_hit_wind, 70});
        Call(F::part_particles_create_colour,
             {Global(G::ps_spell), Get(B::x), Get(B::y), Global(G::p_leafwind), kBuffTickAuraLeafGreen, 1});
        Call(F::part_particles_create_colour,
             {Global(G::ps_spell), Get(B::x), Get(B::y), Global(G::p_blessing), kBuffTickAuraBlessingGreen, 1});
    }

    // Holds the carrier slowed by the full amount for exactly the time the
    // freeze has left; nothing once that time has run out.
    void GroundFreeze()
    {
        const Value left = Call(F::ds_grid_get, {Self(I::buff), tick.column, buffgrid::kRowTime});
        if (left.AsReal() > Real(0)) CallScript(qvx_Script_actorSlow, {1, left});
    }

    // Starts the countdown to invisibility unless it runs or the carrier is
    // invisible already.
    void ScoutSet()
    {
        if (CallScript(qvx_Script_hasBuff, {kBuffTickAuraScouting}).IsTrue()) return;
        if (CallScript(qvx_Script_hasBuff, {kBuffTickAuraInvisible}).IsTrue()) return;
        CallScript(qvx_Script_buffApply, {kBuffTickAuraScouting, 0, kBuffTickAuraScoutingSteps, 1, 0, 0, 1,
                                          kBuffTickAuraScoutingSteps});
    }

    // The countdown's one tick: invisible for good, until something removes it.
    void Scouting() { CallScript(qvx_Script_buffApply, {kBuffTickAuraInvisible, 0, -99, 1, 1, 0, 1, 0}); }

    // Taunt cast at level 10 around the carrier, on its behalf, at the
    // enemies.
    void Taunt()
    {
        CallScript(qvx_Script_spellCreateOther, {Get(B::x), Get(B::y), ids::object::spell_provoke, 10, Get(B::id),
                                                 ids::object::enemy, ids::object::enemy, 0, 1});
    }

    // A Masochism stack when any action slot holds a Ritual skill; every
    // slot is read.
    void Masochism()
    {
        const Value player = Caster();
        const int64_t row = ToInt(player.AsReal());
        bool found = false;
        for (int slot = 0; slot < kBuffTickAuraSlots; ++slot) {
            const Value skill = Global(G::playerspells).At(row, slot);
            if (CallScript(qvx_Script_skillGetType, {skill}).AsReal() == Real(kBuffTickAuraRitualType)) found = true;
        }
        if (found) CallScript(qvx_Script_passiveMasochismTrigger, {player});
    }
};

} // namespace qvx_units

using BuffTickAuraSelfUnit = qvx_units::BuffTickAuraSelf;

void qvx::BuffTick_LeafWind(const BuffTick& t) { BuffTickAuraSelfUnit(t).LeafWind(); }
void qvx::BuffTick_GroundFreeze(const BuffTick& t) { BuffTickAuraSelfUnit(t).GroundFreeze(); }
void qvx::BuffTick_ScoutSet(const BuffTick& t) { BuffTickAuraSelfUnit(t).ScoutSet(); }
void qvx::BuffTick_Scouting(const BuffTick& t) { BuffTickAuraSelfUnit(t).Scouting(); }
void qvx::BuffTick_Taunt(const BuffTick& t) { BuffTickAuraSelfUnit(t).Taunt(); }
void qvx::BuffTick_Masochism(const BuffTick& t) { BuffTickAuraSelfUnit(t).Masochism(); }
