// The JPEG and GIF decoders: an image file held in memory becomes a new
// block of 32-bit pixels 0xAARRGGBB (bytes blue, green, red, alpha), rows
// from the top, which the caller frees with MemoryManager_Free. Null when the
// data cannot be decoded. The flags are not used.
#pragma once

#include <cstddef>
#include <cstdint>

uint32_t* JPEG_DecodeFromMemory(const void* data, size_t size, int32_t* width, int32_t* height, bool flag);
uint32_t* GIF_DecodeFromMemory(const void* data, size_t size, int32_t* width, int32_t* height, bool flag);
