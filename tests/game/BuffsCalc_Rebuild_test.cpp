// What a player's rebuild adds through the buffs: class passives, the team
// auras of every player, and the buffs of worn items.
#include "game/BuffsFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

class BuffsCalcRebuildTest : public BuffsTest {
protected:
    void SetUp() override
    {
        BuffsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        MakeTalentMaps();
    }
    // Points of player p in the skills.
    void Learn(int p, std::initializer_list<double> skills, double points)
    {
        for (double s : skills) CallBuiltin("ds_map_set", {Global(G::playertalents).At(p), s, points});
    }
    // A skill's effect at player p's level of it.
    double E(int p, double skill)
    {
        const Value level = CallScript("skillGetLevel", {p, skill});
        return CallScript("skillGetEffect", {skill, level, p}).AsReal().d;
    }
    CObjectInstance* Hero(int number, double playerClass)
    {
        Global(G::playerclass).SetAt(number, playerClass);
        Global(G::playerlevel).SetAt(number, 12);
        CObjectInstance* p = Player(number);
        for (I::InstanceSlot s : {I::healthpercentage, I::hprpercentage, I::mprpercentage, I::dmgpercentage,
                                  I::manapercentage})
            Var(p, s) = 1;
        for (I::InstanceSlot s : {I::moveSpeed, I::attackspeed, I::thorns}) Var(p, s) = 0;
        return p;
    }
    double Aura(CObjectInstance* p, int i) { return Var(p, I::auraEffect).At(i).AsReal().d; }
    // The buffs in the first columns of an actor's grid: id, source, time,
    // value and period of each.
    std::vector<std::vector<double>> Held(CObjectInstance* actor)
    {
        std::vector<std::vector<double>> out;
        for (int c = 0; c < buffgrid::kColumns && Cell(actor, c, 0) != 0; ++c)
            out.push_back({Cell(actor, c, 0), Cell(actor, c, 1), Cell(actor, c, 2), Cell(actor, c, 3), Cell(actor, c, 6)});
        return out;
    }
    using Buffs = std::vector<std::vector<double>>;
};

TEST_F(BuffsCalcRebuildTest, RageScalesHeritageSkillsAndNoMaximumCountsAsNoRage)
{
    const std::initializer_list<double> learned = {55, 371, 372, 391, 392, 393, 423, 424, 354, 394, 429, 459, 460, 461};
    Learn(0, learned, 2);
    Learn(1, learned, 3);
    CObjectInstance* p = Hero(0, 2);
    qvx::Seam_SetAnswer("playerHasSkill", 1);
    SetStat(0, 80, 30);
    SetStat(0, 82, 60);
    CallScript("buffPassiveApplyAll", {}, p);
    // R = 0.75: Bloodlust's share to stat 64; the rage extras three times.
    EXPECT_NEAR(Stat(0, 64), E(0, 55) * 0.75, 1e-9);
    EXPECT_NEAR(Stat(0, 60), 3 * E(0, 354), 1e-9);
    EXPECT_NEAR(Num(p, I::healthpercentage), 1 + E(0, 372) * 0.75, 1e-9);
    // Dragon Flight x 0.75 x 2, and the rage speed (Dexterity x 30 / 100 x 2)
    // once for each of the three speed rows.
    EXPECT_NEAR(Num(p, I::moveSpeed), E(0, 392) * 0.75 * 2 + 3 * (2 * (E(0, 394) * 30 / 100)), 1e-9);
    // F = 1 - 0.5 x 30 / 60 x (1 - Clearheaded): the Frost aura's value,
    // and the Rime aura's output (skill 460, Frost) scaled by it.
    const double frost = 1 - 0.5 * 30 / 60 * (1 - E(0, 461));
    const double rime =
        CallScript("spellCalculateOutput", {460, p->id, 1, CallScript("skillGetLevel", {0, 460}), 2}).AsReal().d;
    EXPECT_GT(rime, 0);
    const Buffs held = Held(p);
    ASSERT_EQ(held.size(), 2u);
    ASSERT_EQ(held[0].size(), 5u);
    EXPECT_EQ(held[0][0], 158);
    EXPECT_EQ(held[0][1], 0);
    EXPECT_EQ(held[0][2], -99);
    EXPECT_NEAR(held[0][3], frost * rime, 1e-9);
    EXPECT_EQ(held[0][4], 60);
    EXPECT_EQ(held[1][0], 159);
    EXPECT_NEAR(held[1][3], frost * E(0, 459), 1e-9);

    qvx::Seam_Reset();
    qvx::Seam_SetAnswer("playerHasSkill", 1);
    CObjectInstance* q = Hero(1, 2);
    SetStat(1, 80, 30);    // "Maximum Rage" 0: no rage share
    CallScript("buffPassiveApplyAll", {}, q);
    EXPECT_NEAR(Stat(1, 64), E(1, 55) * 0.5, 1e-9);
    EXPECT_NEAR(Cell(q, 1, 3), E(1, 459), 1e-9);
}

TEST_F(BuffsCalcRebuildTest, WardensGetNothingAndTemplarsGetTheirPermanentBuffs)
{
    qvx::Seam_SetAnswer("playerHasSkill", 1);
    Learn(1, {236, 32, 21, 226}, 2);
    Learn(1, {254, 264, 285, 290}, 3);
    CObjectInstance* warden = Hero(0, 3);
    CallScript("buffPassiveApplyAll", {}, warden);
    EXPECT_TRUE(Held(warden).empty());
    EXPECT_TRUE(Calls("ultiAddVisual").empty());

    CObjectInstance* templar = Hero(1, 1);
    CallScript("buffPassiveApplyAll", {}, templar);
    EXPECT_EQ(Held(templar), (Buffs{{1008, 0, -99, 2, 0}, {1029, 0, -99, 2, 0}, {1030, 0, -99, 2, 0},
                                    {1062, 0, -99, 2, 0}, {1065, 0, -99, 1, 0}, {1067, 0, -99, 3, 0},
                                    {1068, 0, -99, 3, 0}}));    // no tome: no 1063
    EXPECT_EQ(Aura(templar, 0), 31);
}

TEST_F(BuffsCalcRebuildTest, ALoneTemplarGivesItselfEveryAuraItHolds)
{
    qvx::Seam_SetAnswer("playerHasSkill", 1);
    Learn(0, {17, 312, 40}, 2);
    CObjectInstance* templar = Hero(0, 1);
    CallScript("buffTeamPassiveApplyAll", {}, templar);
    // A lone Templar: its own auras in order, Haste twice its effect.
    const double visuals[] = {13, 36, 37, 12, 34, 15, 6, 14, 32, 33};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Aura(templar, i), visuals[i]) << i;
    EXPECT_NEAR(Num(templar, I::moveSpeed), 2 * E(0, 17), 1e-9);
    EXPECT_NEAR(Num(templar, I::attackspeed), E(0, 312), 1e-9);
    EXPECT_NEAR(Stat(0, 30), E(0, 40), 1e-9);
    // Warmth's buff carries the Fire output of skill 325 at the Templar's level.
    const double warmth =
        CallScript("spellCalculateOutput", {325, templar->id, 1, CallScript("skillGetLevel", {0, 325}), 1})
            .AsReal()
            .d;
    EXPECT_GT(warmth, 0);
    EXPECT_EQ(Held(templar), (Buffs{{1066, 0, -99, warmth, 60}}));
}

TEST_F(BuffsCalcRebuildTest, WardenAurasNeedTheirGateSkill)
{
    qvx::Seam_SetAnswer("playerHasSkill", 1);
    Hero(2, 3);
    CObjectInstance* target = Hero(3, 4);
    CallScript("buffTeamPassiveApplyAll", {}, target);
    EXPECT_NEAR(Num(target, I::manapercentage), 1, 1e-9);
    EXPECT_TRUE(Held(target).empty());
    Learn(2, {500, 115, 128, 139}, 2);
    CallScript("buffTeamPassiveApplyAll", {}, target);
    EXPECT_NEAR(Num(target, I::manapercentage), 1 + E(2, 500), 1e-9);
    EXPECT_NEAR(Num(target, I::dmgpercentage), 1 + E(2, 128), 1e-9);
    EXPECT_NEAR(Stat(3, 25), 100 * E(2, 139), 1e-9);
    EXPECT_EQ(Held(target), (Buffs{{169, 2, -99, 1, 0}}));
    EXPECT_EQ(Aura(target, 0), 4);
    EXPECT_EQ(Aura(target, 1), 19);
    EXPECT_EQ(Aura(target, 2), 18);
}

TEST_F(BuffsCalcRebuildTest, ItemBuffsComeFromTheWornItemsAndAllGoBeforeARebuild)
{
    CallScript("itemIndexEffects");
    CObjectInstance* p = Hero(1, 2);
    const Value gear = CallBuiltin("ds_grid_create", {10, 1});
    CallBuiltin("ds_grid_clear", {gear, ""});
    auto wear = [&](int slot, double item) {
        const Value map = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_set", {map, "id", item});
        CallBuiltin("ds_grid_set", {gear, slot, 0, CallBuiltin("ds_map_write", {map})});
        CallBuiltin("ds_map_destroy", {map});
    };
    wear(2, 159);    // "The Skyshard"
    wear(3, 12);     // no buff
    wear(8, 157);    // beyond the eight slots
    Global(G::playerequipment).SetAt(1, gear);
    CallScript("buffItemApplyAll", {}, p);
    EXPECT_EQ(Held(p), (Buffs{{3020, 0, -99, 12, 0}}));

    Put(p, 0, {.id = 3000, .value = 5, .stacks = 2, .period = 60});
    Put(p, 1, {.id = 2999, .value = 5});
    Put(p, 2, {.id = 3021, .source = 9, .value = 5});
    CallScript("buffItemRemoveAll", {}, p);
    EXPECT_EQ(Cell(p, 0, 0), 0);
    EXPECT_EQ(Cell(p, 0, 3), 0);
    EXPECT_EQ(Cell(p, 0, 4), 2);
    EXPECT_EQ(Cell(p, 0, 6), 60);
    EXPECT_EQ(Cell(p, 1, 0), 2999);
    EXPECT_EQ(Cell(p, 2, 0), 0);
}
