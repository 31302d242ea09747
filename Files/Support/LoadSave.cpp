#include "Files/Support/LoadSave.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/IO/IO_Path.h"
#include "Platform/MemoryManager.h"

PathList AllowedOpenPaths{nullptr};
PathList AllowedSavePaths{nullptr};

namespace {

// The temporary file a whole-file write goes to first: the file's name and
// this suffix, its six X replaced by letters and digits.
constexpr const char* LoadSave_TempSuffix = ".tmpXXXXXX";
// A temporary file older than this is left over from a write that never
// finished (a writer still at work touches it all the time).
constexpr time_t LoadSave_StaleSeconds = 60;

bool LoadSave_IsTempName(const char* name)
{
    const size_t length = std::strlen(name);
    const size_t suffix = std::strlen(LoadSave_TempSuffix);
    if (length <= suffix || std::strncmp(name + length - suffix, ".tmp", 4) != 0) return false;
    for (const char* p = name + length - 6; *p != 0; ++p)
        if (!std::isalnum(static_cast<unsigned char>(*p))) return false;
    return true;
}

void LoadSave_RemoveStaleIn(const std::string& folder, time_t now, int depth)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> folders;
    while (const dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        const std::string path = folder + "/" + e->d_name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            folders.push_back(path);
        } else if (S_ISREG(st.st_mode) && LoadSave_IsTempName(e->d_name) && now - st.st_mtime >= LoadSave_StaleSeconds) {
            DebugConsole.Output("Removing an unfinished save file: %s\n", path.c_str());
            unlink(path.c_str());
        }
    }
    closedir(dir);
    // Links are never followed (lstat above), and the depth is bounded.
    if (depth < 32)
        for (const std::string& f : folders) LoadSave_RemoveStaleIn(f, now, depth + 1);
}

struct SLoadSaveOverride {
    bool active = false;
    std::string save, game, program;
    bool hasProgram = false;
};
SLoadSaveOverride g_LoadSaveOverride;

// A folder in full form ending with "/", or "" when there is none.
std::string LoadSaveFolder(const char* text)
{
    if (text == nullptr || text[0] == 0) return "";
    std::string f = Path_Full(text);
    if (f.back() != '/') f += '/';
    return f;
}

std::string LoadSaveSavePrefix()
{
    return LoadSaveFolder(g_LoadSaveOverride.active ? g_LoadSaveOverride.save.c_str() : GetSaveFolderPrefix());
}

std::string LoadSaveGameFolder()
{
    return LoadSaveFolder(g_LoadSaveOverride.active ? g_LoadSaveOverride.game.c_str() : GetGameFileFolder());
}

std::string LoadSaveProgramFolder()
{
    if (g_LoadSaveOverride.active) {
        return g_LoadSaveOverride.hasProgram ? LoadSaveFolder(g_LoadSaveOverride.program.c_str()) : "";
    }
    return LoadSaveFolder(GetProgramFolder());
}

std::string LoadSaveWorkingFolder()
{
    char* cwd = File_WorkingDirectory();
    std::string w = cwd;
    MemoryManager_Free(cwd);
    return w;
}

bool LoadSaveOutput(char* out, size_t outSize, const std::string& path)
{
    if (out == nullptr || outSize == 0) return false;
    if (path.size() + 1 > outSize) {   // a cut path could name another file
        out[0] = 0;
        return false;
    }
    std::memcpy(out, path.c_str(), path.size() + 1);
    return !path.empty();
}

// Which of the folders that hold a path decides its mapping: the first in
// order (working folder, program folder), unless the other folder (the save
// prefix or the game-file folder) lies deeper inside it and holds the path too:
// then the path is already where it belongs and must not be rebased again.
enum ELoadSaveBase { LOADSAVE_NONE, LOADSAVE_WORKING, LOADSAVE_PROGRAM, LOADSAVE_TARGET };

ELoadSaveBase LoadSaveChooseBase(const std::string& full, const std::string& working, const std::string& program,
                                 const std::string& target, std::string* rest)
{
    // Folder lengths without a trailing "/".
    auto length = [](const std::string& f) { return (f.size() > 1 && f.back() == '/') ? f.size() - 1 : f.size(); };
    std::string r;
    ELoadSaveBase base = LOADSAVE_NONE;
    size_t baseLength = 0;
    if (Path_IsInside(full, working, &r)) {
        base = LOADSAVE_WORKING;
        baseLength = length(working);
        *rest = r;
    } else if (!program.empty() && Path_IsInside(full, program, &r)) {
        base = LOADSAVE_PROGRAM;
        baseLength = length(program);
        *rest = r;
    }
    if (!target.empty() && Path_IsInside(full, target, nullptr)) {
        if (base == LOADSAVE_NONE || length(target) > baseLength) base = LOADSAVE_TARGET;
    }
    return base;
}

} // namespace

char* LoadSave_XdgSaveFolderPrefix(const char* projectName)
{
    if (projectName == nullptr || projectName[0] == 0) return String_Duplicate("");
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == 0) return String_Duplicate("");
        base = std::string(home) + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return String_Duplicate((base + "/" + projectName + "/").c_str());
}

void LoadSave_OverrideFolders(const char* savePrefix, const char* gameFileFolder, const char* programFolder)
{
    if (savePrefix == nullptr && gameFileFolder == nullptr && programFolder == nullptr) {
        g_LoadSaveOverride = SLoadSaveOverride{};
        return;
    }
    g_LoadSaveOverride.active = true;
    g_LoadSaveOverride.save = savePrefix ? savePrefix : "";
    g_LoadSaveOverride.game = gameFileFolder ? gameFileFolder : "";
    g_LoadSaveOverride.hasProgram = programFolder != nullptr;
    g_LoadSaveOverride.program = programFolder ? programFolder : "";
}

char* LoadSave_SaveFolder()
{
    return String_Duplicate(LoadSaveSavePrefix().c_str());
}

char* LoadSave_GameFolder()
{
    return String_Duplicate(LoadSaveGameFolder().c_str());
}

bool LoadSave_SavePath(char* out, size_t outSize, const char* name)
{
    if (out != nullptr && outSize > 0) out[0] = 0;
    std::string mapped;
    return LoadSave_SavePathText(name, &mapped) && LoadSaveOutput(out, outSize, mapped);
}

bool LoadSave_BundlePath(char* out, size_t outSize, const char* name)
{
    if (out != nullptr && outSize > 0) out[0] = 0;
    std::string mapped;
    return LoadSave_BundlePathText(name, &mapped) && LoadSaveOutput(out, outSize, mapped);
}

bool LoadSave_SavePathText(const char* name, std::string* out)
{
    out->clear();
    if (name == nullptr || name[0] == 0) return false;
    const std::string full = Path_Full(name);
    const std::string prefix = LoadSaveSavePrefix();
    const bool allowed = PathList_Matches(&AllowedSavePaths, full.c_str());
    std::string rest;
    std::string result;
    switch (LoadSaveChooseBase(full, LoadSaveWorkingFolder(), LoadSaveProgramFolder(), prefix, &rest)) {
    case LOADSAVE_WORKING:
    case LOADSAVE_PROGRAM:
        result = prefix + rest;
        break;
    case LOADSAVE_TARGET:
        result = full;
        break;
    case LOADSAVE_NONE:
        if (!allowed) {
            DebugConsole.Output("Error! not allowing save with filename '%s'\n", full.c_str());
            return false;
        }
        *out = full;
        return true;
    }
    if (allowed) DebugConsole.Output("Warning! Save location - redirected to: '%s'\n", result.c_str());
    *out = result;
    return !result.empty();
}

bool LoadSave_BundlePathText(const char* name, std::string* out)
{
    out->clear();
    if (name == nullptr || name[0] == 0) return false;
    const std::string full = Path_Full(name);
    const std::string folder = LoadSaveGameFolder();
    std::string rest;
    switch (LoadSaveChooseBase(full, LoadSaveWorkingFolder(), LoadSaveProgramFolder(), folder, &rest)) {
    case LOADSAVE_WORKING:
    case LOADSAVE_PROGRAM:
        *out = folder + rest;
        return !out->empty();
    case LOADSAVE_TARGET:
        *out = full;
        return true;
    case LOADSAVE_NONE:
        break;
    }
    if (!PathList_Matches(&AllowedOpenPaths, full.c_str())) return false;
    *out = full;
    return true;
}

bool LoadSave_FileOpens(const char* path)
{
    if (path == nullptr || path[0] == 0) return false;
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    struct stat st;
    const bool isFile = fstat(fileno(f), &st) == 0 && !S_ISDIR(st.st_mode);
    std::fclose(f);
    return isFile;
}

uint8_t* LoadSave_ReadWholeFile(const char* path, uint32_t* outLength)
{
    if (outLength != nullptr) *outLength = 0;
    if (path == nullptr || path[0] == 0) return nullptr;
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return nullptr;
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fclose(f);
        return nullptr;
    }
    std::setvbuf(f, nullptr, _IOFBF, 32768);
    long length = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
    // Sizes are 32-bit inside the runner: a file larger than the largest
    // block cannot be held.
    if (length < 0 || static_cast<uint64_t>(length) > MEM_MAX_BLOCK || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return nullptr;
    }
    uint8_t* block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(size_t(length > 0 ? length : 1)));
    const size_t got = std::fread(block, 1, size_t(length), f);
    std::fclose(f);
    if (outLength != nullptr) *outLength = uint32_t(got);
    return block;
}

std::string LoadSave_WholeFileProblem(const char* path)
{
    if (path == nullptr || path[0] == 0) return "no file was named";
    struct stat st;
    if (stat(path, &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return "not found";
        if (errno == EACCES) return "permission denied";
        return std::strerror(errno);
    }
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return errno == EACCES ? "permission denied" : std::strerror(errno);
    close(fd);
    if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > MEM_MAX_BLOCK)
        return "it is too large: " + std::to_string(st.st_size) + " bytes, at most " + std::to_string(MEM_MAX_BLOCK) +
               " can be read";
    return "";
}

namespace {

// The path of an existing file below folder whose name matches rest without
// regard to letter case (ASCII), or "".
std::string LoadSaveResolveCase(const std::string& folder, const std::string& rest)
{
    std::string path = folder;
    if (!path.empty() && path.back() == '/') path.pop_back();
    size_t i = 0;
    while (i < rest.size()) {
        size_t j = rest.find('/', i);
        if (j == std::string::npos) j = rest.size();
        const std::string part = rest.substr(i, j - i);
        i = j + 1;
        if (part.empty()) continue;
        DIR* dir = opendir(path.empty() ? "." : path.c_str());
        if (dir == nullptr) return "";
        std::string found;
        while (dirent* e = readdir(dir)) {
            if (strcasecmp(e->d_name, part.c_str()) == 0) {
                found = e->d_name;
                if (found == part) break;   // the exact name wins
            }
        }
        closedir(dir);
        if (found.empty()) return "";
        path += "/" + found;
    }
    return path;
}

// The mapped game-file path of a name, with the letter case of the folder's files.
std::string LoadSaveBundleFile(const char* name)
{
    std::string mapped;
    if (!LoadSave_BundlePathText(name, &mapped)) return "";
    if (LoadSave_FileOpens(mapped.c_str())) return mapped;
    const std::string folder = LoadSaveGameFolder();
    std::string rest;
    if (folder.empty() || !Path_IsInside(mapped, folder, &rest)) return mapped;
    const std::string resolved = LoadSaveResolveCase(folder, rest);
    return resolved.empty() ? mapped : resolved;
}

} // namespace

bool LoadSave_SaveFileExists(const char* name)
{
    std::string mapped;
    return LoadSave_SavePathText(name, &mapped) && LoadSave_FileOpens(mapped.c_str());
}

bool LoadSave_BundleFileExists(const char* name)
{
    const std::string path = LoadSaveBundleFile(name);
    return !path.empty() && LoadSave_FileOpens(path.c_str());
}

uint8_t* LoadSave_ReadSaveFile(const char* name, uint32_t* outLength)
{
    if (outLength != nullptr) *outLength = 0;
    std::string mapped;
    if (!LoadSave_SavePathText(name, &mapped)) return nullptr;
    return LoadSave_ReadWholeFile(mapped.c_str(), outLength);
}

uint8_t* LoadSave_ReadBundleFile(const char* name, uint32_t* outLength)
{
    if (outLength != nullptr) *outLength = 0;
    const std::string path = LoadSaveBundleFile(name);
    if (path.empty()) return nullptr;
    return LoadSave_ReadWholeFile(path.c_str(), outLength);
}

bool LoadSave_WriteFile(const char* name, const void* bytes, int64_t length)
{
    if (length < 0 || (length > 0 && bytes == nullptr)) return false;
    std::string mapped;
    if (!LoadSave_SavePathText(name, &mapped)) return false;
    File_EnsureFolder(mapped.c_str());
    std::string temp = mapped + LoadSave_TempSuffix;
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    const mode_t mask = umask(0);
    umask(mask);
    struct stat st;
    fchmod(fd, stat(mapped.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~mask));
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    int64_t left = length;
    bool ok = true;
    while (left > 0) {
        const ssize_t n = write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= n;
    }
    if (ok && fsync(fd) != 0) ok = false;
    if (close(fd) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), mapped.c_str()) != 0) ok = false;
    if (!ok) unlink(temp.c_str());
    return ok;
}

void LoadSave_ApplyOptions(IniFile* /*ini*/) {}

void LoadSave_RemoveStaleTempFiles()
{
    std::string folder = LoadSaveSavePrefix();
    if (folder.empty()) return;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    LoadSave_RemoveStaleIn(folder, std::time(nullptr), 0);
}

// ---- Allowed paths -----------------------------------------------------------------------

bool PathList_Matches(const PathList* list, const char* path)
{
    if (list == nullptr || path == nullptr) return false;
    const std::string full = Path_Full(path);
    for (const PathEntry* e = list->head; e != nullptr; e = e->next) {
        const size_t n = std::strlen(e->path);
        if (e->prefix ? strncasecmp(full.c_str(), e->path, n) == 0 : strcasecmp(full.c_str(), e->path) == 0) return true;
    }
    return false;
}

bool PathList_Contains(const PathList* list, const char* path)
{
    if (list == nullptr || path == nullptr) return false;
    const std::string full = Path_Full(path);
    for (const PathEntry* e = list->head; e != nullptr; e = e->next) {
        if (e->prefix && strncasecmp(full.c_str(), e->path, std::strlen(e->path)) == 0) return true;
    }
    return false;
}

void PathList_Add(PathList* list, const char* path, bool prefix)
{
    if (list == nullptr || path == nullptr) return;
    PathEntry* e = static_cast<PathEntry*>(MEM_ALLOC(sizeof(PathEntry)));
    e->path = String_Duplicate(Path_Full(path).c_str());
    e->prefix = prefix ? 1 : 0;
    e->next = list->head;
    list->head = e;
}

void PathList_Clear(PathList* list)
{
    if (list == nullptr) return;
    while (PathEntry* e = list->head) {
        list->head = e->next;
        MemoryManager_Free(e->path);
        MemoryManager_Free(e);
    }
}
