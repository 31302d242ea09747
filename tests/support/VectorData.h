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

} // namespace VectorData
