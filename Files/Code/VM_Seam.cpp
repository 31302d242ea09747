// SEAM: the byte-code interpreter is not built yet; the interpreter of
// "Byte code: format, generator, disassembler and interpreter" replaces this
// file. Until then no byte code runs: running a unit's byte code is recorded
// and reported as a non-fatal runtime error, and there is never a frame to
// describe.
#include "Files/Code/Code_VM.h"

#include "Files/Code/Code_Error.h"
#include "Files/Runner/Runner_SeamLog.h"

void VM_ExecuteScript(const char* /*name*/, CObjectInstance* /*self*/, CObjectInstance* /*other*/,
                      VMBuffer* /*code*/, ScriptValue* /*result*/, VMBuffer* /*lineTable*/, const char* /*text*/)
{
    SeamLog_Record("VM_ExecuteScript");
    CodeError_ReportRuntime("byte code cannot be run by this runner yet", false);
}

SVMFrame* VM_CurrentFrame()
{
    return nullptr;
}

int VM_CallDepth(const SVMFrame* /*frame*/)
{
    return 0;
}

bool VM_FramePosition(const SVMFrame* /*frame*/, int /*level*/, SVMFramePosition* /*out*/)
{
    return false;
}

CVariableList* VM_FrameLocals(const SVMFrame* /*frame*/)
{
    return nullptr;
}

CVariableList* VM_FrameSelfVariables(const SVMFrame* /*frame*/)
{
    return nullptr;
}

// No interpreter, no argument slots to free.
void VM_FreeArgumentSlots()
{
}

void VM_Init()
{
    SeamLog_Record("VM_Init");
}

void VM_FreeAll()
{
    SeamLog_Record("VM_FreeAll");
}
