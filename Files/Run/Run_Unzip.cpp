// Zip extraction over libzip. Every entry is read whole into memory and
// written through the save-location writer, which makes missing folders.
#include "Files/Run/Run_Unzip.h"

#include <zip.h>

#include <cstdio>
#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr size_t kUnzipPathSize = 1024;
constexpr zip_uint64_t kUnzipMaxEntrySize = 0x7FFFFFFF;

// An entry name that would land outside the destination folder: an absolute
// path, a drive letter, or a ".." component.
bool Unzip_NameEscapes(const char* name)
{
    if (name[0] == '/' || name[0] == '\\') return true;
    if (name[0] != '\0' && name[1] == ':') return true;
    const char* part = name;
    while (true) {
        const char* end = part;
        while (*end != '\0' && *end != '/' && *end != '\\') ++end;
        if (end - part == 2 && part[0] == '.' && part[1] == '.') return true;
        if (*end == '\0') return false;
        part = end + 1;
    }
}

void Unzip_ExtractEntry(zip_t* archive, const char* folder, const char* name)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive, name, ZIP_FL_NOCASE, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0) return;
    if (st.size == 0) return;
    if (st.size > kUnzipMaxEntrySize) {
        DebugConsole.Output("UNZIP: Failed to write compressed file entry :o\n");
        return;
    }
    zip_file_t* file = zip_fopen(archive, name, ZIP_FL_NOCASE);
    if (file == nullptr) return;
    const zip_uint64_t size = st.size;
    auto* bytes = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(size)));
    zip_uint64_t done = 0;
    while (done < size) {
        const zip_int64_t n = zip_fread(file, bytes + done, size - done);
        if (n <= 0) break;
        if (static_cast<zip_uint64_t>(n) < size - done) std::printf("read underflow detected\n");
        done += static_cast<zip_uint64_t>(n);
    }
    zip_fclose(file);
    char path[kUnzipPathSize];
    std::snprintf(path, sizeof(path), "%s/%s", folder, name);
    if (!LoadSave_WriteFile(path, bytes, static_cast<int64_t>(size)))
        DebugConsole.Output("UNZIP: Failed to write compressed file entry :o\n");
    MemoryManager_Free(bytes);
}

} // namespace

int32_t Command_Unzip(const char* zipPath, const char* folder, int32_t nameCount, int32_t nameStride, char* names)
{
    if (zipPath == nullptr) return 0;
    if (folder == nullptr) folder = "";
    int error = 0;
    zip_t* archive = zip_open(zipPath, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        DebugConsole.Output("Unable to open %s for decompression\n", zipPath);
        return 0;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (name == nullptr) continue;
        if (i < nameCount && names != nullptr && nameStride > 0) {
            std::snprintf(names + i * nameStride, static_cast<size_t>(nameStride), "%s/%s", folder, name);
        }
        if (Unzip_NameEscapes(name)) {
            DebugConsole.Output("UNZIP: Refusing entry outside the destination folder: %s\n", name);
            continue;
        }
        Unzip_ExtractEntry(archive, folder, name);
    }
    zip_discard(archive);
    return count > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(count);
}
