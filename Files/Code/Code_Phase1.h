// The tokeniser: the first compiler phase, which turns a code unit's script
// text into a list of tokens (kind, own copy of the characters, byte offset).
// The token kinds run through the whole compiler: resolved tokens keep them
// and the parse-tree node kinds reuse the keyword and assignment numbers.
#pragma once

#include <cstdint>

struct CCode;

enum ECodeToken : int32_t {
    TOKEN_END = -2,          // end of text
    TOKEN_ERROR = -1,        // a character that starts no token
    TOKEN_IDENTIFIER = 0,
    TOKEN_NUMBER = 1,
    TOKEN_STRING = 2,
    // Kinds that name resolution gives identifiers and literals.
    TOKEN_CONSTANT = 5,
    TOKEN_FUNCTION = 6,
    TOKEN_VARIABLE = 7,
    // Keywords.
    TOKEN_BEGIN = 11,        // "begin" or "{"
    TOKEN_BLOCK_END = 12,    // "end" or "}"
    TOKEN_IF = 13,
    TOKEN_THEN = 14,
    TOKEN_ELSE = 15,
    TOKEN_WHILE = 16,
    TOKEN_DO = 17,
    TOKEN_FOR = 18,
    TOKEN_UNTIL = 19,
    TOKEN_REPEAT = 20,
    TOKEN_EXIT = 21,
    TOKEN_BREAK = 22,
    TOKEN_CONTINUE = 23,
    TOKEN_WITH = 24,
    TOKEN_RETURN = 25,
    TOKEN_SWITCH = 26,
    TOKEN_CASE = 27,
    TOKEN_DEFAULT = 28,
    TOKEN_VAR = 29,
    TOKEN_GLOBALVAR = 30,
    // Assignment operators and punctuation.
    TOKEN_ASSIGN = 101,      // "=" or ":="
    TOKEN_ADD_ASSIGN = 102,
    TOKEN_SUB_ASSIGN = 103,
    TOKEN_MUL_ASSIGN = 104,
    TOKEN_DIV_ASSIGN = 105,
    TOKEN_OPEN = 106,
    TOKEN_CLOSE = 107,
    TOKEN_SEMICOLON = 108,
    TOKEN_COMMA = 109,
    TOKEN_OPEN_INDEX = 110,
    TOKEN_CLOSE_INDEX = 111,
    TOKEN_DOT = 112,
    TOKEN_COLON = 113,
    TOKEN_OR_ASSIGN = 114,
    TOKEN_AND_ASSIGN = 115,
    TOKEN_XOR_ASSIGN = 116,
    // Operators.
    TOKEN_AND = 201,         // "&&" or "and"
    TOKEN_OR = 202,          // "||" or "or"
    TOKEN_NOT = 203,         // "!" or "not"
    TOKEN_LESS = 204,
    TOKEN_LESS_EQUAL = 205,
    TOKEN_EQUAL = 206,
    TOKEN_NOT_EQUAL = 207,   // "!=" or "<>"
    TOKEN_GREATER_EQUAL = 208,
    TOKEN_GREATER = 209,
    TOKEN_PLUS = 210,
    TOKEN_MINUS = 211,
    TOKEN_TIMES = 212,
    TOKEN_DIVIDE = 213,
    TOKEN_DIV = 214,
    TOKEN_MOD = 215,         // "mod" or "%"
    TOKEN_XOR = 216,         // "^^" or "xor"
    TOKEN_BIT_OR = 217,
    TOKEN_BIT_AND = 218,
    TOKEN_BIT_XOR = 219,
    TOKEN_BIT_NOT = 220,
    TOKEN_SHIFT_LEFT = 221,
    TOKEN_SHIFT_RIGHT = 222,
};

struct SCodeToken {
    int32_t kind;
    char* text;          // owned copy of the characters; null for the end and error tokens
    int32_t position;    // byte offset in the text (of a string: just after its opening quote)
};

// The tokens of one compilation; the array grows geometrically.
struct SCodeTokenList {
    int32_t count = 0;
    int32_t capacity = 0;
    SCodeToken* tokens = nullptr;
};

// Clears the compile-error flag, empties the list and tokenises the unit's
// text. True when the list ends with the end token; false after reporting
// "Unexpected symbol." at a character that starts no token (the tokens read
// so far stay for Code_FreeTokens). A unit without text gets one end token
// at position 0.
bool Code_Tokenize(CCode* code, SCodeTokenList* list);
// Frees every token's text and the array.
void Code_FreeTokens(SCodeTokenList* list);
