// libFuzzer target for the byte-code interpreter: the checker, the listing and
// the fetch-execute loop, on arbitrary bytes taken as
//   - a unit (first byte even): the rest is the unit's byte code, with a text
//     table of four texts, listed and then run for two instances;
//   - game data (first byte odd): the rest is a "FORM" block, loaded by the
//     header pass and the walk; when its code entries hold byte code, each of
//     the first 64 is listed and run.
// Every run has an instruction budget, so loops end. Built-ins that may be
// called are the maths and text functions alone (no files, no windows).
//
// Not part of the normal build. Build and run (from the source root):
//
//   tests/fuzz/build_code_fuzz.sh [build folder, default build-fuzz-code]
//   build-fuzz-code/vm_bytecode_fuzz -max_total_time=600 -max_len=65536 build-fuzz-code/corpus-vm
//
// The runner is built with AddressSanitizer and UndefinedBehaviorSanitizer
// (undefined behaviour stops the run). With LOOMCRAFT_FUZZ_SEEDS=<folder> the
// program writes its seed corpus there and ends: units the generator makes
// from small programs, and the byte-code fixture game.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Exec.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_VM.h"
#include "Files/Code/VM_Format.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "support/ByteCodeGame.h"
#include "support/InstanceTestUtil.h"

void RegisterMathFunctions();

namespace {

// Instructions one input may execute in all.
constexpr int64_t kBudget = 200000;
constexpr int32_t kMaxUnits = 64;

// The built-in table fuzzed code may call.
SBuiltinFunction* g_SafeTable = nullptr;
int g_SafeCount = 0;
int g_SafeCapacity = 0;

void VMFuzz_Nothing(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {}

// Puts the safe table in place (the one in place is left to the caller).
void VMFuzz_UseSafeTable()
{
    g_BuiltinFunctions = g_SafeTable;
    g_BuiltinFunctionCount = g_SafeCount;
    g_BuiltinFunctionCapacity = g_SafeCapacity;
}

// Lists and runs one unit for two fresh instances.
void VMFuzz_Run(const char* name, CCode* code, VMBuffer* unit)
{
    if (unit != nullptr) (void)VM_ListCode(unit);
    CObjectInstance* self = Instance_CreateSimple(100001, -1);
    CObjectInstance* other = Instance_CreateSimple(100002, -1);
    ScriptValue result;
    ScriptValue_SetReal(&result, 0.0);
    result.flags = 0;
    CodeError_Reset();
    VM_SetInstructionBudget(kBudget);
    if (code != nullptr)
        Code_Execute(self, other, code, &result);
    else
        VM_ExecuteScript(name, self, other, unit, &result, nullptr, nullptr);
    VM_SetInstructionBudget(-1);
    ScriptValue_Free(&result);
    Instance_DestroyAllSimple();
    Variable_ResetGlobals();
    CodeError_Reset();
    SeamLog_Clear();
    g_NewRoom = ROOM_NONE;
}

void VMFuzz_RunUnit(const uint8_t* data, size_t size)
{
    const auto length = static_cast<int32_t>(size);
    VMWriteBuffer unit(length);
    unit.Reserve(length);
    if (length > 0) std::memcpy(unit.cursor, data, size);
    unit.cursor += length;
    unit.Finish();
    for (const char* text : {"", "a", "fuzz", "12"}) unit.AddText(text);
    VMFuzz_Run("fuzz", nullptr, &unit);
}

void VMFuzz_RunGame(const uint8_t* data, size_t size)
{
    const auto length = static_cast<uint32_t>(size);
    auto* block = static_cast<uint8_t*>(MEM_ALLOC(length > 0 ? length : 1));
    if (length > 0) std::memcpy(block, data, length);

    // Loading registers every built-in into a table of its own, which goes
    // before any code runs.
    g_BuiltinFunctions = nullptr;
    g_BuiltinFunctionCount = 0;
    g_BuiltinFunctionCapacity = 0;
    CodeError_Reset();
    ReadHeaderChunks(block, length);
    const bool loaded = ReadGameDataChunks(block, length);
    Function_FreeAll();
    VMFuzz_UseSafeTable();

    if (loaded && g_CodePresent && !g_CompiledAhead) {
        for (int32_t i = 0; i < g_CodeEntryCount && i < kMaxUnits; ++i) {
            CCode* code = CCode::CCodeForEntry(i, false);
            VMFuzz_Run(code->name, code, code->code);
            delete code;
        }
    }
    GameData_Free();
    MemoryManager_Free(block);
    SeamLog_Clear();
    g_NewRoom = ROOM_NONE;
}

// The seed corpus: units the generator makes, and the fixture game.
void VMFuzz_WriteSeeds(const char* folder)
{
    const char* const programs[] = {
        "fuzz_a = 1; fuzz_b = fuzz_a * 2 + 3 div 2 mod 5; fuzz_b -= 0.5",
        "var i, s; s = 0; for (i = 0; i < 10; i += 1) { if (i == 3) continue; s += i; if (s > 20) break }",
        "fuzz_a[1, 2] = 5; fuzz_b = fuzz_a[1, 2]; fuzz_a[3] = -fuzz_b",
        "repeat (3) { fuzz_a += 1 } do { fuzz_a -= 1 } until (fuzz_a <= 0)",
        "switch (fuzz_a) { case 1: fuzz_b = 2; break; case 2: default: fuzz_b = 3 }",
        "with (all) { fuzz_a = 1 } with (other) { other.fuzz_b = 2; break }",
        "fuzz_b = abs(-3) + sqrt(4) + max(1, 2, 3); fuzz_any(1, fuzz_b, 3); exit",
        "global.fuzz_a = 1 << 4 | 3 & ~1 ^ 2; fuzz_b = global.fuzz_a >> 1; return fuzz_b",
        "fuzz_a = (1 < 2) && (2 >= 2) || !(3 != 3) xor (1 == 1); while (fuzz_a) fuzz_a = false",
        "fuzz_b = 2147483648 + 32768 - 1.5; fuzz_a = 100001; fuzz_a.fuzz_b = 4; (100002).fuzz_b += 1",
    };
    int n = 0;
    auto write = [&](uint8_t mode, const uint8_t* bytes, size_t size) {
        const std::string path = std::string(folder) + "/seed" + std::to_string(n++);
        FILE* out = std::fopen(path.c_str(), "wb");
        if (out == nullptr) return;
        std::fwrite(&mode, 1, 1, out);
        if (size > 0) std::fwrite(bytes, 1, size, out);
        std::fclose(out);
    };
    g_UseTreeInterpreter = false;
    for (const char* text : programs) {
        CCode code(text, false);
        CodeError_Reset();
        if (!code.Compile("seed") || code.code == nullptr) {
            std::fprintf(stderr, "seed program does not compile: %s\n", text);
            continue;
        }
        write(0, code.code->bytes, static_cast<size_t>(code.code->size));
    }
    const std::vector<uint8_t> game = Fixture_ByteCodeGame();
    write(1, game.data(), game.size());
    std::printf("wrote %d seeds to %s\n", n, folder);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    g_Headless = true;
    g_RunnerChildGame = true;
    QuietErrors = true;
    Constant_RegisterBuiltins();
    BuiltInVariable_Init();
    RegisterMathFunctions();
    Function_Add("fuzz_any", VMFuzz_Nothing, -1);
    g_SafeTable = g_BuiltinFunctions;
    g_SafeCount = g_BuiltinFunctionCount;
    g_SafeCapacity = g_BuiltinFunctionCapacity;
    // Names the seeds use, registered before any input so their ids stay.
    Variable_FindId("fuzz_a");
    Variable_FindId("fuzz_b");
    VM_Init();
    if (const char* folder = std::getenv("LOOMCRAFT_FUZZ_SEEDS")) {
        VMFuzz_WriteSeeds(folder);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0x7FFFFFF0u) return 0;
    const int codeVariables = CodeVariable_Count();
    if ((data[0] & 1) == 0)
        VMFuzz_RunUnit(data + 1, size - 1);
    else
        VMFuzz_RunGame(data + 1, size - 1);
    CodeVariable_Truncate(codeVariables);
    return 0;
}
