// The font table: the fonts read from the "FONT" chunk and those added at run
// time (from font files or sprites), by index, with a parallel table of
// names. Deleting leaves an empty entry; indexes never move.
#pragma once

#include <cstdint>

class CFontZQ;

// Starts the font rasteriser and empties the font table (start of the full
// walk).
void Font_Init();
// Reads the "FONT" chunk (its data, size bytes, inside the game data block
// being walked). False when the chunk or a record is damaged (reported
// through GameData_ReportDamage).
bool Font_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);
// Creates the fonts' textures once the graphics device exists.
void Font_InitTextures();
// Releases every font's run-time texture.
void Font_FreeTextures();
// Shut-down: releases every font's run-time texture, then empties the table.
void Font_Finalise();

bool Font_IsValid(int32_t index);
// The name, "<undefined>" when the index names no font.
const char* Font_NameOf(int32_t index);
// The first font whose name equals the text byte for byte, or -1.
int32_t Font_IndexOfName(const char* name);
// The font, or null outside the table or for an empty entry.
CFontZQ* Font_ByIndex(int32_t index);
// The number of entries (empty ones included).
int32_t Font_Count();

// Appending fonts; each returns the new index (named "__newfont<index>").
int32_t Font_AddFromFile(const char* fileName, int32_t size, bool bold, bool italic, int32_t first, int32_t last);
int32_t Font_AddFromSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation);
int32_t Font_AddFromSpriteExt(int32_t sprite, const char* characters, bool proportional, int32_t separation);
// Replacing an entry's font (its name stays); false outside the table.
bool Font_Replace(int32_t index, const char* fileName, int32_t size, bool bold, bool italic, int32_t first,
                  int32_t last);
bool Font_ReplaceSprite(int32_t index, int32_t sprite, int32_t first, bool proportional, int32_t separation);
bool Font_ReplaceSpriteExt(int32_t index, int32_t sprite, const char* characters, bool proportional,
                           int32_t separation);
// False when the index names no font; else deletes the font and its name.
bool Font_Delete(int32_t index);
