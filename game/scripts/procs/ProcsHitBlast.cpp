// The on-hit procs that strike with extra damage: the Avatar of War
// explosion (54), the Overcharge thunderstrike (68) and the Combustion
// explosion of a burning victim (1055). Their own damage carries no procs.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/procs/ProcsHit_Internal.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/world/World.h"
#include "game_ids.h"

namespace {

// Room distance of one meter of a skill's range.
constexpr double kProcsHitBlastMeter = 18;
constexpr double kProcsHitBlastFire = 1;
constexpr double kProcsHitBlastLightning = 3;

} // namespace

namespace qvx_units {

void ProcsHitWalk::SideDamage(Real radius, const Value& amount, const Value& crit, double hitElement, bool sight)
{
    QVX_WITH(ToInt(Trunc(Self(I::friend_).AsReal())))
    {
        const Value ox = GetOf(other, B::x), oy = GetOf(other, B::y);
        if (!(Call(F::point_distance, {Get(B::x), Get(B::y), ox, oy}).AsReal() < radius)) continue;
        if (sight && CallScript(qvx_Script_world_collision_line, {Get(B::x), Get(B::y), ox, oy, 0, 10}).IsTrue())
            continue;
        CallScript(qvx_Script_actorDamage, {amount, crit, hitElement, 0});
    }
}

// 54: a critical hit may explode at the victim and burn the victim's side
// within the skill's radius, the victim included, walls or not.
void ProcsHitWalk::AvatarOfWar()
{
    if (!(Trunc(critical.AsReal()).d >= 1)) return;
    const Real roll = Draw(100);
    if (!Passes(CallScript(qvx_Script_skillGetProc, {33, 1}).AsReal(), roll)) return;
    const Real radius = CallScript(qvx_Script_skillGetRange, {33, 1, Player()}).AsReal() * kProcsHitBlastMeter;
    const Value amount = CallScript(qvx_Script_skillGetDamage, {33, 1, Player()}) * damage;
    const Value crit = CallScript(qvx_Script_statGet, {Player(), 25});
    QVX_WITH(VictimTarget())
    {
        if (!CallScript(qvx_Script_isActor, {Get(B::id)}).IsTrue()) break;
        CallScript(qvx_Script_explosionCreate, {Get(B::x), Get(B::y), 15, 64, 20, 3, 3, 1, ids::sound::snd_explosion});
        SideDamage(radius, amount, crit, kProcsHitBlastFire, false);
    }
}

// 68: the victim may be struck by lightning worth the buff skill's output
// for the attacker, with a flash, a shake and a thunderclap.
void ProcsHitWalk::Overcharge()
{
    const Value skill = CallScript(qvx_Script_buffGetSkill, {68});
    const Value level = BuffValue();
    const Real roll = Draw(99);
    if (!Passes(CallScript(qvx_Script_skillGetProc, {skill, level}).AsReal(), roll)) return;
    const Value amount = CallScript(qvx_Script_spellCalculateOutput, {skill, attacker, 1, -4, kProcsHitBlastLightning});
    const Value crit = CallScript(qvx_Script_statGet, {Player(), 25});
    QVX_WITH(VictimTarget())
    {
        CallScript(qvx_Script_actorDamage, {amount, crit, kProcsHitBlastLightning, 0});
        Call(F::part_particles_create, {Global(G::ps_spell), Get(B::x), Get(B::y), Global(G::p_thunder), 1});
        CallScript(qvx_Script_screenShake, {5, 5});
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_thunderstrike, 30});
    }
}

// 1055: a Fire hit on a burning victim may make it explode: the Combustion
// damage for every actor of the victim's side in the radius with a clear
// line to it. The attacker's level of skill 222 adds to the chance and to
// the explosion's critical chance.
void ProcsHitWalk::Combustion()
{
    const Real bonus = CallScript(qvx_Script_skillGetLevel, {Player(), 222}).AsReal();
    if (!HitIs(kProcsHitBlastFire)) return;
    const Value player = Player();
    const Value grid = Self(I::buff);
    QVX_WITH(VictimTarget())
    {
        if (!CallScript(qvx_Script_hasBuff, {2002}).IsTrue()) break;
        const Value level = Call(F::ds_grid_get, {grid, column, 3});
        Value chance = CallScript(qvx_Script_skillGetProc, {178, level});
        const Value amount = CallScript(qvx_Script_spellCalculateOutput, {178, attacker, 1, level, kProcsHitBlastFire});
        const Real radius = CallScript(qvx_Script_skillGetRange, {178, level, player}).AsReal() * kProcsHitBlastMeter;
        Value crit = CallScript(qvx_Script_statGet, {player, 25});
        if (Truth(bonus)) {
            crit = crit + CallScript(qvx_Script_skillGetEffect, {222, bonus, -1}) * Real(100);
            chance = chance + CallScript(qvx_Script_skillGetValue, {222, bonus, 0});
        }
        if (!Passes(chance.AsReal(), Draw(99))) break;
        CallScript(qvx_Script_explosionCreate, {Get(B::x), Get(B::y), 15, 64, 3, 3, 3, 0, ids::sound::snd_explosion});
        SideDamage(radius, amount, crit, kProcsHitBlastFire, true);
    }
}

} // namespace qvx_units
