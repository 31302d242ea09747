// Damage and healing over time: poison (and the spreading Flesh Rot curse),
// bleeding, the chills and heal over time, run by the per-step processing.
#include "game/BuffsFixture.h"
#include "game/PartFxProbe.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

class BuffsLoopTicksTest : public BuffsTest {
protected:
    // A monster with plenty of health whose critical hits do no more.
    CObjectInstance* Sturdy(float x = 100, float y = 100)
    {
        CObjectInstance* m = Actor("monster", x, y);
        Var(m, I::maxhp) = 1000;
        Var(m, I::hp) = 1000;
        SetMapEntry(m, 59, 1);
        return m;
    }
    size_t RecordedOf(const std::string& name)
    {
        size_t n = 0;
        for (const std::string& c : Recorded())
            if (c.compare(0, name.size() + 1, name + "(") == 0) ++n;
        return n;
    }
};

TEST_F(BuffsLoopTicksTest, APoisonBelowOneHitShowsItsParticleAndDealsNothing)
{
    Record({"part_particles_create"});
    CObjectInstance* m = Sturdy();
    Put(m, 0, {.id = 2011, .value = 2, .period = 15});
    Loop(m, 60);
    EXPECT_EQ(Num(m, I::hp), 1000);
    EXPECT_EQ(RecordedOf("part_particles_create"), 4u);

    // The same ids deal the tick amount of a stronger poison.
    for (double id : {2011.0, 2051.0, 2052.0, 2057.0}) {
        CObjectInstance* a = Sturdy(400, 400);
        Put(a, 0, {.id = id, .value = 40, .period = 15});
        Loop(a, 15);
        EXPECT_GE(1000 - Num(a, I::hp), 8) << id;
        EXPECT_LE(1000 - Num(a, I::hp), 12) << id;
    }
}

TEST_F(BuffsLoopTicksTest, FleshRotReachesAlliesInSightWithinFortyFivePixels)
{
    Record({"part_particles_create", "irandom", "irandom_range"});    // every roll 0: the curse spreads
    CObjectInstance* carrier = Sturdy(100, 100);
    CObjectInstance* near = Sturdy(144.9f, 100);
    CObjectInstance* edge = Sturdy(100, 145);      // exactly 45: out
    CObjectInstance* hidden = Sturdy(60, 100);     // behind a wall
    CallBuiltin("ds_grid_set", {Global(G::DUNGEON), 2, 3, 10});
    CObjectInstance* foe = Player(0, 110, 100);
    Put(carrier, 4, {.id = 2052, .source = 77, .time = 120, .value = 40, .period = 15});
    Loop(carrier, 15);
    // The copy carries the source, the time left and the value per second.
    const double copied[] = {2052, 77, 105, 40, 1, 15, 15};
    for (int row = 0; row < buffgrid::kRows; ++row) EXPECT_EQ(Cell(near, 0, row), copied[row]) << row;
    for (CObjectInstance* spared : {edge, hidden, foe, carrier})
        EXPECT_EQ(CallScript("hasBuff", {2052}, spared).AsReal().d, spared == carrier ? 1 : 0);
    EXPECT_EQ(Cell(carrier, 0, buffgrid::kRowId), 0);

    // An ally that carries the curse already gets no second column, and the
    // other poisons never spread.
    Loop(carrier, 15);
    EXPECT_EQ(Cell(near, 1, buffgrid::kRowId), 0);
    CObjectInstance* late = Sturdy(100, 120);
    SetCell(carrier, 4, buffgrid::kRowId, 2011);
    Loop(carrier, 15);
    EXPECT_EQ(Cell(late, 0, buffgrid::kRowId), 0);
}

TEST_F(BuffsLoopTicksTest, BleedingDealsItsSummedStacksAndTicksTwentyTimesInFiveSeconds)
{
    CObjectInstance* m = Sturdy();
    Put(m, 0, {.id = 2000, .time = 300, .value = 80, .stacks = 2, .period = 15});
    Loop(m, 15);
    EXPECT_GE(1000 - Num(m, I::hp), 17);
    EXPECT_LE(1000 - Num(m, I::hp), 23);
    // A blood decal on the ground under the actor at every tick.
    const std::vector<SParticle> blood = PartFxProbe::Particles(Global(G::ps_deep).Get());
    ASSERT_EQ(blood.size(), 1u);
    EXPECT_EQ(blood[0].x, 100);
    EXPECT_EQ(blood[0].y, 100);
    EXPECT_EQ(blood[0].type, PartFxProbe::Index(Global(G::p_blood_ground).Get()));
    Loop(m, 285);
    EXPECT_EQ(GroundParticles(), 20);
    EXPECT_EQ(Cell(m, 0, buffgrid::kRowId), 0);

    CObjectInstance* second = Sturdy();
    Put(second, 2, {.id = 2013, .value = 40, .period = 15});
    Loop(second, 15);
    EXPECT_GE(1000 - Num(second, I::hp), 8);
}

TEST_F(BuffsLoopTicksTest, ChilledOnlyShowsWhileFrostbiteAndLingeringFrostHurt)
{
    Record({"part_particles_create"});
    CObjectInstance* chilled = Sturdy();
    Put(chilled, 0, {.id = 2001, .value = 500, .period = 30});
    Loop(chilled, 60);
    EXPECT_EQ(Num(chilled, I::hp), 1000);
    EXPECT_EQ(RecordedOf("part_particles_create"), 2u);
    for (double id : {2015.0, 2050.0, 2001.9}) {
        CObjectInstance* m = Sturdy();
        Put(m, 0, {.id = id, .value = 40, .period = 30});
        Loop(m, 30);
        EXPECT_GE(1000 - Num(m, I::hp), 17) << id;
    }
}

TEST_F(BuffsLoopTicksTest, HealOverTimeRoundsEachTickUp)
{
    Record({"part_particles_create_colour"});
    for (double id : {14.0, 227.0}) {
        CObjectInstance* m = Actor();
        Var(m, I::maxhp) = 150;
        Var(m, I::hp) = 100;
        Put(m, 0, {.id = id, .value = 0.01, .period = 30});
        Loop(m, 60);
        EXPECT_EQ(Num(m, I::hp), 102) << id;
    }
    EXPECT_EQ(RecordedOf("part_particles_create_colour"), 4u);
    const std::vector<std::pair<int, int>> queued = Queued();
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued[0], std::make_pair(static_cast<int>(qvx::ids::sound::snd_proc_heal), 70));
}
