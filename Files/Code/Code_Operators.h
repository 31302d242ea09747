// Operators that compiled code applies to values whose kind is known only at
// run time. Each takes (result, left, right) and returns result; the result
// is written without being released first.
#pragma once

#include <cstdint>

#include "Files/Base/Value.h"

ScriptValue* ScriptValue_Add(ScriptValue* r, const ScriptValue* a, const ScriptValue* b);
ScriptValue* ScriptValue_AddReal(ScriptValue* r, const ScriptValue* a, double b);
ScriptValue* ScriptValue_AddInt(ScriptValue* r, const ScriptValue* a, int32_t b);
ScriptValue* ScriptValue_AddFloat(ScriptValue* r, const ScriptValue* a, float b);
ScriptValue* ScriptValue_RealPlus(ScriptValue* r, double a, const ScriptValue* b);
ScriptValue* ScriptValue_IntPlus(ScriptValue* r, int32_t a, const ScriptValue* b);
ScriptValue* ScriptValue_Sub(ScriptValue* r, const ScriptValue* a, const ScriptValue* b);
ScriptValue* ScriptValue_SubReal(ScriptValue* r, const ScriptValue* a, double b);
ScriptValue* ScriptValue_SubInt(ScriptValue* r, const ScriptValue* a, int32_t b);
ScriptValue* ScriptValue_RealMinus(ScriptValue* r, double a, const ScriptValue* b);
ScriptValue* ScriptValue_IntMinus(ScriptValue* r, int32_t a, const ScriptValue* b);
ScriptValue* ScriptValue_Mul(ScriptValue* r, const ScriptValue* a, const ScriptValue* b);
ScriptValue* ScriptValue_MulByReal(ScriptValue* r, const ScriptValue* a, double b);
ScriptValue* ScriptValue_MulByInt(ScriptValue* r, const ScriptValue* a, int32_t b);
ScriptValue* ScriptValue_RealTimes(ScriptValue* r, double a, const ScriptValue* b);
ScriptValue* ScriptValue_IntTimes(ScriptValue* r, int32_t a, const ScriptValue* b);
ScriptValue* ScriptValue_Div(ScriptValue* r, const ScriptValue* a, const ScriptValue* b);
ScriptValue* ScriptValue_DivByReal(ScriptValue* r, const ScriptValue* a, double b);

// Real comparisons of compiled code: equal within ValueEpsilon.
bool Real_Equal(double a, double b);
