// modOnPulse(who): the per-step behaviour of the mods that act all the time.
// Each slot's cooldown counts down first; a slot whose cooldown has run out
// runs its mod's behaviour, which sets the cooldown to its period when it
// acted (or first, for the behaviours that always count as acting).
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/monsters/MonsterMod.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/scripts/world/WorldMonsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace qvx_units {

using namespace ::qvx;

class MonsterModPulseBase : public Script {
public:
    using Script::Script;

protected:
    int slot = 0;

    void PulseCooldown(int steps) { Self(I::modCooldown).SetAt(slot, steps); }
    Real PulseX() { return GetReal(B::x); }
    Real PulseY() { return GetReal(B::y); }
    // The position of the monster's target; false when it does not exist.
    bool PulseTarget(int32_t& target, Real& tx, Real& ty)
    {
        target = ToInt(Self(I::target).AsReal());
        if (!Call(F::instance_exists, {target}).IsTrue()) return false;
        Value vx, vy;
        if (!GetOfTarget(target, B::x, vx) || !GetOfTarget(target, B::y, vy)) return false;
        tx = vx.AsReal();
        ty = vy.AsReal();
        return true;
    }
    bool PulseBlocked(Real tx, Real ty, int low)
    {
        return CallScript(qvx_Script_world_collision_line, {PulseX(), PulseY(), tx, ty, low, 10}).IsTrue();
    }
    bool PulseAtLeastOne(I::InstanceSlot var) { return Trunc(Self(var).AsReal()) >= 1; }
    bool PulseActive() { return PulseAtLeastOne(I::chase) || PulseAtLeastOne(I::flee) || PulseAtLeastOne(I::evade); }
    void PulseParticles(G::GlobalSlot type, Real x, Real y, int count)
    {
        Call(F::part_particles_create, {Global(G::ps_spell), x, y, Global(type), count});
    }
    void PulseParticlesColour(int colour)
    {
        Call(F::part_particles_create_colour,
             {Global(G::ps_spell), PulseX(), PulseY(), Global(G::p_blessing), colour, 1});
    }
    int32_t PulseCreate(int object, Real x, Real y)
    {
        return ToInt(Call(F::instance_create, {x, y, object}).AsReal());
    }

    void PulseAuraHeal();
    void PulsePull();
    void PulseWarp();
    void PulseRally();
    void PulseLeap();
    void PulseDodge();
    void PulsePoisonCloud();
    void PulseSludge();
    void PulseWarpCreate(Real direction, int cooldown);
};

void MonsterModPulseBase::PulseAuraHeal()
{
    const Real mx = PulseX(), my = PulseY();
    QVX_WITH(ToInt(Self(I::friend_).AsReal()))
    {
        if (Call(F::point_distance, {Get(B::x), Get(B::y), mx, my}).AsReal() < 200)
            CallScript(qvx_Script_actorHeal, {Get(B::id), Other(I::dmg).Get() * 0.2});
    }
}

void MonsterModPulseBase::PulsePull()
{
    int32_t target;
    Real tx, ty;
    if (!PulseAtLeastOne(I::chase) || !PulseTarget(target, tx, ty)) return;
    if (PulseBlocked(tx, ty, -3)) return;
    const Real d = Call(F::point_distance, {PulseX(), PulseY(), tx, ty}).AsReal();
    if (!(d < 160)) return;
    const Real mx = PulseX(), my = PulseY();
    QVX_WITH(target)
    {
        const Value dir = Call(F::point_direction, {mx, my, Get(B::x), Get(B::y)});
        CallScript(qvx_Script_actorPull,
                   {d, mx + Call(F::lengthdir_x, {Other(I::boundary_width), dir}).AsReal(),
                    my + Call(F::lengthdir_y, {Other(I::boundary_height), dir}).AsReal()});
    }
    const int32_t effect = PulseCreate(ids::object::o_spell_pull_effect, mx, my);
    QVX_WITH(effect)
    {
        Self(I::target) = Other(I::target).Get();
        Self(I::base) = GetOf(other, B::id);
        Set(B::image_blend, Other(I::mod_color).Get());
    }
    PulseCooldown(220);
}

void MonsterModPulseBase::PulseWarpCreate(Real direction, int cooldown)
{
    const int32_t warp = PulseCreate(ids::object::spell_mod_warp, PulseX(), PulseY());
    QVX_WITH(warp)
    {
        Self(I::papi) = GetOf(other, B::id);
        Set(B::direction, direction);
        EventPerform(7, 10);
    }
    PulseCooldown(cooldown);
}

void MonsterModPulseBase::PulseWarp()
{
    int32_t target;
    Real tx, ty;
    const Real prefdist = Self(I::prefdist).AsReal();
    if (Trunc(Self(I::ranged).AsReal()) >= 1 && Call(F::irandom, {99}).AsReal() == 0 && PulseActive()) {
        if (!PulseTarget(target, tx, ty)) return;
        const Real d = Call(F::point_distance, {PulseX(), PulseY(), tx, ty}).AsReal();
        if (d < prefdist * 0.5) PulseWarpCreate(GetReal(B::direction) - 180, 420);
        return;
    }
    if (Truth(Self(I::ranged).AsReal())) return;
    if (!PulseActive() || !PulseTarget(target, tx, ty)) return;
    const Real d = Call(F::point_distance, {PulseX(), PulseY(), tx, ty}).AsReal();
    if (d > prefdist * 4) PulseWarpCreate(GetReal(B::direction), 180);
}

void MonsterModPulseBase::PulseRally()
{
    const Real mx = PulseX(), my = PulseY();
    const Value source = Get(B::object_index) + 3000;
    QVX_WITH(ToInt(Self(I::friend_).AsReal()))
    {
        if (Call(F::point_distance, {Get(B::x), Get(B::y), mx, my}).AsReal() < 200)
            CallScript(qvx_Script_buffApply, {1, source, 40, 20, 1, 1, 1, 0});
    }
}

void MonsterModPulseBase::PulseLeap()
{
    int32_t target;
    Real tx, ty;
    if (!PulseAtLeastOne(I::chase) || Truth(Self(I::attacking).AsReal()) || !PulseTarget(target, tx, ty)) return;
    const Real d = Call(F::point_distance, {PulseX(), PulseY(), tx, ty}).AsReal();
    const Real prefdist = Self(I::prefdist).AsReal();
    if (!(d > prefdist) || PulseBlocked(tx, ty, -1)) return;
    CallScript(qvx_Script_actorLeap, {d - prefdist, Call(F::point_direction, {PulseX(), PulseY(), tx, ty})});
    PulseCooldown(300);
}

void MonsterModPulseBase::PulseDodge()
{
    int32_t target;
    Real tx, ty;
    if (!PulseActive() || Truth(Self(I::attacking).AsReal()) || !PulseTarget(target, tx, ty)) return;
    if (!(Call(F::point_distance, {PulseX(), PulseY(), tx, ty}).AsReal() < 48)) return;
    if (Call(F::irandom, {19}).AsReal() != 0) return;
    CallScript(qvx_Script_actorLeap, {128, Call(F::point_direction, {tx, ty, PulseX(), PulseY()})});
    PulseCooldown(300);
}

void MonsterModPulseBase::PulsePoisonCloud()
{
    PulseCooldown(180);
    if (Call(F::instance_number, {ids::object::obj_poison_cloud}).AsReal() >= 30) return;
    const Value cx = PulseX() + Call(F::irandom_range, {-10, 10}).AsReal();
    const Value cy = PulseY() + Call(F::irandom_range, {-10, 10}).AsReal();
    const int32_t cloud = ToInt(Call(F::instance_create, {cx, cy, ids::object::obj_poison_cloud}).AsReal());
    QVX_WITH(cloud)
    {
        const Value base = CallScriptAs(other, self, qvx_Script_monsterGetBaseDamage, {Other(I::level)});
        Self(I::dmg) = Call(F::min, {base * 0.2, Other(I::dmg).Get() * 0.2});
        Self(I::papi) = GetOf(other, B::id);
        Self(I::tar) = Other(I::foe).Get();
        Set(B::alarm, 300, 0);
        EventPerform(7, 10);
    }
}

void MonsterModPulseBase::PulseSludge()
{
    if (GetReal(B::x) == GetReal(B::xprevious) && GetReal(B::y) == GetReal(B::yprevious)) return;
    PulseCooldown(30);
    const int32_t sludge = PulseCreate(ids::object::obj_sludge, PulseX(), PulseY());
    QVX_WITH(sludge)
    {
        Self(I::tar) = Other(I::foe).Get();
        Self(I::papi) = GetOf(other, B::id);
        Self(I::dmg) = Other(I::dmg).Get() * 3;
        Self(I::element) = 4;
        Self(I::procs_per_second) = 4;
        Self(I::crit) = Other(I::critrate).Get();
        Set(B::alarm, 180, 0);
        Self(I::range) = 36;
        EventPerform(7, 10);
        Self(I::col) = Call(F::merge_colour, {0x32B5AC, 0x000000, 0.2});
    }
}

} // namespace qvx_units

QVX_SCRIPT_NO_VALUE_ON(MonsterModPulseBase, modOnPulse)
{
    QVX_WITH(ToInt(ArgReal(0)))
    {
        for (slot = 0; slot < monstermod::kSlots; ++slot) {
            const Real cooldown = monstermod::SlotAt(Self(I::modCooldown), slot).AsReal();
            if (Truth(cooldown)) Self(I::modCooldown).SetAt(slot, cooldown - 1);
            const Real mod = monstermod::SlotAt(Self(I::myMod), slot).AsReal();
            if (mod == 0 || Truth(monstermod::SlotAt(Self(I::modCooldown), slot).AsReal())) continue;
            switch (ToInt(Trunc(mod))) {
            case 7:
                PulseCooldown(120);
                CallScript(qvx_Script_buffApply, {2, 0, 130, 0, 1, 0, 1, 0});
                break;
            case 14:
                PulseCooldown(60);
                PulseParticles(G::p_blessing, PulseX(), PulseY(), 1);
                break;
            case 15:
                PulseCooldown(90);
                PulseAuraHeal();
                break;
            case 16:
                for (int k = 0; k < 3; ++k) {
                    const Real px = PulseX() + GetReal(B::sprite_width) / 32 *
                                                   Call(F::irandom_range, {-12, 12}).AsReal();
                    const Real py = PulseY() - 16 + Call(F::irandom_range, {-6, 6}).AsReal();
                    PulseParticles(G::p_burn, px, py, 6);
                }
                PulseCooldown(10);
                break;
            case 19: PulsePull(); break;
            case 20: {
                PulseCooldown(60);
                const Value base = CallScript(qvx_Script_monsterGetBaseHp, {Global(G::monsterlevel)});
                CallScript(qvx_Script_actorHeal,
                           {Get(B::id), Call(F::min, {base * 0.1, Self(I::maxhp).Get() * 0.01})});
                break;
            }
            case 21: PulseWarp(); break;
            case 31:
                PulseCooldown(30);
                PulseRally();
                break;
            case 48:
                PulseCooldown(60);
                PulseParticlesColour(0xFF00FF);
                break;
            case 49: PulseLeap(); break;
            case 50: PulseDodge(); break;
            case 52: PulsePoisonCloud(); break;
            case 78: PulseSludge(); break;
            case 79:
                PulseCooldown(60);
                PulseParticlesColour(0x0000FF);
                break;
            case 81:
                PulseCooldown(60);
                PulseParticlesColour(0x00FF00);
                break;
            default: break;
            }
        }
    }
}
