// Putting buffs on actors: columns per source, stacks and refreshes, the
// refusals, the scaling on players and what follows an application.
#include "game/BuffsApplyFixture.h"

namespace I = qvx::I;
namespace G = qvx::G;
namespace S = qvx::ids::sound;

TEST_F(BuffsApplyTest, OneIdFromTwoSourcesTakesTwoColumnsAndTheReadersReportTheLower)
{
    CObjectInstance* m = Actor();
    Var(m, I::dmgpercentage) = 1;
    EXPECT_EQ(Apply(m, 94, 11, 100, 0.2).AsReal().d, 1);
    EXPECT_EQ(Apply(m, 94, 12, 300, 0.5, 0, 0, 3).AsReal().d, 1);
    EXPECT_EQ(Apply(m, 94, 12, 300, 0.5, 0, 0, 3).AsReal().d, 1);    // a stack in the second column
    EXPECT_EQ(Ask(m, "hasBuff", 94), 1);
    EXPECT_EQ(Ask(m, "sourceBuff", 94), 11);
    EXPECT_EQ(Ask(m, "timeBuff", 94), 100);
    EXPECT_NEAR(Ask(m, "valueBuff", 94), 0.2, 1e-12);
    EXPECT_EQ(Ask(m, "stackBuff", 94), 1);
    EXPECT_NEAR(Ask(m, "buffGetTotal", 94), 1.2, 1e-12);
    EXPECT_EQ(Row(m, 1, 4), 2);
    // A monster's column takes its effect at once, after every application
    // ("Power": its value added to the damage multiplier each time).
    EXPECT_NEAR(Num(m, I::dmgpercentage), 1 + 0.2 + 0.5 + 1.0, 1e-12);

    // A new column is written whole: rows 0 to 6.
    Apply(m, 2011, 4, 60, 3, 0, 0, 1, 15);
    const double written[] = {2011, 4, 60, 3, 1, 15, 15};
    for (int r = 0; r < 7; ++r) EXPECT_EQ(Row(m, 2, r), written[r]) << r;
}

TEST_F(BuffsApplyTest, AStackLimitHoldsTheSumOfTheFirstStacksAndOnlyTheTimeMovesOn)
{
    CObjectInstance* p = Player(1);
    for (int n = 1; n <= 5; ++n) Apply(p, 91, 0, 100 + n, n, 0, 1, 5);
    EXPECT_EQ(Ask(p, "stackBuff", 91), 5);
    EXPECT_EQ(Ask(p, "valueBuff", 91), 15);
    EXPECT_EQ(Ask(p, "timeBuff", 91), 105);
    ClearSounds();
    EXPECT_EQ(Apply(p, 91, 0, 400, 100, 0, 1, 5).AsReal().d, 1);
    EXPECT_EQ(Ask(p, "stackBuff", 91), 5);
    EXPECT_EQ(Ask(p, "valueBuff", 91), 15);    // never replaced, even when asked to
    EXPECT_EQ(Ask(p, "timeBuff", 91), 400);
    EXPECT_TRUE(Queued().empty());             // the refresh at the limit is silent
    Apply(p, 91, 0, 50, 1, 0, 1, 5);
    EXPECT_EQ(Ask(p, "timeBuff", 91), 400);    // never shortened

    // A limit of 0 or below acts as 1; the value is replaced only when asked.
    for (const double limit : {0.0, -3.0}) {
        CObjectInstance* a = Actor();
        Apply(a, 35, 0, 100, 0.3, 0, 0, limit);
        Apply(a, 35, 0, 100, 0.1, 0, 0, limit);
        EXPECT_EQ(Ask(a, "stackBuff", 35), 1) << limit;
        EXPECT_NEAR(Ask(a, "valueBuff", 35), 0.3, 1e-12) << limit;
        Apply(a, 35, 0, 100, 0.1, 0, 1, limit);
        EXPECT_NEAR(Ask(a, "valueBuff", 35), 0.1, 1e-12) << limit;
    }

    // A permanent buff applied twice stays permanent.
    CObjectInstance* b = Actor();
    Apply(b, 1028, 0, -99, 1);
    Apply(b, 1028, 0, -99, 2, 0, 1);
    EXPECT_EQ(Ask(b, "timeBuff", 1028), -99);
    EXPECT_EQ(Ask(b, "valueBuff", 1028), 2);
}

TEST_F(BuffsApplyTest, TheThirtyFirstBuffIsDroppedButStillSoundsAndRedraws)
{
    CObjectInstance* p = Player(2);
    for (int n = 0; n < 30; ++n) EXPECT_EQ(Apply(p, 300 + n, 0, 100, 1).AsReal().d, 1);
    const std::vector<double> full = Grid(p);
    qvx::Seam_Reset();
    ClearSounds();
    EXPECT_EQ(Apply(p, 2011, 0, 100, 1).AsReal().d, 0);
    EXPECT_EQ(Grid(p), full);
    EXPECT_TRUE(Queues(S::snd_hit_psn, 50));
    EXPECT_EQ(Calls("GUIUpdateBuffs"), std::vector<std::string>{"GUIUpdateBuffs(2)"});
    // A refresh of a held buff still finds its column.
    EXPECT_EQ(Apply(p, 300, 0, 200, 1).AsReal().d, 1);
    EXPECT_EQ(Ask(p, "timeBuff", 300), 200);
}

TEST_F(BuffsApplyTest, RefusalsLeaveTheGridAsItWas)
{
    // The refusals before the debuff test give no value: the caller's stays.
    auto refused = [&](CObjectInstance* a, double id) {
        const std::vector<double> before = Grid(a);
        const qvx::Value r = Apply(a, id, 0, 100, 1);
        EXPECT_FALSE(r.IsReal() && r.AsReal().d == 1) << id;
        EXPECT_EQ(Grid(a), before) << id;
    };
    CObjectInstance* dead = Actor();
    Var(dead, I::death) = 1.2;
    refused(dead, 7);
    CObjectInstance* spawning = Actor();
    Var(spawning, I::spawned) = 0;
    refused(spawning, 7);
    CObjectInstance* bush = Actor("obj_elven_bush");
    refused(bush, 7);

    CObjectInstance* guarded = Actor();
    PutBuff(guarded, 169);    // Antivenom
    refused(guarded, 2011);
    EXPECT_EQ(StatusWords(), std::vector<std::string>{"Immune!"});

    // A debuff on an invulnerable actor gives 0 and no word; a buff lands.
    CObjectInstance* safe = Actor();
    Var(safe, I::invulnerable) = 1;
    EXPECT_EQ(Apply(safe, 2002, 0, 100, 1).AsReal().d, 0);
    EXPECT_EQ(Ask(safe, "hasBuff", 2002), 0);
    EXPECT_EQ(Apply(safe, 1999, 0, 100, 1).AsReal().d, 1);
    EXPECT_EQ(StatusWords().size(), 1u);
    // A "Mechanical" monster takes no debuff either.
    CObjectInstance* machine = Actor();
    Var(machine, I::myMod).SetAt(0, 80);
    EXPECT_EQ(Apply(machine, 2999, 0, 100, 1).AsReal().d, 0);
    EXPECT_EQ(Apply(machine, 3000, 0, 100, 1).AsReal().d, 1);
}

TEST_F(BuffsApplyTest, DurationsRoundHalvesToEvenAndEnduranceShortensAPlayersDebuffs)
{
    CObjectInstance* m = Actor();
    const double durations[][2] = {{100.5, 100}, {101.5, 102}, {99.4, 99}, {-99, -99}};
    for (int i = 0; i < 4; ++i) {
        Apply(m, 10 + i, 0, durations[i][0], 1);
        EXPECT_EQ(Ask(m, "timeBuff", 10 + i), durations[i][1]) << durations[i][0];
    }

    CObjectInstance* p = Player(0);
    // Endurance at level 4: a fifth off.
    Global(G::playertalents).SetAt(0, CallBuiltin("ds_map_create"));
    Global(G::playerbonustalents).SetAt(0, CallBuiltin("ds_map_create"));
    CallBuiltin("ds_map_set", {Global(G::playertalents).At(0), 344, 4});
    Apply(p, 2001, 0, 180, 0.3);
    EXPECT_EQ(Ask(p, "timeBuff", 2001), 144);
    Apply(p, 2047, 0, 181, 0.3);
    EXPECT_EQ(Ask(p, "timeBuff", 2047), 145);    // 144.8 rounded up
    Apply(p, 90, 0, 180, 0.3);
    EXPECT_EQ(Ask(p, "timeBuff", 90), 180);      // not a debuff
    Apply(m, 2001, 0, 180, 0.3);
    EXPECT_EQ(Ask(m, "timeBuff", 2001), 180);    // not a player
}

TEST_F(BuffsApplyTest, DamageOverTimeOnAPlayerIsCappedByTheMonsterLevel)
{
    // A fifth of the reference monster's damage at level 100 (290).
    CallScript("monsterIniStats");
    Global(G::monsterlevel) = 100;
    CObjectInstance* p = Player(0);
    CObjectInstance* m = Actor();
    for (const double id : {2000.0, 2002.0, 2003.0, 2006.0, 2011.0}) {
        Apply(p, id, 0, 100, 1000);
        EXPECT_EQ(Ask(p, "valueBuff", id), 58) << id;
        Apply(m, id, 0, 100, 1000);
        EXPECT_EQ(Ask(m, "valueBuff", id), 1000) << id;
    }
    Apply(p, 2001, 0, 100, 1000);
    EXPECT_EQ(Ask(p, "valueBuff", 2001), 1000);
    Apply(p, 2029, 0, 100, 30);
    EXPECT_EQ(Ask(p, "valueBuff", 2029), 30);
}

TEST_F(BuffsApplyTest, BleedingFromAPlayerWithTheItemPowerStacksWithoutLimit)
{
    CallScript("playerGrantPower", {2, 1321, 1});
    CObjectInstance* m = Actor();
    for (int n = 0; n < 3; ++n) Apply(m, 2000, 2, 180, 5, 0, 1, 1, 15);
    EXPECT_EQ(Ask(m, "stackBuff", 2000), 3);
    EXPECT_EQ(Ask(m, "valueBuff", 2000), 15);
    // Another source, or a player target, keeps the caller's limit.
    CObjectInstance* n = Actor();
    for (int k = 0; k < 3; ++k) Apply(n, 2000, 1321, 180, 5, 0, 1, 1, 15);
    EXPECT_EQ(Ask(n, "stackBuff", 2000), 1);
    CObjectInstance* p = Player(0);
    for (int k = 0; k < 3; ++k) Apply(p, 2000, 2, 180, 5, 0, 1, 1, 15);
    EXPECT_EQ(Ask(p, "stackBuff", 2000), 1);
}

TEST_F(BuffsApplyTest, APlayerAsksForARecalculationOrARedrawAndPlaysTheArrivalSound)
{
    CObjectInstance* p = Player(3);
    Global(G::statrecalc).SetAt(3, 0);
    ClearSounds();
    Var(p, I::moveSpeed) = 0;
    Apply(p, 90, 0, 300, 0.2, 1);
    EXPECT_EQ(Recalc(3), 1);
    EXPECT_TRUE(Calls("GUIUpdateBuffs").empty());
    EXPECT_EQ(Num(p, I::moveSpeed), 0);    // "Haste" waits for the rebuild
    EXPECT_TRUE(Queues(S::snd_proc_haste, 100));

    Global(G::statrecalc).SetAt(3, 0);
    Apply(p, 2006, 0, 300, 2);
    EXPECT_EQ(Recalc(3), 0);
    EXPECT_EQ(Calls("GUIUpdateBuffs"), std::vector<std::string>{"GUIUpdateBuffs(3)"});
    EXPECT_TRUE(Queues(S::snd_plagued, 60));

    // Each id with an arrival sound, and one without.
    const struct {
        double id;
        int sound;
        int priority;
    } sounds[] = {{182, S::snd_proc_haste, 100}, {91, S::snd_proc_frenzy, 100}, {94, S::snd_proc_power, 100},
                  {2000, S::snd_hit_bleed, 50},  {2004, S::snd_freeze, 50},     {2047, S::snd_freeze, 50},
                  {2025, S::snd_hit_fire, 50},   {2011, S::snd_hit_psn, 50}};
    for (const auto& s : sounds) {
        ClearSounds();
        CallScript("buffPlayProcSound", {s.id}, p);
        EXPECT_EQ(Queued(), (std::vector<std::pair<int, int>>{{s.sound, s.priority}})) << s.id;
    }
    ClearSounds();
    CallScript("buffPlayProcSound", {7}, p);
    EXPECT_TRUE(Queued().empty());
}
