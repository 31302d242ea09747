// The runtime interface of compiled code: built-in and script calls,
// variables by id and by slot on self, other, objects, instances and all,
// and `with` blocks.
#include "Files/Code/Code_Runtime.h"

#include <cstring>

#include "Files/Base/RefArray.h"
#include "Files/Code/Code_Function.h"
#include "Files/Object/Object_Class.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/VariableList.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace {

// The instances a `with` block collects before they are copied into its own
// block; emptied after every use.
SPtrList g_WithCollected;

// Arguments of a built-in call up to this count are copied on the stack.
constexpr int RUNTIME_STACK_ARGS = 16;

void RuntimePtrList_Append(SPtrList* list, void* p)
{
    if (list->count >= list->capacity) {
        const int32_t capacity = list->capacity > 0 ? list->capacity * 2 : 32;
        list->items = static_cast<void**>(MEM_REALLOC(list->items, static_cast<size_t>(capacity) * sizeof(void*)));
        list->capacity = capacity;
    }
    list->items[list->count++] = p;
}

bool RuntimeTarget_IsActive(const CObjectInstance* inst)
{
    return inst != nullptr && inst->IsActive();
}

// Calls visit(instance) for the instances a target names, in the order of
// the target rules, until visit returns true (stop). Reads also look in the
// pending activation list. Returns whether any instance was visited.
template <typename Visit>
bool RuntimeTarget_ForEach(int32_t target, bool forRead, Visit&& visit)
{
    bool found = false;
    if (target == TARGET_ALL) {
        CInstanceList* active = Room_ActiveInstances();
        if (active == nullptr) return false;
        for (CObjectInstance* inst = active->first; inst != nullptr;) {
            CObjectInstance* next = inst->next;
            if (inst->IsActive()) {
                found = true;
                if (visit(inst)) return true;
            }
            inst = next;
        }
        return found;
    }
    if (target >= INSTANCE_ID_BASE) {
        // A deactivated instance still counts when named by its id.
        CObjectInstance* inst = Instance_Find(target);
        if (inst == nullptr || inst->marked != 0) return false;
        visit(inst);
        return true;
    }
    if (target < 0) return false;

    if (CObjectDef* obj = Object_Find(target)) {
        for (SLinkedListNode* node = obj->familyInstances.first; node != nullptr;) {
            SLinkedListNode* next = node->next;
            if (RuntimeTarget_IsActive(node->instance)) {
                found = true;
                if (visit(node->instance)) return true;
            }
            node = next;
        }
    }
    // Instances that changed object during this stage are not in the new
    // object's lists yet. The count is read again on every turn: a setter may
    // add to the list.
    for (int i = 0; i < g_PendingObjectChanges.count; ++i) {
        auto* inst = static_cast<CObjectInstance*>(g_PendingObjectChanges.items[i]);
        if (RuntimeTarget_IsActive(inst) && inst->object_index == target) {
            found = true;
            if (visit(inst)) return true;
        }
    }
    if (forRead) {
        for (int i = 0; i < g_PendingActivations.count; ++i) {
            auto* inst = static_cast<CObjectInstance*>(g_PendingActivations.items[i]);
            if (RuntimeTarget_IsActive(inst) && inst->object_index == target) {
                found = true;
                if (visit(inst)) return true;
            }
        }
    }
    return found;
}

CObjectInstance* RuntimeTarget_FindOne(int32_t target)
{
    CObjectInstance* first = nullptr;
    RuntimeTarget_ForEach(target, true, [&](CObjectInstance* inst) {
        first = inst;
        return true;
    });
    return first;
}

bool RuntimeSlot_Valid(const CObjectInstance* inst, int slot)
{
    return inst->slots != nullptr && slot >= 0 && slot < g_InstanceSlotCount;
}

void RuntimeWith_CollectPending(const SPtrList& pending, int32_t target)
{
    for (int i = 0; i < pending.count; ++i) {
        auto* inst = static_cast<CObjectInstance*>(pending.items[i]);
        if (RuntimeTarget_IsActive(inst) && inst->object_index == target) PtrList_AddUnique(&g_WithCollected, inst);
    }
}

} // namespace

// ---- Pointer lists -----------------------------------------------------------------

int PtrList_AddUnique(SPtrList* list, void* p)
{
    for (int i = 0; i < list->count; ++i) {
        if (list->items[i] == p) return i;
    }
    RuntimePtrList_Append(list, p);
    return list->count - 1;
}

// ---- Calls -----------------------------------------------------------------------------

ScriptValue* Script_CallBuiltin(CObjectInstance* self, CObjectInstance* other, ScriptValue* result, int argc,
                                int32_t functionId, ScriptValue** args)
{
    ScriptValue_Free(result);   // also leaves it undefined
    // A name that resolved to nothing binds to -1; calling it must not jump
    // through an empty table slot.
    if (functionId < 0 || functionId >= g_BuiltinFunctionCount || g_BuiltinFunctions[functionId].handler == nullptr) {
        Script_RaiseError("unknown function id %d", functionId);
        return result;
    }
    const SBuiltinFunction& entry = g_BuiltinFunctions[functionId];
    const BuiltinFunction handler = entry.handler;
    CurrentBuiltinName = entry.name;

    if (argc < 0) argc = 0;
    // The built-in borrows the values: a bitwise copy, texts and arrays shared.
    alignas(16) ScriptValue stackArgs[RUNTIME_STACK_ARGS];
    ScriptValue* argv = stackArgs;
    if (argc > RUNTIME_STACK_ARGS) {
        argv = static_cast<ScriptValue*>(MEM_ALLOC(static_cast<size_t>(argc) * sizeof(ScriptValue)));
    }
    for (int i = 0; i < argc; ++i) std::memcpy(&argv[i], args[i], sizeof(ScriptValue));
    handler(result, self, other, argc, argv);
    if (argv != stackArgs) MemoryManager_Free(argv);
    return result;
}

ScriptValue* Script_CallByIndex(CObjectInstance* self, CObjectInstance* other, ScriptValue* result, int argc,
                                int scriptIndex, ScriptValue** args)
{
    ScriptValue_SetReal(result, 0.0);
    const ScriptFunction function = Script_CompiledFunction(scriptIndex);
    // A computed index can name no script; report it instead of calling null.
    if (function == nullptr) {
        Script_RaiseError("unknown script index %d", scriptIndex);
        return result;
    }
    function(self, other, result, argc, args);
    return result;
}

// ---- Lookups ---------------------------------------------------------------------------

CObjectInstance* Instance_Find(int32_t id)
{
    if (id < 0) return nullptr;
    for (SIntHashNode* node = g_InstanceIdTable.buckets[id & g_InstanceIdTable.mask].first; node != nullptr;
         node = node->next) {
        if (node->key == id) return static_cast<CObjectInstance*>(node->value);
    }
    return nullptr;
}

CObjectDef* Object_Find(int32_t index)
{
    if (index < 0) return nullptr;
    for (SIntHashNode* node = g_ObjectTable.buckets[index & g_ObjectTable.mask].first; node != nullptr;
         node = node->next) {
        if (node->key == index) return static_cast<CObjectDef*>(node->value);
    }
    return nullptr;
}

// ---- Variables by id ---------------------------------------------------------------

bool Instance_GetVar(CObjectInstance* inst, int32_t varId, int64_t arrayIndex, ScriptValue* out)
{
    if (varId <= BUILTIN_VARIABLE_ID_LIMIT) {
        if (varId < 0 || varId >= g_BuiltinVariableCount) return false;
        const VarGetter getter = g_BuiltinVariables[varId].getter;
        return getter != nullptr && getter(inst, arrayIndex, out);
    }
    if (inst == nullptr) return false;
    if (inst->variables == nullptr) {
        // No variable store: every such variable reads as absent.
        ScriptValue_SetReal(out, 0.0);
        return true;
    }
    return inst->variables->Get(varId, arrayIndex, out);
}

bool Instance_SetVar(CObjectInstance* inst, int32_t varId, int64_t arrayIndex, const ScriptValue* value)
{
    if (varId <= BUILTIN_VARIABLE_ID_LIMIT) {
        if (varId < 0 || varId >= g_BuiltinVariableCount) return false;
        const SBuiltinVariable& entry = g_BuiltinVariables[varId];
        // A read-only built-in variable ignores writes.
        if (entry.canSet == 0 || entry.setter == nullptr) return false;
        return entry.setter(inst, arrayIndex, value);
    }
    if (inst == nullptr) return false;
    if (inst->variables != nullptr) inst->variables->Set(varId, arrayIndex, value);
    return true;
}

bool Global_GetById(int32_t varId, int64_t arrayIndex, ScriptValue* out)
{
    return Global_Variables()->Get(varId, arrayIndex, out);
}

bool Global_SetById(int32_t varId, int64_t arrayIndex, const ScriptValue* value)
{
    Global_Variables()->Set(varId, arrayIndex, value);
    return true;
}

bool Target_GetVar(int32_t target, int32_t varId, int64_t arrayIndex, ScriptValue* out)
{
    g_NoInstanceFlag = false;
    CObjectInstance* inst = RuntimeTarget_FindOne(target);
    if (inst == nullptr) {
        g_NoInstanceFlag = true;
        return false;
    }
    return Instance_GetVar(inst, varId, arrayIndex, out);
}

bool Target_SetVar(int32_t target, int32_t varId, int64_t arrayIndex, const ScriptValue* value)
{
    // Self and other are written directly by compiled code; global, local and
    // noone name no instance here.
    if (target < 0 && target != TARGET_ALL) return false;
    bool result = false;
    const bool found = RuntimeTarget_ForEach(target, false, [&](CObjectInstance* inst) {
        result = Instance_SetVar(inst, varId, arrayIndex, value);
        return false;
    });
    if (!found) {
        Script_RaiseError("Unable to find any instance for object index '%d'", target);
        return false;
    }
    return result;
}

// ---- Variables by slot ---------------------------------------------------------------

bool Target_GetSlot(int32_t target, int slot, int64_t arrayIndex, ScriptValue* out)
{
    CObjectInstance* inst = RuntimeTarget_FindOne(target);
    if (inst == nullptr || !RuntimeSlot_Valid(inst, slot)) return false;
    return ScriptValue_ReadElement(out, &inst->slots[slot], arrayIndex);
}

void Target_SetSlot(int32_t target, int slot, int64_t arrayIndex, const ScriptValue* value)
{
    RuntimeTarget_ForEach(target, false, [&](CObjectInstance* inst) {
        if (RuntimeSlot_Valid(inst, slot)) ScriptValue_Assign(&inst->slots[slot], value, arrayIndex);
        return false;
    });
}

// ---- with ---------------------------------------------------------------------------------

int With_Begin(SWithIterator* it, CObjectInstance** self, CObjectInstance** other, int32_t target)
{
    it->savedSelf = *self;
    it->savedOther = *other;
    it->list = nullptr;
    it->cursor = nullptr;

    if (target == TARGET_SELF || target == TARGET_AS_SELF || target == TARGET_OTHER) {
        // The body runs once; the block holds only its null lead.
        it->list = static_cast<CObjectInstance**>(MEM_ALLOC(sizeof(CObjectInstance*)));
        it->list[0] = nullptr;
        it->cursor = it->list + 1;
        if (target == TARGET_OTHER) *self = it->savedOther;
        *other = it->savedSelf;
        return 1;
    }
    if (target == TARGET_NOONE || target == TARGET_GLOBAL || target == TARGET_LOCAL) return -1;
    if (target < 0 && target != TARGET_ALL) return 0;

    g_WithCollected.count = 0;
    if (target == TARGET_ALL) {
        if (CInstanceList* active = Room_ActiveInstances()) {
            for (CObjectInstance* inst = active->first; inst != nullptr; inst = inst->next) {
                if (inst->IsActive()) RuntimePtrList_Append(&g_WithCollected, inst);
            }
        }
    } else if (target >= INSTANCE_ID_BASE) {
        CObjectInstance* inst = Instance_Find(target);
        if (RuntimeTarget_IsActive(inst)) RuntimePtrList_Append(&g_WithCollected, inst);
    } else {
        CObjectDef* obj = Object_Find(target);
        if (obj == nullptr) return 0;
        // The family list holds each instance once; the pending lists may
        // repeat it.
        for (SLinkedListNode* node = obj->familyInstances.first; node != nullptr; node = node->next) {
            if (RuntimeTarget_IsActive(node->instance)) RuntimePtrList_Append(&g_WithCollected, node->instance);
        }
        RuntimeWith_CollectPending(g_PendingObjectChanges, target);
        RuntimeWith_CollectPending(g_PendingActivations, target);
    }

    const int n = g_WithCollected.count;
    if (n == 0) return 0;
    // The block: null, c1 .. c(n-1); self starts at cn and With_Next walks
    // back to the null lead.
    it->list = static_cast<CObjectInstance**>(MEM_ALLOC(static_cast<size_t>(n) * sizeof(CObjectInstance*)));
    it->list[0] = nullptr;
    for (int i = 1; i < n; ++i) it->list[i] = static_cast<CObjectInstance*>(g_WithCollected.items[i - 1]);
    it->cursor = it->list + n;
    *self = static_cast<CObjectInstance*>(g_WithCollected.items[n - 1]);
    *other = it->savedSelf;
    g_WithCollected.count = 0;
    return n;
}

bool With_Next(SWithIterator* it, CObjectInstance** self)
{
    if (it->list == nullptr || it->cursor <= it->list) return false;
    --it->cursor;
    CObjectInstance* inst = *it->cursor;
    if (inst == nullptr) return false;
    *self = inst;
    return true;
}

void With_End(SWithIterator* it, CObjectInstance** self, CObjectInstance** other)
{
    MemoryManager_Free(it->list);
    it->list = nullptr;
    it->cursor = nullptr;
    *self = it->savedSelf;
    *other = it->savedOther;
}
