// The closing section of the skill effects: the group triggers, the element
// passives and Enchanted Arms, none of them without the effects flag.
#include <string>

#include <algorithm>

#include "game/SkillsEffectsCastFixture.h"

namespace G = qvx::G;
namespace I = qvx::I;

class SkillsEffectsCloseTest : public SkillsEffectsCastTest {
protected:
    // A skill of `element` and `group` in the definition grid.
    void Define(double skill, double element, double group)
    {
        SkillRow(skill, 2, element);
        SkillRow(skill, 8, group);
    }
    // The closing section of a cast of `skill` by player 0; the skill
    // instance it ran for.
    CObjectInstance* Close(CObjectInstance* p, double skill, double flag = 1, double instanceElement = 0)
    {
        CObjectInstance* made = SkillOf(p, instanceElement);
        RunPass(Pass::Closing, made, p, flag, skill, 0, 1, 33);
        return made;
    }
    std::string Id(CObjectInstance* inst) { return std::to_string(inst->id); }
    bool HasBuff(CObjectInstance* p, double id) { return CallScript("hasBuff", {id}, p).IsTrue(); }
};

TEST_F(SkillsEffectsCloseTest, EnchantedArmsHoldsOneElementAndLendsItToPhysicalSkills)
{
    CObjectInstance* p = Hero(1);
    ASSERT_NE(p, nullptr);
    Define(25, 1, 12);
    Define(36, 5, 12);
    Define(14, 3, 10);
    Define(52, 0, 17);
    // No points: nothing changes.
    Close(p, 25);
    EXPECT_EQ(Num(Close(p, 52), I::element), 0);
    EXPECT_TRUE(Buffs(p).empty());

    Points(0, 238, 1);
    Close(p, 25, 0);
    EXPECT_TRUE(Buffs(p).empty()) << "flag 0: no closing";
    Close(p, 25);
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{{110, 0, 300, 1}}));
    EXPECT_EQ(Num(Close(p, 52), I::element), 1);
    Close(p, 36);
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{{111, 0, 300, 1}}));
    EXPECT_EQ(Num(Close(p, 52), I::element), 5);
    Close(p, 14);
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{{109, 0, 300, 1}}));
    EXPECT_EQ(Num(Close(p, 52), I::element), 3);
    // Holy is looked at first.
    PutBuff(p, 110);
    PutBuff(p, 111);
    EXPECT_EQ(Num(Close(p, 52), I::element), 5);
}

TEST_F(SkillsEffectsCloseTest, ChargedBladeAnswersLightningMagicOnly)
{
    CObjectInstance* p = Hero(1);
    ASSERT_NE(p, nullptr);
    Points(0, 256, 2);
    Define(12, 1, 12);
    Close(p, 12);
    EXPECT_TRUE(Buffs(p).empty());
    Define(12, 3, 12);
    Close(p, 12, 0);
    EXPECT_TRUE(Buffs(p).empty());
    Close(p, 12);
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{{112, 0, -99, Effect(256, 2)}}));
}

TEST_F(SkillsEffectsCloseTest, DragonAndShoutPowersCastAFreeSkill)
{
    CObjectInstance* p = Hero(2);
    ASSERT_NE(p, nullptr);
    Define(420, 0, 15);
    Define(400, 3, 16);
    const double before = Instances("spell_monster_meteor");
    Close(p, 420);
    Close(p, 400);
    EXPECT_EQ(Instances("spell_monster_meteor"), before + 2);    // the two skill instances
    Power(0, 1081, 1);
    Power(0, 1080, 1);
    EXPECT_FALSE(HasBuff(p, 5));
    EXPECT_FALSE(HasBuff(p, 7));
    // The free skills are cast with their effects: the dragon's Embershield
    // (buff 5) and the shout's war cry (buff 7, worth its effect) land on the
    // caster.
    SkillRow(76, 1, 2);
    SkillRow(77, 1, 2);
    Close(p, 420);
    EXPECT_TRUE(HasBuff(p, 5));
    EXPECT_FALSE(HasBuff(p, 7));
    Close(p, 400);
    EXPECT_TRUE(HasBuff(p, 7));
    EXPECT_EQ(CallScript("valueBuff", {7}, p).AsReal().d, Effect(77, 1));
}

TEST_F(SkillsEffectsCloseTest, DoubleDrawSendsAnArrowWithTheCastsRecord)
{
    CObjectInstance* p = Hero(3);
    ASSERT_NE(p, nullptr);
    Define(101, 2, 19);
    Points(0, 505, 1);
    const double chance = Proc(505, 1);
    ASSERT_GT(chance, 0);
    ASSERT_LT(chance, 100);
    g_SkillsEffectsRoll = chance;
    Close(p, 101);
    EXPECT_EQ(Instances("spell_doubledraw"), 0);
    g_SkillsEffectsRoll = chance - 1;
    CObjectInstance* made = SkillOf(p, 2);
    Put(made, qvx::B::direction, 45);
    Mark();
    RunPass(Pass::Closing, made, p, 1, 101, 0, 3, 33);
    CObjectInstance* arrow = Newest("spell_doubledraw");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(Num(arrow, I::papi), p->id);
    EXPECT_EQ(Num(arrow, I::tar), 4);
    EXPECT_EQ(Num(arrow, I::element), 2);
    EXPECT_EQ(Num(arrow, I::crit), 33);
    EXPECT_EQ(Num(arrow, qvx::B::direction), 45);
    EXPECT_EQ(Num(arrow, qvx::B::alarm, 0), 20);
    EXPECT_EQ(Num(arrow, qvx::B::x), X(p));
    EXPECT_EQ(Calls("passiveOverdrawTrigger"), std::vector<std::string>{"passiveOverdrawTrigger(0)"});
}

TEST_F(SkillsEffectsCloseTest, SharpSteelSetsThePhysicalSkillsBleed)
{
    CObjectInstance* p = Hero(1);
    ASSERT_NE(p, nullptr);
    CObjectInstance* made = SkillOf(p);
    Var(made, I::bleedstack) = 99999;
    Var(made, I::bleedproc) = 7;
    RunPass(Pass::Closing, made, p, 1, 9, 0, 1);
    EXPECT_EQ(Num(made, I::bleedstack), 1);
    EXPECT_EQ(Num(made, I::bleedproc), 7) << "no Sharp Steel, no bleed";

    Points(0, 237, 2);
    Points(0, 10, 1);
    PlayerStat(0, 64, 1.5);
    Power(0, 1321, 1);
    RunPass(Pass::Closing, made, p, 1, 9, 0, 1);
    EXPECT_EQ(Num(made, I::bleedproc), CallScript("skillGetProc", {10, 1}).AsReal().d +
                                           CallScript("skillGetProc", {237, 2}).AsReal().d);
    EXPECT_NEAR(Num(made, I::bleeddmg), Effect(237, 2) * 1.5, 1e-9);
    EXPECT_EQ(Num(made, I::bleeddur), Duration(237, 2));
    EXPECT_EQ(Num(made, I::bleedstack), 99999);
    // Sharpened Blade only for the skills it names.
    RunPass(Pass::Closing, made, p, 1, 52, 0, 1);
    EXPECT_EQ(Num(made, I::bleedproc), CallScript("skillGetProc", {10, 0}).AsReal().d +
                                           CallScript("skillGetProc", {237, 2}).AsReal().d);
}

TEST_F(SkillsEffectsCloseTest, FirePassivesFlareBlazeIgniteAndManoeuvres)
{
    CObjectInstance* p = Hero(1);
    ASSERT_NE(p, nullptr);
    Define(25, 1, 12);
    Points(0, 262, 2);
    Points(0, 263, 1);
    Points(0, 261, 1);
    Points(0, 81, 1);
    BaseCooldown(25, 600);
    CallScript("skillSetCooldown", {0, 5, 300});
    const double flare = Proc(262, 2);
    ASSERT_GT(flare, 0);
    g_SkillsEffectsRoll = flare - 1;
    Mark();
    Close(p, 25);
    const double time = Duration(262, 2);
    const std::vector<BuffColumn> buffs = Buffs(p);
    ASSERT_EQ(buffs.size(), 2u);
    EXPECT_EQ(buffs[0][0], 116);
    EXPECT_NEAR(buffs[0][3], Effect(262, 2) * 100, 1e-9);
    EXPECT_EQ(buffs[1], (BuffColumn{117, 0, time, 1}));
    const double full = CallScript("skillGetCooldown", {25, 0}).AsReal().d;
    EXPECT_EQ(Cooldown(0, 5), std::max(1.0, 300 - std::round(full * Effect(261, 1))));
    EXPECT_EQ(Cooldown(0, 25), std::ceil(full));
    EXPECT_EQ(Calls("passiveExplosiveManouversTrigger"),
              std::vector<std::string>{"passiveExplosiveManouversTrigger(0, " + Id(p) + ")"});
}

TEST_F(SkillsEffectsCloseTest, FrostLightningAndPoisonPassivesRollTheirChance)
{
    CObjectInstance* p = Hero(2);
    ASSERT_NE(p, nullptr);
    Define(85, 2, 17);
    Define(401, 3, 17);
    Define(116, 4, 20);
    Points(0, 475, 1);
    Points(0, 409, 1);
    Points(0, 410, 1);
    Points(0, 117, 1);
    g_SkillsEffectsRoll = 99;
    Mark();
    Close(p, 85);
    Close(p, 401);
    Close(p, 116);
    EXPECT_EQ(Count("passiveFrostWindsTrigger"), 0u);
    EXPECT_EQ(Count("passiveDragonSoulTrigger"), 0u);
    EXPECT_EQ(Count("passiveSporesTrigger"), 0u);
    EXPECT_EQ(Buffs(p), (std::vector<BuffColumn>{{115, 409, Duration(409, 1), Effect(409, 1)}}));

    g_SkillsEffectsRoll = 0;
    Mark();
    Close(p, 85);
    Close(p, 401);
    Close(p, 116);
    EXPECT_EQ(Calls("passiveFrostWindsTrigger"), std::vector<std::string>{"passiveFrostWindsTrigger(1, 0, " + Id(p) + ")"});
    EXPECT_EQ(Calls("passiveDragonSoulTrigger"), std::vector<std::string>{"passiveDragonSoulTrigger(0, " + Id(p) + ")"});
    EXPECT_EQ(Calls("passiveSporesTrigger"), std::vector<std::string>{"passiveSporesTrigger(0, " + Id(p) + ")"});
    Mark();
    Close(p, 116, 0);
    EXPECT_EQ(Count("passiveSporesTrigger"), 0u);
}

TEST_F(SkillsEffectsCloseTest, ThunderchargedReleasesTheOrbsAtItsLimit)
{
    CObjectInstance* p = Hero(2);
    ASSERT_NE(p, nullptr);
    Define(401, 3, 17);
    Power(0, 1308, 1);
    PutBuff(p, 136, 21, 0, 600);
    Close(p, 401);
    EXPECT_FALSE(CallScript("hasBuff", {136}, p).IsTrue());
}
