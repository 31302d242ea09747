// The frame of the skill effects: the choice by class and skill id with the
// Warden and Warlock pre-steps, and the shared buff step that comes first.
#include <string>
#include <vector>

#include "game/SkillsEffectsSetUpFixture.h"

namespace I = qvx::I;

namespace {

// What one cast left: the riders of four families, the second-cast alarm and
// the Overdraw calls.
struct SkillsEffectsFrameOutcome {
    double bleedstack, disorient, perforation, brittlebones, alarm;
    size_t overdraws;
};

} // namespace

class SkillsEffectsFrameTest : public SkillsEffectsSetUpTest {
protected:
    SkillsEffectsFrameOutcome Outcome(double cls, double id, double flag = 1)
    {
        Class(cls);
        CObjectInstance* skill = Create("spell_monster_meteor", 200, 160);
        EXPECT_NE(skill, nullptr);
        if (skill == nullptr) return {};
        for (I::InstanceSlot slot : {I::bleedstack, I::disorient, I::perforation, I::brittlebones})
            Var(skill, slot) = -7;
        Mark();
        Effects(skill, id, flag);
        return {Stat(skill, I::bleedstack), Stat(skill, I::disorient), Stat(skill, I::perforation),
                Stat(skill, I::brittlebones), Alarm(skill, 1), Count("passiveOverdrawTrigger(")};
    }
    // Every stand-in call since the mark, oldest first, but the mastery
    // test the skill type readers make.
    std::vector<std::string> All() const
    {
        std::vector<std::string> out;
        for (const std::string& call : Calls(""))
            if (call.rfind("skillIsMastery(", 0) != 0) out.push_back(call);
        return out;
    }
};

TEST_F(SkillsEffectsFrameTest, TheClassChoosesFirstThenTheTruncatedSkillId)
{
    // Quickdraw sure to proc, Disorient, Brittle Bones and the ritual learned.
    Points(0, 488, 13);
    Points(0, 496, 1);
    Points(0, 657, 2);
    Points(0, 662, 1);
    PutBuff(caster, 200);
    struct Row {
        double cls, id;
        SkillsEffectsFrameOutcome want;
    };
    const Row rows[] = {
        {1, 5.7, {1, -7, -7, -7, -1, 0}},     // Shield Throw
        {1, 107, {-7, -7, -7, -7, -1, 0}},    // a Warden skill under a Templar
        {3, 107, {-7, 1, -7, -7, -1, 0}},
        {3, 99, {-7, -7, -7, -7, -1, 1}},     // Overdraw only
        {3, 202, {-7, -7, -7, -7, -1, 1}},
        {3, 486, {-7, -7, -7, -7, 15, 1}},    // Overdraw, then Quickdraw
        {3, 487, {-7, -7, -7, -7, 15, 0}},    // Quickdraw only
        {3, 495, {-7, 1, -7, -7, -1, 1}},     // Overdraw, then Disorient
        {4, 649, {-7, -7, 1, -7, -1, 0}},     // the ritual only
        {4, 654, {-7, -7, 1, 2, -1, 0}},      // the ritual, then Brittle Bones
        {4, 160, {-7, -7, -7, 2, -1, 0}},
        {0, 5, {-7, -7, -7, -7, -1, 0}},      // no class
        {5, 5, {-7, -7, -7, -7, -1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.cls) + " " + std::to_string(row.id));
        const SkillsEffectsFrameOutcome got = Outcome(row.cls, row.id);
        EXPECT_EQ(got.bleedstack, row.want.bleedstack);
        EXPECT_EQ(got.disorient, row.want.disorient);
        EXPECT_EQ(got.perforation, row.want.perforation);
        EXPECT_EQ(got.brittlebones, row.want.brittlebones);
        EXPECT_EQ(got.alarm, row.want.alarm);
        EXPECT_EQ(got.overdraws, row.want.overdraws);
    }
    // Without the effects flag only Overdraw (and the cases that ignore the
    // flag) still run.
    const SkillsEffectsFrameOutcome quiet = Outcome(3, 486, 0);
    EXPECT_EQ(quiet.overdraws, 1u);
    EXPECT_EQ(quiet.alarm, -1);
    EXPECT_EQ(Outcome(4, 654, 0).perforation, -7);
}

TEST_F(SkillsEffectsFrameTest, BuffAuraAndCompanionSkillsGoToTheirLogicFirst)
{
    Class(1);
    CObjectInstance* second = Caster(1, 300, 300);
    ASSERT_NE(second, nullptr);
    const std::string applied = "skillApplyBuff(5, 0)";

    SkillRow(5, 1, 3);    // an aura: every player, at the caster's level
    CObjectInstance* skill = Create("spell_monster_meteor", 200, 160);
    Mark();
    Effects(skill, 5);
    EXPECT_EQ(Calls("skillApplyBuff"), (std::vector<std::string>{applied, applied}));
    EXPECT_EQ(Stat(skill, I::bleedstack), 1);    // its case still runs

    for (double type : {2.0, 18.0, 25.0}) {    // buff kinds: the caster alone
        SkillRow(5, 1, type);
        Mark();
        Cast(5);
        EXPECT_EQ(Calls("skillApplyBuff"), std::vector<std::string>{applied}) << type;
    }
    SkillRow(5, 1, 4);    // a companion skill
    Mark();
    Cast(5);
    EXPECT_EQ(Calls("skillCompanionUse"), std::vector<std::string>{"skillCompanionUse(5, 0)"});
    EXPECT_TRUE(Calls("skillApplyBuff").empty());

    SkillRow(5, 1, 0);    // an active skill: none of it
    Mark();
    Cast(5);
    EXPECT_TRUE(Calls("skillApplyBuff").empty());
    EXPECT_TRUE(Calls("skillCompanionUse").empty());
}

TEST_F(SkillsEffectsFrameTest, TheBuffStepRunsBeforeTheSetUpWhateverTheFlag)
{
    Class(3);
    SkillRow(99, 1, 2);
    for (double flag : {1.0, 0.0}) {
        CObjectInstance* skill = Create("spell_monster_meteor", 200, 160);
        ASSERT_NE(skill, nullptr);
        Mark();
        Effects(skill, 99.4, flag);
        const std::vector<std::string> all = All();
        ASSERT_GE(all.size(), 2u) << flag;
        EXPECT_EQ(all[0], "skillApplyBuff(99.40, 0)") << flag;
        EXPECT_EQ(all[1], "passiveOverdrawTrigger(0)") << flag;
    }
    // A skill id of another class: no case, yet the buff step runs.
    Class(1);
    Mark();
    Cast(99);
    EXPECT_EQ(Count("skillApplyBuff(99, 0)"), 1u);
    EXPECT_EQ(Count("passiveOverdrawTrigger("), 0u);
}
