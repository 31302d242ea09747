// The runtime interface of compiled code: calling built-ins and scripts,
// reading and writing variables of instances, objects, all and globals, and
// `with` blocks.
#pragma once

#include <cstdint>

#include "Files/Base/Value.h"

struct CObjectInstance;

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

ScriptValue* Script_CallBuiltin(CObjectInstance* self, CObjectInstance* other, ScriptValue* result, int argc,
                                int32_t functionId, ScriptValue** args);
ScriptValue* Script_CallByIndex(CObjectInstance* self, CObjectInstance* other, ScriptValue* result, int argc,
                                int scriptIndex, ScriptValue** args);

bool Instance_GetVar(CObjectInstance* inst, int32_t varId, int64_t arrayIndex, ScriptValue* out);
bool Instance_SetVar(CObjectInstance* inst, int32_t varId, int64_t arrayIndex, const ScriptValue* value);
bool Global_GetById(int32_t varId, int64_t arrayIndex, ScriptValue* out);
bool Global_SetById(int32_t varId, int64_t arrayIndex, const ScriptValue* value);
bool Target_GetVar(int32_t target, int32_t varId, int64_t arrayIndex, ScriptValue* out);
bool Target_SetVar(int32_t target, int32_t varId, int64_t arrayIndex, const ScriptValue* value);
bool Target_GetSlot(int32_t target, int slot, int64_t arrayIndex, ScriptValue* out);
void Target_SetSlot(int32_t target, int slot, int64_t arrayIndex, const ScriptValue* value);

int With_Begin(SWithIterator* it, CObjectInstance** self, CObjectInstance** other, int32_t target);
bool With_Next(SWithIterator* it, CObjectInstance** self);
void With_End(SWithIterator* it, CObjectInstance** self, CObjectInstance** other);
