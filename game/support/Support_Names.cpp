#include "game/support/Support_Names.h"

namespace qvx {

namespace {

// Name references of the game's own variables: bound like every other name so
// that lookups by name (and by id) find them.
SCompiledNameRef g_NamesGlobalRefs[G::GLOBAL_SLOT_COUNT + 1] = {
#define QVX_GLOBAL_AS(id, name) {#name, 0},
#define QVX_INSTANCE_AS(id, name) 
#define QVX_BUILTIN_AS(id, name) 
#include "game/support/variables.def"
    {nullptr, 0}};

SCompiledNameRef g_NamesInstanceRefs[I::INSTANCE_SLOT_COUNT + 1] = {
#define QVX_GLOBAL_AS(id, name) 
#define QVX_INSTANCE_AS(id, name) {#name, 0},
#define QVX_BUILTIN_AS(id, name) 
#include "game/support/variables.def"
    {nullptr, 0}};

} // namespace

SCompiledNameRef g_BuiltinVariableRefs[B::BUILTIN_VARIABLE_COUNT] = {
#define QVX_GLOBAL_AS(id, name) 
#define QVX_INSTANCE_AS(id, name) 
#define QVX_BUILTIN_AS(id, name) {#name, 0},
#include "game/support/variables.def"
};

SCompiledNameRef g_FunctionRefs[F::FUNCTION_COUNT] = {
#define QVX_FUNCTION(name) {#name, 0},
#include "game/support/functions.def"
};

SCompiledNameRef* const g_VariableRefList[] = {
#define QVX_GLOBAL_AS(id, name) &g_NamesGlobalRefs[G::id],
#define QVX_INSTANCE_AS(id, name) 
#define QVX_BUILTIN_AS(id, name) 
#include "game/support/variables.def"
#define QVX_GLOBAL_AS(id, name) 
#define QVX_INSTANCE_AS(id, name) &g_NamesInstanceRefs[I::id],
#define QVX_BUILTIN_AS(id, name) 
#include "game/support/variables.def"
#define QVX_GLOBAL_AS(id, name) 
#define QVX_INSTANCE_AS(id, name) 
#define QVX_BUILTIN_AS(id, name) &g_BuiltinVariableRefs[B::id],
#include "game/support/variables.def"
    nullptr};

SCompiledNameRef* const g_FunctionRefList[] = {
#define QVX_FUNCTION(name) &g_FunctionRefs[F::name],
#include "game/support/functions.def"
    nullptr};

const char* GlobalSlotName(int32_t slot)
{
    return slot >= 0 && slot < G::GLOBAL_SLOT_COUNT ? g_NamesGlobalRefs[slot].name : "<unknown>";
}

const char* InstanceSlotName(int32_t slot)
{
    return slot >= 0 && slot < I::INSTANCE_SLOT_COUNT ? g_NamesInstanceRefs[slot].name : "<unknown>";
}

} // namespace qvx
