// SEAM: the script compiler is not built yet; the compiler phases and the
// byte code generator of the script compiler subsystem replace this file.
// Until then no text can be compiled: every attempt fails with a compile
// error, and no byte code is ever generated.
#include "Files/Code/Code_Compile.h"

#include "Files/Code/Code_Error.h"
#include "Files/Runner/Runner_SeamLog.h"

bool Code_CompileFrontPhases(CCode* code)
{
    CodeError_AtPosition(code, 0, "script text cannot be compiled by this runner yet");
    return false;
}

void CodeGen_CompileUnit(CCode* /*code*/)
{
}

void Code_CompilerShutdown()
{
    SeamLog_Record("Code_CompilerShutdown");
}
