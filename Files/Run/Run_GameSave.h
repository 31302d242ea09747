// Game save and load: saving writes the whole running state at once; a load
// is queued and carried out at the start of the next step, before any event
// runs. Only one load can be queued. Main thread only.
#pragma once

#include <cstdint>

class IBuffer;

// The tag that begins a saved game (and its virtual-key section).
constexpr int32_t GAME_SAVE_TAG = 851;

// Writes the saved game at the buffer's position; false when no buffer has
// that index.
bool GameSave_ToBuffer(int32_t bufferIndex);
// Writes the saved game to the file name mapped into the save area; false
// when the file could not be written.
bool GameSave_ToFile(const char* name);
// Queues the buffer for loading at the start of the next step; false (with a
// warning) when a load is already queued or no buffer has that index.
bool GameLoad_QueueBuffer(int32_t bufferIndex);
// Reads the file (save area first, then the program folder, then the name
// as given) into a new buffer and queues it; false with a warning otherwise.
bool GameLoad_QueueFile(const char* name);
// Loads the queued saved game, if any; true when all of it was read. A saved
// game that is damaged anywhere leaves the running game as it was.
bool PerformPendingGameLoad();
// True while a load is queued.
bool GameLoad_IsQueued();

// The sections of the saved form.
void GameSave_WriteHeader(IBuffer* buffer);
void GameSave_WriteRooms(IBuffer* buffer);
// Writes every section (header, globals, rooms, virtual keys).
void GameSave_WriteAll(IBuffer* buffer);
// Reads every section from the buffer's position and, only when all of them
// are whole, puts them in place of the running game's state.
bool GameSave_ReadAll(IBuffer* buffer);
