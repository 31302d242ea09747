// The listing of a unit's byte code: one text line per instruction with its
// offset, bytes, mnemonic, type suffixes and operand or branch target.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_VM.h"
#include "Files/Code/VM_Format.h"
#include "Files/Variable/Variable_Main.h"

namespace {

const char* Mnemonic(uint32_t op)
{
    switch (op) {
    case VMO_CONV: return "conv"; case VMO_MUL: return "mul"; case VMO_DIV: return "div";
    case VMO_REM: return "rem"; case VMO_MOD: return "mod"; case VMO_ADD: return "add";
    case VMO_SUB: return "sub"; case VMO_AND: return "and"; case VMO_OR: return "or";
    case VMO_XOR: return "xor"; case VMO_NEG: return "neg"; case VMO_NOT: return "not";
    case VMO_SHL: return "shl"; case VMO_SHR: return "shr"; case VMO_SLT: return "slt";
    case VMO_SLE: return "sle"; case VMO_SEQ: return "seq"; case VMO_SNE: return "sne";
    case VMO_SGE: return "sge"; case VMO_SGT: return "sgt"; case VMO_POP: return "pop";
    case VMO_DUP: return "dup"; case VMO_RET: return "ret"; case VMO_EXIT: return "exit";
    case VMO_POPZ: return "popz"; case VMO_B: return "b"; case VMO_BT: return "bt";
    case VMO_BF: return "bf"; case VMO_PUSHENV: return "pushenv"; case VMO_POPENV: return "popenv";
    case VMO_PUSH: return "push"; case VMO_CALL: return "call"; case VMO_BREAK: return "break";
    default: return "unknown";
    }
}

const char* Suffix(uint32_t type)
{
    static const char* const suffixes[16] = {".d", ".f", ".i", ".l", ".b", ".v", ".s", "", "", "", "", "", "", "",
                                             "", ".e"};
    return suffixes[type & 0xF];
}

void Pad(std::string* line, size_t column)
{
    if (line->size() < column) line->append(column - line->size(), ' ');
}

}  // namespace

int32_t VM_ListInstruction(const VMBuffer* code, int32_t offset, std::string* out)
{
    const uint8_t* at = code->bytes + offset;
    uint32_t word;
    std::memcpy(&word, at, 4);
    const uint32_t op = word >> 24;
    const uint32_t type = (word >> 16) & 0xFu;
    int length = 4;
    if ((op & 0x40u) != 0) length += VM_OperandSize(type) > 0 ? VM_OperandSize(type) : 0;
    if (offset + length > code->size) length = code->size - offset;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%08x : ", static_cast<unsigned>(offset));
    std::string line = buffer;
    for (int i = 0; i < length; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02x", at[i]);
        line += buffer;
    }
    Pad(&line, 36);
    line += Mnemonic(op);
    size_t column = line.size();
    if ((op & 0xA0u) == 0x80u) {
        line += Suffix(type);
        column += 2;
    } else if ((op & 0xA0u) == 0) {
        line += Suffix(type);
        line += Suffix(word >> 20);
        column += 4;
    }
    // An empty suffix still takes its columns in the count.
    if (column < 46) line.append(46 - column, ' ');
    const uint8_t* operand = at + 4;
    if ((op & 0x40u) != 0) {
        uint32_t value = 0;
        if (length >= 8) std::memcpy(&value, operand, 4);
        const bool whole = length >= 4 + VM_OperandSize(type);
        switch (whole ? type : 8u) {
        case VMT_DOUBLE: { double d; std::memcpy(&d, operand, 8); std::snprintf(buffer, sizeof buffer, "%f", d); break; }
        case VMT_FLOAT: { float f; std::memcpy(&f, operand, 4); std::snprintf(buffer, sizeof buffer, "%f", f); break; }
        case VMT_INT:
            if (op == VMO_CALL && static_cast<int32_t>(value) >= 0 && static_cast<int32_t>(value) < g_BuiltinFunctionCount)
                std::snprintf(buffer, sizeof buffer, "%s", g_BuiltinFunctions[value].name);
            else std::snprintf(buffer, sizeof buffer, "%d", static_cast<int32_t>(value));
            break;
        case VMT_LONG: { int64_t l; std::memcpy(&l, operand, 8); std::snprintf(buffer, sizeof buffer, "%" PRId64, l); break; }
        case VMT_BOOL: std::snprintf(buffer, sizeof buffer, "%s", value == 1 ? "true" : "false"); break;
        case VMT_VAR: {
            const char* name = Variable_GetName(static_cast<int32_t>(value & VMREF_ID_MASK));
            std::snprintf(buffer, sizeof buffer, "$%s$", name != nullptr ? name : "");
            break;
        }
        case VMT_STRING: {
            const char* text = VM_GameString(value);
            std::snprintf(buffer, sizeof buffer, "\"%s\"", text != nullptr ? text : "");
            break;
        }
        case VMT_UNITTEXT: {
            const auto* own = dynamic_cast<const VMWriteBuffer*>(code);
            const char* text = own != nullptr && value < own->texts.size() ? own->texts[value] : "";
            std::snprintf(buffer, sizeof buffer, "\"%s\"", text);
            break;
        }
        case VMT_ERROR: std::snprintf(buffer, sizeof buffer, "%d", static_cast<int16_t>(word & 0xFFFF)); break;
        default: buffer[0] = '\0'; break;
        }
        line += buffer;
    } else if ((op & 0x20u) != 0) {
        std::snprintf(buffer, sizeof buffer, "0x%08x",
                      static_cast<unsigned>(offset + 4 * VM_BranchOffset(word)));
        line += buffer;
    }
    line += "\n";
    *out += line;
    return offset + length;
}

std::string VM_ListCode(const VMBuffer* code)
{
    std::string out;
    if (code == nullptr) return out;
    for (int32_t offset = 0; offset + 4 <= code->size;) offset = VM_ListInstruction(code, offset, &out);
    return out;
}
