// The enchant registry as start-up builds it, the enchant lookups, caps and
// augment steps, the enchant rolls, item naming and the enchanting of new
// items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Files/Support/Support_DsTable.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"

using qvx::Value;
namespace G = qvx::G;

class EnchantsTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        DsTable_ResetAll();
        Start();
        // What the controller's start-up sets up before the enchant table.
        Global(G::rarityIndex) = Value();
        for (int q = 0; q < 6; ++q) Global(G::rarityIndex).SetAt(q, q);
        for (int c = 0; c < 5; ++c) Global(G::classPlaying).SetAt(c, 1);
        CallScript("itemIndexData");
        CallScript("itemEnchantIni");
    }
    void TearDown() override
    {
        for (G::GlobalSlot g : {G::rarityIndex, G::classPlaying, G::itemTypeEnchants, G::enchantName, G::enchantFix,
                                G::enchantSuperFix, G::enchantType, G::enchantCap, G::enchantAugmentValue,
                                G::enchantLevelBased, G::reforgeMaterialCost})
            Global(g) = 0;
        GameHarnessTest::TearDown();
        DsTable_ResetAll();
    }

    Value Ds(const char* name, qvx::Args args) { return CallBuiltin(name, args); }
    Value Find(const Value& map, const Value& key) { return Ds("ds_map_find_value", {map, key}); }
    double Real(const Value& v) { return v.AsReal().d; }
    std::string Text(const Value& v) { return v.Text() != nullptr ? v.Text() : "<not a text>"; }
    double Size(G::GlobalSlot map) { return Real(Ds("ds_map_size", {Global(map)})); }

    std::vector<double> ListOf(const Value& list)
    {
        std::vector<double> out;
        const int n = static_cast<int>(Real(Ds("ds_list_size", {list})));
        for (int i = 0; i < n; ++i) out.push_back(Real(Ds("ds_list_find_value", {list, i})));
        return out;
    }
    std::vector<double> RollList(int type) { return ListOf(Global(G::itemTypeEnchants).At(type)); }

    // An item map of base item `id` at a quality and level.
    Value Item(int id, double quality, double level)
    {
        const Value item = CallScript("itemCreateBlank");
        Ds("ds_map_set", {item, "id", id});
        Ds("ds_map_set", {item, "quality", quality});
        Ds("ds_map_set", {item, "level", level});
        return item;
    }
    void SetSlot(const Value& item, int n, double id, double value, double solid)
    {
        Ds("ds_map_set", {item, ("enchant" + std::to_string(n)).c_str(), id});
        Ds("ds_map_set", {item, ("enchant_value" + std::to_string(n)).c_str(), value});
        Ds("ds_map_set", {item, ("enchant_solid" + std::to_string(n)).c_str(), solid});
    }
    double SlotOf(const Value& item, const char* prefix, int n)
    {
        return Real(Find(item, (prefix + std::to_string(n)).c_str()));
    }
    // A base item definition of our own in an unused column of the table.
    static constexpr int kOwnItem = 690;
    void DefineItem(double type, std::vector<double> enchants)
    {
        const Value grid = Global(G::itemIndex);
        Ds("ds_grid_set", {grid, kOwnItem, 0, "Test Piece"});
        Ds("ds_grid_set", {grid, kOwnItem, 1, type});
        for (size_t k = 0; k < enchants.size(); ++k)
            Ds("ds_grid_set", {grid, kOwnItem, static_cast<double>(10 + k), enchants[k]});
    }
};

// ---- Start-up ----------------------------------------------------------------------------

TEST_F(EnchantsTest, StartUpRegistersTheWholeTable)
{
    for (G::GlobalSlot map : {G::enchantName, G::enchantFix, G::enchantSuperFix, G::enchantType,
                              G::enchantAugmentValue})
        EXPECT_EQ(Size(map), 193);
    EXPECT_EQ(Size(G::enchantCap), 1098);
    EXPECT_EQ(ListOf(Global(G::enchantLevelBased)),
              (std::vector<double>{1, 2, 6, 7, 3, 9, 10, 8, 84, 87, 1069, 1070}));

    const std::pair<int, int> sizes[] = {{2, 34},  {3, 39},  {4, 48},  {12, 66}, {13, 74}, {14, 36}, {16, 39}, {17, 42},
                                         {18, 44}, {19, 38}, {20, 43}, {21, 39}, {22, 40}, {23, 40}, {24, 43}};
    for (auto [type, size] : sizes) {
        const std::vector<double> list = RollList(type);
        EXPECT_EQ(list.size(), static_cast<size_t>(size)) << type;
        EXPECT_EQ(std::set<double>(list.begin(), list.end()).size(), list.size()) << type;
    }
    const std::vector<double> claw = RollList(18);
    const std::vector<double> fists = RollList(24);
    EXPECT_EQ(std::vector<double>(claw.begin(), claw.begin() + 3), (std::vector<double>{103, 104, 101}));
    EXPECT_EQ(std::vector<double>(fists.begin(), fists.begin() + 6), (std::vector<double>{103, 104, 101, 1, 2, 3}));
    for (int empty : {0, 1, 5, 11, 15}) EXPECT_EQ(Real(Global(G::itemTypeEnchants).At(empty)), 0) << empty;

    for (int absent : {90, 91, 95, 1040, 1073, 500}) {
        EXPECT_TRUE(Find(Global(G::enchantName), absent).IsUndefined()) << absent;
        EXPECT_TRUE(Find(Global(G::enchantType), absent).IsUndefined()) << absent;
        for (int type : {2, 3, 4, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24})
            EXPECT_EQ(Real(Ds("ds_list_find_index", {Global(G::itemTypeEnchants).At(type), absent})), -1);
    }
    EXPECT_EQ(Real(Find(Global(G::enchantCap), "103_0")), 3);
    EXPECT_EQ(Real(Find(Global(G::enchantCap), "103_5")), 10);
    EXPECT_TRUE(Find(Global(G::enchantCap), 103).IsUndefined());
    EXPECT_TRUE(Find(Global(G::enchantCap), "56_0").IsUndefined());
    EXPECT_EQ(Text(Find(Global(G::enchantName), 14)), "Burn");
    EXPECT_EQ(Real(Find(Global(G::enchantAugmentValue), 14)), 40);
    EXPECT_EQ(Real(Find(Global(G::enchantAugmentValue), 106)), 4);
    EXPECT_EQ(Real(Find(Global(G::enchantType), 64)), 4);

    // The reforge prices are asked for once, before the first enchant; their
    // map exists and stays empty until they are built.
    EXPECT_EQ(qvx::Seam_Calls(), (std::vector<std::string>{"iniReforgeCosts()"}));
    EXPECT_EQ(Size(G::reforgeMaterialCost), 0);
}

TEST_F(EnchantsTest, CapsPastTheSixthQualityAreIgnored)
{
    CallScript("enchantIndexCaps", {700, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(Size(G::enchantCap), 1104);
    EXPECT_EQ(Real(Find(Global(G::enchantCap), "700_5")), 6);
    CallScript("enchantIndexItems", {701, 30, -2});   // past the array: nothing
    EXPECT_EQ(RollList(24).size(), 43u);
}

// ---- Lookups -----------------------------------------------------------------------------

TEST_F(EnchantsTest, ClassificationAndWorth)
{
    struct SCase {
        const char* script;
        double id;
        double expected;
    };
    const SCase cases[] = {
        {"enchantGetWorth", 3.9, 1.1},    {"enchantGetWorth", 1500, 10},   {"enchantGetWorth", 0, 1},
        {"enchantGetWorth", 500, 1},      {"enchantGetWorth", 113, 1},     {"enchantGetWorth", 33, 3},
        {"enchantGetWorth", 102, 3.5},    {"enchantGetWorth", 80, 6},      {"enchantGetWorth", 56, 5},
        {"enchantIsGem", 999.5, 1},       {"enchantIsGem", 1000, 0},       {"enchantIsEpic", 1299.9, 1},
        {"enchantIsEpic", 1300, 0},       {"enchantIsMajor", 500, 0},      {"enchantIsMajor", 64, 0},
        {"enchantIsUlti", 1000, 0},       {"enchantIsUlti", 28, 1},        {"enchantIsMinor", 105, 1},
        {"enchantIsMajor", 57, 1},        {"enchantCantStack", 28.7, 1},   {"enchantCantStack", 27.9, 0},
        {"enchantCantStack", 95, 0},      {"enchantCantStack", 5000, 1},   {"enchantHasSuffix", 105, 1},
        {"enchantHasSuffix", 104, 0},     {"enchantHasSuffix", 1043, 0},   {"enchantIsLevelBased", 1, 1},
        {"enchantIsLevelBased", 4, 0},    {"enchantIsLevelBased", 1069, 1},
    };
    for (const SCase& c : cases) EXPECT_EQ(Real(CallScript(c.script, {c.id})), c.expected) << c.script << " " << c.id;
}

TEST_F(EnchantsTest, NamesAffixWordsAndColours)
{
    EXPECT_EQ(Text(CallScript("itemEnchantGetName", {1})), "Health");
    EXPECT_EQ(Text(CallScript("itemEnchantGetName", {12})), "Stamina");
    EXPECT_EQ(Text(CallScript("itemEnchantGetName", {500})), "undefined");
    Ds("ds_map_set", {Global(G::enchantName), 700, "0"});
    EXPECT_EQ(Text(CallScript("itemEnchantGetName", {700})), "err0r");

    EXPECT_EQ(Text(CallScript("itemEnchantGetFix", {39, 1, 1})), " of Conflagration");
    EXPECT_EQ(Text(CallScript("itemEnchantGetFix", {39, 0, 0})), "of Fire ");
    EXPECT_EQ(Text(CallScript("itemEnchantGetFix", {1, 0, 0})), "Healthy ");
    EXPECT_EQ(Text(CallScript("itemEnchantGetFix", {1000, 1, 1})), " ");
    EXPECT_EQ(Text(CallScript("itemEnchantGetFix", {500, 1, 1})), "");

    EXPECT_EQ(Real(CallScript("itemEnchantGetColor", {39.8})), 0x0046FF);
    for (double none : {8.0, 92.0, 113.0, 510.0, 1000.0}) EXPECT_EQ(Real(CallScript("itemEnchantGetColor", {none})), -4);
    EXPECT_EQ(Real(CallScript("itemEnchantGetColor", {30})), Real(Ds("merge_colour", {0x0046FF, 0xFFFFFF, 0.5})));
    EXPECT_EQ(Real(CallScript("itemEnchantGetColor", {34})), Real(Ds("merge_colour", {0x0046FF, 0x000000, 0.5})));
}

TEST_F(EnchantsTest, SlotLookups)
{
    const Value empty = Ds("ds_map_create", {});
    EXPECT_EQ(Real(CallScript("itemGetEnchantSlot", {empty, 0})), 0);
    EXPECT_EQ(Real(CallScript("itemGetEnchantSlot", {empty, 5})), -4);
    EXPECT_EQ(Real(CallScript("itemHasEnchant", {empty, 0})), 0);
    EXPECT_TRUE(CallScript("itemGetEnchantValue", {empty, 3}).IsUndefined());

    const Value item = Item(19, 0, 1);
    SetSlot(item, 2, 14, 1, 0);
    SetSlot(item, 7, 14, 1, 0);
    Ds("ds_map_set", {item, "enchant10", 33});
    EXPECT_EQ(Real(CallScript("itemGetEnchantSlot", {item, 14})), 2);
    EXPECT_EQ(Real(CallScript("itemHasEnchant", {item, 33})), 0);
    EXPECT_EQ(Real(CallScript("itemGetEnchant", {item, 2.5})), 0);
}

TEST_F(EnchantsTest, ClassElementFilters)
{
    auto removed = [&](double cls, std::vector<double> ids) {
        const Value list = Ds("ds_list_create", {});
        for (double id : ids) Ds("ds_list_add", {list, id});
        CallScript("enchantRemoveRestrictedElements", {cls, list});
        return ListOf(list);
    };
    const std::vector<double> all = {44, 53, 41, 40, 39, 43, 42};
    EXPECT_EQ(removed(1, {44, 53, 41, 40, 39}), (std::vector<double>{44, 39}));
    EXPECT_EQ(removed(1, {53, 44, 53}), (std::vector<double>{44, 53}));
    EXPECT_EQ(removed(2.9, all), (std::vector<double>{44, 40, 39, 42}));
    EXPECT_EQ(removed(5, all), all);
    EXPECT_EQ(removed(0, all), all);   // every class plays
    for (int c = 1; c < 5; ++c) Global(G::classPlaying).SetAt(c, c == 2 ? 1 : 0);
    EXPECT_EQ(removed(0, all), (std::vector<double>{44, 41, 40, 39, 42}));

    auto appended = [&](double cls, std::vector<double> source) {
        const Value target = Ds("ds_list_create", {});
        const Value from = Ds("ds_list_create", {});
        for (double id : source) Ds("ds_list_add", {from, id});
        CallScript("enchantAddElementFitClass", {cls, target, from});
        return ListOf(target);
    };
    for (int c = 1; c < 5; ++c) Global(G::classPlaying).SetAt(c, c <= 2 ? 1 : 0);
    EXPECT_EQ(appended(0, {}), (std::vector<double>{44, 39, 42, 43, 44, 39, 42, 40}));
    EXPECT_EQ(appended(3, {}), (std::vector<double>{41, 44, 40, 42}));
    EXPECT_EQ(appended(3, {7, 8}), (std::vector<double>{7, 8}));
    EXPECT_TRUE(appended(-1, {}).empty());
}

// ---- Caps and augment steps ---------------------------------------------------------------

TEST_F(EnchantsTest, CapsAndAugmentBonus)
{
    EXPECT_EQ(Real(CallScript("enchantGetCap", {103, 4, 30})), 7);
    EXPECT_EQ(Real(CallScript("enchantGetCap", {103, 5, 0})), 10);
    EXPECT_EQ(Real(CallScript("enchantGetCap", {90, 2, 10})), 0);
    EXPECT_EQ(Real(CallScript("enchantGetCap", {14, 2, 10})), 0);
    EXPECT_EQ(Real(CallScript("enchantGetCap", {103, 2.5, 10})), 0);
    // Level-based: from enchantGetMax(id, quality, 1) at level 0 to the cap
    // at level 100.
    const double base = Real(CallScript("enchantGetMax", {1, 3, 1}));
    EXPECT_EQ(Real(CallScript("enchantGetCap", {1, 3, 0})), std::max(1.0, std::floor(base)));
    EXPECT_EQ(Real(CallScript("enchantGetCap", {1, 3, 100})), 1100);

    const double levels[] = {0, 10, 50, 80, 100, 120};
    const double forty[] = {2, 3, 14, 28, 40, 54};   // enchant 2: step 40, level-based
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Real(CallScript("enchantGetAugmentBonus", {2, levels[i]})), forty[i]) << levels[i];
    EXPECT_EQ(Real(CallScript("enchantGetAugmentBonus", {103, 50})), 1);
    EXPECT_EQ(Real(CallScript("enchantGetAugmentBonus", {61, 50})), 0);
    EXPECT_EQ(Real(CallScript("enchantGetAugmentBonus", {90, 50})), 0);
}

// ---- Rolls -------------------------------------------------------------------------------

TEST_F(EnchantsTest, StrengthRules)
{
    Ds("random_set_seed", {3});
    for (double level : {1.0, 50.0, 100.0}) {
        for (double q : {0.0, 3.0, 5.0}) {
            EXPECT_EQ(Real(CallScript("itemRollEnchantStrength", {1007, level, q})), 1);
            EXPECT_EQ(Real(CallScript("itemRollEnchantStrength", {1061, level, q})), 1);
            for (double zero : {33.0, 1011.0, 0.0, 150.0, 2000.0})
                EXPECT_EQ(Real(CallScript("itemRollEnchantStrength", {zero, level, q})), 0) << zero;
            const double lo = Real(CallScript("enchantGetMin", {39, level, q}));
            const double hi = Real(CallScript("enchantGetMax", {39, level, q}));
            const double v = Real(CallScript("itemRollEnchantStrength", {39, level, q}));
            EXPECT_TRUE(v >= lo && v <= hi) << v;
        }
    }
    // A gem enchant takes its fixed value and draws nothing.
    Ds("random_set_seed", {5});
    const double gem = Real(CallScript("itemRollEnchantStrength", {510, 10, 1}));
    EXPECT_EQ(gem, Real(CallScript("gemGetValue", {510, 1})));
    const double next = Real(Ds("random", {1}));
    Ds("random_set_seed", {5});
    EXPECT_EQ(Real(Ds("random", {1})), next);
}

TEST_F(EnchantsTest, PicksKeepToKindTypeAndClassAndLeaveTheListsAlone)
{
    const std::vector<double> accessory = RollList(4);
    const std::vector<double> claw = RollList(18);
    Ds("random_set_seed", {9});
    // 45 "The Anchor" is an Accessory of class 0; 526 "Dodgeclaw" a class-2
    // Claw; a Templar shield (class 1) for the minor filter.
    for (int n = 0; n < 60; ++n) {
        EXPECT_EQ(Real(CallScript("itemRollEnchantUlti", {45, n % 6, n, 0})), 33);
        const double major = Real(CallScript("itemRollEnchantMajor", {526, 2, 10, 0}));
        EXPECT_EQ(Real(CallScript("enchantIsMajor", {major})), 1);
        EXPECT_NE(std::find(claw.begin(), claw.end(), major), claw.end());
        for (double other : {53.0, 41.0, 43.0}) EXPECT_NE(major, other);   // not the Berserker's elements
        const double minor = Real(CallScript("itemRollEnchantMinor", {45, 2, 10, 0}));
        EXPECT_EQ(Real(CallScript("enchantIsMinor", {minor})), 1);
    }
    EXPECT_EQ(RollList(4), accessory);
    EXPECT_EQ(RollList(18), claw);
    // No candidates: a type without a roll list, and a Helm's ultimates.
    EXPECT_EQ(Real(CallScript("itemRollEnchantUlti", {19, 2, 10, 0})), 0);
    EXPECT_EQ(Real(CallScript("itemRollEnchantMajor", {0, 2, 10, 0})), 0);
}

TEST_F(EnchantsTest, TemplarItemsNeverRollCompanionMinors)
{
    // A class-1 Shield ("The Hurtblocker" is class 1) and a class-0 Amulet.
    Ds("random_set_seed", {4});
    std::set<double> templar;
    for (int n = 0; n < 300; ++n) templar.insert(Real(CallScript("itemRollEnchantMinor", {525, 2, 10, 0})));
    EXPECT_EQ(templar.count(45), 0u);
    EXPECT_EQ(templar.count(46), 0u);
}

// ---- Enchanting a new item ----------------------------------------------------------------

TEST_F(EnchantsTest, BaseEnchantsAreScaledAndCapped)
{
    // Enchant 71 rolls exactly the quality; quality 7 rolls nothing else.
    DefineItem(3, {71, 150});
    struct SCase {
        const char* cap;   // nullptr: no cap entry
        double expected;
    };
    for (SCase c : {SCase{"100", 11}, SCase{"10", 10}, SCase{nullptr, 0}}) {
        Ds("ds_map_delete", {Global(G::enchantCap), "71_7"});
        if (c.cap != nullptr) Ds("ds_map_set", {Global(G::enchantCap), "71_7", std::stod(c.cap)});
        const Value item = Item(kOwnItem, 7, 10);
        CallScript("itemRollEnchants", {item});
        EXPECT_EQ(SlotOf(item, "enchant", 0), 71);
        EXPECT_EQ(SlotOf(item, "enchant_value", 0), c.expected);
        EXPECT_EQ(SlotOf(item, "enchant_solid", 0), 1);
        EXPECT_EQ(SlotOf(item, "enchant", 1), 0);
        EXPECT_EQ(Text(Find(item, "name")), "Test Piece");
        EXPECT_EQ(Real(Find(item, "col")), -4);
    }
    EXPECT_EQ(Real(Var(caller, qvx::I::i)), 20);
}

TEST_F(EnchantsTest, RolledEnchantCountsFollowQualityAndType)
{
    Ds("random_set_seed", {21});
    auto rolled = [&](const Value& item, std::vector<double>* ids) {
        int count = 0;
        for (int n = 0; n < 10; ++n) {
            const double id = SlotOf(item, "enchant", n);
            if (id == 0 || SlotOf(item, "enchant_solid", n) == 1) continue;
            ++count;
            if (ids != nullptr) ids->push_back(id);
        }
        return count;
    };
    for (int n = 0; n < 40; ++n) {
        const Value amulet = Item(500, 0, 20);   // Porthos: Amulet, base 95 and 48
        CallScript("itemRollEnchants", {amulet});
        std::vector<double> ids;
        EXPECT_EQ(rolled(amulet, &ids), 1);
        EXPECT_EQ(Real(CallScript("enchantIsUlti", {ids[0]})), 1);
        EXPECT_EQ(Real(Find(amulet, "col")), Real(CallScript("itemEnchantGetColor", {ids[0]})));

        const Value helm = Item(19, 1, 20);   // Leather Cap
        CallScript("itemRollEnchants", {helm});
        ids.clear();
        EXPECT_EQ(rolled(helm, &ids), 1);
        EXPECT_EQ(Real(CallScript("enchantIsUlti", {ids[0]})), 0);

        for (int q = 3; q <= 5; ++q) {
            const Value high = Item(500, q, 100);
            CallScript("itemRollEnchants", {high});
            EXPECT_EQ(Real(Find(high, "col")), -4);
            std::vector<double> all;
            for (int s = 0; s < 10; ++s)
                if (SlotOf(high, "enchant", s) != 0) all.push_back(SlotOf(high, "enchant", s));
            EXPECT_EQ(std::set<double>(all.begin(), all.end()).size(), all.size());
            EXPECT_EQ(rolled(high, nullptr), q == 3 ? 4 : q == 4 ? 5 : 7);
            EXPECT_EQ(Text(Find(high, "name")), "< Porthos >");
        }
    }
}

TEST_F(EnchantsTest, RollsEndWhenNoNewEnchantIsLeftOrTheSlotsAreFull)
{
    Ds("random_set_seed", {8});
    for (int n = 0; n < 60; ++n) {
        // "The Anchor" carries the Accessory's only ultimate, 33.
        const Value anchor = Item(45, 4, 30);
        CallScript("itemRollEnchants", {anchor});
        int ultimates = 0;
        for (int s = 0; s < 10; ++s) ultimates += SlotOf(anchor, "enchant", s) == 33;
        EXPECT_EQ(ultimates, 1);
        // "The Hurtblocker": five base enchants and six rolled ones.
        const Value shield = Item(525, 5, 100);
        CallScript("itemRollEnchants", {shield});
        for (int s = 0; s < 10; ++s) EXPECT_NE(SlotOf(shield, "enchant", s), 0) << s;
        EXPECT_TRUE(Find(shield, "enchant10").IsUndefined());
    }
}

TEST_F(EnchantsTest, ItemNames)
{
    const Value item = Item(19, 2, 10);   // Leather Cap
    SetSlot(item, 0, 25, 20, 1);          // solid: no word
    SetSlot(item, 1, 1, 1, 0);
    SetSlot(item, 2, 103, 1, 0);
    EXPECT_EQ(Text(CallScript("itemGenerateName", {item})), "Healthy Angry Leather Cap");
    SetSlot(item, 3, 39, 17, 0);   // at its cap at quality 2
    SetSlot(item, 4, 40, 1, 0);
    EXPECT_EQ(Text(CallScript("itemGenerateName", {item})), "Healthy Angry Leather Cap of Conflagration and Frost");
    SetSlot(item, 5, 1000, 1, 0);
    EXPECT_EQ(Text(CallScript("itemGenerateName", {item})), "Healthy Angry  Leather Cap of Conflagration and Frost");
    Ds("ds_map_set", {item, "quality", 3});
    EXPECT_EQ(Text(CallScript("itemGenerateName", {item})), "Leather Cap");
    SetSlot(item, 9, 95, 100, 1);
    for (int q : {0, 5}) {
        Ds("ds_map_set", {item, "quality", q});
        EXPECT_EQ(Text(CallScript("itemGenerateName", {item})), "< Leather Cap >");
    }
}
