// Skill instances made outside a player's own cast, by skill id or by object
// index, and the output a skill deals for a caster.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/skills/SkillsCast.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kCreateNoone = -4;
// The skill an out-of-range id is computed as.
constexpr double kCreateFallbackSkill = 200;

} // namespace

namespace qvx_units {

struct SkillsCastCreation : qvx::Script {
    using Script::Script;

    // The caster's object index; -1 when the id names no instance.
    qvx::Real ObjectOf(const qvx::Value& id)
    {
        qvx::Value object;
        if (!GetOfTarget(qvx::ToInt(qvx::Trunc(id.AsReal())), qvx::B::object_index, object)) return -1;
        return object.AsReal();
    }
    bool IsPlayer(const qvx::Value& id) { return ObjectOf(id) == qvx::ids::object::obj_player; }
    // A caster's critical hit chance: a player's stat 25, any other
    // caster's `critrate`; 0 for a caster that is gone.
    qvx::Value CritOf(const qvx::Value& caster)
    {
        const int32_t target = qvx::ToInt(qvx::Trunc(caster.AsReal()));
        if (ObjectOf(caster) < 0) return 0;
        if (IsPlayer(caster))
            return CallScript(qvx_Script_statGet, {Get(target, qvx::I::ID), 25});
        return Get(target, qvx::I::critrate);
    }
    // Creates `object` at the position of arguments 0 and 1; -4 when the
    // object does not exist.
    qvx::Value Create(const qvx::Value& object)
    {
        const qvx::Value id = Call(qvx::F::instance_create, {Arg(0), Arg(1), qvx::Trunc(object.AsReal())});
        return id.AsReal() < 0 ? qvx::Value(kCreateNoone) : id;
    }
    // `direction` from argument 7, and `image_angle` as the instance keeps it.
    void Aim()
    {
        Set(qvx::B::direction, Arg(7));
        Set(qvx::B::image_angle, Get(qvx::B::direction));
    }
};

} // namespace qvx_units

// spellCreate(x, y, skill, level, caster, family, target, direction, cast):
// an instance of the skill's object with the caster's record; with the cast
// flag a player caster's skill effects are applied and the cast event
// fires. The new id; nothing is created, and the result is left alone, for
// a skill without an object.
SKILLSCAST_SCRIPT_OPTIONAL(SkillsCastCreation, spellCreate)
{
    const Value object = CallScript(qvx_Script_skillGetObject, {Arg(2)});
    if (!(object.AsReal() > 0.5) || object.AsReal() == kCreateNoone) return std::nullopt;
    const Value id = Create(object);
    if (id.AsReal() == kCreateNoone) return id;
    QVX_WITH(ToInt(id.AsReal()))
    {
        Self(I::level) = Arg(3);
        Self(I::papi) = Arg(4);
        Self(I::crit) = CritOf(Arg(4));
        Self(I::tar) = Arg(5);
        Self(I::target) = Arg(6);
        Aim();
        Self(I::hitsound) = CallScript(qvx_Script_spellGetHitsound, {Get(B::id)});
        Self(I::element) = CallScript(qvx_Script_skillGetElement, {Arg(2)});
        Self(I::sID) = Arg(2);
        if (ArgReal(8) > 0.5) {
            if (IsPlayer(Self(I::papi).Get())) {
                const Value player = Get(ToInt(Trunc(Self(I::papi).AsReal())), I::ID);
                CallScript(qvx_Script_skillSetAndDoEffects, {1, Self(I::sID).Get(), player});
            }
            EventUser(0);
        }
    }
    return id;
}

// spellCreateOther(x, y, object, level, owner, family, target, direction,
// cast): an instance of the object with the owner's record (no skill id,
// element or hit sound); with the cast flag its cast event fires. The new
// id; -4 for an object that does not exist.
QVX_SCRIPT_ON(SkillsCastCreation, spellCreateOther)
{
    const Value id = Create(Arg(2));
    if (id.AsReal() == kCreateNoone) return id;
    QVX_WITH(ToInt(id.AsReal()))
    {
        Self(I::level) = Arg(3);
        Self(I::papi) = Arg(4);
        Self(I::tar) = Arg(5);
        Self(I::target) = Arg(6);
        Aim();
        Self(I::crit) = CritOf(Arg(4));
        if (ArgReal(8) > 0.5) EventUser(0);
    }
    return id;
}

// spellCalculateOutput(skill, caster, player caster, level or -4, element):
// the caster's damage for the element times the skill's damage factor, plus
// the thorns bonus of four skills, rounded up; 0 when the caster is gone.
QVX_SCRIPT(spellCalculateOutput)
{
    Value skill = Arg(0);
    const Real width = Call(F::ds_grid_width, {Global(G::skillIndex).Get()}).AsReal();
    if (skill.AsReal() < 0 || skill.AsReal() >= width) skill = kCreateFallbackSkill;
    Value player = -1;
    const Value caster = Arg(1);
    if (!Call(F::instance_exists, {caster}).IsTrue()) return 0;
    Value level = 5;
    if (ArgReal(3) != kCreateNoone) level = Arg(3);
    if (ArgReal(2) > 0.5) {
        player = Get(ToInt(Trunc(caster.AsReal())), I::ID);
        if (ArgReal(3) == kCreateNoone) level = CallScript(qvx_Script_spellGetLevel, {player, skill});
        // A skill without points (the class attack, as a rule) has no level
        // value at all: it is computed at level 0 rather than stopping the
        // game on the damage factor's arithmetic.
        if (!level.IsReal()) level = 0;
    }
    Value bonus = 0;
    const int which = ToInt(Trunc(skill.AsReal()));
    if (which == 114 || which == 523 || which == 524) {
        QVX_WITH(ids::object::obj_player)
        {
            if (!(Self(I::ID).AsReal() == player.AsReal())) continue;
            const Value strength = CallScript(qvx_Script_playerGetPowerStrength, {Self(I::ID).Get(), 1047});
            bonus = Self(I::thorns).Get() * (strength / 100);
        }
    } else if (which == 217 && CallScript(qvx_Script_skillGetLevel, {player, 287}).AsReal() > 0.5) {
        QVX_WITH(ids::object::obj_player)
        {
            if (!(Self(I::ID).AsReal() == player.AsReal())) continue;
            const Value me = Self(I::ID).Get();
            const Value soulPurge = CallScript(qvx_Script_skillGetLevel, {me, 287});
            bonus = Self(I::thorns).Get() * CallScript(qvx_Script_skillGetEffect, {287, soulPurge, me});
        }
    }
    const Value factor = CallScript(qvx_Script_skillGetDamage, {skill, level, player});
    Value element = Arg(4);
    if (CallScript(qvx_Script_skillIsBleed, {skill}).IsTrue()) element = 99;
    const Value damage = CallScript(qvx_Script_actorGetDamage, {caster, element});
    return Call(F::ceil, {bonus + damage * factor});
}
