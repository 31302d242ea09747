#include "support/VectorData.h"

#include <cstring>

namespace VectorData {

void Writer::U32(uint32_t v)
{
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Writer::F32(float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    U32(u);
}
void Writer::Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    bytes.insert(bytes.end(), {r, g, b, a});
}
void Writer::Raw(const std::vector<uint8_t>& data)
{
    bytes.insert(bytes.end(), data.begin(), data.end());
    while (bytes.size() % 4 != 0) bytes.push_back(0);
}

namespace {

void Matrix(Writer& w, float a, float d, float tx, float ty)
{
    for (float v : {a, 0.0f, tx, 0.0f, d, ty}) w.F32(v);
}

// One subshape: a triangle (fill style 0, line style 0) with one index pair
// and, from version 5, one fringe edge with offsets.
void Triangle(Writer& w, int version, int fill, int line)
{
    w.U32(0);
    w.U32(static_cast<uint32_t>(fill));
    w.U32(static_cast<uint32_t>(line));
    w.U32(3);   // fill vertices
    w.U32(1);   // index pairs
    w.U32(1);   // fill triangles
    w.U32(3);   // line vertices
    w.U32(1);   // line triangles
    if (version >= 5) {
        w.U32(1);
        w.U32(3);
    }
    if (version >= 6) {
        w.U32(0);
        w.U32(0);
    }
    for (float v : {0.0f, 0.0f, 200.0f, 0.0f, 0.0f, 200.0f}) w.F32(v);
    w.U32(0), w.U32(1);
    w.U32(0), w.U32(1), w.U32(2);
    for (float v : {0.0f, 0.0f, 20.0f, 0.0f, 0.0f, 20.0f}) w.F32(v);
    w.U32(0), w.U32(1), w.U32(2);
    if (version >= 5) {
        w.U32(0), w.U32(1);
        for (float v : {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f}) w.F32(v);
    }
}

void Object(Writer& w, uint32_t character, uint32_t depth, uint32_t clipDepth)
{
    w.U32(1);
    w.U32(character);
    w.U32(depth);
    w.U32(clipDepth);
    for (int i = 0; i < 4; ++i) w.U32(256);
    for (int i = 0; i < 4; ++i) w.U32(0);
    for (int i = 0; i < 4; ++i) w.F32(0);
    Matrix(w, 1, 1, 100, 100);
    w.U32(0), w.U32(0), w.U32(0);
}

void Timeline(Writer& w, const std::vector<std::vector<uint32_t>>& frames, int masks)
{
    w.U32(0);
    w.U32(static_cast<uint32_t>(frames.size()));
    for (float v : {0.0f, 640.0f, 0.0f, 400.0f}) w.F32(v);
    w.U32(static_cast<uint32_t>(masks));
    w.U32(32);
    w.U32(20);
    for (const std::vector<uint32_t>& f : frames) {
        w.U32(static_cast<uint32_t>(f.size() / 3));
        for (float v : {0.0f, 320.0f, 20.0f, 200.0f}) w.F32(v);
        for (size_t i = 0; i < f.size(); i += 3) Object(w, f[i], f[i + 1], f[i + 2]);
    }
    for (int m = 0; m < masks; ++m) {
        // 640 bytes: 320 of 1 (runs of 128, 128, 64) then 320 of 0.
        const std::vector<uint8_t> runs = {0xFF, 0xFF, 0xBF, 0x7F, 0x7F, 0x3F};
        w.U32(static_cast<uint32_t>(runs.size()));
        w.Raw(runs);
    }
}

} // namespace

std::vector<uint8_t> Fixture(int masks)
{
    Writer w;
    w.U32(0x80000000u | 16);
    w.U32(6);
    w.Raw(std::vector<uint8_t>(16, 0xAB));
    w.U32(3);
    // 0: raw bitmap.
    w.U32(2), w.U32(7);
    w.U32(6), w.U32(2), w.U32(1);
    w.U32(8), w.U32(0), w.U32(0);
    w.Raw({255, 0, 0, 255, 0, 0, 255, 128});
    // 1: shape.
    w.U32(1), w.U32(9);
    for (int i = 0; i < 4; ++i) w.U32(0);
    w.U32(2);
    w.U32(3), w.U32(1), w.U32(1);
    w.U32(1), w.Rgba(255, 0, 0, 255);
    w.U32(2), w.U32(1), Matrix(w, 1, 1, 0, 0), w.U32(0), w.U32(0), w.U32(0);
    w.U32(2), w.U32(0), w.Rgba(0, 0, 0, 255), w.U32(255), w.Rgba(255, 255, 255, 255);
    w.U32(3), w.U32(1), w.U32(7), Matrix(w, 20, 20, 0, 0), w.U32(0), w.U32(0), w.U32(0);
    w.Rgba(0, 0, 255, 255);
    Triangle(w, 6, 0, 0);
    w.U32(1), w.U32(0), w.U32(0);
    w.U32(3), w.U32(0), w.U32(99), Matrix(w, 1, 1, 0, 0), w.U32(0), w.U32(0), w.U32(0);
    // 2: palette bitmap, 3 pixels wide: rows of 4 index bytes.
    w.U32(2), w.U32(11);
    w.U32(5), w.U32(3), w.U32(2);
    w.U32(8), w.U32(0), w.U32(8);
    w.bytes.insert(w.bytes.end(), {0, 1, 0, 9, 1, 1, 0, 9});
    w.Rgba(10, 20, 30, 255), w.Rgba(40, 50, 60, 0);
    Timeline(w, {{1, 1, 3, 1, 2, 0, 1, 5, 0}, {1, 2, 0}}, masks);
    return w.bytes;
}

std::vector<uint8_t> PlainHeader()
{
    Writer w;
    w.U32(16);
    w.Raw(std::vector<uint8_t>(16, 0xCD));
    w.U32(1);
    w.U32(1), w.U32(4);
    for (int i = 0; i < 4; ++i) w.U32(0);
    w.U32(1);
    w.U32(1), w.U32(0), w.U32(1);
    w.U32(1), w.Rgba(0, 255, 0, 255);
    Triangle(w, 4, 0, -1);
    Timeline(w, {{0, 1, 0}}, 0);
    return w.bytes;
}

namespace {

void Rectangle(Writer& w, int fill, int line, const Rect& r, bool fringe, const Rect& lr)
{
    w.U32(0);
    w.U32(static_cast<uint32_t>(fill));
    w.U32(static_cast<uint32_t>(line));
    w.U32(fill >= 0 ? 4 : 0);          // fill vertices
    w.U32(0);                          // index pairs
    w.U32(fill >= 0 ? 2 : 0);          // fill triangles
    w.U32(line >= 0 ? 4 : 0);          // line vertices
    w.U32(line >= 0 ? 2 : 0);          // line triangles
    const bool edges = fringe && fill >= 0;
    w.U32(edges ? 4 : 0), w.U32(edges ? 4 : 0);
    w.U32(0), w.U32(0);
    auto corners = [&](const Rect& c) {
        for (float v : {c.left, c.top, c.right, c.top, c.right, c.bottom, c.left, c.bottom}) w.F32(v);
    };
    auto triangles = [&]() {
        for (uint32_t i : {0, 1, 2, 0, 2, 3}) w.U32(i);
    };
    if (fill >= 0) corners(r), triangles();
    if (line >= 0) corners(lr), triangles();
    if (edges) {
        for (uint32_t i : {0, 1, 1, 2, 2, 3, 3, 0}) w.U32(i);
        for (float v : {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f}) w.F32(v);
    }
}

void RgbaWord(Writer& w, uint32_t rgba)
{
    w.Rgba(static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16), static_cast<uint8_t>(rgba >> 8),
           static_cast<uint8_t>(rgba));
}

} // namespace

std::vector<uint8_t> Scene(const std::vector<Character>& characters,
                           const std::vector<std::vector<Placement>>& frames, float width, float height)
{
    Writer w;
    w.U32(0x80000000u);
    w.U32(6);
    w.U32(static_cast<uint32_t>(characters.size()));
    for (const Character& c : characters) {
        if (c.bitmap) {
            w.U32(2), w.U32(static_cast<uint32_t>(c.id));
            w.U32(6), w.U32(static_cast<uint32_t>(c.width)), w.U32(static_cast<uint32_t>(c.height));
            w.U32(static_cast<uint32_t>(c.rgba.size())), w.U32(0), w.U32(0);
            w.Raw(c.rgba);
            continue;
        }
        w.U32(1), w.U32(static_cast<uint32_t>(c.id));
        for (int i = 0; i < 4; ++i) w.U32(0);
        w.U32(1);                                  // one style group
        w.U32(1), w.U32(c.line ? 1 : 0), w.U32(1);
        const Fill& f = c.fill;
        w.U32(static_cast<uint32_t>(f.type));
        if (f.type == 1) {
            RgbaWord(w, f.rgba);
        } else if (f.type == 2) {
            w.U32(static_cast<uint32_t>(f.gradientKind));
            for (float v : f.matrix) w.F32(v);
            w.U32(0), w.U32(0), w.U32(0);
            w.U32(static_cast<uint32_t>(f.stops.size()));
            for (const auto& [ratio, rgba] : f.stops) w.U32(ratio), RgbaWord(w, rgba);
        } else if (f.type == 3) {
            w.U32(static_cast<uint32_t>(f.bitmapMode)), w.U32(static_cast<uint32_t>(f.bitmapId));
            for (float v : f.matrix) w.F32(v);
            w.U32(0), w.U32(0), w.U32(0);
        }
        if (c.line) RgbaWord(w, c.lineRgba);
        Rectangle(w, 0, c.line ? 0 : -1, c.rect, c.fringe, c.lineRect);
    }
    w.U32(0);
    w.U32(static_cast<uint32_t>(frames.size()));
    for (float v : {0.0f, width, 0.0f, height}) w.F32(v);
    w.U32(0), w.U32(0), w.U32(0);
    for (const std::vector<Placement>& f : frames) {
        w.U32(static_cast<uint32_t>(f.size()));
        for (float v : {0.0f, width, 0.0f, height}) w.F32(v);
        for (const Placement& p : f) {
            w.U32(1);
            w.U32(static_cast<uint32_t>(p.character));
            w.U32(static_cast<uint32_t>(p.depth));
            w.U32(static_cast<uint32_t>(p.clipDepth));
            for (int m : p.multiply) w.U32(static_cast<uint32_t>(m));
            for (int a : p.add) w.U32(static_cast<uint32_t>(a));
            for (int i = 0; i < 4; ++i) w.F32(0);
            for (float v : {1.0f, 0.0f, p.tx, 0.0f, 1.0f, p.ty}) w.F32(v);
            w.U32(0), w.U32(0), w.U32(0);
        }
    }
    return w.bytes;
}

} // namespace VectorData
