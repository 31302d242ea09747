// The JPEG decoder over libjpeg with a memory source of our own, and the GIF
// decoder over giflib.
#include "Files/Graphics_API/JPEG_Main.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}
#include <gif_lib.h>

#include "Files/Graphics_API/Image_Limits.h"
#include "Platform/MemoryManager.h"

namespace {

// ---- JPEG -------------------------------------------------------------------------

// The error manager: libjpeg's fatal errors come back to the decoder by
// longjmp instead of ending the process; its messages are not printed.
struct SJpegError {
    jpeg_error_mgr base;
    jmp_buf jump;
};

void Jpeg_ErrorExit(j_common_ptr info)
{
    SJpegError* e = reinterpret_cast<SJpegError*>(info->err);
    longjmp(e->jump, 1);
}

void Jpeg_OutputMessage(j_common_ptr) {}

// The memory source: the whole input is the buffer. When the decoder asks
// for more than there is, it is given an end-of-image marker (the data was
// cut short), and nothing is ever read or skipped past the input.
const JOCTET kJpegEndOfImage[2] = {0xFF, JPEG_EOI};

void Jpeg_InitSource(j_decompress_ptr) {}
void Jpeg_TermSource(j_decompress_ptr) {}

boolean Jpeg_FillInputBuffer(j_decompress_ptr info)
{
    WARNMS(info, JWRN_JPEG_EOF);
    info->src->next_input_byte = kJpegEndOfImage;
    info->src->bytes_in_buffer = 2;
    return TRUE;
}

void Jpeg_SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0) return;
    jpeg_source_mgr* src = info->src;
    while (static_cast<unsigned long>(count) > src->bytes_in_buffer) {
        count -= static_cast<long>(src->bytes_in_buffer);
        Jpeg_FillInputBuffer(info);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}

// Kept apart from the decoding step so that everything the error path must
// free is reachable after a longjmp.
struct SJpegDecode {
    jpeg_decompress_struct info;
    SJpegError error;
    jpeg_source_mgr source;
    uint8_t* row;
    uint32_t* pixels;
};

bool Jpeg_Decode(SJpegDecode* d, const uint8_t* data, size_t size, int32_t* width, int32_t* height)
{
    jpeg_decompress_struct* info = &d->info;
    info->err = jpeg_std_error(&d->error.base);
    d->error.base.error_exit = Jpeg_ErrorExit;
    d->error.base.output_message = Jpeg_OutputMessage;
    if (setjmp(d->error.jump)) return false;
    jpeg_CreateDecompress(info, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    d->source.next_input_byte = data;
    d->source.bytes_in_buffer = size;
    d->source.init_source = Jpeg_InitSource;
    d->source.fill_input_buffer = Jpeg_FillInputBuffer;
    d->source.skip_input_data = Jpeg_SkipInputData;
    d->source.resync_to_restart = jpeg_resync_to_restart;
    d->source.term_source = Jpeg_TermSource;
    info->src = &d->source;

    int result = jpeg_read_header(info, FALSE);
    while (result == JPEG_HEADER_TABLES_ONLY) result = jpeg_read_header(info, FALSE);
    if (result == JPEG_SUSPENDED) return false;
    if (!Image_SizeAllowed(info->image_width, info->image_height)) return false;

    jpeg_start_decompress(info);
    const uint32_t w = info->output_width, h = info->output_height;
    const int components = info->output_components;
    if (!Image_SizeAllowed(w, h)) return false;
    d->row = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(w) * components));
    d->pixels = static_cast<uint32_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(w) * h * 4));
    while (info->output_scanline < h) {
        JSAMPROW rows[1] = {d->row};
        const uint32_t y = info->output_scanline;
        if (jpeg_read_scanlines(info, rows, 1) != 1) break;
        uint32_t* out = d->pixels + static_cast<size_t>(y) * w;
        const uint8_t* in = d->row;
        switch (components) {
        case 1:
            for (uint32_t x = 0; x < w; ++x) out[x] = 0xFF000000u + in[x] * 0x10101u;
            break;
        case 3:
            for (uint32_t x = 0; x < w; ++x, in += 3)
                out[x] = 0xFF000000u + (uint32_t{in[0]} << 16) + (uint32_t{in[1]} << 8) + in[2];
            break;
        case 4:
            for (uint32_t x = 0; x < w; ++x, in += 4)
                out[x] = (uint32_t{in[3]} << 24) + (uint32_t{in[0]} << 16) + (uint32_t{in[1]} << 8) + in[2];
            break;
        default: break;
        }
    }
    jpeg_finish_decompress(info);
    *width = static_cast<int32_t>(w);
    *height = static_cast<int32_t>(h);
    return true;
}

// ---- GIF ----------------------------------------------------------------------------

struct SGifSource {
    const uint8_t* data;
    size_t size;
    size_t position;
};

int Gif_Read(GifFileType* gif, GifByteType* out, int length)
{
    SGifSource* src = static_cast<SGifSource*>(gif->UserData);
    if (length <= 0) return 0;
    size_t n = static_cast<size_t>(length);
    if (n > src->size - src->position) n = src->size - src->position;
    std::memcpy(out, src->data + src->position, n);
    src->position += n;
    return static_cast<int>(n);
}

} // namespace

uint32_t* JPEG_DecodeFromMemory(const void* data, size_t size, int32_t* width, int32_t* height, bool)
{
    if (!data || size == 0) return nullptr;
    SJpegDecode* d = static_cast<SJpegDecode*>(MEM_ALLOC_CLEAR(sizeof(SJpegDecode)));
    int32_t w = 0, h = 0;
    const bool ok = Jpeg_Decode(d, static_cast<const uint8_t*>(data), size, &w, &h);
    jpeg_destroy_decompress(&d->info);
    MemoryManager_Free(d->row);
    uint32_t* pixels = d->pixels;
    MemoryManager_Free(d);
    if (!ok) {
        MemoryManager_Free(pixels);
        return nullptr;
    }
    *width = w;
    *height = h;
    return pixels;
}

uint32_t* GIF_DecodeFromMemory(const void* data, size_t size, int32_t* width, int32_t* height, bool)
{
    if (!data) return nullptr;
    SGifSource src{static_cast<const uint8_t*>(data), size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&src, Gif_Read, &error);
    if (!gif) return nullptr;
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1 || !Image_SizeAllowed(gif->SWidth, gif->SHeight)) {
        DGifCloseFile(gif, &error);
        return nullptr;
    }
    const SavedImage& image = gif->SavedImages[0];
    int transparent = -1;
    for (int i = 0; i < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& e = image.ExtensionBlocks[i];
        if (e.Function == GRAPHICS_EXT_FUNC_CODE && e.ByteCount == 4 && (e.Bytes[0] & 1)) transparent = e.Bytes[3];
    }
    // The first image is placed at its position on the logical screen; what
    // it does not cover stays transparent black. Its own colour table is used
    // when it has one, else the global one; an index outside the table gives
    // transparent black.
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    const int w = gif->SWidth, h = gif->SHeight;
    const int left = image.ImageDesc.Left, top = image.ImageDesc.Top;
    const int iw = image.ImageDesc.Width, ih = image.ImageDesc.Height;
    uint32_t* pixels = static_cast<uint32_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(w) * h * 4));
    if (image.RasterBits) {
        for (int y = 0; y < ih; ++y) {
            const int sy = top + y;
            if (sy < 0 || sy >= h) continue;
            const GifByteType* in = image.RasterBits + static_cast<size_t>(y) * iw;
            uint32_t* out = pixels + static_cast<size_t>(sy) * w;
            for (int x = 0; x < iw; ++x) {
                const int sx = left + x;
                if (sx < 0 || sx >= w) continue;
                const int index = in[x];
                if (!map || index >= map->ColorCount) continue;
                const GifColorType& c = map->Colors[index];
                const uint32_t a = index == transparent ? 0u : 0xFF000000u;
                out[sx] = a | (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue;
            }
        }
    }
    DGifCloseFile(gif, &error);
    *width = w;
    *height = h;
    return pixels;
}
