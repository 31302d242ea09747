// Room-change requests, ending and restarting the game, and the room and
// game built-ins of the "Game.." family. A request only sets g_NewRoom; the
// frame loop carries it out at the end of the frame. Main thread only.
#pragma once

#include <cstdint>

void Command_GotoRoom(int32_t room);
void Command_GotoPreviousRoom();
void Command_GotoNextRoom();
void Command_RestartRoom();

// Registers room_goto .. sleep in the family's order.
void RegisterRoomGameFunctions();
