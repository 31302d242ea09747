// Writes vector sprite data for tests: a header (with or without a version
// word), characters (shapes with solid, gradient and bitmap fills; raw and
// palette bitmaps), a time line of frames placing them, and packed masks.
#pragma once

#include <cstdint>
#include <vector>

namespace VectorData {

struct Writer {
    std::vector<uint8_t> bytes;
    void U32(uint32_t v);
    void F32(float v);
    void Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void Raw(const std::vector<uint8_t>& data);   // padded to a multiple of 4
};

// The fixture: version 6 with 16 bytes of JPEG tables; characters
//   0: raw RGBA bitmap 2 x 1 (id 7),
//   1: shape (id 9): group 1 with a solid red fill, a radial gradient (black
//      to white), a bitmap fill of id 7 and a line; one subshape of a
//      triangle with a fringe edge; group 2 with a bitmap fill of id 99,
//   2: palette bitmap 3 x 2 (id 11);
// and a time line of two frames: frame 0 a clip layer (character 1, depth 1,
// clip depth 3) and two shapes at depths 2 and 5; frame 1 one shape. Bounds
// 0..640 x 0..400 twips (32 x 20 pixels); `masks` packed masks of 32 x 20.
std::vector<uint8_t> Fixture(int masks = 0);
// Version 4 (no version word: the plain table length) with one shape and one
// frame; version 4 subshapes have no fringe counts.
std::vector<uint8_t> PlainHeader();

// Scenes for drawing tests (version 6, no JPEG tables, no masks). Sizes are
// in twips (20 per pixel).
struct Fill {
    int type = 1;                         // 1 solid, 2 gradient, 3 bitmap
    uint32_t rgba = 0xFF0000FFu;          // solid: bytes R, G, B, A from the top
    int gradientKind = 0;                 // 0 linear, 1 radial
    std::vector<std::pair<uint8_t, uint32_t>> stops;   // ratio, rgba
    int bitmapId = 0;
    int bitmapMode = 1;
    float matrix[6] = {1, 0, 0, 0, 1, 0};   // a, c, tx, b, d, ty
};
struct Rect {
    float left, top, right, bottom;
};
// A character: a shape of one filled rectangle (two triangles; with
// `fringe` four fringe edges whose offsets point out along the diagonals)
// and optionally a line rectangle, or a raw RGBA bitmap.
struct Character {
    int id = 0;
    bool bitmap = false;
    int width = 0, height = 0;           // bitmap
    std::vector<uint8_t> rgba;           // bitmap pixels
    Fill fill;
    Rect rect{0, 0, 200, 200};
    bool fringe = false;
    bool line = false;
    uint32_t lineRgba = 0x00FF00FFu;
    Rect lineRect{0, 0, 0, 0};
};
struct Placement {
    int character = 0;
    int depth = 1;
    int clipDepth = 0;
    float tx = 0, ty = 0;                // twips
    int multiply[4] = {256, 256, 256, 256};
    int add[4] = {0, 0, 0, 0};
};
std::vector<uint8_t> Scene(const std::vector<Character>& characters,
                           const std::vector<std::vector<Placement>>& frames, float width, float height);

} // namespace VectorData
