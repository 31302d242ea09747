// Script resources: the game's named scripts, read from the "SCPT" chunk,
// bound to their compiled functions (or code) by the prepare step, and run
// by index.
#pragma once

#include <cstdint>

#include "Files/Base/Value.h"

class CScript;
struct CObjectInstance;

// Same shape as in Files/Code/Code_Runtime.h.
using ScriptFunction = ScriptValue* (*)(CObjectInstance* self, CObjectInstance* other, ScriptValue* result,
                                        int argc, ScriptValue** args);

// The argument slots of the running script call (argument0 .. argument15);
// every byte zero (real 0) at start.
constexpr int SCRIPT_ARGUMENT_SLOTS = 16;
extern ScriptValue g_ArgumentSlots[SCRIPT_ARGUMENT_SLOTS];
// The argument count of the running script call (0 outside any call).
extern int32_t g_ArgumentCount;

// Reads the "SCPT" chunk: script n from record n, an offset of 0 leaving an
// empty slot. Damage is reported through GameData_ReportDamage.
bool Script_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);
// The number of script slots (empty ones included).
int Script_Count();
// True for an index from 0 to count - 1 whose slot holds a script.
bool Script_IsValid(int index);
// The script, or null outside the table (an empty slot gives null too).
CScript* Script_ByIndex(int index);
// The name, or "<undefined>" for an index that is not valid.
const char* Script_NameOf(int index);
// The first index, in index order, whose script's name equals the text
// exactly, or -1.
int Script_IndexOfName(const char* name);
// The compiled function of script `index` (its entry of the compiled code
// table, bound by Script_Prepare), or null when there is none.
ScriptFunction Script_CompiledFunction(int index);

// The prepare step: binds or compiles every script; a failure shows the fatal
// "COMPILATION ERROR in Script: <name>\n<error>" and gives false.
bool Script_Prepare();

// Runs script `index` for self and other with `argc` arguments (a contiguous
// array, at most 16 are used): the argument slots are saved, filled with
// copies of the arguments (the rest real 0), the script runs, and the slots
// are released and put back as they were. False for an index without a
// script or a script without code to run, and when the run failed ("In
// script <name>:\n<error>" becomes the last compile error).
bool Script_RunByIndex(int index, CObjectInstance* self, CObjectInstance* other, int argc, const ScriptValue* args,
                       ScriptValue* result);

// Deletes every script and frees the names and the table.
void Script_FreeAll();
// Shut-down: Script_FreeAll.
void Script_Finalise();
