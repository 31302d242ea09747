// The cast control: which slot asks for a cast, the checks it passes, what
// the cast start pays and records, and the skill bar it reads.
#include "game/SkillsCastFixture.h"

namespace G = qvx::G;
namespace I = qvx::I;

TEST_F(SkillsCastTest, TheHighestPressedSlotCastsAndThePressOfALowerOneIsLost)
{
    CObjectInstance* p = Caster();
    ASSERT_NE(p, nullptr);
    Press({2, 4});
    Run("spellCast", p);
    EXPECT_EQ(Stat(p, I::myspell), 8);
    EXPECT_EQ(Stat(p, I::spellslot), 4);
    EXPECT_EQ(Global(G::skillQ).At(0).AsReal().d, -1);
    EXPECT_EQ(Stat(p, I::canaim), 0);
    EXPECT_EQ(Stat(p, I::attacking), 1);
}

TEST_F(SkillsCastTest, APressIsQueuedWithinThirtyStepsOfCooldownAndCastOnceReady)
{
    CObjectInstance* p = Caster();
    ASSERT_NE(p, nullptr);
    CallScript("skillSetCooldown", {0, 6, 29});
    Press({2});
    Run("spellCast", p);
    EXPECT_EQ(Global(G::skillQ).At(0).AsReal().d, 2);
    EXPECT_EQ(Stat(p, I::myspell), -4);
    Press({});
    for (int i = 0; i < 29; ++i) CallScript("playerCooldownsTick", {0});
    Run("spellCast", p);
    EXPECT_EQ(Stat(p, I::myspell), 6);
    EXPECT_EQ(Global(G::skillQ).At(0).AsReal().d, -1);

    // Thirty steps left: the press is dropped.
    CObjectInstance* q = Caster();
    Var(p, I::playercontrol) = 0;
    CallScript("playerRemoveAllCooldowns", {0});
    CallScript("skillSetCooldown", {0, 7, 30});
    Press({3});
    Run("spellCast", q);
    EXPECT_EQ(Global(G::skillQ).At(0).AsReal().d, -1);
    EXPECT_EQ(Stat(q, I::myspell), -4);
}

TEST_F(SkillsCastTest, WithoutTheManaTheClassAttackIsCastForNothingAndSkillZeroNever)
{
    CObjectInstance* p = Caster();
    ASSERT_NE(p, nullptr);
    Global(G::playerclass).SetAt(0, 3);
    Var(p, I::mana) = 5;
    CostAll(10);
    Global(G::skillQ).SetAt(0, 1);
    Run("spellCast", p);
    EXPECT_EQ(Stat(p, I::myspell), 202);
    EXPECT_EQ(Stat(p, I::mana), 5);
    EXPECT_GT(Cooldown(0, 202), 0);

    CObjectInstance* q = Caster();
    Var(p, I::playercontrol) = 0;
    Var(q, I::spell).SetAt(1, 0);
    Global(G::skillQ).SetAt(0, 1);
    Run("spellCast", q);
    EXPECT_EQ(Stat(q, I::myspell), -4);
    EXPECT_EQ(Global(G::skillQ).At(0).AsReal().d, -1);   // the press is spent
}

TEST_F(SkillsCastTest, TheStartPaysCoolsDownPlaysAtAttackSpeedAndEndsThreeBuffs)
{
    CObjectInstance* p = Caster();
    ASSERT_NE(p, nullptr);
    Var(p, I::spell).SetAt(1, 50);
    BaseCooldown(50, 60);
    CostAll(12);
    for (double buff : {137.0, 2.0, 3031.0, 35.0}) PutBuff(p, buff);
    Global(G::skillQ).SetAt(0, 1);
    Run("spellCast", p);
    EXPECT_EQ(Stat(p, I::myspell), 50);
    EXPECT_DOUBLE_EQ(Num(p, qvx::B::image_speed), 0.5);   // doubled from 0.25
    EXPECT_EQ(Stat(p, I::mana), 88);
    EXPECT_EQ(Cooldown(0, 50), 60);
    EXPECT_EQ(Global(G::cooldownEffect).At(0, 0).AsReal().d, 0);
    for (double buff : {137.0, 2.0, 3031.0}) EXPECT_EQ(CallScript("hasBuff", {buff}, p).AsReal().d, 0) << buff;
    EXPECT_EQ(CallScript("hasBuff", {35}, p).AsReal().d, 1);
    // Cast frame 3 at half a frame a step.
    EXPECT_EQ(Num(p, qvx::B::alarm, 4), 6);

    // 59 steps of cooldown keep the HUD flag.
    CObjectInstance* q = Caster();
    Var(p, I::playercontrol) = 0;
    BaseCooldown(6, 59);
    Global(G::cooldownEffect).SetAt(0, 0, 1);
    Global(G::skillQ).SetAt(0, 2);
    Run("spellCast", q);
    EXPECT_EQ(Cooldown(0, 6), 59);
    EXPECT_EQ(Global(G::cooldownEffect).At(0, 0).AsReal().d, 1);
}

TEST_F(SkillsCastTest, AMovementSkillStretchesItsAnimationOverItsRange)
{
    CObjectInstance* p = Caster();
    ASSERT_NE(p, nullptr);
    Var(p, I::spell).SetAt(1, 100);
    Var(p, I::attackspeed) = 3;
    PlayerStat(0, 68, 0.625);    // the reach stat: the base 8 becomes a range of 5
    Global(G::skillQ).SetAt(0, 1);
    Run("spellCast", p);
    EXPECT_NEAR(Num(p, qvx::B::image_speed), 10.0 / 90 * 5, 1e-6);
    EXPECT_EQ(Num(p, qvx::B::alarm, 4), 5);   // frame 3 at 5/9 of a frame a step
}

TEST_F(SkillsCastTest, AStoppedAnimationCastsAfterOneStep)
{
    struct Case {
        double skill, attackspeed, speed;
    };
    for (const Case& c : {Case{5, 0, 0}, Case{5, -1, -0.25}, Case{100, 1, 0.25}}) {
        CObjectInstance* p = Caster();
        ASSERT_NE(p, nullptr);
        Var(p, I::spell).SetAt(1, c.skill);
        Var(p, I::attackspeed) = c.attackspeed;
        Global(G::skillQ).SetAt(0, 1);
        Run("spellCast", p);
        EXPECT_EQ(Stat(p, I::myspell), c.skill);
        EXPECT_DOUBLE_EQ(Num(p, qvx::B::image_speed), c.speed) << c.skill << " " << c.attackspeed;
        EXPECT_EQ(Num(p, qvx::B::alarm, 4), 1) << c.skill << " " << c.attackspeed;
        Var(p, I::playercontrol) = 0;
        CallScript("playerRemoveAllCooldowns", {0});
    }
}

TEST_F(SkillsCastTest, ASkillWithoutObjectOrABusyPlayerStartsNothing)
{
    CObjectInstance* p = Caster();
    ASSERT_NE(p, nullptr);
    CostAll(12);
    SkillRowAll(10, 0);
    Global(G::skillQ).SetAt(0, 1);
    Run("spellCast", p);
    EXPECT_EQ(Stat(p, I::myspell), -4);
    EXPECT_EQ(Stat(p, I::mana), 100);
    EXPECT_EQ(Cooldown(0, 5), 0);

    SkillRowAll(10, qvx::ids::object::spell_monster_meteor);
    Var(p, I::animstate) = 2;
    Press({3});
    Run("spellCast", p);
    EXPECT_EQ(Global(G::skillQ).At(0).AsReal().d, 3);   // queued until the player is free
    EXPECT_EQ(Stat(p, I::myspell), -4);
}

TEST_F(SkillsCastTest, BindingAnUltimateTakesEveryOtherUltimateOffTheBar)
{
    // 378, 379 and 404 are ultimates; 5 to 9 are not.
    CallScript("skillIndexAll");
    CObjectInstance* p = Caster();
    ASSERT_NE(p, nullptr);
    Var(p, I::spell).SetAt(3, 378);
    EXPECT_EQ(CallScript("skillBind", {379, 5, 0}).AsReal().d, 1);
    const double once[] = {200, 5, 6, -4, 8, 379};
    for (int s = 0; s < 6; ++s) EXPECT_EQ(Var(p, I::spell).At(s).AsReal().d, once[s]) << s;
    // Another skill leaves the ultimate in place; the next ultimate moves it.
    CallScript("skillBind", {7, 3, 0});
    EXPECT_EQ(Var(p, I::spell).At(5).AsReal().d, 379);
    CallScript("skillBind", {404, 1, 0});
    const double twice[] = {200, 404, 6, 7, 8, -4};
    for (int s = 0; s < 6; ++s) EXPECT_EQ(Var(p, I::spell).At(s).AsReal().d, twice[s]) << s;
}

TEST_F(SkillsCastTest, TheBarMovesSkillsAndFallsBackToTheClassAttack)
{
    CObjectInstance* p = Caster();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(CallScript("skillBind", {7, 1, 0}).AsReal().d, 1);
    const double moved[] = {200, 7, 6, -4, 8, 9};
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(Var(p, I::spell).At(s).AsReal().d, moved[s]) << s;
        EXPECT_EQ(Global(G::playerspells).At(0, s).AsReal().d, moved[s]) << s;
    }
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Global(G::statrecalc).At(k).AsReal().d, 1) << k;
    CallScript("skillBind", {9, 0, 0});
    EXPECT_EQ(Var(p, I::spell).At(0).AsReal().d, 9);
    EXPECT_EQ(CallScript("skillUnBind", {9, 0}).AsReal().d, 1);
    EXPECT_EQ(Var(p, I::spell).At(0).AsReal().d, 200);
    EXPECT_EQ(Var(p, I::spell).At(5).AsReal().d, -4);
    EXPECT_EQ(CallScript("skillBind", {-4, 2, 0}).AsReal().d, 0);
    EXPECT_EQ(CallScript("skillUnBind", {6, 3}).AsReal().d, 0);   // player 3 is not in the game

    for (int cls = 0; cls <= 5; ++cls) {
        Global(G::playerclass).SetAt(2, cls);
        EXPECT_EQ(CallScript("skillGetDefault", {2}).AsReal().d, cls >= 1 && cls <= 4 ? 199 + cls : 0) << cls;
    }
    const double codes[][2] = {{5, 32}, {0, 6}, {-1, 6}, {6, 6}, {2.7, 8}, {1, 7}};
    for (const auto& c : codes) EXPECT_EQ(CallScript("skillslotGetButtonCode", {c[0]}).AsReal().d, c[1]) << c[0];
}
