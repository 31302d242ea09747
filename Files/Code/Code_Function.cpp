// The built-in function registry: one growable table of {name, handler,
// argument count, call count}, filled during start-up and read by name once
// (Function_FindId) and by id on every call.
#include "Files/Code/Code_Function.h"

#include <cstring>

#include "Files/Extension/Extension_Main.h"
#include "Files/Script/Script_Main.h"
#include "Platform/MemoryManager.h"

SBuiltinFunction* g_BuiltinFunctions = nullptr;
int g_BuiltinFunctionCount = 0;
int g_BuiltinFunctionCapacity = 0;
bool g_CompiledAhead = true;

void Function_Add(const char* name, BuiltinFunction handler, int argCount)
{
    if (g_BuiltinFunctionCount >= g_BuiltinFunctionCapacity) {
        // Grown memory comes back cleared; entries keep their indexes.
        const int capacity = g_BuiltinFunctionCapacity + FUNCTION_TABLE_GROWTH;
        g_BuiltinFunctions = static_cast<SBuiltinFunction*>(
            MEM_REALLOC(g_BuiltinFunctions, static_cast<size_t>(capacity) * sizeof(SBuiltinFunction)));
        g_BuiltinFunctionCapacity = capacity;
    }
    SBuiltinFunction& entry = g_BuiltinFunctions[g_BuiltinFunctionCount];
    // A name fills at most 63 bytes and always ends with its zero.
    const char* text = name != nullptr ? name : "";
    size_t length = std::strlen(text);
    if (length > sizeof(entry.name) - 1) length = sizeof(entry.name) - 1;
    std::memcpy(entry.name, text, length);
    entry.name[length] = '\0';
    entry.handler = handler;
    entry.argCount = argCount;
    entry.callCount = -1;
    ++g_BuiltinFunctionCount;
}

void Function_Replace(const char* name, BuiltinFunction handler)
{
    if (name == nullptr) return;
    for (int i = 0; i < g_BuiltinFunctionCount; ++i) {
        if (std::strcmp(g_BuiltinFunctions[i].name, name) == 0) {
            g_BuiltinFunctions[i].handler = handler;
            return;
        }
    }
}

bool Function_FindId(const char* name, int32_t* outId)
{
    int32_t id = -1;
    if (name != nullptr && name[0] != '\0') {
        const int script = Script_IndexOfName(name);
        if (script >= 0) {
            id = FUNCTION_ID_SCRIPT_BASE + script;
        } else {
            const int32_t extension = Extension_FindFunction(name);
            if (extension >= 0) {
                id = FUNCTION_ID_EXTENSION_BASE + extension;
            } else if (!g_CompiledAhead && std::strcmp(name, "script_execute") == 0) {
                // A byte-code game runs script_execute inside the interpreter.
                id = FUNCTION_ID_SCRIPT_EXECUTE;
            } else {
                for (int i = 0; i < g_BuiltinFunctionCount; ++i) {
                    if (std::strcmp(g_BuiltinFunctions[i].name, name) == 0) {
                        id = i;
                        break;
                    }
                }
            }
        }
    }
    if (outId != nullptr) *outId = id;
    return id >= 0;
}

int32_t Function_GetArgCount(int32_t id)
{
    constexpr int32_t unknown = -100;
    if (id < 0) return unknown;
    if (id < FUNCTION_ID_SCRIPT_BASE) return id < g_BuiltinFunctionCount ? g_BuiltinFunctions[id].argCount : unknown;
    if (id < FUNCTION_ID_EXTENSION_BASE) return -1;   // scripts take any number
    const int32_t count = Extension_GetFunctionArgCount(id - FUNCTION_ID_EXTENSION_BASE);
    return count >= 0 ? count : unknown;
}

void Function_FreeAll()
{
    MemoryManager_Free(g_BuiltinFunctions);
    g_BuiltinFunctions = nullptr;
    g_BuiltinFunctionCount = 0;
    g_BuiltinFunctionCapacity = 0;
}

void Function_Finalise()
{
}
