// ScriptValue: the one dynamic value of scripts and built-ins, its copy and
// release rules, truth and equality, text form, conversions, the argument
// fetchers of built-ins, growing texts, and the runtime error call.
#pragma once

#include <cstddef>
#include <cstdint>

struct SRefArray;

enum ScriptValueKind : uint32_t {
    KIND_REAL = 0,
    KIND_STRING = 1,
    KIND_ARRAY = 2,
    KIND_INT64 = 3,
    KIND_INT32 = 4,
    KIND_UNDEFINED = 5,
    KIND_PTR = 6,
    KIND_VEC = 7,
    KIND_MATRIX = 8,
};
constexpr uint32_t KIND_MASK = 0x00FFFFFFu;

struct ScriptValue {
    union {
        double real;
        int64_t i64;
        int32_t i32;
        void* ptr;      // pointer kind: the full 8 bytes on this platform
        char* str;      // owned NUL-terminated UTF-8 text, or null (the empty text)
        SRefArray* arr; // shared array record, or null
    };
    uint32_t flags;     // reserved: value operations neither set nor read it
    uint32_t kind;      // low 24 bits: ScriptValueKind

    uint32_t Kind() const { return kind & KIND_MASK; }
    bool IsReal() const { return Kind() == KIND_REAL; }
    bool IsString() const { return Kind() == KIND_STRING; }
    bool IsArray() const { return Kind() == KIND_ARRAY; }
    bool IsUndefined() const { return Kind() == KIND_UNDEFINED; }
};
static_assert(sizeof(ScriptValue) == 16, "ScriptValue must stay 16 bytes");

// Value makers for fresh (or released) values. Strings are duplicated.
inline void ScriptValue_SetReal(ScriptValue* v, double d) { v->kind = KIND_REAL; v->real = d; }
inline void ScriptValue_SetUndefined(ScriptValue* v) { v->kind = KIND_UNDEFINED; v->ptr = nullptr; }
inline void ScriptValue_SetInt32(ScriptValue* v, int32_t i) { v->kind = KIND_INT32; v->i64 = 0; v->i32 = i; }
inline void ScriptValue_SetInt64(ScriptValue* v, int64_t i) { v->kind = KIND_INT64; v->i64 = i; }
inline void ScriptValue_SetPointer(ScriptValue* v, void* p) { v->kind = KIND_PTR; v->ptr = p; }
void ScriptValue_SetString(ScriptValue* v, const char* text);       // duplicates the text
inline void ScriptValue_TakeString(ScriptValue* v, char* owned) { v->kind = KIND_STRING; v->str = owned; }

// ---- Run globals of values ---------------------------------------------------
extern double ValueEpsilon;              // real equality tolerance, default 1e-10
extern const char* CurrentBuiltinName;   // the built-in being called, for argument errors
extern bool QuietErrors;                 // set while the debugger evaluates an expression
extern bool EvalErrorFlag;               // what an error sets instead of reporting meanwhile
extern bool g_RunnerChildGame;           // fatal errors end the game, not the process

// ---- Copy and release --------------------------------------------------------
// Texts and arrays take the out-of-line paths; numbers copy and release inline.
void ScriptValue_CopyOwned(ScriptValue* dst, const ScriptValue* src);
void ScriptValue_FreeOwned(ScriptValue* v);

inline void ScriptValue_Copy(ScriptValue* dst, const ScriptValue* src)
{
    // Reals first: one test, and a caller that goes on to store the copy sees
    // its kind already known.
    if (__builtin_expect(src->Kind() == KIND_REAL, 1)) {
        dst->real = src->real;
        dst->kind = src->kind;
        return;
    }
    switch (src->Kind()) {
    case KIND_STRING:
    case KIND_ARRAY:
        ScriptValue_CopyOwned(dst, src);
        return;
    case KIND_REAL:
    case KIND_INT64:
    case KIND_PTR:   // the whole 8-byte pointer on this platform
        dst->i64 = src->i64;
        break;
    case KIND_INT32:
        dst->i32 = src->i32;
        break;
    default:
        break;
    }
    dst->kind = src->kind;
}

inline void ScriptValue_Free(ScriptValue* v)
{
    const uint32_t k = v->Kind();
    if (k == KIND_STRING || k == KIND_ARRAY) {
        ScriptValue_FreeOwned(v);
        return;
    }
    v->kind = KIND_UNDEFINED;
    v->ptr = nullptr;
}

void ScriptValue_CopyInto(ScriptValue* dst, const ScriptValue* src);
void ScriptValue_Release(ScriptValue* v);

// ---- Texts (runtime blocks from the memory manager) --------------------------
char* String_Duplicate(const char* text);
char* String_Concat(const char* a, const char* b);
void* Runtime_Alloc(size_t n);
void Runtime_Free(void* p);
size_t String_BoundedLength(const char* text, size_t n);

struct STextBuffer {
    char* start = nullptr;   // block
    char* cursor = nullptr;  // where the terminating zero is
    size_t capacity = 0;     // bytes
};
void TextBuffer_Init(STextBuffer* buf, size_t capacity);
void TextBuffer_Free(STextBuffer* buf);
void TextBuffer_Append(STextBuffer* buf, const char* text);
void ScriptValue_ToText(STextBuffer* buf, const ScriptValue* v);
char* ScriptValue_ToNewText(const ScriptValue* v);

struct SStringBuilder {
    char* text = nullptr;
    uint32_t capacity = 0;
    uint32_t length = 0;
};
SStringBuilder* StringBuilder_AppendText(SStringBuilder* b, const char* text);
SStringBuilder* StringBuilder_AppendValue(SStringBuilder* b, const ScriptValue* v);

// ---- Truth, equality, conversions --------------------------------------------
inline bool ScriptValue_IsTrue(double d) { return d > 0.5; }
bool ScriptValue_Equal(const ScriptValue* a, const ScriptValue* b);
double ScriptValue_ToReal(const ScriptValue* v);
int64_t ScriptValue_ToInt64(const ScriptValue* v);
void* ScriptValue_ToPointer(const ScriptValue* v);

// Guarded double-to-integer conversions (truncating toward zero); values out
// of range saturate and NaN gives 0, where a plain cast would be undefined.
int32_t Real_ToInt32(double d);
int64_t Real_ToInt64(double d);
// Nearest integer with halves to even (round(2.5) is 2); NaN and values whose
// rounding lies outside the 32-bit range give -2147483648 (the "integer
// indefinite" value of the processor's 32-bit conversion).
int32_t Real_RoundToInt32(double d);

// ---- Argument fetchers of built-ins (n counted from 0) -----------------------
double Arg_GetReal(const ScriptValue* args, int n);
int32_t Arg_GetInt32(const ScriptValue* args, int n);
int64_t Arg_GetInt64(const ScriptValue* args, int n);
int64_t Arg_GetIntOrPointer(const ScriptValue* args, int n);
const char* Arg_GetString(const ScriptValue* args, int n);

// ---- The runtime error of built-ins and compiled code -----------------------
// Always fatal: reported, then the run ends (or, in a child game, the game
// ends at the end of the frame and the caller goes on with its fallback).
void Script_RaiseError(const char* format, ...) __attribute__((format(printf, 1, 2)));
