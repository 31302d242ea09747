// Object resources: the table of object definitions (a 512-bucket hash table
// by object index, walked bucket by bucket), its loading and preparing, and
// the handler lookup of event dispatch.
#pragma once

#include <cstdint>

class CEvent;
struct CObjectDef;

// The flag collected from the top bits of the objects' sprite words; the
// debug overlay shows it as a star after its version text.
extern uint32_t g_ObjectSpriteRunFlag;

// The number of object slots: the "OBJT" count, raised by Object_Add. It is
// also the next index Object_Add gives.
int32_t Object_Count();
// True when the table holds a record for the index.
bool Object_IsValid(int32_t index);
// The name of object `index`, or "<undefined>" when there is none.
const char* Object_NameOf(int32_t index);
// The first object, in table order, whose name equals the text exactly, or -1.
int32_t Object_IndexOfName(const char* name);

// A new cleared object at index = the object count, named "__newobject<n>";
// returns the index.
int32_t Object_Add();
// Removes the index's table entry and deletes its record (true also when there
// was none). Children keep their parent index but no longer point at it.
bool Object_Delete(int32_t index);
// Empties both instance lists of every object (before a saved game is read).
void Object_ForEachDefinition();
// Deletes every record; the table is empty and the count 0 (shut-down).
void Object_FreeAll();

// Loading: a new empty object table (start of the full walk), the "OBJT"
// chunk, and the prepare step of the objects' event code.
void Object_ResetTable();
bool Object_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);
bool Object_Prepare();

// The handler of (type, subtype) for object `objectIndex`: up the parent
// chain, and for a collision also for each ancestor of the other object;
// *owner becomes the index of the object whose table holds it. Null when
// there is none (a type outside 0..11 or a negative subtype is the fatal
// "Invalid event argument").
CEvent* FindEventHandler(int32_t objectIndex, int32_t type, int32_t subtype, int32_t* owner);
