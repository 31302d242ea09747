// The burns: Fire damage on the carrier with a flame and a glow, and the
// leap to the one nearest other actor of the carrier's side.
#include "game/BuffTickDotFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

class BuffTickDotBurnTest : public BuffTickDotTest {
protected:
    double Burns(CObjectInstance* actor, double id) { return CallScript("hasBuff", {id}, actor).AsReal().d; }
};

// Value 60 at a period of 10: a Fire hit worth 10 every 10 steps, with a
// critical chance (every draw 0 here) that multiplies by the carrier's own
// critical damage, so the carrier is the attacker; one flame at the carrier
// and a glow that follows it.
TEST_F(BuffTickDotBurnTest, EveryBurnHurtsItsCarrierEveryTenSteps)
{
    Record({"part_particles_create", "irandom", "irandom_range"});
    for (double id : {2002.0, 2003.0, 2025.0}) {
        CObjectInstance* m = Sturdy(100, 100, 1000);
        Put(m, 0, {.id = id, .time = -99, .value = 60, .period = 10});
        const std::string flame = "part_particles_create(" + Whole(Global(G::ps_spell)) + ", 100, 100, " +
                                  Whole(Global(G::p_burn)) + ", 1)";
        const size_t flames = RecordedWith(flame);
        const size_t glows = Calls("lightCreateExtra").size();
        Loop(m, 9);
        EXPECT_EQ(Lost(m), 0) << id;
        Loop(m);
        EXPECT_GE(Lost(m), 8500) << id;    // 9 to 12 before the carrier's factor of 1000
        EXPECT_LE(Lost(m), 12000) << id;
        EXPECT_EQ(RecordedWith(flame) - flames, 1u) << id;
        const std::vector<std::string> lights = Calls("lightCreateExtra");
        ASSERT_EQ(lights.size(), glows + 1) << id;
        EXPECT_EQ(lights.back(), "lightCreateExtra(100, 100, " + std::to_string(m->id) + ", 30, 16, 4235519, 1, 6, 0, 0)");
        Destroy(m);
    }
}

// The burn leaps only while more than 30 steps are left after this step's
// countdown, and never from a burn without end.
TEST_F(BuffTickDotBurnTest, TheBurnLeapsOnlyWithMoreThanThirtyStepsLeft)
{
    struct Case {
        double time;
        bool leaps;
    };
    for (const Case& c : {Case{32, true}, Case{31, false}, Case{-99, false}}) {
        CObjectInstance* m = Sturdy(100, 100);
        CObjectInstance* ally = Sturdy(120, 100);
        Put(m, 0, {.id = 2002, .time = c.time, .value = 60, .period = 1});
        Loop(m);
        EXPECT_EQ(Burns(ally, 2002), c.leaps ? 1 : 0) << c.time;
        Destroy(m);
        Destroy(ally);
    }
}

// The burn reaches a neighbour of the carrier's side closer than 32 pixels.
TEST_F(BuffTickDotBurnTest, TheBurnReachesAnAllyCloserThanThirtyTwoPixels)
{
    for (float x : {131.9f, 132.0f}) {
        CObjectInstance* m = Sturdy(100, 100);
        CObjectInstance* ally = Sturdy(x, 100);
        Put(m, 0, {.id = 2002, .time = 120, .value = 60, .period = 1});
        Loop(m);
        EXPECT_EQ(Burns(ally, 2002), x < 132 ? 1 : 0) << x;
        Destroy(m);
        Destroy(ally);
    }
}

// Only the one actor nearest to the carrier is looked at: a foe or a
// breakable nearest to it stops the burn although an ally stands close.
TEST_F(BuffTickDotBurnTest, ANearestFoeOrBreakableStopsTheLeap)
{
    for (const char* nearestObject : {"obj_player", "obj_elven_bush"}) {
        CObjectInstance* m = Sturdy(100, 100);
        CObjectInstance* nearest = std::string(nearestObject) == "obj_player" ? Player(0, 110, 100)
                                                                              : Make(nearestObject, 110, 100);
        CObjectInstance* ally = Sturdy(100, 120);
        Put(m, 0, {.id = 2002, .time = 120, .value = 60, .period = 1});
        Loop(m, 3);
        EXPECT_EQ(Burns(ally, 2002), 0) << nearestObject;
        EXPECT_EQ(Burns(nearest, 2002), 0) << nearestObject;
        for (CObjectInstance* inst : {m, nearest, ally}) Destroy(inst);
    }
}

// The neighbour's new column: the same id and source, the carrier's time
// left, four fifths of its value and a tick every 10 steps whatever the
// carrier's period; the carrier stays where it stood. A neighbour with the
// same burn keeps its own; one with another burn takes this one too.
TEST_F(BuffTickDotBurnTest, ALeapCopiesTheBurnAtFourFifths)
{
    CObjectInstance* m = Sturdy(100.25f, 100);
    CObjectInstance* ally = Sturdy(110, 100);
    Put(m, 0, {.id = 2003, .source = 77, .time = 121, .value = 100, .period = 15});
    Loop(m, 15);
    // Fifteen steps: 106 left at the tick.
    const double copied[] = {2003, 77, 106, 80, 1, 10, 10};
    for (int row = 0; row < buffgrid::kRows; ++row) EXPECT_EQ(Cell(ally, 0, row), copied[row]) << row;
    EXPECT_EQ(Builtin(m, qvx::B::x).AsReal().d, 100.25);

    Put(ally, 0, {.id = 2003, .source = 5, .time = 50, .value = 7, .period = 10});
    Loop(m, 15);
    EXPECT_EQ(Cell(ally, 0, buffgrid::kRowValue), 7);
    EXPECT_EQ(Cell(ally, 0, buffgrid::kRowSource), 5);
    EXPECT_EQ(Cell(ally, 1, buffgrid::kRowId), 0);

    SetCell(m, 0, buffgrid::kRowId, 2025);
    Loop(m, 15);
    EXPECT_EQ(Cell(ally, 1, buffgrid::kRowId), 2025);
    EXPECT_EQ(Cell(ally, 1, buffgrid::kRowValue), 80);
}

// Players and companions share a side, so a burning player sets another
// player alight; a burning monster never does.
TEST_F(BuffTickDotBurnTest, TheBurnNeverCrossesSides)
{
    CObjectInstance* hero = Player(0, 100, 100);
    Var(hero, I::maxhp) = 1e6;
    Var(hero, I::hp) = 1e6;
    CObjectInstance* friendHero = Player(1, 110, 100);
    Put(hero, 0, {.id = 2002, .time = 120, .value = 6, .period = 1});
    Loop(hero);
    EXPECT_EQ(Burns(friendHero, 2002), 1);

    CObjectInstance* m = Sturdy(400, 400);
    CObjectInstance* lone = Player(2, 410, 400);
    Put(m, 0, {.id = 2002, .time = 120, .value = 6, .period = 1});
    Loop(m, 5);
    EXPECT_EQ(Burns(lone, 2002), 0);
}
