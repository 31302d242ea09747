// Time-line resources: the table of time lines by index with a parallel
// table of names. Deleting leaves an empty slot; indexes are never reused.
#pragma once

#include <cstdint>

class CTimeLine;

// The number of slots (empty ones included).
int32_t TimeLine_Count();
// True for an index from 0 to count - 1 whose slot holds a time line.
bool TimeLine_IsValid(int32_t index);
// The time line, or null.
CTimeLine* TimeLine_ByIndex(int32_t index);
// The name of time line `index`, or "<undefined>" when there is none.
const char* TimeLine_NameOf(int32_t index);
// The first time line, in index order, whose name equals the text exactly, or -1.
int32_t TimeLine_IndexOfName(const char* name);

// Appends an empty time line named "__newtimeline<index>"; returns its index.
int32_t TimeLine_Add();
// False for an index that is not valid; otherwise deletes the time line and
// its name and leaves the slot empty.
bool TimeLine_Delete(int32_t index);

// Loading: empties the time-line tables (start of the full walk), reads the
// "TMLN" chunk (damage is reported through GameData_ReportDamage), prepares
// the moments' code (prepare step), frees the tables (game data freed,
// shut-down).
void TimeLine_ResetTables();
bool TimeLine_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);
bool TimeLine_Prepare();
void TimeLine_FreeTables();
void TimeLine_FreeAll();
