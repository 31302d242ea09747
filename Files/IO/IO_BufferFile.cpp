#include "Files/IO/IO_BufferFile.h"

#include <cstdio>
#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_File.h"
#include "Files/IO/IO_Number.h"
#include "Files/IO/IO_Path.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_Async.h"
#include "Platform/MemoryManager.h"

// ---- The file object -------------------------------------------------------------------------

SBufferFile* BufferFile_Open(const char* name, const char* mode)
{
    if (mode == nullptr) return nullptr;
    const bool reads = std::strpbrk(mode, "ra") != nullptr;
    const bool writes = std::strpbrk(mode, "wa+") != nullptr;
    const bool text = std::strchr(mode, 't') != nullptr;
    IBuffer* buffer = nullptr;
    if (reads && name != nullptr) {
        uint32_t length = 0;
        uint8_t* bytes = LoadSave_ReadBundleFile(name, &length);
        if (bytes == nullptr) bytes = LoadSave_ReadSaveFile(name, &length);
        if (bytes != nullptr) {
            const int32_t kept = length > uint32_t(BUFFER_MAX_SIZE) ? BUFFER_MAX_SIZE : int32_t(length);
            buffer = new Buffer_Standard(kept, eBufferKind_Grow, 1);
            if (kept > 0) std::memcpy(buffer->Data(), bytes, size_t(kept));
            MemoryManager_Free(bytes);
            // A text file skips the UTF-8 signature.
            if (text && kept > 2 && std::memcmp(buffer->Data(), "\xEF\xBB\xBF", 3) == 0) {
                buffer->Seek(eBufferSeek_Start, 3);
            }
        }
    }
    if (buffer == nullptr && !writes) return nullptr;
    auto* file = static_cast<SBufferFile*>(MEM_ALLOC_CLEAR(sizeof(SBufferFile)));
    if (writes) {
        if (buffer == nullptr) buffer = new Buffer_Standard(0, eBufferKind_Grow, 1);
        else if (std::strchr(mode, 'a') != nullptr) buffer->Seek(eBufferSeek_End, 0);
        file->fileName = String_Duplicate(name != nullptr ? name : "");
        file->write = 1;
    }
    file->buffer = buffer;
    file->text = text ? 1 : 0;
    return file;
}

void BufferFile_Close(SBufferFile* file)
{
    if (file == nullptr) return;
    if (file->write && file->fileName != nullptr) file->buffer->Save(file->fileName, 0, file->buffer->UsedSize());
    MemoryManager_Free(file->fileName);
    delete file->buffer;
    MemoryManager_Free(file);
}

int32_t BufferFile_Tell(SBufferFile* file) { return file->buffer->Position(); }

int32_t BufferFile_Seek(SBufferFile* file, int32_t offset, int origin)
{
    if (origin < 0 || origin > 2) return file->buffer->Position();
    return file->buffer->Seek(origin, offset);
}

bool BufferFile_Eof(SBufferFile* file) { return file->buffer->Position() >= file->buffer->Size(); }

bool BufferFile_Eoln(SBufferFile* file)
{
    if (BufferFile_Eof(file)) return true;
    const uint8_t next = file->buffer->Data()[file->buffer->Position()];
    return next == 13 || next == 10;
}

int BufferFile_ReadByte(SBufferFile* file)
{
    IBuffer* b = file->buffer;
    const int32_t at = b->Position();
    b->Seek(eBufferSeek_Start, at + 1);
    if (at >= b->Size()) return -1;
    return b->Data()[at];
}

int32_t BufferFile_ReadReal(SBufferFile* file, double* out)
{
    IBuffer* b = file->buffer;
    const int32_t start = b->Position();
    int32_t at = start;
    const int32_t size = b->Size();
    const auto* data = reinterpret_cast<const char*>(b->Data());
    while (at < size && (data[at] == ' ' || (data[at] >= '\t' && data[at] <= '\r'))) ++at;
    const size_t taken = at < size ? Number_ParseReal(data + at, size_t(size - at), out) : 0;
    if (taken == 0) {
        *out = 0.0;
        return 0;
    }
    b->Seek(eBufferSeek_Start, at + int32_t(taken));
    return at + int32_t(taken) - start;
}

int32_t BufferFile_Read(void* destination, int32_t size, int32_t count, SBufferFile* file)
{
    return file->buffer->ReadBlock(destination, size, count);
}

int32_t BufferFile_Write(const void* source, int32_t size, int32_t count, SBufferFile* file)
{
    return file->buffer->WriteBlock(source, size, count);
}

int32_t BufferFile_WriteText(SBufferFile* file, const char* text)
{
    if (text == nullptr) return 0;
    int32_t written = 0;
    const char* run = text;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\n' && (p == text || p[-1] != '\r')) {
            written += file->buffer->WriteBlock(run, 1, int32_t(p - run));
            written += file->buffer->WriteBlock("\r\n", 1, 2);
            run = p + 1;
        }
    }
    written += file->buffer->WriteBlock(run, 1, int32_t(std::strlen(run)));
    return written;
}

// ---- Handle tables ------------------------------------------------------------------------------

namespace io_file_detail {

constexpr int kFileHandles = 32;   // handles 1 to 31; text entry 0 is the legacy file's

struct SBinaryFileSlot {
    char* name;
    int32_t mode;
    SBufferFile* file;
};
SBinaryFileSlot g_BinaryFiles[kFileHandles];
uint8_t g_BinaryOpen[kFileHandles];

enum ETextState : uint8_t { TEXT_FREE = 0, TEXT_READING = 1, TEXT_WRITING = 2 };
struct STextFileSlot {
    char* name;
    SBufferFile* file;
};
STextFileSlot g_TextFiles[kFileHandles];
uint8_t g_TextState[kFileHandles];

inline void FileReport(const char* text) { CodeError_ReportRuntime(text, false); }

// A handle argument rounded; values that are no number give 0 (no handle).
int32_t FileHandleArg(int argc, const ScriptValue* args, int n)
{
    if (n >= argc) return 0;
    const ScriptValue& v = args[n];
    switch (v.Kind()) {
    case KIND_REAL: return Real_RoundToInt32(v.real);
    case KIND_INT32: return v.i32;
    case KIND_INT64: return Real_RoundToInt32(double(v.i64));
    default: return 0;
    }
}

double FileNumberArg(int argc, const ScriptValue* args, int n)
{
    if (n >= argc) return 0.0;
    const ScriptValue& v = args[n];
    switch (v.Kind()) {
    case KIND_REAL: return v.real;
    case KIND_INT32: return v.i32;
    case KIND_INT64: return double(v.i64);
    default: return 0.0;
    }
}

// The text of a name argument; null for anything that is not a string.
const char* FileTextArg(int argc, const ScriptValue* args, int n)
{
    if (n >= argc || args[n].Kind() != KIND_STRING) return nullptr;
    return args[n].str != nullptr ? args[n].str : "";
}

int32_t FileFreeBinary()
{
    for (int32_t h = 1; h < kFileHandles; ++h) {
        if (!g_BinaryOpen[h]) return h;
    }
    return -1;
}

int32_t FileFreeText()
{
    for (int32_t h = 1; h < kFileHandles; ++h) {
        if (g_TextState[h] == TEXT_FREE) return h;
    }
    return -1;
}

SBufferFile* FileOpenBinaryHandle(int32_t handle)
{
    return (handle >= 1 && handle < kFileHandles && g_BinaryOpen[handle]) ? g_BinaryFiles[handle].file : nullptr;
}

void FileCloseBinary(int32_t h)
{
    BufferFile_Close(g_BinaryFiles[h].file);
    MemoryManager_Free(g_BinaryFiles[h].name);
    g_BinaryFiles[h] = SBinaryFileSlot{};
    g_BinaryOpen[h] = 0;
}

void FileCloseText(int32_t h)
{
    BufferFile_Close(g_TextFiles[h].file);
    MemoryManager_Free(g_TextFiles[h].name);
    g_TextFiles[h] = STextFileSlot{};
    g_TextState[h] = TEXT_FREE;
}

// The path of a name: the save location when the file is there, else the
// game-file folder when it is there, else the save location.
void FileMapForOpen(const char* name, char* path, size_t size)
{
    if (LoadSave_SaveFileExists(name)) LoadSave_SavePath(path, size, name);
    else if (LoadSave_BundleFileExists(name)) LoadSave_BundlePath(path, size, name);
    else LoadSave_SavePath(path, size, name);
}

// Opens a binary file for a handle; false (after the log line) when it cannot be opened.
bool FileOpenBinaryAt(int32_t h, const char* name, int32_t mode)
{
    char path[2048];
    FileMapForOpen(name, path, sizeof path);
    const char* letters = mode == 0 ? "rb" : (mode == 1 ? "wb" : "rw");
    if (mode != 0) File_EnsureFolder(path);
    SBufferFile* file = BufferFile_Open(path, letters);
    if (file == nullptr) {
        DebugConsole.Output("Error opening binary file %s\n", name);
        return false;
    }
    g_BinaryFiles[h] = SBinaryFileSlot{String_Duplicate(path), mode == 0 || mode == 1 ? mode : 2, file};
    g_BinaryOpen[h] = 1;
    return true;
}

// The open text file of a handle in the wanted state, or null after the report.
SBufferFile* FileTextIn(int32_t h, uint8_t state)
{
    if (h >= 1 && h < kFileHandles && g_TextState[h] == state) return g_TextFiles[h].file;
    FileReport(state == TEXT_READING ? "File is not opened for reading." : "File not opened for writing.");
    return nullptr;
}

#define FILE_BUILTIN(name)                                                                                   \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

// ---- Binary files ----------------------------------------------------------------------------------

FILE_BUILTIN(file_bin_open)
{
    ScriptValue_SetReal(result, -1.0);
    const int32_t h = FileFreeBinary();
    if (h < 0) {
        FileReport("Cannot open another file (maximum exceeded).");
        return;
    }
    const char* name = FileTextArg(argc, args, 0);
    if (name == nullptr) {
        // A number is never taken for a name.
        DebugConsole.Output("Error opening binary file %s\n", "");
        return;
    }
    if (FileOpenBinaryAt(h, name, Real_ToInt32(FileNumberArg(argc, args, 1)))) ScriptValue_SetReal(result, h);
}

FILE_BUILTIN(file_bin_rewrite)
{
    const int32_t h = FileHandleArg(argc, args, 0);
    if (FileOpenBinaryHandle(h) == nullptr) {
        FileReport("Trying to rewrite unopened file.");
        return;
    }
    char* path = String_Duplicate(g_BinaryFiles[h].name);
    FileCloseBinary(h);
    // The same path again, empty, for writing.
    SBufferFile* file = BufferFile_Open(path, "wb");
    g_BinaryFiles[h] = SBinaryFileSlot{path, 1, file};
    g_BinaryOpen[h] = 1;
}

FILE_BUILTIN(file_bin_close)
{
    const int32_t h = FileHandleArg(argc, args, 0);
    if (FileOpenBinaryHandle(h) == nullptr) {
        FileReport("Trying to close unopened file.");
        return;
    }
    FileCloseBinary(h);
}

SBufferFile* FileBinaryArg(int argc, const ScriptValue* args)
{
    SBufferFile* file = FileOpenBinaryHandle(FileHandleArg(argc, args, 0));
    if (file == nullptr) FileReport("File is not opened.");
    return file;
}

FILE_BUILTIN(file_bin_seek)
{
    if (SBufferFile* file = FileBinaryArg(argc, args)) {
        BufferFile_Seek(file, Real_RoundToInt32(FileNumberArg(argc, args, 1)), 0);
    }
}

FILE_BUILTIN(file_bin_size)
{
    SBufferFile* file = FileBinaryArg(argc, args);
    if (file == nullptr) return;
    const int32_t at = BufferFile_Tell(file);
    const int32_t size = BufferFile_Seek(file, 0, 2);
    BufferFile_Seek(file, at, 0);
    ScriptValue_SetReal(result, size);
}

FILE_BUILTIN(file_bin_position)
{
    if (SBufferFile* file = FileBinaryArg(argc, args)) ScriptValue_SetReal(result, BufferFile_Tell(file));
}

FILE_BUILTIN(file_bin_read_byte)
{
    ScriptValue_SetReal(result, 0.0);
    const int32_t h = FileHandleArg(argc, args, 0);
    SBufferFile* file = FileBinaryArg(argc, args);
    if (file == nullptr) return;
    const int byte = g_BinaryFiles[h].mode == 1 ? -1 : BufferFile_ReadByte(file);
    if (byte < 0) {
        FileReport("Error reading byte.");
        return;
    }
    ScriptValue_SetReal(result, byte);
}

FILE_BUILTIN(file_bin_write_byte)
{
    const int32_t h = FileHandleArg(argc, args, 0);
    SBufferFile* file = FileBinaryArg(argc, args);
    if (file == nullptr || g_BinaryFiles[h].mode == 0) return;
    const uint8_t byte = uint8_t(Real_RoundToInt32(FileNumberArg(argc, args, 1)));
    BufferFile_Write(&byte, 1, 1, file);
}

// ---- Text files ------------------------------------------------------------------------------------

// The first free text handle, or -1 after the report.
int32_t FileTakeTextHandle()
{
    const int32_t h = FileFreeText();
    if (h < 0) FileReport("Cannot open another file (maximum exceeded).");
    return h;
}

void FileKeepText(int32_t h, const char* name, SBufferFile* file, uint8_t state, ScriptValue* result)
{
    g_TextFiles[h] = STextFileSlot{String_Duplicate(name), file};
    g_TextState[h] = state;
    ScriptValue_SetReal(result, h);
}

// Starts opening a text file: the result becomes -1, a free handle is taken and the first argument (the file
// name, or the text itself) is read. Returns that argument, or nullptr after the report.
const char* FileTextOpenArg(int argc, ScriptValue* args, ScriptValue* result, int32_t* h)
{
    ScriptValue_SetReal(result, -1.0);
    *h = FileTakeTextHandle();
    if (*h < 0) return nullptr;
    const char* arg = FileTextArg(argc, args, 0);
    if (arg == nullptr) DebugConsole.Output("ERROR!!! :: wrong type for filename\n");
    return arg;
}

// The result becomes the bytes start..end of a text file's buffer; the read position moves to end unless the
// buffer was already read to its end.
void FileTakeTextRun(IBuffer* b, int32_t start, int32_t end, ScriptValue* result)
{
    char* text = static_cast<char*>(MEM_ALLOC(size_t(end - start) + 1));
    std::memcpy(text, b->Data() + start, size_t(end - start));
    text[end - start] = '\0';
    if (b->Position() < b->Size()) b->Seek(eBufferSeek_Start, end);
    ScriptValue_TakeString(result, text);
}

FILE_BUILTIN(file_text_open_from_string)
{
    int32_t h = -1;
    const char* text = FileTextOpenArg(argc, args, result, &h);
    if (text == nullptr) return;
    // A copy of the text's bytes; no signature test, never written back.
    const int32_t length = int32_t(std::strlen(text));
    auto* file = static_cast<SBufferFile*>(MEM_ALLOC_CLEAR(sizeof(SBufferFile)));
    file->buffer = new Buffer_Standard(length, eBufferKind_Grow, 1);
    if (length > 0) std::memcpy(file->buffer->Data(), text, size_t(length));
    file->text = 1;
    FileKeepText(h, "FileFromString", file, TEXT_READING, result);
}

FILE_BUILTIN(file_text_open_read)
{
    int32_t h = -1;
    const char* name = FileTextOpenArg(argc, args, result, &h);
    if (name == nullptr) return;
    char path[2048];
    if (LoadSave_SaveFileExists(name)) {
        LoadSave_SavePath(path, sizeof path, name);
    } else if (LoadSave_BundleFileExists(name)) {
        LoadSave_BundlePath(path, sizeof path, name);
    } else {
        DebugConsole.Output("ERROR!!! :: Failed to open file: %s\n", name);
        return;
    }
    SBufferFile* file = BufferFile_Open(path, "rt");
    if (file == nullptr) {
        DebugConsole.Output("ERROR!!! :: Failed to open file: %s\n", name);
        return;
    }
    FileKeepText(h, path, file, TEXT_READING, result);
}

FILE_BUILTIN(file_text_open_write)
{
    int32_t h = -1;
    const char* name = FileTextOpenArg(argc, args, result, &h);
    if (name == nullptr) return;
    char path[2048];
    LoadSave_SavePath(path, sizeof path, name);
    File_EnsureFolder(path);
    // The disk is not touched again until the close.
    FileKeepText(h, path, BufferFile_Open(path, "w"), TEXT_WRITING, result);
}

FILE_BUILTIN(file_text_open_append)
{
    int32_t h = -1;
    const char* name = FileTextOpenArg(argc, args, result, &h);
    if (name == nullptr) return;
    char path[2048];
    LoadSave_SavePath(path, sizeof path, name);
    if (!LoadSave_SaveFileExists(name) && LoadSave_BundleFileExists(name)) {
        // The shipped file is copied into the save location first.
        uint32_t length = 0;
        uint8_t* bytes = LoadSave_ReadBundleFile(name, &length);
        if (bytes != nullptr) LoadSave_WriteFile(name, bytes, length);
        MemoryManager_Free(bytes);
    }
    File_EnsureFolder(path);
    FileKeepText(h, path, BufferFile_Open(path, "a+"), TEXT_WRITING, result);
}

FILE_BUILTIN(file_text_close)
{
    const int32_t h = FileHandleArg(argc, args, 0);
    if (h < 1 || h >= kFileHandles) {
        FileReport("Trying to close text file that has not been opened.");
        return;
    }
    if (g_TextState[h] != TEXT_FREE) FileCloseText(h);
}

FILE_BUILTIN(file_text_eof)
{
    if (SBufferFile* file = FileTextIn(FileHandleArg(argc, args, 0), TEXT_READING)) {
        ScriptValue_SetReal(result, BufferFile_Eof(file) ? 1.0 : 0.0);
    }
}

FILE_BUILTIN(file_text_eoln)
{
    if (SBufferFile* file = FileTextIn(FileHandleArg(argc, args, 0), TEXT_READING)) {
        ScriptValue_SetReal(result, BufferFile_Eoln(file) ? 1.0 : 0.0);
    }
}

FILE_BUILTIN(file_text_read_string)
{
    SBufferFile* file = FileTextIn(FileHandleArg(argc, args, 0), TEXT_READING);
    if (file == nullptr) return;
    // Up to a line break (left unread) or the end of the buffer.
    IBuffer* b = file->buffer;
    const int32_t start = b->Position() < b->Size() ? b->Position() : b->Size();
    int32_t end = start;
    while (end < b->Size() && b->Data()[end] != 13 && b->Data()[end] != 10) ++end;
    FileTakeTextRun(b, start, end, result);
}

FILE_BUILTIN(file_text_read_real)
{
    SBufferFile* file = FileTextIn(FileHandleArg(argc, args, 0), TEXT_READING);
    if (file == nullptr) return;
    double d = 0.0;
    BufferFile_ReadReal(file, &d);
    ScriptValue_SetReal(result, d);
}

FILE_BUILTIN(file_text_readln)
{
    SBufferFile* file = FileTextIn(FileHandleArg(argc, args, 0), TEXT_READING);
    if (file == nullptr) return;
    // The rest of the line with its line-break bytes.
    IBuffer* b = file->buffer;
    const int32_t start = b->Position() < b->Size() ? b->Position() : b->Size();
    int32_t end = start;
    while (end < b->Size()) {
        if (b->Data()[end++] == 10) break;
    }
    FileTakeTextRun(b, start, end, result);
}

FILE_BUILTIN(file_text_write_string)
{
    SBufferFile* file = FileTextIn(FileHandleArg(argc, args, 0), TEXT_WRITING);
    if (file == nullptr) return;
    // No text (or a number, which is never taken for one) writes nothing.
    BufferFile_WriteText(file, FileTextArg(argc, args, 1));
}

FILE_BUILTIN(file_text_write_real)
{
    SBufferFile* file = FileTextIn(FileHandleArg(argc, args, 0), TEXT_WRITING);
    if (file == nullptr) return;
    char text[64];
    std::snprintf(text, sizeof text, "%g ", FileNumberArg(argc, args, 1));
    BufferFile_WriteText(file, text);
}

FILE_BUILTIN(file_text_writeln)
{
    if (SBufferFile* file = FileTextIn(FileHandleArg(argc, args, 0), TEXT_WRITING)) BufferFile_WriteText(file, "\n");
}

#undef FILE_BUILTIN

} // namespace io_file_detail

using namespace io_file_detail;

void File_CloseAll()
{
    for (int32_t h = 1; h < kFileHandles; ++h) {
        if (g_BinaryOpen[h]) FileCloseBinary(h);
        // Text files too: what a game wrote and did not close is written back.
        if (g_TextState[h] != TEXT_FREE) FileCloseText(h);
    }
    Async_ForgetRequests();
}

void File_ResetHandleTables()
{
    for (int32_t h = 0; h < kFileHandles; ++h) {
        if (g_BinaryFiles[h].file != nullptr) {
            g_BinaryFiles[h].file->write = 0;
            BufferFile_Close(g_BinaryFiles[h].file);
        }
        MemoryManager_Free(g_BinaryFiles[h].name);
        g_BinaryFiles[h] = SBinaryFileSlot{};
        g_BinaryOpen[h] = 0;
        if (h == 0) continue;   // entry 0 of the text table is the legacy file's
        if (g_TextFiles[h].file != nullptr) {
            g_TextFiles[h].file->write = 0;
            BufferFile_Close(g_TextFiles[h].file);
        }
        MemoryManager_Free(g_TextFiles[h].name);
        g_TextFiles[h] = STextFileSlot{};
        g_TextState[h] = TEXT_FREE;
    }
}

void File_RegisterBinaryFunctions()
{
    Function_Add("file_bin_open", file_bin_open, 2);
    Function_Add("file_bin_rewrite", file_bin_rewrite, 1);
    Function_Add("file_bin_close", file_bin_close, 1);
    Function_Add("file_bin_position", file_bin_position, 1);
    Function_Add("file_bin_size", file_bin_size, 1);
    Function_Add("file_bin_seek", file_bin_seek, 2);
    Function_Add("file_bin_read_byte", file_bin_read_byte, 1);
    Function_Add("file_bin_write_byte", file_bin_write_byte, 2);
}

void File_RegisterTextFunctions()
{
    Function_Add("file_text_open_from_string", file_text_open_from_string, 1);
    Function_Add("file_text_open_read", file_text_open_read, 1);
    Function_Add("file_text_open_write", file_text_open_write, 1);
    Function_Add("file_text_open_append", file_text_open_append, 1);
    Function_Add("file_text_close", file_text_close, 1);
    Function_Add("file_text_read_string", file_text_read_string, 1);
    Function_Add("file_text_read_real", file_text_read_real, 1);
    Function_Add("file_text_readln", file_text_readln, 1);
    Function_Add("file_text_eof", file_text_eof, 1);
    Function_Add("file_text_eoln", file_text_eoln, 1);
    Function_Add("file_text_write_string", file_text_write_string, 2);
    Function_Add("file_text_write_real", file_text_write_real, 2);
    Function_Add("file_text_writeln", file_text_writeln, 1);
}
