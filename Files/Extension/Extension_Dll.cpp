// External library functions: the table of defined functions, the libraries
// they come from, and the call itself.
#include "Files/Extension/Extension_Dll.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <limits.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/IO/IO_Path.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"
#include "Port/Win32/Module.h"
#include "Win32/CommandLine.h"

namespace {

struct SExtLibrary {
    std::string path;              // real path of the file
    PortLibrary* handle = nullptr; // null once freed
};

struct SExtFunction {
    int library = -1;
    void* address = nullptr;       // null once its library was freed
    int argCount = 0;
    uint32_t textMask = 0;
    bool resultIsString = false;
};

std::vector<SExtLibrary> g_ExtLibraries;
std::vector<SExtFunction> g_ExtFunctions;

// ---- Calls ------------------------------------------------------------------------------

template <typename R, typename... A>
R ExtDll_CallAs(void* function, A... arguments)
{
    return reinterpret_cast<R (*)(A...)>(function)(arguments...);
}

// Builds the argument list one argument at a time, each a text or a real as
// the mask says, and calls the function with exactly that signature.
// Functions with more than 4 arguments take reals only.
template <typename R, int N, typename... A>
R ExtDll_Dispatch(void* function, const SExternalArg* args, uint32_t textMask, A... done)
{
    constexpr int i = static_cast<int>(sizeof...(A));
    if constexpr (i == N) {
        (void)args;
        (void)textMask;
        return ExtDll_CallAs<R>(function, done...);
    } else if constexpr (N > EXTERNAL_MAX_STRING_ARGS) {
        return ExtDll_Dispatch<R, N>(function, args, textMask, done..., args[i].real);
    } else {
        if ((textMask & (1u << i)) != 0) return ExtDll_Dispatch<R, N>(function, args, textMask, done..., args[i].text);
        return ExtDll_Dispatch<R, N>(function, args, textMask, done..., args[i].real);
    }
}

template <typename R, int... N>
R ExtDll_ByCount(void* function, int argc, const SExternalArg* args, uint32_t textMask,
                 std::integer_sequence<int, N...>)
{
    using Caller = R (*)(void*, const SExternalArg*, uint32_t);
    static constexpr Caller callers[] = {&ExtDll_Dispatch<R, N>...};
    return callers[argc](function, args, textMask);
}

// ---- Library files --------------------------------------------------------------------------

// A ".dll" name stands for the ".so" of the same stem.
std::string ExtDll_PlatformName(const char* name)
{
    std::string s = name;
    if (s.size() >= 4 && strcasecmp(s.c_str() + s.size() - 4, ".dll") == 0) s.replace(s.size() - 4, 4, ".so");
    return s;
}

// The real path of a file whose name matches the last part of `path`
// without regard to case, in the same folder; "" when there is none.
std::string ExtDll_MatchCase(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    const std::string folder = path.substr(0, slash);
    const std::string name = path.substr(slash + 1);
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (dir == nullptr) return "";
    std::string found;
    while (dirent* e = readdir(dir)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = folder + "/" + e->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::string ExtDll_RealPath(const std::string& path)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return "";
    return resolved;
}

// The real path of the library file for a script's library name: inside the
// game's install folder (links followed, and the target still inside it), or
// "" when there is no such file there.
std::string ExtDll_LibraryPath(const char* name)
{
    if (name == nullptr || name[0] == 0) return "";
    const std::string platformName = ExtDll_PlatformName(name);
    char mapped[4096];
    if (!LoadSave_BundlePath(mapped, sizeof mapped, platformName.c_str())) return "";
    std::string file = mapped;
    struct stat st;
    if (stat(file.c_str(), &st) != 0) file = ExtDll_MatchCase(file);
    if (file.empty() || stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    char* folderText = LoadSave_GameFolder();
    const std::string folder = ExtDll_RealPath(folderText != nullptr ? folderText : "");
    MemoryManager_Free(folderText);
    const std::string real = ExtDll_RealPath(file);
    if (folder.empty() || real.empty() || !Path_IsInside(real, folder, nullptr) || real == folder) return "";
    return real;
}

// The engine functions a library may call back into.
using ExtDll_RegisterCallbacks = void (*)(void*, void*, void*, void*);

int ExtDll_Load(const std::string& path)
{
    for (size_t i = 0; i < g_ExtLibraries.size(); ++i) {
        if (g_ExtLibraries[i].path == path && g_ExtLibraries[i].handle != nullptr) return static_cast<int>(i);
    }
    PortLibrary* handle = Port_LoadLibrary(path.c_str());
    if (handle == nullptr) return -1;
    if (void* reg = Port_GetProcAddress(handle, "RegisterCallbacks")) {
        reinterpret_cast<ExtDll_RegisterCallbacks>(reg)(
            reinterpret_cast<void*>(&Async_PostEvent), reinterpret_cast<void*>(&DsMap_CreateFrom),
            reinterpret_cast<void*>(&DsMap_AddReal), reinterpret_cast<void*>(&DsMap_AddString));
    }
    for (size_t i = 0; i < g_ExtLibraries.size(); ++i) {
        if (g_ExtLibraries[i].path == path) {
            g_ExtLibraries[i].handle = handle;
            return static_cast<int>(i);
        }
    }
    g_ExtLibraries.push_back(SExtLibrary{path, handle});
    return static_cast<int>(g_ExtLibraries.size()) - 1;
}

} // namespace

double ExternalDll_Invoke(void* function, int argc, const SExternalArg* args, uint32_t textMask,
                          bool resultIsString, const char** textResult)
{
    if (textResult != nullptr) *textResult = nullptr;
    if (function == nullptr || argc < 0 || argc > EXTERNAL_MAX_ARGS) return 0.0;
    if (argc > EXTERNAL_MAX_STRING_ARGS) textMask = 0;
    using Counts = std::make_integer_sequence<int, EXTERNAL_MAX_ARGS + 1>;
    if (resultIsString) {
        const char* text = ExtDll_ByCount<const char*>(function, argc, args, textMask, Counts{});
        if (textResult != nullptr) *textResult = text;
        return 0.0;
    }
    return ExtDll_ByCount<double>(function, argc, args, textMask, Counts{});
}

int32_t ExternalDll_Define(const char* library, const char* function, int32_t /*callKind*/, int32_t argCount,
                           const bool* stringArgs, bool resultIsString)
{
    if (argCount < 0 || argCount > EXTERNAL_MAX_ARGS || function == nullptr || function[0] == 0) return -1;
    uint32_t mask = 0;
    int bytes = 0;
    for (int i = 0; i < argCount; ++i) {
        const bool text = stringArgs != nullptr && stringArgs[i];
        if (text) mask |= 1u << i;
        bytes += text ? 4 : 8;
    }
    if (mask != 0 && argCount > EXTERNAL_MAX_STRING_ARGS) return -1;
    const std::string path = ExtDll_LibraryPath(library);
    if (path.empty()) return -1;
    const int lib = ExtDll_Load(path);
    if (lib < 0) return -1;
    // One calling convention on this platform: the call kind only shows in
    // the decorated export name a library may use.
    void* address = Port_GetProcAddress(g_ExtLibraries[size_t(lib)].handle, function);
    if (address == nullptr) {
        char decorated[512];
        std::snprintf(decorated, sizeof decorated, "_%s@%d", function, bytes);
        address = Port_GetProcAddress(g_ExtLibraries[size_t(lib)].handle, decorated);
    }
    if (address == nullptr) return -1;
    g_ExtFunctions.push_back(SExtFunction{lib, address, argCount, mask, resultIsString});
    return static_cast<int32_t>(g_ExtFunctions.size()) - 1;
}

void ExternalDll_Call(int32_t id, int argc, const ScriptValue* args, ScriptValue* result)
{
    if (result == nullptr) return;
    ScriptValue_SetReal(result, 0.0);
    if (g_ExternalCallsDisabled) return;
    if (id < 0 || static_cast<size_t>(id) >= g_ExtFunctions.size()) return;
    const SExtFunction& f = g_ExtFunctions[size_t(id)];
    if (f.address == nullptr || argc != f.argCount || argc > EXTERNAL_MAX_ARGS) return;
    SExternalArg values[EXTERNAL_MAX_ARGS] = {};
    for (int i = 0; i < argc; ++i) {
        const ScriptValue& v = args[i];
        if ((f.textMask & (1u << i)) != 0) {
            // A text argument that is no text passes the empty text.
            values[i].text = (v.Kind() == KIND_STRING && v.str != nullptr) ? v.str : "";
        } else {
            switch (v.Kind()) {
            case KIND_REAL: values[i].real = v.real; break;
            case KIND_INT32: values[i].real = v.i32; break;
            case KIND_INT64: values[i].real = static_cast<double>(v.i64); break;
            default: values[i].real = 0.0; break;
            }
        }
    }
    const char* text = nullptr;
    const double real = ExternalDll_Invoke(f.address, argc, values, f.textMask, f.resultIsString, &text);
    if (f.resultIsString) {
        ScriptValue_SetString(result, text != nullptr ? text : "");
    } else {
        ScriptValue_SetReal(result, real);
    }
}

void ExternalDll_Free(const char* library)
{
    const std::string path = ExtDll_LibraryPath(library);
    if (path.empty()) return;
    for (size_t i = 0; i < g_ExtLibraries.size(); ++i) {
        SExtLibrary& lib = g_ExtLibraries[i];
        if (lib.path != path || lib.handle == nullptr) continue;
        Port_FreeLibrary(lib.handle);
        lib.handle = nullptr;
        for (SExtFunction& f : g_ExtFunctions) {
            if (f.library == static_cast<int>(i)) f.address = nullptr;
        }
    }
}

void ExternalDll_FreeAll()
{
    for (SExtLibrary& lib : g_ExtLibraries) Port_FreeLibrary(lib.handle);
    g_ExtLibraries.clear();
    g_ExtFunctions.clear();
}
