// Name resolution over the registries: functions (scripts first), constants
// and resource names, then variable names (new names are added to the
// variable-name list).
#include "Files/Code/Code_Phase2.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Phase1.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace {

// What the names met so far in one resolution resolved to: the registries
// do not change while a text is resolved, and a name is looked up once.
class CNameCache {
public:
    CNameCache() = default;
    ~CNameCache()
    {
        for (auto& entry : names) ScriptValue_Free(&entry.second.value);
    }
    CNameCache(const CNameCache&) = delete;
    CNameCache& operator=(const CNameCache&) = delete;

    // The earlier result for the name (a call or not), or null.
    const SResolvedToken* Find(const char* name, bool call) const
    {
        const auto found = names.find(Key(name, call));
        return found != names.end() ? &found->second : nullptr;
    }
    void Add(const char* name, bool call, const SResolvedToken& token)
    {
        SResolvedToken& kept = names[Key(name, call)];
        kept = token;
        ScriptValue_Copy(&kept.value, &token.value);
    }

private:
    static std::string Key(const char* name, bool call) { return std::string(call ? "(" : ".") + name; }
    std::unordered_map<std::string, SResolvedToken> names;
};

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

// An identifier through the cache: a call when "(" follows it.
void Code_ResolveName(CCode* code, CNameCache* cache, const SCodeToken& token, bool call, SResolvedToken* out)
{
    const char* name = token.text != nullptr ? token.text : "";
    if (const SResolvedToken* known = cache->Find(name, call)) {
        out->kind = known->kind;
        out->id = known->id;
        ScriptValue_Copy(&out->value, &known->value);
        return;
    }
    if (call) Code_ResolveCall(code, token, out);
    else Code_ResolveIdentifier(token, out);
    if (out->kind != -1) cache->Add(name, call, *out);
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
    CNameCache cache;
    for (int32_t i = 0; i < count; ++i) {
        const SCodeToken& token = tokens->tokens[i];
        SResolvedToken* out = &resolved->tokens[i];
        out->position = token.position;
        switch (token.kind) {
        case TOKEN_IDENTIFIER:
            Code_ResolveName(code, &cache, token, i + 1 < count && tokens->tokens[i + 1].kind == TOKEN_OPEN, out);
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
