// The byte-code generator: walks a unit's folded parse tree once and writes
// byte code, keeping a stack of the types the code leaves on the
// interpreter's stack so that every operator, conversion, store and discard
// carries the right type codes. Forward branches wait on labels.
#include <cmath>
#include <cstdint>
#include <vector>

#include "Files/Code/Code_Compile.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Phase1.h"
#include "Files/Code/Code_Phase3.h"
#include "Files/Code/VM_Format.h"
#include "Files/Variable/Variable_Main.h"

namespace {

struct SCodeLabel {
    int32_t position = 0;
    bool placed = false;
    int32_t breakCount = 0;
    std::vector<int32_t> fixups;   // offsets of branches waiting for the label
};

// A construct's own break and continue targets, innermost last.
struct SJumpTarget {
    SCodeLabel* label;
    int switchValues;   // switch values on the stack between here and the target
};

class CCodeGen {
public:
    explicit CCodeGen(VMWriteBuffer* out) : m_code(out) {}

    void Program(const SCodeTreeNode* root)
    {
        if (root->kind != CodeNode_Block) return;
        for (int32_t i = 0; i < root->childCount; ++i) Statement(&root->children[i]);
    }

    void Expression(const SCodeTreeNode* root)
    {
        Expr(root);
        ConvertTop(VMT_VAR);
    }

private:
    VMWriteBuffer* m_code;
    std::vector<uint32_t> m_types;
    std::vector<SJumpTarget> m_breaks;
    std::vector<SJumpTarget> m_continues;
    std::vector<uint32_t> m_switchTypes;   // types of the switch values now on the stack

    int32_t Offset() const { return m_code->Written(); }
    void Word(uint32_t w) { m_code->WriteWords(1, &w); }
    void PushType(uint32_t t) { m_types.push_back(t); }
    uint32_t PopType()
    {
        if (m_types.empty()) return VMT_ERROR;
        const uint32_t t = m_types.back();
        m_types.pop_back();
        return t;
    }
    uint32_t PeekType() const { return m_types.empty() ? VMT_ERROR : m_types.back(); }
    void Op(uint32_t op, uint32_t type) { Word((op << 24) | (type << 16)); }
    void Op2(uint32_t op, uint32_t first, uint32_t second) { Word((op << 24) | (second << 20) | (first << 16)); }
    void Conv(uint32_t from, uint32_t to) { Op2(VMO_CONV, from, to); }
    // Pops the top type and converts it to `to` when it differs.
    void ConvertTop(uint32_t to)
    {
        const uint32_t t = PopType();
        if (t != to) Conv(t, to);
    }
    // Converts the top type to `to` unless it is one of the kept types.
    void Adjust(uint32_t to, bool when)
    {
        if (!when) return;
        Conv(PopType(), to);
        PushType(to);
    }
    void PushInt(int32_t v)
    {
        Op(VMO_PUSH, VMT_INT);
        m_code->WriteInt(v);
    }

    void Branch(uint32_t op, SCodeLabel* label)
    {
        if (label->placed) {
            Word((op << 24) | (static_cast<uint32_t>((label->position - Offset()) / 4) & 0xFFFFFFu));
            return;
        }
        label->fixups.push_back(Offset());
        Word(op << 24);
    }
    void Place(SCodeLabel* label)
    {
        label->position = Offset();
        label->placed = true;
        for (int32_t at : label->fixups) {
            const uint32_t w = m_code->WordAt(at);
            m_code->SetWordAt(at, (w & 0xFF000000u) |
                                      (static_cast<uint32_t>((label->position - at) / 4) & 0xFFFFFFu));
        }
        label->fixups.clear();
    }
    // Leaving for an outer target: the values of the switches left on the way
    // are discarded first.
    void JumpOut(const SJumpTarget& target)
    {
        const int depth = static_cast<int>(m_switchTypes.size());
        for (int i = depth - 1; i >= target.switchValues; --i) Op(VMO_POPZ, m_switchTypes[static_cast<size_t>(i)]);
        Branch(VMO_B, target.label);
    }
    void EnterLoop(SCodeLabel* brk, SCodeLabel* cont)
    {
        const int sv = static_cast<int>(m_switchTypes.size());
        m_breaks.push_back({brk, sv});
        m_continues.push_back({cont, sv});
    }
    void LeaveLoop()
    {
        m_breaks.pop_back();
        m_continues.pop_back();
    }

    // ---- Expressions ----

    void Constant(const ScriptValue& v)
    {
        if (v.Kind() == KIND_REAL) {
            const double d = v.real;
            const bool fits = std::isfinite(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0;
            const int64_t n = fits ? static_cast<int64_t>(d) : 0;
            if (!fits || static_cast<double>(n) != d) {
                Op(VMO_PUSH, VMT_DOUBLE);
                m_code->WriteDouble(d);
                PushType(VMT_DOUBLE);
            } else if (n < INT32_MIN || n > INT32_MAX) {
                Op(VMO_PUSH, VMT_LONG);
                m_code->WriteInt64(n);
                PushType(VMT_LONG);
            } else if (n >= -32768 && n <= 32767) {
                Word(0xC00F0000u | (static_cast<uint32_t>(n) & 0xFFFFu));
                PushType(VMT_INT);
            } else {
                PushInt(static_cast<int32_t>(n));
                PushType(VMT_INT);
            }
        } else if (v.Kind() == KIND_STRING) {
            // The unit's own text table: the game data's table holds no texts
            // made at run time.
            Op(VMO_PUSH, VMT_UNITTEXT);
            m_code->WriteInt(m_code->AddText(v.str));
            PushType(VMT_STRING);
        }
    }

    void Call(const SCodeTreeNode* node)
    {
        for (int32_t i = node->childCount - 1; i >= 0; --i) {
            Expr(&node->children[i]);
            ConvertTop(VMT_VAR);
        }
        Word((VMO_CALL << 24) | (VMT_INT << 16) | (static_cast<uint32_t>(node->childCount) & 0xFFFFu));
        m_code->WriteInt(node->id);
        PushType(VMT_VAR);
    }

    // A constant target that fits the signed 16-bit field of the word.
    static bool FitsField(int32_t t) { return t >= -32768 && (t <= 32767 || (t >= 100000 && t <= 132767)); }

    // The code before a read or store of a variable: the target and index
    // pushed when they are not in the word. The word's target field and the
    // reference operand come back.
    void VariableAddress(const SCodeTreeNode* node, uint32_t* field, uint32_t* ref)
    {
        const uint32_t id = static_cast<uint32_t>(node->id) & VMREF_ID_MASK;
        if (node->kind == CodeNode_SimpleVariable && FitsField(node->target)) {
            const int32_t t = node->target;
            *field = static_cast<uint32_t>(t >= 100000 ? t - 100000 : t) & 0xFFFFu;
            *ref = id | VMREF_NO_INDEX | VMREF_CONST_TARGET | (t >= 100000 ? VMREF_INSTANCE_ID : 0);
            return;
        }
        *field = 0;
        if (node->kind == CodeNode_SimpleVariable) {
            // Beyond the word's field: the target travels on the stack.
            PushInt(node->target);
            PushType(VMT_INT);
        } else {
            Expr(&node->children[0]);
            Adjust(VMT_INT, PeekType() != VMT_INT);
        }
        const int32_t indexes = node->kind == CodeNode_Variable ? node->childCount - 1 : 0;
        if (indexes <= 0) {
            PopType();
            *ref = id | VMREF_NO_INDEX;
            return;
        }
        Expr(&node->children[1]);
        Adjust(VMT_INT, PeekType() != VMT_INT);
        if (indexes >= 2) {
            PushInt(32000);
            Word(0x04220000u);
            Expr(&node->children[2]);
            Adjust(VMT_INT, PeekType() != VMT_INT);
            Word(0x08220000u);
            PopType();
        }
        PopType();
        PopType();
        *ref = id;
    }

    void ReadVariable(const SCodeTreeNode* node)
    {
        uint32_t field, ref;
        VariableAddress(node, &field, &ref);
        Word(0xC0050000u | field);
        m_code->WriteInt(static_cast<int32_t>(ref));
        PushType(VMT_VAR);
    }

    void Store(const SCodeTreeNode* target, uint32_t k)
    {
        uint32_t field, ref;
        VariableAddress(target, &field, &ref);
        Word((VMO_POP << 24) | (k << 20) | (VMT_VAR << 16) | field);
        m_code->WriteInt(static_cast<int32_t>(ref));
    }

    static uint32_t StorageSize(uint32_t t)
    {
        switch (t) {
        case VMT_DOUBLE: case VMT_LONG: return 8;
        case VMT_FLOAT: case VMT_INT: case VMT_BOOL: case VMT_STRING: return 4;
        case VMT_VAR: return 16;
        default: return 0;
        }
    }

    static int32_t BinaryOpcode(int32_t token)
    {
        switch (token) {
        case TOKEN_ASSIGN: case TOKEN_EQUAL: return VMO_SEQ;
        case TOKEN_AND: case TOKEN_BIT_AND: return VMO_AND;
        case TOKEN_OR: case TOKEN_BIT_OR: return VMO_OR;
        case TOKEN_XOR: case TOKEN_BIT_XOR: return VMO_XOR;
        case TOKEN_LESS: return VMO_SLT;
        case TOKEN_LESS_EQUAL: return VMO_SLE;
        case TOKEN_NOT_EQUAL: return VMO_SNE;
        case TOKEN_GREATER_EQUAL: return VMO_SGE;
        case TOKEN_GREATER: return VMO_SGT;
        case TOKEN_PLUS: return VMO_ADD;
        case TOKEN_MINUS: return VMO_SUB;
        case TOKEN_TIMES: return VMO_MUL;
        case TOKEN_DIVIDE: return VMO_DIV;
        case TOKEN_DIV: return VMO_REM;
        case TOKEN_MOD: return VMO_MOD;
        case TOKEN_SHIFT_LEFT: return VMO_SHL;
        case TOKEN_SHIFT_RIGHT: return VMO_SHR;
        default: return -1;
        }
    }

    void AdjustOperand(int32_t token)
    {
        const uint32_t t = PeekType();
        switch (token) {
        case TOKEN_AND: case TOKEN_OR: case TOKEN_XOR:
            Adjust(VMT_BOOL, t != VMT_BOOL);
            break;
        case TOKEN_PLUS: case TOKEN_MINUS: case TOKEN_TIMES: case TOKEN_DIVIDE: case TOKEN_DIV: case TOKEN_MOD:
            Adjust(VMT_INT, t == VMT_BOOL);
            break;
        case TOKEN_BIT_OR: case TOKEN_BIT_AND: case TOKEN_BIT_XOR: case TOKEN_SHIFT_LEFT: case TOKEN_SHIFT_RIGHT:
            Adjust(VMT_INT, t != VMT_INT);
            break;
        default:
            break;
        }
    }

    void Binary(const SCodeTreeNode* node)
    {
        const int32_t token = node->id;
        Expr(&node->children[0]);
        AdjustOperand(token);
        Expr(&node->children[1]);
        AdjustOperand(token);
        const uint32_t r = PopType();
        const uint32_t l = PopType();
        const int32_t op = BinaryOpcode(token);
        if (op < 0) return;
        Op2(static_cast<uint32_t>(op), r, l);
        if (op >= static_cast<int32_t>(VMO_SLT) && op <= static_cast<int32_t>(VMO_SGT)) PushType(VMT_BOOL);
        else PushType(StorageSize(r) > StorageSize(l) ? r : l);
    }

    void Unary(const SCodeTreeNode* node)
    {
        Expr(&node->children[0]);
        uint32_t t = PeekType();
        switch (node->id) {
        case TOKEN_NOT:
            if (t == VMT_DOUBLE || t == VMT_FLOAT || t == VMT_INT || t == VMT_LONG || t == VMT_VAR) {
                Adjust(VMT_BOOL, true);
                t = VMT_BOOL;
            }
            Op(VMO_NOT, t);
            break;
        case TOKEN_MINUS:
            Op(VMO_NEG, t);
            break;
        case TOKEN_BIT_NOT:
            if (t == VMT_DOUBLE || t == VMT_FLOAT || t == VMT_VAR) {
                Adjust(VMT_INT, true);
                t = VMT_INT;
            }
            Op(VMO_NOT, t);
            break;
        default:
            break;
        }
    }

    void Expr(const SCodeTreeNode* node)
    {
        switch (node->kind) {
        case CodeNode_Constant: Constant(node->value); break;
        case CodeNode_Call: Call(node); break;
        case CodeNode_Variable: case CodeNode_SimpleVariable: ReadVariable(node); break;
        case CodeNode_Unary: Unary(node); break;
        case CodeNode_Binary: Binary(node); break;
        default: break;
        }
    }

    void Condition(const SCodeTreeNode* node)
    {
        Expr(node);
        ConvertTop(VMT_BOOL);
    }

    // ---- Statements ----

    void Assign(const SCodeTreeNode* node)
    {
        const SCodeTreeNode* target = &node->children[0];
        const SCodeTreeNode* value = &node->children[1];
        uint32_t op = 0;
        bool bitwise = false;
        switch (node->id) {
        case TOKEN_ASSIGN:
            Expr(value);
            Store(target, PopType());
            return;
        case TOKEN_ADD_ASSIGN: op = VMO_ADD; break;
        case TOKEN_SUB_ASSIGN: op = VMO_SUB; break;
        case TOKEN_MUL_ASSIGN: op = VMO_MUL; break;
        case TOKEN_DIV_ASSIGN: op = VMO_DIV; break;
        case TOKEN_OR_ASSIGN: op = VMO_OR; bitwise = true; break;
        case TOKEN_AND_ASSIGN: op = VMO_AND; bitwise = true; break;
        case TOKEN_XOR_ASSIGN: op = VMO_XOR; bitwise = true; break;
        default: return;
        }
        ReadVariable(target);
        PopType();
        Expr(value);
        uint32_t k = PopType();
        if (bitwise ? (k != VMT_INT && k != VMT_LONG) : k == VMT_BOOL) {
            Conv(k, VMT_INT);
            k = VMT_INT;
        }
        Op2(op, k, VMT_VAR);
        Store(target, VMT_VAR);
    }

    void If(const SCodeTreeNode* node)
    {
        SCodeLabel end, otherwise;
        Condition(&node->children[0]);
        Branch(VMO_BF, &otherwise);
        Statement(&node->children[1]);
        if (node->childCount > 2) Branch(VMO_B, &end);
        Place(&otherwise);
        if (node->childCount > 2) Statement(&node->children[2]);
        Place(&end);
    }

    void While(const SCodeTreeNode* node)
    {
        SCodeLabel end, again;
        EnterLoop(&end, &again);
        Place(&again);
        Condition(&node->children[0]);
        Branch(VMO_BF, &end);
        Statement(&node->children[1]);
        Branch(VMO_B, &again);
        Place(&end);
        LeaveLoop();
    }

    void DoUntil(const SCodeTreeNode* node)
    {
        SCodeLabel end, again, test;
        EnterLoop(&end, &test);
        Place(&again);
        Statement(&node->children[0]);
        Place(&test);
        Condition(&node->children[1]);
        Branch(VMO_BF, &again);
        Place(&end);
        LeaveLoop();
    }

    void For(const SCodeTreeNode* node)
    {
        SCodeLabel end, step, start;
        Statement(&node->children[0]);
        EnterLoop(&end, &step);
        Place(&start);
        Condition(&node->children[1]);
        Branch(VMO_BF, &end);
        Statement(&node->children[3]);
        Place(&step);
        Statement(&node->children[2]);
        Branch(VMO_B, &start);
        Place(&end);
        LeaveLoop();
    }

    void Repeat(const SCodeTreeNode* node)
    {
        SCodeLabel end, again, next;
        Expr(&node->children[0]);
        ConvertTop(VMT_INT);
        Word(0x82020000u);
        PushInt(0);
        Word(0x12220000u);
        Branch(VMO_BT, &end);
        EnterLoop(&end, &next);
        Place(&again);
        Statement(&node->children[1]);
        Place(&next);
        PushInt(1);
        Word(0x09220000u);
        Word(0x82020000u);
        Word(0x03420000u);
        Branch(VMO_BT, &again);
        Place(&end);
        Word(0x9F020000u);
        LeaveLoop();
    }

    void With(const SCodeTreeNode* node)
    {
        SCodeLabel end, popenv, start;
        Expr(&node->children[0]);
        ConvertTop(VMT_INT);
        EnterLoop(&end, &popenv);
        Branch(VMO_PUSHENV, &popenv);
        Place(&start);
        Statement(&node->children[1]);
        Place(&popenv);
        Branch(VMO_POPENV, &start);
        if (end.breakCount > 0) {
            SCodeLabel cleanUp;
            Branch(VMO_B, &cleanUp);
            Place(&end);
            Word(VM_POPENV_BREAK);
            Place(&cleanUp);
        } else {
            Place(&end);
        }
        LeaveLoop();
    }

    static bool IsLabel(int32_t kind)
    {
        return kind == CodeNode_Case || kind == CodeNode_ConstantCase || kind == CodeNode_Default;
    }

    void Switch(const SCodeTreeNode* node)
    {
        Expr(&node->children[0]);
        const uint32_t a = PopType();
        SCodeLabel end;
        m_breaks.push_back({&end, static_cast<int>(m_switchTypes.size())});
        m_switchTypes.push_back(a);
        std::vector<SCodeLabel> clauses(static_cast<size_t>(node->childCount));
        for (int32_t i = 1; i < node->childCount; ++i) {
            const SCodeTreeNode* child = &node->children[i];
            if (child->kind == CodeNode_Case || child->kind == CodeNode_ConstantCase) {
                Word(0x82000000u | (a << 16));
                Expr(&child->children[0]);
                Op2(VMO_SEQ, PopType(), a);
                Branch(VMO_BT, &clauses[static_cast<size_t>(i)]);
            } else if (child->kind == CodeNode_Default) {
                Branch(VMO_B, &clauses[static_cast<size_t>(i)]);
            }
        }
        Branch(VMO_B, &end);
        for (int32_t i = 1; i < node->childCount; ++i) {
            const SCodeTreeNode* child = &node->children[i];
            if (IsLabel(child->kind)) continue;
            for (int32_t j = i - 1; j >= 1 && IsLabel(node->children[j].kind); --j)
                Place(&clauses[static_cast<size_t>(j)]);
            Statement(child);
        }
        // Labels no statement follows lead to the end.
        for (SCodeLabel& clause : clauses)
            if (!clause.placed) Place(&clause);
        Place(&end);
        Word(0x9F000000u | (a << 16));
        m_switchTypes.pop_back();
        m_breaks.pop_back();
    }

    void Statement(const SCodeTreeNode* node)
    {
        switch (node->kind) {
        case CodeNode_Block:
            for (int32_t i = 0; i < node->childCount; ++i) Statement(&node->children[i]);
            break;
        case CodeNode_Call:
            Call(node);
            Op(VMO_POPZ, PopType());
            break;
        case CodeNode_Exit:
            Word(0x9E020000u);
            break;
        case CodeNode_Return:
            Expr(&node->children[0]);
            ConvertTop(VMT_VAR);
            Word(0x9D050000u);
            break;
        case CodeNode_GlobalVar:
            for (int32_t i = 0; i < node->childCount; ++i) Global_Declare(node->children[i].id);
            break;
        case CodeNode_Break:
            if (!m_breaks.empty()) {
                m_breaks.back().label->breakCount += 1;
                JumpOut(m_breaks.back());
            }
            break;
        case CodeNode_Continue:
            if (!m_continues.empty()) JumpOut(m_continues.back());
            break;
        case CodeNode_Assign: Assign(node); break;
        case CodeNode_If: If(node); break;
        case CodeNode_While: While(node); break;
        case CodeNode_DoUntil: DoUntil(node); break;
        case CodeNode_For: For(node); break;
        case CodeNode_Repeat: Repeat(node); break;
        case CodeNode_With: With(node); break;
        case CodeNode_Switch: Switch(node); break;
        default: break;
        }
    }
};

}  // namespace

void CodeGen_CompileUnit(CCode* code)
{
    auto* buffer = new VMWriteBuffer(16);
    CCodeGen gen(buffer);
    if (code->kind == CODE_KIND_EXPRESSION) gen.Expression(&code->root);
    else gen.Program(&code->root);
    buffer->Finish();
    delete code->code;
    code->code = buffer;
    // Code compiled at run time carries an empty line table; errors name the
    // unit and its text.
}
