#include "Files/Base/RefArray.h"

#include <cstring>

#include "Platform/MemoryManager.h"

SArrayIndexError ArrayIndexError;

namespace {

// Writes that cannot be carried out (a negative index, an index beyond the
// largest array) go to this cell so that callers always get a valid address.
ScriptValue g_RefArraySinkCell;

ScriptValue* RefArray_Sink()
{
    ScriptValue_Free(&g_RefArraySinkCell);
    return &g_RefArraySinkCell;
}

void RefArray_FillIndexError(const SRefArray* a, int64_t row, int64_t column)
{
    ArrayIndexError.flag = 1;
    ArrayIndexError.row = row;
    ArrayIndexError.column = column;
    ArrayIndexError.rowCount = a != nullptr ? a->rowCount : 0;
    ArrayIndexError.rowLength = (a != nullptr && row >= 0 && row < a->rowCount) ? a->rows[row].length : -1;
}

// Reallocates a block of `count` elements of `size` bytes so that it holds at
// least `need` elements. The logical lengths stay exact; the block itself
// grows by half again each time so that growing one cell at a time is not
// quadratic. Grown memory is cleared, so new cells read as real 0.
template <typename T>
T* RefArray_Reserve(T* block, size_t need)
{
    const size_t have = MemoryManager_Size(block) / sizeof(T);
    if (need <= have) return block;
    size_t want = have + have / 2;
    if (want < need) want = need;
    return static_cast<T*>(MEM_REALLOC(block, want * sizeof(T)));
}

// Grows the record to hold [row, column]; both are known to be in range.
ScriptValue* RefArray_Grow(SRefArray* a, int64_t row, int64_t column)
{
    if (row >= a->rowCount) {
        const size_t rows = static_cast<size_t>(row) + 1;
        a->rows = RefArray_Reserve(a->rows, rows);
        a->rowCount = static_cast<int32_t>(rows);
    }
    SRefArrayRow& r = a->rows[row];
    if (column >= r.length) {
        const size_t cells = static_cast<size_t>(column) + 1;
        r.items = RefArray_Reserve(r.items, cells);
        r.length = static_cast<int32_t>(cells);
    }
    return &r.items[column];
}

// Checks an index for a write; raises the error and returns false when the
// write cannot be carried out.
bool RefArray_CheckWriteIndex(int64_t row, int64_t column)
{
    if (row < 0 || column < 0) {
        Script_RaiseError("Array index must be +'ve");
        return false;
    }
    if (row >= ARRAY_MAX_ROWS) {
        Script_RaiseError("Array index [%lld,%lld] is beyond the largest array size of %lld rows",
                          static_cast<long long>(row), static_cast<long long>(column),
                          static_cast<long long>(ARRAY_MAX_ROWS));
        return false;
    }
    return true;
}

// Makes `var` an array it may write in place (create or copy on write).
void RefArray_MakeWritable(ScriptValue* var)
{
    if (var->Kind() != KIND_ARRAY || var->arr == nullptr) {
        ScriptValue_Free(var);
        var->kind = KIND_ARRAY;
        var->arr = RefArray_Create(var);
        return;
    }
    SRefArray* a = var->arr;
    if (a->owner == var || a->refCount == 1) return;
    SRefArray* copy = RefArray_Copy(a, var);
    --a->refCount;
    if (a->owner == var) a->owner = nullptr;
    var->arr = copy;
}

// Moves a freshly copied value into its destination: when the copy made the
// temporary the owner of a shared array, the destination takes that place.
void RefArray_MoveInto(ScriptValue* dst, ScriptValue* tmp)
{
    *dst = *tmp;
    if (dst->Kind() == KIND_ARRAY && dst->arr != nullptr && dst->arr->owner == tmp) dst->arr->owner = dst;
}

} // namespace

SRefArray* RefArray_Create(ScriptValue* owner)
{
    auto* a = static_cast<SRefArray*>(MEM_ALLOC_CLEAR(sizeof(SRefArray)));
    a->refCount = 1;
    a->owner = owner;
    return a;
}

SRefArray* RefArray_Copy(const SRefArray* src, ScriptValue* newOwner)
{
    if (src == nullptr) return nullptr;
    SRefArray* a = RefArray_Create(newOwner);
    a->rowCount = src->rowCount;
    if (src->rowCount > 0) {
        a->rows = static_cast<SRefArrayRow*>(MEM_ALLOC_CLEAR(sizeof(SRefArrayRow) * src->rowCount));
        for (int32_t r = 0; r < src->rowCount; ++r) {
            const SRefArrayRow& from = src->rows[r];
            SRefArrayRow& to = a->rows[r];
            to.length = from.length;
            if (from.length <= 0) continue;
            to.items = static_cast<ScriptValue*>(MEM_ALLOC_CLEAR(sizeof(ScriptValue) * from.length));
            for (int32_t c = 0; c < from.length; ++c) ScriptValue_Copy(&to.items[c], &from.items[c]);
        }
    }
    return a;
}

ScriptValue* ScriptValue_ArrayElement(ScriptValue* v, int64_t flat)
{
    if (v->Kind() != KIND_ARRAY || v->arr == nullptr) {
        Script_RaiseError("trying to index variable that is not an array");
        return v;
    }
    SRefArray* a = v->arr;
    if (a->owner == nullptr) a->owner = v;
    const int64_t row = ArrayIndex_Row(flat);
    const int64_t column = ArrayIndex_Column(flat);
    if (row < 0 || row >= a->rowCount) {
        Script_RaiseError("first index out of bounds request %lld maximum size is %d", static_cast<long long>(row),
                          a->rowCount);
        return nullptr;
    }
    SRefArrayRow& r = a->rows[row];
    if (column < 0 || column >= r.length) {
        Script_RaiseError("second index out of bounds request %lld,%lld maximum size is %d",
                          static_cast<long long>(row), static_cast<long long>(column), r.length);
        return nullptr;
    }
    return &r.items[column];
}

bool ScriptValue_ReadElement(ScriptValue* out, ScriptValue* src, int64_t flat)
{
    if (out == src) return true;
    if (src->Kind() == KIND_ARRAY) {
        SRefArray* a = src->arr;
        if (a != nullptr && a->owner == nullptr) a->owner = src;
        if (flat != ARRAY_INDEX_NONE) {
            const int64_t row = ArrayIndex_Row(flat);
            const int64_t column = ArrayIndex_Column(flat);
            if (a == nullptr || row < 0 || row >= a->rowCount || column < 0 || column >= a->rows[row].length) {
                RefArray_FillIndexError(a, row, column);
                ScriptValue_Free(out);
                ScriptValue_SetReal(out, 0.0);
                return false;
            }
            // Copy first: the element may be the array that `out` holds.
            ScriptValue tmp;
            ScriptValue_Copy(&tmp, &a->rows[row].items[column]);
            ScriptValue_Free(out);
            RefArray_MoveInto(out, &tmp);
            return true;
        }
    } else if (flat != ARRAY_INDEX_NONE) {
        Script_RaiseError("trying to index a variable which is not an array");
    }
    ScriptValue tmp;
    ScriptValue_Copy(&tmp, src);
    ScriptValue_Free(out);
    RefArray_MoveInto(out, &tmp);
    return true;
}

ScriptValue* ScriptValue_ArrayElementForWrite(ScriptValue* var, int64_t flat)
{
    const int64_t row = ArrayIndex_Row(flat);
    const int64_t column = ArrayIndex_Column(flat);
    if (!RefArray_CheckWriteIndex(row, column)) return RefArray_Sink();
    RefArray_MakeWritable(var);
    return RefArray_Grow(var->arr, row, column);
}

void ScriptValue_Assign(ScriptValue* var, const ScriptValue* value, int64_t flat)
{
    if (flat == ARRAY_INDEX_NONE) {
        if (var == value) return;
        ScriptValue tmp;
        ScriptValue_Copy(&tmp, value);
        ScriptValue_Free(var);
        RefArray_MoveInto(var, &tmp);
        return;
    }
    // The value may live inside the array that is about to grow or be copied.
    ScriptValue tmp;
    ScriptValue_Copy(&tmp, value);
    ScriptValue* cell = ScriptValue_ArrayElementForWrite(var, flat);
    ScriptValue_Free(cell);
    RefArray_MoveInto(cell, &tmp);
}

void RefArray_SetElement(ScriptValue* arrayValue, const ScriptValue* value, int64_t flat)
{
    const int64_t row = ArrayIndex_Row(flat);
    const int64_t column = ArrayIndex_Column(flat);
    if (row < 0 || column < 0) {
        RefArray_FillIndexError(arrayValue->Kind() == KIND_ARRAY ? arrayValue->arr : nullptr, row, column);
        return;
    }
    if (row >= ARRAY_MAX_ROWS) {
        RefArray_CheckWriteIndex(row, column);
        return;
    }
    if (arrayValue->Kind() != KIND_ARRAY || arrayValue->arr == nullptr) {
        ScriptValue_Free(arrayValue);
        arrayValue->kind = KIND_ARRAY;
        arrayValue->arr = RefArray_Create(arrayValue);
    }
    ScriptValue tmp;
    ScriptValue_Copy(&tmp, value);
    ScriptValue* cell = RefArray_Grow(arrayValue->arr, row, column);
    ScriptValue_Free(cell);
    RefArray_MoveInto(cell, &tmp);
}
