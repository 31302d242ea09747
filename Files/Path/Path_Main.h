// The path table: the paths read from the "PATH" chunk and those made at run
// time, by index, with a parallel table of names. Deleting leaves an empty
// slot; indexes are never reused.
#pragma once

#include <cstdint>

class CMotionPath;

// Reads the "PATH" chunk (its data, size bytes, inside the game data block
// being walked): one path per record offset, an offset of 0 leaving an empty
// slot. False when the chunk or a record is damaged (reported through
// GameData_ReportDamage).
bool MotionPath_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);

bool MotionPath_IsValid(int32_t index);
// The path, or null outside the table or for an empty slot.
CMotionPath* MotionPath_ByIndex(int32_t index);
// The name, or "<undefined>" outside the table or for an empty slot.
const char* MotionPath_NameOf(int32_t index);
// The first path whose name equals the text byte for byte, or -1.
int32_t MotionPath_IndexOfName(const char* name);
// The number of slots (empty ones included).
int32_t MotionPath_Count();

// Appends an empty path named "__newpath<index>"; returns its index.
int32_t MotionPath_Add();
// False outside the table or for an empty slot; otherwise frees the path and
// its name and leaves the slot empty.
bool MotionPath_Delete(int32_t index);
// Appends a copy of a path (named "__newpath<index>"); -1 when it is missing.
int32_t MotionPath_Duplicate(int32_t index);
// Copies a path onto another: false when the source is missing or the
// destination is outside the table; an empty destination slot gets a new
// path; assigning a path to itself is reported as an error and gives false.
bool MotionPath_Assign(int32_t destination, int32_t source);

// Module start: the table is empty.
void MotionPath_ResetTables();
// Deletes every path and frees the table (start of every load).
void MotionPath_Reset();
// Deletes every path and frees the table (shut-down).
void MotionPath_FreeAll();
