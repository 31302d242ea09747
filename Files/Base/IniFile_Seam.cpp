// SEAM: the INI file module is not built yet; the INI files of the built-in
// function library (its tolerant reader, comments, quoted values, writer and
// the INI built-ins) replace this file. Until then this minimal reader takes
// "[section]" lines and "key=value" lines (blanks around both trimmed, lines
// starting with "#" or ";" skipped), which is what "options.ini" needs.
#include "Files/Base/IniFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Platform/MemoryManager.h"

namespace {

char* IniSeam_CopyTrimmed(const char* begin, const char* end)
{
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r')) --end;
    const size_t n = static_cast<size_t>(end - begin);
    char* copy = static_cast<char*>(MEM_ALLOC(n + 1));
    std::memcpy(copy, begin, n);
    copy[n] = '\0';
    return copy;
}

char* IniSeam_ReadFile(const char* fileName)
{
    if (fileName == nullptr) return nullptr;
    std::FILE* f = std::fopen(fileName, "rb");
    if (f == nullptr) return nullptr;
    char* text = nullptr;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long length = std::ftell(f);
        if (length >= 0 && std::fseek(f, 0, SEEK_SET) == 0) {
            text = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(length) + 1));
            const size_t got = std::fread(text, 1, static_cast<size_t>(length), f);
            text[got] = '\0';
        }
    }
    std::fclose(f);
    return text;
}

} // namespace

IniFile::IniFile(const char* name, bool printContents)
{
    fileName = String_Duplicate(name);
    char* text = IniSeam_ReadFile(name);
    if (text == nullptr) return;
    if (printContents) DebugConsole.Output("%s file contents: %s\n", name, text);
    IniSection* current = nullptr;
    const char* cursor = text;
    if (std::strncmp(cursor, "\xEF\xBB\xBF", 3) == 0) cursor += 3;
    while (*cursor != '\0') {
        const char* end = cursor;
        while (*end != '\0' && *end != '\n') ++end;
        const char* line = cursor;
        while (line < end && (*line == ' ' || *line == '\t')) ++line;
        if (line < end && *line == '[') {
            const char* close = static_cast<const char*>(std::memchr(line, ']', static_cast<size_t>(end - line)));
            if (close != nullptr) {
                auto* section = static_cast<IniSection*>(MEM_ALLOC_CLEAR(sizeof(IniSection)));
                section->name = IniSeam_CopyTrimmed(line + 1, close);
                section->next = sections;
                sections = section;
                current = section;
            }
        } else if (line < end && *line != '#' && *line != ';' && current != nullptr) {
            const char* equals = static_cast<const char*>(std::memchr(line, '=', static_cast<size_t>(end - line)));
            if (equals != nullptr) {
                auto* entry = static_cast<IniEntry*>(MEM_ALLOC_CLEAR(sizeof(IniEntry)));
                entry->key = IniSeam_CopyTrimmed(line, equals);
                entry->value = IniSeam_CopyTrimmed(equals + 1, end);
                entry->next = current->entries;
                current->entries = entry;
            }
        }
        cursor = *end == '\n' ? end + 1 : end;
    }
    MemoryManager_Free(text);
}

IniFile::~IniFile()
{
    while (sections != nullptr) {
        IniSection* section = sections;
        sections = section->next;
        while (section->entries != nullptr) {
            IniEntry* entry = section->entries;
            section->entries = entry->next;
            MemoryManager_Free(entry->key);
            MemoryManager_Free(entry->value);
            MemoryManager_Free(entry);
        }
        MemoryManager_Free(section->name);
        MemoryManager_Free(section);
    }
    MemoryManager_Free(fileName);
}

IniSection* IniFile::FindSection(const char* name) const
{
    if (name == nullptr) return nullptr;
    for (IniSection* s = sections; s != nullptr; s = s->next)
        if (std::strcmp(s->name, name) == 0) return s;
    return nullptr;
}

IniEntry* IniFile::FindKey(const char* section, const char* key) const
{
    IniSection* s = FindSection(section);
    if (s == nullptr || key == nullptr) return nullptr;
    for (IniEntry* e = s->entries; e != nullptr; e = e->next)
        if (std::strcmp(e->key, key) == 0) return e;
    return nullptr;
}

const char* IniFile::ReadString(const char* section, const char* key, const char* defaultValue) const
{
    const IniEntry* e = FindKey(section, key);
    return e != nullptr ? e->value : defaultValue;
}

int32_t IniFile::ReadInt(const char* section, const char* key, int32_t defaultValue) const
{
    const IniEntry* e = FindKey(section, key);
    if (e == nullptr) return defaultValue;
    return static_cast<int32_t>(std::strtol(e->value, nullptr, 10));
}
