// Collision boxes and hit boxes, the separation of actors and NPCs, the
// wall handling of actors and the hit test of projectiles.
#include "game/ActorsWorld.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace B = qvx::B;

class ActorsCollisionTest : public ActorsWorldTest {
protected:
    void SetUp() override
    {
        ActorsWorldTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        OpenArea();
        Global(G::transition) = 0;
    }
    double Collide(CObjectInstance* a) { return Run("actorCollideActor", a, a).AsReal().d; }

    // A projectile of `side` launched by `papi` at (x, y), set up as the
    // projectile parent's set-up does.
    CObjectInstance* Bolt(float x, float y, double side, double papi)
    {
        CObjectInstance* p = Make("spell_arrow", x, y);
        Boxes(p, 2, 2, 6, 6, 8);
        Var(p, I::lasthit) = CallBuiltin("ds_list_create");
        for (I::InstanceSlot s : {I::passthrough, I::passchance, I::projectilehit, I::bounce, I::destroyed,
                                  I::transparent, I::wallhit, I::AE, I::destroy_on_impact})
            Var(p, s) = 0;
        Var(p, I::passdamage) = 1;
        Var(p, I::spd) = 10;
        Var(p, I::dmgtarget) = -4;
        Var(p, I::tar) = side;
        Var(p, I::papi) = papi;
        return p;
    }
    double Hit(CObjectInstance* p) { return CallScript("projectile_collision", {}, p).AsReal().d; }
};

TEST_F(ActorsCollisionTest, CollisionBoxesMustOverlapWhileHitBoxesMayTouch)
{
    CObjectInstance* a = Make("DETAIL", 100, 100);
    CObjectInstance* b = Make("DETAIL", 112, 100);
    Boxes(a, 6, 6, 6, 16, 16);
    Boxes(b, 6, 6, 6, 16, 0);
    const double aId = a->id, bId = b->id;
    EXPECT_EQ(Run("collision_boundary", a, a, {100, 100, bId, 0}).AsReal().d, -4);      // touching
    EXPECT_EQ(Run("collision_boundary", a, a, {101, 100, bId, 0}).AsReal().d, bId);
    EXPECT_EQ(Run("collision_boundary", a, a, {100, 100, aId, 0}).AsReal().d, -4);      // not itself
    EXPECT_EQ(Run("collision_boundary", a, a, {100, 100, aId, 1}).AsReal().d, aId);
    EXPECT_EQ(Run("collision_boundary", a, a, {100, 100, 987654, 0}).AsReal().d, -4);

    // Hit boxes: a's is raised by 16, b's centred on its position.
    MoveTo(b, 112, 84);
    EXPECT_EQ(Run("collision_hitbox", a, b).AsReal().d, 1);     // edges touch
    MoveTo(b, 112.5, 84);
    EXPECT_EQ(Run("collision_hitbox", a, b).AsReal().d, 0);
    MoveTo(b, 100, 122);                                        // b's box 106..138, a's 68..100
    EXPECT_EQ(Run("collision_hitbox", a, b).AsReal().d, 0);
    EXPECT_EQ(Run("collision_hitbox", b, a).AsReal().d, 1);     // not symmetric

    // The square and the point: edges included, 0 when nothing is found.
    EXPECT_EQ(Run("collision_hitbox_radial", a, a, {106, 100, aId, 0}).AsReal().d, aId);
    EXPECT_EQ(Run("collision_hitbox_radial", a, a, {107, 100, aId, 0}).AsReal().d, 0);
    EXPECT_EQ(Run("collision_hitbox_radial", a, a, {110, 120, aId, 4}).AsReal().d, 0);
    EXPECT_EQ(Run("collision_hitbox_radial", a, a, {110, 104, aId, 4}).AsReal().d, aId);
    EXPECT_EQ(Run("collision_hitbox_radial", a, a, {0, 0, 987654, 4}).AsReal().d, 0);
    EXPECT_EQ(Run("collision_hitbox_mouse", a, a, {94, 68, aId}).AsReal().d, aId);
    EXPECT_EQ(Run("collision_hitbox_mouse", a, a, {94, 67, aId}).AsReal().d, 0);
    EXPECT_EQ(Run("collision_hitbox_mouse", a, a, {0, 0, 987654}).AsReal().d, 0);
}

TEST_F(ActorsCollisionTest, NeighbouringMonstersArePushedApartAlongTheSmallerOverlap)
{
    struct Case {
        float bx, by;
        double aStatic;
        double ax, ay, bxAfter, byAfter;
    };
    const Case cases[] = {
        {104, 100, 0, 96, 100, 108, 100},    // 4 apart across: 4 each along x
        {100, 104, 0, 100, 96, 100, 108},    // 4 apart down: along y
        {104, 104, 0, 100, 96, 104, 108},    // equal overlaps: along y
        {104, 100, 1, 100, 100, 112, 100},   // a static caller stays, the other moves all of it
    };
    for (const Case& c : cases) {
        CObjectInstance* a = Actor("monster", 100, 100);
        CObjectInstance* b = Actor("monster", c.bx, c.by);
        Var(a, I::static_) = c.aStatic;
        EXPECT_EQ(Collide(a), 1);
        EXPECT_EQ(X(a), c.ax);
        EXPECT_EQ(Y(a), c.ay);
        EXPECT_EQ(X(b), c.bxAfter);
        EXPECT_EQ(Y(b), c.byAfter);
        EXPECT_EQ(Num(b, I::collided), 1);
        Command_DestroyInstance(a);
        Command_DestroyInstance(b);
    }
}

TEST_F(ActorsCollisionTest, PlayersAreNeverPushedAndSomeActorsNeverSeparate)
{
    CObjectInstance* p = Actor("obj_player", 100, 100);
    Boxes(p, 5, 5, 6, 12, 12);
    CObjectInstance* m = Actor("monster", 104, 100);
    EXPECT_EQ(Collide(m), 1);
    EXPECT_EQ(Collide(p), 1);
    EXPECT_EQ(X(p), 100);
    EXPECT_EQ(X(m), 104);

    // A companion ignores the player.
    Var(m, I::follower) = 1;
    EXPECT_EQ(Collide(m), 0);
    Var(m, I::follower) = 0;
    // Slowed, spawning, during a transition, a boss: no separation, 0.
    Var(m, I::slowAm) = 1;
    EXPECT_EQ(Collide(m), 0);
    Var(m, I::slowAm) = 0;
    Var(m, I::spawned) = 0;
    EXPECT_EQ(Collide(m), 0);
    Var(m, I::spawned) = 1;
    Global(G::transition) = 1;
    EXPECT_EQ(Collide(m), 0);
    Global(G::transition) = 0;
    CObjectInstance* boss = Actor("obj_boss_king", 100, 108);
    EXPECT_EQ(Collide(boss), 0);
    EXPECT_EQ(Y(boss), 108);

    // The player against the nearest instance of any kind with a box.
    Command_DestroyInstance(m);
    Command_DestroyInstance(boss);
    CObjectInstance* chest = Make("DETAIL", 103, 100);
    Var(chest, I::boundary_width) = 0.5;
    Var(chest, I::boundary_height) = 6;
    EXPECT_EQ(Collide(p), 0);
    Var(chest, I::boundary_width) = 2;
    EXPECT_EQ(Collide(p), 1);
}

TEST_F(ActorsCollisionTest, AnActorInAWallComesBackAndPlansAnewOrStops)
{
    CObjectInstance* m = Actor("monster", 100, 100);
    Var(m, I::SPEED) = 2;
    Var(m, I::moveanim) = 4;
    EXPECT_EQ(Run("actorCollideWorld", m, m).AsReal().d, 0);   // on floor

    CObjectInstance* target = Actor("obj_player", 300, 112);
    MoveTo(m, 36, 112);   // the box reaches into the wall column
    SetBuiltin(m, B::xprevious, 100);
    SetBuiltin(m, B::yprevious, 100);
    Var(m, I::chase) = 1;
    Var(m, I::target) = target->id;
    Var(m, I::reactiontime) = -7;
    EXPECT_EQ(Run("actorCollideWorld", m, m).AsReal().d, 1);
    EXPECT_EQ(X(m), 39);
    EXPECT_EQ(Y(m), 112);
    // Towards the point 6 pixels from the target on the monster's side.
    EXPECT_EQ(Num(m, I::pathx), 294);
    EXPECT_EQ(Num(m, I::pathy), 112);
    EXPECT_EQ(Num(m, I::reaction), -7);
    EXPECT_EQ(Builtin(m, B::path_index).AsReal().d, Num(m, I::myPath));

    // Nothing to go for: the path stops.
    Var(m, I::chase) = 0;
    MoveTo(m, 36, 112);
    EXPECT_EQ(Run("actorCollideWorld", m, m).AsReal().d, 1);
    EXPECT_EQ(Builtin(m, B::path_index).AsReal().d, -1);
}

TEST_F(ActorsCollisionTest, NpcsPushEachOtherApart)
{
    CObjectInstance* a = Make("npc_sgtholm", 100, 100);
    CObjectInstance* b = Make("npc_pvt_jim", 104, 100);
    Boxes(a, 6, 6, 10, 16, 10);
    Boxes(b, 6, 6, 10, 16, 10);
    Var(a, I::hover) = 0;
    EXPECT_EQ(Run("npcCollideFree", a, a).AsReal().d, 1);
    EXPECT_EQ(X(a), 96);
    EXPECT_EQ(X(b), 108);
}

TEST_F(ActorsCollisionTest, AProjectileStrikesTheFirstActorOfItsSideButNeverItsOwnerOrTheDead)
{
    CObjectInstance* shooter = Actor("obj_player", 200, 300);
    CObjectInstance* dead = Actor("monster", 100, 100);
    Var(dead, I::death) = 1;
    CObjectInstance* p = Bolt(100, 90, 4, shooter->id);
    EXPECT_EQ(Hit(p), 0);
    EXPECT_EQ(Num(p, I::dmgtarget), -4);

    CObjectInstance* own = Actor("monster", 100, 100);
    Var(p, I::papi) = own->id;
    EXPECT_EQ(Hit(p), 0);

    CObjectInstance* other = Actor("monster", 100, 100);
    EXPECT_EQ(Hit(p), 1);
    EXPECT_EQ(Num(p, I::dmgtarget), other->id);
    EXPECT_NEAR(Builtin(p, B::image_alpha).AsReal().d, 0.97, 1e-6);
    EXPECT_EQ(Num(p, I::spd), 1);
    // Once ended, each call only fades and slows it.
    Var(p, I::dmgtarget) = -4;
    EXPECT_EQ(Hit(p), 1);
    EXPECT_EQ(Num(p, I::dmgtarget), -4);
    EXPECT_NEAR(Num(p, I::spd), 0.1, 1e-9);
    Var(p, I::destroy_on_impact) = 1;
    const double pid = p->id;
    Hit(p);
    EXPECT_EQ(CallBuiltin("instance_exists", {pid}).AsReal().d, 0);
}

TEST_F(ActorsCollisionTest, BreakablesTakeAPointAndNeverStopAProjectileOfAnySide)
{
    CObjectInstance* crate = Actor("obj_elven_bush", 100, 100);
    CObjectInstance* m = Actor("monster", 100, 100);
    Health(m);
    CObjectInstance* p = Bolt(100, 90, -4, -4);
    qvx::Seam_Reset();
    EXPECT_EQ(Hit(p), 0);
    EXPECT_EQ(Num(p, I::dmgtarget), crate->id);
    // Only the breakable took the hit: the monster under it is untouched.
    EXPECT_FALSE(Struck(m));
    EXPECT_EQ(Num(crate, I::death), 0);
}

TEST_F(ActorsCollisionTest, PassingBouncingAndWallsEndingAFlight)
{
    Actor("monster", 100, 100);
    Actor("monster", 100, 100);
    CObjectInstance* p = Bolt(100, 90, 4, -4);
    Var(p, I::passthrough) = 1;
    Var(p, I::passchance) = 100;
    Var(p, I::passdamage) = 0.5;
    Var(p, I::dmg) = 8;
    EXPECT_EQ(Hit(p), 0);
    // Each struck actor is listed twice: by the projectile's impact event and
    // by the test, which lists a passing projectile's hits.
    EXPECT_EQ(CallBuiltin("ds_list_size", {Var(p, I::lasthit)}).AsReal().d, 4);
    EXPECT_EQ(Num(p, I::dmg), 4);    // one roll per call
    EXPECT_EQ(Hit(p), 0);            // each actor struck once
    EXPECT_EQ(Num(p, I::dmg), 4);

    // A pass chance of 0 passes only what it strikes in that call.
    CObjectInstance* q = Bolt(100, 90, 4, -4);
    Var(q, I::passthrough) = 1;
    EXPECT_EQ(Hit(q), 0);
    EXPECT_EQ(Num(q, I::passthrough), 0);

    // A bouncing projectile ends only on a wall; a transparent one never.
    CObjectInstance* r = Bolt(100, 90, 4, -4);
    Var(r, I::bounce) = 1;
    EXPECT_EQ(Hit(r), 0);
    MoveTo(r, 20, 90);
    EXPECT_EQ(Hit(r), 1);
    EXPECT_EQ(Num(r, I::wallhit), 1);
    EXPECT_EQ(Hit(r), 1);            // pushed out and stopped
    EXPECT_EQ(Num(r, I::spd), 0);
    EXPECT_EQ(Builtin(r, B::depth).AsReal().d, -(Y(r) + 20));
    CObjectInstance* t = Bolt(20, 200, 5, -4);
    Var(t, I::transparent) = 1;
    EXPECT_EQ(Hit(t), 0);

    // A destroyed projectile is left alone.
    CObjectInstance* d = Bolt(20, 200, 5, -4);
    Var(d, I::destroyed) = 1;
    EXPECT_EQ(Hit(d), 1);
    EXPECT_EQ(Num(d, I::projectilehit), 0);
}

TEST_F(ActorsCollisionTest, AFullyOpaqueProjectileFadesOutOnTheThirtyFourthCall)
{
    Actor("monster", 100, 100);
    CObjectInstance* p = Bolt(100, 90, 4, -4);
    const double pid = p->id;
    int calls = 0;
    while (CallBuiltin("instance_exists", {pid}).AsReal().d == 1 && calls < 100) {
        Hit(p);
        ++calls;
    }
    EXPECT_EQ(calls, 34);
}

namespace {

int g_Impacts = 0;

// A projectile whose impact event destroys it (its destroy event frees its
// list of struck actors).
struct DestroyingImpact : qvx::Script {
    using Script::Script;
    qvx::Value Run()
    {
        ++g_Impacts;
        Call(qvx::F::ds_list_destroy, {Self(qvx::I::lasthit)});
        Call(qvx::F::instance_destroy);
        return 0;
    }
};

} // namespace

// The object family at its own indexes (actor 1, enemy 4, BREAKABLE 526),
// with a projectile whose impact event destroys it.
class ProjectileImpactTest : public GameHarnessTest {};

TEST_F(ProjectileImpactTest, AProjectileDestroyedByItsImpactEventStopsAtOnce)
{
    GameHarness::World world;
    std::vector<GameHarness::Object>& o = world.objects;
    for (int i = 1; i <= 526; ++i) o.push_back({"filler" + std::to_string(i), "", {}});
    o[0].name = "actor";
    o[3] = {"enemy", "actor", {}};
    o[5] = {"foe", "enemy", {}};
    o[6] = {"bolt", "", {{7, 12, &GameHarness::Unit<DestroyingImpact>}}};
    o[525] = {"BREAKABLE", "actor", {}};
    Start(world);
    ASSERT_EQ(ObjectIndex("BREAKABLE"), qvx::ids::object::BREAKABLE);
    ASSERT_EQ(ObjectIndex("enemy"), qvx::ids::object::enemy);

    g_Impacts = 0;
    for (int i = 0; i < 2; ++i) {
        CObjectInstance* foe = Create("foe", 100, 100);
        CallScript("collision_ini", {6, 6, 6, 16, 16}, foe);
    }
    CObjectInstance* bolt = Create("bolt", 100, 90);
    CallScript("collision_ini", {2, 2, 6, 6, 8}, bolt);
    Var(bolt, qvx::I::lasthit) = CallBuiltin("ds_list_create");
    Var(bolt, qvx::I::tar) = qvx::ids::object::enemy;
    Var(bolt, qvx::I::papi) = -4;
    Var(bolt, qvx::I::passthrough) = 1;
    const double id = bolt->id;
    EXPECT_EQ(CallScript("projectile_collision", {}, bolt).AsReal().d, 1);
    EXPECT_EQ(g_Impacts, 1);
    EXPECT_EQ(CallBuiltin("instance_exists", {id}).AsReal().d, 0);
}
