// The companions with events of their own: the infernal demon's facing,
// skills, death blast and glow; the goblin that lives only with its owner;
// the death tendrils' trail; and the Living Blood and Clot death burst.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Files/Run/Run_Instance.h"
#include "game/MonsterObjFixture.h"
#include "game/PartFxProbe.h"

using qvx::Value;
namespace I = qvx::I;
namespace obj = qvx::ids::object;
namespace spr = qvx::ids::sprite;

class CompanionObjEventsTest : public MonsterObjTest {};

TEST_F(CompanionObjEventsTest, TheDemonFacesByItsDirectionAndCarriesFiveSkills)
{
    CObjectInstance* demon = Spawn(obj::obj_infernaldemon);
    EXPECT_EQ(Built(demon, qvx::B::image_xscale), 1);
    const std::vector<std::string> lights = Since("lightIni");
    EXPECT_NE(std::find(lights.begin(), lights.end(), "lightIni(1, 32, 18175, 1, 12, 0, 0)"), lights.end());
    EXPECT_EQ(Mods(demon), std::vector<double>{35});
    EXPECT_EQ(Text(demon, I::name), "Infernal Demon");
    EXPECT_EQ(Num(demon, I::returndist), Num(demon, I::LOS) + 96);
    const double rows[5][5] = {
        {obj::spell_holyfire, 1, 5, 60, spr::spr_demon_pet_attack},
        {obj::spell_provoke, 1, 10, 160, spr::spr_demon_pet_special},
        {obj::spell_slam, 1, 15, 190, spr::spr_demon_pet_attack},
        {obj::spell_flamewrath, 1, 36, 360, spr::spr_demon_pet_special},
        {obj::spell_explosion, 1, 5, 450, spr::spr_demon_pet_special},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(Row(demon, r, c), rows[r][c]) << r << "," << c;

    // Facing: left from 90 up to 270, right otherwise, kept straight down.
    const std::pair<double, double> facings[] = {{180, -1}, {90, -1}, {0, 1}, {300, 1}, {269, -1}};
    for (const auto& [direction, side] : facings) {
        SetBuiltin(demon, qvx::B::direction, direction);
        Recreate(demon);
        EXPECT_EQ(Built(demon, qvx::B::image_xscale), side) << direction;
    }
    SetBuiltin(demon, qvx::B::direction, 270);
    Recreate(demon);
    EXPECT_EQ(Built(demon, qvx::B::image_xscale), -1);
}

TEST_F(CompanionObjEventsTest, TheDemonBlastsAtDeathAndGlowsOrange)
{
    CObjectInstance* demon = Spawn(obj::obj_infernaldemon, 150, 160);
    const double before = CallBuiltin("instance_number", {obj::spell_explosion}).AsReal().d;
    UserEvent9(demon);
    // One level-5 explosion at the demon, its own, on the monsters' side.
    ASSERT_EQ(CallBuiltin("instance_number", {obj::spell_explosion}).AsReal().d, before + 1);
    CObjectInstance* blast = Instance_Find(static_cast<int32_t>(
        CallBuiltin("instance_find", {obj::spell_explosion, before}).AsReal().d));
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(Built(blast, qvx::B::x), 150);
    EXPECT_EQ(Built(blast, qvx::B::y), 160);
    EXPECT_EQ(Var(blast, qvx::I::level).AsReal().d, 5);
    EXPECT_EQ(Var(blast, qvx::I::papi).AsReal().d, Id(demon));
    EXPECT_EQ(Var(blast, qvx::I::tar).AsReal().d, 4);
    EXPECT_EQ(Var(blast, qvx::I::target).AsReal().d, Id(demon));
    EXPECT_EQ(Built(blast, qvx::B::direction), 0);

    Record({"draw_sprite_ext", "draw_set_blend_mode"});
    Perform<8, 0>(demon);
    std::vector<std::string> glow;
    for (const std::string& c : Recorded())
        if (c.find(", 18175, 0.5") != std::string::npos) glow.push_back(c);
    std::string seen;
    for (const std::string& c : Recorded()) seen += c + "; ";
    ASSERT_EQ(glow.size(), 2u) << seen;
    for (const std::string& c : glow) {
        double sprite, frame, x, y;
        ASSERT_EQ(std::sscanf(c.c_str(), "draw_sprite_ext(%lf, %lf, %lf, %lf", &sprite, &frame, &x, &y), 4) << c;
        EXPECT_TRUE(x >= 145 && x <= 155 && x == std::floor(x)) << c;
        EXPECT_TRUE(y >= 155 && y <= 165 && y == std::floor(y)) << c;
    }
    const std::vector<std::string>& all = Recorded();
    const auto additive = std::find(all.begin(), all.end(), "draw_set_blend_mode(1)");
    ASSERT_NE(additive, all.end());
    EXPECT_LT(additive - all.begin(), std::find(all.begin(), all.end(), glow[0]) - all.begin());
    EXPECT_EQ(all.back(), "draw_set_blend_mode(0)");
}

TEST_F(CompanionObjEventsTest, TheGoblinGreetsAndLivesOnlyWithItsOwner)
{
    CObjectInstance* goblin = Spawn(obj::obj_pet_goblin);
    EXPECT_EQ(Mods(goblin), (std::vector<double>{30, 20}));
    EXPECT_EQ(Text(goblin, I::name), "Golsmeg");
    EXPECT_EQ(Num(goblin, I::mod_color), Colour(228, 255, 234));
    EXPECT_EQ(Num(goblin, I::hitbox_y), 1);
    const std::vector<std::string> lines = {"Hey, smelly.", "Have you met my cousin?", "About that ring...",
                                            "Where we goin'?", "I'm hungry.", "..."};
    double bubbles = 0;
    for (int i = 0; i < CallBuiltin("instance_number", {obj::SPEECH}).AsReal().d; ++i) {
        CObjectInstance* bubble = Find(CallBuiltin("instance_find", {obj::SPEECH, i}));
        if (bubble == nullptr || Num(bubble, I::papi) != Id(goblin)) continue;
        ++bubbles;
        EXPECT_NE(std::find(lines.begin(), lines.end(), Text(bubble, I::str)), lines.end());
    }
    EXPECT_EQ(bubbles, 1);

    // A living owner: nothing happens in its step.
    Var(goblin, I::papi) = Id(caller);
    Var(goblin, I::hp) = 50;
    Var(goblin, I::maxhp) = 50;
    Perform<3, 0>(goblin);
    EXPECT_EQ(Num(goblin, I::hp), 50);

    // A dead owner: a hit of its whole health (its defences may still
    // save it); when it dies the owner checks its companions 300 steps later.
    Var(caller, I::death) = 1;
    Perform<3, 0>(goblin);
    EXPECT_LT(Num(goblin, I::hp), 10);
    UserEvent9(goblin);
    EXPECT_EQ(Built(caller, qvx::B::alarm, 7), 300);

    // An owner that is gone: the same hit, and no owner's alarm to set.
    CObjectInstance* orphan = Spawn(obj::obj_pet_goblin);
    Var(orphan, I::papi) = 999999;
    Var(orphan, I::hp) = 40;
    Var(orphan, I::maxhp) = 40;
    Perform<3, 0>(orphan);
    EXPECT_LT(Num(orphan, I::hp), 10);
    SetBuiltin(caller, qvx::B::alarm, -1, 7);
    UserEvent9(orphan);
    EXPECT_EQ(Built(caller, qvx::B::alarm, 7), -1);
}

TEST_F(CompanionObjEventsTest, TendrilsAreRootedForEitherSideAndTrailPoison)
{
    CObjectInstance* ally = Spawn(obj::obj_pet_tentacle, 200, 100);
    CObjectInstance* foe = Spawn(obj::obj_pet_tentacle_enemy, 200, 100);
    EXPECT_EQ(Num(ally, I::foe), obj::enemy);
    EXPECT_EQ(Num(foe, I::foe), obj::friendly);
    for (CObjectInstance* t : {ally, foe}) {
        EXPECT_EQ(Num(t, I::moveSpeed), 0);
        EXPECT_EQ(Num(t, I::static_), 1);
        EXPECT_EQ(Num(t, I::returndist), 999999999999.0);
        EXPECT_EQ(Num(t, I::mod_color), 2370871);
        EXPECT_EQ(Text(t, I::name), "Death Tendril");
        EXPECT_EQ(Row(t, 3, 0), obj::spell_provoke);
        EXPECT_EQ(Row(t, 2, 2), 17);
    }
    Global(qvx::G::ps_deep) = 7;
    Global(qvx::G::p_poison2) = 9;
    Record({"part_particles_create"});
    Perform<3, 0>(ally);
    ASSERT_EQ(Recorded().size(), 1u);
    double system, x, y, type, count;
    ASSERT_EQ(std::sscanf(Recorded()[0].c_str(), "part_particles_create(%lf, %lf, %lf, %lf, %lf)", &system, &x, &y,
                          &type, &count),
              5);
    EXPECT_EQ(system, 7);
    EXPECT_EQ(type, 9);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(x >= 198 && x <= 202 && y >= 98 && y <= 102);
}

class CompanionObjBurstTest : public MonsterObjTest {
protected:
    void SetUp() override
    {
        MonsterObjTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const Value grid = CallBuiltin("ds_grid_create", {40, 30});
        CallBuiltin("ds_grid_clear", {grid, 1});
        Global(qvx::G::DUNGEON) = grid;
        Global(qvx::G::bloodEffects) = 1;
        CallScript("partSysIni");
        // Living Blood reaches 3 m; the owner's Reach of 5/3 makes it 90 pixels.
        CallBuiltin("ds_map_set", {Global(qvx::G::playerstats).At(0), 68, 5.0 / 3.0});
        blood = Spawn(obj::obj_pet_blood, 320, 240);
        Var(blood, I::papi) = Id(caller);
        Var(blood, I::maxhp) = 500;
        Var(blood, I::hp) = 1;
    }
    CObjectInstance* Enemy(float x, float y)
    {
        CObjectInstance* e = Spawn(obj::obj_skeleton, x, y);
        Var(e, I::hp) = 100000;
        Var(e, I::maxhp) = 100000;
        return e;
    }
    static bool Hurt(CObjectInstance* e) { return Num(e, I::hp) < 100000; }
    // The marks of the stand-ins and of the poison ring particles.
    void Mark()
    {
        MonsterObjTest::Mark();
        ringMark = AllRingParticles().size();
    }
    std::vector<SParticle> AllRingParticles()
    {
        std::vector<SParticle> out;
        const int32_t type = PartFxProbe::Index(Global(qvx::G::p_psn_nova).Get());
        for (const SParticle& p : PartFxProbe::Particles(Global(qvx::G::ps_spell).Get()))
            if (p.type == type) out.push_back(p);
        return out;
    }
    // The poison ring particles made since the mark (a ring has 30).
    std::vector<SParticle> Rings()
    {
        std::vector<SParticle> all = AllRingParticles();
        return std::vector<SParticle>(all.begin() + static_cast<long>(std::min(ringMark, all.size())), all.end());
    }
    size_t ringMark = 0;

    CObjectInstance* blood = nullptr;
};

TEST_F(CompanionObjBurstTest, EnemiesInReachAndSightTakeTheWholeHealthAsPoison)
{
    CObjectInstance* inside = Enemy(320 + 89.9f, 240);
    CObjectInstance* edge = Enemy(320, 240 - 90);
    CObjectInstance* dead = Enemy(300, 240);
    Var(dead, I::death) = 1;
    CObjectInstance* walled = Enemy(320, 240 + 80);
    CallBuiltin("ds_grid_set", {Global(qvx::G::DUNGEON), 10, 9, 10});   // 320..352, 288..320
    Mark();
    UserEvent9(blood);
    EXPECT_TRUE(Hurt(inside));
    EXPECT_FALSE(Hurt(edge));
    EXPECT_FALSE(Hurt(dead));
    EXPECT_FALSE(Hurt(walled));
    // One red ring of 30 around the body, at speed 10 for 15 steps.
    const std::vector<SParticle> ring = Rings();
    ASSERT_EQ(ring.size(), 30u);
    EXPECT_NEAR(ring[0].x, 328, 1e-4);
    EXPECT_NEAR(ring[0].y, 240, 1e-4);
    EXPECT_EQ(ring[0].colour, 255u);
    EXPECT_EQ(ring[0].speed, 10);
    EXPECT_EQ(ring[0].life, 15);
    EXPECT_EQ(Built(blood, qvx::B::visible), 0);   // gibbed
}

TEST_F(CompanionObjBurstTest, TheDamageIsTheMaximumHealthWithTheOwnersCritical)
{
    // One hit's worth against an enemy whose damage taken we can read: no
    // critical (chance 0), no resistance.
    CallBuiltin("ds_map_set", {Global(qvx::G::playerstats).At(0), 25, 0});
    CObjectInstance* e = Enemy(330, 240);
    UserEvent9(blood);
    EXPECT_NEAR(100000 - Num(e, I::hp), 500, 500 * 0.5);
}

TEST_F(CompanionObjBurstTest, ItBurstsOnlyOnItsFirstDeath)
{
    CObjectInstance* e = Enemy(330, 240);
    Var(blood, I::death) = 1;   // already dying
    Mark();
    UserEvent9(blood);
    EXPECT_FALSE(Hurt(e));
    EXPECT_TRUE(Rings().empty());
    EXPECT_EQ(Built(blood, qvx::B::visible), 1);
}

TEST_F(CompanionObjBurstTest, WithoutAnOwnerNobodyIsHurtButItStillBursts)
{
    CObjectInstance* e = Enemy(330, 240);
    Var(blood, I::papi) = 999999;
    Mark();
    UserEvent9(blood);
    EXPECT_FALSE(Hurt(e));
    EXPECT_EQ(Rings().size(), 30u);
}

TEST_F(CompanionObjBurstTest, AnExplosiveOrHiddenSlimeIsNotGibbed)
{
    CObjectInstance* clot = Spawn(obj::obj_pet_clot, 320, 240);
    Var(clot, I::myMod).SetAt(0, 9);    // the Explosive mod
    Var(clot, I::papi) = Id(caller);
    CObjectInstance* e = Enemy(330, 240);
    Mark();
    UserEvent9(clot);
    EXPECT_EQ(Built(clot, qvx::B::visible), 1);
    EXPECT_TRUE(Hurt(e));
    EXPECT_EQ(Rings().size(), 30u);

    SetBuiltin(blood, qvx::B::visible, 0);
    Mark();
    UserEvent9(blood);
    EXPECT_EQ(Rings().size(), 30u);
    EXPECT_EQ(Built(blood, qvx::B::visible), 0);
}
