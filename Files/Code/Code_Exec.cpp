// The two ways callers surface a failed run of a code unit.
#include "Files/Code/Code_Exec.h"

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"

bool Code_ExecuteAndReport(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result)
{
    if (Code_Execute(self, other, code, result)) return true;
    CodeError_ReportRuntime(LastCompileError, false);
    EvalErrorFlag = false;
    return false;
}

bool Code_ExecuteOrError(CObjectInstance* self, CObjectInstance* other, CCode* code, ScriptValue* result)
{
    if (Code_Execute(self, other, code, result)) return true;
    ScriptValue_Free(result);
    ScriptValue_SetString(result, "ERROR");
    return false;
}
