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

// SEAM test aids until the rooms exist: the room order the stand-in kept.
int32_t RoomSeam_OrderCount();
int32_t RoomSeam_OrderEntry(int32_t i);
// The first room whose name equals the text exactly, or -1.
int32_t Room_IndexOfName(const char* name);
