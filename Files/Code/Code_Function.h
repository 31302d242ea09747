// The built-in function registry. Every built-in is registered by name into
// one growable table; names resolve once to function ids:
//   0..count-1 built-in, 100000+i script i, 499999 script_execute (byte-code
//   games only), 500000+i extension function i, -1 nothing.
#pragma once

#include <cstdint>

struct CObjectInstance;
struct ScriptValue;

using BuiltinFunction = void (*)(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                                 ScriptValue* args);

struct SBuiltinFunction {
    char name[64];
    BuiltinFunction handler;
    int32_t argCount;    // -1: any
    int32_t callCount;   // -1 at registration
};

constexpr int32_t FUNCTION_ID_SCRIPT_BASE = 100000;
constexpr int32_t FUNCTION_ID_SCRIPT_EXECUTE = 499999;
constexpr int32_t FUNCTION_ID_EXTENSION_BASE = 500000;
constexpr int FUNCTION_TABLE_GROWTH = 500;

extern SBuiltinFunction* g_BuiltinFunctions;
extern int g_BuiltinFunctionCount;
extern int g_BuiltinFunctionCapacity;

// The game's scripts are the compiled code table (true, this build) rather
// than byte code. Only a byte-code game resolves "script_execute" to 499999.
extern bool g_CompiledAhead;

// Appends an entry (the name is cut to 63 bytes); indexes never change.
void Function_Add(const char* name, BuiltinFunction handler, int argCount);
void Function_Replace(const char* name, BuiltinFunction handler);
// True with the id, or false with -1. Scripts hide extension functions,
// which hide built-ins.
bool Function_FindId(const char* name, int32_t* outId);
// The registered count of a built-in (-1: any), -1 for a script id, the
// extension's count for an extension id, -100 for an id that names nothing.
int32_t Function_GetArgCount(int32_t id);
void Function_FreeAll();
void Function_Finalise();
