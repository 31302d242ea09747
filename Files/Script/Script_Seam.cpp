// Stand-in for the script resource module, which is not built yet: no game
// data is loaded, so there are no scripts unless a test names some. The
// script resource module (Script_Main / Script_Class, with the compiled code
// table of the compiled game record) replaces this file.
#include "Files/Script/Script_Main.h"
#include "Files/Runner/Runner_SeamLog.h"

#include <cstring>

namespace {
const char* const* g_ScriptSeamNames = nullptr;
int g_ScriptSeamNameCount = 0;
const ScriptFunction* g_ScriptSeamFunctions = nullptr;
int g_ScriptSeamFunctionCount = 0;
} // namespace

int Script_IndexOfName(const char* name)
{
    if (name == nullptr) return -1;
    for (int i = 0; i < g_ScriptSeamNameCount; ++i) {
        const char* n = g_ScriptSeamNames[i];
        if (n != nullptr && std::strcmp(n, name) == 0) return i;
    }
    return -1;
}

ScriptFunction Script_CompiledFunction(int index)
{
    if (index < 0 || index >= g_ScriptSeamFunctionCount) return nullptr;
    return g_ScriptSeamFunctions[index];
}

void ScriptSeam_SetNames(const char* const* names, int count)
{
    g_ScriptSeamNames = count > 0 ? names : nullptr;
    g_ScriptSeamNameCount = count > 0 ? count : 0;
}

void ScriptSeam_SetFunctions(const ScriptFunction* functions, int count)
{
    g_ScriptSeamFunctions = count > 0 ? functions : nullptr;
    g_ScriptSeamFunctionCount = count > 0 ? count : 0;
}

// Loading is recorded only (with the chunk the walk handed over).
bool Script_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    SeamLog_Record("Script_ReadChunk", chunk, size);
    return true;
}

bool Script_Prepare()
{
    SeamLog_Record("Script_Prepare");
    return true;
}
