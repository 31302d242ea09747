// Name resolution: the second compiler phase. Every token of the tokeniser
// becomes one resolved token: identifiers become function references,
// constants or variable references with their ids, number and string
// literals become constants with their values; every other token keeps its
// kind. The parser reads only the resolved list.
#pragma once

#include <cstdint>

#include "Files/Base/Value.h"

struct CCode;
struct SCodeTokenList;

struct SResolvedToken {
    int32_t kind;         // TOKEN_CONSTANT, TOKEN_FUNCTION, TOKEN_VARIABLE, -1 after an error, else the token's kind
    int32_t id;           // function id (kind 6) or variable id (kind 7), else 0
    ScriptValue value;    // the constant of kind 5 (owned), else real 0
    int32_t position;     // byte offset in the text
};

struct SResolvedTokenList {
    int32_t count = 0;
    SResolvedToken* tokens = nullptr;
};

// Clears the compile-error flag and resolves the tokens in order into a list
// of the same length. False at the first error ("Unknown function or
// script: <name>" for a name followed by "(" that names no function).
bool Code_ResolveNames(CCode* code, const SCodeTokenList* tokens, SResolvedTokenList* resolved);
// Releases every constant and the array.
void Code_FreeResolvedTokens(SResolvedTokenList* resolved);
