#include "Files/Base/IniFile.h"

#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/IO/IO_Number.h"
#include "Files/IO/IO_Path.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace ini_detail {

inline bool IniIsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
inline bool IniIsComment(char c) { return c == '#' || c == ';'; }

char* IniCopy(const char* begin, size_t n)
{
    char* copy = static_cast<char*>(MEM_ALLOC(n + 1));
    if (n > 0) std::memcpy(copy, begin, n);
    copy[n] = '\0';
    return copy;
}

void IniFreeSection(IniSection* section)
{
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

IniEntry* IniNewEntry(IniSection* section, char* key, char* value)
{
    auto* entry = static_cast<IniEntry*>(MEM_ALLOC_CLEAR(sizeof(IniEntry)));
    entry->key = key;
    entry->value = value;
    entry->next = section->entries;
    section->entries = entry;
    return entry;
}

// The whole file as a NUL-terminated text: from the save location when it is
// there, else from the game-file folder; null when found nowhere.
char* IniReadFile(const char* name, int32_t* outSize)
{
    if (name == nullptr) return nullptr;
    uint32_t length = 0;
    uint8_t* bytes = LoadSave_SaveFileExists(name) ? LoadSave_ReadSaveFile(name, &length)
                                                    : LoadSave_ReadBundleFile(name, &length);
    if (bytes == nullptr) return nullptr;
    if (length > 0x7FFFFFF0u) length = 0x7FFFFFF0u;
    char* text = IniCopy(reinterpret_cast<const char*>(bytes), length);
    MemoryManager_Free(bytes);
    *outSize = int32_t(length);
    return text;
}

} // namespace ini_detail

using namespace ini_detail;

IniFile::IniFile() = default;

IniFile::IniFile(const char* name, bool printContents)
{
    fileName = String_Duplicate(name);
    text = IniReadFile(fileName, &textSize);
    if (text != nullptr && printContents) DebugConsole.Output("%s file contents: %s\n", fileName, text);
    Parse();
}

IniFile::~IniFile()
{
    Clear();
    MemoryManager_Free(fileName);
    MemoryManager_Free(text);
}

void IniFile::Clear()
{
    while (sections != nullptr) {
        IniSection* section = sections;
        sections = section->next;
        IniFreeSection(section);
    }
}

void IniFile::LoadFromText(const char* source)
{
    MemoryManager_Free(text);
    const size_t n = source != nullptr ? std::strlen(source) : 0;
    text = IniCopy(source != nullptr ? source : "", n);
    textSize = int32_t(n);
    Parse();
}

// ---- Reading ---------------------------------------------------------------------------------

void IniFile::SkipSpaceAndComments()
{
    while (cursor < textSize) {
        const char c = text[cursor];
        if (IniIsComment(c)) {
            while (cursor < textSize && text[cursor] != '\r' && text[cursor] != '\n') ++cursor;
            // The line end is passed once: CR, LF or CR LF.
            if (cursor < textSize && text[cursor] == '\r') ++cursor;
            if (cursor < textSize && text[cursor] == '\n') {
                ++cursor;
                ++line;
            }
        } else if (IniIsSpace(c)) {
            if (c == '\n') ++line;
            ++cursor;
        } else {
            break;
        }
    }
}

bool IniFile::ReadSection()
{
    SkipSpaceAndComments();
    while (cursor < textSize && text[cursor] != '[') ++cursor;
    if (cursor >= textSize) return false;
    const int32_t start = cursor + 1;
    const void* close = std::memchr(text + start, ']', size_t(textSize - start));
    if (close == nullptr) {
        cursor = textSize;
        return false;
    }
    const int32_t end = int32_t(static_cast<const char*>(close) - text);
    auto* section = static_cast<IniSection*>(MEM_ALLOC_CLEAR(sizeof(IniSection)));
    section->name = IniCopy(text + start, size_t(end - start));
    section->next = sections;
    sections = section;
    cursor = end + 1;
    return true;
}

// 1: an entry was added to the current section; -1: an entry was read and
// dropped (its value was not on its line); 0: no entry here.
int IniFile::ReadEntry()
{
    SkipSpaceAndComments();
    if (cursor >= textSize || text[cursor] == '[') return 0;
    const int32_t keyStart = cursor;
    const void* eq = std::memchr(text + cursor, '=', size_t(textSize - cursor));
    if (eq == nullptr) return 0;
    const int32_t equals = int32_t(static_cast<const char*>(eq) - text);
    int32_t keyEnd = equals;
    while (keyEnd > keyStart && (IniIsSpace(text[keyEnd - 1]) || IniIsComment(text[keyEnd - 1]))) --keyEnd;
    cursor = equals + 1;
    const int32_t lineBefore = line;
    SkipSpaceAndComments();
    if (line != lineBefore) return -1;

    int32_t start = cursor, end = cursor;
    if (cursor < textSize && (text[cursor] == '"' || text[cursor] == '\'')) {
        const char quote = text[cursor++];
        start = cursor;
        while (cursor < textSize && text[cursor] != quote && text[cursor] != '\r' && text[cursor] != '\n') ++cursor;
        end = cursor;
        if (cursor < textSize && text[cursor] == quote) {
            // The rest of the line after the closing quote is passed over.
            while (cursor < textSize && text[cursor] != '\r' && text[cursor] != '\n') ++cursor;
        }
    } else {
        while (cursor < textSize && text[cursor] != '\r' && text[cursor] != '\n' && !IniIsComment(text[cursor])) {
            ++cursor;
        }
        end = cursor;
    }
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    IniNewEntry(sections, IniCopy(text + keyStart, size_t(keyEnd - keyStart)), IniCopy(text + start, size_t(end - start)));
    return 1;
}

bool IniFile::Parse()
{
    if (text == nullptr) text = IniReadFile(fileName, &textSize);
    if (text == nullptr) return false;
    cursor = 0;
    line = 0;
    if (textSize >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) cursor = 3;
    if (ReadSection()) {
        while (cursor < textSize) {
            const int read = ReadEntry();
            if (read != 0) continue;
            if (cursor >= textSize || text[cursor] != '[' || !ReadSection()) break;
        }
    }
    MemoryManager_Free(text);
    text = nullptr;
    textSize = 0;
    return true;
}

// ---- Lookups -------------------------------------------------------------------------------------

IniSection* IniFile::FindSection(const char* name) const
{
    if (name == nullptr) return nullptr;
    for (IniSection* s = sections; s != nullptr; s = s->next) {
        if (std::strcmp(s->name, name) == 0) return s;
    }
    return nullptr;
}

IniEntry* IniFile::FindKey(const char* section, const char* key) const
{
    IniSection* s = FindSection(section);
    if (s == nullptr || key == nullptr) return nullptr;
    for (IniEntry* e = s->entries; e != nullptr; e = e->next) {
        if (std::strcmp(e->key, key) == 0) return e;
    }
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
    return e != nullptr ? Number_LeadingInt(e->value) : defaultValue;
}

// ---- Changes and writing ------------------------------------------------------------------------------

bool IniFile::SetValue(const char* section, const char* key, const char* value)
{
    dirty = 1;
    if (section != nullptr && std::strcmp(section, "SYSTEM_COMMAND") == 0) {
        if (key != nullptr && value != nullptr && std::strcmp(key, "INI_FILE_FLUSH") == 0 &&
            std::strcmp(value, "NOW") == 0) {
            MemoryManager_Free(Flush());
        }
        return true;
    }
    if (section == nullptr || key == nullptr) return false;
    IniSection* s = FindSection(section);
    if (s == nullptr) {
        s = static_cast<IniSection*>(MEM_ALLOC_CLEAR(sizeof(IniSection)));
        s->name = String_Duplicate(section);
        s->next = sections;
        sections = s;
    }
    IniEntry* e = nullptr;
    for (IniEntry* it = s->entries; it != nullptr && e == nullptr; it = it->next) {
        if (std::strcmp(it->key, key) == 0) e = it;
    }
    if (e == nullptr) e = IniNewEntry(s, String_Duplicate(key), nullptr);
    MemoryManager_Free(e->value);
    e->value = IniCopy(value != nullptr ? value : "", value != nullptr ? std::strlen(value) : 0);
    return true;
}

bool IniFile::DeleteKey(const char* section, const char* key)
{
    IniSection* s = FindSection(section);
    if (s == nullptr || key == nullptr) return false;
    for (IniEntry** link = &s->entries; *link != nullptr; link = &(*link)->next) {
        IniEntry* e = *link;
        if (std::strcmp(e->key, key) != 0) continue;
        *link = e->next;
        MemoryManager_Free(e->key);
        MemoryManager_Free(e->value);
        MemoryManager_Free(e);
        dirty = 1;
        return true;
    }
    return false;
}

bool IniFile::DeleteSection(const char* section)
{
    if (section == nullptr) return false;
    for (IniSection** link = &sections; *link != nullptr; link = &(*link)->next) {
        IniSection* s = *link;
        if (std::strcmp(s->name, section) != 0) continue;
        *link = s->next;
        IniFreeSection(s);
        dirty = 1;
        return true;
    }
    return false;
}

char* IniFile::Flush()
{
    size_t length = 0;
    for (const IniSection* s = sections; s != nullptr; s = s->next) {
        length += std::strlen(s->name) + 4;
        for (const IniEntry* e = s->entries; e != nullptr; e = e->next) {
            length += std::strlen(e->key) + std::strlen(e->value) + 5;
        }
    }
    char* out = static_cast<char*>(MEM_ALLOC(length + 1));
    char* p = out;
    auto put = [&p](const char* s) {
        const size_t n = std::strlen(s);
        std::memcpy(p, s, n);
        p += n;
    };
    for (const IniSection* s = sections; s != nullptr; s = s->next) {
        put("[");
        put(s->name);
        put("]\r\n");
        for (const IniEntry* e = s->entries; e != nullptr; e = e->next) {
            put(e->key);
            put("=\"");
            put(e->value);
            put("\"\r\n");
        }
    }
    *p = '\0';
    if (dirty && fileName != nullptr) {
        // The file goes to the save location; its folder is made there.
        char path[2048];
        if (LoadSave_SavePath(path, sizeof path, fileName)) File_EnsureFolder(path);
        LoadSave_WriteFile(fileName, out, int64_t(length));
        dirty = 0;
    }
    return out;
}
