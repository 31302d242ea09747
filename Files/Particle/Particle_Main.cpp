// Particle types, systems and emitters: the tables, the setters, creation of
// particles and bursts from emitter regions.
#include <algorithm>
#include <cmath>

#include "Files/Base/Common.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Particle/Particle_Class.h"
#include "Files/Particle/Particle_Main.h"

std::vector<std::unique_ptr<SParticleType>> g_ParticleTypes;
std::vector<std::unique_ptr<SParticleSystem>> g_ParticleSystems;
int64_t g_ParticleFrame = 0;

namespace {

// A uniform real in [0, 1).
double Particle_Uniform() { return Random_Fraction(1.0); }

// The first free slot of a table from index 0 up, else a new slot at the end.
template <typename T>
int32_t Table_Insert(std::vector<std::unique_ptr<T>>& table)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (!table[i]) {
            table[i] = std::make_unique<T>();
            return static_cast<int32_t>(i);
        }
    table.push_back(std::make_unique<T>());
    return static_cast<int32_t>(table.size() - 1);
}

template <typename T>
T* Table_Get(const std::vector<std::unique_ptr<T>>& table, int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return nullptr;
    return table[static_cast<size_t>(index)].get();
}

SParticleEmitter* Emitter_Get(int32_t system, int32_t emitter, bool mustBeInUse)
{
    SParticleSystem* s = ParticleSystem_Get(system);
    if (!s || emitter < 0 || static_cast<size_t>(emitter) >= s->emitters.size()) return nullptr;
    SParticleEmitter* e = &s->emitters[static_cast<size_t>(emitter)];
    return (!mustBeInUse || e->inUse) ? e : nullptr;
}

// Room for `wanted` more particles under the per-system limit; reports a
// refusal once per system per frame.
int64_t System_Admit(SParticleSystem* s, int64_t wanted)
{
    const int64_t room = PARTICLE_MAX_PER_SYSTEM - static_cast<int64_t>(s->particles.size());
    if (wanted <= room) return wanted;
    if (s->refusedReportFrame != g_ParticleFrame) {
        s->refusedReportFrame = g_ParticleFrame;
        DebugConsole.Output("particle system is full (%lld particles): further particles are not created\n",
                            static_cast<long long>(PARTICLE_MAX_PER_SYSTEM));
    }
    return room > 0 ? room : 0;
}

// The array's slot count follows the module's growth steps; the storage
// behind it grows geometrically, so steps of 100 stay linear in time.
void System_Grow(SParticleSystem* s, int64_t slots)
{
    s->capacity = slots;
    const size_t wanted = static_cast<size_t>(slots);
    if (s->particles.capacity() < wanted) s->particles.reserve(std::max(wanted, 2 * s->particles.capacity()));
}

} // namespace

// ---- Types ------------------------------------------------------------------

SParticleType* ParticleType_Get(int32_t type) { return Table_Get(g_ParticleTypes, type); }

int32_t ParticleType_Create() { return Table_Insert(g_ParticleTypes); }

void ParticleType_Destroy(int32_t type)
{
    if (ParticleType_Get(type)) g_ParticleTypes[static_cast<size_t>(type)].reset();
}

bool ParticleType_Exists(int32_t type) { return ParticleType_Get(type) != nullptr; }

void ParticleType_Reset(int32_t type)
{
    SParticleType* t = ParticleType_Get(type);
    if (!t) return;
    SParticleType fresh;
    for (int i = 3; i < 6; ++i) fresh.colour[i] = t->colour[i];
    fresh.additive = t->additive;
    *t = fresh;
}

void ParticleTypes_DestroyAll()
{
    g_ParticleTypes.clear();
    g_EffectTypesCreated = false;
}

#define PARTICLE_TYPE_OR_RETURN(t, type) \
    SParticleType* t = ParticleType_Get(type); \
    if (!t) return

void ParticleType_SetShape(int32_t type, int32_t shape)
{
    PARTICLE_TYPE_OR_RETURN(t, type);
    t->shape = shape;
    t->sprite = -1;
}

void ParticleType_SetSprite(int32_t type, int32_t sprite, bool animate, bool stretch, bool random)
{
    PARTICLE_TYPE_OR_RETURN(t, type);
    t->sprite = sprite;
    t->animate = animate;
    t->stretch = stretch;
    t->randomFrame = random;
}

void ParticleType_SetSize(int32_t type, float min, float max, float increment, float wiggle)
{
    PARTICLE_TYPE_OR_RETURN(t, type);
    t->sizeMin = min;
    t->sizeMax = max;
    t->sizeIncrement = increment;
    t->sizeWiggle = wiggle;
}

void ParticleType_SetScale(int32_t type, float xscale, float yscale)
{
    PARTICLE_TYPE_OR_RETURN(t, type);
    t->xScale = xscale;
    t->yScale = yscale;
}

void ParticleType_SetLife(int32_t type, int32_t min, int32_t max)
{
    PARTICLE_TYPE_OR_RETURN(t, type);
    t->lifeMin = min;
    t->lifeMax = max;
}

void ParticleType_SetStep(int32_t type, int32_t number, int32_t stepType)
{
    PARTICLE_TYPE_OR_RETURN(t, type);
    t->stepNumber = number;
    t->stepType = stepType;
}

void ParticleType_SetDeath(int32_t type, int32_t number, int32_t deathType)
{
    PARTICLE_TYPE_OR_RETURN(t, type);
    t->deathNumber = number;
    t->deathType = deathType;
}

void ParticleType_SetSpeed(int32_t type, float min, float max, float increment, float wiggle)
{
    PARTICLE_TYPE_OR_RETURN(t, type);
    t->speedMin = min;
    t->speedMax = max;
    t->speedIncrement = increment;
    t->speedWiggle = wiggle;
}

void ParticleType_SetDirection(int32_t type, float min, float max, float increment, float wiggle)
{
    PARTICLE_TYPE_OR_RETURN(t, type);
    t->directionMin = min;
    t->directionMax = max;
    t->directionIncrement = increment;
    t->directionWiggle = wiggle;
}

void ParticleType_SetOrientation(int32_t type, float min, float max, float increment, float wiggle, bool relative)
{
    PARTICLE_TYPE_OR_RETURN(t, type);
    t->angleMin = min;
    t->angleMax = max;
    t->angleIncrement = increment;
    t->angleWiggle = wiggle;
    t->angleRelative = relative;
}

void ParticleType_SetGravity(int32_t type, float amount, float direction)
{
    PARTICLE_TYPE_OR_RETURN(t, type);
    t->gravityAmount = amount;
    t->gravityDirection = direction;
}

namespace {
void Type_SetColours(int32_t type, int32_t mode, std::initializer_list<uint32_t> words)
{
    PARTICLE_TYPE_OR_RETURN(t, type);
    t->colourMode = mode;
    int i = 0;
    for (uint32_t w : words) t->colour[i++] = w;
}
} // namespace

void ParticleType_SetColour1(int32_t type, uint32_t colour) { Type_SetColours(type, 0, {colour}); }

void ParticleType_SetColour2(int32_t type, uint32_t colour1, uint32_t colour2)
{
    Type_SetColours(type, 1, {colour1, colour2});
}

void ParticleType_SetColour3(int32_t type, uint32_t colour1, uint32_t colour2, uint32_t colour3)
{
    Type_SetColours(type, 2, {colour1, colour2, colour3});
}

void ParticleType_SetColourRGB(int32_t type, uint32_t rmin, uint32_t rmax, uint32_t gmin, uint32_t gmax, uint32_t bmin,
                               uint32_t bmax)
{
    Type_SetColours(type, 3, {rmin, rmax, gmin, gmax, bmin, bmax});
}

void ParticleType_SetColourHSV(int32_t type, uint32_t hmin, uint32_t hmax, uint32_t smin, uint32_t smax, uint32_t vmin,
                               uint32_t vmax)
{
    Type_SetColours(type, 4, {hmin, hmax, smin, smax, vmin, vmax});
}

void ParticleType_SetColourMix(int32_t type, uint32_t colour1, uint32_t colour2)
{
    Type_SetColours(type, 5, {colour1, colour2});
}

void ParticleType_SetAlpha1(int32_t type, float alpha) { ParticleType_SetAlpha3(type, alpha, alpha, alpha); }

void ParticleType_SetAlpha2(int32_t type, float start, float end)
{
    ParticleType_SetAlpha3(type, start, (start + end) / 2.0f, end);
}

void ParticleType_SetAlpha3(int32_t type, float start, float middle, float end)
{
    PARTICLE_TYPE_OR_RETURN(t, type);
    t->alphaStart = start;
    t->alphaMiddle = middle;
    t->alphaEnd = end;
}

void ParticleType_SetBlend(int32_t type, bool additive)
{
    PARTICLE_TYPE_OR_RETURN(t, type);
    t->additive = additive;
}

// ---- Systems ----------------------------------------------------------------

SParticleSystem* ParticleSystem_Get(int32_t system) { return Table_Get(g_ParticleSystems, system); }

int32_t ParticleSystem_Create() { return Table_Insert(g_ParticleSystems); }

void ParticleSystem_Destroy(int32_t system)
{
    if (ParticleSystem_Get(system)) g_ParticleSystems[static_cast<size_t>(system)].reset();
}

bool ParticleSystem_Exists(int32_t system) { return ParticleSystem_Get(system) != nullptr; }

void ParticleSystem_Reset(int32_t system)
{
    SParticleSystem* s = ParticleSystem_Get(system);
    if (s) *s = SParticleSystem{};
}

void ParticleSystem_ClearParticles(int32_t system)
{
    SParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return;
    std::vector<SParticle>().swap(s->particles);
    s->capacity = 0;
}

int64_t ParticleSystem_ParticleCount(int32_t system)
{
    SParticleSystem* s = ParticleSystem_Get(system);
    return s ? static_cast<int64_t>(s->particles.size()) : 0;
}

void ParticleSystem_SetDrawOrder(int32_t system, bool oldestFirst)
{
    if (SParticleSystem* s = ParticleSystem_Get(system)) s->oldestFirst = oldestFirst;
}

void ParticleSystem_SetDepth(int32_t system, float depth)
{
    if (SParticleSystem* s = ParticleSystem_Get(system)) s->depth = depth;
}

void ParticleSystem_SetPosition(int32_t system, float x, float y)
{
    if (SParticleSystem* s = ParticleSystem_Get(system)) {
        s->x = x;
        s->y = y;
    }
}

void ParticleSystem_SetAutoUpdate(int32_t system, bool on)
{
    if (SParticleSystem* s = ParticleSystem_Get(system)) s->autoUpdate = on;
}

void ParticleSystem_SetAutoDraw(int32_t system, bool on)
{
    if (SParticleSystem* s = ParticleSystem_Get(system)) s->autoDraw = on;
}

void ParticleSystems_DestroyAll()
{
    g_ParticleSystems.clear();
    // The effect systems went with the table; their indices must not name
    // systems created later.
    g_EffectSystemBelow = -1;
    g_EffectSystemAbove = -1;
}

void Particles_ClearAll()
{
    ParticleTypes_DestroyAll();
    ParticleSystems_DestroyAll();
}

// ---- Emitters ---------------------------------------------------------------

int32_t ParticleEmitter_Create(int32_t system)
{
    SParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return -1;
    SParticleEmitter fresh;
    fresh.inUse = 1;
    for (size_t i = 0; i < s->emitters.size(); ++i)
        if (!s->emitters[i].inUse) {
            s->emitters[i] = fresh;
            return static_cast<int32_t>(i);
        }
    s->emitters.push_back(fresh);
    return static_cast<int32_t>(s->emitters.size() - 1);
}

void ParticleEmitter_Destroy(int32_t system, int32_t emitter)
{
    if (SParticleEmitter* e = Emitter_Get(system, emitter, true)) e->inUse = 0;
}

void ParticleEmitter_DestroyAll(int32_t system)
{
    if (SParticleSystem* s = ParticleSystem_Get(system)) s->emitters.clear();
}

bool ParticleEmitter_Exists(int32_t system, int32_t emitter) { return Emitter_Get(system, emitter, true) != nullptr; }

void ParticleEmitter_Clear(int32_t system, int32_t emitter)
{
    SParticleEmitter* e = Emitter_Get(system, emitter, true);
    if (!e) return;
    e->stream = 0;
    e->type = 0;
    e->xmin = e->xmax = e->ymin = e->ymax = 0;
    e->shape = 0;
    e->distribution = 0;
}

void ParticleEmitter_SetRegion(int32_t system, int32_t emitter, float xmin, float xmax, float ymin, float ymax,
                               int32_t shape, int32_t distribution)
{
    SParticleEmitter* e = Emitter_Get(system, emitter, true);
    if (!e) return;
    e->xmin = xmin;
    e->xmax = xmax;
    e->ymin = ymin;
    e->ymax = ymax;
    e->shape = shape;
    e->distribution = distribution;
}

void ParticleEmitter_SetStream(int32_t system, int32_t emitter, int32_t type, int64_t number)
{
    if (!ParticleSystem_Exists(system)) {
        DebugConsole.Output("part_emitter_stream :: particle system does not exist!\n");
        return;
    }
    SParticleEmitter* e = Emitter_Get(system, emitter, false);
    if (!e) return;
    e->type = type;
    e->stream = number;
}

void ParticleEmitter_Burst(int32_t system, int32_t emitter, int32_t type, int64_t number)
{
    SParticleEmitter* e = Emitter_Get(system, emitter, true);
    if (!e) return;
    if (number < 0) {
        const int64_t chance = number < -INT32_MAX ? INT32_MAX : -number;
        if (Random_Below(static_cast<int32_t>(chance)) != 0) return;
        number = 1;
    }
    if (number == 0) return;
    SParticleSystem* s = ParticleSystem_Get(system);
    number = System_Admit(s, number);
    const int64_t count = static_cast<int64_t>(s->particles.size());
    if (s->capacity <= count + number) System_Grow(s, count + number);
    // The emitter's region is copied: creating particles never moves
    // emitters, but the copy keeps the loop independent of the table.
    const SParticleEmitter region = *e;
    for (int64_t n = 0; n < number; ++n) {
        double u, v;
        for (;;) {
            u = Particle_RandomRange(0.0f, 1.0f, region.distribution);
            v = Particle_RandomRange(0.0f, 1.0f, region.distribution);
            if (region.distribution == 2 && region.shape != 3) {
                if (Particle_Uniform() < 0.5)
                    u = Particle_Uniform();
                else
                    v = Particle_Uniform();
            }
            if (region.shape == 1 && (u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5) > 0.25) continue;
            if (region.shape == 2 && std::fabs(u - 0.5) + std::fabs(v - 0.5) > 0.5) continue;
            if (region.shape == 3) v = u;
            break;
        }
        ParticleSystem_CreateParticles(system, static_cast<float>(region.xmin + (region.xmax - region.xmin) * u),
                                       static_cast<float>(region.ymin + (region.ymax - region.ymin) * v), type, 1);
    }
}

// ---- Particles --------------------------------------------------------------

float Particle_RandomRange(float min, float max, int32_t distribution)
{
    const float r = max - min;
    if (!(r > 0.0f)) return min;
    if (distribution == 1 || distribution == 2) {
        double x, g;
        do {
            x = (Particle_Uniform() - 0.5) * 6.0;
            g = std::exp(-x * x / 2.0);
        } while (!(Particle_Uniform() < g));
        if (distribution == 1) return static_cast<float>((x + 3.0) / 6.0 * r + min);
        if (x < 0.0) x += 6.0;
        return static_cast<float>(x / 6.0 * r + min);
    }
    return static_cast<float>(Particle_Uniform() * r + min);
}

void Particle_UpdateColour(SParticle* p, const SParticleType& t)
{
    const uint32_t* w = t.colour;
    if (p->age > 0 && p->life > 0) {
        if (t.colourMode == 1) {
            const float f = static_cast<float>(p->age) / static_cast<float>(p->life);
            p->colour = Colour_Merge(w[0], w[1], f < 1.0f ? f : 1.0f);
        } else if (t.colourMode == 2) {
            const float f = 2.0f * static_cast<float>(p->age) / static_cast<float>(p->life);
            if (f < 1.0f)
                p->colour = Colour_Merge(w[0], w[1], f);
            else if (f <= 2.0f)
                p->colour = Colour_Merge(w[1], w[2], f - 1.0f);
            else
                p->colour = Colour_Merge(w[1], w[2], 1.0f);
        }
        return;
    }
    auto channel = [&](int i) {
        const float c = Particle_RandomRange(static_cast<float>(w[i]), static_cast<float>(w[i + 1]), 0);
        return static_cast<uint32_t>(static_cast<int64_t>(c)) & 0xFF;
    };
    switch (t.colourMode) {
    case 0:
    case 1:
    case 2: p->colour = w[0]; break;
    case 3: {
        const uint32_t r = channel(0), g = channel(2), b = channel(4);
        p->colour = b << 16 | g << 8 | r;
        break;
    }
    case 4: {
        const uint32_t h = channel(0), s = channel(2), v = channel(4);
        p->colour = Colour_FromHSV(SColourHSV{static_cast<uint8_t>(h), static_cast<uint8_t>(s), static_cast<uint8_t>(v)});
        break;
    }
    case 5: p->colour = Colour_Merge(w[0], w[1], static_cast<float>(Particle_Uniform())); break;
    default: break;
    }
}

void Particle_Init(SParticle* p, int32_t type, float x, float y)
{
    const SParticleType& t = *ParticleType_Get(type);
    p->alive = 1;
    p->type = type;
    p->x = p->xprevious = x;
    p->y = p->yprevious = y;
    p->speed = Particle_RandomRange(t.speedMin, t.speedMax, 0);
    p->direction = Particle_RandomRange(t.directionMin, t.directionMax, 0);
    p->angle = Particle_RandomRange(t.angleMin, t.angleMax, 0);
    p->life = static_cast<int32_t>(
        Particle_RandomRange(static_cast<float>(t.lifeMin), static_cast<float>(t.lifeMax), 0));
    p->age = 0;
    Particle_UpdateColour(p, t);
    p->alpha = t.alphaStart;
    p->size = Particle_RandomRange(t.sizeMin, t.sizeMax, 0);
    p->frameOffset = t.randomFrame ? Random_Below(10000) : 0;
    p->phase = Random_Below(100000);
}

namespace {
// Appends up to `number` particles; returns the index of the first.
size_t System_Append(int32_t system, float x, float y, int32_t type, int64_t number)
{
    SParticleSystem* s = ParticleSystem_Get(system);
    if (!s) {
        DebugConsole.Output("part_particles_create :: particle system does not exist!\n");
        return SIZE_MAX;
    }
    if (!ParticleType_Exists(type)) {
        DebugConsole.Output("part_particles_create :: particle type does not exist!\n");
        return SIZE_MAX;
    }
    const size_t first = s->particles.size();
    if (number <= 0) return first;
    number = System_Admit(s, number);
    for (int64_t n = 0; n < number; ++n) {
        if (static_cast<int64_t>(s->particles.size()) >= s->capacity) System_Grow(s, s->capacity + 100);
        s->particles.emplace_back();
        Particle_Init(&s->particles.back(), type, x, y);
    }
    return first;
}
} // namespace

void ParticleSystem_CreateParticles(int32_t system, float x, float y, int32_t type, int64_t number)
{
    System_Append(system, x, y, type, number);
}

void ParticleSystem_CreateParticlesColour(int32_t system, float x, float y, int32_t type, uint32_t colour,
                                          int64_t number)
{
    const size_t first = System_Append(system, x, y, type, number);
    if (first == SIZE_MAX) return;
    std::vector<SParticle>& ps = g_ParticleSystems[static_cast<size_t>(system)]->particles;
    for (size_t i = first; i < ps.size(); ++i) ps[i].colour = colour;
}
