#include "Files/Code/Code_Main.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "support/GameDataTestUtil.h"
#include "support/InstanceTestUtil.h"
#include "support/TestCompiledGame.h"
#include "support/ValueTestUtil.h"

namespace {

using CodeMainTest = GameDataTest;
namespace TG = TestCompiledGame;

bool CodeMainTest_Getter(CObjectInstance*, int64_t, ScriptValue* out)
{
    ScriptValue_SetReal(out, 3.0);
    return true;
}

TEST_F(CodeMainTest, LoadingBindsTheCompiledGamesNameLists)
{
    // A name that is a built-in variable binds to its registry index.
    Variable_Register("speed", CodeMainTest_Getter, nullptr);
    const int speedIndex = BuiltinVariable_Find("speed");
    ASSERT_GE(speedIndex, 0);

    ASSERT_TRUE(LoadAndWalk(MinimalBlock()));
    EXPECT_EQ(TG::g_VarSpeed.id, speedIndex);
    EXPECT_LT(TG::g_VarSpeed.id, 500);
    EXPECT_GE(TG::g_VarCounter.id, CODE_VARIABLE_ID_BASE);
    EXPECT_EQ(TG::g_VarCounter.id, CodeVariable_Find("testCounter"));

    int32_t isReal = -1;
    ASSERT_TRUE(Function_FindId("is_real", &isReal));
    EXPECT_EQ(TG::g_FuncIsReal.id, isReal);
    // A name nothing has binds to -1; the load went on.
    EXPECT_EQ(TG::g_FuncMissing.id, -1);
}

TEST_F(CodeMainTest, EveryGlobalSlotReadsRealZeroBeforeItIsWritten)
{
    ASSERT_TRUE(LoadAndWalk(MinimalBlock()));
    ASSERT_NE(*g_GlobalSlotHolder, nullptr);
    ASSERT_EQ(g_GlobalSlotCount, TG::GLOBAL_SLOTS);
    for (int i = 0; i < TG::GLOBAL_SLOTS; ++i) {
        EXPECT_TRUE(g_GlobalSlots[i].IsReal());
        EXPECT_EQ(g_GlobalSlots[i].real, 0.0);
    }
    // The array is made once: a second load keeps its values.
    ScriptValue_SetReal(&g_GlobalSlots[3], 9.0);
    ScriptValue* const array = g_GlobalSlots;
    ASSERT_TRUE(LoadGameData());
    EXPECT_EQ(g_GlobalSlots, array);
    EXPECT_EQ(g_GlobalSlots[3].real, 9.0);
}

TEST_F(CodeMainTest, CodeUnitsRunTheCompiledFunctionsOfTheCodeTable)
{
    ASSERT_TRUE(LoadAndWalk(MinimalBlock()));
    const int32_t blocksBefore = g_TotalCodeBlocks;
    int32_t slots[TG::UNIT_COUNT];
    for (int32_t i = 0; i < TG::UNIT_COUNT; ++i) slots[i] = Code_AddForIndex(i, false);
    EXPECT_EQ(g_TotalCodeBlocks, blocksBefore + TG::UNIT_COUNT);

    CCode* add = Code_GetByIndex(slots[TG::UNIT_ADD]);
    ASSERT_NE(add, nullptr);
    EXPECT_STREQ(add->name, "qvx_Script_scrAdd");
    EXPECT_EQ(add->compiled, 1);
    EXPECT_EQ(add->fromText, 0);
    EXPECT_STREQ(add->GetText(), "");
    EXPECT_EQ(g_pFirstCode, Code_GetByIndex(slots[TG::UNIT_COUNT - 1]));

    TestValue a(2.0), b(3.5), result;
    ScriptValue* args[] = {&a, &b};
    add->compiledEntry->function(nullptr, nullptr, &result, 2, args);
    EXPECT_EQ(result->real, 5.5);

    // The built-in is called through the id its reference was bound to.
    CCode* isReal = Code_GetByIndex(slots[TG::UNIT_CALL_IS_REAL]);
    TestValue text("x");
    ScriptValue* one[] = {&text};
    isReal->compiledEntry->function(nullptr, nullptr, &result, 1, one);
    EXPECT_EQ(result->real, 0.0);
    ScriptValue* real[] = {&a};
    isReal->compiledEntry->function(nullptr, nullptr, &result, 1, real);
    EXPECT_EQ(result->real, 1.0);

    CCode* bump = Code_GetByIndex(slots[TG::UNIT_GLOBAL_COUNTER]);
    bump->compiledEntry->function(nullptr, nullptr, &result, 0, nullptr);
    bump->compiledEntry->function(nullptr, nullptr, &result, 0, nullptr);
    EXPECT_EQ(result->real, 2.0);
    EXPECT_EQ(g_GlobalSlots[0].real, 2.0);

    // Instances get the compiled game's slot count; an event handler writes
    // its self's slot.
    ASSERT_EQ(g_InstanceSlotCount, TG::INSTANCE_SLOTS);
    CObjectInstance* inst = Instance_CreateSimple(100500, 0);
    ASSERT_NE(inst->slots, nullptr);
    EXPECT_EQ(inst->slots[TG::INSTANCE_SLOTS - 1].real, 0.0);
    Code_GetByIndex(slots[TG::UNIT_CREATE_EVENT])->compiledEntry->function(inst, inst, &result, 0, nullptr);
    EXPECT_EQ(inst->slots[0].real, 42.0);
    Instance_DestroySimple(inst);

    // Destroying a unit takes it out of the list.
    Code_FreeTable();
    EXPECT_EQ(g_TotalCodeBlocks, blocksBefore);
}

TEST_F(CodeMainTest, TheCodeTableGivesNullSlotsUnitsWithoutCodeAndGrowsAsSpecified)
{
    ASSERT_TRUE(LoadAndWalk(MinimalBlock()));
    ASSERT_EQ(g_CodeEntryCount, TG::UNIT_COUNT);
    EXPECT_EQ(Code_AddForIndex(-1, false), 0);
    EXPECT_EQ(Code_GetByIndex(0), nullptr);
    EXPECT_EQ(g_CodeTableCapacity, TG::UNIT_COUNT);   // the code entry count when empty
    const int32_t outside = Code_AddForIndex(TG::UNIT_COUNT + 3, true);
    CCode* none = Code_GetByIndex(outside);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->compiledEntry, nullptr);
    EXPECT_EQ(none->name, nullptr);
    EXPECT_EQ(none->kind, CODE_KIND_EXPRESSION);
    for (int i = 0; i < 3; ++i) Code_AddForIndex(0, false);
    EXPECT_EQ(g_CodeTableCount, 5);
    EXPECT_EQ(g_CodeTableCapacity, (TG::UNIT_COUNT * 3 + 1) / 2);
    EXPECT_EQ(Code_GetByIndex(5), nullptr);
    EXPECT_EQ(Code_GetByIndex(-1), nullptr);
}

TEST_F(CodeMainTest, AByteCodeGameTakesItsUnitsFromTheCodeChunk)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.AddCode("qvx_Script_first").Instr(0x00000001u).Instr(0x00000002u);
    b.AddCode("qvx_Script_second").Instr(0x00000003u);
    // Entries with bytes make the game run byte code.
    ASSERT_TRUE(LoadAndWalk(b.Build()));
    EXPECT_FALSE(g_CompiledAhead);
    const int32_t first = Code_AddForIndex(0, false);
    const int32_t second = Code_AddForIndex(1, false);
    const int32_t outside = Code_AddForIndex(2, false);
    CCode* unit = Code_GetByIndex(first);
    ASSERT_NE(unit->code, nullptr);
    EXPECT_STREQ(unit->name, "qvx_Script_first");
    EXPECT_EQ(unit->code->size, 8);
    EXPECT_EQ(GameData_U32(unit->code->bytes + 4), 2u);
    EXPECT_STREQ(Code_GetByIndex(second)->name, "qvx_Script_second");
    EXPECT_EQ(Code_GetByIndex(outside)->code, nullptr);
}

TEST_F(CodeMainTest, OnlyCodeEntriesWithBytesTurnTheCompiledTableOffAndOnlyForTheirGame)
{
    FormBuilder empty(14);
    empty.SetGeneral(FormGeneral{});
    empty.AddCode("qvx_Script_first");
    empty.AddCode("qvx_Script_second");
    ASSERT_TRUE(LoadAndWalk(empty.Build()));
    EXPECT_TRUE(g_CompiledAhead);
    EXPECT_EQ(LogFind("Byte code game"), std::string::npos);

    FormBuilder bytes(14);
    bytes.SetGeneral(FormGeneral{});
    bytes.AddCode("qvx_Script_first");
    bytes.AddCode("qvx_Script_second").Instr(0x9E000000u);
    ASSERT_TRUE(LoadAndWalk(bytes.Build()));
    EXPECT_FALSE(g_CompiledAhead);
    EXPECT_NE(LogFind("Byte code game\n"), std::string::npos);
    // The next game decides again.
    ASSERT_TRUE(LoadAndWalk(empty.Build()));
    EXPECT_TRUE(g_CompiledAhead);
}

TEST_F(CodeMainTest, CompilingKeepsTheNameAndRefusesARecompile)
{
    CCode unit("x = 1", false);
    CodeError_Reset();
    EXPECT_TRUE(unit.Compile("my script\tname"));
    EXPECT_STREQ(unit.name, "my_script_name");
    EXPECT_EQ(unit.compiled, 1);
    CodeError_Reset();
    EXPECT_FALSE(unit.Compile("again"));
    ASSERT_NE(LastCompileError, nullptr);
    EXPECT_NE(std::string(LastCompileError).find("Internal Error: Recompiling compiled code."), std::string::npos);
    CodeError_Reset();
}

TEST_F(CodeMainTest, FreeingATreeFreesEveryChildArrayOnceWithItsValues)
{
    const int64_t before = MemoryManager_Total();
    auto* root = static_cast<SCodeTreeNode*>(MEM_ALLOC_CLEAR(sizeof(SCodeTreeNode)));
    CodeTree_InitNode(root, 0);
    auto* shared = static_cast<SCodeTreeNode*>(MEM_ALLOC_CLEAR(2 * sizeof(SCodeTreeNode)));
    for (int i = 0; i < 2; ++i) {
        CodeTree_InitNode(&shared[i], i);
        ScriptValue_SetString(&shared[i].value, "constant text");
    }
    auto* top = static_cast<SCodeTreeNode*>(MEM_ALLOC_CLEAR(2 * sizeof(SCodeTreeNode)));
    for (int i = 0; i < 2; ++i) {
        CodeTree_InitNode(&top[i], i);
        ScriptValue_SetUndefined(&top[i].value);
        top[i].children = shared;   // both reach the same array
        top[i].childCount = 2;
    }
    root->children = top;
    root->childCount = 2;
    ScriptValue_SetString(&root->value, "root");
    CodeTree_FreeNode(root, true);
    EXPECT_EQ(MemoryManager_Total(), before);
}

TEST_F(CodeMainTest, AUnitValueCellStartsUndefinedAndReleasesItsText)
{
    const int64_t before = MemoryManager_Total();
    {
        CUnitValueCell cell;
        EXPECT_TRUE(cell.value.IsUndefined());
        ScriptValue_SetString(&cell.value, "held");
    }
    EXPECT_EQ(MemoryManager_Total(), before);
}

} // namespace
