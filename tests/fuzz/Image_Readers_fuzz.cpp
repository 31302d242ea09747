// libFuzzer target over the image readers: every input goes through the PNG,
// JPEG and GIF decoders.
//
// Not part of the normal build. Build and run (from the source root):
//
//   tests/fuzz/build_fuzz.sh [build folder, default build-fuzz]
//   build-fuzz/image_readers_fuzz -max_total_time=600 -max_len=65536 build-fuzz/corpus-images
//
// build_fuzz.sh compiles this file against the runner built with clang++
// -fsanitize=fuzzer,address, and writes a seed corpus of small PNG, JPEG and
// GIF files made with the libraries (Image_Readers_seeds.cpp) into
// build-fuzz/corpus-images. A crash leaves a crash-* file; replay it with
// build-fuzz/image_readers_fuzz crash-<hash>.
#include <cstddef>
#include <cstdint>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics_API/JPEG_Main.h"
#include "Files/Graphics_API/PNG_Main.h"
#include "Platform/MemoryManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_Headless = true;   // the decoders' console lines are not echoed
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int32_t w = 0, h = 0;
    const uint32_t* png = PNG_DecodeFromMemory(data, size, &w, &h, false);
    if (png && w > 0 && h > 0) {
        // Touch the first and last pixel: the block must hold them all.
        volatile uint32_t sink = png[0] ^ png[static_cast<size_t>(w) * h - 1];
        (void)sink;
    }
    PNG_FreeDecoded();
    uint32_t* jpeg = JPEG_DecodeFromMemory(data, size, &w, &h, false);
    if (jpeg) {
        volatile uint32_t sink = jpeg[static_cast<size_t>(w) * h - 1];
        (void)sink;
    }
    MemoryManager_Free(jpeg);
    uint32_t* gif = GIF_DecodeFromMemory(data, size, &w, &h, false);
    if (gif) {
        volatile uint32_t sink = gif[static_cast<size_t>(w) * h - 1];
        (void)sink;
    }
    MemoryManager_Free(gif);
    return 0;
}
