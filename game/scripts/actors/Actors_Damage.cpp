// actorDamage: the one path by which a hit on an actor resolves. It runs on
// the actor that is hit, with the instance that hit as other, as one pass of
// stages over a shared hit record: entry checks, who was hit and who hit,
// evasion, the critical roll, the attacker's on-hit procs, thorns and rage,
// mitigation with block and the hurt hooks, then the damage itself with its
// reactions, death and floating number. Leaving any stage ends the call.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/actors/Actors_Combat.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/particles/Particles.h"
#include "game/scripts/passives/Passives.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/procs/Procs.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/world/World.h"

namespace {

constexpr double kStatusColour = 13824767;
constexpr double kHurtNumberColour = 987080;

} // namespace

namespace qvx_units {

struct ActorDamageCall : CombatScript {
    using CombatScript::CombatScript;

    // The hit record.
    Value attacker = kNone;
    Value src = kNone;
    bool hitByTrap = false;
    bool srcIsPlayer = false;
    bool targetIsPlayer = false;
    Value hitElement;
    Value hitTrigger;
    bool hitCrit = false;
    bool gibbed = false;
    Real hitDamage = 0;

    bool Trigger() { return hitTrigger.IsTrue(); }
    Value Crit() const { return hitCrit ? 1 : 0; }
    bool TriggerTrunc() { return Trunc(hitTrigger.AsReal()) > 0; }
    Slot Roll() { return Trigger() ? Self(I::trigpain) : Self(I::pain); }
    Value Id() { return Get(B::id); }
    Value Player() { return Self(I::ID); }
    Value SrcPlayer() { return VarOf(src, I::ID); }
    Value Stat(const Value& player, double stat) { return CallScript(qvx_Script_statGet, {player, stat}); }
    bool SrcStat(double stat, Value& value)
    {
        value = Stat(SrcPlayer(), stat);
        return value.AsReal() > 0.5;
    }
    bool HasBuff(double buff) { return CallScript(qvx_Script_hasBuff, {buff}).IsTrue(); }
    bool IsActor(const Value& id) { return CallScript(qvx_Script_isActor, {id}).IsTrue(); }
    void Nested(const Value& damage, const Value& crit, const Value& element)
    {
        CallScript(qvx_Script_actorDamage, {damage, crit, element, 0});
    }

    void Run(const Value& base, const Value& critChance, const Value& element, const Value& trigger)
    {
        if (!Entry(base, element, trigger)) return;
        if (!ClassifyTarget()) return;
        if (!ClassifyAttacker()) return;
        if (Evaded()) return;
        RollCritical(critChance);
        if (!hitByTrap && Exists(src)) {
            OnHitProcs();
            Retaliation();
        }
        Mitigate();
        Apply();
    }

    // Stage 1: breakables break, the dead, unspawned and untouchable take
    // nothing; the damage is rolled.
    bool Entry(const Value& base, const Value& element, const Value& trigger)
    {
        if (SelfDerives(ids::object::BREAKABLE) && !Self(I::death).Get().IsTrue()) {
            EventUser(0);
            return false;
        }
        if (!IsActor(Id())) return false;
        if (!Self(I::spawned).Get().IsTrue()) return false;
        if (Trunc(Self(I::invulnerable).AsReal()) > 0 || Trunc(Self(I::death).AsReal()) > 0 ||
            Trunc(Global(G::cutscene).AsReal()) > 0 || Trunc(Global(G::transition).AsReal()) > 0)
            return false;
        if (!(base.AsReal() > 0.5)) return false;
        Self(I::aggro) += Real(150);
        hitElement = element;
        hitTrigger = trigger;
        Roll() = CallScript(qvx_Script_damageGetRange, {base});
        if (SelfDerives(ids::object::boss) && Self(I::invulnerable).Get().IsTrue()) return false;
        return true;
    }

    // Stage 2: a player in god mode, spawning or under buff 137 is immune.
    bool ClassifyTarget()
    {
        targetIsPlayer = SelfIsPlayer();
        if (!targetIsPlayer) return true;
        if (Trunc(Global(G::godmode).AsReal()) > 0 || Trunc(Self(I::spawning).AsReal()) > 0) return false;
        return !HasBuff(137);
    }

    // Stage 3: who is credited with the hit, and the trap immunities.
    bool ClassifyAttacker()
    {
        attacker = other != nullptr ? GetOf(other, B::id) : Value(kNone);
        hitByTrap = false;
        src = attacker;
        if (Exists(attacker)) {
            const Value object = ObjectOf(attacker);
            const Value owner = VarOf(attacker, I::papi);
            if (Derives(object, ids::object::TRAP))
                hitByTrap = true;
            else if (Derives(object, ids::object::TRIGGER))
                src = kNone;
            else if (Exists(owner) && !Derives(ObjectOf(owner), ids::object::actor))
                src = kNone;
            else if (Derives(object, ids::object::actor))
                src = attacker;
            else
                src = owner;
        }
        srcIsPlayer = Exists(src) && IsPlayerObject(ObjectOf(src));

        if (hitByTrap && HasBuff(3036)) return false;
        if (hitByTrap && Trunc(Self(I::follower).AsReal()) > 0) {
            const Value owner = Self(I::papi);
            if (Exists(owner) && IsPlayerObject(ObjectOf(owner))) {
                bool shielded = false;
                QVX_WITH(ToInt(owner.AsReal()))
                {
                    shielded = HasBuff(3037);
                    break;
                }
                if (shielded) return false;
            }
        }
        return true;
    }

    // Stage 4: only a direct hit can be evaded; an evaded hit does nothing
    // more than its status word.
    bool Evaded()
    {
        if (!Trigger()) return false;
        bool evaded = false;
        if (!targetIsPlayer) {
            evaded = IsActor(Id()) && Self(I::evasion).AsReal() > Call(F::irandom, {99}).AsReal();
        } else {
            const Real r = Call(F::irandom, {99}).AsReal();
            if (Stat(Player(), 69).AsReal() * 100 > r) {
                evaded = true;
                CallScript(qvx_Script_evasionTriggerSkill, {src});
            }
        }
        if (!evaded) return false;
        Self(I::trigpain) = 0;
        CallScript(qvx_Script_statusTxtCreate, {kStatusColour, "Evade!"});
        return true;
    }

    // Stage 5: a critical hit multiplies the roll by the source's critical
    // damage and floors it.
    void RollCritical(const Value& critChance)
    {
        hitCrit = critChance.AsReal() > Call(F::irandom, {99}).AsReal();
        if (!hitCrit) return;
        Value multiplier = 1.7;
        if (srcIsPlayer)
            multiplier = Stat(SrcPlayer(), 59);
        else if (IsActor(src))
            multiplier = Call(F::ds_map_find_value, {VarOf(src, I::statmap), 59});
        Roll() = Call(F::floor, {Roll().Get() * multiplier});
    }

    // Stage 6: the attacker's on-hit hooks and a player's stat procs.
    void OnHitProcs()
    {
        const Value target = Id();
        if (Trigger()) {
            CallScript(qvx_Script_modOnHit, {target, src, Self(I::trigpain)});
            CallScript(qvx_Script_buffOnHit, {target, src, Self(I::trigpain), hitElement, Crit(), attacker});
            if (srcIsPlayer) {
                CallScript(qvx_Script_playerPassiveOnHit,
                           {target, src, Self(I::trigpain), hitElement, Crit(), attacker});
                CallScript(qvx_Script_playerPowerCheckHit, {SrcPlayer(), target, Crit(), Self(I::trigpain)});
            }
        }
        if (!(srcIsPlayer && TriggerTrunc())) return;

        QVX_WITH(ToInt(src.AsReal()))
        {
            CallScript(qvx_Script_playerCheckEnchantHit, {Self(I::ID), GetOf(other, B::id)});
        }
        Real procMult = 1;
        if (Exists(attacker) && Derives(ObjectOf(attacker), ids::object::SPELL)) {
            const Value ratio = Self(I::trigpain).Get() / VarOf(src, I::dmg);
            procMult = std::max(Call(F::power, {ratio, 0.5}).AsReal().d, 1.0);
        }
        const Value player = SrcPlayer();
        Value stat;
        if (SrcStat(27, stat) && !VarOf(src, I::leechcd).IsTrue()) {
            CallScript(qvx_Script_actorRestoreMana, {src, stat * procMult});
            Set(ToInt(src.AsReal()), I::leechcd, 6);
        }
        if (SrcStat(28, stat) && !VarOf(src, I::vampcd).IsTrue()) {
            CallScript(qvx_Script_actorHeal, {src, stat * procMult});
            Set(ToInt(src.AsReal()), I::vampcd, 6);
        }
        if (SrcStat(20, stat)) CallScript(qvx_Script_buffApply, {2002, src, 180, stat, 0, 1, 1, 10});
        if (SrcStat(111, stat)) CallScript(qvx_Script_buffApply, {2006, src, 300, stat, 0, 1, 1, 30});
        if (SrcStat(22, stat)) {
            CallScript(qvx_Script_buffApply, {2001, 0, 180, Call(F::random_range, {0.3, 0.8}), 1, 1, 1, 30});
            Nested(stat, Stat(player, 25), 2);
        }
        if (SrcStat(110, stat)) Nested(stat, Stat(player, 25), 5);
        if (SrcStat(23, stat)) CallScript(qvx_Script_buffApply, {2011, src, 300, stat, 0, 1, 1, 15});
        if (SrcStat(21, stat))
            CallScript(qvx_Script_buffApply, {2000, player, 180, Call(F::ceil, {stat}), 0, 1, 1, 15});
        if (SrcStat(24, stat) && Chance(5)) ChainLightning(stat);
        const Value knock = Stat(player, 26);
        if (knock.AsReal() > 0 && knock.AsReal() > Call(F::irandom, {99}).AsReal()) {
            const Value dir = Call(F::point_direction,
                                   {BuiltinOf(src, B::x), BuiltinOf(src, B::y), Get(B::x), Get(B::y)});
            if (CallScript(qvx_Script_actorKnockback, {54, dir, 0}).IsTrue())
                CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_proc_knockback, 60});
        }
    }

    void ChainLightning(const Value& damage)
    {
        const Value bolt = Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::spell_lightning});
        const Value foe = VarOf(src, I::foe);
        QVX_WITH(ToInt(bolt.AsReal()))
        {
            Self(I::tar) = foe;
            Self(I::papi) = src;
            Self(I::trigger) = 0;
            const Value start = GetOf(other, B::id);
            Self(I::base) = Exists(start) ? start : Get(B::id);
            Self(I::dmg) = damage;
            Self(I::dmgdrop) = 0;
            Self(I::jumps) = 3;
            Self(I::mydist) = 156;
            EventUser(0);
        }
    }

    // Stage 7: a monster's thorns, a player's rage and thorns, the player's
    // enchants of being hurt.
    void Retaliation()
    {
        if (!targetIsPlayer && IsActor(src) && TriggerTrunc() && !VarOf(src, I::thornscooldown).IsTrue() &&
            !Self(I::thornscooldown).Get().IsTrue() && Trunc(Self(I::thorns).AsReal()) > 0) {
            Set(ToInt(src.AsReal()), I::thornscooldown, 30);
            Self(I::thornscooldown) = 30;
            CallScript(qvx_Script_part_create_nova,
                       {Global(G::ps_spell), Global(G::p_splinter), Get(B::x), Get(B::y), 20, 1, 10, 5});
            QVX_WITH(ToInt(src.AsReal()))
            {
                const Value returned = Call(F::min, {Other(I::thorns), Self(I::maxhp).Get() * 0.1});
                Nested(returned, 0, 0);
            }
        }
        if (Trunc(Real(targetIsPlayer)) > 0 && !srcIsPlayer && IsActor(src) && TriggerTrunc()) {
            const Value player = Player();
            if (Global(G::playerclass).At(ToInt(player.AsReal())).AsReal() == 2) {
                Value rage = Self(I::trigpain).Get() / Self(I::maxhp) * 7;
                const Value level = CallScript(qvx_Script_skillGetLevel, {player, 351});
                rage = rage * (CallScript(qvx_Script_skillGetEffect, {351, level, player}) + 1);
                CallScript(qvx_Script_berserkerAddRage, {player, rage});
            }
            if (Trunc(Self(I::thorns).AsReal()) > 0 && !CallScript(qvx_Script_skillGetLevel, {player, 287}).IsTrue())
                PlayerThorns(player);
        }
        if (Trunc(Real(targetIsPlayer)) > 0 && TriggerTrunc())
            CallScript(qvx_Script_playerCheckEnchantHurt, {Player(), src});
    }

    void PlayerThorns(const Value& player)
    {
        Value refl = Self(I::thorns);
        const Value relem = Self(I::thornsElement);
        Real radius = 0;
        const char* kind = "reflect";
        const Value critChance = Stat(player, 25);
        if (HasBuff(1063)) kind = "chain";
        if (CallScript(qvx_Script_skillGetLevel, {player, 447}).IsTrue()) kind = "splash";
        if (CallScript(qvx_Script_playerHasPower, {player, 1311}).IsTrue()) {
            kind = "ae";
            radius = 54;
        }
        const std::string_view form = kind;
        if (form == "reflect") {
            QVX_WITH(ToInt(src.AsReal())) Nested(refl, critChance, relem);
        } else if (form == "ae") {
            QVX_WITH(ToInt(Self(I::foe).AsReal()))
            {
                const Value d = Call(F::point_distance, {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y)});
                if (d.AsReal() < radius) Nested(refl, critChance, relem);
            }
        } else if (form == "chain") {
            refl = refl * (1 + CallScript(qvx_Script_playerGetPowerStrength, {player, 1022}) / 100);
            ThornsChain(refl, critChance);
        } else {
            ThornsSplash(player, refl, relem, critChance);
        }
        CallScript(qvx_Script_killcountRefreshTime, {150});
    }

    void ThornsChain(const Value& refl, const Value& critChance)
    {
        const Value bolt = Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::o_spell_lightning});
        const Value srcX = BuiltinOf(src, B::x);
        const Value srcY = BuiltinOf(src, B::y);
        QVX_WITH(ToInt(bolt.AsReal()))
        {
            Self(I::papi) = GetOf(other, B::id);
            Self(I::base) = src;
            Self(I::basey) = srcY;
            Self(I::basex) = srcX;
            Self(I::orig) = Self(I::papi).Get();
            Self(I::tarx) = Get(B::x);
            Self(I::tary) = Get(B::y);
            Self(I::tar) = ids::object::enemy;
            Self(I::jumps) = 3;
            Self(I::crit) = critChance;
            Self(I::pull) = 0;
            Self(I::element) = 3;
            Self(I::dmg) = refl;
            Self(I::dmgdrop) = 0;
            Self(I::target) = src;
            Self(I::mydist) = 96;
            Self(I::trigger) = 0;
            CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_chain_lightning2, 50});
            EventUser(0);
        }
    }

    void ThornsSplash(const Value& player, const Value& refl, const Value& relem, const Value& critChance)
    {
        const Value lvl = CallScript(qvx_Script_skillGetLevel, {player, 447});
        const Real radius = CallScript(qvx_Script_skillGetRange, {447, lvl, player, 0}).AsReal() * 18;
        const Value lvl2 = CallScript(qvx_Script_skillGetLevel, {player, 448});
        const Value me = Id();
        QVX_WITH(ToInt(src.AsReal()))
        {
            CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_hit_lava_splash, 60});
            if (IsActor(Get(B::id))) {
                QVX_WITH(ToInt(Self(I::friend_).AsReal()))
                {
                    if (Self(I::death).Get().IsTrue()) continue;
                    const Value ox = GetOf(other, B::x);
                    const Value oy = GetOf(other, B::y);
                    if (!(Call(F::point_distance, {Get(B::x), Get(B::y), ox, oy}).AsReal() < radius)) continue;
                    if (CallScript(qvx_Script_world_collision_line, {Get(B::x), Get(B::y), ox, oy, -10, 10}).IsTrue())
                        continue;
                    Nested(refl, critChance, relem);
                    Call(F::part_particles_create,
                         {Global(G::ps_spell), Get(B::x), Get(B::y), Global(G::p_molten_steel), 1});
                }
            }
            if (Trunc(lvl2.AsReal()) > 0) {
                const Real r = Call(F::irandom, {99}).AsReal();
                const Value meId = VarOf(me, I::ID);
                if (CallScript(qvx_Script_skillGetProc, {448, lvl2, meId}).AsReal() > r) {
                    const Value pit = Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::obj_lava_pit});
                    QVX_WITH(ToInt(pit.AsReal()))
                    {
                        Self(I::dmg) = refl;
                        Self(I::crit) = 10;
                        Self(I::tar) = ids::object::enemy;
                        Self(I::papi) = me;
                        Self(I::element) = 1;
                        Self(I::range) = 20;
                        Set(B::alarm, CallScript(qvx_Script_skillGetDuration, {448, lvl2, meId}), 0);
                        EventUser(0);
                    }
                }
            }
        }
    }

    // Stage 8: overpower, resistance, damage reduction, the cap on indirect
    // damage to players, block and the hurt hooks.
    void Mitigate()
    {
        hitDamage = Roll().AsReal();
        Value overpower = 0;
        if (IsActor(src)) {
            overpower = srcIsPlayer ? Stat(SrcPlayer(), 67)
                                    : Call(F::ds_map_find_value, {VarOf(src, I::statmap), 67});
            if (overpower.IsUndefined()) overpower = 0;
        }
        Real resMult = 1;
        Value blockChance = 0;
        Value blockAmount = 0;
        const bool element = hitElement.AsReal() != kNone;
        Value reduction;
        if (!targetIsPlayer) {
            if (element) {
                const Value resId = CallScript(qvx_Script_elementGetResistanceID, {hitElement});
                const Value r = Call(F::ds_map_find_value, {Self(I::statmap), resId});
                if (r.IsReal()) {
                    if (r.AsReal() > 0)
                        resMult -= r.AsReal() * (1 - overpower.AsReal());
                    else
                        resMult -= r.AsReal();
                }
            }
            blockChance = Self(I::blockrate);
            blockAmount = Self(I::blockdmg);
            reduction = Call(F::ds_map_find_value, {Self(I::statmap), 108});
        } else {
            if (element)
                resMult -= Stat(Player(), CallScript(qvx_Script_elementGetResistanceID, {hitElement}).AsReal().d).AsReal();
            blockChance = Stat(Player(), 65);
            blockAmount = Stat(Player(), 66);
            reduction = Stat(Player(), 108);
        }
        resMult = std::clamp(resMult.d, 0.1, 2.0);
        hitDamage *= resMult;
        // A monster whose data gave it no damage reduction has none.
        const Real dr = reduction.IsReal() ? reduction.AsReal() : Real(0);
        hitDamage *= std::max(0.0, 1 - dr.d);
        if (!Trigger() && !srcIsPlayer && targetIsPlayer)
            hitDamage = std::min(hitDamage.d, Self(I::maxhp).AsReal().d * 0.1);
        if (!Trigger()) return;

        if (blockChance.AsReal() > 0 && blockAmount.AsReal() > 0) {
            const Real chance = blockChance.AsReal() * 100;
            if (chance > Call(F::irandom, {99}).AsReal()) {
                hitDamage *= 1 - blockAmount.AsReal();
                CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_block, 60});
                CallScript(qvx_Script_statusTxtCreate, {kStatusColour, "Blocked!"});
                if (targetIsPlayer) {
                    CallScript(qvx_Script_buffOnBlock, {Id(), src, hitDamage, attacker, hitElement});
                    CallScript(qvx_Script_playerPowerCheckBlock, {Player()});
                }
            }
        }
        CallScript(qvx_Script_modOnHurt, {Id(), src, hitDamage, attacker});
        hitDamage = CallScript(qvx_Script_buffOnHurt, {Id(), src, hitDamage, attacker, hitElement}).AsReal();
        if (srcIsPlayer) {
            QVX_WITH(ids::object::friendly)
            {
                if (Trunc(Self(I::follower).AsReal()) > 0 && Self(I::papi).Get() == src &&
                    !Self(I::peaceful).Get().IsTrue() && Self(I::target).AsReal() == kNone) {
                    Self(I::target) = GetOf(other, B::id);
                    Self(I::chase) = 1;
                    Self(I::returning) = 0;
                    Self(I::aggro) += Real(100);
                }
            }
        } else if (targetIsPlayer) {
            CallScript(qvx_Script_playerPowerCheckHurt, {Player()});
            CallScript(qvx_Script_playerPassiveOnHurt, {Id(), src, hitDamage, hitElement, Crit(), attacker});
        }
    }

    // Stage 9: the damage, its feedback and reactions, death, the number.
    void Apply()
    {
        if (!Exists(attacker)) {
            CallScript(qvx_Script_debug_log_add, {"src gone"});
            return;
        }
        if (!(hitDamage > 0.5)) return;
        hitDamage = std::max(std::floor(hitDamage.d), 1.0);
        if (srcIsPlayer) {
            if (hitCrit && TriggerTrunc()) {
                CallScript(qvx_Script_actorPlayCritSound);
                QVX_WITH(ToInt(src.AsReal()))
                {
                    CallScript(qvx_Script_playerCheckEnchantCrit, {Self(I::ID), GetOf(other, B::id)});
                }
            }
            if (hitDamage > Stat(SrcPlayer(), 34).AsReal())
                CallScript(qvx_Script_statSet, {SrcPlayer(), 34, hitDamage});
        }
        if (hitDamage > Self(I::hp).AsReal() + Self(I::absorb).AsReal() &&
            hitDamage >= Self(I::maxhp).AsReal() * 0.5 && !CallScript(qvx_Script_hasMod, {9}).IsTrue()) {
            CallScript(qvx_Script_screenShake, {10, 5});
            CallScript(qvx_Script_actorGib);
            gibbed = true;
            if (srcIsPlayer && TriggerTrunc()) {
                QVX_WITH(ToInt(src.AsReal()))
                {
                    CallScript(qvx_Script_playerCheckEnchantGib, {Self(I::ID), GetOf(other, B::id)});
                }
            }
        }
        if (!targetIsPlayer) {
            if (Trigger()) CallScript(qvx_Script_killcountRefreshTime, {150});
            Self(I::chasetime) = Self(I::chasemax).Get();
        } else if (TriggerTrunc() && hitCrit) {
            CallScript(qvx_Script_controllerVibrate, {Player(), 0.6, 15});
        }
        if (Trigger())
            CallScript(qvx_Script_audioQueueSound, {CallScript(qvx_Script_spellGetHitsound, {attacker}), 10});
        Self(I::hurt) = 1;
        Set(B::alarm, 12, 11);
        Self(I::hp) -= hitDamage;
        Self(I::hp) = std::max(Self(I::hp).AsReal().d, 0.0);
        if (Trunc(hitElement.AsReal()) == 3)
            CallScript(qvx_Script_effectLightningCreate, {Get(B::x), Get(B::y), Id()});
        if (targetIsPlayer) LowHealth();
        React();
        if (!(Self(I::hp).AsReal() > 0)) Die();
        ShowNumber();
    }

    void LowHealth()
    {
        const Value player = Player();
        if (!Self(I::hpwarning).Get().IsTrue() && Self(I::hp).AsReal() / Self(I::maxhp).AsReal() <= 0.3) {
            Self(I::hpwarning) = 1;
            CallScript(qvx_Script_controllerVibrate, {player, 1, 15});
            const Real cls = Global(G::playerclass).At(ToInt(player.AsReal())).AsReal();
            if (cls == 1 || cls == 2 || cls == 3 || cls == 4)
                CallScript(qvx_Script_speechCreate,
                           {Call(F::choose, {"I'm overwhelmed!", "I'm dying!", "I need healing!"})});
            CallScript(qvx_Script_playerCheckEnchantLow, {player, src});
        }
        CallScript(qvx_Script_GUIflagBarUpdate, {player});
    }

    // A monster hit by its foe starts to chase it and alerts the allies
    // that see it; one already chasing sometimes turns on whoever hits it.
    void React()
    {
        const bool provoke = !Self(I::chase).Get().IsTrue() && Get(B::object_index).IsTrue() &&
                             !Self(I::healer).Get().IsTrue() && !Self(I::peaceful).Get().IsTrue() && !hitByTrap &&
                             !Self(I::flee).Get().IsTrue() && !Self(I::evade).Get().IsTrue() && Exists(src) &&
                             Derives(ObjectOf(src), ToInt(Self(I::foe).AsReal()));
        if (provoke) {
            Self(I::chase) = 1;
            Self(I::canchase) = 1;
            Self(I::chasetime) = Self(I::chasemax).Get();
            Self(I::target) = src;
            Self(I::returning) = 0;
            CallScript(qvx_Script_actorUniqueSpeech);
            const Value foe = Self(I::foe);
            const Value target = Self(I::target);
            QVX_WITH(ToInt(Self(I::friend_).AsReal()))
            {
                if (SelfDerives(ids::object::BREAKABLE) || Self(I::chase).Get().IsTrue()) continue;
                if (!(Self(I::foe).Get() == foe) || Self(I::healer).Get().IsTrue()) continue;
                const Value ox = GetOf(other, B::x);
                const Value oy = GetOf(other, B::y);
                if (!(Call(F::point_distance, {Get(B::x), Get(B::y), ox, oy}).AsReal() < Self(I::LOS).AsReal()))
                    continue;
                if (CallScript(qvx_Script_world_collision_line, {Get(B::x), Get(B::y), ox, oy, -1, 10}).IsTrue())
                    continue;
                Self(I::chase) = 1;
                Self(I::target) = target;
                CallScript(qvx_Script_actorUniqueSpeech);
            }
        } else if (!hitByTrap && Trunc(Self(I::chase).AsReal()) > 0 && !Self(I::provoked).Get().IsTrue() &&
                   Chance(3) && Exists(src)) {
            Self(I::target) = src;
            Self(I::returning) = 0;
        }
    }

    void Die()
    {
        Self(I::hp) = 0;
        if (!targetIsPlayer && SelfDerives(ids::object::enemy)) {
            CallScript(qvx_Script_actorKill,
                       {src, hitDamage, attacker, gibbed ? 1 : 0, srcIsPlayer ? 1 : 0, hitTrigger});
        } else if (!targetIsPlayer) {
            EventUser(9);
            CallScript(qvx_Script_modOnDeath, {Id(), src, hitDamage});
            CallScript(qvx_Script_buffOnDeath, {Id(), src, hitDamage, attacker});
        } else {
            PlayerDeath();
        }
    }

    void PlayerDeath()
    {
        const Value player = Player();
        const int p = ToInt(player.AsReal());
        Slot killer = Global(G::killer);
        if (Exists(src)) {
            Value cause;
            if (hitByTrap)
                cause = "Trap";
            else if (VarOf(src, I::ischampion).IsTrue() || Derives(ObjectOf(src), ids::object::boss) || Trigger())
                cause = VarOf(src, I::name);
            else
                cause = "a damage over time effect";
            killer.SetAt(p, Global(G::playername).At(p) + Value(" was killed by "));
            killer.SetAt(p, killer.At(p) + (Call(F::string, {cause}) + Value("#")));
            if (IsActor(src)) {
                QVX_WITH(ToInt(src.AsReal())) CallScript(qvx_Script_actorPlayKillSound);
            }
        } else {
            // An entry that holds no text yet starts from the empty text.
            Value text = killer.At(p);
            if (!text.IsString()) text = "";
            killer.SetAt(p, text + Value("Karma#"));
        }
        CallScript(qvx_Script_playerKill);
        if (Stat(player, 86).IsTrue()) CallScript(qvx_Script_hardcoreKill, {player});
    }

    void ShowNumber()
    {
        Real colour;
        bool wanted;
        if (SelfDerives(ids::object::friendly)) {
            wanted = Trunc(Global(G::dmgnumenemy).AsReal()) > 0;
            colour = kHurtNumberColour;
        } else {
            wanted = Trunc(Global(G::dmgnumfriendly).AsReal()) > 0;
            colour = CallScript(qvx_Script_elementGetColor, {hitElement}).AsReal();
        }
        if (!wanted) return;
        const bool critOnly = Global(G::critnum).Get().IsTrue();
        const bool show = ((Trunc(Global(G::dotnum).AsReal()) > 0 || TriggerTrunc()) && !critOnly) ||
                          (hitCrit && Trunc(Global(G::critnum).AsReal()) > 0);
        if (show)
            CallScript(qvx_Script_floatNumCreate, {colour, hitDamage, hitCrit ? 1 : 0, Trigger() ? 0 : 1, Id()});
    }
};

} // namespace qvx_units

// actorDamage(damage, critical chance, element, trigger flag).
QVX_SCRIPT_NO_VALUE(actorDamage)
{
    qvx_units::ActorDamageCall hit(self, other, 0, nullptr);
    hit.Run(Arg(0), Arg(1), Arg(2), Arg(3));
}
