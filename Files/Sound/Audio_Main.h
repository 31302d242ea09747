// The audio system over OpenAL: sound ids, the fixed pool of OpenAL sources
// ("voices") that sound instances play on, playing, stopping, pausing and
// the queries, the channel count, start-up, shut-down and the per-frame
// update.
//
// One integer names a sound asset or a playing instance; its range tells
// which:
//   0 .. count-1       a sound of the game data
//   100000 + i         buffer sound i
//   200000 + i         play queue i
//   300000 + i         stream i
//   400000 and above   a playing instance (ids from 400001, never reused)
#pragma once

#include <cstdint>

#include "Files/Platform/cARRAY_CLASS.h"

struct SSoundAsset;
struct SAudioEmitter;
class CSoundHardware;

constexpr int32_t AUDIO_BUFFER_SOUND_BASE = 100000;
constexpr int32_t AUDIO_PLAY_QUEUE_BASE = 200000;
constexpr int32_t AUDIO_STREAM_BASE = 300000;
constexpr int32_t AUDIO_INSTANCE_BASE = 400000;
constexpr uint32_t AUDIO_FIRST_INSTANCE_ID = 400001;
constexpr int32_t AUDIO_START_SOURCES = 128;
constexpr float AUDIO_PLAIN_MAX_DISTANCE = 100000.0f;
constexpr float AUDIO_STOPPING_PRIORITY = -1000000000.0f;

inline bool Audio_IsQueueId(int64_t id)
{
    return id >= AUDIO_PLAY_QUEUE_BASE && id < AUDIO_STREAM_BASE;
}

// One per used source; voice k always plays on source k.
struct SSoundVoice {
    uint8_t loop = 0;
    uint8_t active = 0;
    int32_t stopCountdown = 0;   // 1 after a soft stop; the tick makes the hard stop
    uint8_t streamed = 0;        // played by a stream channel
    uint8_t stopped = 0;         // a hard stop was asked for
    int32_t sourceIndex = -1;
    uint32_t instanceId = 0;
    uint32_t soundId = 0;
    float priority = 1.0f;
    float pitch = 1.0f;
    float gain = 1.0f;
    float gainFadeStep = 0.0f;
    int32_t gainFadeFrames = 0;
    uint32_t listenerMask;
    SAudioEmitter* emitter = nullptr;

    SSoundVoice();
};

// ---- State -------------------------------------------------------------------------------------
extern bool g_AudioDisabled;                    // "-noaudio"
extern uint32_t* g_AudioSources;
extern int32_t g_AudioSourceCount;
extern int32_t g_AudioVoiceLimit;               // 127 until the sources exist, then their count
extern cARRAY_STRUCTURE<SSoundVoice> g_AudioVoices;
extern uint32_t g_AudioNextInstanceId;
extern uint32_t g_AudioDefaultListenerMask;
extern CSoundHardware* g_AudioLegacyHardware;   // remembered by Audio_Init

// True while the audio system serves the game's sounds (not "-noaudio").
bool Audio_InUse();

// ---- Debug displays (Audio_Debug.cpp) ----------------------------------------------------------
// audio_debug: the debug overlay shows the playing sources, and nothing else
// (the overlay's flags word is replaced: 16, or 0 when off).
void Audio_SetDebug(bool on);
// audio_sync_group_debug: the overlay shows the group's members alone (32),
// or nothing for -1.
void Audio_SetSyncGroupDebug(int32_t group);

// ---- Start-up and shut-down --------------------------------------------------------------------
void Audio_Init(CSoundHardware* legacy);
void Audio_CreateSources(int32_t n);
void Audio_Quit();
// Returns every table, the listener, the emitters and the counters to their
// state before start-up (tests; nothing plays afterwards).
void Audio_ResetState();

// Reads and clears the OpenAL error; logs "OpenAL error: %d (%s)\n" with the
// label (or without one for a null label). Returns the error.
int32_t Audio_CheckError(const char* label);
// The OpenAL state of a voice's source.
int32_t Audio_SourceState(const SSoundVoice* voice);
uint32_t Audio_VoiceSource(const SSoundVoice* voice);

// ---- Sounds and voices --------------------------------------------------------------------------
SSoundAsset* Audio_GetSound(int32_t id);
SSoundVoice* Audio_FindVoice(int32_t instanceId);
SSoundVoice* Audio_FindQueueVoice(int32_t soundId);
SSoundVoice* Audio_AllocVoice(int32_t soundId, float priority);
bool Audio_StartVoice(SSoundAsset* asset, SSoundVoice* voice);
// The sound a play call asks for, or nullptr after the report: *failure is then 0 when there is no such sound
// and notLoadedResult when its audio group is not loaded.
SSoundAsset* Audio_PlayableSound(int32_t soundId, int32_t notLoadedResult, int32_t* failure);
// The part of every play call between choosing and starting a voice: the
// next instance id, the sound, loop, priority, gain 1 and no fade.
void Audio_BeginInstance(SSoundVoice* voice, int32_t soundId, double loop, float priority);

// A source for a sound heard without position: at the listener, the
// asset's gain and pitch, the plain maximum distance.
void Audio_SetPlainSource(uint32_t source, const SSoundAsset* asset);
// audio_play_sound: the instance id, 0 when there is no such sound, -1 when
// nothing plays.
int32_t Audio_PlaySound(int32_t soundId, float priority, double loop);

void Audio_StopVoice(SSoundVoice* voice, bool hard);
void Audio_ReleaseVoice(SSoundVoice* voice);
void Audio_StopSound(int32_t id);
void Audio_StopAllVoices(bool hard);
void Audio_StopGroup(int32_t group);

void Audio_PauseVoice(SSoundVoice* voice);
void Audio_ResumeVoice(SSoundVoice* voice);
void Audio_PauseSound(int32_t id);
void Audio_ResumeSound(int32_t id);
void Audio_PauseAll();
void Audio_ResumeAll();

bool Audio_IsVoicePlaying(const SSoundVoice* voice);
bool Audio_IsVoicePaused(const SSoundVoice* voice);
bool Audio_IsPlaying(int32_t id);
bool Audio_IsPaused(int32_t id);
bool Audio_Exists(int32_t id);
int32_t Audio_GetType(int32_t id);
int32_t Audio_IsEnabled();

void Audio_SetChannelCount(int32_t n);

// ---- Per frame ----------------------------------------------------------------------------------
// The once-per-frame update (run by Sound_Tick).
void Audio_Tick();
