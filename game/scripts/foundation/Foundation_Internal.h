// Helpers shared by the foundation's script files for code outside a script
// body: a built-in or a script called with no instance (for the calls that
// read neither self nor other).
#pragma once

#include "game/support/Support_Script.h"

qvx::Value Foundation_Call(qvx::F::BuiltinFunction fn, qvx::Args list);
qvx::Value Foundation_CallScript(ScriptFunction script, qvx::Args list);
