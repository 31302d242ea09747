// The walking branches of the movement step: the keyboard's directions with
// their look-ahead, turn braking and facing; the gamepad stick with its
// dead zone and smooth walking; the speed ramp; and player 0's
// click-to-move walk stopping once an attack target is in reach.
#include <set>
#include <utility>

#include "game/PlayersMoveFixture.h"

namespace B = qvx::B;
namespace G = qvx::G;
namespace I = qvx::I;

namespace {

// The points place_free answers false for.
std::set<std::pair<double, double>> g_PlayersWalkBlocked;

void PlayersWalkFake_place_free(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    const std::pair<double, double> at{PlayersMoveFake_Arg(argc, args, 0), PlayersMoveFake_Arg(argc, args, 1)};
    ScriptValue_SetReal(result, g_PlayersWalkBlocked.count(at) ? 0.0 : 1.0);
}

constexpr double kW = 87, kS = 83, kA = 65, kD = 68;

} // namespace

class PlayersMoveWalkTest : public PlayersMoveTest {
protected:
    void SetUp() override
    {
        PlayersMoveTest::SetUp();
        g_PlayersWalkBlocked.clear();
        if (!IsSkipped() && !HasFatalFailure() && caller != nullptr)
            Function_Replace("place_free", PlayersWalkFake_place_free);
    }
    void TearDown() override
    {
        g_PlayersWalkBlocked.clear();
        PlayersMoveTest::TearDown();
    }
};

TEST_F(PlayersMoveWalkTest, KeyboardChoosesTheHeadingWithItsLookAhead)
{
    struct Case {
        const char* what;
        std::set<double> keys;
        std::set<std::pair<double, double>> blocked;   // offsets from (160, 160)
        double direction;                              // -1: no move
    };
    const Case cases[] = {
        {"left and right, left free", {kA, kD}, {}, 180},
        {"left blocked, right free", {kA, kD}, {{-1, 0}}, 0},
        {"left, up, down; up-left blocked", {kA, kW, kS}, {{-1, -1}}, 225},
        {"left, up, down; both diagonals blocked", {kA, kW, kS}, {{-1, -1}, {-1, 1}}, 180},
        {"left and up, wall left", {kA, kW}, {{-1, 0}}, 90},
        {"right, up and down", {kD, kW, kS}, {}, 45},
        {"right and down", {kD, kS}, {}, 315},
        {"up and down", {kW, kS}, {}, 90},
        {"up under a ceiling", {kW}, {{0, -1}}, 90},
        {"down", {kS}, {}, 270},
        {"left blocked alone", {kA}, {{-1, 0}}, -1},
        {"nothing", {}, {}, -1},
    };
    for (const Case& c : cases) {
        CObjectInstance* p = Player();
        ASSERT_NE(p, nullptr);
        Put(p, B::direction, 33);
        Var(p, I::prevdir) = 33;
        g_PlayersWalkBlocked.clear();
        for (const auto& [dx, dy] : c.blocked) g_PlayersWalkBlocked.insert({160 + dx, 160 + dy});
        Hold(c.keys);
        Step(p);
        if (c.direction < 0) {
            EXPECT_EQ(Num(p, B::direction), 33) << c.what;
            EXPECT_EQ(Num(p, B::x), 160) << c.what;
            EXPECT_EQ(Num(p, B::y), 160) << c.what;
        } else {
            EXPECT_EQ(Num(p, B::direction), c.direction) << c.what;
            EXPECT_EQ(Num(p, I::prevdir), c.direction) << c.what;
            // From a standstill: the run animation, and the ramp's first 0.5.
            EXPECT_EQ(Num(p, I::animstate), 1) << c.what;
            EXPECT_EQ(Num(p, I::SPEED), 0.5) << c.what;
        }
        Put(p, B::x, 600);   // out of the next player's way
    }
}

TEST_F(PlayersMoveWalkTest, OnlyAWholeLockOrARealDeathStopsTheWalk)
{
    struct Case {
        const char* what;
        I::InstanceSlot slot;
        double value;
        bool walks;
    };
    const Case cases[] = {
        {"canmove 0.7", I::canmove, 0.7, false},  {"playercontrol 0.7", I::playercontrol, 0.7, false},
        {"death 0.4", I::death, 0.4, true},       {"attacking 0.4", I::attacking, 0.4, true},
        {"death 1", I::death, 1, false},          {"attacking 1", I::attacking, 1, false},
    };
    Hold({kD});
    for (const Case& c : cases) {
        CObjectInstance* p = Player();
        ASSERT_NE(p, nullptr);
        Var(p, c.slot) = c.value;
        Put(p, B::direction, 33);
        Step(p);
        EXPECT_EQ(Num(p, B::direction), c.walks ? 0 : 33) << c.what;
        EXPECT_EQ(Num(p, I::running), 0) << c.what;
        Put(p, B::x, 600);
    }
}

TEST_F(PlayersMoveWalkTest, SharpTurnsHalveTheSpeedAndTheWalkFacesTheSprite)
{
    struct Case {
        double prevdir;
        std::set<double> keys;
        double xscale, speed, facedir;
    };
    // From speed 2 of at most 2 while running: a sharp turn halves it before
    // the ramp adds 0.5; the animation speed shows the halved speed.
    const Case cases[] = {
        {0, {kA}, 1, 1.5, -1},   {0, {kW}, 1, 1.5, -1},   {0, {kS}, -1, 1.5, -1},
        {0, {kD, kW}, 1, 2, 1},  {45, {kW}, -1, 2, 1},    {180, {kA}, -1, 2, 1},
    };
    for (const Case& c : cases) {
        CObjectInstance* p = Player();
        ASSERT_NE(p, nullptr);
        Var(p, I::prevdir) = c.prevdir;
        Var(p, I::SPEED) = 2;
        Var(p, I::animstate) = 1;
        Var(p, I::base_image_speed) = 0.25;
        Put(p, B::image_xscale, c.xscale);
        Hold(c.keys);
        Step(p);
        EXPECT_EQ(Num(p, I::facedir), c.facedir) << c.prevdir;
        EXPECT_NEAR(Num(p, B::image_speed), 0.25 * (c.speed == 2 ? 2 : 1) * c.facedir, 1e-9) << c.prevdir;
        EXPECT_EQ(Num(p, I::SPEED), c.speed) << c.prevdir;
        Put(p, B::x, 600);
    }
}

TEST_F(PlayersMoveWalkTest, SpeedRampsUpToTheSlowedCapAndDownWhenStanding)
{
    CObjectInstance* p = Player(160, 320);
    ASSERT_NE(p, nullptr);
    Var(p, I::moveSpeed) = 4;
    Hold({kD});
    std::vector<double> speeds;
    for (int i = 0; i < 9; ++i) {
        Step(p);
        speeds.push_back(Num(p, I::SPEED));
    }
    EXPECT_EQ(speeds, (std::vector<double>{0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4}));
    Var(p, I::slowAm) = 0.5;
    Var(p, I::slowTime) = 100;
    Step(p);
    EXPECT_EQ(Num(p, I::SPEED), 2);

    // Standing: 1 less a step down to 0, and back to idle.
    Hold({});
    Var(p, I::SPEED) = 2.5;
    Step(p);
    EXPECT_EQ(Num(p, I::SPEED), 1.5);
    EXPECT_EQ(Num(p, I::animstate), 0);
    Step(p);
    Step(p);
    EXPECT_EQ(Num(p, I::SPEED), 0);
}

TEST_F(PlayersMoveWalkTest, StickDeadZoneIsSquareAndTheHeadingFollowsTheStick)
{
    struct Case {
        double h, v, direction;   // -1: no move
    };
    const Case cases[] = {{0.15, 0.15, -1}, {0.25, 0, 0}, {0, -0.2, -1}, {0.5, -0.5, 45}, {-0.6, 0.6, 225}};
    Pad(0);
    Global(G::ls_sense).SetAt(0, 0.8);
    for (const Case& c : cases) {
        CObjectInstance* p = Player();
        ASSERT_NE(p, nullptr);
        Put(p, B::direction, 33);
        Axes(c.h, c.v);
        Step(p);
        EXPECT_NEAR(Num(p, B::direction), c.direction < 0 ? 33 : c.direction, 1e-4) << c.h << ", " << c.v;
        EXPECT_EQ(Num(p, I::animstate), c.direction < 0 ? 0 : 1) << c.h << ", " << c.v;
        Put(p, B::x, 600);
    }
}

TEST_F(PlayersMoveWalkTest, SmoothWalkingLimitsTheSpeedToTheSticksPush)
{
    Pad(1);
    Global(G::ls_sense).SetAt(1, 0.8);
    Global(G::smoothwalk).SetAt(1, 1);
    struct Case {
        double h, v, prevdir, speed, expected;
    };
    // The limit, then the turn braking, then the ramp's 0.5.
    const Case cases[] = {
        {0.5, -0.3, 0, 2, 1.5}, {0.7, 0.7, 315, 2, 1.9}, {1, 0, 0, 1.5, 2}, {-0.5, 0, 0, 4, 1},
    };
    for (const Case& c : cases) {
        CObjectInstance* p = Player(160, 160, 1);
        ASSERT_NE(p, nullptr);
        Var(p, I::animstate) = 1;
        Var(p, I::prevdir) = c.prevdir;
        Var(p, I::SPEED) = c.speed;
        Axes(c.h, c.v);
        Step(p);
        EXPECT_NEAR(Num(p, I::SPEED), c.expected, 1e-6) << c.h << ", " << c.v;
        Put(p, B::x, 600);
    }
}

// A click-to-move walk towards an enemy clicked with the attack binding
// stops once the enemy is nearer than the class's reach.
TEST_F(PlayersMoveWalkTest, ClickWalkStopsWithinTheClassReach)
{
    Global(G::clicktomove) = 1;
    const double reach[] = {0, 32, 32, 300, 300};
    for (int cls = 1; cls <= 4; ++cls) {
        for (const double gap : {reach[cls], reach[cls] - 1}) {
            Global(G::playerclass).SetAt(0, cls);
            CObjectInstance* p = Player(100, 320);
            ASSERT_NE(p, nullptr);
            CObjectInstance* e = Enemy(float(100 + gap), 320);
            ASSERT_NE(e, nullptr);
            Var(p, I::moveInteractObj) = e->id;
            CallScript("path_straight_force", {500, 320}, p);
            Step(p);
            const bool stopped = Num(p, B::path_index) == -1;
            EXPECT_EQ(stopped, gap < reach[cls]) << "class " << cls << " at " << gap;
            EXPECT_EQ(Num(p, I::running), 0);
            Put(p, B::x, 10);
            Put(e, B::x, 10);
            Var(e, I::death) = 1;
        }
    }

    // Neither an enemy nor a breakable: no early stop.
    CObjectInstance* p = Player(100, 320);
    CObjectInstance* other = Actor("obj_player", 110, 320);
    Var(p, I::moveInteractObj) = other->id;
    CallScript("path_straight_force", {500, 320}, p);
    Step(p);
    EXPECT_NE(Num(p, B::path_index), -1);
}
