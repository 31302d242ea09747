// Sound assets: reading "SOND", binding "AUDO" entries, preparing sounds,
// names and streams.
#include "Files/Sound/Audio_Asset.h"

#include <cstring>

#include <AL/al.h>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Option/Option_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sound/Audio_AL.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

cARRAY_CLASS<SSoundAsset> g_AudioSounds;
cARRAY_MEMORY<char> g_AudioSoundNames;
cARRAY_CLASS<SSoundAsset> g_AudioBufferSounds;
cARRAY_CLASS<SSoundAsset> g_AudioPlayQueues;
cARRAY_CLASS<SSoundAsset> g_AudioStreams;

namespace {

void AudioAsset_SetText(char** slot, const char* text)
{
    MemoryManager_Free(*slot);
    *slot = String_Duplicate(text);
}

} // namespace

// ---- SSoundAsset ------------------------------------------------------------------------------------------

bool SSoundAsset::ReadRecord(const uint8_t* record)
{
    const char* fileName = GameData_String(GameData_U32(record + 12));
    if (GameData_IsDamaged()) return false;
    AudioAsset_SetText(&name, fileName);
    const uint32_t kind = GameData_U32(record + 4);
    float volume;
    std::memcpy(&volume, record + 20, sizeof volume);
    gain = volume;
    pitch = 1.0f;
    audoIndex = static_cast<int32_t>(GameData_U32(record + 32));
    group = static_cast<int32_t>(GameData_U32(record + 28));
    gainFadeStep = 0.0f;
    gainFadeFrames = 0;
    audoEntry = nullptr;
    alBuffer = 0;
    if (kind < SOUND_KIND_STREAMED) {
        streamedFromFile = kind > 0 ? 1 : 0;
        compressed = kind > 0 ? 1 : 0;
        decompressOnLoad = 0;
    } else {
        streamedFromFile = kind == SOUND_KIND_STREAMED ? 1 : 0;
        compressed = kind == SOUND_KIND_STREAMED || kind == SOUND_KIND_COMPRESSED ? 1 : 0;
        decompressOnLoad = kind == SOUND_KIND_DECOMPRESS ? 1 : 0;
    }
    oggData = nullptr;
    oggDataSize = 0;
    MemoryManager_Free(fullPath);
    fullPath = nullptr;
    length = -1.0f;
    sampleRate = 0;
    channels = 1;
    sampleCount = 0;
    startPosition = 0.0f;
    return true;
}

void SSoundAsset::LoadData(int32_t preparedGroup)
{
    if (g_AudioDisabled || audoEntry == nullptr) return;
    if (g_AudioGroups.Count() == 0)
        group = 0;
    else if (group != preparedGroup)
        return;
    const uint8_t* bytes = audoEntry + 4;
    const int32_t size = static_cast<int32_t>(GameData_U32(audoEntry));
    if (streamedFromFile) {
        MemoryManager_Free(fullPath);
        fullPath = nullptr;
        return;
    }
    if (decompressOnLoad) {
        oggData = bytes;
        oggDataSize = size;
        alBuffer = DecompressOgg(this);
        return;
    }
    if (compressed) {
        oggData = bytes;
        oggDataSize = size;
        return;
    }
    IAudioAL* al = AudioAL();
    const uint32_t buffer = al->CreateBufferFromFileImage(bytes, size);
    const int32_t alutError = al->GetAlutError();
    const int32_t alError = al->GetError();
    if (alutError == 0 && alError == AL_NO_ERROR) alBuffer = static_cast<int32_t>(buffer);
}

void SSoundAsset::Free()
{
    MemoryManager_Free(name);
    name = nullptr;
    MemoryManager_Free(fullPath);
    fullPath = nullptr;
    if (alBuffer > 0) {
        const uint32_t buffer = static_cast<uint32_t>(alBuffer);
        if (AudioAL()->IsBuffer(buffer)) AudioAL()->DeleteBuffers(1, &buffer);
        alBuffer = -1;
    }
    queueVoice = nullptr;
}

// ---- Reading ----------------------------------------------------------------------------------------------

void Audio_Load(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    DebugConsole.Output("Audio_Load()\n");
    uint32_t count = 0;
    if (!GameData_ResourceList(chunk, size, &count)) return;
    g_AudioSounds.SetLength(0);
    g_AudioSoundNames.SetLength(0);
    g_AudioSounds.SetLength(static_cast<int>(count));
    g_AudioSoundNames.SetLength(static_cast<int>(count));
    const uint8_t* block = GameData_Block();
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = GameData_ResourceOffset(chunk, i);
        if (offset == 0) continue;
        if (!GameData_Range(offset, SOUND_RECORD_SIZE)) {
            GameData_ReportDamage("sound %u lies outside the data", i);
            return;
        }
        const uint8_t* record = block + offset;
        const char* soundName = GameData_String(GameData_U32(record));
        if (GameData_IsDamaged()) return;
        auto* asset = new SSoundAsset();
        g_AudioSounds[static_cast<int>(i)] = asset;
        if (!asset->ReadRecord(record)) return;
        AudioAsset_SetText(&g_AudioSoundNames[static_cast<int>(i)], soundName);
    }
}

void Audio_BindEntries(const uint8_t* chunk, uint32_t size, const uint8_t* base, uint32_t baseLength, int32_t group,
                       bool gameData)
{
    uint32_t count = 0;
    if (size >= 4) count = GameData_U32(chunk);
    if (size < 4 || (size - 4) / 4 < count) {
        if (gameData) GameData_ReportDamage("the sound data list of %u entries does not fit its chunk of %u bytes", count, size);
        count = size >= 4 ? (size - 4) / 4 : 0;
        if (gameData) return;
    }
    if (g_AudioGroups.Count() == 0) {
        for (int i = 0; i < g_AudioSounds.GetLength(); ++i) {
            if (g_AudioSounds[i] != nullptr) g_AudioSounds[i]->group = 0;
        }
    }
    for (int i = 0; i < g_AudioSounds.GetLength(); ++i) {
        SSoundAsset* asset = g_AudioSounds[i];
        if (asset == nullptr || asset->group != group || asset->audoIndex < 0) continue;
        asset->audoEntry = nullptr;
        if (static_cast<uint32_t>(asset->audoIndex) >= count) {
            if (gameData) {
                GameData_ReportDamage("sound %d names sound data entry %d of %u", i, asset->audoIndex, count);
                return;
            }
            continue;
        }
        const uint32_t offset = GameData_U32(chunk + 4 + 4 * static_cast<uint32_t>(asset->audoIndex));
        if (offset == 0) continue;
        const bool headerFits = offset <= baseLength && baseLength - offset >= 4;
        const uint32_t length = headerFits ? GameData_U32(base + offset) : 0;
        if (!headerFits || baseLength - offset - 4 < length || length > 0x7FFFFFFFu) {
            if (gameData) {
                GameData_ReportDamage("the sound data of sound %d lies outside the data", i);
                return;
            }
            continue;
        }
        asset->audoEntry = base + offset;
    }
}

void Audio_WAVs(const uint8_t* chunk, uint32_t size, uint8_t* block, int32_t group)
{
    DebugConsole.Output("Audio_WAVs()\n");
    const bool gameData = block != nullptr && block == GameData_Block();
    Audio_BindEntries(chunk, size, block, gameData ? GameData_Length() : 0, group, gameData);
}

void Audio_PrepareSounds()
{
    if (!Audio_InUse()) return;
    g_AudioGroups.AssignSounds();
    for (int i = 0; i < g_AudioSounds.GetLength(); ++i) {
        if (g_AudioSounds[i] != nullptr) g_AudioSounds[i]->LoadData(0);
    }
}

// ---- Names --------------------------------------------------------------------------------------------------

const char* Audio_GetName(int32_t id)
{
    if (!g_UseNewAudio) return "<undefined>";
    if (id >= AUDIO_INSTANCE_BASE) {
        const SSoundVoice* voice = Audio_FindVoice(id);
        id = voice != nullptr ? static_cast<int32_t>(voice->soundId) : -1;
    }
    if (id >= 0 && id < g_AudioSounds.GetLength()) return g_AudioSoundNames[id];
    return "<undefined>";
}

const char* Audio_DisplayName(int32_t id, const SSoundAsset* asset)
{
    const char* text = id >= 0 && id < g_AudioSoundNames.GetLength() ? g_AudioSoundNames[id] : nullptr;
    if (text == nullptr && asset != nullptr) text = asset->name;
    return text != nullptr ? text : "";
}

int32_t Audio_FindByName(const char* text)
{
    if (text == nullptr) return -1;
    for (int i = 0; i < g_AudioSoundNames.GetLength(); ++i) {
        const char* n = g_AudioSoundNames[i];
        if (n != nullptr && std::strcmp(n, text) == 0) return i;
    }
    return -1;
}

// ---- Streams ---------------------------------------------------------------------------------------------------

int32_t Audio_CreateStream(const char* fileName)
{
    char path[2048];
    path[0] = '\0';
    bool found = false;
    if (fileName != nullptr) {
        if (LoadSave_SaveFileExists(fileName))
            found = LoadSave_SavePath(path, sizeof path, fileName);
        else if (LoadSave_BundleFileExists(fileName))
            found = LoadSave_BundlePath(path, sizeof path, fileName);
    }
    if (!found) {
        DebugConsole.Output("audio_create_stream : could not file file '%s'\n", fileName != nullptr ? fileName : "");
        return -1;
    }
    int slot = 0;
    while (slot < g_AudioStreams.GetLength() && g_AudioStreams[slot] != nullptr) ++slot;
    if (slot == g_AudioStreams.GetLength()) g_AudioStreams.SetLength(slot + 1);
    auto* asset = new SSoundAsset();
    asset->alBuffer = 0;
    asset->channels = 1;
    asset->length = -1.0f;
    asset->streamedFromFile = 1;
    asset->compressed = 1;
    asset->name = String_Duplicate(path);
    asset->fullPath = String_Duplicate(path);
    g_AudioStreams[slot] = asset;
    const int32_t id = AUDIO_STREAM_BASE + slot;
    DebugConsole.Output("create stream %d\n", id);
    return id;
}

int32_t Audio_DestroyStream(int32_t id)
{
    if (id < AUDIO_STREAM_BASE || id >= AUDIO_INSTANCE_BASE) {
        DebugConsole.Output("audio_destroy_stream : Invalid stream id: %d\n", id);
        return -1;
    }
    const int slot = id - AUDIO_STREAM_BASE;
    if (slot >= g_AudioStreams.GetLength() || g_AudioStreams[slot] == nullptr) return -1;
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        SSoundVoice* v = g_AudioVoices[i];
        if (v->soundId == static_cast<uint32_t>(id)) Audio_StopVoice(v, true);
    }
    delete g_AudioStreams[slot];
    g_AudioStreams[slot] = nullptr;
    return 1;
}

void Audio_FreeAssetTables()
{
    g_AudioSounds.SetLength(0);
    g_AudioSoundNames.SetLength(0);
    g_AudioBufferSounds.SetLength(0);
    g_AudioPlayQueues.SetLength(0);
    g_AudioStreams.SetLength(0);
}
