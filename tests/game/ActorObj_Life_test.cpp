// The actor parent's alarms, step, path end and screen edge, and the enemy,
// boss and friendly parents.
#include <gtest/gtest.h>

#include "game/ActorObjFixture.h"

using namespace qvx;

TEST_F(ActorObjTest, CreateGivesTheDefaultsAndStartsTheAuraCycle)
{
    CObjectInstance* m = Spawn("obj_zombie");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(AlarmLeft(m, 8), 90);
    EXPECT_EQ(Num(m, I::friend_), ids::object::enemy);
    CObjectInstance* pet = Spawn("obj_pet_zombie");
    EXPECT_EQ(Num(pet, I::friend_), ids::object::friendly);
    EXPECT_EQ(Num(pet, I::foe), ids::object::enemy);
    EXPECT_EQ(Num(pet, I::papi), pet->id);
}

TEST_F(ActorObjTest, AuraCycleShowsTheSetEntriesInTurn)
{
    CObjectInstance* m = Spawn("obj_zombie");
    // No aura: stays at 0, re-armed every 90 steps.
    for (int k = 0; k < 3; ++k) {
        Alarm(m, 8);
        EXPECT_EQ(Num(m, I::auraCur), 0);
        EXPECT_EQ(AlarmLeft(m, 8), 90);
    }
    // Entries 0 to 9 set: 1, 2, ..., 9, then back to 0.
    for (int i = 0; i <= 9; ++i) Var(m, I::auraEffect).SetAt(i, 1);
    for (int expect : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}) {
        Alarm(m, 8);
        EXPECT_EQ(Num(m, I::auraCur), expect);
    }
    // Entries 0 and 1 only: 0, 1, 0.
    for (int i = 2; i <= 9; ++i) Var(m, I::auraEffect).SetAt(i, 0);
    Var(m, I::auraCur) = 0;
    Alarm(m, 8);
    EXPECT_EQ(Num(m, I::auraCur), 1);
    Alarm(m, 8);
    EXPECT_EQ(Num(m, I::auraCur), 0);
}

TEST_F(ActorObjTest, AlarmTenRemovesAMonsterButNeverAPlayer)
{
    CObjectInstance* m = Spawn("obj_zombie");
    CObjectInstance* p = Spawn("obj_player");
    Alarm(p, 10);
    EXPECT_TRUE(Exists(p));
    Alarm(m, 10);
    EXPECT_FALSE(Exists(m));
}

TEST_F(ActorObjTest, WanderAlarmsStopTheWalkAndWaitOutCutScenes)
{
    CObjectInstance* m = Spawn("obj_zombie");
    Var(m, I::walk) = 1;
    Var(m, I::chase) = 1;
    OnPath(m);
    Alarm(m, 0);
    EXPECT_FALSE(Stopped(m));    // a chasing monster keeps its path
    EXPECT_EQ(Num(m, I::walk), 1);
    EXPECT_GE(AlarmLeft(m, 1), 60);
    EXPECT_LE(AlarmLeft(m, 1), 180);
    Var(m, I::chase) = 0;
    Alarm(m, 0);
    EXPECT_TRUE(Stopped(m));
    EXPECT_EQ(Num(m, I::walk), 0);

    Var(m, I::idling) = 1;
    Global(G::cutscene) = 1;
    Alarm(m, 1);
    EXPECT_EQ(AlarmLeft(m, 1), 6);
    EXPECT_EQ(Num(m, I::idling), 1);
    Global(G::cutscene) = 0;
    Alarm(m, 1);
    EXPECT_EQ(Num(m, I::idling), 0);
}

TEST_F(ActorObjTest, SmallAlarmsHandBackAttackMovementAndClearFlashes)
{
    CObjectInstance* m = Spawn("obj_zombie");
    Var(m, I::canAttack) = 0;
    Var(m, I::canmove) = 0;
    Var(m, I::tumble) = 1;
    Var(m, I::hurt) = 1;
    Var(m, I::healed) = 1;
    for (int a : {2, 3, 6, 11}) Alarm(m, a);
    EXPECT_EQ(Num(m, I::canAttack), 1);
    EXPECT_EQ(Num(m, I::canmove), 1);
    EXPECT_EQ(Num(m, I::tumble), 0);
    EXPECT_EQ(Num(m, I::hurt), 0);
    EXPECT_EQ(Num(m, I::healed), 0);
}

TEST_F(ActorObjTest, PathClockRefreshesAtOnceFromZeroThenEverySixteenSteps)
{
    CObjectInstance* m = Spawn("obj_zombie");
    Var(m, I::reaction) = 0;
    Var(m, I::path_update) = 1;
    Step(m);
    EXPECT_EQ(Num(m, I::reaction), -15);
    EXPECT_EQ(Num(m, I::path_update), 0);
    Var(m, I::path_update) = 1;
    Step(m, 15);
    EXPECT_EQ(Num(m, I::reaction), 0);
    EXPECT_EQ(Num(m, I::path_update), 1);
    Step(m);
    EXPECT_EQ(Num(m, I::reaction), -15);
    EXPECT_EQ(Num(m, I::path_update), 0);
}

TEST_F(ActorObjTest, StepPutsAnActorOnAWallBackWhereItWas)
{
    CObjectInstance* m = Spawn("obj_zombie", 100, 100);
    Cell(5, 5, 10);
    Put(m, B::x, 170);
    Put(m, B::y, 170);    // cell (5, 5): wall
    Put(m, B::xprevious, 100);
    Put(m, B::yprevious, 100);
    Var(m, I::static_) = 1;    // no movement of its own
    Step(m);
    EXPECT_EQ(X(m), 100);
    EXPECT_EQ(Y(m), 100);
    // Void counts as wall too.
    Cell(6, 6, 0);
    Put(m, B::x, 200);
    Put(m, B::y, 200);
    Put(m, B::xprevious, 90);
    Put(m, B::yprevious, 95);
    Step(m);
    EXPECT_EQ(X(m), 90);
    EXPECT_EQ(Y(m), 95);
}

TEST_F(ActorObjTest, PendingExplosionRunsAloneAndBlowsUpOnItsSixtiethStep)
{
    CObjectInstance* m = Spawn("obj_zombie");
    Var(m, I::exploding) = 60;
    Var(m, I::stunned) = 1;
    Var(m, I::stunduration) = 5;
    Var(m, I::reaction) = -5;
    Step(m, 59);
    EXPECT_TRUE(Exists(m));
    EXPECT_EQ(Num(m, I::exploding), 1);
    EXPECT_EQ(Num(m, I::stunduration), 5);    // nothing else ran meanwhile
    EXPECT_EQ(Num(m, I::reaction), -5);
    EXPECT_EQ(Count("buffLoop"), 0u);
    Step(m);
    EXPECT_FALSE(Exists(m));
}

TEST_F(ActorObjTest, CutSceneOrTransitionStopsEverythingButTheStatue)
{
    CObjectInstance* m = Spawn("obj_zombie");
    Var(m, I::spawned) = 0;
    Var(m, I::static_) = 1;
    Put(m, B::image_index, 2);
    Put(m, B::image_speed, 1);
    Var(m, I::stunned) = 1;
    Var(m, I::stunduration) = 5;
    Var(m, I::thornscooldown) = 3;
    Var(m, I::myMod).SetAt(0, 61);
    Var(m, I::modCooldown).SetAt(0, 5);    // the affixes' clocks stand too
    for (auto pause : {G::cutscene, G::transition}) {
        Global(pause) = 1;
        Step(m);
        Global(pause) = 0;
    }
    EXPECT_EQ(Num(m, B::image_index), 0);
    EXPECT_EQ(Num(m, B::image_speed), 0);
    EXPECT_EQ(Num(m, I::stunduration), 5);
    EXPECT_EQ(Num(m, I::thornscooldown), 3);
    EXPECT_EQ(Var(m, I::modCooldown).At(0).AsReal().d, 5);
}

TEST_F(ActorObjTest, StunCountsDownAndAffixesRunForTheSpawned)
{
    CObjectInstance* m = Spawn("obj_zombie");
    Var(m, I::stunned) = 1;
    Var(m, I::stunduration) = 2;
    Var(m, I::canmove) = 0;
    Var(m, I::canAttack) = 0;
    Var(m, I::reaction) = -10;
    Var(m, I::myMod).SetAt(0, 61);
    Var(m, I::modCooldown).SetAt(0, 5);
    Step(m);
    EXPECT_EQ(Num(m, I::stunned), 1);
    EXPECT_EQ(Num(m, I::reaction), -10);    // a stunned actor's path clock stands
    Step(m);
    EXPECT_EQ(Num(m, I::stunned), 0);
    EXPECT_EQ(Num(m, I::canmove), 1);
    EXPECT_EQ(Num(m, I::canAttack), 1);
    EXPECT_EQ(Num(m, I::reaction), -9);    // the stun ended in time for the clock
    EXPECT_EQ(Var(m, I::modCooldown).At(0).AsReal().d, 3);    // the affixes pulsed in both steps
}

TEST_F(ActorObjTest, PathEndGoesIdleOrFleesOn)
{
    CObjectInstance* m = Spawn("obj_zombie");
    Var(m, I::sprite_idle) = ids::sprite::spr_zombie_idle_2;
    Put(m, B::sprite_index, ids::sprite::spr_zombie_run_2);
    Put(m, B::image_index, 3);
    Var(m, I::idleanim) = 0.5;
    Var(m, I::haste) = 2;
    Var(m, I::walk) = 1;
    Var(m, I::SPEED) = 3;
    Raise(m, kOther, 8);
    EXPECT_EQ(Num(m, B::sprite_index), ids::sprite::spr_zombie_idle_2);
    EXPECT_EQ(Num(m, B::image_index), 0);
    EXPECT_EQ(Num(m, B::image_speed), 1);
    EXPECT_EQ(Num(m, I::walk), 0);
    EXPECT_EQ(Num(m, I::SPEED), 0);
    EXPECT_EQ(Num(m, I::reaction), -15);

    // Knocked back while fleeing: stops, keeps its sprite and its clock.
    Var(m, I::flee) = 1;
    Var(m, I::knockback) = 1;
    Var(m, I::reaction) = -3;
    Put(m, B::sprite_index, ids::sprite::spr_zombie_run_2);
    Var(m, I::walk) = 1;
    Raise(m, kOther, 8);
    EXPECT_EQ(Num(m, I::walk), 0);
    EXPECT_EQ(Num(m, B::sprite_index), ids::sprite::spr_zombie_run_2);
    EXPECT_EQ(Num(m, I::reaction), -3);

    // A dead actor ignores its path end.
    Var(m, I::knockback) = 0;
    Var(m, I::flee) = 0;
    Var(m, I::death) = 1;
    Var(m, I::walk) = 1;
    Raise(m, kOther, 8);
    EXPECT_EQ(Num(m, I::walk), 1);
}

TEST_F(ActorObjTest, LeavingTheViewClearsOnlyTheTargetingPlayers)
{
    CObjectInstance* m = Spawn("obj_zombie");
    CObjectInstance* p0 = Spawn("obj_player");
    CObjectInstance* p1 = Spawn("obj_player");
    CObjectInstance* p2 = Spawn("obj_player");
    Var(p0, I::ID) = 0;
    Var(p1, I::ID) = 1;
    Var(p2, I::ID) = 2;
    for (CObjectInstance* p : {p0, p1, p2}) Var(p, I::target) = m->id;
    Global(G::playerTarget).SetAt(0, m->id);
    Global(G::playerTarget).SetAt(2, m->id);
    Raise(m, kOther, 50);
    EXPECT_EQ(Global(G::playerTarget).At(0).AsReal().d, -4);
    EXPECT_EQ(Global(G::playerTarget).At(2).AsReal().d, -4);
    EXPECT_EQ(Num(p0, I::target), -4);
    EXPECT_EQ(Num(p1, I::target), m->id);
    EXPECT_EQ(Num(p2, I::target), -4);
}

TEST_F(ActorObjTest, UserEventZeroRemovesTheActor)
{
    CObjectInstance* m = Spawn("obj_zombie");
    const double before = CallBuiltin("ds_list_size", {Global(G::list_monsters)}).AsReal().d;
    User(m, 0);
    EXPECT_FALSE(Exists(m));
    EXPECT_EQ(CallBuiltin("ds_list_size", {Global(G::list_monsters)}).AsReal().d, before - 1);
}

TEST_F(ActorObjTest, CompanionOutOfViewJumpsBackToItsOwner)
{
    CObjectInstance* owner = Spawn("obj_player", 300, 320);
    CObjectInstance* pet = Spawn("obj_pet_zombie", 40, 40);
    Var(pet, I::follower) = 1;
    Var(pet, I::papi) = owner->id;
    Var(pet, I::chase) = 1;
    Var(pet, I::target) = 12345;
    Var(pet, I::static_) = 1;
    Raise(pet, kOther, 40);
    EXPECT_EQ(X(pet), 40);    // a static pet stays
    Var(pet, I::static_) = 0;
    Raise(pet, kOther, 40);
    EXPECT_EQ(X(pet), 300);
    EXPECT_EQ(Y(pet), 320);
    EXPECT_EQ(Num(pet, I::chase), 0);
    EXPECT_EQ(Num(pet, I::target), -4);
    // The player itself never jumps.
    Var(owner, I::follower) = 1;
    Var(owner, I::papi) = pet->id;
    Raise(owner, kOther, 40);
    EXPECT_EQ(X(owner), 300);
}

TEST_F(ActorObjTest, BossDeathKillsEveryOtherEnemyOnceAndCountsForAll)
{
    StatMaps();
    Global(G::playerisactive).SetAt(0, 1);
    Global(G::playerisactive).SetAt(2, 1);
    CObjectInstance* boss = Spawn("obj_boss_tomb1");
    CObjectInstance* a = Spawn("obj_zombie");
    CObjectInstance* b = Spawn("obj_skeleton");
    User(boss, 9);
    EXPECT_EQ(Num(boss, I::death), 1);
    EXPECT_EQ(Num(a, I::death), 1);
    EXPECT_EQ(Num(b, I::death), 1);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Stat(p, 4), 1) << p;
    // A second death gives nothing more.
    User(boss, 9);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Stat(p, 4), 1) << p;
}

TEST_F(ActorObjTest, TwoLivingBossesDieOnceEachWithoutEndlessNesting)
{
    StatMaps();
    CObjectInstance* first = Spawn("obj_boss_tomb1");
    CObjectInstance* second = Spawn("obj_boss_tomb2");
    CObjectInstance* m = Spawn("obj_zombie");
    User(first, 9);
    EXPECT_EQ(Num(first, I::death), 1);
    EXPECT_EQ(Num(second, I::death), 1);
    EXPECT_EQ(Num(m, I::death), 1);
    EXPECT_EQ(Stat(0, 4), 2);    // each boss counted once
}
