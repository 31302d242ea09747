// Names the game's code refers to, made from the lists variables.def and
// functions.def: global slots (G::), instance slots (I::), built-in variables
// (B::) and built-in functions (F::). Built-in variables and functions are
// name references whose ids the runner fills in when the game loads.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Main.h"

namespace qvx {

// Global slot numbers, in list order.
namespace G {
enum GlobalSlot : int32_t {
#define QVX_GLOBAL_AS(id, name) id,
#define QVX_INSTANCE_AS(id, name) 
#define QVX_BUILTIN_AS(id, name) 
#include "game/support/variables.def"
    GLOBAL_SLOT_COUNT
};
} // namespace G

// Instance slot numbers, in list order.
namespace I {
enum InstanceSlot : int32_t {
#define QVX_GLOBAL_AS(id, name) 
#define QVX_INSTANCE_AS(id, name) id,
#define QVX_BUILTIN_AS(id, name) 
#include "game/support/variables.def"
    INSTANCE_SLOT_COUNT
};
} // namespace I

// Built-in variables: positions in g_BuiltinVariableRefs.
namespace B {
enum BuiltinVariable : int32_t {
#define QVX_GLOBAL_AS(id, name) 
#define QVX_INSTANCE_AS(id, name) 
#define QVX_BUILTIN_AS(id, name) id,
#include "game/support/variables.def"
    BUILTIN_VARIABLE_COUNT
};
} // namespace B

// Built-in functions: positions in g_FunctionRefs.
namespace F {
enum BuiltinFunction : int32_t {
#define QVX_FUNCTION(name) name,
#include "game/support/functions.def"
    FUNCTION_COUNT
};
} // namespace F

// The name references (ids filled in at load; -1 for a name the runner lacks).
extern SCompiledNameRef g_BuiltinVariableRefs[B::BUILTIN_VARIABLE_COUNT];
extern SCompiledNameRef g_FunctionRefs[F::FUNCTION_COUNT];
// Null-terminated lists for the compiled game record: every variable name
// (globals, then instance variables, then built-ins, each in list order) and
// every function name.
extern SCompiledNameRef* const g_VariableRefList[];
extern SCompiledNameRef* const g_FunctionRefList[];

// The name of a global or instance slot (for messages and the harness).
const char* GlobalSlotName(int32_t slot);
const char* InstanceSlotName(int32_t slot);

} // namespace qvx
