// The summon effects: one-step skill objects whose cast calls a companion to
// their owner's side (the weapon's ghost, the hellhound whistle, a random
// demon). The cast hands the companion its owner, side, damage, critical
// chance and lifetime, overwrites its sight and return distances, marks it
// with a spawn effect, and removes the summoning object at the next alarm.
#include "game/scripts/monsters/Monsters.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/world/WorldMonsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

namespace obj = qvx::ids::object;

// How a member hands on its critical-hit chance and element.
enum class CompanionObjCrit { CritThenOwn, CritRate };
enum class CompanionObjElement { Untouched, Physical, FromSummoner };

struct CompanionObjSummon {
    double ownerElement;   // asked of actorGetDamage for a player owner
    double life;           // the companion's lifetime in steps
    int companions[3];     // one drawn at random when there are three
    int companionCount;
    CompanionObjCrit crit;
    CompanionObjElement element;
    bool chargedBlade;     // the ghost's lightning strike in skill row 0
    double tint;           // of the spawn effect
};

constexpr CompanionObjSummon kCompanionObjGhostSummon = {
    -4, 900, {obj::obj_pet_ghost}, 1, CompanionObjCrit::CritThenOwn, CompanionObjElement::Untouched, true,
    16776960};
constexpr CompanionObjSummon kCompanionObjWhistle = {
    -4, 600, {obj::obj_pet_cerberus}, 1, CompanionObjCrit::CritRate, CompanionObjElement::Physical, false, 736250};
constexpr CompanionObjSummon kCompanionObjRandomDemon = {
    1, 300, {obj::obj_pet_imp, obj::obj_pet_pto, obj::obj_pet_cerberus}, 3, CompanionObjCrit::CritRate,
    CompanionObjElement::FromSummoner, false, 736250};

constexpr double kCompanionObjSummonReturn = 800;
constexpr double kCompanionObjSummonSight = 500;

} // namespace

namespace qvx_units {

using namespace ::qvx;

struct CompanionObjSummoner : ::qvx::Script {
    using Script::Script;

    void Create()
    {
        Self(I::level) = 1;
        Self(I::life) = 300;
        Self(I::dmg) = 0.3;
    }

    void Cast(const CompanionObjSummon& m)
    {
        Self(I::level) = 0;
        const Value owner = Self(I::papi).Get();
        // A summon without a living owner to serve only goes away.
        if (!Call(F::instance_exists, {owner}).IsTrue()) {
            Set(B::alarm, 1, 0);
            return;
        }
        const int ownerId = ToInt(Trunc(owner.AsReal()));
        Value ownerObject;
        GetOfTarget(ownerId, B::object_index, ownerObject);
        Value ownerName;
        if (ownerObject.AsReal() == obj::obj_player) {
            Self(I::tar) = obj::enemy;
            Self(I::dmg) = CallScript(qvx_Script_actorGetDamage, {owner, m.ownerElement});
            ownerName = Global(G::playername).At(ToInt(Trunc(Get(ownerId, I::ID).AsReal())));
        } else {
            // Another actor's summon fights that actor's foes.
            Self(I::tar) = Get(ownerId, I::foe);
            Self(I::dmg) = Get(ownerId, I::dmg);
            ownerName = Get(ownerId, I::name);
        }
        Self(I::life) = m.life;
        Set(B::alarm, 1, 0);

        Value kind = m.companions[0];
        if (m.companionCount == 3)
            kind = Call(F::choose, {m.companions[0], m.companions[1], m.companions[2]});
        const Value made = Call(F::instance_create, {Get(B::x), Get(B::y), kind});
        QVX_WITH(ToInt(Trunc(made.AsReal()))) Serve(m, ownerId, ownerName);
    }

private:
    // With the new companion as self and the summoning object as other.
    void Serve(const CompanionObjSummon& m, int ownerId, const Value& ownerName)
    {
        Self(I::dmg) = Other(I::dmg).Get();
        Self(I::life) = Other(I::life).Get();
        Self(I::tar) = Other(I::tar).Get();
        Self(I::papi) = Other(I::papi).Get();
        Self(I::follower) = 1;
        Self(I::foe) = Get(ownerId, I::foe);
        if (m.crit == CompanionObjCrit::CritThenOwn) {
            Self(I::crit) = Other(I::crit).Get();
            Self(I::critrate) = Self(I::crit).Get();
        } else {
            Self(I::critrate) = Other(I::crit).Get();
        }
        if (m.element == CompanionObjElement::Physical) Self(I::element) = 0;
        if (m.element == CompanionObjElement::FromSummoner) Self(I::element) = Other(I::element).Get();
        Self(I::friend_) = Get(ownerId, I::friend_);
        Self(I::txt) = Call(F::string, {ownerName}) + Value("'s summon");
        Set(B::alarm, Self(I::life).Get(), 9);
        Self(I::returndist) = kCompanionObjSummonReturn;
        Self(I::LOS) = kCompanionObjSummonSight;
        if (m.chargedBlade)
            CallScript(qvx_Script_monsterSkillSet, {0, obj::spell_charged_blade, 1, 5, 30, Self(I::sprite_attack)});
        const Value effect = Call(F::instance_create, {Get(B::x), Get(B::y), obj::spell_effect_spawn_nature});
        const Value me = Get(B::id);
        QVX_WITH(ToInt(Trunc(effect.AsReal())))
        {
            Self(I::papi) = me;
            Set(B::image_blend, m.tint);
        }
    }
};

} // namespace qvx_units

#define COMPANION_OBJ_SUMMON(object, member)                                                                     \
    QVX_EVENT(object, Create, 0)                                                                                 \
    {                                                                                                            \
        EventInherited();                                                                                        \
        qvx_units::CompanionObjSummoner(self, other, 0, nullptr).Create();                                       \
    }                                                                                                            \
    QVX_EVENT(object, Alarm, 0)                                                                                  \
    {                                                                                                            \
        Call(F::instance_destroy);                                                                               \
    }                                                                                                            \
    QVX_EVENT(object, Other, 10)                                                                                 \
    {                                                                                                            \
        qvx_units::CompanionObjSummoner(self, other, 0, nullptr).Cast(member);                                   \
    }

COMPANION_OBJ_SUMMON(spell_summonghost, kCompanionObjGhostSummon)
COMPANION_OBJ_SUMMON(spell_cerberus_whistle, kCompanionObjWhistle)
COMPANION_OBJ_SUMMON(spell_randomdemon, kCompanionObjRandomDemon)

#undef COMPANION_OBJ_SUMMON
