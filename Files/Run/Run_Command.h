// Instance commands: creating, destroying, copying and changing instances,
// setting their sprite, counting, finding and locating them, and activating
// and deactivating them; the entry points compiled code calls directly; and
// the registration of the "Game.." family of built-ins. Everything works on
// the running room. Main thread only.
#pragma once

#include <cstdint>

struct CObjectInstance;
struct SPtrList;

// ---- Commands ------------------------------------------------------------------------
// A new instance of the object at (x, y) with its create event; null (after
// "Creating instance for non-existing object: <n>") when the object does not
// exist.
CObjectInstance* Command_CreateInstance(int32_t object, float x, float y);
// Runs the destroy event once and marks the instance for deletion; later
// calls for the same instance do nothing.
void Command_DestroyInstance(CObjectInstance* inst);
// Changes the instance into the object, with the old destroy and the new
// create event when performEvents is set.
void Command_ChangeInstance(CObjectInstance* inst, int32_t object, bool performEvents);
void Command_SetSprite(CObjectInstance* inst, int32_t sprite);
// Live instances of the target: all, an instance id or an object.
int32_t Command_InstanceNumber(int32_t target);
CObjectInstance* Command_InstancePosition(float x, float y, int32_t target);
CObjectInstance* Command_InstanceNearest(float x, float y, int32_t target);
CObjectInstance* Command_InstanceFurthest(float x, float y, int32_t target);
// The first live instance of the target that `inst` would meet at (x, y).
CObjectInstance* Command_InstancePlace(CObjectInstance* inst, float x, float y, int32_t target);
void Command_PositionDestroy(float x, float y);
void Command_PositionChange(float x, float y, int32_t object, bool performEvents);

// The live (respectively deactivated) instances of the running room's active
// and then deactivated list: each handed to the callback, or without one
// collected into g_CollectedInstances (emptied first).
using InstanceCallback = void (*)(CObjectInstance* inst);
void CollectLiveInstances(InstanceCallback callback);
void CollectDeactivatedInstances(InstanceCallback callback);
extern SPtrList g_CollectedInstances;
// g_PendingActivations holds a live instance of exactly this object.
bool PendingActivations_HasLiveInstanceOf(int32_t object);

// The region of the last (de)activation by region.
extern uint8_t g_RegionInside;
extern float g_RegionLeft;
extern float g_RegionTop;
extern float g_RegionRight;
extern float g_RegionBottom;

// ---- Entry points of compiled code ----------------------------------------------------------
// The id of the new instance, or -1.
int32_t Compiled_InstanceCreate(float x, float y, int32_t object);
void Compiled_InstanceDestroy(CObjectInstance* inst);
void DestroyInstanceNoResult(CObjectInstance* inst);
bool Compiled_InstanceExists(CObjectInstance* self, CObjectInstance* other, int32_t target);
int32_t Compiled_InstanceNumber(CObjectInstance* self, CObjectInstance* other, int32_t target);

// ---- Built-ins -------------------------------------------------------------------------------------
// Registers the "Game.." family.
void RegisterGameFunctions();
