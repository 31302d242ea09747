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
