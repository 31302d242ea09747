// The script compiler as code units call it: the front phases that turn a
// unit's text into its parse tree, and the byte code generator.
#pragma once

struct CCode;

// Tokenising and name resolution, the program or expression parser by the
// unit's kind into its root node, then constant folding; each phase runs only
// when the one before succeeded. True when all succeeded; errors are reported
// through CodeError_AtPosition.
bool Code_CompileFrontPhases(CCode* code);
// Turns the unit's parse tree into byte code and a line table and hands both
// to the unit (its code and lineTable).
void CodeGen_CompileUnit(CCode* code);

// Shut-down of the compiler (nothing to free).
void Code_CompilerShutdown();
