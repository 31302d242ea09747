// The drag-and-drop action built-ins and their commands. (The family's
// registration, RegisterActionFunctions, is declared in Function_Families.h.)
#pragma once

#include <cstdint>

struct ScriptValue;
struct CObjectInstance;

// action_move: the code is nine "0"/"1" characters, a 3 x 3 pad read from
// the bottom row up; a random marked direction is taken (the middle stops).
// Other codes report "Wrong argument to action_move()." and change nothing.
void Action_MoveDirections(CObjectInstance* inst, const ScriptValue* code, float speed);
// Creates an instance of the object at (x, y) with its create event; a
// missing object is reported. The new instance, or null.
CObjectInstance* Action_CreateObject(CObjectInstance* inst, int32_t object, float x, float y);
// The same with its speed and direction set before the create event.
CObjectInstance* Action_CreateObjectMotion(CObjectInstance* inst, int32_t object, float x, float y, float speed,
                                           float direction);
void Action_PlaySound(int32_t sound, bool loop);
// Values of different kinds report "Cannot compare arguments." and give
// false; operation 1 <, 2 >, 3 <=, 4 >=, else equal.
bool Action_CompareValues(const ScriptValue* a, const ScriptValue* b, int32_t operation);

