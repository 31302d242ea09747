// The built-in default font: its one-bit image and glyph rectangles, and the
// texture page made from the image.
#pragma once

#include <cstdint>

constexpr int32_t FONT_DEFAULT_FIRST = 32;
constexpr int32_t FONT_DEFAULT_LAST = 136;
constexpr int32_t FONT_DEFAULT_IMAGE_WIDTH = 256;
constexpr int32_t FONT_DEFAULT_IMAGE_HEIGHT = 128;

extern const uint8_t g_FontDefaultBits[FONT_DEFAULT_IMAGE_WIDTH * FONT_DEFAULT_IMAGE_HEIGHT / 8];
extern const uint8_t g_FontDefaultRects[(FONT_DEFAULT_LAST - FONT_DEFAULT_FIRST + 1) * 4];

// {x, y, width, height} per character from FONT_DEFAULT_FIRST.
inline const uint8_t* FontDefault_Table() { return g_FontDefaultRects; }
// Registers the image as a 256 x 128 texture page of white pixels whose
// alpha is the image; the page index.
int32_t FontDefault_CreatePage();
// Forgets the image's page (nothing for -1).
void FontDefault_FreePage(int32_t page);
