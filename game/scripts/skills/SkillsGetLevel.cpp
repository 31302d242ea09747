// A player's level of a skill (points plus bonus levels), the group damage
// factor, the action slot a skill is bound to, and the small fixed tables
// about skills: companions, base skills, bleeds and arrow sprites.
#include "game/scripts/skills/SkillsGet_Internal.h"

namespace {

using namespace qvx::ids;

struct SSkillsGetGroupStat {
    int8_t group;
    int8_t stat;
};

// The stat that holds each damage group's factor.
constexpr SSkillsGetGroupStat kSkillsGetGroupStats[] = {
    {10, 70}, {11, 71}, {12, 72}, {15, 75}, {16, 74}, {17, 73}, {19, 76},
    {20, 77}, {21, 78}, {22, 100}, {23, 102}, {24, 101},
};

struct SSkillsGetCompanion {
    int16_t skill;
    int16_t object;
};

constexpr SSkillsGetCompanion kSkillsGetCompanions[] = {
    {118, object::obj_pet_spiderling}, {127, object::obj_pet_pixie},          {175, object::obj_pet_imp},
    {184, object::obj_pet_wraith},      {498, object::obj_pet_treant},         {499, object::obj_pet_treant_strider},
    {531, object::obj_pet_spider},      {564, object::obj_pet_sparkie},        {565, object::obj_pet_storm_mender},
    {595, object::obj_pet_wolf_alpha},  {596, object::obj_pet_wolf_pack},      {629, object::obj_pet_zombie},
    {630, object::obj_pet_plaguebearer}, {694, object::obj_pet_little_devil},
};

// The base skill of each class tree; mastery lines are 100001 + 10k.
constexpr int16_t kSkillsGetTreeBases[] = {241, 242, 273, 274, 380, 478, 82,  93,
                                           512, 545, 124, 609, 642, 748, 707, 182};

} // namespace

namespace qvx_units {

using namespace ::qvx;

class SkillsGetLevelMaps : public skillsget::Numbers {
public:
    using Numbers::Numbers;

protected:
    Value Entry(G::GlobalSlot maps, int32_t player, const Value& skill)
    {
        return Call(F::ds_map_find_value, {Global(maps).At(player), skill});
    }
};

} // namespace qvx_units

// skillGetLevel(player, skill): points plus bonus levels, a missing entry
// counting 0; 1 for a caster that is no player, 0 for a negative id.
QVX_SCRIPT_ON(SkillsGetLevelMaps, skillGetLevel)
{
    const Real player = ArgReal(0);
    if (player < Real(0)) return 1;
    if (ArgReal(1) < Real(0)) return 0;
    const int32_t p = ToInt(Trunc(player));
    const Value base = Entry(G::playertalents, p, Arg(1));
    const Value bonus = Entry(G::playerbonustalents, p, Arg(1));
    return (base.IsUndefined() ? Real(0) : base.AsReal()) + (bonus.IsUndefined() ? Real(0) : bonus.AsReal());
}

// spellGetLevel(player, skill): points plus bonus levels added as values, so
// a skill without points gives undefined; 0 for a negative player or id.
QVX_SCRIPT_ON(SkillsGetLevelMaps, spellGetLevel)
{
    if (ArgReal(0) < Real(0) || ArgReal(1) < Real(0)) return 0;
    const int32_t p = ToInt(Trunc(ArgReal(0)));
    const Value base = Entry(G::playertalents, p, Arg(1));
    const Value bonus = Entry(G::playerbonustalents, p, Arg(1));
    if (base.IsUndefined()) return Value();
    if (bonus.IsUndefined()) return base;
    return base + bonus;
}

// skillGetBaseLevel(player, skill): the points alone, 0 when missing.
QVX_SCRIPT_ON(SkillsGetLevelMaps, skillGetBaseLevel)
{
    if (ArgReal(0) < Real(0) || ArgReal(1) < Real(0)) return 0;
    const Value base = Entry(G::playertalents, ToInt(Trunc(ArgReal(0))), Arg(1));
    return base.IsUndefined() ? Value(0) : base;
}

// skillGetTypeDamage(group, caster): the caster's damage factor for the
// group; 1 for a group without a stat or a caster that is no player.
QVX_SCRIPT(skillGetTypeDamage)
{
    if (ArgReal(1) < Real(0)) return 1;
    const int32_t group = skillsget::SelectId(ArgReal(0));
    for (const SSkillsGetGroupStat& g : kSkillsGetGroupStats)
        if (g.group == group) return CallScript(qvx_Script_statGet, {Arg(1), g.stat});
    return 1;
}

// skillGetSlot(player, skill): the first of the player's six action slots
// holding the skill, 0 when none does.
QVX_SCRIPT(skillGetSlot)
{
    const int32_t p = ToInt(Trunc(ArgReal(0)));
    for (int32_t slot = 0; slot < 6; ++slot)
        if (Global(G::playerspells).At(p, slot) == Arg(1)) return slot;
    return 0;
}

// skillGetCompanion(skill): the pet object a companion skill summons.
QVX_SCRIPT(skillGetCompanion)
{
    const int32_t id = skillsget::SelectId(ArgReal(0));
    for (const SSkillsGetCompanion& c : kSkillsGetCompanions)
        if (c.skill == id) return c.object;
    return -4;
}

// skillIsBase(skill): 1 for the base skill of a class tree or a mastery line.
QVX_SCRIPT(skillIsBase)
{
    const int32_t id = skillsget::SelectId(ArgReal(0));
    for (int16_t base : kSkillsGetTreeBases)
        if (base == id) return 1;
    return id >= 100001 && id <= 100271 && (id - 100001) % 10 == 0 ? 1 : 0;
}

// skillIsBleed(skill): 1 for the skills whose damage bleeds.
QVX_SCRIPT(skillIsBleed)
{
    const int32_t id = skillsget::SelectId(ArgReal(0));
    return id == 355 || id == 363 || id == 469 || id == 510 ? 1 : 0;
}

// arrowGetElementSprite(element): the arrow sprite of an element.
QVX_SCRIPT(arrowGetElementSprite)
{
    switch (skillsget::SelectId(ArgReal(0))) {
    case 2: return sprite::spr_arrow_ice;
    case 3: return sprite::spr_arrow_electric;
    case 4: return sprite::spr_arrow_poison;
    default: return sprite::spr_arrow;
    }
}
