// The Pods: Poison damage on the carrier raised by Symbiosis, the spore
// burst onto the carrier's allies, the Bloom heal of the Warden's side and
// the Gift of Gaia pickup.
#include <cmath>

#include "game/BuffTickDotFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

class BuffTickDotPodTest : public BuffTickDotTest {
protected:
    // Pods of player 0 on a monster at (100, 100): `perSecond` at four
    // ticks a second.
    CObjectInstance* Carrier(double perSecond)
    {
        CObjectInstance* m = Sturdy(100, 100);
        Put(m, 0, {.id = 2038, .source = 0, .time = 6000, .value = perSecond, .period = 15});
        return m;
    }
    void Tag(CObjectInstance* m, int column, double id, double level)
    {
        Put(m, column, {.id = id, .time = 6000, .value = level});
    }
    CObjectInstance* Hero(int number, float x, double hpShare, double manaShare)
    {
        CObjectInstance* p = Player(number, x, 400);
        Var(p, I::maxhp) = 100;
        Var(p, I::hp) = 100 * hpShare;
        Var(p, I::maxmana) = 100;
        Var(p, I::mana) = 100 * manaShare;
        return p;
    }
    size_t Bursts() { return RecordedWith("part_particles_create(" + Whole(Global(G::ps_spell)) + ", 100, 100, " + Whole(Global(G::p_spore)) + ", 25)"); }
    double Drops() { return Instances(qvx::ids::object::o_healthdrop) + Instances(qvx::ids::object::o_manadrop); }
};

// Every roll succeeds (each draw 0). A fertilized carrier of level 2 takes
// 1.2 times the tick amount; the burst deals the same to every other actor
// of its side in sight closer than 72 pixels (a monster carrier's radius);
// Bloom gives the same factor of the share back to the carrier's foes.
TEST_F(BuffTickDotPodTest, SymbiosisRaisesTheTickTheBurstAndTheBloom)
{
    Record({"part_particles_create", "irandom"});
    CObjectInstance* m = Carrier(4000);    // 1000 a tick
    Tag(m, 1, 2042, 2);
    Tag(m, 2, 2017, 5);
    CObjectInstance* inside = Sturdy(171.9f, 100);
    CObjectInstance* edge = Sturdy(172, 100);
    CObjectInstance* hidden = Sturdy(40, 100);
    CallBuiltin("ds_grid_set", {Global(G::DUNGEON), 2, 3, 10});    // a wall between it and the carrier
    CObjectInstance* pet = Actor("friendly", 500, 500);
    Var(pet, I::maxhp) = 1e6;
    Var(pet, I::hp) = 1;
    CObjectInstance* low = Hero(0, 300, 0.4, 0.8);
    CObjectInstance* drained = Hero(1, 340, 0.8, 0.4);
    CObjectInstance* even = Hero(2, 380, 0.5, 0.5);
    Power(2, 1065, 20);
    Loop(m, 15);

    const double factor = 1 + CallScript("skillGetEffect", {530, 2, -1}).AsReal().d;
    EXPECT_NEAR(factor, 1.2, 1e-12);
    for (CObjectInstance* hit : {m, inside}) {    // the carrier once only
        EXPECT_GE(Lost(hit), std::floor(0.85 * 1200)) << (hit == m ? "carrier" : "ally");
        EXPECT_LE(Lost(hit), std::ceil(1.15 * 1200)) << (hit == m ? "carrier" : "ally");
    }
    EXPECT_EQ(Lost(edge), 0);
    EXPECT_EQ(Lost(hidden), 0);
    EXPECT_EQ(Bursts(), 1u);

    const double share = CallScript("skillGetEffect", {119, 5, -1}).AsReal().d;
    const double heal = share * 1000 * factor;
    EXPECT_EQ(Num(pet, I::hp), 1 + std::ceil(heal));
    EXPECT_EQ(Num(low, I::hp), std::min(100.0, 40 + std::ceil(heal)));
    EXPECT_EQ(Num(low, I::mana), 80);
    EXPECT_EQ(Num(drained, I::hp), 80);
    EXPECT_NEAR(Num(drained, I::mana), std::min(100.0, 40 + heal), 1e-9);
    EXPECT_EQ(Num(even, I::hp), 50);
    EXPECT_NEAR(Num(even, I::mana), std::min(100.0, 50 + heal), 1e-9);
    // "Forest Embrace" for the one player with the power.
    EXPECT_EQ(CallScript("hasBuff", {220}, even).AsReal().d, 1);
    EXPECT_NEAR(CallScript("valueBuff", {220}, even).AsReal().d, 0.2, 1e-12);
    EXPECT_EQ(CallScript("hasBuff", {220}, low).AsReal().d, 0);
    EXPECT_EQ(Drops(), 0);    // no Gift of Gaia tag

    // Unfertilized: the plain tick amount.
    CObjectInstance* plain = Carrier(4000);
    Destroy(m);
    const double before = Lost(inside);
    Loop(plain, 15);
    EXPECT_GE(Lost(plain), 850);
    EXPECT_LE(Lost(plain), 1150);
    EXPECT_GE(Lost(inside) - before, 850);
    EXPECT_LE(Lost(inside) - before, 1150);
}

// The burst chance is 5 % plus the source player's power 1361, whatever
// the level of the Pods.
TEST_F(BuffTickDotPodTest, TheBurstChanceIsFivePercentPlusTheSourcesPower)
{
    Record({"part_particles_create"});
    CallBuiltin("random_set_seed", {11});
    CObjectInstance* m = Carrier(2);    // half a point a tick: no damage
    SetCell(m, 0, buffgrid::kRowTime, buffgrid::kPermanent);
    Loop(m, 15 * 1000);
    EXPECT_GE(Bursts(), 26u);
    EXPECT_LE(Bursts(), 79u);

    Power(0, 1361, 95);
    const size_t before = Bursts();
    Loop(m, 15 * 20);
    EXPECT_EQ(Bursts() - before, 20u);
}

// The pickup needs the Bloom tag and a Bloom in the same tick; then the
// kind is drawn, then the downward and then the rightward offset of 0 to 8.
TEST_F(BuffTickDotPodTest, GiftOfGaiaDropsOnlyAfterABloom)
{
    Record({"part_particles_create"});
    Power(0, 1361, 100);    // the burst is sure and hits nobody
    CObjectInstance* m = Carrier(2);
    Tag(m, 1, 2023, 40);    // a sure Gift chance of 120
    Loop(m, 15 * 10);
    EXPECT_EQ(Drops(), 0);    // no Bloom tag
    Tag(m, 2, 2017, -2);      // a Bloom chance of 0
    Loop(m, 15 * 10);
    EXPECT_EQ(Drops(), 0);

    // A seed whose two offsets differ.
    int seed = 1;
    double kind = 0, down = 0, right = 0;
    for (;; ++seed) {
        CallBuiltin("random_set_seed", {seed});
        for (int roll = 0; roll < 3; ++roll) CallBuiltin("irandom", {99});    // burst, Bloom, Gift
        kind = CallBuiltin("irandom", {1}).AsReal().d;
        down = CallBuiltin("irandom", {8}).AsReal().d;
        right = CallBuiltin("irandom", {8}).AsReal().d;
        if (down != right) break;
    }
    Tag(m, 2, 2017, 40);    // a sure Bloom
    Loop(m, 14);
    CallBuiltin("random_set_seed", {seed});
    Loop(m);
    ASSERT_EQ(Drops(), 1);
    CObjectInstance* drop = Newest(kind == 1 ? qvx::ids::object::o_manadrop : qvx::ids::object::o_healthdrop);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(Builtin(drop, qvx::B::x).AsReal().d, 100 + right);
    EXPECT_EQ(Builtin(drop, qvx::B::y).AsReal().d, 100 + down);
}
