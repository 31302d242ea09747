// SEAM: stands in for the particle module's calls until it lands (see the
// header). Each call is only recorded; creations hand out 0, 1, 2, ...
#include "Files/Particle/ParticleCalls_Seam.h"

#include <cstdio>

namespace {

std::vector<std::string> g_ParticleSeamCalls;
int32_t g_ParticleSeamNextType = 0;
int32_t g_ParticleSeamNextSystem = 0;
int32_t g_ParticleSeamNextEmitter = 0;

void Record(const char* name, std::initializer_list<double> values)
{
    std::string call = std::string(name) + "(";
    bool first = true;
    for (double v : values) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        call += (first ? "" : ",") + std::string(text);
        first = false;
    }
    g_ParticleSeamCalls.push_back(call + ")");
}

} // namespace

int32_t ParticleType_Create()
{
    Record("ParticleType_Create", {});
    return g_ParticleSeamNextType++;
}
void ParticleType_SetShape(int32_t t, int32_t s) { Record("ParticleType_SetShape", {double(t), double(s)}); }
void ParticleType_SetSprite(int32_t t, int32_t s, bool a, bool st, bool r)
{
    Record("ParticleType_SetSprite", {double(t), double(s), double(a), double(st), double(r)});
}
void ParticleType_SetSize(int32_t t, float mn, float mx, float i, float w)
{
    Record("ParticleType_SetSize", {double(t), mn, mx, i, w});
}
void ParticleType_SetLife(int32_t t, int32_t mn, int32_t mx)
{
    Record("ParticleType_SetLife", {double(t), double(mn), double(mx)});
}
void ParticleType_SetStep(int32_t t, int32_t n, int32_t s) { Record("ParticleType_SetStep", {double(t), double(n), double(s)}); }
void ParticleType_SetDeath(int32_t t, int32_t n, int32_t d)
{
    Record("ParticleType_SetDeath", {double(t), double(n), double(d)});
}
void ParticleType_SetSpeed(int32_t t, float mn, float mx, float i, float w)
{
    Record("ParticleType_SetSpeed", {double(t), mn, mx, i, w});
}
void ParticleType_SetDirection(int32_t t, float mn, float mx, float i, float w)
{
    Record("ParticleType_SetDirection", {double(t), mn, mx, i, w});
}
void ParticleType_SetGravity(int32_t t, float a, float d) { Record("ParticleType_SetGravity", {double(t), a, d}); }
void ParticleType_SetColour2(int32_t t, uint32_t c1, uint32_t c2)
{
    Record("ParticleType_SetColour2", {double(t), double(c1), double(c2)});
}
void ParticleType_SetColourMix(int32_t t, uint32_t c1, uint32_t c2)
{
    Record("ParticleType_SetColourMix", {double(t), double(c1), double(c2)});
}
void ParticleType_SetAlpha2(int32_t t, float a, float b) { Record("ParticleType_SetAlpha2", {double(t), a, b}); }
int32_t ParticleSystem_Create()
{
    Record("ParticleSystem_Create", {});
    return g_ParticleSeamNextSystem++;
}
void ParticleSystem_Destroy(int32_t s) { Record("ParticleSystem_Destroy", {double(s)}); }
void ParticleSystem_Reset(int32_t s) { Record("ParticleSystem_Reset", {double(s)}); }
void ParticleSystem_ClearParticles(int32_t s) { Record("ParticleSystem_ClearParticles", {double(s)}); }
void ParticleSystem_SetDepth(int32_t s, float d) { Record("ParticleSystem_SetDepth", {double(s), d}); }
int32_t ParticleEmitter_Create(int32_t s)
{
    Record("ParticleEmitter_Create", {double(s)});
    return g_ParticleSeamNextEmitter++;
}
void ParticleEmitter_Destroy(int32_t s, int32_t e) { Record("ParticleEmitter_Destroy", {double(s), double(e)}); }
void ParticleEmitter_SetRegion(int32_t s, int32_t e, float x1, float x2, float y1, float y2, int32_t shape, int32_t d)
{
    Record("ParticleEmitter_SetRegion", {double(s), double(e), x1, x2, y1, y2, double(shape), double(d)});
}
void ParticleEmitter_SetStream(int32_t s, int32_t e, int32_t t, int64_t n)
{
    Record("ParticleEmitter_SetStream", {double(s), double(e), double(t), double(n)});
}
void ParticleEmitter_Burst(int32_t s, int32_t e, int32_t t, int64_t n)
{
    Record("ParticleEmitter_Burst", {double(s), double(e), double(t), double(n)});
}
void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour)
{
    Record("Effect_Create", {double(below), double(kind), x, y, double(size), double(colour)});
}

const std::vector<std::string>& ParticleCallsSeam_Calls()
{
    return g_ParticleSeamCalls;
}

void ParticleCallsSeam_Clear()
{
    g_ParticleSeamCalls.clear();
    g_ParticleSeamNextType = 0;
    g_ParticleSeamNextSystem = 0;
    g_ParticleSeamNextEmitter = 0;
}
