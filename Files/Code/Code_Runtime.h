// The runtime interface of compiled code: calling built-ins and scripts,
// reading and writing variables of instances, objects, all and globals, and
// `with` blocks.
#pragma once

#include <cstdint>

#include "Files/Base/Value.h"

struct CObjectInstance;
struct CObjectDef;

// The shape of every compiled script and event handler.
using ScriptFunction = ScriptValue* (*)(CObjectInstance* self, CObjectInstance* other, ScriptValue* result,
                                        int argc, ScriptValue** args);

// Target numbers.
constexpr int32_t TARGET_SELF = -1;
constexpr int32_t TARGET_OTHER = -2;
constexpr int32_t TARGET_ALL = -3;
constexpr int32_t TARGET_NOONE = -4;
constexpr int32_t TARGET_GLOBAL = -5;
constexpr int32_t TARGET_AS_SELF = -6;
constexpr int32_t TARGET_LOCAL = -7;
constexpr int32_t INSTANCE_ID_BASE = 100000;

struct SWithIterator {
    CObjectInstance* savedSelf;
    CObjectInstance* savedOther;
    CObjectInstance** list;    // null-led block of instances, or null
    CObjectInstance** cursor;
};

// A growable list of pointers {items, capacity, count}; the capacity doubles
// when full. Used as a list of unique pointers (the pending instance lists,
// the instances a `with` block collects).
struct SPtrList {
    void** items = nullptr;
    int32_t capacity = 0;
    int32_t count = 0;
};

// Appends the pointer unless the list holds it already; its position.
int PtrList_AddUnique(SPtrList* list, void* p);

// Calls built-in `functionId` with the arguments copied into one contiguous
// array (borrowed, not duplicated). An id outside the table is a fatal
// "unknown function id %d" error.
ScriptValue* Script_CallBuiltin(CObjectInstance* self, CObjectInstance* other, ScriptValue* result, int argc,
                                int32_t functionId, ScriptValue** args);
// Sets the result to real 0 and calls the compiled function of script
// `scriptIndex`. An index without a function is a fatal
// "unknown script index %d" error.
ScriptValue* Script_CallByIndex(CObjectInstance* self, CObjectInstance* other, ScriptValue* result, int argc,
                                int scriptIndex, ScriptValue** args);

// The instance with that id from the instance id table; null for a negative
// id or none.
CObjectInstance* Instance_Find(int32_t id);
// The object with that index from the object table, or null.
CObjectDef* Object_Find(int32_t index);

// Variables by id: ids up to 9999 are built-in variables (getter, setter),
// larger ids live in the instance's (or the global) variable list. An array
// index of ARRAY_INDEX_NONE means the whole value.
bool Instance_GetVar(CObjectInstance* inst, int32_t varId, int64_t arrayIndex, ScriptValue* out);
bool Instance_SetVar(CObjectInstance* inst, int32_t varId, int64_t arrayIndex, const ScriptValue* value);
bool Global_GetById(int32_t varId, int64_t arrayIndex, ScriptValue* out);
bool Global_SetById(int32_t varId, int64_t arrayIndex, const ScriptValue* value);
// Targets: -1 self, -2 other, -3 all, -4 noone, -5 global, -6 as self,
// -7 local, 0..99999 an object, 100000 and up an instance id. Reads use the
// first instance found; writes go to every instance the target names.
bool Target_GetVar(int32_t target, int32_t varId, int64_t arrayIndex, ScriptValue* out);
bool Target_SetVar(int32_t target, int32_t varId, int64_t arrayIndex, const ScriptValue* value);
bool Target_GetSlot(int32_t target, int slot, int64_t arrayIndex, ScriptValue* out);
void Target_SetSlot(int32_t target, int slot, int64_t arrayIndex, const ScriptValue* value);

// `with` blocks: n = With_Begin; when n > 0 the body runs, then repeats while
// With_Next is true; With_End always runs. The instances are visited in the
// reverse of the order in which they were collected.
int With_Begin(SWithIterator* it, CObjectInstance** self, CObjectInstance** other, int32_t target);
bool With_Next(SWithIterator* it, CObjectInstance** self);
void With_End(SWithIterator* it, CObjectInstance** self, CObjectInstance** other);
