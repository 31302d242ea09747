// MINIMAL STAND-IN for the object resource module (see Object_Class.h): the
// object table, the instance lists of an object, and simple creation and
// deletion for tests.
#include "Files/Object/Object_Class.h"

#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Instance.h"
#include "Platform/MemoryManager.h"

CIntHashMap g_ObjectTable(512);

// ---- SLinkedList ---------------------------------------------------------------

void SLinkedList::Append(CObjectInstance* inst)
{
    auto* node = static_cast<SLinkedListNode*>(MEM_ALLOC(sizeof(SLinkedListNode)));
    node->instance = inst;
    node->next = nullptr;
    node->previous = last;
    if (last != nullptr) last->next = node;
    else first = node;
    last = node;
    ++count;
}

void SLinkedList::Remove(CObjectInstance* inst)
{
    for (SLinkedListNode* node = first; node != nullptr; node = node->next) {
        if (node->instance != inst) continue;
        if (node->previous != nullptr) node->previous->next = node->next;
        else first = node->next;
        if (node->next != nullptr) node->next->previous = node->previous;
        else last = node->previous;
        MemoryManager_Free(node);
        --count;
        return;
    }
}

void SLinkedList::Clear()
{
    SLinkedListNode* node = first;
    while (node != nullptr) {
        SLinkedListNode* next = node->next;
        MemoryManager_Free(node);
        node = next;
    }
    first = nullptr;
    last = nullptr;
    count = 0;
}

// ---- CObjectDef ----------------------------------------------------------------

CObjectDef::~CObjectDef()
{
    ownInstances.Clear();
    familyInstances.Clear();
}

void CObjectDef::AddInstance(CObjectInstance* inst)
{
    ownInstances.Append(inst);
    for (CObjectDef* o = this; o != nullptr; o = o->parentObject) o->familyInstances.Append(inst);
}

void CObjectDef::RemoveInstance(CObjectInstance* inst)
{
    ownInstances.Remove(inst);
    for (CObjectDef* o = this; o != nullptr; o = o->parentObject) o->familyInstances.Remove(inst);
}

// ---- Simple creation and deletion ----------------------------------------------

CObjectDef* Object_CreateSimple(int32_t index, int32_t parent)
{
    auto* obj = new CObjectDef(index);
    obj->parent = parent;
    if (parent >= 0 && parent != index) obj->parentObject = Object_Find(parent);
    g_ObjectTable.Insert(index, obj);
    return obj;
}

void Object_DeleteAllSimple()
{
    for (int b = 0; b <= g_ObjectTable.mask; ++b) {
        for (SIntHashNode* node = g_ObjectTable.buckets[b].first; node != nullptr; node = node->next) {
            delete static_cast<CObjectDef*>(node->value);
        }
    }
    g_ObjectTable.Clear();
}
