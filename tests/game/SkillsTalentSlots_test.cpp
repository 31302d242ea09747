// The active slots of the talent trees: the members each slot offers, a
// player's picks, the slot tests and the requirement a player's tree shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Files/Support/Support_DsGrid.h"
#include "game/GameHarness.h"

using qvx::Value;
namespace G = qvx::G;

namespace {

constexpr int kFirstSlot = 10001;
constexpr int kLastSlot = 10112;
constexpr int kTreeWidth = 15;
constexpr int kTreeHeight = 9;
constexpr int kTypeRow = 1;

} // namespace

class SkillsTalentSlotsTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        Start();
        if (IsSkipped() || HasFatalFailure()) return;
        for (int p = 0; p < 4; ++p) {
            Global(G::activeSkillList).SetAt(p, CallBuiltin("ds_list_create"));
            Global(G::activeSkillSelectMap).SetAt(p, CallBuiltin("ds_map_create"));
            Global(G::playerSkillTree).SetAt(p, CallBuiltin("ds_grid_create", {kTreeWidth, kTreeHeight}));
        }
        Global(G::skillRequired) = CallBuiltin("ds_map_create");
    }

    double Offer(int p, double slot) { return CallScript("skillGetActiveSlotSkills", {p, slot}).AsReal().d; }
    // The player's choice list as it stands.
    std::vector<double> Offered(int p)
    {
        std::vector<double> out;
        const Value list = Global(G::activeSkillList).At(p);
        const double n = CallBuiltin("ds_list_size", {list}).AsReal().d;
        for (int i = 0; i < n; ++i) out.push_back(CallBuiltin("ds_list_find_value", {list, i}).AsReal().d);
        return out;
    }
    double LastIndex(int p) { return Global(G::activeSkillSelectMax).At(p).AsReal().d; }

    void Pick(int p, double slot, double skill) { CallScript("skillSetActiveSlot", {p, slot, skill}); }
    double Shown(int p, double value) { return CallScript("skillGetSelectedActive", {p, value}).AsReal().d; }

    void Require(const std::string& key, double entry)
    {
        CallBuiltin("ds_map_set", {Global(G::skillRequired), key.c_str(), entry});
    }
    void Place(int p, int x, int y, double value)
    {
        CallBuiltin("ds_grid_set", {Global(G::playerSkillTree).At(p), x, y, value});
    }
    double Found(int p, double skill) { return CallScript("findActiveRequiredSkill", {p, skill}).AsReal().d; }
};

TEST_F(SkillsTalentSlotsTest, ASlotOffersItsMembersInListOrder)
{
    const struct {
        double slot;
        std::vector<double> members;
    } cases[] = {
        {10001, {1, 294}},       {10002, {3, 295, 296}},     {10025, {334, 335, 41}}, {10047, {78, 434, 435}},
        {10049, {438, 439}},     {10066, {531, 118}},        {10112, {732, 733, 734}},
        {10001.9, {1, 294}},  // the whole part names the slot
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Offer(1, c.slot), 1) << c.slot;
        EXPECT_EQ(Offered(1), c.members) << c.slot;
        EXPECT_EQ(LastIndex(1), static_cast<double>(c.members.size() - 1)) << c.slot;
    }
    // The other players' lists are not touched.
    EXPECT_TRUE(Offered(0).empty());
}

TEST_F(SkillsTalentSlotsTest, AValueThatIsNoSlotEmptiesTheListAndOffersNothing)
{
    for (double value : {10000.0, 10113.0, 17.0, -4.0, 0.0, 100001.0, 9999.5}) {
        ASSERT_EQ(Offer(2, 10002), 1);
        EXPECT_EQ(Offer(2, value), 0) << value;
        EXPECT_TRUE(Offered(2).empty()) << value;
        EXPECT_EQ(LastIndex(2), 0) << value;
    }
}

TEST_F(SkillsTalentSlotsTest, APickReplacesTheSlotUntilAnotherPickReplacesIt)
{
    EXPECT_EQ(Shown(0, 10013), 10013);
    Pick(0, 10013, 306);
    EXPECT_EQ(Shown(0, 10013), 306);
    Pick(0, 10013, 307);
    EXPECT_EQ(Shown(0, 10013), 307);
    // Values without a pick pass unchanged; picks are the player's own.
    EXPECT_EQ(Shown(0, 0), 0);
    EXPECT_EQ(Shown(0, 241), 241);
    EXPECT_EQ(Shown(0, 10014), 10014);
    EXPECT_EQ(Shown(3, 10013), 10013);
    // Neither the slot nor the skill is checked.
    Pick(3, 17, 99);
    EXPECT_EQ(Shown(3, 17), 99);
}

TEST_F(SkillsTalentSlotsTest, SlotTestsKeepTheirBounds)
{
    const struct {
        double value;
        double emptySlot;
        double octagon;
    } cases[] = {
        {10000, 0, 0}, {10001, 1, 0},  {10003, 1, 1},   {10003.7, 1, 1}, {10004, 1, 0}, {10052, 1, 1},
        {10108, 1, 1}, {10115, 1, 0},  {10110, 1, 0},   {99999, 1, 0},   {100000, 0, 0}, {100001, 0, 0},
        {-4, 0, 0},    {0, 0, 0},      {10000.5, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CallScript("skillIsEmptySlot", {c.value}).AsReal().d, c.emptySlot) << c.value;
        EXPECT_EQ(CallScript("slotIsOctagon", {c.value}).AsReal().d, c.octagon) << c.value;
    }
}

TEST_F(SkillsTalentSlotsTest, TheRequirementFoundIsTheFirstEntryInThePlayersTree)
{
    Require("227_0", 40);
    Require("227_1", 41);
    Place(1, 14, 8, 41);
    EXPECT_EQ(Found(1, 227), 41);
    Place(1, 0, 0, 40);   // the base-skill column counts too
    EXPECT_EQ(Found(1, 227), 40);
    EXPECT_EQ(Found(0, 227), -4);   // another player's tree holds neither
    EXPECT_EQ(Found(1, 228), -4);   // no keys at all

    // A missing first key ends the search before later keys.
    Require("229_1", 41);
    EXPECT_EQ(Found(1, 229), -4);

    // Five entries are read, never a sixth.
    for (int k = 0; k < 6; ++k) Require("230_" + std::to_string(k), 500 + k);
    Place(2, 3, 3, 505);
    EXPECT_EQ(Found(2, 230), -4);
    Place(2, 4, 4, 504);
    EXPECT_EQ(Found(2, 230), 504);

    // A slot's keys are made from its number's text.
    Require("10013_0", 12);
    Place(3, 1, 1, 12);
    EXPECT_EQ(Found(3, 10013), 12);
}

// With the real tables: the member lists agree with the layouts, the skill
// definitions and the requirement lists that name slots.
class SkillsTalentSlotsTablesTest : public SkillsTalentSlotsTest {
protected:
    void SetUp() override
    {
        SkillsTalentSlotsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CallScript("skillIndexAll");
    }

    static int GridId(const Value& v) { return static_cast<int>(v.AsReal().d); }
    static Value Cell(int grid, int x, int y) { return Value(DsGrid_CellAddress(grid, x, y)); }
    int Layout(int cls, int tree) { return GridId(Cell(GridId(Global(G::skillTree).Get()), cls, tree)); }
    Value Definition(int skill, int row) { return Cell(GridId(Global(G::skillIndex).Get()), skill, row); }
};

TEST_F(SkillsTalentSlotsTablesTest, EverySlotStandsInItsTreeAndOffersDefinedSkillsOnce)
{
    std::map<double, int> seen;
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        const int n = slot - kFirstSlot;
        const int cls = n / 28 + 1;
        const int tree = n % 28 / 7;
        const int place = n % 7;
        EXPECT_TRUE(CallBuiltin("ds_grid_value_exists", {Layout(cls, tree), 0, 0, 14, 8, slot}).IsTrue()) << slot;
        ASSERT_EQ(Offer(0, slot), 1) << slot;
        const std::vector<double> members = Offered(0);
        EXPECT_TRUE(members.size() == 2 || members.size() == 3) << slot;
        for (double m : members) {
            ++seen[m];
            EXPECT_TRUE(Definition(static_cast<int>(m), 0).IsString()) << slot << " offers " << m;
            const double type = Definition(static_cast<int>(m), kTypeRow).AsReal().d;
            if (place == 2) {
                EXPECT_TRUE(type == 2 || type == 3 || type == 4 || type == 18 || type == 25) << slot << ": " << m;
            } else if (place == 6) {
                EXPECT_EQ(type, 5) << slot << ": " << m;
            }
        }
    }
    EXPECT_EQ(seen.size(), 293u);
    for (const auto& [skill, times] : seen) EXPECT_EQ(times, 1) << skill;
}

TEST_F(SkillsTalentSlotsTablesTest, RequirementListsEndingInASlotNameItsMembersFirst)
{
    const Value map = Global(G::skillRequired).Get();
    int lists = 0;
    for (Value key = CallBuiltin("ds_map_find_first", {map}); !key.IsUndefined();
         key = CallBuiltin("ds_map_find_next", {map, key})) {
        const double slot = CallBuiltin("ds_map_find_value", {map, key}).AsReal().d;
        if (slot < kFirstSlot || slot > kLastSlot) continue;
        ++lists;
        const std::string k = key.Text();
        const std::string subject = k.substr(0, k.find('_'));
        const int position = std::stoi(k.substr(k.find('_') + 1));
        std::vector<double> before;
        for (int i = 0; i < position; ++i) {
            const std::string at = subject + "_" + std::to_string(i);
            before.push_back(CallBuiltin("ds_map_find_value", {map, at.c_str()}).AsReal().d);
        }
        Offer(0, slot);
        for (double m : Offered(0))
            EXPECT_NE(std::find(before.begin(), before.end(), m), before.end()) << k << " lacks " << m;
    }
    EXPECT_EQ(lists, 126);
}

TEST_F(SkillsTalentSlotsTablesTest, TheRequirementFollowsThePlayersPick)
{
    // Skill 347 requires 366, 50 or slot 10029 (which offers 50 and 366).
    Global(G::playerclass).SetAt(0, Value(2));
    CallScript("skillTreeUpdateSelectedSlots", {0, 0});
    EXPECT_EQ(Found(0, 347), 10029);
    EXPECT_EQ(CallScript("skillIsEmptySlot", {Found(0, 347)}).AsReal().d, 1);
    Pick(0, 10029, 50);
    CallScript("skillTreeUpdateSelectedSlots", {0, 0});
    EXPECT_EQ(Found(0, 347), 50);
}
