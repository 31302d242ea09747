// The twelve ready-made effects: two particle systems (below and above the
// instances) and 35 particle types made on first use; every effect call
// re-applies its kind's settings, scaled to the room speed, then creates its
// particles.
#include <cmath>

#include "Files/Base/Common.h"
#include "Files/Particle/Particle_Class.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"

int32_t g_EffectSystemBelow = -1;
int32_t g_EffectSystemAbove = -1;
bool g_EffectTypesCreated = false;

namespace {

int32_t g_EffectTypes[EFFECT_TYPE_COUNT];

// First type of each kind in the block of 35.
enum : int {
    FX_EXPLOSION = 0,   // small first, small second, medium first, ...
    FX_RING = 6,
    FX_ELLIPSE = 9,
    FX_FIREWORK = 12,   // only the second of the three is used
    FX_SMOKE = 15,
    FX_SMOKEUP = 18,
    FX_STAR = 21,
    FX_SPARK = 24,
    FX_FLARE = 27,
    FX_CLOUD = 30,
    FX_RAIN = 33,
    FX_SNOW = 34,
};

enum : int32_t {
    SHAPE_LINE = 3, SHAPE_STAR = 4, SHAPE_RING = 6, SHAPE_FLARE = 8, SHAPE_SPARK = 9, SHAPE_EXPLOSION = 10,
    SHAPE_CLOUD = 11, SHAPE_SNOW = 13,
};

// A life of L steps at the factor: L / f to the nearest integer.
int32_t Life(double steps, float f) { return static_cast<int32_t>(std::nearbyint(steps / f)); }

void Create(int32_t system, int32_t type, float x, float y, uint32_t colour, int64_t number)
{
    ParticleSystem_CreateParticlesColour(system, x, y, type, colour, number);
}

void Explosion(int32_t ps, float x, float y, int size, uint32_t colour, float f)
{
    static const float kSize[3] = {0.1f, 0.3f, 0.4f}, kFirstIncr[3] = {0.05f, 0.1f, 0.2f};
    static const float kSecondIncr[3] = {0.1f, 0.2f, 0.4f}, kSpeed[3] = {2, 4, 7};
    static const float kSpeedIncr[3] = {-0.1f, -0.18f, -0.2f};
    static const int kLifeMin[3] = {10, 12, 15}, kLifeMax[3] = {15, 17, 20}, kSecondLife[3] = {15, 17, 20};
    const int32_t first = g_EffectTypes[FX_EXPLOSION + 2 * size], second = g_EffectTypes[FX_EXPLOSION + 2 * size + 1];
    ParticleType_SetShape(first, SHAPE_EXPLOSION);
    ParticleType_SetSize(first, kSize[size], kSize[size], kFirstIncr[size] * f, 0);
    ParticleType_SetOrientation(first, 0, 360, 0, 0, false);
    ParticleType_SetDirection(first, 0, 360, 0, 0);
    ParticleType_SetSpeed(first, kSpeed[size] * f, kSpeed[size] * f, kSpeedIncr[size] * f, 0);
    ParticleType_SetAlpha2(first, 0.6f, 0);
    ParticleType_SetLife(first, Life(kLifeMin[size], f), Life(kLifeMax[size], f));
    ParticleType_SetShape(second, SHAPE_EXPLOSION);
    ParticleType_SetSize(second, kSize[size], kSize[size], kSecondIncr[size] * f, 0);
    ParticleType_SetOrientation(second, 0, 360, 0, 0, false);
    ParticleType_SetAlpha2(second, 0.8f, 0);
    ParticleType_SetLife(second, Life(kSecondLife[size], f), Life(kSecondLife[size], f));
    Create(ps, first, x, y, colour, 20);
    Create(ps, second, x, y, 0, 1);
}

void RingOrEllipse(int32_t ps, bool ellipse, float x, float y, int size, uint32_t colour, float f)
{
    static const float kRingIncr[3] = {0.15f, 0.25f, 0.4f}, kEllipseIncr[3] = {0.2f, 0.35f, 0.6f};
    static const int kLifeMin[3] = {10, 13, 18}, kLifeMax[3] = {12, 15, 20};
    const int32_t t = g_EffectTypes[(ellipse ? FX_ELLIPSE : FX_RING) + size];
    ParticleType_SetShape(t, SHAPE_RING);
    ParticleType_SetAlpha2(t, 1, 0);
    ParticleType_SetSize(t, 0, 0, (ellipse ? kEllipseIncr : kRingIncr)[size] * f, 0);
    if (ellipse) ParticleType_SetScale(t, 1, 0.5f);
    ParticleType_SetLife(t, Life(kLifeMin[size], f), Life(kLifeMax[size], f));
    Create(ps, t, x, y, colour, 1);
}

void Firework(int32_t ps, float x, float y, int size, uint32_t colour, float f)
{
    static const float kSpeedMax[3] = {3, 6, 8}, kGravity[3] = {0.1f, 0.15f, 0.17f};
    static const int kLifeMin[3] = {15, 20, 30}, kLifeMax[3] = {25, 30, 40}, kCount[3] = {75, 150, 250};
    const int32_t t = g_EffectTypes[FX_FIREWORK + 1];
    ParticleType_SetShape(t, SHAPE_FLARE);
    ParticleType_SetSize(t, 0.1f, 0.2f, 0, 0);
    ParticleType_SetSpeed(t, 0.5f * f, kSpeedMax[size] * f, 0, 0);
    ParticleType_SetDirection(t, 0, 360, 0, 0);
    ParticleType_SetAlpha2(t, 1, 0.4f);
    ParticleType_SetLife(t, Life(kLifeMin[size], f), Life(kLifeMax[size], f));
    ParticleType_SetGravity(t, kGravity[size] * f, 270);
    Create(ps, t, x, y, colour, kCount[size]);
}

void Smoke(int32_t ps, bool rising, float x, float y, int size, uint32_t colour, float f)
{
    static const float kSizeMin[3] = {0.2f, 0.4f, 0.4f}, kSizeMax[3] = {0.4f, 0.7f, 1.0f};
    static const float kSpeedMin[3] = {3, 5, 6}, kSpeedMax[3] = {4, 6, 7};
    static const int kLife[3] = {25, 30, 50}, kCount[3] = {6, 11, 16}, kSpread[3] = {5, 15, 30};
    const int32_t t = g_EffectTypes[(rising ? FX_SMOKEUP : FX_SMOKE) + size];
    ParticleType_SetShape(t, SHAPE_EXPLOSION);
    ParticleType_SetSize(t, kSizeMin[size], kSizeMax[size], -0.01f * f, 0);
    ParticleType_SetAlpha2(t, 0.4f, 0);
    ParticleType_SetLife(t, Life(kLife[size], f), Life(kLife[size], f));
    if (rising) {
        ParticleType_SetDirection(t, 90, 90, 0, 0);
        ParticleType_SetSpeed(t, kSpeedMin[size] * f, kSpeedMax[size] * f, 0, 0);
    }
    const int d = kSpread[size];
    for (int n = 0; n < kCount[size]; ++n) {
        const int j = Random_Below(2 * d);
        const int i = Random_Below(2 * d);
        Create(ps, t, x - d + i, y - d + j, colour, 1);
    }
}

void Glint(int32_t ps, int kind, float x, float y, int size, uint32_t colour, float f)
{
    static const float kSize[3] = {0.4f, 0.75f, 1.2f}, kIncr[3] = {-0.02f, -0.03f, -0.04f};
    static const int kLife[3] = {20, 25, 30};
    const int first = kind == 6 ? FX_STAR : kind == 7 ? FX_SPARK : FX_FLARE;
    const int32_t shape = kind == 6 ? SHAPE_STAR : kind == 7 ? SHAPE_SPARK : SHAPE_FLARE;
    const int32_t t = g_EffectTypes[first + size];
    ParticleType_SetShape(t, shape);
    ParticleType_SetOrientation(t, 0, 360, 0, 0, false);
    // The small star's range runs downwards, so it starts at 0.4 like the others.
    const float sizeMax = (kind == 6 && size == 0) ? 0.3f : kSize[size];
    ParticleType_SetSize(t, kSize[size], sizeMax, kIncr[size] * f, 0);
    ParticleType_SetLife(t, Life(kLife[size], f), Life(kLife[size], f));
    Create(ps, t, x, y, colour, 1);
}

void Cloud(int32_t ps, float x, float y, int size, uint32_t colour, float f)
{
    static const float kSize[3] = {2, 4, 8};
    const int32_t t = g_EffectTypes[FX_CLOUD + size];
    ParticleType_SetShape(t, SHAPE_CLOUD);
    ParticleType_SetSize(t, kSize[size], kSize[size], 0, 0);
    ParticleType_SetScale(t, 1, 0.5f);
    ParticleType_SetAlpha3(t, 0, 0.3f, 0);
    ParticleType_SetLife(t, Life(100, f), Life(100, f));
    Create(ps, t, x, y, colour, 1);
}

void Weather(int32_t ps, bool snow, int size, uint32_t colour, float f)
{
    const double roomWidth = g_CurrentRoom ? g_CurrentRoom->width : 0;
    const double roomHeight = g_CurrentRoom ? g_CurrentRoom->height : 0;
    const int32_t t = g_EffectTypes[snow ? FX_SNOW : FX_RAIN];
    int count;
    if (snow) {
        static const int kCount[3] = {1, 3, 7};
        ParticleType_SetShape(t, SHAPE_SNOW);
        ParticleType_SetSize(t, 0.1f, 0.25f, 0, 0);
        ParticleType_SetAlpha1(t, 0.6f);
        ParticleType_SetOrientation(t, 0, 360, 0, 0, false);
        ParticleType_SetSpeed(t, 2.5f * f, 3 * f, 0, 0);
        ParticleType_SetDirection(t, 240, 300, 0, 20);
        ParticleType_SetLife(t, Life(roomHeight * 0.5, f), Life(roomHeight * 0.5, f));
        count = kCount[size];
    } else {
        static const int kCount[3] = {2, 5, 9};
        ParticleType_SetShape(t, SHAPE_LINE);
        ParticleType_SetSize(t, 0.2f, 0.3f, 0, 0);
        ParticleType_SetOrientation(t, 0, 0, 0, 0, true);
        ParticleType_SetSpeed(t, 7 * f, 7 * f, 0, 0);
        ParticleType_SetDirection(t, 260, 260, 0, 0);
        ParticleType_SetAlpha1(t, 0.4f);
        ParticleType_SetLife(t, Life(roomHeight * 0.2, f), Life(roomHeight * 0.2, f));
        count = kCount[size];
    }
    for (int n = 0; n < count; ++n) {
        const double y = Random_Fraction(20.0) - 30.0;
        const double x = Random_Fraction(1.0) * 1.2 * roomWidth - (snow ? 60.0 : 0.0);
        Create(ps, t, static_cast<float>(x), static_cast<float>(y), colour, 1);
    }
}

} // namespace

float Effect_SpeedFactor()
{
    const int32_t speed = g_CurrentRoom ? g_CurrentRoom->speed : 30;
    if (speed <= 30 || fps <= 30) return 1.0f;
    if (static_cast<float>(speed) / static_cast<float>(fps) < 1.2f) return 30.0f / static_cast<float>(speed);
    return 30.0f / static_cast<float>(fps);
}

void Effect_Prepare()
{
    if (!ParticleSystem_Exists(g_EffectSystemBelow)) {
        g_EffectSystemBelow = ParticleSystem_Create();
        ParticleSystem_SetDepth(g_EffectSystemBelow, 100000.0f);
    }
    if (!ParticleSystem_Exists(g_EffectSystemAbove)) {
        g_EffectSystemAbove = ParticleSystem_Create();
        ParticleSystem_SetDepth(g_EffectSystemAbove, -100000.0f);
    }
    if (!g_EffectTypesCreated) {
        for (int32_t& t : g_EffectTypes) t = ParticleType_Create();
        g_EffectTypesCreated = true;
    }
}

void Effect_Create(bool below, int32_t kind, float x, float y, int32_t sizeArg, uint32_t colour)
{
    Effect_Prepare();
    const int32_t ps = below ? g_EffectSystemBelow : g_EffectSystemAbove;
    const int size = sizeArg == 0 ? 0 : sizeArg == 2 ? 2 : 1;
    const float f = Effect_SpeedFactor();
    switch (kind) {
    case 0: Explosion(ps, x, y, size, colour, f); break;
    case 1: RingOrEllipse(ps, false, x, y, size, colour, f); break;
    case 2: RingOrEllipse(ps, true, x, y, size, colour, f); break;
    case 3: Firework(ps, x, y, size, colour, f); break;
    case 4: Smoke(ps, false, x, y, size, colour, f); break;
    case 5: Smoke(ps, true, x, y, size, colour, f); break;
    case 6:
    case 7:
    case 8: Glint(ps, kind, x, y, size, colour, f); break;
    case 9: Cloud(ps, x, y, size, colour, f); break;
    case 10: Weather(ps, false, size, colour, f); break;
    case 11: Weather(ps, true, size, colour, f); break;
    default: break;
    }
}

void Effect_ClearAll()
{
    ParticleSystem_ClearParticles(g_EffectSystemBelow);
    ParticleSystem_ClearParticles(g_EffectSystemAbove);
}
