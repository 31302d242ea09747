// A character's numbers: base stats and resets, passive skill bonuses, caps
// and damage stats, the gear recalculation, experience and levels,
// regeneration, currency and materials, world seeds, names, animation,
// creation and spawning.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Files/Run/Run_Command.h"
#include "game/PlayersStatsFixture.h"

// ---- Base stats and resets

TEST_F(PlayersStatsTest, BaseStatsFollowTheClassAndTheLevelCurve)
{
    struct Row {
        int c;
        int level;
        double hp, mana, dmg;
    };
    for (const Row& r : {Row{1, 0, 60, 20, 11}, Row{1, 1, 71, 24, 11}, Row{2, 1, 87, 25, 13}, Row{3, 1, 54, 28, 10},
                         Row{4, 1, 43, 33, 10}, Row{1, 50, 1326, 560, -1}, Row{4, 50, 445, 981, -1},
                         Row{1, 100, 4000, 1700, 250}}) {
        SCOPED_TRACE(r.c * 1000 + r.level);
        CObjectInstance* hero = Hero(0, r.c, r.level);
        EXPECT_EQ(Num(hero, I::basehp), r.hp);
        EXPECT_EQ(Num(hero, I::maxhp), r.hp);
        EXPECT_EQ(Num(hero, I::basemana), r.mana);
        if (r.dmg >= 0) { EXPECT_EQ(Num(hero, I::dmg), r.dmg); }
        EXPECT_EQ(Num(hero, I::moveSpeed), 2);
        EXPECT_EQ(Num(hero, I::healthpercentage), 1);
        EXPECT_EQ(Num(hero, I::maxstamina), 10);
        EXPECT_EQ(Stat(0, 59), 1.7);
        EXPECT_EQ(Stat(0, 69), r.c == 3 ? 0.05 : 0.0);
        EXPECT_EQ(Stat(0, 50), r.c == 1 ? 0.15 : 0.0);
        EXPECT_EQ(Stat(0, 108), r.c <= 2 ? 0.3 : 0.0);
        Command_DestroyInstance(hero);
    }
    // Regeneration is not floored: 71 x (0.01 x 1.02).
    CObjectInstance* templar = Hero(1, 1, 1);
    EXPECT_NEAR(Num(templar, I::hpreg), 0.7242, 1e-9);
}

TEST_F(PlayersStatsTest, BaseStatsKeepCountersResourcesAndRunningTimers)
{
    CObjectInstance* hero = Hero(0, 2);
    SetStat(0, 80, 42);
    SetStat(0, 1, 7);
    SetStat(0, 25, 55);
    Global(G::d_mf) = 3;
    Global(G::d_exp) = 50;
    Var(hero, I::ragetick) = 0;
    Var(hero, I::soultick) = -1;
    CallScript("playerCalcBaseStats", {}, hero);
    EXPECT_EQ(Stat(0, 80), 42);
    EXPECT_EQ(Stat(0, 1), 7);
    EXPECT_EQ(Stat(0, 25), 0);
    EXPECT_EQ(Stat(0, 38), 0.5);
    EXPECT_EQ(Num(hero, I::mf), 0.25 + 3);
    EXPECT_EQ(Num(hero, I::ragetick), 0);
    EXPECT_EQ(Num(hero, I::soultick), 10);
    Var(hero, I::ragetick) = -1;
    CallScript("playerCalcBaseStats", {}, hero);
    EXPECT_EQ(Num(hero, I::ragetick), 180);
    // The bonus levels: every key below 800 present at 0, 800 untouched.
    const Value bonus = Global(G::playerbonustalents).At(0);
    CallBuiltin("ds_map_delete", {bonus, 799});
    CallBuiltin("ds_map_set", {bonus, 800, 3});
    CallScript("playerClearBonusTalents", {0});
    EXPECT_TRUE(CallBuiltin("ds_map_exists", {bonus, 799}).IsTrue());
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {bonus, 800}).AsReal().d, 3);
}

TEST_F(PlayersStatsTest, AResetSlotHoldsStats0To129AtZeroAndTheSaveVersion)
{
    for (int p = 0; p < 4; ++p) {
        const Value stats = Global(G::playerstats).At(p);
        EXPECT_EQ(CallBuiltin("ds_map_size", {stats}).AsReal().d, 130) << p;
        for (int k = 0; k < 130; ++k) EXPECT_EQ(RawStat(p, k), k == 99 ? 0.653 : 0.0) << p << " " << k;
    }
    CallBuiltin("ds_map_set", {Global(G::playerstats).At(1), 130, 9});
    CallBuiltin("ds_map_set", {Global(G::playertalents).At(1), 100299, 4});
    Global(G::treepoints).SetAt(1, 2, 5);
    CallScript("playerClearTalentStats", {1});
    EXPECT_EQ(RawStat(1, 130), 9);
    EXPECT_EQ(RawStat(1, 99), 0.653);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {Global(G::playertalents).At(1), 100299}).AsReal().d, 0);
    EXPECT_EQ(Global(G::treepoints).At(1, 2).AsReal().d, 0);
}

// ---- Caps and damage stats

TEST_F(PlayersStatsTest, CapsBringStatsPoolsAndResistancesIntoRange)
{
    CObjectInstance* hero = Hero(0, 3);
    Global(G::d_eleloss) = 0.3;
    SetStat(0, 25, 130);
    SetStat(0, 67, -5);
    SetStat(0, 50, 0.5);
    SetStat(0, 51, -0.9);
    SetStat(0, 108, -2);
    Var(hero, I::hp) = 120;
    Var(hero, I::maxhp) = 100;
    Var(hero, I::mana) = 5;
    Var(hero, I::mf) = 1500;
    CallScript("playerStatSetCaps", {}, hero);
    EXPECT_EQ(Stat(0, 25), 100);
    EXPECT_EQ(Stat(0, 67), 0);
    EXPECT_NEAR(Stat(0, 50), 0.2, 1e-9);
    EXPECT_EQ(Stat(0, 51), -1);
    EXPECT_EQ(Stat(0, 108), -1);
    EXPECT_EQ(Num(hero, I::hp), 100);
    EXPECT_EQ(Num(hero, I::mana), 5);
    EXPECT_EQ(Num(hero, I::mf), 999);
}

TEST_F(PlayersStatsTest, DamageStatsBecomeAmountsAndThornsTakeTheirElement)
{
    CObjectInstance* hero = Hero(0, 1);
    Var(hero, I::dmg) = 50;
    SetStat(0, 20, 0.2);
    SetStat(0, 40, 0.5);
    SetStat(0, 21, 0.1);
    SetStat(0, 64, 1.5);
    CallScript("playerUpdateDamageStats", {}, hero);
    EXPECT_NEAR(Stat(0, 20), 15, 1e-9);
    EXPECT_NEAR(Stat(0, 21), 7.5, 1e-9);
    EXPECT_EQ(Num(hero, I::thornsElement), 0);   // no Lightning Thorns learned
    Learn(0, {252}, 1);
    CallScript("playerUpdateDamageStats", {}, hero);
    EXPECT_EQ(Num(hero, I::thornsElement), 3);
    // Power 1047 turns thorns to element 4 whatever the class's skill.
    CallScript("playerGrantPower", {0, 1047, 1});
    // Thorns grow with the damage bonus of their element, Poison (stat 43).
    SetStat(0, 43, 1);
    Var(hero, I::thorns) = 10;
    CallScript("playerUpdateDamageStats", {}, hero);
    EXPECT_EQ(Num(hero, I::thornsElement), 4);
    EXPECT_EQ(Num(hero, I::thorns), 20);
}

// ---- Passive skill stats

TEST_F(PlayersStatsTest, PassivesOfAClassOutsideOneToFourAskNothing)
{
    CObjectInstance* hero = Hero(0, 1);
    Global(G::playerclass).SetAt(0, 5);
    qvx::Seam_Reset();
    CallScript("playerPassiveApplyStats", {}, hero);
    EXPECT_TRUE(Calls("statAdd").empty());
}

TEST_F(PlayersStatsTest, TemplarPassivesHonourTheTomeAndShieldGuards)
{
    CObjectInstance* hero = Hero(0, 1);
    Learn(0, {100041, 100050, 259, 260, 100024, 100018, 100032, 273, 257, 253, 18, 100044, 242, 100047, 100057,
              100067, 232, 231, 100002, 274, 291},
          2);
    CallScript("playerPassiveApplyStats", {}, hero);
    // Magic: Magic Mastery, Conjurer and Passion, not Fervor without a tome.
    const double magic = 1 + E(0, 100041) + E(0, 100050) + E(0, 259);
    EXPECT_NEAR(Stat(0, 72), magic, 1e-9);
    EXPECT_NEAR(Num(hero, I::thornspercentage), 1 + E(0, 100024), 1e-9);
    // Without a shield, Charged Shield adds nothing: Battle Thrill,
    // Conviction and Intensity only.
    const double mana = 1 + E(0, 100032) + E(0, 273) + E(0, 257);
    EXPECT_NEAR(Num(hero, I::mprpercentage), mana, 1e-9);
    // Critical Charge adds a hundred times its effect.
    EXPECT_NEAR(Stat(0, 25), 100 * E(0, 18), 1e-9);
    // Swiftness and Wrath twice their effect.
    EXPECT_NEAR(Num(hero, I::moveSpeed), 2 + 2 * E(0, 100044) + 2 * E(0, 242), 1e-9);
    // Enhanced Resistance: the summed effect, once per resistance, on top of
    // the class base; Physical also gets Fortress, the others Enchanted Armor.
    const double sum = E(0, 100047) + E(0, 100057) + E(0, 100067);
    EXPECT_NEAR(Stat(0, 50), 0.15 + sum + E(0, 232), 1e-9);
    EXPECT_NEAR(Stat(0, 39), 0.15 + sum + E(0, 231), 1e-9);
    // The short values go without the player, the values with it.
    auto value = [&](qvx::Args args) { return CallScript("skillGetValue", args).AsReal().d; };
    EXPECT_NEAR(Stat(0, 28), value({100002, 2, 1, 0}) + value({274, 2, 1}) + value({291, 2, 1}), 1e-9);

    CallScript("playerCalcBaseStats", {}, hero);
    CallBuiltin("ds_map_set", {Global(G::playerVars).At(0), "hastome", 1});
    CallBuiltin("ds_map_set", {Global(G::playerVars).At(0), "hasshield", 1});
    CallScript("playerPassiveApplyStats", {}, hero);
    EXPECT_NEAR(Stat(0, 72), magic + E(0, 260), 1e-9);
    EXPECT_NEAR(Num(hero, I::thornspercentage), 1 + E(0, 100024) + E(0, 100018), 1e-9);
    EXPECT_NEAR(Num(hero, I::mprpercentage), mana + E(0, 253), 1e-9);
}

TEST_F(PlayersStatsTest, BerserkerRageRowsNeedALevelAndScaleWithRage)
{
    CObjectInstance* hero = Hero(0, 2);
    SetStat(0, 80, 50);
    CallScript("playerPassiveApplyStats", {}, hero);
    EXPECT_EQ(Num(hero, I::dmgpercentage), 1);   // Inner Strength unlearned
    CallScript("playerCalcBaseStats", {}, hero);
    Learn(0, {348}, 1);
    CallScript("playerPassiveApplyStats", {}, hero);
    EXPECT_NEAR(Num(hero, I::dmgpercentage), 1 + E(0, 348) * 50 / 100, 1e-9);
    // Rage Unending (2) and Furor (6) raise Maximum Rage, Anger Management
    // (20) lowers it.
    Learn(0, {100123, 443, 472}, 2);
    CallScript("playerCalcBaseStats", {}, hero);
    CallScript("playerPassiveApplyStats", {}, hero);
    EXPECT_NEAR(Stat(0, 82), 100 + 2 + 6 - 20, 1e-9);
}

TEST_F(PlayersStatsTest, WarlockSoulRowsMultiplyByTheSoulsHeld)
{
    CObjectInstance* hero = Hero(0, 4);
    Learn(0, {100255, 181, 696, 701, 742}, 2);
    SetStat(0, 103, 3);
    CallScript("playerPassiveApplyStats", {}, hero);
    // Loyal Minions, Summoner and Demonic Strength (3 souls).
    EXPECT_NEAR(Stat(0, 55), E(0, 100255) + E(0, 181) + E(0, 696) * 3, 1e-9);
    EXPECT_NEAR(Num(hero, I::dmgpercentage), 1 + E(0, 701) * 3, 1e-9);
    // Soul Rip: a hundred times its effect onto the base chance of 10.
    EXPECT_NEAR(Stat(0, 107), 10 + 100 * E(0, 742), 1e-9);
}

// ---- Gear recalculation

TEST_F(PlayersStatsTest, WithNothingWornTheRecalculationLeavesTheBaseAndSwitchesBlockOff)
{
    CObjectInstance* hero = Hero(0, 1);
    StartLog();
    CallScript("gearRecalculate", {0});
    for (int s = 0; s < 8; ++s) EXPECT_EQ(Global(G::playerEquipmentIDs).At(0, s).AsReal().d, 0) << s;
    EXPECT_EQ(Num(hero, I::attackspeed), 1);
    EXPECT_EQ(RawStat(0, 65), -99325);
    for (const char* key : {"hasshield", "hastome", "gemcount", "itemswithgems"}) EXPECT_EQ(PlayerVar(0, key), 0);
    EXPECT_EQ(Num(hero, I::maxhp), 71);
    EXPECT_EQ(LogCount("recalculating gear.."), 1);
    EXPECT_EQ(LogCount("recalc done"), 1);
    // Powers, indexes and satellites held before are flushed before the
    // power passes run: a stale 1001 sets no Critical Hit Chance of 5.
    CallScript("playerGrantPower", {0, 1001, 1});
    CallScript("playerIndexEnchantKill", {0, 65, 10});
    CallScript("playerSatellitesAdd", {0, "0_2_28", 28, 0.3});
    CallScript("gearRecalculate", {0});
    EXPECT_EQ(CallBuiltin("ds_map_size", {Global(G::playerPowerIndex).At(0)}).AsReal().d, 0);
    EXPECT_EQ(Stat(0, 25), 0);
    EXPECT_EQ(CallBuiltin("ds_grid_get", {Global(G::playerEnchantKill).At(0), 0, 0}).AsReal().d, -4);
    EXPECT_EQ(CallBuiltin("ds_grid_get", {Global(G::playerSatellites).At(0), 0, 0}).AsReal().d, 0);
    // No instance with that number: nothing at all.
    CallScript("gearRecalculate", {3});
    EXPECT_EQ(LogCount("recalculating gear.."), 2);
}

TEST_F(PlayersStatsTest, WornItemsAddTheirValuesGemsAndShieldKeepingTheFillRatio)
{
    CallScript("itemIndexData");
    CObjectInstance* hero = Hero(0, 1);
    CallScript("gearRecalculate", {0});
    Var(hero, I::hp) = Num(hero, I::maxhp) * 0.4;
    const double baseGemStat = Stat(0, 59);
    const double shield = ItemOfType(19);
    const double weapon = ItemOfType(21);
    // The shield: a kill-index enchant and the epic 1036, which the final
    // power pass turns from stat 26 into the damage multiplier.
    Equip(0, 7, {{"id", shield}, {"enchant3", 65}, {"enchant_value3", 12}, {"enchant5", 1036}, {"enchant_value5", 1}});
    // The weapon: stat 26 in the first position, an orb in the last; the
    // gem in socket 0 has a value, the one in socket 3 none.
    Equip(0, 2, {{"id", weapon}, {"hp", 71}, {"dmg", 5}, {"attackspeed", 0.25}, {"crit", 3},
                 {"enchant0", 20}, {"enchant_value0", 40}, {"enchant9", 28}, {"enchant_value9", 30},
                 {"socket_gem0", 620}, {"socket_gem3", 625}, {"socket_gem4", 400}, {"socket_val0", 7}});
    CallScript("gearRecalculate", {0});
    EXPECT_EQ(Global(G::playerEquipmentIDs).At(0, 7).AsReal().d, shield);
    EXPECT_EQ(Global(G::playerEquipmentIDs).At(0, 2).AsReal().d, weapon);
    EXPECT_EQ(PlayerVar(0, "hasshield"), 1);
    EXPECT_EQ(PlayerVar(0, "gemcount"), 2);
    EXPECT_EQ(PlayerVar(0, "itemswithgems"), 1);
    EXPECT_EQ(Num(hero, I::maxhp), 142);
    EXPECT_NEAR(Num(hero, I::hp) / Num(hero, I::maxhp), 0.4, 1e-9);
    // Weapon 5 on the base 11, times 1 + 40 / 100 from power 1036, which
    // spends stat 26 (the caps then bring its lock up to 0).
    EXPECT_NEAR(Num(hero, I::dmg), 16 * 1.4, 1e-9);
    EXPECT_EQ(RawStat(0, 26), 0);
    EXPECT_EQ(CallScript("playerHasPower", {0, 1036}).AsReal().d, 1);
    EXPECT_EQ(Num(hero, I::attackspeed), 0.25);
    EXPECT_EQ(Stat(0, 25), 3);
    EXPECT_EQ(RawStat(0, 65), 0);   // a shield keeps block on
    // The orb of the tenth position is keyed by position, slot and enchant.
    const Value sats = Global(G::playerSatellites).At(0);
    EXPECT_EQ(CallBuiltin("ds_grid_get", {sats, 0, 0}).AsReal().d, 1);
    EXPECT_EQ(std::string(CallBuiltin("ds_grid_get", {sats, 1, 0}).Text()), "9_2_28");
    const Value kills = Global(G::playerEnchantKill).At(0);
    EXPECT_EQ(CallBuiltin("ds_grid_get", {kills, 0, 0}).AsReal().d, 65);
    EXPECT_EQ(CallBuiltin("ds_grid_get", {kills, 0, 1}).AsReal().d, 12);
    EXPECT_EQ(CallBuiltin("ds_grid_get", {kills, 1, 0}).AsReal().d, -4);
    // The socketed gem's enchant (500: stat 59 by a hundredth of the value)
    // once; the gem without a value adds nothing.
    ASSERT_EQ(CallScript("gemGetEnchant", {620, CallScript("itemGetType", {weapon})}).AsReal().d, 500);
    EXPECT_NEAR(Stat(0, 59) - baseGemStat, 0.07, 1e-9);
}

TEST_F(PlayersStatsTest, TheRecalculationAppliesMultipliersClampsResourcesAndLogsAchievements)
{
    CObjectInstance* hero = Hero(0, 2);
    SetStat(0, 80, 500);
    SetStat(0, 103, -3);
    StartLog();
    CallScript("gearRecalculate", {0});
    EXPECT_EQ(Stat(0, 80), 100);
    EXPECT_EQ(Stat(0, 103), 0);
    EXPECT_EQ(Num(hero, I::mod_color), Num(hero, I::my_color));
    // At level 0 the perfect score divides by 1: a gear score of 2 is 200.
    Global(G::playerlevel).SetAt(0, 0);
    // One worn weapon of level 9 and quality 0: a gear score of (9 + 7) / 8 = 2.
    CallScript("itemIndexData");
    Equip(0, 7, {{"id", ItemOfType(21)}, {"level", 9}, {"quality", 0}});
    CallScript("gearRecalculate", {0});
    EXPECT_EQ(LogCount("Attempting to award achievement ach_perfectscore"), 1);
    CallBuiltin("ds_grid_set", {Global(G::playerequipment).At(0), 7, 0, ""});
    // Zero maxima: the pools come back full instead of as non-numbers.
    Var(hero, I::maxhp) = 0;
    Var(hero, I::maxmana) = 0;
    CallScript("gearRecalculate", {0});
    EXPECT_EQ(Num(hero, I::hp), Num(hero, I::maxhp));
    EXPECT_EQ(Num(hero, I::mana), Num(hero, I::maxmana));
}

TEST_F(PlayersStatsTest, ARecalculationAskedForDuringOneWaitsForTheEndStep)
{
    CObjectInstance* hero = Hero(1, 1);
    Global(G::statrecalc).SetAt(1, 0);
    qvx::Gear_SetRecalculating(1, true);
    CallScript("gearRecalculate", {1});
    qvx::Gear_SetRecalculating(1, false);
    EXPECT_EQ(At(G::statrecalc, 1), 1);
    EXPECT_EQ(LogCount("recalculating gear.."), 0);
    // Once the run is over, a recalculation runs at once again.
    CallScript("gearRecalculate", {1});
    EXPECT_EQ(LogCount("recalculating gear.."), 1);
    EXPECT_EQ(Num(hero, I::attackspeed), 1);
}

// ---- Experience and levels

class PlayersExperienceTest : public PlayersStatsTest {
protected:
    void Active(int p, int level)
    {
        Global(G::playerisactive).SetAt(p, 1);
        Global(G::playerlevel).SetAt(p, level);
        Global(G::playerexp).SetAt(p, 0);
        Global(G::playermasteryexp).SetAt(p, 0);
        Global(G::playerreqexp).SetAt(p, 1000000);
        Global(G::playermasteryexpreq).SetAt(p, 1000000);
    }
};

TEST_F(PlayersExperienceTest, TheLevelGapCutsTheGainAndTheBonusRaisesIt)
{
    struct Row {
        double monster;
        double received;
    };
    for (const Row& r : {Row{15, 100}, Row{20, 50}, Row{25, 0}, Row{30, 0}, Row{10, 100}}) {
        Active(0, 5);
        Global(G::monsterlevel) = r.monster;
        CallScript("playerExpAdd", {0, 100});
        EXPECT_NEAR(At(G::playerexp, 0), r.received, 1e-9) << r.monster;
        EXPECT_NEAR(At(G::playermasteryexp, 0), r.received, 1e-9) << r.monster;
    }
    Active(1, 5);
    SetStat(1, 38, 0.25);
    SetStat(1, 8, 0);
    CallScript("playerExpAdd", {1, 100});
    EXPECT_EQ(At(G::playerexp, 1), 125);
    EXPECT_EQ(At(G::playermasteryexp, 1), 125);
    EXPECT_EQ(Stat(1, 8), 250);
    Active(1, 100);
    SetStat(1, 8, 0);
    CallScript("playerExpAdd", {1, 100});
    EXPECT_EQ(At(G::playerexp, 1), 0);
    EXPECT_EQ(Stat(1, 8), 125);
    // An inactive player gets nothing.
    Global(G::playerisactive).SetAt(2, 0);
    SetStat(2, 8, 0);
    CallScript("playerExpAdd", {2, 100});
    EXPECT_EQ(Stat(2, 8), 0);
    for (const std::string& call : Calls("GUIflagBarUpdate")) EXPECT_NE(call, "GUIflagBarUpdate(2)");
}

TEST_F(PlayersExperienceTest, AGainOfThreeRequirementsPaysThreeLevelUpsAtTheOldRequirement)
{
    Active(0, 20);
    Global(G::playerreqexp).SetAt(0, 100);
    Global(G::savechar).SetAt(0, 0);
    CallScript("playerExpAdd", {0, 310});
    EXPECT_EQ(At(G::playerlevel, 0), 23);
    EXPECT_NEAR(At(G::playerexp, 0), 10, 1e-9);
    EXPECT_EQ(At(G::talentpoints, 0), 1 + 3);
    EXPECT_EQ(At(G::savechar, 0), 15);  // a save is queued
    // At level 99 a large gain stops at 100 with an empty pool; the mastery
    // pool pays its own level-ups.
    Active(1, 99);
    Global(G::playerreqexp).SetAt(1, 100);
    Global(G::playermasteryexpreq).SetAt(1, 400);
    CallScript("playerExpAdd", {1, 1000});
    EXPECT_EQ(At(G::playerlevel, 1), 100);
    EXPECT_EQ(At(G::playerexp, 1), 0);
    EXPECT_EQ(At(G::playermastery, 1), 2);
    EXPECT_EQ(At(G::playermasteryexp, 1), 200);
    EXPECT_EQ(At(G::masterypoints, 1), 2);
    EXPECT_EQ(At(G::playermasteryexpreq, 1), CallScript("playerCalcMaxMasteryExp", {1}).AsReal().d);
}

TEST_F(PlayersExperienceTest, ADeathTakesFivePercentFromLevelFiveOn)
{
    Active(0, 5);
    Global(G::playerexp).SetAt(0, 10);
    Global(G::playerreqexp).SetAt(0, 429);
    CallScript("playerExpPenalty", {0});
    EXPECT_EQ(At(G::playerexp, 0), 0);
    EXPECT_EQ(Stat(0, 84), 10);
    Active(1, 4);
    Global(G::playerexp).SetAt(1, 10);
    Global(G::playermastery).SetAt(1, 6);
    Global(G::playermasteryexp).SetAt(1, 1000);
    Global(G::playermasteryexpreq).SetAt(1, 4000);
    CallScript("playerExpPenalty", {1});
    EXPECT_EQ(At(G::playerexp, 1), 10);
    EXPECT_EQ(At(G::playermasteryexp, 1), 800);
    EXPECT_EQ(Stat(1, 84), 200);
}

TEST_F(PlayersExperienceTest, LevelUpsCutTheEarlyRequirementAndAskForAchievements)
{
    Active(0, 0);
    Global(G::talentpoints).SetAt(0, 0);
    Global(G::playermaxexp) = 100;   // level 1 needs 202
    StartLog();
    CallScript("playerLevelUp", {0});
    EXPECT_EQ(At(G::playerlevel, 0), 1);
    EXPECT_NEAR(At(G::playerreqexp, 0), 74.74, 1e-9);
    EXPECT_EQ(At(G::talentpoints, 0), 1);
    for (const std::string& line : LogMessages())
        EXPECT_EQ(line.find("Attempting to award achievement"), std::string::npos) << line;
    EXPECT_EQ(LogCount("req after low level cutoff xp: 74.74"), 1);
    EXPECT_TRUE(Calls("questUpdate").empty());

    Global(G::playerlevel).SetAt(0, 9);
    CallScript("playerLevelUp", {0});
    EXPECT_EQ(LogCount("Attempting to award achievement ach_levels1"), 1);
    EXPECT_EQ(Calls("questUpdate"), (std::vector<std::string>{"questUpdate(89, 1, 2)"}));
}

TEST_F(PlayersExperienceTest, OnlyTheHighestActivePlayersLevelUpRefreshesTheMonsterLevel)
{
    Active(0, 3);
    Active(2, 3);
    Global(G::monsterlevel) = -7;
    CallScript("playerLevelUp", {0});
    EXPECT_EQ(Global(G::monsterlevel).AsReal().d, -7);
    CallScript("playerLevelUp", {2});
    EXPECT_NE(Global(G::monsterlevel).AsReal().d, -7);
    CObjectInstance* hero = Hero(2, 1, 4);
    CallScript("playerLevelUp", {2});
    EXPECT_EQ(Num(hero, I::updategui), 1);
}

// ---- Regeneration

TEST_F(PlayersStatsTest, RegenerationTicksEverySixthStepAndNeverLowersPools)
{
    CObjectInstance* hero = Hero(0, 1);
    Var(hero, I::regtick) = 6;
    Var(hero, I::leechcd) = 3;
    Var(hero, I::hp) = 10;
    Var(hero, I::maxhp) = 100;
    Var(hero, I::hpreg) = 20;
    Var(hero, I::mana) = 50;
    Var(hero, I::maxmana) = 50;
    Var(hero, I::manareg) = -5;
    Var(hero, I::hpwarning) = 1;
    Global(G::playerPotionMot).SetAt(0, 9);
    std::vector<int> ticks;
    for (int step = 0; step < 14; ++step) {
        const double before = Num(hero, I::hp);
        CallScript("playerRegeneration", {}, hero);
        if (Num(hero, I::hp) != before) ticks.push_back(step);
    }
    EXPECT_EQ(ticks, (std::vector<int>{6, 12}));
    EXPECT_EQ(Num(hero, I::hp), 14);
    EXPECT_EQ(Num(hero, I::mana), 50);
    EXPECT_EQ(At(G::playerPotionMot, 0), 0);
    EXPECT_EQ(Num(hero, I::leechcd), 0);
    EXPECT_EQ(Num(hero, I::hpwarning), 1);   // 14 % is still low
    // Above the maximum health comes down to it; above 30 % clears the warning.
    Var(hero, I::regtick) = 0;
    Var(hero, I::hp) = 120;
    CallScript("playerRegeneration", {}, hero);
    EXPECT_EQ(Num(hero, I::hp), 100);
    EXPECT_EQ(Num(hero, I::hpwarning), 0);
    // A dead player is left as it is.
    Var(hero, I::death) = 1;
    Var(hero, I::regtick) = 0;
    Var(hero, I::hp) = 10;
    CallScript("playerRegeneration", {}, hero);
    EXPECT_EQ(Num(hero, I::hp), 10);
    EXPECT_EQ(Num(hero, I::regtick), 0);
}

TEST_F(PlayersStatsTest, ATickHealsOnlyThePlayersOwnIdleCompanions)
{
    CObjectInstance* hero = Hero(0, 3);
    CObjectInstance* other = Hero(1, 3);
    auto pet = [&](CObjectInstance* owner, double chase) {
        CObjectInstance* c = Make("obj_pet_cerberus");
        Var(c, I::follower) = 1;
        Var(c, I::papi) = Builtin(owner, B::id);
        Var(c, I::chase) = chase;
        Var(c, I::hp) = 500;
        Var(c, I::maxhp) = 1000;
        return c;
    };
    CObjectInstance* idle = pet(hero, 0);
    CObjectInstance* chasing = pet(hero, 1);
    CObjectInstance* stranger = pet(other, 0);
    Var(hero, I::regtick) = 0;
    CallScript("playerRegeneration", {}, hero);
    EXPECT_EQ(Num(idle, I::hp), 502);
    EXPECT_EQ(Num(chasing, I::hp), 500);
    EXPECT_EQ(Num(stranger, I::hp), 500);
    Var(idle, I::hp) = 999.5;
    Var(hero, I::regtick) = 0;
    CallScript("playerRegeneration", {}, hero);
    EXPECT_EQ(Num(idle, I::hp), 1000);
}

TEST_F(PlayersStatsTest, RageAndSoulsFadeOnTheirTimersOnly)
{
    CObjectInstance* berserker = Hero(0, 2);
    Var(berserker, I::regtick) = 0;
    Var(berserker, I::ragetick) = -1;
    CallScript("playerRegeneration", {}, berserker);
    EXPECT_TRUE(Calls("berserkerAddRage").empty());
    EXPECT_EQ(Num(berserker, I::ragetick), -1);
    Var(berserker, I::regtick) = 0;
    Var(berserker, I::ragetick) = 0;
    CallScript("playerRegeneration", {}, berserker);
    EXPECT_EQ(Calls("berserkerAddRage"), (std::vector<std::string>{"berserkerAddRage(0, -0.20)"}));
    CObjectInstance* warlock = Hero(1, 4);
    Var(warlock, I::regtick) = 0;
    Var(warlock, I::soultick) = 0;
    CallScript("playerRegeneration", {}, warlock);
    EXPECT_EQ(Calls("warlockAddSoul"), (std::vector<std::string>{"warlockAddSoul(1, -1)"}));
}

// ---- Currency and materials

TEST_F(PlayersStatsTest, CurrencyGainsReachTheAccountAndMergeTheirNumbers)
{
    CObjectInstance* hero = Hero(0, 1);
    Global(G::dmgnumscale) = 1;
    const double before = CallScript("currencyGet", {0}).AsReal().d;
    SetStat(0, 9, 0);
    SetStat(0, 37, 0.3);
    CallScript("playerAddCurrency", {0, 10, 1});
    EXPECT_EQ(CallScript("currencyGet", {0}).AsReal().d, before + 13);
    EXPECT_EQ(Stat(0, 9), 13);
    EXPECT_EQ(Calls("crystalcountAdd"), (std::vector<std::string>{"crystalcountAdd(0, 13)"}));
    CallScript("playerAddCurrency", {0, 5, 0});
    CallScript("playerAddCurrency", {0, 7, 0});
    EXPECT_EQ(Stat(0, 9), 25);
    std::vector<double> shown;
    const double n = CallBuiltin("instance_number", {qvx::ids::object::floatNum}).AsReal().d;
    for (int i = 0; i < n; ++i) {
        CObjectInstance* num = Instance(CallBuiltin("instance_find", {qvx::ids::object::floatNum, i}));
        if (num != nullptr && Num(num, I::papi) == Builtin(hero, B::id).AsReal().d) shown.push_back(Num(num, I::realval));
    }
    EXPECT_EQ(shown, (std::vector<double>{25}));
    // Without the bonus a fraction stays as it is.
    CallScript("playerAddCurrency", {1, 2.5, 0});
    EXPECT_EQ(Stat(1, 9), 2.5);
}

TEST_F(PlayersStatsTest, MaterialsAreFoundOnceAndTheLastGemEarnsTheAchievement)
{
    CallScript("itemIndexData");
    EXPECT_EQ(CallScript("materialIsFound", {296}).AsReal().d, 1);
    EXPECT_EQ(CallScript("materialIsFound", {625}).AsReal().d, 0);
    StartLog();
    for (int gem = 620; gem < 682; ++gem) CallScript("materialAdd", {gem, 1});
    EXPECT_EQ(LogCount("Attempting to award achievement ach_gems1"), 0);
    CallScript("materialDeduct", {625, 1});
    EXPECT_EQ(CallScript("materialIsFound", {625}).AsReal().d, 1);
    EXPECT_EQ(CallScript("materialGet", {625}).AsReal().d, 0);
    CallScript("materialAdd", {682, 1});
    EXPECT_EQ(LogCount("Attempting to award achievement ach_gems1"), 1);
    const double held = CallScript("currencyGet", {0}).AsReal().d;
    CallScript("currencyDeduct", {0, held + 20});
    EXPECT_EQ(CallScript("currencyGet", {0}).AsReal().d, -20);
}

// ---- World seeds and names

TEST_F(PlayersStatsTest, WorldSeedsCoverTheThreeActsAndTheAnomaly)
{
    const Value seeds = Global(G::playerseed).At(1);
    CallBuiltin("ds_map_set", {seeds, 47, 5});
    CallScript("playerGenerateWorldSeeds", {1});
    std::set<int> keys;
    Value key = CallBuiltin("ds_map_find_first", {seeds});
    while (!key.IsUndefined()) {
        keys.insert(static_cast<int>(key.AsReal().d));
        const double seed = CallBuiltin("ds_map_find_value", {seeds, key}).AsReal().d;
        EXPECT_TRUE(seed >= 0 && seed <= 9999999 && seed == std::floor(seed)) << seed;
        key = CallBuiltin("ds_map_find_next", {seeds, key});
    }
    EXPECT_EQ(keys.size(), 2u + 18u + 17u + 24u + 1u);
    for (int area : {0, 997, 2, 19, 35, 108, 109, 110, 55, 1006}) EXPECT_EQ(keys.count(area), 1u) << area;
    EXPECT_EQ(keys.count(47), 0u);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {seeds, 997}).AsReal().d, 0);
    // Player 1's anomaly leaves the running world alone; player 0's does not.
    EXPECT_TRUE(CallBuiltin("ds_map_find_value", {Global(G::worldseed), 1006}).IsUndefined());
    CallScript("playerGenerateSeedAnomaly", {0});
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {Global(G::worldseed), 1006}).AsReal().d,
              CallBuiltin("ds_map_find_value", {Global(G::playerseed).At(0), 1006}).AsReal().d);
}

TEST_F(PlayersStatsTest, NamesDefaultAndRandom)
{
    EXPECT_EQ(std::string(CallScript("playerGetRandomName").Text()),
              std::string(CallScript("playerGetRandomName").Text()));
    const std::string name = CallScript("randomizeName", {2}).Text();
    EXPECT_TRUE(name.rfind("Karg", 0) == 0 || name.rfind("Dali", 0) == 0 || name.size() >= 4) << name;
    bool berserker = false;
    for (const char* b : {"Dali", "Karg", "Wroth", "Kro", "Gra", "Grem", "Bra", "Wath", "Kor", "Lam", "Sor", "Gore",
                          "Bal", "Lo", "Tal", "Grub"})
        if (name.rfind(b, 0) == 0) berserker = true;
    EXPECT_TRUE(berserker) << name;
    // Another class leaves the caller's result as it was.
    EXPECT_EQ(CallScript("randomizeName", {0}).AsReal().d, 0);
    EXPECT_EQ(CallScript("randomizeName", {5}).AsReal().d, 0);
}

// ---- Animation and spell slots

TEST_F(PlayersStatsTest, AnimationsRestartOnANewKindAndFollowTransformations)
{
    CObjectInstance* hero = Hero(0, 4);
    Var(hero, I::class_) = 4;
    for (int kind = 0; kind < 10; ++kind) {
        Global(G::classSprite).SetAt(4, kind, qvx::ids::sprite::spr_warlock_death);
        Global(G::classSpriteSpeed).SetAt(4, kind, 0.25);
    }
    CallScript("playerSetAnimation", {1}, hero);
    SetBuiltin(hero, B::image_index, 0.5);
    CallScript("playerSetAnimation", {1}, hero);
    EXPECT_EQ(Builtin(hero, B::image_index).AsReal().d, 0.5);
    CallScript("playerSetAnimation", {0}, hero);
    EXPECT_EQ(Builtin(hero, B::image_index).AsReal().d, 0);
    EXPECT_EQ(Num(hero, I::animstate), 0);
    EXPECT_EQ(Num(hero, I::base_image_speed), 0.25);
    PutBuff(hero, 201);    // Lich Form
    CallScript("playerSetAnimation", {4}, hero);
    EXPECT_EQ(Builtin(hero, B::sprite_index).AsReal().d, qvx::ids::sprite::spr_w_wraith_fire1);
    EXPECT_EQ(Num(hero, I::base_image_speed), Builtin(hero, B::image_number).AsReal().d / 30);
    EXPECT_EQ(Builtin(hero, B::image_speed).AsReal().d, 0.25);
    CallScript("playerSetAnimation", {0}, hero);
    EXPECT_EQ(Builtin(hero, B::sprite_index).AsReal().d, qvx::ids::sprite::spr_w_wraith_idle);
    EXPECT_EQ(Num(hero, I::base_image_speed), 0.25);
}

TEST_F(PlayersStatsTest, SpellSlotsPotionsAndTheRoster)
{
    CObjectInstance* hero = Hero(3, 1);
    for (int i = 0; i < 6; ++i) Var(hero, I::spell).SetAt(i, 200 + i);
    StartLog();
    CallScript("playerSetSpells", {3}, hero);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Global(G::playerspells).At(3, i).AsReal().d, 200 + i);
    EXPECT_EQ(LogCount("205"), 1);
    CallScript("playerSetInstance", {3, 100123});
    EXPECT_EQ(At(G::playerInstance, 3), 100123);
    CallScript("playerPotionAddHoT", {3, 5});
    CallScript("playerPotionAddHoT", {3, 2.5});
    CallScript("playerPotionAddMoT", {3, 4});
    EXPECT_EQ(At(G::playerPotionHot, 3), 7.5);
    EXPECT_EQ(At(G::playerPotionMot, 3), 4);
}

// ---- Creation and spawning

TEST_F(PlayersStatsTest, ANewWardenIsSetUpInItsSlot)
{
    // What the character file writes besides the stats: the world and quest
    // tables the rest of the start-up makes.
    Global(G::savedir) = "";
    Global(G::backupdir) = "backups\\";
    for (int a = 1; a <= 5; ++a) CallBuiltin("ds_map_set", {Global(G::actUnlocked), a, 0});
    Global(G::waypoint) = CallBuiltin("ds_map_create");
    Global(G::waypointmap) = CallBuiltin("ds_grid_create", {10, 20});
    CallBuiltin("ds_grid_clear", {Global(G::waypointmap), -4});
    for (int p = 0; p < 4; ++p) {
        Global(G::questprogress).SetAt(p, CallBuiltin("ds_map_create"));
        Global(G::questlog).SetAt(p, CallBuiltin("ds_list_create"));
    }
    // The item tables the start kit is made from.
    CallScript("itemIndexData");
    CallScript("itemEnchantIni");
    StartLog();
    const double created = CallScript("characterCreateNew", {2, 3, "Gwelle"}).AsReal().d;
    EXPECT_EQ(At(G::playerclass, 2), 3);
    EXPECT_EQ(At(G::playerlevel, 2), 0);
    EXPECT_EQ(At(G::playerisactive, 2), 1);
    EXPECT_EQ(std::string(Global(G::playername).At(2).Text()), "Gwelle");
    EXPECT_EQ(Stat(2, 9), 30);
    EXPECT_EQ(RawStat(2, 99), 0.653);
    const Value id = CallBuiltin("ds_map_find_value", {Global(G::playerstats).At(2), 87});
    ASSERT_TRUE(id.IsString());
    EXPECT_GE(std::string(id.Text()).size(), 9u);
    // The Warden's start kit: her bow named after her, her basic attack.
    const Value bow = CallBuiltin("ds_map_create");
    CallBuiltin("ds_map_read", {bow, CallBuiltin("ds_grid_get", {Global(G::playerequipment).At(2), 2, 0})});
    EXPECT_EQ(std::string(CallBuiltin("ds_map_find_value", {bow, "name"}).Text()), "Gwelle's Bow");
    EXPECT_EQ(Global(G::playerspells).At(2, 1).AsReal().d, 202);
    EXPECT_FALSE(CallBuiltin("ds_map_find_value", {Global(G::playerseed).At(2), 1006}).IsUndefined());
    // The character file is written, so the character counts as created.
    EXPECT_TRUE(CallBuiltin("file_exists", {"Gwelle.char"}).IsTrue());
    EXPECT_EQ(created, 1);
    EXPECT_EQ(LogCount("== CHARACTER CREATED =="), 1);
}

TEST_F(PlayersStatsTest, ATakenNameLeavesTheSlotUntouched)
{
    Global(G::savedir) = "";
    const Value file = CallBuiltin("file_text_open_write", {"Taken.char"});
    CallBuiltin("file_text_close", {file});
    ASSERT_TRUE(CallBuiltin("file_exists", {"Taken.char"}).IsTrue());
    Global(G::playerclass).SetAt(1, 4);
    StartLog();
    EXPECT_EQ(CallScript("characterCreateNew", {1, 2, "Taken"}).AsReal().d, 0);
    CallBuiltin("file_delete", {"Taken.char"});
    EXPECT_EQ(At(G::playerclass, 1), 4);
    EXPECT_EQ(LogCount("== CREATING NEW CHARACTER DATA =="), 1);
    EXPECT_TRUE(Global(G::playerspells).At(1, 1).IsUndefined() || Global(G::playerspells).At(1, 1).AsReal().d != 201);
}

TEST_F(PlayersStatsTest, TheSpawnCountdownAndTheSpawnEffect)
{
    CObjectInstance* hero = Hero(1, 1);
    Var(hero, I::spawntimemax) = 30;
    CallScript("playerSetSpawnTime", {15, 1}, hero);
    EXPECT_EQ(Num(hero, I::spawntime), 15);
    EXPECT_EQ(Num(hero, I::spawntimemax), 15);
    EXPECT_EQ(Num(hero, I::spawnforce), 1);
    CallScript("playerInitSpawn", {}, hero);
    EXPECT_EQ(Num(hero, I::spawning), 1);
    const Value spawner = CallBuiltin("instance_find", {qvx::ids::object::obj_spawner, 0});
    CObjectInstance* s = Instance(spawner);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Num(s, I::papi), Builtin(hero, B::id).AsReal().d);
    EXPECT_EQ(Calls("GUIrefreshDisplay"), (std::vector<std::string>{"GUIrefreshDisplay(1)"}));
}
