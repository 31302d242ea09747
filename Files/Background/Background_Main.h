// Background resources: what loading and the graphics start call.
#pragma once

#include <cstdint>

// Empties the background tables (start of the full walk).
void Background_ClearTables();
// Reads the "BGND" chunk.
bool Background_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);
// Creates the backgrounds' textures once the graphics device exists.
void Background_InitTextures();
// The first background whose name equals the text byte for byte, or -1.
int32_t Background_IndexOfName(const char* name);
// Shut-down: frees every name, texture and background and the table.
void Background_FreeAll();
