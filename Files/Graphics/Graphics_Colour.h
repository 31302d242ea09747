// Colour conversions shared by the drawing code.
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
