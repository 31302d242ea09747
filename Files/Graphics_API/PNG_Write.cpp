// The PNG writer over libpng: the encoded bytes collect in a runner file that
// is written in one piece when it is closed.
#include "Files/Graphics_API/PNG_Write.h"

#include <png.h>

#include <csetjmp>

#include "Files/Code/Code_Error.h"
#include "Files/IO/IO_BufferFile.h"
#include "Files/IO/IO_Path.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

void PNGWrite_Data(png_structp png, png_bytep data, size_t length)
{
    SBufferFile* file = static_cast<SBufferFile*>(png_get_io_ptr(png));
    if (length > 0x7FFFFFFF || BufferFile_Write(data, 1, static_cast<int32_t>(length), file) != static_cast<int32_t>(length))
        png_error(png, "write failed");
}

void PNGWrite_Flush(png_structp) {}

// The stages under libpng's error jump; kept free of objects with
// destructors, as errors come back here by longjmp. `failure` names the
// stage that failed.
bool PNGWrite_Stages(png_structp png, png_infop info, SBufferFile* file, const uint8_t* pixels, int width, int height,
                     png_bytep* rows, const char* volatile* failure)
{
    *failure = "[write_png_file] Error during init_io\n";
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, file, PNGWrite_Data, PNGWrite_Flush);

    *failure = "[write_png_file] Error during writing header\n";
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);

    *failure = "[write_png_file] Error during writing bytes";
    for (int i = 0; i < height; ++i)
        rows[i] = const_cast<png_bytep>(pixels + static_cast<size_t>(i) * static_cast<size_t>(width) * 4);
    png_write_image(png, rows);

    *failure = "[write_png_file] Error during end of write";
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool write_png_file(const char* name, const uint8_t* pixels, int width, int height)
{
    if (pixels == nullptr || width <= 0 || height <= 0) return false;
    char path[2048];
    if (!LoadSave_SavePath(path, sizeof path, name)) return false;
    File_EnsureFolder(path);
    SBufferFile* file = BufferFile_Open(path, "wb");
    if (file == nullptr) return false;
    // The library version this runner is built with (an older version text
    // would make libpng refuse to start).
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        DebugConsole.Output("[write_png_file] png_create_write_struct failed\n");
        BufferFile_Close(file);
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        DebugConsole.Output("[write_png_file] png_create_info_struct failed\n");
        png_destroy_write_struct(&png, nullptr);
        BufferFile_Close(file);
        return false;
    }
    png_bytep* rows = static_cast<png_bytep*>(MEM_ALLOC(sizeof(png_bytep) * static_cast<size_t>(height)));
    const char* volatile failure = nullptr;
    const bool ok = PNGWrite_Stages(png, info, file, pixels, width, height, rows, &failure);
    if (!ok) {
        DebugConsole.Output("%s", failure);
        file->write = 0;   // no torn file is left behind
    }
    png_destroy_write_struct(&png, &info);
    MemoryManager_Free(rows);
    BufferFile_Close(file);
    return ok;
}
