// The debuff ticks that drop skill objects: the poison clouds of
// "Rumbling Stomach" and the stars of "Star Struck".
#include "game/BuffTickDotFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

class BuffTickDotDropsTest : public BuffTickDotTest {
protected:
    double Clouds() { return Instances(qvx::ids::object::obj_poison_cloud); }
    double Stars() { return Instances(qvx::ids::object::o_starfall); }
};

// A cloud (every draw 0 here) at the carrier with its damage, its id and
// its foes, gone after 300 steps; no critical chance is written on it. None
// falls while 30 clouds exist, whoever dropped them.
TEST_F(BuffTickDotDropsTest, RumblingStomachDropsArmedCloudsUpToThirty)
{
    Record({"irandom", "irandom_range"});
    CObjectInstance* hero = Player(0, 200, 150);
    SetStat(0, 25, 33);
    Var(hero, I::dmg) = 50;
    Put(hero, 0, {.id = 33, .time = 3600, .value = 1, .period = 90});
    Loop(hero, 90);
    ASSERT_EQ(Clouds(), 1);
    CObjectInstance* cloud = Newest(qvx::ids::object::obj_poison_cloud);
    EXPECT_EQ(Builtin(cloud, qvx::B::x).AsReal().d, 200);
    EXPECT_EQ(Builtin(cloud, qvx::B::y).AsReal().d, 150);
    EXPECT_EQ(Num(cloud, I::dmg), 50);
    EXPECT_EQ(Num(cloud, I::papi), hero->id);
    EXPECT_EQ(Num(cloud, I::tar), 4);
    EXPECT_EQ(Builtin(cloud, qvx::B::alarm, 0).AsReal().d, 300);
    EXPECT_NE(Var(cloud, I::critrate).Get().AsReal().d, 33);

    for (int i = 0; i < 28; ++i) Make("obj_poison_cloud", 600, 600);
    Loop(hero, 90);
    EXPECT_EQ(Clouds(), 30);
    Loop(hero, 90 * 3);
    EXPECT_EQ(Clouds(), 30);
}

// One tick in three drops a cloud.
TEST_F(BuffTickDotDropsTest, RumblingStomachDropsOnATickInThree)
{
    CallBuiltin("random_set_seed", {5});
    CObjectInstance* m = Sturdy(300, 300);
    Put(m, 0, {.id = 33, .time = -99, .value = 0, .period = 1});
    Loop(m, 45);
    EXPECT_GE(Clouds(), 5);
    EXPECT_LE(Clouds(), 27);
    // Every cloud lies within 10 pixels of the carrier on each axis.
    for (int i = 0; i < Clouds(); ++i) {
        CObjectInstance* c = Instance(CallBuiltin("instance_find", {qvx::ids::object::obj_poison_cloud, i}));
        EXPECT_LE(std::abs(Builtin(c, qvx::B::x).AsReal().d - 300), 10);
        EXPECT_LE(std::abs(Builtin(c, qvx::B::y).AsReal().d - 300), 10);
    }
}

// A player's star: its Star Struck damage and reach at the buff's level, its
// foes, its critical chance and its Concussion stun; the star falls where the
// carrier stands at the tick.
TEST_F(BuffTickDotDropsTest, AStarFallsForAPlayerSourceWithItsNumbers)
{
    CObjectInstance* hero = Player(0, 400, 400);
    SetStat(0, 25, 12);
    Points(0, 265, 2);
    CObjectInstance* m = Sturdy(120, 140);
    Put(m, 0, {.id = 2030, .source = static_cast<double>(hero->id), .time = 300, .value = 3, .period = 30});
    Loop(m, 29);
    EXPECT_EQ(Stars(), 0);
    Loop(m);
    ASSERT_EQ(Stars(), 1);
    CObjectInstance* star = Newest(qvx::ids::object::o_starfall);
    EXPECT_EQ(Builtin(star, qvx::B::x).AsReal().d, 120);
    EXPECT_EQ(Builtin(star, qvx::B::y).AsReal().d, 140);
    EXPECT_EQ(Num(star, I::dmg), CallScript("spellCalculateOutput", {327, hero->id, 1, 3, 1}).AsReal().d);
    EXPECT_EQ(Num(star, I::range), CallScript("skillGetRange", {327, 3, 0, 1}).AsReal().d * 18);
    EXPECT_EQ(Num(star, I::tar), 4);
    EXPECT_EQ(Num(star, I::papi), hero->id);
    EXPECT_EQ(Num(star, I::target), 4);    // the carrier's side, as made
    EXPECT_EQ(Num(star, I::crit), 12);
    EXPECT_EQ(Num(star, I::stunchance), CallScript("skillGetProc", {265, 2}).AsReal().d);
    EXPECT_EQ(Num(star, I::stundur), CallScript("skillGetDuration", {265, 2, 0}).AsReal().d);
    EXPECT_GT(Num(star, I::stundur), 0);

    // The carrier moved: the next star falls where it stands now.
    SetBuiltin(m, qvx::B::x, Value(150));
    Loop(m, 30);
    ASSERT_EQ(Stars(), 2);
    EXPECT_EQ(Builtin(Newest(qvx::ids::object::o_starfall), qvx::B::x).AsReal().d, 150);
}

// A monster's star reaches 36 pixels and keeps the monster's critical rate
// and no stun; a source that is gone drops no star at all.
TEST_F(BuffTickDotDropsTest, AMonsterStarIsPlainAndAGoneSourceDropsNone)
{
    CObjectInstance* caster = Sturdy(400, 400);
    Var(caster, I::critrate) = 7;
    CObjectInstance* hero = Player(0, 120, 140);
    Put(hero, 0, {.id = 2030, .source = static_cast<double>(caster->id), .time = 300, .value = 5, .period = 30});
    Loop(hero, 30);
    ASSERT_EQ(Stars(), 1);
    CObjectInstance* star = Newest(qvx::ids::object::o_starfall);
    EXPECT_EQ(Num(star, I::range), 36);
    EXPECT_EQ(Num(star, I::crit), 7);
    EXPECT_EQ(Num(star, I::tar), 5);
    EXPECT_EQ(Num(star, I::papi), caster->id);
    EXPECT_EQ(Num(star, I::stunchance), 0);
    EXPECT_EQ(Num(star, I::stundur), 0);

    Destroy(caster);
    Loop(hero, 60);
    EXPECT_EQ(Stars(), 1);
}
