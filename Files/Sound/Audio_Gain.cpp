// Gain, pitch, fades, length and track position of sounds and instances.
#include "Files/Sound/Audio_Gain.h"

#include <cmath>

#include <AL/al.h>

#include "Files/Code/Code_Error.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Sound/Audio_AL.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"

namespace {

constexpr int32_t SOUND_NO_ROOM_SPEED = 30;
constexpr float AUDIO_MIN_PITCH = 0.0039f;
constexpr float AUDIO_MAX_PITCH = 256.0f;

bool Audio_IsInstance(int32_t id)
{
    return id >= AUDIO_INSTANCE_BASE;
}

// The fade towards `target` from `current` over the time, as a step per frame and a frame count.
void Audio_StartFade(float current, float target, int32_t milliseconds, float* step, int32_t* frames)
{
    const int32_t n = Sound_FadeFrames(milliseconds);
    *step = (target - current) / static_cast<float>(n);
    *frames = n;
}

bool Audio_PlaysThroughOgg(const SSoundAsset* asset)
{
    return asset != nullptr && Sound_HasStreamFlag(asset);
}

} // namespace

int32_t Sound_RoomSpeed()
{
    const CGameRoom* room = g_CurrentRoom;
    if (room == nullptr) return SOUND_NO_ROOM_SPEED;
    return room->speed > 0 ? room->speed : 1;
}

int32_t Sound_FadeFrames(int32_t milliseconds)
{
    int32_t msPerFrame = 1000 / Sound_RoomSpeed();
    if (msPerFrame < 1) msPerFrame = 1;
    const int32_t frames = milliseconds / msPerFrame;
    return frames < 1 ? 1 : frames;
}

// ---- Gain ---------------------------------------------------------------------------------------------

void Audio_ApplyVoiceGain(SSoundVoice* voice)
{
    if (voice == nullptr || voice->sourceIndex < 0) return;
    const SSoundAsset* asset = Audio_GetSound(static_cast<int32_t>(voice->soundId));
    const float assetGain = asset != nullptr && !g_AudioDisabled ? asset->gain : 1.0f;
    const float emitterGain = voice->emitter != nullptr ? voice->emitter->gain : 1.0f;
    AudioAL()->Sourcef(Audio_VoiceSource(voice), AL_GAIN, voice->gain * assetGain * emitterGain);
}

void Audio_ApplyAssetGain(int32_t assetId)
{
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        SSoundVoice* v = g_AudioVoices[i];
        if (v->active && v->stopCountdown == 0 && v->soundId == static_cast<uint32_t>(assetId)) Audio_ApplyVoiceGain(v);
    }
}

void Audio_SetVoiceGain(SSoundVoice* voice, float gain, int32_t milliseconds)
{
    if (voice == nullptr) return;
    if (milliseconds != 0) {
        Audio_StartFade(voice->gain, gain, milliseconds, &voice->gainFadeStep, &voice->gainFadeFrames);
        return;
    }
    if (gain == voice->gain && voice->gainFadeFrames <= 0) return;
    voice->gain = gain;
    voice->gainFadeFrames = 0;
    voice->gainFadeStep = 0.0f;
    Audio_ApplyVoiceGain(voice);
}

void Audio_SetGain(int32_t id, float gain, int32_t milliseconds)
{
    if (!Audio_InUse()) return;
    if (Audio_IsInstance(id)) {
        Audio_SetVoiceGain(Audio_FindVoice(id), gain, milliseconds);
        return;
    }
    SSoundAsset* asset = Audio_GetSound(id);
    if (asset == nullptr) return;
    if (milliseconds != 0) {
        Audio_StartFade(asset->gain, gain, milliseconds, &asset->gainFadeStep, &asset->gainFadeFrames);
        return;
    }
    if (gain == asset->gain && asset->gainFadeFrames <= 0) return;
    asset->gain = gain;
    asset->gainFadeFrames = 0;
    asset->gainFadeStep = 0.0f;
    Audio_ApplyAssetGain(id);
}

float Audio_GetGain(int32_t id)
{
    if (!Audio_InUse()) return 0.0f;
    if (Audio_IsInstance(id)) {
        const SSoundVoice* voice = Audio_FindVoice(id);
        return voice != nullptr ? voice->gain : 0.0f;
    }
    const SSoundAsset* asset = Audio_GetSound(id);
    return asset != nullptr ? asset->gain : 0.0f;
}

void Audio_SetGroupGain(int32_t group, float gain, int32_t milliseconds)
{
    for (int i = 0; i < g_AudioSounds.GetLength(); ++i) {
        const SSoundAsset* asset = g_AudioSounds[i];
        if (asset != nullptr && asset->group == group) Audio_SetGain(i, gain, milliseconds);
    }
}

// ---- Pitch ----------------------------------------------------------------------------------------------

void Audio_SetPitch(int32_t id, float pitch)
{
    if (!Audio_InUse()) return;
    if (!(pitch >= AUDIO_MIN_PITCH)) pitch = AUDIO_MIN_PITCH;
    if (pitch > AUDIO_MAX_PITCH) pitch = AUDIO_MAX_PITCH;
    IAudioAL* al = AudioAL();
    if (Audio_IsInstance(id)) {
        SSoundVoice* voice = Audio_FindVoice(id);
        if (voice == nullptr) return;
        voice->pitch = pitch;
        al->Sourcef(Audio_VoiceSource(voice), AL_PITCH, pitch);
        return;
    }
    if (SSoundAsset* asset = Audio_GetSound(id)) asset->pitch = pitch;
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        const SSoundVoice* v = g_AudioVoices[i];
        if (!v->active || v->stopCountdown != 0 || v->soundId != static_cast<uint32_t>(id)) continue;
        const float emitterPitch = v->emitter != nullptr ? v->emitter->pitch : 1.0f;
        al->Sourcef(Audio_VoiceSource(v), AL_PITCH, pitch * emitterPitch);
    }
}

float Audio_GetPitch(int32_t id)
{
    if (!Audio_InUse()) return 1.0f;
    if (Audio_IsInstance(id)) {
        const SSoundVoice* voice = Audio_FindVoice(id);
        return voice != nullptr ? voice->pitch : 1.0f;
    }
    const SSoundAsset* asset = Audio_GetSound(id);
    return asset != nullptr ? asset->pitch : 1.0f;
}

// ---- Length and track position ----------------------------------------------------------------------------

float Audio_GetLength(int32_t id)
{
    if (!Audio_InUse()) return -1.0f;
    if (Audio_IsInstance(id)) {
        const SSoundVoice* voice = Audio_FindVoice(id);
        if (voice == nullptr) return -1.0f;
        id = static_cast<int32_t>(voice->soundId);
    }
    SSoundAsset* asset = Audio_GetSound(id);
    if (asset == nullptr) return -1.0f;
    if (asset->length >= 0.0f) return asset->length;
    if (Audio_PlaysThroughOgg(asset)) {
        COggAudio::GetSoundInfo(asset);
        return asset->length;
    }
    if (asset->alBuffer == -1) return -1.0f;
    IAudioAL* al = AudioAL();
    const uint32_t buffer = static_cast<uint32_t>(asset->alBuffer);
    int32_t size = 0, bits = 0, channels = 0, frequency = 0;
    al->GetError();
    al->GetBufferi(buffer, AL_SIZE, &size);
    al->GetBufferi(buffer, AL_BITS, &bits);
    al->GetBufferi(buffer, AL_CHANNELS, &channels);
    al->GetBufferi(buffer, AL_FREQUENCY, &frequency);
    if (al->GetError() != AL_NO_ERROR) return -1.0f;
    // A buffer reporting no channels, sample size or rate has no length.
    const int32_t bytesPerSample = bits / 8;
    if (channels <= 0 || bytesPerSample <= 0 || frequency <= 0) return -1.0f;
    const int32_t samples = size / channels / bytesPerSample;
    asset->length = static_cast<float>(samples) / static_cast<float>(frequency);
    return asset->length;
}

void Audio_SetTrackPosition(int32_t id, float seconds)
{
    if (!Audio_InUse()) return;
    if (!(seconds >= 0.0f)) seconds = 0.0f;
    if (Audio_IsInstance(id)) {
        SSoundVoice* voice = Audio_FindVoice(id);
        if (voice == nullptr) return;
        if (Audio_PlaysThroughOgg(Audio_GetSound(static_cast<int32_t>(voice->soundId)))) {
            g_OggAudio.SeekChannel(voice->sourceIndex, seconds);
        } else if (Audio_IsVoicePlaying(voice)) {
            AudioAL()->Sourcef(Audio_VoiceSource(voice), AL_SEC_OFFSET, seconds);
            Audio_CheckError("Set track position failed");
        }
        return;
    }
    if (Audio_IsQueueId(id)) {
        DebugConsole.Output("Error: audio_sound_set_track_position not supported on sound queues.\n");
        return;
    }
    SSoundAsset* asset = id >= 0 ? Audio_GetSound(id) : nullptr;
    if (asset != nullptr && seconds < Audio_GetLength(id)) asset->startPosition = seconds;
}

float Audio_GetTrackPos(int32_t id)
{
    if (!Audio_InUse()) return 0.0f;
    const SSoundVoice* voice = nullptr;
    if (Audio_IsInstance(id)) {
        voice = Audio_FindVoice(id);
    } else if (Audio_IsQueueId(id)) {
        voice = Audio_FindQueueVoice(id);
    } else {
        const SSoundAsset* asset = Audio_GetSound(id);
        return asset != nullptr ? asset->startPosition : 0.0f;
    }
    if (voice == nullptr) return 0.0f;
    SSoundAsset* asset = Audio_GetSound(static_cast<int32_t>(voice->soundId));
    if (asset == nullptr) return 0.0f;
    IAudioAL* al = AudioAL();
    const uint32_t source = Audio_VoiceSource(voice);
    float position = 0.0f;
    if (!Audio_PlaysThroughOgg(asset)) {
        al->GetSourcef(source, AL_SEC_OFFSET, &position);
    } else {
        if (voice->stopped) return 0.0f;
        if (asset->sampleRate <= 0) COggAudio::GetSoundInfo(asset);
        int32_t sampleOffset = 0;
        al->GetSourcei(source, AL_SAMPLE_OFFSET, &sampleOffset);
        Audio_CheckError("Audio_GetTrackPos");
        int32_t consumed = 0;
        float start = 0.0f;
        if (!g_OggAudio.ChannelPosition(voice->sourceIndex, &consumed, &start) || asset->sampleRate <= 0) return 0.0f;
        const int32_t channels = asset->channels > 0 ? asset->channels : 1;
        const int64_t perBuffer = OGG_BUFFER_BYTES / (channels * 2);
        const int64_t samples = static_cast<int64_t>(consumed) * perBuffer + sampleOffset;
        position = static_cast<float>(static_cast<double>(samples) / asset->sampleRate) + start;
    }
    if (asset->length > 0.0f && position > asset->length)
        position = voice->loop ? std::fmod(position, asset->length) : asset->length;
    return position;
}
