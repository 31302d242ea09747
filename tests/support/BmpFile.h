// BMP files for tests and fuzz seeds: a 14-byte file header, a 40-byte info
// header, an optional palette and the rows bottom-up, each padded to four
// bytes.
#pragma once

#include <cstdint>
#include <vector>

inline void BmpFile_Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// rowsBottomUp[y] is copied to the start of stored row y (missing rows stay 0).
inline std::vector<uint8_t> BmpFile_Make(int w, int h, int bits, const std::vector<uint8_t>& palette,
                                         const std::vector<std::vector<uint8_t>>& rowsBottomUp)
{
    const size_t stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
    const size_t offset = 54 + palette.size();
    std::vector<uint8_t> f(offset + stride * h, 0);
    f[0] = 'B';
    f[1] = 'M';
    BmpFile_Put32(f, 2, static_cast<uint32_t>(f.size()));
    BmpFile_Put32(f, 10, static_cast<uint32_t>(offset));
    BmpFile_Put32(f, 14, 40);
    BmpFile_Put32(f, 18, static_cast<uint32_t>(w));
    BmpFile_Put32(f, 22, static_cast<uint32_t>(h));
    f[26] = 1;
    f[28] = static_cast<uint8_t>(bits);
    BmpFile_Put32(f, 46, static_cast<uint32_t>(palette.size() / 4));
    for (size_t i = 0; i < palette.size(); ++i) f[54 + i] = palette[i];
    for (size_t y = 0; y < rowsBottomUp.size() && y < static_cast<size_t>(h); ++y)
        for (size_t i = 0; i < rowsBottomUp[y].size() && i < stride; ++i) f[offset + stride * y + i] = rowsBottomUp[y][i];
    return f;
}
