// The player's movement step as a whole: the pieces through the cell grid,
// knockback and pull, the wall hit, the dead slide, click-to-move speed,
// the tumble through breakables, an open window, the floor guard, depth
// and footsteps.
#include <algorithm>

#include "game/PlayersMoveFixture.h"

namespace B = qvx::B;
namespace G = qvx::G;
namespace I = qvx::I;

class PlayersMoveStepTest : public PlayersMoveTest {
protected:
    // A player who may not walk this step (so the speed is left as set),
    // heading `direction` at `speed`.
    CObjectInstance* Coasting(double speed, double direction, float x = 160, float y = 160, int id = 0)
    {
        CObjectInstance* p = Player(x, y, id);
        if (p == nullptr) return nullptr;
        Var(p, I::canmove) = 0;
        Var(p, I::SPEED) = speed;
        Put(p, B::direction, direction);
        return p;
    }
};

TEST_F(PlayersMoveStepTest, SpeedMovesInPiecesOfAtMostFourPixels)
{
    CObjectInstance* p = Coasting(9.5, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Pieces(p), (std::vector<double>{4, 4, 1.5}));
    EXPECT_NEAR(Num(p, B::x), 169.5, 1e-4);
    EXPECT_EQ(Num(p, I::SPEED), 9.5);
    EXPECT_EQ(Num(p, I::running), 0);
    EXPECT_NEAR(Num(p, B::depth), -160, 1e-9);

    CObjectInstance* slow = Coasting(0.5, 0, 320, 320);
    EXPECT_EQ(Pieces(slow), (std::vector<double>{0.5}));
    EXPECT_NEAR(Num(slow, B::x), 320.5, 1e-4);
}

TEST_F(PlayersMoveStepTest, KnockbackTakesATenthOfTheRestWithAHopThatPeaksHalfway)
{
    CObjectInstance* p = Player(100, 320);
    ASSERT_NE(p, nullptr);
    Boxes(p, 12, 8, 8, 16, 16);
    Var(p, I::knockback) = 1;
    Var(p, I::knockdist) = 100;
    Var(p, I::knocktraveled) = 0;
    Var(p, I::knockdir) = 0;
    Var(p, I::attacking) = 1;
    Var(p, I::canmove) = 0;
    Var(p, I::SPEED) = 3;
    std::vector<double> lengths;
    double peak = 0;
    for (int i = 0; i < 60 && Num(p, I::knockback) > 0.5; ++i) {
        const double x = Num(p, B::x);
        Step(p);
        lengths.push_back(Num(p, B::x) - x);
        peak = std::max(peak, Num(p, I::knocky));
        EXPECT_EQ(Num(p, I::SPEED), 0);
    }
    ASSERT_GE(lengths.size(), 3u);
    EXPECT_NEAR(lengths[0], 10, 1e-4);
    EXPECT_NEAR(lengths[1], 9, 1e-4);
    EXPECT_NEAR(lengths[2], 8.1, 1e-4);
    for (double l : lengths) EXPECT_GE(l, 2 - 1e-4);
    EXPECT_NEAR(lengths.back(), 2, 1e-4);
    EXPECT_LE(peak, 32);
    EXPECT_GT(peak, 30);
    EXPECT_EQ(Num(p, I::mknock), 32);
    EXPECT_EQ(Num(p, I::knockback), 0);
    EXPECT_EQ(Num(p, I::knocky), 0);
    EXPECT_EQ(Num(p, I::canmove), 1);
    EXPECT_EQ(Num(p, I::attacking), 0);

    // The hop reaches its peak exactly when half the way is covered: the
    // distance itself for short ones, 32 for longer ones.
    struct Case {
        double distance, halfWidth, peak;
        int halfSteps;
    };
    for (const Case& c : {Case{20, 8, 20, 5}, Case{40, 2, 32, 10}}) {
        CObjectInstance* q = Player(100, 100);
        Boxes(q, c.halfWidth, 8, 8, 16, 16);
        Var(q, I::knockback) = 1;
        Var(q, I::knockdist) = c.distance;
        Var(q, I::knocktraveled) = 0;
        Var(q, I::knockdir) = 0;
        for (int i = 0; i < c.halfSteps; ++i) Step(q);
        EXPECT_NEAR(Num(q, I::knocky), c.peak, 1e-9) << c.distance;
        EXPECT_EQ(Num(q, I::knockback), 1) << c.distance;
    }
}

TEST_F(PlayersMoveStepTest, PullHeadsForItsPointAndWaitsDuringAKnockback)
{
    CObjectInstance* p = Player(100, 320);
    ASSERT_NE(p, nullptr);
    CallScript("actorPull", {100, 300, 320}, p);
    ASSERT_EQ(Num(p, I::pulled), 1);
    Var(p, I::knockcd) = 0;
    Step(p);
    EXPECT_NEAR(Num(p, B::x), 110, 1e-4);
    EXPECT_EQ(Num(p, I::SPEED), 0);
    EXPECT_NEAR(Num(p, I::knocky), 6.4, 1e-4);

    // A knockback holds the pull where it is.
    Var(p, I::knockback) = 1;
    Var(p, I::knockdist) = 1000;
    Var(p, I::knocktraveled) = 0;
    Var(p, I::knockdir) = 90;
    const double traveled = Num(p, I::pulltraveled);
    Step(p);
    EXPECT_EQ(Num(p, I::pulltraveled), traveled);
    EXPECT_NEAR(Num(p, B::x), 110, 1e-4);
    Var(p, I::knockback) = 0;

    int steps = 1;
    while (Num(p, I::pulled) > 0.5 && steps < 60) {
        Step(p);
        ++steps;
    }
    EXPECT_EQ(steps, 26);
    EXPECT_NEAR(Num(p, I::pulltraveled), 101.47, 0.01);
    EXPECT_EQ(Num(p, I::knocky), 0);
}

// Walking into a wall rests the player against it and ends a knockback, its
// auxiliary value and a pull; a living player keeps its speed, a dead one
// stops.
TEST_F(PlayersMoveStepTest, AWallHitWhileSteppingEndsKnockbackAndPull)
{
    Cell(10, 5, 10);
    for (const bool dead : {false, true}) {
        CObjectInstance* p = Player(317.4f, 176);   // box edge 319.4, in column 9
        ASSERT_NE(p, nullptr);
        Boxes(p, 2, 2, 8, 16, 16);
        Var(p, I::knockbackAux) = 5;
        Var(p, I::pulled) = 0.7;   // counts as on, too weak to run the pull
        Var(p, I::animstate) = 1;
        if (dead) {
            // A dead player coasts into the wall.
            Var(p, I::death) = 1;
            Var(p, I::knockback) = 0;
            Var(p, I::SPEED) = 3;
            Put(p, B::direction, 0);
        } else {
            // A knockback along the wall while the player walks into it:
            // the walk raises the speed from 0 to 0.5 this step.
            Var(p, I::knockback) = 1;
            Var(p, I::knockdist) = 1000;
            Var(p, I::knocktraveled) = 0;
            Var(p, I::knockdir) = 270;
            Hold({68});
        }
        Step(p);
        EXPECT_EQ(Num(p, I::knockback), 0) << dead;
        EXPECT_EQ(Num(p, I::knockbackAux), 0) << dead;
        EXPECT_EQ(Num(p, I::pulled), 0) << dead;
        EXPECT_EQ(Num(p, I::collided), 1) << dead;
        EXPECT_LE(Num(p, B::x) + 2, 320) << dead;
        EXPECT_EQ(Num(p, I::SPEED), dead ? 0 : 0.5) << dead;
        Hold({});
        Put(p, B::x, 100);   // out of the next player's way
    }
}

TEST_F(PlayersMoveStepTest, ADeadPlayerSlidesToAStop)
{
    CObjectInstance* p = Coasting(1, 0);
    ASSERT_NE(p, nullptr);
    Var(p, I::death) = 1;
    std::vector<double> speeds;
    for (int i = 0; i < 10; ++i) {
        Step(p);
        speeds.push_back(Num(p, I::SPEED));
    }
    const double expected[] = {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0, 0};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(speeds[i], expected[i], 1e-9) << i;
    EXPECT_NEAR(Num(p, B::x), 160 + 1 + 0.9 + 0.8 + 0.7 + 0.6 + 0.5 + 0.4 + 0.3 + 0.2, 1e-3);
}

TEST_F(PlayersMoveStepTest, ClickToMoveWalksThePathOnlyFromSpeedOne)
{
    Global(G::clicktomove) = 1;
    CObjectInstance* p = Coasting(0.5, 0);
    ASSERT_NE(p, nullptr);
    CallScript("path_straight_force", {400, 160}, p);
    Step(p);
    EXPECT_EQ(Num(p, B::x), 160);

    Var(p, I::SPEED) = 1;
    Step(p);
    EXPECT_NEAR(Num(p, B::x), 161, 1e-3);

    // Player 1 steps freely along its heading whatever the option.
    CObjectInstance* q = Coasting(0.5, 0, 320, 320, 1);
    Step(q);
    EXPECT_NEAR(Num(q, B::x), 320.5, 1e-4);
}

TEST_F(PlayersMoveStepTest, PathFollowingStopsAtThePathsEnd)
{
    Global(G::clicktomove) = 1;
    CObjectInstance* p = Coasting(12, 0);
    ASSERT_NE(p, nullptr);
    CallScript("path_straight_force", {168, 160}, p);
    Step(p);
    EXPECT_NEAR(Num(p, B::x), 168, 1e-3);
    EXPECT_EQ(Num(p, B::path_index), -1);
}

TEST_F(PlayersMoveStepTest, ATumbleBreaksBreakablesCloserThan36Pixels)
{
    CObjectInstance* p = Coasting(0, 0);
    ASSERT_NE(p, nullptr);
    Var(p, I::tumble) = 1;
    CObjectInstance* bush = Create("obj_elven_bush", 196, 160);
    ASSERT_NE(bush, nullptr);
    Record({"event_perform"});
    Step(p);
    EXPECT_TRUE(Recorded().empty());
    Put(bush, B::x, 195);
    Step(p);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"event_perform(7, 10)"}));
    Var(bush, I::death) = 1;
    Step(p);
    EXPECT_EQ(Recorded().size(), 1u);
    Var(bush, I::death) = 0;
    Var(p, I::tumble) = 0;
    Step(p);
    EXPECT_EQ(Recorded().size(), 1u);
}

TEST_F(PlayersMoveStepTest, AnOpenWindowSlowsThePlayerAndEndsTheStep)
{
    CObjectInstance* p = Player();
    ASSERT_NE(p, nullptr);
    Global(G::GUIpage).SetAt(0, 2);
    Var(p, I::SPEED) = 3;
    Put(p, B::direction, 0);
    Put(p, B::depth, 7);
    Hold({68});
    Step(p);
    EXPECT_EQ(Num(p, I::SPEED), 2);
    EXPECT_EQ(Num(p, B::x), 160);
    EXPECT_EQ(Num(p, B::depth), 7);
}

TEST_F(PlayersMoveStepTest, APlayerOffTheFloorIsPutBack)
{
    StartLog();
    CObjectInstance* p = Coasting(0, 0);
    ASSERT_NE(p, nullptr);
    Cell(5, 5, 0);
    Put(p, B::x, 170);
    Put(p, B::y, 170);
    Put(p, B::xprevious, 130);
    Put(p, B::yprevious, 150);
    Run("playerMove", p);
    EXPECT_EQ(Num(p, B::x), 130);
    EXPECT_EQ(Num(p, B::y), 150);
    ASSERT_FALSE(LogMessages().empty());
    EXPECT_NE(LogMessages().front().find("erraneous movement"), std::string::npos);
}

TEST_F(PlayersMoveStepTest, FootstepsSoundOnceOnEachStepFrame)
{
    CObjectInstance* p = Coasting(0, 0);
    ASSERT_NE(p, nullptr);
    Var(p, I::animstate) = 1;
    const auto frame = [&](double f) {
        Put(p, B::image_index, f);
        Step(p);
        return Sounds().size();
    };
    Sounds();
    EXPECT_EQ(frame(1.8), 0u);
    EXPECT_EQ(frame(2.3), 1u);
    EXPECT_EQ(frame(2.9), 0u);
    EXPECT_EQ(frame(6), 1u);
    Var(p, I::animstate) = 0;
    EXPECT_EQ(frame(2), 0u);
    EXPECT_EQ(Num(p, I::lastframe), 2);
}

TEST_F(PlayersMoveStepTest, LightFollowsTheStatAndHealth)
{
    CObjectInstance* p = Coasting(0, 0);
    ASSERT_NE(p, nullptr);
    Var(p, I::hp) = 50;
    Step(p);
    EXPECT_EQ(Num(p, I::light_radius), 32 + 32);
}

TEST_F(PlayersMoveStepTest, EscapeClosesAWaypointMenuAndEndsTheStep)
{
    CObjectInstance* p = Coasting(3, 0);
    ASSERT_NE(p, nullptr);
    Var(p, I::playercontrol) = 0;
    CObjectInstance* waypoint = Create("obj_waypoint", 400, 400);
    ASSERT_NE(waypoint, nullptr);
    Var(waypoint, I::active) = 1;
    Var(waypoint, I::controller) = 0;
    Put(p, B::depth, 7);
    g_PlayersMoveInput.keysPressed = {27};
    Step(p);
    EXPECT_EQ(Num(p, I::playercontrol), 1);
    EXPECT_EQ(Num(waypoint, I::active), 0);
    EXPECT_EQ(g_PlayersMoveInput.cleared, 1);
    EXPECT_EQ(Num(p, B::x), 160);   // the step ended before moving
    EXPECT_EQ(Num(p, B::depth), 7);

    // Escape with no menu and no window open spends the latch and opens
    // nothing; the step goes on.
    Step(p);
    EXPECT_EQ(Global(G::canPress).At(0).AsReal().d, 0);
    EXPECT_EQ(Global(G::GUIpage).At(0).AsReal().d, -1);
    EXPECT_EQ(g_PlayersMoveInput.cleared, 1);
    EXPECT_GT(Num(p, B::x), 160);
}
