// Particle types, systems and emitters: the records, the tables that hold
// them, and every operation the built-ins, the effects and the room drawing
// use. Indices name types and systems; a bad index makes an operation a
// no-op. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SD3DTexture;

struct SParticleType {
    int32_t sprite = -1;
    uint8_t animate = 1;
    uint8_t stretch = 0;
    uint8_t randomFrame = 0;
    int32_t shape = 0;
    float sizeMin = 1, sizeMax = 1, sizeIncrement = 0, sizeWiggle = 0;
    float xScale = 1, yScale = 1;
    int32_t lifeMin = 100, lifeMax = 100;
    int32_t deathType = 0, deathNumber = 0;
    int32_t stepType = 0, stepNumber = 0;
    float speedMin = 0, speedMax = 0, speedIncrement = 0, speedWiggle = 0;
    float directionMin = 0, directionMax = 0, directionIncrement = 0, directionWiggle = 0;
    float gravityAmount = 0, gravityDirection = 270;
    float angleMin = 0, angleMax = 0, angleIncrement = 0, angleWiggle = 0;
    uint8_t angleRelative = 0;
    int32_t colourMode = 0;
    uint32_t colour[6] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0};
    float alphaStart = 1, alphaMiddle = 1, alphaEnd = 1;
    uint8_t additive = 0;
};

struct SParticleEmitter {
    uint8_t inUse = 0;
    int64_t stream = 0;        // 0 none; negative: one particle with a chance of one in -stream
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int32_t distribution = 0;  // 0 linear, 1 gaussian, 2 inverse gaussian
    int32_t shape = 0;         // 0 rectangle, 1 ellipse, 2 diamond, 3 line
    int32_t type = 0;
};

struct SParticle {
    uint8_t alive = 0;
    int32_t type = 0;
    int32_t age = 0;
    int32_t life = 0;
    float x = 0, y = 0;
    float xprevious = 0, yprevious = 0;
    float speed = 0, direction = 0, angle = 0;
    uint32_t colour = 0;   // 0xBBGGRR
    float alpha = 0;
    float size = 0;
    int32_t frameOffset = 0;
    int32_t phase = 0;
};

struct SParticleSystem {
    // Live particles in creation order (index 0 the oldest). `capacity` is
    // the number of slots the array has grown to, kept apart from the
    // vector's own reserve so growth follows the module's steps exactly.
    std::vector<SParticle> particles;
    int64_t capacity = 0;
    std::vector<SParticleEmitter> emitters;
    uint8_t oldestFirst = 1;
    float depth = 0;
    float x = 0, y = 0;
    uint8_t autoUpdate = 1;
    uint8_t autoDraw = 1;
    // The frame in which a refused creation was last reported.
    int64_t refusedReportFrame = -1;
};

// At most this many live particles in one system; creation beyond it is
// refused, with one debug-console line per system per frame.
constexpr int64_t PARTICLE_MAX_PER_SYSTEM = 1000000;
constexpr int PARTICLE_SHAPE_COUNT = 14;
constexpr int PARTICLE_WHITE_SLOT = 14;

extern std::vector<std::unique_ptr<SParticleType>> g_ParticleTypes;
extern std::vector<std::unique_ptr<SParticleSystem>> g_ParticleSystems;
extern SD3DTexture* g_ParticleShapeTextures[PARTICLE_SHAPE_COUNT + 1];
// Counts the frames' automatic updates (the refused-creation report is once
// per system per value).
extern int64_t g_ParticleFrame;

// ---- Types ------------------------------------------------------------------
SParticleType* ParticleType_Get(int32_t type);
int32_t ParticleType_Create();
void ParticleType_Destroy(int32_t type);
bool ParticleType_Exists(int32_t type);
void ParticleType_Reset(int32_t type);
void ParticleTypes_DestroyAll();
void ParticleType_SetShape(int32_t type, int32_t shape);
void ParticleType_SetSprite(int32_t type, int32_t sprite, bool animate, bool stretch, bool random);
void ParticleType_SetSize(int32_t type, float min, float max, float increment, float wiggle);
void ParticleType_SetScale(int32_t type, float xscale, float yscale);
void ParticleType_SetLife(int32_t type, int32_t min, int32_t max);
void ParticleType_SetStep(int32_t type, int32_t number, int32_t stepType);
void ParticleType_SetDeath(int32_t type, int32_t number, int32_t deathType);
void ParticleType_SetSpeed(int32_t type, float min, float max, float increment, float wiggle);
void ParticleType_SetDirection(int32_t type, float min, float max, float increment, float wiggle);
void ParticleType_SetOrientation(int32_t type, float min, float max, float increment, float wiggle, bool relative);
void ParticleType_SetGravity(int32_t type, float amount, float direction);
void ParticleType_SetColour1(int32_t type, uint32_t colour);
void ParticleType_SetColour2(int32_t type, uint32_t colour1, uint32_t colour2);
void ParticleType_SetColour3(int32_t type, uint32_t colour1, uint32_t colour2, uint32_t colour3);
void ParticleType_SetColourRGB(int32_t type, uint32_t rmin, uint32_t rmax, uint32_t gmin, uint32_t gmax, uint32_t bmin,
                               uint32_t bmax);
void ParticleType_SetColourHSV(int32_t type, uint32_t hmin, uint32_t hmax, uint32_t smin, uint32_t smax, uint32_t vmin,
                               uint32_t vmax);
void ParticleType_SetColourMix(int32_t type, uint32_t colour1, uint32_t colour2);
void ParticleType_SetAlpha1(int32_t type, float alpha);
void ParticleType_SetAlpha2(int32_t type, float start, float end);
void ParticleType_SetAlpha3(int32_t type, float start, float middle, float end);
void ParticleType_SetBlend(int32_t type, bool additive);

// ---- Systems ----------------------------------------------------------------
SParticleSystem* ParticleSystem_Get(int32_t system);
int32_t ParticleSystem_Create();
void ParticleSystem_Destroy(int32_t system);
bool ParticleSystem_Exists(int32_t system);
void ParticleSystem_Reset(int32_t system);
void ParticleSystem_ClearParticles(int32_t system);
int64_t ParticleSystem_ParticleCount(int32_t system);
void ParticleSystem_SetDrawOrder(int32_t system, bool oldestFirst);
void ParticleSystem_SetDepth(int32_t system, float depth);
void ParticleSystem_SetPosition(int32_t system, float x, float y);
void ParticleSystem_SetAutoUpdate(int32_t system, bool on);
void ParticleSystem_SetAutoDraw(int32_t system, bool on);
void ParticleSystems_DestroyAll();

// ---- Emitters ---------------------------------------------------------------
int32_t ParticleEmitter_Create(int32_t system);
void ParticleEmitter_Destroy(int32_t system, int32_t emitter);
void ParticleEmitter_DestroyAll(int32_t system);
bool ParticleEmitter_Exists(int32_t system, int32_t emitter);
void ParticleEmitter_Clear(int32_t system, int32_t emitter);
void ParticleEmitter_SetRegion(int32_t system, int32_t emitter, float xmin, float xmax, float ymin, float ymax,
                               int32_t shape, int32_t distribution);
void ParticleEmitter_SetStream(int32_t system, int32_t emitter, int32_t type, int64_t number);
void ParticleEmitter_Burst(int32_t system, int32_t emitter, int32_t type, int64_t number);

// ---- Particles --------------------------------------------------------------
// A real between min and max by distribution (0 linear, 1 gaussian, 2
// inverse gaussian); min, drawing nothing, when max is not above min.
float Particle_RandomRange(float min, float max, int32_t distribution);
void Particle_Init(SParticle* particle, int32_t type, float x, float y);
// The particle's colour from its type's colour mode at its age (birth when
// the age is 0).
void Particle_UpdateColour(SParticle* particle, const SParticleType& type);
// Appends `number` particles of `type` at (x, y); the colour variant then
// gives each the colour.
void ParticleSystem_CreateParticles(int32_t system, float x, float y, int32_t type, int64_t number);
void ParticleSystem_CreateParticlesColour(int32_t system, float x, float y, int32_t type, uint32_t colour,
                                          int64_t number);

// ---- Update and drawing -----------------------------------------------------
void ParticleSystem_Update(int32_t system);
void ParticleSystem_Draw(int32_t system);
// Direction (degrees, 0..360) and speed of a vector (y pointing down).
void Particle_VectorToMotion(SParticle* particle, double vx, double vy);
// The embedded image block of the shapes, the debug font and the splash:
// uint32 count, then (size, offset) per image, then the images.
void Particle_SetShapeImageTable(const uint8_t* table);
// A texture from image n of the block (no data for n beyond the count).
SD3DTexture* Particle_LoadShapeTexture(int n);

// ---- Effects ----------------------------------------------------------------
extern int32_t g_EffectSystemBelow;
extern int32_t g_EffectSystemAbove;
extern bool g_EffectTypesCreated;
constexpr int EFFECT_TYPE_COUNT = 35;
void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour);
void Effect_Prepare();
float Effect_SpeedFactor();
