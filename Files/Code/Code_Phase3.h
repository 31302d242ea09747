// The parser: the third compiler phase, a recursive descent over the
// resolved tokens that builds a code unit's parse tree (SCodeTreeNode, held
// in the unit). Node kinds reuse the token numbers: the statement kinds are
// the keyword numbers, 5, 6 and 7 the resolved-token kinds, 101 the
// assignment.
#pragma once

#include <cstdint>

struct CCode;
struct SCodeTreeNode;
struct SResolvedTokenList;

enum ECodeNode : int32_t {
    CodeNode_EmptyProgram = -2,
    CodeNode_Empty = -1,           // an empty statement
    CodeNode_Constant = 5,         // value; in a declaration, id is the declared variable
    CodeNode_Call = 6,             // id: function id; children: the arguments
    CodeNode_Variable = 7,         // id: variable id; child 0 the target, then 0 to 2 indexes
    CodeNode_SimpleVariable = 8,   // made by folding: target field holds the target, child 0 kept
    CodeNode_If = 13,              // condition, then, optional else
    CodeNode_While = 16,           // condition, body
    CodeNode_DoUntil = 17,         // body, condition
    CodeNode_For = 18,             // initial statement, condition, step statement, body
    CodeNode_Repeat = 20,          // count, body
    CodeNode_Exit = 21,
    CodeNode_Break = 22,
    CodeNode_Continue = 23,
    CodeNode_With = 24,            // target, body
    CodeNode_Return = 25,          // value
    CodeNode_Switch = 26,          // value, then the statements of the body, labels included
    CodeNode_Case = 27,            // label expression
    CodeNode_Default = 28,
    CodeNode_Var = 29,             // one constant child per declared name
    CodeNode_GlobalVar = 30,
    CodeNode_ConstantCase = 31,    // made by folding: a case whose label is a constant
    CodeNode_Assign = 101,         // id: the assignment token; target variable, value
    CodeNode_Block = 1000,
    CodeNode_Unary = 1010,         // id: operator token; operand
    CodeNode_Binary = 1011,        // id: operator token; left, right
};

// The most arguments a call takes.
constexpr int32_t CODE_MAX_ARGUMENTS = 16;

// The deepest parse tree the compiler builds (blocks, parentheses, operator
// chains, dots and indexes all count): the later phases and the tree
// interpreter recurse over the tree, so a deeper text is refused with
// "Code is nested too deeply." rather than overflowing the stack.
constexpr int32_t CODE_MAX_NESTING = 1000;

// Parses a program into the root: an empty program gives kind -2; a program
// that begins with a block is that block; otherwise a block of the
// statements. Clears the compile-error flag first; false after an error
// (the partly built tree stays attached to the root).
bool Code_ParseProgram(CCode* code, const SResolvedTokenList* tokens, SCodeTreeNode* root);
// Parses one expression into the root (the constant real 0 for an empty
// text); tokens after it are not examined.
bool Code_ParseExpression(CCode* code, const SResolvedTokenList* tokens, SCodeTreeNode* root);

// Appends a zero-filled child initialised at the position and returns it;
// the pointer holds until the next child is added.
SCodeTreeNode* CodeTree_AddChild(SCodeTreeNode* node, int32_t position);
