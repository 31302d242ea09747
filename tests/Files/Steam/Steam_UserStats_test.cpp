// Platform statistics and achievements: readiness, the one store per frame,
// integer rounding, failed answers, and what the local store keeps.
#include "Files/Steam/SteamTestUtil.h"

namespace {

TEST_F(SteamTest, ChangesWaitForTheReceivedStatsThenStoreOnceInTheNextFrame)
{
    Install();
    Register();
    ClearJournal();
    EXPECT_EQ(CallReal("steam_stats_ready", {}), 0.0);
    EXPECT_EQ(CallReal("steam_set_achievement", {"ach_first"}), 0.0);
    EXPECT_EQ(CallReal("steam_get_stat_int", {"stat_kills"}), 0.0);
    EXPECT_EQ(Journal(), "");   // nothing reached the platform

    Steam_Update();
    EXPECT_NE(Log().find("Received stats and achievements from Steam\n"), std::string::npos) << Log();
    EXPECT_EQ(CallReal("steam_stats_ready", {}), 1.0);
    EXPECT_EQ(CallReal("steam_set_achievement", {"ach_first"}), 1.0);
    EXPECT_EQ(CallReal("steam_get_achievement", {"ach_first"}), 1.0);
    EXPECT_EQ(CallReal("steam_get_achievement", {"ach_other"}), 0.0);
    EXPECT_EQ(Count(Log(), "StoreStats called\n"), 0);

    Steam_Update();
    EXPECT_EQ(Count(Log(), "StoreStats called\n"), 1);
    EXPECT_EQ(Count(Journal(), "StoreStats\n"), 1);
    Steam_Update();   // the store's own answers
    EXPECT_NE(Log().find("StoreStats - success\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find("achievement store SUCCESS\n"), std::string::npos) << Log();
    EXPECT_EQ(Count(Journal(), "StoreStats\n"), 1);   // nothing pending any more
}

TEST_F(SteamTest, TwoChangesInOneFrameMakeOneStoreAndIntegersRoundHalvesToEven)
{
    StartReady();
    ClearJournal();
    EXPECT_EQ(CallReal("steam_set_stat_int", {"stat_a", 2.5}), 1.0);
    EXPECT_EQ(CallReal("steam_set_stat_int", {"stat_b", 3.5}), 1.0);
    EXPECT_EQ(CallReal("steam_get_stat_int", {"stat_a"}), 2.0);
    EXPECT_EQ(CallReal("steam_get_stat_int", {"stat_b"}), 4.0);
    Steam_Update();
    EXPECT_EQ(Journal(), "SetStat stat_a 2\nSetStat stat_b 4\nStoreStats\n");
}

TEST_F(SteamTest, FloatAndRateStatisticsAndResets)
{
    Install();
    Register();
    EXPECT_EQ(CallReal("steam_reset_all_stats", {}), 0.0);   // not ready yet
    Steam_Update();
    EXPECT_EQ(CallReal("steam_set_stat_float", {"stat_speed", 1.25}), 1.0);
    EXPECT_EQ(CallReal("steam_get_stat_float", {"stat_speed"}), 1.25);
    EXPECT_EQ(CallReal("steam_set_stat_avg_rate", {"stat_rate", 30.0, 60.0}), 1.0);
    EXPECT_EQ(CallReal("steam_get_stat_avg_rate", {"stat_rate"}), 0.5);
    // A statistic read as the other type is refused.
    EXPECT_EQ(CallReal("steam_set_stat_int", {"stat_speed", 3}), 0.0);
    EXPECT_EQ(CallReal("steam_set_achievement", {"ach_a"}), 1.0);
    EXPECT_EQ(CallReal("steam_clear_achievement", {"ach_a"}), 1.0);
    EXPECT_EQ(CallReal("steam_get_achievement", {"ach_a"}), 0.0);
    EXPECT_EQ(CallReal("steam_set_achievement", {"ach_a"}), 1.0);

    EXPECT_EQ(CallReal("steam_reset_all_stats", {}), 1.0);
    EXPECT_EQ(CallReal("steam_get_stat_float", {"stat_speed"}), 0.0);
    EXPECT_EQ(CallReal("steam_get_achievement", {"ach_a"}), 1.0);
    EXPECT_EQ(CallReal("steam_reset_all_stats_achievements", {}), 1.0);
    EXPECT_EQ(CallReal("steam_get_achievement", {"ach_a"}), 0.0);
    ClearJournal();
    Steam_Update();
    EXPECT_EQ(Journal(), "StoreStats\n");
}

TEST_F(SteamTest, AFailedOrWithheldAnswerKeepsEveryStatisticBuiltinAtZero)
{
    Install();
    Control("stats_answer", "2");
    Register();
    Steam_Update();
    EXPECT_NE(Log().find("RequestStats - failed: 2\n"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("Received stats"), std::string::npos);
    const char* const names[] = {"steam_set_achievement", "steam_get_achievement", "steam_clear_achievement",
                                 "steam_get_stat_int", "steam_get_stat_float", "steam_get_stat_avg_rate"};
    for (const char* name : names) EXPECT_EQ(CallReal(name, {"x"}), 0.0) << name;
    EXPECT_EQ(CallReal("steam_set_stat_int", {"x", 1}), 0.0);
    EXPECT_EQ(CallReal("steam_set_stat_float", {"x", 1}), 0.0);
    EXPECT_EQ(CallReal("steam_set_stat_avg_rate", {"x", 1, 1}), 0.0);
    EXPECT_EQ(CallReal("steam_reset_all_stats", {}), 0.0);
    EXPECT_EQ(CallReal("steam_stats_ready", {}), 0.0);
    for (int i = 0; i < 3; ++i) Steam_Update();
    EXPECT_EQ(CallReal("steam_stats_ready", {}), 0.0);   // the request is not repeated
    EXPECT_EQ(Count(Journal(), "RequestCurrentStats"), 1);
}

TEST_F(SteamTest, ValuesLastIntoTheNextRun)
{
    StartReady();
    EXPECT_EQ(CallReal("steam_set_stat_int", {"stat_gold", 41}), 1.0);
    Steam_Update();
    ASSERT_TRUE(std::filesystem::exists(SavePath("steam/stats.txt")));

    Steam_Shutdown();   // a new run
    Steam_Init();
    Steam_Update();
    EXPECT_EQ(CallReal("steam_get_stat_int", {"stat_gold"}), 41.0);
    EXPECT_EQ(CallReal("steam_set_stat_int", {"stat_gold", CallReal("steam_get_stat_int", {"stat_gold"}) + 1}), 1.0);
    EXPECT_EQ(CallReal("steam_set_achievement", {"ach_rich"}), 1.0);
    Steam_Update();

    Steam_Shutdown();
    Steam_Init();
    Steam_Update();
    EXPECT_EQ(CallReal("steam_get_stat_int", {"stat_gold"}), 42.0);
    EXPECT_EQ(CallReal("steam_get_achievement", {"ach_rich"}), 1.0);
}

TEST_F(SteamTest, ARefusedOrInterruptedStoreLeavesThePreviousFileWhole)
{
    StartReady();
    CallReal("steam_set_stat_int", {"stat_gold", 7});
    Steam_Update();
    const std::string before = ReadText(SavePath("steam/stats.txt"));
    ASSERT_NE(before.find("stat_gold"), std::string::npos);

    Control("refuse_store", "1");
    CallReal("steam_set_stat_int", {"stat_gold", 8});
    Steam_Update();
    Steam_Update();
    EXPECT_EQ(Count(Log(), "StoreStats called\n"), 3);   // refused stores are tried every frame
    EXPECT_EQ(ReadText(SavePath("steam/stats.txt")), before);

    Control("refuse_store", "0");
    Control("interrupt_store", "1");
    Steam_Update();
    EXPECT_EQ(ReadText(SavePath("steam/stats.txt")), before);

    Control("interrupt_store", "0");
    Steam_Update();
    EXPECT_NE(ReadText(SavePath("steam/stats.txt")), before);
    Steam_Shutdown();
    Steam_Init();
    Steam_Update();
    EXPECT_EQ(CallReal("steam_get_stat_int", {"stat_gold"}), 8.0);
}

TEST_F(SteamTest, ASchemaLimitsTheNames)
{
    WriteText(SavePath("steam/schema.txt"), "int\tstat_kills\nachievement\tach_known\n");
    StartReady();
    EXPECT_EQ(CallReal("steam_set_stat_int", {"stat_kills", 3}), 1.0);
    EXPECT_EQ(CallReal("steam_set_stat_int", {"stat_other", 3}), 0.0);
    EXPECT_EQ(CallReal("steam_set_stat_float", {"stat_kills", 3}), 0.0);
    EXPECT_EQ(CallReal("steam_set_achievement", {"ach_known"}), 1.0);
    EXPECT_EQ(CallReal("steam_set_achievement", {"ach_unknown"}), 0.0);
}

}  // namespace
