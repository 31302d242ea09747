// The shared steps of the save-file scripts.
#include <cctype>
#include <cstring>

#include "game/scripts/areas/Areas_Save.h"
#include "game/scripts/foundation/Foundation.h"

namespace qvx_units {

using namespace qvx;

void SaveSteps::Log(const Value& text) { CallScript(qvx_Script_debug_log_add, {text}); }

void SaveSteps::WriteLines(const Value& handle, const std::vector<Value>& lines, bool endLast)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        Call(F::file_text_write_string, {handle, lines[i]});
        if (endLast || i + 1 < lines.size()) Call(F::file_text_writeln, {handle});
    }
    Call(F::file_text_close, {handle});
}

bool SaveSteps::ReadLines(const Value& path, int count, std::vector<Value>* lines)
{
    lines->clear();
    const Value handle = Call(F::file_text_open_read, {path});
    if (Failed(handle)) return false;
    for (int i = 0; i < count; ++i) {
        if (i > 0) Call(F::file_text_readln, {handle});
        lines->push_back(Call(F::file_text_read_string, {handle}));
    }
    Call(F::file_text_close, {handle});
    return true;
}

bool SaveSteps::ReadsBack(const Value& path, const std::vector<Value>& expected)
{
    std::vector<Value> lines;
    if (!ReadLines(path, static_cast<int>(expected.size()), &lines)) return false;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i].IsUndefined()) continue;
        if (expected[i].IsReal()) {
            if (!(Call(F::real, {lines[i]}).AsReal() == expected[i].AsReal())) return false;
        } else if (Call(F::string, {lines[i]}) != Call(F::string, {expected[i]})) {
            return false;
        }
    }
    return true;
}

void SaveSteps::SetAsideDamaged(const Value& path)
{
    const Value aside = Call(F::string, {path}) + Value(".damaged");
    if (Call(F::file_exists, {aside}).IsTrue()) Call(F::file_delete, {aside});
    const bool moved = Call(F::file_rename, {path, aside}).IsTrue();
    StringBuilder b;
    b << "DAMAGED FILE " << path << (moved ? " KEPT AS " : " COULD NOT BE KEPT AS ") << aside;
    Log(b.Take());
}

namespace {

bool HexRun(const char* s, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// Hexadecimal digits, an even count of them, starting with the kind code.
bool KindText(const Value& text, const char* kind)
{
    const char* s = text.Text();
    if (s == nullptr) return false;
    const size_t n = std::strlen(s);
    return n >= 16 && n % 2 == 0 && strncasecmp(s, kind, 8) == 0 && HexRun(s, 0, n);
}

} // namespace

bool SaveSteps::IsListText(const Value& text) { return KindText(text, "2D010000"); }
bool SaveSteps::IsGridText(const Value& text) { return KindText(text, "59020000"); }

bool SaveSteps::IsMapText(const Value& text)
{
    const char* s = text.Text();
    if (s == nullptr) return false;
    if (*s == '\0') return true;
    // Entries "t:key:value", t a type digit 0 to 3, key and value in
    // hexadecimal, joined by ",".
    while (true) {
        if (s[0] < '0' || s[0] > '3' || s[1] != ':') return false;
        s += 2;
        const char* keyEnd = std::strchr(s, ':');
        const char* comma = std::strchr(s, ',');
        if (keyEnd == nullptr || (comma != nullptr && comma < keyEnd)) return false;
        const char* end = comma != nullptr ? comma : s + std::strlen(s);
        if (!HexRun(s, 0, size_t(keyEnd - s)) || !HexRun(keyEnd + 1, 0, size_t(end - keyEnd - 1)))
            return false;
        if (comma == nullptr) return true;
        s = comma + 1;
    }
}

} // namespace qvx_units
