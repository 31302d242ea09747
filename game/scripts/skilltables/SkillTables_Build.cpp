// skillIndexAll: the start-up build of every table that describes skills:
// the definition grid skillIndex (one column per skill id, one row per
// field), the synergy grid, the requirement map, the tree names, the tree
// layout grids, the group and type names and the points each tree column
// needs. It defines skill 0 and the four basic attacks itself and then runs
// the monster and class scripts and the mastery build, which fill what it
// made. The writers it and the class scripts use, skillIndexData,
// skillIndexSynergy and skillIndexRequirement, and the per-player copy of a
// tree, skillTreeUpdateSelectedSlots, are here too.
#include "Files/Support/Support_DsGrid.h"
#include "game/scripts/passives/Passives.h"
#include "game/scripts/screens/Screens.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/skilltables/SkillTables.h"
#include "game/scripts/skilltables/SkillTables_Internal.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids;

constexpr int32_t kSkillColumns = 800;
constexpr int32_t kSkillRows = 15;
constexpr int32_t kSynergyRows = 5;
constexpr int32_t kClassCount = 4;       // playerclass 1 to 4
constexpr int32_t kTreeCount = 5;        // trees 0 to 3 and the mastery page 4
constexpr int32_t kLayoutWidth = 15;
constexpr int32_t kLayoutHeight = 9;
constexpr int32_t kNextLevelRow = 13;
constexpr int32_t kObjectRow = 10;

// Points spent in a tree before each layout column opens: none for the
// first three columns, then 5 x column - 11.
constexpr int8_t kTierLevels[] = {0, 0, 0, 4, 9, 14, 19, 24, 29, 34, 39, 44, 49, 54, 59};

struct SNamed {
    int8_t number;
    const char* name;
};

// Skill group names by group number, in the order they are stored.
constexpr SNamed kGroupNames[] = {
    {10, "Sword"}, {11, "Shield"}, {12, "Magic"},   {17, "Brawl"},   {15, "Dragon"}, {16, "Shout"},   {19, "Archery"},
    {20, "Nature"}, {21, "Storm"}, {22, "Sorcery"}, {24, "Curse"},   {23, "Bane"},   {13, "Utility"}, {14, "Support"},
};

// Skill type names at their type numbers, in the order they are stored; the
// numbers between stay real 0.
constexpr SNamed kTypeNames[] = {
    {0, "Active skill"},   {1, "Passive skill"}, {2, "Buff skill"},      {18, "Heritage Skill"},
    {25, "Ritual skill"},  {3, "Aura skill"},    {4, "Companion skill"}, {5, "Ultimate skill"},
};

// Tree names by class (row) and tree (column); column 0 of the grid, class 0,
// keeps the empty text.
constexpr const char* kTreeNames[kClassCount][kTreeCount] = {
    {"Vengeance", "Wrath", "Conviction", "Redemption", "Mastery"},
    {"Guardian", "Sky Lord", "Dragonkin", "Frostborn", "Mastery"},
    {"Wind Ranger", "Druid", "Storm Caller", "Winter Herald", "Mastery"},
    {"Corruptor", "Lich", "Demonologist", "Reaper", "Mastery"},
};

// Skill 0 and the four classes' basic attacks.
constexpr skilltables::SSkillRow kSharedSkills[] = {
    {0, "None", 0, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, "stuff and thangs", ""},
    {200, "Strike", 0, 0, 0, 0, 5, 2, 1, 0, 0, object::spell_strike, sound::snd_hit_sword,
     "The Templar strikes with her sword for 100% PHYSICAL damage.", ""},
    {201, "Jab", 0, 0, 0, 0, 5, 2, 1, 0, 0, object::spell_jab_new, sound::snd_hit_punch,
     "The Berserker strikes foes in front of him for 100% PHYSICAL damage.", ""},
    {202, "Shoot", 0, 0, 0, 0, 5, 2, 1, 0, 0, object::spell_arrow, sound::snd_hit_arrow,
     "The Warden shoots an arrow for 100% PHYSICAL damage.", ""},
    {203, "Cast", 0, 0, 0, 0, 5, 2, 1, 0, 0, object::spell_magic, sound::snd_hit_death,
     "The Warlock casts a spell projectile for 100% PHYSICAL damage.", ""},
};

// The one monster skill.
constexpr skilltables::SSkillRow kMonsterSkill = {
    749, "Wisp Lightning", 0, 3, 5, 200, 5, 4, 1, 12, 5, object::spell_wisp_lightning, sound::snd_hit_electric, "", ""};

int32_t SkillTables_Cell(qvx::Real position)
{
    return qvx::ToInt(qvx::Trunc(position));
}

// The grid id a global holds (a bad id reaches the grid calls, which report it).
int32_t SkillTables_GridId(const qvx::Value& v)
{
    return qvx::ToInt(qvx::Trunc(v.AsReal()));
}

} // namespace

namespace skilltables {

void TreeWriter::Write(int32_t cls, const STreeBlock* blocks, size_t blockCount, ELayoutStart start)
{
    for (size_t b = 0; b < blockCount; ++b) {
        const STreeBlock& block = blocks[b];
        const qvx::Value layout(DsGrid_CellAddress(SkillTables_GridId(Global(qvx::G::skillTree)), cls, block.tree));
        if (start == ELayoutStart::Cleared) Call(qvx::F::ds_grid_clear, {layout, 0});
        const int32_t grid = SkillTables_GridId(layout);
        for (size_t i = 0; i < block.cellCount; ++i) {
            const qvx::Value value(block.cells[i].value);
            DsGrid_SetValue(grid, block.cells[i].x, block.cells[i].y, value.Raw());
        }
        for (size_t i = 0; i < block.skillCount; ++i) WriteSkill(block.skills[i]);
        for (size_t i = 0; i < block.linkCount; ++i) WriteLink(block.links[i]);
    }
}

void TreeWriter::WriteSkill(const SSkillRow& row)
{
    const qvx::Value args[] = {row.id,        row.name,     row.type,        row.element,   row.cost,
                               row.costFactor, row.cooldown, row.animation,  row.stationary, row.group,
                               row.maxRank,   row.object,   row.hitSound,    row.description,
                               row.nextLevel != nullptr ? qvx::Value(row.nextLevel) : qvx::Value()};
    ScriptValue* pointers[std::size(args)];
    const size_t count = row.nextLevel != nullptr ? std::size(args) : std::size(args) - 1;
    for (size_t i = 0; i < count; ++i) pointers[i] = const_cast<ScriptValue*>(args[i].Raw());
    qvx::Value result(0.0);
    qvx_Script_skillIndexData(self, other, result.Raw(), static_cast<int>(count), pointers);
}

void TreeWriter::WriteLink(const SRequirementRow& row)
{
    qvx::Value args[1 + kMaxRequirementEntries];
    size_t count = 0;
    args[count++] = row.subject;
    for (int32_t entry : row.entries) {
        if (entry == 0) break;
        args[count++] = entry;
    }
    ScriptValue* pointers[1 + kMaxRequirementEntries];
    for (size_t i = 0; i < count; ++i) pointers[i] = args[i].Raw();
    qvx::Value result(0.0);
    qvx_Script_skillIndexRequirement(self, other, result.Raw(), static_cast<int>(count), pointers);
}

} // namespace skilltables

QVX_SCRIPT_NO_VALUE(skillIndexAll)
{
    Global(G::skillIndex) = Call(F::ds_grid_create, {kSkillColumns, kSkillRows});
    Global(G::skillSynergy) = Call(F::ds_grid_create, {kSkillColumns, kSynergyRows});
    Global(G::skillRequired) = Call(F::ds_map_create);
    Global(G::skillTreeName) = Call(F::ds_grid_create, {kTreeCount, kTreeCount});
    Global(G::skillTree) = Call(F::ds_grid_create, {20, 20});
    Global(G::skillTreeNode) = Call(F::ds_grid_create, {10, kTreeCount});
    Global(G::skillTypeName) = Call(F::ds_map_create);

    for (size_t i = 0; i < std::size(kTierLevels); ++i) Global(G::skillTierLevel).SetAt(i, Value(kTierLevels[i]));
    for (const SNamed& g : kGroupNames) Call(F::ds_map_set, {Global(G::skillTypeName), g.number, g.name});
    for (const SNamed& t : kTypeNames) Global(G::skillTypeString).SetAt(t.number, Value(t.name));

    Call(F::ds_grid_clear, {Global(G::skillIndex), 0});
    Call(F::ds_grid_clear, {Global(G::skillSynergy), 0});
    Call(F::ds_map_clear, {Global(G::skillRequired)});
    Call(F::ds_grid_clear, {Global(G::skillTreeName), ""});
    Call(F::ds_grid_clear, {Global(G::skillTree), 0});

    const int32_t trees = SkillTables_GridId(Global(G::skillTree));
    const int32_t nodes = SkillTables_GridId(Global(G::skillTreeNode));
    for (int32_t c = 0; c < kClassCount; ++c) {
        for (int32_t t = 0; t < kTreeCount; ++t) {
            const Value layout = Call(F::ds_grid_create, {kLayoutWidth, kLayoutHeight});
            DsGrid_SetValue(trees, c + 1, t, layout.Raw());
            const Value node = Call(F::ds_grid_create, {kLayoutWidth, kLayoutHeight});
            DsGrid_SetValue(nodes, c + 1, t, node.Raw());
        }
    }
    const int32_t names = SkillTables_GridId(Global(G::skillTreeName));
    for (int32_t c = 0; c < kClassCount; ++c) {
        for (int32_t t = 0; t < kTreeCount; ++t) {
            const Value name(kTreeNames[c][t]);
            DsGrid_SetValue(names, c + 1, t, name.Raw());
        }
    }

    skilltables::TreeWriter writer(self, other);
    for (const skilltables::SSkillRow& row : kSharedSkills) writer.WriteSkill(row);

    CallScript(qvx_Script_skillIndexMonster);
    CallScript(qvx_Script_skillIndexTemplar);
    CallScript(qvx_Script_skillIndexBerserker);
    CallScript(qvx_Script_skillIndexWarden);
    CallScript(qvx_Script_skillIndexWarlock);
    CallScript(qvx_Script_masterySkillIndexAll);
}

// The monster skill, in no tree and with no requirement.
QVX_SCRIPT_NO_VALUE(skillIndexMonster)
{
    skilltables::TreeWriter(self, other).WriteSkill(kMonsterSkill);
}

// One skill's definition: column argument0 of skillIndex, rows 0 to 12 from
// arguments 1 to 13 as given, row 13 the next-level text (the empty text
// unless a 15th argument gives one), and an object of 0 stored as the dummy
// skill object. A column outside the grid gets the grid's out-of-bounds
// message for every row and keeps nothing.
QVX_SCRIPT_NO_VALUE(skillIndexData)
{
    const int32_t grid = SkillTables_GridId(Global(G::skillIndex));
    const int32_t x = SkillTables_Cell(ArgReal(0));
    for (int32_t r = 0; r < kNextLevelRow; ++r) DsGrid_SetValue(grid, x, r, Arg(r + 1).Raw());
    const Value none("");
    DsGrid_SetValue(grid, x, kNextLevelRow, none.Raw());
    if (ArgCount() == 15) DsGrid_SetValue(grid, x, kNextLevelRow, Arg(14).Raw());
    if (Arg(11).IsReal() && ArgReal(11) == 0) {
        const Value dummy(object::spell_dummy);
        DsGrid_SetValue(grid, x, kObjectRow, dummy.Raw());
    }
}

// Synergy values of a skill: argument i + 1 into row i of its column. The
// build makes the grid; no script fills it.
QVX_SCRIPT_NO_VALUE(skillIndexSynergy)
{
    const int32_t grid = SkillTables_GridId(Global(G::skillSynergy));
    const int32_t x = SkillTables_Cell(ArgReal(0));
    for (int32_t i = 0; i + 1 < ArgCount(); ++i) DsGrid_SetValue(grid, x, i, Arg(i + 1).Raw());
}

// The requirement list of a skill or an active slot: entry k under the key
// "<subject>_<k>" (each number in its value text), in argument order. The
// entries are alternatives; a subject alone stores nothing.
QVX_SCRIPT_NO_VALUE(skillIndexRequirement)
{
    const Value subject = Call(F::string, {Arg(0)});
    for (int32_t k = 0; k + 1 < ArgCount(); ++k) {
        const Value key = subject + Value("_") + Call(F::string, {k});
        Call(F::ds_map_set, {Global(G::skillRequired), key, Arg(k + 1)});
    }
}

// The player's copy of the tree shown: every cell of the layout of
// [playerclass[player], tree], an active slot replaced by the player's pick
// for it, then the recount of the tree's points. A class outside 1 to 4 or a
// tree outside 0 to 4 has no layout: the player's grid is only cleared.
QVX_SCRIPT_NO_VALUE(skillTreeUpdateSelectedSlots)
{
    const int32_t player = SkillTables_Cell(ArgReal(0));
    const Real cls = Trunc(Global(G::playerclass).At(player).AsReal());
    const Real tree = Trunc(ArgReal(1));
    const int32_t grid = SkillTables_GridId(Global(G::playerSkillTree).At(player));
    Call(F::ds_grid_clear, {grid, 0});
    if (cls < 1 || cls > kClassCount || tree < 0 || tree >= kTreeCount) return;

    const int32_t layout =
        SkillTables_GridId(Value(DsGrid_CellAddress(SkillTables_GridId(Global(G::skillTree)), ToInt(cls), ToInt(tree))));
    for (int32_t x = 0; x < kLayoutWidth; ++x) {
        for (int32_t y = 0; y < kLayoutHeight; ++y) {
            const Value shown =
                CallScript(qvx_Script_skillGetSelectedActive, {Arg(0), Value(DsGrid_CellAddress(layout, x, y))});
            DsGrid_SetValue(grid, x, y, shown.Raw());
        }
    }
    CallScript(qvx_Script_GUIcheckTreePoints, {Arg(0), Arg(1)});
}
