#include "Files/Background/Background_Class.h"

#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Image.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr float kBackgroundDegToRad = 3.1415927f / 180.0f;

} // namespace

CBackgroundImage::~CBackgroundImage()
{
    Reset();
}

void CBackgroundImage::Reset()
{
    delete bitmap;
    bitmap = nullptr;
    FreeTexture();
    width = 0;
    height = 0;
    transparent = false;
    smooth = false;
    preload = false;
    item = nullptr;
}

bool CBackgroundImage::LoadFromChunk(uint32_t record, uint8_t* block)
{
    Reset();
    const uint8_t* r = block + record;
    transparent = GameData_U32(r + 4) != 0;
    smooth = GameData_U32(r + 8) != 0;
    preload = GameData_U32(r + 12) != 0;
    const uint32_t itemOffset = GameData_U32(r + 16);
    if (itemOffset != 0) {
        if (!GameData_Range(itemOffset, sizeof(STexturePageItem))) {
            GameData_ReportDamage("the texture page item of the background record at offset %u lies outside the data",
                                  record);
            return false;
        }
        item = reinterpret_cast<STexturePageItem*>(block + itemOffset);
        width = item->frameWidth;
        height = item->frameHeight;
    }
    return true;
}

void CBackgroundImage::FreeTexture()
{
    if (texture >= 0) TexPage_Free(texture);
    texture = -1;
}

void CBackgroundImage::CreateTexture()
{
    FreeTexture();
    texture = TexPage_CreateFromBitmap(bitmap);
    if (preload && texture >= 0) TexPage_Preload(texture);
}

void CBackgroundImage::Assign(const CBackgroundImage* source)
{
    if (source == nullptr || source == this) return;
    Reset();
    width = source->width;
    height = source->height;
    transparent = source->transparent;
    smooth = source->smooth;
    preload = source->preload;
    item = source->item;
    bitmap = source->bitmap != nullptr ? CBitmap32::CreateCopy(source->bitmap) : nullptr;
    CreateTexture();
}

bool CBackgroundImage::ExtractBitmap()
{
    if (bitmap != nullptr || item == nullptr) return false;
    SD3DTexture* pageTexture = TexPage_GetTexture(item->page);
    if (pageTexture == nullptr) return false;
    uint32_t* read = Texture_ReadPixels(pageTexture, item->sourceX, item->sourceY, item->sourceWidth, item->sourceHeight);
    if (read == nullptr) return false;
    auto* image = new CBitmap32(item->sourceWidth, item->sourceHeight, 0);
    if (image->IsValid())
        for (size_t i = 0; i < static_cast<size_t>(item->sourceWidth) * static_cast<size_t>(item->sourceHeight); ++i)
            image->GetData()[i] = read[i];
    MemoryManager_Free(read);
    bitmap = image;
    item = nullptr;
    CreateTexture();
    return true;
}

// An image larger than the device's largest texture becomes an opaque red
// image of the clamped size (reported); true when that happened.
bool CBackgroundImage::ReplaceOversized(int32_t imageWidth, int32_t imageHeight, bool removeBackground, bool smoothArg,
                                        bool preloadArg)
{
    const int32_t limit = Graphics_GetMaxTextureSize();
    if (imageWidth <= limit && imageHeight <= limit) return false;
    DebugConsole.Output("Error creating background: image width or height exceeds maximum texture size of %d\n",
                        limit);
    const int32_t w = imageWidth > limit ? limit : imageWidth;
    const int32_t h = imageHeight > limit ? limit : imageHeight;
    CreateFromBitmap(new CBitmap32(w, h, 0xFFFF0000u), removeBackground, smoothArg, preloadArg);
    return true;
}

void CBackgroundImage::CreateFromPixels(const uint32_t* pixels, int32_t imageWidth, int32_t imageHeight,
                                        bool removeBackground, bool smoothArg, bool preloadArg, bool keepAlpha)
{
    if (ReplaceOversized(imageWidth, imageHeight, removeBackground, smoothArg, preloadArg)) return;
    // With keep alpha the pixels keep their alpha and the background colour
    // is still removed; otherwise they become opaque first.
    CreateFromBitmap(SpriteImage_FromPixels(pixels, imageWidth, imageHeight, removeBackground, smoothArg, keepAlpha),
                     removeBackground, smoothArg, preloadArg);
}

void CBackgroundImage::CreateFromBitmap(CBitmap32* image, bool removeBackground, bool smoothArg, bool preloadArg)
{
    Reset();
    transparent = removeBackground;
    smooth = smoothArg;
    preload = preloadArg;
    bitmap = image;
    if (bitmap != nullptr) {
        width = bitmap->GetWidth();
        height = bitmap->GetHeight();
    }
    CreateTexture();
}

// Sizes a script asks for are held to the largest texture as file images
// are, so a huge size never asks for gigabytes.
void CBackgroundImage::CreateColour(int32_t w, int32_t h, uint32_t argb, bool preloadArg)
{
    if (ReplaceOversized(w, h, false, false, preloadArg)) return;
    CreateFromBitmap(new CBitmap32(w < 1 ? 1 : w, h < 1 ? 1 : h, argb), false, false, preloadArg);
}

void CBackgroundImage::CreateGradient(int32_t w, int32_t h, uint32_t colour1, uint32_t colour2, int32_t kind,
                                      bool preloadArg)
{
    if (ReplaceOversized(w, h, false, false, preloadArg)) return;
    CreateFromBitmap(CBitmap32::CreateGradient(w, h, colour1, colour2, kind), false, false, preloadArg);
}

void CBackgroundImage::SetAlphaFromBackground(const CBackgroundImage* source)
{
    if (source == nullptr || bitmap == nullptr || source->bitmap == nullptr) {
        DebugConsole.Output("Both bitmaps need to be duplicated first\n");
        return;
    }
    bitmap->SetAlphaFromLuminance(source->bitmap);
    CreateTexture();
}

bool CBackgroundImage::LoadFromFile(const char* name, bool removeBackground, bool smoothArg, bool preloadArg,
                                    bool keepAlpha)
{
    uint32_t length = 0;
    uint8_t* data = SpriteImage_ReadFile(name, &length);
    FreeTexture();
    if (data != nullptr) LoadFromData(name, data, length, removeBackground, smoothArg, preloadArg, keepAlpha);
    MemoryManager_Free(data);
    return true;
}

bool CBackgroundImage::LoadFromData(const char* name, const uint8_t* data, uint32_t length, bool removeBackground,
                                    bool smoothArg, bool preloadArg, bool keepAlpha)
{
    int32_t w = 0, h = 0;
    uint32_t* pixels = SpriteImage_Decode(data, length, false, &w, &h);
    if (pixels == nullptr) {
        // What the background held stays (its texture already released).
        DebugConsole.Output("Failed to decode background data in %s\n", name != nullptr ? name : "");
        return false;
    }
    CreateFromPixels(pixels, w, h, removeBackground, smoothArg, preloadArg, keepAlpha);
    MemoryManager_Free(pixels);
    return true;
}

void CBackgroundImage::DrawSimple(float x, float y) const
{
    if (item != nullptr)
        TPItem_Draw(item, x, y);
    else
        TexPage_Draw(texture, x, y);
}

void CBackgroundImage::DrawTransformed(float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                                       double alpha) const
{
    const float radians = angle * kBackgroundDegToRad;
    if (item != nullptr)
        TPItem_DrawExt(item, 0, 0, x, y, xscale, yscale, radians, colour, alpha);
    else
        TexPage_DrawExt(texture, 0, 0, x, y, xscale, yscale, radians, colour, alpha);
}

void CBackgroundImage::DrawStretched(float x, float y, float w, float h, uint32_t colour, double alpha) const
{
    if (!(w > 0.0f) || !(h > 0.0f) || width <= 0 || height <= 0) return;
    const float xscale = w / static_cast<float>(width), yscale = h / static_cast<float>(height);
    if (item != nullptr)
        TPItem_DrawExt(item, 0, 0, x, y, xscale, yscale, 0, colour, alpha);
    else
        TexPage_DrawExt(texture, 0, 0, x, y, xscale, yscale, 0, colour, alpha);
}

void CBackgroundImage::DrawPart(float left, float top, float w, float h, float x, float y, float xscale, float yscale,
                                uint32_t colour, double alpha) const
{
    if (item != nullptr)
        TPItem_DrawPart(item, left, top, w, h, x, y, xscale, yscale, 0, colour, alpha);
    else
        TexPage_DrawPart(texture, left, top, w, h, x, y, xscale, yscale, 0, colour, alpha);
}

void CBackgroundImage::DrawGeneral(float left, float top, float w, float h, float x, float y, float xscale,
                                   float yscale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                   double alpha) const
{
    const float radians = angle * kBackgroundDegToRad;
    if (item != nullptr)
        TPItem_DrawGeneral(item, left, top, w, h, x, y, xscale, yscale, radians, c1, c2, c3, c4, alpha);
    else
        TexPage_DrawGeneral(texture, left, top, w, h, x, y, xscale, yscale, radians, c1, c2, c3, c4, alpha);
}

void CBackgroundImage::DrawTiled(float x, float y, float xscale, float yscale, bool htile, bool vtile, float left,
                                 float top, float w, float h, uint32_t colour, double alpha) const
{
    if (item != nullptr)
        TPItem_DrawTiled(item, 0, 0, x, y, xscale, yscale, htile, vtile, left, top, w, h, colour, alpha);
    else
        TexPage_DrawTiled(texture, 0, 0, x, y, xscale, yscale, htile, vtile, left, top, w, h, colour, alpha);
}
