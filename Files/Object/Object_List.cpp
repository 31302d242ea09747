// Room instance lists, integer-keyed hash tables, an object's instance lists,
// and the per-event object lists and collision pairs of the event passes.
#include "Files/Object/Object_List.h"

#include <unordered_set>

#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Instance.h"
#include "Platform/MemoryManager.h"

SObjectEventList g_ObjectEventLists[OBJECT_EVENT_LIST_TYPES * OBJECT_EVENT_LIST_SUBTYPES];
SCollisionPairList g_CollisionPairs;

// ---- CInstanceList -------------------------------------------------------------------

void CInstanceList::InsertByDepth(CObjectInstance* inst)
{
    ++count;
    inst->sortDepth = inst->depth;
    CObjectInstance* before = first;
    while (before != nullptr && !(before->sortDepth > inst->depth)) before = before->next;
    inst->next = before;
    if (before == nullptr) {
        inst->previous = last;
        if (last != nullptr) last->next = inst;
        else first = inst;
        last = inst;
        return;
    }
    inst->previous = before->previous;
    if (before->previous != nullptr) before->previous->next = inst;
    else first = inst;
    before->previous = inst;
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

// ---- CIntHashMap -----------------------------------------------------------------------

namespace {

void ObjectList_ReleaseValue(void* value, int mode)
{
    if (value == nullptr) return;
    if (mode == INT_HASH_DELETE_INSTANCE) delete static_cast<CObjectInstance*>(value);
    else if (mode == INT_HASH_FREE_VALUE) MemoryManager_Free(value);
}

} // namespace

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

bool CIntHashMap::Remove(int32_t key, int mode)
{
    SIntHashBucket& b = buckets[key & mask];
    for (SIntHashNode* node = b.first; node != nullptr; node = node->next) {
        if (node->key != key) continue;
        if (node->previous != nullptr) node->previous->next = node->next;
        else b.first = node->next;
        if (node->next != nullptr) node->next->previous = node->previous;
        else b.last = node->previous;
        void* value = node->value;
        MemoryManager_Free(node);
        --count;
        ObjectList_ReleaseValue(value, mode);
        return true;
    }
    return false;
}

void CIntHashMap::Clear(int mode)
{
    for (int i = mask; i >= 0; --i) {
        SIntHashNode* node = buckets[i].first;
        buckets[i].first = nullptr;
        buckets[i].last = nullptr;
        while (node != nullptr) {
            SIntHashNode* next = node->next;
            void* value = node->value;
            MemoryManager_Free(node);
            ObjectList_ReleaseValue(value, mode);
            node = next;
        }
    }
    count = 0;
}

// ---- SLinkedList ------------------------------------------------------------------------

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

// ---- Per-event object lists and collision pairs --------------------------------------------

namespace {

void ObjectList_Append(SObjectEventList* list, int32_t objectIndex)
{
    if (list->count >= list->capacity) {
        list->capacity += 5;
        list->items = static_cast<int32_t*>(
            MEM_REALLOC(list->items, static_cast<size_t>(list->capacity) * sizeof(int32_t)));
    }
    list->items[list->count++] = objectIndex;
}

void ObjectList_AppendPair(const SCollisionPair& pair)
{
    SCollisionPairList& pairs = g_CollisionPairs;
    if (pairs.count >= pairs.capacity) {
        pairs.capacity += 5;
        pairs.items = static_cast<SCollisionPair*>(
            MEM_REALLOC(pairs.items, static_cast<size_t>(pairs.capacity) * sizeof(SCollisionPair)));
    }
    pairs.items[pairs.count++] = pair;
}

// The largest event table size of one type along the object's parent chain:
// no subtype at or above it can have code for the object.
int32_t ObjectList_ChainTableSize(const CObjectDef* obj, int32_t type)
{
    int32_t size = 0;
    int32_t steps = g_ObjectTable.count + 1;   // a chain never holds more records
    for (const CObjectDef* o = obj; o != nullptr && steps-- > 0; o = o->parent < 0 ? nullptr : Object_Find(o->parent)) {
        if (o->events[type].count > size) size = o->events[type].count;
    }
    return size;
}

// The event types of the per-event lists and the last subtype of each.
struct SObjectListRange {
    int32_t type;
    int32_t lastSubtype;
};
constexpr SObjectListRange kObjectListRanges[] = {
    {0, 0},   {1, 0},   {2, 12},  {3, 16},  {5, 255},
    {6, 128}, {7, 128}, {8, 0},   {9, 255}, {10, 255},
};

} // namespace

const SObjectEventList* Object_EventList(int32_t type, int32_t subtype)
{
    if (type < 0 || type >= OBJECT_EVENT_LIST_TYPES || subtype < 0 || subtype >= OBJECT_EVENT_LIST_SUBTYPES)
        return nullptr;
    return &g_ObjectEventLists[type * OBJECT_EVENT_LIST_SUBTYPES + subtype];
}

void Object_RebuildEventLists()
{
    const int32_t objectCount = Object_Count();
    for (const SObjectListRange& range : kObjectListRanges) {
        SObjectEventList* lists = &g_ObjectEventLists[range.type * OBJECT_EVENT_LIST_SUBTYPES];
        for (int s = 0; s < OBJECT_EVENT_LIST_SUBTYPES; ++s) lists[s].count = 0;
        // Objects in ascending order, so every list comes out ascending.
        for (int32_t i = 0; i < objectCount; ++i) {
            CObjectDef* obj = Object_Find(i);
            if (obj == nullptr) continue;
            int32_t last = ObjectList_ChainTableSize(obj, range.type) - 1;
            if (last > range.lastSubtype) last = range.lastSubtype;
            for (int32_t s = 0; s <= last; ++s) {
                if (obj->FindEvent(range.type, s) != nullptr) ObjectList_Append(&lists[s], i);
            }
        }
    }

    // Collision pairs: each unordered pair once. A record stored as (a, b)
    // with a <= b is what a later (b, a) finds and skips.
    g_CollisionPairs.count = 0;
    std::unordered_set<uint64_t> stored;
    for (int32_t i = 0; i < objectCount; ++i) {
        CObjectDef* obj = Object_Find(i);
        if (obj == nullptr) continue;
        // Without collision events anywhere on its chain, only the
        // other object's ancestors could be asked for, and none has code.
        if (ObjectList_ChainTableSize(obj, 4) == 0) continue;
        for (int32_t j = 0; j < objectCount; ++j) {
            CObjectDef* other = Object_Find(j);
            if (other == nullptr || obj->FindEvent(4, j) == nullptr) continue;
            const int32_t a = i < j ? i : j;
            const int32_t b = i < j ? j : i;
            const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
            if (stored.count(key) != 0) continue;
            ObjectList_AppendPair(SCollisionPair{i, j, obj, other});
            if (i <= j) stored.insert(key);
        }
    }
}

void ObjectLists_Free()
{
    for (SObjectEventList& list : g_ObjectEventLists) {
        MemoryManager_Free(list.items);
        list = SObjectEventList{};
    }
    MemoryManager_Free(g_CollisionPairs.items);
    g_CollisionPairs = SCollisionPairList{};
}
