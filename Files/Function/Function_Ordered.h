// Registration of a family whose built-ins are handled by several modules but
// whose order is fixed (a built-in's function id is its place in the
// registry). Each module first offers its handlers by name; the family then
// registers its whole list in order, taking each name's offered handler; a
// name nobody offered keeps its place with a handler that records the call.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Function.h"

struct SOrderedBuiltin {
    const char* name;
    int32_t argCount;
    const char* aliasOf;   // another name of the list whose handler it shares, or null
};

// Offers the handler of one name (a later offer of the same name replaces it).
void Builtin_Offer(const char* name, BuiltinFunction handler);
// Registers every entry of the list in order. An alias takes the handler
// offered for the name it is an alias of. A name no module has offered is
// registered with Builtin_NotBuiltYet, so ids never shift whatever set of
// modules offers handlers. All offers are cleared afterwards.
void Builtin_RegisterInOrder(const SOrderedBuiltin* list, int count);
// The handler of a built-in no module offered: records
// "Builtin_NotBuiltYet" in the seam log and returns 0.
void Builtin_NotBuiltYet(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                         ScriptValue* args);
// True when the registered built-in of that name is the not-built handler.
bool Builtin_IsNotBuilt(const char* name);
