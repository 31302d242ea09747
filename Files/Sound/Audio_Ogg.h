// The Ogg player: sounds streamed from a file or compressed in memory play
// on stream channels, one per voice, each decoding into two OpenAL buffers
// of 64 KB queued on the voice's source. Four worker threads serve the
// channels (channel c lives on thread c mod 4, slot c / 4) every 16 ms. The
// main thread only posts commands (play, loop, stop, set position) into the
// channels under the thread's lock "OggMutex", and once per frame releases
// the voices whose channels fell idle.
#pragma once

#include <cstdint>

#include "Files/Platform/cARRAY_CLASS.h"

struct SSoundAsset;
struct SSoundVoice;
struct COggStreamThread;
struct COggSyncGroup;
struct SThread;
class CNamedMutex;

constexpr int32_t OGG_THREAD_COUNT = 4;
constexpr int32_t OGG_BUFFER_BYTES = 65536;
constexpr int32_t OGG_PASS_MILLISECONDS = 16;

// Channel commands (the posted command byte).
constexpr uint8_t OGG_COMMAND_PLAY = 1;
constexpr uint8_t OGG_COMMAND_LOOP = 2;
constexpr uint8_t OGG_COMMAND_STOP = 8;
constexpr uint8_t OGG_COMMAND_SEEK = 16;

// Channel states.
constexpr int32_t OGG_STATE_IDLE = 0;
constexpr int32_t OGG_STATE_ONCE = 1;
constexpr int32_t OGG_STATE_LOOP = 2;
constexpr int32_t OGG_STATE_DRAINING = 3;

// A worker thread that owns decoding channels: its lock "OggMutex" and the
// error text it gathers for the main thread.
struct SOggWorker {
    char errorText[2048];
    uint8_t hasText = 0;
    uint8_t quit = 0;
    uint8_t running = 0;
    CNamedMutex* lock = nullptr;
    SThread* thread = nullptr;

    SOggWorker() { errorText[0] = '\0'; }
    // Appends to the gathered text (worker side) while it fits.
    void Gather(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Makes the lock and starts run(thread) with this worker as the thread's
    // data; false (logged) when the thread does not start.
    bool StartWorker(int32_t (*run)(SThread*));
    // Sets quit under the lock and waits for a running worker to end.
    void EndWorker();
    // Frees the thread record and the lock.
    void FreeWorker();
};

class COggAudio {
public:
    COggAudio() = default;
    ~COggAudio();
    COggAudio(const COggAudio&) = delete;
    COggAudio& operator=(const COggAudio&) = delete;

    // Thread records for `threadCount` threads and channels for the sources
    // (rounded up to a multiple of the thread count); nothing starts yet.
    void Setup(int32_t threadCount, int32_t sourceCount);
    // Posts a play of the sound on the channel; the slot used, or -1 (a
    // streamed file whose path is unknown, a thread that would not start).
    int32_t PlaySound(int32_t channel, SSoundAsset* sound, bool loop, float startPosition, int32_t syncGroup);
    void StopChannel(int32_t channel);
    void SeekChannel(int32_t channel, float seconds);
    // Pause and resume act on the channel's source at once.
    void PauseChannel(int32_t channel);
    void ResumeChannel(int32_t channel);
    // Once per frame: logs what the threads gathered and releases the voices
    // whose channels are no longer active.
    void Update(cARRAY_STRUCTURE<SSoundVoice>& voices);
    // Ends every thread and frees the channels.
    void StopAll();

    // Fills in rate, channels, sample count and length of a sound played by
    // the Ogg player (resolving a streamed file's path first).
    static void GetSoundInfo(SSoundAsset* asset);
    static void ReadSoundInfo(SSoundAsset* asset);

    int32_t ThreadCount() const { return threadCount; }
    int32_t ChannelCount() const { return channelCount; }
    // The channel's active flag (read under its thread's lock); false for a
    // channel that does not exist.
    bool ChannelActive(int32_t channel);
    // The buffers the channel's source has played since its last start or
    // seek, and the position it started from (seconds); false for a channel
    // that does not exist.
    bool ChannelPosition(int32_t channel, int32_t* buffersConsumed, float* startPosition);
    bool ThreadRunning(int32_t thread) const;

    // ---- Sync groups (Audio_Sync.cpp) ----
    // A new group (the first empty slot of the list, else a new one); its id.
    int32_t CreateSyncGroup(bool loop);
    void DestroySyncGroup(int32_t group);
    // The group of an id, or null.
    COggSyncGroup* SyncGroup(int32_t group) const;
    void DestroySyncGroups();

    int32_t debugSyncGroup = -1;

private:
    // Posts a play of the sound into the group's next member slot; the slot, or -1.
    int32_t PlayInSyncGroup(int32_t group, SSoundAsset* sound);
    // Hands every member the current gain of its sound (once per frame).
    void PostSyncGains();

    COggStreamThread* ThreadOf(int32_t channel);
    bool EnsureStarted(COggStreamThread* thread);

    COggStreamThread* threads = nullptr;
    int32_t threadCount = 0;
    int32_t channelCount = 0;
    COggSyncGroup** syncGroups = nullptr;   // a destroyed group leaves a null slot
    int32_t syncGroupCount = 0;
};

extern COggAudio g_OggAudio;
