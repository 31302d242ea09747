// MINIMAL STAND-IN for the instances module (see Run_Instance.h): the id
// table, the active list and the pending lists, and simple instance creation
// and destruction for tests.
#include "Files/Run/Run_Instance.h"

#include "Files/Base/Value.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Object_Class.h"
#include "Files/Variable/VariableList.h"
#include "Platform/MemoryManager.h"

CIntHashMap g_InstanceIdTable(512);
int g_InstanceSlotCount = 0;
SPtrList g_PendingObjectChanges;
SPtrList g_PendingDepthChanges;
SPtrList g_PendingActivations;

namespace {
// Stands in for the running room's active list until rooms exist.
CInstanceList g_RunInstanceActive;

void RunInstance_ForgetPending(SPtrList* list, CObjectInstance* inst)
{
    int kept = 0;
    for (int i = 0; i < list->count; ++i) {
        if (list->items[i] != inst) list->items[kept++] = list->items[i];
    }
    list->count = kept;
}
} // namespace

// ---- CObjectInstance ----------------------------------------------------------

CObjectInstance::~CObjectInstance()
{
    if (slots != nullptr) {
        for (int i = 0; i < g_InstanceSlotCount; ++i) ScriptValue_Free(&slots[i]);
        MemoryManager_Free(slots);
    }
    delete variables;
}

// ---- The running room --------------------------------------------------------

CInstanceList* Room_ActiveInstances()
{
    return &g_RunInstanceActive;
}

// ---- Simple creation and destruction ---------------------------------------------

CObjectInstance* Instance_CreateSimple(int32_t id, int32_t objectIndex)
{
    auto* inst = new CObjectInstance;
    inst->id = id;
    inst->object_index = objectIndex < 0 ? 0 : objectIndex;
    if (g_InstanceSlotCount > 0) {
        // All bytes zero: every slot reads as real 0.
        inst->slots = static_cast<ScriptValue*>(
            MEM_ALLOC_CLEAR(static_cast<size_t>(g_InstanceSlotCount) * sizeof(ScriptValue)));
    } else {
        inst->variables = new CVariableList;
    }
    inst->object = Object_Find(inst->object_index);
    if (inst->object != nullptr) inst->object->AddInstance(inst);
    g_InstanceIdTable.Insert(id, inst);
    g_RunInstanceActive.InsertByDepth(inst);
    return inst;
}

void Instance_DestroySimple(CObjectInstance* inst)
{
    if (inst == nullptr) return;
    if (inst->object != nullptr) inst->object->RemoveInstance(inst);
    g_InstanceIdTable.Remove(inst->id);
    g_RunInstanceActive.Remove(inst);
    RunInstance_ForgetPending(&g_PendingObjectChanges, inst);
    RunInstance_ForgetPending(&g_PendingDepthChanges, inst);
    RunInstance_ForgetPending(&g_PendingActivations, inst);
    delete inst;
}

void Instance_DestroyAllSimple()
{
    while (g_RunInstanceActive.first != nullptr) Instance_DestroySimple(g_RunInstanceActive.first);
    g_PendingObjectChanges.count = 0;
    g_PendingDepthChanges.count = 0;
    g_PendingActivations.count = 0;
}
