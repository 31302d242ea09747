// buffOnDeath(dying, source, damage, attacker): what the dying actor's buffs
// do when it dies; actorKill and actorDamage run it after the death event
// and the mods' death procs. Four hidden tag buffs that players' passives
// put on actors react, each column once in column order: the corpse bursts
// of Volatile (206), Outbreak (2056) and Corpse Shatter (2064), and the
// Condemnation explosion (2024). The last three arguments are not read.
// Damage dealt here may kill other actors, whose own deaths run at once.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/BuffGrid.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/particles/Particles.h"
#include "game/scripts/passives/Passives.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/procs/Procs.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kProcsBuffDeathMeter = 18;    // room pixels per meter of a skill's range
constexpr double kProcsBuffDeathCondemnReach = 45;
constexpr double kProcsBuffDeathExplosive = 9;    // the monster mod whose corpse is never gibbed

// One kind of corpse burst.
struct ProcsBuffDeathBurst {
    double skill;
    bool gated;         // fires on its skill's chance; else always
    bool byCaster;      // damage is the skill's output for the source player's instance
    bool onOwnSide;     // hits the dying actor's own side; else the monsters
    double element;
    bool poisonNova;    // the nova's particles: poison, else flame
    double colour;      // of the nova, 0xBBGGRR; -1 for the type's own
};

constexpr ProcsBuffDeathBurst kProcsBuffDeathVolatile = {695, false, true, false, 1, false, 0x0046FF};
constexpr ProcsBuffDeathBurst kProcsBuffDeathOutbreak = {639, true, false, true, 4, true, -1};
constexpr ProcsBuffDeathBurst kProcsBuffDeathShatter = {672, true, true, true, 2, false, 0xFFBE00};

} // namespace

namespace qvx_units {

using namespace ::qvx;

struct ProcsBuffDeathWalk : Script {
    using Script::Script;

    Value dying;
    Value v;    // the column's value
    Value s;    // the column's source

    bool Gone(const Value& id) { return !id.IsReal() || id.AsReal() == Real(-4); }
    bool Dead() { return Self(I::death).AsReal().d > 0.5; }
    // Gibs the corpse unless it is hidden already or Explosive.
    void Gib()
    {
        if (Truth(GetReal(B::visible)) && !CallScript(qvx_Script_hasMod, {kProcsBuffDeathExplosive}).IsTrue())
            CallScript(qvx_Script_actorGib);
    }

    void Burst(const ProcsBuffDeathBurst& kind);
    void LivingBlood();
    void Condemnation();
};

void ProcsBuffDeathWalk::Burst(const ProcsBuffDeathBurst& kind)
{
    if (kind.gated) {
        const Real chance = CallScript(qvx_Script_skillGetProc, {kind.skill, v, s}).AsReal();
        if (!(chance.d > Call(F::irandom, {99}).AsReal().d)) return;
    }
    const Real radius = CallScript(qvx_Script_skillGetRange, {kind.skill, v, s}).AsReal() * kProcsBuffDeathMeter;
    Value caster = -4;
    Value amount;
    if (kind.byCaster) {
        caster = CallScript(qvx_Script_playerGetInstance, {s});
        amount = CallScript(qvx_Script_spellCalculateOutput, {kind.skill, caster, 1, v, kind.element});
    } else {
        amount = CallScript(qvx_Script_skillGetEffect, {kind.skill, v, s}) * Self(I::maxhp).Get();
    }
    const Value crit = CallScript(qvx_Script_statGet, {s, 25});
    const int32_t victims = kind.onOwnSide ? ToInt(Trunc(Self(I::friend_).AsReal())) : ids::object::enemy;
    QVX_WITH(victims)
    {
        const Real d = Call(F::point_distance, {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y)}).AsReal();
        if (!(d < radius) || Dead() || !CallScript(qvx_Script_hasLOS).IsTrue()) continue;
        CallScript(qvx_Script_actorDamage, {amount, crit, kind.element, 0});
    }
    Gib();
    const Value type = Global(kind.poisonNova ? G::p_psn_nova : G::p_flamewrath);
    if (kind.colour < 0)
        CallScript(qvx_Script_part_create_nova, {Global(G::ps_spell), type, Get(B::x), Get(B::y), 30, 0, 10, 15});
    else
        CallScript(qvx_Script_part_create_nova_colour,
                   {Global(G::ps_spell), type, Get(B::x), Get(B::y), 30, 0, 10, 15, kind.colour});
    if (kind.skill == kProcsBuffDeathOutbreak.skill) LivingBlood();
    if (kind.skill == kProcsBuffDeathShatter.skill && CallScript(qvx_Script_hasBuff, {2065}).IsTrue())
        CallScript(qvx_Script_passiveCombustionTrigger, {s, caster, Get(B::id)});
}

// After an Outbreak burst: Living Blood may raise a blood companion for the
// player from the corpse, as strong as the corpse was.
void ProcsBuffDeathWalk::LivingBlood()
{
    const Value level = CallScript(qvx_Script_skillGetLevel, {s, 640});
    if (!(level.AsReal().d > 0.5)) return;
    const Real chance = CallScript(qvx_Script_skillGetProc, {640, level, s}).AsReal();
    const Value caster = CallScript(qvx_Script_playerGetInstance, {s});
    if (!(Call(F::irandom, {99}).AsReal().d < chance.d) || Gone(caster)) return;
    Value pet = -4;
    QVX_WITH(ToInt(caster.AsReal()))
    {
        const bool clot = CallScript(qvx_Script_playerHasPower, {Self(I::ID), 1390}).IsTrue();
        pet = CallScript(qvx_Script_companionSummon,
                         {clot ? ids::object::obj_pet_clot : ids::object::obj_pet_blood, 1, 99});
    }
    if (Gone(pet)) return;
    const Value share = CallScript(qvx_Script_skillGetEffect, {640, level, s});
    QVX_WITH(ToInt(pet.AsReal()))
    {
        Set(B::x, GetOf(other, B::x));
        Set(B::y, GetOf(other, B::y));
        Self(I::maxhp) = Other(I::maxhp).Get() * share;
        Self(I::hp) = Self(I::maxhp).Get();
        CallScript(qvx_Script_actorCollideActor);
    }
}

// 2024: the corpse explodes for the buff's value in Fire around it, more
// with the player's Condemnation powers; the source is the player's
// instance.
void ProcsBuffDeathWalk::Condemnation()
{
    Gib();
    CallScript(qvx_Script_explosionCreate, {Get(B::x), Get(B::y), 15, 64, 10, 3, 3, 1, ids::sound::snd_explosion});
    Value amount = v;
    Value crit = 5;
    // A source that is still a player's instance brings that player's powers
    // and critical chance.
    bool player = false;
    Value number;
    if (s.IsReal() && Call(F::instance_exists, {s}).IsTrue()) {
        Value kind;
        GetOfTarget(ToInt(s.AsReal()), B::object_index, kind);
        player = kind.AsReal() == Real(ids::object::obj_player);
        number = Get(ToInt(s.AsReal()), I::ID);
    }
    if (player) {
        if (CallScript(qvx_Script_playerHasPower, {number, 1024}).IsTrue() &&
            Call(F::irandom, {99}).AsReal().d <
                CallScript(qvx_Script_playerGetPowerStrength, {number, 1024}).AsReal().d) {
            Value cx, cy;
            GetOfTarget(ToInt(dying.AsReal()), B::x, cx);
            GetOfTarget(ToInt(dying.AsReal()), B::y, cy);
            QVX_WITH(ToInt(s.AsReal()))
            {
                CallScript(qvx_Script_spellCreateOther,
                           {cx, cy, ids::object::spell_ember, 1, Get(B::id), ids::object::enemy, dying, 0, 1});
            }
        }
        // What is left of the Burning Conviction burn, at least a second of
        // it; nothing when the burn is gone.
        if (CallScript(qvx_Script_playerHasPower, {number, 1317}).IsTrue() &&
            CallScript(qvx_Script_hasBuff, {2025}).IsTrue())
            amount = amount + CallScript(qvx_Script_valueBuff, {2025}) *
                                  Call(F::max, {1, CallScript(qvx_Script_timeBuff, {2025}) / 60});
        crit = CallScript(qvx_Script_statGet, {number, 25});
    }
    QVX_WITH(ToInt(Trunc(Self(I::friend_).AsReal())))
    {
        if (Dead()) continue;
        const Value ox = GetOf(other, B::x), oy = GetOf(other, B::y);
        if (!CallScript(qvx_Script_collision_hitbox_radial, {ox, oy, Get(B::id), kProcsBuffDeathCondemnReach}).IsTrue())
            continue;
        if (CallScript(qvx_Script_world_collision_line, {Get(B::x), Get(B::y), ox, oy, -99, 10}).IsTrue()) continue;
        CallScript(qvx_Script_actorDamage, {amount, crit, 1, 0});
    }
}

} // namespace qvx_units

QVX_SCRIPT_NO_VALUE_ON(ProcsBuffDeathWalk, buffOnDeath)
{
    dying = Arg(0);
    QVX_WITH(ToInt(ArgReal(0)))
    {
        for (int column = 0; column < buffgrid::kColumns; ++column) {
            const Real id = Call(F::ds_grid_get, {Self(I::buff), column, buffgrid::kRowId}).AsReal();
            if (id == Real(0)) continue;
            const int32_t buff = ToInt(Trunc(id));
            if (buff != 206 && buff != 2024 && buff != 2056 && buff != 2064) continue;
            v = Call(F::ds_grid_get, {Self(I::buff), column, buffgrid::kRowValue});
            s = Call(F::ds_grid_get, {Self(I::buff), column, buffgrid::kRowSource});
            switch (buff) {
            case 206: Burst(kProcsBuffDeathVolatile); break;
            case 2056: Burst(kProcsBuffDeathOutbreak); break;
            case 2064: Burst(kProcsBuffDeathShatter); break;
            default: Condemnation(); break;
            }
        }
    }
}
