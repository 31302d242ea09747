// Writes the seed corpus of the BMP fuzz target: small 8-, 24- and 32-bit
// BMP files, one per file, into the folder given.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/BmpFile.h"

namespace {

// A file of w x h with a full palette for 8 bits and patterned bytes.
std::vector<uint8_t> Seed(int w, int h, int bits)
{
    std::vector<uint8_t> palette(bits == 8 ? 256 * 4 : 0);
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i * 37);
    std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(h), std::vector<uint8_t>(static_cast<size_t>(w) * 4));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t i = 0; i < rows[y].size(); ++i) rows[y][i] = static_cast<uint8_t>((y * 31 + i * 7) % 251);
    return BmpFile_Make(w, h, bits, palette, rows);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const int shapes[][3] = {{1, 1, 24}, {3, 2, 24}, {5, 3, 8}, {4, 4, 32}, {7, 1, 8}};
    int n = 0;
    for (const auto& s : shapes) {
        const std::vector<uint8_t> f = Seed(s[0], s[1], s[2]);
        const std::string path = std::string(argv[1]) + "/seed" + std::to_string(n++) + ".bmp";
        FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) return 1;
        std::fwrite(f.data(), 1, f.size(), out);
        std::fclose(out);
    }
    return 0;
}
