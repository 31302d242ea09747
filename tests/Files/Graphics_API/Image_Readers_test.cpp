// The PNG, JPEG and GIF decoders on images the tests encode themselves.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics_API/JPEG_Main.h"
#include "Files/Graphics_API/PNG_Main.h"
#include "Platform/MemoryManager.h"
#include "support/ImageEncode.h"

#include <zlib.h>

namespace {

// Decodes a PNG, copies the pixels and frees the decoder.
std::vector<uint32_t> ReadersDecodePng(const std::vector<uint8_t>& file, int32_t* w, int32_t* h)
{
    const uint32_t* p = PNG_DecodeFromMemory(file.data(), file.size(), w, h, false);
    std::vector<uint32_t> out;
    if (p) out.assign(p, p + static_cast<size_t>(*w) * *h);
    PNG_FreeDecoded();
    return out;
}

TEST(PngReader, ColourTypesBecomeArgbWords)
{
    struct Case {
        const char* name;
        testimage::PngSpec spec;
        uint32_t first, second;
    };
    std::vector<Case> cases;
    {
        testimage::PngSpec s;   // grey 128 and 7
        s.width = 2;
        s.colourType = PNG_COLOR_TYPE_GRAY;
        s.samples = {128, 7};
        cases.push_back({"grey 8", s, 0xFF808080u, 0xFF070707u});
    }
    {
        testimage::PngSpec s;
        s.width = 2;
        s.colourType = PNG_COLOR_TYPE_RGB;
        s.samples = {0x11, 0x22, 0x33, 0xFE, 0x00, 0x01};
        cases.push_back({"rgb 8", s, 0xFF112233u, 0xFFFE0001u});
    }
    {
        testimage::PngSpec s;
        s.width = 2;
        s.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
        s.samples = {0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0x00};
        cases.push_back({"rgba 8", s, 0x44112233u, 0x00AABBCCu});
    }
    {
        testimage::PngSpec s;   // 16-bit RGB: the high bytes survive
        s.width = 2;
        s.colourType = PNG_COLOR_TYPE_RGB;
        s.bitDepth = 16;
        s.samples = {0x12, 0x00, 0x34, 0xFF, 0x56, 0x80, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00};
        cases.push_back({"rgb 16", s, 0xFF123456u, 0xFFFF0080u});
    }
    {
        testimage::PngSpec s;
        s.width = 2;
        s.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
        s.bitDepth = 16;
        s.samples = {0x80, 0x00, 0x40, 0x00, 0x01, 0x00, 0xFF, 0xFF};
        cases.push_back({"grey alpha 16", s, 0x40808080u, 0xFF010101u});
    }
    {
        testimage::PngSpec s;   // 2-bit grey: 3 is white, 1 is 0x55
        s.width = 2;
        s.colourType = PNG_COLOR_TYPE_GRAY;
        s.bitDepth = 2;
        s.samples = {0xD0};
        cases.push_back({"grey 2", s, 0xFFFFFFFFu, 0xFF555555u});
    }
    {
        testimage::PngSpec s;   // 4-bit palette without transparency stays opaque
        s.width = 2;
        s.colourType = PNG_COLOR_TYPE_PALETTE;
        s.bitDepth = 4;
        s.palette = {{10, 20, 30}, {200, 100, 50}};
        s.samples = {0x10};
        cases.push_back({"palette 4", s, 0xFFC86432u, 0xFF0A141Eu});
    }
    {
        testimage::PngSpec s;   // palette with a transparency chunk
        s.width = 2;
        s.colourType = PNG_COLOR_TYPE_PALETTE;
        s.palette = {{10, 20, 30}, {200, 100, 50}};
        s.paletteAlpha = {0, 128};
        s.samples = {0, 1};
        cases.push_back({"palette trns", s, 0x000A141Eu, 0x80C86432u});
    }
    {
        testimage::PngSpec s;   // interlaced RGBA
        s.width = 2;
        s.interlaced = true;
        s.samples = {1, 2, 3, 4, 5, 6, 7, 8};
        cases.push_back({"interlaced", s, 0x04010203u, 0x08050607u});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = testimage::Png(c.spec);
        ASSERT_FALSE(file.empty());
        int32_t w = 0, h = 0;
        const std::vector<uint32_t> px = ReadersDecodePng(file, &w, &h);
        ASSERT_EQ(w, 2);
        ASSERT_EQ(h, 1);
        EXPECT_EQ(px[0], c.first);
        EXPECT_EQ(px[1], c.second);
    }
}

TEST(PngReader, RowsRunFromTheTop)
{
    const uint32_t argb[6] = {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u, 0xFF000005u, 0xFF000006u};
    int32_t w = 0, h = 0;
    const std::vector<uint32_t> px = ReadersDecodePng(testimage::PngFromARGB(2, 3, argb), &w, &h);
    ASSERT_EQ(px.size(), 6u);
    EXPECT_EQ(std::vector<uint32_t>(argb, argb + 6), px);
}

TEST(PngReader, NotAPngGivesNullAndConsoleLines)
{
    const std::string log = ::testing::TempDir() + "png_reader_debug.log";
    std::remove(log.c_str());
    char* saved = g_DebugOutputFileName;
    g_DebugOutputFileName = const_cast<char*>(log.c_str());
    const uint8_t junk[16] = {'G', 'I', 'F', '8', '9', 'a'};
    int32_t w = 5, h = 5;
    EXPECT_EQ(PNG_DecodeFromMemory(junk, sizeof junk, &w, &h, false), nullptr);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
    g_DebugOutputFileName = saved;
    std::ifstream f(log);
    std::stringstream text;
    text << f.rdbuf();
    EXPECT_NE(text.str().find("Not a PNG\n"), std::string::npos);
    EXPECT_NE(text.str().find("ReadPNG :: a PNG error occured\n"), std::string::npos);
    std::remove(log.c_str());
    // Nothing is held after a failure: the next decode works.
    const uint32_t one = 0xFF123456u;
    const std::vector<uint32_t> px = ReadersDecodePng(testimage::PngFromARGB(1, 1, &one), &w, &h);
    ASSERT_EQ(px.size(), 1u);
    EXPECT_EQ(px[0], one);
}

TEST(PngReader, HeldImageIsReturnedUntilFreed)
{
    const uint32_t a = 0xFF0000FFu, b[2] = {0xFFFF0000u, 0xFF00FF00u};
    const std::vector<uint8_t> first = testimage::PngFromARGB(1, 1, &a);
    const std::vector<uint8_t> second = testimage::PngFromARGB(2, 1, b);
    int32_t w = 0, h = 0;
    const uint32_t* p1 = PNG_DecodeFromMemory(first.data(), first.size(), &w, &h, false);
    ASSERT_NE(p1, nullptr);
    const uint32_t* p2 = PNG_DecodeFromMemory(second.data(), second.size(), &w, &h, false);
    EXPECT_EQ(p2, p1);
    EXPECT_EQ(w, 1);
    PNG_FreeDecoded();
    PNG_FreeDecoded();   // nothing held: nothing happens
    const uint32_t* p3 = PNG_DecodeFromMemory(second.data(), second.size(), &w, &h, false);
    ASSERT_NE(p3, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(p3[1], 0xFF00FF00u);
    PNG_FreeDecoded();
}

TEST(PngReader, DamagedDataFailsCleanly)
{
    const uint32_t px[16] = {};
    std::vector<uint8_t> file = testimage::PngFromARGB(4, 4, px);
    int32_t w = 0, h = 0;
    // Cut short in the image data, then with a broken header checksum.
    std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(file.size() - 20));
    EXPECT_EQ(PNG_DecodeFromMemory(cut.data(), cut.size(), &w, &h, false), nullptr);
    EXPECT_EQ(w, -1);
    std::vector<uint8_t> bad = file;
    bad[29] ^= 0xFF;   // inside the header chunk's CRC
    EXPECT_EQ(PNG_DecodeFromMemory(bad.data(), bad.size(), &w, &h, false), nullptr);
    // A header claiming a vast image is refused before any pixels are made.
    std::vector<uint8_t> huge = file;
    huge[16] = 0x00; huge[17] = 0x01; huge[18] = 0x00; huge[19] = 0x00;   // width 65536
    const uint32_t crc = static_cast<uint32_t>(crc32(0, huge.data() + 12, 17));
    for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    EXPECT_EQ(PNG_DecodeFromMemory(huge.data(), huge.size(), &w, &h, false), nullptr);
    EXPECT_EQ(PNG_DecodeFromMemory(nullptr, 0, &w, &h, false), nullptr);
}

TEST(JpegReader, GreyAndColourPixels)
{
    std::vector<uint8_t> grey(8 * 8, 200);
    int32_t w = 0, h = 0;
    const std::vector<uint8_t> g = testimage::Jpeg(8, 8, 1, grey);
    uint32_t* p = JPEG_DecodeFromMemory(g.data(), g.size(), &w, &h, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(p[0], 0xFFC8C8C8u);
    EXPECT_EQ(p[63], 0xFFC8C8C8u);
    MemoryManager_Free(p);

    // A flat colour survives the codec within a step or two per channel.
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 16 * 16; ++i) rgb.insert(rgb.end(), {250, 10, 120});
    const std::vector<uint8_t> c = testimage::Jpeg(16, 16, 3, rgb);
    p = JPEG_DecodeFromMemory(c.data(), c.size(), &w, &h, false);
    ASSERT_NE(p, nullptr);
    const uint32_t px = p[5 * 16 + 5];
    EXPECT_EQ(px >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((px >> 16) & 0xFF), 250, 3);
    EXPECT_NEAR(static_cast<int>((px >> 8) & 0xFF), 10, 3);
    EXPECT_NEAR(static_cast<int>(px & 0xFF), 120, 3);
    MemoryManager_Free(p);
}

TEST(JpegReader, DamagedDataReturnsInsteadOfEndingTheProcess)
{
    std::vector<uint8_t> grey(16 * 16);
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<uint8_t>(i * 37);
    const std::vector<uint8_t> file = testimage::Jpeg(16, 16, 1, grey);
    int32_t w = 0, h = 0;
    // Not a JPEG at all.
    const uint8_t junk[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(JPEG_DecodeFromMemory(junk, sizeof junk, &w, &h, false), nullptr);
    // A broken frame header: zero components.
    std::vector<uint8_t> bad = file;
    for (size_t i = 0; i + 9 < bad.size(); ++i)
        if (bad[i] == 0xFF && bad[i + 1] == 0xC0) {
            bad[i + 9] = 0;
            break;
        }
    EXPECT_EQ(JPEG_DecodeFromMemory(bad.data(), bad.size(), &w, &h, false), nullptr);
    // Cut short inside the image data: decoded as far as the data goes.
    size_t scan = 0;
    for (size_t i = 0; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xDA) scan = i;
    ASSERT_GT(file.size() - scan, 40u);
    std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(scan + 30));
    uint32_t* p = JPEG_DecodeFromMemory(cut.data(), cut.size(), &w, &h, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w, 16);
    MemoryManager_Free(p);
    // Only the start of the header.
    EXPECT_EQ(JPEG_DecodeFromMemory(file.data(), 20, &w, &h, false), nullptr);
}

TEST(GifReader, TransparentIndexAndColourTable)
{
    testimage::GifSpec s;
    s.screenWidth = s.width = 4;
    s.screenHeight = s.height = 2;
    s.globalColours.resize(8);
    for (int i = 0; i < 8; ++i)
        s.globalColours[i] = GifColorType{static_cast<GifByteType>(i * 30), static_cast<GifByteType>(i), 7};
    s.indices = {0, 5, 2, 5, 5, 1, 7, 3};
    s.transparentIndex = 5;
    const std::vector<uint8_t> file = testimage::Gif(s);
    int32_t w = 0, h = 0;
    uint32_t* p = GIF_DecodeFromMemory(file.data(), file.size(), &w, &h, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    for (int i = 0; i < 8; ++i) {
        const int index = s.indices[i];
        const uint32_t rgb = (uint32_t(index * 30) << 16) | (uint32_t(index) << 8) | 7u;
        EXPECT_EQ(p[i], (index == 5 ? 0u : 0xFF000000u) | rgb) << i;
    }
    MemoryManager_Free(p);
}

TEST(GifReader, SmallerFirstImageIsPlacedNotOverrun)
{
    testimage::GifSpec s;
    s.screenWidth = 4;
    s.screenHeight = 4;
    s.left = 1;
    s.top = 2;
    s.width = 2;
    s.height = 1;
    s.localColours = {{255, 0, 0}, {0, 255, 0}};
    s.indices = {0, 1};
    const std::vector<uint8_t> file = testimage::Gif(s);
    int32_t w = 0, h = 0;
    uint32_t* p = GIF_DecodeFromMemory(file.data(), file.size(), &w, &h, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(p[2 * 4 + 1], 0xFFFF0000u);
    EXPECT_EQ(p[2 * 4 + 2], 0xFF00FF00u);
    EXPECT_EQ(p[0], 0u);
    EXPECT_EQ(p[15], 0u);
    MemoryManager_Free(p);
    const uint8_t junk[10] = {'G', 'I', 'F', '8', '9', 'a', 1};
    EXPECT_EQ(GIF_DecodeFromMemory(junk, sizeof junk, &w, &h, false), nullptr);
    std::vector<uint8_t> cut(file.begin(), file.begin() + 20);
    EXPECT_EQ(GIF_DecodeFromMemory(cut.data(), cut.size(), &w, &h, false), nullptr);
}

} // namespace
