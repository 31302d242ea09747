// Constant folding: the last compiler phase before code generation. It
// rewrites the parse tree in place: operations on constants become
// constants, variables with a constant target and no index become simple
// variables (kind 8) with the target as an integer, constant case labels
// become kind 31, and names declared with "var" get the local target (-7)
// wherever they are used after the declaration in the unit.
#pragma once

struct CCode;
struct SCodeTreeNode;

// Clears the compile-error flag and the local-name list, then folds the tree
// bottom-up. False after the first error (a refused constant operation, or
// "Left hand side must be a real value." for a constant target that is not
// a real).
bool Code_FoldConstants(CCode* code, SCodeTreeNode* root);
