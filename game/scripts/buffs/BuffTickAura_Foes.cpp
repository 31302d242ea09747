// The periodic effects that reach the foes around the buff's carrier: the
// damage auras (Embershield, Rime, Holy Fire), the slowing Frost aura, the
// pushes of Thunder Sibyl and Demon Spawn, and the ultimate forms that hand
// the carrier's passives on (Forest Ward's Pods, Ice Queen's Hail, Cloak of
// Infection's Infection) or chill (Winterbringer).
#include "game/scripts/buffs/BuffTickAura.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(playerHasSkill);
QVX_DECLARE_SCRIPT(passiveHailTrigger);
QVX_DECLARE_SCRIPT(passivePodsTrigger);
QVX_DECLARE_SCRIPT(passiveInfectionTrigger);

namespace {

constexpr double kBuffTickAuraCritStat = 25;
constexpr double kBuffTickAuraFrostSlowSteps = 180;
constexpr double kBuffTickAuraWintersChill = 2047;

} // namespace

namespace qvx_units {

using namespace qvx;

struct BuffTickAuraFoes : BuffTickAuraUnit {
    using BuffTickAuraUnit::BuffTickAuraUnit;

    Value CritChance() { return CallScript(qvx_Script_statGet, {Caster(), kBuffTickAuraCritStat}); }

    // Fire damage of the tick amount to every foe inside the range of
    // Embershield at the carrier's level; walls and death are not looked at.
    void Embershield()
    {
        const Value crit = tick.carrierIsPlayer ? CritChance() : Self(I::critrate).Get();
        const Value level = CallScript(qvx_Script_skillGetLevel, {Caster(), 76});
        const Real radius = RangePixels({76, level, Caster(), 0});
        ForFoesWithin(radius, [&] { CallScript(qvx_Script_actorDamage, {tick.amount, crit, 1, 0}); });
    }

    // The auras of the skills that work while they sit in an action slot:
    // once the skill has left every slot, the tick ends the buff and does
    // nothing else.
    bool StillSlotted(double skill)
    {
        if (CallScript(qvx_Script_playerHasSkill, {Caster(), skill}).IsTrue()) return true;
        EndOwnBuff();
        return false;
    }
    // Each living foe in range and in sight gets a chill burst, then the act.
    template <class Act>
    void ChillEach(Real radius, Act act)
    {
        ForFoesWithin(radius, [&] {
            if (SweptIsDead() || !SweptSeesCarrier()) return;
            Burst(G::p_chill, 3);
            act();
        });
    }

    void Rime()
    {
        if (!StillSlotted(165)) return;
        const Real radius = RangePixels({165, 1, Caster()});
        const Value crit = CritChance();
        ChillEach(radius, [&] { CallScript(qvx_Script_actorDamage, {tick.amount, crit, 2, 0}); });
    }

    // The slow is the buff's value as stored, whatever the tick period.
    void Frost()
    {
        if (!StillSlotted(459)) return;
        const Real radius = RangePixels({459, 1, Caster()});
        ChillEach(radius, [&] { CallScript(qvx_Script_actorSlow, {tick.value, kBuffTickAuraFrostSlowSteps}); });
    }

    // Every foe in range and in sight is pushed away from the carrier by the
    // skill's second range; Thunder Sibyl thunders once when any was reached,
    // pushed or not.
    bool PushAway(double skill)
    {
        const Real radius = RangePixels({skill, 1, Caster(), 0});
        const Real push = RangePixels({skill, 1, Caster(), 1});
        bool reached = false;
        ForFoesWithin(radius, [&] {
            if (!SweptSeesCarrier()) return;
            CallScript(qvx_Script_actorKnockback, {push, AwayFromCarrier(), 0});
            reached = true;
        });
        return reached;
    }

    void ThunderSibyl()
    {
        if (PushAway(568)) CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_thunder_small, 70});
    }

    void DemonSpawn() { PushAway(697); }

    void Winterbringer()
    {
        const Real radius = RangePixels({599, 1, Caster(), 0});
        const Value chill = CallScript(qvx_Script_skillGetDuration, {137, 1, Caster()});
        ForFoesWithin(radius, [&] {
            if (!SweptSeesCarrier()) return;
            CallScript(qvx_Script_buffApply, {kBuffTickAuraWintersChill, 0, chill, 1, 1, 1, 1, 0});
        });
    }

    void IceQueen()
    {
        const Real radius = RangePixels({598, 1, Caster(), 0});
        ForFoesWithin(radius, [&] {
            if (!SweptSeesCarrier()) return;
            CallScript(qvx_Script_passiveHailTrigger, {GetOf(other, B::id), Get(B::id)});
        });
    }

    void CloakOfInfection()
    {
        const Real radius = RangePixels({634, 1, Caster(), 0});
        ForFoesWithin(radius, [&] {
            if (!SweptSeesCarrier()) return;
            CallScript(qvx_Script_passiveInfectionTrigger, {Other(I::ID).Get(), GetOf(other, B::id), Get(B::id)});
        });
    }

    // Pods for every foe in range with no wall between, with a poison burst
    // on each; spores at the carrier on every tick.
    void ForestWard()
    {
        const Real radius = RangePixels({533, 1, Caster()});
        ForFoesWithin(radius, [&] {
            if (WallToCarrier()) return;
            Burst(G::p_psn, 5);
            const Value carrier = GetOf(other, B::id);
            CallScript(qvx_Script_passivePodsTrigger, {Other(I::ID).Get(), carrier, Get(B::id), carrier});
        });
        Burst(G::p_spore, 5);
    }

    // The Holy Fire of the Templar whose player number is the buff's source:
    // her level and reach give the radius, the carrier's own chance the
    // critical hits, and each hit counts as the carrier's attack.
    void HolyFire()
    {
        const Value crit = CritChance();
        const Value source = Call(F::ds_grid_get, {Self(I::buff), tick.column, buffgrid::kRowSource});
        const Value level = CallScript(qvx_Script_skillGetLevel, {source, 325});
        const Real radius = RangePixels({325, level, source});
        ForFoesWithin(radius, [&] {
            if (SweptIsDead() || WallToCarrier()) return;
            const Value px = Get(B::x) + Call(F::irandom_range, {-4, 4});
            const Value py = Get(B::y) + Call(F::irandom, {5});
            Call(F::part_particles_create, {Global(G::ps_spell), px, py, Global(G::p_burn), 5});
            CallScript(qvx_Script_actorDamage, {tick.amount, crit, 1, 1});
        });
    }
};

} // namespace qvx_units

using BuffTickAuraFoesUnit = qvx_units::BuffTickAuraFoes;

void qvx::BuffTick_Embershield(const BuffTick& t) { BuffTickAuraFoesUnit(t).Embershield(); }
void qvx::BuffTick_RimeAura(const BuffTick& t) { BuffTickAuraFoesUnit(t).Rime(); }
void qvx::BuffTick_FrostAura(const BuffTick& t) { BuffTickAuraFoesUnit(t).Frost(); }
void qvx::BuffTick_ForestWard(const BuffTick& t) { BuffTickAuraFoesUnit(t).ForestWard(); }
void qvx::BuffTick_ThunderSibyl(const BuffTick& t) { BuffTickAuraFoesUnit(t).ThunderSibyl(); }
void qvx::BuffTick_Winterbringer(const BuffTick& t) { BuffTickAuraFoesUnit(t).Winterbringer(); }
void qvx::BuffTick_IceQueen(const BuffTick& t) { BuffTickAuraFoesUnit(t).IceQueen(); }
void qvx::BuffTick_CloakOfInfection(const BuffTick& t) { BuffTickAuraFoesUnit(t).CloakOfInfection(); }
void qvx::BuffTick_DemonSpawn(const BuffTick& t) { BuffTickAuraFoesUnit(t).DemonSpawn(); }
void qvx::BuffTick_HolyFireAura(const BuffTick& t) { BuffTickAuraFoesUnit(t).HolyFire(); }
