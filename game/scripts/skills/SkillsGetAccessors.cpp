// The only readers of a skill's definition: one row of its column in the
// skill grid (a mastery's in the mastery grid), the type tests, the reverse
// lookup from a skill object, the tree skills of the classes, the
// prerequisite test, and the hit sounds and element damage of attackers.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/skills/SkillsGet_Internal.h"

QVX_DECLARE_SCRIPT(itemSetCountParts);

namespace {

constexpr double kSkillsGetMasteryBase = 100000;
constexpr int32_t kSkillsGetSwordHit = qvx::ids::sound::snd_hit_sword;

// The tree skill of each class (rows 1 to 4) and tree (columns 0 to 3).
constexpr int16_t kSkillsGetTreeSkills[4][4] = {
    {241, 242, 273, 274},
    {380, 478, 82, 93},
    {512, 545, 124, 609},
    {642, 748, 707, 182},
};

} // namespace

namespace qvx_units {

using namespace ::qvx;

class SkillsGetDefinition : public skillsget::Numbers {
public:
    using Numbers::Numbers;

protected:
    bool IsMastery() { return CallScript(qvx_Script_skillIsMastery, {Arg(0)}).AsReal() > Real(0.5); }
    Value Row(int32_t row) { return Call(F::ds_grid_get, {Global(G::skillIndex), Arg(0), row}); }
    Value MasteryRow(int32_t row)
    {
        return Call(F::ds_grid_get, {Global(G::masterySkillIndex), ArgReal(0) - kSkillsGetMasteryBase, row});
    }
    // The row, or the fallback when the id lies outside the skill grid.
    Value BoundedRow(int32_t row, const Value& fallback)
    {
        const Real id = ArgReal(0);
        if (id < Real(0)) return fallback;
        if (id >= Call(F::ds_grid_width, {Global(G::skillIndex)}).AsReal()) return fallback;
        return Row(row);
    }
    // The skill's type as a real, for the type tests.
    Real Type() { return Row(1).AsReal(); }
};

} // namespace qvx_units

QVX_SCRIPT_ON(SkillsGetDefinition, skillGetName) { return IsMastery() ? MasteryRow(0) : Row(0); }

QVX_SCRIPT_ON(SkillsGetDefinition, skillGetType)
{
    if (ArgReal(0) == Real(-4) || IsMastery()) return 1;
    return Row(1);
}

QVX_SCRIPT_ON(SkillsGetDefinition, skillGetElement) { return IsMastery() ? MasteryRow(1) : BoundedRow(2, 0); }
QVX_SCRIPT_ON(SkillsGetDefinition, skillGetAnimation) { return Row(6); }
QVX_SCRIPT_ON(SkillsGetDefinition, skillGetStationary) { return Row(7); }
QVX_SCRIPT_ON(SkillsGetDefinition, skillGetGroup) { return IsMastery() ? Value(0) : Row(8); }
QVX_SCRIPT_ON(SkillsGetDefinition, skillGetChanneled) { return Row(8); }
QVX_SCRIPT_ON(SkillsGetDefinition, skillGetMaxRank) { return IsMastery() ? MasteryRow(2) : BoundedRow(9, 3); }
QVX_SCRIPT_ON(SkillsGetDefinition, skillGetHitsound) { return BoundedRow(11, kSkillsGetSwordHit); }
QVX_SCRIPT_ON(SkillsGetDefinition, skillGetNextLevelText) { return IsMastery() ? MasteryRow(4) : Row(13); }

// skillGetObject(skill): row 10; 0 outside the grid or for an id that is no
// real.
QVX_SCRIPT_ON(SkillsGetDefinition, skillGetObject)
{
    if (!Arg(0).IsReal()) return 0;
    const Real id = ArgReal(0);
    if (id < Call(F::ds_grid_width, {Global(G::skillIndex)}).AsReal() && id >= Real(0)) return Row(10);
    return 0;
}

// skillGetText(skill, player): the description template; Storm Fists's
// grows a line while the player wears four parts of the punishers' set.
QVX_SCRIPT_ON(SkillsGetDefinition, skillGetText)
{
    if (skillsget::SelectId(ArgReal(0)) == 70) {
        const Value text = Row(12);
        const Value set = Call(F::ds_map_find_value, {Global(G::setIndex), "punishers"});
        if (set.IsUndefined()) return text;
        if (CallScript(qvx_Script_itemSetCountParts, {set, Arg(1)}).AsReal() >= Real(4))
            return Call(F::string, {text}) + Value(" Pulled targets receive DAMAGE% XDAM LIGHTNING damage.");
        return text;
    }
    return IsMastery() ? MasteryRow(3) : Row(12);
}

QVX_SCRIPT_ON(SkillsGetDefinition, skillIsPassive) { return IsMastery() ? 1 : (Type() == Real(1) ? 1 : 0); }

QVX_SCRIPT_ON(SkillsGetDefinition, skillIsBuff)
{
    if (IsMastery()) return 0;
    const Real t = Type();
    return t == Real(2) || t == Real(18) || t == Real(25) ? 1 : 0;
}

QVX_SCRIPT_ON(SkillsGetDefinition, skillIsAura) { return IsMastery() ? 0 : (Type() == Real(3) ? 1 : 0); }
QVX_SCRIPT_ON(SkillsGetDefinition, skillIsCompanion) { return IsMastery() ? 0 : (Type() == Real(4) ? 1 : 0); }

// skillGetImage(skill): a skill's icon frame is its id.
QVX_SCRIPT(skillGetImage) { return Arg(0); }

// skillGetRanged(skill): 1 for the skills cast from a distance.
QVX_SCRIPT(skillGetRanged)
{
    switch (skillsget::SelectId(ArgReal(0))) {
    case 3: case 5: case 30: case 31: case 36: case 41: case 42: case 202: case 203: case 321: return 1;
    default: return 0;
    }
}

// skillGetMinLevel(): no minimum level is kept; the caller's result stays.
QVX_SCRIPT_NO_VALUE(skillGetMinLevel) {}

// skillGetID(object): the lowest skill id whose object it is; -4 and a log
// line when no skill uses it.
QVX_SCRIPT(skillGetID)
{
    const Value grid = Global(G::skillIndex);
    const Real last = Call(F::ds_grid_width, {grid}).AsReal() - Real(1);
    if (Call(F::ds_grid_value_exists, {grid, 0, 10, last, 10, Arg(0)}).IsTrue())
        return Call(F::ds_grid_value_x, {grid, 0, 10, last, 10, Arg(0)});
    CallScript(qvx_Script_debug_log_add,
               {Value("CASTING UNKNOWN SKILL USING OBJECT ") + Call(F::string, {Call(F::object_get_name, {Arg(0)})})});
    return -4;
}

// skillGetBaseSkill(class, tree): the passive that stands for a class tree.
QVX_SCRIPT(skillGetBaseSkill)
{
    const Real cls = Trunc(ArgReal(0)), tree = Trunc(ArgReal(1));
    if (cls < Real(1) || cls > Real(4) || tree < Real(0) || tree > Real(3)) return -4;
    return kSkillsGetTreeSkills[ToInt(cls) - 1][ToInt(tree)];
}

// skillHasRequired(player, skill): 1 when the skill has no prerequisite or
// the player has a point in one of its (up to five) alternatives.
QVX_SCRIPT_ON(SkillsGetDefinition, skillHasRequired)
{
    const Value map = Global(IsMastery() ? G::masterySkillRequired : G::skillRequired);
    Real result = 0;
    for (int32_t n = 0; n < 5; ++n) {
        const Value key = Call(F::string, {Arg(1)}) + Value("_") + Call(F::string, {n});
        const Value required = Call(F::ds_map_find_value, {map, key});
        if (required.IsUndefined()) {
            if (n == 0) return 1;
            continue;
        }
        if (CallScript(qvx_Script_skillGetBaseLevel, {Arg(0), required}).AsReal() > Real(0.5)) result = 1;
    }
    return result;
}

// spellGetHitsound(instance): a skill instance's own hit sound, a sword hit
// for anything else (and for an id naming no instance).
QVX_SCRIPT(spellGetHitsound)
{
    Value object;
    if (!GetOfTarget(ToInt(Trunc(ArgReal(0))), B::object_index, object)) return kSkillsGetSwordHit;
    if (Call(F::object_is_ancestor, {object, qvx::ids::object::SPELL}).IsTrue()) return Get(ToInt(Trunc(ArgReal(0))), I::hitsound);
    return kSkillsGetSwordHit;
}

// elementGetHitsound(element): the hit sound of an element.
QVX_SCRIPT(elementGetHitsound)
{
    using namespace qvx::ids::sound;
    switch (skillsget::SelectId(ArgReal(0))) {
    case 1: return snd_hit_fire;
    case 2: return snd_hit_frost;
    case 3: return snd_hit_electric;
    case 4: return snd_hit_psn;
    case 5: return snd_hit_holy;
    default: return snd_hit_sword;
    }
}

// actorGetDamage(actor, element): the actor's damage times its bonus for the
// element: a player's multiplier, or a monster's percentage under the
// element's damage stat; 1 for Ethereal, none, or what is no actor.
QVX_SCRIPT(actorGetDamage)
{
    const int32_t actor = ToInt(Trunc(ArgReal(0)));
    const Real element = ArgReal(1);
    Value object;
    GetOfTarget(actor, B::object_index, object);
    Real factor = 1;
    if (object.IsReal() && object.AsReal() == Real(qvx::ids::object::obj_player)) {
        factor = CallScript(qvx_Script_playerGetElementBonus, {Get(actor, I::ID), Arg(1)}).AsReal();
    } else if (element != Real(-4) && element != Real(99) && CallScript(qvx_Script_isActor, {actor}).IsTrue()) {
        const Value key = CallScript(qvx_Script_elementGetDamageID, {Arg(1)});
        const Value v = Call(F::ds_map_find_value, {Get(actor, I::statmap), key});
        factor = Real(1) + (v.IsUndefined() ? Real(0) : v.AsReal()) / Real(100);
    }
    return Get(actor, I::dmg).AsReal() * factor;
}
