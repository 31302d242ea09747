// The players' cooldown grids: starting, ticking, reading, shortening and
// clearing cooldowns, and a skill's cooldown length.
#include "game/SkillsCastFixture.h"

namespace G = qvx::G;

class SkillsCooldownTest : public SkillsCastTest {
protected:
    double Cell(int player, int column, int row)
    {
        return CallBuiltin("ds_grid_get", {Global(G::cooldownindex).At(player), column, row}).AsReal().d;
    }
    double Width(int player)
    {
        return CallBuiltin("ds_grid_width", {Global(G::cooldownindex).At(player)}).AsReal().d;
    }
    void Start(double key, double steps) { CallScript("skillSetCooldown", {1, key, steps}); }
    double Left(double key) { return Cooldown(1, key); }
};

TEST_F(SkillsCooldownTest, StartingTakesTheKeysColumnTheLowestFreeOneOrANewOne)
{
    EXPECT_EQ(CallScript("skillOnCooldown", {1, 13}).AsReal().d, 0);
    Start(13, 300);
    EXPECT_EQ(Cell(1, 0, 0), 13);
    EXPECT_EQ(Cell(1, 0, 1), 300);
    EXPECT_EQ(Cell(1, 0, 2), 300);
    Start(14, 59.2);
    EXPECT_EQ(Cell(1, 1, 1), 60);
    Start(13, 1);   // a restart replaces both counts in place
    EXPECT_EQ(Cell(1, 0, 1), 1);
    EXPECT_EQ(Cell(1, 0, 2), 1);
    CallScript("playerCooldownsTick", {1});
    Start(15, 0.2);   // the freed column 0 is the lowest free one
    EXPECT_EQ(Cell(1, 0, 0), 15);
    EXPECT_EQ(Cell(1, 0, 1), 1);
    for (int k = 0; k < 13; ++k) Start(100 + k, 50);
    EXPECT_EQ(Width(1), 15);
    Start(200, 50);   // a sixteenth running id
    EXPECT_EQ(Width(1), 16);
    EXPECT_EQ(Cell(1, 15, 0), 200);
    // Only row 0 is searched.
    EXPECT_EQ(CallScript("skillOnCooldown", {1, 50}).AsReal().d, 0);
    EXPECT_EQ(CallScript("skillOnCooldown", {1, 200}).AsReal().d, 1);
}

TEST_F(SkillsCooldownTest, ATickTakesOneStepAndFreesWhatRunsOut)
{
    Start(13, 3);
    CallScript("itemSetCooldown", {1, 25, 60});
    for (double left : {3.0, 2.0, 1.0, 0.0}) {
        EXPECT_EQ(Left(13), left);
        EXPECT_EQ(CallScript("playerGetSkillMaxCooldown", {1, 13}).AsReal().d, left > 0 ? 3 : 0);
        CallScript("playerCooldownsTick", {1});
    }
    EXPECT_EQ(Cell(1, 0, 0), -4);
    EXPECT_EQ(Cell(1, 0, 2), -4);
    EXPECT_EQ(Cell(1, 2, 1), -4);   // a free column stays free
    EXPECT_EQ(CallScript("playerGetItemCooldown", {1, 25}).AsReal().d, 56);
    EXPECT_EQ(CallScript("playerGetItemMaxCooldown", {1, 25}).AsReal().d, 60);
    EXPECT_EQ(Left(10025), 56);
    EXPECT_EQ(Left(25), 0);
}

TEST_F(SkillsCooldownTest, ReductionsShortenButNeverBelowAStepNorLengthen)
{
    StartLog();
    const auto reduceAll = [&](double amount, double percent, std::vector<double> lefts) {
        CallScript("playerRemoveAllCooldowns", {1});
        for (size_t k = 0; k < lefts.size(); ++k) Start(10 + double(k), lefts[k]);
        CallScript("playerReduceAllCooldowns", {1, amount, percent});
        std::vector<double> out;
        for (size_t k = 0; k < lefts.size(); ++k) out.push_back(Left(10 + double(k)));
        return out;
    };
    EXPECT_EQ(reduceAll(10, 0, {40, 5}), (std::vector<double>{30, 1}));
    EXPECT_EQ(reduceAll(0.25, 1, {40, 3}), (std::vector<double>{30, 2}));
    EXPECT_EQ(LogMessages().front().find("REDUCING COOLDOWNS BY 0.25 STEPS") != std::string::npos, true);
    // Less than a step left stays as it is.
    CallScript("playerRemoveAllCooldowns", {1});
    Start(10, 2);
    CallBuiltin("ds_grid_set", {Global(G::cooldownindex).At(1), 0, 1, 0.7});
    CallScript("playerReduceAllCooldowns", {1, 0, 0});
    EXPECT_DOUBLE_EQ(Left(10), 0.7);
    CallScript("playerReduceCooldown", {1, 10, 5});
    EXPECT_DOUBLE_EQ(Left(10), 0.7);

    Start(11, 40);
    CallScript("playerReduceCooldown", {1, 11, -10});
    EXPECT_EQ(Left(11), 40);
    CallScript("playerReduceCooldown", {1, 11, 100});
    EXPECT_EQ(Left(11), 1);
    EXPECT_EQ(CallScript("playerGetSkillMaxCooldown", {1, 11}).AsReal().d, 40);
}

TEST_F(SkillsCooldownTest, ClearingFreesOneOrEveryPlayerAndKeepsTheWidth)
{
    for (int p = 0; p < 4; ++p) CallScript("skillSetCooldown", {p, 13, 300});
    CallScript("playerRemoveAllCooldowns", {2});
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Cooldown(p, 13), p == 2 ? 0 : 300) << p;
    for (int k = 0; k < 16; ++k) Start(100 + k, 9);
    CallScript("playerRemoveAllCooldowns", {-3});
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Cooldown(p, 13), 0) << p;
    EXPECT_EQ(Width(1), 17);
}

TEST_F(SkillsCooldownTest, ASkillsCooldownLength)
{
    BaseCooldown(5, 600);
    BaseCooldown(40, 600);
    Points(0, 233, 1);    // Shield Straps at level 1: 30% off
    EXPECT_DOUBLE_EQ(CallScript("skillGetCooldown", {5, 0}).AsReal().d, 420);
    EXPECT_DOUBLE_EQ(CallScript("skillGetCooldown", {40, 0}).AsReal().d, 600);
    EXPECT_DOUBLE_EQ(CallScript("skillGetCooldown", {41, 0}).AsReal().d, 5);     // a passive's 0
    CallBuiltin("ds_map_set", {Global(G::playerstats).At(0), 60, 0.25});
    EXPECT_DOUBLE_EQ(CallScript("skillGetCooldown", {40, 0}).AsReal().d, 450);
    CallBuiltin("ds_map_set", {Global(G::playerstats).At(0), 60, 1.5});
    EXPECT_DOUBLE_EQ(CallScript("skillGetCooldown", {40, 0}).AsReal().d, 5);
        EXPECT_EQ(CallScript("skillGetCooldown", {100010, 0}).AsReal().d, 0);
}
