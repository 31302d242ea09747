// Writes the vector data fixtures, one per file, into the folder given as the
// seed corpus of the vector reader's fuzz target (see Vector_Reader_fuzz.cpp).
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/VectorData.h"

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::pair<const char*, std::vector<uint8_t>> seeds[] = {
        {"fixture.qjs", VectorData::Fixture()},
        {"fixture_masks.qjs", VectorData::Fixture(2)},
        {"plain.qjs", VectorData::PlainHeader()},
    };
    for (const auto& [name, bytes] : seeds) {
        FILE* f = std::fopen((std::string(argv[1]) + "/" + name).c_str(), "wb");
        if (f == nullptr) return 1;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return 0;
}
