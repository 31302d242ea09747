// Arrays: a shared, reference-counted record of rows of values with copy on
// write. A two-dimensional index [i, j] travels as the flat index
// i * 32000 + j (64-bit arithmetic); a one-dimensional index j is row 0.
#pragma once

#include <cstdint>

#include "Files/Base/Value.h"

struct SRefArrayRow {
    int32_t length;        // number of elements
    ScriptValue* items;    // `length` values, or null
};

struct SRefArray {
    int32_t refCount;      // values that hold the record
    SRefArrayRow* rows;    // rowCount rows, or null
    ScriptValue* owner;    // the value allowed to write in place, or null
    int32_t rowCount;
};

constexpr int64_t ARRAY_ROW_STRIDE = 32000;
// "No index": the whole value.
constexpr int64_t ARRAY_INDEX_NONE = INT64_MIN;
// Largest array: 32000 rows of 32000 columns. Writes beyond it are refused with
// an error instead of asking for gigabytes.
constexpr int64_t ARRAY_MAX_ROWS = 32000;

constexpr int64_t ArrayIndex(int64_t i, int64_t j) { return i * ARRAY_ROW_STRIDE + j; }
inline int64_t ArrayIndex_Row(int64_t flat) { return flat / ARRAY_ROW_STRIDE; }
inline int64_t ArrayIndex_Column(int64_t flat) { return flat % ARRAY_ROW_STRIDE; }

// Filled in by an out-of-range access for the caller (the interpreter) to report.
struct SArrayIndexError {
    uint8_t flag;
    int64_t row;
    int64_t column;
    int32_t rowCount;   // 0 when there is no record
    int32_t rowLength;  // -1 when the row does not exist
};
extern SArrayIndexError ArrayIndexError;

SRefArray* RefArray_Create(ScriptValue* owner);
SRefArray* RefArray_Copy(const SRefArray* src, ScriptValue* newOwner);

// Compiled-code read access: address of element [i, j], or null (fatal error).
ScriptValue* ScriptValue_ArrayElement(ScriptValue* v, int64_t flat);
// Copies the source (or one element of it) into out; false when out of range.
bool ScriptValue_ReadElement(ScriptValue* out, ScriptValue* src, int64_t flat);
// Compiled-code write access: address of the cell, created and made private.
ScriptValue* ScriptValue_ArrayElementForWrite(ScriptValue* var, int64_t flat);
// The assignment of variable stores and setters.
void ScriptValue_Assign(ScriptValue* var, const ScriptValue* value, int64_t flat);
// Grows the array to hold [i, j] and stores a copy of value there.
void RefArray_SetElement(ScriptValue* arrayValue, const ScriptValue* value, int64_t flat);
