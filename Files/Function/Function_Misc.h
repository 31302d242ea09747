// The miscellaneous built-in family: events and variables by name, dates,
// external library calls, debug output and the process built-ins, registered
// by RegisterMiscFunctions in their fixed order (the external-call group only
// while external calls are allowed).
#pragma once

#include <cstdint>

struct ScriptValue;

void RegisterMiscFunctions();

// The modules of the family offer their handlers to the ordered registration.
void Event_OfferBuiltins();      // event_* and variable_* (Function_Event.cpp)
void Date_OfferBuiltins();       // date_* (Function_Date.cpp)
void External_OfferBuiltins();   // external_* (Function_External.cpp)

// Calendar fields in local time again (the setting at start).
void Date_ResetTimezone();

// Prints the value's text and a line feed on the error console: a string
// unchanged, any other value in its text form.
void DebugOutput_PrintValue(const ScriptValue* value);
// red | green << 8 | blue << 16, each taken modulo 256.
uint32_t MakeColourRGB(int32_t red, int32_t green, int32_t blue);

// ---- Argument readers shared by the family's modules --------------------------------
// Argument n as a number (reals and integers), or 0 when it is missing or is
// not a number: a text is never read as a number.
double MiscArg_Real(int argc, const ScriptValue* args, int n);
// Rounded to the nearest whole number, halves to even.
int32_t MiscArg_Round(int argc, const ScriptValue* args, int n);
// The text of argument n, or null when it is missing or not a text (a null
// text block reads as "").
const char* MiscArg_Text(int argc, const ScriptValue* args, int n);
