// Writes a file's bytes as a C++ source that defines them as a constant
// array, for data the program carries inside itself:
//   loomcraft_embed_file <input> <output.cpp> <symbol>
// defines `const uint8_t <symbol>[]` and `const uint32_t <symbol>Size`. The
// bytes go out as string literals, which compilers read far faster than a
// list of numbers.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <input> <output.cpp> <symbol>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string symbol = argv[3];
    std::ofstream out(argv[2], std::ios::binary);
    out << "// Generated at build time by tools/Embed_File.cpp from " << argv[1] << ".\n"
        << "#include <cstdint>\n\n"
        << "extern const uint8_t " << symbol << "[];\n"
        << "extern const uint32_t " << symbol << "Size;\n\n"
        << "alignas(8) const uint8_t " << symbol << "[] =\n";
    // Octal escapes of three digits never run into the next character.
    char escape[8];
    for (size_t i = 0; i < bytes.size(); i += 64) {
        out << "    \"";
        for (size_t j = i; j < bytes.size() && j < i + 64; ++j) {
            std::snprintf(escape, sizeof escape, "\\%03o", bytes[j]);
            out << escape;
        }
        out << "\"\n";
    }
    if (bytes.empty()) out << "    \"\"\n";
    out << "    ;\n"
        << "const uint32_t " << symbol << "Size = " << bytes.size() << "u;\n";
    return out ? 0 : 1;
}
