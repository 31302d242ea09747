// Aiming: the right stick's dead zone and single-stick mode, the target
// search ahead of a gamepad player, the mouse hover with and without sticky
// targeting, and the states in which nothing changes.
#include <utility>

#include "game/PlayersMoveFixture.h"

namespace B = qvx::B;
namespace G = qvx::G;
namespace I = qvx::I;

class PlayersMoveAimTest : public PlayersMoveTest {
protected:
    void Aim(CObjectInstance* p) { Run("playerAimStick", p); }
    double Target(CObjectInstance* p) { return Num(p, I::target); }
};

TEST_F(PlayersMoveAimTest, TheRightStickAimsOnlyBeyondItsDeadZone)
{
    Pad(0);
    Global(G::rs_sense).SetAt(0, 0.4);
    CObjectInstance* p = Player();
    ASSERT_NE(p, nullptr);
    Var(p, I::aimdir) = 45;
    Axes(0, 0, 0.6, 0);
    Aim(p);
    EXPECT_EQ(Num(p, I::aimdir), 45);
    Axes(0, 0, 0, -0.61);
    Aim(p);
    EXPECT_EQ(Num(p, I::aimdir), 90);
    EXPECT_EQ(Target(p), -4);
    EXPECT_EQ(Global(G::playerTarget).At(0).AsReal().d, -4);

    // Single-stick mode: the left stick aims too, the right one last.
    Global(G::single_stick).SetAt(0, 1);
    Axes(-1, 0, 0, 0);
    Aim(p);
    EXPECT_EQ(Num(p, I::aimdir), 180);
    Axes(-1, 0, 0, 1);
    Aim(p);
    EXPECT_EQ(Num(p, I::aimdir), 270);
}

TEST_F(PlayersMoveAimTest, APushedStickSnapsToAnEnemyAhead)
{
    Pad(0);
    CObjectInstance* p = Player(160, 320);
    ASSERT_NE(p, nullptr);
    CObjectInstance* e = Enemy(300, 340);
    ASSERT_NE(e, nullptr);
    Axes(0, 0, 1, 0);
    Aim(p);
    EXPECT_EQ(Target(p), e->id);
    EXPECT_NEAR(Num(p, I::aimdir), 360 - std::atan2(20, 140) * 180 / M_PI, 1e-3);
    EXPECT_EQ(Global(G::playerTarget).At(0).AsReal().d, e->id);

    // Centred, the living target keeps the aim; a dead one is searched for
    // again along the aim.
    Axes(0, 0, 0, 0);
    Var(p, I::aimdir) = 0;
    Aim(p);
    EXPECT_EQ(Target(p), e->id);
    EXPECT_GT(Num(p, I::aimdir), 270);
    Var(e, I::death) = 1;
    Aim(p);
    EXPECT_EQ(Target(p), -4);
}

TEST_F(PlayersMoveAimTest, TheSearchTakesVisibleLivingEnemiesInsideTheTriangleInView)
{
    struct Case {
        const char* what;
        float x, y;
        bool found;
    };
    const Case cases[] = {
        {"ahead", 300, 320, true},         {"off to the side", 260, 235, true},
        {"behind", 60, 320, false},        {"beyond the far side", 430, 320, false},
        {"behind a wall", 400, 320, false},
    };
    Cell(11, 10, 10);
    for (const Case& c : cases) {
        CObjectInstance* p = Player(160, 320);
        ASSERT_NE(p, nullptr);
        Var(p, I::aimdir) = 0;
        CObjectInstance* e = Enemy(c.x, c.y);
        ASSERT_NE(e, nullptr);
        Run("playerTargetFind", p);
        EXPECT_EQ(Target(p), c.found ? e->id : -4) << c.what;
        Put(e, B::x, -5000);   // out of every later search
        Put(p, B::x, 10);
    }

    // Invisible, dead or still appearing: not taken.
    CObjectInstance* p = Player(160, 320);
    CObjectInstance* e = Enemy(300, 320);
    Var(e, I::spawned) = 0;
    Run("playerTargetFind", p);
    EXPECT_EQ(Target(p), -4);
    Var(e, I::spawned) = 1;
    PutBuff(e, 2);   // Invisible
    Run("playerTargetFind", p);
    EXPECT_EQ(Target(p), -4);
}

TEST_F(PlayersMoveAimTest, TheEnemyUnderTheMouseIsTheTargetAndStickyTargetingKeepsIt)
{
    CObjectInstance* p = Player(160, 160);
    ASSERT_NE(p, nullptr);
    CObjectInstance* e = Enemy(300, 200);
    ASSERT_NE(e, nullptr);

    for (const bool sticky : {false, true}) {
        Global(G::stickytargeting) = sticky ? 1 : 0;
        Var(e, I::death) = 0;
        Mouse(305, 190);   // inside the hit box around (300, 184)
        Aim(p);
        EXPECT_EQ(Target(p), e->id) << sticky;
        EXPECT_NEAR(Num(p, I::aimdir), 360 - std::atan2(40, 140) * 180 / M_PI, 1e-3) << sticky;

        Mouse(160, 60);
        Aim(p);
        EXPECT_EQ(Target(p), sticky ? e->id : -4) << sticky;
        EXPECT_NEAR(Num(p, I::aimdir), sticky ? 360 - std::atan2(40, 140) * 180 / M_PI : 90, 1e-3) << sticky;

        Var(e, I::death) = 1;
        Aim(p);
        EXPECT_EQ(Target(p), -4) << sticky;
        EXPECT_NEAR(Num(p, I::aimdir), 90, 1e-3) << sticky;
        EXPECT_EQ(Global(G::playerTarget).At(0).AsReal().d, -4);
    }

    // The cheap box is wider than the hit box: near it is not on it.
    Var(e, I::death) = 0;
    Global(G::stickytargeting) = 0;
    Mouse(310, 200);
    Aim(p);
    EXPECT_EQ(Target(p), -4);
    // Invisible or still appearing enemies are not hovered.
    Mouse(305, 190);
    Var(e, I::spawned) = 0;
    Aim(p);
    EXPECT_EQ(Target(p), -4);
    Var(e, I::spawned) = 1;
    PutBuff(e, 2);   // Invisible
    Aim(p);
    EXPECT_EQ(Target(p), -4);
}

TEST_F(PlayersMoveAimTest, NothingChangesWhileDeadOrCasting)
{
    CObjectInstance* p = Player();
    ASSERT_NE(p, nullptr);
    Var(p, I::aimdir) = 12;
    Global(G::playerTarget).SetAt(0, 77);
    Mouse(300, 300);
    for (const auto& [slot, value] : {std::pair{I::death, 1.0}, std::pair{I::canaim, 0.0}}) {
        Var(p, I::death) = 0;
        Var(p, I::canaim) = 1;
        Var(p, slot) = value;
        Aim(p);
        EXPECT_EQ(Num(p, I::aimdir), 12);
        EXPECT_EQ(Global(G::playerTarget).At(0).AsReal().d, 77);
    }
    Var(p, I::death) = 0.9;   // a whole part of 0 does not stop the aim
    Var(p, I::canaim) = 1;
    Aim(p);
    EXPECT_NE(Num(p, I::aimdir), 12);
}
