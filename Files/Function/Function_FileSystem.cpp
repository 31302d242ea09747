// The built-ins that search folders and act on whole files and folders.
// Every name goes through the save-location mapping: what is changed is
// changed in the save location; what is read may come from the save location
// or from the game-file folder. Names are matched without regard to letter
// case, as on the system the games were made for.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_File.h"
#include "Files/IO/IO_Path.h"
#include "Files/Run/Run_Unzip.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr int32_t FA_READONLY = 1;
constexpr int32_t FA_HIDDEN = 2;
constexpr int32_t FA_DIRECTORY = 16;
constexpr int32_t FA_ARCHIVE = 32;
constexpr int32_t FA_VISIBLE_MASK = 0x37;

// The search of file_find_first / file_find_next.
struct SFileFindList {
    int32_t index = 0;
    std::vector<std::string> names;
    bool active = false;
};
SFileFindList g_FileFind;

} // namespace

void FileFind_Clear()
{
    g_FileFind.names.clear();
    g_FileFind.index = 0;
}

namespace FileSystemBuiltin {

// ---- Matching and attributes ---------------------------------------------------------------

inline char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A mask's file part against a name: "*" any run, "?" any one character,
// letters without regard to case; "*.*" takes every name.
bool MaskMatches(const char* mask, const char* name)
{
    if (std::strcmp(mask, "*.*") == 0) return true;
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name != 0) {
        if (*mask == '*') {
            star = mask++;
            resume = name;
        } else if (*mask != 0 && (*mask == '?' || Fold(*mask) == Fold(*name))) {
            ++mask;
            ++name;
        } else if (star != nullptr) {
            mask = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*mask == '*') ++mask;
    return *mask == 0;
}

// The attribute bits of an entry: folders, files without the owner's write
// permission (read-only), names starting with a dot (hidden); other files are archives.
int32_t EntryAttributes(const std::string& path, const char* name)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return 0;
    int32_t bits = 0;
    if (S_ISDIR(st.st_mode)) {
        bits |= FA_DIRECTORY;
    } else {
        bits |= FA_ARCHIVE;
        if ((st.st_mode & S_IWUSR) == 0) bits |= FA_READONLY;
    }
    if (name[0] == '.') bits |= FA_HIDDEN;
    return bits & FA_VISIBLE_MASK;
}

// The folder as it exists, its parts matched without regard to case when
// the exact name is missing; "" when there is none.
std::string ResolveFolder(const std::string& folder)
{
    struct stat st;
    if (folder.empty()) return "";
    if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? folder : "";
    std::string path;
    size_t i = 0;
    if (folder[0] == '/') {
        path = "";
        i = 1;
    }
    while (i <= folder.size()) {
        size_t j = folder.find('/', i);
        if (j == std::string::npos) j = folder.size();
        const std::string part = folder.substr(i, j - i);
        i = j + 1;
        if (part.empty()) continue;
        const std::string candidate = path + "/" + part;
        if (stat(candidate.c_str(), &st) == 0) {
            path = candidate;
            continue;
        }
        DIR* dir = opendir(path.empty() ? "/" : path.c_str());
        if (dir == nullptr) return "";
        std::string found;
        while (dirent* e = readdir(dir)) {
            if (strcasecmp(e->d_name, part.c_str()) == 0) {
                found = e->d_name;
                break;
            }
        }
        closedir(dir);
        if (found.empty()) return "";
        path += "/" + found;
    }
    return (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? path : "";
}

void AddName(const std::string& name)
{
    if (Path_IsDotEntry(name.c_str())) return;
    for (const std::string& n : g_FileFind.names) {
        if (strcasecmp(n.c_str(), name.c_str()) == 0) return;
    }
    g_FileFind.names.push_back(name);
}

// The names in the folder of a mapped mask that match its file part and the
// attributes, sorted so that a search lists them in the same order every time.
void CollectIn(const char* mappedMask, int32_t attributes)
{
    if (mappedMask == nullptr || mappedMask[0] == 0) return;
    const std::string mask = mappedMask;
    const size_t slash = mask.rfind('/');
    if (slash == std::string::npos) return;
    const std::string folder = ResolveFolder(slash == 0 ? "/" : mask.substr(0, slash));
    const std::string pattern = mask.substr(slash + 1);
    if (folder.empty() || pattern.empty()) return;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> taken;
    while (dirent* e = readdir(dir)) {
        if (Path_IsDotEntry(e->d_name) || !MaskMatches(pattern.c_str(), e->d_name)) continue;
        const int32_t bits = EntryAttributes(folder + "/" + e->d_name, e->d_name);
        bool take;
        if ((bits & FA_DIRECTORY) != 0) {
            take = (attributes & FA_DIRECTORY) != 0;
        } else {
            take = (attributes & ~FA_DIRECTORY) == 0 || (bits & attributes) != 0;
        }
        if (take) taken.emplace_back(e->d_name);
    }
    closedir(dir);
    std::sort(taken.begin(), taken.end(), [](const std::string& a, const std::string& b) {
        const int c = strcasecmp(a.c_str(), b.c_str());
        return c != 0 ? c < 0 : a < b;
    });
    for (const std::string& name : taken) AddName(name);
}

// The mapped path of a file that is read: the save location when the file
// is there, else the game-file folder when it is there, else "".
std::string ReadablePath(const char* name)
{
    char mapped[4096];
    if (LoadSave_SaveFileExists(name) && LoadSave_SavePath(mapped, sizeof mapped, name)) return mapped;
    if (LoadSave_BundleFileExists(name) && LoadSave_BundlePath(mapped, sizeof mapped, name)) return mapped;
    return "";
}

const char* TextArg(int argc, const ScriptValue* args, int n)
{
    if (n >= argc || args[n].Kind() != KIND_STRING) return nullptr;
    return args[n].str != nullptr ? args[n].str : "";
}

std::string RealPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

std::string WithoutTrailingSlash(std::string s)
{
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// A folder that directory_destroy may delete: not the save folder itself nor
// a folder holding it, and reached without passing through a link (so the
// deletion stays where the name says).
bool MayDestroy(const std::string& mapped)
{
    const std::string lexical = WithoutTrailingSlash(Path_Full(mapped.c_str()));
    char* prefixText = LoadSave_SaveFolder();
    const std::string prefix = WithoutTrailingSlash(prefixText != nullptr ? prefixText : "");
    MemoryManager_Free(prefixText);
    if (!prefix.empty() && (lexical == prefix || Path_IsInside(prefix, lexical, nullptr))) return false;
    struct stat st;
    if (lstat(lexical.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    const std::string real = RealPath(lexical);
    if (real.empty()) return false;
    std::string rest;
    if (!prefix.empty() && Path_IsInside(lexical, prefix, &rest)) {
        const std::string realPrefix = RealPath(prefix);
        if (realPrefix.empty() || real == realPrefix) return false;
        return real == WithoutTrailingSlash(realPrefix + "/" + rest);
    }
    return real == lexical;
}

#define FILESYSTEM_BUILTIN(name)                                                                                  \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

// ---- Search -----------------------------------------------------------------------------------

// The result text is set once: a second set would leave the first copy behind.
FILESYSTEM_BUILTIN(file_find_first)
{
    g_FileFind.active = false;
    FileFind_Clear();
    const char* mask = TextArg(argc, args, 0);
    if (mask == nullptr || mask[0] == 0) {
        ScriptValue_SetString(result, "");
        return;
    }
    char savedMask[4096];
    char bundleMask[4096];
    LoadSave_SavePath(savedMask, sizeof savedMask, mask);
    LoadSave_BundlePath(bundleMask, sizeof bundleMask, mask);
    const int32_t attributes = argc >= 2 && args[1].Kind() == KIND_REAL ? Real_ToInt32(args[1].real) : 0;
    CollectIn(savedMask, attributes);
    CollectIn(bundleMask, attributes);
    g_FileFind.active = !g_FileFind.names.empty();
    ScriptValue_SetString(result, g_FileFind.active ? g_FileFind.names[0].c_str() : "");
}

FILESYSTEM_BUILTIN(file_find_next)
{
    const char* name = "";
    if (g_FileFind.active) {
        if (g_FileFind.index < INT32_MAX) ++g_FileFind.index;
        if (g_FileFind.index >= 0 && static_cast<size_t>(g_FileFind.index) < g_FileFind.names.size())
            name = g_FileFind.names[size_t(g_FileFind.index)].c_str();
    }
    ScriptValue_SetString(result, name);
}

FILESYSTEM_BUILTIN(file_find_close)
{
    if (g_FileFind.active) FileFind_Clear();
    g_FileFind.active = false;
}

// ---- Files ------------------------------------------------------------------------------------

// The attribute bits of the file named by the first argument when it is a
// text; a number is never taken for a name.
FILESYSTEM_BUILTIN(file_attributes)
{
    const char* name = TextArg(argc, args, 0);
    ScriptValue_SetReal(result, name != nullptr ? File_GetAttributes(name) : 0);
}

FILESYSTEM_BUILTIN(file_exists)
{
    const char* name = TextArg(argc, args, 0);
    const bool exists = name != nullptr && (LoadSave_SaveFileExists(name) || LoadSave_BundleFileExists(name));
    ScriptValue_SetReal(result, exists ? 1.0 : 0.0);
}

// Only a file of the save location is ever deleted.
FILESYSTEM_BUILTIN(file_delete)
{
    ScriptValue_SetReal(result, 0.0);
    const char* name = TextArg(argc, args, 0);
    if (name == nullptr || !LoadSave_SaveFileExists(name)) return;
    char mapped[4096];
    if (!LoadSave_SavePath(mapped, sizeof mapped, name)) return;
    ScriptValue_SetReal(result, std::remove(mapped) == 0 ? 1.0 : 0.0);
}

FILESYSTEM_BUILTIN(file_rename)
{
    ScriptValue_SetReal(result, 0.0);
    const char* from = TextArg(argc, args, 0);
    const char* to = TextArg(argc, args, 1);
    if (from == nullptr || to == nullptr || !LoadSave_SaveFileExists(from)) return;
    char mappedFrom[4096];
    char mappedTo[4096];
    if (!LoadSave_SavePath(mappedFrom, sizeof mappedFrom, from) || !LoadSave_SavePath(mappedTo, sizeof mappedTo, to)) {
        return;
    }
    ScriptValue_SetReal(result, std::rename(mappedFrom, mappedTo) == 0 ? 1.0 : 0.0);
}

// The source is read whole first, so copying a file onto itself keeps it;
// the destination is written in the save location (folders made), through a
// temporary file that replaces it.
FILESYSTEM_BUILTIN(file_copy)
{
    ScriptValue_SetReal(result, -1.0);
    const char* source = TextArg(argc, args, 0);
    const char* destination = TextArg(argc, args, 1);
    if (source == nullptr || destination == nullptr) return;
    uint32_t length = 0;
    uint8_t* bytes = nullptr;
    const std::string from = ReadablePath(source);
    if (!from.empty()) bytes = LoadSave_ReadWholeFile(from.c_str(), &length);
    if (bytes == nullptr) bytes = LoadSave_ReadBundleFile(source, &length);
    if (bytes == nullptr) {
        DebugConsole.Output("Unable to open source file %s\n", source);
        return;
    }
    const bool written = LoadSave_WriteFile(destination, bytes, length);
    MemoryManager_Free(bytes);
    if (!written) {
        DebugConsole.Output("Unable to open destination file %s\n", destination);
        return;
    }
    ScriptValue_SetReal(result, 0.0);
}

// ---- Folders -----------------------------------------------------------------------------------

FILESYSTEM_BUILTIN(directory_exists)
{
    ScriptValue_SetReal(result, 0.0);
    const char* name = TextArg(argc, args, 0);
    if (name == nullptr || name[0] == 0) return;
    char mapped[4096];
    bool exists = LoadSave_SavePath(mapped, sizeof mapped, name) && Directory_Exists(mapped);
    if (!exists && LoadSave_BundlePath(mapped, sizeof mapped, name)) {
        const std::string m = WithoutTrailingSlash(mapped);
        exists = !ResolveFolder(m).empty();
    }
    ScriptValue_SetReal(result, exists ? 1.0 : 0.0);
}

FILESYSTEM_BUILTIN(directory_create)
{
    ScriptValue_SetReal(result, 0.0);
    const char* name = TextArg(argc, args, 0);
    if (name == nullptr || name[0] == 0) return;
    char mapped[4096];
    if (!LoadSave_SavePath(mapped, sizeof mapped, name)) return;
    ScriptValue_SetReal(result, Directory_CreatePath(mapped) ? 1.0 : 0.0);
}

FILESYSTEM_BUILTIN(directory_destroy)
{
    const char* name = TextArg(argc, args, 0);
    if (name == nullptr || name[0] == 0) return;
    char mapped[4096];
    if (!LoadSave_SavePath(mapped, sizeof mapped, name)) return;
    if (!MayDestroy(mapped)) {
        DebugConsole.Output("directory_destroy: not removing '%s'\n", mapped);
        return;
    }
    Directory_DeleteTree(mapped);
}

// ---- Zip ------------------------------------------------------------------------------------------

FILESYSTEM_BUILTIN(zip_unzip)
{
    ScriptValue_SetReal(result, 0.0);
    if (argc != 2) {
        CodeError_Show("Wrong number of arguments to function or script.", false);
        return;
    }
    if (args[0].Kind() != KIND_STRING || args[1].Kind() != KIND_STRING) {
        CodeError_Show("Wrong type of arguments to zip_unzip()", false);
        return;
    }
    const char* archive = args[0].str != nullptr ? args[0].str : "";
    const char* folder = args[1].str != nullptr ? args[1].str : "";
    char archivePath[4096];
    archivePath[0] = 0;
    if (LoadSave_SaveFileExists(archive)) {
        LoadSave_SavePath(archivePath, sizeof archivePath, archive);
    } else if (LoadSave_BundleFileExists(archive)) {
        LoadSave_BundlePath(archivePath, sizeof archivePath, archive);
    } else {
        LoadSave_SavePath(archivePath, sizeof archivePath, archive);
    }
    char folderPath[4096];
    if (!LoadSave_SavePath(folderPath, sizeof folderPath, folder)) return;
    ScriptValue_SetReal(result, Command_Unzip(archivePath, folderPath, 0, 0, nullptr));
}

#undef FILESYSTEM_BUILTIN

} // namespace FileSystemBuiltin

int32_t File_GetAttributes(const char* name)
{
    if (name == nullptr || name[0] == 0) return 0;
    const std::string path = FileSystemBuiltin::ReadablePath(name);
    if (path.empty()) return 0;
    char* base = Path_GetName(path.c_str());
    const int32_t bits = FileSystemBuiltin::EntryAttributes(path, base != nullptr ? base : "");
    MemoryManager_Free(base);
    return bits;
}

void FileSystem_RegisterFunctions()
{
    using namespace FileSystemBuiltin;
    Function_Add("file_exists", file_exists, 1);
    Function_Add("file_delete", file_delete, 1);
    Function_Add("file_rename", file_rename, 2);
    Function_Add("file_copy", file_copy, 2);
    Function_Add("directory_exists", directory_exists, 1);
    Function_Add("directory_create", directory_create, 1);
    Function_Add("directory_destroy", directory_destroy, 1);
    Function_Add("file_find_first", file_find_first, 2);
    Function_Add("file_find_next", file_find_next, 0);
    Function_Add("file_find_close", file_find_close, 0);
    Function_Add("file_attributes", file_attributes, 2);
}

void Zip_RegisterFunctions()
{
    Function_Add("zip_unzip", FileSystemBuiltin::zip_unzip, 2);
}
