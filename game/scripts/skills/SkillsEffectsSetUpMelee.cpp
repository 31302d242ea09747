// The Templar and Berserker cases of the set-up pass: each serves a skill
// and its two variants and brings the talents that hang on them to the cast.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/skills/SkillsEffectsSetUp_Internal.h"
#include "game/scripts/skills/SkillsGet_Internal.h"
#include "game_ids.h"

namespace qvx {

void SkillsEffectsSetUpCase::Templar(int skill)
{
    switch (skill) {
    case 5: case 297: case 298: ShieldThrow(); break;
    case 12: case 16: case 310:
        // Ricochet: the orbs bounce instead of jittering.
        if (Effects() && Level(251).AsReal() > 0.5) Self(I::ricochet) = 1;
        break;
    case 13: case 306: case 307: Self(I::electrified) = RuleLevel(243); break;
    case 14: case 308: case 309: LightningRod(); break;
    case 25: case 319: case 320:
        if (Effects()) Self(I::charred) = Level(271);
        break;
    case 30: case 321: case 322:
        if (Effects()) Self(I::moltensteel) = Level(270);
        break;
    case 31: case 326: case 327:
        // Concussion: the stars' stun, its chance without the player's terms.
        if (Effects()) {
            const Value level = Level(265);
            Self(I::stunchance) = CallScript(qvx_Script_skillGetProc, {265, level});
            Self(I::stundur) = CallScript(qvx_Script_skillGetDuration, {265, level, Player()});
        }
        break;
    case 36: case 332: case 333: HolyHammer(); break;
    case 42: case 340: case 341: HolyLight(); break;
    default: break;
    }
}

// Bladed Shield: the throw's bleed. The stack limit is set before anything
// else; with the item power 1321 the bleeds stack without limit.
void SkillsEffectsSetUpCase::ShieldThrow()
{
    Self(I::bleedstack) = 1;
    const Value level = RuleLevel(239);
    const Value factor = Effects() ? CallScript(qvx_Script_statGet, {Player(), 64}) : Value(1);
    Self(I::bleedproc) = CallScript(qvx_Script_skillGetProc, {239, level, Player()});
    Self(I::bleeddmg) = CallScript(qvx_Script_skillGetEffect, {239, level, Player()}) * factor;
    Self(I::bleeddur) = CallScript(qvx_Script_skillGetDuration, {239, level, Player()});
    if (CallScript(qvx_Script_playerHasPower, {Player(), 1321}).AsReal() > 0.5) Self(I::bleedstack) = 99999;
}

// Lightning Rod: a proc cuts the cooldown of the skill just cast to a step.
void SkillsEffectsSetUpCase::LightningRod()
{
    if (!Effects()) return;
    const Value level = Level(244);
    if (!(level.AsReal() > 0.5)) return;
    if (!Roll(244, level, false)) return;
    QVX_WITH(CasterTarget()) CallScript(qvx_Script_skillSetCooldown, {Self(I::ID).Get(), Arg(1), 1});
}

// Flash may make the hammer cast twice; Shimmer raises the caster's Mana on
// Hit for a while, whether or not Flash procs.
void SkillsEffectsSetUpCase::HolyHammer()
{
    if (!Effects()) return;
    const Value flash = Level(275);
    if (flash.AsReal() > 0.5 && Roll(275, flash, false)) SecondCast();
    const Value shimmer = Level(276);
    if (!(shimmer.AsReal() > 0.5)) return;
    QVX_WITH(CasterTarget())
    {
        const Value me = Self(I::ID).Get();
        const Value characterLevel = Global(G::playerlevel).At(ToInt(Trunc(me.AsReal())));
        const Value time = CallScript(qvx_Script_skillGetDuration, {276, shimmer, me});
        const Value value = CallScript(qvx_Script_skillGetValue, {276, shimmer, characterLevel, me});
        CallScript(qvx_Script_buffApply, {130, 0, time, value, 1, 1, 1, 0});
    }
}

// Consecration: with a level in it, each cast leaves a healing ground at the
// caster's feet; Holy Ground makes that ground raise Holy damage too.
void SkillsEffectsSetUpCase::HolyLight()
{
    if (!Effects()) return;
    const Value consecration = Level(282);
    const Value holyGround = Level(283);
    const Value heal = CallScript(qvx_Script_skillGetEffect, {282, consecration, Player()});
    const Value lifetime = CallScript(qvx_Script_skillGetDuration, {282, consecration, Player()});
    if (!(consecration.AsReal() > 0.5)) return;
    const Value casterId = call.casterId;
    const Value ground =
        Call(F::instance_create, {GetOf(other, B::x), GetOf(other, B::y), ids::object::o_consecration});
    QVX_WITH(ToInt(Trunc(ground.AsReal())))
    {
        Self(I::level) = consecration;
        Self(I::heal) = heal;
        Self(I::holyground) = holyGround;
        Set(B::alarm, lifetime, 0);
        Self(I::papi) = casterId;
        Self(I::tar) = Get(ToInt(Trunc(casterId.AsReal())), I::friend_);
        Self(I::range) = 72;
    }
}

void SkillsEffectsSetUpCase::Berserker(int skill)
{
    switch (skill) {
    case 52: case 369: case 370:
        if (Effects()) Self(I::bruised) = Level(352);
        break;
    case 74: case 427: case 428:
        if (Effects()) Self(I::fissure) = Level(421);
        break;
    case 78: case 434: case 435: Self(I::burn) = RuleLevel(436); break;
    case 80: case 430: case 431: Self(I::magma) = RuleLevel(432); break;
    case 87: case 466: case 467: ShatteringPunch(); break;
    case 91: case 455: case 456:
        // Impact's knockback in pixels, and Chilled.
        if (Effects()) {
            Self(I::knockstr) = 18 * CallScript(qvx_Script_skillGetRange, {457, Level(457), Player(), 0});
            Self(I::chilled) = Level(458);
        }
        break;
    case 375: case 376: case 377: Boulder(); break;
    default: break;
    }
}

// Shattered Skin's bleed and Shattering Cold's ice shards; the shard damage
// is the caster's own Frost output at the level just stored.
void SkillsEffectsSetUpCase::ShatteringPunch()
{
    const Value skin = RuleLevel(469);
    const Value cold = RuleLevel(468);
    Self(I::bleeddmg) = CallScript(qvx_Script_skillGetDamage, {469, skin, Player()});
    Self(I::bleeddur) = CallScript(qvx_Script_skillGetDuration, {469, skin, Player()});
    Self(I::shatter) = cold;
    const Value casterId = CasterId();
    const bool isPlayer = other != nullptr && GetOf(other, B::object_index).AsReal() == ids::object::obj_player;
    Self(I::shatterdmg) = CallScript(qvx_Script_spellCalculateOutput,
                                     {468, casterId, isPlayer ? 1 : 0, Self(I::shatter).Get(), 2});
    Self(I::shards) = CallScript(qvx_Script_skillGetValue, {468, cold, 0, Player()});
}

// Jagged Rocks' bleed and Trauma's stun.
void SkillsEffectsSetUpCase::Boulder()
{
    const Value rocks = RuleLevel(363);
    const Value trauma = RuleLevel(365);
    Self(I::bleeddmg) = CallScript(qvx_Script_skillGetDamage, {363, rocks, Player()});
    Self(I::bleeddur) = CallScript(qvx_Script_skillGetDuration, {363, rocks, Player()});
    Self(I::stunproc) = CallScript(qvx_Script_skillGetProc, {365, trauma, Player()});
    Self(I::stundur) = CallScript(qvx_Script_skillGetDuration, {365, trauma, Player()});
}

} // namespace qvx
