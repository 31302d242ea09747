// The Warden and Warlock cases of the set-up pass, with the pre-steps that
// run before each class's own choice: Overdraw for bow shots, the Ritual of
// Perforation for the Frost Spear skills.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/passives/Passives.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/skills/SkillsEffectsSetUp_Internal.h"
#include "game/scripts/skills/SkillsGet_Internal.h"
#include "game_ids.h"

namespace qvx {

namespace {

// Range units to pixels.
constexpr double kSkillsEffectsSetUpRangeUnit = 18;

} // namespace

// Overdraw and Stagger reach every bow shot, whatever the effects flag.
void SkillsEffectsSetUpCase::WardenOverdraw(int skill)
{
    switch (skill) {
    case 99: case 101: case 202: case 486: case 490: case 495:
        CallScript(qvx_Script_passiveOverdrawTrigger, {Player()});
        break;
    default: break;
    }
}

void SkillsEffectsSetUpCase::Warden(int skill)
{
    switch (skill) {
    case 100: case 481: case 482: Kick(); break;
    case 101: case 486: case 487:
        // Quickdraw: a proc makes the shot cast twice.
        if (Effects()) {
            const Value level = Level(488);
            if (level.AsReal() > 0.5 && Roll(488, level, false)) SecondCast();
        }
        break;
    case 103: case 490: case 491:
        if (Effects()) Self(I::exposed) = Level(492);
        break;
    case 107: case 494: case 495:
        // Disorient: the slow of the arrows and the tornado.
        if (Effects()) {
            Self(I::disorient) = Level(496);
            Self(I::slowam) = CallScript(qvx_Script_skillGetEffect, {496, Self(I::disorient).Get(), Player()});
            Self(I::slowtime) = CallScript(qvx_Script_skillGetDuration, {496, Self(I::disorient).Get(), Player()});
        }
        break;
    case 114: case 523: case 524:
        if (Effects()) Self(I::leech) = Level(525);
        break;
    case 116: case 527: case 528:
        if (Effects()) Self(I::symb) = Level(530);
        break;
    case 123: case 551: case 552:
        // Shock: the chance to interrupt a foe's attack, also at level 0.
        if (Effects()) {
            Self(I::shock) = Level(554);
            Self(I::shockproc) = CallScript(qvx_Script_skillGetProc, {554, Self(I::shock).Get(), Player()});
        }
        break;
    case 130: case 560: case 561:
        if (Effects()) Self(I::lightningburns) = Level(563);
        break;
    case 134: case 583: case 584: FrostBurn(); break;
    case 162: case 587: case 588:
        if (Effects()) Self(I::shivers) = Level(590);
        break;
    case 518: case 519: case 520:
        if (Effects()) Self(I::dazed) = Level(522);
        break;
    case 555: case 556: case 557:
        if (Effects()) Self(I::thunderstruck) = Level(558);
        break;
    default: break;
    }
}

// Kick, whatever the effects flag: every foe close in front of the skill
// instance is pushed away from it by Kick's range.
void SkillsEffectsSetUpCase::Kick()
{
    if (!(Level(483).AsReal() > 0.5)) return;
    const Value force = CallScript(qvx_Script_skillGetRange, {483, Level(483), Player(), 0}) *
                        Real(kSkillsEffectsSetUpRangeUnit);
    QVX_WITH(ids::object::enemy)
    {
        const Value sx = GetOf(other, B::x), sy = GetOf(other, B::y);
        if (!CallScript(qvx_Script_target_in_cone,
                        {36, GetOf(other, B::direction), 90, sx, sy, Get(B::x), Get(B::y)})
                 .IsTrue())
            continue;
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_hit_punch, 50});
        CallScript(qvx_Script_actorKnockback, {force, Call(F::point_direction, {sx, sy, Get(B::x), Get(B::y)}), 0});
    }
}

// Frost Burn: the caster's Frost output and its duration, at every level.
void SkillsEffectsSetUpCase::FrostBurn()
{
    if (!Effects()) return;
    const Value casterId = CasterId();
    Self(I::frostburn) = CallScript(qvx_Script_spellCalculateOutput, {586, casterId, 1, Level(586), 2});
    Self(I::frostburndur) = CallScript(qvx_Script_skillGetDuration, {586, Level(586), Player()});
}

// The Ritual of Perforation: while the caster carries its buff, the spears
// deal area damage over the ritual's range.
void SkillsEffectsSetUpCase::WarlockRitual(int skill)
{
    if (skill != 158 && skill != 649 && skill != 654 && skill != 658) return;
    if (!Effects()) return;
    Value ritual = 0;
    QVX_WITH(CasterTarget()) ritual = CallScript(qvx_Script_hasBuff, {200});
    if (!(ritual.AsReal() > 0.5)) return;
    Self(I::perforation) = Level(662);
    const Value range = CallScript(qvx_Script_skillGetRange, {662, Self(I::perforation).Get(), Player(), 0});
    Self(I::perfrange) = range.AsReal() * kSkillsEffectsSetUpRangeUnit;
}

void SkillsEffectsSetUpCase::Warlock(int skill)
{
    if (!Effects()) return;
    switch (skill) {
    case 151: case 621: case 622:
        // Sickly Fatigue: the slow, its duration also at level 0.
        Self(I::sickly) = Level(624);
        Self(I::slowam) = CallScript(qvx_Script_skillGetEffect, {624, Self(I::sickly).Get(), Player()});
        Self(I::slowtime) = CallScript(qvx_Script_skillGetDuration, {624, Self(I::sickly).Get(), Player()});
        break;
    case 160: case 654: case 655: BrittleBones(); break;
    case 166: case 658: case 659:
        // Anguish: the stun chance and time, each at a level read afresh.
        Self(I::anguish) = CallScript(qvx_Script_skillGetProc, {660, Level(660), Player()});
        Self(I::stundur) = CallScript(qvx_Script_skillGetDuration, {660, Level(660), Player()});
        break;
    case 171: case 682: case 683: Self(I::torment) = Level(684); break;
    case 173: case 690: case 691: CastRolls(); break;
    case 177: case 686: case 687:
        // Devastation: the fire's slow.
        Self(I::devastation) = Level(689);
        Self(I::slowam) = CallScript(qvx_Script_skillGetEffect, {689, Self(I::devastation).Get(), Player()});
        Self(I::slowtime) = CallScript(qvx_Script_skillGetDuration, {689, Self(I::devastation).Get(), Player()});
        break;
    case 187: case 724: case 725: BoneSplinters(); break;
    case 616: case 617: case 618: Self(I::misery) = Level(620); break;
    case 714: case 715: case 716:
        Self(I::weakened) = Level(717);
        Self(I::reap) = CallScript(qvx_Script_skillGetProc, {718, Level(718), Player()});
        break;
    default: break;
    }
}

// Brittle Bones, and Doublecast's roll for a second cast.
void SkillsEffectsSetUpCase::BrittleBones()
{
    Self(I::brittlebones) = Level(657);
    const Value doublecast = Level(656);
    if (doublecast.AsReal() > 0.5 && Roll(656, doublecast, true)) SecondCast();
}

// Armageddon may end the cooldown of the skill just cast, Hell Caller may add
// a Soul: two draws on every cast, learned or not.
void SkillsEffectsSetUpCase::CastRolls()
{
    if (Roll(693, Level(693), true)) CallScript(qvx_Script_skillSetCooldown, {Player(), Arg(1), 0});
    if (Roll(692, Level(692), true)) CallScript(qvx_Script_warlockAddSoul, {Player(), 1});
}

// Bone Splinters: the level and the bleed, its damage the caster's Shadow
// output at that level.
void SkillsEffectsSetUpCase::BoneSplinters()
{
    Self(I::bonesplinters) = Level(726);
    Self(I::bleeddmg) =
        CallScript(qvx_Script_spellCalculateOutput, {726, CasterId(), 1, Self(I::bonesplinters).Get(), 6});
    Self(I::bleeddur) = CallScript(qvx_Script_skillGetDuration, {726, Self(I::bonesplinters).Get(), Player()});
}

} // namespace qvx
