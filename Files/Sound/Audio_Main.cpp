// The audio system's engine: sound ids, voices on the OpenAL sources,
// playing, stopping, pausing, the queries, the channel count, start-up,
// shut-down and the per-frame update.
#include "Files/Sound/Audio_Main.h"

#include <AL/al.h>

#include "Files/Code/Code_Error.h"
#include "Files/Option/Option_Main.h"
#include "Files/Sound/Audio_AL.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Buffer.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Gain.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Support/LoadSave.h"
#include "Files/IO/IO_Path.h"
#include "Files/Base/Value.h"
#include "Platform/MemoryManager.h"

uint32_t* g_AudioSources = nullptr;
int32_t g_AudioSourceCount = 0;
int32_t g_AudioVoiceLimit = AUDIO_START_SOURCES - 1;
cARRAY_STRUCTURE<SSoundVoice> g_AudioVoices;
uint32_t g_AudioNextInstanceId = AUDIO_FIRST_INSTANCE_ID;
uint32_t g_AudioDefaultListenerMask = 1;
CSoundHardware* g_AudioLegacyHardware = nullptr;

SSoundVoice::SSoundVoice() : listenerMask(g_AudioDefaultListenerMask) {}

namespace {

bool Audio_IsInstanceId(int32_t id)
{
    return id >= AUDIO_INSTANCE_BASE;
}


} // namespace

bool Audio_InUse()
{
    return !g_AudioDisabled && g_UseNewAudio;
}

uint32_t Audio_VoiceSource(const SSoundVoice* voice)
{
    const int32_t i = voice->sourceIndex;
    return i >= 0 && i < g_AudioSourceCount && g_AudioSources != nullptr ? g_AudioSources[i] : 0;
}

int32_t Audio_SourceState(const SSoundVoice* voice)
{
    int32_t state = AL_INITIAL;
    AudioAL()->GetSourcei(Audio_VoiceSource(voice), AL_SOURCE_STATE, &state);
    return state;
}

int32_t Audio_CheckError(const char* label)
{
    const int32_t error = AudioAL()->GetError();
    if (error != AL_NO_ERROR) {
        if (label != nullptr)
            DebugConsole.Output("OpenAL error: %d (%s)\n", error, label);
        else
            DebugConsole.Output("OpenAL error: %d\n", error);
    }
    return error;
}

// ---- Start-up and shut-down ---------------------------------------------------------------------------

void Audio_Init(CSoundHardware* legacy)
{
    g_AudioLegacyHardware = legacy;
    if (g_AudioDisabled) {
        g_UseNewAudio = false;
        return;
    }
    if (!g_UseNewAudio) return;
    if (g_AudioListener == nullptr) Audio_CreateListener();
    Audio_CreateSources(g_AudioVoiceLimit + 1);
    IAudioAL* al = AudioAL();
    al->DistanceModel(AL_INVERSE_DISTANCE);
    g_AudioFalloffModel = 1;
    *g_AudioListener = SAudioListener{};
    const float orientation[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    al->Listener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    al->Listenerfv(AL_ORIENTATION, orientation);
    Audio_CheckError("Audio_Init");
}

void Audio_CreateSources(int32_t n)
{
    if (n < 0) n = 0;
    g_AudioSourceCount = n;
    MemoryManager_Free(g_AudioSources);
    g_AudioSources = static_cast<uint32_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(n > 0 ? n : 1) * sizeof(uint32_t)));
    IAudioAL* al = AudioAL();
    al->GetError();
    al->GenSources(n, g_AudioSources);
    if (const int32_t error = al->GetError(); error != AL_NO_ERROR)
        DebugConsole.Output("Error creating audio sources %d\n", error);
    g_OggAudio.Setup(OGG_THREAD_COUNT, n);
    g_AudioVoiceLimit = n;
    Audio_CheckError("Audio_CreateSources");
}

namespace {

// Detaches and deletes the sources and frees their array.
void Audio_DeleteSources()
{
    if (g_AudioSources == nullptr) return;
    IAudioAL* al = AudioAL();
    for (int32_t i = 0; i < g_AudioSourceCount; ++i) al->Sourcei(g_AudioSources[i], AL_BUFFER, 0);
    al->DeleteSources(g_AudioSourceCount, g_AudioSources);
    MemoryManager_Free(g_AudioSources);
    g_AudioSources = nullptr;
    g_AudioSourceCount = 0;
}

// Empties the voice table. Emitters and play queues forget the voices first.
void Audio_DeleteVoices()
{
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        SSoundVoice* voice = g_AudioVoices[i];
        if (voice != nullptr && voice->emitter != nullptr) voice->emitter->RemoveVoice(voice);
    }
    for (int i = 0; i < g_AudioPlayQueues.GetLength(); ++i) {
        if (g_AudioPlayQueues[i] != nullptr) g_AudioPlayQueues[i]->queueVoice = nullptr;
    }
    g_AudioVoices.SetLength(0);
}

// Stops the streams and frees the groups, sources, voices and asset tables.
void Audio_ReleaseAll()
{
    g_OggAudio.StopAll();
    g_AudioGroups.Destroy();
    Audio_FreeRecorders();
    Audio_ClearEmitterVoices();
    Audio_DeleteSources();
    Audio_DeleteVoices();
    Audio_FreeAssetTables();
}

} // namespace

void Audio_Quit()
{
    if (!g_UseNewAudio) return;
    Audio_StopAllVoices(true);
    Audio_ReleaseAll();
}

void Audio_ResetState()
{
    Audio_ReleaseAll();
    g_AudioEmitters.SetLength(0);
    delete g_AudioListener;
    g_AudioListener = nullptr;
    g_AudioFalloffModel = 1;
    g_AudioVoiceLimit = AUDIO_START_SOURCES - 1;
    g_AudioNextInstanceId = AUDIO_FIRST_INSTANCE_ID;
    g_AudioDefaultListenerMask = 1;
    g_AudioLegacyHardware = nullptr;
}

// ---- Sounds and voices ---------------------------------------------------------------------------------

SSoundAsset* Audio_GetSound(int32_t id)
{
    if (id >= 0 && id < g_AudioSounds.GetLength()) return g_AudioSounds[id];
    const int64_t wide = id;
    const uint64_t buffer = static_cast<uint64_t>(wide - AUDIO_BUFFER_SOUND_BASE);
    if (buffer < static_cast<uint64_t>(g_AudioBufferSounds.GetLength())) return g_AudioBufferSounds[static_cast<int>(buffer)];
    const uint64_t queue = static_cast<uint64_t>(wide - AUDIO_PLAY_QUEUE_BASE);
    if (queue < static_cast<uint64_t>(g_AudioPlayQueues.GetLength())) return g_AudioPlayQueues[static_cast<int>(queue)];
    const uint64_t stream = static_cast<uint64_t>(wide - AUDIO_STREAM_BASE);
    if (stream < static_cast<uint64_t>(g_AudioStreams.GetLength())) return g_AudioStreams[static_cast<int>(stream)];
    return nullptr;
}

SSoundVoice* Audio_FindVoice(int32_t instanceId)
{
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        SSoundVoice* v = g_AudioVoices[i];
        if (v->active && v->stopCountdown == 0 && v->instanceId == static_cast<uint32_t>(instanceId)) return v;
    }
    return nullptr;
}

SSoundVoice* Audio_FindQueueVoice(int32_t soundId)
{
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        SSoundVoice* v = g_AudioVoices[i];
        if (v->stopCountdown == 0 && v->soundId == static_cast<uint32_t>(soundId)) return v;
    }
    return nullptr;
}

SSoundVoice* Audio_AllocVoice(int32_t soundId, float priority)
{
    if (g_AudioDisabled) return nullptr;
    const SSoundAsset* asset = Audio_GetSound(soundId);
    const bool ogg = asset != nullptr && Sound_HasStreamFlag(asset);
    if (asset != nullptr && asset->isPlayQueue) {
        if (SSoundVoice* v = Audio_FindQueueVoice(soundId)) return v;
    }
    IAudioAL* al = AudioAL();
    const int count = g_AudioVoices.GetLength();
    for (int i = 0; i < count; ++i) {
        SSoundVoice* v = g_AudioVoices[i];
        if (Audio_IsQueueId(v->soundId)) {
            int32_t queued = 0;
            al->GetSourcei(Audio_VoiceSource(v), AL_BUFFERS_QUEUED, &queued);
            if (queued > 0) continue;
        }
        if (!v->active) return v;
        if (!v->streamed) {
            const int32_t state = Audio_SourceState(v);
            if (state == AL_STOPPED || state == AL_INITIAL) {
                Audio_ReleaseVoice(v);
                return v;
            }
        } else if (v->stopped && ogg && v->stopCountdown == 0) {
            if (v->emitter != nullptr) v->emitter->RemoveVoice(v);
            return v;
        }
    }
    if (count < g_AudioVoiceLimit) {
        auto* v = new SSoundVoice();
        v->sourceIndex = count;
        g_AudioVoices.SetLength(count + 1);
        g_AudioVoices[count] = v;
        return v;
    }
    // Steal the earliest voice of the lowest priority below the one asked for.
    SSoundVoice* best = nullptr;
    for (int i = 0; i < count; ++i) {
        SSoundVoice* v = g_AudioVoices[i];
        if (v->streamed && !ogg) continue;
        if (v->priority < priority && (best == nullptr || v->priority < best->priority)) best = v;
    }
    if (best == nullptr) return nullptr;
    Audio_StopVoice(best, true);
    return best;
}

bool Audio_StartVoice(SSoundAsset* asset, SSoundVoice* voice)
{
    if (g_AudioDisabled || asset == nullptr || voice == nullptr) return false;
    IAudioAL* al = AudioAL();
    const uint32_t source = Audio_VoiceSource(voice);
    bool started = false;
    if (asset->isPlayQueue) {
        al->SourcePlay(source);
        started = true;
    } else if (Sound_HasStreamFlag(asset)) {
        if (asset->streamedFromFile && asset->fullPath == nullptr && asset->name != nullptr) {
            char path[1024];
            if (LoadSave_BundlePath(path, sizeof path, asset->name) && File_Exists(path))
                asset->fullPath = String_Duplicate(path);
        }
        started = g_OggAudio.PlaySound(voice->sourceIndex, asset, voice->loop != 0, asset->startPosition, -1) != -1;
    } else if (asset->alBuffer > 0) {
        al->Sourcei(source, AL_BUFFER, asset->alBuffer);
        if (al->GetError() != AL_NO_ERROR) DebugConsole.Output("Error setting sample buffer\n");
        al->Sourcei(source, AL_LOOPING, voice->loop ? AL_TRUE : AL_FALSE);
        if (asset->startPosition > 0.0f) {
            al->Sourcef(source, AL_SEC_OFFSET, asset->startPosition);
            Audio_CheckError("set track position offset failed");
        }
        al->SourcePlay(source);
        started = true;
    }
    if (started) {
        voice->stopped = 0;
        voice->streamed = Sound_HasStreamFlag(asset) ? 1 : 0;
        voice->active = 1;
    }
    return started;
}

void Audio_BeginInstance(SSoundVoice* voice, int32_t soundId, double loop, float priority)
{
    voice->instanceId = g_AudioNextInstanceId++;
    voice->soundId = static_cast<uint32_t>(soundId);
    voice->loop = loop > 0.0 ? 1 : 0;
    voice->priority = priority;
    voice->gain = 1.0f;
    // A new instance plays at its sound's pitch until one is set on it.
    const SSoundAsset* asset = Audio_GetSound(soundId);
    voice->pitch = asset != nullptr ? asset->pitch : 1.0f;
    voice->gainFadeStep = 0.0f;
    voice->gainFadeFrames = 0;
}

SSoundAsset* Audio_PlayableSound(int32_t soundId, int32_t notLoadedResult, int32_t* failure)
{
    SSoundAsset* asset = Audio_GetSound(soundId);
    if (asset == nullptr) {
        DebugConsole.Output("Error: no sound exists for soundid %d\n", soundId);
        *failure = 0;
        return nullptr;
    }
    if (!g_AudioGroups.IsLoaded(asset->group)) {
        DebugConsole.Output("%s: Audio Group %d is not loaded\n", Audio_DisplayName(soundId, asset), asset->group);
        *failure = notLoadedResult;
        return nullptr;
    }
    return asset;
}

void Audio_SetPlainSource(uint32_t source, const SSoundAsset* asset)
{
    IAudioAL* al = AudioAL();
    al->Sourcef(source, AL_MAX_DISTANCE, AUDIO_PLAIN_MAX_DISTANCE);
    al->Sourcef(source, AL_GAIN, asset->gain);
    al->Sourcef(source, AL_PITCH, asset->pitch);
    al->Sourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    al->Source3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    al->Source3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
}

int32_t Audio_PlaySound(int32_t soundId, float priority, double loop)
{
    if (!Audio_InUse()) return -1;
    int32_t failure = 0;
    SSoundAsset* asset = Audio_PlayableSound(soundId, -1, &failure);
    if (asset == nullptr) return failure;
    SSoundVoice* voice = Audio_AllocVoice(soundId, priority);
    if (voice != nullptr && asset->isPlayQueue && Audio_SourceState(voice) == AL_PLAYING) return -1;
    if (voice == nullptr) return -1;
    IAudioAL* al = AudioAL();
    if (const int32_t error = al->GetError(); error != AL_NO_ERROR)
        DebugConsole.Output("Error before playing sample %d\n", error);
    Audio_BeginInstance(voice, soundId, loop, priority);
    voice->listenerMask = g_AudioDefaultListenerMask;
    Audio_SetPlainSource(Audio_VoiceSource(voice), asset);
    Audio_StartVoice(asset, voice);
    if (const int32_t error = al->GetError(); error != AL_NO_ERROR)
        DebugConsole.Output("Error playing simple sound %d\n", error);
    return static_cast<int32_t>(voice->instanceId);
}

// ---- Stopping ---------------------------------------------------------------------------------------------

void Audio_StopVoice(SSoundVoice* voice, bool hard)
{
    if (g_AudioDisabled || voice == nullptr) return;
    if (!voice->active && !Audio_IsQueueId(voice->soundId)) return;
    IAudioAL* al = AudioAL();
    const uint32_t source = Audio_VoiceSource(voice);
    if (hard) {
        voice->stopped = 1;
        if (voice->streamed) {
            g_OggAudio.StopChannel(voice->sourceIndex);
        } else {
            al->SourceStop(source);
            if (const int32_t error = al->GetError(); error != AL_NO_ERROR)
                DebugConsole.Output("Error stopping sound %d error code %d\n", static_cast<int>(voice->soundId), error);
            Audio_ReleaseVoice(voice);
        }
    } else if (voice->stopCountdown == 0) {
        voice->stopCountdown = 1;
        voice->gain = 0.0f;
        voice->priority = AUDIO_STOPPING_PRIORITY;
        al->Sourcef(source, AL_GAIN, 0.0f);
    }
}

void Audio_ReleaseVoice(SSoundVoice* voice)
{
    if (voice == nullptr) return;
    voice->active = 0;
    voice->stopCountdown = 0;
    voice->stopped = 0;
    if (voice->emitter != nullptr) voice->emitter->RemoveVoice(voice);
    voice->emitter = nullptr;
    if (Audio_IsQueueId(voice->soundId)) Audio_DrainQueue(voice, static_cast<int32_t>(voice->soundId), 1);
    AudioAL()->Sourcei(Audio_VoiceSource(voice), AL_BUFFER, 0);
}

void Audio_StopSound(int32_t id)
{
    if (!Audio_InUse()) return;
    if (Audio_IsInstanceId(id)) {
        Audio_StopVoice(Audio_FindVoice(id), false);
        return;
    }
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        SSoundVoice* v = g_AudioVoices[i];
        if (v->soundId == static_cast<uint32_t>(id) && !v->stopped) Audio_StopVoice(v, false);
    }
}

void Audio_StopAllVoices(bool hard)
{
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) Audio_StopVoice(g_AudioVoices[i], hard);
}

void Audio_StopGroup(int32_t group)
{
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        SSoundVoice* v = g_AudioVoices[i];
        if (!v->active) continue;
        const SSoundAsset* asset = Audio_GetSound(static_cast<int32_t>(v->soundId));
        if (asset != nullptr && asset->group == group) Audio_StopVoice(v, false);
    }
}

// ---- Pausing ---------------------------------------------------------------------------------------------

namespace {
// Pauses or resumes one voice: a streamed voice through its stream channel, any other through its source when
// the source is playing (to pause) or paused (to resume).
void Audio_ChangeVoicePause(SSoundVoice* voice, bool pause)
{
    if (g_AudioDisabled || voice == nullptr || !voice->active) return;
    const SSoundAsset* asset = Audio_GetSound(static_cast<int32_t>(voice->soundId));
    if (asset == nullptr) return;
    if (Sound_HasStreamFlag(asset)) {
        if (pause) {
            g_OggAudio.PauseChannel(voice->sourceIndex);
        } else {
            g_OggAudio.ResumeChannel(voice->sourceIndex);
        }
        return;
    }
    if (Audio_SourceState(voice) != (pause ? AL_PLAYING : AL_PAUSED)) return;
    IAudioAL* al = AudioAL();
    if (pause) {
        al->SourcePause(Audio_VoiceSource(voice));
    } else {
        al->SourcePlay(Audio_VoiceSource(voice));
    }
    if (const int32_t error = al->GetError(); error != AL_NO_ERROR)
        DebugConsole.Output("Error %s sound %d error code %d\n", pause ? "pausing" : "resuming",
                            static_cast<int>(voice->soundId), error);
}

// Pauses or resumes one instance (an instance id) or every voice of a sound (a sound id).
void Audio_ChangeSoundPause(int32_t id, bool pause)
{
    if (!Audio_InUse()) return;
    if (Audio_IsInstanceId(id)) {
        Audio_ChangeVoicePause(Audio_FindVoice(id), pause);
        return;
    }
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        if (g_AudioVoices[i]->soundId == static_cast<uint32_t>(id)) Audio_ChangeVoicePause(g_AudioVoices[i], pause);
    }
}
} // namespace

void Audio_PauseVoice(SSoundVoice* voice) { Audio_ChangeVoicePause(voice, true); }

void Audio_ResumeVoice(SSoundVoice* voice) { Audio_ChangeVoicePause(voice, false); }

void Audio_PauseSound(int32_t id) { Audio_ChangeSoundPause(id, true); }

void Audio_ResumeSound(int32_t id) { Audio_ChangeSoundPause(id, false); }

void Audio_PauseAll()
{
    if (!Audio_InUse()) return;
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        if (g_AudioVoices[i]->active) Audio_PauseVoice(g_AudioVoices[i]);
    }
}

void Audio_ResumeAll()
{
    if (!Audio_InUse()) return;
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        if (g_AudioVoices[i]->active) Audio_ResumeVoice(g_AudioVoices[i]);
    }
}

// ---- Queries ---------------------------------------------------------------------------------------------

bool Audio_IsVoicePlaying(const SSoundVoice* voice)
{
    if (voice == nullptr || !voice->active) return false;
    if (voice->streamed) return true;
    const int32_t state = Audio_SourceState(voice);
    return state == AL_PLAYING || state == AL_PAUSED;
}

bool Audio_IsVoicePaused(const SSoundVoice* voice)
{
    return voice != nullptr && voice->active && Audio_SourceState(voice) == AL_PAUSED;
}

namespace {

bool Audio_AnyVoiceOf(int32_t id, bool (*test)(const SSoundVoice*))
{
    if (!Audio_InUse()) return false;
    if (Audio_IsInstanceId(id)) return test(Audio_FindVoice(id));
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        const SSoundVoice* v = g_AudioVoices[i];
        if (v->soundId == static_cast<uint32_t>(id) && test(v)) return true;
    }
    return false;
}

} // namespace

bool Audio_IsPlaying(int32_t id)
{
    return Audio_AnyVoiceOf(id, Audio_IsVoicePlaying);
}

bool Audio_IsPaused(int32_t id)
{
    return Audio_AnyVoiceOf(id, Audio_IsVoicePaused);
}

bool Audio_Exists(int32_t id)
{
    if (!Audio_InUse()) return false;
    if (Audio_IsInstanceId(id)) return Audio_IsVoicePlaying(Audio_FindVoice(id));
    return id >= 0 && id < g_AudioSounds.GetLength() && g_AudioSounds[id] != nullptr;
}

int32_t Audio_GetType(int32_t id)
{
    if (g_AudioDisabled) return -1;
    const SSoundAsset* asset = Audio_GetSound(id);
    if (asset == nullptr) return -1;
    return asset->streamedFromFile ? 1 : 0;
}

int32_t Audio_IsEnabled()
{
    return g_UseNewAudio ? 1 : 0;
}

// ---- Channel count ---------------------------------------------------------------------------------------

void Audio_SetChannelCount(int32_t n)
{
    if (!g_UseNewAudio) return;
    if (n < 2) n = 2;
    if (n == g_AudioSourceCount) return;
    DebugConsole.Output("Audio setting channel count to %d\n", n);
    Audio_StopAllVoices(true);
    g_OggAudio.StopAll();
    Audio_DeleteSources();
    Audio_DeleteVoices();
    Audio_CreateSources(n);
}

// ---- Per frame ------------------------------------------------------------------------------------------

namespace {

void Audio_FadeAssets(cARRAY_CLASS<SSoundAsset>& table)
{
    for (int i = 0; i < table.GetLength(); ++i) {
        SSoundAsset* a = table[i];
        if (a == nullptr || a->gainFadeFrames <= 0) continue;
        float g = a->gain + a->gainFadeStep;
        a->gain = g < 0.0f ? 0.0f : (g > 1.0f ? 1.0f : g);
        --a->gainFadeFrames;
    }
}

} // namespace

void Audio_Tick()
{
    if (!g_UseNewAudio) return;
    g_AudioGroups.Update();
    if (g_AudioListener != nullptr) g_AudioListener->Apply();
    Audio_CheckError("Audio_Tick Start");
    g_OggAudio.Update(g_AudioVoices);

    Audio_FadeAssets(g_AudioSounds);
    Audio_FadeAssets(g_AudioBufferSounds);
    Audio_FadeAssets(g_AudioPlayQueues);

    IAudioAL* al = AudioAL();
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        SSoundVoice* v = g_AudioVoices[i];
        if (!v->active) continue;
        if (v->stopCountdown != 0) {
            const int32_t was = v->stopCountdown++;
            if (v->stopCountdown > 2)
                v->stopCountdown = 0;
            else if (was == 1)
                Audio_StopVoice(v, true);
            continue;
        }
        if (v->gainFadeFrames > 0) {
            const float g = v->gain + v->gainFadeStep;
            v->gain = g < 0.0f ? 0.0f : (g > 1.0f ? 1.0f : g);
            --v->gainFadeFrames;
        }
        Audio_ApplyVoiceGain(v);
    }

    for (int e = 0; e < g_AudioEmitters.GetLength(); ++e) {
        SAudioEmitter* emitter = g_AudioEmitters[e];
        if (emitter == nullptr || !emitter->active) continue;
        for (int32_t s = 0; s < emitter->voiceCount; ++s) {
            SSoundVoice* v = emitter->voices[s];
            if (v == nullptr) continue;
            bool playing = v->active != 0;
            if (playing && !v->streamed) {
                const int32_t state = Audio_SourceState(v);
                playing = state == AL_PLAYING || state == AL_PAUSED;
            }
            if (!playing) {
                v->active = 0;
                v->stopCountdown = 0;
                v->stopped = 0;
                v->emitter = nullptr;
                emitter->voices[s] = nullptr;
                continue;
            }
            const uint32_t source = Audio_VoiceSource(v);
            al->Source3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
            al->Source3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
            if (al->GetError() != AL_NO_ERROR) DebugConsole.Output("Error updating emitter\n");
        }
    }

    Audio_PollRecorders();
    Audio_PollPlayQueues();
    Audio_CheckError("Audio_Tick End");
}
