// CObjectDef: reading an object from the game data, its event table and the
// handler lookup up the parent chain, and its instance lists.
#include "Files/Object/Object_Class.h"

#include <bit>
#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Event_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"
#include "Platform/MemoryManager.h"

namespace {

// Collision subtypes are object indexes and every other subtype is far
// smaller: a larger subtype can only come from damaged data (and would ask
// for a huge slot array).
constexpr uint32_t OBJECT_SUBTYPE_LIMIT = 100000;

// The parent record of an object by its parent index (not the linked
// pointer), or null at a negative index or one without a record.
CObjectDef* ObjectClass_ParentOf(const CObjectDef* obj)
{
    return obj->parent < 0 ? nullptr : Object_Find(obj->parent);
}

// A parent chain never holds more records than the table; walks stop there
// even if a chain were made to loop.
int32_t ObjectClass_ChainLimit()
{
    return g_ObjectTable.count + 1;
}

CEvent* ObjectClass_OwnWithCode(const CObjectDef* obj, int32_t type, int32_t subtype)
{
    const SObjectEventSlots& slots = obj->events[type];
    if (subtype >= slots.count) return nullptr;
    CEvent* ev = slots.events[subtype];
    return ev != nullptr && ev->HasCode() ? ev : nullptr;
}

bool ObjectClass_ValidArguments(int32_t type, int32_t subtype)
{
    if (type >= 0 && type < OBJECT_EVENT_TYPES && subtype >= 0) return true;
    CodeError_ReportRuntime("Invalid event argument", true);
    return false;
}

// Step 1 of the lookup: the first object from `start` up its parent chain
// whose own slot has code; its index goes to *owner.
CEvent* ObjectClass_FindOnChain(CObjectDef* start, int32_t type, int32_t subtype, int32_t* owner)
{
    int32_t steps = ObjectClass_ChainLimit();
    for (CObjectDef* o = start; o != nullptr && steps-- > 0; o = ObjectClass_ParentOf(o)) {
        if (CEvent* ev = ObjectClass_OwnWithCode(o, type, subtype)) {
            if (owner != nullptr) *owner = o->index;
            return ev;
        }
    }
    return nullptr;
}

// The handler lookup shared by CObjectDef::FindEvent and FindEventHandler.
CEvent* ObjectClass_FindFrom(CObjectDef* start, int32_t type, int32_t subtype, int32_t* owner)
{
    if (!ObjectClass_ValidArguments(type, subtype)) return nullptr;
    if (start == nullptr) return nullptr;
    if (CEvent* ev = ObjectClass_FindOnChain(start, type, subtype, owner)) return ev;
    if (type != EVENT_TYPE_COLLISION) return nullptr;
    // A handler written for an ancestor of the other object catches it; the
    // nearest ancestor wins.
    CObjectDef* other = Object_Find(subtype);
    if (other == nullptr) return nullptr;
    int32_t steps = ObjectClass_ChainLimit();
    for (CObjectDef* a = ObjectClass_ParentOf(other); a != nullptr && steps-- > 0; a = ObjectClass_ParentOf(a)) {
        if (CEvent* ev = ObjectClass_FindOnChain(start, type, a->index, owner)) return ev;
    }
    return nullptr;
}

float ObjectClass_Float(const uint8_t* p)
{
    return std::bit_cast<float>(GameData_U32(p));
}

} // namespace

CEvent* FindEventHandler(int32_t objectIndex, int32_t type, int32_t subtype, int32_t* owner)
{
    if (owner != nullptr) *owner = objectIndex;
    return ObjectClass_FindFrom(Object_Find(objectIndex), type, subtype, owner);
}

// ---- CObjectDef ----------------------------------------------------------------

CObjectDef::CObjectDef(int32_t objectIndex) : index(objectIndex) {}

CObjectDef::~CObjectDef()
{
    Clear();
}

void CObjectDef::Clear()
{
    sprite = -1;
    parent = -1;
    mask = -1;
    flags = OBJECT_FLAG_VISIBLE;
    depth = 0;
    parentObject = nullptr;
    MemoryManager_Free(name);
    name = nullptr;
    for (SObjectEventSlots& slots : events) {
        for (int32_t i = 0; i < slots.count; ++i) delete slots.events[i];
        MemoryManager_Free(slots.events);
        slots = SObjectEventSlots{};
    }
    ownInstances.Clear();
    familyInstances.Clear();
    physics = false;
    sensor = false;
    shape = 0;
    group = 0;
    density = restitution = linearDamping = angularDamping = friction = 0.0f;
    awake = false;
    kinematic = false;
    MemoryManager_Free(points);
    points = nullptr;
    pointCount = 0;
}

void CObjectDef::SetName(const char* text)
{
    MemoryManager_Free(name);
    name = text != nullptr ? String_Duplicate(text) : nullptr;
}

void CObjectDef::TakeName(char* allocated)
{
    if (allocated == name) return;
    MemoryManager_Free(name);
    name = allocated;
}

void CObjectDef::SetParent(int32_t parentIndex)
{
    parent = parentIndex;
    parentObject = parentIndex >= 0 && parentIndex <= 999999 ? Object_Find(parentIndex) : nullptr;
}

bool CObjectDef::LoadFromChunk(uint32_t record)
{
    Clear();
    constexpr uint32_t kBaseSize = 32;        // name .. mask
    constexpr uint32_t kPhysicsSize = 36;     // physics .. point count (version 6 and above)
    constexpr uint32_t kPhysics9Size = 12;    // friction, awake, kinematic (version 9 and above)
    const int32_t version = g_BytecodeVersion;
    uint32_t fixedSize = kBaseSize;
    if (version >= 6) fixedSize += kPhysicsSize;
    if (version >= 9) fixedSize += kPhysics9Size;
    if (!GameData_Range(record, fixedSize)) {
        GameData_ReportDamage("OBJT record at %u lies outside the game data", record);
        return false;
    }
    const uint8_t* r = GameData_Block() + record;

    const uint32_t spriteWord = GameData_U32(r + 4);
    if (((spriteWord >> 28) & 7u) == 0) {
        // The top bit is a run flag, not part of the index.
        g_ObjectSpriteRunFlag |= spriteWord & 0x80000000u;
        sprite = static_cast<int32_t>(spriteWord & 0x7FFFFFFFu);
    } else {
        sprite = static_cast<int32_t>(spriteWord);
    }
    flags = 0;
    if (GameData_U32(r + 8) != 0) flags |= OBJECT_FLAG_VISIBLE;
    if (GameData_U32(r + 12) != 0) flags |= OBJECT_FLAG_SOLID;
    depth = static_cast<int32_t>(GameData_U32(r + 16));
    if (GameData_U32(r + 20) != 0) flags |= OBJECT_FLAG_PERSISTENT;
    parent = static_cast<int32_t>(GameData_U32(r + 24));
    mask = static_cast<int32_t>(GameData_U32(r + 28));

    uint32_t at = record + kBaseSize;
    friction = 0.2f;
    awake = true;
    kinematic = false;
    if (version >= 6) {
        physics = GameData_U32(r + 32) != 0;
        sensor = GameData_U32(r + 36) != 0;
        shape = static_cast<int32_t>(GameData_U32(r + 40));
        density = ObjectClass_Float(r + 44);
        restitution = ObjectClass_Float(r + 48);
        group = static_cast<int32_t>(GameData_U32(r + 52));
        linearDamping = ObjectClass_Float(r + 56);
        angularDamping = ObjectClass_Float(r + 60);
        const uint32_t n = GameData_U32(r + 64);
        if (version >= 9) {
            friction = ObjectClass_Float(r + 68);
            awake = GameData_U32(r + 72) != 0;
            kinematic = GameData_U32(r + 76) != 0;
        }
        at = record + fixedSize;
        if (n > (GameData_Length() - at) / 8 || !GameData_Range(at, n * 8)) {
            GameData_ReportDamage("OBJT record at %u: %u shape points do not fit the game data", record, n);
            return false;
        }
        if (n > 0) {
            points = static_cast<SObjectPoint*>(MEM_ALLOC(static_cast<size_t>(n) * sizeof(SObjectPoint)));
            const uint8_t* p = GameData_Block() + at;
            for (uint32_t i = 0; i < n; ++i, p += 8) points[i] = {ObjectClass_Float(p), ObjectClass_Float(p + 4)};
        }
        pointCount = static_cast<int32_t>(n);
        at += n * 8;
    }
    return LoadEventTable(at);
}

bool CObjectDef::LoadEventTable(uint32_t at)
{
    uint32_t typeCount = 0;
    if (!GameData_ReadU32(at, &typeCount) || typeCount > (GameData_Length() - at - 4) / 4) {
        GameData_ReportDamage("the event table of object %d lies outside the game data", index);
        return false;
    }
    if (typeCount > static_cast<uint32_t>(OBJECT_EVENT_TYPES)) {
        GameData_ReportDamage("the event table of object %d has %u event types (at most %d)", index, typeCount,
                              OBJECT_EVENT_TYPES);
        return false;
    }
    for (uint32_t t = 0; t < typeCount; ++t) {
        uint32_t list = 0;
        GameData_ReadU32(at + 4 + 4 * t, &list);
        if (list == 0) continue;
        uint32_t n = 0;
        if (!GameData_ReadU32(list, &n) || n > (GameData_Length() - list - 4) / 4) {
            GameData_ReportDamage("object %d: the events of type %u lie outside the game data", index, t);
            return false;
        }
        SObjectEventSlots& slots = events[t];
        for (uint32_t e = 0; e < n; ++e) {
            uint32_t ev = 0;
            uint32_t subtype = 0;
            GameData_ReadU32(list + 4 + 4 * e, &ev);
            if (!GameData_ReadU32(ev, &subtype)) {
                GameData_ReportDamage("object %d: an event of type %u lies outside the game data", index, t);
                return false;
            }
            if (subtype >= OBJECT_SUBTYPE_LIMIT) {
                GameData_ReportDamage("object %d: event subtype %u of type %u is out of range", index, subtype, t);
                return false;
            }
            const auto slot = static_cast<int32_t>(subtype);
            if (slot >= slots.count) {
                slots.events = static_cast<CEvent**>(
                    MEM_REALLOC(slots.events, static_cast<size_t>(slot + 1) * sizeof(CEvent*)));
                for (int32_t i = slots.count; i <= slot; ++i) slots.events[i] = nullptr;
                slots.count = slot + 1;
            }
            // A second event with the same subtype reads into the same holder.
            if (slots.events[slot] == nullptr) slots.events[slot] = new CEvent();
            if (!slots.events[slot]->LoadFromChunk(ev + 4)) return false;
        }
    }
    return true;
}

bool CObjectDef::CompileEvents()
{
    for (int32_t t = 0; t < OBJECT_EVENT_TYPES; ++t) {
        g_EventType = t;
        for (int32_t i = 0; i < events[t].count; ++i) {
            g_EventNumber = i;
            CEvent* ev = events[t].events[i];
            if (ev != nullptr && !ev->Compile()) return false;
        }
    }
    return true;
}

CEvent* CObjectDef::GetOwnEvent(int32_t type, int32_t subtype)
{
    if (!ObjectClass_ValidArguments(type, subtype)) return nullptr;
    return ObjectClass_OwnWithCode(this, type, subtype);
}

CEvent* CObjectDef::FindEvent(int32_t type, int32_t subtype)
{
    return ObjectClass_FindFrom(this, type, subtype, nullptr);
}

bool CObjectDef::HasEvent(int32_t type, int32_t subtype) const
{
    if (type < 0 || type >= OBJECT_EVENT_TYPES || subtype < 0) return false;
    int32_t steps = ObjectClass_ChainLimit();
    for (const CObjectDef* o = this; o != nullptr && steps-- > 0; o = ObjectClass_ParentOf(o)) {
        if (ObjectClass_OwnWithCode(o, type, subtype) != nullptr) return true;
    }
    return false;
}

bool CObjectDef::IsAncestor(int32_t objectIndex) const
{
    int32_t steps = ObjectClass_ChainLimit();
    for (const CObjectDef* o = ObjectClass_ParentOf(this); o != nullptr && steps-- > 0; o = ObjectClass_ParentOf(o)) {
        if (o->index == objectIndex) return true;
    }
    return false;
}

void CObjectDef::AddInstance(CObjectInstance* inst)
{
    ownInstances.Append(inst);
    int32_t steps = ObjectClass_ChainLimit();
    for (CObjectDef* o = this; o != nullptr && steps-- > 0; o = o->parentObject) o->familyInstances.Append(inst);
}

void CObjectDef::RemoveInstance(CObjectInstance* inst)
{
    ownInstances.Remove(inst);
    int32_t steps = ObjectClass_ChainLimit();
    for (CObjectDef* o = this; o != nullptr && steps-- > 0; o = o->parentObject) o->familyInstances.Remove(inst);
}
