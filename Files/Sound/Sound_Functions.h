// The argument check shared by the sound family's built-ins.
#pragma once

struct ScriptValue;

// True when exactly `expected` arguments were given and each is a real (each
// a text when `texts`); otherwise reports "Illegal argument count" or
// "Illegal argument type" as a non-fatal runtime error and gives false.
bool Sound_ValidateArguments(int argc, const ScriptValue* args, int expected, bool texts = false);
