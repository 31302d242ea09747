// Rooms: what loading and the prepare sequence call.
#pragma once

#include <cstdint>

// Reads the "ROOM" chunk.
bool Room_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);
// Copies the room order of the general information: `count` u32 room
// indexes at `list` (already checked to lie inside the game data).
void Room_ReadOrder(const uint8_t* list, int32_t count);
// The prepare step of room and instance creation code.
bool Room_Prepare();

struct CGameRoom;
// The room at a table index, or null outside the table or for an empty slot;
// the number of slots.
CGameRoom* Room_ByIndex(int32_t index);
int32_t Room_Count();
// Entry 0 of the room order, or -1 when the order is empty.
int32_t Room_FirstInOrder();
// Shut-down: clears g_CurrentRoom, deletes every room and frees the room order.
void Room_FreeAll();

// SEAM test aids until the rooms exist: the room order the stand-in kept.
int32_t RoomSeam_OrderCount();
int32_t RoomSeam_OrderEntry(int32_t i);
// The first room whose name equals the text exactly, or -1.
int32_t Room_IndexOfName(const char* name);
