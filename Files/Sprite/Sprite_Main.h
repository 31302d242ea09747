// Sprite resources: what loading and the graphics start call.
#pragma once

#include <cstdint>

// Deletes every sprite and frees its name (start of the full walk).
void Sprite_ClearTable();
// Reads the "SPRT" chunk.
bool Sprite_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);
// Creates the sprites' textures once the graphics device exists.
void Sprite_InitTextures();
// The first sprite whose name equals the text byte for byte, or -1.
int32_t Sprite_IndexOfName(const char* name);
