// The death of a Living Blood or a Clot: a poison burst that hits every
// living enemy in reach and in sight with the companion's whole health,
// gibs and a red ring of poison. It bursts on its first death only, and an
// owner that is gone deals no damage.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/particles/Particles.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kCompanionObjBloodSkill = 640;   // "Living Blood"
constexpr double kCompanionObjBloodPixelsPerUnit = 18;
constexpr double kCompanionObjBloodCritStat = 25;
constexpr double kCompanionObjBloodPoison = 4;
constexpr double kCompanionObjBloodExplosiveMod = 9;   // not gibbed
constexpr double kCompanionObjBloodRingColour = 255;

} // namespace

namespace qvx_units {

using namespace ::qvx;

struct CompanionObjBurst : ::qvx::Script {
    using Script::Script;

    void Run()
    {
        const Value owner = Self(I::papi).Get();
        if (Call(F::instance_exists, {owner}).IsTrue()) Damage(Get(ToInt(Trunc(owner.AsReal())), I::ID));
        if (Trunc(GetReal(B::visible)) > 0 &&
            !CallScript(qvx_Script_hasMod, {kCompanionObjBloodExplosiveMod}).IsTrue())
            CallScript(qvx_Script_actorGib);
        CallScript(qvx_Script_part_create_nova_colour, {Global(G::ps_spell).Get(), Global(G::p_psn_nova).Get(),
                                                        Get(B::x), Get(B::y), 30, 0, 10, 15,
                                                        kCompanionObjBloodRingColour});
    }

private:
    // Every living enemy closer than the skill's range, with a clear line to
    // the companion, takes its maximum health as poison damage.
    void Damage(const Value& player)
    {
        const Value level = CallScript(qvx_Script_skillGetLevel, {player, kCompanionObjBloodSkill});
        const Real radius =
            CallScript(qvx_Script_skillGetRange, {kCompanionObjBloodSkill, level, player}).AsReal() *
            kCompanionObjBloodPixelsPerUnit;
        const Value damage = Self(I::maxhp).Get();
        const Value crit = CallScript(qvx_Script_statGet, {player, kCompanionObjBloodCritStat});
        QVX_WITH(ids::object::enemy)
        {
            if (!(Call(F::point_distance, {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y)}).AsReal() <
                  radius))
                continue;
            if (Self(I::death).AsReal() > 0.5) continue;
            if (!CallScript(qvx_Script_hasLOS).IsTrue()) continue;
            CallScript(qvx_Script_actorDamage, {damage, crit, kCompanionObjBloodPoison, 0});
        }
    }
};

} // namespace qvx_units

#define COMPANION_OBJ_BURST(object)                                                                              \
    QVX_EVENT(object, Other, 19)                                                                                 \
    {                                                                                                            \
        const bool firstDeath = !(Self(I::death).AsReal() > 0.5);                                                \
        EventInherited();                                                                                        \
        if (firstDeath) qvx_units::CompanionObjBurst(self, other, 0, nullptr).Run();                             \
    }

COMPANION_OBJ_BURST(obj_pet_blood)
COMPANION_OBJ_BURST(obj_pet_clot)

#undef COMPANION_OBJ_BURST
