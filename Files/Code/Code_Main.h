// Code units: one unit of game code (a script, an event's action code, a
// room's or an instance's creation code, a library initialisation text, an
// extension script or a debugger expression).
//
// This is the start of the code-unit class: so far only what error reporting
// reads (the kind and the source text). Compilation, byte code, the line
// table, the name, the code-entry binding and the code table come with the
// code loader.
#pragma once

#include <cstdint>

enum ECodeKind : int32_t {
    CODE_KIND_PROGRAM = 1,     // statements
    CODE_KIND_EXPRESSION = 2,  // one expression
    CODE_KIND_CONSTANT = 3,    // an expression folded to one value
};

struct CCode {
    // A unit to be compiled from text: an expression unit when isExpression
    // is set, else a program. The text is not owned.
    CCode(const char* sourceText, bool isExpression)
        : kind(isExpression ? CODE_KIND_EXPRESSION : CODE_KIND_PROGRAM), text(sourceText)
    {
    }
    virtual ~CCode() = default;
    CCode(const CCode&) = delete;
    CCode& operator=(const CCode&) = delete;

    const char* GetText() const { return text; }

    int32_t kind;
    const char* text;   // source text, not owned; may be null
};
