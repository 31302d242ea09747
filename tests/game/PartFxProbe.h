// What the game's particle layers hold: the live particles of a system and
// the settings of a type, read from the runner's particle tables.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Particle/Particle_Class.h"
#include "game/support/Support_Value.h"

namespace PartFxProbe {

inline int32_t Index(const qvx::Value& v) { return qvx::ToInt(v.AsReal()); }

// Live particles of a system, oldest first; none for a missing system.
inline std::vector<SParticle> Particles(const qvx::Value& system)
{
    std::vector<SParticle> out;
    const SParticleSystem* s = ParticleSystem_Get(Index(system));
    if (s == nullptr) return out;
    for (const SParticle& p : s->particles)
        if (p.alive) out.push_back(p);
    return out;
}

inline int64_t Count(const qvx::Value& system) { return ParticleSystem_ParticleCount(Index(system)); }

// The type's settings; nullptr for a missing type.
inline const SParticleType* Type(const qvx::Value& type) { return ParticleType_Get(Index(type)); }

} // namespace PartFxProbe
