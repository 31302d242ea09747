// The procs of a monster's mods: when it lands a hit (modOnHit), when it is
// hurt (modOnHurt) and when it dies (modOnDeath). Each walks the bearer's
// slots and switches on the mod id; a mod in two slots acts twice, with its
// own random draws. Damage dealt here carries no procs.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/loot/Loot.h"
#include "game/scripts/monsters/MonsterMod.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/procs/Procs.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/world/WorldMonsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace qvx_units {

using namespace ::qvx;

class MonsterModProcsBase : public Script {
public:
    using Script::Script;

protected:
    bool ProcsOneIn(int n) { return Call(F::irandom, {n - 1}).AsReal() == 0; }
    // A lightning orb from the bearer (self) against other's foes.
    void ProcsOrb(const Value& owner, Real damageFactor)
    {
        const int32_t orb = ToInt(Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::spell_lightning_orb}).AsReal());
        QVX_WITH(orb)
        {
            Self(I::papi) = owner;
            Self(I::tar) = Other(I::foe).Get();
            Set(B::speed, 1.5);
            Self(I::dmg) = Other(I::dmg).Get() * damageFactor;
            EventPerform(7, 10);
        }
    }
    Value ProcsSpawnSlimeling()
    {
        const Value s = CallScript(qvx_Script_monsterSpawn, {Get(B::x), Get(B::y), 32, 0, 0});
        return s;
    }
};

} // namespace qvx_units

// modOnHit(victim, attacker, damage): the attacker's mods react to its hit.
QVX_SCRIPT_NO_VALUE_ON(MonsterModProcsBase, modOnHit)
{
    const int32_t victim = ToInt(ArgReal(0));
    const Value attacker = Arg(1);
    const Real damage = ArgReal(2);
    if (!CallScript(qvx_Script_isActor, {attacker}).IsTrue()) return;
    QVX_WITH(ToInt(attacker.AsReal()))
    {
        const Value source = Get(B::object_index) + 3000;
        const Real ax = GetReal(B::x), ay = GetReal(B::y);
        for (int i = 0; i < monstermod::kSlots; ++i) {
            switch (ToInt(Trunc(monstermod::SlotAt(Self(I::myMod), i).AsReal()))) {
            case 1:
                QVX_WITH(victim) { CallScript(qvx_Script_actorSlow, {0.8, 90}); }
                break;
            case 2:
                if (ProcsOneIn(3)) CallScript(qvx_Script_actorEvade, {90});
                break;
            case 3:
                if (ProcsOneIn(3)) {
                    QVX_WITH(victim)
                    {
                        CallScript(qvx_Script_actorKnockback,
                                   {32, Call(F::point_direction, {ax, ay, Get(B::x), Get(B::y)}), 0});
                    }
                }
                break;
            case 4: {
                Value victimObject;
                if (!GetOfTarget(victim, B::object_index, victimObject)) break;
                if (victimObject.AsReal() != ids::object::obj_player) break;
                const Value drain = Call(F::min, {damage * 0.25, Get(victim, I::maxmana) * 0.05});
                CallScript(qvx_Script_actorRestoreMana, {victim, Real(0) - drain.AsReal()});
                break;
            }
            case 5: CallScript(qvx_Script_actorHeal, {attacker, damage / 3}); break;
            case 6:
                QVX_WITH(victim)
                {
                    if (ProcsOneIn(4))
                        CallScript(qvx_Script_buffApply,
                                   {2001, 0, 180, Call(F::random_range, {0.3, 0.5}), 1, 1, 1, 30});
                    CallScript(qvx_Script_actorDamage, {Other(I::dmg).Get() * 0.25, Other(I::critrate), 2, 0});
                }
                break;
            case 16:
                QVX_WITH(victim)
                {
                    CallScript(qvx_Script_buffApply,
                               {2002, source, 180, Call(F::ceil, {Other(I::dmg).Get() / 3}), 0, 1, 1, 10});
                }
                break;
            case 17:
                QVX_WITH(victim)
                {
                    CallScript(qvx_Script_buffApply,
                               {2006, 0, 180, Call(F::ceil, {Other(I::dmg).Get() / 5}), 0, 1, 1, 15});
                }
                break;
            case 18: {
                const Value base = CallScript(qvx_Script_monsterGetBaseDamage, {Self(I::level)});
                const Value v = Call(F::min, {Call(F::ceil, {Self(I::dmg).Get() * 0.25}), base * 0.25});
                QVX_WITH(victim) { CallScript(qvx_Script_buffApply, {2011, source, 600, v, 0, 1, 1, 15}); }
                break;
            }
            case 32: CallScript(qvx_Script_actorFlee, {120}); break;
            case 51:
                if (Self(I::bleedproc).AsReal() > Call(F::irandom, {99}).AsReal()) {
                    QVX_WITH(victim)
                    {
                        CallScript(qvx_Script_buffApply,
                                   {2000, source, Other(I::bleeddur),
                                    Call(F::ceil, {Other(I::dmg).Get() * Other(I::bleeddmg).Get()}), 0, 1, 1, 15});
                    }
                }
                break;
            default: break;
            }
        }
    }
}

// modOnHurt(monster, ...): the hurt monster's mods react. Every slot is
// visited, the last one too.
QVX_SCRIPT_NO_VALUE_ON(MonsterModProcsBase, modOnHurt)
{
    const Value owner = Arg(0);
    QVX_WITH(ToInt(owner.AsReal()))
    {
        for (int i = 0; i < monstermod::kSlots; ++i) {
            switch (ToInt(Trunc(monstermod::SlotAt(Self(I::myMod), i).AsReal()))) {
            case 7:
                Self(I::modCooldown).SetAt(i, 60);
                CallScript(qvx_Script_buffRemove, {2});
                break;
            case 8:
                Self(I::haste) = 1 + 2 * (1 - (Self(I::hp).Get() / Self(I::maxhp).Get()).AsReal().d) +
                                 CallScript(qvx_Script_hasMod, {30}).AsReal().d;
                break;
            case 10:
                if (ProcsOneIn(3) && !Truth(monstermod::SlotAt(Self(I::modCooldown), i).AsReal())) {
                    Self(I::modCooldown).SetAt(i, 120);
                    ProcsOrb(owner, 0.5);
                }
                break;
            case 74:
                if (ProcsOneIn(100)) {
                    const Value s = ProcsSpawnSlimeling();
                    QVX_WITH(ToInt(s.AsReal()))
                    {
                        CallScript(qvx_Script_actorSetSpawning, {ids::sprite::spr_slime_baby_spawn, 0});
                        const Value d = Call(F::irandom, {360});
                        Self(I::SPEED) = 2;
                        CallScript(qvx_Script_path_straight_force,
                                   {GetReal(B::x) + Call(F::lengthdir_x, {32, d}).AsReal(),
                                    GetReal(B::y) + Call(F::lengthdir_y, {32, d}).AsReal()});
                    }
                }
                break;
            default: break;
            }
        }
    }
}

// modOnDeath(monster, ...): the dying monster's mods react.
QVX_SCRIPT_NO_VALUE_ON(MonsterModProcsBase, modOnDeath)
{
    using namespace qvx::ids::object;
    const Value owner = Arg(0);
    QVX_WITH(ToInt(owner.AsReal()))
    {
        const int c = Truth(Self(I::ischampion).AsReal()) ? 1 : 0;
        const Value x = Get(B::x), y = Get(B::y);
        for (int i = 0; i < monstermod::kSlots; ++i) {
            switch (ToInt(Trunc(monstermod::SlotAt(Self(I::myMod), i).AsReal()))) {
            case 9:
                if (!Truth(Self(I::exploding).AsReal())) CallScript(qvx_Script_actorPrepareExplode);
                break;
            case 10: {
                const int n = ToInt(Call(F::irandom_range, {1, 3}).AsReal());
                for (int k = 0; k < n; ++k) ProcsOrb(owner, 0.2);
                break;
            }
            case 14: {
                const int n = 2 * c + 2;
                for (int k = 2; k < 2 + n; ++k) CallScript(qvx_Script_itemDrop, {100, k, -3, -3, x, y});
                if (ProcsOneIn(2))
                    CallScript(qvx_Script_itemDropSpecific, {CallScript(qvx_Script_itemGetData, {93, 0, -1})});
                break;
            }
            case 17: {
                const Value p = CallScript(qvx_Script_spellCreateOther,
                                           {x, y, obj_plague_cloud, 5, Get(B::id), 5, 5, 0, 1});
                QVX_WITH(ToInt(p.AsReal()))
                {
                    Set(B::alarm, 300, 0);
                    Self(I::dmg) = Other(I::dmg).Get();
                }
                break;
            }
            case 22:
                CallScript(qvx_Script_spellCreateOther, {x, y, spell_frost_nova, 1, Get(B::id), 5, 5, 0, 1});
                break;
            case 36:
                CallScript(qvx_Script_itemDropSpecific, {CallScript(qvx_Script_itemGetData, {244, 1, -1})});
                break;
            case 48: {
                const int n = ToInt(Call(F::irandom_range, {10, 15}).AsReal());
                for (int k = 0; k < n; ++k)
                    CallScript(qvx_Script_crystalsDrop, {CallScript(qvx_Script_playerGetHighestLevel), 0, 0, k});
                break;
            }
            case 74: {
                const int n = ToInt(Call(F::irandom_range, {3 * c + 2, 5 * c + 3}).AsReal());
                for (int k = 0; k < n; ++k) {
                    const Value s = ProcsSpawnSlimeling();
                    QVX_WITH(ToInt(s.AsReal()))
                    {
                        CallScript(qvx_Script_actorSetSpawning, {ids::sprite::spr_slime_baby_spawn, 0});
                        const Value d = Call(F::irandom, {360});
                        CallScript(qvx_Script_actorKnockback, {Call(F::irandom_range, {32, 96}), d, 1});
                    }
                }
                break;
            }
            case 79:
                CallScript(qvx_Script_craftingMaterialDropEnchanting, {3000 * c + 1000, 0, 295});
                CallScript(qvx_Script_craftingMaterialDropEnchanting, {1500 * c + 500, 10, 296});
                CallScript(qvx_Script_craftingMaterialDropEnchanting, {700 * c + 200, 20, 297});
                break;
            case 81: {
                const int n = ToInt(Call(F::irandom_range, {3 * c + 1, 6 * c + 2}).AsReal());
                for (int k = 0; k < n; ++k) CallScript(qvx_Script_gemDrop, {200 * c + 300, k * 10, -3, -3});
                break;
            }
            default: break;
            }
        }
    }
}
