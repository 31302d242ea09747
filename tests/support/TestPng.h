// Small PNG files made and read in memory by the tests themselves (libpng).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An 8-bit RGBA PNG of width x height pixels given as 0xAARRGGBB words;
// empty on failure.
std::vector<uint8_t> TestPng_Encode(int width, int height, const std::vector<uint32_t>& argb);
// Decodes a PNG into 0xAARRGGBB words; false when it is not one.
bool TestPng_Decode(const uint8_t* data, size_t size, int* width, int* height, std::vector<uint32_t>* argb);
