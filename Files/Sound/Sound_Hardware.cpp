// The sound back end (device start and end for both sound systems, the
// per-frame sound update) and the legacy slot layer.
#include "Files/Sound/Sound_Hardware.h"

#include <cstring>
#include <string>
#include <strings.h>

#include <AL/al.h>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Debug/Debug_Profiler.h"
#include "Files/Sound/Audio_AL.h"
#include "Files/Sound/Audio_Gain.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sound/Sound_Media.h"
#include "Files/Support/Support_Stream.h"
#include "Port/WinMM/WinMM_Mci.h"
#include "Platform/MemoryManager.h"

SHardwareSound* const CSoundHardware::MUSIC = reinterpret_cast<SHardwareSound*>(static_cast<uintptr_t>(1));

CSoundHardware* g_SoundHardware = nullptr;
SLegacySoundSlot* g_LegacySoundSlots = nullptr;
int32_t g_LegacySoundSlotCount = 0;
char* g_CurrentMusicFile = nullptr;
char* g_LegacyMusicName = nullptr;
float g_MusicVolume = 1.0f;
float g_MusicFadeStep = 0.0f;
int32_t g_MusicFadeFrames = 0;

namespace {

// The engine phase of the sound update in the frame profile.
constexpr int SOUND_PROFILE_TICK = 17;

void SoundHardware_SetText(char** slot, const char* text)
{
    MemoryManager_Free(*slot);
    *slot = String_Duplicate(text);
}

bool SoundHardware_IsRealSound(const SHardwareSound* sound)
{
    return sound != nullptr && sound != CSoundHardware::MUSIC;
}

SLegacySoundSlot* SoundLegacy_Slot(int32_t slot)
{
    return slot >= 0 && slot < g_LegacySoundSlotCount ? &g_LegacySoundSlots[slot] : nullptr;
}

} // namespace

void SoundHardware_CheckError()
{
    IAudioAL* al = AudioAL();
    if (const int32_t e = al->GetError(); e != AL_NO_ERROR) DebugConsole.Output("AL Error : %08x(%d)\n", e, e);
    if (const int32_t e = al->GetAlutError(); e != 0) DebugConsole.Output("ALUT Error : %s\n", al->GetAlutErrorString(e));
}

// ---- Back end ---------------------------------------------------------------------------------------------

int32_t CSoundHardware::Init()
{
    if (g_AudioDisabled) return 0;
    SoundHardware_SetText(&g_CurrentMusicFile, nullptr);
    if (!AudioAL()->Init()) {
        // Without a sound device the game runs silent, as with "-noaudio",
        // rather than failing every sound call each frame.
        SoundHardware_CheckError();
        DebugConsole.Output("No sound device could be opened: sound is off\n");
        g_AudioDisabled = true;
        return 0;
    }
    initialised = true;
    SoundHardware_CheckError();
    return 0;
}

void CSoundHardware::Quit()
{
    if (!initialised) return;
    Audio_Quit();
    // The music plays on an OpenAL source: it ends before the device closes.
    Mci_StopMP3();
    Mci_CloseAllDevices();
    AudioAL()->Exit();
    initialised = false;
}

void CSoundHardware::Tick()
{
    if (g_AudioDisabled) return;
    Audio_CheckError("SoundHardware::Tick");
    IAudioAL* al = AudioAL();
    for (int32_t i = 0; i < g_LegacySoundSlotCount; ++i) {
        const SLegacySoundSlot& slot = g_LegacySoundSlots[i];
        SHardwareSound* s = slot.sound;
        if (!slot.inUse || s == nullptr || s->fadeFrames <= 0) continue;
        const float v = s->volume + s->fadeStep;
        s->volume = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        --s->fadeFrames;
        for (uint32_t source : s->sources) {
            int32_t state = 0;
            al->GetSourcei(source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) al->Sourcef(source, AL_GAIN, s->volume * masterVolume);
        }
    }
    if (g_MusicFadeFrames > 0) {
        --g_MusicFadeFrames;
        g_MusicVolume += g_MusicFadeStep;
        Mci_SetMP3Volume(g_MusicVolume);
    }
}

SHardwareSound* CSoundHardware::Load(const void* bytes, int32_t length)
{
    IAudioAL* al = AudioAL();
    const uint32_t buffer = al->CreateBufferFromFileImage(bytes, length);
    if (const int32_t e = al->GetAlutError(); e != 0) {
        DebugConsole.Output("ALUT error on load %08x(%d) : %s\n", e, e, al->GetAlutErrorString(e));
        return nullptr;
    }
    if (const int32_t e = al->GetError(); e != AL_NO_ERROR) {
        DebugConsole.Output("AL error on load %08x(%d)\n", e, e);
        return nullptr;
    }
    auto* sound = new SHardwareSound();
    sound->buffer = buffer;
    al->GenSources(4, sound->sources);
    SoundHardware_CheckError();
    for (uint32_t source : sound->sources) {
        al->Sourcei(source, AL_BUFFER, static_cast<int32_t>(buffer));
        SoundHardware_CheckError();
    }
    return sound;
}

void CSoundHardware::Play(SHardwareSound* sound, bool loop)
{
    if (!SoundHardware_IsRealSound(sound)) return;
    IAudioAL* al = AudioAL();
    const uint32_t source = sound->sources[sound->nextSource];
    sound->nextSource = (sound->nextSource + 1) & 3;
    al->Sourcef(source, AL_GAIN, sound->volume * masterVolume);
    SoundHardware_CheckError();
    al->Sourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    SoundHardware_CheckError();
    al->SourcePlay(source);
    SoundHardware_CheckError();
}

void CSoundHardware::Stop(SHardwareSound* sound)
{
    if (!SoundHardware_IsRealSound(sound)) return;
    for (uint32_t source : sound->sources) {
        AudioAL()->SourceStop(source);
        SoundHardware_CheckError();
    }
}

bool CSoundHardware::Playing(SHardwareSound* sound)
{
    if (!SoundHardware_IsRealSound(sound)) return false;
    for (uint32_t source : sound->sources) {
        int32_t state = 0;
        AudioAL()->GetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return true;
    }
    return false;
}

void CSoundHardware::SetVolume(SHardwareSound* sound, float volume, int32_t ms)
{
    if (sound == nullptr) return;
    const int32_t frames = Sound_FadeFrames(ms);
    if (sound == MUSIC) {
        g_MusicFadeStep = (volume - g_MusicVolume) / static_cast<float>(frames);
        g_MusicFadeFrames = frames;
    } else {
        sound->fadeStep = (volume - sound->volume) / static_cast<float>(frames);
        sound->fadeFrames = frames;
    }
}

void CSoundHardware::PlayMP3(const char* fileName, bool loop)
{
    if (g_CurrentMusicFile != nullptr && g_CurrentMusicFile[0] != '\0') StopMusic();
    SoundHardware_SetText(&g_CurrentMusicFile, fileName);
    Mci_OpenMP3(g_CurrentMusicFile, loop);
}

void CSoundHardware::PlayMIDI(const char* fileName, bool loop)
{
    if (g_CurrentMusicFile != nullptr && g_CurrentMusicFile[0] != '\0') StopMusic();
    SoundHardware_SetText(&g_CurrentMusicFile, fileName);
    // The MP3 of the same name plays in place of the MIDI file.
    if (g_CurrentMusicFile != nullptr) {
        std::string name = g_CurrentMusicFile;
        for (const char* extension : {".mid", ".midi"}) {
            const size_t n = std::strlen(extension);
            if (name.size() >= n && strcasecmp(name.c_str() + name.size() - n, extension) == 0) name.resize(name.size() - n);
        }
        name += ".mp3";
        SoundHardware_SetText(&g_CurrentMusicFile, name.c_str());
    }
    Mci_OpenMP3(g_CurrentMusicFile, loop);
}

void CSoundHardware::StopMusic()
{
    SoundHardware_SetText(&g_CurrentMusicFile, nullptr);
    Mci_StopMP3();
}

bool CSoundHardware::PlayingMP3()
{
    return Mci_IsMP3Playing();
}

// ---- Start, tick, quit ---------------------------------------------------------------------------------------

void Sound_InitHardware()
{
    if (g_SoundHardware == nullptr) g_SoundHardware = new CSoundHardware();
    g_SoundHardware->Init();
    SoundLegacy_FreeSlots();
    Audio_Init(g_SoundHardware);
}

void SoundHardware_ApplyOptions(IniFile* /*ini*/)
{
}

void Sound_Tick()
{
    if (g_AudioDisabled) return;
    const bool profiled = g_ProfilingActive;
    if (profiled) g_FrameProfiler.Begin(PROFILE_KIND_PHASE, SOUND_PROFILE_TICK);
    if (g_SoundHardware != nullptr) g_SoundHardware->Tick();
    Audio_Tick();
    if (profiled) g_FrameProfiler.End();
}

bool Sound_Quit()
{
    if (g_SoundHardware != nullptr) g_SoundHardware->Quit();
    SoundLegacy_FreeSlots();
    return true;
}

// ---- Slot layer ------------------------------------------------------------------------------------------------

int32_t SoundLegacy_AllocSlot(int32_t kind)
{
    int32_t slot = 0;
    while (slot < g_LegacySoundSlotCount && g_LegacySoundSlots[slot].inUse) ++slot;
    if (slot == g_LegacySoundSlotCount) {
        MemoryManager_ReAllocInPlace(g_LegacySoundSlots, static_cast<size_t>(slot + 1) * sizeof(SLegacySoundSlot), __FILE__,
                                     __LINE__);
        ++g_LegacySoundSlotCount;
    }
    SLegacySoundSlot& s = g_LegacySoundSlots[slot];
    s.inUse = 1;
    s.kind = kind == LEGACY_KIND_FILE ? LEGACY_KIND_MUSIC : kind;
    s.sound = nullptr;
    return slot;
}

int32_t SoundLegacy_LoadFromMemory(const uint8_t* entry, int32_t kind)
{
    const int32_t slot = SoundLegacy_AllocSlot(kind);
    if (kind != LEGACY_KIND_MUSIC && kind != LEGACY_KIND_FILE && entry != nullptr && g_SoundHardware != nullptr) {
        uint32_t size;
        std::memcpy(&size, entry, sizeof size);
        g_LegacySoundSlots[slot].sound = g_SoundHardware->Load(entry + 4, static_cast<int32_t>(size));
    }
    return slot;
}

int32_t SoundLegacy_LoadFromStream(CByteStream* stream, int32_t kind)
{
    const int32_t slot = SoundLegacy_AllocSlot(kind);
    if (kind != LEGACY_KIND_FILE && stream != nullptr && g_SoundHardware != nullptr) {
        const int64_t size = stream->Size();
        if (size > 0 && size <= 0x7FFFFFFF)
            g_LegacySoundSlots[slot].sound = g_SoundHardware->Load(stream->Memory(), static_cast<int32_t>(size));
    }
    return slot;
}

void SoundLegacy_Play(const char* name, int32_t slot, bool loop)
{
    if (g_AudioDisabled || g_SoundHardware == nullptr) return;
    const size_t n = name != nullptr ? std::strlen(name) : 0;
    const bool mp3 = n >= 4 && std::strcmp(name + n - 4, ".mp3") == 0;
    const bool midi = (n >= 4 && std::strcmp(name + n - 4, ".mid") == 0) || (n >= 5 && std::strcmp(name + n - 5, ".midi") == 0);
    if (mp3 || midi) {
        if (mp3)
            g_SoundHardware->PlayMP3(name, loop);
        else
            g_SoundHardware->PlayMIDI(name, loop);
        SoundHardware_SetText(&g_LegacyMusicName, name);
        return;
    }
    if (const SLegacySoundSlot* s = SoundLegacy_Slot(slot)) g_SoundHardware->Play(s->sound, loop);
}

void SoundLegacy_Stop(const char* name, int32_t slot)
{
    if (g_AudioDisabled || g_SoundHardware == nullptr) return;
    if (name != nullptr && g_LegacyMusicName != nullptr && std::strcmp(name, g_LegacyMusicName) == 0) {
        g_SoundHardware->StopMusic();
        SoundHardware_SetText(&g_LegacyMusicName, nullptr);
        return;
    }
    if (const SLegacySoundSlot* s = SoundLegacy_Slot(slot)) g_SoundHardware->Stop(s->sound);
}

bool SoundLegacy_IsPlaying(const char* name, int32_t slot)
{
    if (g_AudioDisabled || g_SoundHardware == nullptr) return false;
    if (name != nullptr && g_LegacyMusicName != nullptr && std::strcmp(name, g_LegacyMusicName) == 0)
        return g_SoundHardware->PlayingMP3();
    const SLegacySoundSlot* s = SoundLegacy_Slot(slot);
    return s != nullptr && g_SoundHardware->Playing(s->sound);
}

void SoundLegacy_StopAll()
{
    if (g_AudioDisabled || g_SoundHardware == nullptr) return;
    for (int32_t i = 0; i < g_LegacySoundSlotCount; ++i) g_SoundHardware->Stop(g_LegacySoundSlots[i].sound);
    g_SoundHardware->StopMusic();
}

void SoundLegacy_SetVolume(int32_t slot, float volume, int32_t ms)
{
    if (g_AudioDisabled || g_SoundHardware == nullptr) return;
    const SLegacySoundSlot* s = SoundLegacy_Slot(slot);
    if (s == nullptr) return;
    g_SoundHardware->SetVolume(s->kind == LEGACY_KIND_MUSIC ? CSoundHardware::MUSIC : s->sound, volume, ms);
}

void SoundLegacy_SetMasterVolume(float volume)
{
    if (g_AudioDisabled || g_SoundHardware == nullptr) return;
    g_SoundHardware->SetMasterVolume(volume);
}

void SoundLegacy_InitHook()
{
}

void SoundLegacy_FreeSlots()
{
    for (int32_t i = 0; i < g_LegacySoundSlotCount; ++i) delete g_LegacySoundSlots[i].sound;
    MemoryManager_Free(g_LegacySoundSlots);
    g_LegacySoundSlots = nullptr;
    g_LegacySoundSlotCount = 0;
}
