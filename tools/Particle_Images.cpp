// Writes the image block the program embeds, as a C++ source file defining
// g_ParticleImageBlock:
//   uint32 image count (17), then per image uint32 byte size and uint32 byte
//   offset from the block start, then the image files.
// Images 0..14 are 64 x 64 DXT5 DDS files (4,224 bytes): 0 a white square,
// 1..14 the particle shapes pixel .. snow, white with the shape in alpha.
// Image 15 is a 256 x 128 DXT5 DDS sheet of the debug font: each character
// 33..136 in its box of the glyph table (Graphics_DebugFontGlyphs.h), white
// with the glyph in alpha. Image 16 is a 1024 x 1024 palette PNG, the
// start-up splash.
//
// Usage: Particle_Images <font.ttf> <output.cpp>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_DebugFontGlyphs.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr double kPi = 3.14159265358979323846;

void Put32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A DXT5 DDS file of white pixels whose alpha is given (row-major, w x h,
// both multiples of 4).
Bytes Dds_FromAlpha(const std::vector<uint8_t>& alpha, int w, int h)
{
    Bytes b = {'D', 'D', 'S', ' '};
    Put32(b, 124);
    Put32(b, 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000);   // caps, height, width, pixel format, linear size
    Put32(b, static_cast<uint32_t>(h));
    Put32(b, static_cast<uint32_t>(w));
    Put32(b, static_cast<uint32_t>(w * h));          // bytes of level 0: 16 per 4 x 4 block
    Put32(b, 0);                                     // depth
    Put32(b, 0);                                     // mip levels
    for (int i = 0; i < 11; ++i) Put32(b, 0);
    Put32(b, 32);                                    // pixel format size
    Put32(b, 0x4);                                   // four-character code
    b.insert(b.end(), {'D', 'X', 'T', '5'});
    for (int i = 0; i < 5; ++i) Put32(b, 0);
    Put32(b, 0x1000);                                // texture
    for (int i = 0; i < 4; ++i) Put32(b, 0);
    // Alpha end points 255 and 0: eight levels 255, 0, 218, 182, 145, 109, 72, 36.
    int levels[8] = {255, 0};
    for (int i = 2; i < 8; ++i) levels[i] = ((8 - i) * 255) / 7;
    for (int by = 0; by < h; by += 4)
        for (int bx = 0; bx < w; bx += 4) {
            uint64_t bits = 0;
            for (int p = 0; p < 16; ++p) {
                const int a = alpha[static_cast<size_t>(by + p / 4) * w + bx + p % 4];
                int best = 0;
                for (int i = 1; i < 8; ++i)
                    if (std::abs(levels[i] - a) < std::abs(levels[best] - a)) best = i;
                bits |= static_cast<uint64_t>(best) << (3 * p);
            }
            b.push_back(255);
            b.push_back(0);
            for (int i = 0; i < 6; ++i) b.push_back(static_cast<uint8_t>(bits >> (8 * i)));
            b.insert(b.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});   // white, white, every index 0
        }
    return b;
}

uint8_t Clamp255(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

// Distance of (px, py) from the segment (0, 0)-(ex, ey).
double SegmentDistance(double px, double py, double ex, double ey)
{
    const double t = std::clamp((px * ex + py * ey) / (ex * ex + ey * ey), 0.0, 1.0);
    return std::hypot(px - t * ex, py - t * ey);
}

bool InsideStar(double x, double y)
{
    // Five points at radius 28, inner corners at radius 11, one point up.
    double vx[10], vy[10];
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2) ? 11.0 : 28.0, a = -kPi / 2 + i * kPi / 5;
        vx[i] = r * std::cos(a);
        vy[i] = r * std::sin(a);
    }
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++)
        if ((vy[i] > y) != (vy[j] > y) && x < (vx[j] - vx[i]) * (y - vy[i]) / (vy[j] - vy[i]) + vx[i]) inside = !inside;
    return inside;
}

// The alpha of shape s (0 pixel .. 13 snow) at offset (dx, dy) from the centre.
uint8_t ShapeAlpha(int s, double dx, double dy)
{
    const double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
    switch (s) {
    case 0: return (std::fabs(dx) < 0.5 && std::fabs(dy) < 0.5) ? 255 : 0;
    case 1: return Clamp255((28.0 - r) / 2.0);
    case 2: return (std::fabs(dx) < 28 && std::fabs(dy) < 28) ? 255 : 0;
    case 3: return (std::fabs(dx) < 28 && std::fabs(dy) < 2) ? 255 : 0;
    case 4: return InsideStar(dx, dy) ? 192 : 0;
    case 5: return Clamp255(1.5 - std::fabs(r - 27.0));
    case 6: return r > 29 ? 0 : Clamp255((r - 14.0) / 14.0);
    case 7: return Clamp255(1.0 - r / 30.0);
    case 8: return Clamp255(r < 4 ? 1.0 : std::exp(-(r - 4) / 7.0));
    case 9: {
        double rays = 0;
        for (int k = 0; k < 4; ++k) {
            const double ang = k * kPi / 4;
            const double across = std::fabs(-dx * std::sin(ang) + dy * std::cos(ang));
            rays = std::max(rays, (1.0 - across) * (1.0 - r / 30.0));
        }
        return Clamp255(std::max(r < 3 ? 1.0 : 0.0, rays));
    }
    case 10: {
        const double edge = 22 + 5 * std::sin(5 * a) + 3 * std::sin(9 * a + 1);
        return Clamp255(std::max(1.0 - r / edge, r < 6 ? 1.0 : 0.0));
    }
    case 11: {
        const double wisps = 0.5 + 0.25 * std::sin(dx * 0.35 + 2 * std::sin(dy * 0.2)) + 0.25 * std::sin(dy * 0.5);
        return Clamp255(0.35 * wisps * (1.0 - r / 30.0));
    }
    case 12: return Clamp255(0.8 * (1.0 - (r / 28.0) * (r / 28.0)));
    case 13: {
        double d = 99;
        for (int k = 0; k < 6; ++k) {
            const double ang = k * kPi / 3, ex = 26 * std::cos(ang), ey = 26 * std::sin(ang);
            d = std::min(d, SegmentDistance(dx, dy, ex, ey));
            // Two short twigs on each arm.
            const double bx = 0.6 * ex, byy = 0.6 * ey;
            for (int side = -1; side <= 1; side += 2) {
                const double ta = ang + side * kPi / 4;
                d = std::min(d, SegmentDistance(dx - bx, dy - byy, 8 * std::cos(ta), 8 * std::sin(ta)));
            }
        }
        return Clamp255(1.5 - d);
    }
    default: return 0;
    }
}

Bytes Shape(int s)
{
    std::vector<uint8_t> alpha(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) alpha[y * 64 + x] = s < 0 ? 255 : ShapeAlpha(s, x - 32.0, y - 32.0);
    return Dds_FromAlpha(alpha, 64, 64);
}

Bytes FontSheet(const char* fontFile)
{
    std::vector<uint8_t> alpha(DEBUG_FONT_SHEET_WIDTH * DEBUG_FONT_SHEET_HEIGHT, 0);
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) == 0 && FT_New_Face(lib, fontFile, 0, &face) == 0) {
        for (int c = DEBUG_FONT_FIRST + 1; c <= DEBUG_FONT_LAST; ++c) {
            const SDebugGlyph& g = kDebugFontGlyphs[c - DEBUG_FONT_FIRST];
            // Characters past the ASCII range draw as a hollow box.
            if (c > 126) {
                for (int y = 1; y < g.height - 2; ++y)
                    for (int x = 1; x < g.width - 1; ++x)
                        if (y == 1 || y == g.height - 3 || x == 1 || x == g.width - 2)
                            alpha[size_t(g.v + y) * DEBUG_FONT_SHEET_WIDTH + g.u + x] = 255;
                continue;
            }
            // The glyph fills its box: cap height near the box height, the
            // baseline three texels above its bottom, centred across.
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(g.height - 1));
            if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER) != 0) continue;
            const FT_Bitmap& bm = face->glyph->bitmap;
            const int ox = g.u + (g.width - static_cast<int>(bm.width)) / 2;
            const int oy = g.v + g.height - 3 - face->glyph->bitmap_top;
            for (unsigned y = 0; y < bm.rows; ++y)
                for (unsigned x = 0; x < bm.width; ++x) {
                    const int px = ox + static_cast<int>(x), py = oy + static_cast<int>(y);
                    if (px < g.u || px >= g.u + g.width || py < g.v || py >= g.v + g.height) continue;
                    alpha[static_cast<size_t>(py) * DEBUG_FONT_SHEET_WIDTH + px] =
                        bm.buffer[y * static_cast<unsigned>(bm.pitch) + x];
                }
        }
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
    } else {
        std::fprintf(stderr, "Particle_Images: cannot read the font %s; the font sheet stays empty\n", fontFile);
    }
    return Dds_FromAlpha(alpha, DEBUG_FONT_SHEET_WIDTH, DEBUG_FONT_SHEET_HEIGHT);
}

void Png_Write(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The splash: a dark radial gradient in a 64-entry palette.
Bytes Splash()
{
    constexpr int kSize = 1024;
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Png_Write, nullptr);
    png_set_IHDR(png, info, kSize, kSize, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[64];
    for (int i = 0; i < 64; ++i)
        palette[i] = png_color{static_cast<png_byte>(16 + i), static_cast<png_byte>(20 + i * 2), static_cast<png_byte>(40 + i * 3)};
    png_set_PLTE(png, info, palette, 64);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    std::vector<png_byte> row(kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double r = std::hypot(x - kSize / 2.0, y - kSize / 2.0) / (kSize * 0.71);
            row[x] = static_cast<png_byte>(std::clamp(63.0 * (1.0 - r), 0.0, 63.0));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: Particle_Images <font.ttf> <output.cpp>\n");
        return 2;
    }
    std::vector<Bytes> images;
    images.push_back(Shape(-1));
    for (int s = 0; s < 14; ++s) images.push_back(Shape(s));
    images.push_back(FontSheet(argv[1]));
    images.push_back(Splash());
    if (images.back().empty()) return 1;

    Bytes block;
    Put32(block, static_cast<uint32_t>(images.size()));
    uint32_t offset = 4 + 8 * static_cast<uint32_t>(images.size());
    for (const Bytes& im : images) {
        Put32(block, static_cast<uint32_t>(im.size()));
        Put32(block, offset);
        offset += static_cast<uint32_t>(im.size());
    }
    for (const Bytes& im : images) block.insert(block.end(), im.begin(), im.end());

    FILE* f = std::fopen(argv[2], "w");
    if (!f) return 1;
    std::fprintf(f, "// Written by tools/Particle_Images.cpp at build time.\n#include <cstdint>\n\n"
                    "extern const uint8_t g_ParticleImageBlock[];\nalignas(4) const uint8_t g_ParticleImageBlock[%zu] = {\n",
                 block.size());
    for (size_t i = 0; i < block.size(); ++i) std::fprintf(f, "%u,%s", block[i], (i % 32 == 31) ? "\n" : "");
    std::fprintf(f, "};\n");
    return std::fclose(f) == 0 ? 0 : 1;
}
