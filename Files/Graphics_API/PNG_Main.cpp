// The PNG decoder over libpng. One image at a time is held in a global state
// from its decode to PNG_FreeDecoded.
#include "Files/Graphics_API/PNG_Main.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics_API/Image_Limits.h"
#include "Platform/MemoryManager.h"

namespace {

struct SPNGState {
    bool error;
    const uint8_t* data;
    size_t size;
    size_t position;        // read position, counted from the start of the data
    int32_t width, height;
    png_structp png;
    png_infop info;
    png_infop endInfo;
    uint8_t* pixels;
    png_bytep* rows;
};

SPNGState* g_pngState = nullptr;

// libpng reports errors through the jump buffer; its messages are not
// printed (the decoder's own console lines say what happened).
void PNG_ErrorQuiet(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PNG_WarningQuiet(png_structp, png_const_charp) {}

void PNG_ReadData(png_structp png, png_bytep out, size_t length)
{
    SPNGState* s = static_cast<SPNGState*>(png_get_io_ptr(png));
    if (length > s->size - s->position) png_error(png, "read past the end of the data");
    std::memcpy(out, s->data + s->position, length);
    s->position += length;
}

void PNG_DestroyStructs(SPNGState* s)
{
    if (s->png) png_destroy_read_struct(&s->png, s->info ? &s->info : nullptr, s->endInfo ? &s->endInfo : nullptr);
    s->png = nullptr;
    s->info = nullptr;
    s->endInfo = nullptr;
}

// The decoding step; true on success. Kept free of objects with destructors:
// libpng errors come back here by longjmp.
bool ReadPNG(SPNGState* s)
{
    if (s->size < 8 || png_sig_cmp(s->data, 0, 8) != 0) {
        DebugConsole.Output("Not a PNG\n");
        DebugConsole.Output("ReadPNG :: a PNG error occured\n");
        s->error = true;
        return false;
    }
    s->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PNG_ErrorQuiet, PNG_WarningQuiet);
    if (s->png) s->info = png_create_info_struct(s->png);
    if (s->png) s->endInfo = png_create_info_struct(s->png);
    if (!s->png || !s->info || !s->endInfo) {
        PNG_DestroyStructs(s);
        DebugConsole.Output("ReadPNG :: a PNG error occured\n");
        s->error = true;
        return false;
    }
    if (setjmp(png_jmpbuf(s->png))) {
        PNG_DestroyStructs(s);
        DebugConsole.Output("ReadPNG :: a PNG error occured\n");
        s->error = true;
        return false;
    }
    // Larger images are refused before any pixel memory is asked for.
    png_set_user_limits(s->png, IMAGE_MAX_SIDE, IMAGE_MAX_SIDE);
    s->position = 8;
    png_set_read_fn(s->png, s, PNG_ReadData);
    png_set_sig_bytes(s->png, 8);
    png_read_info(s->png, s->info);

    const int bitDepth = png_get_bit_depth(s->png, s->info);
    const int colourType = png_get_color_type(s->png, s->info);
    png_bytep trans = nullptr;
    int transCount = 0;
    png_color_16p transColour = nullptr;
    bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0;
    if (colourType == PNG_COLOR_TYPE_PALETTE &&
        png_get_tRNS(s->png, s->info, &trans, &transCount, &transColour) != 0 && transCount > 0)
        alpha = true;

    // Every output pixel is four 8-bit channels: 16-bit channels are cut to
    // 8 bits and grey below 8 bits widened, so that no row is wider or
    // narrower than the block made for it.
    if (bitDepth == 16) png_set_strip_16(s->png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(s->png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(s->png);
    // An opaque alpha channel after the colour: the filler is taken at the
    // output depth, so it is 255 for every image.
    if (!alpha) png_set_add_alpha(s->png, 0xFFFF, PNG_FILLER_AFTER);

    png_uint_32 w = 0, h = 0;
    int depth = 0, type = 0, interlace = 0;
    png_get_IHDR(s->png, s->info, &w, &h, &depth, &type, &interlace, nullptr, nullptr);
    if (!Image_SizeAllowed(w, h)) png_error(s->png, "image too large");
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(s->png);
    if (colourType == PNG_COLOR_TYPE_RGB || colourType == PNG_COLOR_TYPE_PALETTE ||
        colourType == PNG_COLOR_TYPE_RGB_ALPHA)
        png_set_bgr(s->png);
    png_set_interlace_handling(s->png);
    png_read_update_info(s->png, s->info);

    const size_t rowBytes = png_get_rowbytes(s->png, s->info);
    if (rowBytes != static_cast<size_t>(w) * 4 || png_get_bit_depth(s->png, s->info) != 8)
        png_error(s->png, "unexpected output layout");
    s->width = static_cast<int32_t>(w);
    s->height = static_cast<int32_t>(h);
    s->pixels = static_cast<uint8_t*>(MEM_ALLOC(rowBytes * h));
    s->rows = static_cast<png_bytep*>(MEM_ALLOC(sizeof(png_bytep) * h));
    for (png_uint_32 y = 0; y < h; ++y) s->rows[y] = s->pixels + rowBytes * y;
    png_read_image(s->png, s->rows);
    return true;
}

} // namespace

uint32_t* PNG_DecodeFromMemory(const void* data, size_t size, int32_t* width, int32_t* height, bool)
{
    if (g_pngState) {
        *width = g_pngState->width;
        *height = g_pngState->height;
        return reinterpret_cast<uint32_t*>(g_pngState->pixels);
    }
    SPNGState* s = static_cast<SPNGState*>(MEM_ALLOC_CLEAR(sizeof(SPNGState)));
    s->data = static_cast<const uint8_t*>(data);
    s->size = data ? size : 0;
    g_pngState = s;
    if (!ReadPNG(s)) {
        PNG_FreeDecoded();
        *width = -1;
        *height = -1;
        return nullptr;
    }
    *width = s->width;
    *height = s->height;
    return reinterpret_cast<uint32_t*>(s->pixels);
}

void PNG_FreeDecoded()
{
    SPNGState* s = g_pngState;
    if (!s) return;
    PNG_DestroyStructs(s);
    MemoryManager_Free(s->pixels);
    MemoryManager_Free(s->rows);
    MemoryManager_Free(s);
    g_pngState = nullptr;
}
