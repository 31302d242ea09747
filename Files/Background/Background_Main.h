// The background table: the backgrounds of the "BGND" chunk and those made
// at run time, by index, with a parallel table of names. Deleting leaves an
// empty slot; indexes are never reused.
#pragma once

#include <cstdint>

class CBackgroundImage;

// Empties the background tables (start of the full walk).
void Background_ClearTables();
// Reads the "BGND" chunk; false when it is damaged (reported through
// GameData_ReportDamage).
bool Background_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);
// Creates the run-time backgrounds' textures once the graphics device exists.
void Background_InitTextures();

bool Background_IsValid(int32_t index);
CBackgroundImage* Background_ByIndex(int32_t index);
// The name, or "<undefined>" for an invalid index or an empty slot.
const char* Background_NameOf(int32_t index);
// The first background whose name equals the text byte for byte, or -1.
int32_t Background_IndexOfName(const char* name);
int32_t Background_Count();
// The width and height of background `index`; false when the index names no
// background.
bool Background_GetSize(int32_t index, int32_t* width, int32_t* height);

// background_add: files are looked up in the save area, then in the game's
// folder (-1 when missing); addresses are downloaded. An undecodable file
// still gives an (empty) background.
int32_t Background_Add(const char* name, bool removeBackground, bool smooth, bool preload);
bool Background_ReplaceFromFile(int32_t index, const char* name, bool removeBackground, bool smooth, bool preload);
int32_t Background_AddAlpha(const char* name, bool preload);
bool Background_ReplaceAlpha(int32_t index, const char* name, bool preload);
bool Background_Delete(int32_t index);
int32_t Background_Duplicate(int32_t index);
bool Background_Assign(int32_t destination, int32_t source);
// Appends an empty background named "__newbackground<index>".
int32_t Background_CreateEmpty();

// What a download remembers: the index and the flags (bit 0 remove
// background, bit 1 smooth, bit 2 preload).
struct SBackgroundDownload {
    int32_t index;
    uint8_t flags;
};
void Background_StartDownload(const char* url, const SBackgroundDownload& record);
// The completion of a download: the result map into *mapId; loads the data
// when the status is 200, data arrived and the slot is not empty. Returns
// the asynchronous event subtype (60).
int32_t Background_HttpLoaded(const char* url, int32_t httpStatus, const uint8_t* data, uint32_t length,
                              const SBackgroundDownload& record, int32_t* mapId);

// Shut-down: frees every name, texture and background and the table.
void Background_FreeAll();
