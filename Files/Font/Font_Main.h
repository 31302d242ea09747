// Fonts: what loading and the graphics start call.
#pragma once

#include <cstdint>

// Starts the font rasteriser and empties the font table (start of the full
// walk).
void Font_Init();
// Reads the "FONT" chunk.
bool Font_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);
// Creates the fonts' textures once the graphics device exists.
void Font_InitTextures();
// The first font whose name equals the text byte for byte, or -1.
int32_t Font_IndexOfName(const char* name);
// Shut-down: releases every font's run-time texture, then empties the table.
void Font_Finalise();
