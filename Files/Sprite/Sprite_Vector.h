// Vector sprites: triangulated shapes (solid, gradient and bitmap fills,
// lines, anti-aliasing fringes) and a time line of frames placing them, read
// from a kind-1 sprite record or a ".qjs" file, with the collision masks
// packed beside them. Coordinates are stored in twips (20 per pixel).
//
// Every count, index and length of the data is checked against the bytes
// left and against the array it indexes; a record that fails a check leaves
// the sprite without frames and is logged on the debug console.
//
// Frames are drawn by CSprite::DrawVectorFrame (Sprite_VectorDraw.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CSprite;
struct SIntRect;

struct SVectorFillStyle {
    int32_t type = 0;                  // 1 solid, 2 gradient, 3 bitmap, else empty
    uint32_t colour = 0;               // solid: 0xAARRGGBB
    int32_t gradientKind = 0;          // 0 linear, 1 radial
    float matrix[6] = {};              // a, c, tx, b, d, ty
    std::vector<uint8_t> ratios;       // gradient stops
    std::vector<uint32_t> colours;
    int32_t texture = -1;              // gradient texture page
    int32_t bitmapMode = 0;            // 0, 2 repeating; 1, 3 clipped
    int32_t bitmapCharacter = -1;      // index into the character table
};

struct SVectorSubshape {
    int32_t fillStyle = -1;
    int32_t lineStyle = -1;
    std::vector<float> fillVertices;        // x, y pairs
    std::vector<uint16_t> indexPairs;
    std::vector<uint16_t> fillTriangles;
    std::vector<float> lineVertices;
    std::vector<uint16_t> lineTriangles;
    std::vector<uint16_t> fillFringeEdges;
    std::vector<float> fillFringeOffsets;
    std::vector<uint16_t> lineFringeEdges;
    std::vector<float> lineFringeOffsets;
};

struct SVectorStyleGroup {
    std::vector<SVectorFillStyle> fills;
    std::vector<uint32_t> lineColours;
    std::vector<SVectorSubshape> subshapes;
};

struct SVectorCharacter {
    int32_t kind = 0;                  // 1 shape, 2 bitmap, else empty
    int32_t id = 0;
    std::vector<SVectorStyleGroup> groups;
    // Bitmap characters.
    int32_t format = 0;
    int32_t texture = -1;              // texture page, -1 when it did not decode
    int32_t width = 0;
    int32_t height = 0;
};

struct SVectorObject {
    bool present = false;
    int32_t character = -1;
    int32_t depth = 0;
    int32_t clipDepth = 0;             // above 0: a clip layer
    int32_t multiply[4] = {256, 256, 256, 256};   // R, G, B, A (256 = 1.0)
    int32_t add[4] = {};
    float matrix[6] = {};              // a, c, tx, b, d, ty (twips)
};

struct SVectorFrame {
    float left = 0, right = 0, top = 0, bottom = 0;   // pixels
    std::vector<SVectorObject> objects;
};

struct SVectorTimeline {
    float left = 0, right = 0, top = 0, bottom = 0;   // pixels
    std::vector<SVectorFrame> frames;
    int32_t maskWidth = 0;
    int32_t maskHeight = 0;
};

// Loads vector data of `length` bytes into the sprite (its fromData flag
// says whether it came from the game data); false, with the sprite left
// without frames, for data that fails a check.
bool VectorSprite_Load(CSprite* sprite, const uint8_t* data, size_t length, int32_t xOrigin, int32_t yOrigin);
// A vector sprite from a vector file (".qjs") in the save area, else the
// game's folder; on success the sprite becomes kind 1.
bool VectorSprite_LoadFile(CSprite* sprite, const char* name, int32_t xOrigin, int32_t yOrigin);
// The bounds of the whole time line / of one frame, truncated; false when
// there are none.
bool VectorSprite_TimelineBounds(const CSprite* sprite, SIntRect* out);
bool VectorSprite_FrameBounds(const CSprite* sprite, int32_t frame, SIntRect* out);

// The colour of a gradient at a ratio (0..255, clamped): 0 without stops,
// the first colour before the first stop, the last after the last, else
// the two stops around it mixed.
uint32_t VectorGradient_ColourAt(const SVectorFillStyle& gradient, int32_t ratio);
// The texels of a gradient's texture: linear 256 x 1, radial 64 x 64; empty
// for other kinds.
std::vector<uint32_t> VectorGradient_Texels(const SVectorFillStyle& gradient, int32_t* width, int32_t* height);
// The pixels (0xAARRGGBB) of a bitmap character from its format, stated
// size, data pieces and the shared JPEG tables; empty when it does not
// decode. *valid is false for data that breaks the format (a palette index
// past the palette, raw pixels short of the stated size).
struct SVectorBitmapData {
    int32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* piece[3] = {};
    uint32_t length[3] = {};
    const uint8_t* tables = nullptr;
    uint32_t tablesLength = 0;
};
std::vector<uint32_t> VectorBitmap_Decode(const SVectorBitmapData& bitmap, int32_t* width, int32_t* height,
                                          bool* valid);
// A remainder of a by b in 0..b (a itself when b is not above 0).
float Sprite_WrapOffset(float a, float b);
// Unpacks run-length mask bytes: a byte b gives (b & 0x7F) + 1 bytes of
// b >> 7. False when the runs overflow `size`.
bool VectorMask_Unpack(const uint8_t* packed, uint32_t packedLength, uint8_t* mask, uint32_t size);
