// SEAM: running byte code and parse trees is not built yet; the code
// execution of the script compiler and interpreter subsystem (with the
// byte-code interpreter of the runtime core) replaces this file. Until then
// the units of a compiled-ahead game run (their compiled functions), constant
// units give their value, and a unit with byte code fails with a compile
// error saying it cannot run yet.
#include "Files/Code/Code_Exec.h"

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Main.h"
#include "Files/Script/Script_Main.h"

bool Code_Execute(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result)
{
    EvalErrorFlag = false;
    if (code == nullptr) return true;
    switch (code->kind) {
    case CODE_KIND_PROGRAM:
    case CODE_KIND_EXPRESSION:
        if (code->compiledEntry != nullptr && code->compiledEntry->function != nullptr) {
            // The compiled function's own result goes to a scratch value; the
            // caller's result is left as it was.
            ScriptValue scratch;
            ScriptValue_SetUndefined(&scratch);
            scratch.flags = 0;
            ScriptValue* slots[SCRIPT_ARGUMENT_SLOTS];
            for (int i = 0; i < SCRIPT_ARGUMENT_SLOTS; ++i) slots[i] = &g_ArgumentSlots[i];
            code->compiledEntry->function(self, other, &scratch, 0, slots);
            ScriptValue_Free(&scratch);
            return true;
        }
        if (code->code != nullptr && code->code->size > 0) {
            CodeError_AtPosition(code, 0, "byte code cannot be run by this runner yet");
            return false;
        }
        return true;
    case CODE_KIND_CONSTANT:
        ScriptValue_Free(result);
        ScriptValue_Copy(result, &code->constant);
        return true;
    default:
        return true;
    }
}
