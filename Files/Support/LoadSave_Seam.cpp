// SEAM: the save-location mapping is not built yet; the paths, folders and
// save-location mapping of the built-in function library replace this file.
// Until then a name maps to itself in both places (a full path stays that
// path, a relative name is taken from the working folder), which is all that
// finding and reading the game file needs.
#include "Files/Support/LoadSave.h"

#include <cstdio>
#include <cstring>

#include "Platform/MemoryManager.h"

namespace {

void LoadSaveSeam_Map(char* out, size_t size, const char* name)
{
    if (out == nullptr || size == 0) return;
    std::snprintf(out, size, "%s", name != nullptr ? name : "");
}

bool LoadSaveSeam_Opens(const char* path)
{
    if (path == nullptr || path[0] == '\0') return false;
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

// Files larger than a u32 length are refused (the game data format cannot
// address them).
uint8_t* LoadSaveSeam_ReadWhole(const char* path, uint32_t* length)
{
    if (length != nullptr) *length = 0;
    if (path == nullptr || path[0] == '\0') return nullptr;
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return nullptr;
    uint8_t* block = nullptr;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size >= 0 && static_cast<unsigned long>(size) <= 0xFFFFFFFEul && std::fseek(f, 0, SEEK_SET) == 0) {
            const size_t n = static_cast<size_t>(size);
            block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(n > 0 ? n : 1));
            if (std::fread(block, 1, n, f) != n) {
                MemoryManager_Free(block);
                block = nullptr;
            } else if (length != nullptr) {
                *length = static_cast<uint32_t>(n);
            }
        }
    }
    std::fclose(f);
    return block;
}

} // namespace

void LoadSave_BundlePath(char* out, size_t size, const char* name)
{
    LoadSaveSeam_Map(out, size, name);
}

void LoadSave_SavePath(char* out, size_t size, const char* name)
{
    LoadSaveSeam_Map(out, size, name);
}

bool LoadSave_BundleFileExists(const char* name)
{
    return LoadSaveSeam_Opens(name);
}

bool LoadSave_SaveFileExists(const char* name)
{
    return LoadSaveSeam_Opens(name);
}

uint8_t* LoadSave_ReadBundleFile(const char* name, uint32_t* length)
{
    return LoadSaveSeam_ReadWhole(name, length);
}

uint8_t* LoadSave_ReadSaveFile(const char* name, uint32_t* length)
{
    return LoadSaveSeam_ReadWhole(name, length);
}

void LoadSave_ApplyOptions(IniFile* /*ini*/)
{
}
