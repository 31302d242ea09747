// Sync groups: compressed sounds played in lock step for layered music.
// Each group's worker thread decodes every member and mixes their samples,
// each with its own gain, into one stream on an OpenAL source of the
// group's own; all members advance by the same sample count, so they stay
// aligned. A member below gain 0.01 is not decoded and seeks back to the
// common position when it is heard again. The main thread posts member
// plays and the start, stop, pause and resume flags under the group's lock
// "OggMutex"; the worker takes them at the start of each pass.
#pragma once

#include <cstdint>

#include "Files/Sound/Audio_Ogg.h"

struct SOggChannel;

struct COggSyncGroup : SOggWorker {
    // Shared under the lock.
    uint8_t stop = 0, start = 0, pause = 0, resume = 0;
    uint8_t playing = 0;
    uint32_t fails = 0;
    int64_t playedPosition = 0;   // samples of the buffers the source has played and given back
    // Set at creation.
    uint8_t finished = 0;
    uint8_t inUse = 0;
    uint8_t loop = 0;
    uint32_t capacity = 0;        // member slots
    int32_t members = 0;          // slots used (main thread)
    int32_t groupIndex = 0;
    SOggChannel* channels = nullptr;
    uint64_t* commandCopies = nullptr;
    uint32_t source = 0;
    uint32_t buffers[2] = {0, 0};
    uint8_t* mixBlock = nullptr;
    uint8_t* half[2] = {nullptr, nullptr};
    int32_t currentHalf = 0;
    // The worker's.
    int64_t queuedPosition = 0;   // samples counted into the source's queue
    int64_t mixedPosition = 0;    // sample position of the next piece to mix
    int32_t playMembers = 0;      // the members the last start opened
    int32_t format = 0;           // of the mix: the first member's channels, 16-bit
    int32_t rate = 0;
    int64_t samplesPerBuffer = 0;

    COggSyncGroup() = default;
    ~COggSyncGroup() { Destroy(); }
    COggSyncGroup(const COggSyncGroup&) = delete;
    COggSyncGroup& operator=(const COggSyncGroup&) = delete;

    // Makes the slots, the source and buffers and starts the worker; false
    // (and everything freed) when the worker does not start.
    bool Start(int32_t index, int32_t slots);
    // Ends the worker and frees everything.
    void Destroy();
    void RunPasses();

private:
    void StartPlaying();
    void StopPlaying();
    void Refill(int32_t sourceState);
    // Decodes a piece of the member and adds it, ramped to its gain, into the half.
    bool MixPiece(SOggChannel& member, uint8_t* into);
    // The steady-state mix of one member into the half.
    void MixMember(SOggChannel& member, uint8_t* into);
    void CloseMember(SOggChannel& member);
};

// ---- Built-in operations ---------------------------------------------------------------------
int32_t Audio_CreateSyncGroup(bool loop);
void Audio_DestroySyncGroup(int32_t group);
// The member slot, or -1.
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId);
void Audio_StartSyncGroup(int32_t group);
void Audio_StopSyncGroup(int32_t group);
void Audio_PauseSyncGroup(int32_t group);
void Audio_ResumeSyncGroup(int32_t group);
bool Audio_IsSyncGroupPlaying(int32_t group);
// Seconds played, or -1 for a missing group.
float Audio_GetSyncGroupTrackPos(int32_t group);
