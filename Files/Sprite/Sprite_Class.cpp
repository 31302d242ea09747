// A sprite's frames, items, textures, bounding box and radius, and reading
// its "SPRT" record. The collision masks and tests are in Sprite_Collision.cpp.
#include "Files/Sprite/Sprite_Class.h"

#include <cmath>
#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Sprite/Sprite_Vector.h"
#include "Files/Sprite/Sprite_TextureHandle.h"
#include "Platform/MemoryManager.h"

namespace {

int32_t SpriteClass_I32(const uint8_t* p)
{
    return static_cast<int32_t>(GameData_U32(p));
}

// The distance from the origin to a frame corner, in single precision,
// rounded up.
int32_t SpriteClass_CornerDistance(int32_t dx, int32_t dy)
{
    const float fx = static_cast<float>(dx);
    const float fy = static_cast<float>(dy);
    return Real_ToInt32(std::ceil(static_cast<double>(std::sqrt(fx * fx + fy * fy))));
}

// Unpacks one mask: rows of whole bytes, 1 bit per pixel, the leftmost pixel
// in the most significant bit.
void SpriteClass_UnpackMask(const uint8_t* packed, uint32_t rowBytes, int32_t w, int32_t h, uint8_t* out)
{
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row = packed + static_cast<size_t>(y) * rowBytes;
        uint8_t* dst = out + static_cast<size_t>(y) * w;
        for (int32_t x = 0; x < w; ++x) dst[x] = static_cast<uint8_t>((row[x >> 3] >> (7 - (x & 7))) & 1u);
    }
}

} // namespace

CSprite::CSprite()
{
    Clear();
}

CSprite::~CSprite()
{
    Clear();
}

void CSprite::FreeOwnItems()
{
    if (ownItems && items != nullptr)
        for (int32_t i = 0; i < ownItemCount; ++i) {
            TPItem_ForgetHandle(items[i]);
            MemoryManager_Free(items[i]);
        }
    // The pointer array is always the sprite's own; chunk items themselves
    // live in the game data.
    MemoryManager_Free(items);
    items = nullptr;
    ownItems = false;
    ownItemCount = 0;
}

void CSprite::FreeBitmaps()
{
    for (int32_t i = 0; i < bitmapCount; ++i) delete bitmaps[i];
    MemoryManager_Free(bitmaps);
    bitmaps = nullptr;
    bitmapCount = 0;
}

void CSprite::Clear()
{
    FreeVectorData();
    if (skeleton != nullptr) {
        SkeletonData_Free(skeleton);
        skeleton = nullptr;
    }
    FreeOwnItems();
    FreeBitmaps();
    FreeTextures();
    MemoryManager_Free(textures);
    textures = nullptr;
    textureCount = 0;
    FreeMasks();

    frameCount = 0;
    width = 1;
    height = 1;
    bboxLeft = bboxTop = bboxRight = bboxBottom = 0;
    transparent = true;
    smooth = false;
    preload = true;
    bboxMode = BBOX_MODE_AUTOMATIC;
    precise = true;
    xOrigin = 0;
    yOrigin = 0;
    name = nullptr;
    index = 0;
    kind = SPRITE_KIND_BITMAP;
    fromData = false;
}

bool CSprite::LoadFromChunk(uint32_t record, uint8_t* block)
{
    Clear();
    if (!GameData_Range(record, 60)) {
        GameData_ReportDamage("the sprite record at offset %u lies outside the data", record);
        return false;
    }
    const uint8_t* r = block + record;
    width = SpriteClass_I32(r + 4);
    height = SpriteClass_I32(r + 8);
    bboxLeft = SpriteClass_I32(r + 12);
    bboxRight = SpriteClass_I32(r + 16);
    bboxBottom = SpriteClass_I32(r + 20);
    bboxTop = SpriteClass_I32(r + 24);
    transparent = GameData_U32(r + 28) != 0;
    smooth = GameData_U32(r + 32) != 0;
    preload = GameData_U32(r + 36) != 0;
    bboxMode = SpriteClass_I32(r + 40);
    precise = GameData_U32(r + 44) != 0;
    xOrigin = SpriteClass_I32(r + 48);
    yOrigin = SpriteClass_I32(r + 52);
    const int32_t frames = SpriteClass_I32(r + 56);

    if (frames == -1) {
        // A special kind: +60 and +68 are not read, +64 holds the kind.
        uint32_t special = 0;
        if (!GameData_ReadU32(record + 64, &special) || !GameData_Range(record, 72)) {
            GameData_ReportDamage("the sprite record at offset %u ends inside its kind", record);
            return false;
        }
        if (special == SPRITE_KIND_VECTOR) {
            kind = SPRITE_KIND_VECTOR;
            fromData = true;
            LoadVectorData(block + record + 72, xOrigin, yOrigin);
        } else if (special == SPRITE_KIND_SKELETON) {
            uint32_t words[5] = {};
            for (uint32_t k = 0; k < 5; ++k) {
                if (!GameData_ReadU32(record + 72 + 4 * k, &words[k])) {
                    GameData_ReportDamage("the skeleton sprite record at offset %u ends inside its header", record);
                    return false;
                }
            }
            const uint64_t length = static_cast<uint64_t>(words[0]) + words[1] + words[2];
            if (length > GameData_Length() || !GameData_Range(record + 92, static_cast<uint32_t>(length))) {
                GameData_ReportDamage("the skeleton data of the sprite record at offset %u runs past the data",
                                      record);
                return false;
            }
            kind = SPRITE_KIND_SKELETON;
            skeleton = SkeletonData_CreateFromChunk(words, block + record + 92);
            frameCount = SPRITE_SKELETON_FRAME_COUNT;
        }
        return true;
    }

    const uint32_t available = GameData_Length() - record - 60;
    if (frames < 0 || available < 4 || static_cast<uint32_t>(frames) > (available - 4) / 4) {
        GameData_ReportDamage("the sprite record at offset %u lists %d frames that do not fit the data", record,
                              frames);
        return false;
    }
    if (frames > 0) items = static_cast<STexturePageItem**>(MEM_ALLOC(static_cast<size_t>(frames) * sizeof(STexturePageItem*)));
    frameCount = frames;
    for (int32_t i = 0; i < frames; ++i) {
        const uint32_t item = GameData_U32(r + 60 + 4 * static_cast<uint32_t>(i));
        items[i] = nullptr;
        if (item == 0) continue;
        if (!GameData_Range(item, sizeof(STexturePageItem))) {
            GameData_ReportDamage("frame %d of the sprite record at offset %u lies outside the data", i, record);
            return false;
        }
        items[i] = reinterpret_cast<STexturePageItem*>(block + item);
    }

    uint32_t pos = record + 60 + 4 * static_cast<uint32_t>(frames);
    const uint32_t masks = GameData_U32(block + pos);
    pos += 4;
    // Masks are read with every frame's radius; a record without masks has no
    // collision masks but still gets its radius (drawing culls by it).
    ComputeRadius();
    if (masks == 0) return true;
    if (width < 0 || height < 0 || static_cast<int64_t>(width) * height > INT32_MAX) {
        GameData_ReportDamage("the sprite record at offset %u has masks of %d x %d pixels", record, width, height);
        return false;
    }
    const uint32_t rowBytes = (static_cast<uint32_t>(width) + 7) / 8;
    const uint64_t packed = static_cast<uint64_t>(rowBytes) * static_cast<uint32_t>(height);
    const uint32_t rest = GameData_Length() - pos;
    if (packed > rest || masks > rest / (packed > 0 ? packed : 1)) {
        GameData_ReportDamage("the %u masks of the sprite record at offset %u run past the data", masks, record);
        return false;
    }
    const int32_t bytes = width * height;
    maskCount = static_cast<int32_t>(masks);
    this->masks = static_cast<SCollisionMask*>(MEM_ALLOC_CLEAR(static_cast<size_t>(masks) * sizeof(SCollisionMask)));
    hasMasks = true;
    for (uint32_t m = 0; m < masks; ++m) {
        SCollisionMask& mask = this->masks[m];
        mask.size = bytes;
        mask.data = bytes > 0 ? static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(bytes))) : nullptr;
        if (bytes > 0) SpriteClass_UnpackMask(block + pos, rowBytes, width, height, mask.data);
        pos += static_cast<uint32_t>(packed);
    }
    return true;
}

void CSprite::ComputeRadius()
{
    const int32_t corners[4] = {
        SpriteClass_CornerDistance(xOrigin, yOrigin),
        SpriteClass_CornerDistance(width - xOrigin, yOrigin),
        SpriteClass_CornerDistance(xOrigin, height - yOrigin),
        SpriteClass_CornerDistance(width - xOrigin, height - yOrigin),
    };
    radius = corners[0];
    for (int32_t d : corners)
        if (d > radius) radius = d;
}

void CSprite::ComputeBoundingBox()
{
    ComputeRadius();
    if (bboxMode == BBOX_MODE_MANUAL) return;
    if (!transparent || bboxMode == BBOX_MODE_FULL_IMAGE) {
        bboxLeft = 0;
        bboxTop = 0;
        bboxRight = width - 1;
        bboxBottom = height - 1;
        if (frameCount == 0) bboxLeft = bboxTop = bboxRight = bboxBottom = 0;
    }
    if (kind == SPRITE_KIND_VECTOR) {
        SIntRect bounds;
        if (vectorTimeline != nullptr && VectorSprite_TimelineBounds(this, &bounds)) {
            bboxLeft = bounds.left;
            bboxTop = bounds.top;
            bboxRight = bounds.right;
            bboxBottom = bounds.bottom;
        }
        return;
    }
    // Every other sprite takes the box of its opaque pixels over all frames.
    bboxLeft = width - 1;
    bboxTop = height - 1;
    bboxRight = 0;
    bboxBottom = 0;
    for (int32_t i = 0; i < bitmapCount; ++i) {
        if (bitmaps[i] == nullptr) continue;
        int32_t* b = bitmaps[i]->GetOpaqueBounds();
        if (b[0] < bboxLeft) bboxLeft = b[0];
        if (b[1] < bboxTop) bboxTop = b[1];
        if (b[2] > bboxRight) bboxRight = b[2];
        if (b[3] > bboxBottom) bboxBottom = b[3];
        MemoryManager_Free(b);
    }
}

void CSprite::SetBoundingBoxMode(int32_t mode)
{
    if (mode > BBOX_MODE_MANUAL || mode == bboxMode) return;
    bboxMode = mode;
    ComputeBoundingBox();
}

void CSprite::SetBoundingBox(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (bboxMode != BBOX_MODE_MANUAL) return;
    bboxLeft = left;
    bboxTop = top;
    bboxRight = right;
    bboxBottom = bottom;
}

SSpriteFrameTexture CSprite::GetFrameTexture(int32_t frame) const
{
    if (kind == SPRITE_KIND_VECTOR || frameCount <= 0) return {nullptr, -1};
    const int32_t f = WrapIndex(frame, frameCount);
    if (HasChunkItems()) return {items[f], -1};
    if (textures != nullptr && f < textureCount) return {nullptr, textures[f]};
    return {nullptr, -1};
}

SIntRect CSprite::GetFrameBounds(int32_t frame) const
{
    SIntRect bounds = {0, 0, 0, 0};
    if (frame < 0 || frame >= frameCount) return bounds;
    if (kind == SPRITE_KIND_VECTOR) {
        if (!VectorSprite_FrameBounds(this, frame, &bounds)) bounds = {0, 0, 0, 0};
        return bounds;
    }
    if (items != nullptr) {
        const STexturePageItem* item = items[frame];
        if (item != nullptr)
            bounds = {item->targetX, item->targetY, item->targetX + item->targetWidth, item->targetY + item->targetHeight};
        return bounds;
    }
    if (frame < bitmapCount && bitmaps[frame] != nullptr) {
        int32_t* b = bitmaps[frame]->GetOpaqueBounds();
        bounds = {b[0], b[1], b[2], b[3]};
        MemoryManager_Free(b);
    }
    return bounds;
}

void CSprite::CreateTextures()
{
    FreeTextures();
    if (HasChunkItems()) return;
    if (textureCount != bitmapCount) {
        MemoryManager_Free(textures);
        textures = bitmapCount > 0 ? static_cast<int32_t*>(MEM_ALLOC(static_cast<size_t>(bitmapCount) * sizeof(int32_t)))
                                   : nullptr;
        textureCount = bitmapCount;
    }
    for (int32_t i = 0; i < bitmapCount; ++i) {
        textures[i] = TexPage_CreateFromBitmap(bitmaps[i]);
        if (preload && textures[i] >= 0) TexPage_Preload(textures[i]);
    }
}

void CSprite::CreateFrameItems()
{
    if (HasChunkItems()) return;
    FreeOwnItems();
    if (bitmapCount > 0)
        items = static_cast<STexturePageItem**>(MEM_ALLOC(static_cast<size_t>(bitmapCount) * sizeof(STexturePageItem*)));
    for (int32_t i = 0; i < bitmapCount; ++i) {
        auto* item = static_cast<STexturePageItem*>(MEM_ALLOC_CLEAR(sizeof(STexturePageItem)));
        const CBitmap32* bitmap = bitmaps[i];
        const auto w = static_cast<int16_t>(bitmap != nullptr ? bitmap->GetWidth() : 0);
        const auto h = static_cast<int16_t>(bitmap != nullptr ? bitmap->GetHeight() : 0);
        item->sourceWidth = item->targetWidth = item->frameWidth = w;
        item->sourceHeight = item->targetHeight = item->frameHeight = h;
        const int32_t texture = i < textureCount ? textures[i] : -1;
        item->page = static_cast<int16_t>(texture & 0xFFFF);
        items[i] = item;
    }
    ownItems = true;
    ownItemCount = bitmapCount;
}

void CSprite::FreeTextures()
{
    for (int32_t i = 0; i < textureCount; ++i) {
        if (textures[i] >= 0) TexPage_Free(textures[i]);
        textures[i] = -1;
    }
}
