// The sprite table: the sprites read from the "SPRT" chunk and those made at
// run time, by index, with a parallel table of names. Deleting leaves an
// empty slot; indexes are never reused.
#pragma once

#include <cstdint>

class CSprite;

// Deletes every sprite and frees its name (start of the full walk).
void Sprite_ClearTable();
// Reads the "SPRT" chunk (its data, size bytes, inside the game data block
// being walked): one sprite per record offset, an offset of 0 leaving an
// empty slot. False when the chunk or a record is damaged (reported through
// GameData_ReportDamage).
bool Sprite_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);
// Creates the sprites' textures and own items once the graphics device
// exists (nothing for the game data's sprites).
void Sprite_InitTextures();

bool Sprite_IsValid(int32_t index);
// The sprite, or null outside the table or for an empty slot.
CSprite* Sprite_ByIndex(int32_t index);
// The name, or "<undefined>" outside the table or for an empty slot.
const char* Sprite_NameOf(int32_t index);
// The first sprite whose name equals the text byte for byte, or -1.
int32_t Sprite_IndexOfName(const char* name);
// The number of slots (empty ones included).
int32_t Sprite_Count();

// Appends an empty sprite named "__newsprite<index>"; returns its index.
int32_t Sprite_CreateEmpty();
// False outside the table or for an empty slot; otherwise clears and deletes
// the sprite, frees its name and leaves the slot empty.
bool Sprite_Delete(int32_t index);

// Shut-down: frees the names, releases the run-time textures, then deletes
// every sprite and frees the table (Sprite_FreeAll).
void Sprite_Finalise();
void Sprite_FreeAll();
void Sprite_ModuleFinalise();

// ---- Run-time loading and copying -------------------------------------------------
// File names are looked up in the save area first and in the game's folder
// second; names starting with "http://" or "https://" are downloaded and
// loaded when the download completes.
// sprite_add: the new index, or -1 (missing or undecodable file).
int32_t Sprite_Add(const char* name, int32_t frames, bool precise, bool transparent, bool smooth, bool preload,
                   int32_t xOrigin, int32_t yOrigin);
// sprite_replace: false outside the table, for a missing file and while a
// download is pending.
bool Sprite_ReplaceFromFile(int32_t index, const char* name, int32_t frames, bool precise, bool transparent,
                            bool smooth, bool preload, int32_t xOrigin, int32_t yOrigin);
// The file's own alpha is kept (no background removal).
int32_t Sprite_AddAlpha(const char* name, int32_t frames, bool precise, bool preload, int32_t xOrigin,
                        int32_t yOrigin);
bool Sprite_ReplaceAlpha(int32_t index, const char* name, int32_t frames, bool precise, bool preload,
                         int32_t xOrigin, int32_t yOrigin);
// A copy with its own frame bitmaps; -1 for an invalid index.
int32_t Sprite_Duplicate(int32_t index);
// Makes the destination (created in an empty slot) a copy of the source;
// the caller has checked both.
bool Sprite_Assign(int32_t destination, int32_t source);
// Flags the bounding box of every instance of the running room (active or
// deactivated) that shows the sprite for recomputation.
void Sprite_InvalidateInstanceBoxes(int32_t index);

// What a download remembers for its completion.
struct SSpriteDownload {
    int32_t index;
    int32_t frames;
    int32_t xOrigin;
    int32_t yOrigin;
    uint8_t flags;   // SPRITE_DOWNLOAD_*
};
enum : uint8_t {
    SPRITE_DOWNLOAD_PRECISE = 1,
    SPRITE_DOWNLOAD_TRANSPARENT = 2,
    SPRITE_DOWNLOAD_SMOOTH = 4,
    SPRITE_DOWNLOAD_PRELOAD = 8,
};
// The completion of a download: builds the result map ("filename", "id",
// "http_status", "status") into *mapId and loads the data into the sprite
// when the status is 200, data arrived and the sprite still exists. Returns
// the asynchronous event subtype (60).
int32_t Sprite_HttpLoaded(const char* url, int32_t httpStatus, const uint8_t* data, uint32_t length,
                          const SSpriteDownload& record, int32_t* mapId);
// Starts the download of an address for a sprite; its completion calls
// Sprite_HttpLoaded in the asynchronous stage of a later frame.
void Sprite_StartDownload(const char* url, const SSpriteDownload& record);
