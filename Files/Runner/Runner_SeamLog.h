// A record of the calls that reached the stand-ins of subsystems not built
// yet (chunk readers, prepare steps, resets, textures). Each stand-in records
// its name and the chunk (or nothing) it was given, so the walk over the game
// data can be followed until the real modules replace the stand-ins.
#pragma once

#include <cstdint>

struct SSeamCall {
    const char* name;        // the stand-in's function name
    const uint8_t* chunk;    // the chunk data it was given, or null
    uint32_t size;           // its size
};

void SeamLog_Record(const char* name, const uint8_t* chunk = nullptr, uint32_t size = 0);
// The calls recorded since the last clear (at most SEAM_LOG_CAPACITY are kept).
int SeamLog_Count();
const SSeamCall* SeamLog_Get(int i);
// The number of recorded calls of one stand-in.
int SeamLog_CountOf(const char* name);
// The last recorded call of one stand-in, or null.
const SSeamCall* SeamLog_Find(const char* name);
void SeamLog_Clear();

constexpr int SEAM_LOG_CAPACITY = 512;
