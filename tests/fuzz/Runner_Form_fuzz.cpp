// libFuzzer target for the game data loader: the header pass, the full walk
// (with every chunk reader of this runner), code units over the loaded code
// chunk, and the debug side file reader, on arbitrary bytes.
//
// Not part of the normal build. Build and run (from the source root):
//
//   tests/fuzz/build_fuzz.sh [build folder, default build-fuzz]
//   build-fuzz/runner_form_fuzz -max_total_time=600 build-fuzz/corpus
//
// Inputs up to 1 MiB are tried unless -max_len says otherwise.
//
// build_fuzz.sh compiles the runner's sources with this file using clang++
// -fsanitize=fuzzer,address, and writes a seed corpus of well-formed blocks
// made with the test fixture builder into build-fuzz/corpus.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace {

// Inputs up to this length are tried unless the command line says otherwise:
// a game's chunks hold far more than the fuzzer's default of 4,096 bytes.
constexpr const char* kDefaultMaxLength = "-max_len=1048576";

// The command line with kDefaultMaxLength added when it sets no length.
void RunnerFormFuzz_AddMaxLength(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) return;
    static std::vector<char*> s_Arguments;
    s_Arguments.assign(*argv, *argv + *argc);
    s_Arguments.push_back(const_cast<char*>(kDefaultMaxLength));
    s_Arguments.push_back(nullptr);
    *argc += 1;
    *argv = s_Arguments.data();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    RunnerFormFuzz_AddMaxLength(argc, argv);
    g_Headless = true;
    // A missing function during reference patching ends only the game.
    g_RunnerChildGame = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFF0u) return 0;
    const auto length = static_cast<uint32_t>(size);
    const int codeVariables = CodeVariable_Count();

    // The loader works on a private writable copy, as after RunnerLoadGame.
    auto* block = static_cast<uint8_t*>(MEM_ALLOC(length > 0 ? length : 1));
    if (length > 0) std::memcpy(block, data, length);

    CodeError_Reset();
    ReadHeaderChunks(block, length);
    ReadGameDataChunks(block, length);

    // The same bytes as a debug side file, and code units over the code chunk
    // as a byte-code game reads them (with their line tables and texts).
    DebugSymbols_ReadChunks(block, length);
    g_pDebugFileBuffer = block;
    g_DebugFileLength = length;
    g_CompiledAhead = false;
    for (int32_t i = -1; i <= g_CodeEntryCount && i < 64; ++i) Code_AddForIndex(i, false);
    // Text units over positions of the block.
    g_CodePresent = false;
    for (uint32_t i = 0; i < 8 && i * 8 < length; ++i) Code_AddForIndex(static_cast<int32_t>(i * 8), false);
    Code_FreeTable();
    g_CompiledAhead = true;
    g_pDebugFileBuffer = nullptr;
    g_DebugFileLength = 0;

    GameData_Free();
    MemoryManager_Free(block);
    Function_FreeAll();
    CodeVariable_Truncate(codeVariables);
    SeamLog_Clear();
    g_NewRoom = ROOM_NONE;
    return 0;
}
