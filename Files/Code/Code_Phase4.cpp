// Constant folding, the driver of the four front phases and the compiler's
// finish routine.
#include "Files/Code/Code_Phase4.h"

#include <unordered_set>

#include "Files/Code/Code_Compile.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Operator.h"
#include "Files/Code/Code_Phase1.h"
#include "Files/Code/Code_Phase2.h"
#include "Files/Code/Code_Phase3.h"
#include "Files/Code/Code_Runtime.h"

namespace {

// The variable ids declared with "var" so far in the unit being folded.
std::unordered_set<int32_t> g_LocalNames;

bool IsRealConstant(const SCodeTreeNode& node)
{
    return node.kind == CodeNode_Constant && node.value.kind == KIND_REAL;
}

// Drops the children and makes the node the constant `value` (moved in).
void Node_BecomeConstant(SCodeTreeNode* node, ScriptValue* value)
{
    ScriptValue taken = *value;
    ScriptValue_SetReal(value, 0.0);
    CodeTree_InitNode(node, node->position);
    ScriptValue_Free(&node->value);
    node->value = taken;
    node->kind = CodeNode_Constant;
}

void Code_FoldVariable(CCode* code, SCodeTreeNode* node)
{
    SCodeTreeNode* target = &node->children[0];
    if (IsRealConstant(*target) && target->value.real == TARGET_AS_SELF && g_LocalNames.count(node->id) != 0)
        target->value.real = TARGET_LOCAL;
    if (target->kind != CodeNode_Constant || node->childCount != 1) return;
    if (target->value.kind != KIND_REAL) {
        CodeError_AtPosition(code, target->position, "Left hand side must be a real value.");
        return;
    }
    node->kind = CodeNode_SimpleVariable;
    node->target = Code_RoundToInt(target->value.real);
}

void Code_FoldNode(CCode* code, SCodeTreeNode* node)
{
    for (int32_t c = 0; c < node->childCount; ++c) {
        Code_FoldNode(code, &node->children[c]);
        if (EvalErrorFlag) return;
    }
    switch (node->kind) {
    case CodeNode_Var:
        for (int32_t c = 0; c < node->childCount; ++c) g_LocalNames.insert(node->children[c].id);
        break;
    case CodeNode_Variable:
        Code_FoldVariable(code, node);
        break;
    case CodeNode_Unary: {
        SCodeTreeNode* operand = &node->children[0];
        if (operand->kind != CodeNode_Constant) break;
        const int32_t position = operand->position;
        Node_BecomeConstant(node, &operand->value);
        Code_UnaryOperator(code, position, node->id, &node->value);
        break;
    }
    case CodeNode_Binary: {
        SCodeTreeNode* left = &node->children[0];
        const SCodeTreeNode* right = &node->children[1];
        if (left->kind != CodeNode_Constant || right->kind != CodeNode_Constant) break;
        if (Code_BinaryOperator(code, right->position, node->id, &left->value, &right->value))
            Node_BecomeConstant(node, &left->value);
        break;
    }
    case CodeNode_Case:
        if (node->children[0].kind == CodeNode_Constant) node->kind = CodeNode_ConstantCase;
        break;
    default:
        break;
    }
}

} // namespace

bool Code_FoldConstants(CCode* code, SCodeTreeNode* root)
{
    g_LocalNames.clear();
    EvalErrorFlag = false;
    Code_FoldNode(code, root);
    return !EvalErrorFlag;
}

bool Code_CompileFrontPhases(CCode* code)
{
    SCodeTokenList tokens;
    SResolvedTokenList resolved;
    bool ok = Code_Tokenize(code, &tokens) && Code_ResolveNames(code, &tokens, &resolved);
    if (ok) {
        ok = code->kind == CODE_KIND_EXPRESSION ? Code_ParseExpression(code, &resolved, &code->root)
                                                 : Code_ParseProgram(code, &resolved, &code->root);
    }
    if (ok) ok = Code_FoldConstants(code, &code->root);
    Code_FreeTokens(&tokens);
    Code_FreeResolvedTokens(&resolved);
    return ok;
}

// Nothing to free: the compiler keeps no lasting state.
void Code_CompilerShutdown()
{
}
