// External library functions: scripts bind a function exported by a shared
// library of the game and call it with reals and texts. A library name ending
// in ".dll" stands for the ".so" of the same stem, and libraries load only
// from the game's install folder (never from the save folder, which the game
// itself can write, nor from anywhere else).
#pragma once

#include <cstdint>

struct ScriptValue;

constexpr int EXTERNAL_MAX_ARGS = 16;
// Functions with more arguments than this take reals only.
constexpr int EXTERNAL_MAX_STRING_ARGS = 4;

// Defines a function: its id (0 or more), or -1 (too many arguments, texts
// with more than 4 arguments, no such library in the install folder, or no
// such export by its plain name nor by the decorated "_name@bytes").
// stringArgs[i] tells whether argument i is a text.
int32_t ExternalDll_Define(const char* library, const char* function, int32_t callKind, int32_t argCount,
                           const bool* stringArgs, bool resultIsString);
// Sets the result to real 0, then calls the function when the id names a
// defined function whose library is still loaded and the count matches;
// the function's real or text result is stored.
void ExternalDll_Call(int32_t id, int argc, const ScriptValue* args, ScriptValue* result);
// Frees the named library once; every function defined from it then does nothing.
void ExternalDll_Free(const char* library);
// Shut-down and tests: every library freed, every definition forgotten.
void ExternalDll_FreeAll();

// One argument as the function receives it.
struct SExternalArg {
    double real;
    const char* text;
};
// Calls `function` with the arguments (a text where the bit of textMask is
// set, else a real) in the platform's calling convention; the real result,
// or the text result in *textResult when resultIsString. Counts above 16,
// or texts with more than 4 arguments, call nothing.
double ExternalDll_Invoke(void* function, int argc, const SExternalArg* args, uint32_t textMask,
                          bool resultIsString, const char** textResult);
