// The built-ins that reach outside the game's own data: name/value pairs
// kept in memory in the style of the system registry (nothing is stored
// between runs, and the "_ext" forms do nothing), environment variables, the
// command-line parameters, and starting another program or opening a
// document (with an argument vector, never through a shell).
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "Files/Base/Timing.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_File.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Path.h"
#include "Platform/MemoryManager.h"
#include "Win32/CommandLine.h"

namespace {

// One name/value pair; names compare without regard to letter case.
struct StringPair {
    char* name = nullptr;    // own copy
    char* value = nullptr;   // own copy, or none
    StringPair* next = nullptr;

    void SetValue(const char* text)
    {
        MemoryManager_Free(value);
        value = text != nullptr ? String_Duplicate(text) : nullptr;
    }
};

struct StringPairList {
    StringPair* head = nullptr;
    StringPair* tail = nullptr;

    StringPair* Find(const char* name) const
    {
        for (StringPair* p = head; p != nullptr; p = p->next) {
            if (strcasecmp(p->name, name) == 0) return p;
        }
        return nullptr;
    }
    bool Contains(const char* name) const { return Find(name) != nullptr; }
    StringPair* Append(const char* name)
    {
        StringPair* p = new StringPair;
        p->name = String_Duplicate(name);
        if (tail != nullptr) {
            tail->next = p;
        } else {
            head = p;
        }
        tail = p;
        return p;
    }
    void Clear()
    {
        StringPair* p = head;
        while (p != nullptr) {
            StringPair* next = p->next;
            MemoryManager_Free(p->name);
            MemoryManager_Free(p->value);
            delete p;
            p = next;
        }
        head = tail = nullptr;
    }
};

StringPairList g_RegistryPairs;

} // namespace

void Registry_Clear()
{
    g_RegistryPairs.Clear();
}

namespace SystemBuiltin {

// Texts are read only from text arguments: a number is never taken for one.
const char* TextArg(int argc, const ScriptValue* args, int n)
{
    if (n >= argc || args[n].Kind() != KIND_STRING) return nullptr;
    return args[n].str != nullptr ? args[n].str : "";
}

double RealArg(int argc, const ScriptValue* args, int n)
{
    if (n >= argc) return 0.0;
    switch (args[n].Kind()) {
    case KIND_REAL: return args[n].real;
    case KIND_INT32: return args[n].i32;
    case KIND_INT64: return static_cast<double>(args[n].i64);
    default: return 0.0;
    }
}

#define SYSTEM_BUILTIN(name)                                                                                      \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

// ---- Launch --------------------------------------------------------------------------------

SYSTEM_BUILTIN(execute_program)
{
    ScriptValue_SetReal(result, 0.0);
    const char* program = TextArg(argc, args, 0);
    const char* parameters = TextArg(argc, args, 1);
    const bool wait = RealArg(argc, args, 2) >= 0.5;
    char* folder = File_WorkingDirectory();
    const bool started = program != nullptr && program[0] != 0 && RunProcess(program, parameters, folder, wait);
    MemoryManager_Free(folder);
    if (!started) {
        ScriptValue_SetReal(result, -1.0);
        DebugConsole.Output("Cannot execute %s\n", program != nullptr ? program : "");
    }
}

SYSTEM_BUILTIN(execute_shell)
{
    ScriptValue_SetReal(result, 0.0);
    const char* program = TextArg(argc, args, 0);
    if (program == nullptr || program[0] == 0) return;
    char* folder = File_WorkingDirectory();
    const bool opened = ShellOpen(program, TextArg(argc, args, 1), folder);
    MemoryManager_Free(folder);
    if (!opened) {
        ScriptValue_SetReal(result, -1.0);
        DebugConsole.Output("Cannot execute %s\n", program);
    }
}

// ---- Parameters and the environment ---------------------------------------------------------

SYSTEM_BUILTIN(parameter_count) { ScriptValue_SetReal(result, ProgramParameters_Count()); }

SYSTEM_BUILTIN(parameter_string)
{
    const int32_t index = Real_RoundToInt32(RealArg(argc, args, 0));
    const char* text = (index >= 0 && index < ProgramParameters_Count()) ? ProgramParameters_Get(index) : nullptr;
    ScriptValue_SetString(result, text != nullptr ? text : "");
}

SYSTEM_BUILTIN(environment_get_variable)
{
    const char* name = TextArg(argc, args, 0);
    char* value = name != nullptr && name[0] != 0 ? Environment_GetVariable(name) : nullptr;
    if (value == nullptr) {
        ScriptValue_SetString(result, "");
        return;
    }
    ScriptValue_SetString(result, value);
    MemoryManager_Free(value);
}

// ---- Registry pairs -----------------------------------------------------------------------------

void WritePair(const char* name, const char* value)
{
    if (name == nullptr || name[0] == 0) return;
    StringPair* pair = g_RegistryPairs.Find(name);
    if (pair == nullptr) pair = g_RegistryPairs.Append(name);
    pair->SetValue(value);
}

SYSTEM_BUILTIN(registry_write_string) { WritePair(TextArg(argc, args, 0), TextArg(argc, args, 1)); }

SYSTEM_BUILTIN(registry_write_real)
{
    char text[512];
    std::snprintf(text, sizeof text, "%f", RealArg(argc, args, 1));
    WritePair(TextArg(argc, args, 0), text);
}

const char* ReadPair(int argc, const ScriptValue* args)
{
    const char* name = TextArg(argc, args, 0);
    if (name == nullptr || name[0] == 0) return nullptr;
    const StringPair* pair = g_RegistryPairs.Find(name);
    return pair != nullptr ? pair->value : nullptr;
}

SYSTEM_BUILTIN(registry_read_string)
{
    const char* value = ReadPair(argc, args);
    ScriptValue_SetString(result, value != nullptr ? value : "");
}

SYSTEM_BUILTIN(registry_read_real)
{
    const char* value = ReadPair(argc, args);
    ScriptValue_SetReal(result, value != nullptr ? std::strtod(value, nullptr) : 0.0);
}

SYSTEM_BUILTIN(registry_exists)
{
    const char* name = TextArg(argc, args, 0);
    ScriptValue_SetReal(result, name != nullptr && g_RegistryPairs.Contains(name) ? 1.0 : 0.0);
}

// The forms with a key and the root do nothing.
SYSTEM_BUILTIN(registry_nothing) {}
SYSTEM_BUILTIN(registry_read_string_ext) { ScriptValue_SetString(result, ""); }
SYSTEM_BUILTIN(registry_zero) { ScriptValue_SetReal(result, 0.0); }

#undef SYSTEM_BUILTIN

} // namespace SystemBuiltin

void SystemAccess_RegisterFunctions()
{
    using namespace SystemBuiltin;
    Function_Add("execute_program", execute_program, 3);
    Function_Add("execute_shell", execute_shell, 2);
    Function_Add("parameter_count", parameter_count, 0);
    Function_Add("parameter_string", parameter_string, 1);
    Function_Add("environment_get_variable", environment_get_variable, 1);
    Function_Add("registry_write_string", registry_write_string, 2);
    Function_Add("registry_write_real", registry_write_real, 2);
    Function_Add("registry_read_string", registry_read_string, 1);
    Function_Add("registry_read_real", registry_read_real, 1);
    Function_Add("registry_exists", registry_exists, 1);
    Function_Add("registry_write_string_ext", registry_nothing, 3);
    Function_Add("registry_write_real_ext", registry_nothing, 3);
    Function_Add("registry_read_string_ext", registry_read_string_ext, 2);
    Function_Add("registry_read_real_ext", registry_zero, 2);
    Function_Add("registry_exists_ext", registry_zero, 2);
    Function_Add("registry_set_root", registry_nothing, 1);
}
