// The math, value-type and string built-ins, the direct entries that compiled
// code calls instead of going through the registry, and the text routines the
// string built-ins share.
#pragma once

#include <cstdint>

struct ScriptValue;

// Registers the math and value-type built-ins and, between `real` and
// `point_distance`, the string built-ins (header pass of the start sequence).
void RegisterMathFunctions();

// Called with (1, the new value) after `math_set_epsilon` changed the
// comparison epsilon; null while nobody listens.
using EpsilonChangeCallback = void (*)(int what, double value);
extern EpsilonChangeCallback g_EpsilonChangeCallback;

// ---- Direct entries of compiled code ---------------------------------------
// `random`, `random_range` and `irandom` for an integer argument.
double Random_Real(double x);
double Random_Range(double a, double b);
int32_t Random_IntInclusive(int32_t n);
// |x| in double precision (the `abs` built-in works in single precision).
double Math_Abs(double x);
// 1 for x > 0, 0 for x = 0, -1 otherwise (NaN included).
double Math_Sign(double x);
// The cosine in double precision, 0 when its magnitude is below 0.00001.
double Math_CosSnapped(double x);
// Direction in degrees (0..360, counter-clockwise, y pointing down) from the
// first point to the second, in single precision.
float Math_PointDirection(float x1, float y1, float x2, float y2);
// len * cos(dir) and -(len * sin(dir)), dir in degrees, single precision; a
// result within 0.0001 of its integer part (toward zero) becomes that integer.
float Math_LengthdirX(float len, float dir);
float Math_LengthdirY(float len, float dir);
// The result becomes a copy (kind kept) of the argument with the smallest
// (largest) number, the first of equal ones; real 0 without arguments. The
// result's earlier contents are overwritten, not released. Arguments must be
// numbers ("%s argument %d incorrect type expecting a Number" otherwise).
ScriptValue* Math_Min(ScriptValue* result, int argc, ScriptValue** args);
ScriptValue* Math_Max(ScriptValue* result, int argc, ScriptValue** args);
// The result becomes a copy of a randomly chosen argument (real 0 without
// arguments); its earlier contents are overwritten, not released.
ScriptValue* Math_Choose(ScriptValue* result, int argc, ScriptValue** args);

// ---- Text routines of the string built-ins ---------------------------------
// Texts are UTF-8 (characters of 1 to 3 bytes); a null text is the empty text.
// 0-based character index of the first occurrence of needle in text; -1 when
// either is null or empty, or when there is none.
int String_Find(const char* needle, const char* text);
// A new managed text with `count` characters of `text` from character `first`
// (0-based), cut at the end of the text.
char* String_SubText(const char* text, int first, int count);
// Removes min(count, length - i) characters at i = position - 1 from the text
// of a string value, in place; nothing when i is outside the text or count is
// 0 or less.
void String_DeleteInPlace(ScriptValue* value, int position, int count);
// A new managed text: `text` with the first (or, with `all`, every) occurrence
// of `oldText` replaced by `newText` (a null newText removes them); matches
// are found left to right and do not overlap. Null for a null text.
char* String_Replace(const char* text, const char* oldText, const char* newText, bool all);
