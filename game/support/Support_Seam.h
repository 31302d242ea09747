// Stand-ins for scripts of parts of the game that are not built yet. A seam
// is a unit of the script shape that records each call as
// "name(arg, arg, ...)" and returns a neutral value that a test may set. It
// is not in the compiled code table: nothing pretends the script exists.
//
//   QVX_SEAM(isActor, 0)    defines qvx_Script_isActor, answering 0
#pragma once

#include <string>
#include <vector>

#include "game/support/Support_Declare.h"

namespace qvx {

// Records the call and writes the seam's answer (the neutral value, unless a
// test set another) into result.
ScriptValue* Seam_Run(const char* name, double neutral, ScriptValue* result, int argc, ScriptValue** args);

// Test controls: the calls so far, oldest first; the answer of one seam; and
// the reset of both.
const std::vector<std::string>& Seam_Calls();
void Seam_SetAnswer(const char* name, double answer);
void Seam_Reset();

} // namespace qvx

#define QVX_SEAM(name, neutral)                                                                                  \
    QVX_UNIT_SIGNATURE(qvx_Script_##name)                                                                        \
    {                                                                                                            \
        (void)self;                                                                                              \
        (void)other;                                                                                             \
        return ::qvx::Seam_Run(#name, (neutral), result, argc, args);                                            \
    }
