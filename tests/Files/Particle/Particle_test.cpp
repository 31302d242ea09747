// Particle types, systems and emitters; one step of a system; the drawing on
// the recording device; the ready-made effects; the built-ins.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../Graphics/DrawCapture.h"
#include "Files/Base/Common.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Families.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Particle/Particle_Class.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"
#include "support/BuiltinTestUtil.h"

// Fresh particle tables and a seeded generator; everything put back after.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRandom = g_RandomState;
        Random_SetSeed(1234);
        Particles_ClearAll();
        CodeError_Reset();
    }
    void TearDown() override
    {
        Particles_ClearAll();
        g_RandomState = savedRandom;
        CodeError_Reset();
    }
    // A system with one fresh type; the type's particles live long.
    void MakeSystem()
    {
        system = ParticleSystem_Create();
        type = ParticleType_Create();
    }
    SParticleSystem& Sys() { return *ParticleSystem_Get(system); }
    SParticle& P(size_t i) { return Sys().particles[i]; }

    SRandomState savedRandom{};
    int32_t system = -1, type = -1;
};

namespace {

// Debug-console lines written while the body runs.
template <typename F>
std::string DebugLinesDuring(F&& body)
{
    char path[] = "/tmp/particle_console_XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    char* saved = g_DebugOutputFileName;
    g_DebugOutputFileName = path;
    body();
    g_DebugOutputFileName = saved;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path);
    return text.str();
}

int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

} // namespace

// ---- Types, systems, emitters --------------------------------------------------------------

TEST_F(ParticleTest, TablesReuseTheLowestFreeSlotAndGrowByOne)
{
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ParticleType_Create(), i);
    ParticleType_Destroy(1);
    EXPECT_FALSE(ParticleType_Exists(1));
    EXPECT_EQ(ParticleType_Create(), 1);
    EXPECT_EQ(ParticleType_Create(), 3);
    EXPECT_FALSE(ParticleType_Exists(-1));
    EXPECT_FALSE(ParticleType_Exists(4));

    EXPECT_EQ(ParticleSystem_Create(), 0);
    EXPECT_EQ(ParticleSystem_Create(), 1);
    ParticleSystem_Destroy(0);
    EXPECT_EQ(ParticleSystem_Create(), 0);
}

TEST_F(ParticleTest, SettersStoreTheirFieldsAndResetKeepsTheLastColourWordsAndBlend)
{
    const int32_t t = ParticleType_Create();
    SParticleType& r = *ParticleType_Get(t);
    EXPECT_EQ(r.additive, 0);
    ParticleType_SetShape(t, 5);
    ParticleType_SetSprite(t, 7, false, true, true);
    EXPECT_EQ(r.sprite, 7);
    EXPECT_EQ(r.shape, 5);   // a sprite leaves the shape alone
    EXPECT_EQ(r.animate, 0);
    EXPECT_EQ(r.stretch, 1);
    EXPECT_EQ(r.randomFrame, 1);
    ParticleType_SetShape(t, 2);
    EXPECT_EQ(r.sprite, -1);

    ParticleType_SetAlpha2(t, 1, 0);
    EXPECT_FLOAT_EQ(r.alphaStart, 1);
    EXPECT_FLOAT_EQ(r.alphaMiddle, 0.5f);
    EXPECT_FLOAT_EQ(r.alphaEnd, 0);
    ParticleType_SetAlpha1(t, 0.3f);
    EXPECT_FLOAT_EQ(r.alphaMiddle, 0.3f);

    ParticleType_SetColourRGB(t, 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(r.colourMode, 3);
    ParticleType_SetColour2(t, 0xFF, 0xFF00);
    EXPECT_EQ(r.colourMode, 1);
    EXPECT_EQ(r.colour[2], 3u);   // words past the setter's keep their values
    ParticleType_SetBlend(t, true);
    ParticleType_SetLife(t, 5, 6);
    ParticleType_Reset(t);
    EXPECT_EQ(r.additive, 1);
    EXPECT_EQ(r.colour[3], 4u);
    EXPECT_EQ(r.colour[5], 6u);
    EXPECT_EQ(r.colour[0], 0xFFFFFFu);
    EXPECT_EQ(r.colour[2], 0xFFFFFFu);
    EXPECT_EQ(r.lifeMin, 100);
    EXPECT_EQ(r.colourMode, 0);
    // Setters on a bad index do nothing.
    ParticleType_SetShape(99, 1);
    ParticleType_SetBlend(-1, true);
}

TEST_F(ParticleTest, InitDrawsItsRandomNumbersInTheirOrder)
{
    MakeSystem();
    ParticleType_SetSpeed(type, 1, 3, 0, 0);
    ParticleType_SetDirection(type, 10, 20, 0, 0);
    ParticleType_SetOrientation(type, 0, 90, 0, 0, false);
    ParticleType_SetLife(type, 10, 20);
    ParticleType_SetColourRGB(type, 0, 255, 10, 20, 100, 100);
    ParticleType_SetSize(type, 0.5f, 1.5f, 0, 0);
    ParticleType_SetSprite(type, -1, true, false, true);
    Random_SetSeed(77);
    ParticleSystem_CreateParticles(system, 4, 5, type, 1);

    Random_SetSeed(77);
    auto u = [] { return Random_Fraction(1.0); };
    const float speed = static_cast<float>(u() * 2.0f + 1.0f);
    const float direction = static_cast<float>(u() * 10.0f + 10.0f);
    const float angle = static_cast<float>(u() * 90.0f);
    const int32_t life = static_cast<int32_t>(static_cast<float>(u() * 10.0f + 10.0f));
    const uint32_t red = static_cast<uint32_t>(static_cast<float>(u() * 255.0f)) & 0xFF;
    const uint32_t green = static_cast<uint32_t>(static_cast<float>(u() * 10.0f + 10.0f)) & 0xFF;
    // blue: a range with nothing between its ends draws nothing
    const float size = static_cast<float>(u() * 1.0f + 0.5f);
    const int32_t frame = Random_Below(10000);
    const int32_t phase = Random_Below(100000);

    const SParticle& p = P(0);
    EXPECT_EQ(p.alive, 1);
    EXPECT_EQ(p.age, 0);
    EXPECT_FLOAT_EQ(p.x, 4);
    EXPECT_FLOAT_EQ(p.yprevious, 5);
    EXPECT_FLOAT_EQ(p.speed, speed);
    EXPECT_FLOAT_EQ(p.direction, direction);
    EXPECT_FLOAT_EQ(p.angle, angle);
    EXPECT_EQ(p.life, life);
    EXPECT_EQ(p.colour, 100u << 16 | green << 8 | red);
    EXPECT_FLOAT_EQ(p.size, size);
    EXPECT_EQ(p.frameOffset, frame);
    EXPECT_EQ(p.phase, phase);
}

TEST_F(ParticleTest, ARangeRunningDownwardsGivesItsMinimumWithoutADraw)
{
    const SRandomState before = g_RandomState;
    EXPECT_FLOAT_EQ(Particle_RandomRange(0.4f, 0.3f, 0), 0.4f);
    EXPECT_FLOAT_EQ(Particle_RandomRange(2, 2, 1), 2);
    EXPECT_EQ(g_RandomState.index, before.index);
    for (int d = 0; d < 3; ++d)
        for (int i = 0; i < 200; ++i) {
            const float v = Particle_RandomRange(5, 7, d);
            ASSERT_GE(v, 5);
            ASSERT_LE(v, 7);
        }
}

TEST_F(ParticleTest, CreationGrowsByHundredsAndBurstsToTheExactCount)
{
    MakeSystem();
    ParticleSystem_CreateParticles(system, 1, 2, type, 250);
    EXPECT_EQ(Sys().capacity, 300);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 250);
    EXPECT_FLOAT_EQ(P(0).x, 1);

    const int32_t other = ParticleSystem_Create();
    const int32_t e = ParticleEmitter_Create(other);
    ParticleEmitter_SetRegion(other, e, 0, 10, 0, 10, 0, 0);
    ParticleEmitter_Burst(other, e, type, 250);
    EXPECT_EQ(ParticleSystem_Get(other)->capacity, 250);
    EXPECT_EQ(ParticleSystem_ParticleCount(other), 250);

    ParticleSystem_ClearParticles(other);
    EXPECT_EQ(ParticleSystem_Get(other)->capacity, 0);
    EXPECT_EQ(ParticleSystem_ParticleCount(other), 0);
    EXPECT_EQ(ParticleSystem_ParticleCount(99), 0);
}

TEST_F(ParticleTest, BurstRegionsShapesAndChances)
{
    MakeSystem();
    const int32_t e = ParticleEmitter_Create(system);
    ParticleEmitter_SetRegion(system, e, 100, 200, 50, 90, 1, 0);
    ParticleEmitter_Burst(system, e, type, 500);
    ASSERT_EQ(ParticleSystem_ParticleCount(system), 500);
    for (const SParticle& p : Sys().particles) {
        const double u = (p.x - 100) / 100.0 - 0.5, v = (p.y - 50) / 40.0 - 0.5;
        ASSERT_LE(u * u + v * v, 0.25 + 1e-5);
    }
    ParticleSystem_ClearParticles(system);
    ParticleEmitter_SetRegion(system, e, 0, 10, 0, 20, 3, 2);
    ParticleEmitter_Burst(system, e, type, 50);
    for (const SParticle& p : Sys().particles) ASSERT_NEAR(p.y, p.x * 2, 1e-4);
    ParticleSystem_ClearParticles(system);
    ParticleEmitter_SetRegion(system, e, -1, 1, -1, 1, 2, 1);
    ParticleEmitter_Burst(system, e, type, 200);
    for (const SParticle& p : Sys().particles) ASSERT_LE(std::fabs(p.x) + std::fabs(p.y), 1.0f + 1e-5);

    ParticleSystem_ClearParticles(system);
    ParticleEmitter_Burst(system, e, type, 0);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 0);
    int made = 0;
    for (int i = 0; i < 4000; ++i) {
        const int64_t before = ParticleSystem_ParticleCount(system);
        ParticleEmitter_Burst(system, e, type, -4);
        const int64_t added = ParticleSystem_ParticleCount(system) - before;
        ASSERT_LE(added, 1);
        made += static_cast<int>(added);
    }
    EXPECT_NEAR(made, 1000, 120);
}

TEST_F(ParticleTest, EmittersReuseSlotsAndResetDropsThemWhileClearKeepsThem)
{
    MakeSystem();
    EXPECT_EQ(ParticleEmitter_Create(system), 0);
    EXPECT_EQ(ParticleEmitter_Create(system), 1);
    ParticleEmitter_Destroy(system, 0);
    EXPECT_FALSE(ParticleEmitter_Exists(system, 0));
    EXPECT_EQ(ParticleEmitter_Create(system), 0);
    EXPECT_EQ(ParticleEmitter_Create(99), -1);

    ParticleSystem_CreateParticles(system, 0, 0, type, 3);
    ParticleSystem_ClearParticles(system);
    EXPECT_TRUE(ParticleEmitter_Exists(system, 1));
    ParticleSystem_SetDepth(system, 5);
    ParticleSystem_SetDrawOrder(system, false);
    ParticleSystem_Reset(system);
    EXPECT_FALSE(ParticleEmitter_Exists(system, 0));
    EXPECT_FLOAT_EQ(Sys().depth, 0);
    EXPECT_EQ(Sys().oldestFirst, 1);

    const int32_t e = ParticleEmitter_Create(system);
    ParticleEmitter_SetRegion(system, e, 1, 2, 3, 4, 1, 2);
    ParticleEmitter_SetStream(system, e, type, 5);
    ParticleEmitter_Clear(system, e);
    const SParticleEmitter& em = Sys().emitters[static_cast<size_t>(e)];
    EXPECT_EQ(em.stream, 0);
    EXPECT_EQ(em.shape, 0);
    EXPECT_FLOAT_EQ(em.xmax, 0);
    ParticleEmitter_DestroyAll(system);
    EXPECT_TRUE(Sys().emitters.empty());
}

TEST_F(ParticleTest, BadSystemsAndTypesAreReportedOnTheDebugConsole)
{
    MakeSystem();
    const std::string lines = DebugLinesDuring([&] {
        ParticleSystem_CreateParticles(9, 0, 0, type, 1);
        ParticleSystem_CreateParticlesColour(system, 0, 0, 9, 0xFF, 1);
        ParticleEmitter_SetStream(9, 0, type, 1);
    });
    EXPECT_NE(lines.find("part_particles_create :: particle system does not exist!"), std::string::npos) << lines;
    EXPECT_NE(lines.find("part_particles_create :: particle type does not exist!"), std::string::npos) << lines;
    EXPECT_NE(lines.find("part_emitter_stream :: particle system does not exist!"), std::string::npos) << lines;
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 0);
}

TEST_F(ParticleTest, AHugeCountStopsAtTheLimitWithOneLinePerFrame)
{
    MakeSystem();
    ParticleType_SetLife(type, 1000, 1000);
    const std::string lines = DebugLinesDuring([&] {
        ParticleSystem_CreateParticles(system, 0, 0, type, 1000000000LL);
        ParticleSystem_CreateParticlesColour(system, 0, 0, type, 0xFF, 5);
    });
    EXPECT_EQ(ParticleSystem_ParticleCount(system), PARTICLE_MAX_PER_SYSTEM);
    EXPECT_EQ(CountOf(lines, "particle system is full"), 1) << lines;

    // Step types that spawn each other stop at the same limit.
    ParticleSystem_ClearParticles(system);
    const int32_t other = ParticleType_Create();
    ParticleType_SetStep(type, 3, other);
    ParticleType_SetStep(other, 3, type);
    ParticleSystem_CreateParticles(system, 0, 0, type, 1);
    const std::string more = DebugLinesDuring([&] { Particles_UpdateAll(); });
    EXPECT_EQ(ParticleSystem_ParticleCount(system), PARTICLE_MAX_PER_SYSTEM);
    EXPECT_EQ(CountOf(more, "particle system is full"), 1) << more;
}

// ---- One step ----------------------------------------------------------------------------------

TEST_F(ParticleTest, AOneStepParticleDiesAtTheNextUpdateSpawningAtItsLastPosition)
{
    MakeSystem();
    const int32_t death = ParticleType_Create();
    ParticleType_SetLife(type, 1, 1);
    ParticleType_SetSpeed(type, 3, 3, 0, 0);
    ParticleType_SetDeath(type, 2, death);
    ParticleSystem_CreateParticles(system, 10, 20, type, 1);
    ParticleSystem_Update(system);
    ASSERT_EQ(ParticleSystem_ParticleCount(system), 2);
    for (const SParticle& p : Sys().particles) {
        EXPECT_EQ(p.type, death);
        EXPECT_FLOAT_EQ(p.x, 10);   // where it was before this step's motion
        EXPECT_EQ(p.age, 1);        // spawned in the ageing pass and aged in it
    }
}

TEST_F(ParticleTest, AStepTypeOfItsOwnTypeIsAnErrorAndSpawnsNothing)
{
    MakeSystem();
    ParticleType_SetStep(type, 1, type);
    ParticleSystem_CreateParticles(system, 0, 0, type, 2);
    const SeenReport seen = ReportSeenDuring([&] { ParticleSystem_Update(system); });
    EXPECT_TRUE(seen.Contains("Error: a particle cannot spawn another of the same type")) << seen.text;
    EXPECT_FALSE(seen.fatal);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 2);

    const int32_t child = ParticleType_Create();
    ParticleType_SetStep(type, 3, child);
    ParticleSystem_Update(system);
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 2 + 2 * 3);
}

TEST_F(ParticleTest, GravityBendsTheMotion)
{
    MakeSystem();
    ParticleType_SetSpeed(type, 5, 5, 0, 0);
    ParticleType_SetGravity(type, 1, 270);
    ParticleSystem_CreateParticles(system, 0, 0, type, 1);
    P(0).phase = 0;
    ParticleSystem_Update(system);
    EXPECT_NEAR(P(0).direction, 348.69, 0.005);
    EXPECT_NEAR(P(0).speed, std::sqrt(26.0), 1e-5);
    EXPECT_GT(P(0).x, 0);
    EXPECT_GT(P(0).y, 0);   // down

    SParticle q;
    q.direction = 45;
    Particle_VectorToMotion(&q, 0, 0);
    EXPECT_FLOAT_EQ(q.direction, 45);
    Particle_VectorToMotion(&q, 0, 2);
    EXPECT_FLOAT_EQ(q.direction, 270);
    EXPECT_FLOAT_EQ(q.speed, 2);
}

TEST_F(ParticleTest, TheDirectionWiggleFollowsTheTriangleWave)
{
    MakeSystem();
    ParticleType_SetSpeed(type, 1, 1, 0, 0);
    ParticleType_SetDirection(type, 0, 0, 0, 20);
    ParticleType_SetLife(type, 1000, 1000);
    ParticleSystem_CreateParticles(system, 0, 0, type, 1);
    const struct {
        int age;
        double offset;
    } rows[] = {{6, 0}, {12, 20}, {18, 0}, {24, -20}, {9, 10}};
    for (const auto& row : rows) {
        SParticle& p = P(0);
        p.phase = 0;
        p.age = row.age - 1;
        p.x = p.y = 0;
        ParticleSystem_Update(system);
        const double moved = std::atan2(-P(0).y, P(0).x) * 180.0 / 3.141592653589793;
        EXPECT_NEAR(moved, row.offset, 1e-3) << "age " << row.age;
        EXPECT_FLOAT_EQ(P(0).direction, 0);   // the stored direction has no wiggle
    }
}

TEST_F(ParticleTest, AlphaAndColourFollowTheLife)
{
    MakeSystem();
    ParticleType_SetLife(type, 100, 100);
    ParticleType_SetAlpha3(type, 1, 0.5f, 0);
    ParticleType_SetColour3(type, 0x0000FF, 0x00FF00, 0xFF0000);
    ParticleSystem_CreateParticles(system, 0, 0, type, 1);
    EXPECT_EQ(P(0).colour, 0x0000FFu);
    EXPECT_FLOAT_EQ(P(0).alpha, 1);
    for (int step = 1; step <= 75; ++step) {
        ParticleSystem_Update(system);
        if (step == 25) {
            EXPECT_FLOAT_EQ(P(0).alpha, 0.75f);
        }
        if (step == 50) {
            EXPECT_FLOAT_EQ(P(0).alpha, 0.5f);
            EXPECT_EQ(P(0).colour, 0x00FF00u);
        }
        if (step == 75) {
            EXPECT_FLOAT_EQ(P(0).alpha, 0.25f);
        }
    }
    // Near the end the colour approaches blue.
    for (int step = 76; step < 100; ++step) ParticleSystem_Update(system);
    EXPECT_EQ(P(0).colour & 0xFFu, 0u);
    EXPECT_LT((P(0).colour >> 8) & 0xFF, 0x10u);
    EXPECT_GT((P(0).colour >> 16) & 0xFF, 0xF0u);
}

TEST_F(ParticleTest, StreamsBurstEveryStepAfterTheLooks)
{
    MakeSystem();
    const int32_t e = ParticleEmitter_Create(system);
    ParticleEmitter_SetRegion(system, e, 0, 0, 0, 0, 0, 0);
    ParticleEmitter_SetStream(system, e, type, 4);
    ParticleSystem_Update(system);
    ParticleSystem_Update(system);
    ASSERT_EQ(ParticleSystem_ParticleCount(system), 8);
    EXPECT_EQ(P(0).age, 1);
    EXPECT_EQ(P(7).age, 0);   // streamed particles are drawn at age 0
    ParticleSystem_SetAutoUpdate(system, false);
    Particles_UpdateAll();
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 8);
}

TEST_F(ParticleTest, ParticlesOfADestroyedTypeAreDroppedAtTheNextAgeing)
{
    MakeSystem();
    const int32_t keep = ParticleType_Create();
    ParticleSystem_CreateParticles(system, 0, 0, type, 2);
    ParticleSystem_CreateParticles(system, 0, 0, keep, 1);
    ParticleType_Destroy(type);
    ParticleSystem_Update(system);
    ASSERT_EQ(ParticleSystem_ParticleCount(system), 1);
    EXPECT_EQ(P(0).type, keep);
}

TEST_F(ParticleTest, DepthQueriesSeeOnlyAutomaticallyDrawnSystems)
{
    EXPECT_FLOAT_EQ(Particles_GetTopDepth(), -1e9f);
    const int32_t a = ParticleSystem_Create(), b = ParticleSystem_Create(), c = ParticleSystem_Create();
    ParticleSystem_SetDepth(a, 10);
    ParticleSystem_SetDepth(b, -5);
    ParticleSystem_SetDepth(c, 50);
    ParticleSystem_SetAutoDraw(c, false);
    EXPECT_FLOAT_EQ(Particles_GetTopDepth(), 10);
    EXPECT_FLOAT_EQ(Particles_GetNextDepthBelow(10), -5);
    EXPECT_FLOAT_EQ(Particles_GetNextDepthBelow(-5), -1e9f);
}

// ---- Drawing -----------------------------------------------------------------------------------

struct SQuadVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

class ParticleDrawTest : public DrawCaptureFixture {
protected:
    void SetUp() override
    {
        DrawCaptureFixture::SetUp();
        savedRandom = g_RandomState;
        Particles_ClearAll();
        ASSERT_NO_FATAL_FAILURE(StartCapturedFrame());
        Particle_SetShapeImageTable(g_ParticleImageBlock);
        Particle_CreateShapeTextures();
        system = ParticleSystem_Create();
        type = ParticleType_Create();
        ParticleType_SetShape(type, 1);
    }
    void TearDown() override
    {
        Particles_Shutdown();
        g_RandomState = savedRandom;
        EndCapturedFrame();
    }
    SParticle& Add(float x, float y, int32_t t)
    {
        ParticleSystem_CreateParticles(system, x, y, t, 1);
        return ParticleSystem_Get(system)->particles.back();
    }
    // The destination blend factor set before each draw.
    static std::vector<uint32_t> DestBlendPerDraw()
    {
        std::vector<uint32_t> out;
        uint32_t dest = 0;
        for (const SD3D9Call& c : D3D9Rec_Log()) {
            if (c.kind == D3D9CALL_SETRENDERSTATE && c.a == D3DRS_DESTBLEND) dest = c.b;
            if (c.kind == D3D9CALL_DRAWPRIMITIVE) out.push_back(dest);
        }
        return out;
    }

    SRandomState savedRandom{};
    int32_t system = -1, type = -1;
};

TEST_F(ParticleDrawTest, TheImageBlockHoldsSeventeenImagesAndTheTexturesLoad)
{
    const uint8_t* b = g_ParticleImageBlock;
    auto read = [&](size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24; };
    ASSERT_EQ(read(0), 17u);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(read(4 + 8 * i), 4224u) << i;
    EXPECT_EQ(read(4 + 8 * 15), 128u + 256 * 128);
    const uint32_t splash = read(4 + 8 * 16 + 4);
    EXPECT_EQ(std::memcmp(b + splash, "\x89PNG", 4), 0);
    for (int i = 0; i <= PARTICLE_WHITE_SLOT; ++i) {
        ASSERT_NE(g_ParticleShapeTextures[i], nullptr) << i;
        EXPECT_NE(g_ParticleShapeTextures[i]->texture, nullptr) << i;
    }
    const SD3DTexture* white = g_ParticleShapeTextures[PARTICLE_WHITE_SLOT];
    EXPECT_EQ(Texture_GetWidth(white), 64);
    ASSERT_NE(white->cpuPixels, nullptr);
    EXPECT_EQ(white->cpuPixels[0], 0xFF);
    EXPECT_EQ(white->cpuPixels[64 * 64 * 4 - 1], 0xFF);
}

TEST_F(ParticleDrawTest, AShapeParticleIsOneQuadOfItsShapeImage)
{
    SParticle& p = Add(100.7f, 50.2f, type);
    p.colour = 0x0000FF;
    p.alpha = 0.5f;
    p.phase = 0;
    ParticleSystem_SetPosition(system, 10, 0);
    ParticleSystem_Draw(system);
    const std::vector<SCapturedDraw> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].VertexCount(), 6);
    EXPECT_EQ(draws[0].texture, g_ParticleShapeTextures[1]->texture);
    const float l = 110 - 32, r = 110 + 32, t = 50 - 32, b = 50 + 32;
    const float want[6][4] = {{l, t, 0, 0}, {r, t, 1, 0}, {r, b, 1, 1}, {r, b, 1, 1}, {l, b, 0, 1}, {l, t, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        const SQuadVertex& v = draws[0].Vertex<SQuadVertex>(i);
        EXPECT_FLOAT_EQ(v.x, want[i][0]) << i;
        EXPECT_FLOAT_EQ(v.y, want[i][1]) << i;
        EXPECT_FLOAT_EQ(v.u, want[i][2]) << i;
        EXPECT_FLOAT_EQ(v.v, want[i][3]) << i;
        EXPECT_EQ(v.colour, 0x7FFF0000u);
    }
}

TEST_F(ParticleDrawTest, SameShapeParticlesShareOneDrawAndBlendingFollowsTheType)
{
    for (int i = 0; i < 1000; ++i) Add(static_cast<float>(i % 50), 5, type);
    ParticleSystem_Draw(system);
    std::vector<SCapturedDraw> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].VertexCount(), 6000);

    ParticleSystem_ClearParticles(system);
    const int32_t glow = ParticleType_Create();
    ParticleType_SetShape(glow, 1);
    ParticleType_SetBlend(glow, true);
    Add(1, 1, glow);
    Add(2, 2, type);
    ParticleSystem_Draw(system);
    Batch_Flush();
    const std::vector<uint32_t> blends = DestBlendPerDraw();
    ASSERT_EQ(blends.size(), 2u);
    EXPECT_EQ(blends[0], static_cast<uint32_t>(D3DBLEND_ONE));
    EXPECT_EQ(blends[1], static_cast<uint32_t>(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(g_StateCache.GetState(RS_DESTBLEND), static_cast<uint32_t>(D3DBLEND_INVSRCALPHA));
}

TEST_F(ParticleDrawTest, NewestFirstPutsTheOldestOnTopAndALifeOfZeroEndsTheDrawing)
{
    Add(1, 0, type);
    Add(2, 0, type);
    ParticleSystem_SetDrawOrder(system, false);
    ParticleSystem_Draw(system);
    std::vector<SCapturedDraw> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].VertexCount(), 12);
    EXPECT_FLOAT_EQ(draws[0].Vertex<SQuadVertex>(0).x, 2 - 32);   // the newest first, the oldest last (on top)
    EXPECT_FLOAT_EQ(draws[0].Vertex<SQuadVertex>(6).x, 1 - 32);

    ParticleSystem_SetDrawOrder(system, true);
    ParticleSystem_Get(system)->particles[1].life = 0;
    Add(3, 0, type);
    ParticleSystem_Draw(system);
    draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].VertexCount(), 6);

    // A shape outside the table ends the drawing too.
    ParticleSystem_ClearParticles(system);
    ParticleType_SetShape(type, 14);
    Add(1, 1, type);
    ParticleSystem_Draw(system);
    EXPECT_TRUE(Draws().empty());
}

TEST_F(ParticleDrawTest, AutomaticDrawingDrawsTheSystemsAtADepth)
{
    ParticleSystem_SetDepth(system, 7);
    Add(1, 1, type);
    const int32_t hidden = ParticleSystem_Create();
    ParticleSystem_SetDepth(hidden, 7);
    ParticleSystem_SetAutoDraw(hidden, false);
    ParticleSystem_CreateParticles(hidden, 1, 1, type, 1);
    Particles_DrawAtDepth(7.005f);
    std::vector<SCapturedDraw> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].VertexCount(), 6);
    Particles_DrawAtDepth(7.02f);
    EXPECT_TRUE(Draws().empty());
}

// ---- Effects -------------------------------------------------------------------------------------

class EffectTest : public ParticleTest {
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        savedRoom = g_CurrentRoom;
        savedFps = fps;
        g_CurrentRoom = &room;
        fps = 30;
    }
    void TearDown() override
    {
        g_CurrentRoom = savedRoom;
        fps = savedFps;
        ParticleTest::TearDown();
    }
    static SParticleSystem& Above() { return *ParticleSystem_Get(g_EffectSystemAbove); }
    static SParticleSystem& Below() { return *ParticleSystem_Get(g_EffectSystemBelow); }

    CGameRoom room;
    CGameRoom* savedRoom = nullptr;
    int32_t savedFps = 0;
};

TEST_F(EffectTest, TheSpeedFactorRelatesTheRoomSpeedToThirty)
{
    const struct {
        int32_t speed, fps;
        float f;
    } rows[] = {{60, 60, 0.5f}, {60, 40, 0.75f}, {30, 10, 1}, {30, 60, 1}, {60, 20, 1}, {45, 40, 30.0f / 45}};
    for (const auto& r : rows) {
        room.speed = r.speed;
        fps = r.fps;
        EXPECT_FLOAT_EQ(Effect_SpeedFactor(), r.f) << r.speed << "/" << r.fps;
    }
    room.speed = 60;
    fps = 60;
    Effect_Create(false, 0, 50, 60, 0, 0x00FF00);
    ASSERT_EQ(Above().particles.size(), 21u);
    for (size_t i = 0; i < 20; ++i) {
        const SParticle& p = Above().particles[i];
        EXPECT_GE(p.life, 20);
        EXPECT_LE(p.life, 30);
        EXPECT_FLOAT_EQ(p.speed, 1);
        EXPECT_EQ(p.colour, 0x00FF00u);
    }
    EXPECT_EQ(Above().particles[20].colour, 0u);   // the central puff is black
    EXPECT_EQ(Above().particles[20].life, 30);
}

TEST_F(EffectTest, FireworksCountBySizeAndClearRemovesThem)
{
    Effect_Create(false, 3, 0, 0, 1, 0xFFFFFF);
    EXPECT_EQ(Above().particles.size(), 150u);
    EXPECT_FLOAT_EQ(Above().depth, -100000);
    EXPECT_FLOAT_EQ(Below().depth, 100000);
    Effect_Create(false, 3, 0, 0, 5, 0xFFFFFF);   // any other size is medium
    EXPECT_EQ(Above().particles.size(), 300u);
    Effect_Create(true, 3, 0, 0, 2, 0xFFFFFF);
    EXPECT_EQ(Below().particles.size(), 250u);
    Effect_Create(true, 12, 0, 0, 2, 0xFFFFFF);   // no such kind
    EXPECT_EQ(Below().particles.size(), 250u);
    Effect_ClearAll();
    EXPECT_TRUE(Above().particles.empty());
    EXPECT_TRUE(Below().particles.empty());
}

TEST_F(EffectTest, RainAndSnowStartAboveTheRoomWhateverThePosition)
{
    room.width = 500;
    room.height = 300;
    Effect_Create(true, 10, 9999, 9999, 2, 0xFF);
    Effect_Create(false, 11, 9999, 9999, 2, 0xFF);
    ASSERT_EQ(Below().particles.size(), 9u);
    ASSERT_EQ(Above().particles.size(), 7u);
    for (const SParticle& p : Below().particles) {
        EXPECT_GE(p.y, -30);
        EXPECT_LT(p.y, -10);
        EXPECT_GE(p.x, 0);
        EXPECT_LT(p.x, 600);
        EXPECT_EQ(p.life, 60);
        EXPECT_FLOAT_EQ(p.direction, 260);
    }
    for (const SParticle& p : Above().particles) {
        EXPECT_GE(p.x, -60);
        EXPECT_LT(p.x, 540);
        EXPECT_EQ(p.life, 150);
    }
}

TEST_F(EffectTest, EveryKindMakesItsParticlesAndAClearAllBringsThemBack)
{
    const size_t counts[12] = {21, 1, 1, 75, 6, 6, 1, 1, 1, 1, 2, 1};
    for (int kind = 0; kind < 12; ++kind) {
        Effect_ClearAll();
        Effect_Create(true, kind, 100, 100, 0, 0xFFFFFF);
        EXPECT_EQ(Below().particles.size(), counts[kind]) << kind;
    }
    EXPECT_EQ(g_ParticleTypes.size(), static_cast<size_t>(EFFECT_TYPE_COUNT));
    // The small star's size range runs downwards: it starts at 0.4.
    Effect_ClearAll();
    Effect_Create(true, 6, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(Below().particles[0].size, 0.4f);

    Particles_ClearAll();
    EXPECT_FALSE(ParticleSystem_Exists(0));
    const int32_t script = ParticleSystem_Create();   // a script's system takes slot 0
    Effect_Create(false, 1, 0, 0, 0, 0);
    EXPECT_NE(g_EffectSystemBelow, script);
    EXPECT_NE(g_EffectSystemAbove, script);
    EXPECT_FLOAT_EQ(Below().depth, 100000);
    EXPECT_FLOAT_EQ(Above().depth, -100000);
    EXPECT_EQ(ParticleSystem_ParticleCount(script), 0);
    EXPECT_EQ(g_ParticleTypes.size(), static_cast<size_t>(EFFECT_TYPE_COUNT));
}

// ---- Built-ins -----------------------------------------------------------------------------------

// Calls a built-in whose result is not looked at.
static void CallVoid(const char* name, std::initializer_list<TestArg> args)
{
    TestValue out;
    CallBuiltin(name, out, args);
}

class ParticleBuiltinTest : public ParticleTest {
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        Particle_RegisterBuiltins();
    }
    BuiltinTableScope scope;
};

TEST_F(ParticleBuiltinTest, SixtyOneRegistrationsInOrderWithTheirCounts)
{
    const struct {
        const char* name;
        int count;
    } some[] = {{"part_type_create", 0},         {"part_type_orientation", 6}, {"part_type_color_rgb", 7},
                {"part_type_color", 4},          {"part_type_colour", 4},      {"part_type_blend", 2},
                {"part_system_position", 3},     {"part_particles_create_colour", 6},
                {"part_emitter_region", 8},      {"effect_create_above", 5},   {"effect_clear", 0}};
    ASSERT_EQ(g_BuiltinFunctionCount, 61);
    EXPECT_STREQ(g_BuiltinFunctions[0].name, "part_type_create");
    EXPECT_STREQ(g_BuiltinFunctions[21].name, "part_type_color");
    EXPECT_STREQ(g_BuiltinFunctions[60].name, "effect_clear");
    for (const auto& s : some) {
        bool found = false;
        for (int i = 0; i < g_BuiltinFunctionCount; ++i)
            if (std::strcmp(g_BuiltinFunctions[i].name, s.name) == 0) {
                found = true;
                EXPECT_EQ(g_BuiltinFunctions[i].argCount, s.count) << s.name;
            }
        EXPECT_TRUE(found) << s.name;
    }
}

TEST_F(ParticleBuiltinTest, ArgumentsRoundHalvesToEvenAndFlagsStartAtOneHalf)
{
    const int32_t t = static_cast<int32_t>(CallReal("part_type_create", {}));
    CallVoid("part_type_shape", {t, 2.5});
    EXPECT_EQ(ParticleType_Get(t)->shape, 2);
    CallVoid("part_type_shape", {t, 3.5});
    EXPECT_EQ(ParticleType_Get(t)->shape, 4);
    CallVoid("part_type_blend", {t, 0.4});
    EXPECT_EQ(ParticleType_Get(t)->additive, 0);
    CallVoid("part_type_blend", {t, 0.5});
    EXPECT_EQ(ParticleType_Get(t)->additive, 1);
    CallVoid("part_type_colour", {t, 1, 2, 3});
    EXPECT_EQ(ParticleType_Get(t)->colourMode, 2);
    EXPECT_EQ(ParticleType_Get(t)->colour[2], 3u);
    CallVoid("part_type_color1", {t, 0xABCDEF});
    EXPECT_EQ(ParticleType_Get(t)->colour[0], 0xABCDEFu);
    EXPECT_EQ(CallReal("part_type_exists", {t}), 1.0);

    const double ps = CallReal("part_system_create", {});
    CallVoid("part_particles_create", {ps, 1, 2, t, 3});
    EXPECT_EQ(CallReal("part_particles_count", {ps}), 3.0);
    CallVoid("part_particles_create_colour", {ps, 1, 2, t, 0xFF, 2});
    EXPECT_EQ(ParticleSystem_Get(0)->particles[4].colour, 0xFFu);
    CallVoid("part_system_update", {ps});
    EXPECT_EQ(ParticleSystem_Get(0)->particles[0].age, 1);
    CallVoid("part_system_destroy", {ps});
    EXPECT_EQ(CallReal("part_system_exists", {ps}), 0.0);
    EXPECT_EQ(CallReal("part_emitter_create", {ps}), -1.0);
    EXPECT_EQ(CallReal("part_particles_count", {ps}), 0.0);

    CallVoid("effect_create_above", {3, 0, 0, 0, 0xFF});
    EXPECT_EQ(ParticleSystem_ParticleCount(g_EffectSystemAbove), 75);
    CallVoid("effect_clear", {});
    EXPECT_EQ(ParticleSystem_ParticleCount(g_EffectSystemAbove), 0);
}
