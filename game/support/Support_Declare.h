// Declarations of compiled units for calls across files: a light header.
#pragma once

struct CObjectInstance;
struct ScriptValue;

// The shape every compiled unit has.
#define QVX_UNIT_SIGNATURE(fn)                                                                                   \
    ScriptValue* fn(CObjectInstance* self, CObjectInstance* other, ScriptValue* result, int argc, ScriptValue** args)

// Declares a script defined elsewhere: QVX_DECLARE_SCRIPT(loop_val); then
// CallScript(qvx_Script_loop_val, {...}).
#define QVX_DECLARE_SCRIPT(name) QVX_UNIT_SIGNATURE(qvx_Script_##name)
