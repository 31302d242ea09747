// The byte-code format shared by the generator, the listing, the checker and
// the interpreter: instruction words, type codes, opcodes, variable
// references, and the growable write buffer the generator writes into.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Code/Code_Main.h"

// Type codes of the type nibbles.
enum EVMType : uint32_t {
    VMT_DOUBLE = 0,
    VMT_FLOAT = 1,
    VMT_INT = 2,
    VMT_LONG = 3,
    VMT_BOOL = 4,
    VMT_VAR = 5,
    VMT_STRING = 6,
    VMT_UNITTEXT = 7,   // a text of the unit's own table (code compiled at run time)
    VMT_ERROR = 15,     // no value; the short push
};

enum EVMOpcode : uint32_t {
    VMO_CONV = 0x03, VMO_MUL = 0x04, VMO_DIV = 0x05, VMO_REM = 0x06, VMO_MOD = 0x07, VMO_ADD = 0x08,
    VMO_SUB = 0x09, VMO_AND = 0x0A, VMO_OR = 0x0B, VMO_XOR = 0x0C, VMO_NEG = 0x0D, VMO_NOT = 0x0E,
    VMO_SHL = 0x0F, VMO_SHR = 0x10, VMO_SLT = 0x11, VMO_SLE = 0x12, VMO_SEQ = 0x13, VMO_SNE = 0x14,
    VMO_SGE = 0x15, VMO_SGT = 0x16, VMO_POP = 0x41, VMO_DUP = 0x82, VMO_RET = 0x9D, VMO_EXIT = 0x9E,
    VMO_POPZ = 0x9F, VMO_B = 0xB7, VMO_BT = 0xB8, VMO_BF = 0xB9, VMO_PUSHENV = 0xBB, VMO_POPENV = 0xBC,
    VMO_PUSH = 0xC0, VMO_CALL = 0xDA, VMO_BREAK = 0xFF,
};

// Variable reference bits.
constexpr uint32_t VMREF_NO_INDEX = 0x80000000u;
constexpr uint32_t VMREF_INSTANCE_ID = 0x40000000u;
constexpr uint32_t VMREF_CONST_TARGET = 0x20000000u;
constexpr uint32_t VMREF_ID_MASK = 0x1FFFFFFFu;

constexpr uint32_t VM_POPENV_BREAK = 0xBCF00000u;

// Operand bytes after a word of this first type; -1 for a type without
// meaning.
inline int VM_OperandSize(uint32_t type)
{
    switch (type) {
    case VMT_DOUBLE: case VMT_LONG: return 8;
    case VMT_FLOAT: case VMT_INT: case VMT_BOOL: case VMT_VAR: case VMT_STRING: case VMT_UNITTEXT: return 4;
    case VMT_ERROR: return 0;
    default: return -1;
    }
}
inline bool VM_IsBranch(uint32_t opcode) { return (opcode & 0x20u) != 0 && (opcode & 0x40u) == 0; }
// Bytes of the instruction that starts with this word (4, 8 or 12); -1 when
// its operand type has no size.
inline int VM_InstructionSize(uint32_t word)
{
    const uint32_t op = word >> 24;
    if (VM_IsBranch(op) || (op & 0x40u) == 0) return 4;
    const int s = VM_OperandSize((word >> 16) & 0xFu);
    return s < 0 ? -1 : 4 + s;
}
// Sign-extended 24-bit word offset of a branch.
inline int32_t VM_BranchOffset(uint32_t word) { return static_cast<int32_t>(word << 8) >> 8; }

// The buffer the generator writes byte code into; once handed over it is read
// as a plain VMBuffer (size = the written length). Texts pushed by code
// compiled at run time live in the buffer's own table.
class VMWriteBuffer : public VMBuffer {
public:
    explicit VMWriteBuffer(int32_t capacity);
    ~VMWriteBuffer() override;

    void Reserve(int32_t bytes);
    void WriteWords(int count, const uint32_t* words);
    void WriteInt(int32_t value);
    void WriteInt64(int64_t value);
    void WriteDouble(double value);
    void WriteFloat(float value);
    void WriteBool(bool value);
    // Bytes written so far.
    int32_t Written() const { return static_cast<int32_t>(cursor - bytes); }
    uint32_t WordAt(int32_t offset) const;
    void SetWordAt(int32_t offset, uint32_t word);
    // Ends writing: size becomes the written length.
    void Finish() { size = Written(); }
    // Adds a copy of the text to the unit's table; its index.
    int32_t AddText(const char* text);

    uint8_t* cursor;
    std::vector<char*> texts;   // owned copies
};

// The text of entry `index` of the game data's string table (an entry is the
// offset of {u32 length, characters}); null when there is none.
const char* VM_GameString(uint32_t index);

// Appends the listing line of the instruction at `offset` ("%08x : ", its
// bytes, mnemonic and type suffixes, then the operand or branch target);
// returns the offset of the next instruction.
int32_t VM_ListInstruction(const VMBuffer* code, int32_t offset, std::string* out);
// The listing of the whole unit; empty code lists nothing.
std::string VM_ListCode(const VMBuffer* code);
