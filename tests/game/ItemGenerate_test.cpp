// The item builders: an item from its id (as a map and as stored text), a
// random item with its level, quality chain and base-item pick, and the
// worth of an item.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

using qvx::Value;
namespace G = qvx::G;

class ItemGenerateTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        ASSERT_TRUE(StartStandIn());
        Global(G::rarityIndex) = Value();
        for (int q = 0; q < 6; ++q) Global(G::rarityIndex).SetAt(q, q);
        for (int c = 0; c < 5; ++c) Global(G::classPlaying).SetAt(c, 1);
        Global(G::gamemode) = 2;
        Global(G::anomalyLevel) = 0;
        Global(G::maxenchants) = 4;
        player = Create("obj_player", 0, 0);
        npc = Create("npc_sgtholm", 0, 0);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(npc, nullptr);
        caller = player;   // the stand-in game has no caller of its own
        CallScript("itemIndexData");
        CallScript("itemEnchantIni");
    }
    void TearDown() override
    {
        for (G::GlobalSlot g : {G::rarityIndex, G::classPlaying, G::itemTypeEnchants, G::enchantName, G::enchantFix,
                                G::enchantSuperFix, G::enchantType, G::enchantCap, G::enchantAugmentValue,
                                G::enchantLevelBased, G::reforgeMaterialCost, G::gamemode, G::anomalyLevel,
                                G::maxenchants, G::monsterlevel, G::d_mod})
            Global(g) = 0;
        GameHarnessTest::TearDown();
    }

    Value Ds(const char* name, qvx::Args args) { return CallBuiltin(name, args); }
    Value Find(const Value& map, const char* key) { return Ds("ds_map_find_value", {map, key}); }
    double Real(const Value& v) { return v.AsReal().d; }
    double Get(const Value& map, const char* key) { return Real(Find(map, key)); }
    double Base(const char* script, double id) { return Real(CallScript(script, {id})); }

    // A base item of our own in an unused column: type, speed, base enchants.
    static constexpr int kOwnItem = 690;
    void DefineItem(double type, double speed, std::vector<double> enchants)
    {
        const Value grid = Global(G::itemIndex);
        Ds("ds_grid_set", {grid, kOwnItem, 0, "Test Piece"});
        Ds("ds_grid_set", {grid, kOwnItem, 1, type});
        Ds("ds_grid_set", {grid, kOwnItem, 2, speed});
        for (size_t k = 0; k < enchants.size(); ++k)
            Ds("ds_grid_set", {grid, kOwnItem, static_cast<double>(10 + k), enchants[k]});
    }
    void SetStats(int type, std::vector<double> rows)
    {
        for (int r = 0; r < 6; ++r) Ds("ds_grid_set", {Global(G::statIndex), type, r, rows[r]});
    }
    Value Generate(CObjectInstance* self, qvx::Args args) { return CallScript("itemGenerate", args, self); }

    CObjectInstance* player = nullptr;
    CObjectInstance* npc = nullptr;
};

// ---- Items from an id --------------------------------------------------------------------

TEST_F(ItemGenerateTest, TrueLegendaryHelmTakesFixedTopStats)
{
    // 518 "The Extra-Ordinary Cap": a Helm carrying enchant 95.
    const Value item = CallScript("itemGetData", {518, 50, 4});
    EXPECT_EQ(Get(item, "hp"), 743);
    EXPECT_EQ(Get(item, "mp"), 76);
    EXPECT_EQ(Get(item, "dmg"), 225);
    EXPECT_EQ(Get(item, "stam"), 0);
    EXPECT_EQ(std::string(Find(item, "name").Text()), "< The Extra-Ordinary Cap >");
}

TEST_F(ItemGenerateTest, WeaponDamageIsDividedByAttackSpeed)
{
    // Damage end points 105 at both levels: at a challenge level of 1000 a
    // quality-0 roll is exactly ceil(105 * 0.95) = 100.
    Global(G::anomalyLevel) = 1000;
    SetStats(21, {0, 0, 0, 0, 105, 105});
    SetStats(3, {0, 0, 0, 0, 105, 105});
    for (auto [type, speed, dmg] : {std::tuple{21.0, 1.25, 80.0}, std::tuple{21.0, 0.8, 125.0}, std::tuple{3.0, 1.25, 100.0}}) {
        DefineItem(type, speed, {});
        EXPECT_EQ(Get(CallScript("itemGetData", {kOwnItem, 1, 0}), "dmg"), dmg) << type << " " << speed;
    }
}

TEST_F(ItemGenerateTest, NonEquipmentKeepsFullRollsQuantitiesAndBagSlots)
{
    for (int type : {5, 7, 8, 25}) {
        DefineItem(type, 0, {});
        EXPECT_EQ(Get(CallScript("itemGetData", {kOwnItem, 3, 0}), "qt"), 1) << type;
    }
    DefineItem(6, 0, {});
    EXPECT_EQ(Get(CallScript("itemGetData", {kOwnItem, 3, 0}), "qt"), 0);

    // A bag: "slots" is its first base enchant's rolled value; the base
    // value 50 is not applied. Enchant 71 rolls exactly the quality.
    DefineItem(11, 0, {0, 0, 71, 50});
    const Value bag = CallScript("itemGetData", {kOwnItem, 3, 4});
    EXPECT_EQ(Get(bag, "enchant0"), 71);
    EXPECT_EQ(Get(bag, "enchant_value0"), 4);
    EXPECT_EQ(Get(bag, "enchant_solid0"), 1);
    EXPECT_EQ(Get(bag, "slots"), 4);
    EXPECT_EQ(std::string(Find(bag, "name").Text()), "Test Piece");
}

TEST_F(ItemGenerateTest, ItemTextAppliesTheBaseValueAndLeavesNoMap)
{
    // Strength 100 (enchant 71 at quality 100) with base values 7 and 57.
    DefineItem(5, 0, {71, 7, 0, 0, 71, 57});
    const Value probe = Ds("ds_map_create", {});
    Ds("ds_map_destroy", {probe});
    const Value text = CallScript("itemGetDataString", {kOwnItem, 3, 100});
    const Value next = Ds("ds_map_create", {});
    EXPECT_EQ(Real(next), Real(probe));   // the builder's map was freed
    Ds("ds_map_read", {next, text});
    EXPECT_EQ(Get(next, "enchant_value0"), 8);
    EXPECT_EQ(Get(next, "enchant_value1"), 57);
    EXPECT_EQ(Get(next, "enchant_solid1"), 1);
    EXPECT_EQ(Get(next, "qt"), 0);
    EXPECT_TRUE(Find(next, "slots").IsUndefined());
}

// ---- Random items ------------------------------------------------------------------------

TEST_F(ItemGenerateTest, QualityRollsFailAtTheirThreshold)
{
    // The first draw of a seed, then a multiplier that puts the tier-1 and
    // tier-5 thresholds one above and exactly on it.
    Global(G::monsterlevel) = 100;
    Global(G::d_mod) = 4;
    Ds("random_set_seed", {17});
    const double r = Real(Ds("irandom", {100000}));
    auto generate = [&](double threshold, double factor, double level) {
        Ds("random_set_seed", {17});
        const double bonus = (threshold / factor - 1) * 100;
        const Value item = Generate(player, {bonus, -3, -3, level, 0});
        EXPECT_NEAR(Real(Var(player, qvx::I::mfMultiplier)), 1 + bonus / 100, 1e-12);
        return item;
    };
    // Tier 1 gives a true legendary (minimum difficulty 4); past it, none.
    EXPECT_EQ(Base("itemGetMinDifficulty", Get(generate(r + 1, 10, 100), "id")), 4);
    EXPECT_LT(Base("itemGetMinDifficulty", Get(generate(r, 10, 100), "id")), 4);
    // Item level 4: tier 5's roll is the first draw.
    EXPECT_EQ(Get(generate(r + 1, 45000, 4), "quality"), 1);
    EXPECT_EQ(Get(generate(r, 45000, 4), "quality"), 0);
}

TEST_F(ItemGenerateTest, LowLevelsAndVendorsStartAtTheRareTier)
{
    Global(G::monsterlevel) = 150;
    Global(G::d_mod) = 5;
    Global(G::playerlevel).SetAt(0, 50);   // the party level
    std::set<double> qualities;
    for (int n = 0; n < 150; ++n) {
        const Value item = Generate(npc, {15, -3, -3, -4, 0});
        qualities.insert(Get(item, "quality"));
        EXPECT_GE(Get(item, "level"), 48);
        EXPECT_LE(Get(item, "level"), 52);
    }
    EXPECT_EQ(qualities.count(3) + qualities.count(4), 0u);
    EXPECT_EQ(Real(Var(npc, qvx::I::mfMultiplier)), 1.15);

    // Below item level 10 the caller is not even asked about.
    Record({"object_is_ancestor"});
    Ds("random_set_seed", {2});
    for (int n = 0; n < 30; ++n) EXPECT_LE(Get(Generate(player, {1000, -3, -3, 9, 0}), "quality"), 2);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(ItemGenerateTest, PartyLevelAndPickFilters)
{
    Global(G::playerlevel).SetAt(0, 100);   // the party level
    Global(G::d_mod) = 2;   // tier 2 open; monsterlevel 0 keeps tier 1 shut
    Ds("random_set_seed", {6});
    for (int n = 0; n < 40; ++n) {
        const Value item = Generate(player, {100000, -3, -3, -4, 0});
        EXPECT_EQ(Get(item, "level"), 100);
        EXPECT_EQ(Get(item, "quality"), 4);
        EXPECT_LT(Base("itemGetMinDifficulty", Get(item, "id")), 4);
    }
    for (int n = 0; n < 40; ++n) {
        const Value item = Generate(player, {100000, 5, 2, 10, 0});
        EXPECT_LE(Base("itemGetMinLevel", Get(item, "id")), 10);
        EXPECT_EQ(Get(item, "type"), 13);   // the ring slot
        const double cls = Base("itemGetClass", Get(item, "id"));
        EXPECT_TRUE(cls == 0 || cls == 2) << cls;
    }
    // No base item fits slot 8: nothing is made and no map is left.
    const Value probe = Ds("ds_map_create", {});
    Ds("ds_map_destroy", {probe});
    EXPECT_EQ(Real(Generate(player, {0, 8, -3, 20, 0})), -4);
    EXPECT_EQ(Real(Ds("ds_map_create", {})), Real(probe));
}

TEST_F(ItemGenerateTest, RareHelmStatsRiseWithTheChallengeLevel)
{
    // From a vendor with a huge bonus the rare tier always passes.
    std::set<double> hp;
    for (double challenge : {0.0, 1000.0}) {
        Global(G::anomalyLevel) = challenge;
        for (int n = 0; n < 40; ++n) {
            const Value item = Generate(npc, {100000, 0, -3, 50, 0});
            EXPECT_EQ(Get(item, "quality"), 2);
            const double v = Get(item, "hp");
            if (challenge == 0) {
                EXPECT_GE(v, 372);
                EXPECT_LE(v, 420);
            } else {
                EXPECT_EQ(v, 420);
            }
        }
    }
}

// ---- Item value --------------------------------------------------------------------------

TEST_F(ItemGenerateTest, ItemValue)
{
    auto item = [&](double type, double quality, double level) {
        const Value map = CallScript("itemCreateBlank");
        Ds("ds_map_set", {map, "type", type});
        Ds("ds_map_set", {map, "quality", quality});
        Ds("ds_map_set", {map, "level", level});
        return map;
    };
    auto value = [&](const Value& map) { return Real(CallScript("itemCalculateValue", {map, 0})); };
    EXPECT_EQ(value(item(1, 0, 0)), 15);
    EXPECT_EQ(value(item(1, 0, 100)), 3000);
    EXPECT_EQ(value(item(4, 4, 0)), 770);
    EXPECT_EQ(value(item(6, 3, 50)), 0);
    EXPECT_EQ(value(item(11, 9, 0)), std::ceil(200 * std::pow(2.5, 10)));   // quality held to 5

    // An enchant of worth 1 rolled at its average adds calcStat(15, 1500, L)
    // times the coefficient; an empty slot 1 ends the walk.
    const Value legendary = item(1, 4, 0);
    const double average = Real(CallScript("enchantGetAverage", {1, 0, 4}));
    Ds("ds_map_set", {legendary, "enchant0", 1});
    Ds("ds_map_set", {legendary, "enchant_value0", average});
    Ds("ds_map_set", {legendary, "enchant2", 1});
    Ds("ds_map_set", {legendary, "enchant_value2", average});
    EXPECT_EQ(value(legendary), 510);
    // No value, or an average roll of 0 (enchant 71 at quality 0): adds nothing.
    Ds("ds_map_delete", {legendary, "enchant_value0"});
    EXPECT_EQ(value(legendary), 480);
    const Value odd = item(1, 0, 0);
    Ds("ds_map_set", {odd, "enchant0", 71});
    Ds("ds_map_set", {odd, "enchant_value0", 5});
    EXPECT_EQ(value(odd), 15);
}
