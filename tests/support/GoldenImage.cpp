#include "support/GoldenImage.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/TestPng.h"

namespace {

std::string Golden_Path(const std::string& name)
{
    return std::string(LOOMCRAFT_TEST_GOLDEN_DIR) + "/" + name + ".png";
}

bool Golden_Write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

int Golden_ChannelDifference(uint32_t a, uint32_t b)
{
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        if (d > most) most = d;
    }
    return most;
}

} // namespace

::testing::AssertionResult Golden_Matches(const std::string& name, int width, int height,
                                          const std::vector<uint32_t>& argb, GoldenTolerance tolerance)
{
    const std::string path = Golden_Path(name);
    const std::vector<uint8_t> encoded = TestPng_Encode(width, height, argb);
    if (encoded.empty()) return ::testing::AssertionFailure() << "the picture cannot be encoded";
    const char* update = std::getenv("LOOMCRAFT_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        if (!Golden_Write(path, encoded)) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure() << "no reference " << path
                                             << " (run with LOOMCRAFT_UPDATE_GOLDEN=1 to make it)";
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    std::vector<uint32_t> reference;
    if (!TestPng_Decode(bytes.data(), bytes.size(), &w, &h, &reference))
        return ::testing::AssertionFailure() << path << " is not a PNG";
    if (w != width || h != height)
        return ::testing::AssertionFailure() << "size " << width << "x" << height << ", reference " << w << "x" << h;
    size_t differing = 0;
    size_t first = argb.size();
    for (size_t i = 0; i < argb.size(); ++i) {
        if (Golden_ChannelDifference(argb[i], reference[i]) > tolerance.channel) {
            ++differing;
            if (first == argb.size()) first = i;
        }
    }
    if (static_cast<double>(differing) <= tolerance.share * static_cast<double>(argb.size()))
        return ::testing::AssertionSuccess();
    const std::string actual = name + ".actual.png";
    Golden_Write(actual, encoded);
    char where[128];
    std::snprintf(where, sizeof where, "first at (%zu, %zu): %08X, reference %08X", first % width, first / width,
                  argb[first], reference[first]);
    return ::testing::AssertionFailure() << differing << " pixels differ from " << path << "; " << where
                                         << "; the picture is in " << actual;
}
