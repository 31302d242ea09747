// Writes Files/Font/Font_DefaultData.cpp: the built-in default font, a
// 256 x 128 one-bit image of characters 32..136 and its table of glyph
// rectangles {x, y, width, height}. The glyphs are rendered (monochrome) from
// DejaVu Sans Condensed Bold of the fonts-dejavu-core package. Not part of the build;
// run by hand when the image is to change:
//   g++ -std=c++20 tools/font_default_gen.cpp $(pkg-config --cflags --libs freetype2) -o /tmp/fontgen
//   /tmp/fontgen /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf > Files/Font/Font_DefaultData.cpp
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr int kWidth = 256, kHeight = 128, kFirst = 32, kLast = 136;
// Rows of characters: first code, top, rectangle height, x of the row's
// second character.
struct Row {
    int first, count, top, height, secondX;
};
constexpr Row kRows[] = {{32, 32, 2, 13, 7}, {64, 32, 32, 13, 14}, {96, 32, 65, 14, 11}, {128, 9, 97, 15, 0}};
// Widths fixed for some characters (the rest take their advance).
int FixedWidth(int code)
{
    switch (code) {
    case '!': return 7;
    case 'A': return 11;
    case 'a': return 9;
    default: return 0;
    }
}
// Characters 128..136 shown as the symbols of the Windows-1252 code page.
unsigned Unicode(int code)
{
    static const unsigned high[] = {0x20AC, 0x2022, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6};
    return code >= 128 ? high[code - 128] : static_cast<unsigned>(code);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, argv[1], 0, &face)) return 1;
    FT_Set_Pixel_Sizes(face, 0, 11);
    std::vector<unsigned char> image(kWidth * kHeight, 0);
    std::vector<int> table;
    for (const Row& row : kRows) {
        // Widths first, so that the row's first character ends at secondX.
        std::vector<int> widths;
        for (int i = 0; i < row.count; ++i) {
            const int code = row.first + i;
            FT_Load_Char(face, Unicode(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
            int w = static_cast<int>(face->glyph->advance.x >> 6);
            w = std::max(w, face->glyph->bitmap_left + static_cast<int>(face->glyph->bitmap.width) + 1);
            if (FixedWidth(code) != 0) w = FixedWidth(code);
            widths.push_back(w);
        }
        int x = row.secondX != 0 ? row.secondX - widths[0] : 0;
        if (x < 0) {
            widths[0] += x;
            x = 0;
        }
        for (int i = 0; i < row.count; ++i) {
            const int code = row.first + i;
            FT_Load_Char(face, Unicode(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
            const FT_Bitmap& b = face->glyph->bitmap;
            const int w = widths[i];
            // Centred in its rectangle, baseline 10 pixels below the top.
            const int left = x + std::max(0, (w - static_cast<int>(b.width)) / 2);
            const int top = row.top + 10 - face->glyph->bitmap_top;
            for (unsigned r = 0; r < b.rows; ++r)
                for (unsigned c = 0; c < b.width; ++c) {
                    const int px = left + static_cast<int>(c), py = top + static_cast<int>(r);
                    if (px < x || px >= x + w - 1 || py < row.top || py >= row.top + row.height) continue;
                    if (b.buffer[r * b.pitch + (c >> 3)] & (0x80 >> (c & 7))) image[py * kWidth + px] = 1;
                }
            table.insert(table.end(), {x, row.top, w, row.height});
            x += w;
            if (x > kWidth) {
                std::fprintf(stderr, "row at %d is too wide\n", row.top);
                return 1;
            }
        }
    }
    std::printf("// The built-in default font: a 256 x 128 one-bit image (rows of 32 bytes,\n"
                "// most significant bit first) of characters %d..%d and their rectangles\n"
                "// {x, y, width, height}. Written by tools/font_default_gen.cpp from\n"
                "// DejaVu Sans Condensed Bold (fonts-dejavu-core); do not edit by hand.\n", kFirst, kLast);
    std::printf("#include \"Files/Font/Font_Default.h\"\n\n");
    std::printf("const uint8_t g_FontDefaultBits[%d] = {\n", kWidth * kHeight / 8);
    for (int i = 0; i < kWidth * kHeight / 8; ++i) {
        int byte = 0;
        for (int k = 0; k < 8; ++k) byte |= image[i * 8 + k] << (7 - k);
        std::printf("%s0x%02x,%s", i % 16 == 0 ? "    " : "", byte, i % 16 == 15 ? "\n" : " ");
    }
    std::printf("};\n\nconst uint8_t g_FontDefaultRects[%d] = {\n", (kLast - kFirst + 1) * 4);
    for (size_t i = 0; i < table.size(); i += 4)
        std::printf("    %d, %d, %d, %d,%s", table[i], table[i + 1], table[i + 2], table[i + 3],
                    (i / 4) % 4 == 3 ? "\n" : "");
    std::printf("\n};\n");
    return 0;
}
