// An actor's death: the anomaly meter, remains, rewards once, companions;
// and the end of its animations.
#include <gtest/gtest.h>

#include <string>

#include "game/ActorObjFixture.h"

using namespace qvx;

namespace {

class ActorObjDeathTest : public ActorObjTest {
protected:
    void SetUp() override
    {
        ActorObjTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || caller == nullptr) return;
        StatMaps();
        Global(G::areaData) = CallBuiltin("ds_map_create");
        Global(G::anomalyProgress) = 0;
        Global(G::anomalyBossFight) = 0;
        Global(G::gamemode) = 1;
        Global(G::worldlocation) = 12;
        Global(G::bloodEffects) = 1;
        Global(G::max_decals) = 300;
        RecordNow({"part_particles_count", "part_particles_create"});
    }
    // The blood decals made since the last RecordNow, as "(x, y, type, count)" calls.
    std::vector<std::string> Decals()
    {
        std::vector<std::string> out;
        for (const std::string& c : Fresh())
            if (c.rfind("part_particles_create(", 0) == 0) out.push_back(c);
        RecordNow({"part_particles_count", "part_particles_create"});
        return out;
    }
    void Monsters(int area, double count)
    {
        const std::string key = "monsters" + std::to_string(area);
        CallBuiltin("ds_map_set", {Global(G::areaData).Get(), key.c_str(), count});
    }
    // The particle count of the one bone burst recorded since Record.
    double BurstCount()
    {
        for (const std::string& call : Fresh())
            if (call.rfind("part_emitter_burst(", 0) == 0) return std::stod(call.substr(call.rfind(", ") + 2));
        return -1;
    }
};

TEST_F(ActorObjDeathTest, AnomalyMeterWeighsEachKillByItsShareOfTheArea)
{
    Monsters(12, 50);
    struct Case {
        double mode;
        bool elite, champion;
        double added;
    } cases[] = {
        {2, true, true, 24}, {3, false, false, 2.4}, {2, true, false, 4.8}, {3, false, true, 12}, {1, true, true, 0},
    };
    for (const Case& c : cases) {
        Global(G::gamemode) = c.mode;
        Global(G::anomalyProgress) = 10;
        CObjectInstance* m = Spawn("obj_zombie");
        Var(m, I::iselite) = c.elite ? 1 : 0;
        Var(m, I::ischampion) = c.champion ? 1 : 0;
        User(m, 9);
        EXPECT_NEAR(Global(G::anomalyProgress).AsReal().d, 10 + c.added, 1e-9) << c.mode << c.elite << c.champion;
    }
    // A companion never counts.
    Global(G::gamemode) = 2;
    Global(G::anomalyProgress) = 0;
    User(Spawn("obj_pet_zombie"), 9);
    EXPECT_EQ(Global(G::anomalyProgress).AsReal().d, 0);
}

TEST_F(ActorObjDeathTest, AreaWithoutAMonsterCountAddsNothingToTheMeter)
{
    Global(G::gamemode) = 2;
    Global(G::worldlocation) = 77;
    Global(G::anomalyProgress) = 30;
    CObjectInstance* m = Spawn("obj_zombie");
    User(m, 9);
    EXPECT_EQ(Global(G::anomalyProgress).AsReal().d, 30);
    EXPECT_EQ(Num(m, I::death), 1);    // the rest of the death went on
    EXPECT_EQ(Stat(0, 1), 1);
}

TEST_F(ActorObjDeathTest, SecondDeathOnlyStopsTheActor)
{
    CObjectInstance* m = Spawn("obj_zombie");
    Var(m, I::sprite_death) = ids::sprite::spr_fear;
    User(m, 9);
    EXPECT_EQ(Num(m, I::death), 1);
    EXPECT_EQ(Num(m, B::sprite_index), ids::sprite::spr_fear);
    EXPECT_EQ(Decals().size(), 1u);
    EXPECT_EQ(Stat(0, 1), 1);
    EXPECT_EQ(Stat(3, 1), 1);
    Sounds();
    Mark();
    Put(m, B::sprite_index, ids::sprite::spr_provoke);
    Var(m, I::chase) = 1;
    Var(m, I::SPEED) = 4;
    User(m, 9);
    EXPECT_EQ(Num(m, I::chase), 0);
    EXPECT_EQ(Num(m, I::SPEED), 0);
    EXPECT_EQ(Num(m, B::sprite_index), ids::sprite::spr_provoke);
    EXPECT_EQ(Decals().size(), 0u);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(Stat(0, 1), 1);
}

TEST_F(ActorObjDeathTest, SkeletonsBurstIntoBonesChampionsIntoMore)
{
    for (int k = 0; k < 8; ++k) {
        for (bool champion : {false, true}) {
            CObjectInstance* m = Spawn("obj_skeleton");
            Var(m, I::ischampion) = champion ? 1 : 0;
            RecordNow({"part_emitter_burst", "part_particles_count", "part_particles_create"});
            User(m, 9);
            const double n = BurstCount();
            if (champion) {
                EXPECT_GE(n, 45);
                EXPECT_LE(n, 65);
            } else {
                EXPECT_GE(n, 15);
                EXPECT_LE(n, 20);
            }
            EXPECT_EQ(Decals().size(), 0u);
        }
    }
}

TEST_F(ActorObjDeathTest, RemainsFollowTheKind)
{
    struct Case {
        const char* object;
        double scale, champion;
        size_t decals;
        G::GlobalSlot type;
    } cases[] = {
        {"obj_zombie", 1, 0, 1, G::p_blood_ground},
        {"obj_zombie", 2, 1, 3, G::p_blood_ground},
        {"obj_spider", 1, 1, 2, G::p_blood_ground_spider},
        {"obj_beholder", 1, 0, 1, G::p_blood_ground_beholder},
        {"obj_ghost", 1, 1, 0, G::p_blood_ground},
    };
    Global(G::p_blood_ground) = 11;
    Global(G::p_blood_ground_spider) = 12;
    Global(G::p_blood_ground_beholder) = 13;
    for (const Case& c : cases) {
        CObjectInstance* m = Spawn(c.object);
        Var(m, I::scale) = c.scale;
        Var(m, I::ischampion) = c.champion;
        User(m, 9);
        const std::vector<std::string> decals = Decals();
        ASSERT_EQ(decals.size(), c.decals) << c.object;
        const std::string type = ", " + std::to_string(int(Global(c.type).AsReal().d)) + ", 1)";
        for (const std::string& d : decals) EXPECT_NE(d.find(type), std::string::npos) << d;
    }
    // An exploding monster does not start its death animation and leaves
    // nothing, but pays.
    CObjectInstance* m = Spawn("obj_zombie");
    Var(m, I::exploding) = 10;
    Var(m, I::sprite_death) = ids::sprite::spr_fear;
    User(m, 9);
    EXPECT_NE(Num(m, B::sprite_index), ids::sprite::spr_fear);
    EXPECT_EQ(Decals().size(), 0u);
    EXPECT_EQ(Num(m, I::death), 1);
}

TEST_F(ActorObjDeathTest, KillStatisticsCountTheHighestRankAndTotal)
{
    CObjectInstance* m = Spawn("obj_zombie");
    Var(m, I::isunique) = 1;
    Var(m, I::ischampion) = 1;
    Var(m, I::iselite) = 1;
    User(m, 9);
    EXPECT_EQ(Stat(2, 3), 1);
    EXPECT_EQ(Stat(2, 2), 0);
    EXPECT_EQ(Stat(2, 93), 0);
    EXPECT_EQ(Stat(2, 1), 1);
    // During the anomaly boss fight only the anomaly boss pays.
    Global(G::anomalyBossFight) = 1;
    User(Spawn("obj_zombie"), 9);
    EXPECT_EQ(Stat(2, 1), 1);
}

TEST_F(ActorObjDeathTest, DeadCompanionSendsItsOwnerToRecheckButPaysNothing)
{
    CObjectInstance* owner = Spawn("obj_player");
    Put(owner, B::alarm, -1, 7);
    CObjectInstance* pet = Spawn("obj_pet_zombie");
    Var(pet, I::follower) = 1;
    Var(pet, I::papi) = owner->id;
    User(pet, 9);
    EXPECT_EQ(AlarmLeft(owner, 7), 300);
    EXPECT_EQ(Num(pet, I::death), 1);
    EXPECT_EQ(Stat(0, 1), 0);
    // A running check keeps its count; blood companions never ask.
    Put(owner, B::alarm, 50, 7);
    CObjectInstance* second = Spawn("obj_pet_zombie");
    Var(second, I::follower) = 1;
    Var(second, I::papi) = owner->id;
    User(second, 9);
    EXPECT_EQ(AlarmLeft(owner, 7), 50);
    Put(owner, B::alarm, -1, 7);
    CObjectInstance* blood = Spawn("obj_pet_blood");
    Var(blood, I::follower) = 1;
    Var(blood, I::papi) = owner->id;
    User(blood, 9);
    EXPECT_EQ(AlarmLeft(owner, 7), -1);
}

// ---- Animation end ---------------------------------------------------------------------

class ActorObjAnimationTest : public ActorObjTest {
protected:
    CObjectInstance* Monster()
    {
        CObjectInstance* m = Spawn("obj_zombie");
        Var(m, I::sprite_idle) = ids::sprite::spr_zombie_idle_2;
        Var(m, I::sprite_move) = ids::sprite::spr_zombie_run_2;
        Var(m, I::sprite_attack) = ids::sprite::spr_provoke;
        Var(m, I::sprite_special) = ids::sprite::spr_slow_effect;
        Var(m, I::sprite_death) = ids::sprite::spr_fear;
        Var(m, I::idleanim) = 0.25;
        Var(m, I::haste) = 2;
        return m;
    }
    void End(CObjectInstance* m) { Raise(m, kOther, 7); }
};

TEST_F(ActorObjAnimationTest, SpawnAnimationEndsTheSpawnStateOnce)
{
    StartLog();
    CObjectInstance* m = Monster();
    Var(m, I::spawned) = 0;
    Var(m, I::invulnerable) = 1;
    Var(m, I::attacking) = 1;
    Put(m, B::sprite_index, ids::sprite::spr_zombie_spawn);
    Put(m, B::image_index, 3);
    Global(G::transition) = 1;
    End(m);
    EXPECT_EQ(Num(m, I::spawned), 0);    // nothing during a transition
    Global(G::transition) = 0;
    End(m);
    EXPECT_EQ(Num(m, I::spawned), 1);
    EXPECT_EQ(Num(m, I::invulnerable), 0);
    EXPECT_EQ(Num(m, B::sprite_index), ids::sprite::spr_zombie_idle_2);
    EXPECT_EQ(Num(m, B::image_index), 0);
    EXPECT_EQ(Num(m, B::image_speed), 0.5);
    EXPECT_EQ(Num(m, I::reaction), 0);
    EXPECT_EQ(Num(m, I::attacking), 0);
    int lines = 0;
    for (const std::string& line : LogMessages()) lines += line.find("spawned finished") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(ActorObjAnimationTest, DeathAnimationFreezesAndHandsTheBodyToAlarmTen)
{
    CObjectInstance* m = Monster();
    Put(m, B::sprite_index, ids::sprite::spr_fear);
    Put(m, B::image_speed, 1);
    End(m);    // also without the death flag
    EXPECT_EQ(Num(m, B::image_speed), 0);
    EXPECT_EQ(Num(m, B::image_index), 3);
    EXPECT_EQ(AlarmLeft(m, 10), 30);
}

TEST_F(ActorObjAnimationTest, OneShotAnimationsReturnToIdle)
{
    CObjectInstance* m = Monster();
    // The attack returns to idle, keeping its frame, also when dead.
    Var(m, I::death) = 1;
    Var(m, I::casting) = 1;
    Put(m, B::sprite_index, ids::sprite::spr_provoke);
    Put(m, B::image_index, 0);
    End(m);
    EXPECT_EQ(Num(m, B::sprite_index), ids::sprite::spr_zombie_idle_2);
    EXPECT_EQ(Num(m, B::image_speed), 0.5);
    EXPECT_EQ(Num(m, I::casting), 0);
    // A dead actor's special stays.
    Put(m, B::sprite_index, ids::sprite::spr_slow_effect);
    End(m);
    EXPECT_EQ(Num(m, B::sprite_index), ids::sprite::spr_slow_effect);
    // A living one's special and any foreign sprite go back to idle.
    Var(m, I::death) = 0;
    for (int sprite : {ids::sprite::spr_slow_effect, ids::sprite::spr_champion_crown}) {
        Put(m, B::sprite_index, sprite);
        Var(m, I::reaction) = -7;
        End(m);
        EXPECT_EQ(Num(m, B::sprite_index), ids::sprite::spr_zombie_idle_2);
        EXPECT_EQ(Num(m, I::reaction), 0);
    }
    // Looping animations only lose the action flags.
    Put(m, B::sprite_index, ids::sprite::spr_zombie_run_2);
    Var(m, I::attacking) = 1;
    Var(m, I::reaction) = -7;
    End(m);
    EXPECT_EQ(Num(m, B::sprite_index), ids::sprite::spr_zombie_run_2);
    EXPECT_EQ(Num(m, I::attacking), 0);
    EXPECT_EQ(Num(m, I::reaction), -7);
}

} // namespace
