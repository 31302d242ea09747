// The parser. Every parse operation takes the index of its first token and
// a node to fill and returns the index of the first token after what it
// consumed; after each call the caller stops when the compile-error flag is
// set. The height of every finished subtree is kept in the node's spare
// word, so that too deep a tree is refused while it is built.
#include "Files/Code/Code_Phase3.h"

#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Phase1.h"
#include "Files/Code/Code_Phase2.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* kTooDeep = "Code is nested too deeply.";

struct SParser {
    CCode* code;
    const SResolvedTokenList* list;
    int32_t depth = 0;   // parse operations open that can recurse

    // The end token is the last one: indexes past it read it again.
    const SResolvedToken& At(int32_t i) const { return list->tokens[i < list->count ? i : list->count - 1]; }
    int32_t Kind(int32_t i) const { return At(i).kind; }
    int32_t Position(int32_t i) const { return At(i).position; }
    void Error(int32_t i, const char* message) const { CodeError_AtPosition(code, Position(i), message); }
};

// Counts one level of recursion for its lifetime; Enter reports the limit.
struct SDepthGuard {
    explicit SDepthGuard(SParser* parser) : p(parser) { ++p->depth; }
    ~SDepthGuard() { --p->depth; }
    SDepthGuard(const SDepthGuard&) = delete;
    SDepthGuard& operator=(const SDepthGuard&) = delete;
    bool Enter(int32_t i) const
    {
        if (p->depth <= CODE_MAX_NESTING) return true;
        p->Error(i, kTooDeep);
        return false;
    }
    SParser* p;
};

// Records the height of a finished node; false (after the error) when it
// passes the limit.
bool Node_Finish(SParser* p, SCodeTreeNode* node)
{
    int32_t height = 0;
    for (int32_t c = 0; c < node->childCount; ++c)
        if (node->children[c].unused > height) height = node->children[c].unused;
    node->unused = height + 1;
    if (node->unused <= CODE_MAX_NESTING) return true;
    CodeError_AtPosition(p->code, node->position, kTooDeep);
    return false;
}

// Takes the node's contents out, leaving it empty (no children, value real 0).
SCodeTreeNode Node_TakeAside(SCodeTreeNode* node)
{
    SCodeTreeNode saved = *node;
    node->children = nullptr;
    node->childCount = 0;
    node->kind = -1;
    ScriptValue_SetReal(&node->value, 0.0);
    return saved;
}

bool IsAssignmentKind(int32_t kind)
{
    return (kind >= TOKEN_ASSIGN && kind <= TOKEN_DIV_ASSIGN) || (kind >= TOKEN_OR_ASSIGN && kind <= TOKEN_XOR_ASSIGN);
}

// The binary levels from the loosest (1, logical) to the tightest (6,
// multiplicative); level 7 is dotted access.
bool IsLevelOperator(int level, int32_t kind)
{
    switch (level) {
    case 1: return kind == TOKEN_AND || kind == TOKEN_OR || kind == TOKEN_XOR;
    case 2: return kind == TOKEN_ASSIGN || (kind >= TOKEN_LESS && kind <= TOKEN_GREATER);
    case 3: return kind == TOKEN_BIT_OR || kind == TOKEN_BIT_AND || kind == TOKEN_BIT_XOR;
    case 4: return kind == TOKEN_SHIFT_LEFT || kind == TOKEN_SHIFT_RIGHT;
    case 5: return kind == TOKEN_PLUS || kind == TOKEN_MINUS;
    case 6: return kind >= TOKEN_TIMES && kind <= TOKEN_MOD;
    default: return false;
    }
}

int32_t Code_ParseStatement(SParser* p, int32_t i, SCodeTreeNode* node);
int32_t Code_ParseLogical(SParser* p, int32_t i, SCodeTreeNode* node);
int32_t Code_ParseDotted(SParser* p, int32_t i, SCodeTreeNode* node);

int32_t Code_ParseVariable(SParser* p, int32_t i, SCodeTreeNode* node)
{
    if (p->Kind(i) != TOKEN_VARIABLE) {
        p->Error(i, "Variable name expected.");
        return i;
    }
    CodeTree_InitNode(node, p->Position(i));
    node->kind = CodeNode_Variable;
    node->id = p->At(i).id;
    SCodeTreeNode* target = CodeTree_AddChild(node, p->Position(i + 1));
    target->kind = CodeNode_Constant;
    ScriptValue_SetReal(&target->value, static_cast<double>(TARGET_AS_SELF));
    target->unused = 1;
    ++i;
    if (p->Kind(i) == TOKEN_OPEN_INDEX) {
        ++i;
        for (;;) {
            if (p->Kind(i) == TOKEN_CLOSE_INDEX) break;
            if (p->Kind(i) == TOKEN_END) {
                p->Error(i, "Symbol ] expected.");
                return i;
            }
            i = Code_ParseLogical(p, i, CodeTree_AddChild(node, p->Position(i)));
            if (EvalErrorFlag) return i;
            if (p->Kind(i) == TOKEN_COMMA) {
                ++i;
            } else if (p->Kind(i) != TOKEN_CLOSE_INDEX) {
                p->Error(i, "Symbol , or ] expected.");
                return i;
            }
        }
        ++i;
        if (node->childCount > 3) {
            p->Error(i, "Only 1- and 2-dimensional arrays are supported.");
            return i;
        }
    }
    Node_Finish(p, node);
    return i;
}

int32_t Code_ParseCall(SParser* p, int32_t i, SCodeTreeNode* node)
{
    CodeTree_InitNode(node, p->Position(i));
    node->kind = CodeNode_Call;
    node->id = p->At(i).id;
    i += 2;   // the name and "("
    for (;;) {
        if (p->Kind(i) == TOKEN_CLOSE) break;
        if (p->Kind(i) == TOKEN_END) {
            p->Error(i, "Symbol ) expected.");
            return i;
        }
        i = Code_ParseLogical(p, i, CodeTree_AddChild(node, p->Position(i)));
        if (EvalErrorFlag) return i;
        if (p->Kind(i) == TOKEN_COMMA) {
            ++i;
        } else if (p->Kind(i) != TOKEN_CLOSE) {
            p->Error(i, "Symbol , or ) expected.");
            return i;
        }
    }
    const int32_t registered = Function_GetArgCount(node->id);
    if (node->childCount > CODE_MAX_ARGUMENTS || (registered >= 0 && registered != node->childCount)) {
        p->Error(i, "Wrong number of arguments to function or script.");
        return i;
    }
    Node_Finish(p, node);
    return i + 1;
}

int32_t Code_ParsePrimary(SParser* p, int32_t i, SCodeTreeNode* node)
{
    const SResolvedToken& token = p->At(i);
    switch (token.kind) {
    case TOKEN_CONSTANT:
        CodeTree_InitNode(node, token.position);
        node->kind = CodeNode_Constant;
        ScriptValue_Free(&node->value);
        ScriptValue_Copy(&node->value, &token.value);
        node->unused = 1;
        return i + 1;
    case TOKEN_FUNCTION:
        return Code_ParseCall(p, i, node);
    case TOKEN_VARIABLE:
        return Code_ParseVariable(p, i, node);
    case TOKEN_OPEN:
        i = Code_ParseLogical(p, i + 1, node);
        if (EvalErrorFlag) return i;
        if (p->Kind(i) != TOKEN_CLOSE) {
            p->Error(i, "Symbol ) expected.");
            return i;
        }
        return i + 1;
    case TOKEN_NOT:
    case TOKEN_PLUS:
    case TOKEN_MINUS:
    case TOKEN_BIT_NOT: {
        const SDepthGuard guard(p);
        if (!guard.Enter(i)) return i;
        CodeTree_InitNode(node, token.position);
        node->kind = CodeNode_Unary;
        node->id = token.kind;
        i = Code_ParseDotted(p, i + 1, CodeTree_AddChild(node, p->Position(i + 1)));
        if (!EvalErrorFlag) Node_Finish(p, node);
        return i;
    }
    default:
        p->Error(i, "Unexpected symbol in expression.");
        return i;
    }
}

// A primary followed by any number of "." and variable names: each name's
// target is what stands before its dot.
int32_t Code_ParseDotted(SParser* p, int32_t i, SCodeTreeNode* node)
{
    i = Code_ParsePrimary(p, i, node);
    while (!EvalErrorFlag && p->Kind(i) == TOKEN_DOT) {
        SCodeTreeNode target = Node_TakeAside(node);
        i = Code_ParseVariable(p, i + 1, node);
        if (EvalErrorFlag) {
            CodeTree_FreeNode(&target, false);
            return i;
        }
        CodeTree_FreeNode(&node->children[0], false);
        node->children[0] = target;
        Node_Finish(p, node);
    }
    return i;
}

// One binary level, left-associative: a op b op c is (a op b) op c.
int32_t Code_ParseBinaryLevel(SParser* p, int level, int32_t i, SCodeTreeNode* node)
{
    i = level >= 6 ? Code_ParseDotted(p, i, node) : Code_ParseBinaryLevel(p, level + 1, i, node);
    while (!EvalErrorFlag && IsLevelOperator(level, p->Kind(i))) {
        const int32_t op = p->Kind(i);
        SCodeTreeNode left = Node_TakeAside(node);
        node->kind = CodeNode_Binary;
        node->id = op;
        node->position = left.position;
        *CodeTree_AddChild(node, left.position) = left;
        SCodeTreeNode* right = CodeTree_AddChild(node, p->Position(i + 1));
        i = level >= 6 ? Code_ParseDotted(p, i + 1, right) : Code_ParseBinaryLevel(p, level + 1, i + 1, right);
        if (!EvalErrorFlag) Node_Finish(p, node);
    }
    return i;
}

int32_t Code_ParseLogical(SParser* p, int32_t i, SCodeTreeNode* node)
{
    const SDepthGuard guard(p);
    if (!guard.Enter(i)) return i;
    return Code_ParseBinaryLevel(p, 1, i, node);
}

// Parses an expression into a new child of the node.
int32_t Code_ParseChildExpression(SParser* p, int32_t i, SCodeTreeNode* node)
{
    return Code_ParseLogical(p, i, CodeTree_AddChild(node, p->Position(i)));
}

// Parses a statement into a new child of the node.
int32_t Code_ParseChildStatement(SParser* p, int32_t i, SCodeTreeNode* node)
{
    return Code_ParseStatement(p, i, CodeTree_AddChild(node, p->Position(i)));
}

// Statements up to the end token into the node; "Symbol  } expected." when
// the text ends first. Returns the index after the end token.
int32_t Code_ParseStatementsToEnd(SParser* p, int32_t i, SCodeTreeNode* node)
{
    while (p->Kind(i) != TOKEN_BLOCK_END) {
        if (p->Kind(i) == TOKEN_END) {
            p->Error(i, "Symbol  } expected.");
            return i;
        }
        i = Code_ParseChildStatement(p, i, node);
        if (EvalErrorFlag) return i;
    }
    return i + 1;
}

int32_t Code_ParseBlock(SParser* p, int32_t i, SCodeTreeNode* node)
{
    node->kind = CodeNode_Block;
    node->position = p->Position(i + 1);
    return Code_ParseStatementsToEnd(p, i + 1, node);
}

int32_t Code_ParseAssignment(SParser* p, int32_t i, SCodeTreeNode* node)
{
    node->kind = CodeNode_Assign;
    i = Code_ParseDotted(p, i, CodeTree_AddChild(node, p->Position(i)));
    if (EvalErrorFlag) return i;
    if (node->children[0].kind != CodeNode_Variable) {
        p->Error(i, "Variable name expected.");
        return i;
    }
    if (!IsAssignmentKind(p->Kind(i))) {
        p->Error(i, "Assignment operator expected.");
        return i;
    }
    node->id = p->Kind(i);
    return Code_ParseChildExpression(p, i + 1, node);
}

// "var" and "globalvar": names (commas optional) until a token that is not
// a variable; no initialiser.
int32_t Code_ParseDeclaration(SParser* p, int32_t i, SCodeTreeNode* node)
{
    node->kind = p->Kind(i);
    node->position = p->Position(i + 1);
    ++i;
    while (p->Kind(i) == TOKEN_VARIABLE) {
        SCodeTreeNode* name = CodeTree_AddChild(node, p->Position(i));
        name->kind = CodeNode_Constant;
        name->id = p->At(i).id;
        name->unused = 1;
        if (name->id < CODE_VARIABLE_ID_BASE) {
            p->Error(i, "Cannot redeclare a builtin variable.");
            return i;
        }
        ++i;
        if (p->Kind(i) == TOKEN_COMMA) ++i;
    }
    return i;
}

// The keyword statements with a condition or value and a body.
int32_t Code_ParseKeywordStatement(SParser* p, int32_t i, SCodeTreeNode* node)
{
    const int32_t keyword = p->Kind(i);
    node->kind = keyword;
    node->position = p->Position(i + 1);
    ++i;
    switch (keyword) {
    case TOKEN_IF:
        i = Code_ParseChildExpression(p, i, node);
        if (EvalErrorFlag) return i;
        if (p->Kind(i) == TOKEN_THEN) ++i;
        i = Code_ParseChildStatement(p, i, node);
        if (EvalErrorFlag || p->Kind(i) != TOKEN_ELSE) return i;
        return Code_ParseChildStatement(p, i + 1, node);
    case TOKEN_WHILE:
    case TOKEN_WITH:
        i = Code_ParseChildExpression(p, i, node);
        if (EvalErrorFlag) return i;
        if (p->Kind(i) == TOKEN_DO) ++i;
        return Code_ParseChildStatement(p, i, node);
    case TOKEN_REPEAT:
        i = Code_ParseChildExpression(p, i, node);
        if (EvalErrorFlag) return i;
        return Code_ParseChildStatement(p, i, node);
    case TOKEN_DO:
        i = Code_ParseChildStatement(p, i, node);
        if (EvalErrorFlag) return i;
        if (p->Kind(i) != TOKEN_UNTIL) {
            p->Error(i, "Keyword until expected.");
            return i;
        }
        return Code_ParseChildExpression(p, i + 1, node);
    case TOKEN_FOR:
        if (p->Kind(i) != TOKEN_OPEN) {
            p->Error(i, "Symbol ( expected.");
            return i;
        }
        i = Code_ParseChildStatement(p, i + 1, node);
        if (EvalErrorFlag) return i;
        if (p->Kind(i) == TOKEN_SEMICOLON) ++i;
        i = Code_ParseChildExpression(p, i, node);
        if (EvalErrorFlag) return i;
        if (p->Kind(i) == TOKEN_SEMICOLON) ++i;
        i = Code_ParseChildStatement(p, i, node);
        if (EvalErrorFlag) return i;
        if (p->Kind(i) != TOKEN_CLOSE) {
            p->Error(i, "Symbol ) expected.");
            return i;
        }
        return Code_ParseChildStatement(p, i + 1, node);
    case TOKEN_RETURN:
        return Code_ParseChildExpression(p, i, node);
    case TOKEN_SWITCH:
        i = Code_ParseChildExpression(p, i, node);
        if (EvalErrorFlag) return i;
        if (p->Kind(i) != TOKEN_BEGIN) {
            p->Error(i, "Symbol {  expected.");
            return i;
        }
        return Code_ParseStatementsToEnd(p, i + 1, node);
    case TOKEN_CASE:
        i = Code_ParseChildExpression(p, i, node);
        if (EvalErrorFlag) return i;
        if (p->Kind(i) != TOKEN_COLON) {
            p->Error(i, "Symbol : expected.");
            return i;
        }
        return i + 1;
    case TOKEN_DEFAULT:
        if (p->Kind(i) != TOKEN_COLON) {
            p->Error(i, "Symbol : expected.");
            return i;
        }
        return i + 1;
    default:
        return i;
    }
}

int32_t Code_ParseStatement(SParser* p, int32_t i, SCodeTreeNode* node)
{
    const SDepthGuard guard(p);
    if (!guard.Enter(i)) return i;
    CodeTree_InitNode(node, p->Position(i));
    switch (p->Kind(i)) {
    case TOKEN_FUNCTION:
        i = Code_ParseCall(p, i, node);
        break;
    case TOKEN_BEGIN:
        i = Code_ParseBlock(p, i, node);
        break;
    case TOKEN_IF:
    case TOKEN_WHILE:
    case TOKEN_DO:
    case TOKEN_FOR:
    case TOKEN_REPEAT:
    case TOKEN_WITH:
    case TOKEN_RETURN:
    case TOKEN_SWITCH:
    case TOKEN_CASE:
    case TOKEN_DEFAULT:
        i = Code_ParseKeywordStatement(p, i, node);
        break;
    case TOKEN_VAR:
    case TOKEN_GLOBALVAR:
        i = Code_ParseDeclaration(p, i, node);
        break;
    case TOKEN_EXIT:
    case TOKEN_BREAK:
    case TOKEN_CONTINUE:
        node->kind = p->Kind(i);
        ++i;
        break;
    case TOKEN_SEMICOLON:
        break;
    case TOKEN_END:
        p->Error(i, "Unexpected end of code reached.");
        return i;
    default:
        i = Code_ParseAssignment(p, i, node);
        break;
    }
    if (EvalErrorFlag) return i;
    while (p->Kind(i) == TOKEN_SEMICOLON) ++i;
    Node_Finish(p, node);
    return i;
}

// An empty resolved list (never made by the phases before) reads as the end.
const SResolvedTokenList* Code_NonEmpty(const SResolvedTokenList* tokens)
{
    static SResolvedToken end = {TOKEN_END, 0, {}, 0};
    static const SResolvedTokenList endOnly = {1, &end};
    return tokens->count > 0 ? tokens : &endOnly;
}

} // namespace

SCodeTreeNode* CodeTree_AddChild(SCodeTreeNode* node, int32_t position)
{
    const size_t needed = (static_cast<size_t>(node->childCount) + 1) * sizeof(SCodeTreeNode);
    if (node->children == nullptr || MemoryManager_Size(node->children) < needed) {
        // Grown geometrically: a block may hold many statements.
        const size_t capacity = node->childCount < 2 ? 2 : static_cast<size_t>(node->childCount) * 2;
        node->children = static_cast<SCodeTreeNode*>(MEM_REALLOC(node->children, capacity * sizeof(SCodeTreeNode)));
    }
    SCodeTreeNode* child = &node->children[node->childCount++];
    std::memset(child, 0, sizeof *child);
    CodeTree_InitNode(child, position);
    return child;
}

bool Code_ParseProgram(CCode* code, const SResolvedTokenList* tokens, SCodeTreeNode* root)
{
    EvalErrorFlag = false;
    SParser p{code, Code_NonEmpty(tokens)};
    CodeTree_InitNode(root, p.Position(0));
    if (p.Kind(0) == TOKEN_END) {
        root->kind = CodeNode_EmptyProgram;
        return true;
    }
    if (p.Kind(0) == TOKEN_BEGIN) {
        const int32_t i = Code_ParseBlock(&p, 0, root);
        if (!EvalErrorFlag && p.Kind(i) != TOKEN_END) p.Error(i, "Program ends before end of the code.");
        return !EvalErrorFlag;
    }
    root->kind = CodeNode_Block;
    int32_t i = 0;
    while (!EvalErrorFlag && p.Kind(i) != TOKEN_END) i = Code_ParseChildStatement(&p, i, root);
    return !EvalErrorFlag;
}

bool Code_ParseExpression(CCode* code, const SResolvedTokenList* tokens, SCodeTreeNode* root)
{
    EvalErrorFlag = false;
    SParser p{code, Code_NonEmpty(tokens)};
    CodeTree_InitNode(root, p.Position(0));
    if (p.Kind(0) == TOKEN_END) {
        root->kind = CodeNode_Constant;
        ScriptValue_Free(&root->value);
        ScriptValue_SetReal(&root->value, 0.0);
        return true;
    }
    Code_ParseLogical(&p, 0, root);
    return !EvalErrorFlag;
}
