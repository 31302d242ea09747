// The time-line table: reading the "TMLN" chunk, lookups, time lines made
// and deleted at run time, and the prepare step.
#include "Files/Animation/TimeLine_Main.h"

#include <cstdio>
#include <cstring>

#include "Files/Animation/TimeLine_Class.h"
#include "Files/Base/Value.h"
#include "Files/Platform/cARRAY_CLASS.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"
#include "Platform/MemoryManager.h"

namespace {

// The two tables always have the same length. Every name is a runtime copy,
// also those read from the game data: a pointer into the data could not be
// told apart from an own block safely when the slot is freed.
cARRAY_CLASS<CTimeLine> g_TimeLines;
cARRAY_MEMORY<char> g_TimeLineNames;

void TimeLineMain_FreeTables()
{
    g_TimeLines.SetLength(0);
    g_TimeLineNames.SetLength(0);
}

} // namespace

int32_t TimeLine_Count()
{
    return g_TimeLines.GetLength();
}

bool TimeLine_IsValid(int32_t index)
{
    return g_TimeLines.Get(index) != nullptr;
}

CTimeLine* TimeLine_ByIndex(int32_t index)
{
    return g_TimeLines.Get(index);
}

const char* TimeLine_NameOf(int32_t index)
{
    if (!TimeLine_IsValid(index)) return "<undefined>";
    const char* name = g_TimeLineNames[index];
    return name != nullptr ? name : "<undefined>";
}

int32_t TimeLine_IndexOfName(const char* name)
{
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < g_TimeLines.GetLength(); ++i) {
        if (g_TimeLines[i] == nullptr) continue;
        const char* own = g_TimeLineNames[i];
        if (own != nullptr && std::strcmp(own, name) == 0) return i;
    }
    return -1;
}

int32_t TimeLine_Add()
{
    const int32_t index = g_TimeLines.GetLength();
    char name[32];
    std::snprintf(name, sizeof name, "__newtimeline%d", index);
    g_TimeLines.Insert(index, new CTimeLine());
    g_TimeLineNames.Insert(index, String_Duplicate(name));
    return index;
}

bool TimeLine_Delete(int32_t index)
{
    CTimeLine* timeLine = g_TimeLines.Get(index);
    if (timeLine == nullptr) return false;
    delete timeLine;
    g_TimeLines[index] = nullptr;
    MemoryManager_Free(g_TimeLineNames[index]);
    g_TimeLineNames[index] = nullptr;
    return true;
}

void TimeLine_ResetTables()
{
    TimeLineMain_FreeTables();
}

bool TimeLine_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    // Records are read through the checked access to the block being walked.
    uint32_t count = 0;
    if (!GameData_ResourceList(chunk, size, &count)) return false;
    TimeLineMain_FreeTables();
    g_TimeLines.SetLength(static_cast<int>(count));
    g_TimeLineNames.SetLength(static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i) {
        g_TimeLines[static_cast<int>(i)] = nullptr;
        g_TimeLineNames[static_cast<int>(i)] = nullptr;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = GameData_ResourceOffset(chunk, i);
        if (offset == 0) continue;
        auto* timeLine = new CTimeLine();
        g_TimeLines[static_cast<int>(i)] = timeLine;
        if (!timeLine->LoadFromChunk(offset)) return false;
        uint32_t nameOffset = 0;
        GameData_ReadU32(offset, &nameOffset);   // inside the record just read
        const char* name = GameData_String(nameOffset);
        if (nameOffset != 0 && name == nullptr) return false;   // reported as damage
        g_TimeLineNames[static_cast<int>(i)] = name != nullptr ? String_Duplicate(name) : nullptr;
    }
    return true;
}

bool TimeLine_Prepare()
{
    for (int32_t i = 0; i < g_TimeLines.GetLength(); ++i) {
        CTimeLine* timeLine = g_TimeLines[i];
        if (timeLine == nullptr) continue;
        g_EventObject = i;
        if (!timeLine->CompileMoments()) return false;
    }
    return true;
}

void TimeLine_FreeTables()
{
    TimeLineMain_FreeTables();
}

void TimeLine_FreeAll()
{
    TimeLineMain_FreeTables();
}
