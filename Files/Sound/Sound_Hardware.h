// The sound back end and the legacy slot layer. The back end opens the
// OpenAL device and context for both sound systems at start-up, drives both
// per-frame updates and shuts both down. The legacy layer plays each loaded
// sound on four OpenAL sources of its own (a fifth overlapping play restarts
// the oldest) and music files through media control.
#pragma once

#include <cstdint>

class CByteStream;

// One loaded legacy sound.
struct SHardwareSound {
    uint32_t buffer = 0;
    uint32_t sources[4] = {0, 0, 0, 0};
    int32_t nextSource = 0;
    float volume = 1.0f;
    float fadeStep = 0.0f;
    int32_t fadeFrames = 0;
};

// Legacy slot kinds.
constexpr int32_t LEGACY_KIND_NORMAL = 0;
constexpr int32_t LEGACY_KIND_MUSIC = 1;
constexpr int32_t LEGACY_KIND_3D = 2;
constexpr int32_t LEGACY_KIND_FILE = 3;

struct SLegacySoundSlot {
    uint8_t inUse = 0;
    int32_t kind = 0;
    SHardwareSound* sound = nullptr;
};

class CSoundHardware {
public:
    // SetVolume's stand-in for the music instead of a sound.
    static SHardwareSound* const MUSIC;

    float masterVolume = 1.0f;
    bool initialised = false;

    int32_t Init();
    void Quit();
    void Tick();
    SHardwareSound* Load(const void* bytes, int32_t length);
    void Play(SHardwareSound* sound, bool loop);
    void Stop(SHardwareSound* sound);
    bool Playing(SHardwareSound* sound);
    // A fade of a sound (or the music, MUSIC) to the volume over ms milliseconds.
    void SetVolume(SHardwareSound* sound, float volume, int32_t ms);
    void SetMasterVolume(float volume) { masterVolume = volume; }
    void PlayMP3(const char* fileName, bool loop);
    void PlayMIDI(const char* fileName, bool loop);
    void StopMusic();
    bool PlayingMP3();
};

extern CSoundHardware* g_SoundHardware;
extern SLegacySoundSlot* g_LegacySoundSlots;
extern int32_t g_LegacySoundSlotCount;
extern char* g_CurrentMusicFile;
extern char* g_LegacyMusicName;
extern float g_MusicVolume;
extern float g_MusicFadeStep;
extern int32_t g_MusicFadeFrames;

// Prints "AL Error : %08x(%d)\n" and "ALUT Error : %s\n" for pending errors.
void SoundHardware_CheckError();

// ---- Slot layer ---------------------------------------------------------------------------------
int32_t SoundLegacy_AllocSlot(int32_t kind);
// `entry` is an "AUDO" entry {u32 size, bytes} or null.
int32_t SoundLegacy_LoadFromMemory(const uint8_t* entry, int32_t kind);
int32_t SoundLegacy_LoadFromStream(CByteStream* stream, int32_t kind);
void SoundLegacy_Play(const char* name, int32_t slot, bool loop);
void SoundLegacy_Stop(const char* name, int32_t slot);
bool SoundLegacy_IsPlaying(const char* name, int32_t slot);
void SoundLegacy_StopAll();
void SoundLegacy_SetVolume(int32_t slot, float volume, int32_t ms);
void SoundLegacy_SetMasterVolume(float volume);
void SoundLegacy_InitHook();
// Frees every slot and its sound (shut-down and tests).
void SoundLegacy_FreeSlots();
