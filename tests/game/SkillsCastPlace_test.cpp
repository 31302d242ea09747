// Where skill instances take effect: ground placement, the view test, the
// landing search of leaps and the landing of melee blows.
#include "game/SkillsCastFixture.h"

namespace I = qvx::I;

class SkillsCastPlaceTest : public SkillsCastTest {
protected:
    // A skill instance of player `p` at (x, y) heading `direction`.
    CObjectInstance* Skill(CObjectInstance* p, float x, float y, double direction, double range)
    {
        CObjectInstance* s = Create("spell_monster_meteor", x, y);
        Var(s, I::papi) = p->id;
        Var(s, I::target) = -4;
        Var(s, I::range) = range;
        Put(s, qvx::B::direction, direction);
        return s;
    }
    std::pair<double, double> At(CObjectInstance* s) { return {Num(s, qvx::B::x), Num(s, qvx::B::y)}; }
};

TEST_F(SkillsCastPlaceTest, TheViewTestCountsTheLeftAndTopEdgesInside)
{
    const double view[4] = {Num(caller, qvx::B::view_xview, 0), Num(caller, qvx::B::view_yview, 0),
                            Num(caller, qvx::B::view_wview, 0), Num(caller, qvx::B::view_hview, 0)};
    const auto outside = [&](double x, double y) { return CallScript("targetPosOutsideview", {x, y}).AsReal().d; };
    EXPECT_EQ(outside(view[0], view[1]), 0);
    EXPECT_EQ(outside(view[0] + view[2], view[1]), 1);
    EXPECT_EQ(outside(view[0], view[1] + view[3]), 1);
    EXPECT_EQ(outside(view[0] - 1, view[1] + 5), 1);
}

TEST_F(SkillsCastPlaceTest, GroundSkillsLandOnTheCasterTheirAimOrInFrontOfAPillar)
{
    CObjectInstance* p = Caster(1, 100, 100);
    ASSERT_NE(p, nullptr);
    // No target and no distance: on the caster.
    CObjectInstance* a = Skill(p, 300, 300, 0, 0.5);
    Run("spellSetPosTarget", a);
    EXPECT_EQ(At(a), std::make_pair(100.0, 100.0));
    EXPECT_EQ(Stat(a, I::target), a->id);
    // Along the direction by the distance.
    CObjectInstance* b = Skill(p, 100, 100, 0, 100);
    Run("spellSetPosTarget", b);
    EXPECT_NEAR(Num(b, qvx::B::x), 200, 1e-3);
    EXPECT_NEAR(Num(b, qvx::B::y), 100, 1e-3);
    // A point in a pillar cell ends 32 pixels from its centre, toward the start.
    Cell(7, 3, 10);
    CObjectInstance* c = Skill(p, 112, 112, 0, 128);   // aims at (240, 112), cell (7, 3)
    Run("spellSetPosTarget", c);
    EXPECT_NEAR(Num(c, qvx::B::x), 240 - 32, 1e-3);
    EXPECT_NEAR(Num(c, qvx::B::y), 112, 1e-3);
}

TEST_F(SkillsCastPlaceTest, AMousePointWhoseLineMissesTheViewLeavesTheSkillAtItsStart)
{
    CObjectInstance* p = Caster(0, 100, 100);
    ASSERT_NE(p, nullptr);
    // Below the view while the skill heads right: stepping back never enters it.
    Var(p, I::tarx) = 150;
    Var(p, I::tary) = Num(caller, qvx::B::view_hview, 0) + 400;
    CObjectInstance* s = Skill(p, 100, 100, 0, 100);
    Run("spellSetPosTarget", s);
    EXPECT_EQ(At(s), std::make_pair(100.0, 100.0));
}

TEST_F(SkillsCastPlaceTest, LeapsWalkToTheirPointAndStopAtAWall)
{
    CObjectInstance* p = Caster(1, 100, 100);
    ASSERT_NE(p, nullptr);
    StartLog();
    CObjectInstance* s = Skill(p, 112, 112, 0, 64);
    Run("spellFindLanding", s, {0});
    EXPECT_NEAR(Num(s, qvx::B::x), 176, 1e-3);
    EXPECT_EQ(LogMessages().front().find("close, stoppu") != std::string::npos, true);
    EXPECT_EQ(Stat(s, I::target), s->id);
    // A wall two cells thick across the way.
    for (int r = 0; r < 20; ++r) {
        Cell(8, r, 10);
        Cell(9, r, 10);
    }
    CObjectInstance* t = Skill(p, 112, 112, 0, 200);
    Run("spellFindLanding", t, {0});
    EXPECT_LT(Num(t, qvx::B::x), 256);
    EXPECT_EQ(LogMessages().front().find("no pillah, stoppu") != std::string::npos, true);
}

TEST_F(SkillsCastPlaceTest, MeleeBlowsLandShortOfWalls)
{
    CObjectInstance* p = Caster(1, 100, 100);
    ASSERT_NE(p, nullptr);
    CObjectInstance* s = Skill(p, 100, 100, 0, 0);
    Run("spellLandOnTarget", s, {32});
    EXPECT_NEAR(Num(s, qvx::B::x), 132, 1e-3);
    // A wall met 12 pixels ahead: the blow moves 8.
    Cell(3, 3, 10);   // x 96 to 127 in row y 96 to 127
    CObjectInstance* t = Skill(p, 84, 100, 0, 0);
    Run("spellLandOnTarget", t, {32});
    EXPECT_NEAR(Num(t, qvx::B::x), 92, 1e-3);
}
