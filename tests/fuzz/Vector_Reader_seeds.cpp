// Writes the vector data fixtures into a folder as the seed corpus of the
// vector reader's fuzz target (see Vector_Reader_fuzz.cpp).
#include <cstdio>
#include <string>
#include <vector>

#include "support/VectorData.h"

namespace {

void SeedsWrite(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: vector_reader_seeds <folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    SeedsWrite(dir + "/fixture.qjs", VectorData::Fixture());
    SeedsWrite(dir + "/fixture_masks.qjs", VectorData::Fixture(2));
    SeedsWrite(dir + "/plain.qjs", VectorData::PlainHeader());
    return 0;
}
