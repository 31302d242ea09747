// A sprite: a sequence of frames of one size with an origin, a bounding box
// and collision masks. Sprites read from the "SPRT" chunk draw their frames
// from texture page items inside the loaded game data; sprites made at run
// time keep one 32-bit bitmap, one texture page and one own item per frame.
#pragma once

#include <bit>
#include <cstdint>

class CBitmap32;
class CSkeletonAnimationData;
struct SMatrix;
struct SVectorCharacter;
struct SVectorObject;
struct SVectorTimeline;

static_assert(std::endian::native == std::endian::little,
              "texture page items are read in place from the little-endian game data");

// One record of the "TPAG" chunk, 22 bytes of signed 16-bit fields, used in
// place inside the loaded game data (sprites, backgrounds and fonts point at
// it). Packed: the records lie at any even or odd offset of the block.
struct __attribute__((packed)) STexturePageItem {
    int16_t sourceX;        // the rectangle on the texture page
    int16_t sourceY;
    int16_t sourceWidth;
    int16_t sourceHeight;
    int16_t targetX;        // where that rectangle lies inside the full frame
    int16_t targetY;
    int16_t targetWidth;
    int16_t targetHeight;
    int16_t frameWidth;     // the full (uncropped) frame
    int16_t frameHeight;
    int16_t page;           // in the file: the "TXTR" entry; after loading: the texture page id
};
static_assert(sizeof(STexturePageItem) == 22);

// One collision mask: width x height bytes, row-major, 1 where solid.
struct SCollisionMask {
    int32_t size;
    uint8_t* data;
};

// An inclusive pixel rectangle.
struct SIntRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

enum EBBoxMode : int32_t { BBOX_MODE_AUTOMATIC = 0, BBOX_MODE_FULL_IMAGE = 1, BBOX_MODE_MANUAL = 2 };
enum ESpriteKind : int32_t { SPRITE_KIND_BITMAP = 0, SPRITE_KIND_VECTOR = 1, SPRITE_KIND_SKELETON = 2 };
// Shapes of generated collision masks (sprite_collision_mask).
enum EMaskKind : int32_t { MASK_KIND_PRECISE = 0, MASK_KIND_RECTANGLE = 1, MASK_KIND_ELLIPSE = 2, MASK_KIND_DIAMOND = 3 };

constexpr int32_t SPRITE_SKELETON_FRAME_COUNT = 0x7FFFFFFF;

// What a frame is drawn from: a texture page item of the game data, or the
// texture page id of a run-time frame. {null, -1} when there is neither.
struct SSpriteFrameTexture {
    STexturePageItem* item;
    int32_t texture;
};

class CSprite {
public:
    CSprite();
    virtual ~CSprite();
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // Frees the frames, items, textures, masks and special data and resets
    // the sprite to an empty 1 x 1 one. The radius is left as it was.
    void Clear();
    // Fills the sprite from its "SPRT" record at offset `record` of the game
    // data being walked (`block`, writable: the frames point into it). False
    // when the record is damaged (reported through GameData_ReportDamage).
    bool LoadFromChunk(uint32_t record, uint8_t* block);

    // Radius and automatic bounding box of a run-time sprite.
    void ComputeBoundingBox();
    void ComputeRadius();
    void SetBoundingBoxMode(int32_t mode);
    void SetBoundingBox(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The frame (reduced into range) as a texture page item of the game data
    // or a texture page id; {null, -1} for vector sprites and empty sprites.
    SSpriteFrameTexture GetFrameTexture(int32_t frame) const;
    // The part of a frame (not reduced; zeros outside 0..count-1) that holds
    // pixels.
    SIntRect GetFrameBounds(int32_t frame) const;

    // Texture pages and own items of run-time frames (chunk sprites keep
    // their items and have no textures of their own).
    void CreateTextures();
    void CreateFrameItems();
    void FreeTextures();

    // True when the frames come from texture page items of the game data.
    bool HasChunkItems() const { return items != nullptr && !ownItems; }
    // A frame index reduced into 0..count-1 (count above 0).
    static int32_t WrapIndex(int32_t index, int32_t count)
    {
        const int32_t i = index % count;
        return i < 0 ? i + count : i;
    }

    // ---- Collision masks and precise collision ----------------------------------
    // Each test places a frame (reduced by the mask count) with its box in
    // room pixels, its integer position, scales and angle in degrees.
    bool CollideWithSprite(int32_t frame1, const SIntRect& box1, int32_t x1, int32_t y1, float xscale1, float yscale1,
                           float angle1, const CSprite* other, int32_t frame2, const SIntRect& box2, int32_t x2,
                           int32_t y2, float xscale2, float yscale2, float angle2) const;
    bool CollidePoint(int32_t frame, const SIntRect& box, int32_t x, int32_t y, float xscale, float yscale,
                      float angle, float px, float py) const;
    bool CollideRectangle(int32_t frame, const SIntRect& box, int32_t x, int32_t y, float xscale, float yscale,
                          float angle, const SIntRect& rect) const;
    bool CollideEllipse(int32_t frame, const SIntRect& box, int32_t x, int32_t y, float xscale, float yscale,
                        float angle, const SIntRect& rect) const;
    // The caller passes lx1 <= lx2.
    bool CollideLine(int32_t frame, const SIntRect& box, int32_t x, int32_t y, float xscale, float yscale,
                     float angle, float lx1, float ly1, float lx2, float ly2) const;

    // Alpha masks of a run-time sprite, one per frame.
    void CreateDefaultMasks();
    void SetPrecise(bool flag);
    // sprite_collision_mask: masks of a shape per frame (or frame 0's shape
    // united into every later frame unless `separate`).
    void SetCollisionMask(bool separate, int32_t bboxModeArg, const SIntRect& rect, int32_t maskKind,
                          int32_t tolerance);
    void BuildFrameMask(const SCollisionMask* source, SCollisionMask* destination, const CBitmap32* bitmap,
                        int32_t maskKind, int32_t tolerance) const;
    void FreeMasks();

    // ---- Drawing (Sprite_Draw.cpp) ------------------------------------------------
    // Frames are reduced into range; colours are 0xBBGGRR, alphas 0..1,
    // angles degrees. Simple and transformed drawing skip frames outside the
    // visible area.
    void DrawSimple(int32_t frame, float x, float y) const;
    void DrawTransformed(int32_t frame, float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                         double alpha) const;
    void DrawStretched(int32_t frame, float x, float y, float w, float h, uint32_t colour, double alpha) const;
    void DrawPart(int32_t frame, float left, float top, float w, float h, float x, float y, float xscale,
                  float yscale, uint32_t colour, double alpha) const;
    void DrawGeneral(int32_t frame, float left, float top, float w, float h, float x, float y, float xscale,
                     float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                     double alpha) const;
    void DrawCorners(int32_t frame, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                     uint32_t colour, double alpha) const;
    void DrawTiled(int32_t frame, float x, float y, float xscale, float yscale, bool htile, bool vtile, float left,
                   float top, float w, float h, uint32_t colour, double alpha) const;

    // ---- Loading and editing (Sprite_Load.cpp) -----------------------------------
    // Reads an image file of the game (save area first, then the game's
    // folder) and loads it as a strip of `frames` frames; false when it
    // cannot be read or decoded.
    bool LoadFromFile(const char* fileName, int32_t frames, bool preciseArg, bool transparentArg, bool smoothArg,
                      bool preloadArg, int32_t xOriginArg, int32_t yOriginArg, bool keepAlpha);
    // Decodes an image file held in memory: JPEG and GIF by their
    // signatures, anything else (and a failed JPEG or GIF) as PNG.
    bool LoadFromData(const uint8_t* data, uint32_t length, int32_t frames, bool preciseArg, bool transparentArg,
                      bool smoothArg, int32_t xOriginArg, int32_t yOriginArg, bool keepAlpha);
    // Decoded 0xAARRGGBB pixels cut into a strip of frames; true.
    bool LoadFromPixels(const uint32_t* pixels, int32_t imageWidth, int32_t imageHeight, int32_t frames,
                        bool preciseArg, bool transparentArg, bool smoothArg, int32_t xOriginArg, int32_t yOriginArg,
                        bool keepAlpha);
    // One frame from a bitmap already converted with the options (taken over).
    void CreateFromBitmap(CBitmap32* bitmap, bool preciseArg, bool transparentArg, bool smoothArg, bool preloadArg,
                          int32_t xOriginArg, int32_t yOriginArg);
    // Appends a frame (taken over), resized to the sprite's size; a sprite
    // whose frames live only on the game data's texture pages is unchanged.
    void AddFrameFromBitmap(CBitmap32* bitmap);
    // Becomes a copy of the source (not its name and index); vector and
    // skeleton sources change nothing.
    void Assign(const CSprite* source);
    // Reads the frames of game-data items back into own bitmaps.
    bool ExtractBitmaps();
    // sprite_merge, sprite_set_alpha_from_sprite.
    void Merge(const CSprite* source);
    void SetAlphaFromSprite(const CSprite* source);
    // A new copy of a frame's bitmap, or null.
    CBitmap32* GetFrameBitmap(int32_t frame) const;
    // Drops items and textures and builds them, the box and the masks again
    // from the frame bitmaps.
    void RebuildFromBitmaps(bool masksToo);

    // ---- Vector data (kind 1) -----------------------------------------------------
    bool LoadVectorData(const uint8_t* data, int32_t xOriginArg, int32_t yOriginArg);
    void FreeVectorData();
    // Draws a frame (reduced into range) placed like a bitmap frame: the
    // origin at (x, y), scaled, rotated by the angle in degrees, tinted by
    // the colour (0xBBGGRR) and alpha (0..1). Clip layers go through the
    // stencil buffer; the render states changed are put back.
    void DrawVectorFrame(int32_t frame, float xOriginArg, float yOriginArg, float x, float y, float xscale,
                         float yscale, float angle, uint32_t colour, double alpha) const;
    // One placed object through the frame's world matrix with the draw
    // colour (0xAARRGGBB), with fringes when anti-aliased; the number of
    // triangles drawn.
    int DrawVectorObject(const SVectorObject& object, const SMatrix& world, uint32_t drawColour,
                         bool antialias) const;
    // The frame repeated both ways over an area (the tile flags of bitmap
    // sprites do not apply).
    void DrawVectorTiled(int32_t frame, float x, float y, float xscale, float yscale, float left, float top,
                         float areaWidth, float areaHeight, uint32_t colour, double alpha) const;

    // ---- Fields -------------------------------------------------------------------
    int32_t bboxMode = BBOX_MODE_AUTOMATIC;
    int32_t bboxLeft = 0;             // inclusive pixel coordinates inside the frame
    int32_t bboxTop = 0;
    int32_t bboxRight = 0;
    int32_t bboxBottom = 0;
    int32_t frameCount = 0;
    int32_t width = 1;
    int32_t height = 1;
    int32_t xOrigin = 0;
    int32_t yOrigin = 0;
    int32_t radius = 0;               // largest distance from the origin to a frame corner
    bool precise = true;
    bool hasMasks = false;
    bool transparent = true;
    bool smooth = false;
    bool preload = true;
    bool ownItems = false;            // the items were made for the run-time frames
    int32_t ownItemCount = 0;
    int32_t maskCount = 0;
    SCollisionMask* masks = nullptr;
    int32_t bitmapCount = 0;
    CBitmap32** bitmaps = nullptr;    // owned, one per run-time frame
    int32_t textureCount = 0;
    int32_t* textures = nullptr;      // texture page ids of the run-time frames (-1: none)
    STexturePageItem** items = nullptr;   // one per frame, or null
    CSkeletonAnimationData* skeleton = nullptr;   // owned (kind 2)
    const char* name = nullptr;       // the sprite table's entry
    int32_t index = 0;
    int32_t kind = SPRITE_KIND_BITMAP;
    bool fromData = false;            // vector data read from the game data
    SVectorCharacter* vectorCharacters = nullptr;   // owned (kind 1)
    int32_t vectorCharacterCount = 0;
    SVectorTimeline* vectorTimeline = nullptr;      // owned (kind 1)

private:
    void FreeOwnItems();
    void FreeBitmaps();
    void AllocateMasks(int32_t count);
    // The mask of a frame (reduced by the mask count), or null when the
    // sprite has none (every pixel inside the frame is then solid).
    const SCollisionMask* MaskOfFrame(int32_t frame) const;
    bool SolidAt(const SCollisionMask* mask, int64_t lx, int64_t ly) const;
    bool CollideRegion(int32_t frame, const SIntRect& box, int32_t x, int32_t y, float xscale, float yscale,
                       float angle, const SIntRect& rect, bool ellipse) const;
};
