// libFuzzer target over BMP loading: every input is loaded as a BMP file
// through a byte stream, and a loaded bitmap is copied and converted to a
// 32-bit working bitmap, touching every pixel the header claims.
//
// Not part of the normal build. Build and run (from the source root):
//
//   tests/fuzz/build_fuzz.sh [build folder, default build-fuzz]
//   build-fuzz/tbitmap_fuzz -max_total_time=600 -max_len=4096 build-fuzz/corpus-bmp
//
// build_fuzz.sh writes a seed corpus of small 8-, 24- and 32-bit BMP files
// (TBitmap_seeds.cpp) into build-fuzz/corpus-bmp.
#include <cstddef>
#include <cstdint>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Platform/TBitmap.h"
#include "Files/Support/Support_Stream.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_Headless = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) return 0;
    CByteStream stream;
    stream.WriteBytes(data, static_cast<int32_t>(size));
    stream.SetPosition(0);
    TBitmap bitmap;
    bitmap.LoadFromStream(&stream);
    TBitmap copy;
    copy.CopyFrom(&bitmap);
    CBitmap32* working = CBitmap32::CreateFromAnyBitmap(&copy, true, true);
    if (working->IsValid()) delete working->ToTBitmap();
    delete working;
    return 0;
}
