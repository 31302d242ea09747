// The trails of burning pits and poison puddles that a buff's carrier
// leaves: what each hazard is handed when the tick drops it.
#include "game/BuffTickAuraFixture.h"

namespace B = qvx::B;
namespace G = qvx::G;
namespace I = qvx::I;

class BuffTickAuraTrailsTest : public BuffTickAuraTest {
protected:
    void Move(CObjectInstance* a, qvx::B::BuiltinVariable axis, double to) { SetBuiltin(a, axis, to); }
    double Alarm0(CObjectInstance* a) { return Builtin(a, B::alarm, 0).AsReal().d; }
};

TEST_F(BuffTickAuraTrailsTest, TheBlazeTrailDropsAPitOnlyOnATickWhenTheCarrierMoved)
{
    SetStat(0, 25, 7);
    CObjectInstance* carrier = Carrier();
    Put(carrier, 0, {.id = 117, .value = 1, .period = 6});
    Loop(carrier, 6);
    EXPECT_TRUE(All("obj_fire_pit").empty());

    // Along one axis only.
    Move(carrier, B::y, 210);
    Loop(carrier, 5);
    EXPECT_TRUE(All("obj_fire_pit").empty());
    Loop(carrier, 1);
    const std::vector<CObjectInstance*> pits = All("obj_fire_pit");
    ASSERT_EQ(pits.size(), 1u);
    CObjectInstance* pit = pits[0];
    EXPECT_EQ(Builtin(pit, B::x).AsReal().d, 200);
    EXPECT_EQ(Builtin(pit, B::y).AsReal().d, 210);

    const double output =
        CallScript("spellCalculateOutput", {263, Id(carrier), 1, -4, 1}, carrier).AsReal().d;
    const double duration = CallScript("skillGetDuration", {263, 1, 0}, carrier).AsReal().d;
    EXPECT_EQ(duration, 120);
    EXPECT_EQ(Num(pit, I::tar), qvx::ids::object::enemy);
    EXPECT_EQ(Num(pit, I::papi), Id(carrier));
    EXPECT_EQ(Num(pit, I::trig), 1);
    EXPECT_DOUBLE_EQ(Num(pit, I::dmg), duration / 60 * output);
    EXPECT_EQ(Num(pit, I::element), 1);
    EXPECT_EQ(Num(pit, I::procs_per_second), 4);
    EXPECT_EQ(Num(pit, I::crit), 7);
    EXPECT_EQ(Alarm0(pit), duration);
    EXPECT_EQ(Num(pit, I::range), 18);
    EXPECT_EQ(Num(pit, I::mypart), Global(G::p_burn_ground_small).AsReal().d);
}

TEST_F(BuffTickAuraTrailsTest, TheSludgeTrailDropsAPuddleWorthThreeTimesTheValueWhenMoving)
{
    SetStat(0, 25, 12);
    CObjectInstance* carrier = Carrier();
    Put(carrier, 0, {.id = 3034, .time = -99, .value = 8, .period = 30});
    Loop(carrier, 30);
    EXPECT_TRUE(All("obj_sludge").empty());

    Move(carrier, B::x, 190);
    Loop(carrier, 30);
    const std::vector<CObjectInstance*> puddles = All("obj_sludge");
    ASSERT_EQ(puddles.size(), 1u);
    CObjectInstance* puddle = puddles[0];
    EXPECT_EQ(Builtin(puddle, B::x).AsReal().d, 190);
    EXPECT_EQ(Num(puddle, I::tar), qvx::ids::object::enemy);
    EXPECT_EQ(Num(puddle, I::papi), Id(carrier));
    EXPECT_EQ(Num(puddle, I::dmg), 24);    // the raw value, not the tick's share
    EXPECT_EQ(Num(puddle, I::element), 4);
    EXPECT_EQ(Num(puddle, I::procs_per_second), 4);
    EXPECT_EQ(Num(puddle, I::crit), 12);
    EXPECT_EQ(Alarm0(puddle), 180);
    EXPECT_EQ(Num(puddle, I::range), 36);
    EXPECT_EQ(Num(puddle, I::trig), 0);
    EXPECT_EQ(Num(puddle, I::col), CallBuiltin("merge_colour", {3323308, 0, 0.2}).AsReal().d);
}

TEST_F(BuffTickAuraTrailsTest, PlagueLordDropsAPuddleOnEveryTickStandingOrWalking)
{
    CObjectInstance* carrier = Carrier();
    Put(carrier, 0, {.id = 82, .value = 0, .stacks = 3, .period = 30});
    Loop(carrier, 60);
    const std::vector<CObjectInstance*> puddles = All("obj_sludge");
    ASSERT_EQ(puddles.size(), 2u);
    const double output = CallScript("spellCalculateOutput", {633, Id(carrier), 1, -4, 4}, carrier).AsReal().d;
    for (CObjectInstance* puddle : puddles) {
        EXPECT_EQ(Builtin(puddle, B::x).AsReal().d, 200);
        EXPECT_DOUBLE_EQ(Num(puddle, I::dmg), output / 3);
        EXPECT_EQ(Num(puddle, I::papi), Id(carrier));
        EXPECT_EQ(Num(puddle, I::trig), 0);
        EXPECT_EQ(Alarm0(puddle), 180);
        EXPECT_EQ(Num(puddle, I::range), 36);
    }

    // A monster carrier's puddles are aimed at the friendly side.
    CObjectInstance* monster = Foe(400, 400);
    Put(monster, 0, {.id = 82, .period = 30});
    Loop(monster, 30);
    EXPECT_EQ(Num(All("obj_sludge").back(), I::tar), qvx::ids::object::friendly);
}
