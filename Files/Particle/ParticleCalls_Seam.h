// SEAM: particle types, systems, emitters and effects are not built yet (the
// particles area builds them). These are the calls the particle actions
// make, declared as the particle module will declare them; when it lands,
// this header and ParticleCalls_Seam.cpp are deleted and their one user
// (Files/Function/Function_Action.cpp) includes the module's header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

int32_t ParticleType_Create();
void ParticleType_SetShape(int32_t type, int32_t shape);
void ParticleType_SetSprite(int32_t type, int32_t sprite, bool animate, bool stretch, bool random);
void ParticleType_SetSize(int32_t type, float min, float max, float increment, float wiggle);
void ParticleType_SetLife(int32_t type, int32_t min, int32_t max);
void ParticleType_SetStep(int32_t type, int32_t number, int32_t stepType);
void ParticleType_SetDeath(int32_t type, int32_t number, int32_t deathType);
void ParticleType_SetSpeed(int32_t type, float min, float max, float increment, float wiggle);
void ParticleType_SetDirection(int32_t type, float min, float max, float increment, float wiggle);
void ParticleType_SetGravity(int32_t type, float amount, float direction);
void ParticleType_SetColour2(int32_t type, uint32_t colour1, uint32_t colour2);
void ParticleType_SetColourMix(int32_t type, uint32_t colour1, uint32_t colour2);
void ParticleType_SetAlpha2(int32_t type, float start, float end);
int32_t ParticleSystem_Create();
void ParticleSystem_Destroy(int32_t system);
void ParticleSystem_Reset(int32_t system);
void ParticleSystem_ClearParticles(int32_t system);
void ParticleSystem_SetDepth(int32_t system, float depth);
int32_t ParticleEmitter_Create(int32_t system);
void ParticleEmitter_Destroy(int32_t system, int32_t emitter);
void ParticleEmitter_SetRegion(int32_t system, int32_t emitter, float xmin, float xmax, float ymin, float ymax,
                               int32_t shape, int32_t distribution);
void ParticleEmitter_SetStream(int32_t system, int32_t emitter, int32_t type, int64_t number);
void ParticleEmitter_Burst(int32_t system, int32_t emitter, int32_t type, int64_t number);
void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour);

// SEAM test aid: every call above in order, as "name(arg,arg,...)"; cleared
// by ParticleCallsSeam_Clear. Creation calls return 0, 1, 2, ... per kind.
const std::vector<std::string>& ParticleCallsSeam_Calls();
void ParticleCallsSeam_Clear();
