#include "Files/Function/Function_Ini.h"

#include <cstdio>

#include "Files/Base/IniFile.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/IO/IO_Number.h"
#include "Platform/MemoryManager.h"

IniFile* g_CurrentIniFile = nullptr;

namespace IniBuiltin {

inline void Report(const char* text) { CodeError_ReportRuntime(text, false); }

inline bool IsText(int argc, const ScriptValue* args, int n) { return n < argc && args[n].Kind() == KIND_STRING; }
inline bool IsReal(int argc, const ScriptValue* args, int n) { return n < argc && args[n].Kind() == KIND_REAL; }
inline const char* Text(const ScriptValue& v) { return v.str != nullptr ? v.str : ""; }

// Without a current file: the report, and false.
bool HaveFile(const char* error)
{
    if (g_CurrentIniFile != nullptr) return true;
    Report(error);
    return false;
}

constexpr const char* kNoFileRead = "Trying to read from undefined INI file";
constexpr const char* kNoFileChange = "Trying to change undefined INI file";

#define INI_BUILTIN(name)                                                                                    \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

INI_BUILTIN(ini_open)
{
    if (argc != 1 || args[0].Kind() != KIND_STRING) {
        Script_RaiseError("invalid parameter");
        return;
    }
    Ini_Open(Text(args[0]));
}

INI_BUILTIN(ini_open_from_string)
{
    if (!IsText(argc, args, 0)) {
        Report("ini_open_from_string: Illegal argument type");
        return;
    }
    Ini_OpenFromString(Text(args[0]));
}

INI_BUILTIN(ini_close)
{
    if (g_CurrentIniFile == nullptr) {
        ScriptValue_SetString(result, "");
        return;
    }
    ScriptValue_TakeString(result, g_CurrentIniFile->Flush());
    delete g_CurrentIniFile;
    g_CurrentIniFile = nullptr;
}

INI_BUILTIN(ini_read_string)
{
    if (!HaveFile(kNoFileRead)) return;
    if (argc != 3 || !IsText(argc, args, 0) || !IsText(argc, args, 1) ||
        !(IsText(argc, args, 2) || IsReal(argc, args, 2))) {
        Report("ini_read_string wrong type of arguments");
        ScriptValue_SetString(result, "");
        return;
    }
    if (const IniEntry* e = g_CurrentIniFile->FindKey(Text(args[0]), Text(args[1]))) {
        ScriptValue_SetString(result, e->value);
    } else if (args[2].Kind() == KIND_STRING) {
        ScriptValue_SetString(result, Text(args[2]));
    } else {
        // A number default is the text of its whole part.
        char number[32];
        std::snprintf(number, sizeof number, "%d", Real_ToInt32(args[2].real));
        ScriptValue_SetString(result, number);
    }
}

INI_BUILTIN(ini_read_real)
{
    if (argc != 3 || !IsText(argc, args, 0) || !IsText(argc, args, 1) || !IsReal(argc, args, 2)) {
        Report("ini_read_real wrong type of arguments");
        ScriptValue_SetReal(result, 0.0);
        return;
    }
    ScriptValue_SetReal(result, Ini_ReadReal(Text(args[0]), Text(args[1]), args[2].real));
}

INI_BUILTIN(ini_write_string)
{
    if (!HaveFile(kNoFileRead)) return;
    if (argc != 3 || !IsText(argc, args, 0) || !IsText(argc, args, 1) || !IsText(argc, args, 2)) {
        Report("Wrong argument types for ini_write_string");
        return;
    }
    g_CurrentIniFile->SetValue(Text(args[0]), Text(args[1]), Text(args[2]));
}

INI_BUILTIN(ini_write_real)
{
    if (!HaveFile(kNoFileRead)) return;
    if (argc != 3 || !IsText(argc, args, 0) || !IsText(argc, args, 1) || !IsReal(argc, args, 2)) {
        Report("Wrong argument types for ini_write_real");
        return;
    }
    Ini_WriteReal(Text(args[0]), Text(args[1]), args[2].real);
}

// The key and section arguments of the tests and deletes must be texts, as
// for the read built-ins.
INI_BUILTIN(ini_key_exists)
{
    if (!HaveFile(kNoFileRead)) return;
    if (!IsText(argc, args, 0) || !IsText(argc, args, 1)) {
        Report("ini_key_exists wrong type of arguments");
        return;
    }
    ScriptValue_SetReal(result, g_CurrentIniFile->FindKey(Text(args[0]), Text(args[1])) != nullptr ? 1.0 : 0.0);
}

INI_BUILTIN(ini_section_exists)
{
    if (!HaveFile(kNoFileRead)) return;
    if (!IsText(argc, args, 0)) {
        Report("ini_section_exists wrong type of arguments");
        return;
    }
    ScriptValue_SetReal(result, g_CurrentIniFile->FindSection(Text(args[0])) != nullptr ? 1.0 : 0.0);
}

INI_BUILTIN(ini_key_delete)
{
    if (!HaveFile(kNoFileChange)) return;
    if (!IsText(argc, args, 0) || !IsText(argc, args, 1)) {
        Report("ini_key_delete wrong type of arguments");
        return;
    }
    g_CurrentIniFile->DeleteKey(Text(args[0]), Text(args[1]));
}

INI_BUILTIN(ini_section_delete)
{
    if (!HaveFile(kNoFileChange)) return;
    if (!IsText(argc, args, 0)) {
        Report("ini_section_delete wrong type of arguments");
        return;
    }
    g_CurrentIniFile->DeleteSection(Text(args[0]));
}

#undef INI_BUILTIN

} // namespace IniBuiltin

void Ini_CloseCurrent()
{
    if (g_CurrentIniFile == nullptr) return;
    MemoryManager_Free(g_CurrentIniFile->Flush());
    delete g_CurrentIniFile;
    g_CurrentIniFile = nullptr;
}

IniFile* Ini_Open(const char* fileName)
{
    if (fileName == nullptr) return nullptr;
    Ini_CloseCurrent();
    g_CurrentIniFile = new IniFile(fileName, false);
    return g_CurrentIniFile;
}

IniFile* Ini_OpenFromString(const char* text)
{
    Ini_CloseCurrent();
    g_CurrentIniFile = new IniFile();
    g_CurrentIniFile->LoadFromText(text);
    return g_CurrentIniFile;
}

double Ini_ReadReal(const char* section, const char* key, double defaultValue)
{
    if (!IniBuiltin::HaveFile(IniBuiltin::kNoFileRead)) return defaultValue;
    const IniEntry* e = g_CurrentIniFile->FindKey(section, key);
    return e != nullptr ? Number_LeadingReal(e->value) : defaultValue;
}

void Ini_WriteReal(const char* section, const char* key, double value)
{
    char text[256];
    std::snprintf(text, sizeof text, "%f", value);
    g_CurrentIniFile->SetValue(section, key, text);
}

void Ini_RegisterFunctions()
{
    using namespace IniBuiltin;
    Function_Add("ini_open_from_string", ini_open_from_string, 1);
    Function_Add("ini_open", ini_open, 1);
    Function_Add("ini_close", ini_close, 0);
    Function_Add("ini_read_string", ini_read_string, 3);
    Function_Add("ini_read_real", ini_read_real, 3);
    Function_Add("ini_write_string", ini_write_string, 3);
    Function_Add("ini_write_real", ini_write_real, 3);
    Function_Add("ini_key_exists", ini_key_exists, 2);
    Function_Add("ini_section_exists", ini_section_exists, 1);
    Function_Add("ini_key_delete", ini_key_delete, 2);
    Function_Add("ini_section_delete", ini_section_delete, 1);
}
