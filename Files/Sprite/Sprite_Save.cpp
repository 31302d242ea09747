// Sprite frames written as PNG files into the save area.
#include <png.h>

#include <vector>

#include "Files/Sprite/Sprite_Builtins.h"
#include "Files/Support/LoadSave.h"

bool SpriteSave_WritePng(const char* name, const uint32_t* argb, int32_t width, int32_t height)
{
    if (name == nullptr || argb == nullptr || width <= 0 || height <= 0) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    // 0xAARRGGBB words lie in memory as blue, green, red, alpha.
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, argb, 0, nullptr) || size == 0) {
        png_image_free(&image);
        return false;
    }
    std::vector<uint8_t> bytes(size);
    const bool encoded = png_image_write_to_memory(&image, bytes.data(), &size, 0, argb, 0, nullptr) != 0;
    png_image_free(&image);
    return encoded && LoadSave_WriteFile(name, bytes.data(), static_cast<int64_t>(size));
}
