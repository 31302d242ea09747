// Emitters, the listener, master gain, listener masks and the distance model.
#include "Files/Sound/Audio_Emitter.h"

#include <AL/al.h>

#include "Files/Code/Code_Error.h"
#include "Files/Option/Option_Main.h"
#include "Files/Sound/Audio_AL.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"

cARRAY_STRUCTURE<SAudioEmitter> g_AudioEmitters;
SAudioListener* g_AudioListener = nullptr;
int32_t g_AudioFalloffModel = 1;

// ---- SAudioEmitter ----------------------------------------------------------------------------------------

SAudioEmitter::SAudioEmitter() : listenerMask(g_AudioDefaultListenerMask) {}

SAudioEmitter::~SAudioEmitter()
{
    ClearVoices();
}

void SAudioEmitter::Reset()
{
    ClearVoices();
    x = y = z = 0.0f;
    vx = vy = vz = 0.0f;
    active = 0;
    falloffReference = 100.0f;
    falloffMax = 100000.0f;
    falloffFactor = 1.0f;
    gain = 1.0f;
    pitch = 1.0f;
    listenerMask = g_AudioDefaultListenerMask;
}

void SAudioEmitter::AddVoice(SSoundVoice* voice)
{
    voice->emitter = this;
    voice->listenerMask = listenerMask;
    for (int32_t i = 0; i < voiceCount; ++i) {
        if (voices[i] == nullptr || !voices[i]->active) {
            voices[i] = voice;
            return;
        }
    }
    MemoryManager_ReAllocInPlace(voices, static_cast<size_t>(voiceCount + 1) * sizeof(SSoundVoice*), __FILE__, __LINE__);
    voices[voiceCount++] = voice;
}

void SAudioEmitter::RemoveVoice(SSoundVoice* voice)
{
    for (int32_t i = 0; i < voiceCount; ++i) {
        if (voices[i] == voice) voices[i] = nullptr;
    }
    voice->emitter = nullptr;
}

void SAudioEmitter::ClearVoices()
{
    for (int32_t i = 0; i < voiceCount; ++i) {
        if (voices[i] != nullptr && voices[i]->emitter == this) voices[i]->emitter = nullptr;
    }
    MemoryManager_Free(voices);
    voices = nullptr;
    voiceCount = 0;
}

void Audio_ClearEmitterVoices()
{
    for (int i = 0; i < g_AudioEmitters.GetLength(); ++i) {
        if (g_AudioEmitters[i] != nullptr) g_AudioEmitters[i]->ClearVoices();
    }
}

// ---- Emitters -----------------------------------------------------------------------------------------------

SAudioEmitter* Audio_GetEmitter(int32_t id)
{
    return g_AudioEmitters.Get(id);
}

int32_t Audio_CreateEmitter()
{
    if (!Audio_InUse()) return -1;
    const int count = g_AudioEmitters.GetLength();
    int taken = -1;
    for (int i = 0; i < count; ++i) {
        if (g_AudioEmitters[i] == nullptr) g_AudioEmitters[i] = new SAudioEmitter();
        if (!g_AudioEmitters[i]->active) {
            taken = i;
            break;
        }
    }
    if (taken < 0) {
        g_AudioEmitters.SetLength(count + AUDIO_EMITTER_GROWTH);
        g_AudioEmitters[count] = new SAudioEmitter();
        g_AudioEmitters[count]->Reset();
        taken = count;
    }
    g_AudioEmitters[taken]->active = 1;
    return taken;
}

void Audio_FreeEmitter(int32_t id)
{
    if (!Audio_InUse()) return;
    SAudioEmitter* e = Audio_GetEmitter(id);
    if (e == nullptr) return;
    for (int32_t i = 0; i < e->voiceCount; ++i) {
        const SSoundVoice* v = e->voices[i];
        if (v != nullptr && v->active && v->stopCountdown == 0 && v->sourceIndex >= 0)
            Audio_StopSound(static_cast<int32_t>(v->instanceId));
    }
    e->active = 0;
}

bool Audio_EmitterExists(int32_t id)
{
    if (!Audio_InUse()) return false;
    const SAudioEmitter* e = Audio_GetEmitter(id);
    return e != nullptr && e->active;
}

void Audio_SetEmitterPosition(int32_t id, float x, float y, float z)
{
    if (!Audio_InUse()) return;
    if (SAudioEmitter* e = Audio_GetEmitter(id)) {
        e->x = x;
        e->y = y;
        e->z = z;
    }
}

void Audio_SetEmitterVelocity(int32_t id, float x, float y, float z)
{
    if (!Audio_InUse()) return;
    if (SAudioEmitter* e = Audio_GetEmitter(id)) {
        e->vx = x;
        e->vy = y;
        e->vz = z;
    }
}

void Audio_SetEmitterGain(int32_t id, float gain)
{
    if (!Audio_InUse()) return;
    SAudioEmitter* e = Audio_GetEmitter(id);
    if (e == nullptr || !(gain >= 0.0f)) return;
    e->gain = gain;
}

void Audio_SetEmitterPitch(int32_t id, float pitch)
{
    if (!Audio_InUse()) return;
    SAudioEmitter* e = Audio_GetEmitter(id);
    if (e == nullptr || !(pitch >= 0.0f)) return;
    e->pitch = pitch;
    for (int32_t i = 0; i < e->voiceCount; ++i) {
        const SSoundVoice* v = e->voices[i];
        if (v == nullptr || !v->active || v->stopCountdown != 0 || v->sourceIndex < 0) continue;
        const SSoundAsset* asset = Audio_GetSound(static_cast<int32_t>(v->soundId));
        if (asset == nullptr) continue;
        AudioAL()->Sourcef(Audio_VoiceSource(v), AL_PITCH, e->pitch * asset->pitch);
    }
}

void Audio_EmitterFalloff(int32_t id, float reference, float maximum, float factor)
{
    if (!Audio_InUse()) return;
    SAudioEmitter* e = Audio_GetEmitter(id);
    if (e == nullptr) return;
    e->falloffReference = reference;
    e->falloffMax = maximum;
    e->falloffFactor = factor;
    IAudioAL* al = AudioAL();
    for (int32_t i = 0; i < e->voiceCount; ++i) {
        const SSoundVoice* v = e->voices[i];
        if (!Audio_IsVoicePlaying(v)) continue;
        const uint32_t source = Audio_VoiceSource(v);
        al->Sourcef(source, AL_MAX_DISTANCE, maximum);
        al->Sourcef(source, AL_REFERENCE_DISTANCE, reference);
        al->Sourcef(source, AL_ROLLOFF_FACTOR, factor);
        if (al->GetError() != AL_NO_ERROR) DebugConsole.Output("Error updating emitter\n");
    }
}

namespace {

const SAudioEmitter* Audio_ReadableEmitter(int32_t id)
{
    return Audio_InUse() ? Audio_GetEmitter(id) : nullptr;
}

} // namespace

float Audio_GetEmitterX(int32_t id) { const SAudioEmitter* e = Audio_ReadableEmitter(id); return e != nullptr ? e->x : 0.0f; }
float Audio_GetEmitterY(int32_t id) { const SAudioEmitter* e = Audio_ReadableEmitter(id); return e != nullptr ? e->y : 0.0f; }
float Audio_GetEmitterZ(int32_t id) { const SAudioEmitter* e = Audio_ReadableEmitter(id); return e != nullptr ? e->z : 0.0f; }
float Audio_GetEmitterVX(int32_t id) { const SAudioEmitter* e = Audio_ReadableEmitter(id); return e != nullptr ? e->vx : 0.0f; }
float Audio_GetEmitterVY(int32_t id) { const SAudioEmitter* e = Audio_ReadableEmitter(id); return e != nullptr ? e->vy : 0.0f; }
float Audio_GetEmitterVZ(int32_t id) { const SAudioEmitter* e = Audio_ReadableEmitter(id); return e != nullptr ? e->vz : 0.0f; }
float Audio_GetEmitterGain(int32_t id) { const SAudioEmitter* e = Audio_ReadableEmitter(id); return e != nullptr ? e->gain : 0.0f; }
float Audio_GetEmitterPitch(int32_t id) { const SAudioEmitter* e = Audio_ReadableEmitter(id); return e != nullptr ? e->pitch : 1.0f; }

uint32_t Audio_GetEmitterListenerMask(int32_t id)
{
    const SAudioEmitter* e = Audio_ReadableEmitter(id);
    return e != nullptr ? e->listenerMask : 1;
}

void Audio_SetEmitterListenerMask(int32_t id, uint32_t mask)
{
    if (!Audio_InUse()) return;
    if (SAudioEmitter* e = Audio_GetEmitter(id)) e->listenerMask = mask;
}

// ---- Playing ---------------------------------------------------------------------------------------------------

int32_t Audio_PlaySoundOn(int32_t emitterId, int32_t soundId, double loop, float priority)
{
    if (!Audio_InUse()) return -1;
    IAudioAL* al = AudioAL();
    if (const int32_t error = al->GetError(); error != AL_NO_ERROR)
        DebugConsole.Output("Error prior to playing sample 2 %d\n", error);
    if (emitterId < 0 || emitterId >= g_AudioEmitters.GetLength()) return -1;
    SAudioEmitter* e = g_AudioEmitters[emitterId];
    if (e == nullptr || !e->active) {
        DebugConsole.Output("Audio_PlaySound Attempting to play sound on inactive emitter %d\n", emitterId);
        return -1;
    }
    int32_t failure = 0;
    SSoundAsset* asset = Audio_PlayableSound(soundId, 0, &failure);
    if (asset == nullptr) return failure;
    SSoundVoice* voice = Audio_AllocVoice(soundId, priority);
    if (voice == nullptr) return -1;
    Audio_BeginInstance(voice, soundId, loop, priority);
    e->AddVoice(voice);
    if (const int32_t error = al->GetError(); error != AL_NO_ERROR)
        DebugConsole.Output("Error prior to playing sample %d\n", error);
    const uint32_t source = Audio_VoiceSource(voice);
    al->Sourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    al->Sourcef(source, AL_MAX_DISTANCE, e->falloffMax);
    al->Sourcef(source, AL_GAIN, asset->gain * e->gain);
    al->Sourcef(source, AL_PITCH, e->pitch * asset->pitch);
    al->Sourcef(source, AL_REFERENCE_DISTANCE, e->falloffReference);
    al->Sourcef(source, AL_ROLLOFF_FACTOR, e->falloffFactor);
    al->Source3f(source, AL_POSITION, e->x, e->y, e->z);
    al->Source3f(source, AL_VELOCITY, e->vx, e->vy, e->vz);
    Audio_StartVoice(asset, voice);
    if (const int32_t error = al->GetError(); error != AL_NO_ERROR) DebugConsole.Output("Error playing sample %d\n", error);
    return static_cast<int32_t>(voice->instanceId);
}

int32_t Audio_PlaySoundAt(int32_t soundId, float x, float y, float z, float reference, float maximum, float factor,
                          double loop, float priority)
{
    if (!Audio_InUse()) return -1;
    int32_t failure = 0;
    SSoundAsset* asset = Audio_PlayableSound(soundId, 0, &failure);
    if (asset == nullptr) return failure;
    SSoundVoice* voice = Audio_AllocVoice(soundId, priority);
    if (voice == nullptr) return -1;
    Audio_BeginInstance(voice, soundId, loop, priority);
    IAudioAL* al = AudioAL();
    if (al->GetError() != AL_NO_ERROR) DebugConsole.Output("Error prior to playing sample\n");
    const uint32_t source = Audio_VoiceSource(voice);
    al->Sourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    al->Sourcef(source, AL_GAIN, asset->gain);
    al->Sourcef(source, AL_PITCH, asset->pitch);
    if (al->GetError() != AL_NO_ERROR) DebugConsole.Output("Error setting sample buffer\n");
    al->Sourcef(source, AL_MAX_DISTANCE, maximum);
    if (al->GetError() != AL_NO_ERROR) DebugConsole.Output("Error playing sample\n");
    al->Sourcef(source, AL_REFERENCE_DISTANCE, reference);
    al->Sourcef(source, AL_ROLLOFF_FACTOR, factor);
    al->Source3f(source, AL_POSITION, x, y, z);
    al->Source3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    if (al->GetError() != AL_NO_ERROR) DebugConsole.Output("Error updating sample position\n");
    Audio_StartVoice(asset, voice);
    return static_cast<int32_t>(voice->instanceId);
}

// ---- Falloff -----------------------------------------------------------------------------------------------------

void Audio_SetFalloffModel(int32_t model)
{
    if (g_AudioDisabled) return;
    static const int32_t kModels[] = {AL_NONE,
                                      AL_INVERSE_DISTANCE,
                                      AL_INVERSE_DISTANCE_CLAMPED,
                                      AL_LINEAR_DISTANCE,
                                      AL_LINEAR_DISTANCE_CLAMPED,
                                      AL_EXPONENT_DISTANCE,
                                      AL_EXPONENT_DISTANCE_CLAMPED};
    if (model < 0 || model >= static_cast<int32_t>(sizeof kModels / sizeof kModels[0])) {
        DebugConsole.Output("Attempting to set audio falloff to unknown model\n");
        return;
    }
    AudioAL()->DistanceModel(kModels[model]);
    g_AudioFalloffModel = model;
}

// ---- Listener ------------------------------------------------------------------------------------------------------

void Audio_CreateListener()
{
    if (g_AudioListener == nullptr) g_AudioListener = new SAudioListener();
}

void SAudioListener::Apply()
{
    IAudioAL* al = AudioAL();
    if (!al->HasContext()) return;
    al->Listener3f(AL_POSITION, x, y, z);
    if (const int32_t e = al->GetError(); e != AL_NO_ERROR) DebugConsole.Output("Error setting listener position %d\n", e);
    al->Listener3f(AL_VELOCITY, vx, vy, vz);
    if (const int32_t e = al->GetError(); e != AL_NO_ERROR) DebugConsole.Output("Error setting listener velocity %d\n", e);
    al->Listenerfv(AL_ORIENTATION, orientation);
    if (const int32_t e = al->GetError(); e != AL_NO_ERROR)
        DebugConsole.Output("Error setting listener orientation %d\n", e);
}

void Audio_ListenerPosition(int32_t index, float x, float y, float z)
{
    if (index != 0 || g_AudioListener == nullptr) return;
    g_AudioListener->x = x;
    g_AudioListener->y = y;
    g_AudioListener->z = z;
}

void Audio_ListenerVelocity(int32_t index, float x, float y, float z)
{
    if (index != 0 || g_AudioListener == nullptr) return;
    g_AudioListener->vx = x;
    g_AudioListener->vy = y;
    g_AudioListener->vz = z;
}

void Audio_ListenerOrientation(int32_t index, float lookX, float lookY, float lookZ, float upX, float upY, float upZ)
{
    if (index != 0 || g_AudioListener == nullptr) return;
    float* o = g_AudioListener->orientation;
    o[0] = lookX;
    o[1] = lookY;
    o[2] = lookZ;
    o[3] = upX;
    o[4] = upY;
    o[5] = upZ;
}

int32_t Audio_ListenerGetData(int32_t index)
{
    if (index != 0 || g_AudioListener == nullptr) return -1;
    const SAudioListener& l = *g_AudioListener;
    const char* none = nullptr;
    return DsMap_CreateFrom(12, "x", static_cast<double>(l.x), none, "y", static_cast<double>(l.y), none, "z",
                            static_cast<double>(l.z), none, "vx", static_cast<double>(l.vx), none, "vy",
                            static_cast<double>(l.vy), none, "vz", static_cast<double>(l.vz), none, "lookat_x",
                            static_cast<double>(l.orientation[0]), none, "lookat_y", static_cast<double>(l.orientation[1]),
                            none, "lookat_z", static_cast<double>(l.orientation[2]), none, "up_x",
                            static_cast<double>(l.orientation[3]), none, "up_y", static_cast<double>(l.orientation[4]), none,
                            "up_z", static_cast<double>(l.orientation[5]), none);
}

void Audio_SetMasterGain(int32_t index, float gain)
{
    if (!Audio_InUse() || index != 0 || g_AudioListener == nullptr) return;
    if (gain < 0.0f) gain = 0.0f;
    g_AudioListener->masterGain = gain;
    AudioAL()->Listenerf(AL_GAIN, gain);
}

float Audio_GetMasterGain(int32_t index)
{
    return index == 0 && g_AudioListener != nullptr ? g_AudioListener->masterGain : 0.0f;
}

int32_t Audio_GetListenerCount()
{
    return 1;
}

int32_t Audio_GetListenerInfo(int32_t index)
{
    if (index != 0) return -1;
    const char* none = nullptr;
    return DsMap_CreateFrom(3, "name", 0.0, "default", "mask", 1.0, none, "index", 0.0, none);
}

uint32_t Audio_GetListenerMask()
{
    return g_AudioDefaultListenerMask;
}

void Audio_SetListenerMask(uint32_t mask)
{
    g_AudioDefaultListenerMask = mask;
}

uint32_t Audio_GetSoundListenerMask(int32_t id)
{
    if (!Audio_InUse() || id < AUDIO_INSTANCE_BASE) return 1;
    const SSoundVoice* v = Audio_FindVoice(id);
    return v != nullptr ? v->listenerMask : 1;
}

void Audio_SetSoundListenerMask(int32_t id, uint32_t mask)
{
    if (!Audio_InUse() || id < AUDIO_INSTANCE_BASE) return;
    if (SSoundVoice* v = Audio_FindVoice(id)) v->listenerMask = mask;
}
