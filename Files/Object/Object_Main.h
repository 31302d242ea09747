// Object resources: the table of object definitions.
#pragma once

#include <cstdint>

// The name of object `index`, or "<undefined>" when there is none.
const char* Object_NameOf(int32_t index);
// The first object, in table order, whose name equals the text exactly, or -1.
int32_t Object_IndexOfName(const char* name);

// Loading: a new empty object table (start of the full walk), the "OBJT"
// chunk, and the prepare step of the objects' event code.
void Object_ResetTable();
bool Object_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);
bool Object_Prepare();
