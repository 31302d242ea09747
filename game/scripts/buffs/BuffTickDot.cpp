// Damage over time and the other debuff ticks that act on their carrier
// alone: Plagued, Paralyzed's sparks, Infection, Lingering Holy Damage, the
// Curse of Doom and Hand of Death damage, Lightning Burns and Leeching
// Vines; the delayed detonation; the stacking Curse of Doom; and the Pelted
// and Bone Chill strikes of their source player's passives.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/BuffGrid.h"
#include "game/scripts/buffs/BuffTickDot.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/passives/Passives.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/world/World.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(skillGetValue);

namespace {

// Elements of actorDamage.
constexpr double kBuffTickDotNoElement = -4;
constexpr double kBuffTickDotFire = 1;
constexpr double kBuffTickDotFrost = 2;
constexpr double kBuffTickDotLightning = 3;
constexpr double kBuffTickDotPoison = 4;
constexpr double kBuffTickDotHoly = 5;
constexpr double kBuffTickDotShadow = 6;

// The delayed detonation reaches every `enemy` closer than this.
constexpr double kBuffTickDotFuseReach = 32;
constexpr int kBuffTickDotCurseSkill = 659;    // "Curse of Doom"
constexpr int kBuffTickDotColdDeathPower = 1381;

} // namespace

namespace qvx_units {

using namespace qvx;

Value BuffTickDotUnit::Cell(int row) { return Call(F::ds_grid_get, {Self(I::buff), tick.column, row}); }

void BuffTickDotUnit::Damage(const Value& amount, double crit, double element)
{
    CallScript(qvx_Script_actorDamage, {amount, crit, element, 0});
}

void BuffTickDotUnit::Spark(G::GlobalSlot type)
{
    const Value px = Get(B::x) + Call(F::irandom_range, {-4, 4});
    const Value py = Get(B::y) - Call(F::irandom, {24});
    Call(F::part_particles_create, {Global(G::ps_spell), px, py, Global(type), 1});
}

bool BuffTickDotUnit::HasBuff(double id) { return CallScript(qvx_Script_hasBuff, {id}).IsTrue(); }

struct BuffTickDotPlain : BuffTickDotUnit {
    using BuffTickDotUnit::BuffTickDotUnit;

    // Unless the carrier is being knocked back, every `enemy` near it takes
    // the whole value as Fire damage from it; then the buff ends and the
    // carrier explodes. No wall shields from the burst.
    void Fuse()
    {
        if (Self(I::knockback).AsReal() > 0.5) return;
        const Value value = tick.value;
        QVX_WITH(ids::object::enemy)
        {
            const Real d = Call(F::point_distance, {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y)})
                               .AsReal();
            if (d < Real(kBuffTickDotFuseReach)) CallScript(qvx_Script_actorDamage, {value, 5, kBuffTickDotFire, 0});
        }
        CallScript(qvx_Script_buffRemove, {Cell(buffgrid::kRowId)});
        CallScript(qvx_Script_explosionCreate, {Get(B::x), Get(B::y), 6, 32, 6, 1, 1, 1, ids::sound::snd_explosion});
    }

    // The carrier loses the tick amount; its source, while it exists, gains
    // it, whatever the carrier really lost.
    void LeechingVines()
    {
        const Value source = Cell(buffgrid::kRowSource);
        const Value amount = tick.amount;
        Damage(amount, 0, kBuffTickDotNoElement);
        if (!Call(F::instance_exists, {source}).IsTrue()) return;
        QVX_WITH(ToInt(source.AsReal())) CallScript(qvx_Script_actorHeal, {source, amount});
    }

    void Shock()
    {
        Damage(tick.amount, 5, kBuffTickDotLightning);
        Call(F::part_particles_create, {Global(G::ps_spell), Get(B::x), Get(B::y), Global(G::p_lightning), 2});
    }

    // One more stack and one more step of the damage-taken increase each
    // tick, up to the cap of the source player's curse.
    void Gather()
    {
        const Value source = Cell(buffgrid::kRowSource);
        const Value level = CallScript(qvx_Script_skillGetLevel, {source, kBuffTickDotCurseSkill});
        const Value effect = CallScript(qvx_Script_skillGetEffect, {kBuffTickDotCurseSkill, level, source});
        const Value cap = CallScript(qvx_Script_skillGetValue, {kBuffTickDotCurseSkill, level, 0, source});
        const Value stacks = Cell(buffgrid::kRowStacks);
        // Values of different kinds are never below one another.
        if (!stacks.IsReal() || !cap.IsReal() || !(stacks.AsReal() < cap.AsReal())) return;
        const Value grid = Self(I::buff);
        Call(F::ds_grid_set_post, {grid, tick.column, buffgrid::kRowStacks, stacks + 1});
        Call(F::ds_grid_set, {grid, tick.column, buffgrid::kRowValue, Cell(buffgrid::kRowValue) + effect});
    }

    void HailStrike()
    {
        CallScript(qvx_Script_passiveHailTrigger, {Cell(buffgrid::kRowSource), Get(B::id)});
    }

    void ColdDeath()
    {
        const Value source = Cell(buffgrid::kRowSource);
        if (!CallScript(qvx_Script_playerHasPower, {source, kBuffTickDotColdDeathPower}).IsTrue()) return;
        CallScript(qvx_Script_passiveColdDeathTrigger,
                   {source, CallScript(qvx_Script_playerGetInstance, {source}), Get(B::id)});
    }
};

} // namespace qvx_units

using qvx_units::BuffTickDotPlain;

void qvx::BuffTick_Plagued(const BuffTick& t)
{
    BuffTickDotPlain u(t);
    u.Spark(G::p_plague1);
    u.Damage(t.amount, 5, kBuffTickDotShadow);
}

void qvx::BuffTick_Fuse(const BuffTick& t) { BuffTickDotPlain(t).Fuse(); }

void qvx::BuffTick_Spark(const BuffTick& t) { BuffTickDotPlain(t).Spark(G::p_lightning); }

void qvx::BuffTick_Infection(const BuffTick& t)
{
    BuffTickDotPlain u(t);
    u.Spark(G::p_infection);
    u.Damage(t.amount, 0, kBuffTickDotPoison);
}

void qvx::BuffTick_HolyBurn(const BuffTick& t) { BuffTickDotPlain(t).Damage(t.amount, 0, kBuffTickDotHoly); }

void qvx::BuffTick_FrostBurn(const BuffTick& t) { BuffTickDotPlain(t).Damage(t.amount, 5, kBuffTickDotFrost); }

void qvx::BuffTick_ShadowBurn(const BuffTick& t) { BuffTickDotPlain(t).Damage(t.amount, 5, kBuffTickDotShadow); }

void qvx::BuffTick_LeechingVines(const BuffTick& t) { BuffTickDotPlain(t).LeechingVines(); }

void qvx::BuffTick_Shock(const BuffTick& t) { BuffTickDotPlain(t).Shock(); }

// Pelted: the source player's Hail strikes the carrier.
void qvx::BuffTick_Hail(const BuffTick& t) { BuffTickDotPlain(t).HailStrike(); }

void qvx::BuffTick_Gather(const BuffTick& t) { BuffTickDotPlain(t).Gather(); }

// Bone Chill: Cold Death strikes again while the source player holds the
// set bonus that asks for it.
void qvx::BuffTick_ColdDeath(const BuffTick& t) { BuffTickDotPlain(t).ColdDeath(); }
