// What the sprite resource built-ins use of the modules around them.
#pragma once

#include <cstdint>

class CBitmap32;

// A rectangle of the screen (of a surface) as a new bitmap converted with
// the options, or null when it gives none.
CBitmap32* SpriteCapture_Screen(int32_t x, int32_t y, int32_t w, int32_t h, bool removeBackground, bool smooth,
                                bool keepAlpha);
CBitmap32* SpriteCapture_Surface(int32_t surface, int32_t x, int32_t y, int32_t w, int32_t h, bool removeBackground,
                                 bool smooth, bool keepAlpha);
// Writes width x height 0xAARRGGBB pixels as a PNG file in the save area;
// false when it could not be written.
bool SpriteSave_WritePng(const char* name, const uint32_t* argb, int32_t width, int32_t height);
