#include "game/support/Support_Script.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"

namespace qvx {

namespace {

// What a cell of a missing instance or global reads as after its error: real
// 0, written over freely. Never handed out across an error that lets the run
// go on for long.
ScriptValue g_ScriptDeadCell;

Slot Script_DeadCell()
{
    ScriptValue_Free(&g_ScriptDeadCell);
    ScriptValue_SetReal(&g_ScriptDeadCell, 0.0);
    return Slot(&g_ScriptDeadCell);
}

const ScriptValue g_ScriptUndefinedArg = {{0.0}, 0, KIND_UNDEFINED};

// The argument pointers of a call: on the stack for the usual few. Callees
// (built-ins and scripts) read their arguments and never write them.
class ScriptArgPointers {
public:
    ScriptArgPointers(const Value* list, size_t size) : count(static_cast<int>(size))
    {
        if (count > kStackArgs) {
            onHeap.resize(size);
            pointers = onHeap.data();
        }
        for (int i = 0; i < count; ++i) pointers[i] = const_cast<ScriptValue*>(list[i].Raw());
    }
    explicit ScriptArgPointers(Args list) : ScriptArgPointers(list.begin(), list.size()) {}
    ScriptArgPointers(const ScriptArgPointers&) = delete;
    ScriptArgPointers& operator=(const ScriptArgPointers&) = delete;

    int Count() const { return count; }
    ScriptValue** Data() { return pointers; }

private:
    static constexpr int kStackArgs = 16;
    int count;
    ScriptValue* onStack[kStackArgs];
    std::vector<ScriptValue*> onHeap;
    ScriptValue** pointers = onStack;
};

} // namespace

void Script::Error(const char* format, ...)
{
    char text[1024];
    va_list list;
    va_start(list, format);
    std::vsnprintf(text, sizeof text, format, list);
    va_end(list);
    Script_RaiseError("%s", text);
}

const ScriptValue* Script::ArgRaw(int n) const
{
    if (n < 0 || n >= argc || args == nullptr || args[n] == nullptr) {
        Error("illegal access of argument, argument is not provided to script");
        return &g_ScriptUndefinedArg;
    }
    return args[n];
}

Slot Script::Global(G::GlobalSlot slot)
{
    if (g_GlobalSlots == nullptr || slot < 0 || slot >= g_GlobalSlotCount) {
        Error("global variable %s is not available", GlobalSlotName(slot));
        return Script_DeadCell();
    }
    return Slot(&g_GlobalSlots[slot]);
}

Slot Script::InstanceCell(CObjectInstance* inst, I::InstanceSlot slot)
{
    if (inst == nullptr || inst->slots == nullptr || slot < 0 || slot >= g_InstanceSlotCount) {
        Error("Unable to find any instance for object index '%d'", TARGET_NOONE);
        return Script_DeadCell();
    }
    return Slot(&inst->slots[slot]);
}

Value Script::GetOf(CObjectInstance* inst, B::BuiltinVariable var, int64_t index)
{
    Value out;
    if (inst == nullptr) {
        Error("Unable to find any instance for object index '%d'", TARGET_NOONE);
        return out;
    }
    Instance_GetVar(inst, g_BuiltinVariableRefs[var].id, index, out.Raw());
    return out;
}

bool Script::GetOfTarget(int32_t target, B::BuiltinVariable var, Value& out)
{
    return Target_GetVar(target, g_BuiltinVariableRefs[var].id, ARRAY_INDEX_NONE, out.Raw());
}

bool Script::SetOf(CObjectInstance* inst, B::BuiltinVariable var, const Value& value, int64_t index)
{
    if (inst == nullptr) {
        Error("Unable to find any instance for object index '%d'", TARGET_NOONE);
        return false;
    }
    return Instance_SetVar(inst, g_BuiltinVariableRefs[var].id, index, value.Raw());
}

Value Script::CallId(int32_t functionId, Args list)
{
    return CallId(functionId, list.begin(), list.size());
}

Value Script::CallId(int32_t functionId, const Value* list, size_t count)
{
    ScriptArgPointers pointers(list, count);
    Value result;
    Script_CallBuiltin(self, other, result.Raw(), pointers.Count(), functionId, pointers.Data());
    return result;
}

Value Script::CallScriptAs(CObjectInstance* asSelf, CObjectInstance* asOther, ScriptFunction script, Args list)
{
    ScriptArgPointers pointers(list);
    Value result(0.0);
    if (script != nullptr) script(asSelf, asOther, result.Raw(), pointers.Count(), pointers.Data());
    return result;
}

void Script::EventPerform(int32_t type, int32_t subtype)
{
    PerformInstanceEvent(self, other, type, subtype);
}

void Script::EventInherited()
{
    if (!Object_IsValid(g_EventObject)) return;
    const CObjectDef* owner = Object_Find(g_EventObject);
    if (owner == nullptr || !Object_IsValid(owner->parent)) return;
    PerformEventForObject(self, other, owner->parent, g_EventType, g_EventNumber);
}

} // namespace qvx
