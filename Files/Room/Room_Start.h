// Room start, room end, game start and game end: the room changes the frame
// loop carries out at the end of a frame, and the start and end of the whole
// game.
#pragma once

#include <cstdint>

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
