// Extension packages: functions implemented outside the compiled game,
// reached through function ids 500000 + extension id. The function registry
// asks for a function by name and for its argument count; loading reads the
// packages and binds them.
#pragma once

#include <cstdint>

struct CObjectInstance;
struct ScriptValue;

// The id of the first function of that name in the first package that has
// one, or -1.
int32_t Extension_FindFunction(const char* name);
// The argument count that the packages report for extension id `index` (the
// first package reporting 0 or more wins), or -1 when none reports one.
int32_t Extension_GetFunctionArgCount(int32_t index);

// Calls extension function `index` with `argc` arguments (the block holds
// 16 values) into the result; false when the call failed.
bool Extension_CallFunction(int32_t index, CObjectInstance* self, CObjectInstance* other, int argc,
                            ScriptValue* args, ScriptValue* result);

// ---- Test hooks of the stand-in (removed with Extension_Seam.cpp) ----------
// Function i is named names[i] with argCounts[i] arguments. The arrays are not
// copied: they must outlive their use; count 0 clears.
void ExtensionSeam_SetFunctions(const char* const* names, const int32_t* argCounts, int count);

// Loading: the "EXTN" chunk and the prepare step that binds the packages.
void Extension_Load(const uint8_t* chunk, uint32_t size, uint8_t* block);
bool Extension_Prepare();

// Game start and game end: every extension file's initialisation or
// finalisation function; false after the first that fails (reported).
bool Extension_RunInitFunctions();
bool Extension_RunFinalFunctions();
