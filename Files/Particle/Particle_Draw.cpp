// One step of a particle system (ageing with death and step spawning,
// motion, looks, streams), the drawing of particles as textured quads or
// sprite frames, the depth queries of the room drawing, and the built-in
// shape textures.
#include <cmath>
#include <cstring>

#include "Files/Base/Common.h"
#include "Files/Code/Code_Error.h"
#include "Files/Debug/Debug_Profiler.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Particle/Particle_Class.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Port/D3D9/D3D9.h"

SD3DTexture* g_ParticleShapeTextures[PARTICLE_SHAPE_COUNT + 1] = {};

namespace {

const uint8_t* g_ParticleImageTable = nullptr;
constexpr double kDegToRad = 3.141592653589793 / 180.0;
constexpr int PROFILE_PARTICLE_UPDATE = 11;

// The triangle wave of the wiggles: -1 at k = 0, +1 at k = 2q, back to -1 at
// k = 4q.
float Tri(int32_t k, int32_t q)
{
    float t = static_cast<float>(k) / static_cast<float>(q);
    if (t > 2.0f) t = 4.0f - t;
    return t - 1.0f;
}

// A non-negative remainder of age + m * phase (ages and phases are small,
// so the sum fits 64 bits).
int32_t Wave(int32_t age, int32_t phase, int32_t m, int32_t period)
{
    int64_t k = (static_cast<int64_t>(age) + static_cast<int64_t>(m) * phase) % period;
    if (k < 0) k += period;
    return static_cast<int32_t>(k);
}

uint32_t Read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

void System_Age(int32_t system)
{
    SParticleSystem* s = g_ParticleSystems[static_cast<size_t>(system)].get();
    for (size_t i = 0; i < s->particles.size(); ++i) {
        SParticle& p = s->particles[i];
        ++p.age;
        const SParticleType* t = ParticleType_Get(p.type);
        // A particle whose type is gone is dropped without spawning.
        if (!t) {
            p.alive = 0;
            continue;
        }
        const float x = p.x, y = p.y;
        const int32_t own = p.type;
        if (p.age >= p.life) {
            p.alive = 0;
            int64_t n = t->deathNumber;
            // A negative death number is a chance, as for step particles.
            if (n < 0) n = static_cast<int64_t>(Random_Fraction(1.0) * static_cast<double>(-n)) == 0 ? 1 : 0;
            if (n > 0) ParticleSystem_CreateParticles(system, x, y, t->deathType, n);
            continue;
        }
        int64_t n = t->stepNumber;
        if (n < 0) n = static_cast<int64_t>(Random_Fraction(1.0) * static_cast<double>(-n)) == 0 ? 1 : 0;
        if (n <= 0) continue;
        if (t->stepType == own) {
            CodeError_ReportRuntime("Error: a particle cannot spawn another of the same type", false);
            continue;
        }
        ParticleSystem_CreateParticles(system, x, y, t->stepType, n);
    }
    std::vector<SParticle>& ps = s->particles;
    size_t kept = 0;
    for (size_t i = 0; i < ps.size(); ++i)
        if (ps[i].alive) ps[kept++] = ps[i];
    ps.resize(kept);
}

void System_Move(SParticleSystem* s)
{
    for (SParticle& p : s->particles) {
        const SParticleType* t = ParticleType_Get(p.type);
        if (!t) continue;
        p.xprevious = p.x;
        p.yprevious = p.y;
        p.speed += t->speedIncrement;
        if (p.speed < 0.0f) p.speed = 0.0f;
        p.direction += t->directionIncrement;
        p.angle += t->angleIncrement;
        if (t->gravityAmount != 0.0f) {
            const double d = p.direction * kDegToRad, gd = t->gravityDirection * kDegToRad;
            const double g = t->gravityAmount;
            const double vx = p.speed * std::cos(d) + g * std::cos(gd);
            const double vy = -p.speed * std::sin(d) - g * std::sin(gd);
            Particle_VectorToMotion(&p, vx, vy);
        }
        const float wd = Tri(Wave(p.age, p.phase, 3, 24), 6);
        const float ws = Tri(Wave(p.age, p.phase, 4, 20), 5);
        const double dw = (p.direction + t->directionWiggle * wd) * kDegToRad;
        const double sw = p.speed + t->speedWiggle * ws;
        p.x = static_cast<float>(p.x + std::cos(dw) * sw);
        p.y = static_cast<float>(p.y - std::sin(dw) * sw);
    }
}

void System_Looks(SParticleSystem* s)
{
    for (SParticle& p : s->particles) {
        const SParticleType* t = ParticleType_Get(p.type);
        if (!t) continue;
        p.size += t->sizeIncrement;
        if (p.size < 0.0f) p.size = 0.0f;
        Particle_UpdateColour(&p, *t);
        if (p.life <= 0) {
            p.alpha = t->alphaMiddle;
            continue;
        }
        const float f = 2.0f * static_cast<float>(p.age) / static_cast<float>(p.life);
        p.alpha = f < 1.0f ? (1.0f - f) * t->alphaStart + f * t->alphaMiddle
                           : (2.0f - f) * t->alphaMiddle + (f - 1.0f) * t->alphaEnd;
    }
}

struct SParticleVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(SParticleVertex) == 24);

void Particle_DrawQuad(const SParticle& p, SD3DTexture* texture, float sx, float sy, float angle, float xs, float ys)
{
    auto* v = static_cast<SParticleVertex*>(Batch_AllocVertices(D3DPT_TRIANGLELIST, texture, 24, 6));
    if (!v) return;
    const float px = std::trunc(p.x + sx), py = std::trunc(p.y + sy);
    const float left = -32.0f * xs, right = 32.0f * xs, top = -32.0f * ys, bottom = 32.0f * ys;
    float cx[4] = {left, right, right, left}, cy[4] = {top, top, bottom, bottom};
    float qx[4], qy[4];
    if (std::fabs(angle) < 0.01f) {
        for (int i = 0; i < 4; ++i) {
            qx[i] = px + cx[i];
            qy[i] = py + cy[i];
        }
    } else {
        const float c = std::cos(angle * 0.017453292f), sn = std::sin(angle * 0.017453292f);
        for (int i = 0; i < 4; ++i) {
            qx[i] = px + c * cx[i] + sn * cy[i];
            qy[i] = py - sn * cx[i] + c * cy[i];
        }
    }
    const uint32_t colour = Colour_ToARGB(p.colour, p.alpha);
    static const int kCorner[6] = {0, 1, 2, 2, 3, 0};
    static const float kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};
    for (int i = 0; i < 6; ++i) {
        const int k = kCorner[i];
        v[i] = SParticleVertex{qx[k], qy[k], g_Depth2D, colour, kU[k], kV[k]};
    }
}

// Draws one particle; false ends the drawing of the system.
bool Particle_Draw(const SParticleSystem& s, const SParticle& p, bool* additive)
{
    if (p.life <= 0) return false;
    const SParticleType* t = ParticleType_Get(p.type);
    if (!t) return true;   // its type is gone: skipped until the next ageing drops it
    const CSprite* sprite = Sprite_IsValid(t->sprite) ? Sprite_ByIndex(t->sprite) : nullptr;
    int32_t frame = 0;
    SD3DTexture* texture = nullptr;
    if (sprite) {
        if (sprite->frameCount <= 0) return false;
        if (!t->animate)
            frame = p.frameOffset;
        else if (t->stretch)
            frame = p.frameOffset + static_cast<int32_t>(static_cast<int64_t>(p.age) * sprite->frameCount / p.life);
        else
            frame = p.frameOffset + p.age;
    } else {
        if (t->shape < 0 || t->shape >= PARTICLE_SHAPE_COUNT) return false;
        texture = g_ParticleShapeTextures[t->shape];
        if (!texture || !texture->texture) return false;
    }
    const float aw = Tri(Wave(p.age, p.phase, 2, 16), 4);
    const float sw = Tri(Wave(p.age, p.phase, 1, 16), 4);
    const float angle = p.angle + (t->angleRelative ? p.direction : 0.0f) + t->angleWiggle * aw;
    const float size = p.size + t->sizeWiggle * sw;
    const float xs = t->xScale * size, ys = t->yScale * size;
    if (t->additive != *additive) {
        *additive = t->additive;
        Graphics_SetBlendMode(*additive ? 1 : 0);
    }
    if (sprite)
        sprite->DrawTransformed(frame, p.x + s.x, p.y + s.y, xs, ys, angle, p.colour, p.alpha);
    else
        Particle_DrawQuad(p, texture, s.x, s.y, angle, xs, ys);
    return true;
}

} // namespace

void Particle_VectorToMotion(SParticle* p, double vx, double vy)
{
    double direction = p->direction;
    if (vx != 0.0) {
        const double a = std::atan2(vy, vx) * 180.0 / 3.141592653589793;
        direction = a <= 0.0 ? -a : 360.0 - a;
    } else if (vy > 0.0) {
        direction = 270.0;
    } else if (vy < 0.0) {
        direction = 90.0;
    }
    direction -= 360.0 * std::floor(direction / 360.0);
    p->direction = static_cast<float>(direction);
    p->speed = static_cast<float>(std::sqrt(vx * vx + vy * vy));
}

void ParticleSystem_Update(int32_t system)
{
    if (!ParticleSystem_Exists(system)) return;
    System_Age(system);
    SParticleSystem* s = g_ParticleSystems[static_cast<size_t>(system)].get();
    System_Move(s);
    System_Looks(s);
    for (size_t e = 0; e < s->emitters.size(); ++e) {
        const SParticleEmitter& em = s->emitters[e];
        if (em.inUse && em.stream != 0)
            ParticleEmitter_Burst(system, static_cast<int32_t>(e), em.type, em.stream);
    }
}

void Particles_UpdateAll()
{
    ++g_ParticleFrame;
    const bool profiling = g_ProfilingActive;
    if (profiling) g_FrameProfiler.Begin(PROFILE_KIND_PHASE, PROFILE_PARTICLE_UPDATE);
    for (size_t i = 0; i < g_ParticleSystems.size(); ++i) {
        const SParticleSystem* s = g_ParticleSystems[i].get();
        if (s && s->autoUpdate) ParticleSystem_Update(static_cast<int32_t>(i));
    }
    if (profiling) g_FrameProfiler.End();
}

void ParticleSystem_Draw(int32_t system)
{
    const SParticleSystem* s = ParticleSystem_Get(system);
    if (!s) return;
    const bool filtering = Graphics_GetTextureFiltering();
    bool additive = false;
    const size_t count = s->particles.size();
    for (size_t n = 0; n < count; ++n) {
        const size_t i = s->oldestFirst ? n : count - 1 - n;
        if (!Particle_Draw(*s, s->particles[i], &additive)) break;
    }
    Graphics_SetBlendMode(0);
    Graphics_SetTextureFiltering(filtering);
}

// ---- Depth queries of the room drawing -------------------------------------------------

namespace {
constexpr float kNoParticleDepth = -1e9f;
}

float Particles_GetTopDepth()
{
    float top = kNoParticleDepth;
    for (const auto& s : g_ParticleSystems)
        if (s && s->autoDraw && s->depth > top) top = s->depth;
    return top;
}

float Particles_GetNextDepthBelow(float depth)
{
    float best = kNoParticleDepth;
    for (const auto& s : g_ParticleSystems)
        if (s && s->autoDraw && s->depth < depth && s->depth > best) best = s->depth;
    return best;
}

void Particles_DrawAtDepth(float depth)
{
    for (size_t i = 0; i < g_ParticleSystems.size(); ++i) {
        const SParticleSystem* s = g_ParticleSystems[i].get();
        if (s && s->autoDraw && std::fabs(s->depth - depth) < 0.01f) ParticleSystem_Draw(static_cast<int32_t>(i));
    }
}

// ---- Shape textures -----------------------------------------------------------------------

void Particle_SetShapeImageTable(const uint8_t* table) { g_ParticleImageTable = table; }

SD3DTexture* Particle_LoadShapeTexture(int n)
{
    const uint8_t* table = g_ParticleImageTable;
    if (!table || n < 0 || static_cast<uint32_t>(n) >= Read32(table))
        return Texture_CreateFromImageData(nullptr, 0, nullptr, TEXFMT_FROM_FILE);
    const uint8_t* entry = table + 4 + 8 * static_cast<size_t>(n);
    return Texture_CreateFromImageData(table + Read32(entry + 4), Read32(entry), nullptr, TEXFMT_FROM_FILE);
}

namespace {
void ShapeTextures_Free()
{
    for (SD3DTexture*& t : g_ParticleShapeTextures) {
        if (t) Texture_Free(t);
        t = nullptr;
    }
}
} // namespace

void Particle_CreateShapeTextures()
{
    ShapeTextures_Free();
    for (int i = 0; i < PARTICLE_SHAPE_COUNT; ++i) g_ParticleShapeTextures[i] = Particle_LoadShapeTexture(i + 1);
    std::vector<uint8_t> raw(16 + 64 * 64 * 4, 0xFF);
    std::memcpy(raw.data(), "RAW ", 4);
    const uint32_t header[3] = {64, 64, 0};
    std::memcpy(raw.data() + 4, header, sizeof header);
    g_ParticleShapeTextures[PARTICLE_WHITE_SLOT] =
        Texture_CreateFromImageData(raw.data(), raw.size(), nullptr, TEXFMT_FROM_FILE);
}

void Particles_Shutdown()
{
    ParticleTypes_DestroyAll();
    ParticleSystems_DestroyAll();
    ShapeTextures_Free();
}
