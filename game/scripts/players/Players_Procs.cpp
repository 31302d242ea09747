// Enchant procs: what a trigger enchant of an equipped item does when its
// trigger happens. The walks of the trigger indexes call playerEnchantProc
// once per entry, with the player whose enchant fires as the current
// instance and the struck, killed or attacking instance as the other.
#include "game/scripts/loot/Loot.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/scripts/particles/Particles.h"
#include "game/scripts/players/Players_Internal.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/world/World.h"

namespace qvx_units {

struct EnchantProc : PlayerScript {
    using PlayerScript::PlayerScript;

    Value player;
    Value opponent;
    Value v;       // the enchant's value
    Value crit;    // the player's Critical Hit Chance

    // v percent: act when the draw is below the value.
    bool ValueChance() { return v.AsReal() > Draw99(); }
    // A fixed chance: act when the draw is at most `last` (k - 1 for k %).
    bool Fixed(double last) { return Draw99() <= last; }
    // v percent of the player's damage of an element.
    Value Share(double element) { return v / 100 * CallScript(qvx_Script_actorGetDamage, {Get(B::id), element}); }
    int32_t Opp() { return ToInt(opponent.AsReal()); }
    Value Create(double object, const Value& x, const Value& y) { return Call(F::instance_create, {x, y, object}); }
    void Explosion(const Value& x, const Value& y)
    {
        CallScript(qvx_Script_explosionCreate, {x, y, 15, 64, 10, 3, 3, 1, 36});
    }

    void Run(Real enchant)
    {
        const int e = ToInt(Trunc(enchant));
        if (IsActor(opponent)) Attackers(e);
        Others(e);
    }

    // Group A: the hurt procs that act on an attacker that is an actor.
    void Attackers(int e)
    {
        switch (e) {
        case 76:
        case 552:
            if (ValueChance()) {
                QVX_WITH(Opp()) CallScript(qvx_Script_actorSlow, {0.5, 300});
            }
            break;
        case 77:
            if (ValueChance()) {
                QVX_WITH(Opp())
                {
                    if (!CallScript(qvx_Script_actorSlow, {1, 180}).IsTrue()) continue;
                    const Value root = Create(ids::object::obj_root_effect, Get(B::x), Get(B::y));
                    Set(ToInt(root.AsReal()), I::papi, opponent);
                    QVX_WITH(ToInt(root.AsReal())) Set(B::alarm, 180, 0);
                }
            }
            break;
        case 78:
        case 507:
            if (ValueChance()) {
                QVX_WITH(Opp()) CallScript(qvx_Script_actorFlee, {180});
            }
            break;
        case 79:
            if (ValueChance()) {
                QVX_WITH(Opp())
                {
                    const Value away = Call(F::point_direction,
                                            {GetOf(other, B::x), GetOf(other, B::y), Get(B::x), Get(B::y)});
                    CallScript(qvx_Script_actorKnockback, {54, away, 0});
                }
            }
            break;
        case 85:
        case 516: Affliction(2011, 4, 15); break;
        case 86:
        case 543: Affliction(2002, 1, 10); break;
        default: break;
        }
    }

    // Poison or burning on the attacker: the amount first, then the 5 % draw.
    void Affliction(double buff, double element, double extra)
    {
        const Value amount = Share(element);
        if (!Fixed(4)) return;
        QVX_WITH(Opp()) ApplyBuff({buff, opponent, 180, amount, 0, 1, 1, extra});
    }

    // Group B: every other proc.
    void Others(int e)
    {
        switch (e) {
        case 58:
            if (ValueChance()) Grip();
            break;
        case 59:
            if (Fixed(0)) Twister();
            break;
        case 60:
            if (Fixed(0)) Hellfire();
            break;
        case 62:
            if (Fixed(4)) ApplyBuff({91, 62, 300, v, 1, 1, 1, 0});
            break;
        case 63:
            if (Fixed(4)) {
                const Value amount = Share(99);
                QVX_WITH(Opp())
                {
                    Explosion(Get(B::x), Get(B::y));
                    Blast(Get(B::x), Get(B::y), amount);
                }
            }
            break;
        case 65:
            if (ValueChance()) {
                QVX_WITH(Opp())
                {
                    const int n = ToInt(Call(F::irandom_range, {5, 7}).AsReal());
                    for (int i = 0; i < n; ++i)
                        CallScript(qvx_Script_crystalsDrop, {Global(G::monsterlevel), 0, 0, i});
                }
            }
            break;
        case 66:
            if (ValueChance()) KillExplode();
            break;
        case 67:
            if (ValueChance()) {
                const double object =
                    Call(F::irandom, {1}).AsReal() == 1 ? ids::object::o_manadrop : ids::object::o_healthdrop;
                const Value dy = Call(F::irandom, {8});
                const Value dx = Call(F::irandom, {8});
                Create(object, Get(B::x) + dx, Get(B::y) + dy);
            }
            break;
        case 68:
            if (Fixed(14)) ApplyBuff({94, 68, 600, v / 100, 1, 1, 5, 0});
            break;
        case 69:
            if (Fixed(14)) ApplyBuff({114, 69, 600, v / 100, 1, 1, 5, 0});
            break;
        case 70:
            if (Fixed(14)) ApplyBuff({115, 70, 600, v / 100, 1, 1, 5, 0});
            break;
        case 71:
        case 75:
            if (Fixed(4)) HealBurst(v / 100 * Self(I::maxhp).Get());
            break;
        case 72:
            if (Fixed(14)) ApplyBuff({90, 72, 600, v, 1, 1, 5, 0});
            break;
        case 73:
            ApplyBuff({115, 73, 300, v / 100, 1, 1, 1, 0});
            ApplyBuff({114, 73, 300, v / 100, 1, 1, 1, 0});
            break;
        case 74: ApplyBuff({94, 74, 300, v / 100, 1, 1, 1, 0}); break;
        case 80:
            if (Fixed(4)) FrostNova();
            break;
        case 81:
            if (Fixed(4)) HolyNova();
            break;
        case 82:
            if (Fixed(4)) DeathNova();
            break;
        case 83:
            if (Fixed(4)) Discharge();
            break;
        case 84:
            if (Fixed(4)) ApplyBuff({90, 84, 300, v, 1, 1, 1, 0});
            break;
        case 87:
            if (Fixed(14)) HealBurst(v);
            break;
        case 88:
            if (Fixed(14)) ApplyBuff({94, 68, 300, v / 100, 1, 1, 1, 0});
            break;
        case 89:
            if (Fixed(29)) LowHealthExplode();
            break;
        case 503:
            if (ValueChance()) {
                QVX_WITH(Opp()) CallScript(qvx_Script_actorFlee, {180});
            }
            break;
        case 530:
            if (ValueChance()) {
                QVX_WITH(Opp()) CallScript(qvx_Script_actorStun, {180});
            }
            break;
        case 548:
            if (ValueChance()) {
                QVX_WITH(Opp()) CallScript(qvx_Script_actorSlow, {0.5, 180});
            }
            break;
        case 1069:
            if (HasBuff(2026)) break;
            CallScript(qvx_Script_actorHeal, {Get(B::id), v});
            Sound(ids::sound::snd_proc_injector, 90);
            ApplyBuff({2026, 0, 600, 1, 0, 1, 1, 0});
            break;
        default: break;
        }
    }

    // Ethereal damage, without procs, to the enemies whose hit box lies within
    // 54 of (cx, cy) with a clear line to it; the current instance attacks.
    void Blast(const Value& cx, const Value& cy, const Value& amount)
    {
        QVX_WITH(ids::object::enemy)
        {
            if (!CallScript(qvx_Script_collision_hitbox_radial, {cx, cy, Get(B::id), 54}).IsTrue()) continue;
            if (CallScript(qvx_Script_world_collision_line, {Get(B::x), Get(B::y), cx, cy, -99, 10}).IsTrue())
                continue;
            CallScript(qvx_Script_actorDamage, {amount, crit, 99, 0});
        }
    }

    void HealBurst(const Value& amount)
    {
        Sound(ids::sound::snd_blessing, 50);
        CallScript(qvx_Script_actorHeal, {Get(B::id), amount});
        CallScript(qvx_Script_part_create_nova,
                   {Global(G::ps_spell), Global(G::p_holy_nova), Get(B::x), Get(B::y), 36, 1, 7, 20});
    }

    // The enemies near the struck foe, in sight of it, are pulled against it.
    void Grip()
    {
        QVX_WITH(Opp())
        {
            const Value ox = Get(B::x), oy = Get(B::y), me = Get(B::id);
            const Value w = Self(I::boundary_width).Get(), h = Self(I::boundary_height).Get();
            QVX_WITH(ids::object::enemy)
            {
                if (Get(B::id) == me) continue;
                if (!CallScript(qvx_Script_collision_hitbox_radial, {ox, oy, Get(B::id), 54}).IsTrue()) continue;
                if (CallScript(qvx_Script_world_collision_line, {Get(B::x), Get(B::y), ox, oy, -99, 10}).IsTrue())
                    continue;
                const Value d = Call(F::point_direction, {ox, oy, Get(B::x), Get(B::y)});
                CallScript(qvx_Script_actorPull, {54, ox + Call(F::lengthdir_x, {w, d}), oy + Call(F::lengthdir_y, {h, d})});
            }
        }
    }

    void Twister()
    {
        CallScript(qvx_Script_debug_log_add, {"TWISTERRRRRRRRR"});
        const Value me = Get(B::id);
        const Value heading = Get(B::direction);
        const Value amount = v / 100 * CallScript(qvx_Script_actorGetDamage, {me, 99}) * 0.5;
        const Value twister = Create(ids::object::spell_twister, BuiltinOf(opponent, B::x), BuiltinOf(opponent, B::y));
        QVX_WITH(ToInt(twister.AsReal()))
        {
            Self(I::trig) = 0;
            Self(I::dmgrad) = 36;
            Self(I::dmg) = amount;
            Self(I::crit) = crit;
            Self(I::element) = 99;
            Set(B::speed, 1.5);
            Set(B::direction, heading + Call(F::irandom, {60}) - 30);
            Self(I::pullrad) = 0;
            Self(I::pullstr) = 0;
            Self(I::papi) = me;
            Self(I::tar) = kEnemy;
            Self(I::level) = 1;
            Self(I::life) = 300;
            Self(I::synergy) = 0;
            Self(I::mode) = 0;
            Self(I::seek) = 1;
            Set(B::alarm, Self(I::life).Get(), 0);
            Set(B::alarm, 1, 1);
        }
    }

    void Hellfire()
    {
        const Value me = Get(B::id);
        const Value fire = Create(ids::object::spell_hellfire, BuiltinOf(opponent, B::x), BuiltinOf(opponent, B::y));
        QVX_WITH(ToInt(fire.AsReal()))
        {
            Self(I::target) = Get(B::id);
            Self(I::papi) = me;
            Self(I::tar) = kEnemy;
            Self(I::level) = 3;
            EventUser(0);
            Self(I::dmg) = v / 100 * CallScript(qvx_Script_actorGetDamage, {me, 99});
            Self(I::crit) = crit;
            Self(I::element) = 99;
        }
    }

    // The corpse bursts (unless it carries the Explosive mod), explodes and
    // blasts its neighbours for at most 30 % of the monster kind's base health.
    void KillExplode()
    {
        QVX_WITH(Opp())
        {
            if (!CallScript(qvx_Script_hasMod, {9}).IsTrue()) CallScript(qvx_Script_actorGib);
            Explosion(Get(B::x), Get(B::y));
            const Value amount =
                Call(F::min, {Self(I::maxhp).Get() * 0.3,
                              CallScript(qvx_Script_monsterGetBaseHp, {Global(G::monsterlevel)}) * 0.3});
            Blast(Get(B::x), Get(B::y), amount);
        }
    }

    void FrostNova()
    {
        const Value amount = Share(2);
        const Value nova = CallScript(qvx_Script_spellCreateOther, {Get(B::x), Get(B::y), ids::object::spell_frost_nova,
                                                                    5, Get(B::id), kEnemy, Get(B::id), 0, 1});
        if (nova.IsReal()) Set(ToInt(nova.AsReal()), I::dmg, amount);
    }

    // Holy damage, without procs, to the enemies closer than 54 to the player,
    // with the nova shown where the attack came from.
    void HolyNova()
    {
        const Value amount = Share(5);
        if (other != nullptr)
            CallScript(qvx_Script_part_create_nova, {Global(G::ps_spell), Global(G::p_holy_nova), GetOf(other, B::x),
                                                     GetOf(other, B::y), 16, 1, 3.6, 15});
        Sound(ids::sound::snd_blessing, 60);
        QVX_WITH(ids::object::enemy)
        {
            if (Call(F::point_distance, {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y)}).AsReal() < 54)
                CallScript(qvx_Script_actorDamage, {amount, crit, 5, 0});
        }
    }

    // Five deathblasts leaving the player 72 degrees apart.
    void DeathNova()
    {
        const Value amount = Share(6);
        Value d = Call(F::irandom, {359});
        Sound(ids::sound::snd_inferno, 50);
        const Value me = Get(B::id);
        for (int i = 0; i < 5; ++i) {
            const Value blast = Create(ids::object::obj_deathblast, Get(B::x) + Call(F::lengthdir_x, {18, d}),
                                       Get(B::y) + Call(F::lengthdir_y, {18, d}));
            QVX_WITH(ToInt(blast.AsReal()))
            {
                Set(B::direction, d);
                Self(I::spd) = 18;
                Self(I::dmg) = amount;
                Self(I::tar) = kEnemy;
                Self(I::crit) = crit;
                Self(I::papi) = me;
                Self(I::passchance) = 0;
            }
            d = d + 360.0 / 5;
        }
    }

    void Discharge()
    {
        const Value amount = Share(3);
        const Value me = Get(B::id);
        LaunchLightningOrb(Create(ids::object::spell_lightning_orb, Get(B::x), Get(B::y)), amount, me, crit, 54);
    }

    void LowHealthExplode()
    {
        const int n = ToInt(Call(F::irandom_range, {3, 5}).AsReal());
        const Value amount = Share(99);
        for (int i = 0; i < n; ++i) {
            const Value ex = Get(B::x) + Call(F::irandom_range, {-32, 32});
            const Value ey = Get(B::y) + Call(F::irandom_range, {-32, 32});
            Explosion(ex, ey);
            Blast(ex, ey, amount);
        }
    }
};

} // namespace qvx_units

// playerEnchantProc(player, opponent, enchant, value): the enchant's effect,
// when its chance comes up.
QVX_SCRIPT_NO_VALUE(playerEnchantProc)
{
    qvx_units::EnchantProc proc(self, other, 0, nullptr);
    proc.crit = proc.Stat(Arg(0), 25);
    proc.player = Arg(0);
    proc.opponent = Arg(1);
    proc.v = Arg(3);
    proc.Run(ArgReal(2));
}
