// The game's compiled code table and its compiled game record. Every script
// and event handler puts itself into the table by its name when the program
// starts (QVX_SCRIPT / QVX_EVENT do it, Support_Script.h); the table is
// sorted by name, so a unit's code index is the same in every build that has
// the same units, and the game data's scripts and events name units by it.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Main.h"

namespace qvx {

// Puts a unit ("qvx_Script_<script>" or "qvx_Object_<object>_<Event>_<n>")
// into the table. Static initialisation only: the table is fixed at its
// first use.
struct CodeRegistrar {
    CodeRegistrar(const char* name, ScriptFunction function);
};

// The table, sorted by name, and its size.
const SCompiledCodeEntry* CodeTable();
int32_t CodeCount();
// The code index of a unit, or -1.
int32_t CodeIndexOf(const char* unitName);
// The function of a unit, or null.
ScriptFunction FindCode(const char* unitName);

// Fills the compiled game record of the game: the game data block (null:
// the game data comes from a file), the slot counts of the variable list,
// the name reference lists and the code table.
void FillCompiledGame(SCompiledGameInfo* info, const uint8_t* data, uint32_t dataSize);

} // namespace qvx
