// Values of game scripts. `Real` is a number whose kind is known: plain double
// arithmetic, with the script language's comparisons (within the runtime
// epsilon). `Value` owns a ScriptValue whose kind is known only at run time:
// texts are copied, arrays shared (and copied on write by the array calls),
// and its operators are the runtime's value operators.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Operators.h"

namespace qvx {

// ---- Real ------------------------------------------------------------------------------
// A number known to be a real. Arithmetic is the machine's; a > b means
// a - b > epsilon, a < b means a - b < -epsilon, a >= b and a <= b are their
// negations, and a == b means |a - b| < epsilon.
struct Real {
    double d = 0.0;

    constexpr Real() = default;
    constexpr Real(double value) : d(value) {}
    // Every other number (int, unsigned, float, ...).
    template <class N, class = std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, double>>>
    constexpr Real(N value) : d(static_cast<double>(value)) {}

    Real& operator+=(Real r) { d += r.d; return *this; }
    Real& operator-=(Real r) { d -= r.d; return *this; }
    Real& operator*=(Real r) { d *= r.d; return *this; }
    Real& operator/=(Real r) { d /= r.d; return *this; }
    Real operator-() const { return Real(-d); }

    friend Real operator+(Real a, Real b) { return Real(a.d + b.d); }
    friend Real operator-(Real a, Real b) { return Real(a.d - b.d); }
    friend Real operator*(Real a, Real b) { return Real(a.d * b.d); }
    friend Real operator/(Real a, Real b) { return Real(a.d / b.d); }

    friend bool operator>(Real a, Real b) { return a.d - b.d > ValueEpsilon; }
    friend bool operator<(Real a, Real b) { return a.d - b.d < -ValueEpsilon; }
    friend bool operator>=(Real a, Real b) { return !(a < b); }
    friend bool operator<=(Real a, Real b) { return !(a > b); }
    friend bool operator==(Real a, Real b) { return std::fabs(a.d - b.d) < ValueEpsilon; }
    friend bool operator!=(Real a, Real b) { return !(a == b); }
};

// Truth of a number: greater than 0.5.
inline bool Truth(Real r) { return ScriptValue_IsTrue(r.d); }
// The whole part, toward zero.
inline Real Trunc(Real r) { return Real(std::trunc(r.d)); }
// a div b: the quotient truncated toward zero.
inline Real Div(Real a, Real b) { return Real(std::trunc(a.d / b.d)); }
// a mod b: the remainder with the sign of a (the C library's fmod).
inline Real Mod(Real a, Real b) { return Real(std::fmod(a.d, b.d)); }
// Guarded conversions for indexes and counts.
inline int32_t ToInt(Real r) { return Real_ToInt32(r.d); }

// ---- Value -----------------------------------------------------------------------------
class Value {
public:
    Value() { ScriptValue_SetUndefined(&v); v.flags = 0; }
    Value(double d) { ScriptValue_SetReal(&v, d); v.flags = 0; }
    // Every other number (int, unsigned, bool, float, ...) as a real.
    template <class N, class = std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, double>>>
    Value(N n) : Value(static_cast<double>(n)) {}
    Value(Real r) { ScriptValue_SetReal(&v, r.d); v.flags = 0; }
    // A text value (the text is copied).
    Value(const char* text) { ScriptValue_SetString(&v, text); v.flags = 0; }
    // A copy of a runtime value (text copied, array shared).
    explicit Value(const ScriptValue* src)
    {
        ScriptValue_SetUndefined(&v);
        v.flags = 0;
        if (src != nullptr) ScriptValue_Copy(&v, src);
    }
    Value(const Value& o) : Value(&o.v) {}
    Value(Value&& o) noexcept : v(o.v) { ScriptValue_SetUndefined(&o.v); }
    Value& operator=(const Value& o)
    {
        if (this != &o) {
            ScriptValue copy;
            ScriptValue_SetUndefined(&copy);
            ScriptValue_Copy(&copy, &o.v);   // before the release: o may live inside v
            ScriptValue_Free(&v);
            v = copy;
        }
        return *this;
    }
    Value& operator=(Value&& o) noexcept
    {
        if (this != &o) {
            ScriptValue_Free(&v);
            v = o.v;
            ScriptValue_SetUndefined(&o.v);
        }
        return *this;
    }
    ~Value() { ScriptValue_Free(&v); }

    // Takes over a runtime value; `src` is left undefined.
    static Value Adopt(ScriptValue* src)
    {
        Value r;
        r.v = *src;
        ScriptValue_SetUndefined(src);
        return r;
    }

    ScriptValue* Raw() { return &v; }
    const ScriptValue* Raw() const { return &v; }

    bool IsReal() const { return v.IsReal(); }
    bool IsString() const { return v.IsString(); }
    bool IsArray() const { return v.IsArray(); }
    bool IsUndefined() const { return v.IsUndefined(); }

    // The value as a number (the runtime's conversion: texts are not parsed).
    Real AsReal() const { return v.IsReal() ? Real(v.real) : Real(ScriptValue_ToReal(&v)); }
    // The text of a text value ("" for the null text); null for other kinds.
    const char* Text() const { return v.IsString() ? (v.str != nullptr ? v.str : "") : nullptr; }
    // Truth: a number greater than 0.5.
    bool IsTrue() const { return Truth(AsReal()); }

    // The value operators of compiled code.
    friend Value operator+(const Value& a, const Value& b) { Value r(Fresh{}); ScriptValue_Add(&r.v, &a.v, &b.v); return r; }
    friend Value operator+(const Value& a, Real b) { Value r(Fresh{}); ScriptValue_AddReal(&r.v, &a.v, b.d); return r; }
    friend Value operator+(Real a, const Value& b) { Value r(Fresh{}); ScriptValue_RealPlus(&r.v, a.d, &b.v); return r; }
    friend Value operator-(const Value& a, const Value& b) { Value r(Fresh{}); ScriptValue_Sub(&r.v, &a.v, &b.v); return r; }
    friend Value operator-(const Value& a, Real b) { Value r(Fresh{}); ScriptValue_SubReal(&r.v, &a.v, b.d); return r; }
    friend Value operator-(Real a, const Value& b) { Value r(Fresh{}); ScriptValue_RealMinus(&r.v, a.d, &b.v); return r; }
    friend Value operator*(const Value& a, const Value& b) { Value r(Fresh{}); ScriptValue_Mul(&r.v, &a.v, &b.v); return r; }
    friend Value operator*(const Value& a, Real b) { Value r(Fresh{}); ScriptValue_MulByReal(&r.v, &a.v, b.d); return r; }
    friend Value operator*(Real a, const Value& b) { Value r(Fresh{}); ScriptValue_RealTimes(&r.v, a.d, &b.v); return r; }
    friend Value operator/(const Value& a, const Value& b) { Value r(Fresh{}); ScriptValue_Div(&r.v, &a.v, &b.v); return r; }
    friend Value operator/(const Value& a, Real b) { Value r(Fresh{}); ScriptValue_DivByReal(&r.v, &a.v, b.d); return r; }
    // Plain numbers are constants (value + 1, 2 * value).
    template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
    friend Value operator+(const Value& a, N b) { return a + Real(static_cast<double>(b)); }
    template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
    friend Value operator+(N a, const Value& b) { return Real(static_cast<double>(a)) + b; }
    template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
    friend Value operator-(const Value& a, N b) { return a - Real(static_cast<double>(b)); }
    template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
    friend Value operator-(N a, const Value& b) { return Real(static_cast<double>(a)) - b; }
    template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
    friend Value operator*(const Value& a, N b) { return a * Real(static_cast<double>(b)); }
    template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
    friend Value operator*(N a, const Value& b) { return Real(static_cast<double>(a)) * b; }
    template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
    friend Value operator/(const Value& a, N b) { return a / Real(static_cast<double>(b)); }
    Value& operator+=(const Value& b) { return *this = *this + b; }
    Value& operator+=(Real b) { return *this = *this + b; }
    Value& operator-=(Real b) { return *this = *this - b; }

    // Equality of the runtime: same kind, reals within epsilon, texts by content.
    friend bool operator==(const Value& a, const Value& b) { return ScriptValue_Equal(&a.v, &b.v); }
    friend bool operator!=(const Value& a, const Value& b) { return !ScriptValue_Equal(&a.v, &b.v); }

private:
    struct Fresh {};
    // Undefined, to be written by an operator (which does not release first).
    explicit Value(Fresh) { ScriptValue_SetUndefined(&v); v.flags = 0; }

    ScriptValue v;
};
static_assert(sizeof(Value) == sizeof(ScriptValue), "a Value is exactly one ScriptValue");

// ---- Texts -----------------------------------------------------------------------------
// Builds a text piece by piece (values in their text form) without a copy per
// piece; Take hands the text over as a value.
class StringBuilder {
public:
    StringBuilder() = default;
    ~StringBuilder() { if (b.text != nullptr) Runtime_Free(b.text); }
    StringBuilder(const StringBuilder&) = delete;
    StringBuilder& operator=(const StringBuilder&) = delete;

    StringBuilder& operator<<(const char* text) { StringBuilder_AppendText(&b, text); return *this; }
    StringBuilder& operator<<(const Value& value) { StringBuilder_AppendValue(&b, value.Raw()); return *this; }
    StringBuilder& operator<<(Real r) { Value v(r); StringBuilder_AppendValue(&b, v.Raw()); return *this; }
    uint32_t Length() const { return b.length; }
    // The text so far ("" when nothing was added).
    const char* Text() const { return b.text != nullptr ? b.text : ""; }
    // The text as a value; the builder starts again empty.
    Value Take()
    {
        ScriptValue out;
        ScriptValue_TakeString(&out, b.text);
        out.flags = 0;
        if (b.text == nullptr) ScriptValue_TakeString(&out, String_Duplicate(""));
        b = SStringBuilder{};
        return Value::Adopt(&out);
    }

private:
    SStringBuilder b;
};

} // namespace qvx
