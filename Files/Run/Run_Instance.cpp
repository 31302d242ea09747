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

// ---- CInstanceList -------------------------------------------------------------

void CInstanceList::Append(CObjectInstance* inst)
{
    inst->next = nullptr;
    inst->previous = last;
    if (last != nullptr) last->next = inst;
    else first = inst;
    last = inst;
    ++count;
}

void CInstanceList::Remove(CObjectInstance* inst)
{
    if (inst->previous != nullptr) inst->previous->next = inst->next;
    else first = inst->next;
    if (inst->next != nullptr) inst->next->previous = inst->previous;
    else last = inst->previous;
    inst->next = nullptr;
    inst->previous = nullptr;
    --count;
}

// ---- CIntHashMap -----------------------------------------------------------

CIntHashMap::CIntHashMap(int bucketCount)
    : buckets(static_cast<SIntHashBucket*>(MEM_ALLOC_CLEAR(static_cast<size_t>(bucketCount) * sizeof(SIntHashBucket)))),
      mask(bucketCount - 1),
      count(0)
{
}

CIntHashMap::~CIntHashMap()
{
    Clear();
    MemoryManager_Free(buckets);
    buckets = nullptr;
}

void CIntHashMap::Insert(int32_t key, void* value)
{
    auto* node = static_cast<SIntHashNode*>(MEM_ALLOC(sizeof(SIntHashNode)));
    SIntHashBucket& b = buckets[key & mask];
    node->key = key;
    node->value = value;
    node->next = nullptr;
    node->previous = b.last;
    if (b.last != nullptr) b.last->next = node;
    else b.first = node;
    b.last = node;
    ++count;
}

bool CIntHashMap::Remove(int32_t key)
{
    SIntHashBucket& b = buckets[key & mask];
    for (SIntHashNode* node = b.first; node != nullptr; node = node->next) {
        if (node->key != key) continue;
        if (node->previous != nullptr) node->previous->next = node->next;
        else b.first = node->next;
        if (node->next != nullptr) node->next->previous = node->previous;
        else b.last = node->previous;
        MemoryManager_Free(node);
        --count;
        return true;
    }
    return false;
}

void CIntHashMap::Clear()
{
    for (int i = mask; i >= 0; --i) {
        SIntHashNode* node = buckets[i].first;
        while (node != nullptr) {
            SIntHashNode* next = node->next;
            MemoryManager_Free(node);
            node = next;
        }
        buckets[i].first = nullptr;
        buckets[i].last = nullptr;
    }
    count = 0;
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
    g_RunInstanceActive.Append(inst);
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
    if (inst->slots != nullptr) {
        for (int i = 0; i < g_InstanceSlotCount; ++i) ScriptValue_Free(&inst->slots[i]);
        MemoryManager_Free(inst->slots);
    }
    delete inst->variables;
    delete inst;
}

void Instance_DestroyAllSimple()
{
    while (g_RunInstanceActive.first != nullptr) Instance_DestroySimple(g_RunInstanceActive.first);
    g_PendingObjectChanges.count = 0;
    g_PendingDepthChanges.count = 0;
    g_PendingActivations.count = 0;
}
