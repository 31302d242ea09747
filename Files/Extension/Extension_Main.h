// Extension packages: functions implemented outside the compiled game,
// reached through function ids 500000 + extension id.
//
// So far only the two questions the function registry asks; the extension
// module brings the packages themselves. Until then Extension_Seam.cpp
// answers.
#pragma once

#include <cstdint>

// The id of the first function of that name in the first package that has
// one, or -1.
int32_t Extension_FindFunction(const char* name);
// The argument count that the packages report for extension id `index` (the
// first package reporting 0 or more wins), or -1 when none reports one.
int32_t Extension_GetFunctionArgCount(int32_t index);

// ---- Test hooks of the stand-in (removed with Extension_Seam.cpp) ----------
// Function i is named names[i] with argCounts[i] arguments. The arrays are not
// copied: they must outlive their use; count 0 clears.
void ExtensionSeam_SetFunctions(const char* const* names, const int32_t* argCounts, int count);

// Loading: the "EXTN" chunk and the prepare step that binds the packages.
void Extension_Load(const uint8_t* chunk, uint32_t size, uint8_t* block);
bool Extension_Prepare();
