#include "Files/Sprite/Sprite_Image.h"

#include <cstring>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics_API/JPEG_Main.h"
#include "Files/Graphics_API/PNG_Main.h"
#include "Files/Platform/TBitmap.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

uint32_t* SpriteImage_TakePng(const uint8_t* data, uint32_t length, int32_t* width, int32_t* height)
{
    int32_t w = -1, h = -1;
    const uint32_t* decoded = PNG_DecodeFromMemory(data, length, &w, &h, false);
    uint32_t* copy = nullptr;
    if (decoded != nullptr && w > 0 && h > 0) {
        const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        copy = static_cast<uint32_t*>(MEM_ALLOC(bytes));
        std::memcpy(copy, decoded, bytes);
        *width = w;
        *height = h;
    }
    PNG_FreeDecoded();
    return copy;
}

uint32_t* SpriteImage_Accept(uint32_t* pixels, int32_t w, int32_t h, int32_t* width, int32_t* height)
{
    if (pixels == nullptr) return nullptr;
    if (w <= 0 || h <= 0) {
        MemoryManager_Free(pixels);
        return nullptr;
    }
    *width = w;
    *height = h;
    return pixels;
}

} // namespace

ESpriteImageKind SpriteImage_KindOf(const uint8_t* data, uint32_t length)
{
    if (data == nullptr) return SPRITE_IMAGE_UNKNOWN;
    if (length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return SPRITE_IMAGE_JPEG;
    if (length >= 4 && std::memcmp(data, "GIF8", 4) == 0) return SPRITE_IMAGE_GIF;
    if (length >= 4 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') return SPRITE_IMAGE_PNG;
    return SPRITE_IMAGE_UNKNOWN;
}

uint32_t* SpriteImage_Decode(const uint8_t* data, uint32_t length, bool pngFallback, int32_t* width, int32_t* height)
{
    *width = 0;
    *height = 0;
    if (data == nullptr || length == 0) return nullptr;
    const ESpriteImageKind kind = SpriteImage_KindOf(data, length);
    int32_t w = 0, h = 0;
    if (kind == SPRITE_IMAGE_JPEG) {
        if (uint32_t* p = SpriteImage_Accept(JPEG_DecodeFromMemory(data, length, &w, &h, false), w, h, width, height))
            return p;
    } else if (kind == SPRITE_IMAGE_GIF) {
        if (uint32_t* p = SpriteImage_Accept(GIF_DecodeFromMemory(data, length, &w, &h, false), w, h, width, height))
            return p;
    }
    if (kind == SPRITE_IMAGE_PNG || pngFallback) return SpriteImage_TakePng(data, length, width, height);
    return nullptr;
}

CBitmap32* SpriteImage_FromPixels(const uint32_t* argb, int32_t width, int32_t height, bool removeBackground,
                                  bool smooth, bool keepAlpha)
{
    BitmapLoader* loader = BitmapLoader_Create(argb, width, height);
    TBitmap* frame = loader ? loader->CreateFrame(0) : nullptr;
    CBitmap32* bitmap = CBitmap32::CreateFromBitmapChoice(frame, removeBackground, smooth, keepAlpha);
    delete frame;
    delete loader;
    return bitmap;
}

bool SpriteImage_FileExists(const char* name)
{
    if (name == nullptr || name[0] == 0) return false;
    return LoadSave_SaveFileExists(name) || LoadSave_BundleFileExists(name);
}

uint8_t* SpriteImage_ReadFile(const char* name, uint32_t* length)
{
    *length = 0;
    if (name == nullptr || name[0] == 0) return nullptr;
    if (LoadSave_SaveFileExists(name)) return LoadSave_ReadSaveFile(name, length);
    return LoadSave_ReadBundleFile(name, length);
}

bool SpriteImage_IsAddress(const char* name)
{
    return name != nullptr && (std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0);
}
