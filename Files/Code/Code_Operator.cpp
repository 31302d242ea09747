// The value operators of code compiled at run time.
#include "Files/Code/Code_Operator.h"

#include <cmath>
#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Phase1.h"
#include "Platform/MemoryManager.h"

namespace {

// The kind word as a whole: flags in the upper bits make a value neither.
bool Operand_IsReal(const ScriptValue* v) { return v->kind == KIND_REAL; }
bool Operand_IsText(const ScriptValue* v) { return v->kind == KIND_STRING; }

int32_t TruncToInt(double d)
{
    return Real_ToInt32(d);
}

bool Refuse(CCode* code, int32_t position, const char* message)
{
    CodeError_AtPosition(code, position, message);
    return false;
}

void SetRealResult(ScriptValue* left, double d)
{
    ScriptValue_Free(left);
    ScriptValue_SetReal(left, d);
}

// The left text followed by the right text (an absent text is empty).
bool Code_JoinTexts(CCode* code, int32_t position, ScriptValue* left, const ScriptValue* right)
{
    const char* a = left->str != nullptr ? left->str : "";
    const char* b = right->str != nullptr ? right->str : "";
    const size_t la = std::strlen(a);
    const size_t lb = std::strlen(b);
    if (la + lb > static_cast<size_t>(INT32_MAX)) return Refuse(code, position, "Text result of + is too long.");
    char* joined = static_cast<char*>(MEM_ALLOC(la + lb + 1));
    std::memcpy(joined, a, la);
    std::memcpy(joined + la, b, lb + 1);
    ScriptValue_Free(left);
    ScriptValue_TakeString(left, joined);
    return true;
}

// The right text repeated round(left) times (empty for 0 or less).
bool Code_RepeatText(CCode* code, int32_t position, ScriptValue* left, const ScriptValue* right)
{
    const int64_t times = Code_RoundToInt(left->real);
    const char* text = right->str != nullptr ? right->str : "";
    const int64_t length = static_cast<int64_t>(std::strlen(text));
    const int64_t total = times > 0 ? times * length : 0;
    if (total > INT32_MAX) return Refuse(code, position, "Text result of * is too long.");
    char* repeated = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(total) + 1));
    for (int64_t i = 0; i < (times > 0 && length > 0 ? times : 0); ++i)
        std::memcpy(repeated + i * length, text, static_cast<size_t>(length));
    repeated[total] = '\0';
    ScriptValue_Free(left);
    ScriptValue_TakeString(left, repeated);
    return true;
}

bool Code_Compare(CCode* code, int32_t position, int32_t op, ScriptValue* left, const ScriptValue* right)
{
    if (left->kind != right->kind) return Refuse(code, position, "Cannot compare arguments.");
    double d;
    if (Operand_IsText(left)) {
        const int c = std::strcmp(left->str != nullptr ? left->str : "", right->str != nullptr ? right->str : "");
        d = c < 0 ? -1.0 : (c > 0 ? 1.0 : 0.0);
    } else {
        d = left->real - right->real;
    }
    bool result = false;
    switch (op) {
    case TOKEN_LESS: result = d < 0; break;
    case TOKEN_LESS_EQUAL: result = d <= 0; break;
    case TOKEN_ASSIGN:
    case TOKEN_EQUAL: result = d == 0; break;
    case TOKEN_NOT_EQUAL: result = !(d == 0); break;
    case TOKEN_GREATER_EQUAL: result = d >= 0; break;
    default: result = d > 0; break;
    }
    SetRealResult(left, result ? 1.0 : 0.0);
    return true;
}

// The operators that take two reals only, with their refusal texts.
const char* RealOnlyMessage(int32_t op)
{
    switch (op) {
    case TOKEN_AND: return "Wrong type of arguments for &&.";
    case TOKEN_OR: return "Wrong type of arguments for ||.";
    case TOKEN_XOR: return "Wrong type of arguments for ^^.";
    case TOKEN_MINUS: return "Wrong type of arguments to -.";
    case TOKEN_DIVIDE: return "Wrong type of arguments to /.";
    case TOKEN_DIV: return "Wrong type of arguments to div.";
    case TOKEN_MOD: return "Wrong type of arguments to mod.";
    case TOKEN_BIT_OR: return "Wrong type of arguments for |.";
    case TOKEN_BIT_AND: return "Wrong type of arguments for &.";
    case TOKEN_BIT_XOR: return "Wrong type of arguments for ^.";
    case TOKEN_SHIFT_LEFT: return "Wrong type of arguments for <<.";
    case TOKEN_SHIFT_RIGHT: return "Wrong type of arguments for >>.";
    default: return nullptr;
    }
}

bool Code_RealOperator(CCode* code, int32_t position, int32_t op, ScriptValue* left, double b)
{
    const double a = left->real;
    double r = 0.0;
    switch (op) {
    case TOKEN_AND: r = Code_IsTrue(a) && Code_IsTrue(b) ? 1.0 : 0.0; break;
    case TOKEN_OR: r = Code_IsTrue(a) || Code_IsTrue(b) ? 1.0 : 0.0; break;
    case TOKEN_XOR: r = Code_IsTrue(a) != Code_IsTrue(b) ? 1.0 : 0.0; break;
    case TOKEN_MINUS: r = a - b; break;
    case TOKEN_DIVIDE:
        if (b == 0.0) return Refuse(code, position, "Division by 0.");
        r = a / b;
        break;
    case TOKEN_DIV: {
        const int64_t divisor = TruncToInt(b);
        if (divisor == 0) return Refuse(code, position, "Division by 0.");
        r = static_cast<double>(static_cast<int64_t>(TruncToInt(a)) / divisor);
        break;
    }
    case TOKEN_MOD:
        if (b == 0.0) return Refuse(code, position, "Modulo by 0.");
        r = std::fmod(a, b);
        break;
    case TOKEN_BIT_OR: r = Code_RoundToInt(a) | Code_RoundToInt(b); break;
    case TOKEN_BIT_AND: r = Code_RoundToInt(a) & Code_RoundToInt(b); break;
    case TOKEN_BIT_XOR: r = Code_RoundToInt(a) ^ Code_RoundToInt(b); break;
    case TOKEN_SHIFT_LEFT: {
        const uint32_t count = static_cast<uint32_t>(Code_RoundToInt(b)) & 31u;
        r = static_cast<int32_t>(static_cast<uint32_t>(Code_RoundToInt(a)) << count);
        break;
    }
    case TOKEN_SHIFT_RIGHT: {
        const uint32_t count = static_cast<uint32_t>(Code_RoundToInt(b)) & 31u;
        r = Code_RoundToInt(a) >> count;
        break;
    }
    default: return Refuse(code, position, "Internal error: unknown binary operator.");
    }
    left->real = r;
    return true;
}

} // namespace

int32_t Code_RoundToInt(double d)
{
    if (std::isnan(d)) return 0;
    const double r = std::nearbyint(d);
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(r);
}

bool Code_UnaryOperator(CCode* code, int32_t position, int32_t op, ScriptValue* value)
{
    if (!Operand_IsReal(value)) return Refuse(code, position, "Wrong type of arguments to unary operator.");
    switch (op) {
    case TOKEN_NOT: value->real = Code_IsTrue(value->real) ? 0.0 : 1.0; return true;
    case TOKEN_PLUS: return true;
    case TOKEN_MINUS: value->real = -0.0 - value->real; return true;
    case TOKEN_BIT_NOT: value->real = ~Code_RoundToInt(value->real); return true;
    default: return Refuse(code, position, "Internal error: unknown unary operator.");
    }
}

bool Code_BinaryOperator(CCode* code, int32_t position, int32_t op, ScriptValue* left, const ScriptValue* right)
{
    switch (op) {
    case TOKEN_ASSIGN:
    case TOKEN_LESS:
    case TOKEN_LESS_EQUAL:
    case TOKEN_EQUAL:
    case TOKEN_NOT_EQUAL:
    case TOKEN_GREATER_EQUAL:
    case TOKEN_GREATER:
        return Code_Compare(code, position, op, left, right);
    case TOKEN_PLUS:
        if (Operand_IsReal(left) && Operand_IsReal(right)) {
            left->real += right->real;
            return true;
        }
        if (Operand_IsText(left) && Operand_IsText(right)) return Code_JoinTexts(code, position, left, right);
        return Refuse(code, position, "Wrong type of arguments to +.");
    case TOKEN_TIMES:
        if (Operand_IsReal(left) && Operand_IsReal(right)) {
            left->real *= right->real;
            return true;
        }
        if (Operand_IsReal(left) && Operand_IsText(right)) return Code_RepeatText(code, position, left, right);
        return Refuse(code, position, "Wrong type of arguments to *.");
    default: {
        const char* message = RealOnlyMessage(op);
        if (message == nullptr) return Refuse(code, position, "Internal error: unknown binary operator.");
        if (!Operand_IsReal(left) || !Operand_IsReal(right)) return Refuse(code, position, message);
        return Code_RealOperator(code, position, op, left, right->real);
    }
    }
}
