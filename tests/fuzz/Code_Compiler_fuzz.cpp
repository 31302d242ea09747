// libFuzzer target for the script compiler's front phases: tokens, names,
// the parser and constant folding, on arbitrary text compiled both as a
// program and as an expression.
//
// Not part of the normal build. Build and run (from the source root):
//
//   tests/fuzz/build_code_fuzz.sh [build folder, default build-fuzz-code]
//   build-fuzz-code/code_compiler_fuzz -max_total_time=600 build-fuzz-code/corpus-code
//
// The runner is built with AddressSanitizer and UndefinedBehaviorSanitizer
// (undefined behaviour stops the run); the seed corpus holds small programs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Main.h"

void RegisterMathFunctions();

namespace {

void CodeFuzz_Nothing(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    g_Headless = true;
    g_UseTreeInterpreter = true;
    Constant_RegisterBuiltins();
    BuiltInVariable_Init();
    RegisterMathFunctions();
    // Names with fixed and open argument counts.
    Function_Add("fuzz_two", CodeFuzz_Nothing, 2);
    Function_Add("fuzz_any", CodeFuzz_Nothing, -1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The text ends at the first zero byte, as a unit's text does.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int codeVariables = CodeVariable_Count();
    for (const bool expression : {false, true}) {
        CodeError_Reset();
        CCode code(text.c_str(), expression);
        code.Compile("fuzz");
    }
    CodeError_Reset();
    CodeVariable_Truncate(codeVariables);
    return 0;
}
