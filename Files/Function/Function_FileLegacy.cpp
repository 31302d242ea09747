// The legacy file built-ins: one current text file at a time, used without
// handles. Names go through the save-location mapping: a file is read from
// the save location or else the game-file folder, and written only in the
// save location. The stream is a text stream in the form the game's files
// have: a line feed is written as a carriage return and a line feed, and a
// carriage return and line feed read back as a line feed.
#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_File.h"
#include "Files/IO/IO_Path.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

enum ELegacyState { LEGACY_NONE = 0, LEGACY_READING = 1, LEGACY_WRITING = 2 };

struct SLegacyFile {
    char* name = nullptr;       // own copy
    FILE* stream = nullptr;
    uint8_t* bytes = nullptr;   // the file read into memory while reading
    int state = LEGACY_NONE;
};
SLegacyFile g_LegacyFile;

} // namespace

void LegacyFile_Close()
{
    if (g_LegacyFile.stream != nullptr) std::fclose(g_LegacyFile.stream);
    MemoryManager_Free(g_LegacyFile.name);
    MemoryManager_Free(g_LegacyFile.bytes);
    g_LegacyFile = SLegacyFile{};
}

namespace LegacyBuiltin {

constexpr int kReadLimit = 1024;

inline void Report(const char* text) { CodeError_ReportRuntime(text, false); }

const char* TextArg(int argc, const ScriptValue* args)
{
    if (argc < 1 || args[0].Kind() != KIND_STRING) return nullptr;
    return args[0].str;
}

// The next character with a carriage return and line feed read as one line
// feed; EOF at the end.
int ReadChar(FILE* f)
{
    const int c = std::getc(f);
    if (c != '\r') return c;
    const int next = std::getc(f);
    if (next == '\n') return '\n';
    if (next != EOF) std::ungetc(next, f);
    return c;
}

// Writes the text with every line feed written as a carriage return and a
// line feed.
void WriteText(FILE* f, const char* text)
{
    for (const char* p = text; *p != 0; ++p) {
        if (*p == '\n') std::fputc('\r', f);
        std::fputc(*p, f);
    }
}

bool Reading(const char* error)
{
    if (g_LegacyFile.state == LEGACY_READING && g_LegacyFile.stream != nullptr) return true;
    Report(error);
    return false;
}

bool Writing()
{
    if (g_LegacyFile.state == LEGACY_WRITING && g_LegacyFile.stream != nullptr) return true;
    Report("File not opened for writing.");
    return false;
}

// Opens the name for writing in the save location ("w+" empties, "a+" appends).
void OpenForWriting(const char* name, const char* mode)
{
    LegacyFile_Close();
    char mapped[4096];
    if (!LoadSave_SavePath(mapped, sizeof mapped, name)) return;
    File_EnsureFolder(mapped);
    FILE* f = std::fopen(mapped, mode);
    if (f == nullptr) return;
    g_LegacyFile.stream = f;
    g_LegacyFile.name = String_Duplicate(name);
    g_LegacyFile.state = LEGACY_WRITING;
}

#define LEGACY_BUILTIN(name)                                                                                      \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

LEGACY_BUILTIN(file_open_read)
{
    LegacyFile_Close();
    const char* name = TextArg(argc, args);
    if (name == nullptr || name[0] == 0) return;
    uint32_t length = 0;
    uint8_t* bytes = nullptr;
    if (LoadSave_SaveFileExists(name)) {
        bytes = LoadSave_ReadSaveFile(name, &length);
    } else if (LoadSave_BundleFileExists(name)) {
        bytes = LoadSave_ReadBundleFile(name, &length);
    }
    if (bytes == nullptr) return;   // a missing file is silent
    FILE* f = fmemopen(bytes, length, "r");
    if (f == nullptr) {
        MemoryManager_Free(bytes);
        return;
    }
    g_LegacyFile.stream = f;
    g_LegacyFile.bytes = bytes;
    g_LegacyFile.name = String_Duplicate(name);
    g_LegacyFile.state = LEGACY_READING;
}

LEGACY_BUILTIN(file_open_write)
{
    const char* name = TextArg(argc, args);
    if (name == nullptr || name[0] == 0) {
        Report("Error opening file for writing.");
        return;
    }
    OpenForWriting(name, "w+");
}

LEGACY_BUILTIN(file_open_append)
{
    const char* name = TextArg(argc, args);
    if (name == nullptr || name[0] == 0) {
        Report("Error opening file for appending.");
        return;
    }
    OpenForWriting(name, "a+");
}

LEGACY_BUILTIN(file_close) { LegacyFile_Close(); }

LEGACY_BUILTIN(file_eof)
{
    if (!Reading("File is not opened for reading.")) return;
    ScriptValue_SetReal(result, std::feof(g_LegacyFile.stream) ? 1.0 : 0.0);
}

// Up to the end of the line (the line end consumed, not kept).
LEGACY_BUILTIN(file_read_string)
{
    if (!Reading("File not opened for reading.")) return;
    std::string text;
    while (static_cast<int>(text.size()) < kReadLimit) {
        const int c = ReadChar(g_LegacyFile.stream);
        if (c == EOF || c == '\n' || c == '\r') break;
        text.push_back(static_cast<char>(c));
    }
    ScriptValue_SetString(result, text.c_str());
}

LEGACY_BUILTIN(file_read_real)
{
    if (!Reading("File not opened for reading.")) return;
    double value = 0.0;
    if (std::fscanf(g_LegacyFile.stream, "%lf", &value) != 1) value = 0.0;
    ScriptValue_SetReal(result, value);
}

// The rest of the line with its line feed.
LEGACY_BUILTIN(file_readln)
{
    if (!Reading("File not opened for reading.")) return;
    std::string text;
    while (static_cast<int>(text.size()) < kReadLimit) {
        const int c = ReadChar(g_LegacyFile.stream);
        if (c == EOF) break;
        text.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    ScriptValue_SetString(result, text.c_str());
}

LEGACY_BUILTIN(file_write_string)
{
    if (!Writing()) return;
    if (argc < 1) return;
    if (args[0].Kind() == KIND_STRING) {
        WriteText(g_LegacyFile.stream, args[0].str != nullptr ? args[0].str : "");
        return;
    }
    char* text = ScriptValue_ToNewText(&args[0]);
    WriteText(g_LegacyFile.stream, text != nullptr ? text : "");
    MemoryManager_Free(text);
}

LEGACY_BUILTIN(file_write_real)
{
    if (!Writing()) return;
    double value = 0.0;
    if (argc >= 1) {
        switch (args[0].Kind()) {
        case KIND_REAL: value = args[0].real; break;
        case KIND_INT32: value = args[0].i32; break;
        case KIND_INT64: value = static_cast<double>(args[0].i64); break;
        default: break;
        }
    }
    std::fprintf(g_LegacyFile.stream, "%10.4f", value);
}

LEGACY_BUILTIN(file_writeln)
{
    if (!Writing()) return;
    WriteText(g_LegacyFile.stream, "\n");
}

#undef LEGACY_BUILTIN

} // namespace LegacyBuiltin

void LegacyFile_RegisterFunctions()
{
    using namespace LegacyBuiltin;
    Function_Add("file_open_read", file_open_read, 1);
    Function_Add("file_open_write", file_open_write, 1);
    Function_Add("file_open_append", file_open_append, 1);
    Function_Add("file_close", file_close, 0);
    Function_Add("file_read_string", file_read_string, 0);
    Function_Add("file_read_real", file_read_real, 0);
    Function_Add("file_readln", file_readln, 0);
    Function_Add("file_eof", file_eof, 0);
    Function_Add("file_write_string", file_write_string, 1);
    Function_Add("file_write_real", file_write_real, 1);
    Function_Add("file_writeln", file_writeln, 0);
}
