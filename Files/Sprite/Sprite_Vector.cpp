// Vector sprite data: the reader of characters, time line and packed masks,
// bitmap decoding and gradient textures.
#include "Files/Sprite/Sprite_Vector.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/JPEG_Main.h"
#include "Files/Graphics_API/PNG_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace VectorDetail {

constexpr float kTwipsToPixels = 0.05f;
constexpr uint32_t kMaxVertices = 65536;   // indexes are 16-bit

// A cursor over the data that refuses every read past its end.
class Reader {
public:
    Reader(const uint8_t* data, size_t length) : data(data), length(length) {}
    bool ok = true;

    size_t Left() const { return ok ? length - at : 0; }
    uint32_t U32()
    {
        if (Left() < 4) return Fail();
        uint32_t v;
        std::memcpy(&v, data + at, 4);
        at += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32()
    {
        const uint32_t u = U32();
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    // An RGBA colour as 0xAARRGGBB.
    uint32_t Colour()
    {
        if (Left() < 4) return Fail();
        const uint8_t* p = data + at;
        at += 4;
        return (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    void Skip(size_t n)
    {
        if (Left() < n) Fail();
        else at += n;
    }
    const uint8_t* Bytes(size_t n)
    {
        if (Left() < n) {
            Fail();
            return nullptr;
        }
        const uint8_t* p = data + at;
        at += n;
        return p;
    }
    // A count of elements of `words` words each that must fit in the bytes left.
    uint32_t Count(uint32_t words)
    {
        const uint32_t n = U32();
        if (!ok || static_cast<uint64_t>(n) * words * 4 > Left()) return Fail();
        return n;
    }
    uint32_t Fail()
    {
        ok = false;
        return 0;
    }

private:
    const uint8_t* data;
    size_t length;
    size_t at = 0;
};

void ReadFloats(Reader& r, std::vector<float>* out, uint32_t pairs)
{
    out->resize(static_cast<size_t>(pairs) * 2);
    for (float& f : *out) f = r.F32();
}

// Indexes are words that must name one of `limit` vertices.
void ReadIndexes(Reader& r, std::vector<uint16_t>* out, uint32_t count, uint32_t limit)
{
    out->resize(count);
    for (uint16_t& i : *out) {
        const uint32_t v = r.U32();
        if (v >= limit) r.Fail();
        i = static_cast<uint16_t>(v);
    }
}

void ReadMatrix(Reader& r, float m[6])
{
    for (int i = 0; i < 6; ++i) m[i] = r.F32();
}

bool ReadFill(Reader& r, SVectorFillStyle* fill, const std::vector<SVectorCharacter>& characters)
{
    fill->type = r.I32();
    switch (fill->type) {
    case 1: fill->colour = r.Colour(); break;
    case 2: {
        fill->gradientKind = r.I32();
        ReadMatrix(r, fill->matrix);
        r.Skip(12);
        const uint32_t stops = r.Count(2);
        for (uint32_t i = 0; i < stops && r.ok; ++i) {
            fill->ratios.push_back(static_cast<uint8_t>(std::min<uint32_t>(r.U32(), 255)));
            fill->colours.push_back(r.Colour());
        }
        break;
    }
    case 3: {
        fill->bitmapMode = r.I32();
        const int32_t id = r.I32();
        for (size_t i = 0; i < characters.size(); ++i) {
            if (characters[i].id == id) {
                fill->bitmapCharacter = static_cast<int32_t>(i);
                break;
            }
        }
        ReadMatrix(r, fill->matrix);
        r.Skip(12);
        break;
    }
    default: break;
    }
    return r.ok;
}

bool ReadSubshape(Reader& r, SVectorSubshape* s, uint32_t version, uint32_t fills, uint32_t lines)
{
    r.Skip(4);
    s->fillStyle = r.I32();
    s->lineStyle = r.I32();
    if (s->fillStyle < -1 || s->fillStyle >= static_cast<int64_t>(fills)) return r.Fail() != 0;
    if (s->lineStyle < -1 || s->lineStyle >= static_cast<int64_t>(lines)) return r.Fail() != 0;
    const uint32_t fillVertices = r.U32(), pairs = r.U32(), fillTriangles = r.U32();
    const uint32_t lineVertices = r.U32(), lineTriangles = r.U32();
    uint32_t fillEdges = 0, fillOffsets = 0, lineEdges = 0, lineOffsets = 0;
    if (version >= 5) {
        fillEdges = r.U32();
        fillOffsets = r.U32();
    }
    if (version >= 6) {
        lineEdges = r.U32();
        lineOffsets = r.U32();
    }
    if (!r.ok || fillVertices > kMaxVertices || lineVertices > kMaxVertices || fillOffsets > kMaxVertices ||
        lineOffsets > kMaxVertices)
        return r.Fail() != 0;
    // Every array must fit in what is left before any is allocated.
    const uint64_t words = uint64_t{fillVertices} * 2 + uint64_t{pairs} * 2 + uint64_t{fillTriangles} * 3 +
                           uint64_t{lineVertices} * 2 + uint64_t{lineTriangles} * 3 + uint64_t{fillEdges} * 2 +
                           uint64_t{fillOffsets} * 2 + uint64_t{lineEdges} * 2 + uint64_t{lineOffsets} * 2;
    if (words * 4 > r.Left()) return r.Fail() != 0;
    ReadFloats(r, &s->fillVertices, fillVertices);
    ReadIndexes(r, &s->indexPairs, pairs * 2, fillVertices);
    ReadIndexes(r, &s->fillTriangles, fillTriangles * 3, fillVertices);
    ReadFloats(r, &s->lineVertices, lineVertices);
    ReadIndexes(r, &s->lineTriangles, lineTriangles * 3, lineVertices);
    // Fringe edges index the vertices and their offsets alike.
    ReadIndexes(r, &s->fillFringeEdges, fillEdges * 2, std::min(fillVertices, fillOffsets));
    ReadFloats(r, &s->fillFringeOffsets, fillOffsets);
    ReadIndexes(r, &s->lineFringeEdges, lineEdges * 2, std::min(lineVertices, lineOffsets));
    ReadFloats(r, &s->lineFringeOffsets, lineOffsets);
    return r.ok;
}

bool ReadShape(Reader& r, SVectorCharacter* c, uint32_t version, const std::vector<SVectorCharacter>& characters)
{
    r.Skip(16);
    const uint32_t groups = r.Count(3);
    c->groups.resize(groups);
    for (SVectorStyleGroup& g : c->groups) {
        const uint32_t fills = r.Count(1), lines = r.Count(1), subshapes = r.Count(8);
        if (!r.ok) return false;
        g.fills.resize(fills);
        for (SVectorFillStyle& f : g.fills)
            if (!ReadFill(r, &f, characters)) return false;
        if (r.Left() < uint64_t{lines} * 4) return r.Fail() != 0;
        g.lineColours.resize(lines);
        for (uint32_t& colour : g.lineColours) colour = r.Colour();
        g.subshapes.resize(subshapes);
        for (SVectorSubshape& s : g.subshapes)
            if (!ReadSubshape(r, &s, version, fills, lines)) return false;
    }
    return r.ok;
}

uint32_t Padded(uint64_t n)
{
    return static_cast<uint32_t>((n + 3) & ~uint64_t{3});
}

bool ReadBitmap(Reader& r, SVectorCharacter* c, const uint8_t* tables, uint32_t tablesLength)
{
    SVectorBitmapData b;
    b.format = c->format = r.I32();
    b.width = r.I32();
    b.height = r.I32();
    for (uint32_t& l : b.length) l = r.U32();
    const uint64_t total = uint64_t{b.length[0]} + b.length[1] + b.length[2];
    if (!r.ok || Padded(total) > r.Left() || total > r.Left()) return r.Fail() != 0;
    for (int i = 0; i < 3; ++i) b.piece[i] = r.Bytes(b.length[i]);
    r.Skip(Padded(total) - total);
    b.tables = tables;
    b.tablesLength = tablesLength;
    bool valid = true;
    int32_t w = 0, h = 0;
    const std::vector<uint32_t> pixels = VectorBitmap_Decode(b, &w, &h, &valid);
    if (!valid) return r.Fail() != 0;
    if (!pixels.empty()) {
        c->width = w;
        c->height = h;
        c->texture = TexPage_CreateFromPixels(w, h, pixels.data(), pixels.size() * 4);
    }
    return r.ok;
}

void FreeTextures(std::vector<SVectorCharacter>* characters)
{
    for (SVectorCharacter& c : *characters) {
        if (c.texture >= 0) TexPage_Free(c.texture);
        c.texture = -1;
        for (SVectorStyleGroup& g : c.groups)
            for (SVectorFillStyle& f : g.fills) {
                if (f.texture >= 0) TexPage_Free(f.texture);
                f.texture = -1;
            }
    }
}

bool ReadTimeline(Reader& r, SVectorTimeline* t, uint32_t characterCount, uint32_t* maskCount)
{
    r.Skip(4);
    const uint32_t frames = r.Count(5);
    t->left = r.F32() * kTwipsToPixels;
    t->right = r.F32() * kTwipsToPixels;
    t->top = r.F32() * kTwipsToPixels;
    t->bottom = r.F32() * kTwipsToPixels;
    *maskCount = r.U32();
    t->maskWidth = r.I32();
    t->maskHeight = r.I32();
    if (!r.ok) return false;
    t->frames.resize(frames);
    for (SVectorFrame& f : t->frames) {
        const uint32_t objects = r.Count(0);
        f.left = r.F32() * kTwipsToPixels;
        f.right = r.F32() * kTwipsToPixels;
        f.top = r.F32() * kTwipsToPixels;
        f.bottom = r.F32() * kTwipsToPixels;
        if (!r.ok || uint64_t{objects} * 25 * 4 > r.Left()) return r.Fail() != 0;
        f.objects.resize(objects);
        for (SVectorObject& o : f.objects) {
            o.present = r.U32() != 0;
            o.character = r.I32();
            o.depth = r.I32();
            o.clipDepth = r.I32();
            for (int32_t& m : o.multiply) m = r.I32();
            for (int32_t& a : o.add) a = r.I32();
            r.Skip(16);   // four values not used in drawing
            ReadMatrix(r, o.matrix);
            r.Skip(12);
            if (o.present && (o.character < 0 || static_cast<uint32_t>(o.character) >= characterCount))
                return r.Fail() != 0;
        }
    }
    return r.ok;
}

// The packed masks; false when a mask's runs break their bounds.
bool ReadMasks(Reader& r, CSprite* sprite, uint32_t count)
{
    sprite->FreeMasks();
    if (!sprite->precise || count == 0) return true;
    const int64_t size = int64_t{sprite->width} * sprite->height;
    // A packed byte describes at most 128 mask bytes: a mask larger than the
    // data left could describe is damage, not a reason to allocate it.
    if (sprite->width <= 0 || sprite->height <= 0 || size > static_cast<int64_t>(r.Left()) * 128 ||
        count > r.Left() / 4)
        return r.Fail() != 0;
    sprite->masks = static_cast<SCollisionMask*>(MEM_ALLOC(sizeof(SCollisionMask) * count));
    for (uint32_t m = 0; m < count; ++m) sprite->masks[m] = {0, nullptr};
    sprite->maskCount = static_cast<int32_t>(count);
    sprite->hasMasks = true;
    for (uint32_t m = 0; m < count && r.ok; ++m) {
        const uint32_t length = r.U32();
        const uint8_t* packed = r.Bytes(length);
        r.Skip(Padded(length) - length);
        if (!r.ok) break;
        SCollisionMask& mask = sprite->masks[m];
        mask.size = static_cast<int32_t>(size);
        mask.data = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(size)));
        std::memset(mask.data, 0, static_cast<size_t>(size));
        if (!VectorMask_Unpack(packed, length, mask.data, static_cast<uint32_t>(size))) r.Fail();
    }
    return r.ok;
}

void Discard(CSprite* sprite, std::vector<SVectorCharacter>* characters, const char* why)
{
    FreeTextures(characters);
    sprite->FreeMasks();
    sprite->frameCount = 0;
    DebugConsole.Output("Vector sprite %s: damaged vector data (%s); the sprite has no frames\n",
                        sprite->name != nullptr ? sprite->name : "", why);
}

} // namespace VectorDetail

bool VectorMask_Unpack(const uint8_t* packed, uint32_t packedLength, uint8_t* mask, uint32_t size)
{
    uint32_t at = 0;
    for (uint32_t i = 0; i < packedLength; ++i) {
        const uint32_t run = (packed[i] & 0x7Fu) + 1;
        if (run > size - at) return false;
        std::memset(mask + at, packed[i] >> 7, run);
        at += run;
    }
    return true;
}

bool VectorSprite_Load(CSprite* sprite, const uint8_t* data, size_t length, int32_t xOrigin, int32_t yOrigin)
{
    using namespace VectorDetail;
    if (sprite == nullptr || data == nullptr) return false;
    sprite->FreeVectorData();
    Reader r(data, length);
    uint32_t tablesLength = r.U32();
    uint32_t version = 4;
    if ((tablesLength & 0x80000000u) != 0) {
        tablesLength &= 0x7FFFFFFFu;
        version = r.U32();
    }
    const uint8_t* tables = tablesLength > 0 ? r.Bytes(tablesLength) : nullptr;
    r.Skip(Padded(tablesLength) - tablesLength);
    const uint32_t characterCount = r.Count(2);
    std::vector<SVectorCharacter> characters;
    characters.reserve(characterCount);
    for (uint32_t i = 0; i < characterCount && r.ok; ++i) {
        SVectorCharacter c;
        c.kind = r.I32();
        c.id = r.I32();
        if (c.kind == 1) ReadShape(r, &c, version, characters);
        else if (c.kind == 2) ReadBitmap(r, &c, tables, tablesLength);
        characters.push_back(std::move(c));
    }
    auto timeline = std::make_unique<SVectorTimeline>();
    uint32_t maskCount = 0;
    if (r.ok) ReadTimeline(r, timeline.get(), characterCount, &maskCount);
    if (!r.ok) {
        Discard(sprite, &characters, "a count or index past its data");
        return false;
    }

    // Gradient textures.
    for (SVectorCharacter& c : characters)
        for (SVectorStyleGroup& g : c.groups)
            for (SVectorFillStyle& f : g.fills) {
                if (f.type != 2) continue;
                int32_t w = 0, h = 0;
                const std::vector<uint32_t> texels = VectorGradient_Texels(f, &w, &h);
                if (!texels.empty()) f.texture = TexPage_CreateFromPixels(w, h, texels.data(), texels.size() * 4);
            }

    if (maskCount == 0) {
        sprite->width = static_cast<int32_t>(timeline->right);
        sprite->height = static_cast<int32_t>(timeline->bottom);
        if (!sprite->fromData) sprite->precise = false;
    } else {
        sprite->width = timeline->maskWidth;
        sprite->height = timeline->maskHeight;
        if (!sprite->fromData) sprite->precise = true;
    }
    if (!ReadMasks(r, sprite, maskCount)) {
        Discard(sprite, &characters, "a collision mask past its data");
        return false;
    }
    if (!sprite->fromData || sprite->precise) {
        if (!sprite->fromData) {
            sprite->bboxMode = 0;
            sprite->preload = true;
        }
        sprite->bboxLeft = static_cast<int32_t>(timeline->left);
        sprite->bboxTop = static_cast<int32_t>(timeline->top);
        sprite->bboxRight = static_cast<int32_t>(timeline->right);
        sprite->bboxBottom = static_cast<int32_t>(timeline->bottom);
        sprite->xOrigin = xOrigin;
        sprite->yOrigin = yOrigin;
    }
    sprite->frameCount = static_cast<int32_t>(timeline->frames.size());
    sprite->transparent = true;
    float radius = 0.0f;
    for (int32_t cx : {sprite->bboxLeft, sprite->bboxRight})
        for (int32_t cy : {sprite->bboxTop, sprite->bboxBottom}) {
            const float dx = static_cast<float>(cx - sprite->xOrigin), dy = static_cast<float>(cy - sprite->yOrigin);
            radius = std::max(radius, std::sqrt(dx * dx + dy * dy));
        }
    sprite->radius = static_cast<int32_t>(radius);

    sprite->vectorCharacterCount = static_cast<int32_t>(characters.size());
    sprite->vectorCharacters = new SVectorCharacter[characters.size()];
    std::move(characters.begin(), characters.end(), sprite->vectorCharacters);
    sprite->vectorTimeline = timeline.release();
    return true;
}

bool CSprite::LoadVectorData(const uint8_t* data, int32_t xOriginArg, int32_t yOriginArg)
{
    if (data == nullptr) return false;
    // Data inside the game data runs to its end at most.
    const uint8_t* block = GameData_Block();
    size_t length = 0;
    if (block != nullptr && data >= block && data <= block + GameData_Length())
        length = static_cast<size_t>(block + GameData_Length() - data);
    return VectorSprite_Load(this, data, length, xOriginArg, yOriginArg);
}

void CSprite::FreeVectorData()
{
    if (vectorCharacters != nullptr) {
        std::vector<SVectorCharacter> characters(std::make_move_iterator(vectorCharacters),
                                                 std::make_move_iterator(vectorCharacters + vectorCharacterCount));
        VectorDetail::FreeTextures(&characters);
        delete[] vectorCharacters;
    }
    vectorCharacters = nullptr;
    vectorCharacterCount = 0;
    delete vectorTimeline;
    vectorTimeline = nullptr;
}

bool VectorSprite_LoadFile(CSprite* sprite, const char* name, int32_t xOrigin, int32_t yOrigin)
{
    uint32_t length = 0;
    uint8_t* data = LoadSave_ReadSaveFile(name, &length);
    if (data == nullptr) data = LoadSave_ReadBundleFile(name, &length);
    if (data == nullptr) return false;
    const bool loaded = VectorSprite_Load(sprite, data, length, xOrigin, yOrigin);
    MemoryManager_Free(data);
    if (loaded) sprite->kind = SPRITE_KIND_VECTOR;
    return loaded;
}

bool VectorSprite_TimelineBounds(const CSprite* sprite, SIntRect* out)
{
    if (sprite == nullptr || sprite->vectorTimeline == nullptr) return false;
    const SVectorTimeline& t = *sprite->vectorTimeline;
    *out = {static_cast<int32_t>(t.left), static_cast<int32_t>(t.top), static_cast<int32_t>(t.right),
            static_cast<int32_t>(t.bottom)};
    return true;
}

bool VectorSprite_FrameBounds(const CSprite* sprite, int32_t frame, SIntRect* out)
{
    if (sprite == nullptr || sprite->vectorTimeline == nullptr) return false;
    const SVectorTimeline& t = *sprite->vectorTimeline;
    if (frame < 0 || static_cast<size_t>(frame) >= t.frames.size()) return false;
    const SVectorFrame& f = t.frames[static_cast<size_t>(frame)];
    *out = {static_cast<int32_t>(f.left), static_cast<int32_t>(f.top), static_cast<int32_t>(f.right),
            static_cast<int32_t>(f.bottom)};
    return true;
}

// ---- Gradients ----

uint32_t VectorGradient_ColourAt(const SVectorFillStyle& gradient, int32_t ratio)
{
    const size_t stops = std::min(gradient.ratios.size(), gradient.colours.size());
    if (stops == 0) return 0;
    ratio = std::clamp(ratio, 0, 255);
    if (ratio < gradient.ratios[0]) return gradient.colours[0];
    for (size_t i = 1; i < stops; ++i) {
        if (gradient.ratios[i] < ratio) continue;
        const int32_t r0 = gradient.ratios[i - 1], r1 = gradient.ratios[i];
        const uint32_t t = r1 == r0 ? 0 : static_cast<uint32_t>((ratio - r0) * 256 / (r1 - r0));
        const uint32_t c0 = gradient.colours[i - 1], c1 = gradient.colours[i];
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t a = (c0 >> shift) & 0xFF, b = (c1 >> shift) & 0xFF;
            out |= (((a * (256 - t)) >> 8) + ((b * t) >> 8)) << shift;
        }
        return out;
    }
    return gradient.colours[stops - 1];
}

std::vector<uint32_t> VectorGradient_Texels(const SVectorFillStyle& gradient, int32_t* width, int32_t* height)
{
    std::vector<uint32_t> texels;
    if (gradient.gradientKind == 0) {
        *width = 256;
        *height = 1;
        for (int32_t i = 0; i < 256; ++i) texels.push_back(VectorGradient_ColourAt(gradient, i));
    } else if (gradient.gradientKind == 1) {
        *width = 64;
        *height = 64;
        for (int32_t i = 0; i < 64; ++i)
            for (int32_t j = 0; j < 64; ++j) {
                const double d = std::sqrt(double((j - 31) * (j - 31) + (i - 31) * (i - 31)));
                texels.push_back(VectorGradient_ColourAt(gradient, static_cast<int32_t>(std::floor(d / 31.0 * 255.0))));
            }
    }
    return texels;
}

// ---- Bitmaps ----

namespace VectorDetail {

std::vector<uint32_t> Adopt(uint32_t* pixels, int32_t w, int32_t h, int32_t* width, int32_t* height)
{
    std::vector<uint32_t> out;
    if (pixels == nullptr || w <= 0 || h <= 0) return out;
    out.assign(pixels, pixels + static_cast<size_t>(w) * h);
    *width = w;
    *height = h;
    return out;
}

std::vector<uint32_t> DecodeJpeg(const uint8_t* data, size_t length, int32_t* width, int32_t* height)
{
    int32_t w = 0, h = 0;
    uint32_t* pixels = JPEG_DecodeFromMemory(data, length, &w, &h, false);
    std::vector<uint32_t> out = Adopt(pixels, w, h, width, height);
    MemoryManager_Free(pixels);
    return out;
}

} // namespace VectorDetail

std::vector<uint32_t> VectorBitmap_Decode(const SVectorBitmapData& b, int32_t* width, int32_t* height, bool* valid)
{
    using namespace VectorDetail;
    *valid = true;
    std::vector<uint32_t> out;
    switch (b.format) {
    case 0:
        if (b.tables != nullptr && b.tablesLength > 0) {
            std::vector<uint8_t> joined(b.tables, b.tables + b.tablesLength);
            joined.insert(joined.end(), b.piece[0], b.piece[0] + b.length[0]);
            return DecodeJpeg(joined.data(), joined.size(), width, height);
        }
        return DecodeJpeg(b.piece[0], b.length[0], width, height);
    case 1: return DecodeJpeg(b.piece[0], b.length[0], width, height);
    case 2: {
        out = DecodeJpeg(b.piece[0], b.length[0], width, height);
        if (out.empty()) return out;
        std::vector<uint8_t> alpha(out.size());
        uLongf alphaLength = static_cast<uLongf>(alpha.size());
        if (uncompress(alpha.data(), &alphaLength, b.piece[1], b.length[1]) != Z_OK) return {};
        for (size_t i = 0; i < alphaLength; ++i) out[i] = (out[i] & 0x00FFFFFFu) | (uint32_t{alpha[i]} << 24);
        return out;
    }
    case 3: {
        int32_t w = 0, h = 0;
        uint32_t* pixels = PNG_DecodeFromMemory(b.piece[0], b.length[0], &w, &h, false);
        out = Adopt(pixels, w, h, width, height);
        PNG_FreeDecoded();
        return out;
    }
    case 4: {
        int32_t w = 0, h = 0;
        uint32_t* pixels = GIF_DecodeFromMemory(b.piece[0], b.length[0], &w, &h, false);
        out = Adopt(pixels, w, h, width, height);
        MemoryManager_Free(pixels);
        return out;
    }
    case 5:
    case 8: {
        if (b.width <= 0 || b.height <= 0) return out;
        const uint64_t stride = (uint64_t{static_cast<uint32_t>(b.width)} + 3) & ~uint64_t{3};
        const uint32_t entries = b.length[2] / 4;
        if (stride * static_cast<uint32_t>(b.height) > b.length[0]) {
            *valid = false;
            return out;
        }
        out.resize(static_cast<size_t>(b.width) * b.height);
        for (int32_t y = 0; y < b.height; ++y)
            for (int32_t x = 0; x < b.width; ++x) {
                const uint8_t index = b.piece[0][static_cast<size_t>(y) * stride + static_cast<size_t>(x)];
                if (index >= entries) {
                    *valid = false;
                    return {};
                }
                const uint8_t* p = b.piece[2] + 4 * index;
                out[static_cast<size_t>(y) * b.width + x] =
                    (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
            }
        *width = b.width;
        *height = b.height;
        return out;
    }
    case 6:
    case 7:
    case 9: {
        if (b.width <= 0 || b.height <= 0) return out;
        const uint64_t pixels = uint64_t{static_cast<uint32_t>(b.width)} * static_cast<uint32_t>(b.height);
        if (pixels * 4 > b.length[0]) {
            *valid = false;
            return out;
        }
        out.resize(pixels);
        for (size_t i = 0; i < pixels; ++i) {
            const uint8_t* p = b.piece[0] + 4 * i;
            out[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        }
        *width = b.width;
        *height = b.height;
        return out;
    }
    default: return out;
    }
}
