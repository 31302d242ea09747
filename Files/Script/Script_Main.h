// Script resources: the game's named scripts, called by index.
//
// So far only what the function registry and the runtime interface of
// compiled code ask of them; the script resource module (Script_Main,
// Script_Class) brings the rest. Until then Script_Seam.cpp answers.
#pragma once

#include <cstdint>

struct CObjectInstance;
struct ScriptValue;

// Same shape as in Files/Code/Code_Runtime.h.
using ScriptFunction = ScriptValue* (*)(CObjectInstance* self, CObjectInstance* other, ScriptValue* result,
                                        int argc, ScriptValue** args);

// The first script index whose name equals the text exactly, or -1.
int Script_IndexOfName(const char* name);
// The compiled function of script `index` (its entry of the compiled code
// table), or null when the index names no script.
ScriptFunction Script_CompiledFunction(int index);

// ---- Test hooks of the stand-in (removed with Script_Seam.cpp) -------------
// The arrays are not copied: they must outlive their use; count 0 clears.
void ScriptSeam_SetNames(const char* const* names, int count);
void ScriptSeam_SetFunctions(const ScriptFunction* functions, int count);

// Loading: the "SCPT" chunk and the prepare step of the scripts.
bool Script_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);
bool Script_Prepare();
