// The script table: reading, lookups, the prepare step and running a script
// by index with its arguments in the argument slots.
#include "Files/Script/Script_Main.h"

#include <cstdio>
#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Exec.h"
#include "Files/Code/Code_Main.h"
#include "Files/Platform/cARRAY_CLASS.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Class.h"
#include "Platform/MemoryManager.h"

ScriptValue g_ArgumentSlots[SCRIPT_ARGUMENT_SLOTS];
int32_t g_ArgumentCount = 0;

namespace {

// The two tables always have the same length; names are runtime copies.
cARRAY_CLASS<CScript> g_Scripts;
cARRAY_MEMORY<char> g_ScriptNames;

void ScriptMain_FreeTables()
{
    g_Scripts.SetLength(0);
    g_ScriptNames.SetLength(0);
}

// Replaces the last compile error with "In script <name>:\n<error>".
void ScriptMain_NoteRunFailure(int index)
{
    const char* name = Script_NameOf(index);
    const char* error = LastCompileError != nullptr ? LastCompileError : "";
    const size_t length = std::strlen("In script :\n") + std::strlen(name) + std::strlen(error);
    char* text = static_cast<char*>(MEM_ALLOC(length + 1));
    std::snprintf(text, length + 1, "In script %s:\n%s", name, error);
    MemoryManager_Free(LastCompileError);
    LastCompileError = text;
}

} // namespace

bool Script_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    // Records are read through the checked access to the block being walked.
    uint32_t count = 0;
    if (!GameData_ResourceList(chunk, size, &count)) return false;
    ScriptMain_FreeTables();
    g_Scripts.SetLength(static_cast<int>(count));
    g_ScriptNames.SetLength(static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i) {
        g_Scripts[static_cast<int>(i)] = nullptr;
        g_ScriptNames[static_cast<int>(i)] = nullptr;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = GameData_ResourceOffset(chunk, i);
        if (offset == 0) continue;
        auto* script = new CScript(nullptr);
        if (!script->LoadFromChunk(offset)) {
            delete script;
            return false;
        }
        g_Scripts[static_cast<int>(i)] = script;
        g_ScriptNames[static_cast<int>(i)] = script->name != nullptr ? String_Duplicate(script->name) : nullptr;
    }
    return true;
}

int Script_Count()
{
    return g_Scripts.GetLength();
}

bool Script_IsValid(int index)
{
    return g_Scripts.Get(index) != nullptr;
}

CScript* Script_ByIndex(int index)
{
    return g_Scripts.Get(index);
}

const char* Script_NameOf(int index)
{
    if (!Script_IsValid(index)) return "<undefined>";
    const char* name = g_ScriptNames[index];
    return name != nullptr ? name : "<undefined>";
}

int Script_IndexOfName(const char* name)
{
    if (name == nullptr) return -1;
    for (int i = 0; i < g_Scripts.GetLength(); ++i) {
        if (g_Scripts[i] == nullptr) continue;
        const char* own = g_ScriptNames[i];
        if (own != nullptr && std::strcmp(own, name) == 0) return i;
    }
    return -1;
}

ScriptFunction Script_CompiledFunction(int index)
{
    const CScript* script = g_Scripts.Get(index);
    if (script == nullptr || script->compiledEntry == nullptr) return nullptr;
    return script->compiledEntry->function;
}

bool Script_Prepare()
{
    for (int i = 0; i < g_Scripts.GetLength(); ++i) {
        CScript* script = g_Scripts[i];
        if (script == nullptr || script->Compile()) continue;
        const char* name = script->name != nullptr ? script->name : "";
        const char* error = LastCompileError != nullptr ? LastCompileError : "";
        const size_t length = std::strlen("COMPILATION ERROR in Script: \n") + std::strlen(name) + std::strlen(error);
        char* text = static_cast<char*>(MEM_ALLOC(length + 1));
        std::snprintf(text, length + 1, "COMPILATION ERROR in Script: %s\n%s", name, error);
        CodeError_Show(text, true);
        MemoryManager_Free(text);
        return false;
    }
    return true;
}

bool Script_RunByIndex(int index, CObjectInstance* self, CObjectInstance* other, int argc, const ScriptValue* args,
                       ScriptValue* result)
{
    CScript* script = g_Scripts.Get(index);
    if (script == nullptr) return false;
    CCode* code = script->code;
    if (code != nullptr && (code->compiledEntry != nullptr || (code->code != nullptr && code->code->size == 0)))
        return true;
    const ScriptFunction function =
        code == nullptr && script->compiledEntry != nullptr ? script->compiledEntry->function : nullptr;
    // Nothing to run: no unit and no compiled function (an index outside the
    // compiled code table).
    if (code == nullptr && function == nullptr) return false;

    // At most 16 arguments fit in the slots.
    const int n = argc < 0 ? 0 : (argc > SCRIPT_ARGUMENT_SLOTS ? SCRIPT_ARGUMENT_SLOTS : argc);
    ScriptValue saved[SCRIPT_ARGUMENT_SLOTS];
    std::memcpy(saved, g_ArgumentSlots, sizeof saved);
    for (int i = 0; i < n; ++i) ScriptValue_Copy(&g_ArgumentSlots[i], &args[i]);
    for (int i = n; i < SCRIPT_ARGUMENT_SLOTS; ++i) ScriptValue_SetReal(&g_ArgumentSlots[i], 0.0);
    const int32_t savedCount = g_ArgumentCount;
    g_ArgumentCount = n;

    bool ok = true;
    if (code != nullptr) {
        ok = Code_ExecuteOrError(self, other, code, result);
        if (!ok) ScriptMain_NoteRunFailure(index);
    } else {
        ScriptValue* slots[SCRIPT_ARGUMENT_SLOTS];
        for (int i = 0; i < SCRIPT_ARGUMENT_SLOTS; ++i) slots[i] = &g_ArgumentSlots[i];
        function(self, other, result, n, slots);
    }

    // Every slot is released (the script may have stored into any of them),
    // then the caller's slots come back whole.
    for (ScriptValue& slot : g_ArgumentSlots) ScriptValue_Free(&slot);
    std::memcpy(g_ArgumentSlots, saved, sizeof saved);
    g_ArgumentCount = savedCount;
    return ok;
}

void Script_FreeAll()
{
    ScriptMain_FreeTables();
}

void Script_Finalise()
{
    Script_FreeAll();
}
