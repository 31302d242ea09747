// Player stat maps, the account-wide data map and the damage range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/GameHarness.h"

using qvx::Value;
namespace G = qvx::G;

class ActorsStatsTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        Start();
        for (int p = 0; p < 4; ++p) Global(G::playerstats).SetAt(p, CallBuiltin("ds_map_create"));
        Global(G::globaldata) = CallBuiltin("ds_map_create");
        Global(G::STEAM) = 1;
        Record({"steam_get_stat_int", "steam_set_stat_int", "steam_get_achievement", "steam_set_achievement"});
    }

    double Stat(int p, double id) { return CallScript("statGet", {p, id}).AsReal().d; }
    Value Stored(int p, double id)
    {
        return CallBuiltin("ds_map_find_value", {Global(G::playerstats).At(p), id});
    }
    std::vector<std::string> Fed()
    {
        std::vector<std::string> out;
        for (const std::string& c : Recorded())
            if (c.rfind("steam_set_stat_int", 0) == 0) out.push_back(c);
        return out;
    }
};

TEST_F(ActorsStatsTest, AddingCreatesThenSumsAndTheDisabledValueHolds)
{
    EXPECT_EQ(Stat(0, 31), 0);
    CallScript("statAdd", {0, 40, 5});
    CallScript("statAdd", {0, 40, 5});
    EXPECT_EQ(Stat(0, 40), 10);

    CallScript("statSet", {2, 65, -99325});
    EXPECT_EQ(Stat(2, 65), 0);
    CallScript("statAdd", {2, 65, 0.1});
    EXPECT_EQ(Stored(2, 65).AsReal().d, -99325);
    CallScript("statSet", {2, 65, 0.1});
    EXPECT_NEAR(Stat(2, 65), 0.1, 1e-9);

    // A disabled counter still feeds the platform.
    CallScript("statSet", {1, 31, -99325});
    CallScript("statAdd", {1, 31, 1});
    EXPECT_EQ(Stored(1, 31).AsReal().d, -99325);
    EXPECT_EQ(Fed(), (std::vector<std::string>{"steam_set_stat_int(stat_chests, 1)"}));

    // Stored text comes back as text; negative players read 0.
    CallScript("statSet", {0, 87, "abc"});
    EXPECT_EQ(std::string(CallScript("statGet", {0, 87}).Text()), "abc");
    EXPECT_EQ(Stat(-3, 40), 0);
}

TEST_F(ActorsStatsTest, DamageReductionDiminishesOnlyForOnePlayer)
{
    CallScript("statAdd", {1, 108, 0.2});
    CallScript("statAdd", {1, 108, 0.1});
    EXPECT_NEAR(Stored(1, 108).AsReal().d, 0.28, 1e-9);
    CallScript("statAdd", {-3, 108, 0.2});
    CallScript("statAdd", {-3, 108, 0.1});
    for (int p : {0, 2, 3}) EXPECT_NEAR(Stored(p, 108).AsReal().d, 0.3, 1e-9) << p;
    EXPECT_EQ(CallScript("statIsDiminishing", {108.7}).AsReal().d, 1);
    EXPECT_TRUE(CallScript("statIsDiminishing", {107}).IsUndefined());
}

TEST_F(ActorsStatsTest, EveryPlayerPathFeedsThePlatformOnceAndBadPlayersChangeNothing)
{
    CallScript("statAdd", {-3, 1, 1});
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Stat(p, 1), 1) << p;
    EXPECT_EQ(Fed(), (std::vector<std::string>{"steam_set_stat_int(stat_kills, 1)"}));

    for (double bad : {5.0, -1.0, 3.5}) CallScript("statAdd", {bad, 1, 1});
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Stat(p, 1), 1) << p;
    EXPECT_EQ(Fed().size(), 1u);
    // 2.5 counts as player 2; stat 3 feeds nothing.
    CallScript("statAdd", {2.5, 3, 1});
    EXPECT_EQ(Stat(2, 3), 1);
    EXPECT_EQ(Fed().size(), 1u);

    // Players above 3 are answered 0 and written nowhere.
    EXPECT_EQ(Stat(4, 1), 0);
    CallScript("statSet", {4, 1, 9});
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Stat(p, 1), 1) << p;
}

TEST_F(ActorsStatsTest, WritingTheAnomalyLevelRefreshesTheAccountsProgress)
{
    Global(G::anomalyLevel) = 9;
    CallScript("globalDataSetData", {"anomprog", 12});
    CallScript("statSet", {0, 88, 3});
    EXPECT_EQ(CallScript("anomalyIsUnlocked").AsReal().d, 0);
    CallScript("statSet", {0, 89, 9});
    EXPECT_EQ(CallScript("anomalyGetProgress").AsReal().d, 12);
    EXPECT_EQ(CallScript("anomalyIsUnlocked").AsReal().d, 1);

    // Nothing reached: 0 is written, the unlock flag is left as it was.
    Global(G::globaldata) = CallBuiltin("ds_map_create");
    Global(G::anomalyLevel) = 0;
    CallScript("anomalyUpdateProgress");
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {Global(G::globaldata), "anomprog"}).AsReal().d, 0);
    EXPECT_TRUE(CallBuiltin("ds_map_find_value", {Global(G::globaldata), "anomaly"}).IsUndefined());
    Global(G::anomalyLevel) = 4;
    CallScript("anomalyUpdateProgress");
    EXPECT_EQ(CallScript("anomalyGetProgress").AsReal().d, 4);
}

TEST_F(ActorsStatsTest, AccountDataCountsItemsAndLogsEachChange)
{
    CallScript("itemIndexData");
    StartLog();
    EXPECT_EQ(CallScript("globalDataGetItem", {296}).AsReal().d, 0);
    EXPECT_EQ(CallBuiltin("ds_map_exists", {Global(G::globaldata), 296}).AsReal().d, 0);
    CallScript("globalDataReset");
    EXPECT_EQ(CallBuiltin("ds_map_exists", {Global(G::globaldata), 296}).AsReal().d, 1);
    EXPECT_EQ(LogMessages().front(), "RESET GLOBAL DATA");

    const std::string name = CallScript("itemGetName", {0}).Text();
    CallScript("globalDataAddItem", {0, 250});
    CallScript("globalDataAddItem", {0, 1500});
    EXPECT_EQ(CallScript("globalDataGetItem", {0}).AsReal().d, 1750);
    EXPECT_EQ(LogMessages().front(),
              "[GLOBAL DATA]: ADDED x1,500 OF ITEM 0 (" + name + "), TO A NEW TOTAL OF 1,750");

    CallScript("globalDataRemoveItem", {640, 7});
    EXPECT_EQ(CallScript("globalDataGetItem", {640}).AsReal().d, 0);
    EXPECT_NE(LogMessages().front().find("REMOVED x7 OF ITEM 640"), std::string::npos);
    EXPECT_NE(LogMessages().front().find("TO A NEW TOTAL OF 0"), std::string::npos);
    CallScript("globalDataRemoveItem", {0, 2000});
    EXPECT_EQ(CallScript("globalDataGetItem", {0}).AsReal().d, -250);

    EXPECT_EQ(CallScript("enchanterIsUnlocked").AsReal().d, 0);
    EXPECT_EQ(LogMessages().front(), "[GLOBAL DATA]: FETCHING enchanter as undefined");
    CallScript("gemcutterUnlock");
    EXPECT_EQ(LogMessages().front(), "[GLOBAL DATA]: SET gemcutter to 1");
    EXPECT_EQ(CallScript("gemcutterIsUnlocked").AsReal().d, 1);
    CallScript("gemcutterLock");
    EXPECT_EQ(CallScript("gemcutterIsUnlocked").AsReal().d, 0);
}

TEST_F(ActorsStatsTest, DamageRangeSpreadsFifteenPercentAroundTheBase)
{
    EXPECT_EQ(CallScript("damageGetRange", {0.6}).AsReal().d, 1);
    EXPECT_EQ(CallScript("damageGetRange", {0}).AsReal().d, 1);
    for (int i = 0; i < 200; ++i) {
        const double d = CallScript("damageGetRange", {100}).AsReal().d;
        EXPECT_EQ(d, static_cast<int>(d));
        EXPECT_GE(d, 85);
        EXPECT_LE(d, 115);
    }
    // The three draws in order: hi, lo, then the factor between them.
    CallBuiltin("random_set_seed", {42});
    const double hi = CallBuiltin("random_range", {1, 1.15}).AsReal().d;
    const double lo = CallBuiltin("random_range", {0.85, 1}).AsReal().d;
    const double m = CallBuiltin("random_range", {lo, hi}).AsReal().d;
    CallBuiltin("random_set_seed", {42});
    EXPECT_EQ(CallScript("damageGetRange", {1000}).AsReal().d, std::round(1000 * m));
    EXPECT_EQ(std::string(CallScript("damageShowRange", {100}).Text()), "85-115");
}
