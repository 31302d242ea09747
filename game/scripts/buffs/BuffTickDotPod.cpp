// The Pods on a foe of the Warden: Poison damage on the carrier, raised
// when the carrier is fertilized; a chance to burst onto the carrier's
// allies around it; and, when the carrier also carries the Bloom tag, a
// chance to give the Warden's side health or mana back, with a chance of a
// pickup when the carrier carries the Gift of Gaia tag too.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/BuffGrid.h"
#include "game/scripts/buffs/BuffTickDot.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/skills/Skills.h"
#include "game_ids.h"

namespace {

constexpr double kBuffTickDotPodPoison = 4;
constexpr int kBuffTickDotPodFertilized = 2042;    // its value: a level of "Symbiosis"
constexpr int kBuffTickDotPodBloomTag = 2017;      // its value: a level of "Bloom"
constexpr int kBuffTickDotPodGiftTag = 2023;       // its value: a level of "Gift of Gaia"
constexpr int kBuffTickDotPodSymbiosis = 530;
constexpr int kBuffTickDotPodPods = 541;
constexpr int kBuffTickDotPodBloom = 119;
constexpr int kBuffTickDotPodGift = 543;
constexpr int kBuffTickDotPodEmbracePower = 1065;
constexpr int kBuffTickDotPodEmbrace = 220;    // "Forest Embrace"
constexpr double kBuffTickDotPodPixelsPerMetre = 18;

} // namespace

namespace qvx_units {

using namespace qvx;

struct BuffTickDotPods : BuffTickDotUnit {
    using BuffTickDotUnit::BuffTickDotUnit;

    // A chance in percent against a fresh draw of 0 to 99.
    bool Roll(const Value& chance) { return chance.AsReal() > Call(F::irandom, {99}).AsReal(); }

    void Run()
    {
        Real factor = 1;
        if (HasBuff(kBuffTickDotPodFertilized))
            factor = factor + CallScript(qvx_Script_skillGetEffect,
                                         {kBuffTickDotPodSymbiosis,
                                          CallScript(qvx_Script_valueBuff, {kBuffTickDotPodFertilized}), -1})
                                  .AsReal();
        const Value damage = Value(tick.amount) * factor;
        Damage(damage, 0, kBuffTickDotPodPoison);
        const Value source = Cell(buffgrid::kRowSource);
        if (Roll(CallScript(qvx_Script_skillGetProc, {kBuffTickDotPodPods, 1, source}))) Burst(damage);
        if (!HasBuff(kBuffTickDotPodBloomTag)) return;
        const Value level = CallScript(qvx_Script_valueBuff, {kBuffTickDotPodBloomTag});
        if (!Roll(CallScript(qvx_Script_skillGetProc, {kBuffTickDotPodBloom, level}))) return;
        const Value share = CallScript(qvx_Script_skillGetEffect, {kBuffTickDotPodBloom, level, -1});
        Bloom(share * Real(tick.amount) * factor);
        if (!HasBuff(kBuffTickDotPodGiftTag)) return;
        if (!Roll(CallScript(qvx_Script_skillGetProc,
                             {kBuffTickDotPodGift, CallScript(qvx_Script_valueBuff, {kBuffTickDotPodGiftTag})})))
            return;
        const bool mana = Call(F::irandom, {1}).AsReal() == 1;
        const Value dy = Call(F::irandom, {8});
        const Value dx = Call(F::irandom, {8});
        Call(F::instance_create, {Get(B::x) + dx, Get(B::y) + dy,
                                  mana ? ids::object::o_manadrop : ids::object::o_healthdrop});
    }

    // Spores at the carrier, and the same damage on every other actor of its
    // side in sight within the burst radius (asked for the carrier's own
    // number), the carrier being the attacker.
    void Burst(const Value& damage)
    {
        const Real radius =
            CallScript(qvx_Script_skillGetRange, {kBuffTickDotPodPods, 1, Self(I::ID)}).AsReal() *
            Real(kBuffTickDotPodPixelsPerMetre);
        Call(F::part_particles_create, {Global(G::ps_spell), Get(B::x), Get(B::y), Global(G::p_spore), 25});
        const Value carrier = Get(B::id);
        QVX_WITH(ToInt(Self(I::friend_).AsReal()))
        {
            const Real d = Call(F::point_distance, {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y)})
                               .AsReal();
            if (!(d < radius)) continue;
            if (!CallScript(qvx_Script_isActor, {Get(B::id)}).IsTrue()) continue;
            if (Get(B::id) == carrier) continue;
            if (!CallScript(qvx_Script_hasLOS).IsTrue()) continue;
            CallScript(qvx_Script_actorDamage, {damage, 0, kBuffTickDotPodPoison, 0});
        }
    }

    // Every instance of the carrier's foes, wherever it stands: health, or
    // for a player whichever of health and mana is the lower share (mana on
    // a tie), and "Forest Embrace" for a player with the power for it.
    void Bloom(const Value& heal)
    {
        QVX_WITH(ToInt(Self(I::foe).AsReal()))
        {
            const Value id = Get(B::id);
            if (GetReal(B::object_index) != ids::object::obj_player) {
                CallScript(qvx_Script_actorHeal, {id, heal});
                continue;
            }
            const Real health = (Self(I::hp).Get() / Self(I::maxhp).Get()).AsReal();
            const Real mana = (Self(I::mana).Get() / Self(I::maxmana).Get()).AsReal();
            CallScript(health < mana ? qvx_Script_actorHeal : qvx_Script_actorRestoreMana, {id, heal});
            const Value player = Self(I::ID);
            if (!CallScript(qvx_Script_playerHasPower, {player, kBuffTickDotPodEmbracePower}).IsTrue()) continue;
            const Value strength =
                CallScript(qvx_Script_playerGetPowerStrength, {player, kBuffTickDotPodEmbracePower});
            CallScript(qvx_Script_buffApply, {kBuffTickDotPodEmbrace, 0, 300, strength / 100, 1, 1, 1, 0});
        }
    }
};

} // namespace qvx_units

void qvx::BuffTick_Pod(const BuffTick& t) { qvx_units::BuffTickDotPods(t).Run(); }
