// The particle built-ins: types, systems, particles, emitters and effects,
// each forwarding to the particle module. Indices, counts, colours and lives
// are rounded to the nearest integer (halves to even), flags are true from
// 0.5, everything else stays a real.
#include <cmath>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Families.h"
#include "Files/Particle/Particle_Class.h"
#include "Files/Particle/Particle_Main.h"

namespace {

double Arg(const ScriptValue* args, int argc, int i) { return i < argc ? ScriptValue_ToReal(&args[i]) : 0.0; }
float ArgF(const ScriptValue* args, int argc, int i) { return static_cast<float>(Arg(args, argc, i)); }
int32_t ArgI(const ScriptValue* args, int argc, int i) { return Real_ToInt32(std::nearbyint(Arg(args, argc, i))); }
// Counts and stream numbers in 64 bits: a script may ask for any number.
int64_t ArgCount(const ScriptValue* args, int argc, int i)
{
    return Real_ToInt64(std::nearbyint(Arg(args, argc, i)));
}
uint32_t ArgColour(const ScriptValue* args, int argc, int i) { return static_cast<uint32_t>(ArgCount(args, argc, i)); }
bool ArgFlag(const ScriptValue* args, int argc, int i) { return Arg(args, argc, i) >= 0.5; }

#define PART_BUILTIN(name) void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
#define A(i) ArgI(args, argc, i)
#define F(i) ArgF(args, argc, i)
#define C(i) ArgColour(args, argc, i)
#define B(i) ArgFlag(args, argc, i)
#define N(i) ArgCount(args, argc, i)
#define NO_RESULT (void)result

PART_BUILTIN(F_PartTypeCreate)
{
    (void)argc;
    (void)args;
    ScriptValue_SetReal(result, ParticleType_Create());
}
PART_BUILTIN(F_PartTypeDestroy) { NO_RESULT; ParticleType_Destroy(A(0)); }
PART_BUILTIN(F_PartTypeExists) { ScriptValue_SetReal(result, ParticleType_Exists(A(0)) ? 1.0 : 0.0); }
PART_BUILTIN(F_PartTypeClear) { NO_RESULT; ParticleType_Reset(A(0)); }
PART_BUILTIN(F_PartTypeShape) { NO_RESULT; ParticleType_SetShape(A(0), A(1)); }
PART_BUILTIN(F_PartTypeSprite) { NO_RESULT; ParticleType_SetSprite(A(0), A(1), B(2), B(3), B(4)); }
PART_BUILTIN(F_PartTypeSize) { NO_RESULT; ParticleType_SetSize(A(0), F(1), F(2), F(3), F(4)); }
PART_BUILTIN(F_PartTypeScale) { NO_RESULT; ParticleType_SetScale(A(0), F(1), F(2)); }
PART_BUILTIN(F_PartTypeLife) { NO_RESULT; ParticleType_SetLife(A(0), A(1), A(2)); }
PART_BUILTIN(F_PartTypeStep) { NO_RESULT; ParticleType_SetStep(A(0), A(1), A(2)); }
PART_BUILTIN(F_PartTypeDeath) { NO_RESULT; ParticleType_SetDeath(A(0), A(1), A(2)); }
PART_BUILTIN(F_PartTypeSpeed) { NO_RESULT; ParticleType_SetSpeed(A(0), F(1), F(2), F(3), F(4)); }
PART_BUILTIN(F_PartTypeDirection) { NO_RESULT; ParticleType_SetDirection(A(0), F(1), F(2), F(3), F(4)); }
PART_BUILTIN(F_PartTypeOrientation)
{
    NO_RESULT;
    ParticleType_SetOrientation(A(0), F(1), F(2), F(3), F(4), B(5));
}
PART_BUILTIN(F_PartTypeGravity) { NO_RESULT; ParticleType_SetGravity(A(0), F(1), F(2)); }
PART_BUILTIN(F_PartTypeColourMix) { NO_RESULT; ParticleType_SetColourMix(A(0), C(1), C(2)); }
PART_BUILTIN(F_PartTypeColourRGB) { NO_RESULT; ParticleType_SetColourRGB(A(0), C(1), C(2), C(3), C(4), C(5), C(6)); }
PART_BUILTIN(F_PartTypeColourHSV) { NO_RESULT; ParticleType_SetColourHSV(A(0), C(1), C(2), C(3), C(4), C(5), C(6)); }
PART_BUILTIN(F_PartTypeColour1) { NO_RESULT; ParticleType_SetColour1(A(0), C(1)); }
PART_BUILTIN(F_PartTypeColour2) { NO_RESULT; ParticleType_SetColour2(A(0), C(1), C(2)); }
PART_BUILTIN(F_PartTypeColour3) { NO_RESULT; ParticleType_SetColour3(A(0), C(1), C(2), C(3)); }
PART_BUILTIN(F_PartTypeAlpha1) { NO_RESULT; ParticleType_SetAlpha1(A(0), F(1)); }
PART_BUILTIN(F_PartTypeAlpha2) { NO_RESULT; ParticleType_SetAlpha2(A(0), F(1), F(2)); }
PART_BUILTIN(F_PartTypeAlpha3) { NO_RESULT; ParticleType_SetAlpha3(A(0), F(1), F(2), F(3)); }
PART_BUILTIN(F_PartTypeBlend) { NO_RESULT; ParticleType_SetBlend(A(0), B(1)); }

PART_BUILTIN(F_PartSystemCreate)
{
    (void)argc;
    (void)args;
    ScriptValue_SetReal(result, ParticleSystem_Create());
}
PART_BUILTIN(F_PartSystemDestroy) { NO_RESULT; ParticleSystem_Destroy(A(0)); }
PART_BUILTIN(F_PartSystemExists) { ScriptValue_SetReal(result, ParticleSystem_Exists(A(0)) ? 1.0 : 0.0); }
PART_BUILTIN(F_PartSystemClear) { NO_RESULT; ParticleSystem_Reset(A(0)); }
PART_BUILTIN(F_PartSystemDrawOrder) { NO_RESULT; ParticleSystem_SetDrawOrder(A(0), B(1)); }
PART_BUILTIN(F_PartSystemDepth) { NO_RESULT; ParticleSystem_SetDepth(A(0), F(1)); }
PART_BUILTIN(F_PartSystemPosition) { NO_RESULT; ParticleSystem_SetPosition(A(0), F(1), F(2)); }
PART_BUILTIN(F_PartSystemAutoUpdate) { NO_RESULT; ParticleSystem_SetAutoUpdate(A(0), B(1)); }
PART_BUILTIN(F_PartSystemAutoDraw) { NO_RESULT; ParticleSystem_SetAutoDraw(A(0), B(1)); }
PART_BUILTIN(F_PartSystemUpdate) { NO_RESULT; ParticleSystem_Update(A(0)); }
PART_BUILTIN(F_PartSystemDrawIt) { NO_RESULT; ParticleSystem_Draw(A(0)); }

PART_BUILTIN(F_PartParticlesCreate) { NO_RESULT; ParticleSystem_CreateParticles(A(0), F(1), F(2), A(3), N(4)); }
PART_BUILTIN(F_PartParticlesCreateColour)
{
    NO_RESULT;
    ParticleSystem_CreateParticlesColour(A(0), F(1), F(2), A(3), C(4), N(5));
}
PART_BUILTIN(F_PartParticlesClear) { NO_RESULT; ParticleSystem_ClearParticles(A(0)); }
PART_BUILTIN(F_PartParticlesCount)
{
    ScriptValue_SetReal(result, static_cast<double>(ParticleSystem_ParticleCount(A(0))));
}

PART_BUILTIN(F_PartEmitterCreate) { ScriptValue_SetReal(result, ParticleEmitter_Create(A(0))); }
PART_BUILTIN(F_PartEmitterDestroy) { NO_RESULT; ParticleEmitter_Destroy(A(0), A(1)); }
PART_BUILTIN(F_PartEmitterDestroyAll) { NO_RESULT; ParticleEmitter_DestroyAll(A(0)); }
PART_BUILTIN(F_PartEmitterExists) { ScriptValue_SetReal(result, ParticleEmitter_Exists(A(0), A(1)) ? 1.0 : 0.0); }
PART_BUILTIN(F_PartEmitterClear) { NO_RESULT; ParticleEmitter_Clear(A(0), A(1)); }
PART_BUILTIN(F_PartEmitterRegion)
{
    NO_RESULT;
    ParticleEmitter_SetRegion(A(0), A(1), F(2), F(3), F(4), F(5), A(6), A(7));
}
PART_BUILTIN(F_PartEmitterBurst) { NO_RESULT; ParticleEmitter_Burst(A(0), A(1), A(2), N(3)); }
PART_BUILTIN(F_PartEmitterStream) { NO_RESULT; ParticleEmitter_SetStream(A(0), A(1), A(2), N(3)); }

PART_BUILTIN(F_EffectCreateBelow) { NO_RESULT; Effect_Create(true, A(0), F(1), F(2), A(3), C(4)); }
PART_BUILTIN(F_EffectCreateAbove) { NO_RESULT; Effect_Create(false, A(0), F(1), F(2), A(3), C(4)); }
PART_BUILTIN(F_EffectClear)
{
    NO_RESULT;
    (void)argc;
    (void)args;
    Effect_ClearAll();
}

} // namespace

void Particle_RegisterBuiltins()
{
    static const struct {
        const char* name;
        BuiltinFunction handler;
        int argCount;
    } kBuiltins[] = {
        {"part_type_create", F_PartTypeCreate, 0},
        {"part_type_destroy", F_PartTypeDestroy, 1},
        {"part_type_exists", F_PartTypeExists, 1},
        {"part_type_clear", F_PartTypeClear, 1},
        {"part_type_shape", F_PartTypeShape, 2},
        {"part_type_sprite", F_PartTypeSprite, 5},
        {"part_type_size", F_PartTypeSize, 5},
        {"part_type_scale", F_PartTypeScale, 3},
        {"part_type_life", F_PartTypeLife, 3},
        {"part_type_step", F_PartTypeStep, 3},
        {"part_type_death", F_PartTypeDeath, 3},
        {"part_type_speed", F_PartTypeSpeed, 5},
        {"part_type_direction", F_PartTypeDirection, 5},
        {"part_type_orientation", F_PartTypeOrientation, 6},
        {"part_type_gravity", F_PartTypeGravity, 3},
        {"part_type_color_mix", F_PartTypeColourMix, 3},
        {"part_type_color_rgb", F_PartTypeColourRGB, 7},
        {"part_type_color_hsv", F_PartTypeColourHSV, 7},
        {"part_type_color1", F_PartTypeColour1, 2},
        {"part_type_color2", F_PartTypeColour2, 3},
        {"part_type_color3", F_PartTypeColour3, 4},
        {"part_type_color", F_PartTypeColour3, 4},
        {"part_type_colour_mix", F_PartTypeColourMix, 3},
        {"part_type_colour_rgb", F_PartTypeColourRGB, 7},
        {"part_type_colour_hsv", F_PartTypeColourHSV, 7},
        {"part_type_colour1", F_PartTypeColour1, 2},
        {"part_type_colour2", F_PartTypeColour2, 3},
        {"part_type_colour3", F_PartTypeColour3, 4},
        {"part_type_colour", F_PartTypeColour3, 4},
        {"part_type_alpha1", F_PartTypeAlpha1, 2},
        {"part_type_alpha2", F_PartTypeAlpha2, 3},
        {"part_type_alpha3", F_PartTypeAlpha3, 4},
        {"part_type_alpha", F_PartTypeAlpha3, 4},
        {"part_type_blend", F_PartTypeBlend, 2},
        {"part_system_create", F_PartSystemCreate, 0},
        {"part_system_destroy", F_PartSystemDestroy, 1},
        {"part_system_exists", F_PartSystemExists, 1},
        {"part_system_clear", F_PartSystemClear, 1},
        {"part_system_draw_order", F_PartSystemDrawOrder, 2},
        {"part_system_depth", F_PartSystemDepth, 2},
        {"part_system_position", F_PartSystemPosition, 3},
        {"part_system_automatic_update", F_PartSystemAutoUpdate, 2},
        {"part_system_automatic_draw", F_PartSystemAutoDraw, 2},
        {"part_system_update", F_PartSystemUpdate, 1},
        {"part_system_drawit", F_PartSystemDrawIt, 1},
        {"part_particles_create", F_PartParticlesCreate, 5},
        {"part_particles_create_color", F_PartParticlesCreateColour, 6},
        {"part_particles_create_colour", F_PartParticlesCreateColour, 6},
        {"part_particles_clear", F_PartParticlesClear, 1},
        {"part_particles_count", F_PartParticlesCount, 1},
        {"part_emitter_create", F_PartEmitterCreate, 1},
        {"part_emitter_destroy", F_PartEmitterDestroy, 2},
        {"part_emitter_destroy_all", F_PartEmitterDestroyAll, 1},
        {"part_emitter_exists", F_PartEmitterExists, 2},
        {"part_emitter_clear", F_PartEmitterClear, 2},
        {"part_emitter_region", F_PartEmitterRegion, 8},
        {"part_emitter_burst", F_PartEmitterBurst, 4},
        {"part_emitter_stream", F_PartEmitterStream, 4},
        {"effect_create_below", F_EffectCreateBelow, 5},
        {"effect_create_above", F_EffectCreateAbove, 5},
        {"effect_clear", F_EffectClear, 0},
    };
    for (const auto& b : kBuiltins) Function_Add(b.name, b.handler, b.argCount);
}
