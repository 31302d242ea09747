// Variable names and ids: the built-in variable registry, the list of code
// variable names, the global variable store with its globalvar flags, and the
// UTF-8 routines that the text built-ins share.
#include "Files/Variable/Variable_Main.h"

#include <cmath>
#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Variable/VariableList.h"
#include "Platform/MemoryManager.h"
#include "Port/Win32/Dialog.h"

SBuiltinVariable g_BuiltinVariables[BUILTIN_VARIABLE_MAX];
int g_BuiltinVariableCount = 0;

namespace {

// Owned copies of the code variable names; a name's index is its id - 100000.
// The table keeps spare room so that adding names one by one stays cheap.
struct SCodeVariableNames {
    char** names = nullptr;
    int count = 0;
    int capacity = 0;
};
SCodeVariableNames g_CodeVariableNames;

// The globals: their list and one declaration flag per code variable.
constexpr int kGlobalFlagsInitial = 10000;
constexpr int kGlobalFlagsStep = 1000;
CVariableList* g_GlobalList = nullptr;
uint8_t* g_GlobalDeclared = nullptr;
int g_GlobalDeclaredCount = 0;

char* Variable_CopyName(const char* name)
{
    const size_t n = std::strlen(name) + 1;
    char* copy = static_cast<char*>(MEM_ALLOC(n));
    std::memcpy(copy, name, n);
    return copy;
}

// Makes the flag table hold exactly `count` entries: kept flags stay, new
// ones are zero.
void Global_ResizeFlags(int count)
{
    if (count < 0) count = 0;
    uint8_t* table = nullptr;
    if (count > 0) {
        table = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(count)));
        const int keep = count < g_GlobalDeclaredCount ? count : g_GlobalDeclaredCount;
        if (keep > 0) std::memcpy(table, g_GlobalDeclared, static_cast<size_t>(keep));
    }
    MemoryManager_Free(g_GlobalDeclared);
    g_GlobalDeclared = table;
    g_GlobalDeclaredCount = count;
}

// The globals exist from first use; a new game replaces them.
void Global_EnsureStore()
{
    if (g_GlobalList == nullptr) {
        g_GlobalList = new CVariableList();
        Global_ResizeFlags(kGlobalFlagsInitial);
    }
}

} // namespace

// ---- Built-in variable registry ------------------------------------------------

void Variable_Register(const char* name, VarGetter getter, VarSetter setter)
{
    if (g_BuiltinVariableCount >= BUILTIN_VARIABLE_MAX) {
        Port_MessageBox("Error", "INTERNAL ERROR: Adding too many variables", PORT_MB_OK);
        return;
    }
    SBuiltinVariable& entry = g_BuiltinVariables[g_BuiltinVariableCount];
    MemoryManager_Free(entry.name);
    entry.name = Variable_CopyName(name != nullptr ? name : "");
    entry.getter = getter;
    entry.setter = setter;
    entry.canSet = setter != nullptr ? 1 : 0;
    ++g_BuiltinVariableCount;
}

void BuiltinVariable_Truncate(int count)
{
    if (count < 0) count = 0;
    for (int i = count; i < g_BuiltinVariableCount; ++i) {
        SBuiltinVariable& entry = g_BuiltinVariables[i];
        MemoryManager_Free(entry.name);
        entry = SBuiltinVariable{};
    }
    if (count < g_BuiltinVariableCount) g_BuiltinVariableCount = count;
}

int BuiltinVariable_Find(const char* name)
{
    if (name == nullptr) return -1;
    for (int i = 0; i < g_BuiltinVariableCount; ++i) {
        if (std::strcmp(g_BuiltinVariables[i].name, name) == 0) return i;
    }
    return -1;
}

const char* BuiltinVariable_GetName(int index)
{
    if (index < 0 || index >= g_BuiltinVariableCount) return "<unknown built-in variable>";
    return g_BuiltinVariables[index].name;
}

// ---- Code variable names ---------------------------------------------------------

int32_t CodeVariable_Find(const char* name)
{
    if (name == nullptr) return -1;
    for (int i = 0; i < g_CodeVariableNames.count; ++i) {
        const char* entry = g_CodeVariableNames.names[i];
        if (entry != nullptr && std::strcmp(entry, name) == 0) return CODE_VARIABLE_ID_BASE + i;
    }
    return -1;
}

int32_t CodeVariable_FindOrAdd(const char* name)
{
    const int32_t found = CodeVariable_Find(name);
    if (found >= 0) return found;
    SCodeVariableNames& list = g_CodeVariableNames;
    if (list.count == list.capacity) {
        const int capacity = list.capacity == 0 ? 256 : list.capacity * 2;
        list.names = static_cast<char**>(MEM_REALLOC(list.names, static_cast<size_t>(capacity) * sizeof(char*)));
        list.capacity = capacity;
    }
    // A null name takes an empty entry of its own.
    list.names[list.count] = name != nullptr ? Variable_CopyName(name) : nullptr;
    return CODE_VARIABLE_ID_BASE + list.count++;
}

int CodeVariable_Count()
{
    return g_CodeVariableNames.count;
}

void CodeVariable_Truncate(int count)
{
    if (count < 0) count = 0;
    for (int i = count; i < g_CodeVariableNames.count; ++i) {
        MemoryManager_Free(g_CodeVariableNames.names[i]);
        g_CodeVariableNames.names[i] = nullptr;
    }
    if (count < g_CodeVariableNames.count) g_CodeVariableNames.count = count;
}

int32_t Variable_FindId(const char* name)
{
    const int builtin = BuiltinVariable_Find(name);
    if (builtin >= 0) return builtin;
    return CodeVariable_FindOrAdd(name);
}

const char* Variable_GetName(int32_t id)
{
    if (id < CODE_VARIABLE_ID_BASE) return BuiltinVariable_GetName(id);
    const int64_t index = static_cast<int64_t>(id) - CODE_VARIABLE_ID_BASE;
    if (index >= g_CodeVariableNames.count) return "<unknown variable>";
    const char* name = g_CodeVariableNames.names[index];
    return name != nullptr ? name : "";
}

// ---- Global variables -------------------------------------------------------------

CVariableList* Global_Variables()
{
    Global_EnsureStore();
    return g_GlobalList;
}

ScriptValue* Global_Declare(int32_t id)
{
    if (id < CODE_VARIABLE_ID_BASE) return nullptr;
    Global_EnsureStore();
    const int index = id - CODE_VARIABLE_ID_BASE;
    if (index >= g_GlobalDeclaredCount) {
        int count = g_GlobalDeclaredCount;
        while (count <= index) count += kGlobalFlagsStep;
        Global_ResizeFlags(count);
    }
    g_GlobalDeclared[index] = 1;
    return &g_GlobalList->FindOrAdd(id)->value;
}

bool Global_IsDeclared(int32_t id)
{
    if (id < CODE_VARIABLE_ID_BASE) return false;
    const int index = id - CODE_VARIABLE_ID_BASE;
    return index < g_GlobalDeclaredCount && g_GlobalDeclared[index] != 0;
}

int Global_DeclaredTableSize()
{
    return g_GlobalDeclaredCount;
}

void Variable_ResetGlobals()
{
    delete g_GlobalList;
    g_GlobalList = new CVariableList();
    MemoryManager_Free(g_GlobalDeclared);
    g_GlobalDeclared = nullptr;
    g_GlobalDeclaredCount = 0;
    Global_ResizeFlags(kGlobalFlagsInitial);
}

void Global_WriteAll(IBuffer* buffer)
{
    Global_EnsureStore();
    g_GlobalList->Write(buffer);
    buffer->Write(eBuffer_S32, g_GlobalDeclaredCount);
    for (int i = 0; i < g_GlobalDeclaredCount; ++i) buffer->Write(eBuffer_S32, g_GlobalDeclared[i]);
}

void Variable_LoadGlobals(IBuffer* buffer)
{
    Global_EnsureStore();
    g_GlobalList->Read(buffer);
    int count = Real_ToInt32(buffer->Read(eBuffer_S32));
    // A damaged count cannot claim more flags than the data holds.
    const size_t available = buffer->BytesLeft() / 4;
    if (count > 0 && static_cast<size_t>(count) > available) count = static_cast<int>(available);
    Global_ResizeFlags(count);
    for (int i = 0; i < g_GlobalDeclaredCount; ++i) {
        g_GlobalDeclared[i] = buffer->Read(eBuffer_S32) != 0.0 ? 1 : 0;
    }
}

void Variable_FreeAll()
{
    for (int i = 0; i < BUILTIN_VARIABLE_MAX; ++i) {
        MemoryManager_Free(g_BuiltinVariables[i].name);
        g_BuiltinVariables[i] = SBuiltinVariable{};
    }
    g_BuiltinVariableCount = 0;
    delete g_GlobalList;
    g_GlobalList = nullptr;
    MemoryManager_Free(g_GlobalDeclared);
    g_GlobalDeclared = nullptr;
    g_GlobalDeclaredCount = 0;
}

// ---- UTF-8 ------------------------------------------------------------------------
// Three classes of lead byte: below 0x80 one byte, bit 0x20 set three bytes,
// otherwise two. A continuation byte of zero is the end of the text: it is
// neither taken nor passed, so a cut sequence never reads beyond the text.

uint32_t Utf8_Decode(const char*& cursor)
{
    const auto* p = reinterpret_cast<const unsigned char*>(cursor);
    const uint32_t lead = p[0];
    if (lead < 0x80) {
        cursor += 1;
        return lead;
    }
    if (lead & 0x20) {
        uint32_t cp = (lead & 0x0F) << 12;
        if (p[1] == 0) { cursor += 1; return cp; }
        cp |= static_cast<uint32_t>(p[1] & 0x3F) << 6;
        if (p[2] == 0) { cursor += 2; return cp; }
        cp |= p[2] & 0x3F;
        cursor += 3;
        return cp & 0xFFFF;
    }
    uint32_t cp = (lead & 0x1F) << 6;
    if (p[1] == 0) { cursor += 1; return cp; }
    cp |= p[1] & 0x3F;
    cursor += 2;
    return cp;
}

void Utf8_Encode(char*& cursor, uint32_t codePoint)
{
    auto* p = reinterpret_cast<unsigned char*>(cursor);
    if (codePoint < 0x80) {
        p[0] = static_cast<unsigned char>(codePoint);
        cursor += 1;
    } else if (codePoint < 0x800) {
        p[0] = static_cast<unsigned char>(0xC0 | (codePoint >> 6));
        p[1] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        cursor += 2;
    } else {
        codePoint &= 0xFFFF;
        p[0] = static_cast<unsigned char>(0xE0 | (codePoint >> 12));
        p[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        p[2] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        cursor += 3;
    }
}

int Utf8_Length(const char* text)
{
    if (text == nullptr) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int count = 0;
    while (*p != 0) {
        const unsigned char lead = *p++;
        ++count;
        if (lead < 0x80) continue;
        int more = (lead & 0x20) ? 2 : 1;
        while (more-- > 0 && *p != 0) ++p;
    }
    return count;
}

int Utf8_CompareN(const char* a, const char* b, int n)
{
    if (a == nullptr) a = "";
    if (b == nullptr) b = "";
    for (int i = 0; i < n; ++i) {
        const uint32_t ca = Utf8_Decode(a);
        const uint32_t cb = Utf8_Decode(b);
        if (ca != cb) return static_cast<int>(ca) - static_cast<int>(cb);
        if (ca == 0) return 0;
    }
    return 0;
}

float Float_Floor(float f)
{
    return std::floor(f);
}
