// libFuzzer target over the vector sprite reader: every input is read as
// vector data (characters, time line, packed masks), as a sprite record or a
// ".qjs" file would hand it over.
//
// Not part of the normal build. Build and run (from the source root):
//
//   tests/fuzz/build_fuzz.sh [build folder, default build-fuzz]
//   build-fuzz/vector_reader_fuzz -max_total_time=600 -max_len=65536 build-fuzz/corpus-vector
//
// build_fuzz.sh writes the seed corpus (the test fixtures of
// tests/support/VectorData.cpp, see Vector_Reader_seeds.cpp) into
// build-fuzz/corpus-vector.
#include <cstddef>
#include <cstdint>

#include "Files/Code/Code_Error.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Vector.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_Headless = true;   // the reader's console lines are not echoed
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSprite sprite;
    VectorSprite_Load(&sprite, data, size, 0, 0);
    sprite.precise = true;
    sprite.fromData = true;
    VectorSprite_Load(&sprite, data, size, 3, 3);
    return 0;
}
