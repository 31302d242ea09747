// What the buffs in an actor's grid add to its numbers: the plain bonuses,
// the skill-scaled and special effects, every column at once, and which
// buffs ask a player's rebuild when they end.
#include "game/BuffsFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

class BuffsCalcTest : public BuffsTest {
protected:
    void Calc(CObjectInstance* actor, int column) { CallScript("buffCalc", {column}, actor); }
    void Vars(CObjectInstance* actor, double value, std::initializer_list<I::InstanceSlot> slots)
    {
        for (I::InstanceSlot s : slots) Var(actor, s) = value;
    }
};

TEST_F(BuffsCalcTest, PlainBonusesScaleAsEachBuffSays)
{
    CObjectInstance* p = Player(1);
    Put(p, 0, {.id = 113, .value = 25});    // "Cleverness"
    Put(p, 1, {.id = 88, .value = 0.05});   // "Supercharged"
    Put(p, 2, {.id = 90, .value = 30});     // "Haste"
    Put(p, 3, {.id = 35, .value = 0.25});   // "Gotta Go Fast"
    Put(p, 4, {.id = 126, .value = 0.1});   // "Forbearance": the seven resistances
    Vars(p, 0, {I::moveSpeed});
    for (int c = 0; c < 5; ++c) Calc(p, c);
    EXPECT_NEAR(Stat(1, 38), 0.25, 1e-9);
    EXPECT_NEAR(Stat(1, 25), 5, 1e-9);
    EXPECT_NEAR(Num(p, I::moveSpeed), 0.6 + 0.5, 1e-9);
    for (int stat : {39, 50, 51, 52, 53, 54, 57}) EXPECT_NEAR(Stat(1, stat), 0.1, 1e-9) << stat;

    // On a monster: no stats, but its own numbers; players-only rows skip it.
    CObjectInstance* m = Actor();
    Vars(m, 1, {I::dmgpercentage});
    Vars(m, 0, {I::attackspeed, I::mf});
    Put(m, 0, {.id = 88, .value = 0.05});
    Put(m, 1, {.id = 94, .value = 0.3});    // "Power"
    Put(m, 2, {.id = 7, .value = 0.3});     // "Warcry": players only
    Put(m, 3, {.id = 91, .value = 20});     // "Frenzy"
    Put(m, 4, {.id = 37, .value = 9});      // "Feelin' Lucky": players only
    for (int c = 0; c < 5; ++c) Calc(m, c);
    EXPECT_NEAR(Num(m, I::dmgpercentage), 1.3, 1e-9);
    EXPECT_NEAR(Num(m, I::attackspeed), 0.2, 1e-9);
    EXPECT_EQ(Num(m, I::mf), 0);
    EXPECT_NEAR(Stat(1, 25), 5, 1e-9);    // the player's own, and no other
    for (int q : {0, 2, 3}) EXPECT_EQ(Stat(q, 25), 0) << q;

    // "Vitalic" keeps the health fraction.
    Vars(m, 100, {I::maxhp});
    Vars(m, 50, {I::hp});
    Put(m, 5, {.id = 36, .value = 0.2});
    Calc(m, 5);
    EXPECT_NEAR(Num(m, I::maxhp), 120, 1e-9);
    EXPECT_NEAR(Num(m, I::hp), 60, 1e-9);
}

TEST_F(BuffsCalcTest, EveryOccupiedColumnCountsOnceAndOthersAreSkipped)
{
    CObjectInstance* m = Actor();
    Vars(m, 2, {I::manareg});
    Vars(m, 0, {I::attackspeed});
    Put(m, 0, {.id = 70, .value = 0.5});    // "Recharge" twice multiplies twice
    Put(m, 7, {.id = 70, .source = 3, .value = 1});
    Put(m, 9, {.id = -91, .value = 50});    // negative ids and 0.4 are empty
    Put(m, 11, {.id = 0.4, .value = 50});
    Put(m, 12, {.id = 91.7, .value = 10});  // read as 91
    CallScript("buffCalcAll", {}, m);
    EXPECT_NEAR(Num(m, I::manareg), 6, 1e-9);
    EXPECT_NEAR(Num(m, I::attackspeed), 0.1, 1e-9);

    // "Bloodbath" reads the first column that holds it, in each column.
    CObjectInstance* b = Actor();
    Vars(b, 0, {I::attackspeed});
    Put(b, 0, {.id = 6, .value = 10});
    Put(b, 1, {.id = 6, .source = 1, .value = 30});
    CallScript("buffCalcAll", {}, b);
    EXPECT_NEAR(Num(b, I::attackspeed), 0.2, 1e-9);
}

TEST_F(BuffsCalcTest, TheRebuildSetAnswersForTruncatedIdsAndHoldsRecharge)
{
    int members = 0;
    for (int id = -2; id < 3100; ++id) members += CallScript("buffCallRecalc", {id}).AsReal().d == 1 ? 1 : 0;
    EXPECT_EQ(members, 143);    // 142 ids and "Recharge"
    struct Case {
        double id;
        double answer;
    };
    for (const Case& c : {Case{90.7, 1}, Case{53, 1}, Case{70, 1}, Case{2, 0}, Case{50, 0}, Case{2047, 1},
                          Case{2048, 0}, Case{1016.99, 1}, Case{229, 1}, Case{230, 0}})
        EXPECT_EQ(CallScript("buffCallRecalc", {c.id}).AsReal().d, c.answer) << c.id;
}

TEST_F(BuffsCalcTest, ChilledSlowsAndLowersAttackSpeedNoFurtherThanAFifth)
{
    struct Case {
        double speed, value, after;
    };
    for (const Case& c : {Case{0.6, 0.5, 0.2}, Case{0.15, 0.5, 0.15}, Case{1.0, 0.3, 0.7}}) {
        CObjectInstance* p = Player(2);
        Vars(p, c.speed, {I::attackspeed});
        Put(p, 0, {.id = 2001, .time = 90, .value = c.value});
        Calc(p, 0);
        EXPECT_NEAR(Num(p, I::attackspeed), c.after, 1e-9) << c.speed;
        EXPECT_NEAR(Num(p, I::slowAm), c.value, 1e-9);
        EXPECT_EQ(Num(p, I::slowTime), 90);
    }
    CObjectInstance* m = Actor();
    Vars(m, 0.6, {I::attackspeed});
    Put(m, 0, {.id = 2001, .time = 90, .value = 0.5});
    Calc(m, 0);
    EXPECT_NEAR(Num(m, I::attackspeed), 0.6, 1e-9);
    EXPECT_NEAR(Num(m, I::slowAm), 0.5, 1e-9);
}

TEST_F(BuffsCalcTest, ShieldsAreMadeOncePerActorAndBuff)
{
    CObjectInstance* m = Actor();
    Put(m, 0, {.id = 125});
    Put(m, 1, {.id = 125, .source = 2});
    Put(m, 2, {.id = 165});
    Put(m, 3, {.id = 10, .time = 77});
    Put(m, 4, {.id = 10, .source = 1, .time = 500});
    CallScript("buffCalcAll", {}, m);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::effect_barrier}).AsReal().d, 2);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::spell_barrier}).AsReal().d, 1);
    const Value barrier = CallBuiltin("instance_find", {qvx::ids::object::spell_barrier, 0});
    CObjectInstance* b = Instance(barrier);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Builtin(b, qvx::B::alarm, 0).AsReal().d, 77);
    EXPECT_EQ(Num(b, I::papi), m->id);
    for (int i = 0; i < 2; ++i) {
        CObjectInstance* s = Instance(CallBuiltin("instance_find", {qvx::ids::object::effect_barrier, i}));
        ASSERT_NE(s, nullptr);
        const double buff = Num(s, I::spellpapi);
        EXPECT_EQ(Num(s, I::light_color), buff == 125 ? 0x40FFB9 : 0x00FF00);
        EXPECT_EQ(Builtin(s, qvx::B::sprite_index).AsReal().d == qvx::ids::sprite::spr_rootveil, buff == 165);
    }
}

TEST_F(BuffsCalcTest, BadLuckKillsOnlyAPlayerWhoIsNotHardcore)
{
    CObjectInstance* m = Actor();
    Put(m, 2, {.id = 50, .time = 30, .value = 1});
    Calc(m, 2);
    for (int row : {0, 2, 3}) EXPECT_EQ(Cell(m, 2, row), 0) << row;
    EXPECT_EQ(Num(m, I::hp), 10);

    CObjectInstance* hardcore = Player(1);
    SetStat(1, 86, 1);
    Put(hardcore, 0, {.id = 50, .time = 30, .value = 1});
    Calc(hardcore, 0);
    EXPECT_EQ(Cell(hardcore, 0, 0), 0);
    EXPECT_EQ(Num(hardcore, I::hp), 10);
    EXPECT_EQ(Stat(1, 5), 0);

    CObjectInstance* p = Player(2);
    Put(p, 0, {.id = 50, .time = 30, .value = 1});
    Calc(p, 0);
    EXPECT_EQ(Num(p, I::hp), 0);
    EXPECT_EQ(Stat(2, 5), 1);
    EXPECT_EQ(std::string(Global(G::killer).At(2).Text()), "Hero2 was killed by bad luck :)");
    // The kill flags the bars, and so does the player's own death event.
    EXPECT_EQ(Calls("GUIflagBarUpdate"), (std::vector<std::string>{"GUIflagBarUpdate(2)", "GUIflagBarUpdate(2)"}));
    EXPECT_TRUE(Calls("killcountEnd").empty());    // another player lives on
}

TEST_F(BuffsCalcTest, InvisibilityShakesOffWhoeverTargetsTheActor)
{
    CObjectInstance* m = Actor();
    CObjectInstance* p = Player(3);
    CObjectInstance* other = Player(1);
    Global(G::playerTarget).SetAt(3, m->id);
    Global(G::playerTarget).SetAt(1, 12345);
    Var(m, I::targeted) = 1;
    Var(p, I::target) = m->id;
    Var(other, I::target) = 12345;
    Put(m, 0, {.id = 2, .time = 300});
    Calc(m, 0);
    EXPECT_NEAR(Builtin(m, qvx::B::image_alpha).AsReal().d, 0.11, 1e-6);
    EXPECT_EQ(Global(G::playerTarget).At(3).AsReal().d, -4);
    EXPECT_EQ(Num(p, I::target), -4);
    EXPECT_EQ(Num(m, I::targeted), 0);
    EXPECT_EQ(Global(G::playerTarget).At(1).AsReal().d, 12345);
    EXPECT_EQ(Num(other, I::target), 12345);

    // A hiding player loses the monsters that chase it.
    CObjectInstance* chaser = Actor();
    Var(chaser, I::target) = p->id;
    Var(chaser, I::chase) = 1;
    Put(p, 0, {.id = 2, .time = 300});
    Calc(p, 0);
    EXPECT_EQ(Num(chaser, I::target), -4);
    EXPECT_EQ(Num(chaser, I::chase), 0);
}
