// The auras and pulses that reach the foes around a buff's carrier, run by
// the per-step buff processing: pushes, damage and slow auras, and the
// ultimate forms that hand the carrier's passives on.
#include <algorithm>

#include "game/BuffTickAuraFixture.h"

namespace G = qvx::G;
namespace I = qvx::I;

class BuffTickAuraFoesTest : public BuffTickAuraTest {};

TEST_F(BuffTickAuraFoesTest, ThunderSibylPushesEveryFoeInRangeAndSightAndThundersOnce)
{
    CObjectInstance* carrier = Carrier();
    CObjectInstance* reached[] = {Foe(230, 200), Foe(200, 240), Foe(170, 180)};
    CObjectInstance* onRadius = Foe(263, 200);    // the radius is 3.5 m: 63 pixels
    CObjectInstance* walled = Foe(200, 150);
    Wall(6, 5);
    Put(carrier, 0, {.id = 180, .value = 4, .period = 30});
    Loop(carrier, 29);
    EXPECT_FALSE(Knocked(reached[0]));
    Loop(carrier, 1);
    for (CObjectInstance* f : reached) {
        EXPECT_TRUE(Knocked(f));
        EXPECT_EQ(Num(f, I::knockdist), 72);    // the second range, 4 m
    }
    EXPECT_EQ(Num(reached[0], I::knockdir), 0);
    EXPECT_EQ(Num(reached[1], I::knockdir), 270);
    EXPECT_FALSE(Knocked(onRadius));
    EXPECT_FALSE(Knocked(walled));
    EXPECT_EQ(Queued(), (std::vector<std::pair<int, int>>{{qvx::ids::sound::snd_thunder_small, 70}}));
}

TEST_F(BuffTickAuraFoesTest, AFoeTheKnockbackRefusesStillCountsForTheThunder)
{
    CObjectInstance* carrier = Carrier();
    CObjectInstance* locked = Foe(220, 200);
    Var(locked, I::knockcd) = 100;    // still under the lock of an earlier push
    Put(carrier, 0, {.id = 180, .period = 30});
    Loop(carrier, 30);
    EXPECT_FALSE(Knocked(locked));
    EXPECT_EQ(Queued(), (std::vector<std::pair<int, int>>{{qvx::ids::sound::snd_thunder_small, 70}}));

    // Nobody in range: no thunder.
    CObjectInstance* alone = Player(1, 600, 600);
    SetStat(1, 68, 1);
    for (int i = 0; i < 3; ++i) CallBuiltin("ds_list_clear", {Global(G::soundqueue).At(i)});
    Put(alone, 0, {.id = 180, .period = 30});
    Loop(alone, 30);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(BuffTickAuraFoesTest, DemonSpawnPushesByItsSecondRangeWithoutASound)
{
    CObjectInstance* carrier = Carrier();
    CObjectInstance* near = Foe(200, 130.5f);    // 69.5 pixels; the radius is 4 m, 72 pixels
    CObjectInstance* edge = Foe(128, 200);
    Put(carrier, 0, {.id = 209, .value = 3, .stacks = 2, .period = 15});
    Loop(carrier, 15);
    EXPECT_TRUE(Knocked(near));
    EXPECT_EQ(Num(near, I::knockdist), 90);
    EXPECT_EQ(Num(near, I::knockdir), 90);
    EXPECT_FALSE(Knocked(edge));
    EXPECT_TRUE(Queued().empty());
}

TEST_F(BuffTickAuraFoesTest, RimeHitsLiveVisibleFoesWithTheTickAmountAndTheCarriersCrit)
{
    Record({"part_particles_create"});
    qvx::Seam_SetAnswer("playerHasSkill", 1);
    SetStat(0, 25, 100);    // every hit critical
    SetStat(0, 59, 10);     // ten times the damage
    CObjectInstance* carrier = Carrier();
    CObjectInstance* hit = Foe(230, 200);
    CObjectInstance* dead = Foe(200, 225);
    Var(dead, I::death) = 1;
    CObjectInstance* walled = Foe(200, 170);
    Wall(6, 5);
    CObjectInstance* onRadius = Foe(164, 200);    // 2 m: 36 pixels
    Put(carrier, 0, {.id = 158, .time = -99, .value = 20, .period = 60});
    Loop(carrier, 60);
    EXPECT_EQ(BurstsAt(230, 200, G::p_chill, 3), 1u);
    EXPECT_EQ(RecordedOf("part_particles_create"), 1u);
    EXPECT_GE(Lost(hit), 150);
    for (CObjectInstance* spared : {dead, walled, onRadius}) EXPECT_EQ(Lost(spared), 0);
    EXPECT_EQ(Calls("playerHasSkill").back(), "playerHasSkill(0, 165)");

    // The chance is read anew at every tick; the column never counts down.
    SetStat(0, 25, 0);
    const double before = Lost(hit);
    Loop(carrier, 60);
    EXPECT_GE(Lost(hit) - before, 15);
    EXPECT_LE(Lost(hit) - before, 25);
    EXPECT_EQ(Cell(carrier, 0, buffgrid::kRowTime), -99);

    // Taken out of the slots: the next tick hits nobody and the buff is gone.
    qvx::Seam_SetAnswer("playerHasSkill", 0);
    const double last = Lost(hit);
    Loop(carrier, 59);
    EXPECT_EQ(Cell(carrier, 0, buffgrid::kRowId), 158);
    Loop(carrier, 1);
    EXPECT_EQ(Cell(carrier, 0, buffgrid::kRowId), 0);
    EXPECT_EQ(Lost(hit), last);
    EXPECT_EQ(RecordedOf("part_particles_create"), 2u);
}

TEST_F(BuffTickAuraFoesTest, FrostSlowsByTheStoredValueForThreeSecondsAfterItsChill)
{
    Record({"part_particles_create"});
    qvx::Seam_SetAnswer("playerHasSkill", 1);
    CObjectInstance* carrier = Carrier();
    CObjectInstance* slowed = Foe(240, 200);    // the radius is 2.7 m: 48.6 pixels
    CObjectInstance* far = Foe(250, 200);
    CObjectInstance* dead = Foe(200, 230);
    Var(dead, I::death) = 1;
    Put(carrier, 0, {.id = 159, .time = -99, .value = 0.35, .period = 30});
    Loop(carrier, 30);
    EXPECT_EQ(BurstsAt(240, 200, G::p_chill, 3), 1u);
    EXPECT_EQ(RecordedOf("part_particles_create"), 1u);
    EXPECT_DOUBLE_EQ(Num(slowed, I::slowAm), 0.35);    // the value, not the tick's share of it
    EXPECT_EQ(Num(slowed, I::slowTime), 180);
    EXPECT_EQ(Num(far, I::slowAm), 0);
    EXPECT_EQ(Num(dead, I::slowAm), 0);

    // A slow-immune foe still shows the chill.
    CObjectInstance* nimble = Foe(200, 170);
    PutBuff(nimble, 3017);
    Loop(carrier, 30);
    EXPECT_EQ(BurstsAt(200, 170, G::p_chill, 3), 1u);
    EXPECT_EQ(Num(nimble, I::slowAm), 0);

    qvx::Seam_SetAnswer("playerHasSkill", 0);
    Loop(carrier, 30);
    EXPECT_EQ(Cell(carrier, 0, buffgrid::kRowId), 0);
    EXPECT_EQ(RecordedOf("part_particles_create"), 3u);
}

TEST_F(BuffTickAuraFoesTest, EmbershieldBurnsEveryFoeInsideItsRangeThroughWalls)
{
    SetStat(0, 25, 100);
    SetStat(0, 59, 10);
    CObjectInstance* carrier = Carrier();
    Var(carrier, I::critrate) = 0;    // a player's chance is its stat
    CObjectInstance* behindWall = Foe(250, 200);
    Wall(7, 6);
    CObjectInstance* onRadius = Foe(200, 254);    // 3 m: 54 pixels
    Put(carrier, 0, {.id = 5, .value = 40, .period = 30});
    Loop(carrier, 30);
    EXPECT_GE(Lost(behindWall), 150);    // half the value, critical
    EXPECT_EQ(Lost(onRadius), 0);
    EXPECT_EQ(Lost(carrier), 0);
}

TEST_F(BuffTickAuraFoesTest, AMonsterWithEmbershieldBurnsThePlayersWithItsOwnChance)
{
    CObjectInstance* monster = Foe(200, 200);
    Var(monster, I::critrate) = 100;
    SetMapEntry(monster, 59, 10);
    CObjectInstance* other = Foe(220, 200);
    CObjectInstance* hero = Player(1, 230, 200);
    Var(hero, I::maxhp) = 5000;
    Var(hero, I::hp) = 5000;
    Put(monster, 0, {.id = 5, .value = 40, .period = 30});
    Loop(monster, 30);
    EXPECT_GE(5000 - Num(hero, I::hp), 100);
    EXPECT_EQ(Lost(other), 0);
}

TEST_F(BuffTickAuraFoesTest, WinterbringerChillsFoesInRangeAndSightForWintersChillsDuration)
{
    CObjectInstance* carrier = Carrier();
    CObjectInstance* chilled = Foe(280, 200);    // 5 m: 90 pixels
    CObjectInstance* onRadius = Foe(200, 290);
    CObjectInstance* walled = Foe(130, 200);
    Wall(5, 6);
    Put(carrier, 0, {.id = 189, .value = 2, .period = 30});
    Loop(carrier, 30);
    const double expected[] = {2047, 0, 300, 1, 1, 0, 0};
    for (int row = 0; row < buffgrid::kRows; ++row) EXPECT_EQ(Cell(chilled, 0, row), expected[row]) << row;
    EXPECT_EQ(Cell(onRadius, 0, buffgrid::kRowId), 0);
    EXPECT_EQ(Cell(walled, 0, buffgrid::kRowId), 0);

    // Each tick applies it again: the value is set back to 1.
    SetCell(chilled, 0, buffgrid::kRowValue, 0.4);
    Loop(carrier, 30);
    EXPECT_EQ(Cell(chilled, 0, buffgrid::kRowValue), 1);
    EXPECT_EQ(Cell(chilled, 1, buffgrid::kRowId), 0);
}

TEST_F(BuffTickAuraFoesTest, IceQueenAndCloakOfInfectionHandTheirPassivesToFoesInRangeAndSight)
{
    CObjectInstance* carrier = Carrier();
    CObjectInstance* near = Foe(280, 200);      // inside the Ice Queen's 90 and the Cloak's 126 pixels
    CObjectInstance* middle = Foe(200, 300);    // 100: the Cloak's only
    CObjectInstance* walled = Foe(200, 120);
    Wall(6, 4);
    Put(carrier, 0, {.id = 190, .value = 3, .period = 60});
    Put(carrier, 1, {.id = 196, .value = 3, .period = 30});
    Loop(carrier, 30);
    const std::string c = Text(Id(carrier));
    EXPECT_TRUE(Calls("passiveHailTrigger").empty());
    std::vector<std::string> infections = Calls("passiveInfectionTrigger");
    std::sort(infections.begin(), infections.end());
    std::vector<std::string> expected = {"passiveInfectionTrigger(0, " + c + ", " + Text(Id(near)) + ")",
                                         "passiveInfectionTrigger(0, " + c + ", " + Text(Id(middle)) + ")"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(infections, expected);
    Loop(carrier, 30);
    EXPECT_EQ(Calls("passiveHailTrigger"),
              (std::vector<std::string>{"passiveHailTrigger(" + c + ", " + Text(Id(near)) + ")"}));
    EXPECT_EQ(Calls("passiveInfectionTrigger").size(), 4u);
    for (const std::string& call : qvx::Seam_Calls())
        EXPECT_EQ(call.find(", " + Text(Id(walled))), std::string::npos) << call;
}

TEST_F(BuffTickAuraFoesTest, ForestWardSeedsPodsPastNoWallAndSporesEveryTick)
{
    Record({"part_particles_create"});
    CObjectInstance* carrier = Carrier();
    CObjectInstance* seeded = Foe(300, 200);    // 7 m: 126 pixels
    CObjectInstance* dead = Foe(200, 300);
    Var(dead, I::death) = 1;                    // the ward does not look at it
    Foe(200, 326);
    Foe(100, 200);
    Wall(4, 6);
    Put(carrier, 0, {.id = 170, .value = 2, .period = 60});
    Loop(carrier, 60);
    const std::string c = Text(Id(carrier));
    std::vector<std::string> pods = Calls("passivePodsTrigger");
    std::sort(pods.begin(), pods.end());
    std::vector<std::string> expected = {"passivePodsTrigger(0, " + c + ", " + Text(Id(seeded)) + ", " + c + ")",
                                         "passivePodsTrigger(0, " + c + ", " + Text(Id(dead)) + ", " + c + ")"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pods, expected);
    EXPECT_EQ(BurstsAt(300, 200, G::p_psn, 5), 1u);
    EXPECT_EQ(BurstsAt(200, 300, G::p_psn, 5), 1u);
    EXPECT_EQ(BurstsAt(200, 200, G::p_spore, 5), 1u);
    EXPECT_EQ(RecordedOf("part_particles_create"), 3u);

    // With no foe side at all, the spores alone.
    Var(carrier, I::foe) = -4;
    Loop(carrier, 60);
    EXPECT_EQ(BurstsAt(200, 200, G::p_spore, 5), 2u);
    EXPECT_EQ(Calls("passivePodsTrigger").size(), 2u);
}

TEST_F(BuffTickAuraFoesTest, HolyFireBurnsLivingFoesInTheSourcesRadiusAsTheCarriersAttack)
{
    Record({"part_particles_create", "irandom_range", "irandom"});    // offsets 0, every roll 0
    CObjectInstance* carrier = Carrier();
    CObjectInstance* burnt = Foe(250, 200);    // Holy Fire at level 0: 3 m, 54 pixels
    CObjectInstance* dead = Foe(200, 240);
    Var(dead, I::death) = 1;
    CObjectInstance* walled = Foe(150, 200);
    Wall(5, 6);
    CObjectInstance* onRadius = Foe(200, 146);
    Put(carrier, 0, {.id = 1066, .source = 0, .time = -99, .value = 30, .period = 60});
    Loop(carrier, 60);
    EXPECT_EQ(BurstsAt(250, 200, G::p_burn, 5), 1u);
    EXPECT_EQ(RecordedOf("part_particles_create"), 1u);
    EXPECT_GT(Lost(burnt), 0);
    for (CObjectInstance* spared : {dead, walled, onRadius}) EXPECT_EQ(Lost(spared), 0);
    EXPECT_EQ(Cell(carrier, 0, buffgrid::kRowTime), -99);
}
