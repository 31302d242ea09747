// Source lines of byte code: the line-table record covering a code offset,
// the line number of a source position ("#line" directives honoured) and the
// text of that line.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_VM.h"

int32_t VM_SourcePosition(const VMBuffer* lineTable, int32_t offset)
{
    if (lineTable == nullptr || lineTable->bytes == nullptr) return -1;
    const int32_t count = lineTable->size / 8;
    int32_t found = -1;
    for (int32_t i = 0; i < count; ++i) {
        int32_t record[2];
        std::memcpy(record, lineTable->bytes + 8 * i, 8);
        if (record[0] > offset) break;
        found = record[1];
    }
    return found;
}

int VM_LineNumber(const char* text, int32_t position, const char** name)
{
    static std::string s_name;
    if (text == nullptr || position < 0) return -1;
    const int64_t length = static_cast<int64_t>(std::strlen(text));
    int64_t p = position > length ? length - 1 : position;
    if (p < 0) return -1;
    int count = 0;
    for (; p > 0; --p) {
        if (text[p] != '\n') continue;
        if (std::strncmp(text + p + 1, "#line ", 6) != 0) {
            ++count;
            continue;
        }
        const char* at = text + p + 7;
        const char* end = at;
        while (*end != '\0' && !std::isspace(static_cast<unsigned char>(*end))) ++end;
        s_name.assign(at, end);
        while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end)) && *end != '\n') ++end;
        const int number = static_cast<int>(std::strtol(end, nullptr, 10));
        if (name != nullptr) *name = s_name.c_str();
        return number + count - 1;
    }
    return count + 1;
}

const char* VM_LineText(const char* text, int32_t position)
{
    static char s_line[256];
    if (text == nullptr || position < 0) return "<unknown source line>";
    // Positions count characters here: skip that many UTF-8 characters.
    int64_t characters = 0;
    for (const char* p = text; *p != '\0'; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++characters;
    const int64_t c = position > characters ? characters - 1 : position;
    const char* lineStart = text;
    const char* p = text;
    for (int64_t i = 0; i < c && *p != '\0'; ++i) {
        if (*p == '\n') lineStart = p + 1;
        ++p;
        while ((static_cast<unsigned char>(*p) & 0xC0) == 0x80) ++p;
    }
    size_t n = 0;
    while (lineStart[n] != '\0' && lineStart[n] != '\r' && lineStart[n] != '\n' && n < 255) ++n;
    std::memcpy(s_line, lineStart, n);
    s_line[n] = '\0';
    return s_line;
}
