// Breaking the breakables around an instance: strictly within the radius
// and in plain view, each once, from a skill's own call or after a radial
// hit.
#include "game/GameHarness.h"
#include "game_ids.h"

namespace {

int g_SkillsBreakBreaks = 0;

// A breakable's break: it is dying from then on.
struct SkillsBreakBreak : qvx::Script {
    using Script::Script;
    qvx::Value Run()
    {
        ++g_SkillsBreakBreaks;
        Self(qvx::I::death) = 1;
        return 0;
    }
};

} // namespace

// The object family at its own indexes (actor 1, enemy 4, BREAKABLE 526),
// with a crate whose break is counted, on a 20 x 20 floor.
class SkillsBreakTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        GameHarness::World world;
        std::vector<GameHarness::Object>& o = world.objects;
        for (int i = 1; i <= 527; ++i) o.push_back({"filler" + std::to_string(i), "", {}});
        o[0].name = "actor";
        o[3] = {"enemy", "actor", {}};
        o[525] = {"BREAKABLE", "actor", {}};
        o[526] = {"crate", "BREAKABLE", {{7, 10, &GameHarness::Unit<SkillsBreakBreak>}}};
        Start(world);
        ASSERT_EQ(ObjectIndex("BREAKABLE"), qvx::ids::object::BREAKABLE);
        const qvx::Value grid = CallBuiltin("ds_grid_create", {20, 20});
        CallBuiltin("ds_grid_clear", {grid, 1});
        Global(qvx::G::DUNGEON) = grid;
        Global(qvx::G::list_monsters) = CallBuiltin("ds_list_create");
        g_SkillsBreakBreaks = 0;
        SetBuiltin(caller, qvx::B::x, 200);
        SetBuiltin(caller, qvx::B::y, 200);
    }
    CObjectInstance* Crate(float x, float y)
    {
        CObjectInstance* c = Create("crate", x, y);
        Var(c, qvx::I::death) = 0;
        return c;
    }
    bool Broken(CObjectInstance* c) { return Var(c, qvx::I::death).AsReal().d == 1; }
};

TEST_F(SkillsBreakTest, BreakablesStrictlyInsideTheRadiusAndInViewBreakOnce)
{
    CObjectInstance* inside = Crate(249.9f, 200);
    CObjectInstance* edge = Crate(200, 250);
    CObjectInstance* hidden = Crate(150.5f, 200);
    CallBuiltin("ds_grid_set", {Global(qvx::G::DUNGEON), 5, 6, 10});   // a wall cell between it and the caller
    CallScript("breakablesBreak", {50});
    EXPECT_TRUE(Broken(inside));
    EXPECT_FALSE(Broken(edge));
    EXPECT_FALSE(Broken(hidden));
    EXPECT_EQ(g_SkillsBreakBreaks, 1);
    // One already breaking is left to finish.
    CallScript("breakablesBreak", {60});
    EXPECT_EQ(g_SkillsBreakBreaks, 2);
    EXPECT_TRUE(Broken(edge));
}

TEST_F(SkillsBreakTest, ARadiusOfZeroOrLessBreaksNothing)
{
    Crate(200, 200);
    for (const double radius : {0.0, -5.0}) CallScript("breakablesBreak", {radius});
    EXPECT_EQ(g_SkillsBreakBreaks, 0);
}

TEST_F(SkillsBreakTest, ARadialHitBreaksTheBreakablesWithinItsRadius)
{
    CObjectInstance* near = Crate(205, 200);
    CObjectInstance* far = Crate(230, 200);
    // (side, damage, sight, knockback, critical chance, element, direct hit, radius)
    CallScript("targetHitRadial", {4, 5, 1, 0, 0, 0, 1, 10});
    EXPECT_TRUE(Broken(near));
    EXPECT_FALSE(Broken(far));
}
