// The monster tables and stat formulas: the base stats and unique tables as
// start-up writes them, the level curve of health and damage, the level,
// champion and elite health multipliers, magic find, a kind's row applied to
// a new monster and the rescaling of a living one.
#include "game/WorldMonstersFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

namespace {

// The reference monster (kind 2) at level 1, 20 and 100.
constexpr double kReferenceHp1 = 90, kReferenceHp20 = 2373.8, kReferenceHp100 = 45000;

} // namespace

class WorldMonstersFormulasTest : public WorldMonstersTest {
protected:
    Value Stat(int kind, int column) { return Global(G::monsterStat).At(kind, column); }
    Value Unique(int id, int column) { return Global(G::monsterUnique).At(id, column); }
    double Columns(const char* table, int row)
    {
        return CallBuiltin("array_length_2d", {Global(table[0] == 's' ? G::monsterStat : G::monsterUnique).Get(), row})
            .AsReal()
            .d;
    }
    // A zombie with the reference kind's stats at a level.
    CObjectInstance* Zombie(double level = 1)
    {
        CObjectInstance* z = Monster("obj_zombie");
        Var(z, I::monsterVariety) = 2;
        CallScript("monsterStatsGet", {2, level}, z);
        return z;
    }
};

TEST_F(WorldMonstersFormulasTest, TheBaseStatsTableHoldsTwentyNineColumnsForEveryListedKind)
{
    EXPECT_EQ(CallBuiltin("array_height_2d", {Global(G::monsterStat).Get()}).AsReal().d, 501);
    for (int kind : {1, 2, 34, 100, 176, 221, 300, 317}) EXPECT_EQ(Columns("stat", kind), 29) << kind;
    EXPECT_EQ(Columns("stat", 500), 31);
    for (int kind : {0, 35, 162, 302, 304}) EXPECT_EQ(Columns("stat", kind), 0) << kind;
    // The reference row and a few bonus columns.
    const double zombie[] = {17, 3, 90, 0.3, 0.1, 0, 24, 156, 5.2, 6, 0.1, 0.2, 0.07, 0.1, 60, 25000, 290};
    for (int c = 0; c < 17; ++c) EXPECT_DOUBLE_EQ(Stat(2, c).AsReal().d, zombie[c]) << c;
    EXPECT_DOUBLE_EQ(Stat(8, 18).AsReal().d, -0.3);
    EXPECT_DOUBLE_EQ(Stat(28, 28).AsReal().d, 0.2);
    EXPECT_DOUBLE_EQ(Stat(27, 24).AsReal().d, 0.2);
    EXPECT_EQ(Stat(2, 17).AsReal().d, 0);
    EXPECT_EQ(Stat(314, 15).AsReal().d, 1000000);
}

TEST_F(WorldMonstersFormulasTest, TheSettersWriteTheirColumnsOfATruncatedKindAndARerunKeepsTheTable)
{
    CallScript("monsterStatsSet", {7, 111, 222});
    CallScript("monsterStatsSetExt", {7, 1, 2});
    EXPECT_EQ(Stat(7, 0).AsReal().d, 111);
    EXPECT_EQ(Stat(7, 1).AsReal().d, 222);
    EXPECT_EQ(Stat(7, 2).AsReal().d, 80);
    EXPECT_EQ(Stat(7, 15).AsReal().d, 1);
    EXPECT_EQ(Stat(7, 16).AsReal().d, 2);
    EXPECT_EQ(Columns("stat", 7), 29);
    CallScript("monsterStatsSet", {2.9, 5});
    EXPECT_EQ(Stat(2, 0).AsReal().d, 5);
    CallScript("monsterIniStats");
    EXPECT_EQ(Stat(7, 0).AsReal().d, 11);
    EXPECT_EQ(Stat(2, 0).AsReal().d, 17);
    EXPECT_EQ(Columns("stat", 500), 31);
}

TEST_F(WorldMonstersFormulasTest, TheUniqueTableHoldsEachRowsValuesWithEmptyModCells)
{
    EXPECT_EQ(CallBuiltin("array_height_2d", {Global(G::monsterUnique).Get()}).AsReal().d, 141);
    const Value clattergore[] = {7, 300, 1000000, 2, 5, "Clattergore", "The Rattler", 16777215, 61, 51, 39, 12};
    for (int c = 0; c < 12; ++c) EXPECT_TRUE(Unique(100, c) == clattergore[c]) << c;
    for (int c = 12; c < 16; ++c) EXPECT_EQ(Unique(100, c).AsReal().d, -4) << c;
    for (int id : {9, 99})
        for (int c = 8; c < 16; ++c) EXPECT_EQ(Unique(id, c).AsReal().d, -4) << id << " " << c;
    EXPECT_EQ(Unique(108, 6).Text(), std::string(""));
    EXPECT_EQ(Unique(111, 6).Text(), std::string(""));
    EXPECT_EQ(Unique(37, 14).AsReal().d, 72);
    EXPECT_EQ(Unique(99, 2).AsReal().d, 1e17);
    for (int id : {7, 8, 34}) EXPECT_EQ(Unique(id, 7).AsReal().d, 0) << id;
    EXPECT_TRUE(Unique(103, 7) == CallBuiltin("merge_colour", {3323308, 0, 0.5}));
    EXPECT_EQ(Unique(4, 7).AsReal().d, 0 + 190 * 256 + 255 * 65536);
    // A later row with fewer mods empties the cells of the earlier one.
    CallScript("monsterUniqueData", {100, 7, 1, 2, 3, 4, "A", "B", 0, 61});
    EXPECT_EQ(Unique(100, 8).AsReal().d, 61);
    EXPECT_EQ(Unique(100, 9).AsReal().d, -4);
}

TEST_F(WorldMonstersFormulasTest, TheReferenceHealthAndDamageFollowTheLevelCurve)
{
    EXPECT_DOUBLE_EQ(Script("monsterGetBaseHp", {1}, caller), kReferenceHp1);
    EXPECT_NEAR(Script("monsterGetBaseHp", {20}, caller), kReferenceHp20, 1e-9);
    EXPECT_NEAR(Script("monsterGetBaseHp", {100}, caller), kReferenceHp100, 1e-9);
    EXPECT_EQ(Script("monsterGetBaseDamage", {100}, caller), 290);
    EXPECT_EQ(Script("monsterGetBaseDamage", {10}, caller), 13);
    Global(G::d_hp) = 2;
    EXPECT_DOUBLE_EQ(Script("monsterGetBaseHp", {1}, caller), 2 * kReferenceHp1);
    EXPECT_EQ(Script("monsterGetBaseDamage", {100}, caller), 290);
}

TEST_F(WorldMonstersFormulasTest, TheHealthMultiplierByLevelChampionAndElite)
{
    const struct {
        double level;
        double expected;
    } plain[] = {{19.5, 1}, {20, 1.1}, {29, 1.1}, {30, 1.2}, {39, 1.2}, {40, 1.2}, {50, 1.3}, {100, 1.8}};
    for (const auto& c : plain) EXPECT_NEAR(Script("monsterGetHpGrowth", {c.level, 0, 0}, caller), c.expected, 1e-9) << c.level;

    CObjectInstance* m = Monster("obj_zombie");
    Var(m, I::maxhp) = 20 * kReferenceHp1;
    EXPECT_DOUBLE_EQ(Script("monsterGetHpGrowth", {3, 1, 0}, m), 0.2);
    EXPECT_EQ(Script("monsterGetHpGrowth", {16, 1, 0}, m), 1);
    EXPECT_DOUBLE_EQ(Script("monsterGetHpGrowth", {3, 0, 1}, m), 0.6);
    EXPECT_EQ(Script("monsterGetHpGrowth", {11, 0, 1}, m), 1);
    // A weak monster keeps its larger ratio to the reference.
    Var(m, I::maxhp) = kReferenceHp1 / 4;
    EXPECT_DOUBLE_EQ(Script("monsterGetHpGrowth", {1, 1, 0}, m), 4);
    // No maximum health: the ratio counts as 1, not a division by zero.
    Var(m, I::maxhp) = 0;
    EXPECT_EQ(Script("monsterGetHpGrowth", {3, 1, 0}, m), 1);
    EXPECT_DOUBLE_EQ(Script("monsterGetHpGrowth", {12, 1, 0}, m), 1);
}

TEST_F(WorldMonstersFormulasTest, MagicFindFollowsTheHealthAgainstTheReference)
{
    CObjectInstance* m = Monster("obj_zombie");
    Var(m, I::level) = 1;
    const struct {
        double times, champion, elite, mf;
    } cases[] = {{2, 1, 0, 100}, {10, 1, 0, 300}, {1, 1, 0, 100}, {4, 0, 1, 50}, {12, 0, 1, 150}, {6, 0, 1, 75},
                 {10, 0, 0, 0}};
    for (const auto& c : cases) {
        Var(m, I::maxhp) = c.times * kReferenceHp1;
        CallScript("monsterSetMF", {c.champion, c.elite}, m);
        EXPECT_DOUBLE_EQ(Num(m, I::mf), c.mf) << c.times << " " << c.champion;
    }
}

TEST_F(WorldMonstersFormulasTest, AKindsRowAppliedAtALevel)
{
    Global(G::d_eleres) = 0.05;
    Global(G::d_eledmg) = 0.01;
    Global(G::d_dmg) = 2;
    CObjectInstance* z = Monster("obj_zombie");
    Var(z, I::sprite_attack) = 77;
    CallScript("monsterStatsGet", {2, 1}, z);
    EXPECT_EQ(Num(z, I::level), 1);
    EXPECT_EQ(Num(z, I::maxhp), kReferenceHp1);
    EXPECT_EQ(Num(z, I::hp), kReferenceHp1);
    EXPECT_EQ(Num(z, I::dmg), 6);
    EXPECT_EQ(Num(z, I::expvalue), 5);
    EXPECT_EQ(Num(z, I::prefdist), 24);
    EXPECT_EQ(Num(z, I::reactiontime), -60);
    EXPECT_LE(Num(z, I::reaction), 0);
    EXPECT_GE(Num(z, I::reaction), -60);
    EXPECT_EQ(Var(z, I::name).Get().Text(), std::string("Zombie"));
    EXPECT_EQ(Var(z, I::mySkill).At(0, 3).AsReal().d, 90);
    for (int r = 0; r < 10; ++r) EXPECT_EQ(Var(z, I::mySkill).At(r, 4).AsReal().d, 77) << r;
    const Value map = Var(z, I::statmap).Get();
    EXPECT_DOUBLE_EQ(MapValue(map, 39).AsReal().d, 0.05);
    EXPECT_DOUBLE_EQ(MapValue(map, 57).AsReal().d, 0.05);
    EXPECT_DOUBLE_EQ(MapValue(map, 58).AsReal().d, 0.01);
    EXPECT_EQ(MapValue(map, 108).AsReal().d, 0);
    // A treant's fire weakness and a short preferred distance are raised to 16.
    CObjectInstance* t = Monster("obj_treant");
    CallScript("monsterStatsSet", {8, 20, 4, 90, 1, 0.1, 0, 12});
    CallScript("monsterStatsGet", {8, 1}, t);
    EXPECT_DOUBLE_EQ(MapValue(Var(t, I::statmap).Get(), 50).AsReal().d, -0.25);
    EXPECT_EQ(Num(t, I::prefdist), 16);
    // A boss kind has no name in the index.
    CallScript("monsterStatsGet", {300, 1}, t);
    EXPECT_TRUE(Var(t, I::name).Get().IsUndefined());
}

TEST_F(WorldMonstersFormulasTest, TwoPlayersWeighHealthOneAndAHalfAtSpawnAndOnePointThreeOnUpdate)
{
    Global(G::playerisactive).SetAt(1, 1);   // a second player takes part
    CObjectInstance* z = Zombie();
    EXPECT_EQ(Num(z, I::maxhp), 1.5 * kReferenceHp1);
    Var(z, I::hp) = Num(z, I::maxhp) / 2;
    CallScript("monsterStatsUpdate", {}, z);
    EXPECT_NEAR(Num(z, I::maxhp), 1.3 * kReferenceHp1, 1e-9);
    EXPECT_NEAR(Num(z, I::hp), 1.3 * kReferenceHp1 / 2, 1e-9);
    EXPECT_EQ(Num(z, I::dmg), 3);
}

TEST_F(WorldMonstersFormulasTest, AnUpdateRescalesToTheAreaLevelWithChampionAndUniqueRules)
{
    CObjectInstance* z = Zombie();
    Global(G::monsterlevel) = 20;
    CallScript("monsterStatsUpdate", {}, z);
    EXPECT_EQ(Num(z, I::level), 20);
    EXPECT_NEAR(Num(z, I::maxhp), kReferenceHp20, 1e-9);
    EXPECT_EQ(Num(z, I::dmg), 27);

    // A champion: its factors, rounded.
    Var(z, I::ischampion) = 1;
    CallScript("monsterStatsUpdate", {}, z);
    EXPECT_EQ(Num(z, I::dmg), 46);                      // round(27 x 1.7)
    EXPECT_EQ(Num(z, I::maxhp), 18990);                 // round(2373.8 x 8)

    // A unique (also a champion) takes its table row with the spawn weight.
    Global(G::playerisactive).SetAt(1, 1);   // a second player takes part
    Global(G::monsterlevel) = 1;
    Var(z, I::isunique) = 1;
    Var(z, I::monsterType) = 1;
    Var(z, I::monsterVariety) = 4;
    Var(z, I::hp) = Num(z, I::maxhp);
    CallScript("monsterStatsUpdate", {}, z);
    EXPECT_EQ(Num(z, I::maxhp), 1332);                  // calcStat(10, 300000, 1) x 1.5
    EXPECT_EQ(Num(z, I::hp), 1332);
    EXPECT_EQ(Num(z, I::dmg), 4);                       // calcStat(2.5, 700, 1)
}

TEST_F(WorldMonstersFormulasTest, AnUpdateStoresLevelOneBelowOneAndSurvivesNoMaximumHealth)
{
    CObjectInstance* z = Zombie(5);
    Global(G::monsterlevel) = 0;
    Var(z, I::maxhp) = 0;
    Var(z, I::hp) = 0;
    CallScript("monsterStatsUpdate", {}, z);
    // The controller compares with max(1, monsterlevel): a stored 1 stops
    // the rescaling after this step.
    EXPECT_EQ(Num(z, I::level), 1);
    EXPECT_EQ(Num(z, I::maxhp), kReferenceHp1);
    EXPECT_EQ(Num(z, I::hp), kReferenceHp1);
}

TEST_F(WorldMonstersFormulasTest, AnUpdateRefreshesTheModsAndLeavesFollowersAndBossesAlone)
{
    CObjectInstance* z = Zombie();
    CallScript("monsterStatsUpdate", {}, z);
    const double plainDmg = Num(z, I::dmg);
    const double plainHp = Num(z, I::maxhp);
    // Extra Damage and Extra Health re-apply their factors; a slot of 0.4 is
    // empty.
    Var(z, I::myMod).SetAt(0, Value(27));
    Var(z, I::myMod).SetAt(3, Value(28));
    Var(z, I::myMod).SetAt(4, Value(0.4));
    CallScript("monsterStatsUpdate", {}, z);
    EXPECT_DOUBLE_EQ(Num(z, I::dmg), plainDmg * 1.25);
    EXPECT_DOUBLE_EQ(Num(z, I::maxhp), plainHp * 1.5);

    Global(G::monsterlevel) = 50;
    Var(z, I::follower) = 1;
    CallScript("monsterStatsUpdate", {}, z);
    EXPECT_EQ(Num(z, I::level), 1);
    CObjectInstance* boss = Monster("obj_boss_king");
    Var(boss, I::level) = 7;
    CallScript("monsterStatsUpdate", {}, boss);
    EXPECT_EQ(Num(boss, I::level), 7);
}

TEST_F(WorldMonstersFormulasTest, HealthStrengthIsTheMaximumHealthOverTheReference)
{
    CObjectInstance* z = Zombie(20);
    Var(z, I::maxhp) = 3 * kReferenceHp20;
    EXPECT_NEAR(Script("monsterGetHealthStrength", {}, z), 3, 1e-9);
}
