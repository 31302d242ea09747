// Click-to-move: the attack-binding question, the update every 10 steps,
// the dead zone around the player, the choice of the clicked target, held
// straight legs and their release, and the blocked states.
#include <algorithm>
#include <string>
#include <vector>

#include "game/PlayersMoveFixture.h"
#include "game/support/Support_Seam.h"

namespace B = qvx::B;
namespace G = qvx::G;
namespace I = qvx::I;

class PlayersMoveClickTest : public PlayersMoveTest {
protected:
    void SetUp() override
    {
        PlayersMoveTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || caller == nullptr) return;
        Global(G::clicktomove) = 1;
    }
    void Order(CObjectInstance* p) { Run("playerClickMoveTo", p); }
    bool Walking(CObjectInstance* p) { return Num(p, B::path_index) != -1; }
};

TEST_F(PlayersMoveClickTest, AttackBindingQuestion)
{
    struct Case {
        const char* what;
        double attack, forceMove;
        bool pad, expected;
    };
    const Case cases[] = {
        {"defaults", 1001, 32, false, true},
        {"defaults on a pad", -1, -1, true, false},
        {"attack on the right button", 1002, 32, false, false},
        {"both on one key", 70, 70, false, true},
        {"both unbound on a pad", -4, -4, true, true},
    };
    for (const Case& c : cases) {
        CallScript("controlsIni");
        Global(G::playeronecontroller) = c.pad ? 1 : 0;
        if (c.attack != -1) Global(G::btnAttack).SetAt(c.pad ? 1 : 0, c.attack);
        if (c.forceMove != -1) Global(G::btnForceMove).SetAt(c.pad ? 1 : 0, c.forceMove);
        EXPECT_EQ(CallScript("CTMkeyIsAttack").AsReal().d, c.expected ? 1 : 0) << c.what;
    }
}

TEST_F(PlayersMoveClickTest, UpdatesComeTenStepsApart)
{
    CObjectInstance* p = Player(160, 160);
    ASSERT_NE(p, nullptr);
    Var(p, I::mouseCooldown) = 0;
    Mouse(300, 160);
    Click(true, true);
    Order(p);
    EXPECT_EQ(Num(p, I::clicktomoveActive), 1);
    EXPECT_EQ(Num(p, I::mouseCooldown), 10);
    EXPECT_EQ(Num(p, I::pathx), 300);
    EXPECT_TRUE(Walking(p));

    Click(false, false);
    for (int i = 1; i < 9; ++i) Order(p);
    Mouse(160, 300);
    Click(true, true);
    Order(p);   // 9 steps after the update
    EXPECT_EQ(Num(p, I::pathx), 300);
    Order(p);   // 10 steps after it
    EXPECT_EQ(Num(p, I::pathx), 160);
    EXPECT_EQ(Num(p, I::pathy), 300);
}

TEST_F(PlayersMoveClickTest, ACursorWithinSixPixelsStopsTheWalk)
{
    for (const int gap : {6, 7}) {
        CObjectInstance* p = Player(160, 160);
        ASSERT_NE(p, nullptr);
        Var(p, I::mouseCooldown) = 0;
        CallScript("path_straight_force", {400, 160}, p);
        Var(p, I::pathforce) = 0;
        Var(p, I::pathx) = 400;
        Mouse(160 + gap, 160);
        Click(true, true);
        Order(p);
        EXPECT_EQ(Walking(p), gap == 7) << gap;
        EXPECT_EQ(Num(p, I::pathx), gap == 7 ? 160 + gap : 400) << gap;
        Put(p, B::x, 600);
    }
}

TEST_F(PlayersMoveClickTest, AClickChoosesTheTargetOrTheNearestLoot)
{
    CObjectInstance* p = Player(160, 160);
    ASSERT_NE(p, nullptr);
    CObjectInstance* e = Enemy(300, 300);
    ASSERT_NE(e, nullptr);
    CObjectInstance* loot = Actor("obj_player", 200, 160);
    ASSERT_NE(loot, nullptr);

    struct Case {
        bool sticky;
        int mouseX;
        bool target;
        double chosen;   // 0 the enemy, 1 the loot
    };
    const Case cases[] = {
        {false, 100, true, 0},   // the target under the cursor a step ago
        {true, 300 + 64, true, 0},
        {true, 300 + 65, true, 1},
        {false, 100, false, 1},
    };
    for (const Case& c : cases) {
        Global(G::stickytargeting) = c.sticky ? 1 : 0;
        Global(G::playerTarget).SetAt(0, c.target ? e->id : -4);
        Var(p, I::nearestLoot) = loot->id;
        Var(p, I::mouseCooldown) = 0;
        Mouse(c.mouseX, 300);
        Click(true, true);
        Order(p);
        const double chosen = c.chosen == 0 ? e->id : loot->id;
        EXPECT_EQ(Num(p, I::moveInteractObj), chosen) << c.sticky << " " << c.mouseX;
        EXPECT_EQ(Num(p, I::clickInteract), c.chosen == 0 ? 1 : 0) << c.sticky << " " << c.mouseX;
    }
}

TEST_F(PlayersMoveClickTest, HoldingWalksStraightLegsAndLettingGoStops)
{
    CObjectInstance* p = Player(160, 160);
    ASSERT_NE(p, nullptr);
    Var(p, I::clicktomoveActive) = 1;
    Var(p, I::mouseCooldown) = 0;
    Mouse(400, 160);
    Click(false, true);
    Order(p);
    EXPECT_EQ(Num(p, I::pathx), 256);
    EXPECT_EQ(Num(p, I::pathforce), 1);
    EXPECT_TRUE(Walking(p));

    // While tumbling the release waits; then it ends the straight walk.
    Click(false, false);
    Var(p, I::tumble) = 1;
    Order(p);
    EXPECT_TRUE(Walking(p));
    Var(p, I::tumble) = 0;
    Order(p);
    EXPECT_FALSE(Walking(p));
    EXPECT_EQ(Num(p, I::pathforce), 0);
}

TEST_F(PlayersMoveClickTest, BlockedStatesChangeNothing)
{
    CObjectInstance* p = Player(160, 160);
    ASSERT_NE(p, nullptr);
    Var(p, I::mouseCooldown) = 5;
    Mouse(400, 160);
    Click(true, true);
    Global(G::transition) = 1;
    Order(p);
    Global(G::transition) = 0;
    Var(p, I::knockback) = 1;
    Order(p);
    Var(p, I::knockback) = 0;
    Var(p, I::death) = 1;
    Order(p);
    EXPECT_EQ(Num(p, I::mouseCooldown), 5);
    EXPECT_EQ(Num(p, I::clicktomoveActive), 0);

    // A click with force attack held does not set the latch.
    Var(p, I::death) = 0;
    Hold({16});
    Order(p);
    EXPECT_EQ(Num(p, I::mouseCooldown), 4);
    EXPECT_EQ(Num(p, I::clicktomoveActive), 0);
}

TEST_F(PlayersMoveClickTest, HoldingOnATargetInReachHandsItOverWhereThePlayerStands)
{
    for (const double gap : {32.0, 31.0}) {
        CObjectInstance* p = Player(100, 320);
        ASSERT_NE(p, nullptr);
        CObjectInstance* e = Enemy(float(100 + gap), 320);
        Global(G::playerTarget).SetAt(0, e->id);
        Var(p, I::clickInteract) = 1;
        Var(p, I::mouseCooldown) = 3;   // no update this step: the stand check
        CallScript("path_straight_force", {500, 320}, p);
        Click(false, true);
        Order(p);
        EXPECT_EQ(Walking(p), gap == 32) << gap;
        // Handed over: the stop's path end carries the interaction out.
        const std::string handed = "playerInteractNearest(" + std::to_string(e->id) + ")";
        const std::vector<std::string>& calls = qvx::Seam_Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), handed), gap == 32 ? 0 : 1) << gap;
        EXPECT_EQ(Num(p, I::moveInteractObj), -4) << gap;
        Put(p, B::x, 10);
        Var(e, I::death) = 1;
        Put(e, B::x, 10);
    }
}
