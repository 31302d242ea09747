// A small compiled game for tests: a code table of real compiled functions
// (script units and an event handler of the script function shape), the name
// lists they refer to, slot counts, and an optional embedded game data block.
// Install() makes the runner take this game's record when it loads a game.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Code/Code_Main.h"

namespace TestCompiledGame {

constexpr int32_t GLOBAL_SLOTS = 8;
constexpr int32_t INSTANCE_SLOTS = 4;

// The units of the code table, by index.
enum Unit : int32_t {
    UNIT_ADD = 0,          // qvx_Script_scrAdd: argument0 + argument1
    UNIT_GLOBAL_COUNTER,   // qvx_Script_scrBumpGlobal: global slot 0 += 1, returns it
    UNIT_CALL_IS_REAL,     // qvx_Script_scrIsReal: is_real(argument0) through its function reference
    UNIT_CREATE_EVENT,     // qvx_Object_obj_test_Create_0: sets slot 0 of self to 42
    UNIT_COUNT
};

// The name references (ids are filled in when the game data is loaded).
extern SCompiledNameRef g_VarSpeed;        // "speed"
extern SCompiledNameRef g_VarCounter;      // "testCounter"
extern SCompiledNameRef g_FuncIsReal;      // "is_real"
extern SCompiledNameRef g_FuncMissing;     // "no_such_builtin_anywhere"

// The embedded block the record names (null: none, the game data comes from
// a file). The vector must outlive the load.
void SetEmbeddedBlock(const std::vector<uint8_t>* block);
// Makes the runner take this game's record (and restores "no compiled game"
// with Uninstall).
void Install();
void Uninstall();
// Resets the ids of the name references to 0, as in the program image.
void ClearIds();

} // namespace TestCompiledGame
