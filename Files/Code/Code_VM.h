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

// ---- The debugger's view ------------------------------------------------------
// The unit's byte code, the offset of the current instruction, self, other and
// the calling frame (null for the outermost).
VMBuffer* VM_FrameCode(const SVMFrame* frame);
int32_t VM_FrameOffset(const SVMFrame* frame);
CObjectInstance* VM_FrameSelf(const SVMFrame* frame);
CObjectInstance* VM_FrameOther(const SVMFrame* frame);
SVMFrame* VM_FrameCaller(const SVMFrame* frame);
// The source line of the frame's current instruction (-1 without a line table).
int32_t VM_FrameLine(const SVMFrame* frame);

// Runs debugger byte code (a watch) for self and other with the given local
// variables (none: a list of its own) into the result, the name "watch".
// Errors only set EvalErrorFlag while QuietErrors is set; a paused frame
// below it keeps running afterwards.
void VM_ExecuteWatch(VMBuffer* code, CObjectInstance* self, CObjectInstance* other, CVariableList* locals,
                     ScriptValue* result);

// Code addresses: a 64-bit handle per unit ((slot + 1) << 32) plus the byte
// offset of an instruction; VM_NO_ADDRESS for none.
constexpr uint64_t VM_NO_ADDRESS = ~uint64_t(0);
uint64_t VM_CodeAddress(const VMBuffer* code);
// The unit of an address that names the start of an instruction of a unit
// made from a code entry, with the offset; null for any other address.
VMBuffer* VM_CodeAtAddress(uint64_t address, int32_t* offset);
// Forgets every address and breakpoint (the code table is going away).
void VM_ForgetCodeAddresses();

// ---- Breakpoints: the table of saved code words ------------------------------------------
constexpr int VM_SAVED_WORD_COUNT = 255;
// The word a breakpoint writes: opcode 0xFF, type byte 0xFF, sub-code 0.
constexpr uint32_t VM_BREAK_WORD = 0xFFFF0000u;
// Registers an address (with the word stored there now) when it is new, names
// an instruction start (VM_CodeAtAddress) and a entry is free.
void SavedWordTable_Add(uint64_t address);
void SavedWordTable_Remove(uint64_t address);
void SavedWordTable_Clear();
// Writes the break word at every registered address; puts the saved words
// back, the last entry first.
void SavedWordTable_Arm();
void SavedWordTable_Restore();
int SavedWordTable_Count();
bool SavedWordTable_Lookup(uint64_t address, uint32_t* word);
// When *word is the break word at a registered place of the unit: the saved
// word into *word and true.
bool VM_SavedWordAt(const VMBuffer* code, int32_t offset, uint32_t* word);

// ---- Step target (written by the debugger link) --------------------------------------------
// Mode -1 none, 0 step into, 1 over, 2 out; the line, unit and call depth the
// step began in.
extern int32_t g_VMStepMode;
extern int32_t g_VMStepLine;
extern const VMBuffer* g_VMStepCode;
extern int32_t g_VMStepDepth;
