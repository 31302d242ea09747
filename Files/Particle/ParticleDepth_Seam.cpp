// SEAM: particle systems are not built yet; the particle drawing module
// replaces this file. Until then no system is drawn automatically unless a
// test gives the depths of stand-in systems, each drawn by the test's
// callback.
#include <vector>

#include "Files/Particle/Particle_Main.h"

namespace {
std::vector<float> g_ParticleSeamDepths;
void (*g_ParticleSeamDraw)(float) = nullptr;
constexpr float kParticleSeamNone = -1e9f;
} // namespace

void ParticleSeam_SetAutoDrawSystems(const float* depths, int count, void (*draw)(float depth))
{
    g_ParticleSeamDepths.assign(depths, depths + (count > 0 ? count : 0));
    g_ParticleSeamDraw = draw;
}

float Particles_GetTopDepth()
{
    float top = kParticleSeamNone;
    for (float d : g_ParticleSeamDepths)
        if (d > top) top = d;
    return top;
}

float Particles_GetNextDepthBelow(float depth)
{
    float best = kParticleSeamNone;
    for (float d : g_ParticleSeamDepths)
        if (d < depth && d > best) best = d;
    return best;
}

void Particles_DrawAtDepth(float depth)
{
    for (float d : g_ParticleSeamDepths) {
        const float diff = d - depth;
        if (diff < 0.01f && diff > -0.01f && g_ParticleSeamDraw != nullptr) g_ParticleSeamDraw(d);
    }
}
