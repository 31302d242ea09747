#include "support/TestCompiledGame.h"

#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Instance.h"

namespace TestCompiledGame {

SCompiledNameRef g_VarSpeed = {"speed", 0};
SCompiledNameRef g_VarCounter = {"testCounter", 0};
SCompiledNameRef g_FuncIsReal = {"is_real", 0};
SCompiledNameRef g_FuncMissing = {"no_such_builtin_anywhere", 0};

namespace {

const std::vector<uint8_t>* g_TestGameBlock = nullptr;

SCompiledNameRef* const g_TestGameVariables[] = {&g_VarSpeed, &g_VarCounter, nullptr};
SCompiledNameRef* const g_TestGameFunctions[] = {&g_FuncIsReal, &g_FuncMissing, nullptr};

double TestGame_Arg(int argc, ScriptValue** args, int n)
{
    return n < argc && args[n]->IsReal() ? args[n]->real : 0.0;
}

ScriptValue* qvx_Script_scrAdd(CObjectInstance*, CObjectInstance*, ScriptValue* result, int argc, ScriptValue** args)
{
    ScriptValue_Free(result);
    ScriptValue_SetReal(result, TestGame_Arg(argc, args, 0) + TestGame_Arg(argc, args, 1));
    return result;
}

ScriptValue* qvx_Script_scrBumpGlobal(CObjectInstance*, CObjectInstance*, ScriptValue* result, int, ScriptValue**)
{
    ScriptValue* slot = &(*g_GlobalSlotHolder)[0];
    ScriptValue_SetReal(slot, slot->real + 1.0);
    ScriptValue_Free(result);
    ScriptValue_SetReal(result, slot->real);
    return result;
}

CUnitValueCell g_TestGameCell;

ScriptValue* qvx_Script_scrIsReal(CObjectInstance* self, CObjectInstance* other, ScriptValue* result, int argc,
                                  ScriptValue** args)
{
    // The built-in is reached through the id its reference was bound to.
    Script_CallBuiltin(self, other, &g_TestGameCell.value, argc, g_FuncIsReal.id, args);
    ScriptValue_Free(result);
    ScriptValue_Copy(result, &g_TestGameCell.value);
    return result;
}

ScriptValue* qvx_Object_obj_test_Create_0(CObjectInstance* self, CObjectInstance*, ScriptValue* result, int,
                                          ScriptValue**)
{
    if (self != nullptr && self->slots != nullptr) ScriptValue_SetReal(&self->slots[0], 42.0);
    return result;
}

const SCompiledCodeEntry g_TestGameCode[UNIT_COUNT] = {
    {"qvx_Script_scrAdd", qvx_Script_scrAdd},
    {"qvx_Script_scrBumpGlobal", qvx_Script_scrBumpGlobal},
    {"qvx_Script_scrIsReal", qvx_Script_scrIsReal},
    {"qvx_Object_obj_test_Create_0", qvx_Object_obj_test_Create_0},
};

void TestGame_Fill(SCompiledGameInfo* info)
{
    info->data = g_TestGameBlock != nullptr ? g_TestGameBlock->data() : nullptr;
    info->dataSize = g_TestGameBlock != nullptr ? static_cast<uint32_t>(g_TestGameBlock->size()) : 0;
    info->globalSlotCount = GLOBAL_SLOTS;
    info->instanceSlotCount = INSTANCE_SLOTS;
    info->codeCount = UNIT_COUNT;
    info->variableRefs = g_TestGameVariables;
    info->functionRefs = g_TestGameFunctions;
    info->codeTable = g_TestGameCode;
}

} // namespace

void SetEmbeddedBlock(const std::vector<uint8_t>* block)
{
    g_TestGameBlock = block;
}

void Install()
{
    Code_SetCompiledGameFill(TestGame_Fill);
}

void Uninstall()
{
    Code_SetCompiledGameFill(nullptr);
    g_TestGameBlock = nullptr;
}

void ClearIds()
{
    for (SCompiledNameRef* const* r = g_TestGameVariables; *r != nullptr; ++r) (*r)->id = 0;
    for (SCompiledNameRef* const* r = g_TestGameFunctions; *r != nullptr; ++r) (*r)->id = 0;
}

} // namespace TestCompiledGame
