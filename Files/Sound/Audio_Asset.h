// Sound assets of the audio system: the sounds of the game data ("SOND"
// records bound to their "AUDO" sound files), the streams made by
// audio_create_stream, and the records buffer sounds and play queues share.
// Preparing a sound turns its sound file into something playable: an OpenAL
// buffer for WAV data and for Ogg data decoded whole, the compressed bytes
// for Ogg data decoded while playing, nothing for Ogg files streamed from disk.
#pragma once

#include <cstdint>

#include "Files/Platform/cARRAY_CLASS.h"

struct SSoundVoice;

// The "SOND" record of the audio system, 36 bytes.
constexpr uint32_t SOUND_RECORD_SIZE = 36;

// Sound kinds of the "SOND" record.
constexpr uint32_t SOUND_KIND_STREAMED = 100;      // Ogg file beside the game, streamed
constexpr uint32_t SOUND_KIND_WAV = 101;           // WAV in "AUDO", one OpenAL buffer
constexpr uint32_t SOUND_KIND_COMPRESSED = 102;    // Ogg in "AUDO", decoded while playing
constexpr uint32_t SOUND_KIND_DECOMPRESS = 103;    // Ogg in "AUDO", decoded whole when prepared

struct SSoundAsset {
    char* name = nullptr;              // the record's file name (streams: the full path)
    float gain = 1.0f;
    float pitch = 1.0f;
    const uint8_t* audoEntry = nullptr;   // {u32 length, bytes}, checked to lie in its block
    uint32_t bufferId = 0;             // buffer sounds: the runner buffer used
    int32_t audoIndex = 0;
    int32_t alBuffer = -1;             // OpenAL buffer name; -1 none yet, 0 after reading a record
    float gainFadeStep = 0.0f;
    int32_t gainFadeFrames = 0;
    uint8_t streamedFromFile = 0;
    uint8_t compressed = 0;
    uint8_t decompressOnLoad = 0;
    const uint8_t* oggData = nullptr;  // compressed bytes inside the entry's block (not owned)
    int32_t oggDataSize = 0;
    char* fullPath = nullptr;          // resolved path of a streamed file, null until known
    float length = -1.0f;              // seconds; -1 not yet known
    int32_t sampleRate = 0;
    int32_t channels = 1;
    int64_t sampleCount = 0;
    float startPosition = 0.0f;        // seconds at which the next start begins
    int32_t group = 0;
    uint32_t queueSampleType = 0;      // play queues only
    uint32_t queueChannelKind = 0;
    SSoundVoice* queueVoice = nullptr;
    uint8_t isPlayQueue = 0;

    SSoundAsset() = default;
    ~SSoundAsset() { Free(); }
    SSoundAsset(const SSoundAsset&) = delete;
    SSoundAsset& operator=(const SSoundAsset&) = delete;

    // Fills the asset from a "SOND" record (SOUND_RECORD_SIZE bytes, already
    // checked to lie inside the game data). False when the record's texts
    // do not lie inside the data (reported as damage).
    bool ReadRecord(const uint8_t* record);
    // Prepares the sound's data when it belongs to `group` (see the file comment).
    void LoadData(int32_t group);
    // Frees the texts and the OpenAL buffer; clears the queue voice.
    void Free();
};

// Streamed from its file or compressed: played by the stream channels.
inline bool Sound_HasStreamFlag(const SSoundAsset* asset)
{
    return asset->streamedFromFile != 0 || asset->compressed != 0;
}

// ---- Tables -----------------------------------------------------------------------------------
extern cARRAY_CLASS<SSoundAsset> g_AudioSounds;        // index = sound id
extern cARRAY_MEMORY<char> g_AudioSoundNames;          // parallel to g_AudioSounds
extern cARRAY_CLASS<SSoundAsset> g_AudioBufferSounds;  // id 100000 + index
extern cARRAY_CLASS<SSoundAsset> g_AudioPlayQueues;    // id 200000 + index
extern cARRAY_CLASS<SSoundAsset> g_AudioStreams;       // id 300000 + index; a free slot is null

// ---- Reading and preparing ---------------------------------------------------------------------
// "SOND": one asset per record. Offsets are checked against the game data.
void Audio_Load(const uint8_t* chunk, uint32_t size, uint8_t* block);
// "AUDO" of the game data (group 0) or of an audio group file: binds every
// data sound of the group to its entry. `block` is the game data block (the
// walk) or the group file; entries are checked against it.
void Audio_WAVs(const uint8_t* chunk, uint32_t size, uint8_t* block, int32_t group);
void Audio_BindEntries(const uint8_t* chunk, uint32_t size, const uint8_t* base, uint32_t baseLength,
                       int32_t group, bool gameData);
// Start-up: hands the sounds to the audio groups and prepares group 0.
void Audio_PrepareSounds();
// An OpenAL buffer holding the whole decoded Ogg data of the asset, or 0.
int32_t DecompressOgg(SSoundAsset* asset);

// ---- Names --------------------------------------------------------------------------------------
// The name of a data sound (an instance id names its voice's sound);
// "<undefined>" without the audio system or for other ids; null for an empty entry.
const char* Audio_GetName(int32_t id);
// The name used in messages about a sound: its table name, else the asset's.
const char* Audio_DisplayName(int32_t id, const SSoundAsset* asset);

// ---- Streams ---------------------------------------------------------------------------------------
int32_t Audio_CreateStream(const char* fileName);
int32_t Audio_DestroyStream(int32_t id);

// Empties every asset table (shut-down).
void Audio_FreeAssetTables();
