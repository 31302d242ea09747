// Positional sound: emitters that scripts place and whose gain, pitch and
// falloff apply to every sound playing on them, the one listener, the
// master gain, the listener masks and the OpenAL distance model.
#pragma once

#include <cstdint>

#include "Files/Platform/cARRAY_CLASS.h"

struct SSoundVoice;

constexpr int32_t AUDIO_EMITTER_GROWTH = 8;

struct SAudioEmitter {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    uint8_t active = 0;
    float falloffReference = 100.0f;
    float falloffMax = 100000.0f;
    float falloffFactor = 1.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    uint32_t listenerMask;
    // Voices playing on it; a null slot or one whose voice is inactive is reused.
    SSoundVoice** voices = nullptr;
    int32_t voiceCount = 0;

    SAudioEmitter();
    ~SAudioEmitter();
    SAudioEmitter(const SAudioEmitter&) = delete;
    SAudioEmitter& operator=(const SAudioEmitter&) = delete;

    // Back to the defaults of a new emitter, with an empty voice list.
    void Reset();
    void AddVoice(SSoundVoice* voice);
    void RemoveVoice(SSoundVoice* voice);
    void ClearVoices();
};

struct SAudioListener {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    float orientation[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};   // look-at, then up
    float masterGain = 1.0f;

    // Position, velocity and orientation to OpenAL (when a context is current).
    void Apply();
};

extern cARRAY_STRUCTURE<SAudioEmitter> g_AudioEmitters;
extern SAudioListener* g_AudioListener;
extern int32_t g_AudioFalloffModel;   // audio_falloff_* value in use

// ---- Emitters ------------------------------------------------------------------------------------
int32_t Audio_CreateEmitter();
void Audio_FreeEmitter(int32_t id);
bool Audio_EmitterExists(int32_t id);
// The emitter of a valid id (inside the table, holding an emitter), or null.
SAudioEmitter* Audio_GetEmitter(int32_t id);
void Audio_SetEmitterPosition(int32_t id, float x, float y, float z);
void Audio_SetEmitterVelocity(int32_t id, float x, float y, float z);
void Audio_SetEmitterGain(int32_t id, float gain);
void Audio_SetEmitterPitch(int32_t id, float pitch);
void Audio_EmitterFalloff(int32_t id, float reference, float maximum, float factor);
// audio_emitter_get_*: 0 for an invalid id (1 for pitch and the mask).
float Audio_GetEmitterX(int32_t id);
float Audio_GetEmitterY(int32_t id);
float Audio_GetEmitterZ(int32_t id);
float Audio_GetEmitterVX(int32_t id);
float Audio_GetEmitterVY(int32_t id);
float Audio_GetEmitterVZ(int32_t id);
float Audio_GetEmitterGain(int32_t id);
float Audio_GetEmitterPitch(int32_t id);
uint32_t Audio_GetEmitterListenerMask(int32_t id);
void Audio_SetEmitterListenerMask(int32_t id, uint32_t mask);
// Empties every emitter's voice list (shut-down).
void Audio_ClearEmitterVoices();

// ---- Playing -------------------------------------------------------------------------------------
int32_t Audio_PlaySoundOn(int32_t emitter, int32_t soundId, double loop, float priority);
int32_t Audio_PlaySoundAt(int32_t soundId, float x, float y, float z, float reference, float maximum, float factor,
                          double loop, float priority);

// ---- Falloff, listener, master gain, masks ---------------------------------------------------------
void Audio_SetFalloffModel(int32_t model);
void Audio_CreateListener();
void Audio_ListenerPosition(int32_t index, float x, float y, float z);
void Audio_ListenerVelocity(int32_t index, float x, float y, float z);
void Audio_ListenerOrientation(int32_t index, float lookX, float lookY, float lookZ, float upX, float upY, float upZ);
// A new map of the listener's values, or -1.
int32_t Audio_ListenerGetData(int32_t index);
void Audio_SetMasterGain(int32_t index, float gain);
float Audio_GetMasterGain(int32_t index);
int32_t Audio_GetListenerCount();
// A new map {"name", "mask", "index"} for listener 0, else -1.
int32_t Audio_GetListenerInfo(int32_t index);
uint32_t Audio_GetListenerMask();
void Audio_SetListenerMask(uint32_t mask);
uint32_t Audio_GetSoundListenerMask(int32_t id);
void Audio_SetSoundListenerMask(int32_t id, uint32_t mask);
