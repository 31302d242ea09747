// The per-step buff processing: time left and tick timers, expiry, the
// buff-strip and rebuild requests, and what a due tick hands to its effect.
#include <cmath>

#include "game/BuffsFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

namespace {

constexpr int kStrip = 481;    // the script that redraws a player's buff strip

} // namespace

class BuffsLoopStepTest : public BuffsTest {
protected:
    // Leeching Vines heals its source by each tick's amount, rounded up: the
    // health a source gained counts the ticks of its column.
    CObjectInstance* Drain(float x)
    {
        CObjectInstance* d = Actor("monster", x, 300);
        Var(d, I::maxhp) = 1e6;
        Var(d, I::hp) = 1000;
        return d;
    }
    double Drained(CObjectInstance* d) { return Num(d, I::hp) - 1000; }
    CObjectInstance* Carrier()
    {
        CObjectInstance* m = Actor();
        Var(m, I::maxhp) = 1e6;
        Var(m, I::hp) = 1e6;
        return m;
    }
};

TEST_F(BuffsLoopStepTest, TimeAndTickTimersRunIndependently)
{
    CObjectInstance* m = Carrier();
    CObjectInstance* drains[] = {Drain(300), Drain(340), Drain(380)};
    const double source[] = {static_cast<double>(drains[0]->id), static_cast<double>(drains[1]->id),
                             static_cast<double>(drains[2]->id)};
    Put(m, 0, {.id = 2043, .source = source[0], .time = -99, .value = 6, .period = 3});    // permanent, every 3 steps
    Put(m, 1, {.id = 2043, .source = source[1], .time = 50, .value = 6, .period = 0});     // never ticks
    Put(m, 2, {.id = 2043, .source = source[2], .time = 50, .value = 6, .period = 1});     // ticks every step
    Loop(m, 2);
    EXPECT_EQ(Cell(m, 0, buffgrid::kRowTime), -99);
    EXPECT_EQ(Cell(m, 0, buffgrid::kRowNextTick), 1);
    EXPECT_EQ(Cell(m, 1, buffgrid::kRowTime), 48);
    EXPECT_EQ(Cell(m, 1, buffgrid::kRowNextTick), 0);
    EXPECT_EQ(Drained(drains[0]), 0);
    EXPECT_EQ(Drained(drains[2]), 2);
    // The third pass: column 0's first tick, three steps after it was
    // placed, and column 2's third.
    Loop(m);
    EXPECT_EQ(Drained(drains[0]), 1);
    EXPECT_EQ(Drained(drains[1]), 0);
    EXPECT_EQ(Drained(drains[2]), 3);
    EXPECT_EQ(Cell(m, 0, buffgrid::kRowNextTick), 3);
    EXPECT_EQ(Cell(m, 2, buffgrid::kRowNextTick), 1);
    Loop(m, 300);
    EXPECT_EQ(Cell(m, 0, buffgrid::kRowId), 2043);    // never expires
    EXPECT_EQ(Cell(m, 1, buffgrid::kRowId), 0);
    EXPECT_EQ(Cell(m, 2, buffgrid::kRowId), 0);
    EXPECT_EQ(Drained(drains[2]), 50);
}

TEST_F(BuffsLoopStepTest, ABuffExpiresAfterItsLastTickAndFreeColumnsStayAsTheyAre)
{
    CObjectInstance* m = Carrier();
    CObjectInstance* d = Drain(300);
    Put(m, 3, {.id = 2043, .source = static_cast<double>(d->id), .time = 4, .value = 60, .period = 2});
    SetCell(m, 5, buffgrid::kRowTime, 7);    // a free column with old rows
    SetCell(m, 5, buffgrid::kRowNextTick, 3);
    Put(m, 7, {.id = 2043, .source = 1, .time = 0, .value = 60, .period = 0});    // ends at once
    Put(m, 8, {.id = 2043, .source = 2, .time = -5, .value = 60, .period = 0});
    Loop(m);
    EXPECT_EQ(Cell(m, 7, buffgrid::kRowId), 0);
    EXPECT_EQ(Cell(m, 8, buffgrid::kRowId), 0);
    Loop(m, 3);
    EXPECT_EQ(Drained(d), 4);    // steps 2 and 4, the last before the fade
    EXPECT_EQ(Cell(m, 3, buffgrid::kRowId), 0);
    EXPECT_EQ(Cell(m, 5, buffgrid::kRowTime), 7);
    EXPECT_EQ(Cell(m, 5, buffgrid::kRowNextTick), 3);
    EXPECT_TRUE(Queue(0).empty());
}

TEST_F(BuffsLoopStepTest, APlayersWholeSecondsRedrawTheStripAndEndsAskOneRebuild)
{
    CObjectInstance* p = Player(1);
    Put(p, 0, {.id = 2007, .time = 61});
    Loop(p);
    EXPECT_EQ(Queue(1), std::vector<int>{kStrip});
    for (int i = 0; i < 59; ++i) {
        ClearQueue(1);
        Loop(p);
        ASSERT_TRUE(Queue(1).empty()) << i;
    }
    EXPECT_EQ(Global(G::statrecalc).At(1).AsReal().d, 0);    // 2007 asks no rebuild
    Loop(p);
    EXPECT_EQ(Queue(1), std::vector<int>{kStrip});
    EXPECT_EQ(Cell(p, 0, buffgrid::kRowId), 0);
    EXPECT_EQ(Global(G::statrecalc).At(1).AsReal().d, 0);

    // Two buffs of the rebuild set ending in one pass: one request; a
    // permanent one never redraws.
    ClearQueue(1);
    Put(p, 0, {.id = 90, .time = 1});
    Put(p, 4, {.id = 70, .time = 1});    // "Recharge" asks a rebuild too
    Put(p, 6, {.id = 90, .time = -99});
    Loop(p);
    EXPECT_EQ(Global(G::statrecalc).At(1).AsReal().d, 1);
    EXPECT_EQ(Cell(p, 0, buffgrid::kRowId), 0);
    EXPECT_EQ(Cell(p, 4, buffgrid::kRowId), 0);
    EXPECT_EQ(Queue(1), std::vector<int>{kStrip});
    EXPECT_EQ(Cell(p, 6, buffgrid::kRowId), 90);
}

TEST_F(BuffsLoopStepTest, AMonsterNeverQueuesOrRequestsAndTheDeadDoNotChange)
{
    CObjectInstance* m = Actor();
    Var(m, I::ID) = 1;
    Put(m, 0, {.id = 90, .time = 1});
    Put(m, 1, {.id = 2018, .time = 61, .period = 1});
    Loop(m);
    EXPECT_EQ(Cell(m, 0, buffgrid::kRowId), 0);
    EXPECT_EQ(Global(G::statrecalc).At(1).AsReal().d, 0);
    EXPECT_TRUE(Queue(1).empty());

    CObjectInstance* dead = Player(2);
    Put(dead, 0, {.id = 90, .time = 1, .period = 1});
    Var(dead, I::death) = 1;
    Loop(dead, 5);
    const double kept[] = {90, 0, 1, 0, 1, 1, 1};
    for (int row = 0; row < buffgrid::kRows; ++row) EXPECT_EQ(Cell(dead, 0, row), kept[row]) << row;
}

TEST_F(BuffsLoopStepTest, ATickHandsOverTheValueScaledToOneTick)
{
    CObjectInstance* m = Carrier();
    CObjectInstance* d = Drain(300);
    const double source = d->id;
    struct Case {
        double period, value, healing;
    };
    // The heal is the tick amount rounded up.
    const Case cases[] = {{60, 42, 42}, {30, 42, 21}, {1, 120, 2}, {1, 42, 1}, {15, -8, -2}};
    for (const Case& c : cases) {
        Var(d, I::healing) = 0;
        Put(m, 0, {.id = 2043, .source = source, .value = c.value, .period = c.period});
        Loop(m, static_cast<int>(c.period) - 1);
        EXPECT_EQ(Num(d, I::healing), 0) << c.period;
        Loop(m);
        EXPECT_EQ(Num(d, I::healing), c.healing) << c.period << " " << c.value;
    }
    // Ids are whole numbers: 2043.9 is Leeching Vines; 0.9, a huge id or a
    // non-number select nothing. 2007 has no effect.
    for (double id : {2043.9, 0.9, 1e12, std::nan(""), 2007.0}) {
        Var(d, I::hp) = 1000;
        Put(m, 0, {.id = id, .source = source, .value = 60, .period = 1});
        Loop(m);
        EXPECT_EQ(Drained(d), id == 2043.9 ? 1 : 0) << id;
    }
}
