#include "Files/IO/IO_Path.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

char* PathNewText(const std::string& s) { return String_Duplicate(s.c_str()); }

inline bool PathIsSeparator(char c) { return c == '/' || c == '\\'; }

// Index of the last "\" or, when there is none, the last "/".
long PathLastSeparator(const char* path)
{
    const long back = Path_FindLastChar(path, '\\');
    return back >= 0 ? back : Path_FindLastChar(path, '/');
}

} // namespace

long Path_FindLastChar(const char* text, char c)
{
    if (text == nullptr) return -1;
    // UTF-8 continuation and lead bytes are all 0x80 or above, so an ASCII
    // character found bytewise is a whole character.
    const char* p = std::strrchr(text, c);
    return p == nullptr ? -1 : long(p - text);
}

char* Path_GetFolder(const char* path)
{
    if (path == nullptr) return PathNewText("");
    const long i = PathLastSeparator(path);
    return PathNewText(i < 0 ? std::string() : std::string(path, size_t(i)));
}

char* Path_GetName(const char* path)
{
    if (path == nullptr) return PathNewText("");
    const long i = PathLastSeparator(path);
    return PathNewText(path + (i < 0 ? 0 : i + 1));
}

char* Path_GetDrive(const char* path)
{
    if (path == nullptr || !std::isalpha(static_cast<unsigned char>(path[0])) || path[1] != ':') return PathNewText("");
    return PathNewText(std::string(path, 2));
}

char* Path_GetExtension(const char* path)
{
    if (path == nullptr) return PathNewText("");
    const long sep = std::max(Path_FindLastChar(path, '\\'), Path_FindLastChar(path, '/'));
    const char* name = path + (sep < 0 ? 0 : sep + 1);
    const char* dot = std::strrchr(name, '.');
    return PathNewText(dot == nullptr ? "" : dot);
}

void Path_StripTrailingBackslash(char* path)
{
    if (path == nullptr) return;
    const size_t n = std::strlen(path);
    if (n > 0 && path[n - 1] == '\\') path[n - 1] = 0;
}

bool Path_IsDotEntry(const char* name)
{
    return name != nullptr && (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0);
}

namespace {

// The full form of a path: joined to the working folder when relative, "."
// and ".." resolved by the text. With `gameNames`, "\\" is a separator and a
// drive letter starts a foreign absolute path.
std::string PathFullForm(const char* name, bool gameNames)
{
    std::string t = name != nullptr ? name : "";
    if (gameNames) {
        for (char& c : t) {
            if (c == '\\') c = '/';
        }
    }
    std::string root;   // "" (relative to the working folder), "/" or "X:/"
    size_t start = 0;
    if (gameNames && t.size() >= 2 && std::isalpha(static_cast<unsigned char>(t[0])) && t[1] == ':') {
        root = t.substr(0, 2) + "/";
        start = 2;
    } else if (!t.empty() && t[0] == '/') {
        root = "/";
    } else {
        char* cwd = File_WorkingDirectory();
        t = std::string(cwd) + "/" + t;
        MemoryManager_Free(cwd);
        root = "/";
    }
    const bool trailing = t.size() > start && t.back() == '/';
    std::vector<std::string> parts;
    size_t i = start;
    while (i <= t.size()) {
        size_t j = t.find('/', i);
        if (j == std::string::npos) j = t.size();
        const std::string part = t.substr(i, j - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string full = root;
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) full += '/';
        full += parts[k];
    }
    if (trailing && !parts.empty()) full += '/';
    return full;
}

} // namespace

std::string Path_Full(const char* name)
{
    return PathFullForm(name, true);
}

std::string Path_FullSystem(const char* name)
{
    return PathFullForm(name, false);
}

bool Path_IsInside(const std::string& path, const std::string& folder, std::string* rest)
{
    std::string f = folder;
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    if (f.empty()) return false;
    if (path == f) {
        if (rest != nullptr) rest->clear();
        return true;
    }
    const std::string withSlash = f == "/" ? f : f + "/";
    if (path.compare(0, withSlash.size(), withSlash) != 0) return false;
    if (rest != nullptr) *rest = path.substr(withSlash.size());
    return true;
}

// ---- Folders ---------------------------------------------------------------------------

bool Directory_Exists(const char* path)
{
    struct stat st;
    return path != nullptr && path[0] != 0 && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool File_Exists(const char* path)
{
    struct stat st;
    if (path == nullptr || path[0] == 0 || stat(path, &st) != 0) return false;
    return !S_ISDIR(st.st_mode) && !S_ISCHR(st.st_mode) && !S_ISBLK(st.st_mode);
}

bool Directory_CreateOne(const char* path) { return path != nullptr && mkdir(path, 0777) == 0; }

bool Directory_CreatePath(const char* path)
{
    if (path == nullptr || path[0] == 0) return false;
    std::string p = path;
    if (PathIsSeparator(p.back())) p.pop_back();
    if (p.size() <= 2) return true;
    if (Directory_Exists(p.c_str())) return true;
    // Each missing folder from the first one down (no recursion, however deep).
    const long last = PathLastSeparator(p.c_str());
    if (last < 0) return false;   // no parent to make it in
    for (size_t i = 1; i < p.size(); ++i) {
        if (!PathIsSeparator(p[i]) || PathIsSeparator(p[i - 1])) continue;
        const std::string parent = p.substr(0, i);
        if (parent.size() <= 2 || Directory_Exists(parent.c_str())) continue;
        if (!Directory_CreateOne(parent.c_str()) && !Directory_Exists(parent.c_str())) return false;
    }
    return Directory_CreateOne(p.c_str()) || Directory_Exists(p.c_str());
}

void File_EnsureFolder(const char* path)
{
    if (path == nullptr) return;
    const long i = PathLastSeparator(path);
    if (i < 0) return;
    const std::string folder(path, size_t(i));
    Directory_CreatePath(folder.c_str());
}

namespace {

int PathOpenUpFolder(const char* fpath, const struct stat* st, int type, struct FTW*)
{
    if (type == FTW_D) chmod(fpath, (st->st_mode & 07777) | S_IRWXU);
    return 0;
}

int PathRemoveEntry(const char* fpath, const struct stat*, int type, struct FTW*)
{
    const int rc = (type == FTW_DP || type == FTW_D) ? rmdir(fpath) : unlink(fpath);
    return rc == 0 ? 0 : 1;   // stop at the first entry that cannot go
}

} // namespace

void Directory_DeleteTree(const char* path)
{
    if (path == nullptr || path[0] == 0) return;
    struct stat st;
    if (lstat(path, &st) != 0 || !S_ISDIR(st.st_mode)) return;
    nftw(path, PathOpenUpFolder, 32, FTW_PHYS);
    nftw(path, PathRemoveEntry, 32, FTW_PHYS | FTW_DEPTH);
}

char* File_WorkingDirectory()
{
    std::vector<char> buf(4096);
    while (getcwd(buf.data(), buf.size()) == nullptr) {
        if (errno != ERANGE || buf.size() > (1u << 20)) return PathNewText("");
        buf.resize(buf.size() * 2);
    }
    return PathNewText(buf.data());
}

// ---- The private temporary folder -------------------------------------------------------

namespace {
char* g_TempFolder = nullptr;
} // namespace

std::string File_ChooseTempFolder()
{
    for (const char* name : {"TMPDIR", "TEMP", "TMP", "temp", "tmp"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != 0) return value;
    }
    return "/tmp";
}

std::string File_CreateTempFolderIn(const std::string& base)
{
    Directory_CreatePath(base.c_str());
    // mkdir either makes a new folder or fails: a name someone else made (or
    // linked) first is never taken over.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int r = std::rand() & 0x7FFF;
        const int n = int(double(r) / 32767.0 * 100000.0);
        const std::string name = base + "/zq_ttt_" + std::to_string(n);
        if (mkdir(name.c_str(), 0700) == 0) return name;
        if (errno != EEXIST) return "";
    }
    std::string pattern = base + "/zq_ttt_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return "";
    return pattern;
}

void File_InitTempFolder()
{
    // The folder goes on every ordinary end of the process, the exits taken
    // in the middle of a run included (the finish routines remove it earlier).
    static const bool s_RemovedAtExit = std::atexit(File_RemoveTempFolder) == 0;
    (void)s_RemovedAtExit;
    const std::string path = File_CreateTempFolderIn(File_ChooseTempFolder());
    File_RemoveTempFolder();
    g_TempFolder = path.empty() ? nullptr : PathNewText(path);
}

void File_RemoveTempFolder()
{
    if (g_TempFolder == nullptr) return;
    Directory_DeleteTree(g_TempFolder);
    MemoryManager_Free(g_TempFolder);
    g_TempFolder = nullptr;
}

char* File_TempDirectory() { return g_TempFolder != nullptr ? PathNewText(g_TempFolder) : nullptr; }

// ---- The filename built-ins ---------------------------------------------------------------

char* Filename_Name(const char* path) { return Path_GetName(path); }
char* Filename_Drive(const char* path) { return Path_GetDrive(path); }
char* Filename_Ext(const char* path) { return Path_GetExtension(path); }

namespace {

// The folder of a path; a bare name is first looked up in the save folder,
// then in the game-file folder.
std::string FilenameFolder(const char* path)
{
    char* dir = Path_GetFolder(path);
    std::string folder = dir;
    MemoryManager_Free(dir);
    if (!folder.empty()) return folder;
    char mapped[4096];
    mapped[0] = 0;
    if (LoadSave_SaveFileExists(path)) LoadSave_SavePath(mapped, sizeof mapped, path);
    else if (LoadSave_BundleFileExists(path)) LoadSave_BundlePath(mapped, sizeof mapped, path);
    else return "";
    dir = Path_GetFolder(mapped);
    folder = dir;
    MemoryManager_Free(dir);
    return folder;
}

} // namespace

char* Filename_Path(const char* path)
{
    if (path == nullptr) {
        Script_RaiseError("null string passed to filename_path");
        return PathNewText("");
    }
    std::string folder = FilenameFolder(path);
    if (!folder.empty()) folder += '\\';
    return PathNewText(folder);
}

char* Filename_Dir(const char* path)
{
    if (path == nullptr) {
        Script_RaiseError("null string passed to filename_dir");
        return PathNewText("");
    }
    std::string folder = FilenameFolder(path);
    if (folder.size() > 1 && PathIsSeparator(folder.back())) folder.pop_back();
    return PathNewText(folder);
}

char* Filename_ChangeExt(const char* path, const char* extension)
{
    if (path == nullptr || extension == nullptr) return PathNewText("");
    const char* dot = std::strrchr(path, '.');
    if (dot == nullptr) {
        const bool bare = extension[0] == 0 || extension[0] == '.';
        return PathNewText(std::string(path) + (bare ? "" : ".") + extension);
    }
    return PathNewText(std::string(path, size_t(dot - path)) + extension);
}
