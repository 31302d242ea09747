// The skill tables as the game finds them after start-up: the definition
// grid, the names, tiers and layouts, the four class scripts' trees and
// requirement links, the writers, and a player's copy of a tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Files/Support/Support_DsGrid.h"
#include "game/GameHarness.h"
#include "game/scripts/skilltables/SkillTables_Internal.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

using qvx::Value;
namespace G = qvx::G;

namespace {

constexpr int kSkillColumns = 800;
constexpr int kLayoutWidth = 15;
constexpr int kLayoutHeight = 9;

const skilltables::STreeBlock* SkillTables_Class(int cls)
{
    switch (cls) {
    case 1: return skilltables::kTemplarTrees;
    case 2: return skilltables::kBerserkerTrees;
    case 3: return skilltables::kWardenTrees;
    default: return skilltables::kWarlockTrees;
    }
}

std::string SkillTables_Text(const Value& v)
{
    return v.IsString() ? v.Text() : "<not a text>";
}

} // namespace

class SkillTablesTest : public GameHarnessTest {
protected:
    // Starts the harness game and runs the start-up build.
    void Build()
    {
        Start();
        ASSERT_FALSE(HasFatalFailure());
        CallScript("skillIndexAll");
    }

    static int GridId(G::GlobalSlot slot) { return static_cast<int>(Global(slot).AsReal().d); }
    static Value Cell(int grid, int x, int y) { return Value(DsGrid_CellAddress(grid, x, y)); }
    static Value Skill(int id, int row) { return Cell(GridId(G::skillIndex), id, row); }
    static int Layout(int cls, int tree) { return static_cast<int>(Cell(GridId(G::skillTree), cls, tree).AsReal().d); }

    Value Required(const char* key) { return CallBuiltin("ds_map_find_value", {Global(G::skillRequired), key}); }

    // The non-zero cells of a layout grid, by (x, y).
    static std::map<std::pair<int, int>, double> Filled(int grid)
    {
        std::map<std::pair<int, int>, double> cells;
        for (int x = 0; x < kLayoutWidth; ++x)
            for (int y = 0; y < kLayoutHeight; ++y) {
                const Value v = Cell(grid, x, y);
                EXPECT_TRUE(v.IsReal()) << x << "," << y;
                if (v.AsReal().d != 0) cells[{x, y}] = v.AsReal().d;
            }
        return cells;
    }
};

TEST_F(SkillTablesTest, SkillZeroAndTheBasicAttacks)
{
    Build();
    EXPECT_EQ(SkillTables_Text(Skill(0, 0)), "None");
    EXPECT_EQ(Skill(0, 1).AsReal().d, 0);
    EXPECT_EQ(Skill(0, 2).AsReal().d, 99);
    EXPECT_EQ(Skill(0, 10).AsReal().d, qvx::ids::object::spell_dummy);
    EXPECT_EQ(SkillTables_Text(Skill(0, 12)), "stuff and thangs");
    EXPECT_EQ(SkillTables_Text(Skill(0, 13)), "");

    const struct {
        int id;
        const char* name;
        int object;
        int sound;
    } attacks[] = {{200, "Strike", 236, 23}, {201, "Jab", 140, 22}, {202, "Shoot", 269, 13}, {203, "Cast", 337, 15}};
    for (const auto& a : attacks) {
        EXPECT_EQ(SkillTables_Text(Skill(a.id, 0)), a.name);
        EXPECT_EQ(Skill(a.id, 9).AsReal().d, 0) << a.name;     // max rank
        EXPECT_EQ(Skill(a.id, 5).AsReal().d, 5) << a.name;     // cooldown
        EXPECT_EQ(Skill(a.id, 7).AsReal().d, 1) << a.name;     // stationary
        EXPECT_EQ(Skill(a.id, 10).AsReal().d, a.object) << a.name;
        EXPECT_EQ(Skill(a.id, 11).AsReal().d, a.sound) << a.name;
        EXPECT_EQ(SkillTables_Text(Skill(a.id, 13)), "") << a.name;
    }
}

TEST_F(SkillTablesTest, TiersGroupAndTypeNamesAndTreeNames)
{
    Build();
    const double tiers[] = {0, 0, 0, 4, 9, 14, 19, 24, 29, 34, 39, 44, 49, 54, 59};
    for (int c = 0; c < 15; ++c) EXPECT_EQ(Global(G::skillTierLevel).At(c).AsReal().d, tiers[c]) << c;

    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(G::skillTypeName)}).AsReal().d, 14);
    for (int group : {0, 2, 18}) EXPECT_TRUE(CallBuiltin("ds_map_find_value", {Global(G::skillTypeName), group}).IsUndefined()) << group;
    EXPECT_EQ(SkillTables_Text(CallBuiltin("ds_map_find_value", {Global(G::skillTypeName), 17})), "Brawl");

    EXPECT_EQ(CallBuiltin("array_length_1d", {Global(G::skillTypeString)}).AsReal().d, 26);
    EXPECT_EQ(SkillTables_Text(Global(G::skillTypeString).At(18)), "Heritage Skill");
    EXPECT_EQ(SkillTables_Text(Global(G::skillTypeString).At(25)), "Ritual skill");
    EXPECT_TRUE(Global(G::skillTypeString).At(7).IsReal());
    EXPECT_EQ(Global(G::skillTypeString).At(7).AsReal().d, 0);

    const int names = GridId(G::skillTreeName);
    EXPECT_EQ(SkillTables_Text(Cell(names, 1, 4)), "Mastery");
    EXPECT_EQ(SkillTables_Text(Cell(names, 3, 0)), "Wind Ranger");
    EXPECT_EQ(SkillTables_Text(Cell(names, 2, 1)), "Sky Lord");
    for (int t = 0; t < 5; ++t) EXPECT_EQ(SkillTables_Text(Cell(names, 0, t)), "") << t;
}

TEST_F(SkillTablesTest, EveryClassAndTreeHasItsOwnLayoutGrid)
{
    Build();
    std::set<int> grids;
    for (int c = 1; c <= 4; ++c)
        for (int t = 0; t <= 4; ++t) {
            const int grid = Layout(c, t);
            grids.insert(grid);
            EXPECT_EQ(CallBuiltin("ds_grid_width", {grid}).AsReal().d, kLayoutWidth);
            EXPECT_EQ(CallBuiltin("ds_grid_height", {grid}).AsReal().d, kLayoutHeight);
        }
    EXPECT_EQ(grids.size(), 20u);
    EXPECT_EQ(Cell(GridId(G::skillTree), 0, 0).AsReal().d, 0);
    EXPECT_EQ(Cell(GridId(G::skillTree), 5, 0).AsReal().d, 0);
    // The mastery pages belong to the mastery build, which is stood in: empty.
    for (int c = 1; c <= 4; ++c) EXPECT_TRUE(Filled(Layout(c, 4)).empty()) << c;
    EXPECT_EQ(CallBuiltin("ds_grid_width", {Global(G::masterySkillIndex)}).AsReal().d, 500);
    EXPECT_EQ(CallBuiltin("ds_grid_height", {Global(G::masterySkillIndex)}).AsReal().d, 6);
    const std::vector<std::string> calls = qvx::Seam_Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "masterySkillIndexAll()"), 1);

    const int synergy = GridId(G::skillSynergy);
    for (int x = 0; x < kSkillColumns; ++x)
        for (int y = 0; y < 5; ++y) ASSERT_EQ(Cell(synergy, x, y).AsReal().d, 0) << x << "," << y;
}

TEST_F(SkillTablesTest, DefinitionWriterRowsAndDefaults)
{
    Build();
    const int grid = GridId(G::skillIndex);
    CallScript("skillIndexData", {799, "Test", 0, 1, 2, 3, 4, 5, 1, 12, 5, 77, 17, "desc", "next"});
    EXPECT_EQ(SkillTables_Text(Cell(grid, 799, 13)), "next");
    EXPECT_EQ(Cell(grid, 799, 10).AsReal().d, 77);
    // A second call of 14 arguments empties the next-level text; object 0 is the dummy.
    CallScript("skillIndexData", {799, "Test", 0, 1, 2, 3, 4, 5, 1, 12, 5, 0, 17, "desc"});
    EXPECT_EQ(SkillTables_Text(Cell(grid, 799, 13)), "");
    EXPECT_EQ(Cell(grid, 799, 10).AsReal().d, qvx::ids::object::spell_dummy);
    EXPECT_EQ(SkillTables_Text(Cell(grid, 799, 12)), "desc");

    // Row 14 is never written; ids no script defines read 0 everywhere.
    for (int x = 0; x < kSkillColumns; ++x) ASSERT_EQ(Cell(grid, x, 14).AsReal().d, 0) << x;
    for (int id : {142, 220, 222})
        for (int r = 0; r < 15; ++r) {
            EXPECT_TRUE(Cell(grid, id, r).IsReal()) << id << " row " << r;
            EXPECT_EQ(Cell(grid, id, r).AsReal().d, 0) << id << " row " << r;
        }
}

TEST_F(SkillTablesTest, SixHundredFiftyFourDefinedSkillsEachWrittenOnce)
{
    Build();
    std::set<int> named;
    for (int x = 0; x < kSkillColumns; ++x)
        if (Skill(x, 0).IsString()) named.insert(x);
    EXPECT_EQ(named.size(), 654u);
    for (int id : {0, 200, 201, 202, 203, 749}) EXPECT_TRUE(named.count(id)) << id;

    std::set<int> all = {0, 200, 201, 202, 203, 749};
    for (int cls = 1; cls <= 4; ++cls) {
        size_t count = 0;
        for (size_t t = 0; t < skilltables::kTreesPerClass; ++t) {
            const skilltables::STreeBlock& b = SkillTables_Class(cls)[t];
            for (size_t i = 0; i < b.skillCount; ++i) {
                EXPECT_TRUE(all.insert(b.skills[i].id).second) << "skill " << b.skills[i].id << " defined twice";
                ++count;
            }
        }
        EXPECT_EQ(count, 162u) << "class " << cls;
    }
    EXPECT_EQ(all, named);
}

// What each tree writes: cells, definitions and links; its base skill at
// (0, 3) has the tree's name and a maximum rank of all its nodes together
// (a slot counting the rank of its members), but for two trees whose base
// skill holds a rank of its own: the Corruptor's one less, the Guardian's
// three less.
TEST_F(SkillTablesTest, EveryTreeIsConsistent)
{
    Build();
    const struct {
        int cls, tree;
        size_t cells, skills, links;
        int base, maxRank;
    } trees[] = {
        {1, 0, 28, 41, 25, 241, 87}, {1, 1, 27, 39, 18, 242, 84}, {1, 2, 28, 40, 16, 273, 87},
        {1, 3, 29, 42, 21, 274, 90}, {2, 0, 31, 42, 18, 380, 91}, {2, 1, 27, 40, 16, 478, 90},
        {2, 2, 29, 40, 17, 82, 92},  {2, 3, 28, 40, 16, 93, 87},  {3, 0, 29, 40, 16, 512, 90},
        {3, 1, 31, 41, 19, 545, 92}, {3, 2, 30, 41, 18, 124, 91}, {3, 3, 30, 40, 18, 609, 89},
        {4, 0, 29, 41, 18, 642, 91}, {4, 1, 30, 41, 18, 748, 95}, {4, 2, 29, 39, 17, 707, 88},
        {4, 3, 29, 41, 17, 182, 90},
    };
    std::set<int> subjects;
    for (const auto& t : trees) {
        SCOPED_TRACE(testing::Message() << "class " << t.cls << " tree " << t.tree);
        const skilltables::STreeBlock& b = SkillTables_Class(t.cls)[t.tree];
        EXPECT_EQ(b.cellCount, t.cells);
        EXPECT_EQ(b.skillCount, t.skills);
        EXPECT_EQ(b.linkCount, t.links);

        const auto filled = Filled(Layout(t.cls, t.tree));
        EXPECT_EQ(filled.size(), t.cells);
        EXPECT_EQ(filled.at({0, 3}), t.base);
        EXPECT_EQ(SkillTables_Text(Skill(t.base, 0)), SkillTables_Text(Cell(GridId(G::skillTreeName), t.cls, t.tree)));
        EXPECT_EQ(Skill(t.base, 1).AsReal().d, 1);

        // Slot members: the skills of the tree that stand in no cell and are
        // named, with their slot, by the requirement lists.
        std::map<int, int> rank;
        std::set<int> defined;
        for (size_t i = 0; i < b.skillCount; ++i) {
            rank[b.skills[i].id] = b.skills[i].maxRank;
            defined.insert(b.skills[i].id);
            EXPECT_EQ(Skill(b.skills[i].id, 2).AsReal().d == 99, b.skills[i].id == 355) << b.skills[i].id;
        }
        int sum = 0;
        std::set<int> slots;
        for (const auto& [xy, v] : filled) {
            if (xy.first == 1 || xy.first > 10 || xy.second > 6) {
                ADD_FAILURE() << "cell " << xy.first << "," << xy.second;
            }
            if (v > 10000) {
                slots.insert(static_cast<int>(v));
                EXPECT_GE(v, 10001 + 28 * (t.cls - 1) + 7 * t.tree);
                EXPECT_LE(v, 10007 + 28 * (t.cls - 1) + 7 * t.tree);
            } else if (v != t.base) {
                ASSERT_TRUE(defined.count(static_cast<int>(v))) << v;
                sum += rank[static_cast<int>(v)];
            }
        }
        EXPECT_EQ(slots.size(), 7u);
        for (size_t i = 0; i < b.linkCount; ++i) {
            const skilltables::SRequirementRow& r = b.links[i];
            EXPECT_TRUE(subjects.insert(r.subject).second) << "subject " << r.subject << " given twice";
            int n = 0;
            while (n < 4 && r.entries[n] != 0) ++n;
            EXPECT_TRUE(n == 1 || n == 3 || n == 4) << r.subject;
            for (int k = 0; k < n; ++k)
                EXPECT_TRUE(defined.count(r.entries[k]) || slots.count(r.entries[k])) << r.subject << ": " << r.entries[k];
            // The last entry of a list of several is a slot of this tree; its
            // members share their max rank, which the slot adds once.
            if (n > 1) {
                EXPECT_TRUE(slots.count(r.entries[n - 1])) << r.subject;
            }
        }
        // A slot adds the rank of its members, as a list naming them shows;
        // the tree's last slot holds its ultimates, of rank 1.
        const int lastSlot = 10007 + 28 * (t.cls - 1) + 7 * t.tree;
        for (int slot : slots) {
            int slotRank = slot == lastSlot ? 1 : 0;
            for (size_t i = 0; i < b.linkCount; ++i)
                for (int k = 1; k < 4; ++k)
                    if (b.links[i].entries[k] == slot) slotRank = std::max(slotRank, rank[b.links[i].entries[0]]);
            EXPECT_GT(slotRank, 0) << "slot " << slot;
            sum += slotRank;
        }
        EXPECT_EQ(sum, t.maxRank + (t.cls == 4 && t.tree == 0 ? 1 : 0) + (t.cls == 2 && t.tree == 0 ? 3 : 0));
        EXPECT_EQ(Skill(t.base, 9).AsReal().d, t.maxRank);
    }
}

// The basic actives of a tree, the members of its slot at (2, 3), offer
// themselves in place of the default attack and name the passive that
// lowers their mana cost.
TEST_F(SkillTablesTest, FirstSlotSkillsReplaceTheDefaultAttack)
{
    Build();
    const std::string ending = ", this skill should replace the default attack.";
    int members = 0;
    for (int cls = 1; cls <= 4; ++cls)
        for (size_t t = 0; t < skilltables::kTreesPerClass; ++t) {
            const skilltables::STreeBlock& b = SkillTables_Class(cls)[t];
            const int slot = static_cast<int>(Cell(Layout(cls, static_cast<int>(t)), 2, 3).AsReal().d);
            for (size_t i = 0; i < b.linkCount; ++i) {
                const skilltables::SRequirementRow& r = b.links[i];
                if (r.entries[2] != slot && r.entries[3] != slot) continue;
                if (Skill(r.subject, 1).AsReal().d != 1) continue;     // the passive that names the slot
                EXPECT_EQ(SkillTables_Text(Skill(r.subject, 12)), "The mana cost of REQUIRED is reduced by EFFECT%.");
                for (int k = 0; r.entries[k] != slot; ++k) {
                    const std::string text = SkillTables_Text(Skill(r.entries[k], 12));
                    ASSERT_GT(text.size(), ending.size()) << r.entries[k];
                    EXPECT_EQ(text.substr(text.size() - ending.size()), ending) << r.entries[k];
                    EXPECT_EQ(Skill(r.entries[k], 5).AsReal().d, 5) << r.entries[k];
                    ++members;
                }
            }
        }
    EXPECT_EQ(members, 32);
}

// Values that set a definition apart from the rest of its tree.
TEST_F(SkillTablesTest, DefinitionsThatDifferFromTheirNeighbours)
{
    Build();
    using namespace qvx::ids;
    const struct {
        int id;
        int row;
        double value;
    } cases[] = {
        {571, 5, 3},   {569, 5, 3},    {129, 6, 4},  {568, 6, 8},  {564, 10, object::obj_dummy},
        {87, 10, object::spell_shattering_blow},     {654, 10, object::spell_blizzard_orb},
        {317, 10, object::spell_charged_blade},      {155, 10, object::spell_pool_of_corruption},
        {450, 11, 23}, {162, 11, 55},  {721, 11, 88}, {714, 11, 23}, {725, 11, 16},
        {610, 8, 2},   {516, 8, 21},   {155, 9, 10},  {63, 4, 350},  {466, 4, 850}, {709, 5, 1500},
        {732, 6, 7},   {175, 7, 0},    {383, 7, 0},  {300, 1, 2},  {324, 1, 3},   {82, 7, 1},   {478, 7, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Skill(c.id, c.row).AsReal().d, c.value) << c.id << " row " << c.row;
    // Next-level texts left out (14 arguments) or given empty both read "".
    for (int id : {545, 124, 578, 609, 613, 155, 697, 732, 411, 404, 92, 470, 511, 641, 748, 741, 447, 264, 255})
        EXPECT_EQ(SkillTables_Text(Skill(id, 13)), "") << id;
    for (int id : {538, 290, 287, 238, 148}) EXPECT_NE(SkillTables_Text(Skill(id, 13)), "") << id;
}

TEST_F(SkillTablesTest, VengeanceLayoutAndItsRequirementKeys)
{
    Build();
    const auto filled = Filled(Layout(1, 0));
    EXPECT_EQ(filled.size(), 28u);
    EXPECT_EQ(filled.at({0, 3}), 241);
    EXPECT_EQ(filled.at({2, 3}), 10001);
    EXPECT_EQ(Required("227_0").AsReal().d, 2);
    EXPECT_EQ(Required("227_1").AsReal().d, 292);
    EXPECT_EQ(Required("227_2").AsReal().d, 293);
    EXPECT_EQ(Required("227_3").AsReal().d, 10006);
    EXPECT_TRUE(Required("227_4").IsUndefined());
    // Two slots have requirements of their own; base skills have none.
    EXPECT_EQ(Required("10004_2").AsReal().d, 10001);
    EXPECT_EQ(Required("10024_3").AsReal().d, 10027);
    EXPECT_TRUE(Required("241_0").IsUndefined());
    // Fanaticism is defined but stands in no cell; Warmth names it.
    EXPECT_EQ(SkillTables_Text(Skill(324, 0)), "Fanaticism");
    EXPECT_EQ(Required("28_2").AsReal().d, 324);
}

TEST_F(SkillTablesTest, MonsterSkillAndWindRanger)
{
    Build();
    const double wisp[] = {0, 3, 5, 200, 5, 4, 1, 12, 5, qvx::ids::object::spell_wisp_lightning, 17};
    EXPECT_EQ(SkillTables_Text(Skill(749, 0)), "Wisp Lightning");
    for (int r = 1; r <= 11; ++r) EXPECT_EQ(Skill(749, r).AsReal().d, wisp[r - 1]) << "row " << r;
    EXPECT_EQ(qvx::ids::object::spell_wisp_lightning, 259);
    EXPECT_EQ(SkillTables_Text(Skill(749, 12)), "");
    EXPECT_EQ(SkillTables_Text(Skill(749, 13)), "");

    EXPECT_EQ(Skill(512, 9).AsReal().d, 90);
    EXPECT_EQ(SkillTables_Text(Skill(502, 13)), "");
    EXPECT_EQ(SkillTables_Text(Skill(503, 13)), "");
    EXPECT_EQ(Skill(498, 10).AsReal().d, qvx::ids::object::spell_dummy);
    EXPECT_EQ(Filled(Layout(3, 0)).size(), 29u);
    EXPECT_EQ(Required("483_3").AsReal().d, 10062);
    // The Storm Caller's companions name the plain dummy object.
    EXPECT_EQ(Skill(127, 10).AsReal().d, qvx::ids::object::obj_dummy);
}

TEST_F(SkillTablesTest, GuardianLayoutAndDefinitions)
{
    Build();
    const auto filled = Filled(Layout(2, 0));
    EXPECT_EQ(filled.size(), 31u);
    EXPECT_EQ(filled.at({0, 3}), 380);
    for (const auto& [xy, v] : filled) {
        EXPECT_NE(xy.first, 1);
        EXPECT_LT(xy.second, 7);
    }
    EXPECT_EQ(Skill(380, 9).AsReal().d, 91);
    EXPECT_EQ(Skill(380, 7).AsReal().d, 0);
    EXPECT_EQ(Skill(344, 7).AsReal().d, 1);
    for (int id : {364, 378, 379, 380}) EXPECT_EQ(SkillTables_Text(Skill(id, 13)), "") << id;
    EXPECT_NE(SkillTables_Text(Skill(347, 13)), "");
    // The Reaper's ultimate slot stands at (9, 4), and (9, 3) stays empty.
    const auto reaper = Filled(Layout(4, 3));
    EXPECT_EQ(reaper.at({9, 4}), 10112);
    EXPECT_EQ(reaper.count({9, 3}), 0u);
}

TEST_F(SkillTablesTest, RequirementWriterKeysAndEntries)
{
    Build();
    CallBuiltin("ds_map_clear", {Global(G::skillRequired)});
    CallScript("skillIndexRequirement", {347, 366, 50, 10029});
    EXPECT_EQ(Required("347_0").AsReal().d, 366);
    EXPECT_EQ(Required("347_1").AsReal().d, 50);
    EXPECT_EQ(Required("347_2").AsReal().d, 10029);
    EXPECT_TRUE(Required("347_3").IsUndefined());

    CallScript("skillIndexRequirement", {2.5, 7});
    EXPECT_EQ(Required("2.50_0").AsReal().d, 7);
    CallScript("skillIndexRequirement", {407});
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(G::skillRequired)}).AsReal().d, 4);

    // The whole build stores every entry of the 288 lists.
    CallBuiltin("ds_map_clear", {Global(G::skillRequired)});
    size_t entries = 0;
    for (int cls = 1; cls <= 4; ++cls) {
        CallScript(cls == 1 ? "skillIndexTemplar" : cls == 2 ? "skillIndexBerserker" : cls == 3 ? "skillIndexWarden"
                                                                                                  : "skillIndexWarlock");
        for (size_t t = 0; t < skilltables::kTreesPerClass; ++t) {
            const skilltables::STreeBlock& b = SkillTables_Class(cls)[t];
            for (size_t i = 0; i < b.linkCount; ++i)
                for (int e : b.links[i].entries) entries += e != 0;
        }
    }
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(G::skillRequired)}).AsReal().d, static_cast<double>(entries));
}

TEST_F(SkillTablesTest, SynergyWriterFillsRowsInOrder)
{
    Build();
    CallScript("skillIndexSynergy", {5, 1, 2, 3});
    const int grid = GridId(G::skillSynergy);
    EXPECT_EQ(Cell(grid, 5, 0).AsReal().d, 1);
    EXPECT_EQ(Cell(grid, 5, 2).AsReal().d, 3);
    EXPECT_EQ(Cell(grid, 5, 3).AsReal().d, 0);
}

// A player's copy of a tree: slots show the player's pick, or the slot
// while there is none; other cells are copied; the points are recounted.
class SkillTreeCopyTest : public SkillTablesTest {
protected:
    void SetUp() override
    {
        SkillTablesTest::SetUp();
        Build();
        Global(G::playerclass).SetAt(0, Value(2));
        Global(G::playerSkillTree).SetAt(0, CallBuiltin("ds_grid_create", {kLayoutWidth, kLayoutHeight}));
        Global(G::activeSkillSelectMap).SetAt(0, CallBuiltin("ds_map_create"));
        player = static_cast<int>(Global(G::playerSkillTree).At(0).AsReal().d);
    }

    std::vector<std::string> Recounts()
    {
        std::vector<std::string> out;
        for (const std::string& c : qvx::Seam_Calls())
            if (c.rfind("GUIcheckTreePoints", 0) == 0) out.push_back(c);
        return out;
    }

    int player = -1;
};

TEST_F(SkillTreeCopyTest, SlotShowsThePickOnceMade)
{
    CallScript("skillTreeUpdateSelectedSlots", {0, 0});
    EXPECT_EQ(Cell(player, 2, 3).AsReal().d, 10029);
    EXPECT_EQ(Filled(player), Filled(Layout(2, 0)));
    EXPECT_EQ(Recounts(), std::vector<std::string>{"GUIcheckTreePoints(0, 0)"});

    CallScript("skillSetActiveSlot", {0, 10029, 366});
    CallScript("skillTreeUpdateSelectedSlots", {0, 0});
    EXPECT_EQ(Cell(player, 2, 3).AsReal().d, 366);
    EXPECT_EQ(Cell(player, 0, 3).AsReal().d, 380);
    EXPECT_EQ(Cell(player, 3, 0).AsReal().d, 346);
    EXPECT_EQ(Cell(player, 0, 0).AsReal().d, 0);
}

TEST_F(SkillTreeCopyTest, ALaterTreeReplacesTheWholeCopy)
{
    CallScript("skillTreeUpdateSelectedSlots", {0, 0});
    CallScript("skillTreeUpdateSelectedSlots", {0, 1});
    EXPECT_EQ(Filled(player), Filled(Layout(2, 1)));
    EXPECT_EQ(Recounts(), (std::vector<std::string>{"GUIcheckTreePoints(0, 0)", "GUIcheckTreePoints(0, 1)"}));
}

TEST_F(SkillTreeCopyTest, ClassOrTreeWithoutALayoutOnlyClearsTheCopy)
{
    const struct {
        int cls;
        int tree;
    } cases[] = {{0, 0}, {5, 0}, {2, 5}, {2, -1}};
    for (const auto& c : cases) {
        CallScript("skillTreeUpdateSelectedSlots", {0, 0});
        ASSERT_FALSE(Filled(player).empty());
        qvx::Seam_Reset();
        Global(G::playerclass).SetAt(0, Value(c.cls));
        CallScript("skillTreeUpdateSelectedSlots", {0, c.tree});
        EXPECT_TRUE(Filled(player).empty()) << c.cls << "/" << c.tree;
        EXPECT_TRUE(qvx::Seam_Calls().empty()) << c.cls << "/" << c.tree;
        Global(G::playerclass).SetAt(0, Value(2));
    }
}
