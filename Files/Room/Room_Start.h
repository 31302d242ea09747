// Room start, room end, game start and game end: the room changes the frame
// loop carries out at the end of a frame, and the start and end of the whole
// game. A room that ends runs its room end (and game end) events, hands its
// persistent instances over to the next room and is kept when it is
// persistent; a room that starts is built from its resource (or a kept room
// is taken up again), receives the carried instances and runs the create
// events, creation codes, game start and room start events.
// Main thread only.
#pragma once

#include <cstdint>

struct CGameRoom;
struct CObjectInstance;

// The copies of the persistent instances between a room end and the next
// room start.
struct SCarriedInstances {
    int32_t count = 0;
    int32_t capacity = 0;
    CObjectInstance** items = nullptr;
};
extern SCarriedInstances g_PersistentInstances;

// The run-time rooms: slot n is null or the running or kept room of room
// resource n.
int32_t RoomStart_SlotCount();
CGameRoom* RoomStart_Slot(int32_t index);
// Deletes every run-time room and empties the slots.
void RoomStart_FreeSlots();

// Ends the running room and starts room `index`.
void GotoRoom(int32_t index);
// Starts room `index` (gameStart: the first room of a new game).
void StartRoom(int32_t index, bool gameStart);
// Ends the running room (gameEnd: the game ends with it).
void EndRoom(bool gameEnd);
// Starts the game: resets the game state and enters the first room of the
// room order.
void StartGame();
// Ends the game: the running room ends with the game end event and every
// run-time room is freed.
void EndGame();
// Destroys the persistent instances still carried between two rooms.
void FreePersistentInstances();
