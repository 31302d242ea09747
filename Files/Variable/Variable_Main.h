// Variable names and ids: the built-in variable registry (ids 0..499) and
// the list of code variable names (ids 100000 + index); the global variable
// store with its globalvar declaration flags; the shared UTF-8 routines.
#pragma once

#include <cstdint>

struct CObjectInstance;
struct ScriptValue;
class CVariableList;
class IBuffer;

using VarGetter = bool (*)(CObjectInstance* inst, int64_t arrayIndex, ScriptValue* out);
using VarSetter = bool (*)(CObjectInstance* inst, int64_t arrayIndex, const ScriptValue* value);

struct SBuiltinVariable {
    char* name;
    VarGetter getter;
    VarSetter setter;   // null: read-only
    uint8_t canSet;
};

constexpr int BUILTIN_VARIABLE_MAX = 500;
constexpr int32_t CODE_VARIABLE_ID_BASE = 100000;
// Ids up to this value are built-in variables; above are code variables.
constexpr int32_t BUILTIN_VARIABLE_ID_LIMIT = 9999;

extern SBuiltinVariable g_BuiltinVariables[BUILTIN_VARIABLE_MAX];
extern int g_BuiltinVariableCount;

void Variable_Register(const char* name, VarGetter getter, VarSetter setter);
// Drops the registry entries from `count` on, freeing their names (lets tests
// put the registry back as they found it).
void BuiltinVariable_Truncate(int count);
int BuiltinVariable_Find(const char* name);
const char* BuiltinVariable_GetName(int index);
int32_t CodeVariable_FindOrAdd(const char* name);
int32_t CodeVariable_Find(const char* name);
int CodeVariable_Count();
// Drops the code variable names from `count` on (lets tests and the loader's
// fuzz target put the list back as they found it).
void CodeVariable_Truncate(int count);
int32_t Variable_FindId(const char* name);
const char* Variable_GetName(int32_t id);

// The global variable store.
CVariableList* Global_Variables();
ScriptValue* Global_Declare(int32_t id);
bool Global_IsDeclared(int32_t id);
int Global_DeclaredTableSize();
void Variable_ResetGlobals();
void Global_WriteAll(IBuffer* buffer);
void Variable_LoadGlobals(IBuffer* buffer);
void Variable_FreeAll();

// UTF-8 (code points up to 0xFFFF).
uint32_t Utf8_Decode(const char*& cursor);
void Utf8_Encode(char*& cursor, uint32_t codePoint);
int Utf8_Length(const char* text);
int Utf8_CompareN(const char* a, const char* b, int n);
float Float_Floor(float f);
