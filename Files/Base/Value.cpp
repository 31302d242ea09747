#include "Files/Base/Value.h"

#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Files/Base/RefArray.h"
#include "Files/Code/Code_Error.h"
#include "Files/Run/Run_Global.h"
#include "Platform/MemoryManager.h"

double ValueEpsilon = 1e-10;
const char* CurrentBuiltinName = "";
bool QuietErrors = false;
bool EvalErrorFlag = false;
bool g_RunnerChildGame = false;

// ---- Texts -------------------------------------------------------------------

char* String_Duplicate(const char* text)
{
    if (text == nullptr) return nullptr;
    const size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(MEM_ALLOC(n));
    std::memcpy(copy, text, n);
    return copy;
}

char* String_Concat(const char* a, const char* b)
{
    if (a == nullptr) return String_Duplicate(b);
    if (b == nullptr) return String_Duplicate(a);
    const size_t la = std::strlen(a);
    const size_t lb = std::strlen(b);
    char* out = static_cast<char*>(MEM_ALLOC(la + lb + 1));
    std::memcpy(out, a, la);
    std::memcpy(out + la, b, lb + 1);
    return out;
}

void* Runtime_Alloc(size_t n) { return MEM_ALLOC(n); }
void Runtime_Free(void* p) { MemoryManager_Free(p); }

size_t String_BoundedLength(const char* text, size_t n)
{
    if (text == nullptr) return 0;
    const void* z = std::memchr(text, 0, n);
    return z == nullptr ? n : static_cast<size_t>(static_cast<const char*>(z) - text);
}

void ScriptValue_SetString(ScriptValue* v, const char* text)
{
    v->kind = KIND_STRING;
    v->str = String_Duplicate(text);
}

// ---- Copy and release --------------------------------------------------------

void ScriptValue_CopyOwned(ScriptValue* dst, const ScriptValue* src)
{
    dst->kind = src->kind;
    if (src->Kind() == KIND_STRING) {
        dst->str = String_Duplicate(src->str);
        return;
    }
    dst->arr = src->arr;
    if (src->arr != nullptr) {
        ++src->arr->refCount;
        if (src->arr->owner == nullptr) src->arr->owner = dst;
    }
}

void ScriptValue_CopyInto(ScriptValue* dst, const ScriptValue* src)
{
    dst->kind = src->kind;
    switch (src->Kind()) {
    case KIND_STRING: {
        if (src->str == nullptr) {
            MemoryManager_Free(dst->str);
            dst->str = nullptr;
            break;
        }
        const size_t need = std::strlen(src->str) + 1;
        // Reuse the destination's block when it is ours and large enough.
        if (dst->str != nullptr && MemoryManager_IsOwn(dst->str) && MemoryManager_Size(dst->str) >= need) {
            std::memmove(dst->str, src->str, need);
        } else {
            char* block = static_cast<char*>(MEM_ALLOC(need));
            std::memcpy(block, src->str, need);
            MemoryManager_Free(dst->str);
            dst->str = block;
        }
        break;
    }
    case KIND_ARRAY:
        dst->arr = RefArray_Copy(src->arr, dst);
        break;
    default:
        ScriptValue_Copy(dst, src);
        break;
    }
}

static void RefArray_DropReference(ScriptValue* holder, SRefArray* a)
{
    if (a == nullptr) return;
    --a->refCount;
    if (a->owner == holder) a->owner = nullptr;
    if (a->refCount > 0) return;
    for (int32_t r = 0; r < a->rowCount; ++r) {
        SRefArrayRow& row = a->rows[r];
        for (int32_t c = 0; c < row.length; ++c) ScriptValue_Free(&row.items[c]);
        MemoryManager_Free(row.items);
    }
    MemoryManager_Free(a->rows);
    MemoryManager_Free(a);
}

void ScriptValue_FreeOwned(ScriptValue* v)
{
    if (v->Kind() == KIND_STRING) MemoryManager_Free(v->str);
    else RefArray_DropReference(v, v->arr);
    v->kind = KIND_UNDEFINED;
    v->ptr = nullptr;
}

void ScriptValue_Release(ScriptValue* v)
{
    switch (v->Kind()) {
    case KIND_STRING:
        MemoryManager_Free(v->str);
        v->str = nullptr;
        break;
    case KIND_ARRAY: {
        SRefArray* a = v->arr;
        const bool lastHolder = a != nullptr && a->refCount <= 1;
        RefArray_DropReference(v, a);
        if (lastHolder) v->arr = nullptr;
        break;
    }
    default:
        break;
    }
}

// ---- Text form ---------------------------------------------------------------

void TextBuffer_Init(STextBuffer* buf, size_t capacity)
{
    if (capacity < 1) capacity = 1;
    buf->start = static_cast<char*>(MEM_ALLOC(capacity));
    buf->start[0] = 0;
    buf->cursor = buf->start;
    buf->capacity = capacity;
}

void TextBuffer_Free(STextBuffer* buf)
{
    MemoryManager_Free(buf->start);
    buf->start = buf->cursor = nullptr;
    buf->capacity = 0;
}

void TextBuffer_Append(STextBuffer* buf, const char* text)
{
    if (text == nullptr) return;
    if (buf->start == nullptr) TextBuffer_Init(buf, 64);
    const size_t len = std::strlen(text);
    const size_t used = static_cast<size_t>(buf->cursor - buf->start);
    if (used + len + 1 > buf->capacity) {
        size_t newCap = buf->capacity * 2;
        if (newCap < used + len + 1) newCap = used + len + 1;
        char* block = static_cast<char*>(MEM_ALLOC(newCap));
        std::memcpy(block, buf->start, used + 1);
        MemoryManager_Free(buf->start);
        buf->start = block;
        buf->cursor = block + used;
        buf->capacity = newCap;
    }
    std::memcpy(buf->cursor, text, len + 1);
    buf->cursor += len;
}

static void RealToText(char* out, size_t size, double d)
{
    if (std::isnan(d)) {
        std::snprintf(out, size, "NaN");
        return;
    }
    // Whole numbers that survive a round trip through a 64-bit integer print
    // as integers; anything else (fractions, values beyond that range) with
    // two decimals.
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) {
        const int64_t i = static_cast<int64_t>(d);
        if (static_cast<double>(i) == d) {
            std::snprintf(out, size, "%" PRId64, i);
            return;
        }
    }
    std::snprintf(out, size, "%.2f", d);
}

void ScriptValue_ToText(STextBuffer* buf, const ScriptValue* v)
{
    char tmp[512];
    switch (v->Kind()) {
    case KIND_REAL:
        RealToText(tmp, sizeof tmp, v->real);
        TextBuffer_Append(buf, tmp);
        break;
    case KIND_STRING:
        TextBuffer_Append(buf, v->str != nullptr ? v->str : "");
        break;
    case KIND_ARRAY: {
        TextBuffer_Append(buf, "{ ");
        const SRefArray* a = v->arr;
        if (a != nullptr) {
            for (int32_t r = 0; r < a->rowCount; ++r) {
                TextBuffer_Append(buf, "{ ");
                const SRefArrayRow& row = a->rows[r];
                for (int32_t c = 0; c < row.length; ++c) {
                    if (c > 0) TextBuffer_Append(buf, ",");
                    ScriptValue_ToText(buf, &row.items[c]);
                }
                TextBuffer_Append(buf, " }, ");
            }
        }
        TextBuffer_Append(buf, " }");
        break;
    }
    case KIND_INT64:
        std::snprintf(tmp, sizeof tmp, "%" PRId64, v->i64);
        TextBuffer_Append(buf, tmp);
        break;
    case KIND_INT32:
        std::snprintf(tmp, sizeof tmp, "%d", v->i32);
        TextBuffer_Append(buf, tmp);
        break;
    case KIND_UNDEFINED:
        TextBuffer_Append(buf, "undefined");
        break;
    case KIND_PTR:
        std::snprintf(tmp, sizeof tmp, "%p", v->ptr);
        TextBuffer_Append(buf, tmp);
        break;
    default:
        break;
    }
}

char* ScriptValue_ToNewText(const ScriptValue* v)
{
    STextBuffer buf;
    TextBuffer_Init(&buf, 256);
    ScriptValue_ToText(&buf, v);
    char* out = String_Duplicate(buf.start);
    TextBuffer_Free(&buf);
    return out;
}

// ---- String builder ----------------------------------------------------------

static void StringBuilder_Grow(SStringBuilder* b, uint32_t need)
{
    if (static_cast<int64_t>(b->capacity) - b->length - 1 >= static_cast<int64_t>(need)) return;
    uint32_t newCap = (b->capacity != 0 ? b->capacity : need) * 3 / 2;
    if (newCap < b->length + need) newCap = (b->length + need) * 3 / 2;
    char* block = static_cast<char*>(Runtime_Alloc(newCap));
    if (b->text != nullptr) {
        std::memcpy(block, b->text, b->capacity);
        Runtime_Free(b->text);
    }
    b->text = block;
    b->capacity = newCap;
}

SStringBuilder* StringBuilder_AppendText(SStringBuilder* b, const char* text)
{
    if (text == nullptr) return b;
    const uint32_t len = static_cast<uint32_t>(std::strlen(text));
    StringBuilder_Grow(b, len + 1);
    std::memcpy(b->text + b->length, text, len + 1);
    b->length += len;
    return b;
}

SStringBuilder* StringBuilder_AppendValue(SStringBuilder* b, const ScriptValue* v)
{
    STextBuffer scratch;
    TextBuffer_Init(&scratch, 256);
    ScriptValue_ToText(&scratch, v);
    StringBuilder_AppendText(b, scratch.start);
    TextBuffer_Free(&scratch);
    return b;
}

// ---- Equality and conversions ------------------------------------------------

bool ScriptValue_Equal(const ScriptValue* a, const ScriptValue* b)
{
    if (a->Kind() != b->Kind()) return false;
    switch (a->Kind()) {
    case KIND_REAL:
        return std::fabs(a->real - b->real) < ValueEpsilon;
    case KIND_STRING:
        if (a->str == b->str) return true;
        return a->str != nullptr && b->str != nullptr && std::strcmp(a->str, b->str) == 0;
    case KIND_ARRAY:
        return false;
    case KIND_INT64:
        return a->i64 == b->i64;
    case KIND_INT32:
        return a->i32 == b->i32;
    case KIND_PTR:
        return a->ptr == b->ptr;
    case KIND_UNDEFINED:
        return true;
    default:
        return false;
    }
}

int64_t Real_ToInt64(double d)
{
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return INT64_MAX;
    if (d <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(d);
}

int32_t Real_ToInt32(double d)
{
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return INT32_MAX;
    if (d <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(d);
}

int32_t Real_RoundToInt32(double d)
{
    const double r = std::nearbyint(d);   // ties to even in the default rounding mode
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return INT32_MIN;
    return static_cast<int32_t>(r);
}

double ScriptValue_ToReal(const ScriptValue* v)
{
    switch (v->Kind()) {
    case KIND_REAL:
        return v->real;
    case KIND_STRING:
        return v->str != nullptr ? std::strtod(v->str, nullptr) : 0.0;
    case KIND_INT64: {
        const double d = static_cast<double>(v->i64);
        if (Real_ToInt64(d) != v->i64 || d >= 9223372036854775807.0)
            Script_RaiseError("%s conversion results in loss of data", CurrentBuiltinName);
        return d;
    }
    case KIND_INT32:
        return static_cast<double>(v->i32);
    case KIND_PTR: {
        const auto bits = reinterpret_cast<uintptr_t>(v->ptr);
        const double d = static_cast<double>(bits);
        if (d >= 18446744073709551616.0 || static_cast<uintptr_t>(d) != bits)
            Script_RaiseError("%s conversion results in loss of data", CurrentBuiltinName);
        return d;
    }
    default:
        Script_RaiseError("%s argument incorrect type", CurrentBuiltinName);
        return 0.0;
    }
}

int64_t ScriptValue_ToInt64(const ScriptValue* v)
{
    switch (v->Kind()) {
    case KIND_REAL:
        return Real_ToInt64(v->real);
    case KIND_STRING:
        return v->str != nullptr ? std::strtoll(v->str, nullptr, 10) : 0;
    case KIND_INT64:
        return v->i64;
    case KIND_INT32:
        return v->i32;
    case KIND_PTR:
        return static_cast<int64_t>(reinterpret_cast<intptr_t>(v->ptr));
    default:
        Script_RaiseError("%s argument incorrect type", CurrentBuiltinName);
        return 0;
    }
}

void* ScriptValue_ToPointer(const ScriptValue* v)
{
    switch (v->Kind()) {
    case KIND_REAL:
        return reinterpret_cast<void*>(static_cast<intptr_t>(Real_ToInt64(v->real)));
    case KIND_STRING:
        return v->str != nullptr ? reinterpret_cast<void*>(static_cast<uintptr_t>(std::strtoull(v->str, nullptr, 16)))
                                 : nullptr;
    case KIND_INT64:
        return reinterpret_cast<void*>(static_cast<intptr_t>(v->i64));
    case KIND_INT32:
        return reinterpret_cast<void*>(static_cast<intptr_t>(v->i32));
    case KIND_PTR:
        return v->ptr;
    default:
        Script_RaiseError("%s argument incorrect type", CurrentBuiltinName);
        return nullptr;
    }
}

// ---- Argument fetchers -------------------------------------------------------

static const char* const kExpectNumber = "%s argument %d incorrect type expecting a Number";

double Arg_GetReal(const ScriptValue* args, int n)
{
    const ScriptValue& v = args[n];
    switch (v.Kind()) {
    case KIND_REAL: return v.real;
    case KIND_INT64: return static_cast<double>(v.i64);
    case KIND_INT32: return static_cast<double>(v.i32);
    default:
        Script_RaiseError(kExpectNumber, CurrentBuiltinName, n + 1);
        return 0.0;
    }
}

int32_t Arg_GetInt32(const ScriptValue* args, int n)
{
    const ScriptValue& v = args[n];
    switch (v.Kind()) {
    case KIND_REAL: return Real_ToInt32(v.real);
    case KIND_INT64: return static_cast<int32_t>(static_cast<uint32_t>(v.i64));
    case KIND_INT32: return v.i32;
    default:
        Script_RaiseError(kExpectNumber, CurrentBuiltinName, n + 1);
        return 0;
    }
}

int64_t Arg_GetInt64(const ScriptValue* args, int n)
{
    const ScriptValue& v = args[n];
    switch (v.Kind()) {
    case KIND_REAL: return Real_ToInt64(v.real);
    case KIND_INT64: return v.i64;
    case KIND_INT32: return v.i32;
    default:
        Script_RaiseError(kExpectNumber, CurrentBuiltinName, n + 1);
        return 0;
    }
}

int64_t Arg_GetIntOrPointer(const ScriptValue* args, int n)
{
    const ScriptValue& v = args[n];
    switch (v.Kind()) {
    case KIND_REAL: return Real_ToInt64(v.real);
    case KIND_INT64: return v.i64;
    case KIND_INT32: return v.i32;
    case KIND_PTR: return static_cast<int64_t>(reinterpret_cast<intptr_t>(v.ptr));
    default:
        Script_RaiseError("%s argument %d incorrect type expecting a Number or Pointer", CurrentBuiltinName, n + 1);
        return -1;
    }
}

const char* Arg_GetString(const ScriptValue* args, int n)
{
    const ScriptValue& v = args[n];
    if (v.Kind() == KIND_STRING) return v.str;
    Script_RaiseError("%s argument %d incorrect type expecting a String", CurrentBuiltinName, n + 1);
    return nullptr;
}

// ---- Runtime error -----------------------------------------------------------

void Script_RaiseError(const char* format, ...)
{
    if (QuietErrors) {
        EvalErrorFlag = true;
        return;
    }
    char text[1024];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    if (QuietErrors) {
        EvalErrorFlag = true;
        return;
    }
    CodeError_ReportRuntime(text, true);
    if (g_RunnerChildGame) {
        RequestGameEnd();
        return;
    }
    Runner_FatalExit();
}
