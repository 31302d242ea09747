// Random draws of the data structures (list and grid shuffles).
#pragma once

#include <cstdint>

// The generator's next value modulo |n| (0 for n = 0).
uint32_t DsRandom_Below(int32_t n);
// Draws made through DsRandom_Below since start (tests count them).
extern uint64_t g_DsRandomDraws;
