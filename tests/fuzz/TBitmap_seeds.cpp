// Writes the seed corpus of the BMP fuzz target: small 8-, 24- and 32-bit
// BMP files, one per file, into the folder given.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> Bmp(int w, int h, int bits)
{
    const size_t palette = bits == 8 ? 256 * 4 : 0;
    const size_t stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
    const size_t offset = 54 + palette;
    std::vector<uint8_t> f(offset + stride * h, 0);
    f[0] = 'B';
    f[1] = 'M';
    Put32(f, 2, static_cast<uint32_t>(f.size()));
    Put32(f, 10, static_cast<uint32_t>(offset));
    Put32(f, 14, 40);
    Put32(f, 18, static_cast<uint32_t>(w));
    Put32(f, 22, static_cast<uint32_t>(h));
    f[26] = 1;
    f[28] = static_cast<uint8_t>(bits);
    for (size_t i = 54; i < f.size(); ++i) f[i] = static_cast<uint8_t>(i * 37);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const int shapes[][3] = {{1, 1, 24}, {3, 2, 24}, {5, 3, 8}, {4, 4, 32}, {7, 1, 8}};
    int n = 0;
    for (const auto& s : shapes) {
        const std::vector<uint8_t> f = Bmp(s[0], s[1], s[2]);
        const std::string path = std::string(argv[1]) + "/seed" + std::to_string(n++) + ".bmp";
        FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) return 1;
        std::fwrite(f.data(), 1, f.size(), out);
        std::fclose(out);
    }
    return 0;
}
