// The frame of the skill effects: the choice by class and skill id with the
// Warden and Warlock pre-steps, and the shared buff step that comes first.
#include <string>
#include <utility>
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
    // Three sound lists, so that a sound queued twice lands in two of them.
    void SetUp() override
    {
        SkillsEffectsSetUpTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || caller == nullptr) return;
        Global(qvx::G::sndQlen) = 3;
        for (int i = 1; i < 3; ++i) Global(qvx::G::soundqueue).SetAt(i, CallBuiltin("ds_list_create"));
    }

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

    // Every sound queued since the last look, list by list, the lists
    // emptied; and how many of them were the aura sound.
    std::vector<std::pair<int, int>> Queued()
    {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < 3; ++i) {
            const qvx::Value list = Global(qvx::G::soundqueue).At(i);
            const double size = CallBuiltin("ds_list_size", {list}).AsReal().d;
            for (int k = 0; k + 1 < size; k += 2)
                out.emplace_back(int(CallBuiltin("ds_list_find_value", {list, k}).AsReal().d),
                                 int(CallBuiltin("ds_list_find_value", {list, k + 1}).AsReal().d));
            CallBuiltin("ds_list_clear", {list});
        }
        return out;
    }
    size_t Auras()
    {
        size_t n = 0;
        for (const auto& sound : Queued()) n += sound.first == qvx::ids::sound::snd_aura;
        return n;
    }
    // The buff queries asked on a player, and every buff of both players
    // taken away.
    bool HasBuff(CObjectInstance* p, double id) { return CallScript("hasBuff", {id}, p).IsTrue(); }
    double BuffValue(CObjectInstance* p, double id) { return CallScript("valueBuff", {id}, p).AsReal().d; }
    void Unbuff(std::initializer_list<CObjectInstance*> players)
    {
        for (CObjectInstance* p : players) CallBuiltin("ds_grid_clear", {Var(p, I::buff).Get(), 0});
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
    // Skill 120 buffs with 78, worth the level it is given at; no case of
    // a Templar gives that buff.
    Points(0, 120, 3);
    Points(1, 120, 1);
    Queued();

    SkillRow(120, 1, 3);    // an aura: every player, at the caster's level
    Cast(120);
    EXPECT_EQ(BuffValue(caster, 78), 3);
    EXPECT_EQ(BuffValue(second, 78), 3);
    EXPECT_EQ(Auras(), 2u);    // once for each player
    // An aura with a case of its own: its case still runs.
    SkillRow(5, 1, 3);
    CObjectInstance* skill = Create("spell_monster_meteor", 200, 160);
    Effects(skill, 5);
    EXPECT_EQ(Auras(), 2u);
    EXPECT_EQ(Stat(skill, I::bleedstack), 1);

    for (double type : {2.0, 18.0, 25.0}) {    // buff kinds: the caster alone
        Unbuff({caster, second});
        SkillRow(120, 1, type);
        Cast(120);
        EXPECT_EQ(BuffValue(caster, 78), 3) << type;
        EXPECT_FALSE(HasBuff(second, 78)) << type;
        // Buff and heritage skills end with the aura sound, others with none.
        EXPECT_EQ(Auras(), type == 25 ? 0u : 1u) << type;
    }
    Unbuff({caster, second});
    SkillRow(120, 1, 4);    // a companion skill
    Mark();
    Cast(120);
    EXPECT_EQ(Calls("skillCompanionUse"), std::vector<std::string>{"skillCompanionUse(120, 0)"});
    EXPECT_FALSE(HasBuff(caster, 78));
    EXPECT_FALSE(HasBuff(second, 78));

    SkillRow(120, 1, 0);    // an active skill: none of it
    Mark();
    Cast(120);
    EXPECT_FALSE(HasBuff(caster, 78));
    EXPECT_FALSE(HasBuff(second, 78));
    EXPECT_EQ(Auras(), 0u);
    EXPECT_TRUE(Calls("skillCompanionUse").empty());
}

TEST_F(SkillsEffectsFrameTest, TheBuffStepRunsBeforeTheSetUpWhateverTheFlag)
{
    // Kick, a set-up case that runs whatever the flag, made a buff skill:
    // the aura sound that ends the buff step comes before Kick's sound.
    Class(3);
    PlayerStat(0, 68, 1);
    Points(0, 483, 1);
    SkillRow(100, 1, 2);
    ASSERT_NE(Enemy(220, 160), nullptr);
    const std::pair<int, int> aura{qvx::ids::sound::snd_aura, 50};
    const std::pair<int, int> kick{qvx::ids::sound::snd_hit_punch, 50};
    Queued();
    for (double flag : {1.0, 0.0}) {
        CObjectInstance* skill = Create("spell_monster_meteor", 200, 160);
        ASSERT_NE(skill, nullptr);
        Put(skill, qvx::B::direction, 0);
        Effects(skill, 100.4, flag);
        EXPECT_EQ(Queued(), (std::vector<std::pair<int, int>>{aura, kick})) << flag;
    }
    // The buff step gets the id as given: skill 44's buff (49, worth its
    // level) is read at the level of the whole id, not of its truncated case.
    SkillRow(44, 1, 2);
    Points(0, 44, 2);
    Points(0, 44.4, 5);
    Cast(44.4);
    EXPECT_EQ(BuffValue(caster, 49), 5);
    Queued();
    // A skill id of another class: no case, yet the buff step runs once.
    Class(1);
    Cast(100);
    EXPECT_EQ(Queued(), (std::vector<std::pair<int, int>>{aura}));
}
