// What the byte-code interpreter tells others about the code it is running
// (the runtime error report reads it). Compiled game code runs without an
// interpreter frame.
#pragma once

#include <cstdint>

class CVariableList;
class VMBuffer;
struct CObjectInstance;
struct ScriptValue;
struct SVMFrame;   // the interpreter's frame of one running code unit

// Where one call of the running code stands.
struct SVMFramePosition {
    const char* name = nullptr;      // the frame's own name (of its code)
    bool hasDebugInfo = false;       // a line table and source text exist
    const char* codeName = nullptr;  // with debug info: the code name at the position
    int line = 0;                    // with debug info: the source line
    const char* lineText = nullptr;  // with debug info: the text of that line
};

// The frame of the code the interpreter is running, or null when none runs.
SVMFrame* VM_CurrentFrame();
// The script call depth of the frame (0: the code unit itself is running).
int VM_CallDepth(const SVMFrame* frame);
// Position of call `level`: 0 the innermost (current) call, then each outer
// call in turn. False when there is no such call or it has no code.
bool VM_FramePosition(const SVMFrame* frame, int level, SVMFramePosition* out);
// The local variables of the current call, or null.
CVariableList* VM_FrameLocals(const SVMFrame* frame);
// The variable list of the frame's self instance, or null.
CVariableList* VM_FrameSelfVariables(const SVMFrame* frame);

// Frees any text left in the interpreter's 16 argument slots (shut-down).
void VM_FreeArgumentSlots();

// Start-up step "VM Init": empties the saved code words, resets the
// instruction counter and makes the shared list `with` uses. VM_FreeAll frees
// that list at shut-down.
void VM_Init();
void VM_FreeAll();

// Runs a unit's byte code for self and other into the result. Its errors go
// through the runtime error path; there is no return value.
void VM_ExecuteScript(const char* name, CObjectInstance* self, CObjectInstance* other, VMBuffer* code,
                      ScriptValue* result, VMBuffer* lineTable, const char* text);

// Sets the number of instructions runs may still execute before failing
// (-1: no limit). Only the fuzz target sets one.
void VM_SetInstructionBudget(int64_t budget);

// ---- Source lines -------------------------------------------------------------
// The source position of the last line-table record whose code offset is not
// above `offset`; -1 without a table or such a record.
int32_t VM_SourcePosition(const VMBuffer* lineTable, int32_t offset);
// The line number of a byte position of the text (clamped to its last byte),
// counting from the nearest "#line <name> <number>" directive above it; its
// name goes to *name (a buffer shared by all callers) when there is one.
// -1 for a negative position or an empty text.
int VM_LineNumber(const char* text, int32_t position, const char** name);
// The text of the line holding the character at `position` (clamped to the
// last character), at most 255 bytes, in a buffer shared by all callers.
const char* VM_LineText(const char* text, int32_t position);
