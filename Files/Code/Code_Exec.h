// Running a code unit: the one entry through which event and time-line
// code, creation code, script resources and extension scripts run, and its
// two ways of surfacing a failure.
#pragma once

struct CCode;
struct CObjectInstance;
struct ScriptValue;

// Runs the unit for self and other: its compiled-ahead function when it has
// one; else, with "-oldexec", its parse tree in the tree interpreter (a unit
// never compiled, or run for a null instance, fails), otherwise its byte
// code (a unit without any runs nothing); a constant unit copies its value
// into the result. The value of an expression, or what a program's "return"
// or last statement left, is in the result. True unless the run failed (the
// failure's text is the last compile error). A null unit runs nothing.
bool Code_Execute(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result);
// Code_Execute; a failure is reported as a non-fatal runtime error and the
// code error flag is cleared.
bool Code_ExecuteAndReport(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result);
// Code_Execute; on a failure the result is released and becomes the text
// "ERROR".
bool Code_ExecuteOrError(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result);
