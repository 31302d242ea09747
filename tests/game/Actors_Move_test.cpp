// The movement step of computer-controlled actors, its attack decision, the
// path refresh and the facing update.
#include "game/ActorsWorld.h"

using qvx::Value;
namespace B = qvx::B;
namespace G = qvx::G;
namespace I = qvx::I;

class ActorsMoveTest : public ActorMotionTest {
protected:
    // A monster chasing a pet `distance` pixels to its right.
    CObjectInstance* Chaser(double distance, CObjectInstance** target = nullptr)
    {
        CObjectInstance* pet = Actor("obj_pet_wolf_alpha", static_cast<float>(160 + distance), 160);
        CObjectInstance* m = Actor("monster", 160, 160);
        Var(m, I::chase) = 1;
        Var(m, I::target) = pet->id;
        Var(m, I::aggro) = 5;
        if (target != nullptr) *target = pet;
        return m;
    }
    // Puts a skill into row `row` of the actor's table.
    void Skill(CObjectInstance* a, int row, double reach, double cooldown, double length)
    {
        Slot table = Var(a, I::mySkill);
        table.SetAt(row, 0, qvx::ids::object::spell_strike);
        table.SetAt(row, 1, reach);
        table.SetAt(row, 2, cooldown);
        table.SetAt(row, 3, length);
    }
    using Slot = qvx::Slot;
};

TEST_F(ActorsMoveTest, AFollowerKeepsUpWithItsMasterAndDiesWithoutIt)
{
    CObjectInstance* master = Actor("obj_pet_wolf_alpha");
    CObjectInstance* f = Actor("obj_pet_wolf_pack", 170, 160);
    Var(master, I::moveSpeed) = 3.5;
    Var(f, I::follower) = 1;
    Var(f, I::papi) = master->id;
    Run("actorMove", f);
    EXPECT_EQ(Num(f, I::moveSpeed), 3.5);
    Var(master, I::moveSpeed) = 1;
    Run("actorMove", f);
    EXPECT_EQ(Num(f, I::moveSpeed), 3.5);
    EXPECT_EQ(Num(f, I::hurt), 0);

    // A dead master: the follower deals itself its hit points and stops. The
    // hit sets the chase timer to chasemax, which a step going on would count
    // up by one.
    Var(master, I::death) = 1;
    Var(f, I::hp) = 7;
    Var(f, I::chasemax) = 50;
    Run("actorMove", f);
    EXPECT_EQ(Num(f, I::hurt), 1);
    EXPECT_LT(Num(f, I::hp), 7);
    EXPECT_EQ(Num(f, I::chasetime), 50);
}

TEST_F(ActorsMoveTest, AttackPoseAndDeathStopTheStep)
{
    CObjectInstance* pet = nullptr;
    CObjectInstance* m = Chaser(200, &pet);
    Var(m, I::SPEED) = 2;
    Var(m, I::sprite_attack) = qvx::ids::sprite::spr_zombie_run_2;
    Put(m, B::sprite_index, qvx::ids::sprite::spr_zombie_run_2);
    OnPath(m);
    Put(m, B::path_speed, 1.5);
    Run("actorMove", m);
    EXPECT_EQ(Num(m, I::SPEED), 0);
    EXPECT_EQ(Num(m, B::path_speed), 1.5);   // left as it was
    EXPECT_EQ(Num(m, I::aggro), 5);           // no attack decision

    // A corpse fades while its corpse timer runs.
    CObjectInstance* d = Actor("monster");
    Var(d, I::death) = 1;
    Put(d, B::image_alpha, 1);
    Run("actorMove", d);
    EXPECT_NEAR(Num(d, B::image_alpha), 1, 1e-6);
    Put(d, B::alarm, 50, 10);
    Run("actorMove", d);
    EXPECT_NEAR(Num(d, B::image_alpha), 0.99, 1e-6);
}

TEST_F(ActorsMoveTest, FleeAndEvadePhasesCountDownAndEnd)
{
    // The actors' own end-of-path event stands still during a transition:
    // the steps here are actorMove's alone.
    Global(G::transition) = 1;
    CObjectInstance* a = Actor("monster");
    Var(a, I::flee) = 1;
    Var(a, I::fleeTime) = 2;
    Var(a, I::evade) = 1;
    Var(a, I::evadeTime) = 1;
    Var(a, I::canchase) = 0;
    Var(a, I::moveSpeed) = 0.5;
    OnPath(a);
    Run("actorMove", a);
    EXPECT_TRUE(Stopped(a));   // the end of the evasion stops it
    EXPECT_EQ(Num(a, I::evade), 0);
    EXPECT_EQ(Num(a, I::flee), 1);
    EXPECT_EQ(Num(a, I::fleeTime), 1);
    EXPECT_EQ(Num(a, I::canchase), 1);
    // A fleeing actor runs at 1 pixel a step at once, though its speed is lower.
    EXPECT_EQ(Num(a, I::SPEED), 1);
    Var(a, I::slowAm) = 0.5;
    Var(a, I::canchase) = 0;
    OnPath(a);
    Run("actorMove", a);
    EXPECT_EQ(Num(a, I::flee), 0);
    EXPECT_EQ(Num(a, I::fleeTime), 0);
    EXPECT_EQ(Num(a, I::SPEED), 0);   // the end stops it; no flight any more
    EXPECT_TRUE(Stopped(a));
    EXPECT_EQ(Num(a, I::canchase), 1);

    // A phase without time is never ended here.
    CObjectInstance* b = Actor("monster");
    Var(b, I::flee) = 1;
    Var(b, I::fleeTime) = 0.5;
    OnPath(b);
    for (int i = 0; i < 5; ++i) Run("actorMove", b);
    EXPECT_EQ(Num(b, I::flee), 1);
    EXPECT_FALSE(Stopped(b));
    // While fleeing (even slowed) it runs at (1 - slow) x max(1, speed).
    Var(b, I::slowAm) = 0.5;
    Var(b, I::moveSpeed) = 3;
    Run("actorMove", b);
    EXPECT_EQ(Num(b, I::SPEED), 1.5);
}

TEST_F(ActorsMoveTest, AnInvalidTargetIsDroppedAndAnotherLookedFor)
{
    CObjectInstance* pet = nullptr;
    CObjectInstance* m = Chaser(50, &pet);
    Var(m, I::canchase) = 0;
    Run("actorMove", m);
    EXPECT_EQ(Num(m, I::target), pet->id);
    EXPECT_EQ(Num(m, I::chase), 1);

    struct Case {
        const char* what;
        void (*spoil)(ActorsMoveTest*, CObjectInstance*, CObjectInstance*);
    };
    const Case cases[] = {
        {"dead", [](ActorsMoveTest* t, CObjectInstance*, CObjectInstance* p) { t->Var(p, I::death) = 1; }},
        {"own side", [](ActorsMoveTest* t, CObjectInstance* a, CObjectInstance*) { t->Var(a, I::friend_) = 5; }},
        {"gone", [](ActorsMoveTest* t, CObjectInstance* a, CObjectInstance*) { t->Var(a, I::target) = 999999; }},
    };
    for (const Case& c : cases) {
        CObjectInstance* target = nullptr;
        CObjectInstance* a = Chaser(50, &target);
        Var(a, I::canchase) = 0;
        Var(a, I::LOS) = 1;   // the new search finds nobody
        c.spoil(this, a, target);
        Run("actorMove", a);
        EXPECT_EQ(Num(a, I::chase), 0) << c.what;
        EXPECT_EQ(Num(a, I::target), -4) << c.what;
        EXPECT_EQ(Num(a, I::canchase), 1) << c.what;
    }
}

TEST_F(ActorsMoveTest, TheChaseTimerAllowsANewSearchAfter120IdleSteps)
{
    // The set-up value 600 allows it in the first step.
    CObjectInstance* pet = nullptr;
    CObjectInstance* a = Chaser(300, &pet);
    Var(a, I::chase) = 0;
    Var(a, I::canchase) = 0;
    Var(a, I::chasemax) = 77;
    Run("actorMove", a);
    EXPECT_EQ(Num(a, I::canchase), 1);
    EXPECT_EQ(Num(a, I::chasetime), 77);

    Var(a, I::chasetime) = 0;
    Var(a, I::canchase) = 0;
    for (int i = 0; i < 119; ++i) Run("actorMove", a);
    EXPECT_EQ(Num(a, I::canchase), 0);
    Run("actorMove", a);
    EXPECT_EQ(Num(a, I::canchase), 1);
}

TEST_F(ActorsMoveTest, AFollowerReturnsBeyondItsLeashAndStopsNearItsMaster)
{
    // The actors' own end-of-path event stands still during a transition:
    // the steps here are actorMove's alone.
    Global(G::transition) = 1;
    CObjectInstance* master = Actor("obj_pet_wolf_alpha", 160, 160);
    CObjectInstance* f = Actor("obj_pet_wolf_pack", 200, 160);
    Var(f, I::follower) = 1;
    Var(f, I::papi) = master->id;
    Unasked(f);
    Run("actorMove", f);   // 40 pixels: below both 64 and 300
    EXPECT_EQ(Num(f, I::returning), 0);
    EXPECT_FALSE(Asked(f));

    // At 64 pixels it departs for the point 6 pixels from its master; no
    // route (it is hemmed in) cancels the return.
    Put(f, B::x, 224);
    HemIn(f);
    Var(f, I::canchase) = 0;
    OnPath(f);
    Run("actorMove", f);
    EXPECT_TRUE(Asked(f));
    EXPECT_EQ(Num(f, I::mylastx), 14);
    EXPECT_NEAR(Num(f, I::pathx), 166, 1e-4);
    EXPECT_NEAR(Num(f, I::pathy), 160, 1e-4);
    EXPECT_EQ(Num(f, I::returning), 0);
    EXPECT_EQ(Num(f, I::canchase), 1);
    EXPECT_TRUE(Stopped(f));
    HemIn(f, false);

    Var(f, I::returndist) = 50;
    Put(f, B::x, 212);   // 52 pixels: beyond the shorter return distance
    Run("actorMove", f);
    EXPECT_EQ(Num(f, I::returning), 1);
    EXPECT_EQ(Num(f, I::chase), 0);
    EXPECT_TRUE(Routed(f));
    EXPECT_EQ(Num(f, I::SPEED), Num(f, I::moveAcc));   // one step of the purposeful ramp

    // Within 32 pixels it is home, whether or not its path has ended.
    Put(f, B::x, 190);
    Run("actorMove", f);
    EXPECT_EQ(Num(f, I::returning), 0);
    EXPECT_TRUE(Stopped(f));
}

TEST_F(ActorsMoveTest, TheHighestReadySkillInReachIsChosen)
{
    // The actors' own end-of-path event stands still during a transition:
    // the steps here are actorMove's alone.
    Global(G::transition) = 1;
    CObjectInstance* pet = nullptr;
    CObjectInstance* m = Chaser(300, &pet);   // far beyond reach
    Put(pet, B::x, 160 - 300);                // on its left: the cast start turns it there
    Skill(m, 3, 1, 0, 90);              // needs reach
    Skill(m, 5, 0, 2, 40);              // cooling down
    Put(m, B::direction, 180);
    Put(m, B::image_xscale, 1);
    OnPath(m);
    Run("actorMove", m);
    EXPECT_FALSE(Stopped(m));
    // Row 5 counts down, row 3 lacks reach, row 0 (the strike) needs reach.
    EXPECT_EQ(Var(m, I::mySkill).At(5, 2).AsReal().d, 1);
    EXPECT_EQ(Num(m, I::myspell), -4);
    EXPECT_EQ(Num(m, I::aggro), 4);   // out of range: aggression runs down
    Run("actorMove", m);              // row 5 ready now: usable at any range
    EXPECT_EQ(Num(m, I::myspell), 5);
    EXPECT_EQ(Num(m, I::canAttack), 0);
    EXPECT_EQ(Var(m, I::mySkill).At(5, 2).AsReal().d, 40);
    EXPECT_EQ(Num(m, B::image_xscale), -1);   // faces its direction of travel
    EXPECT_TRUE(Stopped(m));                  // and stands to attack

    // In reach the higher row wins; no further choice while canAttack is 0.
    CObjectInstance* close = nullptr;
    CObjectInstance* n = Chaser(10, &close);
    Put(close, B::x, 160);                    // straight below
    Put(close, B::y, 170);
    Skill(n, 3, 1, 0, 90);
    Skill(n, 5, 0, 0, 40);
    Skill(n, 7, 1, 0, 30);
    Put(n, B::direction, 270);
    Put(n, B::image_xscale, -1);
    Run("actorMove", n);
    EXPECT_EQ(Num(n, I::myspell), 7);
    EXPECT_EQ(Num(n, I::isclose), 1);
    EXPECT_EQ(Num(n, B::image_xscale), -1);   // straight down keeps the side
    Run("actorMove", n);
    EXPECT_EQ(Var(n, I::mySkill).At(7, 2).AsReal().d, 29);
    EXPECT_EQ(Num(n, I::myspell), 7);

    // Busy actors choose nothing.
    for (I::InstanceSlot busy : {I::attacking, I::casting, I::tumble}) {
        CObjectInstance* b = Chaser(10);
        Var(b, busy) = 1;
        Run("actorMove", b);
        EXPECT_EQ(Num(b, I::myspell), -4);
    }
}

TEST_F(ActorsMoveTest, ReachAndAggressionDependOnTheKindOfAttacker)
{
    // Behind a wall a ranged actor is out of reach, a melee one is not (the
    // line's one sample lies in the attacker's own cell).
    Cell(5, 5, 10);
    CObjectInstance* melee = Chaser(11);
    CObjectInstance* ranged = Chaser(11);
    Var(ranged, I::ranged) = 1;
    Run("actorMove", melee);
    Run("actorMove", ranged);
    EXPECT_EQ(Num(melee, I::myspell), 0);
    EXPECT_EQ(Num(ranged, I::myspell), -4);
    EXPECT_EQ(Num(ranged, I::aggro), 4);   // beyond prefdist
    // Without the wall the ranged actor is in reach too.
    Cell(5, 5, 1);
    CObjectInstance* clear = Chaser(11);
    Var(clear, I::ranged) = 1;
    Run("actorMove", clear);
    EXPECT_EQ(Num(clear, I::myspell), 0);

    // A melee actor loses aggression only beyond prefdist + 100; when it is
    // gone the chase ends.
    CObjectInstance* near = Chaser(110);
    Run("actorMove", near);
    EXPECT_EQ(Num(near, I::aggro), 5);
    CObjectInstance* far = Chaser(111);
    Var(far, I::aggro) = 1;
    Run("actorMove", far);
    EXPECT_EQ(Num(far, I::aggro), 0);
    EXPECT_EQ(Num(far, I::chase), 0);
}

TEST_F(ActorsMoveTest, AHealerTargetsTheLastInjuredAllyItVisits)
{
    CObjectInstance* h = Actor("monster");
    Var(h, I::healer) = 1;
    Skill(h, 1, 1, 0, 60);
    CObjectInstance* hurt = Actor("monster", 300, 300);
    Var(hurt, I::hp) = 4;
    CObjectInstance* over = Actor("monster", 320, 300);
    Var(over, I::hp) = 12;   // above its maximum: healthy
    Run("actorMove", h);
    EXPECT_EQ(Num(h, I::target), hurt->id);
    EXPECT_EQ(Num(h, I::isclose), 1);
    EXPECT_EQ(Num(h, I::myspell), 1);

    // With everyone healthy the reach skills wait and the old target stays.
    CObjectInstance* calm = Actor("monster");
    Var(calm, I::healer) = 1;
    CObjectInstance* pet = Actor("obj_pet_wolf_alpha", 600, 600);
    Var(calm, I::target) = pet->id;
    Var(hurt, I::hp) = 10;
    Run("actorMove", calm);
    EXPECT_EQ(Num(calm, I::target), pet->id);
    EXPECT_EQ(Num(calm, I::myspell), -4);
}

TEST_F(ActorsMoveTest, SpeedRampsTowardsTheCapAndDrivesThePath)
{
    CObjectInstance* m = Chaser(300);
    Var(m, I::aggro) = 100;
    Var(m, I::moveanim) = 0.5;
    Var(m, I::canAttack) = 0;
    OnPath(m);
    for (int i = 0; i < 3; ++i) Run("actorMove", m);
    EXPECT_NEAR(Num(m, I::SPEED), 0.6, 1e-9);
    EXPECT_NEAR(Num(m, B::path_speed), 0.6, 1e-6);
    EXPECT_NEAR(Num(m, B::image_speed), 0.3, 1e-6);
    for (int i = 0; i < 20; ++i) Run("actorMove", m);
    EXPECT_NEAR(Num(m, I::SPEED), 2, 1e-9);
    Var(m, I::haste) = 0.5;   // a lower cap takes effect at once
    Run("actorMove", m);
    EXPECT_EQ(Num(m, I::SPEED), 1);

    // An idle walk is capped at speed / walkspd; standing keeps the speed.
    CObjectInstance* w = Actor("monster");
    Var(w, I::walk) = 1;
    Var(w, I::SPEED) = 3;
    Run("actorMove", w);
    EXPECT_EQ(Num(w, I::SPEED), 1);
    Var(w, I::walk) = 0;
    Var(w, I::SPEED) = 3;
    Run("actorMove", w);
    EXPECT_EQ(Num(w, I::SPEED), 3);

    // A spawning actor on a path gets no walk animation; a static one keeps
    // its path speed.
    CObjectInstance* s = Actor("monster");
    Var(s, I::spawned) = 0;
    OnPath(s);
    Put(s, B::image_speed, 0.2);
    Run("actorMove", s);
    EXPECT_EQ(Num(s, B::image_speed), 0);
    CObjectInstance* st = Actor("monster");
    Var(st, I::static_) = 1;
    OnPath(st);
    Put(st, B::path_speed, 4);
    Run("actorMove", st);
    EXPECT_EQ(Num(st, B::path_speed), 4);
}

TEST_F(ActorsMoveTest, TimersAndTheProvocationRunDown)
{
    CObjectInstance* a = Actor("monster");
    Var(a, I::collided) = 1;
    Var(a, I::knockcd) = 2;
    Var(a, I::provoked) = 1;
    Var(a, I::provoketime) = 1;
    Run("actorMove", a);
    EXPECT_EQ(Num(a, I::collided), 0);
    EXPECT_EQ(Num(a, I::knockcd), 1);
    EXPECT_EQ(Num(a, I::provoked), 0);
}

TEST_F(ActorsMoveTest, PathRefreshOfAReturningFollower)
{
    CObjectInstance* master = Actor("obj_pet_wolf_alpha", 100, 100);
    CObjectInstance* f = Actor("obj_pet_wolf_pack", 300, 100);
    Var(f, I::follower) = 1;
    Var(f, I::returning) = 1;
    Var(f, I::papi) = master->id;
    Var(f, I::pathx) = 120;
    Var(f, I::pathy) = 110;
    Unasked(f);
    Run("actorPathRefresh", f);   // master in the goal's cell
    EXPECT_FALSE(Asked(f));

    // The next cell: re-plan from where it stands to the master itself; no
    // route (it is hemmed in) ends the return.
    Put(master, B::x, 130);
    HemIn(f);
    Run("actorPathRefresh", f);
    EXPECT_EQ(Num(f, I::pathx), 130);
    EXPECT_EQ(Num(f, I::pathy), 100);
    EXPECT_EQ(Num(f, I::mylastx), 18);
    EXPECT_EQ(Num(f, I::mylasty), 6);
    // The goal's cell, spread by up to 8 pixels.
    EXPECT_TRUE(Num(f, I::targetlastx) == 7 || Num(f, I::targetlastx) == 8) << Num(f, I::targetlastx);
    EXPECT_TRUE(Num(f, I::targetlasty) == 5 || Num(f, I::targetlasty) == 6) << Num(f, I::targetlasty);
    EXPECT_EQ(Num(f, I::returning), 0);
    // With a route it walks straight (unscrambled) to its master.
    HemIn(f, false);
    Var(f, I::returning) = 1;
    Put(master, B::x, 164);
    Run("actorPathRefresh", f);
    EXPECT_EQ(Num(f, I::returning), 1);
    ASSERT_TRUE(Routed(f));
    const Value path = Var(f, I::myPath);
    const double last = CallBuiltin("path_get_number", {path}).AsReal().d - 1;
    EXPECT_EQ(CallBuiltin("path_get_point_x", {path, last}).AsReal().d, 164);
    EXPECT_EQ(CallBuiltin("path_get_point_y", {path, last}).AsReal().d, 100);

    // Without a master the follower dies.
    Var(f, I::returning) = 1;
    Var(f, I::papi) = 999999;
    Var(f, I::hp) = 6;
    Run("actorPathRefresh", f);
    EXPECT_EQ(Num(f, I::hurt), 1);
    EXPECT_LT(Num(f, I::hp), 6);
    Var(f, I::hurt) = 0;

    // Dead, casting or static actors are not refreshed.
    for (I::InstanceSlot gate : {I::death, I::casting, I::static_}) {
        Var(f, gate) = 1;
        Mark();
        Unasked(f);
        Run("actorPathRefresh", f);
        EXPECT_EQ(Count(""), 0u);
        EXPECT_FALSE(Asked(f));
        Var(f, gate) = 0;
    }
}

TEST_F(ActorsMoveTest, PathRefreshOfAChaser)
{
    // A melee actor out of reach heads for 6 pixels before its target.
    CObjectInstance* walker = Chaser(100);
    Run("actorPathRefresh", walker);
    EXPECT_NEAR(Num(walker, I::pathx), 254, 1e-4);
    EXPECT_NEAR(Num(walker, I::pathy), 160, 1e-4);
    EXPECT_TRUE(Routed(walker));
    // No route (it is hemmed in) stops it and ends the chase (already
    // idling, it does not wander off instead).
    CObjectInstance* m = Chaser(100);
    Var(m, I::idling) = 1;
    HemIn(m);
    OnPath(m);
    Unasked(m);
    Run("actorPathRefresh", m);
    EXPECT_TRUE(Asked(m));
    EXPECT_NEAR(Num(m, I::pathx), 254, 1e-4);
    EXPECT_NEAR(Num(m, I::pathy), 160, 1e-4);
    EXPECT_TRUE(Stopped(m));
    EXPECT_EQ(Num(m, I::chase), 0);
    HemIn(m, false);
    CObjectInstance* close = Chaser(11);
    Unasked(close);
    Run("actorPathRefresh", close);
    EXPECT_FALSE(Asked(close));

    // A ranged actor too close stays while its four lines of fire are clear.
    CObjectInstance* r = Chaser(5);
    Var(r, I::ranged) = 1;
    Var(r, I::prefdist) = 64;
    OnPath(r);
    Unasked(r);
    Run("actorPathRefresh", r);
    EXPECT_FALSE(Asked(r));
    EXPECT_FALSE(Stopped(r));
    // One blocked line (from the point up and to the left of it): always the
    // point up and to the right of the target. That point lies in a wall
    // too: no route, and it stops.
    Cell(4, 4, 10);
    Cell(5, 4, 10);
    Var(r, I::idling) = 1;
    Run("actorPathRefresh", r);
    ASSERT_TRUE(Asked(r));
    EXPECT_NEAR(Num(r, I::pathx), 165 + 6 * std::cos(M_PI / 4), 1e-4);
    EXPECT_NEAR(Num(r, I::pathy), 160 - 6 * std::sin(M_PI / 4), 1e-4);
    EXPECT_TRUE(Stopped(r));
    Cell(4, 4, 1);
    Cell(5, 4, 1);

    // At range it re-plans without a path, or when the target left the
    // goal's 16-pixel cell.
    CObjectInstance* pet = nullptr;
    CObjectInstance* s = Chaser(100, &pet);
    Var(s, I::ranged) = 1;
    Var(s, I::prefdist) = 64;
    Run("actorPathRefresh", s);
    EXPECT_NEAR(Num(s, I::pathx), 254, 1e-4);
    EXPECT_TRUE(Routed(s));
    OnPath(s);
    Unasked(s);
    Put(pet, B::x, 265);   // the target in 16-pixel column 16, the goal in 15
    Run("actorPathRefresh", s);
    EXPECT_TRUE(Asked(s));
    EXPECT_TRUE(Routed(s));
    Var(s, I::pathx) = 260;
    Var(s, I::pathy) = 160;
    Unasked(s);
    Run("actorPathRefresh", s);   // 260 and 265 both in cell 16
    EXPECT_FALSE(Asked(s));
}

TEST_F(ActorsMoveTest, FacingFollowsTheDirectionEveryEleventhStep)
{
    CObjectInstance* a = Actor("monster", 100, 250);
    Put(a, B::direction, 89.6);
    Put(a, B::image_xscale, 1);
    Var(a, I::orshift) = -1;
    Run("actorOrientation", a);
    EXPECT_EQ(Num(a, B::direction), 90);
    EXPECT_EQ(Num(a, B::image_xscale), 1);   // not due yet
    Run("actorOrientation", a);
    EXPECT_EQ(Num(a, B::image_xscale), -1);   // straight up faces left
    EXPECT_EQ(Num(a, I::orshift), -10);
    EXPECT_EQ(Num(a, B::depth), -250);
    Put(a, B::direction, 10);
    for (int i = 0; i < 10; ++i) Run("actorOrientation", a);
    EXPECT_EQ(Num(a, B::image_xscale), -1);
    Run("actorOrientation", a);
    EXPECT_EQ(Num(a, B::image_xscale), 1);

    // A player keeps its side but is still ordered by height.
    CObjectInstance* p = Actor("obj_player", 50, 123);
    Put(p, B::direction, 180);
    Put(p, B::image_xscale, 1);
    for (int i = 0; i < 20; ++i) Run("actorOrientation", p);
    EXPECT_EQ(Num(p, B::image_xscale), 1);
    EXPECT_EQ(Num(p, B::depth), -123);
}
