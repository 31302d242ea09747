// The math and value-type built-ins: kind tests, array access, random
// numbers, rounding, elementary functions in radians and degrees, min, max,
// mean, median, choose, clamp, lerp, distances, directions, dot products and
// the comparison epsilon; the direct entries of compiled code; and the
// registration of the whole family (string built-ins included).
//
// Much of the family computes in single precision: the arguments are rounded
// to floats, the function is evaluated on floats and the float result is
// stored as a real. Trigonometric results are snapped to 0 below 0.00001.
#include "Files/Function/Function_Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Files/Base/Common.h"
#include "Files/Base/RefArray.h"
#include "Files/Base/Timing.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Platform/MemoryManager.h"

EpsilonChangeCallback g_EpsilonChangeCallback = nullptr;

// The string block of the registration (Function_String.cpp).
void FunctionString_AddAll();

namespace {

// Pi as the nearest float, used for every degree conversion.
constexpr double MATH_PI_SINGLE = 3.1415927410125732;
constexpr float MATH_PI_FLOAT = 3.1415927410125732f;
// Trigonometric results smaller than this (the float 1e-5) become 0.
constexpr float MATH_SNAP = 1e-5f;
// lengthdir results this close to their integer part become that integer.
constexpr float MATH_LENGTHDIR_SNAP = 1e-4f;

// Argument i as a real read straight from its payload (callers pass reals);
// 0 for an argument that was not passed.
inline double MathArg(int argc, const ScriptValue* args, int i)
{
    return i < argc ? args[i].real : 0.0;
}
inline float MathArgF(int argc, const ScriptValue* args, int i)
{
    return static_cast<float>(MathArg(argc, args, i));
}

inline bool MathArg_IsReal(int argc, const ScriptValue* args, int i)
{
    return i < argc && args[i].Kind() == KIND_REAL;
}

inline float Math_Snap(float r)
{
    return std::fabs(r) < MATH_SNAP ? 0.0f : r;
}

// Degrees to radians for the single-precision functions: x * pi / 180 rounded
// to a float.
inline float Math_DegToRadF(float degrees)
{
    return static_cast<float>(static_cast<double>(degrees) * MATH_PI_SINGLE / 180.0);
}

inline float Math_RadToDegF(float radians)
{
    return radians * 180.0f / MATH_PI_FLOAT;
}

// The integer part (toward zero) when the fractional part is below 0.0001 in
// magnitude; +0 rather than -0 for results that snap to zero.
inline float Math_SnapToInteger(float v)
{
    const float whole = std::trunc(v);
    if (std::fabs(v - whole) < MATH_LENGTHDIR_SNAP) return whole + 0.0f;
    return v;
}

// A 63-bit random number from two generator values: the first gives the low
// 32 bits, the second the high 31.
inline uint64_t Math_Random63()
{
    const uint64_t lo = Random_Next32();
    const uint64_t hi = Random_Next32() & 0x7FFFFFFFu;
    return (hi << 32) | lo;
}

// r mod |n|, negated for a negative n. n = 0 only arises from NaN or infinite
// arguments; it gives 0 instead of dividing by zero.
inline int64_t Math_RandomBelowSigned(int64_t n)
{
    const uint64_t r = Math_Random63();
    if (n == 0) return 0;
    const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    const int64_t m = static_cast<int64_t>(r % magnitude);   // below 2^63
    return n < 0 ? -m : m;
}

double Math_RandomInclusive(double x)
{
    const int64_t n = Real_ToInt64(x >= 0.0 ? x + 1.0 : x - 1.0);
    return static_cast<double>(Math_RandomBelowSigned(n));
}

// The element that an array built-in reads, copied into the result. Reading
// must not leave the borrowed argument copy (which dies with the call) as
// the owner of a record that had none.
void MathArray_Read(ScriptValue* result, ScriptValue* arrayArg, int64_t flat)
{
    SRefArray* a = arrayArg->Kind() == KIND_ARRAY ? arrayArg->arr : nullptr;
    const bool hadOwner = a != nullptr && a->owner != nullptr;
    ScriptValue_ReadElement(result, arrayArg, flat);
    if (a != nullptr && !hadOwner && a->owner == arrayArg) a->owner = nullptr;
}

inline bool MathArray_HasRecord(const ScriptValue* v)
{
    return v->Kind() == KIND_ARRAY && v->arr != nullptr;
}

inline int64_t MathArray_Flat2D(const ScriptValue* args, int rowArg)
{
    const int64_t row = Arg_GetInt32(args, rowArg);
    const int64_t column = Arg_GetInt32(args, rowArg + 1);
    return ArrayIndex(row, column);
}

// The ordering of median: NaN sorts after every number, which keeps the
// ordering strict and weak (a plain < with NaN would not be).
inline bool Math_MedianLess(double a, double b)
{
    if (std::isnan(a)) return false;
    return std::isnan(b) || a < b;
}

} // namespace

// ---- Direct entries of compiled code ---------------------------------------

double Random_Real(double x)
{
    return Random_Fraction(x);
}

double Random_Range(double a, double b)
{
    const double u = Random_Fraction(1.0);
    return u * std::fabs(b - a) + std::min(a, b);
}

int32_t Random_IntInclusive(int32_t n)
{
    const int64_t range = n >= 0 ? static_cast<int64_t>(n) + 1 : static_cast<int64_t>(n) - 1;
    return static_cast<int32_t>(Math_RandomBelowSigned(range));
}

double Math_Abs(double x)
{
    return std::fabs(x);
}

double Math_Sign(double x)
{
    if (x > 0.0) return 1.0;
    if (x == 0.0) return 0.0;
    return -1.0;
}

double Math_CosSnapped(double x)
{
    const double c = std::cos(x);
    return std::fabs(c) < static_cast<double>(MATH_SNAP) ? 0.0 : c;
}

float Math_PointDirection(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    if (dx == 0.0f) {
        if (dy > 0.0f) return 270.0f;
        if (dy < 0.0f) return 90.0f;
        return 0.0f;
    }
    const float d = Math_RadToDegF(std::atan2(dy, dx));
    return (d <= 0.0f ? -d : 360.0f - d) + 0.0f;   // + 0 turns -0 into 0
}

float Math_LengthdirX(float len, float dir)
{
    return Math_SnapToInteger(len * std::cos(Math_DegToRadF(dir)));
}

float Math_LengthdirY(float len, float dir)
{
    return Math_SnapToInteger(-(len * std::sin(Math_DegToRadF(dir))));
}

namespace {

// The number of a min/max operand: reals, 64-bit and 32-bit integers; any
// other kind is a fatal error and counts as 0.
double MathMinMax_Number(const ScriptValue* v, const char* name, int i)
{
    switch (v->Kind()) {
    case KIND_REAL: return v->real;
    case KIND_INT64: return static_cast<double>(v->i64);
    case KIND_INT32: return static_cast<double>(v->i32);
    default:
        Script_RaiseError("%s argument %d incorrect type expecting a Number", name, i + 1);
        return 0.0;
    }
}

ScriptValue* MathMinMax_Pick(ScriptValue* result, int argc, ScriptValue** args, bool wantMax)
{
    if (argc <= 0) {
        ScriptValue_SetReal(result, 0.0);
        return result;
    }
    const char* name = wantMax ? "max" : "min";
    int best = 0;
    double bestValue = MathMinMax_Number(args[0], name, 0);
    for (int i = 1; i < argc; ++i) {
        const double v = MathMinMax_Number(args[i], name, i);
        if (wantMax ? v > bestValue : v < bestValue) {
            best = i;
            bestValue = v;
        }
    }
    ScriptValue_Copy(result, args[best]);
    return result;
}

} // namespace

ScriptValue* Math_Min(ScriptValue* result, int argc, ScriptValue** args)
{
    return MathMinMax_Pick(result, argc, args, false);
}

ScriptValue* Math_Max(ScriptValue* result, int argc, ScriptValue** args)
{
    return MathMinMax_Pick(result, argc, args, true);
}

ScriptValue* Math_Choose(ScriptValue* result, int argc, ScriptValue** args)
{
    if (argc <= 0) {
        ScriptValue_SetReal(result, 0.0);
        return result;
    }
    ScriptValue_Copy(result, args[Random_Below(argc)]);
    return result;
}

// ---- The built-ins -----------------------------------------------------------
// Each has the built-in shape; the caller has made the result undefined.

namespace MathBuiltin {

#define MATH_BUILTIN(fname) \
    void fname([[maybe_unused]] ScriptValue* result, CObjectInstance* /*self*/, CObjectInstance* /*other*/, \
               [[maybe_unused]] int argc, [[maybe_unused]] ScriptValue* args)

inline void KindTest(ScriptValue* result, int argc, const ScriptValue* args, uint32_t kind)
{
    ScriptValue_SetReal(result, argc >= 1 && args[0].Kind() == kind ? 1.0 : 0.0);
}

MATH_BUILTIN(is_real) { KindTest(result, argc, args, KIND_REAL); }
MATH_BUILTIN(is_string) { KindTest(result, argc, args, KIND_STRING); }
MATH_BUILTIN(is_array) { KindTest(result, argc, args, KIND_ARRAY); }
MATH_BUILTIN(is_undefined) { KindTest(result, argc, args, KIND_UNDEFINED); }
MATH_BUILTIN(is_int32) { KindTest(result, argc, args, KIND_INT32); }
MATH_BUILTIN(is_int64) { KindTest(result, argc, args, KIND_INT64); }
MATH_BUILTIN(is_ptr) { KindTest(result, argc, args, KIND_PTR); }
MATH_BUILTIN(is_vec3) { KindTest(result, argc, args, KIND_VEC); }
MATH_BUILTIN(is_vec4) { KindTest(result, argc, args, KIND_VEC); }
MATH_BUILTIN(is_matrix) { KindTest(result, argc, args, KIND_MATRIX); }

// ---- Arrays ----

MATH_BUILTIN(array_length_1d)
{
    double n = 0.0;
    if (argc >= 1 && MathArray_HasRecord(&args[0])) {
        const SRefArray* a = args[0].arr;
        if (a->rows != nullptr && a->rowCount > 0) n = a->rows[0].length;
    }
    ScriptValue_SetReal(result, n);
}

MATH_BUILTIN(array_length_2d)
{
    double n = 0.0;
    if (argc == 2 && MathArray_HasRecord(&args[0]) && args[1].Kind() == KIND_REAL) {
        const SRefArray* a = args[0].arr;
        const int64_t row = Real_ToInt64(args[1].real);
        if (row >= 0 && row < a->rowCount && a->rows != nullptr) n = a->rows[row].length;
    }
    ScriptValue_SetReal(result, n);
}

MATH_BUILTIN(array_height_2d)
{
    double n = 0.0;
    if (argc == 1 && args[0].Kind() == KIND_ARRAY && args[0].arr != nullptr) n = args[0].arr->rowCount;
    ScriptValue_SetReal(result, n);
}

MATH_BUILTIN(array_get)
{
    if (argc != 2 || !MathArray_HasRecord(&args[0])) return;
    MathArray_Read(result, &args[0], Arg_GetInt32(args, 1));
}

MATH_BUILTIN(array_set)
{
    if (argc != 3 || !MathArray_HasRecord(&args[0])) return;
    RefArray_SetElement(&args[0], &args[2], Arg_GetInt32(args, 1));
}

MATH_BUILTIN(array_set_pre)
{
    if (argc != 3 || !MathArray_HasRecord(&args[0])) return;
    RefArray_SetElement(&args[0], &args[2], Arg_GetInt32(args, 1));
    ScriptValue_Copy(result, &args[2]);
}

// The old element becomes the result (an argument that is not an array is
// reported by the read), then the value is stored. The store needs an array
// with a record: the argument is a borrowed copy, and anything else would be
// replaced (and its text freed) under the caller's feet.
MATH_BUILTIN(array_set_post)
{
    if (argc < 3) return;
    const int64_t flat = Arg_GetInt32(args, 1);
    MathArray_Read(result, &args[0], flat);
    if (MathArray_HasRecord(&args[0])) RefArray_SetElement(&args[0], &args[2], flat);
}

MATH_BUILTIN(array_get_2D)
{
    if (argc != 3 || !MathArray_HasRecord(&args[0])) return;
    MathArray_Read(result, &args[0], MathArray_Flat2D(args, 1));
}

MATH_BUILTIN(array_set_2D)
{
    if (argc != 4 || !MathArray_HasRecord(&args[0])) return;
    RefArray_SetElement(&args[0], &args[3], MathArray_Flat2D(args, 1));
}

MATH_BUILTIN(array_set_2D_pre)
{
    if (argc != 4 || !MathArray_HasRecord(&args[0])) return;
    RefArray_SetElement(&args[0], &args[3], MathArray_Flat2D(args, 1));
    ScriptValue_Copy(result, &args[3]);
}

MATH_BUILTIN(array_set_2D_post)
{
    if (argc != 4) return;
    const int64_t flat = MathArray_Flat2D(args, 1);
    MathArray_Read(result, &args[0], flat);
    if (MathArray_HasRecord(&args[0])) RefArray_SetElement(&args[0], &args[3], flat);
}

// ---- Random numbers ----

MATH_BUILTIN(random) { ScriptValue_SetReal(result, Random_Real(MathArg(argc, args, 0))); }

MATH_BUILTIN(random_range)
{
    ScriptValue_SetReal(result, Random_Range(MathArg(argc, args, 0), MathArg(argc, args, 1)));
}

MATH_BUILTIN(irandom) { ScriptValue_SetReal(result, Math_RandomInclusive(MathArg(argc, args, 0))); }

// lo truncated + (r mod n), n = (hi - lo + 1) truncated from the untruncated
// values; the sum wraps instead of overflowing.
MATH_BUILTIN(irandom_range)
{
    const double a = MathArg(argc, args, 0);
    const double b = MathArg(argc, args, 1);
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    const int64_t n = Real_ToInt64(hi - lo + 1.0);
    const uint64_t base = static_cast<uint64_t>(Real_ToInt64(lo));
    const uint64_t offset = static_cast<uint64_t>(Math_RandomBelowSigned(n));
    ScriptValue_SetReal(result, static_cast<double>(static_cast<int64_t>(base + offset)));
}

MATH_BUILTIN(random_set_seed)
{
    const uint64_t bits = static_cast<uint64_t>(Real_ToInt64(MathArg(argc, args, 0)));
    Random_SetSeed(static_cast<int32_t>(static_cast<uint32_t>(bits)));
    ScriptValue_SetReal(result, 0.0);
}

MATH_BUILTIN(random_get_seed)
{
    ScriptValue_SetReal(result, static_cast<double>(static_cast<uint32_t>(Random_GetSeed())));
}

MATH_BUILTIN(randomize)
{
    const uint64_t t = static_cast<uint64_t>(Timing_GetMicroseconds() + Timing_GetStartOffset());
    const uint32_t lo = static_cast<uint32_t>(t);
    const uint32_t hi = static_cast<uint32_t>(t >> 32);
    const uint32_t seed = (hi + lo) ^ static_cast<uint32_t>((t >> 16) & 0xFFFFu) ^ (lo << 16);
    Random_SetSeed(static_cast<int32_t>(seed));
    ScriptValue_SetReal(result, static_cast<double>(static_cast<int32_t>(seed)));
}

// ---- Rounding and elementary functions ----

MATH_BUILTIN(abs) { ScriptValue_SetReal(result, std::fabs(MathArgF(argc, args, 0))); }
MATH_BUILTIN(round) { ScriptValue_SetReal(result, Real_RoundToInt32(MathArg(argc, args, 0))); }
MATH_BUILTIN(floor) { ScriptValue_SetReal(result, std::floor(MathArg(argc, args, 0))); }
MATH_BUILTIN(ceil) { ScriptValue_SetReal(result, std::ceil(MathArg(argc, args, 0))); }
MATH_BUILTIN(sign) { ScriptValue_SetReal(result, Math_Sign(MathArg(argc, args, 0))); }

MATH_BUILTIN(frac)
{
    const double x = MathArg(argc, args, 0);
    ScriptValue_SetReal(result, x - std::trunc(x));
}

MATH_BUILTIN(sqrt)
{
    const double x = MathArg(argc, args, 0);
    if (x < 0.0) {
        CodeError_ReportRuntime("Cannot apply sqrt to negative number.", false);
        ScriptValue_SetReal(result, 0.0);
        return;
    }
    ScriptValue_SetReal(result, std::sqrt(x));
}

MATH_BUILTIN(sqr)
{
    const double x = MathArg(argc, args, 0);
    ScriptValue_SetReal(result, x * x);
}

MATH_BUILTIN(exp) { ScriptValue_SetReal(result, std::exp(MathArg(argc, args, 0))); }
MATH_BUILTIN(ln) { ScriptValue_SetReal(result, std::log(MathArg(argc, args, 0))); }
MATH_BUILTIN(log2) { ScriptValue_SetReal(result, std::log(MathArg(argc, args, 0)) / std::log(2.0)); }
MATH_BUILTIN(log10) { ScriptValue_SetReal(result, std::log10(MathArg(argc, args, 0))); }

MATH_BUILTIN(sin) { ScriptValue_SetReal(result, Math_Snap(std::sin(MathArgF(argc, args, 0)))); }
MATH_BUILTIN(cos) { ScriptValue_SetReal(result, Math_Snap(std::cos(MathArgF(argc, args, 0)))); }
MATH_BUILTIN(tan) { ScriptValue_SetReal(result, Math_Snap(std::tan(MathArgF(argc, args, 0)))); }

// arcsin and arccos (in radians or degrees) of a float within -1..1; any other
// argument (NaN included) reports and gives 0.
inline void ArcFunction(ScriptValue* result, int argc, const ScriptValue* args, bool cosine, bool degrees)
{
    const float x = MathArgF(argc, args, 0);
    if (!(x >= -1.0f && x <= 1.0f)) {
        CodeError_ReportRuntime(cosine ? "Error in function arccos()." : "Error in function arcsin().", false);
        ScriptValue_SetReal(result, 0.0);
        return;
    }
    float r = cosine ? std::acos(x) : std::asin(x);
    if (degrees) r = Math_RadToDegF(r);
    ScriptValue_SetReal(result, Math_Snap(r));
}

MATH_BUILTIN(arcsin) { ArcFunction(result, argc, args, false, false); }
MATH_BUILTIN(arccos) { ArcFunction(result, argc, args, true, false); }
MATH_BUILTIN(arctan) { ScriptValue_SetReal(result, Math_Snap(std::atan(MathArgF(argc, args, 0)))); }

MATH_BUILTIN(arctan2)
{
    ScriptValue_SetReal(result, Math_Snap(std::atan2(MathArgF(argc, args, 0), MathArgF(argc, args, 1))));
}

MATH_BUILTIN(dsin) { ScriptValue_SetReal(result, Math_Snap(std::sin(Math_DegToRadF(MathArgF(argc, args, 0))))); }
MATH_BUILTIN(dcos) { ScriptValue_SetReal(result, Math_Snap(std::cos(Math_DegToRadF(MathArgF(argc, args, 0))))); }
MATH_BUILTIN(dtan) { ScriptValue_SetReal(result, Math_Snap(std::tan(Math_DegToRadF(MathArgF(argc, args, 0))))); }
MATH_BUILTIN(darcsin) { ArcFunction(result, argc, args, false, true); }
MATH_BUILTIN(darccos) { ArcFunction(result, argc, args, true, true); }

MATH_BUILTIN(darctan)
{
    ScriptValue_SetReal(result, Math_Snap(Math_RadToDegF(std::atan(MathArgF(argc, args, 0)))));
}

MATH_BUILTIN(darctan2)
{
    const float r = std::atan2(MathArgF(argc, args, 0), MathArgF(argc, args, 1));
    ScriptValue_SetReal(result, Math_Snap(Math_RadToDegF(r)));
}

MATH_BUILTIN(degtorad) { ScriptValue_SetReal(result, MathArg(argc, args, 0) * MATH_PI_SINGLE / 180.0); }
MATH_BUILTIN(radtodeg) { ScriptValue_SetReal(result, MathArg(argc, args, 0) * 180.0 / MATH_PI_SINGLE); }

MATH_BUILTIN(power) { ScriptValue_SetReal(result, std::pow(MathArg(argc, args, 0), MathArg(argc, args, 1))); }

MATH_BUILTIN(logn)
{
    ScriptValue_SetReal(result, std::log(MathArg(argc, args, 1)) / std::log(MathArg(argc, args, 0)));
}

// ---- min, max, mean, median, choose, clamp, lerp ----

// A copy of the first real, replaced only by a strictly smaller (larger) one;
// any argument that is not a real reports and leaves 0.
inline void MinMaxBuiltin(ScriptValue* result, int argc, const ScriptValue* args, bool wantMax)
{
    ScriptValue_SetReal(result, 0.0);
    if (argc <= 0) return;
    for (int i = 0; i < argc; ++i) {
        if (args[i].Kind() != KIND_REAL) {
            CodeError_ReportRuntime(wantMax ? "Error max(): illegal argument; strings not permitted"
                                            : "Error min(): illegal argument; strings not permitted",
                                    false);
            return;
        }
    }
    double best = args[0].real;
    for (int i = 1; i < argc; ++i) {
        const double v = args[i].real;
        if (wantMax ? v > best : v < best) best = v;
    }
    ScriptValue_SetReal(result, best);
}

MATH_BUILTIN(min) { MinMaxBuiltin(result, argc, args, false); }
MATH_BUILTIN(max) { MinMaxBuiltin(result, argc, args, true); }

MATH_BUILTIN(mean)
{
    double sum = 0.0;
    for (int i = 0; i < argc; ++i) sum += args[i].real;
    ScriptValue_SetReal(result, argc > 0 ? sum / argc : 0.0);
}

// The element at count / 2 of the sorted arguments (the upper middle one for
// an even count).
MATH_BUILTIN(median)
{
    if (argc <= 0) {
        ScriptValue_SetReal(result, 0.0);
        return;
    }
    constexpr int kLocal = 32;
    double local[kLocal];
    double* values = argc <= kLocal ? local : static_cast<double*>(MEM_ALLOC(sizeof(double) * argc));
    for (int i = 0; i < argc; ++i) values[i] = args[i].real;
    double* middle = values + argc / 2;
    std::nth_element(values, middle, values + argc, Math_MedianLess);
    ScriptValue_SetReal(result, *middle);
    if (values != local) MemoryManager_Free(values);
}

MATH_BUILTIN(choose)
{
    if (argc <= 0) {
        ScriptValue_SetReal(result, 0.0);
        return;
    }
    ScriptValue_Copy(result, &args[Random_Below(argc)]);
}

MATH_BUILTIN(clamp)
{
    if (argc <= 0) {
        ScriptValue_SetReal(result, 0.0);
        return;
    }
    double x = MathArg(argc, args, 0);
    const double lo = MathArg(argc, args, 1);
    const double hi = MathArg(argc, args, 2);
    if (x < lo) x = lo;
    if (x > hi) x = hi;
    ScriptValue_SetReal(result, x);
}

MATH_BUILTIN(lerp)
{
    if (argc != 3) {
        ScriptValue_SetReal(result, 0.0);
        return;
    }
    const double a = args[0].real;
    const double b = args[1].real;
    const double t = args[2].real;
    ScriptValue_SetReal(result, (b - a) * t + a);
}

MATH_BUILTIN(real)
{
    ScriptValue undefinedArg;
    ScriptValue_SetUndefined(&undefinedArg);
    const double d = ScriptValue_ToReal(argc >= 1 ? &args[0] : &undefinedArg);
    ScriptValue_SetReal(result, d);
}

// ---- Distances, directions, dot products ----

MATH_BUILTIN(point_distance)
{
    const float dx = MathArgF(argc, args, 2) - MathArgF(argc, args, 0);
    const float dy = MathArgF(argc, args, 3) - MathArgF(argc, args, 1);
    ScriptValue_SetReal(result, std::sqrt(dx * dx + dy * dy));
}

MATH_BUILTIN(point_direction)
{
    ScriptValue_SetReal(result, Math_PointDirection(MathArgF(argc, args, 0), MathArgF(argc, args, 1),
                                                    MathArgF(argc, args, 2), MathArgF(argc, args, 3)));
}

MATH_BUILTIN(lengthdir_x)
{
    ScriptValue_SetReal(result, Math_LengthdirX(MathArgF(argc, args, 0), MathArgF(argc, args, 1)));
}

MATH_BUILTIN(lengthdir_y)
{
    ScriptValue_SetReal(result, Math_LengthdirY(MathArgF(argc, args, 0), MathArgF(argc, args, 1)));
}

MATH_BUILTIN(point_distance_3d)
{
    const float dx = MathArgF(argc, args, 3) - MathArgF(argc, args, 0);
    const float dy = MathArgF(argc, args, 4) - MathArgF(argc, args, 1);
    const float dz = MathArgF(argc, args, 5) - MathArgF(argc, args, 2);
    ScriptValue_SetReal(result, std::sqrt(dx * dx + dy * dy + dz * dz));
}

MATH_BUILTIN(dot_product)
{
    ScriptValue_SetReal(result, MathArg(argc, args, 0) * MathArg(argc, args, 2) +
                                    MathArg(argc, args, 1) * MathArg(argc, args, 3));
}

// The dot product of the float coordinates over the product of both lengths,
// each a float square root; a zero vector gives NaN.
inline double Math_NormalisedDot(const float* u, const float* v, int dims)
{
    double dot = 0.0;
    float lu = 0.0f;
    float lv = 0.0f;
    for (int i = 0; i < dims; ++i) {
        dot += static_cast<double>(u[i]) * v[i];
        lu += u[i] * u[i];
        lv += v[i] * v[i];
    }
    return dot / (static_cast<double>(std::sqrt(lu)) * std::sqrt(lv));
}

MATH_BUILTIN(dot_product_normalised)
{
    const float u[2] = {MathArgF(argc, args, 0), MathArgF(argc, args, 1)};
    const float v[2] = {MathArgF(argc, args, 2), MathArgF(argc, args, 3)};
    ScriptValue_SetReal(result, Math_NormalisedDot(u, v, 2));
}

MATH_BUILTIN(dot_product_3d)
{
    ScriptValue_SetReal(result, MathArg(argc, args, 0) * MathArg(argc, args, 3) +
                                    MathArg(argc, args, 1) * MathArg(argc, args, 4) +
                                    MathArg(argc, args, 2) * MathArg(argc, args, 5));
}

MATH_BUILTIN(dot_product_3d_normalised)
{
    const float u[3] = {MathArgF(argc, args, 0), MathArgF(argc, args, 1), MathArgF(argc, args, 2)};
    const float v[3] = {MathArgF(argc, args, 3), MathArgF(argc, args, 4), MathArgF(argc, args, 5)};
    ScriptValue_SetReal(result, Math_NormalisedDot(u, v, 3));
}

// ---- Epsilon and angles ----

MATH_BUILTIN(math_set_epsilon)
{
    if (argc != 1 || args[0].Kind() != KIND_REAL) return;
    const double e = args[0].real;
    if (!(e >= 0.0 && e < 1.0)) {
        CodeError_ReportRuntime("math_set_epsilon :: value should be greater than or equal to 0 and less than 1",
                                true);
        return;
    }
    ValueEpsilon = e;
    if (g_EpsilonChangeCallback != nullptr) g_EpsilonChangeCallback(1, e);
    ScriptValue_SetReal(result, 0.0);
}

MATH_BUILTIN(math_get_epsilon)
{
    ScriptValue_SetReal(result, ValueEpsilon);
}

MATH_BUILTIN(angle_difference)
{
    if (argc != 2 || !MathArg_IsReal(argc, args, 0) || !MathArg_IsReal(argc, args, 1)) {
        CodeError_ReportRuntime("angle_difference: illegal argument or argument count", true);
        ScriptValue_SetReal(result, 0.0);
        return;
    }
    const float d = static_cast<float>(args[0].real) - static_cast<float>(args[1].real);
    const float r = std::fmod(std::fmod(d, 360.0f) + 540.0f, 360.0f) - 180.0f;
    ScriptValue_SetReal(result, r);
}

#undef MATH_BUILTIN

} // namespace MathBuiltin

// ---- Registration ----------------------------------------------------------

void RegisterMathFunctions()
{
    Function_Add("is_real", MathBuiltin::is_real, 1);
    Function_Add("is_string", MathBuiltin::is_string, 1);
    Function_Add("is_array", MathBuiltin::is_array, 1);
    Function_Add("is_undefined", MathBuiltin::is_undefined, 1);
    Function_Add("is_int32", MathBuiltin::is_int32, 1);
    Function_Add("is_int64", MathBuiltin::is_int64, 1);
    Function_Add("is_ptr", MathBuiltin::is_ptr, 1);
    Function_Add("is_vec3", MathBuiltin::is_vec3, 1);
    Function_Add("is_vec4", MathBuiltin::is_vec4, 1);
    Function_Add("is_matrix", MathBuiltin::is_matrix, 1);
    Function_Add("array_length_1d", MathBuiltin::array_length_1d, 1);
    Function_Add("array_length_2d", MathBuiltin::array_length_2d, 2);
    Function_Add("array_height_2d", MathBuiltin::array_height_2d, 1);
    Function_Add("array_get", MathBuiltin::array_get, 2);
    Function_Add("array_set", MathBuiltin::array_set, 3);
    Function_Add("array_set_pre", MathBuiltin::array_set_pre, 3);
    Function_Add("array_set_post", MathBuiltin::array_set_post, 3);
    // The 2D forms are registered with one argument fewer than they take.
    Function_Add("array_get_2D", MathBuiltin::array_get_2D, 2);
    Function_Add("array_set_2D", MathBuiltin::array_set_2D, 3);
    Function_Add("array_set_2D_pre", MathBuiltin::array_set_2D_pre, 3);
    Function_Add("array_set_2D_post", MathBuiltin::array_set_2D_post, 3);
    Function_Add("random", MathBuiltin::random, 1);
    Function_Add("random_range", MathBuiltin::random_range, 2);
    Function_Add("irandom", MathBuiltin::irandom, 1);
    Function_Add("irandom_range", MathBuiltin::irandom_range, 2);
    Function_Add("random_set_seed", MathBuiltin::random_set_seed, 1);
    Function_Add("random_get_seed", MathBuiltin::random_get_seed, 0);
    Function_Add("randomize", MathBuiltin::randomize, 0);
    Function_Add("abs", MathBuiltin::abs, 1);
    Function_Add("round", MathBuiltin::round, 1);
    Function_Add("floor", MathBuiltin::floor, 1);
    Function_Add("ceil", MathBuiltin::ceil, 1);
    Function_Add("sign", MathBuiltin::sign, 1);
    Function_Add("frac", MathBuiltin::frac, 1);
    Function_Add("sqrt", MathBuiltin::sqrt, 1);
    Function_Add("sqr", MathBuiltin::sqr, 1);
    Function_Add("exp", MathBuiltin::exp, 1);
    Function_Add("ln", MathBuiltin::ln, 1);
    Function_Add("log2", MathBuiltin::log2, 1);
    Function_Add("log10", MathBuiltin::log10, 1);
    Function_Add("sin", MathBuiltin::sin, 1);
    Function_Add("cos", MathBuiltin::cos, 1);
    Function_Add("tan", MathBuiltin::tan, 1);
    Function_Add("arcsin", MathBuiltin::arcsin, 1);
    Function_Add("arccos", MathBuiltin::arccos, 1);
    Function_Add("arctan", MathBuiltin::arctan, 1);
    Function_Add("arctan2", MathBuiltin::arctan2, 2);
    Function_Add("dsin", MathBuiltin::dsin, 1);
    Function_Add("dcos", MathBuiltin::dcos, 1);
    Function_Add("dtan", MathBuiltin::dtan, 1);
    Function_Add("darcsin", MathBuiltin::darcsin, 1);
    Function_Add("darccos", MathBuiltin::darccos, 1);
    Function_Add("darctan", MathBuiltin::darctan, 1);
    Function_Add("darctan2", MathBuiltin::darctan2, 2);
    Function_Add("degtorad", MathBuiltin::degtorad, 1);
    Function_Add("radtodeg", MathBuiltin::radtodeg, 1);
    Function_Add("power", MathBuiltin::power, 2);
    Function_Add("logn", MathBuiltin::logn, 2);
    Function_Add("min", MathBuiltin::min, -1);
    Function_Add("max", MathBuiltin::max, -1);
    Function_Add("min3", MathBuiltin::min, 3);
    Function_Add("max3", MathBuiltin::max, 3);
    Function_Add("mean", MathBuiltin::mean, -1);
    Function_Add("median", MathBuiltin::median, -1);
    Function_Add("choose", MathBuiltin::choose, -1);
    Function_Add("clamp", MathBuiltin::clamp, 3);
    Function_Add("lerp", MathBuiltin::lerp, 3);
    Function_Add("real", MathBuiltin::real, 1);
    FunctionString_AddAll();
    Function_Add("point_distance", MathBuiltin::point_distance, 4);
    Function_Add("point_direction", MathBuiltin::point_direction, 4);
    Function_Add("lengthdir_x", MathBuiltin::lengthdir_x, 2);
    Function_Add("lengthdir_y", MathBuiltin::lengthdir_y, 2);
    Function_Add("point_distance_3d", MathBuiltin::point_distance_3d, 6);
    Function_Add("dot_product", MathBuiltin::dot_product, 4);
    Function_Add("dot_product_normalised", MathBuiltin::dot_product_normalised, 4);
    Function_Add("dot_product_3d", MathBuiltin::dot_product_3d, 6);
    Function_Add("dot_product_3d_normalised", MathBuiltin::dot_product_3d_normalised, 6);
    Function_Add("math_set_epsilon", MathBuiltin::math_set_epsilon, 1);
    Function_Add("math_get_epsilon", MathBuiltin::math_get_epsilon, 0);
    Function_Add("angle_difference", MathBuiltin::angle_difference, 1);
}
