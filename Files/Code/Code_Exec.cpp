// Running code units: the compiled-ahead function, byte code, or the tree
// interpreter over the parse tree of code compiled at run time ("-oldexec"),
// and the two ways callers surface a failed run.
//
// Every interpreter routine returns a status: 0 normal, -1 error (the text
// is recorded through CodeError_AtPosition; only the first of a run is
// kept), -2 exit or return, -3 break, -4 continue.
#include "Files/Code/Code_Exec.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Operator.h"
#include "Files/Code/Code_Phase1.h"
#include "Files/Code/Code_Phase3.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Code/Code_VM.h"
#include "Files/Debug/Debug_Profiler.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/VariableList.h"
#include "Files/Variable/Variable_Main.h"

namespace {

enum EExecStatus : int {
    EXEC_OK = 0,
    EXEC_ERROR = -1,
    EXEC_EXIT = -2,
    EXEC_BREAK = -3,
    EXEC_CONTINUE = -4,
};

// Code units run by the tree interpreter may call each other (scripts,
// recursion) this deep, and use at most this much native stack for it (a
// call takes about 1.4 KB, and each level of a nested expression more).
constexpr int kMaxTreeRunDepth = 1000;
constexpr uintptr_t kTreeStackBudget = 4u << 20;
constexpr int kProfileKindCode = 1;

int g_TreeRunDepth = 0;
uintptr_t g_TreeStackBase = 0;   // the frame of the outermost tree run

struct SCodeExecState {
    CObjectInstance* self;
    CObjectInstance* other;
    CVariableList* locals;   // made by the first store to a local
    CCode* code;
};

// A value owned by the routine that made it.
struct STempValue {
    STempValue() { ScriptValue_SetUndefined(&v); v.flags = 0; }
    ~STempValue() { ScriptValue_Free(&v); }
    STempValue(const STempValue&) = delete;
    STempValue& operator=(const STempValue&) = delete;
    ScriptValue v;
};

// The whole kind word: a real is kind word 0.
bool IsReal(const ScriptValue* v) { return v->kind == KIND_REAL; }

int Fail(SCodeExecState* st, int32_t position, const char* message)
{
    CodeError_AtPosition(st->code, position, message);
    return EXEC_ERROR;
}

// Narrowed to single precision, as the loops test their conditions; values
// beyond the float range keep their sign. NaN is never below 0.5.
bool LoopConditionBelowHalf(double d)
{
    if (std::isnan(d)) return false;
    if (std::fabs(d) > FLT_MAX) return d < 0.5;
    return static_cast<float>(d) < 0.5f;
}

void ReleaseAndUndefine(ScriptValue* v)
{
    ScriptValue_Free(v);
    ScriptValue_SetUndefined(v);
}

// Runs the compiled-ahead function of a unit; its own result goes to a
// scratch value and the caller's result is left as it was.
void Code_RunCompiledAhead(CObjectInstance* self, CObjectInstance* other, CCode* code)
{
    ScriptValue scratch;
    ScriptValue_SetUndefined(&scratch);
    scratch.flags = 0;
    ScriptValue* slots[SCRIPT_ARGUMENT_SLOTS];
    for (int i = 0; i < SCRIPT_ARGUMENT_SLOTS; ++i) slots[i] = &g_ArgumentSlots[i];
    code->compiledEntry->function(self, other, &scratch, 0, slots);
    ScriptValue_Free(&scratch);
}

void Code_CopyConstant(CCode* code, ScriptValue* result)
{
    ScriptValue_Free(result);
    ScriptValue_Copy(result, &code->constant);
}

int Code_EvalExpression(SCodeExecState* st, const SCodeTreeNode* node, ScriptValue* result);
int Code_ExecStatement(SCodeExecState* st, const SCodeTreeNode* node, ScriptValue* scratch);

// ---- Variables --------------------------------------------------------------------------------

struct SVariableRef {
    int32_t target;
    int32_t id;
    int64_t index;   // 0 without an index, i, or i * 32000 + j
};

// Evaluates one array index into 0 .. 31999.
int Code_EvalIndex(SCodeExecState* st, const SCodeTreeNode* node, int32_t* out)
{
    STempValue value;
    const int status = Code_EvalExpression(st, node, &value.v);
    if (status != EXEC_OK) return status;
    if (!IsReal(&value.v)) return Fail(st, node->position, "Wrong type of array index");
    const int32_t index = Code_RoundToInt(value.v.real);
    if (index < 0) return Fail(st, node->position, "Negative array index");
    if (index >= 32000) return Fail(st, node->position, "Array index >= 32000");
    *out = index;
    return EXEC_OK;
}

// The (target, id, index) of a variable node of kind 7 or 8.
int Code_ResolveVariable(SCodeExecState* st, const SCodeTreeNode* node, SVariableRef* ref)
{
    ref->id = node->id;
    ref->index = 0;
    if (node->kind == CodeNode_SimpleVariable) {
        ref->target = node->target;
        return EXEC_OK;
    }
    STempValue target;
    const SCodeTreeNode* targetNode = &node->children[0];
    int status = Code_EvalExpression(st, targetNode, &target.v);
    if (status != EXEC_OK) return status;
    if (!IsReal(&target.v)) return Fail(st, targetNode->position, "Wrong type of variable index");
    ref->target = Code_RoundToInt(target.v.real);
    int32_t index = 0;
    if (node->childCount > 1) {
        status = Code_EvalIndex(st, &node->children[1], &index);
        if (status != EXEC_OK) return status;
        ref->index = index;
    }
    if (node->childCount > 2) {
        status = Code_EvalIndex(st, &node->children[2], &index);
        if (status != EXEC_OK) return status;
        ref->index = ref->index * 32000 + index;
    }
    return EXEC_OK;
}

bool Code_ReadVariable(SCodeExecState* st, const SVariableRef& ref, ScriptValue* out)
{
    switch (ref.target) {
    case TARGET_LOCAL:
        return st->locals != nullptr && st->locals->Get(ref.id, ref.index, out);
    case TARGET_AS_SELF:
        if (Global_IsDeclared(ref.id)) return Global_GetById(ref.id, ref.index, out);
        return Instance_GetVar(st->self, ref.id, ref.index, out);
    case TARGET_GLOBAL:
        return Global_GetById(ref.id, ref.index, out);
    case TARGET_NOONE:
        return false;
    case TARGET_OTHER:
        return Instance_GetVar(st->other, ref.id, ref.index, out);
    case TARGET_SELF:
        return Instance_GetVar(st->self, ref.id, ref.index, out);
    default:
        return Target_GetVar(ref.target, ref.id, ref.index, out);
    }
}

// A read that failed: real 0 under the game option that lets failed reads
// give 0, else "Unknown variable <name>" at the position.
int Code_FailedRead(SCodeExecState* st, const SVariableRef& ref, int32_t position, ScriptValue* out)
{
    ScriptValue_Free(out);
    if (g_UnsetVariableIsError) {
        ScriptValue_SetReal(out, 0.0);
        return EXEC_OK;
    }
    std::string message = std::string("Unknown variable ") + Variable_GetName(ref.id);
    if (ref.index != 0) message += " or array index out of bounds";
    return Fail(st, position, message.c_str());
}

int Code_EvalVariable(SCodeExecState* st, const SCodeTreeNode* node, ScriptValue* result)
{
    SVariableRef ref;
    const int status = Code_ResolveVariable(st, node, &ref);
    if (status != EXEC_OK) return status;
    if (Code_ReadVariable(st, ref, result)) return EXEC_OK;
    return Code_FailedRead(st, ref, node->position, result);
}

// False when the store reports failure.
bool Code_StoreVariable(SCodeExecState* st, const SVariableRef& ref, const ScriptValue* value)
{
    switch (ref.target) {
    case TARGET_LOCAL:
        if (st->locals == nullptr) st->locals = new CVariableList();
        st->locals->Set(ref.id, ref.index, value);
        return true;
    case TARGET_AS_SELF:
        if (Global_IsDeclared(ref.id)) return Global_SetById(ref.id, ref.index, value);
        return Instance_SetVar(st->self, ref.id, ref.index, value);
    case TARGET_GLOBAL:
        return Global_SetById(ref.id, ref.index, value);
    case TARGET_NOONE:
        return false;
    case TARGET_OTHER:
        return Instance_SetVar(st->other, ref.id, ref.index, value);
    case TARGET_SELF:
        return Instance_SetVar(st->self, ref.id, ref.index, value);
    default:
        return Target_SetVar(ref.target, ref.id, ref.index, value);
    }
}

// ---- Calls ------------------------------------------------------------------------------------

// The registered built-in that runs a script by index: script_execute in
// code that runs here (the id that stands for it is the byte-code
// interpreter's own).
int32_t Code_ScriptExecuteBuiltin()
{
    for (int i = 0; i < g_BuiltinFunctionCount; ++i)
        if (std::strcmp(g_BuiltinFunctions[i].name, "script_execute") == 0) return i;
    return -1;
}

int Code_CallBuiltin(SCodeExecState* st, int32_t id, int argc, ScriptValue* args, ScriptValue* result)
{
    ScriptValue_Free(result);
    ScriptValue_SetReal(result, 0.0);
    if (id >= 0 && id < g_BuiltinFunctionCount && g_BuiltinFunctions[id].handler != nullptr)
        g_BuiltinFunctions[id].handler(result, st->self, st->other, argc, args);
    return EXEC_OK;
}

int Code_EvalCall(SCodeExecState* st, const SCodeTreeNode* node, ScriptValue* result)
{
    ScriptValue args[CODE_MAX_ARGUMENTS];
    std::memset(args, 0, sizeof args);
    const int argc = node->childCount < CODE_MAX_ARGUMENTS ? node->childCount : CODE_MAX_ARGUMENTS;
    int status = EXEC_OK;
    for (int i = 0; i < argc && status == EXEC_OK; ++i) status = Code_EvalExpression(st, &node->children[i], &args[i]);
    if (status == EXEC_OK) {
        const int32_t id = node->id;
        if (id >= FUNCTION_ID_EXTENSION_BASE) {
            if (!Extension_CallFunction(id - FUNCTION_ID_EXTENSION_BASE, st->self, st->other, argc, args, result))
                status = EXEC_ERROR;
        } else if (id == FUNCTION_ID_SCRIPT_EXECUTE) {
            status = Code_CallBuiltin(st, Code_ScriptExecuteBuiltin(), argc, args, result);
        } else if (id >= FUNCTION_ID_SCRIPT_BASE) {
            if (!Script_RunByIndex(id - FUNCTION_ID_SCRIPT_BASE, st->self, st->other, argc, args, result))
                status = EXEC_ERROR;
        } else {
            status = Code_CallBuiltin(st, id, argc, args, result);
        }
    }
    for (ScriptValue& arg : args) ScriptValue_Free(&arg);
    return status;
}

// ---- Expressions ------------------------------------------------------------------------------

int Code_EvalExpression(SCodeExecState* st, const SCodeTreeNode* node, ScriptValue* result)
{
    switch (node->kind) {
    case CodeNode_Constant:
        ScriptValue_Free(result);
        if (node->value.kind == KIND_STRING && node->value.str == nullptr) ScriptValue_SetString(result, "");
        else ScriptValue_Copy(result, &node->value);
        return EXEC_OK;
    case CodeNode_Call:
        return Code_EvalCall(st, node, result);
    case CodeNode_Variable:
    case CodeNode_SimpleVariable:
        return Code_EvalVariable(st, node, result);
    case CodeNode_Unary: {
        const SCodeTreeNode* operand = &node->children[0];
        const int status = Code_EvalExpression(st, operand, result);
        if (status != EXEC_OK) return status;
        return Code_UnaryOperator(st->code, operand->position, node->id, result) ? EXEC_OK : EXEC_ERROR;
    }
    case CodeNode_Binary: {
        // Both operands are always evaluated, "and" and "or" included.
        int status = Code_EvalExpression(st, &node->children[0], result);
        if (status != EXEC_OK) return status;
        STempValue right;
        const SCodeTreeNode* rightNode = &node->children[1];
        status = Code_EvalExpression(st, rightNode, &right.v);
        if (status != EXEC_OK) return status;
        return Code_BinaryOperator(st->code, rightNode->position, node->id, result, &right.v) ? EXEC_OK : EXEC_ERROR;
    }
    default:
        return Fail(st, node->position, "(Sub-)expression expected.");
    }
}

// ---- Statements -------------------------------------------------------------------------------

int Code_ExecBlock(SCodeExecState* st, const SCodeTreeNode* node, ScriptValue* scratch)
{
    for (int32_t c = 0; c < node->childCount; ++c) {
        ReleaseAndUndefine(scratch);
        const int status = Code_ExecStatement(st, &node->children[c], scratch);
        if (status != EXEC_OK) return status;
    }
    return EXEC_OK;
}

int32_t Code_CompoundOperator(int32_t assignment)
{
    switch (assignment) {
    case TOKEN_ADD_ASSIGN: return TOKEN_PLUS;
    case TOKEN_SUB_ASSIGN: return TOKEN_MINUS;
    case TOKEN_MUL_ASSIGN: return TOKEN_TIMES;
    case TOKEN_DIV_ASSIGN: return TOKEN_DIVIDE;
    case TOKEN_OR_ASSIGN: return TOKEN_BIT_OR;
    case TOKEN_AND_ASSIGN: return TOKEN_BIT_AND;
    default: return TOKEN_BIT_XOR;
    }
}

int Code_ExecAssign(SCodeExecState* st, const SCodeTreeNode* node, ScriptValue* scratch)
{
    SVariableRef ref;
    int status = Code_ResolveVariable(st, &node->children[0], &ref);
    if (status != EXEC_OK) return status;
    STempValue value;
    status = Code_EvalExpression(st, &node->children[1], &value.v);
    if (status != EXEC_OK) return status;
    ScriptValue_Free(scratch);
    if (node->id == TOKEN_ASSIGN) {
        ScriptValue_Copy(scratch, &value.v);
    } else {
        if (!Code_ReadVariable(st, ref, scratch)) {
            status = Code_FailedRead(st, ref, node->position, scratch);
            if (status != EXEC_OK) return status;
        }
        if (!Code_BinaryOperator(st->code, node->position, Code_CompoundOperator(node->id), scratch, &value.v))
            return EXEC_ERROR;
    }
    if (ref.target == TARGET_NOONE || !Code_StoreVariable(st, ref, scratch))
        return Fail(st, node->position, "Cannot assign to the variable");
    return EXEC_OK;
}

int Code_ExecIf(SCodeExecState* st, const SCodeTreeNode* node, ScriptValue* scratch)
{
    STempValue condition;
    const int status = Code_EvalExpression(st, &node->children[0], &condition.v);
    if (status != EXEC_OK) return status;
    if (!IsReal(&condition.v)) return Fail(st, node->children[0].position, "Expression expected");
    if (condition.v.real > 0.5) return Code_ExecStatement(st, &node->children[1], scratch);
    if (node->childCount > 2) return Code_ExecStatement(st, &node->children[2], scratch);
    return EXEC_OK;
}

// Evaluates a loop condition: EXEC_OK with *below set when it ends a while
// or for loop (single precision below 0.5).
int Code_EvalLoopCondition(SCodeExecState* st, const SCodeTreeNode* node, const char* message, bool* below)
{
    STempValue condition;
    const int status = Code_EvalExpression(st, node, &condition.v);
    if (status != EXEC_OK) return status;
    if (!IsReal(&condition.v)) return Fail(st, node->position, message);
    *below = LoopConditionBelowHalf(condition.v.real);
    return EXEC_OK;
}

int Code_ExecWhile(SCodeExecState* st, const SCodeTreeNode* node, ScriptValue* scratch)
{
    for (;;) {
        bool below = false;
        int status = Code_EvalLoopCondition(st, &node->children[0], "bool expression expected", &below);
        if (status != EXEC_OK) return status;
        if (below) return EXEC_OK;
        ReleaseAndUndefine(scratch);
        status = Code_ExecStatement(st, &node->children[1], scratch);
        if (status == EXEC_BREAK) return EXEC_OK;
        if (status != EXEC_OK && status != EXEC_CONTINUE) return status;
    }
}

int Code_ExecDoUntil(SCodeExecState* st, const SCodeTreeNode* node, ScriptValue* scratch)
{
    for (;;) {
        int status = Code_ExecStatement(st, &node->children[0], scratch);
        if (status == EXEC_BREAK) return EXEC_OK;
        if (status != EXEC_OK && status != EXEC_CONTINUE) return status;
        bool below = false;
        status = Code_EvalLoopCondition(st, &node->children[1], "bool expression expected", &below);
        if (status != EXEC_OK) return status;
        if (!below) return EXEC_OK;
    }
}

int Code_ExecFor(SCodeExecState* st, const SCodeTreeNode* node, ScriptValue* scratch)
{
    STempValue temporary;
    int status = Code_ExecStatement(st, &node->children[0], &temporary.v);
    if (status != EXEC_OK) return status;
    for (;;) {
        bool below = false;
        status = Code_EvalLoopCondition(st, &node->children[1], "Expression expected", &below);
        if (status != EXEC_OK) return status;
        if (below) return EXEC_OK;
        status = Code_ExecStatement(st, &node->children[3], scratch);
        if (status == EXEC_BREAK) return EXEC_OK;
        if (status != EXEC_OK && status != EXEC_CONTINUE) return status;
        ReleaseAndUndefine(&temporary.v);
        status = Code_ExecStatement(st, &node->children[2], &temporary.v);
        if (status != EXEC_OK) return status;
    }
}

int Code_ExecRepeat(SCodeExecState* st, const SCodeTreeNode* node, ScriptValue* scratch)
{
    STempValue count;
    int status = Code_EvalExpression(st, &node->children[0], &count.v);
    if (status != EXEC_OK) return status;
    if (!IsReal(&count.v)) return Fail(st, node->children[0].position, "Repeat count must be a number");
    const int32_t rounds = Code_RoundToInt(count.v.real);
    for (int32_t i = 0; i < rounds; ++i) {
        status = Code_ExecStatement(st, &node->children[1], scratch);
        if (status == EXEC_BREAK) return EXEC_OK;
        if (status != EXEC_OK && status != EXEC_CONTINUE) return status;
    }
    return EXEC_OK;
}

// Switch equality: the same kind word, and exactly equal reals or equal texts.
bool Code_SwitchMatches(const ScriptValue* a, const ScriptValue* b)
{
    if (a->kind != b->kind) return false;
    if (IsReal(a)) return a->real == b->real;
    if (a->kind != KIND_STRING) return false;
    if (a->str == b->str) return true;
    return std::strcmp(a->str != nullptr ? a->str : "", b->str != nullptr ? b->str : "") == 0;
}

bool IsLabel(int32_t kind)
{
    return kind == CodeNode_Case || kind == CodeNode_Default || kind == CodeNode_ConstantCase;
}

int Code_ExecSwitch(SCodeExecState* st, const SCodeTreeNode* node, ScriptValue* scratch)
{
    STempValue value;
    int status = Code_EvalExpression(st, &node->children[0], &value.v);
    if (status != EXEC_OK) return status;
    int32_t match = -1;
    for (int32_t c = 1; c < node->childCount && match < 0; ++c) {
        const SCodeTreeNode* child = &node->children[c];
        if (child->kind == CodeNode_Default) {
            match = c;
        } else if (child->kind == CodeNode_ConstantCase) {
            if (Code_SwitchMatches(&value.v, &child->children[0].value)) match = c;
        } else if (child->kind == CodeNode_Case) {
            STempValue label;
            status = Code_EvalExpression(st, &child->children[0], &label.v);
            if (status != EXEC_OK) return status;
            if (Code_SwitchMatches(&value.v, &label.v)) match = c;
        }
    }
    if (match < 0) return EXEC_OK;
    for (int32_t c = match + 1; c < node->childCount; ++c) {
        const SCodeTreeNode* child = &node->children[c];
        if (IsLabel(child->kind)) continue;
        status = Code_ExecStatement(st, child, scratch);
        if (status == EXEC_BREAK) return EXEC_OK;
        if (status != EXEC_OK) return status;
    }
    return EXEC_OK;
}

// Runs a with body once with self := the instance and other := the self
// before the with; both come back whatever the status.
int Code_ExecWithBody(SCodeExecState* st, CObjectInstance* inst, const SCodeTreeNode* body, ScriptValue* scratch)
{
    CObjectInstance* const savedSelf = st->self;
    CObjectInstance* const savedOther = st->other;
    st->other = savedSelf;
    st->self = inst;
    const int status = Code_ExecStatement(st, body, scratch);
    st->self = savedSelf;
    st->other = savedOther;
    return status;
}

// The status of one round of a walk: true to go on with the next instance.
bool Code_WithRoundGoesOn(int status, int* result)
{
    if (status == EXEC_OK || status == EXEC_CONTINUE) return true;
    *result = status == EXEC_BREAK ? EXEC_OK : status;
    return false;
}

int Code_ExecWith(SCodeExecState* st, const SCodeTreeNode* node, ScriptValue* scratch)
{
    STempValue value;
    int status = Code_EvalExpression(st, &node->children[0], &value.v);
    if (status != EXEC_OK) return status;
    if (!IsReal(&value.v)) return Fail(st, node->children[0].position, "Object id expected");
    const int32_t target = Code_RoundToInt(value.v.real);
    const SCodeTreeNode* body = &node->children[1];
    CObjectInstance* single = nullptr;
    switch (target) {
    case TARGET_LOCAL: return Fail(st, node->position, "Cannot use local in with statement.");
    case TARGET_GLOBAL: return Fail(st, node->position, "Cannot use global in with statement.");
    case TARGET_NOONE: return EXEC_OK;
    case TARGET_SELF:
    case TARGET_AS_SELF: single = st->self; break;
    case TARGET_OTHER: single = st->other; break;
    case TARGET_ALL: {
        CInstanceList* active = Room_ActiveInstances();
        int result = EXEC_OK;
        for (CObjectInstance* inst = active != nullptr ? active->first : nullptr; inst != nullptr;) {
            CObjectInstance* next = inst->next;
            if (inst->IsActive() && !Code_WithRoundGoesOn(Code_ExecWithBody(st, inst, body, scratch), &result))
                return result;
            inst = next;
        }
        return EXEC_OK;
    }
    default:
        if (target >= INSTANCE_ID_BASE) {
            single = Instance_Find(target);
            if (single == nullptr || !single->IsActive()) return EXEC_OK;
            break;
        }
        CObjectDef* object = target >= 0 ? Object_Find(target) : nullptr;
        if (object == nullptr) return EXEC_OK;
        int result = EXEC_OK;
        for (SLinkedListNode* entry = object->familyInstances.first; entry != nullptr && entry->instance != nullptr;) {
            SLinkedListNode* next = entry->next;
            if (entry->instance->IsActive() &&
                !Code_WithRoundGoesOn(Code_ExecWithBody(st, entry->instance, body, scratch), &result))
                return result;
            entry = next;
        }
        return EXEC_OK;
    }
    status = Code_ExecWithBody(st, single, body, scratch);
    return status == EXEC_CONTINUE ? EXEC_OK : status;
}

int Code_ExecStatement(SCodeExecState* st, const SCodeTreeNode* node, ScriptValue* scratch)
{
    switch (node->kind) {
    case CodeNode_Empty: return EXEC_OK;
    case CodeNode_Call: return Code_EvalCall(st, node, scratch);
    case CodeNode_If: return Code_ExecIf(st, node, scratch);
    case CodeNode_While: return Code_ExecWhile(st, node, scratch);
    case CodeNode_DoUntil: return Code_ExecDoUntil(st, node, scratch);
    case CodeNode_For: return Code_ExecFor(st, node, scratch);
    case CodeNode_Repeat: return Code_ExecRepeat(st, node, scratch);
    case CodeNode_Exit: return EXEC_EXIT;
    case CodeNode_Break: return EXEC_BREAK;
    case CodeNode_Continue: return EXEC_CONTINUE;
    case CodeNode_With: return Code_ExecWith(st, node, scratch);
    case CodeNode_Return: {
        ScriptValue_Free(scratch);
        const int status = Code_EvalExpression(st, &node->children[0], scratch);
        return status != EXEC_OK ? status : EXEC_EXIT;
    }
    case CodeNode_Switch: return Code_ExecSwitch(st, node, scratch);
    case CodeNode_Case:
    case CodeNode_ConstantCase: return Fail(st, node->position, "Case statement only allowed inside switch statement.");
    case CodeNode_Default: return Fail(st, node->position, "Default statement only allowed inside switch statement.");
    case CodeNode_Var: return EXEC_OK;
    case CodeNode_GlobalVar:
        for (int32_t c = 0; c < node->childCount; ++c) Global_Declare(node->children[c].id);
        return EXEC_OK;
    case CodeNode_Assign: return Code_ExecAssign(st, node, scratch);
    case CodeNode_Block: return Code_ExecBlock(st, node, scratch);
    default: return Fail(st, node->position, "Statement expected.");
    }
}

int Code_ExecProgram(SCodeExecState* st, const SCodeTreeNode* root, ScriptValue* scratch)
{
    if (root->kind == CodeNode_EmptyProgram) return EXEC_OK;
    if (root->kind == CodeNode_Block) return Code_ExecBlock(st, root, scratch);
    return Fail(st, root->position, "This is not a program.");
}

// Counts nested tree runs for its lifetime; the outermost one notes where
// the stack stood.
struct STreeRunDepth {
    STreeRunDepth()
    {
        if (g_TreeRunDepth++ == 0) g_TreeStackBase = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    }
    ~STreeRunDepth() { --g_TreeRunDepth; }
    STreeRunDepth(const STreeRunDepth&) = delete;
    STreeRunDepth& operator=(const STreeRunDepth&) = delete;

    // Whether one more nested run is refused.
    static bool Exhausted()
    {
        if (g_TreeRunDepth == 0) return false;
        const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
        return g_TreeRunDepth >= kMaxTreeRunDepth || (here < g_TreeStackBase && g_TreeStackBase - here > kTreeStackBudget);
    }
};

bool Code_ExecuteTree(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result)
{
    if (code->compiled == 0) {
        CodeError_AtPosition(code, 0, "Internal Error: Executing non-compiled code->");
        return false;
    }
    if (code->kind == CODE_KIND_CONSTANT) {
        Code_CopyConstant(code, result);
        return true;
    }
    if (code->kind != CODE_KIND_PROGRAM && code->kind != CODE_KIND_EXPRESSION) return true;
    if (self == nullptr || other == nullptr) {
        CodeError_AtPosition(code, 0, "Internal Error: Executing code for nil instance.");
        return false;
    }
    if (STreeRunDepth::Exhausted()) {
        char message[320];
        std::snprintf(message, sizeof message, "Script calls are nested too deeply in %s.",
                      code->name != nullptr ? code->name : "<unnamed code>");
        CodeError_AtPosition(code, 0, message);
        return false;
    }
    const STreeRunDepth depth;
    SCodeExecState state{self, other, nullptr, code};
    ReleaseAndUndefine(result);
    const int status = code->kind == CODE_KIND_EXPRESSION ? Code_EvalExpression(&state, &code->root, result)
                                                          : Code_ExecProgram(&state, &code->root, result);
    delete state.locals;
    return status != EXEC_ERROR;
}

} // namespace

bool Code_Execute(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result)
{
    EvalErrorFlag = false;
    if (code == nullptr) return true;
    // A compiled-ahead unit runs its function in either mode: it has no
    // tree to interpret.
    if ((code->kind == CODE_KIND_PROGRAM || code->kind == CODE_KIND_EXPRESSION) && code->compiledEntry != nullptr &&
        code->compiledEntry->function != nullptr) {
        Code_RunCompiledAhead(self, other, code);
        return true;
    }
    if (g_UseTreeInterpreter) return Code_ExecuteTree(self, other, code, result);
    switch (code->kind) {
    case CODE_KIND_PROGRAM:
    case CODE_KIND_EXPRESSION:
        if (code->code != nullptr && code->code->size > 0) {
            const bool profiled = g_ProfilingActive;
            if (profiled) g_FrameProfiler.Begin(kProfileKindCode, code->index);
            VM_ExecuteScript(code->name, self, other, code->code, result, code->lineTable, code->GetText());
            if (profiled) g_FrameProfiler.End();
        }
        return true;
    case CODE_KIND_CONSTANT:
        Code_CopyConstant(code, result);
        return true;
    default:
        return true;
    }
}

bool Code_ExecuteAndReport(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result)
{
    if (Code_Execute(self, other, code, result)) return true;
    CodeError_ReportRuntime(LastCompileError, false);
    EvalErrorFlag = false;
    return false;
}

bool Code_ExecuteOrError(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result)
{
    if (Code_Execute(self, other, code, result)) return true;
    ScriptValue_Free(result);
    ScriptValue_SetString(result, "ERROR");
    return false;
}
