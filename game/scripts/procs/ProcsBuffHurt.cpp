// buffOnHurt(victim, source, damage, attacker, element): how the victim's
// buffs react to a hit it takes. actorDamage runs it for every hit that
// carries procs and deals the damage it answers. The walk visits the
// victim's 30 buff columns in order and hands each to its buff's case: damage
// shields absorb, debuffs multiply, burning armour may cancel a projectile,
// and reactive buffs strike back, chill, infect or end. The damage one column
// leaves is what the next column sees. The hits dealt here carry no procs, so
// the script never runs itself again.
#include <cmath>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/BuffGrid.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/particles/Particles.h"
#include "game/scripts/passives/Passives.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/procs/Procs.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kProcsBuffHurtMeter = 18;     // room pixels per meter of a skill's range
constexpr double kProcsBuffHurtMolten = 54;    // reach of Molten Armor's burn
constexpr int kProcsBuffHurtEvOther = 7;
constexpr int kProcsBuffHurtEvUser0 = 10;

} // namespace

namespace qvx_units {

using namespace ::qvx;

struct ProcsBuffHurtWalk : Script {
    using Script::Script;

    // The hit, copied at entry; `damage` is the running damage.
    Value victim;
    Value source;
    Value damage;
    Value attacker;
    Value element;
    Real column = 0;

    Value Cell(int row) { return Call(F::ds_grid_get, {Self(I::buff), column, row}); }
    void SetCell(int row, const Value& v) { Call(F::ds_grid_set, {Self(I::buff), column, row, v}); }
    Value Player() { return Self(I::ID); }
    // A chance in percent fires when a roll of 0 to 99 falls below it.
    bool Fires(const Value& chance) { return Call(F::irandom, {99}).AsReal().d < chance.AsReal().d; }
    // A skill level counts when it is at least 1, that is above one half.
    static bool Counts(const Value& level) { return level.AsReal().d > 0.5; }
    bool IsElement(double e) { return std::fabs(element.AsReal().d - e) <= ValueEpsilon; }
    void Multiply(const Value& bonus) { damage = damage * (Real(1) + bonus); }
    Value Effect(double skill, const Value& level) { return CallScript(qvx_Script_skillGetEffect, {skill, level, -1}); }
    void Remove(double buff) { CallScript(qvx_Script_buffRemove, {buff}); }

    void Dispatch(int32_t buff, const Value& id);
    void Shield(const Value& id);
    void Incineration();
    void Grace();
    void ColdDeath();
    void Expulsion();
    void Static();
    void Shocking();
    void MoltenArmor();
    void BurstingBoils();
    // A lightning at the victim that the caller fills in; its user event 0
    // sends it off.
    template <typename Fill>
    void Lightning(Fill fill);
};

void ProcsBuffHurtWalk::Dispatch(int32_t buff, const Value& id)
{
    const Value v = Cell(buffgrid::kRowValue);
    switch (buff) {
    case 10: case 125: case 134: case 165: case 173: case 203: case 210: Shield(id); break;
    case 2028: if (IsElement(3)) Multiply(v); break;
    case 2061: Multiply(v); break;
    case 2029: Multiply(Effect(271, v)); break;
    case 2033: Multiply(Effect(352, v)); break;
    case 2034: Multiply(Effect(458, v)); break;
    case 2037: Multiply(Effect(492, v)); break;
    case 2039: Multiply(Effect(522, v)); break;
    case 2040: Multiply(Effect(558, v)); break;
    case 2058: Multiply(Effect(620, v)); break;
    case 2066: Multiply(Effect(657, v)); break;
    case 2067: Multiply(Effect(684, v)); break;
    case 2073: Multiply(Effect(717, v)); break;
    case 5: case 149: case 150: Incineration(); break;
    case 2: case 3031:
        Remove(2);
        Remove(3031);
        break;
    case 2007:
        if (Call(F::irandom, {Trunc(v.AsReal())}).AsReal() == Real(0)) Remove(2007);
        break;
    case 136:
        CallScript(qvx_Script_playerPowerTrigger, {Player(), 1312, v});
        Remove(136);
        break;
    case 1061: {
        if (IsElement(0)) break;
        const Value chance = CallScript(qvx_Script_skillGetProc, {225, v});
        const Value share = CallScript(qvx_Script_skillGetEffect, {225, v, Player()});
        if (Fires(chance)) CallScript(qvx_Script_actorRestoreMana, {Get(B::id), share * damage});
        break;
    }
    case 1067: Grace(); break;
    case 3024: ColdDeath(); break;
    case 2059: CallScriptAs(self, self, qvx_Script_actorDamage, {v, 0, 2, 0}); break;
    case 2031: Expulsion(); break;
    case 2044: Static(); break;
    case 34: Shocking(); break;
    case 124: MoltenArmor(); break;
    case 2020: BurstingBoils(); break;
    default: break;
    }
}

// A shield takes the hit up to what it has left: a greater hit breaks it and
// passes the rest; a smaller one is swallowed whole (less its fraction of a
// point). A Frozen Veil that held chills the attacker with Death's Breath.
void ProcsBuffHurtWalk::Shield(const Value& id)
{
    const Value left = Cell(buffgrid::kRowValue);
    if (damage.AsReal() > left.AsReal()) {
        damage = damage - left;
        SetCell(buffgrid::kRowValue, 0);
        CallScript(qvx_Script_buffRemove, {id});
    } else {
        SetCell(buffgrid::kRowValue, left - Call(F::floor, {damage}));
        damage = 0;
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_hit_barrier, 70});
    }
    if (Cell(buffgrid::kRowId).AsReal() == Real(203) &&
        Counts(CallScript(qvx_Script_skillGetLevel, {Player(), 676})))
        CallScript(qvx_Script_passiveBoneChillTrigger, {Player(), victim, source});
}

// Burning armour may burn a projectile up before it lands: the hit is
// cancelled and the projectile goes on the next step.
void ProcsBuffHurtWalk::Incineration()
{
    const Value level = CallScript(qvx_Script_skillGetLevel, {Player(), 425});
    if (!Counts(level)) return;
    if (!attacker.IsReal() || !Call(F::instance_exists, {attacker}).IsTrue()) return;
    Value kind;
    GetOfTarget(ToInt(attacker.AsReal()), B::object_index, kind);
    if (!Call(F::object_is_ancestor, {kind, ids::object::projectile}).IsTrue()) return;
    if (!Fires(CallScript(qvx_Script_skillGetProc, {425, level, Player()}))) return;
    damage = 0;
    QVX_WITH(ToInt(attacker.AsReal()))
    {
        Call(F::part_particles_create, {Global(G::ps_spell), Get(B::x), Get(B::y) - 8, Global(G::p_burn), 6});
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_hit_fire, 60});
        Self(I::destroyed) = 1;
        Set(B::alarm, 1, 9);
    }
}

// Grace may raise a shield of a share of the victim's maximum health, with
// Forbearance beside it when the player has that skill.
void ProcsBuffHurtWalk::Grace()
{
    const Value v = Cell(buffgrid::kRowValue);
    if (!Fires(CallScript(qvx_Script_skillGetProc, {285, v, Player()}))) return;
    const Value share = CallScript(qvx_Script_skillGetEffect, {285, v, Player()});
    const Value forbearance = CallScript(qvx_Script_skillGetLevel, {Player(), 286});
    if (Counts(forbearance))
        CallScript(qvx_Script_buffApply, {126, 0, CallScript(qvx_Script_skillGetDuration, {285, v, Player()}),
                                          CallScript(qvx_Script_skillGetEffect, {286, forbearance, Player()}), 1, 1,
                                          1, 0});
    CallScript(qvx_Script_buffApply, {125, 0, CallScript(qvx_Script_skillGetDuration, {285, v, Player()}),
                                      Call(F::ceil, {share * Self(I::maxhp).Get()}), 1, 1, 1, 0});
    CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_dark_blessing2, 70});
}

// Cold Death chills the attacking actor.
void ProcsBuffHurtWalk::ColdDeath()
{
    if (!CallScript(qvx_Script_isActor, {source}).IsTrue()) return;
    const Value chill = CallScript(qvx_Script_skillGetEffect, {671, 5, -1});
    QVX_WITH(ToInt(source.AsReal())) CallScript(qvx_Script_buffApply, {2001, 0, 180, chill, 1, 1, 1, 30});
}

// Purged Through Holy Flames: a burning victim may set off the Expulsion of
// the player whose number the buff holds, while that player is present.
void ProcsBuffHurtWalk::Expulsion()
{
    const Value number = Cell(buffgrid::kRowValue);
    if (!CallScript(qvx_Script_hasBuff, {2025}).IsTrue()) return;
    if (!Fires(CallScript(qvx_Script_skillGetProc, {258, 1, number}))) return;
    Value player = -4;
    QVX_WITH(ids::object::obj_player)
    {
        if (Self(I::ID).Get() == number) player = Get(B::id);
    }
    if (player.AsReal() == Real(-4)) return;
    CallScript(qvx_Script_passiveExpulsionTrigger, {number, Get(B::id), player});
}

template <typename Fill>
void ProcsBuffHurtWalk::Lightning(Fill fill)
{
    const Value bolt = Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::spell_lightning});
    QVX_WITH(ToInt(bolt.AsReal()))
    {
        fill();
        EventPerform(kProcsBuffHurtEvOther, kProcsBuffHurtEvUser0);
    }
}

// Static: the player who placed the debuff may have lightning jump from the
// victim through its own side. A placer that is gone counts as no caster: its
// lightning still comes, with no damage.
void ProcsBuffHurtWalk::Static()
{
    const Value v = Cell(buffgrid::kRowValue);
    const Value placer = Cell(buffgrid::kRowSource);
    auto placerNumber = [&]() -> Value {
        if (!placer.IsReal() || !Call(F::instance_exists, {placer}).IsTrue()) return Value(-1);
        const Value number = Get(ToInt(placer.AsReal()), I::ID);
        return number.IsReal() ? number : Value(-1);
    };
    if (!Fires(CallScript(qvx_Script_skillGetProc, {576, v, placerNumber()}))) return;
    const Value amount = CallScript(qvx_Script_spellCalculateOutput, {576, placer, 1, v, 3});
    const Value jumps = CallScript(qvx_Script_skillGetValue, {576, v, 0, placerNumber()});
    const Value side = Self(I::friend_);
    Lightning([&] {
        Self(I::papi) = victim;
        Self(I::tar) = side;
        Self(I::dmg) = amount;
        Self(I::jumps) = jumps;
    });
}

// Shocking: one hit in ten looses lightning at the victim's foes.
void ProcsBuffHurtWalk::Shocking()
{
    if (Call(F::irandom, {9}).AsReal() != Real(0)) return;
    const Value foes = Self(I::foe);
    Lightning([&] {
        Self(I::papi) = victim;
        Self(I::tar) = foes;
    });
}

// Molten Armor burns every foe close by with no wall between.
void ProcsBuffHurtWalk::MoltenArmor()
{
    const Value crit = CallScript(qvx_Script_statGet, {Player(), 25});
    QVX_WITH(ToInt(Trunc(Self(I::foe).AsReal())))
    {
        const Value ox = GetOf(other, B::x), oy = GetOf(other, B::y);
        if (!(Call(F::point_distance, {Get(B::x), Get(B::y), ox, oy}).AsReal() < Real(kProcsBuffHurtMolten))) continue;
        if (CallScript(qvx_Script_world_collision_line, {Get(B::x), Get(B::y), ox, oy, -10, 10}).IsTrue()) continue;
        const Value amount = CallScript(qvx_Script_spellCalculateOutput, {328, GetOf(other, B::id), 1, -4, 1});
        CallScript(qvx_Script_actorDamage, {amount, crit, 1, 0});
        Call(F::part_particles_create, {Global(G::ps_spell), Get(B::x), Get(B::y), Global(G::p_molten_steel), 1});
    }
}

// Bursting Boils: an infected victim may burst, poisoning the actors of its
// own side around it with a fifteenth of the infection's value, and may
// pass the infection on.
void ProcsBuffHurtWalk::BurstingBoils()
{
    if (!CallScript(qvx_Script_hasBuff, {2055}).IsTrue()) return;
    if (!Fires(CallScript(qvx_Script_skillGetProc, {638, CallScript(qvx_Script_valueBuff, {2055}),
                                                    CallScript(qvx_Script_sourceBuff, {2055})})))
        return;
    const Real range = CallScript(qvx_Script_skillGetRange, {638, CallScript(qvx_Script_valueBuff, {2055}),
                                                             CallScript(qvx_Script_sourceBuff, {2055})})
                           .AsReal() *
                       kProcsBuffHurtMeter;
    CallScript(qvx_Script_part_create_nova, {Global(G::ps_spell), Global(G::p_psn_nova), Get(B::x), Get(B::y), 12, 0, 10, 5});
    Value infect = 0;
    if (CallScript(qvx_Script_hasBuff, {2019}).IsTrue()) infect = CallScript(qvx_Script_valueBuff, {2019});
    const Value crit = CallScript(qvx_Script_statGet, {CallScript(qvx_Script_sourceBuff, {2055}), 25});
    const Value grid = Self(I::buff);
    const Value me = Get(B::id);
    QVX_WITH(ToInt(Trunc(Self(I::friend_).AsReal())))
    {
        const Value ox = GetOf(other, B::x), oy = GetOf(other, B::y);
        if (!(Call(F::point_distance, {Get(B::x), Get(B::y), ox, oy}).AsReal() < range)) continue;
        if (!CallScript(qvx_Script_isActor, {Get(B::id)}).IsTrue()) continue;
        if (Get(B::id) == me) continue;
        if (!CallScript(qvx_Script_hasLOS).IsTrue()) continue;
        CallScript(qvx_Script_actorDamage, {Call(F::ds_grid_get, {grid, column, 3}) / 15, crit, 4, 0});
        if (Fires(infect))
            CallScript(qvx_Script_passiveInfectionTrigger, {Call(F::ds_grid_get, {grid, column, 1}), source, victim});
    }
}

} // namespace qvx_units

QVX_SCRIPT_ON(ProcsBuffHurtWalk, buffOnHurt)
{
    victim = Arg(0);
    source = Arg(1);
    damage = Arg(2);
    attacker = Arg(3);
    element = Arg(4);
    if (!victim.IsReal()) return damage;
    QVX_WITH(ToInt(victim.AsReal()))
    {
        for (column = 0; column.d < buffgrid::kColumns; column += 1) {
            const Value id = Cell(buffgrid::kRowId);
            if (id.AsReal() == Real(0)) continue;
            Dispatch(ToInt(Trunc(id.AsReal())), id);
        }
    }
    return damage;
}
