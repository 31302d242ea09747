// An actor's set-up and tear-down, the spawn animation and the actor
// predicates.
#include <gtest/gtest.h>

#include <string>

#include "game/ActorMotionFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

class ActorsSetupTest : public ActorMotionTest {
protected:
    CObjectInstance* Actor(const char* object, float x = 40, float y = 72)
    {
        CObjectInstance* inst = Create(object, x, y);
        if (inst != nullptr) CallScript("actorIniDefaults", {}, inst);
        return inst;
    }
    double MonsterCount() { return CallBuiltin("ds_list_size", {Global(G::list_monsters)}).AsReal().d; }
};

TEST_F(ActorsSetupTest, ANewMonsterHasItsDefaultsAndAStatMapOfThreeEntries)
{
    CObjectInstance* m = Actor("monster");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Num(m, I::hp), 10);
    EXPECT_EQ(Num(m, I::maxhp), 10);
    EXPECT_EQ(Num(m, I::ID), -1);
    EXPECT_EQ(Num(m, I::papi), m->id);
    EXPECT_EQ(Num(m, I::friend_), 4);
    EXPECT_EQ(Num(m, I::foe), 5);
    EXPECT_EQ(Num(m, I::target), -4);
    EXPECT_EQ(Num(m, I::dmg), 2);
    EXPECT_EQ(Num(m, I::critrate), 3);
    EXPECT_EQ(Num(m, I::spawned), 1);
    EXPECT_EQ(Num(m, I::xto), 40);
    EXPECT_EQ(Num(m, I::pully), 72);
    EXPECT_EQ(Builtin(m, qvx::B::depth).AsReal().d, -72);
    EXPECT_EQ(Builtin(m, qvx::B::mask_index).AsReal().d, qvx::ids::sprite::mask_pathfinding_ai);
    EXPECT_EQ(Num(m, I::hitbox_height), 16);
    EXPECT_EQ(Num(m, I::boundary_width), 6);
    const double reaction = Num(m, I::reaction);
    EXPECT_TRUE(reaction >= -15 && reaction <= 0 && reaction == static_cast<int>(reaction)) << reaction;

    const Value map = Var(m, I::statmap);
    EXPECT_EQ(CallBuiltin("ds_map_size", {map}).AsReal().d, 3);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {map, 98}).AsReal().d, 0);
    EXPECT_NEAR(CallBuiltin("ds_map_find_value", {map, 59}).AsReal().d, 1.7, 1e-9);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {map, 67}).AsReal().d, 0);

    // The skill table: a strike in row 0, empty rows after it.
    EXPECT_EQ(Var(m, I::mySkill).At(0, 0).AsReal().d, qvx::ids::object::spell_strike);
    EXPECT_EQ(Var(m, I::mySkill).At(0, 4).AsReal().d, qvx::ids::sprite::spr_zombie_idle_2);
    EXPECT_EQ(Var(m, I::mySkill).At(9, 4).AsReal().d, -4);
    EXPECT_EQ(Var(m, I::myMod).At(15).AsReal().d, 0);
    EXPECT_EQ(CallBuiltin("ds_grid_width", {Var(m, I::buff)}).AsReal().d, 30);
    EXPECT_EQ(CallBuiltin("ds_grid_height", {Var(m, I::buff)}).AsReal().d, 7);
    EXPECT_EQ(MonsterCount(), 1);

    // Released on destruction, tolerating what is already gone.
    const Value buff = Var(m, I::buff);
    CallScript("actorClear", {}, m);
    EXPECT_EQ(MonsterCount(), 0);
    EXPECT_EQ(CallBuiltin("ds_exists", {map, 1}).AsReal().d, 0);
    EXPECT_EQ(CallBuiltin("ds_exists", {buff, 5}).AsReal().d, 0);
    CallScript("actorClear", {}, m);
    EXPECT_EQ(MonsterCount(), 0);
}

TEST_F(ActorsSetupTest, APlayerCharacterKeepsItsNumberAndIsNeverListed)
{
    CObjectInstance* p = Create("obj_player", 10, 10);
    ASSERT_NE(p, nullptr);
    Var(p, I::ID) = 2;
    CallScript("actorIniDefaults", {}, p);
    EXPECT_EQ(Num(p, I::statmap), -4);
    EXPECT_EQ(Num(p, I::ID), 2);
    EXPECT_EQ(MonsterCount(), 0);

    CObjectInstance* m = Actor("monster");
    ASSERT_NE(m, nullptr);
    CallScript("actorClear", {}, p);
    EXPECT_EQ(MonsterCount(), 1);
}

TEST_F(ActorsSetupTest, OnlyLivingSpawnedVulnerableActorsAreTargets)
{
    CObjectInstance* m = Actor("monster");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(CallScript("isActor", {m->id}).AsReal().d, 1);
    EXPECT_EQ(CallScript("actorTargetable", {m->id}).AsReal().d, 1);

    CObjectInstance* crate = Create("obj_elven_bush", 0, 0);   // a breakable
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(CallScript("isActor", {crate->id}).AsReal().d, 0);
    // The actor parent itself is not its own ancestor.
    CObjectInstance* bare = Create("actor", 0, 0);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(CallScript("isActor", {bare->id}).AsReal().d, 0);
    EXPECT_EQ(CallScript("isActor", {caller->id}).AsReal().d, 0);
    EXPECT_EQ(CallScript("isActor", {987654}).AsReal().d, 0);
    EXPECT_EQ(CallScript("actorTargetable", {987654}).AsReal().d, 0);

    struct SCase {
        I::InstanceSlot slot;
        double value;
    };
    for (const SCase& c : {SCase{I::death, 1}, SCase{I::exploding, 0.6}, SCase{I::invulnerable, 1},
                           SCase{I::spawned, 0.9}}) {
        CObjectInstance* a = Actor("monster");
        ASSERT_NE(a, nullptr);
        Var(a, c.slot) = c.value;
        EXPECT_EQ(CallScript("actorTargetable", {a->id}).AsReal().d, 0) << c.value;
    }

    // A spawning monster plays its spawn sprite and cannot be targeted.
    StartLog();
    CallScript("actorSetSpawning", {qvx::ids::sprite::spr_zombie_spawn, 0.5}, m);
    EXPECT_EQ(Num(m, I::spawned), 0);
    EXPECT_EQ(Num(m, I::invulnerable), 1);
    EXPECT_EQ(Builtin(m, qvx::B::sprite_index).AsReal().d, qvx::ids::sprite::spr_zombie_spawn);
    EXPECT_EQ(std::abs(Builtin(m, qvx::B::image_xscale).AsReal().d), 1);
    EXPECT_EQ(CallScript("actorTargetable", {m->id}).AsReal().d, 0);
    EXPECT_EQ(LogMessages().front(),
              "sprite = " + std::to_string(qvx::ids::sprite::spr_zombie_spawn) + ", speed= 0.50");
}
