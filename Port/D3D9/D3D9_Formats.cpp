// Texture formats of the device: their memory layout, and the CPU decoder of
// the block-compressed formats (used where the GL has no S3TC formats, and
// by the image-file loader when a compressed file must become 32-bit pixels).
#include "Port/D3D9/D3D9.h"

uint32_t D3D9_FormatRowBytes(D3DFORMAT format, uint32_t width)
{
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R32F: return width * 4;
    case D3DFMT_A4R4G4B4:
    case D3DFMT_R5G6B5:
    case D3DFMT_R16F: return width * 2;
    case D3DFMT_DXT1: return ((width + 3) / 4) * 8;
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
    case D3DFMT_DXT4:
    case D3DFMT_DXT5: return ((width + 3) / 4) * 16;
    default: return 0;
    }
}

uint32_t D3D9_FormatRows(D3DFORMAT format, uint32_t height)
{
    return D3D9_FormatIsCompressed(format) ? (height + 3) / 4 : height;
}

bool D3D9_FormatIsCompressed(D3DFORMAT format)
{
    return format == D3DFMT_DXT1 || format == D3DFMT_DXT2 || format == D3DFMT_DXT3 || format == D3DFMT_DXT4 ||
           format == D3DFMT_DXT5;
}

namespace {

uint32_t Dxt_Expand565(uint16_t c)
{
    const uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

uint32_t Dxt_Mix(uint32_t a, uint32_t b, uint32_t wa, uint32_t wb, uint32_t div)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= ((ca * wa + cb * wb) / div) << shift;
    }
    return out;
}

// The four colours of a colour block (RGB words; bit 24 marks transparent).
void Dxt_Palette(const uint8_t* block, bool allowTransparent, uint32_t colours[4])
{
    const uint16_t c0 = static_cast<uint16_t>(block[0] | block[1] << 8);
    const uint16_t c1 = static_cast<uint16_t>(block[2] | block[3] << 8);
    colours[0] = Dxt_Expand565(c0);
    colours[1] = Dxt_Expand565(c1);
    if (c0 > c1 || !allowTransparent) {
        colours[2] = Dxt_Mix(colours[0], colours[1], 2, 1, 3);
        colours[3] = Dxt_Mix(colours[0], colours[1], 1, 2, 3);
    } else {
        colours[2] = Dxt_Mix(colours[0], colours[1], 1, 1, 2);
        colours[3] = 1u << 24;
    }
}

} // namespace

void D3D9_DecodeDXT(D3DFORMAT format, const uint8_t* blocks, uint32_t pitch, uint32_t width, uint32_t height,
                    uint32_t* out)
{
    const bool dxt1 = format == D3DFMT_DXT1;
    const bool explicitAlpha = format == D3DFMT_DXT2 || format == D3DFMT_DXT3;
    const uint32_t blockBytes = dxt1 ? 8 : 16;
    for (uint32_t by = 0; by < (height + 3) / 4; ++by) {
        const uint8_t* row = blocks + static_cast<size_t>(by) * pitch;
        for (uint32_t bx = 0; bx < (width + 3) / 4; ++bx) {
            const uint8_t* block = row + static_cast<size_t>(bx) * blockBytes;
            const uint8_t* colourBlock = dxt1 ? block : block + 8;
            uint32_t colours[4];
            Dxt_Palette(colourBlock, dxt1, colours);
            uint8_t alphas[8] = {};
            if (!dxt1 && !explicitAlpha) {
                alphas[0] = block[0];
                alphas[1] = block[1];
                if (alphas[0] > alphas[1]) {
                    for (int i = 1; i < 7; ++i) alphas[i + 1] = static_cast<uint8_t>(((7 - i) * alphas[0] + i * alphas[1]) / 7);
                } else {
                    for (int i = 1; i < 5; ++i) alphas[i + 1] = static_cast<uint8_t>(((5 - i) * alphas[0] + i * alphas[1]) / 5);
                    alphas[6] = 0;
                    alphas[7] = 255;
                }
            }
            uint64_t alphaBits = 0;
            for (int i = 0; i < 6; ++i) alphaBits |= uint64_t{block[2 + i]} << (8 * i);
            const uint32_t indices = uint32_t{colourBlock[4]} | uint32_t{colourBlock[5]} << 8 |
                                     uint32_t{colourBlock[6]} << 16 | uint32_t{colourBlock[7]} << 24;
            for (uint32_t py = 0; py < 4; ++py) {
                const uint32_t y = by * 4 + py;
                if (y >= height) break;
                for (uint32_t px = 0; px < 4; ++px) {
                    const uint32_t x = bx * 4 + px;
                    if (x >= width) break;
                    const uint32_t i = py * 4 + px;
                    const uint32_t c = colours[(indices >> (2 * i)) & 3];
                    uint32_t a = 255;
                    if (dxt1) {
                        a = (c >> 24) ? 0 : 255;
                    } else if (explicitAlpha) {
                        const uint32_t nibble = (block[i / 2] >> ((i & 1) * 4)) & 15;
                        a = nibble * 17;
                    } else {
                        a = alphas[(alphaBits >> (3 * i)) & 7];
                    }
                    out[static_cast<size_t>(y) * width + x] = (a << 24) | (c & 0xFFFFFF);
                }
            }
        }
    }
}
