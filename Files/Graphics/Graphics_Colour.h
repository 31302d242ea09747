// Colour conversions and functions, pixel reads of the screen, surfaces and
// textures, and the screen saves.
#pragma once

#include <cstdint>

// Script colour 0xBBGGRR with an alpha 0..1 to a vertex colour 0xAARRGGBB:
// red and blue change places, alpha x 255 truncated and held to 0..255.
inline uint32_t Colour_ToARGB(uint32_t colour, double alpha)
{
    double a = alpha * 255.0;
    uint32_t byte = 0;
    if (a >= 255.0)
        byte = 255;
    else if (a > 0.0)
        byte = static_cast<uint32_t>(a);
    return (byte << 24) | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// ---- Colour functions ----------------------------------------------------------------------
// Hue, saturation and value bytes (0..255; hue 255 is 360 degrees).
struct SColourHSV {
    uint8_t hue, saturation, value;
};
SColourHSV Colour_RGBToHSV(uint32_t colour);   // colour 0xBBGGRR
uint32_t Colour_HSVToRGB(SColourHSV hsv);       // 0xBBGGRR
inline SColourHSV Colour_GetHSV(uint32_t colour) { return Colour_RGBToHSV(colour); }
inline uint32_t Colour_FromHSV(SColourHSV hsv) { return Colour_HSVToRGB(hsv); }
// Per channel round-half-even(c1 x (1 - t) + c2 x t), both 0xBBGGRR.
uint32_t Colour_Merge(uint32_t colour1, uint32_t colour2, float amount);
// The 3-byte colour triples of particle colours.
void Colour_SetTripleRGB(uint8_t triple[3], uint8_t red, uint8_t green, uint8_t blue);
void Colour_SetTripleHSV(uint8_t triple[3], uint8_t hue, uint8_t saturation, uint8_t value);
inline uint32_t Colour_PackTriple(const uint8_t triple[3])
{
    return (static_cast<uint32_t>(triple[0]) << 16) | (static_cast<uint32_t>(triple[1]) << 8) | triple[2];
}

// ---- Pixel reads (blocks of bytes blue, green, red, alpha, rows from the top, freed by the
// caller with MemoryManager_Free; null on failure) --------------------------------------------
struct SD3DTexture;
// The clipped rectangle (x, y, *width, *height) of the back buffer, or of the
// current surface target when one is set; the clipped size is written back.
uint32_t* Screen_ReadPixels(int sourceWidth, int sourceHeight, int x, int y, int* width, int* height);
// width x height pixels of a texture at (x, y), cleared where it does not reach.
uint32_t* Texture_ReadPixels(SD3DTexture* texture, int x, int y, int width, int height);
inline uint32_t* Texture_GetPixels(SD3DTexture* texture, int x, int y, int width, int height)
{
    return Texture_ReadPixels(texture, x, y, width, height);
}
// Swaps bytes 0 and 2 of every pixel.
void Pixels_SwapRedBlue(uint32_t* pixels, int count);
// Writes the whole screen as a PNG file ("action_snapshot").
void Command_SaveScreen(const char* fileName);
