// Audio groups: the sounds of group n keep their data in the file
// "audiogroup<n>.dat" beside the game, which scripts load (on a worker
// thread, ending with an asynchronous event 72) and unload at run time.
// Group 0 is the game data itself and is always loaded.
#pragma once

#include <cstdint>

struct SSoundAsset;
struct SThread;

constexpr int32_t AUDIO_GROUP_UNLOADED = 0;
constexpr int32_t AUDIO_GROUP_LOADING = 1;
constexpr int32_t AUDIO_GROUP_LOADED = 2;
constexpr int32_t AUDIO_GROUP_UNLOADING = 3;
constexpr int32_t AUDIO_GROUP_LOADED_EVENT = 72;

struct SAudioGroup {
    int32_t state = AUDIO_GROUP_UNLOADED;
    int32_t index = 0;
    int32_t soundCount = 0;
    int32_t soundListLength = 0;
    int32_t prepared = 0;          // under the loader thread's lock
    int32_t progress = 0;          // percent, under the loader thread's lock
    uint8_t* fileData = nullptr;   // the whole group file while loaded
    uint32_t fileLength = 0;
    char* name = nullptr;
    SThread* loader = nullptr;     // made on the first load and reused
    SSoundAsset** sounds = nullptr;

    ~SAudioGroup();
    // Logs "Audio group %d -> %s\n" when the state changes.
    void SetState(int32_t newState);
};

class AudioGroupTable {
public:
    ~AudioGroupTable() { Destroy(); }

    // Lists every group's sounds from the data-sound table.
    void AssignSounds();
    bool LoadFile(int32_t group);
    bool Unload(int32_t group);
    bool IsLoaded(int32_t group) const;
    int32_t Progress(int32_t group) const;
    // The group's name ("" when it has none), "<undefined>" outside the table.
    const char* Name(int32_t group) const;
    void Update();
    void Destroy();

    int32_t Count() const { return count; }
    SAudioGroup* Group(int32_t i) const { return i >= 0 && i < count ? groups[i] : nullptr; }
    void Create(int32_t n);

private:
    int32_t count = 0;
    SAudioGroup** groups = nullptr;
};

extern AudioGroupTable g_AudioGroups;

// "AGRP" (audio system only).
void AudioGroup_Load(const uint8_t* chunk, uint32_t size);
bool AudioGroup_IsIdle(int32_t group);
// The names of the group states as the log shows them.
const char* AudioGroup_StateName(int32_t state);
