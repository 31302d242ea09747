// Small PNG, JPEG and GIF files made in memory by the tests themselves with
// libpng, libjpeg and giflib.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <jpeglib.h>
}
#include <gif_lib.h>

namespace testimage {

struct PngSpec {
    int width = 1, height = 1;
    int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> samples;            // packed rows exactly as the PNG stores them
    std::vector<png_color> palette;          // palette images
    std::vector<uint8_t> paletteAlpha;       // tRNS entries of a palette image
};

inline void PngWrite(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
inline void PngFlush(png_structp) {}

inline std::vector<uint8_t> Png(const PngSpec& s)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, s.width, s.height, s.bitDepth, s.colourType,
                 s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    if (!s.paletteAlpha.empty())
        png_set_tRNS(png, info, s.paletteAlpha.data(), static_cast<int>(s.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_bytep> rows(s.height);
    for (int y = 0; y < s.height; ++y) rows[y] = const_cast<png_bytep>(s.samples.data() + rowBytes * y);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// An 8-bit RGBA PNG from 0xAARRGGBB words.
inline std::vector<uint8_t> PngFromARGB(int width, int height, const uint32_t* argb)
{
    PngSpec s;
    s.width = width;
    s.height = height;
    for (int i = 0; i < width * height; ++i) {
        const uint32_t p = argb[i];
        s.samples.push_back(static_cast<uint8_t>(p >> 16));
        s.samples.push_back(static_cast<uint8_t>(p >> 8));
        s.samples.push_back(static_cast<uint8_t>(p));
        s.samples.push_back(static_cast<uint8_t>(p >> 24));
    }
    return Png(s);
}

// A JPEG of 1 (grey) or 3 (RGB) components at the given quality.
inline std::vector<uint8_t> Jpeg(int width, int height, int components, const std::vector<uint8_t>& samples,
                                 int quality = 100)
{
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = width;
    c.image_height = height;
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + static_cast<size_t>(c.next_scanline) * width * components);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&c);
    std::free(buffer);
    return out;
}

struct GifSpec {
    int screenWidth = 1, screenHeight = 1;
    int left = 0, top = 0, width = 1, height = 1;   // the first image on the screen
    std::vector<GifColorType> globalColours;          // a power of two entries
    std::vector<GifColorType> localColours;           // none: the global table serves
    std::vector<uint8_t> indices;                     // width x height
    int transparentIndex = -1;
};

inline int GifWrite(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

inline std::vector<uint8_t> Gif(const GifSpec& s)
{
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, GifWrite, &error);
    if (!gif) return {};
    ColorMapObject* global =
        s.globalColours.empty() ? nullptr
                                : GifMakeMapObject(static_cast<int>(s.globalColours.size()), s.globalColours.data());
    ColorMapObject* local =
        s.localColours.empty() ? nullptr
                               : GifMakeMapObject(static_cast<int>(s.localColours.size()), s.localColours.data());
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, s.screenWidth, s.screenHeight, 8, 0, global);
    if (s.transparentIndex >= 0) {
        const GifByteType ext[4] = {1, 0, 0, static_cast<GifByteType>(s.transparentIndex)};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    }
    EGifPutImageDesc(gif, s.left, s.top, s.width, s.height, false, local);
    for (int y = 0; y < s.height; ++y)
        EGifPutLine(gif, const_cast<GifPixelType*>(s.indices.data() + static_cast<size_t>(y) * s.width), s.width);
    EGifCloseFile(gif, &error);
    if (global) GifFreeMapObject(global);
    if (local) GifFreeMapObject(local);
    return out;
}

} // namespace testimage
