// The table of named constants: the runner's built-in constants, the platform
// constants, and the constants of the game and its extension packages. Names
// are not unique: every lookup walks from the newest entry to the oldest, so a
// later entry of a name shadows an earlier one. Main thread only.
#pragma once

#include <cstdint>

struct ScriptValue;

// Two parallel arrays grown by one slot per added constant, and the count
// (run globals). A name slot holds a managed copy of the name, or null.
extern char** g_ConstantNames;
extern ScriptValue* g_ConstantValues;
extern int32_t g_ConstantCount;

// The number of built-in constants Constant_RegisterBuiltins adds before the
// platform constants (two fewer while g_NoExternalCalls is set).
constexpr int32_t CONSTANT_BUILTIN_COUNT = 414;

// Appends an entry: the name is copied (null leaves the slot null), the value
// copied by the value copy rule.
void Constant_Add(const char* name, const ScriptValue* value);
void Constant_AddReal(const char* name, double value);
// The value of the newest entry whose name equals `name` ignoring ASCII case;
// null when none.
ScriptValue* Constant_Find(const char* name);
// Resolves a name met in script text: the index of the first resource of
// that name (object, sprite, legacy sound, audio sound, background, path,
// font, time line, script, room), else a copy of the newest constant of that
// name (case-sensitive). False when nothing has the name; `out` is then the
// real -1. `out` must hold a value (it is released before being replaced).
bool Constant_Resolve(const char* name, ScriptValue* out);
// Defines a constant of the game or of an extension package: the name is
// trimmed of characters of code 32 and below and must be a letter or "_"
// followed by letters, digits and "_"; the entry gets the real 0 (the value
// text is not interpreted). An invalid name shows "Constant name <name>  is
// not valid." in a message box and gives false.
bool Constant_DefineFromExtension(const char* name, const char* value);
// The "constants" prepare step: defines the game options' constants in list
// order; false at the first invalid name.
bool Code_Constant_Prepare();
// Frees every name and value and both arrays (shut-down).
void Constant_FreeAll();
// Module initialisation: adds the built-in constants, then the platform
// constants (RegisterPlatformConstants).
void Constant_RegisterBuiltins();

// Adds the platform constants with Constant_AddReal (platform services).
void RegisterPlatformConstants();
