// CObjectDef: the template of instances. Its sprite, mask, depth, flags,
// parent and physics body settings, its event table (one code holder per
// event it handles), and the lists of its instances.
#pragma once

#include <cstdint>

#include "Files/Object/Object_List.h"

class CEvent;
class CIntHashMap;

constexpr uint32_t OBJECT_FLAG_SOLID = 1;
constexpr uint32_t OBJECT_FLAG_VISIBLE = 2;
constexpr uint32_t OBJECT_FLAG_PERSISTENT = 4;

// Event types 0..11; subtypes index each type's array.
constexpr int32_t OBJECT_EVENT_TYPES = 12;
constexpr int32_t EVENT_TYPE_COLLISION = 4;

struct SObjectPoint {
    float x;
    float y;
};

// The handlers of one event type, indexed by subtype; a null slot has none.
struct SObjectEventSlots {
    int32_t count = 0;
    CEvent** events = nullptr;
};

struct CObjectDef {
    explicit CObjectDef(int32_t objectIndex);
    ~CObjectDef();
    CObjectDef(const CObjectDef&) = delete;
    CObjectDef& operator=(const CObjectDef&) = delete;

    // Sprite, parent and mask -1, visible only, depth 0, no parent object; the
    // name, every event and both instance lists freed. Physics settings and
    // points are emptied too.
    void Clear();
    // Fills the object from its "OBJT" record at `record` (an offset in the
    // block being walked): fields, physics block by bytecode version, points
    // and event table. False (reported as damage) when the record does not
    // lie inside the game data or names an impossible event.
    bool LoadFromChunk(uint32_t record);
    // Copies the text (null: no name).
    void SetName(const char* text);
    // Takes over a memory-manager block as the name.
    void TakeName(char* allocated);
    // Sets the parent index and, for 0..999999, the parent's record (null
    // when there is none).
    void SetParent(int32_t parentIndex);

    // Compiles every handler, type by type and slot by slot; false at the
    // first failure.
    bool CompileEvents();
    // The object's own handler when it has code; null otherwise. A type
    // outside 0..11 or a negative subtype is the fatal "Invalid event
    // argument".
    CEvent* GetOwnEvent(int32_t type, int32_t subtype);
    // The handler with inheritance: up the parent chain, and for collisions
    // also for each ancestor of the other object (nearest first).
    CEvent* FindEvent(int32_t type, int32_t subtype);
    // True when the object or one of its ancestors has code in the slot.
    bool HasEvent(int32_t type, int32_t subtype) const;
    // True when `objectIndex` is on the parent chain (not counting the object).
    bool IsAncestor(int32_t objectIndex) const;

    // Own list of this object; family list of this object and every ancestor.
    void AddInstance(CObjectInstance* inst);
    void RemoveInstance(CObjectInstance* inst);

    uint32_t flags = OBJECT_FLAG_VISIBLE;
    int32_t sprite = -1;
    int32_t depth = 0;
    int32_t parent = -1;                   // parent object index, -1 none
    int32_t mask = -1;
    char* name = nullptr;                  // owned
    int32_t index;
    bool physics = false;
    bool sensor = false;
    int32_t shape = 0;                     // 0 circle, 1 box, 2 polygon
    int32_t group = 0;
    float density = 0.0f;
    float restitution = 0.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    float friction = 0.0f;
    bool awake = false;
    bool kinematic = false;
    int32_t pointCount = 0;
    SObjectPoint* points = nullptr;        // owned
    CObjectDef* parentObject = nullptr;    // not owned; set by parent linking
    SObjectEventSlots events[OBJECT_EVENT_TYPES];
    SLinkedList ownInstances;              // instances of exactly this object
    SLinkedList familyInstances;           // of this object and its descendants

private:
    bool LoadEventTable(uint32_t at);
};

// The object table (512 buckets), object index to CObjectDef.
extern CIntHashMap g_ObjectTable;
