#include "Win32/Program_Path.h"

#include "Port/Win32/Module.h"

const char* GetExecutablePath()
{
    static char s_ProgramPath[1024];
    static bool s_ProgramPathKnown = false;
    if (!s_ProgramPathKnown) {
        Port_GetModuleFileName(s_ProgramPath, sizeof s_ProgramPath);
        s_ProgramPathKnown = true;
    }
    return s_ProgramPath;
}
