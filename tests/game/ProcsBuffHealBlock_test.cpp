// The on-heal procs (Hallowed bolts) and the on-block procs (Retaliation)
// of buffs, and the script that keeps the shield's name.
#include "game/ProcsBuffFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

class ProcsBuffHealTest : public ProcsBuffTest {
protected:
    CObjectInstance* Hero(int number, float x = 100, float y = 100)
    {
        CObjectInstance* hero = Player(number, x, y);
        Var(hero, I::dmg) = 40;
        Var(hero, I::maxhp) = 500;
        Var(hero, I::hp) = 500;
        return hero;
    }
    void Heal(CObjectInstance* actor, double amount) { CallScript("actorHeal", {actor->id, amount}, actor); }
};

TEST_F(ProcsBuffHealTest, EveryHealOfAHallowedPlayerSendsABoltEvenAtFullHealth)
{
    CObjectInstance* hero = Hero(0, 120, 130);
    SetTalent(0, 290, 2);
    SetStat(0, 25, 15);
    Heal(hero, 10);
    EXPECT_EQ(Count("spell_holywarrior_bolt"), 0);    // no Hallowed buff

    PutBuff(hero, 1068, 2);
    Heal(hero, 10);
    ASSERT_EQ(Count("spell_holywarrior_bolt"), 1);
    CObjectInstance* bolt = Newest("spell_holywarrior_bolt");
    EXPECT_EQ(X(bolt), 120);
    EXPECT_EQ(Y(bolt), 130);
    EXPECT_EQ(Num(bolt, I::tar), qvx::ids::object::enemy);
    EXPECT_EQ(Num(bolt, I::dmg), Number("spellCalculateOutput", {290, hero->id, 1, 2, 5}));
    EXPECT_GT(Num(bolt, I::dmg), 0);
    EXPECT_EQ(Num(bolt, I::crit), 15);
    EXPECT_EQ(Num(bolt, I::element), 5);
    EXPECT_EQ(Num(bolt, I::papi), hero->id);
    EXPECT_EQ(Num(bolt, I::range), Number("skillGetRange", {290, 2, 0}) * 18);
    EXPECT_EQ(Num(bolt, I::judge), 0);

    // A second column: two bolts a heal; the judgement power marks them.
    CallScript("playerGrantPower", {0, 1302, 1});
    PutBuff(hero, 1068, 2);
    Heal(hero, 10);
    EXPECT_EQ(Count("spell_holywarrior_bolt"), 3);
    EXPECT_EQ(Num(Newest("spell_holywarrior_bolt"), I::judge), 1);
}

TEST_F(ProcsBuffHealTest, TheBoltsRangeCountsTheHealedPlayersOwnReach)
{
    Hero(0, 300, 300);
    CObjectInstance* second = Hero(2);
    SetTalent(2, 290, 1);
    SetStat(2, 68, 1.5);    // more Reach than the others
    const double own = Number("skillGetRange", {290, 1, 2});
    ASSERT_NE(own, Number("skillGetRange", {290, 1, 0}));
    PutBuff(second, 1068, 1);
    RunAs(second, second, qvx_Script_buffOnHeal, {second->id, 5, 0});
    ASSERT_EQ(Count("spell_holywarrior_bolt"), 1);
    EXPECT_EQ(Num(Newest("spell_holywarrior_bolt"), I::range), own * 18);
}

TEST_F(ProcsBuffHealTest, AnActorStillSpawningGetsNoBoltAndAMonsterItsOwnCriticalChance)
{
    CObjectInstance* hero = Hero(0);
    PutBuff(hero, 1068, 1);
    Var(hero, I::spawned) = 0;
    RunAs(hero, hero, qvx_Script_buffOnHeal, {hero->id, 5, 0});
    EXPECT_EQ(Count("spell_holywarrior_bolt"), 0);

    CObjectInstance* imp = Sturdy(200, 200);
    Var(imp, I::critrate) = 9;
    Var(imp, I::dmg) = 30;
    PutBuff(imp, 1068, 1);
    RunAs(imp, imp, qvx_Script_buffOnHeal, {imp->id, 5, 0});
    ASSERT_EQ(Count("spell_holywarrior_bolt"), 1);
    CObjectInstance* bolt = Newest("spell_holywarrior_bolt");
    EXPECT_EQ(Num(bolt, I::crit), 9);
    EXPECT_EQ(Num(bolt, I::tar), Num(imp, I::foe));
    EXPECT_EQ(Num(bolt, I::dmg), Number("spellCalculateOutput", {290, imp->id, 0, 1, 5}));
    EXPECT_EQ(Num(bolt, I::judge), 0);
}

// ---- Blocks -----------------------------------------------------------------------------------

TEST_F(ProcsBuffHealTest, ABlockingPlayerWithRetaliationGainsTheRetaliationBuff)
{
    CObjectInstance* hero = Hero(1);
    PutBuff(hero, 1008, 3);
    CObjectInstance* foe = Sturdy(140, 100);
    RunAs(hero, hero, qvx_Script_buffOnBlock, {hero->id, foe->id, 20, foe->id, 0});
    ASSERT_TRUE(Has(hero, 98));
    EXPECT_EQ(ValueOf(hero, 98), Number("skillGetEffect", {236, 3, 1}));
    EXPECT_EQ(TimeOf(hero, 98), Number("skillGetDuration", {236, 3, 1}));
    EXPECT_GT(TimeOf(hero, 98), 0);

    // Through a real blocked hit: every hit is blocked, and refreshes it.
    Put(hero, 1, {.id = 98, .time = 1, .value = 0.01});
    SetStat(1, 65, 1);
    SetStat(1, 66, 0.5);
    Hit(hero, foe, 10);
    EXPECT_EQ(TimeOf(hero, 98), Number("skillGetDuration", {236, 3, 1}));
}

TEST_F(ProcsBuffHealTest, AMonsterThatBlocksNeverGainsRetaliation)
{
    CObjectInstance* imp = Sturdy();
    Var(imp, I::blockrate) = 1;
    Var(imp, I::blockdmg) = 0.5;
    PutBuff(imp, 1008, 3);
    CObjectInstance* hero = Hero(0, 140, 100);
    Hit(imp, hero, 10);
    EXPECT_FALSE(Has(imp, 98));
}

TEST_F(ProcsBuffHealTest, ShieldAddChangesNothing)
{
    CObjectInstance* hero = Hero(0);
    PutBuff(hero, 10, 20);
    const Value result = RunAs(hero, hero, qvx_Script_shieldAdd, {hero->id, 50, "x"});
    EXPECT_EQ(ValueOf(hero, 10), 20);
    EXPECT_EQ(Num(hero, I::hp), 500);
    EXPECT_TRUE(result.IsUndefined() || result.AsReal().d == 0);
}
