// The lists through which instances are reached: a room's instance lists
// (ordered by depth), the integer-keyed hash tables (instance ids, object
// indexes), each object's lists of its instances, and the per-event object
// lists and collision pairs that tell the event passes which objects can
// react to an event.
#pragma once

#include <cstdint>

struct CObjectInstance;
struct CObjectDef;

// ---- Room instance lists ----------------------------------------------------------
// Linked through the instances' next and previous fields; the active list of
// a room is kept in ascending order of sort depth.
struct CInstanceList {
    CObjectInstance* first = nullptr;
    CObjectInstance* last = nullptr;
    int32_t count = 0;

    // Inserts the instance after every member whose sort depth is not greater
    // than its depth (so after those of equal depth); its sort depth becomes
    // its depth.
    void InsertByDepth(CObjectInstance* inst);
    // Unlinks the instance and counts it out.
    void Remove(CObjectInstance* inst);
};

// ---- Integer-keyed hash tables -------------------------------------------------------
// bucket = key & mask; within a bucket, nodes are in insertion order. Nodes
// come from the memory manager.
struct SIntHashNode {
    SIntHashNode* previous;
    SIntHashNode* next;
    int32_t key;
    void* value;
};
struct SIntHashBucket {
    SIntHashNode* first;
    SIntHashNode* last;
};

// What removing or clearing does with the values.
enum EIntHashValueMode : int {
    INT_HASH_KEEP_VALUE = 0,        // the value is left alone
    INT_HASH_DELETE_INSTANCE = 1,   // the value is an instance: destroyed and deleted
    INT_HASH_FREE_VALUE = 2,        // the value is a memory-manager block: freed
};

class CIntHashMap {
public:
    explicit CIntHashMap(int bucketCount);   // a power of two
    ~CIntHashMap();
    CIntHashMap(const CIntHashMap&) = delete;
    CIntHashMap& operator=(const CIntHashMap&) = delete;

    // Appends a node at the end of the key's bucket.
    void Insert(int32_t key, void* value);
    // Unlinks the first node with the key, treats its value by mode; false
    // when the key is absent.
    bool Remove(int32_t key, int mode = INT_HASH_KEEP_VALUE);
    // Empties every bucket, from the last to the first, treating each value by
    // mode.
    void Clear(int mode = INT_HASH_KEEP_VALUE);

    SIntHashBucket* buckets;
    int32_t mask;
    int32_t count;
};

// ---- An object's lists of instances ------------------------------------------------------
struct SLinkedListNode {
    SLinkedListNode* next;
    SLinkedListNode* previous;
    CObjectInstance* instance;
};

// {first, last, count}; nodes come from the memory manager.
struct SLinkedList {
    SLinkedListNode* first = nullptr;
    SLinkedListNode* last = nullptr;
    int32_t count = 0;

    void Append(CObjectInstance* inst);
    void Remove(CObjectInstance* inst);   // nothing when the list lacks it
    void Clear();
};

// ---- Per-event object lists ------------------------------------------------------------------
// For each event type 0..11 and subtype 0..255 the ascending indexes of the
// objects that have (or inherit) code for it; indexed type * 256 + subtype.
constexpr int OBJECT_EVENT_LIST_TYPES = 12;
constexpr int OBJECT_EVENT_LIST_SUBTYPES = 256;

struct SObjectEventList {
    int32_t capacity = 0;     // grows by 5 when full
    int32_t* items = nullptr;
    int32_t count = 0;
};
extern SObjectEventList g_ObjectEventLists[OBJECT_EVENT_LIST_TYPES * OBJECT_EVENT_LIST_SUBTYPES];

// The list of (type, subtype), or null outside 0..11, 0..255.
const SObjectEventList* Object_EventList(int32_t type, int32_t subtype);

// Pairs of objects whose instances are tested against each other for
// collision events; each unordered pair once, (i, i) allowed.
struct SCollisionPair {
    int32_t i;
    int32_t j;
    CObjectDef* objectI;
    CObjectDef* objectJ;
};
struct SCollisionPairList {
    SCollisionPair* items = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;     // grows by 5 when full
};
extern SCollisionPairList g_CollisionPairs;

// Rebuilds every per-event object list and the collision pair list from the
// objects' event tables (game start, and after object changes).
void Object_RebuildEventLists();
// Frees every per-event list and the collision pair list (shut-down).
void ObjectLists_Free();
