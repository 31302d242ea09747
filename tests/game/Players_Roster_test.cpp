// The player roster: the start-up data of the four slots, the difficulty
// table and the start-up globals, and the resets between games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"

using qvx::Value;

class PlayersRosterTest : public GameHarnessTest {
protected:
    // The game started with the maps that other start-up steps make.
    void StartRoster()
    {
        Start();
        Global(qvx::G::areaVisited) = CallBuiltin("ds_map_create");
        Global(qvx::G::actUnlocked) = CallBuiltin("ds_map_create");
        for (int p = 0; p < 4; ++p) Global(qvx::G::activeSkillSelectMap).SetAt(p, CallBuiltin("ds_map_create"));
        StartLog();
        CallScript("multiPlayersIni");
    }

    double At(qvx::G::GlobalSlot slot, int p) { return Global(slot).At(p).AsReal().d; }
    double At(qvx::G::GlobalSlot slot, int p, int k) { return Global(slot).At(p, k).AsReal().d; }
    double Cell(const Value& grid, int x, int y) { return CallBuiltin("ds_grid_get", {grid, x, y}).AsReal().d; }
    double MapValue(const Value& map, const Value& key)
    {
        return CallBuiltin("ds_map_find_value", {map, key}).AsReal().d;
    }
};

TEST_F(PlayersRosterTest, EverySlotStartsWithAnEmptyCharacter)
{
    StartRoster();
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(At(qvx::G::playerreqexp, p), 200);
        EXPECT_EQ(At(qvx::G::playerlevel, p), 1);
        EXPECT_EQ(At(qvx::G::talentpoints, p), 1);
        EXPECT_EQ(At(qvx::G::playercurrency, p), 30);
        EXPECT_EQ(At(qvx::G::playerInventorySize, p), 26);
        EXPECT_EQ(At(qvx::G::playerInstance, p), -4);
        EXPECT_EQ(At(qvx::G::skillQ, p), -1);
        EXPECT_EQ(std::string(Global(qvx::G::playername).At(p).Text()), "");
        for (int k = 0; k < 6; ++k) EXPECT_EQ(At(qvx::G::playerspells, p, k), -4);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(At(qvx::G::playerbelt, p, k), -1);
        const Value cooldowns = Global(qvx::G::cooldownindex).At(p);
        EXPECT_EQ(CallBuiltin("ds_grid_width", {cooldowns}).AsReal().d, 15);
        EXPECT_EQ(Cell(cooldowns, 14, 2), -4);
        EXPECT_EQ(CallBuiltin("ds_grid_width", {Global(qvx::G::playerinventory).At(p)}).AsReal().d, 50);
        // An empty slot holds the empty text, not 0.
        const Value slot = CallBuiltin("ds_grid_get", {Global(qvx::G::playerinventory).At(p), 49, 0});
        ASSERT_TRUE(slot.IsString());
        EXPECT_EQ(std::string(slot.Text()), "");
        EXPECT_EQ(CallBuiltin("ds_grid_width", {Global(qvx::G::playerEnchantLow).At(p)}).AsReal().d, 25);
    }
    // The bags of players 3, 2, 1, 0, in that order.
    std::vector<std::string> bags;
    for (const std::string& line : LogMessages())
        if (line == "ini'd bags and reset em") bags.push_back(line);
    EXPECT_EQ(bags.size(), 4u);
    // Every player's enchant indexes start empty, and so does the power map.
    for (int p = 0; p < 4; ++p) {
        for (qvx::G::GlobalSlot index : {qvx::G::playerEnchantHurt, qvx::G::playerEnchantKill, qvx::G::playerEnchantGib,
                                         qvx::G::playerEnchantCrit, qvx::G::playerEnchantHit, qvx::G::playerEnchantLow})
            for (int c : {0, 24}) EXPECT_EQ(Cell(Global(index).At(p), c, 0), -4) << p;
        EXPECT_EQ(CallBuiltin("ds_map_size", {Global(qvx::G::playerPowerIndex).At(p)}).AsReal().d, 0);
    }
}

TEST_F(PlayersRosterTest, TheDifficultyTableAndTheStartUpGlobals)
{
    StartRoster();
    struct Row {
        int index;
        double level;
    };
    for (const Row& r : {Row{0, 0}, Row{4, 30}, Row{5, 50}, Row{6, 70}, Row{104, 2030}, Row{504, 10030}}) {
        EXPECT_EQ(Global(qvx::G::difficultyLevel).At(r.index).AsReal().d, r.level) << r.index;
    }
    EXPECT_EQ(CallBuiltin("array_length_1d", {Global(qvx::G::difficultyLevel)}).AsReal().d, 505);
    EXPECT_EQ(std::string(Global(qvx::G::difficultyName).At(5).Text()), "Mythical");
    EXPECT_EQ(std::string(Global(qvx::G::difficultyInfo).At(1).Text()).find("MF"), std::string::npos);
    EXPECT_EQ(Global(qvx::G::skillArray).At(5).AsReal().d, 32);
    EXPECT_EQ(Global(qvx::G::difficulty).AsReal().d, 1);
    EXPECT_EQ(std::string(Global(qvx::G::targetmode).Get().Text()), "None");
    EXPECT_EQ(std::string(Global(qvx::G::d_name).Get().Text()), "");
    EXPECT_EQ(CallBuiltin("ds_grid_width", {Global(qvx::G::playerstash)}).AsReal().d, 30);
    EXPECT_EQ(Global(qvx::G::playermaxexp100).AsReal().d, 35000);
    EXPECT_EQ(MapValue(Global(qvx::G::progressIndex), "tomb3"), 0);
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(qvx::G::progressIndex)}).AsReal().d, 17);
}

TEST_F(PlayersRosterTest, StatCapsAreTheSixteenOfTheTable)
{
    StartRoster();
    const Value caps = Global(qvx::G::statCap);
    EXPECT_EQ(CallBuiltin("ds_map_size", {caps}).AsReal().d, 16);
    EXPECT_EQ(MapValue(caps, 60), 0.9);
    EXPECT_EQ(MapValue(caps, 25), 100);
    EXPECT_EQ(MapValue(caps, 65), 0.75);
    EXPECT_EQ(MapValue(caps, 66), 0.5);
    CallScript("statsSetCaps");
    EXPECT_EQ(CallBuiltin("ds_map_size", {caps}).AsReal().d, 16);
}

TEST_F(PlayersRosterTest, ClearingTheSlotsEmptiesEveryCharacterAndKeepsTheWorldFlags)
{
    StartRoster();
    for (int p = 0; p < 4; ++p) {
        Global(qvx::G::playerlevel).SetAt(p, 30);
        Global(qvx::G::playerclass).SetAt(p, 2);
        Global(qvx::G::playername).SetAt(p, "Hero");
        Global(qvx::G::playercurrency).SetAt(p, 999);
        CallBuiltin("ds_grid_set", {Global(qvx::G::personalstash).At(p), 3, 0, "an item"});
    }
    Global(qvx::G::players) = 2;
    CallBuiltin("ds_map_set", {Global(qvx::G::progressIndex), "highpriest", 1});
    CallScript("multiPlayersClear");
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(At(qvx::G::playerlevel, p), 0);
        EXPECT_EQ(At(qvx::G::playerclass, p), 0);
        EXPECT_EQ(At(qvx::G::playerreqexp, p), 100);
        EXPECT_EQ(std::string(Global(qvx::G::playername).At(p).Text()), "");
        EXPECT_EQ(At(qvx::G::playercurrency, p), 999);
        EXPECT_EQ(std::string(CallBuiltin("ds_grid_get", {Global(qvx::G::personalstash).At(p), 3, 0}).Text()), "");
    }
    EXPECT_EQ(Global(qvx::G::players).AsReal().d, 0);
    EXPECT_EQ(Global(qvx::G::playermaxexp).AsReal().d, 100);
    EXPECT_EQ(MapValue(Global(qvx::G::progressIndex), "highpriest"), 1);

    // One slot before a load: the personal stash stays.
    CallBuiltin("ds_grid_set", {Global(qvx::G::personalstash).At(1), 3, 0, "kept"});
    Global(qvx::G::playerlevel).SetAt(1, 7);
    CallScript("clearPlayerData", {1});
    EXPECT_EQ(At(qvx::G::playerlevel, 1), 0);
    EXPECT_EQ(std::string(CallBuiltin("ds_grid_get", {Global(qvx::G::personalstash).At(1), 3, 0}).Text()), "kept");
    // A slot number outside 0 to 3 changes nothing.
    CallScript("clearPlayerData", {4});
    EXPECT_EQ(CallBuiltin("array_length_1d", {Global(qvx::G::playerlevel)}).AsReal().d, 4);
}

TEST_F(PlayersRosterTest, AProgressResetOfAllOrOfOneKey)
{
    StartRoster();
    const Value flags = Global(qvx::G::progressIndex);
    CallBuiltin("ds_map_set", {flags, "vault", 1});
    CallBuiltin("ds_map_set", {flags, "custom", 1});
    CallBuiltin("ds_map_set", {Global(qvx::G::areaVisited), 5, 1});
    Global(qvx::G::anomalyProgress) = 50;
    CallScript("progressReset", {"All"});
    EXPECT_EQ(MapValue(flags, "All"), 0);
    EXPECT_EQ(MapValue(flags, "vault"), 1);
    EXPECT_EQ(Global(qvx::G::anomalyProgress).AsReal().d, 50);
    CallScript("progressReset", {"all"});
    EXPECT_EQ(MapValue(flags, "vault"), 0);
    EXPECT_EQ(MapValue(flags, "custom"), 1);
    EXPECT_EQ(Global(qvx::G::anomalyProgress).AsReal().d, 0);
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(qvx::G::areaVisited)}).AsReal().d, 0);
}
