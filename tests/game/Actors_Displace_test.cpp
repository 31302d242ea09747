// Knockback, pull and leap: who may be displaced, the start state, and the
// steps the movement step runs while the displacement lasts.
#include <cmath>
#include <functional>

#include "game/ActorsWorld.h"

using qvx::Value;
namespace B = qvx::B;
namespace G = qvx::G;
namespace I = qvx::I;

class ActorsDisplaceTest : public ActorMotionTest {
protected:
    // Runs movement steps until the displacement ends (at most `limit`),
    // keeping the step lengths; xprevious follows x as the runner does.
    std::vector<double> StepsUntilStill(CObjectInstance* a, int limit = 100)
    {
        std::vector<double> lengths;
        for (int i = 0; i < limit && (Num(a, I::knockback) > 0.5 || Num(a, I::pulled) > 0.5); ++i) {
            const double x = Num(a, B::x), y = Num(a, B::y);
            Put(a, B::xprevious, x);
            Put(a, B::yprevious, y);
            Run("actorMove", a);
            lengths.push_back(std::hypot(Num(a, B::x) - x, Num(a, B::y) - y));
        }
        return lengths;
    }
};

TEST_F(ActorsDisplaceTest, KnockbackIsRefusedByImmunitiesUnlessForced)
{
    struct Case {
        const char* what;
        std::function<void(CObjectInstance*)> prepare;
        bool refusedForced;   // also refused with the forced flag
    };
    const Case cases[] = {
        {"boss", nullptr, true},
        {"cool-down", [this](CObjectInstance* a) { Var(a, I::knockcd) = 1; }, true},
        {"rooted", [this](CObjectInstance* a) { Var(a, I::slowAm) = 1; }, false},
        {"dead", [this](CObjectInstance* a) { Var(a, I::death) = 1; }, false},
        {"static", [this](CObjectInstance* a) { Var(a, I::static_) = 1; }, false},
        {"sturdy mod", [this](CObjectInstance* a) { Var(a, I::myMod).SetAt(0, 12); }, false},
        {"anchored", [this](CObjectInstance* a) { PutBuff(a, 1028); }, false},
        {"stunned", [this](CObjectInstance* a) { PutBuff(a, 2035); }, false},
        {"free runner", [this](CObjectInstance* a) { PutBuff(a, 3009); }, false},
        {"sturdy buff", [this](CObjectInstance* a) { PutBuff(a, 32); }, false},
    };
    for (const Case& c : cases) {
        for (const bool forced : {false, true}) {
            qvx::Seam_Reset();
            CObjectInstance* a = Actor(c.prepare ? "monster" : "obj_boss_dadazu");
            ASSERT_NE(a, nullptr);
            if (c.prepare) c.prepare(a);
            const bool refused = !forced || c.refusedForced;
            EXPECT_EQ(Run("actorKnockback", a, {50, 90, forced ? 1 : 0}).AsReal().d, refused ? 0 : 1)
                << c.what << (forced ? " (forced)" : "");
            EXPECT_EQ(Num(a, I::knockback), refused ? 0 : 1) << c.what;
        }
    }

    // A breakable is never thrown; a cool-down below 1 does not refuse.
    CObjectInstance* bush = Actor("obj_elven_bush");
    EXPECT_EQ(Run("actorKnockback", bush, {50, 90, 1}).AsReal().d, 0);
    qvx::Seam_Reset();
    CObjectInstance* m = Actor("monster");
    Var(m, I::knockcd) = 0.9;
    EXPECT_EQ(Run("actorKnockback", m, {50, 90, 0}).AsReal().d, 1);

    // A distance not above 0.5 is refused unless forced.
    CObjectInstance* n = Actor("monster");
    EXPECT_EQ(Run("actorKnockback", n, {0.5, 90, 0}).AsReal().d, 0);
    EXPECT_EQ(Run("actorKnockback", n, {0, 90, 1}).AsReal().d, 1);
}

TEST_F(ActorsDisplaceTest, AcceptedKnockbackStartsFromRestAfterTheImmunityTests)
{
    CObjectInstance* a = Actor("monster");
    Var(a, I::pulled) = 1;
    Var(a, I::SPEED) = 3;
    Var(a, I::knocktraveled) = 40;
    OnPath(a);
    EXPECT_EQ(Run("actorKnockback", a, {80, 135, 0}).AsReal().d, 1);
    EXPECT_EQ(Num(a, I::knockcd), 120);
    EXPECT_EQ(Num(a, I::pulled), 0);
    EXPECT_EQ(Num(a, I::knockback), 1);
    EXPECT_EQ(Num(a, I::knockdist), 80);
    EXPECT_EQ(Num(a, I::knocktraveled), 0);
    EXPECT_EQ(Num(a, I::SPEED), 0);
    EXPECT_EQ(Num(a, I::knockdir), 135);
    EXPECT_TRUE(Stopped(a));

    // A forced knockback tests no immunity.
    CObjectInstance* b = Actor("monster");
    EXPECT_EQ(Run("actorKnockback", b, {80, 0, 1}).AsReal().d, 1);
    EXPECT_EQ(Count("has"), 0u);
}

TEST_F(ActorsDisplaceTest, KnockbackCoversATenthOfTheRestPerStepWithinTheBoxAndHops)
{
    CObjectInstance* a = Actor("monster", 160, 160);
    CallScript("collision_ini", {20, 20, 6, 16, 16}, a);
    ASSERT_EQ(Run("actorKnockback", a, {100, 0, 0}).AsReal().d, 1);
    double peak = 0;
    std::vector<double> lengths;
    EXPECT_TRUE(Stopped(a));
    while (Num(a, I::knockback) > 0.5 && lengths.size() < 100) {
        const double before = Num(a, B::x);
        OnPath(a);
        Run("actorMove", a);
        EXPECT_TRUE(Stopped(a));   // every step stops any path
        lengths.push_back(Num(a, B::x) - before);
        peak = std::max(peak, Num(a, I::knocky));
        EXPECT_EQ(Num(a, B::y), 160);
    }
    ASSERT_GE(lengths.size(), 3u);
    EXPECT_NEAR(lengths[0], 10, 1e-4);
    EXPECT_NEAR(lengths[1], 9, 1e-4);
    EXPECT_NEAR(lengths[2], 8.1, 1e-4);
    EXPECT_NEAR(lengths.back(), 2, 1e-4);
    EXPECT_GE(Num(a, I::knocktraveled), 100);
    EXPECT_LT(Num(a, I::knocktraveled), 102);
    EXPECT_GT(peak, 30);
    EXPECT_LE(peak, 32);
    // The end: still, path refreshed next step, chase allowed.
    EXPECT_EQ(Num(a, I::knocky), 0);
    EXPECT_EQ(Num(a, I::reaction), 1);
    EXPECT_EQ(Num(a, I::canchase), 1);
    EXPECT_EQ(Num(a, I::canmove), 1);

    // The set-up box of 6 pixels caps every step at 6.
    CObjectInstance* b = Actor("monster", 160, 300);
    ASSERT_EQ(Run("actorKnockback", b, {100, 270, 0}).AsReal().d, 1);
    for (double length : StepsUntilStill(b)) EXPECT_LE(length, 6 + 1e-4);
    EXPECT_NEAR(Num(b, B::y), 300 + Num(b, I::knocktraveled), 1e-3);

    // A forced knockback of 0 moves 2 pixels and ends at once.
    CObjectInstance* c = Actor("monster", 160, 160);
    ASSERT_EQ(Run("actorKnockback", c, {0, 180, 1}).AsReal().d, 1);
    EXPECT_EQ(StepsUntilStill(c).size(), 1u);
    EXPECT_NEAR(Num(c, B::x), 158, 1e-4);
    EXPECT_EQ(Num(c, I::knocky), 0);
}

TEST_F(ActorsDisplaceTest, AWallSendsTheActorBackEachStepWhileTheDistanceRunsOut)
{
    CObjectInstance* free = Actor("monster", 160, 160);
    ASSERT_EQ(Run("actorKnockback", free, {40, 0, 0}).AsReal().d, 1);
    const size_t steps = StepsUntilStill(free).size();

    // A wall column 6 (from x 192): the 6-pixel box at 184 reaches it with
    // every step of 2 pixels or more.
    for (int r = 0; r < 20; ++r) Cell(6, r, 10);
    CObjectInstance* a = Actor("monster", 184, 176);
    ASSERT_EQ(Run("actorKnockback", a, {40, 0, 0}).AsReal().d, 1);
    EXPECT_EQ(StepsUntilStill(a).size(), steps);
    EXPECT_EQ(Num(a, B::x), 184);
    EXPECT_EQ(Num(a, B::y), 176);

    // A corner of the box alone on a wall cell sends it back too: the
    // right-hand corners, a box straddling two rows with a wall beside only
    // one of them.
    Dungeon(20, 20, 1);
    for (const int row : {4, 5}) {
        Cell(6, row, 10);
        for (const double y : {130.0, 154.0}) {
            CObjectInstance* b = Actor("monster", 184, static_cast<float>(y));
            ASSERT_EQ(Run("actorKnockback", b, {40, 0, 0}).AsReal().d, 1);
            StepsUntilStill(b);
            // Its box (y - 6 to y + 6) reaches the wall's row only from 130
            // (row 4: 124-136 spans rows 3 and 4) or from 154 (148-160 spans
            // rows 4 and 5).
            const bool reaches = row == 4 || y == 154.0;
            if (reaches)
                EXPECT_EQ(Num(b, B::x), 184) << row << " " << y;
            else
                EXPECT_GE(Num(b, B::x), 224) << row << " " << y;
        }
        Cell(6, row, 1);
    }
}

TEST_F(ActorsDisplaceTest, PullIgnoresTheKnockbackOnlyImmunitiesAndEndsAtThePoint)
{
    CObjectInstance* a = Actor("monster", 100, 100);
    Var(a, I::knockcd) = 0.5;
    Run("actorPull", a, {200, 150, 100});
    EXPECT_EQ(Num(a, I::pulled), 1);
    EXPECT_EQ(Num(a, I::knockback), 0);
    EXPECT_EQ(Num(a, I::knockcd), 60);
    EXPECT_EQ(Num(a, I::pulldist), 50);   // no farther than the point
    EXPECT_EQ(Num(a, I::pullx), 150);
    EXPECT_EQ(Num(a, I::pully), 100);
    const std::vector<double> lengths = StepsUntilStill(a);
    ASSERT_GE(lengths.size(), 2u);
    EXPECT_NEAR(lengths[0], 5, 1e-4);
    EXPECT_NEAR(lengths[1], 4.5, 1e-4);
    EXPECT_NEAR(Num(a, B::x), 150, 2);
    EXPECT_EQ(Num(a, I::knocky), 0);
    EXPECT_EQ(Num(a, I::reaction), 1);

    // Towards its own position: length 1, one step of 2 pixels.
    CObjectInstance* b = Actor("monster", 100, 200);
    Run("actorPull", b, {30, 100, 200});
    EXPECT_EQ(Num(b, I::pulldist), 1);
    EXPECT_EQ(StepsUntilStill(b).size(), 1u);

    // Refusals: a boss, a running cool-down, the anchored and the sturdy
    // buffs; the knockback-only immunities do not refuse a pull.
    for (int refusal = 0; refusal < 6; ++refusal) {
        qvx::Seam_Reset();
        CObjectInstance* c = Actor(refusal == 0 ? "obj_boss_dadazu" : "monster", 100, 300);
        if (refusal == 1) Var(c, I::knockcd) = 1;
        if (refusal == 2) PutBuff(c, 1028);
        if (refusal == 3) PutBuff(c, 32);
        if (refusal == 4) PutBuff(c, 2035);
        if (refusal == 5) PutBuff(c, 3009);
        Run("actorPull", c, {50, 0, 0});
        EXPECT_EQ(Num(c, I::pulled), refusal >= 4 ? 1 : 0) << refusal;
    }
}

TEST_F(ActorsDisplaceTest, AFullSlowRootsTheActorAndCancelsItsDisplacement)
{
    CObjectInstance* a = Actor("monster");
    ASSERT_EQ(Run("actorKnockback", a, {100, 0, 0}).AsReal().d, 1);
    Run("actorMove", a);
    ASSERT_GT(Num(a, I::knocky), 0);
    Var(a, I::slowAm) = 1;
    Var(a, I::slowTime) = 3;
    Var(a, I::SPEED) = 2;
    const double x = Num(a, B::x);
    Run("actorMove", a);
    EXPECT_EQ(Num(a, I::knockback), 0);
    EXPECT_EQ(Num(a, I::knocky), 0);
    EXPECT_EQ(Num(a, I::SPEED), 0);
    EXPECT_EQ(Num(a, B::x), x);
    EXPECT_EQ(Num(a, I::slowTime), 2);
    // The last step of the slow clears its strength in the same step.
    Var(a, I::slowTime) = 1;
    Run("actorMove", a);
    EXPECT_EQ(Num(a, I::slowTime), 0);
    EXPECT_EQ(Num(a, I::slowAm), 0);

    // The slow does not run down before the actor has spawned.
    CObjectInstance* b = Actor("monster");
    Var(b, I::spawned) = 0;
    Var(b, I::slowTime) = 3;
    Run("actorMove", b);
    EXPECT_EQ(Num(b, I::slowTime), 3);

    // A static actor keeps a forced knockback it never carries out.
    CObjectInstance* c = Actor("monster");
    Var(c, I::static_) = 1;
    ASSERT_EQ(Run("actorKnockback", c, {100, 0, 1}).AsReal().d, 1);
    Run("actorMove", c);
    EXPECT_EQ(Num(c, I::knockback), 1);
    EXPECT_EQ(Num(c, I::knocktraveled), 0);
}

TEST_F(ActorsDisplaceTest, LeapThrowsTheMonsterItselfAndEndsItsAttack)
{
    // A boss leaps though it cannot be knocked back; a pull gives way.
    CObjectInstance* boss = Actor("obj_boss_dadazu");
    Var(boss, I::isunique) = 1;
    Var(boss, I::monsterVariety) = 101;   // its own special-cast voice
    Var(boss, I::pulled) = 1;
    Var(boss, I::knockcd) = 50;
    Var(boss, I::attacking) = 1;
    Var(boss, I::sprite_idle) = qvx::ids::sprite::spr_zombie_run_2;
    Var(boss, I::idleanim) = 0.25;
    Put(boss, B::alarm, 12, 4);
    Run("actorLeap", boss, {128, 45});
    EXPECT_EQ(Num(boss, I::pulled), 0);
    EXPECT_EQ(Num(boss, I::knockback), 1);
    EXPECT_EQ(Num(boss, I::knockdist), 128);
    EXPECT_EQ(Num(boss, I::knockdir), 45);
    EXPECT_EQ(Num(boss, I::knockcd), 50);
    EXPECT_EQ(Num(boss, I::attacking), 0);
    EXPECT_EQ(Num(boss, B::alarm, 4), -1);
    EXPECT_EQ(Num(boss, B::alarm, 2), 30);
    EXPECT_EQ(Num(boss, B::sprite_index), qvx::ids::sprite::spr_zombie_run_2);
    EXPECT_NEAR(Num(boss, B::image_speed), 0.25, 1e-6);
    EXPECT_EQ(Num(boss, B::direction), 45);
    using Queued = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Sounds(), (Queued{{qvx::ids::sound::snd_dadazu_cast2, 100}}));

    // A running knockback restarts from 0.
    Var(boss, I::knocktraveled) = 60;
    Run("actorLeap", boss, {64, 90});
    EXPECT_EQ(Num(boss, I::knocktraveled), 0);
    Sounds();

    // Kind 306 voices its leap as well (it has no special-cast voice of its
    // own).
    CObjectInstance* m = Actor("monster");
    Var(m, I::monsterType) = 306.4;
    Run("actorLeap", m, {64, 0});
    EXPECT_EQ(Sounds(), (Queued{{qvx::ids::sound::snd_caelis_attack1, 100}}));

    // Dead, unspawned and breakable actors do not leap.
    for (const char* what : {"dead", "spawning", "breakable"}) {
        CObjectInstance* n = Actor(std::string(what) == "breakable" ? "obj_elven_bush" : "monster");
        if (std::string(what) == "dead") Var(n, I::death) = 1;
        if (std::string(what) == "spawning") Var(n, I::spawned) = 0.5;
        Run("actorLeap", n, {64, 0});
        EXPECT_EQ(Num(n, I::knockback), 0) << what;
    }
}
