// The cases of skillApplyBuff that do more than one buff call: area damage,
// stuns and freezes around the receiving instance, heals, several buffs at
// once, the Warlock's soul and health sacrifices, cooldown skills and a
// summon.
#include "game/scripts/skills/SkillsBuff_Internal.h"

namespace {

namespace skillsbuffcasesnd = qvx::ids::sound;

// The Curse spells whose cooldowns the Ritual of Tongues shortens, in order.
constexpr int16_t kSkillsBuffCurses[] = {614, 618, 622, 150, 647, 651, 655, 659, 712, 715, 719, 720, 725};
// The companion spells whose cooldowns the Ritual of Summoning ends.
constexpr int16_t kSkillsBuffCompanions[] = {629, 630, 175, 694};
// Master of the Arts: the passive that widens the soul spells.
constexpr int32_t kSkillsBuffMasterOfArts = 613;
constexpr int32_t kSkillsBuffSoulStat = 103;

// A soul spell: its own buff, the two its mastery adds, and its sound.
struct SSkillsBuffSoulSpell {
    int16_t skill;
    int16_t own;
    int16_t further[2];
    int16_t sound;   // 0: none
};

constexpr SSkillsBuffSoulSpell kSkillsBuffSoulSpells[] = {
    {610, 192, {193, 191}, skillsbuffcasesnd::snd_soul_sacrifice},
    {611, 193, {192, 191}, 0},
    {612, 191, {193, 192}, 0},
};

} // namespace

namespace qvx_units {

bool SkillsBuffRun::RunSpecialCase()
{
    switch (skill) {
    case 76: Embershield(); break;
    case 313: CooldownCut(0); break;
    case 329: FieryBlaze(); break;
    case 339: Plea(); break;
    case 343: DivineIntervention(); break;
    case 372: Protector(); break;
    case 391: RumblingVoice(); break;
    case 423: DragonWithin(); break;
    case 424: HeartOfFire(); break;
    case 460: FreezeFoes(2035, 0, false); break;
    case 579: FreezeFoes(2036, 10, true); break;
    case 580: CooldownCut(skillsbuffcasesnd::snd_cold_snap); break;
    case 610:
    case 611:
    case 612: SoulSpell(); break;
    case 663: RitualOfTongues(); break;
    case 664: RitualOfSummoning(); break;
    case 678: SoulTrap(); break;
    case 679: BloodRite(); break;
    case 708: SoulEater(); break;
    case 709: SoulBarrier(); break;
    case 728: SoulRitual(true, 212); break;
    case 729: SoulRitual(false, 211); break;
    case 733: RaiseDead(); break;
    default: return false;
    }
    return true;
}

// An explosion at the receiving instance and one fire hit, an attack, on
// every foe in reach.
void SkillsBuffRun::HeartOfFire()
{
    const Value amount = CallScript(qvx_Script_spellCalculateOutput, {skill, Get(B::id), 1, level, 1});
    const Real radius = RadiusPixels(MyId());
    const Value crit = CallScript(qvx_Script_statGet, {MyId(), 25});
    CallScript(qvx_Script_explosionCreate, {Get(B::x), Get(B::y), 30, 64, 15, 10, 10, 1, 36});
    Sound(skillsbuffcasesnd::snd_warcry, 60);
    QVX_WITH(ids::object::enemy)
    {
        if (InReach(radius)) CallScript(qvx_Script_actorDamage, {amount, crit, 1, 1});
    }
}

// Every foe of the receiving instance in reach is stunned.
void SkillsBuffRun::RumblingVoice()
{
    Duration(player);
    const Real radius = RadiusPixels(player);
    QVX_WITH(ToInt(Self(I::foe).AsReal()))
    {
        if (InReach(radius)) CallScript(qvx_Script_actorStun, {duration});
    }
}

// Every ally, near or far, healed to full and given a fresh barrier worth a
// share of its maximum health.
void SkillsBuffRun::DivineIntervention()
{
    Duration(player);
    const Value share = Effect(player);
    QVX_WITH(ToInt(Self(I::friend_).AsReal()))
    {
        CallScript(qvx_Script_actorHeal, {Get(B::id), Self(I::maxhp).Get()});
        CallScript(qvx_Script_buffRemove, {134});
        Buff(134, share * Self(I::maxhp).Get());
    }
}

// Fiery Blaze, with Flare and Blaze as if learned to level 5 at least.
void SkillsBuffRun::FieryBlaze()
{
    Duration(player);
    Buff(123, level);
    const Value flare = Call(F::max, {5, CallScript(qvx_Script_skillGetLevel, {player, 262})});
    const Value blaze = Call(F::max, {5, CallScript(qvx_Script_skillGetLevel, {player, 263})});
    Buff(116, CallScript(qvx_Script_skillGetEffect, {262, flare, player}).AsReal() * Real(100));
    Buff(117, blaze, 6);
}

// A pulsing fire shield; its sound only when it was not up yet.
void SkillsBuffRun::Embershield()
{
    const Value amount = CallScript(qvx_Script_spellCalculateOutput, {skill, Get(B::id), 1, level, 1});
    Duration(player);
    if (!CallScript(qvx_Script_hasBuff, {5}).IsTrue()) Sound(skillsbuffcasesnd::snd_firenova, 50);
    Buff(5, amount, 30);
}

// A heal by a percentage of the maximum health.
void SkillsBuffRun::Protector()
{
    const Real percent = SkillValue(player).AsReal();
    const Value heal = Call(F::round, {percent / Real(100) * Self(I::maxhp).AsReal()});
    CallScript(qvx_Script_actorHeal, {Get(B::id), heal});
}

// Every running cooldown of the receiving player shortened by the skill's
// seconds, except the skill's own, which is put back as it was.
void SkillsBuffRun::CooldownCut(int32_t sound)
{
    const Real seconds = CallScript(qvx_Script_skillGetValue, {skill, level, 0}).AsReal();
    const Value me = MyId();
    const Value own = CallScript(qvx_Script_playerGetSkillCooldown, {me, skill});
    if (sound != 0) Sound(sound, 50);
    CallScript(qvx_Script_playerReduceAllCooldowns, {me, seconds * Real(60), 0});
    CallScript(qvx_Script_skillSetCooldown, {me, skill, own});
}

// Plea's value grows with the caster's character level; a caster that is
// no player counts as level 1 (the level array has no place for it).
void SkillsBuffRun::Plea()
{
    const Real who = Trunc(player.AsReal());
    const Value characterLevel = who < Real(0) ? Value(1) : Global(G::playerlevel).At(ToInt(who));
    const Value amount = CallScript(qvx_Script_skillGetValue, {skill, level, characterLevel, player});
    Duration(player);
    Buff(128, amount);
}

// Frostskin and Flash Freeze: every foe in reach frozen by the debuff;
// Flash Freeze first sounds and scatters its chill over the area.
void SkillsBuffRun::FreezeFoes(int32_t buff, int32_t pulse, bool particles)
{
    const Real radius = RadiusPixels(MyId());
    Duration(MyId());
    if (particles) {
        Sound(skillsbuffcasesnd::snd_hit_wind, 50);
        Sound(skillsbuffcasesnd::snd_flashfreeze, 50);
        for (int n = 0; n < 15; ++n) {
            const Value distance = Call(F::irandom, {Trunc(radius)});
            const Value direction = Call(F::irandom, {359});
            Call(F::part_particles_create,
                 {Global(G::ps_spell), Get(B::x) + Call(F::lengthdir_x, {distance, direction}),
                  Get(B::y) + Call(F::lengthdir_y, {distance, direction}), Global(G::p_chill_whirl), 1});
        }
    }
    QVX_WITH(ids::object::enemy)
    {
        if (InReach(radius)) Buff(buff, 1, pulse);
    }
}

void SkillsBuffRun::DragonWithin()
{
    const Value amount = SkillValue(player);
    CallScript(qvx_Script_berserkerAddRage, {MyId(), amount});
}

// Ritual of Banes (damage) and Ritual of Souls (effect): the number times
// the souls held, which are all given up.
void SkillsBuffRun::SoulRitual(bool damage, int32_t buff)
{
    Sound(skillsbuffcasesnd::snd_ritual, 60);
    Duration(player);
    Value amount = damage ? Damage(player) : Effect(player);
    amount = amount * Souls(player);
    CallScript(qvx_Script_warlockAddSoul, {player, -Souls(player).AsReal()});
    Buff(buff, amount);
}

// A barrier worth the effect times the souls times the maximum health.
void SkillsBuffRun::SoulBarrier()
{
    Value amount = Effect(player);
    amount = amount * Souls(player);
    amount = amount * Self(I::maxhp).Get();
    Sound(skillsbuffcasesnd::snd_soul_sacrifice, 70);
    Sound(skillsbuffcasesnd::snd_dark_blessing, 70);
    CallScript(qvx_Script_warlockAddSoul, {player, -Souls(player).AsReal()});
    Duration(player);
    Buff(210, amount);
}

// Soul Bane, Soul Curse and Soul Sorcery, asked for the receiving player:
// the spell's buff worth the effect per soul, with Master of the Arts the
// other two as well, then the souls are given up.
void SkillsBuffRun::SoulSpell()
{
    const SSkillsBuffSoulSpell* spell = &kSkillsBuffSoulSpells[skill - 610];
    const Value me = MyId();
    const Value amount = Effect(me);
    const Value souls = Souls(me);
    Duration(me);
    Buff(spell->own, amount * souls);
    const Value mastery = CallScript(qvx_Script_skillGetLevel, {me, kSkillsBuffMasterOfArts});
    if (mastery.AsReal() > Real(0.5)) {
        for (int16_t further : spell->further) {
            const Value e = CallScript(qvx_Script_skillGetEffect, {kSkillsBuffMasterOfArts, mastery, me});
            Buff(further, amount * souls * e);
        }
    }
    if (spell->sound != 0) Sound(spell->sound, 100);
    CallScript(qvx_Script_warlockAddSoul, {me, -souls.AsReal()});
}

void SkillsBuffRun::SoulEater()
{
    const Value amount = Effect(player);
    CallScript(qvx_Script_actorHeal, {Get(B::id), amount * Self(I::maxhp).Get()});
}

void SkillsBuffRun::SoulTrap()
{
    HealthSacrifice(Effect(player));
    CallScript(qvx_Script_warlockAddSoul, {player, 1});
}

void SkillsBuffRun::BloodRite()
{
    HealthSacrifice(Effect(player));
    Duration(player);
    Buff(205, Proc(player));
}

void SkillsBuffRun::RitualOfTongues()
{
    Sound(skillsbuffcasesnd::snd_ritual, 60);
    const Value me = MyId();
    const Value reduction = SkillValue(me) * Real(60);
    for (int16_t curse : kSkillsBuffCurses)
        CallScript(qvx_Script_playerReduceCooldown, {me, curse, reduction});
}

// The companion check runs next step and the companion spells are ready.
void SkillsBuffRun::RitualOfSummoning()
{
    Sound(skillsbuffcasesnd::snd_ritual, 60);
    Set(B::alarm, 1, 7);
    const Value me = MyId();
    for (int16_t companion : kSkillsBuffCompanions) CallScript(qvx_Script_skillSetCooldown, {me, companion, 0});
}

// Skeletons of a kind chosen anew each time, as many as the skill's value.
void SkillsBuffRun::RaiseDead()
{
    const Value count = SkillValue(player);
    Duration(player);
    Buff(219, level);
    const int32_t times = ToInt(Trunc(count.AsReal()));
    for (int32_t n = 0; n < times; ++n) {
        const Value kind = Call(F::choose, {ids::object::obj_pet_rd_archer, ids::object::obj_pet_rd_warrior});
        CallScript(qvx_Script_companionSummon, {kind, 1, count});
        Sound(skillsbuffcasesnd::snd_skeleton_spot, 60);
        Sound(skillsbuffcasesnd::snd_reaper, 60);
    }
}

} // namespace qvx_units
