// The game's particle vocabulary and its emission scripts, observed through
// the runner's particle tables: the two layers and the types the start-up
// makes, rings, tuned emissions, trails, capped decals, circles and bursts.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Files/Run/Run_Command.h"
#include "game/GameHarness.h"
#include "game/PartFxProbe.h"
#include "game_ids.h"

using qvx::Value;
namespace G = qvx::G;
namespace B = qvx::B;

class PartFxTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
        ASSERT_TRUE(StartStandIn());
        caller = Command_CreateInstance(qvx::ids::object::obj_player, 0, 0);
        ASSERT_NE(caller, nullptr);
        CallScript("partSysIni");
        Global(G::bloodEffects) = 1;
    }

    Value Front() { return Global(G::ps_spell).Get(); }
    Value Ground() { return Global(G::ps_deep).Get(); }
    // Fills the ground layer up to n particles.
    void FillGround(int n)
    {
        CallBuiltin("part_particles_create", {Ground(), 0, 0, Global(G::p_blood_ground).Get(), n});
        ASSERT_EQ(PartFxProbe::Count(Ground()), n);
    }
};

TEST_F(PartFxTest, TheStartUpMakesTheCapTwoLayersAndEveryTypeOnce)
{
    EXPECT_EQ(Global(G::max_decals).AsReal().d, 300);
    const SParticleSystem* front = ParticleSystem_Get(PartFxProbe::Index(Front()));
    const SParticleSystem* ground = ParticleSystem_Get(PartFxProbe::Index(Ground()));
    ASSERT_NE(front, nullptr);
    ASSERT_NE(ground, nullptr);
    EXPECT_NE(front, ground);
    EXPECT_EQ(front->depth, -99997);
    EXPECT_EQ(ground->depth, 997);
    EXPECT_EQ(front->autoUpdate, 1);
    EXPECT_EQ(ground->autoDraw, 1);

    // The first and last types bound the 121 made in one run of indexes.
    const int first = PartFxProbe::Index(Global(G::p_soul).Get());
    const int last = PartFxProbe::Index(Global(G::p_ice_nova).Get());
    EXPECT_EQ(last - first, 120);
    for (int t = first; t <= last; ++t) EXPECT_TRUE(ParticleType_Exists(t)) << t;
}

TEST_F(PartFxTest, TypesAreSetAsTheTableSays)
{
    using PartFxProbe::Type;
    const SParticleType* soul = Type(Global(G::p_soul).Get());
    ASSERT_NE(soul, nullptr);
    EXPECT_EQ(soul->sprite, qvx::ids::sprite::spr_soul_move);
    EXPECT_EQ(soul->randomFrame, 1);
    EXPECT_EQ(soul->animate, 0);
    EXPECT_EQ(soul->lifeMin, 8);
    EXPECT_FLOAT_EQ(soul->alphaMiddle, 0.8f);
    EXPECT_EQ(soul->colour[0], 0xFA00B4u);
    EXPECT_EQ(soul->additive, 1);

    // The ring is the one shape; its size waits for the circle script.
    const SParticleType* ring = Type(Global(G::p_damage_circle).Get());
    EXPECT_EQ(ring->shape, 6);
    EXPECT_EQ(ring->lifeMax, 5);
    EXPECT_EQ(ring->sizeMin, 1);

    // Unusual entries kept as they are: alpha up to 8, a direction range to
    // 259 that turns 6 a step, a life left at its default.
    EXPECT_FLOAT_EQ(Type(Global(G::p_healthdrop).Get())->alphaMiddle, 8);
    const SParticleType* whirl = Type(Global(G::p_chill_whirl).Get());
    EXPECT_EQ(whirl->directionMax, 259);
    EXPECT_EQ(whirl->directionIncrement, 6);
    EXPECT_FLOAT_EQ(whirl->directionWiggle, 0.1f);
    EXPECT_EQ(Type(Global(G::p_psn_nova).Get())->lifeMin, 100);
    const SParticleType* slam = Type(Global(G::p_slam).Get());
    EXPECT_EQ(slam->alphaMiddle, 0);
    EXPECT_EQ(slam->alphaEnd, 1);
    EXPECT_EQ(slam->xScale, 2);
    const SParticleType* orb = Type(Global(G::p_bloodorb).Get());
    EXPECT_EQ(orb->animate, 1);
    EXPECT_EQ(orb->stretch, 0);
    const SParticleType* spark = Type(Global(G::p_lightning_spark).Get());
    EXPECT_EQ(spark->angleRelative, 1);
    EXPECT_FLOAT_EQ(spark->gravityAmount, 0.1f);
    EXPECT_FLOAT_EQ(spark->speedIncrement, -0.03f);
    const SParticleType* candle = Type(Global(G::p_candle_blu).Get());
    EXPECT_FLOAT_EQ(candle->sizeIncrement, 0.01f);
    EXPECT_FLOAT_EQ(candle->sizeWiggle, 0.02f);
    EXPECT_EQ(candle->colour[2], 0xFF0000u);
}

TEST_F(PartFxTest, ANovaStandsOnARingAndSlowsToRest)
{
    const Value type = Global(G::p_frostnova).Get();
    CallScript("part_create_nova", {Front(), type, 100, 100, 4, 1, 6, 12});
    const std::vector<SParticle> ps = PartFxProbe::Particles(Front());
    ASSERT_EQ(ps.size(), 4u);
    const double at[4][2] = {{108, 100}, {100, 92}, {92, 100}, {100, 108}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(ps[i].x, at[i][0], 1e-4) << i;
        EXPECT_NEAR(ps[i].y, at[i][1], 1e-4) << i;
        EXPECT_NEAR(ps[i].direction, 90 * i, 1e-4) << i;
        EXPECT_NEAR(ps[i].angle, 90 * i, 1e-4) << i;
        EXPECT_EQ(ps[i].speed, 6);
        EXPECT_EQ(ps[i].life, 12);
    }
    const SParticleType* t = PartFxProbe::Type(type);
    EXPECT_EQ(t->lifeMin, 12);
    EXPECT_EQ(t->lifeMax, 12);
    EXPECT_FLOAT_EQ(t->speedIncrement, -0.5f);
    EXPECT_EQ(t->directionMin, 270);
    EXPECT_EQ(t->angleMax, 270);
}

TEST_F(PartFxTest, ANovaTakesItsCountWholeAndLeavesTheAngleUnlessOriented)
{
    const Value type = Global(G::p_holy_nova).Get();
    CallBuiltin("part_type_orientation", {type, 33, 33, 0, 0, 0});
    CallScript("part_create_nova", {Front(), type, 0, 0, 2.5, 0, 4, 8});
    const std::vector<SParticle> ps = PartFxProbe::Particles(Front());
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_NEAR(ps[1].direction, 144, 1e-4);
    EXPECT_EQ(PartFxProbe::Type(type)->angleMin, 33);

    // None at all for a count of 0 or less, but life and speed are written.
    for (double n : {0.0, -3.0}) CallScript("part_create_nova", {Front(), type, 0, 0, n, 1, 9, 3});
    EXPECT_EQ(PartFxProbe::Count(Front()), 2);
    EXPECT_EQ(PartFxProbe::Type(type)->lifeMin, 3);
    EXPECT_EQ(PartFxProbe::Type(type)->speedMax, 9);

    // The coloured ring gives each particle the colour.
    CallScript("part_create_nova_colour", {Front(), type, 0, 0, 3, 1, 4, 8, 0x123456});
    const std::vector<SParticle> coloured = PartFxProbe::Particles(Front());
    ASSERT_EQ(coloured.size(), 5u);
    for (size_t i = 2; i < 5; ++i) EXPECT_EQ(coloured[i].colour, 0x123456u);
}

TEST_F(PartFxTest, TunedEmissionsWriteTheirRangesAndTheColouredOneMakesOne)
{
    const Value type = Global(G::p_arrow).Get();
    CallScript("part_create_adjusted", {Front(), type, 10, 20, 1, 2, -0.1, 30, 40, 50, 60, 7, 9, 0.5, 3, 4});
    EXPECT_EQ(PartFxProbe::Count(Front()), 4);
    const SParticleType* t = PartFxProbe::Type(type);
    EXPECT_EQ(t->speedMax, 2);
    EXPECT_FLOAT_EQ(t->speedIncrement, -0.1f);
    EXPECT_EQ(t->directionMin, 30);
    EXPECT_EQ(t->angleMax, 60);
    EXPECT_EQ(t->angleRelative, 0);
    EXPECT_EQ(t->lifeMax, 9);
    EXPECT_EQ(t->xScale, 0.5);
    EXPECT_EQ(t->yScale, 3);

    CallScript("part_create_adjusted_colour", {Front(), type, 0, 0, 5, 5, 0, 0, 0, 0, 0, 50, 50, 2, 2, 0xFF});
    const std::vector<SParticle> ps = PartFxProbe::Particles(Front());
    ASSERT_EQ(ps.size(), 5u);
    EXPECT_EQ(ps[4].colour, 0xFFu);
}

TEST_F(PartFxTest, ATrailLiesAlongTheMoveAboveTheInstance)
{
    const Value type = Global(G::p_arrowtrail).Get();
    SetBuiltin(caller, B::x, 130);
    SetBuiltin(caller, B::y, 40);
    SetBuiltin(caller, B::xprevious, 100);
    SetBuiltin(caller, B::yprevious, 0);
    SetBuiltin(caller, B::direction, 37);
    CallScript("part_trail_create", {type, 0xABCDEF});
    std::vector<SParticle> ps = PartFxProbe::Particles(Front());
    ASSERT_EQ(ps.size(), 1u);
    EXPECT_EQ(ps[0].x, 130);
    EXPECT_EQ(ps[0].y, 32);
    EXPECT_EQ(ps[0].colour, 0xABCDEFu);
    EXPECT_FLOAT_EQ(PartFxProbe::Type(type)->xScale, 5);
    EXPECT_EQ(PartFxProbe::Type(type)->angleMin, 37);
    // Not moved: x scale 0.
    SetBuiltin(caller, B::xprevious, 130);
    SetBuiltin(caller, B::yprevious, 40);
    CallScript("part_trail_create", {type, 0});
    EXPECT_EQ(PartFxProbe::Type(type)->xScale, 0);
    EXPECT_EQ(PartFxProbe::Count(Front()), 2);
}

TEST_F(PartFxTest, DecalsStopAtTheCapTestedOncePerCall)
{
    const Value scorch = Global(G::p_scorch_big).Get();
    FillGround(299);
    CallScript("part_decal_create", {5, 6, scorch, 3});
    EXPECT_EQ(PartFxProbe::Count(Ground()), 302);
    CallScript("part_decal_create", {5, 6, scorch, 1});
    EXPECT_EQ(PartFxProbe::Count(Ground()), 302);
    CallBuiltin("part_particles_clear", {Ground()});
    FillGround(300);
    CallScript("part_decal_create_blood", {5, 6, scorch, 1});
    EXPECT_EQ(PartFxProbe::Count(Ground()), 300);
}

TEST_F(PartFxTest, BloodDecalsOnlyWhileBloodEffectsAreOn)
{
    const Value blood = Global(G::p_blood_ground).Get();
    CallScript("part_decal_create_blood", {5, 6, blood, 1});
    EXPECT_EQ(PartFxProbe::Count(Ground()), 1);
    for (double off : {0.0, 0.9}) {
        Global(G::bloodEffects) = off;
        CallScript("part_decal_create_blood", {5, 6, blood, 1});
        EXPECT_EQ(PartFxProbe::Count(Ground()), 1) << off;
    }
}

TEST_F(PartFxTest, ACircleIsSizedInThirtySecondsAndIgnoresTheCap)
{
    FillGround(300);
    CallScript("part_circle_create", {40, 50, 32, 64, 0x00FF00});
    const std::vector<SParticle> ps = PartFxProbe::Particles(Ground());
    ASSERT_EQ(ps.size(), 301u);
    EXPECT_GE(ps.back().size, 1);
    EXPECT_LE(ps.back().size, 2);
    EXPECT_EQ(ps.back().colour, 0x00FF00u);
    EXPECT_EQ(PartFxProbe::Type(Global(G::p_damage_circle).Get())->sizeMax, 2);
}

TEST_F(PartFxTest, ABurstGoesThroughTheEmitter)
{
    const Value type = Global(G::p_bone).Get();
    const Value emitter = CallBuiltin("part_emitter_create", {Front()});
    CallBuiltin("part_emitter_region", {Front(), emitter, 10, 10, 20, 20, 0, 0});
    CallScript("partBurst", {Front(), emitter, type, 1, 2, 0, 90, 90, 45, 45, 11, 11, 6});
    const std::vector<SParticle> ps = PartFxProbe::Particles(Front());
    ASSERT_EQ(ps.size(), 6u);
    EXPECT_EQ(ps[0].x, 10);
    EXPECT_EQ(ps[0].life, 11);
    EXPECT_EQ(ps[0].direction, 90);
    EXPECT_EQ(PartFxProbe::Type(type)->angleMin, 45);
    // A missing emitter makes nothing.
    CallScript("partBurst", {Front(), 99, type, 1, 2, 0, 90, 90, 45, 45, 11, 11, 6});
    EXPECT_EQ(PartFxProbe::Count(Front()), 6);
}
