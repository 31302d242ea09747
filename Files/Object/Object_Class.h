// Objects: the templates of instances, kept in a table by object index.
//
// MINIMAL STAND-IN: only the index, the parent and the two instance lists
// that `with` blocks and object targets walk, plus simple create and delete
// calls for tests. The object resource module (the full CObjectDef with its
// event table, read from the game data) replaces this file and its .cpp.
#pragma once

#include <cstdint>

struct CObjectInstance;
class CIntHashMap;

struct SLinkedListNode {
    SLinkedListNode* next;
    SLinkedListNode* previous;
    CObjectInstance* instance;
};

// A list of instances {first, last, count}; nodes come from the memory manager.
struct SLinkedList {
    SLinkedListNode* first = nullptr;
    SLinkedListNode* last = nullptr;
    int32_t count = 0;

    void Append(CObjectInstance* inst);
    void Remove(CObjectInstance* inst);   // nothing when the list lacks it
    void Clear();
};

struct CObjectDef {
    explicit CObjectDef(int32_t objectIndex) : index(objectIndex) {}
    ~CObjectDef();
    CObjectDef(const CObjectDef&) = delete;
    CObjectDef& operator=(const CObjectDef&) = delete;

    // Own list of this object; family list of this object and every ancestor.
    void AddInstance(CObjectInstance* inst);
    void RemoveInstance(CObjectInstance* inst);

    int32_t parent = -1;                   // parent object index, -1 none
    int32_t index;
    CObjectDef* parentObject = nullptr;    // not owned
    SLinkedList ownInstances;              // instances of exactly this object
    SLinkedList familyInstances;           // of this object and its descendants
};

// The object table (512 buckets), object index to CObjectDef.
extern CIntHashMap g_ObjectTable;

// ---- Simple creation and deletion (stand-in, for tests) --------------------
// A new object in the table; its parent record is linked when it exists
// already (create parents first).
CObjectDef* Object_CreateSimple(int32_t index, int32_t parent);
// Deletes every object (destroy the instances first).
void Object_DeleteAllSimple();
