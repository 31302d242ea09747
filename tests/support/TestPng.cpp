#include "support/TestPng.h"

#include <png.h>

#include <cstring>

std::vector<uint8_t> TestPng_Encode(int width, int height, const std::vector<uint32_t>& argb)
{
    if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * height) return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba;
    for (uint32_t p : argb) {
        rgba.push_back(static_cast<uint8_t>(p >> 16));
        rgba.push_back(static_cast<uint8_t>(p >> 8));
        rgba.push_back(static_cast<uint8_t>(p));
        rgba.push_back(static_cast<uint8_t>(p >> 24));
    }
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

bool TestPng_Decode(const uint8_t* data, size_t size, int* width, int* height, std::vector<uint32_t>* argb)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    argb->clear();
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        argb->push_back((static_cast<uint32_t>(rgba[i + 3]) << 24) | (static_cast<uint32_t>(rgba[i]) << 16) |
                        (static_cast<uint32_t>(rgba[i + 1]) << 8) | rgba[i + 2]);
    return true;
}
