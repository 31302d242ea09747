// Stand-in for the extension module, which is not built yet: there are no
// extension packages (this game's data has none), so no name is found and no
// id has an argument count, unless a test names some functions. The extension
// module replaces this file.
#include "Files/Extension/Extension_Main.h"
#include "Files/Runner/Runner_SeamLog.h"

#include <cstring>

namespace {
const char* const* g_ExtensionSeamNames = nullptr;
const int32_t* g_ExtensionSeamArgCounts = nullptr;
int g_ExtensionSeamCount = 0;
} // namespace

int32_t Extension_FindFunction(const char* name)
{
    if (name == nullptr) return -1;
    for (int i = 0; i < g_ExtensionSeamCount; ++i) {
        const char* n = g_ExtensionSeamNames[i];
        if (n != nullptr && std::strcmp(n, name) == 0) return i;
    }
    return -1;
}

int32_t Extension_GetFunctionArgCount(int32_t index)
{
    if (index < 0 || index >= g_ExtensionSeamCount) return -1;
    return g_ExtensionSeamArgCounts[index];
}

void ExtensionSeam_SetFunctions(const char* const* names, const int32_t* argCounts, int count)
{
    const bool any = count > 0 && names != nullptr && argCounts != nullptr;
    g_ExtensionSeamNames = any ? names : nullptr;
    g_ExtensionSeamArgCounts = any ? argCounts : nullptr;
    g_ExtensionSeamCount = any ? count : 0;
}

// No package runs: the call is recorded and the result left as the caller
// set it.
bool Extension_CallFunction(int32_t /*index*/, CObjectInstance* /*self*/, CObjectInstance* /*other*/, int /*argc*/,
                            ScriptValue* /*args*/, ScriptValue* /*result*/)
{
    SeamLog_Record("Extension_CallFunction");
    return true;
}

// Loading is recorded only (with the chunk the walk handed over).
void Extension_Load(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    SeamLog_Record("Extension_Load", chunk, size);
}

bool Extension_Prepare()
{
    SeamLog_Record("Extension_Prepare");
    return true;
}

// No packages: nothing to initialise or finalise.
bool Extension_RunInitFunctions()
{
    SeamLog_Record("Extension_RunInitFunctions");
    return true;
}

bool Extension_RunFinalFunctions()
{
    SeamLog_Record("Extension_RunFinalFunctions");
    return true;
}
