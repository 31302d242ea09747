// The parts of the Ogg player that its stream threads and the sync groups
// share: the in-memory data source of a decoder, the decoding channel, and
// the worker record that owns channels (its lock "OggMutex" and the error
// text it gathers for the main thread).
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

#include <tremor/ivorbisfile.h>

#include "Files/Sound/Audio_Ogg.h"

struct SSoundAsset;

// ---- In-memory decoding -----------------------------------------------------------------------
// The data source of the decoder for a compressed sound: the sound's Ogg
// bytes and a read position.
struct SOggMemorySource {
    const SSoundAsset* sound = nullptr;
    uint32_t readPosition = 0;
};

// One decoding channel: a stream channel bound to a voice's source, or a
// member slot of a sync group (no source of its own).
struct SOggChannel {
    // The worker's, while the channel plays.
    OggVorbis_File decoder;
    vorbis_info* info = nullptr;
    uint8_t* pcm = nullptr;
    uint8_t* half[2] = {nullptr, nullptr};
    int32_t currentHalf = 0;
    uint32_t buffers[2] = {0, 0};
    uint32_t source = 0;
    int32_t voiceIndex = -1;
    SOggMemorySource memory;    // memory.sound is the channel's sound
    int32_t state = OGG_STATE_IDLE;
    uint8_t buffersMade = 0;
    // Posted by the main thread (under the lock).
    uint8_t active = 0;
    uint8_t command = 0;
    SSoundAsset* postedSound = nullptr;
    int32_t buffersConsumed = 0;
    int32_t startMilliseconds = 0;
    float postedPosition = 0.0f;
    float mixGain = 1.0f;          // sync members: the gain the last piece ended at
    float postedGain = 1.0f;       // sync members: the sound's gain, posted by the main thread
    float gain = 1.0f;             // sync members: the worker's copy of it
    int64_t syncLength = std::numeric_limits<int64_t>::max();
    // Taken with a play command under the lock, so that the worker never
    // reads the sound's own fields while the main thread may change them.
    uint8_t playFromFile = 0;
    char playPath[2048];

    SOggWorker* owner = nullptr;

    SOggChannel()
    {
        std::memset(&decoder, 0, sizeof decoder);
        playPath[0] = '\0';
    }
    ~SOggChannel();
    SOggChannel(const SOggChannel&) = delete;
    SOggChannel& operator=(const SOggChannel&) = delete;

    void Init(uint32_t sourceName);
    // Worker side, under the lock: takes the posted command (into the copy),
    // sound, position and gain, and clears the command.
    void TakePosted(uint8_t* commandCopy);
    void Start(bool loop, int32_t startMs);
    // Decodes up to one stream buffer into the current half, which is then
    // toggled; the bytes decoded (0 at the end or on an error). *out is the
    // half written.
    int32_t DecodeHalf(bool loop, uint8_t** out);
    int32_t FillBuffer(uint32_t buffer, bool loop);
    void Refill(bool loop);
    void Seek(int32_t ms);
    void Stop();
    // Closes the decoder (the source is not touched).
    void Close();
    bool OpenFile(const char* path);
    bool OpenMemory();
    void ClearActive();
    void AddConsumed(int32_t n, bool reset);
    void QueueAndPlay(int32_t second);
    void UnqueueAll();
};

// Takes every buffer off the source's queue.
void Ogg_UnqueueAll(uint32_t source);
