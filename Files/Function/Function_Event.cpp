// The event and variable built-ins of the miscellaneous family: events of
// the calling instance run out of the usual order, and variables read,
// written and tested by name instead of by compiled slot.
#include <cstdint>

#include "Files/Base/RefArray.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Global.h"
#include "Files/Variable/Variable_Main.h"

namespace EventBuiltin {

#define EVENT_BUILTIN(name)                                                                                     \
    void name([[maybe_unused]] ScriptValue* result, [[maybe_unused]] CObjectInstance* self,                      \
              [[maybe_unused]] CObjectInstance* other, [[maybe_unused]] int argc, [[maybe_unused]] ScriptValue* args)

EVENT_BUILTIN(event_perform)
{
    PerformInstanceEvent(self, other, MiscArg_Round(argc, args, 0), MiscArg_Round(argc, args, 1));
}

EVENT_BUILTIN(event_user)
{
    PerformInstanceEvent(self, other, EVENT_OTHER, MiscArg_Round(argc, args, 0) + 10);
}

EVENT_BUILTIN(event_perform_object)
{
    PerformEventForObject(self, other, MiscArg_Round(argc, args, 0), MiscArg_Round(argc, args, 1),
                          MiscArg_Round(argc, args, 2));
}

// The running event as the parent of its owner defines it: one level up per
// call (a parent's handler that calls it again climbs the next). A time-line
// moment or a shader compile is no object event: there is nothing to inherit.
EVENT_BUILTIN(event_inherited)
{
    if (g_EventType == EVENT_TYPE_TIMELINE || g_EventType == EVENT_TYPE_SHADER) return;
    if (!Object_IsValid(g_EventObject)) return;
    const CObjectDef* owner = Object_Find(g_EventObject);
    if (owner == nullptr || !Object_IsValid(owner->parent)) return;
    PerformEventForObject(self, other, owner->parent, g_EventType, g_EventNumber);
}

// ---- Variables by name ---------------------------------------------------------------------

constexpr int64_t kIndexLimit = 32000;
constexpr const char* kIndexError = "Array index >= 32000";

// The variable id of the name argument, or -1 when it is not a text.
int32_t NameId(int argc, const ScriptValue* args)
{
    const char* name = MiscArg_Text(argc, args, 0);
    return name != nullptr ? Variable_FindId(name) : -1;
}

// The flat index of the one or two index arguments starting at `first`; false
// (reported) when an index is 32000 or more.
bool FlatIndex(int argc, const ScriptValue* args, int first, int count, int64_t* flat)
{
    const int64_t i = MiscArg_Round(argc, args, first);
    if (i >= kIndexLimit) {
        CodeError_ReportRuntime(kIndexError, false);
        return false;
    }
    if (count == 1) {
        *flat = i;
        return true;
    }
    const int64_t j = MiscArg_Round(argc, args, first + 1);
    if (j >= kIndexLimit) {
        CodeError_ReportRuntime(kIndexError, false);
        return false;
    }
    *flat = ArrayIndex(i, j);
    return true;
}

// One store for the global forms and one for self's.
bool Read(bool global, CObjectInstance* self, int32_t id, int64_t index, ScriptValue* out)
{
    return global ? Global_GetById(id, index, out) : Instance_GetVar(self, id, index, out);
}

void Write(bool global, CObjectInstance* self, int32_t id, int64_t index, const ScriptValue* value)
{
    if (global) {
        Global_SetById(id, index, value);
    } else {
        Instance_SetVar(self, id, index, value);
    }
}

void Exists(bool global, CObjectInstance* self, ScriptValue* result, int argc, ScriptValue* args)
{
    const int32_t id = NameId(argc, args);
    bool found = false;
    if (id >= 0) {
        ScriptValue value;
        ScriptValue_SetUndefined(&value);
        found = Read(global, self, id, ARRAY_INDEX_NONE, &value);
        ScriptValue_Free(&value);
    }
    ScriptValue_SetReal(result, found ? 1.0 : 0.0);
}

// indexCount 0: the whole variable; 1 or 2: an element.
void Get(bool global, CObjectInstance* self, ScriptValue* result, int argc, ScriptValue* args, int indexCount)
{
    const int32_t id = NameId(argc, args);
    if (id < 0) return;
    int64_t index = ARRAY_INDEX_NONE;
    if (indexCount > 0 && !FlatIndex(argc, args, 1, indexCount, &index)) return;
    Read(global, self, id, index, result);
}

void Set(bool global, CObjectInstance* self, int argc, ScriptValue* args, int indexCount)
{
    const int32_t id = NameId(argc, args);
    if (id < 0) return;
    int64_t index = ARRAY_INDEX_NONE;
    if (indexCount > 0 && !FlatIndex(argc, args, 1, indexCount, &index)) return;
    const int n = 1 + indexCount;
    if (n < argc) {
        Write(global, self, id, index, &args[n]);
        return;
    }
    ScriptValue undefined;   // the value was not passed
    ScriptValue_SetUndefined(&undefined);
    Write(global, self, id, index, &undefined);
}

EVENT_BUILTIN(variable_global_exists) { Exists(true, self, result, argc, args); }
EVENT_BUILTIN(variable_global_get) { Get(true, self, result, argc, args, 0); }
EVENT_BUILTIN(variable_global_array_get) { Get(true, self, result, argc, args, 1); }
EVENT_BUILTIN(variable_global_array2_get) { Get(true, self, result, argc, args, 2); }
EVENT_BUILTIN(variable_global_set) { Set(true, self, argc, args, 0); }
EVENT_BUILTIN(variable_global_array_set) { Set(true, self, argc, args, 1); }
EVENT_BUILTIN(variable_global_array2_set) { Set(true, self, argc, args, 2); }
EVENT_BUILTIN(variable_local_exists) { Exists(false, self, result, argc, args); }
EVENT_BUILTIN(variable_local_get) { Get(false, self, result, argc, args, 0); }
EVENT_BUILTIN(variable_local_array_get) { Get(false, self, result, argc, args, 1); }
EVENT_BUILTIN(variable_local_array2_get) { Get(false, self, result, argc, args, 2); }
EVENT_BUILTIN(variable_local_set) { Set(false, self, argc, args, 0); }
EVENT_BUILTIN(variable_local_array_set) { Set(false, self, argc, args, 1); }
EVENT_BUILTIN(variable_local_array2_set) { Set(false, self, argc, args, 2); }

#undef EVENT_BUILTIN

} // namespace EventBuiltin

void Event_OfferBuiltins()
{
    using namespace EventBuiltin;
    Builtin_Offer("event_inherited", event_inherited);
    Builtin_Offer("event_perform", event_perform);
    Builtin_Offer("event_user", event_user);
    Builtin_Offer("event_perform_object", event_perform_object);
    Builtin_Offer("variable_global_exists", variable_global_exists);
    Builtin_Offer("variable_global_get", variable_global_get);
    Builtin_Offer("variable_global_array_get", variable_global_array_get);
    Builtin_Offer("variable_global_array2_get", variable_global_array2_get);
    Builtin_Offer("variable_global_set", variable_global_set);
    Builtin_Offer("variable_global_array_set", variable_global_array_set);
    Builtin_Offer("variable_global_array2_set", variable_global_array2_set);
    Builtin_Offer("variable_local_exists", variable_local_exists);
    Builtin_Offer("variable_local_get", variable_local_get);
    Builtin_Offer("variable_local_array_get", variable_local_array_get);
    Builtin_Offer("variable_local_array2_get", variable_local_array2_get);
    Builtin_Offer("variable_local_set", variable_local_set);
    Builtin_Offer("variable_local_array_set", variable_local_array_set);
    Builtin_Offer("variable_local_array2_set", variable_local_array2_set);
}
