// Writes a few small PNG, JPEG and GIF files into a folder as the seed corpus
// of the image readers' fuzz target (see Image_Readers_fuzz.cpp).
#include <cstdio>
#include <string>

#include "support/ImageEncode.h"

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
        std::fprintf(stderr, "usage: image_readers_seeds <folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    uint32_t argb[12];
    for (int i = 0; i < 12; ++i) argb[i] = 0x80000000u | static_cast<uint32_t>(i * 0x151515);
    SeedsWrite(dir + "/rgba.png", testimage::PngFromARGB(4, 3, argb));
    testimage::PngSpec grey;
    grey.width = 3;
    grey.colourType = PNG_COLOR_TYPE_GRAY;
    grey.bitDepth = 16;
    grey.samples = {1, 2, 3, 4, 5, 6};
    SeedsWrite(dir + "/grey16.png", testimage::Png(grey));
    testimage::PngSpec pal;
    pal.width = 4;
    pal.colourType = PNG_COLOR_TYPE_PALETTE;
    pal.bitDepth = 2;
    pal.interlaced = true;
    pal.palette = {{1, 2, 3}, {200, 100, 50}, {9, 9, 9}};
    pal.paletteAlpha = {0, 255};
    pal.samples = {0x1B};
    SeedsWrite(dir + "/palette.png", testimage::Png(pal));
    std::vector<uint8_t> samples(16 * 16 * 3);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 7);
    SeedsWrite(dir + "/colour.jpg", testimage::Jpeg(16, 16, 3, samples, 75));
    samples.resize(16 * 16);
    SeedsWrite(dir + "/grey.jpg", testimage::Jpeg(16, 16, 1, samples, 90));
    testimage::GifSpec gif;
    gif.screenWidth = gif.width = 4;
    gif.screenHeight = gif.height = 2;
    gif.globalColours = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    gif.indices = {0, 1, 2, 3, 3, 2, 1, 0};
    gif.transparentIndex = 2;
    SeedsWrite(dir + "/image.gif", testimage::Gif(gif));
    return 0;
}
