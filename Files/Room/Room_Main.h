// Room resources: the room table (rooms and their names, by index; slots may
// be empty), the room order of the general information, reading the "ROOM"
// chunk, the prepare step of room code, and rooms made at run time.
// Main thread only.
#pragma once

#include <cstdint>

struct CGameRoom;

// ---- Loading -----------------------------------------------------------------------
// Reads the "ROOM" chunk: one room per non-empty slot. False (damage
// reported) when a record does not lie inside the game data.
bool Room_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);
// Copies the room order of the general information: `count` u32 room
// indexes at `list` (already checked to lie inside the game data).
void Room_ReadOrder(const uint8_t* list, int32_t count);
// The prepare step: compiles the creation code texts of rooms and placed
// instances (nothing to do when the game's code is in code entries or
// compiled ahead). False after a compile error, which is shown.
bool Room_Prepare();
// Shut-down: clears g_CurrentRoom, deletes every room and frees the names
// and the room order.
void Room_FreeAll();

// ---- The room table ----------------------------------------------------------------
// The number of slots.
int32_t Room_Count();
// True when the index names a room.
bool Room_IsValid(int32_t index);
// The room at a table index, or null outside the table or for an empty slot.
CGameRoom* Room_ByIndex(int32_t index);
// The name of room `index`, or "<undefined>".
const char* Room_NameOf(int32_t index);
// The first room, in index order, whose name equals the text exactly, or -1.
int32_t Room_IndexOfName(const char* name);

// ---- The room order ----------------------------------------------------------------
// The first and last entries (-1 when the order is empty).
int32_t Room_FirstInOrder();
int32_t Room_LastInOrder();
// The entry before / after the room's place in the order; -1 when the order
// has fewer than 2 entries. Callers never ask for the room before the first
// or after the last.
int32_t Room_PreviousInOrder(int32_t room);
int32_t Room_NextInOrder(int32_t room);

// ---- Rooms made at run time ----------------------------------------------------------
// room_add: a new room "__newroom<index>" with its own empty definition at
// index = the number of slots; returns the index.
int32_t Room_Add();
// room_duplicate: a copy of room `index` (without instances) at a new index;
// -1 when the index names no room.
int32_t Room_Duplicate(int32_t index);
// room_assign: the destination slot gets a new room copied from the source,
// its placed instances and tiles created; false unless both name rooms.
bool Room_AssignByIndex(int32_t destination, int32_t source);
