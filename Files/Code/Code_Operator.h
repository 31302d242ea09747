// The value operators of code compiled at run time: constant folding applies
// them to constants, the tree interpreter to evaluated operands and compound
// assignments. Operators are named by their token kinds (Code_Phase1.h).
// Only reals (kind word 0) and texts (kind word 1) are operands; a real is
// true at or above 0.5; the integer operators round halves to even ("div"
// and "mod" truncate); comparisons are exact.
#pragma once

#include <cstdint>

struct CCode;
struct ScriptValue;

// Applies a prefix operator (not, plus, minus, bitwise not) to the value in
// place. A refusal is reported at the position against the unit's text and
// leaves the value as it was.
bool Code_UnaryOperator(CCode* code, int32_t position, int32_t op, ScriptValue* value);
// left := left op right. A refusal is reported at the position and leaves
// both values as they were; the right value is never changed.
bool Code_BinaryOperator(CCode* code, int32_t position, int32_t op, ScriptValue* left, const ScriptValue* right);

// Nearest 32-bit integer, halves to even; NaN gives 0 and values out of
// range saturate.
int32_t Code_RoundToInt(double d);
// Truth of a real: at or above 0.5 (NaN is false).
inline bool Code_IsTrue(double d) { return d >= 0.5; }
