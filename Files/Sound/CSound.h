// Sound resources of the legacy sound system and the legacy sound list: read
// from the game data or added from files, prepared into slots of the legacy
// back end. A sound's index in the list is its sound id in scripts.
#pragma once

#include <cstdint>

#include "Files/Platform/cARRAY_CLASS.h"

class CByteStream;

// The legacy "SOND" record, 36 bytes.
constexpr uint32_t LEGACY_SOUND_RECORD_SIZE = 36;

class CSound {
public:
    int32_t kind = -1;
    char* extension = nullptr;       // with its dot
    char* fileName = nullptr;
    CByteStream* stream = nullptr;   // the file's bytes for a sound added from a file
    uint8_t preload = 1;
    int32_t effects = 0;
    double volume = 1.0;
    double pan = 0.0;
    int32_t handle = -1;             // slot of the legacy back end
    const uint8_t* data = nullptr;   // "AUDO" entry {u32 size, bytes}, checked to lie in the data
    int32_t dataIndex = -1;

    CSound();
    ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    void Destroy();
    // Fills the fields from a legacy record (already checked to lie inside
    // the game data); false when its texts do not (reported as damage).
    bool ReadFromChunk(const uint8_t* record);
    bool LoadFromFile(const char* name, int32_t kind, bool preload);
    int32_t Prepare();
    int32_t Handle();
    void Discard() { handle = -1; }
    void PrepareIfPreload();
};

extern cARRAY_CLASS<CSound> g_LegacySounds;
extern cARRAY_MEMORY<char> g_LegacySoundNames;
extern int32_t g_LegacySoundCount;

bool Sound_Exists(int32_t id);
CSound* Sound_Data(int32_t id);
// A new copy of the name, or of "<undefined>".
char* Sound_NameOf(int32_t id);
int32_t Sound_AddFromFile(const char* fileName, int32_t kind, bool preload);
bool Sound_Replace(int32_t id, const char* fileName, int32_t kind, bool preload);
bool Sound_Delete(int32_t id);
void Sound_FreeAll();
