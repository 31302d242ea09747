// The PNG decoder: an image file held in memory becomes 32-bit pixels
// 0xAARRGGBB (bytes blue, green, red, alpha), rows from the top.
#pragma once

#include <cstddef>
#include <cstdint>

// Decodes the data; null with both sizes -1 on failure. The pixels stay
// owned by the decoder until PNG_FreeDecoded: while an image is held a
// further call returns that same image and sizes without decoding. The flag
// has no effect.
uint32_t* PNG_DecodeFromMemory(const void* data, size_t size, int32_t* width, int32_t* height, bool flag);
// Releases the decoded image; nothing when none is held.
void PNG_FreeDecoded();
