// The byte-code interpreter: a checker that passes over each unit before its
// first run, and the fetch-execute loop. Stack items are whole 16-byte values
// whose kind follows the item's type (.d real, .i and .b 32-bit integer, .l
// 64-bit integer, .s text, .v any value), so calls find their arguments as
// values and `dup` and the pops move whole items. A script call runs the
// script's unit in a frame of its own, linked to the caller's for the error
// report's call stack.
#include "Files/Code/Code_VM.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Timing.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Code/VM_Format.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Run/Run_FatalExit.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/VariableList.h"
#include "Files/Variable/Variable_Main.h"

// Runs nested through script calls and built-ins stop here.
constexpr int kMaxFrameDepth = 1000;
constexpr int kMaxStackItems = 1 << 20;
constexpr int64_t kWatchInstructionBudget = 10000000;

// One `with` block being run.
struct SVMEnv {
    CObjectInstance* savedSelf;
    CObjectInstance* savedOther;
    std::vector<CObjectInstance*> pending;   // visited from the back
};

struct SVMFrame {
    const char* name = nullptr;
    VMBuffer* code = nullptr;
    VMBuffer* lineTable = nullptr;
    const char* text = nullptr;
    CObjectInstance* self = nullptr;
    CObjectInstance* other = nullptr;
    CVariableList* locals = nullptr;   // made on first use
    bool ownsLocals = true;             // false: a watch borrows a paused frame's locals
    int32_t pc = 0;
    int32_t at = 0;                     // offset of the current instruction
    SVMFrame* caller = nullptr;
    int depth = 0;
    std::vector<ScriptValue> stack;
    std::vector<SVMEnv> envs;
};

namespace {

SVMFrame* g_CurrentFrame = nullptr;
bool g_Aborting = false;   // a fatal error ends every running frame
int64_t g_InstructionBudget = -1;   // -1: none

std::string Format(const char* format, va_list args)
{
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    return buffer;
}

void Raise(SVMFrame* frame, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Raise(SVMFrame* frame, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args);
    va_end(args);
    g_Aborting = true;
    if (frame != nullptr) frame->pc = frame->code->size;
    // While the debugger evaluates an expression an error only ends it.
    if (QuietErrors) {
        EvalErrorFlag = true;
        return;
    }
    CodeError_ReportRuntime(text.c_str(), true);
    // A child game ends at the end of the frame; any other run ends here.
    if (g_RunnerChildGame) {
        RequestGameEnd();
        return;
    }
    Runner_FatalExitWithCode(-1);
}

uint32_t ReadU32(const uint8_t* p)
{
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

// ---- The checker ------------------------------------------------------------------------------

struct SChecker {
    const VMBuffer* code;
    const uint8_t* bytes;
    int32_t size;
    int32_t textCount;   // the unit's own texts
    std::string reason;
    int32_t at = 0;

    bool Fail(int32_t offset, const char* why)
    {
        at = offset;
        reason = why;
        return false;
    }

    // Items an instruction pops and pushes; false for a malformed one.
    bool Effect(uint32_t word, const uint8_t* operand, int32_t offset, int* pops, int* pushes)
    {
        const uint32_t op = word >> 24;
        const uint32_t t1 = (word >> 16) & 0xFu;
        const uint32_t t2 = (word >> 20) & 0xFu;
        auto known = [](uint32_t t) { return t <= 7 || t == 15; };
        *pops = 0;
        *pushes = 0;
        switch (op) {
        case VMO_CONV:
            if (!known(t1) || !known(t2)) return Fail(offset, "unknown type");
            *pops = 1; *pushes = 1; return true;
        case VMO_NEG: case VMO_NOT:
            if (!known(t1)) return Fail(offset, "unknown type");
            *pops = 1; *pushes = 1; return true;
        case VMO_POP: {
            if (!known(t1) || !known(t2)) return Fail(offset, "unknown type");
            if (t1 == VMT_ERROR) {
                *pops = 1 + static_cast<int8_t>(word & 0xFF);
                *pushes = *pops;
                if (*pops < 1) return Fail(offset, "bad stack rearrangement");
                return true;
            }
            if (t1 != VMT_VAR && t1 != VMT_INT) return Fail(offset, "bad store destination");
            const uint32_t ref = ReadU32(operand);
            if (!CheckVariable(ref, offset)) return false;
            *pops = 1 + ((ref & VMREF_NO_INDEX) ? 0 : 1) + ((ref & VMREF_CONST_TARGET) ? 0 : 1);
            return true;
        }
        case VMO_DUP:
            if (!known(t1)) return Fail(offset, "unknown type");
            *pops = static_cast<int>(word & 0xFFFF) + 1;
            *pushes = 2 * *pops;
            return true;
        case VMO_RET: case VMO_POPZ:
            if (!known(t1)) return Fail(offset, "unknown type");
            *pops = 1; return true;
        case VMO_EXIT: return true;
        case VMO_B: return true;
        case VMO_BT: case VMO_BF: case VMO_PUSHENV: *pops = 1; return true;
        case VMO_POPENV: return true;
        case VMO_PUSH: {
            *pushes = 1;
            if (t1 == VMT_ERROR || t1 == VMT_DOUBLE || t1 == VMT_LONG || t1 == VMT_INT || t1 == VMT_BOOL ||
                t1 == VMT_FLOAT)
                return true;
            const uint32_t value = ReadU32(operand);
            if (t1 == VMT_STRING) {
                if (static_cast<int64_t>(value) >= g_StringCount) return Fail(offset, "string index out of range");
                return true;
            }
            if (t1 == VMT_UNITTEXT) {
                if (static_cast<int64_t>(value) >= textCount) return Fail(offset, "string index out of range");
                return true;
            }
            if (t1 == VMT_VAR) {
                if (!CheckVariable(value, offset)) return false;
                *pops = ((value & VMREF_NO_INDEX) ? 0 : 1) + ((value & VMREF_CONST_TARGET) ? 0 : 1);
                return true;
            }
            return Fail(offset, "unknown type");
        }
        case VMO_CALL: {
            if (t1 != VMT_INT) return Fail(offset, "call without an integer operand");
            const uint32_t n = word & 0xFFFF;
            if (n > 16) return Fail(offset, "more than 16 arguments");
            const int32_t id = static_cast<int32_t>(ReadU32(operand));
            if (id < 0 || (id < FUNCTION_ID_SCRIPT_BASE && id >= g_BuiltinFunctionCount))
                return Fail(offset, "function id out of range");
            if (id == FUNCTION_ID_SCRIPT_EXECUTE && n == 0) return Fail(offset, "script_execute without a script");
            *pops = static_cast<int>(n);
            *pushes = 1;
            return true;
        }
        case VMO_BREAK:
            if ((word & 0xFFFF) != 0xFFFF) return Fail(offset, "debugger break in loaded code");
            *pops = 1; *pushes = 1;
            return true;
        default:
            if (op >= VMO_MUL && op <= VMO_SGT && op != VMO_NEG && op != VMO_NOT) {
                if (!known(t1) || !known(t2)) return Fail(offset, "unknown type");
                *pops = 2; *pushes = 1;
                return true;
            }
            return Fail(offset, "unknown opcode");
        }
    }

    bool CheckVariable(uint32_t ref, int32_t offset)
    {
        const int32_t id = static_cast<int32_t>(ref & VMREF_ID_MASK);
        if (Variable_GetName(id) == nullptr) return Fail(offset, "variable id out of range");
        return true;
    }

    // The instruction word at the offset (a breakpoint's saved word).
    uint32_t WordAt(int32_t pc) const
    {
        uint32_t word = ReadU32(bytes + pc);
        VM_SavedWordAt(code, pc, &word);
        return word;
    }

    // Walks every path from offset 0 keeping the item count; every
    // instruction's count must agree on all paths reaching it.
    bool Run()
    {
        if (size < 0 || (size & 3) != 0) return Fail(0, "size is not a whole number of words");
        std::vector<int32_t> depth(static_cast<size_t>(size / 4) + 1, -1);
        std::vector<uint8_t> start(static_cast<size_t>(size / 4) + 1, 0);
        // First pass: instruction starts.
        for (int32_t pc = 0; pc < size;) {
            const int n = VM_InstructionSize(WordAt(pc));
            if (n < 0) return Fail(pc, "unknown operand type");
            if (pc + n > size) return Fail(pc, "operand cut off at the end");
            start[static_cast<size_t>(pc / 4)] = 1;
            pc += n;
        }
        start[static_cast<size_t>(size / 4)] = 1;   // the end is a valid target
        std::vector<std::pair<int32_t, int32_t>> work{{0, 0}};
        auto reach = [&](int32_t target, int32_t d, int32_t from) {
            if (target < 0 || target > size || (target & 3) != 0 || !start[static_cast<size_t>(target / 4)])
                return Fail(from, "branch target is not an instruction start");
            int32_t& seen = depth[static_cast<size_t>(target / 4)];
            if (seen == -1) {
                seen = d;
                if (target < size) work.push_back({target, d});
            } else if (seen != d) {
                return Fail(target, "stack depths differ where paths join");
            }
            return true;
        };
        depth[0] = 0;
        if (size == 0) return true;
        while (!work.empty()) {
            auto [pc, d] = work.back();
            work.pop_back();
            const uint32_t word = WordAt(pc);
            const int n = VM_InstructionSize(word);
            int pops, pushes;
            if (!Effect(word, bytes + pc + 4, pc, &pops, &pushes)) return false;
            if (d < pops) return Fail(pc, "stack underflow");
            const int32_t after = d - pops + pushes;
            if (after > 65536) return Fail(pc, "stack too deep");
            const uint32_t op = word >> 24;
            if (op == VMO_RET || op == VMO_EXIT) continue;
            if (VM_IsBranch(op)) {
                const int32_t target = pc + 4 * VM_BranchOffset(word);
                if (word == VM_POPENV_BREAK) {
                    if (!reach(pc + 4, after, pc)) return false;
                    continue;
                }
                if (!reach(target, after, pc)) return false;
                if (op == VMO_B) continue;
            }
            if (!reach(pc + n, after, pc)) return false;
        }
        return true;
    }
};

// True when the unit's code may run; reports the damage otherwise.
bool CheckUnit(const char* name, VMBuffer* code)
{
    if (code->checked) return true;
    const auto* own = dynamic_cast<const VMWriteBuffer*>(code);
    SChecker checker{code, code->bytes, code->size, own != nullptr ? static_cast<int32_t>(own->texts.size()) : 0, {}};
    if (!checker.Run()) {
        Raise(nullptr, "Damaged byte code in %s at offset 0x%08x: %s", name != nullptr ? name : "<unknown>",
              static_cast<unsigned>(checker.at), checker.reason.c_str());
        return false;
    }
    code->checked = true;
    return true;
}

// ---- Values on the stack ------------------------------------------------------------------------

enum ENum { NUM_D, NUM_I, NUM_L, NUM_S, NUM_BAD };

// The number type an item takes part in arithmetic as; `op` names the
// operation in errors ("" keeps quiet).
ENum NumOf(SVMFrame* f, const ScriptValue& v, const char* op, bool textAllowed)
{
    switch (v.Kind()) {
    case KIND_REAL: return NUM_D;
    case KIND_INT32: return NUM_I;
    case KIND_INT64: return NUM_L;
    case KIND_STRING:
        if (textAllowed) return NUM_S;
        Raise(f, "%s :: Execution Engine - Cannot operate on string type", op);
        return NUM_BAD;
    case KIND_ARRAY: Raise(f, "illegal array use"); return NUM_BAD;
    case KIND_UNDEFINED: Raise(f, "undefined value"); return NUM_BAD;
    case KIND_PTR: Raise(f, "illegal pointer use"); return NUM_BAD;
    default: Raise(f, "Malformed variable"); return NUM_BAD;
    }
}

double AsDouble(const ScriptValue& v)
{
    switch (v.Kind()) {
    case KIND_REAL: return v.real;
    case KIND_INT32: return v.i32;
    case KIND_INT64: return static_cast<double>(v.i64);
    default: return 0.0;
    }
}

int64_t AsInt64(const ScriptValue& v)
{
    switch (v.Kind()) {
    case KIND_REAL: return Real_ToInt64(v.real);
    case KIND_INT32: return v.i32;
    case KIND_INT64: return v.i64;
    default: return 0;
    }
}

const char* TextOf(const ScriptValue& v) { return v.str != nullptr ? v.str : ""; }

void SetBool(ScriptValue* v, bool b) { ScriptValue_SetInt32(v, b ? 1 : 0); }

// Text forms of conversions to .s.
char* NumberText(const ScriptValue& v, uint32_t from)
{
    char buffer[64];
    if (from == VMT_BOOL) return String_Duplicate(v.i32 != 0 ? "true" : "false");
    switch (v.Kind()) {
    case KIND_INT32: std::snprintf(buffer, sizeof buffer, "%d", v.i32); break;
    case KIND_INT64: std::snprintf(buffer, sizeof buffer, "%" PRId64, v.i64); break;
    default: std::snprintf(buffer, sizeof buffer, "%g", v.real); break;
    }
    return String_Duplicate(buffer);
}

class CVMRunner {
public:
    explicit CVMRunner(SVMFrame* frame) : f(*frame) {}

    void Run();

private:
    SVMFrame& f;

    ScriptValue& Top(int down = 0) { return f.stack[f.stack.size() - 1 - static_cast<size_t>(down)]; }
    void Push(const ScriptValue& v) { f.stack.push_back(v); }
    ScriptValue Pop()
    {
        ScriptValue v = f.stack.back();
        f.stack.pop_back();
        return v;
    }
    void Drop()
    {
        ScriptValue_Free(&f.stack.back());
        f.stack.pop_back();
    }
    bool Need(size_t n)
    {
        if (f.stack.size() >= n) return true;
        Raise(&f, "Stack underflow in %s", f.name);
        return false;
    }

    void Arithmetic(uint32_t op);
    void Compare(uint32_t op);
    void DebugPoint(uint32_t* word);
    bool StepStops() const;
    void Convert(uint32_t from, uint32_t to);
    void Unary(uint32_t op, uint32_t type);
    void PushVariable(uint32_t word, uint32_t ref);
    void PopVariable(uint32_t word, uint32_t ref);
    void Call(uint32_t word, int32_t id);
    void PushEnv(uint32_t word);
    void PopEnv(uint32_t word);
    bool Target(uint32_t word, uint32_t ref, int32_t* target, int64_t* index);
    bool Read(int32_t target, int32_t id, int64_t index, ScriptValue* out);
    bool Write(int32_t target, int32_t id, int64_t index, const ScriptValue* value);
    void Branch(int32_t offset) { f.pc = f.at + 4 * offset; }
};

void CVMRunner::Arithmetic(uint32_t op)
{
    static const char* const names[] = {"", "", "", "DoConv", "DoMul", "DoDiv", "DoRem", "DoMod", "DoAdd",
                                        "DoSub", "DoAnd", "DoOr", "DoXor", "DoNeg", "DoNot", "DoShl", "DoShr"};
    const char* name = names[op];
    ScriptValue& a = Top(1);
    ScriptValue& b = Top(0);
    const bool textOk = op == VMO_ADD || op == VMO_MUL;
    const ENum na = NumOf(&f, a, name, textOk);
    if (na == NUM_BAD) return;
    const ENum nb = NumOf(&f, b, name, textOk);
    if (nb == NUM_BAD) return;
    ScriptValue r;
    if (na == NUM_S || nb == NUM_S) {
        if (op == VMO_ADD && na == NUM_S && nb == NUM_S) {
            ScriptValue_TakeString(&r, String_Concat(TextOf(a), TextOf(b)));
        } else if (op == VMO_MUL && na != NUM_S && nb == NUM_S) {
            const int64_t times = AsInt64(a);
            std::string text;
            const std::string piece = TextOf(b);
            if (times > 0 && static_cast<double>(times) * static_cast<double>(piece.size()) > 2147483647.0) {
                Raise(&f, "DoMul :: Text result is too long");
                return;
            }
            for (int64_t i = 0; i < times; ++i) text += piece;
            ScriptValue_SetString(&r, text.c_str());
        } else {
            Raise(&f, "%s :: Execution Error", name);
            return;
        }
    } else {
        const bool dbl = na == NUM_D || nb == NUM_D;
        const bool lng = na == NUM_L || nb == NUM_L;
        const double x = AsDouble(a), y = AsDouble(b);
        const int64_t i = AsInt64(a), j = AsInt64(b);
        auto setInt = [&](int64_t v) {
            if (dbl) ScriptValue_SetReal(&r, static_cast<double>(v));
            else if (lng) ScriptValue_SetInt64(&r, v);
            else ScriptValue_SetInt32(&r, static_cast<int32_t>(v));
        };
        switch (op) {
        case VMO_ADD: if (dbl) ScriptValue_SetReal(&r, x + y); else setInt(static_cast<int64_t>(static_cast<uint64_t>(i) + static_cast<uint64_t>(j))); break;
        case VMO_SUB: if (dbl) ScriptValue_SetReal(&r, x - y); else setInt(static_cast<int64_t>(static_cast<uint64_t>(i) - static_cast<uint64_t>(j))); break;
        case VMO_MUL: if (dbl) ScriptValue_SetReal(&r, x * y); else setInt(static_cast<int64_t>(static_cast<uint64_t>(i) * static_cast<uint64_t>(j))); break;
        case VMO_DIV:
            if ((dbl && std::fabs(y) < 1e-10) || (!dbl && j == 0)) { Raise(&f, "DoDiv :: Divide by zero"); return; }
            ScriptValue_SetReal(&r, x / y);
            break;
        case VMO_REM: {
            const int64_t p = Real_ToInt64(x), q = Real_ToInt64(y);
            if (q == 0) { Raise(&f, "DoRem :: Divide by zero"); return; }
            ScriptValue_SetReal(&r, (p == INT64_MIN && q == -1) ? -static_cast<double>(p) : static_cast<double>(p / q));
            break;
        }
        case VMO_MOD:
            if (dbl) {
                if (std::fabs(y) < 1e-10) { Raise(&f, "DoMod :: Divide by zero"); return; }
                ScriptValue_SetReal(&r, std::fmod(x, y));
            } else {
                if (j == 0) { Raise(&f, "DoMod :: Divide by zero"); return; }
                setInt(j == -1 ? 0 : i % j);
            }
            break;
        case VMO_AND: setInt(i & j); break;
        case VMO_OR: setInt(i | j); break;
        case VMO_XOR: setInt(i ^ j); break;
        case VMO_SHL: setInt(static_cast<int64_t>(static_cast<uint64_t>(i) << (j & 63))); break;
        case VMO_SHR: setInt(i >> (j & 63)); break;
        default: Raise(&f, "%s :: Execution Error", name); return;
        }
    }
    Drop();
    ScriptValue_Free(&Top());
    Top() = r;
}

void CVMRunner::Compare(uint32_t op)
{
    ScriptValue& a = Top(1);
    ScriptValue& b = Top(0);
    int order;   // -1 less, 0 equal, 1 greater (numbers within epsilon)
    bool lessEqual, greaterEqual;
    if (a.IsString() && b.IsString()) {
        const int c = std::strcmp(TextOf(a), TextOf(b));
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
        lessEqual = order <= 0;
        greaterEqual = order >= 0;
    } else if (NumOf(&f, a, "", true) <= NUM_L && NumOf(&f, b, "", true) <= NUM_L) {
        const double d = AsDouble(a) - AsDouble(b);
        order = d < -ValueEpsilon ? -1 : (d > ValueEpsilon ? 1 : 0);
        lessEqual = d <= ValueEpsilon;
        greaterEqual = d >= -ValueEpsilon;
    } else {
        if (!g_Aborting) Raise(&f, "DoSet :: Invalid comparison type");
        return;
    }
    bool result = false;
    switch (op) {
    case VMO_SLT: result = order < 0; break;
    case VMO_SLE: result = lessEqual; break;
    case VMO_SEQ: result = order == 0; break;
    case VMO_SNE: result = order != 0; break;
    case VMO_SGE: result = greaterEqual; break;
    default: result = order > 0; break;
    }
    Drop();
    ScriptValue_Free(&Top());
    SetBool(&Top(), result);
}

void CVMRunner::Convert(uint32_t from, uint32_t to)
{
    ScriptValue& v = Top();
    const uint32_t kind = v.Kind();
    ScriptValue r;
    if (kind == KIND_UNDEFINED && to == VMT_BOOL) {
        SetBool(&r, false);
    } else if (kind == KIND_STRING) {
        const char* t = TextOf(v);
        switch (to) {
        case VMT_DOUBLE: case VMT_FLOAT: ScriptValue_SetReal(&r, std::atof(t)); break;
        case VMT_INT: ScriptValue_SetInt32(&r, std::atoi(t)); break;
        case VMT_LONG: ScriptValue_SetInt64(&r, std::atoll(t)); break;
        case VMT_BOOL: SetBool(&r, std::strcmp(t, "true") == 0); break;
        case VMT_VAR: case VMT_STRING: return;   // the text stays
        default: Raise(&f, "DoConv :: Execution Error"); return;
        }
    } else if (kind == KIND_REAL || kind == KIND_INT32 || kind == KIND_INT64) {
        const double d = AsDouble(v);
        const bool isReal = kind == KIND_REAL;
        switch (to) {
        case VMT_DOUBLE: case VMT_VAR: ScriptValue_SetReal(&r, d); break;
        case VMT_FLOAT: ScriptValue_SetReal(&r, static_cast<double>(static_cast<float>(d))); break;
        case VMT_INT: ScriptValue_SetInt32(&r, isReal ? Real_ToInt32(d) : static_cast<int32_t>(AsInt64(v))); break;
        case VMT_LONG: ScriptValue_SetInt64(&r, AsInt64(v)); break;
        case VMT_BOOL: SetBool(&r, isReal ? d > 0.5 : AsInt64(v) > 0); break;
        case VMT_STRING: ScriptValue_TakeString(&r, NumberText(v, from)); break;
        default: Raise(&f, "DoConv :: Execution Error"); return;
        }
        if (to == VMT_VAR && from == VMT_VAR) return;   // a variable keeps its kind
    } else {
        if (to == VMT_VAR && from == VMT_VAR) return;
        Raise(&f, "DoConv :: Execution Error");
        return;
    }
    ScriptValue_Free(&v);
    v = r;
}

void CVMRunner::Unary(uint32_t op, uint32_t type)
{
    ScriptValue& v = Top();
    if (op == VMO_NOT && type == VMT_BOOL && v.Kind() == KIND_INT32) {
        v.i32 = v.i32 == 0 ? 1 : 0;
        return;
    }
    const char* name = op == VMO_NEG ? "DoNeg" : "DoNot";
    const ENum n = NumOf(&f, v, name, false);
    if (n == NUM_BAD) return;
    if (op == VMO_NEG) {
        if (n == NUM_D) v.real = -v.real;
        else if (n == NUM_I) v.i32 = static_cast<int32_t>(0u - static_cast<uint32_t>(v.i32));
        else v.i64 = static_cast<int64_t>(0u - static_cast<uint64_t>(v.i64));
        return;
    }
    if (n == NUM_D) v.real = static_cast<double>(~Real_ToInt64(v.real));
    else if (n == NUM_I) v.i32 = ~v.i32;
    else v.i64 = ~v.i64;
}

// ---- Variables ----------------------------------------------------------------------------------

bool CVMRunner::Target(uint32_t word, uint32_t ref, int32_t* target, int64_t* index)
{
    *index = 0;
    if (!(ref & VMREF_NO_INDEX)) {
        if (!Need(1)) return false;
        ScriptValue v = Pop();
        *index = AsInt64(v);
        ScriptValue_Free(&v);
    }
    if (ref & VMREF_CONST_TARGET) {
        *target = static_cast<int16_t>(word & 0xFFFF);
        if (ref & VMREF_INSTANCE_ID) *target = static_cast<int32_t>(word & 0xFFFF) + INSTANCE_ID_BASE;
    } else {
        if (!Need(1)) return false;
        ScriptValue v = Pop();
        *target = static_cast<int32_t>(AsInt64(v));
        ScriptValue_Free(&v);
    }
    return true;
}

CVariableList* FrameLocals(SVMFrame* frame)
{
    if (frame->locals == nullptr) frame->locals = new CVariableList();
    return frame->locals;
}

bool CVMRunner::Read(int32_t target, int32_t id, int64_t index, ScriptValue* out)
{
    switch (target) {
    case TARGET_SELF: return Instance_GetVar(f.self, id, index, out);
    case TARGET_OTHER: return Instance_GetVar(f.other, id, index, out);
    case TARGET_GLOBAL: return Global_GetById(id, index, out);
    case TARGET_AS_SELF:
        if (Global_IsDeclared(id)) return Global_GetById(id, index, out);
        return Instance_GetVar(f.self, id, index, out);
    case TARGET_LOCAL: return f.locals != nullptr && f.locals->Get(id, index, out);
    case -8:
        if (f.locals != nullptr && f.locals->Get(id, index, out)) return true;
        return Instance_GetVar(f.self, id, index, out);
    case TARGET_NOONE: return false;
    default: return target >= 0 || target == TARGET_ALL ? Target_GetVar(target, id, index, out) : false;
    }
}

bool CVMRunner::Write(int32_t target, int32_t id, int64_t index, const ScriptValue* value)
{
    switch (target) {
    case TARGET_SELF: return Instance_SetVar(f.self, id, index, value);
    case TARGET_OTHER: return Instance_SetVar(f.other, id, index, value);
    case TARGET_GLOBAL: return Global_SetById(id, index, value);
    case TARGET_AS_SELF:
        if (Global_IsDeclared(id)) return Global_SetById(id, index, value);
        return Instance_SetVar(f.self, id, index, value);
    case TARGET_LOCAL: FrameLocals(&f)->Set(id, index, value); return true;
    case -8:
        if (f.locals != nullptr && f.locals->Contains(id)) {
            f.locals->Set(id, index, value);
            return true;
        }
        return Instance_SetVar(f.self, id, index, value);
    default: return Target_SetVar(target, id, index, value);
    }
}

void CVMRunner::PushVariable(uint32_t word, uint32_t ref)
{
    int32_t target;
    int64_t index;
    if (!Target(word, ref, &target, &index)) return;
    const int32_t id = static_cast<int32_t>(ref & VMREF_ID_MASK);
    ScriptValue v;
    ScriptValue_SetUndefined(&v);
    v.flags = 0;
    if (!Read(target, id, index, &v)) {
        ScriptValue_Free(&v);
        if (!g_UnsetVariableIsError) {
            const int32_t shown = target == TARGET_SELF && f.self != nullptr ? f.self->id : target;
            Raise(&f, "Push :: Execution Error - Variable Get %d.%s(%d, %d)", shown, Variable_GetName(id), id,
                  static_cast<int>(index));
            return;
        }
        ScriptValue_SetReal(&v, 0.0);
    }
    Push(v);
}

void CVMRunner::PopVariable(uint32_t word, uint32_t ref)
{
    const uint32_t dest = (word >> 16) & 0xFu;
    if (dest == VMT_ERROR) {
        // Moves the top item below the `n` items under it.
        const int n = static_cast<int8_t>(word & 0xFF);
        if (n < 1 || !Need(static_cast<size_t>(n) + 1)) return;
        const ScriptValue top = f.stack.back();
        const size_t end = f.stack.size() - 1;
        std::memmove(&f.stack[end - static_cast<size_t>(n) + 1], &f.stack[end - static_cast<size_t>(n)],
                     static_cast<size_t>(n) * sizeof(ScriptValue));
        f.stack[end - static_cast<size_t>(n)] = top;
        return;
    }
    ScriptValue value;
    int32_t target;
    int64_t index;
    if (dest == VMT_INT) {
        if (!Need(1)) return;
        value = Pop();
        if (!Target(word, ref, &target, &index)) { ScriptValue_Free(&value); return; }
    } else if (dest == VMT_VAR) {
        if (!Target(word, ref, &target, &index) || !Need(1)) return;
        value = Pop();
    } else {
        Raise(&f, "Pop :: Execution Error - Instruction malformed");
        return;
    }
    const uint32_t from = (word >> 20) & 0xFu;
    if (from == VMT_BOOL || from == VMT_INT || from == VMT_LONG || from == VMT_FLOAT || from == VMT_DOUBLE) {
        const double d = AsDouble(value);
        ScriptValue_SetReal(&value, d);
    }
    const int32_t id = static_cast<int32_t>(ref & VMREF_ID_MASK);
    if (target == TARGET_ALL || target == TARGET_NOONE || target < -8) {
        Raise(&f, "Pop :: Execution Error - Variable references invalid object (%d).%s", target, Variable_GetName(id));
    } else if (!Write(target, id, index, &value)) {
        Raise(&f, "Pop :: Execution Error - Variable set failed %s - read only variable?", Variable_GetName(id));
    }
    ScriptValue_Free(&value);
}

// ---- Calls and with ---------------------------------------------------------------------------

void CVMRunner::Call(uint32_t word, int32_t id)
{
    const int n = static_cast<int>(word & 0xFFFF);
    if (n > 16 || !Need(static_cast<size_t>(n))) return;
    ScriptValue args[16];
    std::memset(args, 0, sizeof args);
    for (int i = 0; i < n; ++i) args[i] = Top(i);
    f.stack.resize(f.stack.size() - static_cast<size_t>(n));
    ScriptValue result;
    ScriptValue_SetReal(&result, 0.0);
    result.flags = 0;
    if (id >= FUNCTION_ID_EXTENSION_BASE) {
        Extension_CallByIndex(id - FUNCTION_ID_EXTENSION_BASE, n, args, &result);
    } else if (id >= FUNCTION_ID_SCRIPT_BASE) {
        const ScriptValue* first = args;
        int count = n;
        int32_t index = id - FUNCTION_ID_SCRIPT_BASE;
        if (id == FUNCTION_ID_SCRIPT_EXECUTE) {
            index = n > 0 ? static_cast<int32_t>(AsInt64(args[0])) : -1;
            ++first;
            count = n > 0 ? n - 1 : 0;
        }
        if (g_TraceScripts) DebugConsole.Output("script call = %d\n", index);
        if (!Script_RunByIndex(index, f.self, f.other, count, first, &result))
            Raise(&f, "call to non-existent script\n");
    } else if (id >= 0 && id < g_BuiltinFunctionCount && g_BuiltinFunctions[id].handler != nullptr) {
        CurrentBuiltinName = g_BuiltinFunctions[id].name;
        if (g_TraceScripts) DebugConsole.Output("func call = %s\n", CurrentBuiltinName);
        g_BuiltinFunctions[id].handler(&result, f.self, f.other, n, args);
    } else {
        Raise(&f, "DoCall :: Execution Engine type error");
    }
    for (int i = 0; i < n; ++i) ScriptValue_Free(&args[i]);
    Push(result);
}

void CVMRunner::PushEnv(uint32_t word)
{
    if (!Need(1)) return;
    ScriptValue v = Pop();
    const int32_t target = static_cast<int32_t>(AsInt64(v));
    ScriptValue_Free(&v);
    if (target == TARGET_LOCAL) { Raise(&f, "Cannot use local in with statement"); return; }
    if (target == TARGET_GLOBAL) { Raise(&f, "Cannot use global in with statement"); return; }
    SVMEnv env{f.self, f.other, {}};
    SWithIterator it;
    CObjectInstance* self = f.self;
    CObjectInstance* other = f.other;
    const int n = With_Begin(&it, &self, &other, target);
    if (n > 0) {
        // Visit order: one or two instances in collection order, three or
        // more in reverse; `pending` is consumed from its back.
        std::vector<CObjectInstance*> order;
        for (int i = 1; i < n; ++i) order.push_back(it.list[i]);
        order.push_back(self);
        if (n == 1 && (target == TARGET_SELF || target == TARGET_AS_SELF || target == TARGET_OTHER)) order = {self};
        if (n == 2) env.pending = {order[1], order[0]};
        else env.pending = order;
        CObjectInstance* restoreSelf = self;
        CObjectInstance* restoreOther = other;
        With_End(&it, &restoreSelf, &restoreOther);
        f.other = other;
        f.self = env.pending.back();
        env.pending.pop_back();
        f.envs.push_back(std::move(env));
        return;
    }
    if (it.list != nullptr) With_End(&it, &self, &other);
    // No instance: the block ends at its popenv.
    f.envs.push_back(std::move(env));
    Branch(VM_BranchOffset(word));
}

void CVMRunner::PopEnv(uint32_t word)
{
    if (f.envs.empty()) {
        Raise(&f, "popenv without a with block in %s", f.name);
        return;
    }
    SVMEnv& env = f.envs.back();
    if (word != VM_POPENV_BREAK && !env.pending.empty()) {
        f.self = env.pending.back();
        env.pending.pop_back();
        Branch(VM_BranchOffset(word));
        return;
    }
    f.self = env.savedSelf;
    f.other = env.savedOther;
    f.envs.pop_back();
}

// ---- Debugger points ----------------------------------------------------------------------------

// Instructions run since the clock was last looked at for the debugger.
int32_t g_InstructionsSinceServiceCheck = 0;

// Whether the step target stops before the current instruction.
bool CVMRunner::StepStops() const
{
    if (f.code == g_VMStepCode && VM_FrameLine(&f) == g_VMStepLine) return false;
    switch (g_VMStepMode) {
    case 0: return true;
    case 1: return f.depth <= g_VMStepDepth;
    default: return f.depth <= g_VMStepDepth && f.code != g_VMStepCode;
    }
}

// Runs while a debugger server exists: a breakpoint (the break word at a
// registered place) or a reached step target pauses the game here, and long
// runs keep the debugger served. A breakpoint hands back the word it replaced.
void CVMRunner::DebugPoint(uint32_t* word)
{
    if (*word == VM_BREAK_WORD && VM_SavedWordAt(f.code, f.at, word)) {
        if (Debug_IsConnected()) Debug_WaitWhilePaused();
    } else if (g_VMStepMode >= 0 && StepStops()) {
        g_VMStepMode = -1;
        Debug_WaitWhilePaused();
    }
    if (++g_InstructionsSinceServiceCheck > 20000) {
        g_InstructionsSinceServiceCheck = 0;
        if (Timing_GetMicroseconds() - g_DebugLastServiceTime > 500000) Debug_UpdateFrame();
    }
}

// ---- The fetch-execute loop ---------------------------------------------------------------------

void CVMRunner::Run()
{
    const uint8_t* bytes = f.code->bytes;
    const int32_t size = f.code->size;
    const auto* own = dynamic_cast<const VMWriteBuffer*>(f.code);
    while (f.pc < size && !g_Aborting) {
        if (g_InstructionBudget >= 0 && g_InstructionBudget-- == 0) {
            Raise(&f, "Instruction budget used up in %s", f.name);
            break;
        }
        if (f.stack.size() > static_cast<size_t>(kMaxStackItems)) {
            Raise(&f, "Stack overflow");
            break;
        }
        f.at = f.pc;
        uint32_t word = ReadU32(bytes + f.pc);
        if (g_DebugServerOpen) DebugPoint(&word);
        f.pc += VM_InstructionSize(word);
        const uint8_t* operand = bytes + f.at + 4;
        const uint32_t op = word >> 24;
        const uint32_t t1 = (word >> 16) & 0xFu;
        const uint32_t t2 = (word >> 20) & 0xFu;
        switch (op) {
        case VMO_CONV: Convert(t1, t2); break;
        case VMO_NEG: case VMO_NOT: Unary(op, t1); break;
        case VMO_SLT: case VMO_SLE: case VMO_SEQ: case VMO_SNE: case VMO_SGE: case VMO_SGT: Compare(op); break;
        case VMO_POP: PopVariable(word, ReadU32(operand)); break;
        case VMO_DUP: {
            const size_t n = (word & 0xFFFF) + 1u;
            if (!Need(n)) break;
            const size_t from = f.stack.size() - n;
            for (size_t i = 0; i < n; ++i) {
                ScriptValue copy;
                ScriptValue_Copy(&copy, &f.stack[from + i]);
                copy.flags = 0;
                Push(copy);
            }
            break;
        }
        case VMO_RET: {
            // The returned value is the unit's result; nothing under it is.
            if (!Need(1)) break;
            ScriptValue v = Pop();
            for (ScriptValue& item : f.stack) ScriptValue_Free(&item);
            f.stack.clear();
            Push(v);
            f.pc = size;
            break;
        }
        case VMO_EXIT:
            for (ScriptValue& item : f.stack) ScriptValue_Free(&item);
            f.stack.clear();
            f.pc = size;
            break;
        case VMO_POPZ: if (Need(1)) Drop(); break;
        case VMO_B: Branch(VM_BranchOffset(word)); break;
        case VMO_BT: case VMO_BF: {
            if (!Need(1)) break;
            ScriptValue v = Pop();
            const bool taken = (AsInt64(v) != 0) == (op == VMO_BT);
            ScriptValue_Free(&v);
            if (taken) Branch(VM_BranchOffset(word));
            break;
        }
        case VMO_PUSHENV: PushEnv(word); break;
        case VMO_POPENV: PopEnv(word); break;
        case VMO_PUSH: {
            ScriptValue v;
            v.flags = 0;
            switch (t1) {
            case VMT_ERROR: ScriptValue_SetInt32(&v, static_cast<int16_t>(word & 0xFFFF)); break;
            case VMT_INT: ScriptValue_SetInt32(&v, static_cast<int32_t>(ReadU32(operand))); break;
            case VMT_BOOL: SetBool(&v, ReadU32(operand) != 0); break;
            case VMT_LONG: {
                int64_t l;
                std::memcpy(&l, operand, 8);
                ScriptValue_SetInt64(&v, l);
                break;
            }
            case VMT_DOUBLE: {
                double d;
                std::memcpy(&d, operand, 8);
                ScriptValue_SetReal(&v, d);
                break;
            }
            case VMT_FLOAT: {
                float fl;
                std::memcpy(&fl, operand, 4);
                ScriptValue_SetReal(&v, fl);
                break;
            }
            case VMT_STRING: ScriptValue_SetString(&v, VM_GameString(ReadU32(operand))); break;
            case VMT_UNITTEXT: {
                const uint32_t index = ReadU32(operand);
                ScriptValue_SetString(&v, own != nullptr && index < own->texts.size() ? own->texts[index] : "");
                break;
            }
            case VMT_VAR: PushVariable(word, ReadU32(operand)); continue;
            default: Raise(&f, "Push :: Execution Engine type error"); continue;
            }
            Push(v);
            break;
        }
        case VMO_CALL: {
            int32_t id;
            std::memcpy(&id, operand, 4);
            if (t1 != VMT_INT) Raise(&f, "DoCall :: Execution Engine type error");
            else Call(word, id);
            break;
        }
        case VMO_BREAK: {
            if ((word & 0xFFFF) != 0xFFFF || !Need(1)) break;
            const int64_t index = AsInt64(Top());
            if (index < 0) Raise(&f, "Array index must be +'ve");
            else if (index > 31999) Raise(&f, "Array index must be < %d", 32000);
            break;
        }
        default:
            if (op >= VMO_MUL && op <= VMO_SHR) {
                if (Need(2)) Arithmetic(op);
                break;
            }
            Raise(&f, "Unknown opcode 0x%02x in %s", op, f.name);
            break;
        }
    }
}

void ReleaseFrame(SVMFrame* frame)
{
    for (ScriptValue& item : frame->stack) ScriptValue_Free(&item);
    frame->stack.clear();
    // A with block left by exit, return or an error gives its self and
    // other back; its pending instances go with it.
    if (!frame->envs.empty()) {
        frame->self = frame->envs.front().savedSelf;
        frame->other = frame->envs.front().savedOther;
        frame->envs.clear();
    }
    if (frame->ownsLocals) delete frame->locals;
    frame->locals = nullptr;
}

// Runs the frame as the current one, called from the current one, and takes
// its result.
void RunInFrame(SVMFrame* frame, ScriptValue* result)
{
    frame->caller = g_CurrentFrame;
    g_CurrentFrame = frame;
    CVMRunner(frame).Run();
    if (!g_Aborting && !frame->stack.empty() && result != nullptr) {
        ScriptValue_Free(result);
        *result = frame->stack.back();
        frame->stack.pop_back();
    }
    ReleaseFrame(frame);
    g_CurrentFrame = frame->caller;
}

}  // namespace

void VM_ExecuteScript(const char* name, CObjectInstance* self, CObjectInstance* other, VMBuffer* code,
                      ScriptValue* result, VMBuffer* lineTable, const char* text)
{
    if (g_CurrentFrame == nullptr) g_Aborting = false;
    if (code == nullptr || g_Aborting) return;
    if (g_TraceScripts) DebugConsole.Output("script = %s\n", name != nullptr ? name : "");
    const int depth = g_CurrentFrame != nullptr ? g_CurrentFrame->depth + 1 : 0;
    if (depth >= kMaxFrameDepth) {
        Raise(nullptr, "Stack overflow");
        return;
    }
    if (!CheckUnit(name, code)) return;
    SVMFrame frame;
    frame.name = name;
    frame.code = code;
    frame.lineTable = lineTable;
    frame.text = text;
    frame.self = self;
    frame.other = other;
    frame.depth = depth;
    RunInFrame(&frame, result);
    if (g_CurrentFrame == nullptr) g_Aborting = false;
}

void VM_ExecuteWatch(VMBuffer* code, CObjectInstance* self, CObjectInstance* other, CVariableList* locals,
                     ScriptValue* result)
{
    if (code == nullptr) return;
    // The paused frame below keeps running whatever the watch does.
    const bool abortingBefore = g_Aborting;
    g_Aborting = false;
    // A watch that never ends would hang the game under the debugger: it
    // gets a budget of instructions and fails when it uses it up.
    const int64_t budgetBefore = g_InstructionBudget;
    if (g_InstructionBudget < 0 || g_InstructionBudget > kWatchInstructionBudget)
        g_InstructionBudget = kWatchInstructionBudget;
    const int depth = g_CurrentFrame != nullptr ? g_CurrentFrame->depth + 1 : 0;
    code->checked = false;
    if (depth < kMaxFrameDepth && CheckUnit("watch", code)) {
        SVMFrame frame;
        frame.name = "watch";
        frame.code = code;
        frame.self = self;
        frame.other = other;
        frame.locals = locals;
        frame.ownsLocals = locals == nullptr;
        frame.depth = depth;
        frame.stack.reserve(16384 / sizeof(ScriptValue));
        RunInFrame(&frame, result);
    }
    g_InstructionBudget = budgetBefore;
    g_Aborting = abortingBefore;
}

void VM_SetInstructionBudget(int64_t budget)
{
    g_InstructionBudget = budget;
}

SVMFrame* VM_CurrentFrame()
{
    return g_CurrentFrame;
}

int VM_CallDepth(const SVMFrame* frame)
{
    return frame != nullptr ? frame->depth : 0;
}

bool VM_FramePosition(const SVMFrame* frame, int level, SVMFramePosition* out)
{
    for (int i = 0; i < level && frame != nullptr; ++i) frame = frame->caller;
    if (frame == nullptr) return false;
    *out = SVMFramePosition{};
    out->name = frame->name;
    const int32_t position = VM_SourcePosition(frame->lineTable, frame->at);
    if (position >= 0 && frame->text != nullptr) {
        out->hasDebugInfo = true;
        out->codeName = frame->name;
        out->line = VM_LineNumber(frame->text, position, &out->codeName);
        if (out->codeName == nullptr) out->codeName = frame->name;
        out->lineText = VM_LineText(frame->text, position);
    }
    return true;
}

VMBuffer* VM_FrameCode(const SVMFrame* frame) { return frame != nullptr ? frame->code : nullptr; }
int32_t VM_FrameOffset(const SVMFrame* frame) { return frame != nullptr ? frame->at : 0; }
CObjectInstance* VM_FrameSelf(const SVMFrame* frame) { return frame != nullptr ? frame->self : nullptr; }
CObjectInstance* VM_FrameOther(const SVMFrame* frame) { return frame != nullptr ? frame->other : nullptr; }
SVMFrame* VM_FrameCaller(const SVMFrame* frame) { return frame != nullptr ? frame->caller : nullptr; }

int32_t VM_FrameLine(const SVMFrame* frame)
{
    if (frame == nullptr || frame->text == nullptr) return -1;
    const int32_t position = VM_SourcePosition(frame->lineTable, frame->at);
    return position < 0 ? -1 : VM_LineNumber(frame->text, position, nullptr);
}

CVariableList* VM_FrameLocals(const SVMFrame* frame)
{
    return frame != nullptr ? frame->locals : nullptr;
}

CVariableList* VM_FrameSelfVariables(const SVMFrame* frame)
{
    return frame != nullptr && frame->self != nullptr ? frame->self->variables : nullptr;
}

void VM_FreeArgumentSlots()
{
    for (ScriptValue& slot : g_ArgumentSlots) {
        ScriptValue_Free(&slot);
        ScriptValue_SetReal(&slot, 0.0);
    }
}

void VM_Init()
{
    SavedWordTable_Clear();
    g_Aborting = false;
    g_InstructionBudget = -1;
}

void VM_FreeAll()
{
}
