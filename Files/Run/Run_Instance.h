// Object instances of the running room, the instance id table and the
// room's active-instance list.
//
// MINIMAL STAND-IN: only the fields and tables that the runtime interface of
// compiled code (targets, `with`, variables by slot and id) reads, plus simple
// create and destroy calls for tests. The instances module (the full
// CObjectInstance with its motion, sprite and event state, the room lists and
// the pending lists kept by the run globals) replaces this file and its .cpp.
#pragma once

#include <cstdint>

#include "Files/Object/Object_List.h"

struct CObjectDef;
struct ScriptValue;
struct SPtrList;
class CVariableList;

struct CObjectInstance {
    ScriptValue* slots = nullptr;          // g_InstanceSlotCount values, or null
    uint8_t marked = 0;                    // marked for deletion
    uint8_t deactivated = 0;
    int32_t id = 0;
    int32_t object_index = 0;
    CObjectDef* object = nullptr;          // null when the index names no object
    CVariableList* variables = nullptr;    // used when the game has no instance slots
    CObjectInstance* next = nullptr;       // links in the room's active list
    CObjectInstance* previous = nullptr;
    float depth = 0.0f;
    float sortDepth = 0.0f;                // the depth at the last insertion into the active list

    CObjectInstance() = default;
    // Frees the slots (or the variable list); the instance must be out of
    // every list and table.
    ~CObjectInstance();
    CObjectInstance(const CObjectInstance&) = delete;
    CObjectInstance& operator=(const CObjectInstance&) = delete;

    // Neither marked for deletion nor deactivated.
    bool IsActive() const { return marked == 0 && deactivated == 0; }
};

// The instance id table (512 buckets).
extern CIntHashMap g_InstanceIdTable;
// Number of variable slots of every instance (the compiled game's count);
// 0: instances keep their variables in a CVariableList instead.
extern int g_InstanceSlotCount;
// The pending instance lists of the current stage (unique pointers).
extern SPtrList g_PendingObjectChanges;
extern SPtrList g_PendingDepthChanges;
extern SPtrList g_PendingActivations;

// The running room's active-instance list, or null when no room runs.
CInstanceList* Room_ActiveInstances();

// ---- Simple creation and destruction (stand-in, for tests) -----------------
// A new active instance: slots (all real 0) or a variable list, entered into
// the id table, the object's lists (when the object exists) and the active
// list by its depth (0: after every instance of depth 0 or less).
CObjectInstance* Instance_CreateSimple(int32_t id, int32_t objectIndex);
// Takes the instance out of every table and list and deletes it.
void Instance_DestroySimple(CObjectInstance* inst);
// Destroys every instance and empties the pending lists.
void Instance_DestroyAllSimple();
