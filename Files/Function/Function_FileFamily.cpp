// The file family's registration and its file-name built-ins. The family
// registers, in its fixed order: binary files, text files, the legacy
// current file, files and folders, file names, launching, parameters, the
// environment and the registry, INI files, HTTP, JSON, and zip.
#include <iterator>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Families.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_Ini.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/IO/IO_BufferFile.h"
#include "Files/IO/IO_Path.h"
#include "Platform/MemoryManager.h"

namespace FilenameBuiltin {

// The first argument as a text; a number is never taken for one (null).
const char* TextArg(int argc, const ScriptValue* args, int n)
{
    if (n >= argc || args[n].Kind() != KIND_STRING) return nullptr;
    return args[n].str != nullptr ? args[n].str : "";
}

// A new text from one of the path functions into the result (null: "").
void Take(ScriptValue* result, char* text)
{
    if (text == nullptr) {
        ScriptValue_SetString(result, "");
        return;
    }
    ScriptValue_TakeString(result, text);
}

#define FILENAME_BUILTIN(name)                                                                                    \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

FILENAME_BUILTIN(filename_name)
{
    const char* path = TextArg(argc, args, 0);
    Take(result, path != nullptr ? Filename_Name(path) : nullptr);
}

FILENAME_BUILTIN(filename_path) { Take(result, Filename_Path(TextArg(argc, args, 0))); }
FILENAME_BUILTIN(filename_dir) { Take(result, Filename_Dir(TextArg(argc, args, 0))); }

FILENAME_BUILTIN(filename_drive)
{
    const char* path = TextArg(argc, args, 0);
    Take(result, path != nullptr ? Filename_Drive(path) : nullptr);
}

FILENAME_BUILTIN(filename_ext)
{
    const char* path = TextArg(argc, args, 0);
    Take(result, path != nullptr ? Filename_Ext(path) : nullptr);
}

FILENAME_BUILTIN(filename_change_ext)
{
    const char* path = TextArg(argc, args, 0);
    const char* extension = TextArg(argc, args, 1);
    Take(result, path != nullptr && extension != nullptr ? Filename_ChangeExt(path, extension) : nullptr);
}

#undef FILENAME_BUILTIN

// The HTTP and JSON built-ins come from their modules' offers.
constexpr SOrderedBuiltin kHttpJson[] = {
    {"http_post_string", 2, nullptr}, {"http_get", 1, nullptr},    {"http_get_file", 2, nullptr},
    {"http_request", 4, nullptr},     {"json_encode", 1, nullptr}, {"json_decode", 1, nullptr},
};

} // namespace FilenameBuiltin

void Filename_RegisterFunctions()
{
    using namespace FilenameBuiltin;
    Function_Add("filename_name", filename_name, 1);
    Function_Add("filename_path", filename_path, 1);
    Function_Add("filename_dir", filename_dir, 1);
    Function_Add("filename_drive", filename_drive, 1);
    Function_Add("filename_ext", filename_ext, 1);
    Function_Add("filename_change_ext", filename_change_ext, 2);
}

void RegisterFileFunctions()
{
    // A new run starts with no file open from an earlier one.
    File_ResetHandleTables();
    LegacyFile_Close();
    File_RegisterBinaryFunctions();
    File_RegisterTextFunctions();
    LegacyFile_RegisterFunctions();
    FileSystem_RegisterFunctions();
    Filename_RegisterFunctions();
    SystemAccess_RegisterFunctions();
    Ini_RegisterFunctions();
    Http_OfferBuiltins();
    Json_OfferBuiltins();
    Builtin_RegisterInOrder(FilenameBuiltin::kHttpJson, static_cast<int>(std::size(FilenameBuiltin::kHttpJson)));
    Zip_RegisterFunctions();
}
