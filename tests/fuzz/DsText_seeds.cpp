// Writes a seed corpus for the text-form fuzz target (see DsText_fuzz.cpp):
// well-formed texts of every kind, one file each, in the given folder.
#include <cstdio>
#include <string>
#include <vector>

namespace {

void DsSeeds_Write(const std::string& folder, int n, unsigned char selector, const std::string& payload)
{
    const std::string path = folder + "/seed" + std::to_string(n);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fputc(selector, f);
    std::fwrite(payload.data(), 1, payload.size(), f);
    std::fclose(f);
}

std::string DsSeeds_Bytes(const std::string& hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    struct Seed {
        unsigned char selector;
        std::string hex;
    };
    const std::vector<Seed> packed = {
        {0, "6500000002000000" "00000000000000000000F03F" "0100000002000000" "6162"},
        {1, "C9000000020000000100000003000000" "000000000000000000000000" "0100000001000000" "78" "0500000000"},
        {2, "2D0100000200000000000000000000000000F03F01000000020000006162"},
        {2, "2D01000001000000" "02000000" "02000000" "02000000" "00000000000000000000F03F" "0300000000" "01000000" "0400000000"},
        {3, "F501000001000000000000000000000000001440010000000100000078"},
        {4, "59020000020000000100000000000000000000000000F03F000000000000000000000040"},
        {2 | 8, "2D01000002000000" "01000000" "0000000000000000" "02000000" "6869" "00000000" "000000000000F83F" "00000000"},
    };
    int n = 0;
    for (const Seed& s : packed) DsSeeds_Write(folder, n++, s.selector, DsSeeds_Bytes(s.hex));
    DsSeeds_Write(folder, n++, 2 | 16, packed[2].hex);
    for (const char* map : {"1:61:3FF0", "1:62:40,1:61:3FF0", "2:40:78", "3:6B:6C,0::BFF8"}) {
        DsSeeds_Write(folder, n++, 5, map);
    }
    for (const char* ini : {"[a]\nk=v\n[b]\nx = two words ; c\ny='q;r'\n", "\xEF\xBB\xBF# c\r\n[s]\r\nk=\"1\"\r\nj=\n"}) {
        DsSeeds_Write(folder, n++, 6, ini);
    }
    return 0;
}
