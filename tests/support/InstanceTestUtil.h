// Instances for tests that need them without a game: made at (0, 0) in the
// running room (a room of the helper's own while none runs) and entered into
// the id table, the object's lists and the active list by depth.
#pragma once

#include <cstdint>

struct CObjectInstance;

CObjectInstance* Instance_CreateSimple(int32_t id, int32_t objectIndex);
// Takes the instance out of the id table, its room list and the pending
// lists, and deletes it.
void Instance_DestroySimple(CObjectInstance* inst);
// Destroys every instance of the running room, empties the pending lists and
// lets go of the helper's room.
void Instance_DestroyAllSimple();
