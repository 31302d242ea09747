// Name resolution over the registries: functions (scripts first), constants
// and resource names, then variable names (new names are added to the
// variable-name list).
#include "Files/Code/Code_Phase2.h"

#include <cstring>
#include <string>

#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Phase1.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace {

void Code_ResolveCall(CCode* code, const SCodeToken& token, SResolvedToken* out)
{
    int32_t id = -1;
    if (Function_FindId(token.text, &id)) {
        out->kind = TOKEN_FUNCTION;
        out->id = id;
        return;
    }
    out->kind = -1;
    const std::string message = std::string("Unknown function or script: ") + (token.text != nullptr ? token.text : "");
    CodeError_AtPosition(code, token.position, message.c_str());
}

void Code_ResolveIdentifier(const SCodeToken& token, SResolvedToken* out)
{
    ScriptValue value;
    ScriptValue_SetReal(&value, 0.0);
    value.flags = 0;
    if (Constant_Resolve(token.text, &value)) {
        out->kind = TOKEN_CONSTANT;
        out->value = value;
        return;
    }
    ScriptValue_Free(&value);
    ScriptValue_SetReal(&out->value, 0.0);
    out->kind = TOKEN_VARIABLE;
    out->id = Variable_FindId(token.text);
}

// The value of a number token, one character at a time: "$" switches to
// hexadecimal, "." to fraction digits.
void Code_ResolveNumber(const SCodeToken& token, SResolvedToken* out)
{
    double value = 0.0;
    double step = 1.0;
    bool hex = false;
    bool fraction = false;
    for (const char* c = token.text != nullptr ? token.text : ""; *c != '\0'; ++c) {
        if (*c == '$') {
            hex = true;
        } else if (hex) {
            if (*c >= 'A' && *c <= 'F') value = value * 16 + 10 + (*c - 'A');
            else if (*c >= 'a' && *c <= 'f') value = value * 16 + 10 + (*c - 'a');
            else value = value * 16 + (*c - '0');
        } else if (*c == '.') {
            fraction = true;
        } else if (fraction) {
            step /= 10;
            value += (*c - '0') * step;
        } else {
            value = value * 10 + (*c - '0');
        }
    }
    out->kind = TOKEN_CONSTANT;
    ScriptValue_SetReal(&out->value, value);
}

} // namespace

bool Code_ResolveNames(CCode* code, const SCodeTokenList* tokens, SResolvedTokenList* resolved)
{
    EvalErrorFlag = false;
    Code_FreeResolvedTokens(resolved);
    const int32_t count = tokens->count;
    if (count == 0) return true;
    resolved->tokens = static_cast<SResolvedToken*>(MEM_ALLOC_CLEAR(static_cast<size_t>(count) * sizeof(SResolvedToken)));
    resolved->count = count;
    for (int32_t i = 0; i < count; ++i) {
        const SCodeToken& token = tokens->tokens[i];
        SResolvedToken* out = &resolved->tokens[i];
        out->position = token.position;
        switch (token.kind) {
        case TOKEN_IDENTIFIER:
            if (i + 1 < count && tokens->tokens[i + 1].kind == TOKEN_OPEN) Code_ResolveCall(code, token, out);
            else Code_ResolveIdentifier(token, out);
            break;
        case TOKEN_NUMBER:
            Code_ResolveNumber(token, out);
            break;
        case TOKEN_STRING:
            out->kind = TOKEN_CONSTANT;
            ScriptValue_SetString(&out->value, token.text != nullptr ? token.text : "");
            break;
        default:
            out->kind = token.kind;
            break;
        }
        if (EvalErrorFlag) return false;
    }
    return true;
}

void Code_FreeResolvedTokens(SResolvedTokenList* resolved)
{
    for (int32_t i = 0; i < resolved->count; ++i) ScriptValue_Free(&resolved->tokens[i].value);
    MemoryManager_Free(resolved->tokens);
    resolved->tokens = nullptr;
    resolved->count = 0;
}
