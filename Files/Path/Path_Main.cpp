#include "Files/Path/Path_Main.h"

#include <cstdio>
#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Path/Path_Class.h"
#include "Files/Platform/cARRAY_CLASS.h"
#include "Files/Runner/Runner_Form.h"
#include "Platform/MemoryManager.h"

namespace {

// The two tables always have the same length.
cARRAY_CLASS<CMotionPath> g_MotionPaths;
cARRAY_MEMORY<char> g_MotionPathNames;

char* PathMain_CopyName(const char* text)
{
    const size_t n = std::strlen(text);
    char* copy = static_cast<char*>(MEM_ALLOC(n + 1));
    std::memcpy(copy, text, n + 1);
    return copy;
}

// Appends a path under the name "__newpath<index>"; returns its index.
int32_t PathMain_AppendNew(CMotionPath* path)
{
    const int32_t index = g_MotionPaths.GetLength();
    char name[32];
    std::snprintf(name, sizeof name, "__newpath%d", index);
    g_MotionPaths.SetLength(index + 1);
    g_MotionPathNames.SetLength(index + 1);
    g_MotionPaths[index] = path;
    g_MotionPathNames[index] = PathMain_CopyName(name);
    return index;
}

void PathMain_FreeTables()
{
    g_MotionPaths.SetLength(0);
    g_MotionPathNames.SetLength(0);
}

} // namespace

bool MotionPath_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    // Records are read through the checked access to the block being walked.
    uint32_t count = 0;
    if (!GameData_ResourceList(chunk, size, &count)) return false;
    PathMain_FreeTables();
    g_MotionPaths.SetLength(static_cast<int>(count));
    g_MotionPathNames.SetLength(static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i) {
        g_MotionPaths[i] = nullptr;
        g_MotionPathNames[i] = nullptr;
        const uint32_t offset = GameData_ResourceOffset(chunk, i);
        if (offset == 0) continue;
        uint32_t nameOffset = 0;
        if (!GameData_ReadU32(offset, &nameOffset)) {
            GameData_ReportDamage("PATH record %u at %u lies outside the game data", i, offset);
            return false;
        }
        const char* name = GameData_String(nameOffset);
        if (nameOffset != 0 && name == nullptr) return false;   // reported as damage
        CMotionPath* path = new CMotionPath();
        if (!path->LoadFromChunk(offset)) {
            delete path;
            return false;
        }
        g_MotionPaths[i] = path;
        g_MotionPathNames[i] = name != nullptr ? PathMain_CopyName(name) : nullptr;
    }
    return true;
}

bool MotionPath_IsValid(int32_t index)
{
    return g_MotionPaths.Get(index) != nullptr;
}

CMotionPath* MotionPath_ByIndex(int32_t index)
{
    return g_MotionPaths.Get(index);
}

const char* MotionPath_NameOf(int32_t index)
{
    if (g_MotionPaths.Get(index) == nullptr) return "<undefined>";
    const char* name = g_MotionPathNames.Get(index);
    return name != nullptr ? name : "<undefined>";
}

int32_t MotionPath_IndexOfName(const char* name)
{
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < g_MotionPaths.GetLength(); ++i) {
        if (g_MotionPaths[i] == nullptr) continue;
        const char* own = g_MotionPathNames[i];
        if (own != nullptr && std::strcmp(own, name) == 0) return i;
    }
    return -1;
}

int32_t MotionPath_Count()
{
    return g_MotionPaths.GetLength();
}

int32_t MotionPath_Add()
{
    return PathMain_AppendNew(new CMotionPath());
}

bool MotionPath_Delete(int32_t index)
{
    CMotionPath* path = g_MotionPaths.Get(index);
    if (path == nullptr) return false;
    delete path;   // its points go with it
    g_MotionPaths[index] = nullptr;
    MemoryManager_Free(g_MotionPathNames[index]);
    g_MotionPathNames[index] = nullptr;
    return true;
}

int32_t MotionPath_Duplicate(int32_t index)
{
    const CMotionPath* source = g_MotionPaths.Get(index);
    if (source == nullptr) return -1;
    CMotionPath* copy = new CMotionPath();
    copy->Assign(source);
    return PathMain_AppendNew(copy);
}

bool MotionPath_Assign(int32_t destination, int32_t source)
{
    const CMotionPath* from = g_MotionPaths.Get(source);
    if (from == nullptr) return false;
    if (destination < 0 || destination >= g_MotionPaths.GetLength()) return false;
    if (destination == source) {
        CodeError_ReportRuntime("ERROR: Can not assign a path to itself!", false);
        return false;
    }
    if (g_MotionPaths[destination] == nullptr) g_MotionPaths[destination] = new CMotionPath();
    g_MotionPaths[destination]->Assign(from);
    return true;
}

void MotionPath_ResetTables()
{
    PathMain_FreeTables();
}

void MotionPath_Reset()
{
    PathMain_FreeTables();
}

void MotionPath_FreeAll()
{
    PathMain_FreeTables();
}
