// SEAM: the built-in variables are not built yet; the game state and
// information variables of the runtime core replace this file. Until then
// there is no working_directory variable to work out; the call is recorded.
#include "Files/Variable/Variable_BuiltIn.h"

#include "Files/Runner/Runner_SeamLog.h"

void BuiltIn_InitWorkingDirectory(const char* /*gameFilePath*/)
{
    SeamLog_Record("BuiltIn_InitWorkingDirectory");
}

void BuiltInVariable_Init()
{
    SeamLog_Record("BuiltInVariable_Init");
}
