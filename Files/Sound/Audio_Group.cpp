// Audio groups: the "AGRP" table, loading group files on a worker thread,
// unloading, progress and the per-frame update that finishes both.
//
// The loader thread only prepares the group's sounds; the file is read and
// checked on the main thread. The main thread plays no sound of a group
// before the group is "Loaded", which the update sets only after the thread
// has ended, so the sounds' fields are never shared while it runs. The
// progress counters are the one shared state and are read and written under
// the loader thread's lock.
#include "Files/Sound/Audio_Group.h"

#include <cstdio>
#include <cstring>

#include "Files/Base/Thread.h"
#include "Files/Code/Code_Error.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sound/Audio_AL.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Base/Value.h"
#include "Platform/MemoryManager.h"

AudioGroupTable g_AudioGroups;

namespace {

int32_t AudioGroup_LoaderThread(SThread* thread)
{
    auto* group = static_cast<SAudioGroup*>(thread->data);
    for (int32_t i = 0; i < group->soundListLength; ++i) {
        SSoundAsset* sound = group->sounds[i];
        if (sound != nullptr) sound->LoadData(group->index);
        thread->lock->Lock();
        ++group->prepared;
        group->progress = group->soundCount > 0 ? group->prepared * 100 / group->soundCount : 100;
        thread->lock->Unlock();
    }
    return 0;
}

// The group's sounds forget their data inside its file before the file goes.
void AudioGroup_ForgetFileData(SAudioGroup* group)
{
    if (group->fileData == nullptr) return;
    const uint8_t* begin = group->fileData;
    const uint8_t* end = begin + group->fileLength;
    for (int32_t i = 0; i < group->soundListLength; ++i) {
        SSoundAsset* sound = group->sounds[i];
        if (sound == nullptr) continue;
        if (sound->audoEntry >= begin && sound->audoEntry < end) sound->audoEntry = nullptr;
        if (sound->oggData >= begin && sound->oggData < end) {
            sound->oggData = nullptr;
            sound->oggDataSize = 0;
        }
    }
    MemoryManager_Free(group->fileData);
    group->fileData = nullptr;
    group->fileLength = 0;
}

} // namespace

const char* AudioGroup_StateName(int32_t state)
{
    switch (state) {
    case AUDIO_GROUP_UNLOADED: return "Unloaded";
    case AUDIO_GROUP_LOADING: return "Loading...";
    case AUDIO_GROUP_LOADED: return "Loaded";
    case AUDIO_GROUP_UNLOADING: return "Unloading...";
    default: return "<unknown>";
    }
}

SAudioGroup::~SAudioGroup()
{
    delete loader;   // joins a loader still started
    AudioGroup_ForgetFileData(this);
    MemoryManager_Free(sounds);
    MemoryManager_Free(name);
}

void SAudioGroup::SetState(int32_t newState)
{
    if (newState == state) return;
    state = newState;
    DebugConsole.Output("Audio group %d -> %s\n", index, AudioGroup_StateName(state));
}

// ---- Reading --------------------------------------------------------------------------------------------

void AudioGroup_Load(const uint8_t* chunk, uint32_t size)
{
    DebugConsole.Output("AudioGroup_Load()\n");
    uint32_t count = 0;
    if (!GameData_ResourceList(chunk, size, &count)) return;
    g_AudioGroups.Destroy();
    if (count == 0) return;
    g_AudioGroups.Create(static_cast<int32_t>(count));
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = GameData_ResourceOffset(chunk, i);
        if (offset == 0) continue;
        uint32_t nameOffset = 0;
        if (!GameData_ReadU32(offset, &nameOffset)) {
            GameData_ReportDamage("audio group %u lies outside the data", i);
            return;
        }
        const char* text = GameData_String(nameOffset);
        if (GameData_IsDamaged()) return;
        g_AudioGroups.Group(static_cast<int32_t>(i))->name = String_Duplicate(text);
    }
}

void AudioGroupTable::Create(int32_t n)
{
    Destroy();
    count = n;
    groups = static_cast<SAudioGroup**>(MEM_ALLOC_CLEAR(static_cast<size_t>(n) * sizeof(SAudioGroup*)));
    for (int32_t i = 0; i < n; ++i) {
        groups[i] = new SAudioGroup();
        groups[i]->index = i;
    }
}

void AudioGroupTable::Destroy()
{
    for (int32_t i = 0; i < count; ++i) delete groups[i];
    MemoryManager_Free(groups);
    groups = nullptr;
    count = 0;
}

void AudioGroupTable::AssignSounds()
{
    if (count == 0) return;
    for (int32_t g = 0; g < count; ++g) {
        MemoryManager_Free(groups[g]->sounds);
        groups[g]->sounds = nullptr;
        groups[g]->soundCount = 0;
        groups[g]->soundListLength = 0;
    }
    for (int i = 0; i < g_AudioSounds.GetLength(); ++i) {
        const SSoundAsset* sound = g_AudioSounds[i];
        if (sound != nullptr && sound->group >= 0 && sound->group < count) ++groups[sound->group]->soundCount;
    }
    for (int32_t g = 0; g < count; ++g) {
        const int32_t n = groups[g]->soundCount;
        if (n > 0) groups[g]->sounds = static_cast<SSoundAsset**>(MEM_ALLOC_CLEAR(static_cast<size_t>(n) * sizeof(SSoundAsset*)));
    }
    for (int i = 0; i < g_AudioSounds.GetLength(); ++i) {
        SSoundAsset* sound = g_AudioSounds[i];
        if (sound == nullptr || sound->group < 0 || sound->group >= count) continue;
        SAudioGroup* group = groups[sound->group];
        group->sounds[group->soundListLength++] = sound;
    }
}

// ---- Loading and unloading --------------------------------------------------------------------------------

bool AudioGroupTable::LoadFile(int32_t index)
{
    if (index <= 0 || index >= count) return false;
    SAudioGroup* group = groups[index];
    if (group->soundCount == 0 || group->state != AUDIO_GROUP_UNLOADED) return false;
    char fileName[128];
    std::snprintf(fileName, sizeof fileName, "audiogroup%d.dat", index);
    uint32_t length = 0;
    uint8_t* data = LoadSave_ReadBundleFile(fileName, &length);
    if (data == nullptr) {
        DebugConsole.Output("Failed to load %s\n", fileName);
        return false;
    }
    if (length < 16 || std::memcmp(data + 8, "AUDO", 4) != 0 || GameData_U32(data + 12) == 0) {
        DebugConsole.Output("Format error loading %s\n", fileName);
        MemoryManager_Free(data);
        return false;
    }
    group->fileData = data;
    group->fileLength = length;
    group->SetState(AUDIO_GROUP_LOADING);
    if (group->loader == nullptr) {
        group->loader = new SThread();
    } else {
        group->loader->Join();
    }
    group->prepared = 0;
    group->progress = 0;
    const uint32_t chunkSize = GameData_U32(data + 12);
    DebugConsole.Output("Audio_WAVs()\n");
    Audio_BindEntries(data + 16, chunkSize < length - 16 ? chunkSize : length - 16, data, length, index, false);
    group->loader->Start(AudioGroup_LoaderThread, group);
    return true;
}

bool AudioGroupTable::Unload(int32_t index)
{
    if (index <= 0 || index >= count || groups[index]->state != AUDIO_GROUP_LOADED) return false;
    groups[index]->SetState(AUDIO_GROUP_UNLOADING);
    Audio_StopGroup(index);
    return true;
}

bool AudioGroupTable::IsLoaded(int32_t index) const
{
    if (index == 0) return true;
    return index > 0 && index < count && groups[index]->state == AUDIO_GROUP_LOADED;
}

int32_t AudioGroupTable::Progress(int32_t index) const
{
    if (index == 0) return 100;
    if (index < 0 || index >= count) return 0;
    const SAudioGroup* group = groups[index];
    if (group->state == AUDIO_GROUP_LOADED) return 100;
    if (group->state != AUDIO_GROUP_LOADING || group->loader == nullptr) return 0;
    group->loader->lock->Lock();
    const int32_t progress = group->progress;
    group->loader->lock->Unlock();
    return progress;
}

const char* AudioGroupTable::Name(int32_t index) const
{
    if (index < 0 || index >= count) return "<undefined>";
    return groups[index]->name != nullptr ? groups[index]->name : "";
}

void AudioGroupTable::Update()
{
    for (int32_t i = 1; i < count; ++i) {
        SAudioGroup* group = groups[i];
        if (group->state == AUDIO_GROUP_UNLOADING) {
            if (!AudioGroup_IsIdle(i)) continue;
            for (int32_t s = 0; s < group->soundListLength; ++s) {
                SSoundAsset* sound = group->sounds[s];
                if (sound == nullptr || sound->alBuffer <= 0) continue;
                const uint32_t buffer = static_cast<uint32_t>(sound->alBuffer);
                if (AudioAL()->IsBuffer(buffer)) AudioAL()->DeleteBuffers(1, &buffer);
                sound->alBuffer = -1;
            }
            AudioGroup_ForgetFileData(group);
            group->SetState(AUDIO_GROUP_UNLOADED);
        } else if (group->state == AUDIO_GROUP_LOADING) {
            if (group->loader == nullptr || group->loader->running.load(std::memory_order_acquire)) continue;
            group->loader->Join();
            group->SetState(AUDIO_GROUP_LOADED);
            const int32_t map = DsMap_CreateFrom(2, "type", 0.0, "audiogroup_load", "group_id", static_cast<double>(i),
                                                 static_cast<const char*>(nullptr));
            Async_PostEvent(map, AUDIO_GROUP_LOADED_EVENT);
        }
    }
}

bool AudioGroup_IsIdle(int32_t group)
{
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        const SSoundVoice* v = g_AudioVoices[i];
        if (!v->active) continue;
        const SSoundAsset* sound = Audio_GetSound(static_cast<int32_t>(v->soundId));
        if (sound != nullptr && sound->group == group) return false;
    }
    return true;
}
