// The PNG writer of screenshots, surface saves and sprite saves.
#pragma once

#include <cstdint>

// Writes width x height pixels (bytes red, green, blue, alpha; rows from the
// top without padding) as an 8-bit RGBA PNG file. The name is mapped into the
// save folder and its folder made. True on success; failures are written to
// the debug console.
bool write_png_file(const char* name, const uint8_t* pixels, int width, int height);
