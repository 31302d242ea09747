// The set-up of mods when they are added, the stat refresh and the pulse.
#include <cmath>

#include "game/MonsterModFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

TEST_F(MonsterModTest, AGiantGrowsOnceAndOnlyAMeleeOneKeepsFarther)
{
    for (const double ranged : {0.0, 1.0}) {
        CObjectInstance* m = Actor();
        Var(m, I::ranged) = ranged;
        Var(m, I::prefdist) = 25;
        Var(m, I::boundary_width) = 6;
        Var(m, I::boundary_height) = 3;
        Var(m, I::hitbox_height) = 10;
        Var(m, I::maxhp) = 100;
        Var(m, I::dmg) = 10;
        CallScript("monsterAddMod", {29}, m);
        EXPECT_EQ(Num(m, I::prefdist), ranged > 0.5 ? 25 : 50);
        EXPECT_EQ(Num(m, I::boundary_width), 8);
        EXPECT_EQ(Num(m, I::boundary_height), 6);
        EXPECT_EQ(Num(m, I::hitbox_height), 20);
        EXPECT_EQ(Num(m, I::scale), 2);
        EXPECT_NEAR(Num(m, I::maxhp), 140, 1e-9);
        // A second growth is stronger, not larger.
        CallScript("modStatRefresh", {29}, m);
        EXPECT_NEAR(Num(m, I::maxhp), 196, 1e-9);
        EXPECT_NEAR(Num(m, I::dmg), 19.6, 1e-9);
        EXPECT_EQ(Num(m, I::hitbox_height), 20);
    }
}

TEST_F(MonsterModTest, SkillCooldownsShortenWithTheDifficulty)
{
    struct SCase {
        double mod;
        double plain;
        double hard;
    };
    for (const SCase& c : {SCase{24, 500, 480}, SCase{41, 500, 485}, SCase{43, 500, 485}, SCase{46, 300, 285}}) {
        for (const double dMod : {0.0, 1.0}) {
            Global(G::d_mod) = dMod;
            CObjectInstance* m = Actor();
            CallScript("monsterAddMod", {c.mod}, m);
            EXPECT_EQ(Var(m, I::mySkill).At(1, 3).AsReal().d, dMod > 0.5 ? c.hard : c.plain) << c.mod;
            EXPECT_EQ(Var(m, I::mySkill).At(1, 2).AsReal().d, 5) << c.mod;
        }
    }
}

TEST_F(MonsterModTest, ThornsTakeTheSmallerOfOwnAndBaseDamage)
{
    Global(G::d_dmg) = 1.5;
    CObjectInstance* m = Actor();
    const double base = CallScript("monsterGetBaseDamage", {1}, m).AsReal().d;
    ASSERT_GT(base, 0);
    Var(m, I::dmg) = base * 4;
    Var(m, I::thornscooldown) = 9;
    CallScript("modOnIni", {13}, m);
    EXPECT_NEAR(Num(m, I::thorns), base * 0.25 * 1.5, 1e-9);
    EXPECT_EQ(Num(m, I::thornscooldown), 0);
    Var(m, I::dmg) = base;
    CallScript("modOnIni", {13}, m);
    EXPECT_NEAR(Num(m, I::thorns), base * 0.25, 1e-9);
}

TEST_F(MonsterModTest, RacesShiftResistancesAndBossRefreshKeepsTheBossFlag)
{
    CObjectInstance* m = Actor();
    SetMapEntry(m, 50, 0.2);
    SetMapEntry(m, 54, 0);
    CallScript("monsterAddMod", {61}, m);
    const Value map = Var(m, I::statmap).Get();
    EXPECT_NEAR(CallBuiltin("ds_map_find_value", {map, 50}).AsReal().d, 0.05, 1e-9);
    EXPECT_NEAR(CallBuiltin("ds_map_find_value", {map, 54}).AsReal().d, -0.1, 1e-9);

    Var(m, I::invulnerable) = 1;
    Var(m, I::isboss) = 0;
    CallScript("modStatRefresh", {26}, m);
    EXPECT_EQ(Num(m, I::invulnerable), 0);
    EXPECT_EQ(Num(m, I::ischampion), 1);
    EXPECT_EQ(Num(m, I::isboss), 0);
    CallScript("modOnIni", {26}, m);
    EXPECT_EQ(Num(m, I::isboss), 1);
}

TEST_F(MonsterModTest, ChampionLightsNeedTheFlagAndResistanceLightsDoNot)
{
    CObjectInstance* m = Actor();
    qvx::Seam_Reset();
    CallScript("monsterAddMod", {5}, m);
    EXPECT_TRUE(Calls("lightIni").empty());
    EXPECT_EQ(Num(m, I::mod_color), 0x5137A0);
    CallScript("monsterAddMod", {71}, m);
    EXPECT_EQ(Calls("lightIni").size(), 1u);
    Var(m, I::ischampion) = 1;
    CallScript("monsterAddMod", {5}, m);
    EXPECT_EQ(Calls("lightIni").size(), 2u);
    EXPECT_EQ(Calls("lightIni").back(), "lightIni(1, 64, " + std::to_string(0x5137A0) + ", 1, 0, 0, 0)");
}

TEST_F(MonsterModTest, APulseCountsDownFirstAndPacesEachSlot)
{
    CObjectInstance* m = WithMods({20, 20});
    Var(m, I::maxhp) = 5000;
    Var(m, I::hp) = 100;
    Var(m, I::modCooldown).SetAt(0, 1);      // runs out in this step
    Var(m, I::modCooldown).SetAt(1, 0.5);    // never counted, never blocks
    CallScript("modOnPulse", {m->id});
    const double base = CallScript("monsterGetBaseHp", {1}, m).AsReal().d;
    const double heal = std::ceil(std::min(base * 0.1, 50.0));
    EXPECT_EQ(Num(m, I::hp), 100 + 2 * heal);
    EXPECT_EQ(Var(m, I::modCooldown).At(0).AsReal().d, 60);
    EXPECT_EQ(Var(m, I::modCooldown).At(1).AsReal().d, 60);
    for (int step = 0; step < 59; ++step) CallScript("modOnPulse", {m->id});
    EXPECT_EQ(Num(m, I::hp), 100 + 2 * heal);
    CallScript("modOnPulse", {m->id});
    EXPECT_EQ(Num(m, I::hp), 100 + 4 * heal);
}

TEST_F(MonsterModTest, APoisonCloudKeepsItsPeriodWhenTooManyCloudsExist)
{
    CObjectInstance* m = WithMods({52});
    Var(m, I::foe) = 5;
    CallScript("modOnPulse", {m->id});
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_poison_cloud}).AsReal().d, 1);
    EXPECT_EQ(Var(m, I::modCooldown).At(0).AsReal().d, 180);
    for (int i = 0; i < 29; ++i) Make("obj_poison_cloud");
    Var(m, I::modCooldown).SetAt(0, 0);
    CallScript("modOnPulse", {m->id});
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_poison_cloud}).AsReal().d, 30);
    EXPECT_EQ(Var(m, I::modCooldown).At(0).AsReal().d, 180);
}

TEST_F(MonsterModTest, ATrailIsLeftOnlyWhileMoving)
{
    CObjectInstance* m = WithMods({78});
    Var(m, I::foe) = 5;
    CallScript("modOnPulse", {m->id});
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_sludge}).AsReal().d, 0);
    EXPECT_EQ(Var(m, I::modCooldown).At(0).AsReal().d, 0);
    SetBuiltin(m, qvx::B::x, 130);
    CallScript("modOnPulse", {m->id});
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_sludge}).AsReal().d, 1);
    EXPECT_EQ(Var(m, I::modCooldown).At(0).AsReal().d, 30);
}

TEST_F(MonsterModTest, AMeleeWarperJumpsTowardsAFarTarget)
{
    for (const double ranged : {0.0, 1.0}) {
        CObjectInstance* target = Actor("monster", 200, 100);
        CObjectInstance* m = WithMods({21});
        Var(m, I::ranged) = ranged;
        Var(m, I::prefdist) = 20;
        Var(m, I::chase) = 1;
        Var(m, I::target) = target->id;
        CallScript("modOnPulse", {m->id});
        // 100 pixels away is more than four preferred distances; a ranged
        // warper only ever warps away from a close target.
        EXPECT_EQ(Var(m, I::modCooldown).At(0).AsReal().d, ranged > 0.5 ? 0 : 180) << ranged;
    }
}
