// SEAM: the byte-code interpreter is not built yet; the interpreter of the
// runtime core replaces this file. Until then no interpreted code ever runs,
// so there is never a frame to describe.
#include "Files/Code/Code_VM.h"

#include "Files/Runner/Runner_SeamLog.h"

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
