#include "Files/Code/Code_Operators.h"

#include <cmath>

#include "Platform/MemoryManager.h"

namespace {

// The right operand of an arithmetic whose left side is a real. Numbers of
// any kind count by value; other kinds (a text, an array, undefined, a
// pointer) count as 0 rather than as the bits of their payload.
double Operators_RightAsReal(const ScriptValue* b)
{
    switch (b->Kind()) {
    case KIND_REAL: return b->real;
    case KIND_INT64: return static_cast<double>(b->i64);
    case KIND_INT32: return static_cast<double>(b->i32);
    default: return 0.0;
    }
}

ScriptValue* Operators_CopyLeft(ScriptValue* r, const ScriptValue* a)
{
    ScriptValue_Copy(r, a);
    return r;
}

ScriptValue* Operators_Real(ScriptValue* r, double d)
{
    ScriptValue_SetReal(r, d);
    return r;
}

// value + constant: a real sums, a text refuses a number, anything else stays.
ScriptValue* Operators_AddConstant(ScriptValue* r, const ScriptValue* a, double b)
{
    switch (a->Kind()) {
    case KIND_REAL: return Operators_Real(r, a->real + b);
    case KIND_STRING: Script_RaiseError("unable to add a number to string"); return Operators_CopyLeft(r, a);
    default: return Operators_CopyLeft(r, a);
    }
}

ScriptValue* Operators_MulConstant(ScriptValue* r, const ScriptValue* a, double b)
{
    if (a->Kind() == KIND_REAL) return Operators_Real(r, a->real * b);
    Script_RaiseError("invalid type for *=");
    return Operators_CopyLeft(r, a);
}

ScriptValue* Operators_SubConstant(ScriptValue* r, const ScriptValue* a, double b)
{
    if (a->Kind() == KIND_REAL) return Operators_Real(r, a->real - b);
    return Operators_CopyLeft(r, a);
}

ScriptValue* Operators_ConstantMinus(ScriptValue* r, double a, const ScriptValue* b)
{
    if (b->Kind() == KIND_REAL) return Operators_Real(r, a - b->real);
    return Operators_Real(r, a);
}

} // namespace

ScriptValue* ScriptValue_Add(ScriptValue* r, const ScriptValue* a, const ScriptValue* b)
{
    switch (a->Kind()) {
    case KIND_REAL:
        return Operators_Real(r, a->real + Operators_RightAsReal(b));
    case KIND_STRING:
        if (b->Kind() == KIND_STRING) {
            r->kind = KIND_STRING;
            r->str = String_Concat(a->str, b->str);
            return r;
        }
        if (b->Kind() == KIND_REAL) Script_RaiseError("unable to add a number to string");
        return Operators_CopyLeft(r, a);
    default:
        return Operators_CopyLeft(r, a);
    }
}

ScriptValue* ScriptValue_AddReal(ScriptValue* r, const ScriptValue* a, double b) { return Operators_AddConstant(r, a, b); }
ScriptValue* ScriptValue_AddInt(ScriptValue* r, const ScriptValue* a, int32_t b) { return Operators_AddConstant(r, a, b); }
ScriptValue* ScriptValue_AddFloat(ScriptValue* r, const ScriptValue* a, float b) { return Operators_AddConstant(r, a, b); }
ScriptValue* ScriptValue_RealPlus(ScriptValue* r, double a, const ScriptValue* b) { return Operators_Real(r, a + Operators_RightAsReal(b)); }
ScriptValue* ScriptValue_IntPlus(ScriptValue* r, int32_t a, const ScriptValue* b) { return Operators_Real(r, a + Operators_RightAsReal(b)); }

ScriptValue* ScriptValue_Sub(ScriptValue* r, const ScriptValue* a, const ScriptValue* b)
{
    if (a->Kind() == KIND_REAL && b->Kind() == KIND_REAL) return Operators_Real(r, a->real - b->real);
    return Operators_CopyLeft(r, a);
}

ScriptValue* ScriptValue_SubReal(ScriptValue* r, const ScriptValue* a, double b) { return Operators_SubConstant(r, a, b); }
ScriptValue* ScriptValue_SubInt(ScriptValue* r, const ScriptValue* a, int32_t b) { return Operators_SubConstant(r, a, b); }
ScriptValue* ScriptValue_RealMinus(ScriptValue* r, double a, const ScriptValue* b) { return Operators_ConstantMinus(r, a, b); }
ScriptValue* ScriptValue_IntMinus(ScriptValue* r, int32_t a, const ScriptValue* b) { return Operators_ConstantMinus(r, a, b); }

ScriptValue* ScriptValue_Mul(ScriptValue* r, const ScriptValue* a, const ScriptValue* b)
{
    return Operators_MulConstant(r, a, a->Kind() == KIND_REAL ? Operators_RightAsReal(b) : 0.0);
}

ScriptValue* ScriptValue_MulByReal(ScriptValue* r, const ScriptValue* a, double b) { return Operators_MulConstant(r, a, b); }
ScriptValue* ScriptValue_MulByInt(ScriptValue* r, const ScriptValue* a, int32_t b) { return Operators_MulConstant(r, a, b); }
ScriptValue* ScriptValue_RealTimes(ScriptValue* r, double a, const ScriptValue* b) { return Operators_Real(r, a * Operators_RightAsReal(b)); }
ScriptValue* ScriptValue_IntTimes(ScriptValue* r, int32_t a, const ScriptValue* b) { return Operators_Real(r, a * Operators_RightAsReal(b)); }

ScriptValue* ScriptValue_DivByReal(ScriptValue* r, const ScriptValue* a, double b)
{
    // No test for zero: the IEEE quotient (infinity or NaN) is the result.
    if (a->Kind() == KIND_REAL) return Operators_Real(r, a->real / b);
    Script_RaiseError("invalid type for /=");
    return Operators_CopyLeft(r, a);
}

ScriptValue* ScriptValue_Div(ScriptValue* r, const ScriptValue* a, const ScriptValue* b)
{
    return ScriptValue_DivByReal(r, a, a->Kind() == KIND_REAL ? Operators_RightAsReal(b) : 0.0);
}

bool Real_Equal(double a, double b) { return std::fabs(a - b) < ValueEpsilon; }
