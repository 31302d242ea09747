// The item power trigger: one script that carries out the effect of a power
// a player holds when its event happens (a hit, a hurt, a block, a kill, a
// cast, a potion, a pickup, a skill's effects, low mana).
#include "game/scripts/particles/Particles.h"
#include "game/scripts/passives/Passives.h"
#include "game/scripts/players/Players_Internal.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/world/World.h"

namespace {

constexpr double kFriendly = qvx::ids::object::friendly;
constexpr double kEthereal = 99;
constexpr double kLightning = 3;

} // namespace

namespace qvx_units {

struct PowerTrigger : PlayerScript {
    using PlayerScript::PlayerScript;

    Value player;
    Value value;    // the event value
    Value p;        // the player instance
    Value str;      // the power's strength
    Value crit;     // the player's Critical Hit Chance

    Value Bonus(double element) { return CallScript(qvx_Script_playerGetElementBonus, {player, element}); }
    Value Distance() { return Call(F::point_distance, {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y)}); }
    bool InSight() { return CallScript(qvx_Script_hasLOS).IsTrue(); }
    void Damage(const Value& amount, const Value& element, double trigger)
    {
        CallScript(qvx_Script_actorDamage, {amount, crit, element, trigger});
    }
    bool StrengthRoll() { return str.AsReal() > Draw99(); }
    Value Create(double object, const Value& x, const Value& y)
    {
        return Call(F::instance_create, {x, y, object});
    }
    Value CreateHere(double object) { return Create(object, Get(B::x), Get(B::y)); }
    void CastSkill(double skill, double level, const Value& hits, const Value& target)
    {
        CallScript(qvx_Script_spellCreate, {Get(B::x), Get(B::y), skill, level, p, hits, target, 0, 1});
    }

    void Run(Real power)
    {
        switch (static_cast<int>(Trunc(power).d)) {
        case 1000:
        case 1002: AreaBlast(); break;
        case 1001: Jeopardy(); break;
        case 1007: CastSkill(2, 1, kFriendly, p); break;
        case 1008:
            CallScript(qvx_Script_actorHeal, {p, Self(I::maxhp).Get() * 0.1});
            CallScript(qvx_Script_actorRestoreMana, {p, Self(I::maxmana).Get() * 0.1});
            break;
        case 1009: Meteor(); break;
        case 1010: ApplyBuff({90, 1010, 300, 30, 1, 1, 1, 0}); break;
        case 1015:
            if (StrengthRoll()) CastSkill(38, 5, p, kFriendly);
            break;
        case 1016: CastSkill(337, 5, p, kFriendly); break;
        case 1037: Despair(); break;
        case 1038:
            if (IsActor(value) && StrengthRoll()) {
                QVX_WITH(ToInt(value.AsReal())) CallScript(qvx_Script_actorFlee, {180});
            }
            break;
        case 1058: HolyBolts(); break;
        case 1070:
            if (HasBuff(2027)) break;
            CallScript(qvx_Script_actorRestoreMana, {p, str});
            Sound(ids::sound::snd_proc_injector, 90);
            ApplyBuff({2027, 0, 600, 1, 0, 1, 1, 0});
            break;
        case 1071: LightningStrike(); break;
        case 1072: FirePit(); break;
        case 1074:
            if (Draw99() > 4) break;
            ApplyBuff({114, 1074, 180, str / 100, 1, 1, 1, 0});
            break;
        case 1075:
            if (!IsActor(value) || Draw99() > 9) break;
            CallScript(qvx_Script_companionSummon, {ids::object::obj_pet_dl_warrior, 1, str});
            Sound(ids::sound::snd_skeleton_spot, 60);
            Sound(ids::sound::snd_reaper, 60);
            break;
        case 1076:
            if (StrengthRoll()) CastSkill(659, 5, kEnemy, value);
            break;
        case 1078:
            if (StrengthRoll()) CallScript(qvx_Script_passiveSoulStealTrigger, {player, value});
            break;
        case 1085: ThornsNova(); break;
        case 1301: HallowedBolt(); break;
        case 1307:
            ChargeArmor(15);
            CallScript(qvx_Script_playerGrantPower, {player, 1312, 1});
            break;
        case 1308:
            CallScript(qvx_Script_playerGrantPower, {player, 1312, 1});
            for (int i = 0; i < 3; ++i) ChargeArmor(24);
            break;
        case 1310: ApplyBuff({135, 0, 300, 0.3, 1, 1, 10, 0}); break;
        case 1312: LightningOrbs(); break;
        case 1315:
            if (CallScript(qvx_Script_skillGetLevel, {Self(I::ID), 217}).AsReal() > 0.5)
                CallScript(qvx_Script_passiveExpulsionTrigger, {Self(I::ID), value, p});
            break;
        case 1355:
            if (!IsActor(value)) break;
            QVX_WITH(ToInt(value.AsReal()))
            {
                if (HasBuff(2045))
                    Self(I::trigpain) = Self(I::trigpain).Get() * (Strength(player, 1355) + 1);
            }
            break;
        default: break;
        }
    }

    // Ethereal damage to the enemies within 54 pixels in sight, scaled from
    // the event's amount, and four explosions around the player.
    void AreaBlast()
    {
        const Value amount = Call(F::round, {str / 100 * value}) * Bonus(kEthereal);
        QVX_WITH(ids::object::enemy)
        {
            if (Distance().AsReal() <= 54 && InSight()) Damage(amount, kEthereal, 1);
        }
        for (int i = 0; i < 4; ++i) {
            const Value ex = Get(B::x) + Call(F::irandom_range, {-16, 16});
            const Value ey = Get(B::y) + Call(F::irandom_range, {-16, 16});
            CallScript(qvx_Script_explosionCreate, {ex, ey, 20, 64, 12, 5, 5, 1, 36});
        }
    }

    // A stack of Jeopardy per hit; the hit that finds ten starts Maximum
    // Jeopardy, during which hits add nothing.
    void Jeopardy()
    {
        if (HasBuff(229)) return;
        const Real stacks = CallScript(qvx_Script_stackBuff, {228}).AsReal();
        if (stacks >= 10)
            ApplyBuff({229, 0, 180, 1, 1, 1, 1, 0});
        else
            ApplyBuff({228, 0, 180, str / 100, 1, 0, 10, 0});
    }

    // The enemies within 90 pixels in sight are pulled to the player, and a
    // meteor falls where the player stands.
    void Meteor()
    {
        QVX_WITH(ids::object::enemy)
        {
            const Value d = Distance();
            if (d.AsReal() <= 90 && InSight())
                CallScript(qvx_Script_actorPull, {d, GetOf(other, B::x), GetOf(other, B::y)});
        }
        const Value amount = Self(I::dmg).Get() * 3 * Bonus(kEthereal);
        const Value meteor = CreateHere(ids::object::obj_meteor);
        QVX_WITH(ToInt(meteor.AsReal()))
        {
            Self(I::dmg) = amount;
            Self(I::papi) = p;
            Self(I::tar) = kEnemy;
            Self(I::crit) = crit;
            Self(I::element) = kEthereal;
            Self(I::knockstr) = 0;
        }
    }

    // A slowed victim takes the strength in percent more from the hit.
    void Despair()
    {
        if (!IsActor(value)) return;
        const int32_t victim = ToInt(value.AsReal());
        const Value slowed = Get(victim, I::slowAm) * Get(victim, I::slowTime);
        if (std::fabs(slowed.AsReal().d) <= ValueEpsilon) return;
        Set(victim, I::trigpain, Get(victim, I::trigpain) * (str / 100 + 1));
    }

    // One chance in ten: three holy bolts carrying the player's thorns.
    void HolyBolts()
    {
        if (Call(F::irandom, {9}).AsReal() != 0) return;
        if (!(Self(I::thorns).AsReal() > 0)) return;
        const Value amount = Self(I::thorns).Get() * (Stat(player, 44) + 1);
        for (int i = 0; i < 3; ++i) {
            const Value bolt = CreateHere(ids::object::spell_holywarrior_bolt);
            QVX_WITH(ToInt(bolt.AsReal()))
            {
                Self(I::target) = Get(B::id);
                Self(I::dmg) = amount;
                Self(I::tar) = kEnemy;
                EventUser(0);
            }
        }
        CallScript(qvx_Script_part_create_nova,
                   {Global(G::ps_spell), Global(G::p_holy_nova), Get(B::x), Get(B::y), 10, 1, 10, 10});
    }

    // Five chances in a hundred: the struck actor (the other instance) is hit
    // again for a share of the hit's damage as Lightning, without procs.
    void LightningStrike()
    {
        if (Draw99() > 4) return;
        const Value victim = GetOf(other, B::id);
        if (!IsActor(victim)) return;
        const Value amount = str / 100 * value;
        QVX_WITH(ToInt(victim.AsReal()))
        {
            Damage(amount, kLightning, 0);
            Call(F::part_particles_create,
                 {Global(G::ps_spell), Get(B::x), Get(B::y), Global(G::p_thunder), 1});
            Sound(ids::sound::snd_thunder_small, 100);
        }
    }

    // Burning ground where the dead actor fell: the strength in percent of
    // the player's Fire damage each second for three seconds.
    void FirePit()
    {
        if (!IsActor(value)) return;
        const Value share = str / 100 * CallScript(qvx_Script_actorGetDamage, {p, 1});
        const double duration = 180;
        const Value pit = Create(ids::object::obj_fire_pit, BuiltinOf(value, B::x), BuiltinOf(value, B::y));
        QVX_WITH(ToInt(pit.AsReal()))
        {
            Self(I::tar) = kEnemy;
            Self(I::papi) = p;
            Self(I::trig) = 0;
            Self(I::dmg) = duration / 60 * share;
            Self(I::element) = 1;
            Self(I::procs_per_second) = 2;
            Self(I::crit) = crit;
            Set(B::alarm, duration, 0);
            Self(I::range) = 27;
            Self(I::mypart) = Global(G::p_burn_ground_small).Get();
            EventUser(0);
            Sound(ids::sound::snd_hit_fire, 100);
        }
    }

    // The player's thorns, scaled by the strength, to the enemies in sight
    // closer than 72 pixels, without procs.
    void ThornsNova()
    {
        const Value share = str / 100;
        CallScript(qvx_Script_part_create_nova,
                   {Global(G::ps_spell), Global(G::p_splinter), Get(B::x), Get(B::y), 20, 1, 10, 5});
        QVX_WITH(ids::object::enemy)
        {
            if (InSight() && Distance().AsReal() < 72)
                Damage(Other(I::thorns).Get() * share, Other(I::thornsElement), 0);
        }
    }

    // A seeking holy bolt with the output of the player's Hallowed.
    void HallowedBolt()
    {
        const Value level = CallScript(qvx_Script_skillGetLevel, {player, 290});
        const Value amount = CallScript(qvx_Script_spellCalculateOutput, {290, p, 1, level, 5});
        const Value bolt = CreateHere(ids::object::spell_holywarrior_bolt);
        QVX_WITH(ToInt(bolt.AsReal()))
        {
            Self(I::tar) = kEnemy;
            Self(I::dmg) = amount;
            Self(I::crit) = crit;
            Self(I::element) = 5;
            Self(I::papi) = p;
            Self(I::range) = 180;
            Self(I::judge) = CallScript(qvx_Script_playerHasPower, {player, 1302});
            EventUser(0);
        }
    }

    void ChargeArmor(double maxStacks) { ApplyBuff({136, 0, -99, 1, 0, 1, maxStacks, 0}); }

    // One wandering lightning orb per whole point of the charge.
    void LightningOrbs()
    {
        const Value amount = Self(I::dmg).Get() * Bonus(kLightning);
        Sound(ids::sound::snd_whirlwind, 60);
        Sound(ids::sound::snd_chain_lightning3, 60);
        const int32_t count = ToInt(Trunc(value.AsReal()));
        for (int32_t i = 0; i < count; ++i) {
            const Value orb = CreateHere(ids::object::spell_lightning_orb);
            LaunchLightningOrb(orb, amount, p, crit, 36);
            QVX_WITH(ToInt(orb.AsReal()))
            {
                Set(B::image_blend, Call(F::merge_colour, {65280, 16776960, 0.5}));
                Self(I::ricochet) = CallScript(qvx_Script_skillGetLevel, {player, 251});
                const Value target = Call(F::string, {Call(F::object_get_name, {Self(I::tar)})});
                CallScript(qvx_Script_debug_log_add, {Value("LIGHTNING ORB CREATED; TAR IS ") + target});
            }
        }
    }

    // The frame: the player's instance, the power held, then its effect on
    // that instance with the caller as the other instance.
    void Frame(const Value& number, Real power, const Value& eventValue)
    {
        player = number;
        value = eventValue;
        Value found = kNone;
        QVX_WITH(ids::object::obj_player)
        {
            if (Self(I::ID).Get() == player) found = Get(B::id);
        }
        if (found.AsReal() == kNone || !HasPower(player, power.d)) return;
        p = found;
        QVX_WITH(ToInt(found.AsReal()))
        {
            str = Strength(player, power.d);
            crit = Stat(player, 25);
            Run(power);
        }
    }
};

} // namespace qvx_units

// playerPowerTrigger(player, power, value): when the player's instance exists
// and the player holds the power, the power's effect, run on the player's
// instance with the caller as the other instance.
QVX_SCRIPT_NO_VALUE(playerPowerTrigger)
{
    qvx_units::PowerTrigger(self, other, 0, nullptr).Frame(Arg(0), ArgReal(1), Arg(2));
}
