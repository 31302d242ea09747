// Time-line resources.
#pragma once

#include <cstdint>

// The name of time line `index`, or "<undefined>" when there is none.
const char* TimeLine_NameOf(int32_t index);
// The first time line whose name equals the text exactly, or -1.
int32_t TimeLine_IndexOfName(const char* name);

// Loading: empties the time-line tables (start of the full walk), reads the
// "TMLN" chunk, prepares the moments' code (prepare step), frees the tables.
void TimeLine_ResetTables();
bool TimeLine_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);
bool TimeLine_Prepare();
void TimeLine_FreeTables();
