// The effect pass of the skill effects: what a cast does at once by the
// caster's class and the skill id. Most cases reward a learned talent of the
// cast skill's family with a timed buff on the caster; the buff, form and
// ultimate skills hand the cast skill to skillApplyBuff as the caster; the
// cries reach the allies and foes around the caster. One case at most runs
// per call, found first by the class, then by the truncated skill id.
#include <initializer_list>

#include "game/scripts/skills/SkillsEffectsCast_Unit.h"
#include "game_ids.h"

namespace qvx_units {

namespace {

using qvx::Real;
using qvx::Value;
namespace I = qvx::I;
namespace B = qvx::B;
namespace F = qvx::F;
namespace skillsEffectsCastSnd = qvx::ids::sound;

// Room units in one meter of a skill range.
constexpr double kSkillsEffectsCastMeter = 18;
// The time that keeps a buff until code removes it.
constexpr double kSkillsEffectsCastUntilUsed = -99;

struct SkillsEffectsCastPass : SkillsEffectsCastUnit {
    using SkillsEffectsCastUnit::SkillsEffectsCastUnit;

    // A learned talent's timed buff on the caster: with the flag set and the
    // talent above 0.5, buff `buff` from `source` for the talent's duration,
    // valued at its effect times `scale`.
    void TalentBuff(double talent, double buff, double source, double scale, double recalc = 1)
    {
        if (!Flag()) return;
        const Real level = Level(Player(), talent);
        if (!qvx::Truth(level)) return;
        AsCaster([&] { Buff(buff, source, Duration(talent, level, Player()), Effect(talent, level, Player()) * Real(scale), recalc); });
    }
    // The same without the flag, the talent read with the caster's own
    // player number (the Warlock's talent buffs).
    void CasterTalentBuff(double talent, double buff, double scale)
    {
        const Value id = Self(I::ID);
        const Real level = Level(id, talent);
        if (qvx::Truth(level)) Buff(buff, talent, Duration(talent, level, id), Effect(talent, level, id) * Real(scale));
    }
    // The cast skill's own buff on the caster, flag or not, for the caster's
    // player number as argument 2 gives it or as the caster holds it.
    void OwnBuff() { AsCaster([&] { ApplySkillBuff(Player()); }); }
    void OwnBuffById() { AsCaster([&] { ApplySkillBuff(Self(I::ID)); }); }

    // ---- Templar -----------------------------------------------------------------------
    // The dances: the dance's own buff whatever the flag, then the shield
    // talents for the dance's duration.
    void Dance()
    {
        OwnBuff();
        if (!Flag()) return;
        const Real elemental = Level(Player(), 228);
        const Real reflective = Level(Player(), 227);
        const Real dance = Level(Player(), SkillArg());
        if (qvx::Truth(elemental))
            AsCaster([&] { Buff(102, 0, Duration(SkillArg(), dance, Player()), Effect(228, Level(Player(), 228), Player())); });
        if (qvx::Truth(reflective))
            AsCaster([&] { Buff(101, 0, Duration(SkillArg(), dance, Player()), Effect(227, Level(Player(), 227), Player())); });
    }
    // Charge, Slice, Tackle: Haste from Pacing.
    void Charge()
    {
        if (!Flag()) return;
        AsCaster([&] {
            const Value id = Self(I::ID);
            if (!qvx::Truth(Level(id, 234))) return;
            const Real level = Level(id, 234);
            const Value value = Effect(234, level, id) * Real(100);
            Buff(90, 234, Duration(234, level, Player()), value);
        });
    }
    // Discharge, Surge, Tesla: Reloaded cuts every running cooldown by a
    // fraction of what remains.
    void Discharge()
    {
        if (!Flag()) return;
        const Real level = Level(Player(), 248);
        if (!qvx::Truth(level)) return;
        CallScript(qvx_Script_playerReduceAllCooldowns, {Other(I::ID).Get(), Effect(248, level, Player()), 1});
    }
    // Magnetic Orbs and its variants: Regeneration from Magnetic Charge, then
    // Frenzy from Static Charge.
    void MagneticOrbs()
    {
        if (!Flag()) return;
        Real level = Level(Player(), 249);
        if (qvx::Truth(level)) {
            AsCaster([&] {
                const Value id = Self(I::ID);
                Buff(115, 249, Duration(249, level, id), Effect(249, level, id));
            });
        }
        level = Level(Player(), 250);
        if (!qvx::Truth(level)) return;
        AsCaster([&] {
            const Value id = Self(I::ID);
            const Value value = Effect(250, level, id) * Real(100);
            Buff(91, 0, Duration(250, level, id), value);
        });
    }
    // Taunt, Intimidation: High Morale from Morale Boost on every ally closer
    // to the skill instance than the cast skill's range.
    void Taunt()
    {
        if (!Flag()) return;
        const Real level = Level(Player(), 268);
        const Real range = CallScript(qvx_Script_skillGetRange, {SkillArg(), Level(Player(), SkillArg()), Player()}).AsReal() *
                           Real(kSkillsEffectsCastMeter);
        if (!qvx::Truth(level)) return;
        Value side;
        if (!GetOfTarget(CasterTarget(), B::id, side)) return;
        QVX_WITH(qvx::ToInt(qvx::Trunc(Get(CasterTarget(), I::friend_).AsReal())))
        {
            if (!(DistanceToOther() < range)) continue;
            Buff(118, 0, Duration(268, level, Player()), Effect(268, level, Player()));
        }
    }

    // ---- Berserker ---------------------------------------------------------------------
    // Dragon Cry: its sound and particle, fear on the foes in its radius,
    // and with Inspire both regeneration buffs on the allies in it.
    void DragonCry()
    {
        AsCaster([&] {
            const Real range = CallScript(qvx_Script_skillGetRange,
                                          {SkillArg(), Level(Player(), SkillArg()), Player(), 0})
                                   .AsReal() *
                               Real(kSkillsEffectsCastMeter);
            const Value fear = Duration(SkillArg(), Level(Player(), SkillArg()), Player());
            CallScript(qvx_Script_audioQueueSound, {qvx::ids::sound::snd_shout_5, 50});
            Call(F::part_particles_create_colour,
                 {Global(qvx::G::ps_deep).Get(), Get(B::x), Get(B::y), Global(qvx::G::p_warcry).Get(), 65535, 1});
            QVX_WITH(qvx::ToInt(qvx::Trunc(Self(I::foe).AsReal())))
            {
                if (!CallScript(qvx_Script_hasLOS).IsTrue()) continue;
                if (!(DistanceToOther() < range)) continue;
                CallScript(qvx_Script_actorFlee, {fear});
            }
            const Real inspire = Level(Player(), 454);
            const Value effect = Effect(454, inspire, Player());
            const Value time = Duration(454, inspire, Player());
            if (!qvx::Truth(inspire)) return;
            QVX_WITH(qvx::ToInt(qvx::Trunc(Self(I::friend_).AsReal())))
            {
                if (!CallScript(qvx_Script_hasLOS).IsTrue()) continue;
                if (!(DistanceToOther() < range)) continue;
                Buff(114, 454, time, effect);
                Buff(115, 454, time, effect);
            }
        });
    }
    // War Cry, Rallying Cry: one shout, then the cry's own buff on every ally
    // in its radius, with Inspire's pair after it.
    void WarCry()
    {
        AsCaster([&] {
            CallScript(qvx_Script_audioQueueSound,
                       {Call(F::choose, {skillsEffectsCastSnd::snd_shout_1, skillsEffectsCastSnd::snd_shout_3, skillsEffectsCastSnd::snd_shout_4}), 50});
            const Value level = Call(F::max, {1, Level(Player(), SkillArg())});
            const Real range =
                CallScript(qvx_Script_skillGetRange, {SkillArg(), level, Player(), 0}).AsReal() * Real(kSkillsEffectsCastMeter);
            const Real inspire = Level(Player(), 454);
            const Value effect = Effect(454, inspire, Player());
            const Value time = Duration(454, inspire, Player());
            QVX_WITH(qvx::ToInt(qvx::Trunc(Self(I::friend_).AsReal())))
            {
                if (!CallScript(qvx_Script_hasLOS).IsTrue()) continue;
                if (!(DistanceToOther() < range)) continue;
                ApplySkillBuff(Player());
                if (!qvx::Truth(inspire)) continue;
                Buff(114, 454, time, effect);
                Buff(115, 454, time, effect);
            }
        });
    }
    // Flamewrath and its variants: Unleashed Rage adds its value in rage.
    void Flamewrath()
    {
        if (!Flag()) return;
        const Real level = Level(Player(), 437);
        if (!qvx::Truth(level)) return;
        AsCaster([&] {
            const Value id = Self(I::ID);
            CallScript(qvx_Script_berserkerAddRage,
                       {id, CallScript(qvx_Script_skillGetValue, {437, level, 0, id})});
        });
    }
    // Thundering Roar and its variants: Regeneration from Blessing of The
    // Skies, and Thunder Claps with the power of that name.
    void ThunderingRoar()
    {
        if (!Flag()) return;
        const Real level = Level(Player(), 402);
        if (!qvx::Truth(level)) return;
        AsCaster([&] {
            Buff(115, 402, Duration(402, level, Player()), Effect(402, level, Player()));
            if (!CallScript(qvx_Script_playerHasPower, {Player(), 1032}).IsTrue()) return;
            const Value strength = CallScript(qvx_Script_playerGetPowerStrength, {Player(), 1032}) / Real(100);
            Buff(161, 0, Duration(402, level, Player()), strength);
        });
    }

    // ---- Warden ------------------------------------------------------------------------
    // Agility, Sprint: the skill's own buff, then Elusive (always value 1).
    void Agility()
    {
        OwnBuffById();
        if (!Flag()) return;
        const Real level = Level(Player(), 548);
        if (!qvx::Truth(level)) return;
        AsCaster([&] { Buff(177, 0, Duration(548, level, Self(I::ID)), 1); });
    }
    // Acid Rain and its variants: Regeneration, then Restoration, from
    // Flourish.
    void AcidRain()
    {
        if (!Flag()) return;
        const Real level = Level(Player(), 529);
        if (!qvx::Truth(level)) return;
        AsCaster([&] {
            Buff(115, 529, Duration(529, level, Player()), Effect(529, level, Player()));
            Buff(114, 529, Duration(529, level, Player()), Effect(529, level, Player()));
        });
    }
    // Flash Freeze, Cold Snap: the skill's own effect, then Frost Ward.
    void FlashFreeze()
    {
        OwnBuffById();
        TalentBuff(581, 183, 581, 1);
    }

    // ---- Warlock: no case looks at the flag -------------------------------------------
    void WarlockTalentBuff(double talent, double buff, double scale)
    {
        AsCaster([&] { CasterTalentBuff(talent, buff, scale); });
    }
    // Soul Warp, Death Shroud: Flicker, a Soul Thief roll whose success
    // returns a Soul 15 steps later (a pending-Soul buff stamped with the
    // time, so each success has its own), then the skill's own buff.
    void SoulWarp()
    {
        AsCaster([&] {
            CasterTalentBuff(645, 199, 1);
            const Value id = Self(I::ID);
            const Real level = Level(id, 646);
            if (!qvx::Truth(level)) return;
            const Real roll = Roll();
            if (Proc(646, level, id).AsReal() > roll)
                Buff(221, Call(F::get_timer) / Real(1000), 15, 1, 0, 0, 1, 0);
        });
        OwnBuffById();
    }
    // Soul Trap, Blood Rite: the rite's sound, a Thirsty Souls roll (drawn
    // at every level) for one Soul, then the skill's own effect.
    void SoulTrap()
    {
        CallScript(qvx_Script_audioQueueSound, {skillsEffectsCastSnd::snd_bloodrite, 70});
        AsCaster([&] {
            const Value id = Self(I::ID);
            const Real level = Level(id, 680);
            const Real roll = Roll();
            if (Proc(680, level, id).AsReal() > roll) CallScript(qvx_Script_warlockAddSoul, {id, 1});
            ApplySkillBuff(id);
        });
    }
    // Serrated Spears, Skull Bomb, Ruin: Quick Freeze and Frost Hand, each
    // on its own.
    void SerratedSpears()
    {
        AsCaster([&] {
            CasterTalentBuff(652, 197, 100);
            CasterTalentBuff(653, 198, 1);
        });
    }
    // Comet, Deathly Barrage, Curse of Doom: Cold Embrace, always value 1.
    void Comet()
    {
        AsCaster([&] {
            const Value id = Self(I::ID);
            const Real level = Level(id, 661);
            if (qvx::Truth(level)) Buff(202, 661, Duration(661, level, id), 1);
        });
    }
};

using SkillsEffectsCastCase = void (*)(SkillsEffectsCastPass&);

struct SkillsEffectsCastRow {
    int playerClass;
    std::initializer_list<int> skills;
    SkillsEffectsCastCase run;
};

using SkillsEffectsCastP = SkillsEffectsCastPass;

// Every (class, skill ids) family with an effect case.
const SkillsEffectsCastRow kSkillsEffectsCastRows[] = {
    {1, {2, 292, 293}, [](SkillsEffectsCastP& p) { p.Dance(); }},
    {1, {3, 295, 296}, [](SkillsEffectsCastP& p) { p.Charge(); }},
    {1, {16, 310, 311}, [](SkillsEffectsCastP& p) { p.Discharge(); }},
    {1, {20, 314, 315}, [](SkillsEffectsCastP& p) { p.MagneticOrbs(); }},
    {1, {25, 319, 320}, [](SkillsEffectsCastP& p) { p.TalentBuff(272, 115, 272, 1); }},
    {1, {27, 323}, [](SkillsEffectsCastP& p) { p.Taunt(); }},
    {1, {30, 321, 322},
     [](SkillsEffectsCastP& p) {
         if (!p.Flag()) return;
         const Real level = p.Level(p.Player(), 269);
         if (!qvx::Truth(level)) return;
         p.AsCaster([&] { p.Buff(119, 0, kSkillsEffectsCastUntilUsed, p.Effect(269, level, p.Player())); });
     }},
    {1, {31, 326, 327}, [](SkillsEffectsCastP& p) { p.TalentBuff(266, 122, 0, 1); }},
    {1, {33, 44, 303, 304, 305, 328, 329, 342, 343}, [](SkillsEffectsCastP& p) { p.OwnBuff(); }},
    {1, {41, 334, 335}, [](SkillsEffectsCastP& p) { p.TalentBuff(278, 131, 0, 1, 0); }},
    {2, {52, 369, 370}, [](SkillsEffectsCastP& p) { p.TalentBuff(358, 141, 0, 1); }},
    {2, {54, 373, 374}, [](SkillsEffectsCastP& p) { p.TalentBuff(357, 142, 0, 1); }},
    {2, {63, 71, 388}, [](SkillsEffectsCastP& p) { p.TalentBuff(389, 148, 0, 1); }},
    {2, {65, 395, 396}, [](SkillsEffectsCastP& p) { p.TalentBuff(397, 88, 397, 1); }},
    {2, {76, 367, 368, 378, 379, 404, 405, 406, 419, 420, 438, 439, 470, 480}, [](SkillsEffectsCastP& p) { p.OwnBuff(); }},
    {2, {77, 451}, [](SkillsEffectsCastP& p) { p.WarCry(); }},
    {2, {78, 434, 435}, [](SkillsEffectsCastP& p) { p.Flamewrath(); }},
    {2, {80, 430, 431}, [](SkillsEffectsCastP& p) { p.TalentBuff(433, 90, 433, 100); }},
    {2, {85, 462, 463}, [](SkillsEffectsCastP& p) { p.TalentBuff(464, 160, 464, 1); }},
    {2, {383, 384, 385}, [](SkillsEffectsCastP& p) { p.TalentBuff(386, 90, 386, 100); }},
    {2, {399, 400, 401}, [](SkillsEffectsCastP& p) { p.ThunderingRoar(); }},
    {2, {452}, [](SkillsEffectsCastP& p) { p.DragonCry(); }},
    {3, {107, 494, 495}, [](SkillsEffectsCastP& p) { p.TalentBuff(497, 91, 0, 100); }},
    {3, {111, 546}, [](SkillsEffectsCastP& p) { p.Agility(); }},
    {3, {116, 527, 528}, [](SkillsEffectsCastP& p) { p.AcidRain(); }},
    {3, {120, 129, 502, 503, 533, 568, 598, 599}, [](SkillsEffectsCastP& p) { p.OwnBuffById(); }},
    {3, {123, 551, 552}, [](SkillsEffectsCastP& p) { p.TalentBuff(553, 179, 553, 1); }},
    {3, {130, 560, 561}, [](SkillsEffectsCastP& p) { p.TalentBuff(562, 178, 562, 1); }},
    {3, {134, 583, 584}, [](SkillsEffectsCastP& p) { p.TalentBuff(585, 185, 585, 100); }},
    {3, {141, 591, 592}, [](SkillsEffectsCastP& p) { p.TalentBuff(593, 184, 593, 1); }},
    {3, {579, 580}, [](SkillsEffectsCastP& p) { p.FlashFreeze(); }},
    {4, {150, 625, 626}, [](SkillsEffectsCastP& p) { p.WarlockTalentBuff(627, 194, 100); }},
    {4, {166, 658, 659}, [](SkillsEffectsCastP& p) { p.Comet(); }},
    {4, {171, 682, 683}, [](SkillsEffectsCastP& p) { p.WarlockTalentBuff(685, 208, 1); }},
    {4, {179, 633, 634, 667, 668, 697, 708, 709, 732, 733, 734}, [](SkillsEffectsCastP& p) { p.OwnBuffById(); }},
    {4, {187, 724, 725}, [](SkillsEffectsCastP& p) { p.WarlockTalentBuff(727, 215, 1); }},
    {4, {643, 644}, [](SkillsEffectsCastP& p) { p.SoulWarp(); }},
    {4, {649, 650, 651}, [](SkillsEffectsCastP& p) { p.SerratedSpears(); }},
    {4, {678, 679}, [](SkillsEffectsCastP& p) { p.SoulTrap(); }},
    {4, {719, 720, 721}, [](SkillsEffectsCastP& p) { p.WarlockTalentBuff(722, 216, 1); }},
};

} // namespace

} // namespace qvx_units

void qvx::SkillEffects_EffectPass(const SkillEffectsCall& call)
{
    const int skill = call.skillId;
    for (const qvx_units::SkillsEffectsCastRow& row : qvx_units::kSkillsEffectsCastRows) {
        if (row.playerClass != call.playerClass) continue;
        for (int id : row.skills) {
            if (id != skill) continue;
            qvx_units::SkillsEffectsCastPass pass(call);
            row.run(pass);
            return;
        }
    }
}
