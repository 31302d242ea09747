// Making and changing a sprite's frames at run time: loading image files as
// strips, frames from bitmaps of the screen or a surface, copying, reading
// the game data's frames back, merging and alpha from another sprite.
#include <cstring>
#include <strings.h>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Image.h"
#include "Platform/MemoryManager.h"

namespace {

CBitmap32** SpriteLoad_NewBitmapArray(int32_t count)
{
    if (count <= 0) return nullptr;
    return static_cast<CBitmap32**>(MEM_ALLOC_CLEAR(static_cast<size_t>(count) * sizeof(CBitmap32*)));
}

} // namespace

bool CSprite::LoadFromFile(const char* fileName, int32_t frames, bool preciseArg, bool transparentArg, bool smoothArg,
                           bool /*preloadArg*/, int32_t xOriginArg, int32_t yOriginArg, bool keepAlpha)
{
    if (fileName == nullptr) return false;
    // Skeleton data: "<name>.json" with "<name>.atlas" beside it.
    const size_t nameLength = std::strlen(fileName);
    if (nameLength > 4 && strcasecmp(fileName + nameLength - 5, ".json") == 0) {
        if (CSkeletonAnimationData* data = SkeletonData_CreateFromFile(fileName)) {
            Clear();
            kind = SPRITE_KIND_SKELETON;
            skeleton = data;
            frameCount = SPRITE_SKELETON_FRAME_COUNT;
            return true;
        }
    }
    uint32_t length = 0;
    uint8_t* data = SpriteImage_ReadFile(fileName, &length);
    if (data == nullptr) return false;
    const bool ok =
        LoadFromData(data, length, frames, preciseArg, transparentArg, smoothArg, xOriginArg, yOriginArg, keepAlpha);
    MemoryManager_Free(data);
    return ok;
}

bool CSprite::LoadFromData(const uint8_t* data, uint32_t length, int32_t frames, bool preciseArg, bool transparentArg,
                           bool smoothArg, int32_t xOriginArg, int32_t yOriginArg, bool keepAlpha)
{
    int32_t w = 0, h = 0;
    uint32_t* pixels = SpriteImage_Decode(data, length, true, &w, &h);
    if (pixels == nullptr) return false;
    LoadFromPixels(pixels, w, h, frames, preciseArg, transparentArg, smoothArg, xOriginArg, yOriginArg, keepAlpha);
    MemoryManager_Free(pixels);
    return true;
}

bool CSprite::LoadFromPixels(const uint32_t* pixels, int32_t imageWidth, int32_t imageHeight, int32_t frames,
                             bool preciseArg, bool transparentArg, bool smoothArg, int32_t xOriginArg,
                             int32_t yOriginArg, bool keepAlpha)
{
    // The strip: frame i is the rectangle (i x width, 0, width, height) of
    // the whole image; columns right of the last frame are dropped.
    const char* ownName = name;
    const int32_t ownIndex = index;
    Clear();
    name = ownName;
    index = ownIndex;
    transparent = transparentArg;
    smooth = smoothArg;
    if (pixels == nullptr || imageWidth <= 0 || imageHeight <= 0) {
        DebugConsole.Output("CSprite::LoadStrip :: Unable to load sprite data\n");
    } else {
        // At least one frame, and no more frames than the image has columns:
        // a script's huge count would otherwise ask for memory per empty frame.
        int32_t count = frames < 1 ? 1 : frames;
        if (count > imageWidth) count = imageWidth;
        width = imageWidth / count;
        height = imageHeight;
        CBitmap32* whole = keepAlpha ? SpriteImage_FromPixels(pixels, imageWidth, imageHeight, false, false, true)
                                     : SpriteImage_FromPixels(pixels, imageWidth, imageHeight, transparentArg,
                                                              smoothArg, false);
        frameCount = count;
        bitmapCount = count;
        bitmaps = SpriteLoad_NewBitmapArray(count);
        for (int32_t i = 0; i < count; ++i) bitmaps[i] = CBitmap32::CreateFromRect(whole, i * width, 0, width, height);
        delete whole;
    }
    xOrigin = xOriginArg;
    yOrigin = yOriginArg;
    bboxMode = BBOX_MODE_AUTOMATIC;
    preload = true;
    precise = preciseArg;
    CreateTextures();
    CreateFrameItems();
    ComputeBoundingBox();
    CreateDefaultMasks();
    return true;
}

void CSprite::RebuildFromBitmaps(bool masksToo)
{
    FreeOwnItems();
    FreeTextures();
    CreateTextures();
    CreateFrameItems();
    if (masksToo) {
        ComputeBoundingBox();
        CreateDefaultMasks();
    }
}

void CSprite::CreateFromBitmap(CBitmap32* bitmap, bool preciseArg, bool transparentArg, bool smoothArg,
                               bool preloadArg, int32_t xOriginArg, int32_t yOriginArg)
{
    const char* ownName = name;
    const int32_t ownIndex = index;
    Clear();
    name = ownName;
    index = ownIndex;
    if (bitmap == nullptr) return;
    width = bitmap->GetWidth();
    height = bitmap->GetHeight();
    frameCount = 1;
    transparent = transparentArg;
    smooth = smoothArg;
    preload = preloadArg;
    precise = preciseArg;
    xOrigin = xOriginArg;
    yOrigin = yOriginArg;
    bboxMode = BBOX_MODE_AUTOMATIC;
    bitmapCount = 1;
    bitmaps = SpriteLoad_NewBitmapArray(1);
    bitmaps[0] = bitmap;
    DebugConsole.Output("Init Texture\n");
    CreateTextures();
    DebugConsole.Output("Init local TPE\n");
    CreateFrameItems();
    DebugConsole.Output("Compute Bounding Box\n");
    ComputeBoundingBox();
    DebugConsole.Output("Create Mask\n");
    CreateDefaultMasks();
}

void CSprite::AddFrameFromBitmap(CBitmap32* bitmap)
{
    if (bitmap == nullptr) return;
    // Frames that live only on the game data's texture pages cannot be
    // extended with a bitmap.
    if (frameCount > 0 && bitmaps == nullptr) {
        delete bitmap;
        return;
    }
    if (frameCount <= 0) {
        width = bitmap->GetWidth();
        height = bitmap->GetHeight();
    }
    bitmap->Resize(width, height);
    const int32_t count = bitmapCount + 1;
    CBitmap32** grown = SpriteLoad_NewBitmapArray(count);
    for (int32_t i = 0; i < bitmapCount; ++i) grown[i] = bitmaps[i];
    grown[count - 1] = bitmap;
    MemoryManager_Free(bitmaps);
    bitmaps = grown;
    bitmapCount = count;
    frameCount = count;
    RebuildFromBitmaps(true);
}

void CSprite::Assign(const CSprite* source)
{
    if (source == nullptr || source == this) return;
    if (source->kind == SPRITE_KIND_VECTOR || source->kind == SPRITE_KIND_SKELETON) return;
    const char* ownName = name;
    const int32_t ownIndex = index;
    Clear();
    name = ownName;
    index = ownIndex;
    width = source->width;
    height = source->height;
    bboxLeft = source->bboxLeft;
    bboxTop = source->bboxTop;
    bboxRight = source->bboxRight;
    bboxBottom = source->bboxBottom;
    transparent = source->transparent;
    smooth = source->smooth;
    preload = source->preload;
    bboxMode = source->bboxMode;
    precise = source->precise;
    xOrigin = source->xOrigin;
    yOrigin = source->yOrigin;
    frameCount = source->frameCount;
    radius = source->radius;
    const bool sharedItems = source->HasChunkItems();
    if (sharedItems && frameCount > 0) {
        items = static_cast<STexturePageItem**>(MEM_ALLOC(static_cast<size_t>(frameCount) * sizeof(STexturePageItem*)));
        std::memcpy(items, source->items, static_cast<size_t>(frameCount) * sizeof(STexturePageItem*));
        ownItems = false;
    }
    if (source->bitmapCount > 0) {
        bitmapCount = source->bitmapCount;
        bitmaps = SpriteLoad_NewBitmapArray(bitmapCount);
        for (int32_t i = 0; i < bitmapCount; ++i) bitmaps[i] = CBitmap32::CreateCopy(source->bitmaps[i]);
    }
    CreateTextures();
    if (!sharedItems) CreateFrameItems();
    CreateDefaultMasks();
}

bool CSprite::ExtractBitmaps()
{
    if (kind == SPRITE_KIND_VECTOR || kind == SPRITE_KIND_SKELETON) return false;
    if (items == nullptr || frameCount <= 0) return false;
    CBitmap32** frames = SpriteLoad_NewBitmapArray(frameCount);
    for (int32_t f = 0; f < frameCount; ++f) {
        const STexturePageItem* item = items[f];
        SD3DTexture* texture = item != nullptr ? TexPage_GetTexture(item->page) : nullptr;
        uint32_t* read = texture != nullptr
                             ? Texture_ReadPixels(texture, item->sourceX, item->sourceY, item->sourceWidth,
                                                  item->sourceHeight)
                             : nullptr;
        if (read == nullptr) {
            for (int32_t k = 0; k < f; ++k) delete frames[k];
            MemoryManager_Free(frames);
            return false;
        }
        auto* bitmap = new CBitmap32(item->frameWidth, item->frameHeight, 0);
        if (bitmap->IsValid())
            for (int32_t row = 0; row < item->sourceHeight; ++row) {
                const int32_t ty = item->targetY + row;
                if (ty < 0 || ty >= bitmap->GetHeight()) continue;
                for (int32_t col = 0; col < item->sourceWidth; ++col) {
                    const int32_t tx = item->targetX + col;
                    if (tx < 0 || tx >= bitmap->GetWidth()) continue;
                    bitmap->GetData()[static_cast<size_t>(ty) * bitmap->GetWidth() + tx] =
                        read[static_cast<size_t>(row) * item->sourceWidth + col];
                }
            }
        MemoryManager_Free(read);
        frames[f] = bitmap;
    }
    FreeBitmaps();
    bitmaps = frames;
    bitmapCount = frameCount;
    return true;
}

void CSprite::Merge(const CSprite* source)
{
    if (source == nullptr) return;
    if (bitmaps == nullptr && frameCount > 0) {
        CodeError_ReportRuntime("sprite_merge() requires the destination sprite to have been duplicated", false);
        return;
    }
    if (source->bitmaps == nullptr && source->frameCount > 0) {
        CodeError_ReportRuntime("sprite_merge() requires the source sprite to have been duplicated", false);
        return;
    }
    if (frameCount <= 0) {
        width = source->width;
        height = source->height;
    }
    const int32_t added = source->bitmapCount;
    const int32_t count = bitmapCount + added;
    CBitmap32** grown = SpriteLoad_NewBitmapArray(count);
    for (int32_t i = 0; i < bitmapCount; ++i) grown[i] = bitmaps[i];
    for (int32_t i = 0; i < added; ++i) {
        CBitmap32* copy = CBitmap32::CreateCopy(source->bitmaps[i]);
        copy->Resize(width, height);
        grown[bitmapCount + i] = copy;
    }
    MemoryManager_Free(bitmaps);
    bitmaps = grown;
    bitmapCount = count;
    frameCount = count;
    RebuildFromBitmaps(true);
}

void CSprite::SetAlphaFromSprite(const CSprite* source)
{
    if (source == nullptr || source->frameCount <= 0) return;
    if (HasChunkItems() || (bitmaps == nullptr && frameCount > 0)) {
        CodeError_ReportRuntime("sprite_set_alpha_from_sprite() requires the destination sprite to have been duplicated",
                                false);
        return;
    }
    if (source->HasChunkItems() || source->bitmaps == nullptr) {
        CodeError_ReportRuntime("sprite_set_alpha_from_sprite() requires the source sprite to have been duplicated",
                                false);
        return;
    }
    for (int32_t i = 0; i < bitmapCount; ++i)
        if (bitmaps[i] != nullptr) bitmaps[i]->SetAlphaFromLuminance(source->bitmaps[i % source->bitmapCount]);
    RebuildFromBitmaps(false);
}

CBitmap32* CSprite::GetFrameBitmap(int32_t frame) const
{
    if (kind != SPRITE_KIND_BITMAP || bitmaps == nullptr || frame < 0 || frame >= frameCount || frame >= bitmapCount)
        return nullptr;
    return bitmaps[frame] != nullptr ? CBitmap32::CreateCopy(bitmaps[frame]) : nullptr;
}
