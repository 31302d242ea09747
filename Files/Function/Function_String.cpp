// The string built-ins: value conversions (`string`, `int64`, `ptr`,
// `string_format`), characters and codes, search, character and byte access,
// editing, case mapping and replacing; and the text routines they share.
//
// Texts are UTF-8 whose characters take 1 to 3 bytes; positions and counts
// are in characters and start at 1, except for the byte built-ins. Position
// and count arguments are rounded to the nearest integer, halves to even.
// The "empty result" of a built-in is a string value without a text block.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <wctype.h>
#include <langinfo.h>
#include <locale.h>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_Math.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace {

// Steps over one character (the same widths as Utf8_Decode); stays on the
// terminating zero.
inline const char* StringChar_Next(const char* p)
{
    if (*p == '\0') return p;
    Utf8_Decode(p);
    return p;
}

// The position `count` characters further on, or the end of the text.
inline const char* StringChar_Skip(const char* p, int64_t count)
{
    while (count > 0 && *p != '\0') {
        p = StringChar_Next(p);
        --count;
    }
    return p;
}

// The first occurrence of needle (byte-equal, starting at a character) in
// text, or null; *index receives its 0-based character position.
const char* StringFind_At(const char* needle, size_t needleLength, const char* text, int* index)
{
    int i = 0;
    for (const char* p = text; *p != '\0'; p = StringChar_Next(p), ++i) {
        if (*p == *needle && std::strncmp(p, needle, needleLength) == 0) {
            if (index != nullptr) *index = i;
            return p;
        }
    }
    return nullptr;
}

char* StringBlock_FromBytes(const char* start, size_t n)
{
    char* out = static_cast<char*>(MEM_ALLOC(n + 1));
    std::memcpy(out, start, n);
    out[n] = '\0';
    return out;
}

// The locale used for case mapping: the user's default, or C.UTF-8 when the
// default has no Unicode character classes (the plain C locale), so that
// letters beyond ASCII map as they do elsewhere. A locale object leaves the
// process locale (and number printing on other threads) untouched.
locale_t StringCase_Locale()
{
    static const locale_t loc = [] {
        locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
        if (user != nullptr && std::strcmp(nl_langinfo_l(CODESET, user), "UTF-8") == 0) return user;
        locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (utf8 != nullptr) {
            if (user != nullptr) freelocale(user);
            return utf8;
        }
        if (user != nullptr) return user;
        return newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return loc;
}

inline int StringChar_EncodedSize(uint32_t codePoint)
{
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : 3;
}

} // namespace

// ---- Shared text routines ----------------------------------------------------

int String_Find(const char* needle, const char* text)
{
    if (needle == nullptr || *needle == '\0' || text == nullptr || *text == '\0') return -1;
    int index = -1;
    StringFind_At(needle, std::strlen(needle), text, &index);
    return index;
}

char* String_SubText(const char* text, int first, int count)
{
    if (text == nullptr) text = "";
    const char* start = StringChar_Skip(text, first);
    const char* end = StringChar_Skip(start, count);
    return StringBlock_FromBytes(start, static_cast<size_t>(end - start));
}

void String_DeleteInPlace(ScriptValue* value, int position, int count)
{
    if (value->Kind() != KIND_STRING || value->str == nullptr) return;
    char* text = value->str;
    const int64_t i = static_cast<int64_t>(position) - 1;
    const int64_t length = Utf8_Length(text);
    if (i < 0 || i >= length || count <= 0) return;
    const int64_t n = count < length - i ? count : length - i;
    char* start = const_cast<char*>(StringChar_Skip(text, i));
    const char* end = StringChar_Skip(start, n);
    std::memmove(start, end, std::strlen(end) + 1);
}

char* String_Replace(const char* text, const char* oldText, const char* newText, bool all)
{
    if (text == nullptr) return nullptr;
    if (oldText == nullptr || *oldText == '\0' || *text == '\0') return String_Duplicate(text);
    const size_t oldLength = std::strlen(oldText);
    const size_t newLength = newText != nullptr ? std::strlen(newText) : 0;

    // First count the matches to size the result exactly.
    size_t matches = 0;
    for (const char* p = text; *p != '\0';) {
        const char* m = StringFind_At(oldText, oldLength, p, nullptr);
        if (m == nullptr) break;
        ++matches;
        p = m + oldLength;
        if (!all) break;
    }
    // No match: a copy of the text. (A text whose matches all vanish, such as
    // "aa" with "aa" replaced by "", becomes empty rather than a copy.)
    if (matches == 0) return String_Duplicate(text);

    const size_t textLength = std::strlen(text);
    char* out = static_cast<char*>(MEM_ALLOC(textLength - matches * oldLength + matches * newLength + 1));
    char* w = out;
    const char* rest = text;
    for (size_t k = 0; k < matches; ++k) {
        const char* m = StringFind_At(oldText, oldLength, rest, nullptr);
        std::memcpy(w, rest, static_cast<size_t>(m - rest));
        w += m - rest;
        if (newLength > 0) {
            std::memcpy(w, newText, newLength);
            w += newLength;
        }
        rest = m + oldLength;
    }
    const size_t restLength = std::strlen(rest);
    std::memcpy(w, rest, restLength + 1);
    return out;
}

// ---- The built-ins -----------------------------------------------------------

namespace StringBuiltin {

#define STRING_BUILTIN(fname) \
    void fname([[maybe_unused]] ScriptValue* result, CObjectInstance* /*self*/, CObjectInstance* /*other*/, \
               [[maybe_unused]] int argc, [[maybe_unused]] ScriptValue* args)

inline bool IsText(int argc, const ScriptValue* args, int i)
{
    return i < argc && args[i].Kind() == KIND_STRING;
}

// The text of argument i, or null when it is no text (or the empty text
// without a block).
inline const char* TextArg(int argc, const ScriptValue* args, int i)
{
    return IsText(argc, args, i) ? args[i].str : nullptr;
}

inline bool IsReal(int argc, const ScriptValue* args, int i)
{
    return i < argc && args[i].Kind() == KIND_REAL;
}

// A position or count argument: numbers by value, anything else 0.
inline double NumberArg(int argc, const ScriptValue* args, int i)
{
    if (i >= argc) return 0.0;
    switch (args[i].Kind()) {
    case KIND_REAL: return args[i].real;
    case KIND_INT64: return static_cast<double>(args[i].i64);
    case KIND_INT32: return static_cast<double>(args[i].i32);
    default: return 0.0;
    }
}

inline int64_t RoundedArg(int argc, const ScriptValue* args, int i)
{
    return Real_RoundToInt32(NumberArg(argc, args, i));
}

inline void SetEmptyText(ScriptValue* result)
{
    result->kind = KIND_STRING;
    result->str = nullptr;
}

inline void SetOwnedText(ScriptValue* result, char* text)
{
    ScriptValue_TakeString(result, text);
}

// ---- Conversions ----

STRING_BUILTIN(string)
{
    if (argc < 1) {
        SetEmptyText(result);
        return;
    }
    SetOwnedText(result, ScriptValue_ToNewText(&args[0]));
}

STRING_BUILTIN(int64)
{
    ScriptValue undefinedArg;
    ScriptValue_SetUndefined(&undefinedArg);
    ScriptValue_SetInt64(result, ScriptValue_ToInt64(argc >= 1 ? &args[0] : &undefinedArg));
}

STRING_BUILTIN(ptr)
{
    ScriptValue undefinedArg;
    ScriptValue_SetUndefined(&undefinedArg);
    ScriptValue_SetPointer(result, ScriptValue_ToPointer(argc >= 1 ? &args[0] : &undefinedArg));
}

// (value, total, decimals): "%f" with field width total + decimals and
// precision decimals. The width and precision travel as arguments of the
// format (a negative precision counts as none, a negative width pads on the
// right) instead of being printed into the format text.
STRING_BUILTIN(string_format)
{
    if (IsText(argc, args, 0)) {
        SetOwnedText(result, String_Duplicate(args[0].str));
        return;
    }
    if (argc < 3) {
        SetEmptyText(result);
        return;
    }
    const double value = Arg_GetReal(args, 0);
    const int64_t total = Arg_GetInt32(args, 1);
    const int64_t decimals = Arg_GetInt32(args, 2);
    int64_t width = total + decimals;
    if (width > INT32_MAX) width = INT32_MAX;
    if (width < -INT32_MAX) width = -INT32_MAX;
    const int w = static_cast<int>(width);
    const int precision = static_cast<int>(decimals);

    char local[128];
    const int n = std::snprintf(local, sizeof local, "%*.*f", w, precision, value);
    if (n < 0) {
        SetEmptyText(result);
        return;
    }
    char* out = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(n) + 1));
    if (static_cast<size_t>(n) < sizeof local) {
        std::memcpy(out, local, static_cast<size_t>(n) + 1);
    } else {
        std::snprintf(out, static_cast<size_t>(n) + 1, "%*.*f", w, precision, value);
    }
    SetOwnedText(result, out);
}

// One character of the code (truncated toward zero) in UTF-8: codes below 128
// (negative ones too) keep their low 7 bits, codes from 2048 up their low 16.
STRING_BUILTIN(chr)
{
    const int32_t code = Real_ToInt32(NumberArg(argc, args, 0));
    unsigned char bytes[4] = {0, 0, 0, 0};
    if (code < 128) {
        bytes[0] = static_cast<unsigned char>(code & 0x7F);
    } else if (code < 2048) {
        bytes[0] = static_cast<unsigned char>(0xC0 | ((code >> 6) & 0x1F));
        bytes[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    } else {
        bytes[0] = static_cast<unsigned char>(0xE0 | ((code >> 12) & 0x0F));
        bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    }
    if (bytes[0] == 0) {
        SetEmptyText(result);
        return;
    }
    SetOwnedText(result, String_Duplicate(reinterpret_cast<const char*>(bytes)));
}

STRING_BUILTIN(ansi_char)
{
    const char byte = static_cast<char>(Real_RoundToInt32(NumberArg(argc, args, 0)) & 0xFF);
    if (byte == 0) {
        SetEmptyText(result);
        return;
    }
    const char text[2] = {byte, 0};
    SetOwnedText(result, String_Duplicate(text));
}

STRING_BUILTIN(ord)
{
    const char* text = TextArg(argc, args, 0);
    if (text == nullptr || *text == '\0') {
        ScriptValue_SetReal(result, 0.0);
        return;
    }
    ScriptValue_SetReal(result, Utf8_Decode(text));
}

STRING_BUILTIN(string_length)
{
    ScriptValue_SetReal(result, Utf8_Length(TextArg(argc, args, 0)));
}

STRING_BUILTIN(string_byte_length)
{
    const char* text = TextArg(argc, args, 0);
    ScriptValue_SetReal(result, text != nullptr ? static_cast<double>(std::strlen(text)) : 0.0);
}

// ---- Search ----

STRING_BUILTIN(string_pos)
{
    ScriptValue_SetReal(result, String_Find(TextArg(argc, args, 0), TextArg(argc, args, 1)) + 1);
}

// Occurrences, overlapping ones included: the search restarts one byte after
// the start of each match.
STRING_BUILTIN(string_count)
{
    const char* needle = TextArg(argc, args, 0);
    const char* text = TextArg(argc, args, 1);
    double count = 0.0;
    if (needle != nullptr && *needle != '\0' && text != nullptr) {
        for (const char* m = std::strstr(text, needle); m != nullptr; m = std::strstr(m + 1, needle)) count += 1.0;
    }
    ScriptValue_SetReal(result, count);
}

// ---- Character and byte access ----
// Each needs exactly its registered count, a text first argument and real
// position (and count) arguments; otherwise it gives its empty result.

STRING_BUILTIN(string_copy)
{
    if (argc != 3 || !IsText(argc, args, 0) || !IsReal(argc, args, 1) || !IsReal(argc, args, 2)) {
        SetEmptyText(result);
        return;
    }
    const char* text = args[0].str;
    if (text == nullptr) {
        SetEmptyText(result);
        return;
    }
    const int32_t position = Real_RoundToInt32(args[1].real);
    const int32_t count = Real_RoundToInt32(args[2].real);
    const int64_t i = (position > 1 ? position : 1) - int64_t{1};
    int64_t n = count > 0 ? count : 0;
    const int64_t length = Utf8_Length(text);
    if (i + n > length) n = length - i;
    if (n < 0) {
        char message[1024];
        std::snprintf(message, sizeof message, "string_copy(%s, %d, %d): Index is out of bounds", text, position,
                      count);
        CodeError_ReportRuntime(message, false);
        SetEmptyText(result);
        return;
    }
    SetOwnedText(result, String_SubText(text, static_cast<int>(i), static_cast<int>(n)));
}

// The 0-based character index of a position argument, raised to 0.
inline int64_t CharIndexArg(const ScriptValue* args, int i)
{
    const int64_t index = static_cast<int64_t>(Real_RoundToInt32(args[i].real)) - 1;
    return index < 0 ? 0 : index;
}

STRING_BUILTIN(string_char_at)
{
    if (argc != 2 || !IsText(argc, args, 0) || !IsReal(argc, args, 1) || args[0].str == nullptr) {
        SetEmptyText(result);
        return;
    }
    const char* text = args[0].str;
    const char* at = StringChar_Skip(text, CharIndexArg(args, 1));
    if (*at == '\0') {
        SetEmptyText(result);
        return;
    }
    SetOwnedText(result, StringBlock_FromBytes(at, static_cast<size_t>(StringChar_Next(at) - at)));
}

STRING_BUILTIN(string_ord_at)
{
    if (argc != 2 || !IsText(argc, args, 0) || !IsReal(argc, args, 1) || args[0].str == nullptr) {
        ScriptValue_SetReal(result, -1.0);
        return;
    }
    const char* at = StringChar_Skip(args[0].str, CharIndexArg(args, 1));
    ScriptValue_SetReal(result, *at == '\0' ? -1.0 : static_cast<double>(Utf8_Decode(at)));
}

// The byte at min(position - 1, length - 1) as a signed value.
STRING_BUILTIN(string_byte_at)
{
    if (argc != 2 || !IsText(argc, args, 0) || !IsReal(argc, args, 1) || args[0].str == nullptr ||
        args[0].str[0] == '\0') {
        ScriptValue_SetReal(result, 0.0);
        return;
    }
    const char* text = args[0].str;
    const int64_t length = static_cast<int64_t>(std::strlen(text));
    int64_t b = CharIndexArg(args, 1);
    if (b > length - 1) b = length - 1;
    ScriptValue_SetReal(result, static_cast<signed char>(text[b]));
}

STRING_BUILTIN(string_set_byte_at)
{
    const char* text = TextArg(argc, args, 0);
    char* copy = String_Duplicate(text);
    if (argc == 3 && IsText(argc, args, 0) && IsReal(argc, args, 1) && IsReal(argc, args, 2)) {
        const int64_t p = static_cast<int64_t>(Real_RoundToInt32(args[1].real)) - 1;
        const int64_t length = copy != nullptr ? static_cast<int64_t>(std::strlen(copy)) : 0;
        if (p < 0 || p >= length) {
            CodeError_ReportRuntime("string_set_byte_at : index beyond end of string", false);
        } else {
            copy[p] = static_cast<char>(static_cast<uint64_t>(Real_ToInt64(args[2].real)) & 0xFF);
        }
    }
    if (copy == nullptr) {
        SetEmptyText(result);
        return;
    }
    SetOwnedText(result, copy);
}

// ---- Editing ----

STRING_BUILTIN(string_delete)
{
    const char* text = TextArg(argc, args, 0);
    if (text == nullptr) {
        SetEmptyText(result);
        return;
    }
    SetOwnedText(result, String_Duplicate(text));
    String_DeleteInPlace(result, static_cast<int>(RoundedArg(argc, args, 1)),
                         static_cast<int>(RoundedArg(argc, args, 2)));
}

// (substring, text, position): the substring inserted before character
// position (clamped to the text).
STRING_BUILTIN(string_insert)
{
    const char* sub = TextArg(argc, args, 0);
    const char* text = TextArg(argc, args, 1);
    if (sub == nullptr || text == nullptr) {
        SetEmptyText(result);
        return;
    }
    if (*sub == '\0') {
        SetOwnedText(result, String_Duplicate(text));
        return;
    }
    const int64_t length = Utf8_Length(text);
    int64_t i = RoundedArg(argc, args, 2) - 1;
    if (i < 0) i = 0;
    if (i > length) i = length;
    const char* split = StringChar_Skip(text, i);
    const size_t head = static_cast<size_t>(split - text);
    const size_t subLength = std::strlen(sub);
    const size_t tail = std::strlen(split);
    char* out = static_cast<char*>(MEM_ALLOC(head + subLength + tail + 1));
    std::memcpy(out, text, head);
    std::memcpy(out + head, sub, subLength);
    std::memcpy(out + head + subLength, split, tail + 1);
    SetOwnedText(result, out);
}

// Upper- or lower-case mapping of every character in the user's locale. The
// result is measured first because a mapped character may take more or fewer
// bytes than the character it replaces.
inline void CaseMap(ScriptValue* result, int argc, const ScriptValue* args, bool upper)
{
    const char* text = TextArg(argc, args, 0);
    if (text == nullptr) {
        SetEmptyText(result);
        return;
    }
    const locale_t loc = StringCase_Locale();
    auto mapChar = [loc, upper](uint32_t c) -> uint32_t {
        const wint_t w = static_cast<wint_t>(c);
        if (upper) return iswlower_l(w, loc) ? static_cast<uint32_t>(towupper_l(w, loc)) & 0xFFFF : c;
        return iswupper_l(w, loc) ? static_cast<uint32_t>(towlower_l(w, loc)) & 0xFFFF : c;
    };
    size_t size = 1;
    for (const char* p = text; *p != '\0';) size += StringChar_EncodedSize(mapChar(Utf8_Decode(p)));
    char* out = static_cast<char*>(MEM_ALLOC(size));
    char* w = out;
    for (const char* p = text; *p != '\0';) Utf8_Encode(w, mapChar(Utf8_Decode(p)));
    *w = '\0';
    SetOwnedText(result, out);
}

STRING_BUILTIN(string_lower) { CaseMap(result, argc, args, false); }
STRING_BUILTIN(string_upper) { CaseMap(result, argc, args, true); }

STRING_BUILTIN(string_repeat)
{
    const char* text = TextArg(argc, args, 0);
    const int64_t count = RoundedArg(argc, args, 1);
    if (text == nullptr || *text == '\0' || count <= 0) {
        SetEmptyText(result);
        return;
    }
    const size_t length = std::strlen(text);
    char* out = static_cast<char*>(MEM_ALLOC(length * static_cast<size_t>(count) + 1));
    char* w = out;
    for (int64_t k = 0; k < count; ++k, w += length) std::memcpy(w, text, length);
    *w = '\0';
    SetOwnedText(result, out);
}

// Keeps the ASCII letters (A-Z, a-z) and/or digits (0-9) of the text.
inline void KeepCharacters(ScriptValue* result, int argc, const ScriptValue* args, bool letters, bool digits)
{
    const char* text = TextArg(argc, args, 0);
    if (text == nullptr || *text == '\0') {
        SetEmptyText(result);
        return;
    }
    char* out = static_cast<char*>(MEM_ALLOC(std::strlen(text) + 1));
    char* w = out;
    for (const char* p = text; *p != '\0';) {
        const uint32_t c = Utf8_Decode(p);
        const bool isLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool isDigit = c >= '0' && c <= '9';
        if ((letters && isLetter) || (digits && isDigit)) *w++ = static_cast<char>(c);
    }
    *w = '\0';
    SetOwnedText(result, out);
}

STRING_BUILTIN(string_letters) { KeepCharacters(result, argc, args, true, false); }
STRING_BUILTIN(string_digits) { KeepCharacters(result, argc, args, false, true); }
STRING_BUILTIN(string_lettersdigits) { KeepCharacters(result, argc, args, true, true); }

inline void ReplaceBuiltin(ScriptValue* result, int argc, const ScriptValue* args, bool all)
{
    char* out = String_Replace(TextArg(argc, args, 0), TextArg(argc, args, 1), TextArg(argc, args, 2), all);
    if (out == nullptr) {
        SetEmptyText(result);
        return;
    }
    SetOwnedText(result, out);
}

STRING_BUILTIN(string_replace) { ReplaceBuiltin(result, argc, args, false); }
STRING_BUILTIN(string_replace_all) { ReplaceBuiltin(result, argc, args, true); }

#undef STRING_BUILTIN

} // namespace StringBuiltin

// The string block of RegisterMathFunctions, between `real` and
// `point_distance`.
void FunctionString_AddAll()
{
    Function_Add("string", StringBuiltin::string, 1);
    Function_Add("int64", StringBuiltin::int64, 1);
    Function_Add("ptr", StringBuiltin::ptr, 1);
    Function_Add("string_format", StringBuiltin::string_format, 3);
    Function_Add("chr", StringBuiltin::chr, 1);
    Function_Add("ansi_char", StringBuiltin::ansi_char, 1);
    Function_Add("ord", StringBuiltin::ord, 1);
    Function_Add("string_length", StringBuiltin::string_length, 1);
    Function_Add("string_byte_length", StringBuiltin::string_byte_length, 1);
    Function_Add("string_pos", StringBuiltin::string_pos, 2);
    Function_Add("string_copy", StringBuiltin::string_copy, 3);
    Function_Add("string_char_at", StringBuiltin::string_char_at, 2);
    Function_Add("string_ord_at", StringBuiltin::string_ord_at, 2);
    Function_Add("string_byte_at", StringBuiltin::string_byte_at, 2);
    Function_Add("string_set_byte_at", StringBuiltin::string_set_byte_at, 3);
    Function_Add("string_delete", StringBuiltin::string_delete, 3);
    Function_Add("string_insert", StringBuiltin::string_insert, 3);
    Function_Add("string_lower", StringBuiltin::string_lower, 1);
    Function_Add("string_upper", StringBuiltin::string_upper, 1);
    Function_Add("string_repeat", StringBuiltin::string_repeat, 2);
    Function_Add("string_letters", StringBuiltin::string_letters, 1);
    Function_Add("string_digits", StringBuiltin::string_digits, 1);
    Function_Add("string_lettersdigits", StringBuiltin::string_lettersdigits, 1);
    Function_Add("string_replace", StringBuiltin::string_replace, 3);
    Function_Add("string_replace_all", StringBuiltin::string_replace_all, 3);
    Function_Add("string_count", StringBuiltin::string_count, 2);
}
