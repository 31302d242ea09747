// The area hit tests of skills, the nearest-target search and the cone test.
#include "game/ActorsWorld.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace B = qvx::B;

class ActorsHitTestsTest : public ActorsWorldTest {
protected:
    void SetUp() override
    {
        ActorsWorldTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // An open area with a wall pillar at column 8, rows 2 to 4.
        std::vector<std::string> rows = OpenRows();
        for (int r = 2; r <= 4; ++r) rows[size_t(r)][8] = '#';
        Dungeon(rows);
        attacker = Make("DETAIL", 200, 112);
        Boxes(attacker, 2, 2, 6, 6, 0);
    }
    // Whether the last attack was a direct one: a monster so hit keeps the
    // kill counter's time running.
    static bool Direct() { return SeamCount("killcountRefreshTime(150)") == 1; }
    CObjectInstance* Monster(float x, float y)
    {
        CObjectInstance* m = Actor("monster", x, y);
        Health(m);
        return m;
    }
    Value Attack(const char* script, qvx::Args args)
    {
        qvx::Seam_Reset();
        return Run(script, attacker, attacker, args);
    }

    CObjectInstance* attacker = nullptr;
};

TEST_F(ActorsHitTestsTest, TargetsWithinTheRangeOfTheSideAndBreakablesAreHit)
{
    CObjectInstance* m = Monster(250, 112);
    // (side, damage, range, sight, knockback, critical chance, element)
    Attack("targetHit", {4, 5, 50, 1, 0, 3, 1});
    EXPECT_FALSE(Struck(m));   // exactly at the range
    Attack("targetHit", {4, 5, 50.5, 1, 0, 3, 1});
    EXPECT_TRUE(Struck(m));
    EXPECT_TRUE(Direct());
    Attack("targetHit", {4, 5, "60", 1, 0, 3, 1});
    EXPECT_FALSE(Struck(m));   // a range that is no number
    Attack("targetHit", {5, 5, 60, 1, 0.6, 3, 1});
    EXPECT_FALSE(Struck(m));   // the other side
    EXPECT_EQ(Num(m, I::knockback), 0);

    // The side object itself is no target; a breakable is one for any side.
    Make("enemy", 240, 112);
    CObjectInstance* bush = Actor("obj_elven_bush", 220, 112);
    Attack("targetHit", {5, 5, 60, 1, 0.6, 3, 1});
    EXPECT_FALSE(Struck(m));
    EXPECT_EQ(Num(bush, I::death), 0);   // the hit goes to its own break event
    EXPECT_EQ(Num(bush, I::knockback), 0);

    // Knockback only above 0.5, pushing away from the attacker (a breakable
    // refuses it itself).
    Attack("targetHit", {4, 5, 60, 1, 0.5, 3, 1});
    EXPECT_EQ(Num(m, I::knockback), 0);
    EXPECT_TRUE(Struck(m));
    Attack("targetHit", {4, 5, 60, 1, 0.6, 3, 1});
    EXPECT_EQ(Num(m, I::knockback), 1);
    EXPECT_NEAR(Num(m, I::knockdist), 0.6, 1e-9);
    EXPECT_EQ(Num(m, I::knockdir), 0);
    EXPECT_EQ(Num(bush, I::knockback), 0);
}

TEST_F(ActorsHitTestsTest, WallsHideTargetsOnlyWhenSightIsAskedAndTheCallerIsNotExcluded)
{
    CObjectInstance* hidden = Monster(200, 40);   // the pillar of column 8 lies between
    MoveTo(attacker, 320, 112);
    CObjectInstance* far = Monster(200, 300);     // out of range
    Attack("targetHit", {4, 7, 150, 1, 0, 0, 0});
    EXPECT_FALSE(Struck(hidden));
    Attack("targetHit", {4, 7, 150, 0, 0, 0, 0});
    EXPECT_TRUE(Struck(hidden));
    EXPECT_FALSE(Struck(far));

    CObjectInstance* m = Monster(600, 300);
    qvx::Seam_Reset();
    Run("targetHit", m, m, {4, 3, 1, 1, 0, 0, 0});
    EXPECT_TRUE(Struck(m));
    EXPECT_TRUE(Direct());
    EXPECT_FALSE(Struck(hidden));
}

TEST_F(ActorsHitTestsTest, TheHitBoxPassReportsWhetherItCalledTheDamage)
{
    // (side, damage, sight, knockback, critical chance, element, direct hit)
    EXPECT_EQ(Attack("targetHitBox", {4, 5, 1, 0, 0, 2, 0}).AsReal().d, 0);
    CObjectInstance* m = Monster(200, 150);   // its raised box touches the attacker's
    EXPECT_EQ(Attack("targetHitBox", {4, 5, 1, 0, 0, 2, 0}).AsReal().d, 1);
    EXPECT_TRUE(Struck(m));
    EXPECT_FALSE(Direct());
    MoveTo(m, 200, 151);
    EXPECT_EQ(Attack("targetHitBox", {4, 5, 1, 0, 0, 2, 0}).AsReal().d, 0);
    EXPECT_FALSE(Struck(m));
}

TEST_F(ActorsHitTestsTest, TheSquareZoneReachesHitBoxes)
{
    // (side, damage, sight, knockback, critical chance, element, direct hit, radius)
    CObjectInstance* m = Monster(206, 128);   // its box holds the attacker's position
    Attack("targetHitRadial", {4, 5, 1, 0, 0, 0, 1, 0});
    EXPECT_TRUE(Struck(m));
    EXPECT_TRUE(Direct());
    // Only the corner of a 10-pixel square reaches its box.
    MoveTo(m, 216, 138);
    Attack("targetHitRadial", {4, 5, 1, 0, 0, 0, 1, 10});
    EXPECT_TRUE(Struck(m));
    MoveTo(m, 217, 138);
    Attack("targetHitRadial", {4, 5, 1, 0, 0, 0, 1, 10});
    EXPECT_FALSE(Struck(m));
}

TEST_F(ActorsHitTestsTest, TheNearestVisibleTargetableActorIsFound)
{
    const auto nearest = [&](double side, double filter) {
        return Run("targetGetNearest", attacker, attacker, {side, filter}).AsReal().d;
    };
    EXPECT_EQ(nearest(4, 1), -4);
    MoveTo(attacker, 320, 112);
    CObjectInstance* hidden = Actor("monster", 200, 40);    // behind the pillar
    CObjectInstance* seen = Actor("monster", 320, 300);
    CObjectInstance* dead = Actor("monster", 330, 112);
    Var(dead, I::death) = 1;
    CObjectInstance* shielded = Actor("monster", 320, 118);
    Var(shielded, I::invulnerable) = 1;
    Actor("obj_elven_bush", 325, 112);
    EXPECT_EQ(nearest(4, 1), seen->id);
    EXPECT_EQ(nearest(4, 0), shielded->id);   // the plain search takes anything
    MoveTo(seen, 320, 10200);
    EXPECT_EQ(nearest(4, 1), -4);             // 9999 and farther never count
    MoveTo(hidden, 300, 112);
    EXPECT_EQ(nearest(4, 1), hidden->id);
    EXPECT_EQ(nearest(-4, 1), -4);
}

TEST_F(ActorsHitTestsTest, TheConeIncludesItsEdgesButNotItsRange)
{
    struct Case {
        std::vector<double> args;   // range, direction, cone angle, origin, point
        double inside;
    };
    const Case cases[] = {
        {{100, 0, 90, 0, 0, 10, -10}, 1},    // on the edge at 45
        {{100, 90, 90, 0, 0, 10, -10}, 1},
        {{100, 0, 89, 0, 0, 10, -10}, 0},
        {{100, 0, 90, 0, 0, 100, 0}, 0},     // exactly at the range
        {{0, 0, 90, 0, 0, 0, 0}, 0},         // no range
        {{100, 350, 90, 0, 0, 0, 0}, 1},     // a point on the origin lies at 0
        {{100, 180, 90, 0, 0, 0, 0}, 0},
        {{100, 0, 359, 0, 0, -50, 0}, 0},    // straight behind
        {{100, 0, 360, 0, 0, -50, 0}, 1},
        {{100, 370, 2, 0, 0, 50, -8.816349}, 1},   // 370 works as 10
        {{100, -90, 10, 0, 0, 0, 50}, 1},          // -90 as 270
    };
    for (const Case& c : cases) {
        std::vector<Value> args(c.args.begin(), c.args.end());
        std::vector<ScriptValue*> pointers;
        for (Value& v : args) pointers.push_back(v.Raw());
        Value result(0.0);
        qvx::FindCode("qvx_Script_target_in_cone")(caller, caller, result.Raw(), 7, pointers.data());
        EXPECT_EQ(result.AsReal().d, c.inside) << c.args[0] << " " << c.args[1] << " " << c.args[2];
    }
    EXPECT_EQ(CallScript("target_in_cone", {"100", 0, 90, 0, 0, 10, 0}).AsReal().d, 0);
}
