// The tokeniser. The text is scanned from a copy followed by three spaces,
// so that looking one byte ahead never leaves the buffer; offsets in the
// copy equal offsets in the text.
#include "Files/Code/Code_Phase1.h"

#include <cstring>
#include <string>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Main.h"
#include "Files/Base/Value.h"
#include "Platform/MemoryManager.h"

namespace {

struct SScanner {
    std::string buffer;    // the text and "   "
    int32_t length = 0;    // text length + 3
    int32_t offset = 0;

    char At(int32_t i) const { return i < length ? buffer[static_cast<size_t>(i)] : '\0'; }
};

struct SWordKind {
    const char* word;
    int32_t kind;
};

// Keywords and word operators, compared only for words of 2 to 9 letters.
constexpr SWordKind kWordKinds[] = {
    {"begin", TOKEN_BEGIN},   {"end", TOKEN_BLOCK_END}, {"if", TOKEN_IF},
    {"then", TOKEN_THEN},     {"else", TOKEN_ELSE},     {"while", TOKEN_WHILE},
    {"do", TOKEN_DO},         {"for", TOKEN_FOR},       {"until", TOKEN_UNTIL},
    {"repeat", TOKEN_REPEAT}, {"exit", TOKEN_EXIT},     {"break", TOKEN_BREAK},
    {"continue", TOKEN_CONTINUE}, {"with", TOKEN_WITH}, {"return", TOKEN_RETURN},
    {"switch", TOKEN_SWITCH}, {"case", TOKEN_CASE},     {"default", TOKEN_DEFAULT},
    {"var", TOKEN_VAR},       {"globalvar", TOKEN_GLOBALVAR},
    {"and", TOKEN_AND},       {"or", TOKEN_OR},         {"not", TOKEN_NOT},
    {"div", TOKEN_DIV},       {"mod", TOKEN_MOD},       {"xor", TOKEN_XOR},
};

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Stores kind, a copy of `length` characters (none when text is null) and
// the position.
void Code_SetToken(SCodeToken* token, int32_t kind, const char* text, size_t length, int32_t position)
{
    token->kind = kind;
    token->text = nullptr;
    if (text != nullptr) {
        token->text = static_cast<char*>(MEM_ALLOC(length + 1));
        std::memcpy(token->text, text, length);
        token->text[length] = '\0';
    }
    token->position = position;
}

void Code_ReadWord(SScanner* s, SCodeToken* token)
{
    const int32_t start = s->offset;
    while (s->offset < s->length && (IsLetter(s->At(s->offset)) || IsDigit(s->At(s->offset)))) ++s->offset;
    const char* word = s->buffer.data() + start;
    const size_t length = static_cast<size_t>(s->offset - start);
    int32_t kind = TOKEN_IDENTIFIER;
    if (length >= 2 && length <= 9) {
        for (const SWordKind& entry : kWordKinds) {
            if (std::strlen(entry.word) == length && std::memcmp(entry.word, word, length) == 0) {
                kind = entry.kind;
                break;
            }
        }
    }
    Code_SetToken(token, kind, word, length, start);
}

// Digits with at most one decimal point (which may come first or last).
void Code_ReadNumber(SScanner* s, SCodeToken* token)
{
    const int32_t start = s->offset;
    bool point = false;
    while (s->offset < s->length) {
        const char c = s->At(s->offset);
        if (IsDigit(c)) {
            ++s->offset;
        } else if (c == '.' && !point) {
            point = true;
            ++s->offset;
        } else {
            break;
        }
    }
    Code_SetToken(token, TOKEN_NUMBER, s->buffer.data() + start, static_cast<size_t>(s->offset - start), start);
}

// "$" and the hexadecimal digits after it; the text keeps the "$".
void Code_ReadHexNumber(SScanner* s, SCodeToken* token)
{
    const int32_t start = s->offset++;
    while (s->offset < s->length && IsHexDigit(s->At(s->offset))) ++s->offset;
    Code_SetToken(token, TOKEN_NUMBER, s->buffer.data() + start, static_cast<size_t>(s->offset - start), start);
}

// Up to the next delimiter of the same kind; no escapes. Without a closing
// delimiter the string runs to the end of the buffer, less its last space.
void Code_ReadString(SScanner* s, SCodeToken* token)
{
    const char delimiter = s->At(s->offset);
    const int32_t start = s->offset + 1;
    const void* found = std::memchr(s->buffer.data() + start, delimiter, static_cast<size_t>(s->length - start));
    int32_t end;
    if (found != nullptr) {
        end = static_cast<int32_t>(static_cast<const char*>(found) - s->buffer.data());
        s->offset = end + 1;
    } else {
        end = s->length - 1;
        s->offset = s->length;
    }
    Code_SetToken(token, TOKEN_STRING, s->buffer.data() + start, static_cast<size_t>(end - start), start);
}

bool Code_ReadTwoCharSymbol(SScanner* s, SCodeToken* token)
{
    const char a = s->At(s->offset);
    const char b = s->At(s->offset + 1);
    int32_t kind = 0;
    switch (a) {
    case ':': kind = b == '=' ? TOKEN_ASSIGN : 0; break;
    case '+': kind = b == '=' ? TOKEN_ADD_ASSIGN : 0; break;
    case '-': kind = b == '=' ? TOKEN_SUB_ASSIGN : 0; break;
    case '*': kind = b == '=' ? TOKEN_MUL_ASSIGN : 0; break;
    case '/': kind = b == '=' ? TOKEN_DIV_ASSIGN : 0; break;
    case '&': kind = b == '&' ? TOKEN_AND : (b == '=' ? TOKEN_AND_ASSIGN : 0); break;
    case '|': kind = b == '|' ? TOKEN_OR : (b == '=' ? TOKEN_OR_ASSIGN : 0); break;
    case '<':
        kind = b == '=' ? TOKEN_LESS_EQUAL : (b == '>' ? TOKEN_NOT_EQUAL : (b == '<' ? TOKEN_SHIFT_LEFT : 0));
        break;
    case '=': kind = b == '=' ? TOKEN_EQUAL : 0; break;
    case '!': kind = b == '=' ? TOKEN_NOT_EQUAL : 0; break;
    case '>': kind = b == '=' ? TOKEN_GREATER_EQUAL : (b == '>' ? TOKEN_SHIFT_RIGHT : 0); break;
    case '^': kind = b == '=' ? TOKEN_XOR_ASSIGN : (b == '^' ? TOKEN_XOR : 0); break;
    default: break;
    }
    if (kind == 0) return false;
    Code_SetToken(token, kind, s->buffer.data() + s->offset, 2, s->offset);
    s->offset += 2;
    return true;
}

bool Code_ReadOneCharSymbol(SScanner* s, SCodeToken* token)
{
    int32_t kind = 0;
    switch (s->At(s->offset)) {
    case '!': kind = TOKEN_NOT; break;
    case '%': kind = TOKEN_MOD; break;
    case '&': kind = TOKEN_BIT_AND; break;
    case '(': kind = TOKEN_OPEN; break;
    case ')': kind = TOKEN_CLOSE; break;
    case '*': kind = TOKEN_TIMES; break;
    case '+': kind = TOKEN_PLUS; break;
    case ',': kind = TOKEN_COMMA; break;
    case '-': kind = TOKEN_MINUS; break;
    case '.': kind = TOKEN_DOT; break;
    case '/': kind = TOKEN_DIVIDE; break;
    case ':': kind = TOKEN_COLON; break;
    case ';': kind = TOKEN_SEMICOLON; break;
    case '<': kind = TOKEN_LESS; break;
    case '=': kind = TOKEN_ASSIGN; break;
    case '>': kind = TOKEN_GREATER; break;
    case '[': kind = TOKEN_OPEN_INDEX; break;
    case ']': kind = TOKEN_CLOSE_INDEX; break;
    case '^': kind = TOKEN_BIT_XOR; break;
    case '{': kind = TOKEN_BEGIN; break;
    case '|': kind = TOKEN_BIT_OR; break;
    case '}': kind = TOKEN_BLOCK_END; break;
    case '~': kind = TOKEN_BIT_NOT; break;
    default: return false;
    }
    Code_SetToken(token, kind, s->buffer.data() + s->offset, 1, s->offset);
    ++s->offset;
    return true;
}

// Skips white space (every byte that is at most 32 as a signed byte, so the
// bytes of UTF-8 sequences too) and comments, then reads one token.
void Code_NextToken(SScanner* s, SCodeToken* token)
{
    while (s->offset < s->length) {
        const char c = s->At(s->offset);
        if (static_cast<signed char>(c) <= 32) {
            ++s->offset;
        } else if (c == '/' && s->At(s->offset + 1) == '/') {
            s->offset += 2;
            while (s->offset < s->length && s->At(s->offset) != '\r' && s->At(s->offset) != '\n') ++s->offset;
            if (s->offset < s->length) ++s->offset;
        } else if (c == '/' && s->At(s->offset + 1) == '*') {
            // The search starts at the comment's own "/": "/*/" is a whole comment.
            const char* from = s->buffer.data() + s->offset;
            const char* close = std::strstr(from, "*/");
            s->offset = close != nullptr ? static_cast<int32_t>(close - s->buffer.data()) + 2 : s->length;
        } else {
            break;
        }
    }
    if (s->offset >= s->length) {
        Code_SetToken(token, TOKEN_END, nullptr, 0, s->offset);
        return;
    }
    const char c = s->At(s->offset);
    if (IsLetter(c)) {
        Code_ReadWord(s, token);
    } else if (IsDigit(c) || (c == '.' && IsDigit(s->At(s->offset + 1)))) {
        Code_ReadNumber(s, token);
    } else if (c == '$') {
        Code_ReadHexNumber(s, token);
    } else if (c == '"' || c == '\'') {
        Code_ReadString(s, token);
    } else if (!Code_ReadTwoCharSymbol(s, token) && !Code_ReadOneCharSymbol(s, token)) {
        Code_SetToken(token, TOKEN_ERROR, nullptr, 0, s->offset);
        ++s->offset;
    }
}

SCodeToken* Code_AppendToken(SCodeTokenList* list)
{
    if (list->count >= list->capacity) {
        const int32_t capacity = list->capacity < 16 ? 16 : list->capacity * 2;
        list->tokens = static_cast<SCodeToken*>(MEM_REALLOC(list->tokens, static_cast<size_t>(capacity) * sizeof(SCodeToken)));
        list->capacity = capacity;
    }
    return &list->tokens[list->count++];
}

} // namespace

bool Code_Tokenize(CCode* code, SCodeTokenList* list)
{
    EvalErrorFlag = false;
    Code_FreeTokens(list);
    const char* text = code->GetText();
    if (text == nullptr) {
        // The later phases need an end token.
        Code_SetToken(Code_AppendToken(list), TOKEN_END, nullptr, 0, 0);
        return true;
    }
    const size_t length = std::strlen(text);
    if (length > static_cast<size_t>(INT32_MAX) - 8) {
        CodeError_AtPosition(code, 0, "Code is too long.");
        return false;
    }
    SScanner scanner;
    scanner.buffer.reserve(length + 3);
    scanner.buffer.assign(text, length);
    scanner.buffer.append("   ");
    scanner.length = static_cast<int32_t>(length + 3);
    for (;;) {
        SCodeToken* token = Code_AppendToken(list);
        Code_NextToken(&scanner, token);
        if (token->kind == TOKEN_ERROR) {
            CodeError_AtPosition(code, token->position, "Unexpected symbol.");
            return false;
        }
        if (token->kind == TOKEN_END) return true;
    }
}

void Code_FreeTokens(SCodeTokenList* list)
{
    for (int32_t i = 0; i < list->count; ++i) MemoryManager_Free(list->tokens[i].text);
    MemoryManager_Free(list->tokens);
    list->tokens = nullptr;
    list->count = 0;
    list->capacity = 0;
}
