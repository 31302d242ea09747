// The compiled game record, the binding of its name lists, the global value
// array, the value cell of compiled units, and code units (CCode): one unit
// of game code (a script, an event's action code, a room's or an instance's
// creation code, a library initialisation text, an extension script or a
// debugger expression), compiled ahead, loaded as byte code or compiled from
// text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Files/Base/Value.h"

struct CObjectInstance;

// Same shape as in Files/Code/Code_Runtime.h.
using ScriptFunction = ScriptValue* (*)(CObjectInstance* self, CObjectInstance* other, ScriptValue* result,
                                        int argc, ScriptValue** args);

// ---- The compiled game record ------------------------------------------------

// A name the compiled code refers to; the id is 0 in the program image and is
// filled in at load time. Compiled code reads the id at every use.
struct SCompiledNameRef {
    const char* name;
    int32_t id;
};

// One compiled unit: "qvx_Script_<script>" or "qvx_Object_<object>_<event>_<n>".
// Entry n belongs to entry n of the game data's code chunk.
struct SCompiledCodeEntry {
    const char* name;
    ScriptFunction function;
};

// What the compiled game hands the runner at load time. Filled by the link
// unit of the compiled game; its field order is fixed.
struct SCompiledGameInfo {
    const uint8_t* data;                   // the embedded game data block, or null
    uint32_t dataSize;                     // its size in bytes, header included
    int32_t globalSlotCount;               // global variable slots
    int32_t instanceSlotCount;             // variable slots of every instance
    int32_t codeCount;                     // entries of codeTable
    SCompiledNameRef* const* variableRefs; // null-terminated
    SCompiledNameRef* const* functionRefs; // null-terminated
    const SCompiledCodeEntry* codeTable;   // codeCount entries
};

using CompiledGameFillFunction = void (*)(SCompiledGameInfo* info);

// The record of the running game (null before the game data is looked for).
extern SCompiledGameInfo* g_pCompiledGameInfo;

// Program entry installs the compiled game's fill function before the game is
// loaded; null (the default) leaves the record cleared: no embedded block and
// no compiled code.
void Code_SetCompiledGameFill(CompiledGameFillFunction fill);

// Allocates the record cleared, has the compiled game fill it and keeps it
// (replacing an earlier one). Returns the record.
SCompiledGameInfo* CompiledGame_Take();
// Frees the record.
void CompiledGame_Free();
// Gives every variable name reference its id (Variable_FindId) and every
// function name reference its id (Function_FindId, -1 when nothing has the
// name; nothing is reported).
void CompiledGame_BindNames();

// ---- The global value array ----------------------------------------------------
// Compiled code reads and writes global slot k as element k of the array the
// holder points to.
extern ScriptValue* g_GlobalSlots;
extern int32_t g_GlobalSlotCount;
extern ScriptValue** const g_GlobalSlotHolder;

// Allocates the global value array (every slot real 0) when it does not exist
// yet and the compiled game declares global slots. It lives until the process
// ends.
void Code_AllocateGlobalSlots();

// ---- The value cell of a compiled unit -------------------------------------
// Every compiled unit owns one static cell as a throw-away result slot: made
// undefined at start-up, its text or array released at process exit.
struct CUnitValueCell {
    CUnitValueCell() { ScriptValue_SetUndefined(&value); value.flags = 0; }
    ~CUnitValueCell() { ScriptValue_Free(&value); }
    CUnitValueCell(const CUnitValueCell&) = delete;
    CUnitValueCell& operator=(const CUnitValueCell&) = delete;
    ScriptValue value;
};

// ---- Byte blocks and parse trees -------------------------------------------------

// A byte block (byte code or a line table). The bytes are freed with the
// buffer unless they are a view into the loaded game data.
class VMBuffer {
public:
    VMBuffer() = default;
    virtual ~VMBuffer();
    VMBuffer(const VMBuffer&) = delete;
    VMBuffer& operator=(const VMBuffer&) = delete;

    int32_t size = 0;        // bytes
    uint8_t* bytes = nullptr;
    bool ownsBytes = true;   // false: a view into the game data block
    bool checked = false;    // byte code the interpreter's checker passed
};

// A node of the compiler's parse tree; children are one contiguous array.
struct SCodeTreeNode {
    int32_t kind;       // -1: unset
    int32_t unused;     // three words of the compiler's own
    int32_t id;
    int32_t target;
    ScriptValue value;  // the node's constant
    int32_t childCount;
    SCodeTreeNode* children;
    int32_t position;   // byte offset in the source text
};

// Frees the node's children (when any), then kind -1, no children, the
// position; the value is left alone.
void CodeTree_InitNode(SCodeTreeNode* node, int32_t position);
// Frees the node's children (each child array once, also when reachable
// twice) with their values, releases the node's value and, when asked, frees
// the record itself.
void CodeTree_FreeNode(SCodeTreeNode* node, bool freeRecord);

// ---- Code units ---------------------------------------------------------------

enum ECodeKind : int32_t {
    CODE_KIND_PROGRAM = 1,     // statements
    CODE_KIND_EXPRESSION = 2,  // one expression
    CODE_KIND_CONSTANT = 3,    // an expression folded to one value
};

struct CCode {
    // A unit to be compiled from text: an expression unit when isExpression
    // is set, else a program. The text is not owned.
    CCode(const char* sourceText, bool isExpression);
    // A unit for game data code entry `index` (compiled-ahead builds: entry
    // `index` of the compiled code table). Counts as compiled; linked into
    // the list of units made from code entries when the index is not negative.
    static CCode* CCodeForEntry(int32_t index, bool isExpression);
    virtual ~CCode();
    CCode(const CCode&) = delete;
    CCode& operator=(const CCode&) = delete;

    const char* GetText() const { return text; }
    // Compiles the text: stores the name (white space as "_"), runs the
    // compiler phases and, unless the tree interpreter was chosen, the byte
    // code generator. False when a phase failed or the unit was compiled
    // already ("Internal Error: Recompiling compiled code.").
    bool Compile(const char* unitName);

    CCode* next = nullptr;            // list of units made from code entries
    int32_t kind;                     // ECodeKind
    uint8_t compiled = 0;
    const char* text;                 // source text, not owned; may be null
    SCodeTreeNode root;               // parse tree of a unit compiled from text
    ScriptValue constant;             // value of a kind-3 unit
    VMBuffer* code = nullptr;         // byte code, or null
    VMBuffer* lineTable = nullptr;    // debug line table, or null
    const char* lineText = nullptr;   // text that line lookups use
    char* name = nullptr;             // owned
    int32_t index = -1;               // game data code entry, -1 for text units
    const SCompiledCodeEntry* compiledEntry = nullptr;
    uint8_t fromText = 1;             // made from text: not linked into the list

private:
    CCode() = default;
};

// Units made from code entries (newest first) and their number.
extern CCode* g_pFirstCode;
extern int32_t g_TotalCodeBlocks;

// The tree interpreter runs code compiled at run time ("-oldexec"); while
// clear (the default) the byte code generator runs after the front phases.
extern bool g_UseTreeInterpreter;

// ---- The code table ---------------------------------------------------------------
extern CCode** g_CodeTable;
extern int32_t g_CodeTableCount;
extern int32_t g_CodeTableCapacity;

// Appends a unit and returns its table index: a unit for code entry `index`
// when the game's code comes from code entries or the compiled code table (a
// null slot for -1), else a text unit over the text at offset `index` of the
// game data.
int32_t Code_AddForIndex(int32_t index, bool isExpression);
// The unit at a table index, or null outside the table.
CCode* Code_GetByIndex(int32_t tableIndex);
// Deletes every unit of the table and frees it (shut-down, reload).
void Code_FreeTable();
// Shut-down: frees any text left in the interpreter's argument slots.
void CodeMain_Finalise();
