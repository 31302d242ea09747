// The built-in function registry: growth, name resolution order and
// argument counts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Code/Code_Function.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Script/Script_Main.h"
#include "support/ExtensionTestUtil.h"
#include "support/ResourceTestUtil.h"

static void FunctionTest_HandlerA(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {}
static void FunctionTest_HandlerB(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {}

// Runs each test on an empty table and puts the process's table back after.
class FunctionRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedTable = g_BuiltinFunctions;
        savedCount = g_BuiltinFunctionCount;
        savedCapacity = g_BuiltinFunctionCapacity;
        savedCompiledAhead = g_CompiledAhead;
        g_BuiltinFunctions = nullptr;
        g_BuiltinFunctionCount = 0;
        g_BuiltinFunctionCapacity = 0;
    }
    void TearDown() override
    {
        Function_FreeAll();
        g_BuiltinFunctions = savedTable;
        g_BuiltinFunctionCount = savedCount;
        g_BuiltinFunctionCapacity = savedCapacity;
        g_CompiledAhead = savedCompiledAhead;
        TestResources::FreeScripts();
        Extension_FreeAll();
    }

    static int32_t IdOf(const char* name)
    {
        int32_t id = 12345;
        const bool found = Function_FindId(name, &id);
        EXPECT_EQ(found, id >= 0) << name;
        return id;
    }

    SBuiltinFunction* savedTable = nullptr;
    int savedCount = 0;
    int savedCapacity = 0;
    bool savedCompiledAhead = true;
};

TEST_F(FunctionRegistryTest, The501stEntryGrowsTheTableTo1000AndKeepsEveryIndex)
{
    char name[32];
    for (int i = 0; i < 500; ++i) {
        std::snprintf(name, sizeof(name), "fn_%d", i);
        Function_Add(name, i == 7 ? FunctionTest_HandlerB : FunctionTest_HandlerA, i % 4 - 1);
    }
    EXPECT_EQ(g_BuiltinFunctionCapacity, 500);

    Function_Add("fn_500", FunctionTest_HandlerA, 2);
    EXPECT_EQ(g_BuiltinFunctionCount, 501);
    EXPECT_EQ(g_BuiltinFunctionCapacity, 1000);
    for (int i : {0, 7, 250, 499, 500}) {
        std::snprintf(name, sizeof(name), "fn_%d", i);
        EXPECT_EQ(IdOf(name), i);
        EXPECT_STREQ(g_BuiltinFunctions[i].name, name);
        EXPECT_EQ(g_BuiltinFunctions[i].callCount, -1);
    }
    EXPECT_EQ(g_BuiltinFunctions[7].handler, &FunctionTest_HandlerB);
    EXPECT_EQ(g_BuiltinFunctions[7].argCount, 2);
    EXPECT_EQ(g_BuiltinFunctions[500].argCount, 2);
    // The grown part of the block is cleared.
    EXPECT_EQ(g_BuiltinFunctions[501].name[0], '\0');
    EXPECT_EQ(g_BuiltinFunctions[999].handler, nullptr);
}

TEST_F(FunctionRegistryTest, FindIdFollowsScriptsThenExtensionsThenBuiltins)
{
    Function_Add("draw_text", FunctionTest_HandlerA, 3);
    Function_Add("shared_name", FunctionTest_HandlerA, 1);
    Function_Add("ext_and_builtin", FunctionTest_HandlerA, 1);
    Function_Add("script_execute", FunctionTest_HandlerA, -1);
    TestResources::LoadScripts({"scriptA", "scriptB", "shared_name", "all_three"});
    InstallStubExtensions({{"ext_x", 0}, {"ext_and_builtin", 2}, {"all_three", 1}});

    struct Case {
        const char* name;
        int32_t id;
    };
    const Case cases[] = {
        {"", -1},
        {"no_such_function", -1},
        {"draw_text", 0},
        {"Draw_Text", -1},                     // names compare case-sensitively
        {"scriptB", FUNCTION_ID_SCRIPT_BASE + 1},
        {"shared_name", FUNCTION_ID_SCRIPT_BASE + 2},   // a script hides a built-in
        {"all_three", FUNCTION_ID_SCRIPT_BASE + 3},     // and an extension function
        {"ext_x", FUNCTION_ID_EXTENSION_BASE + 0},
        {"ext_and_builtin", FUNCTION_ID_EXTENSION_BASE + 1},   // an extension hides a built-in
        {"script_execute", 3},                 // compiled ahead: an ordinary built-in
    };
    for (const Case& c : cases) EXPECT_EQ(IdOf(c.name), c.id) << '"' << c.name << '"';

    int32_t id = 7;
    EXPECT_FALSE(Function_FindId(nullptr, &id));
    EXPECT_EQ(id, -1);
}

TEST_F(FunctionRegistryTest, ScriptExecuteHasItsOwnIdOnlyInAByteCodeGame)
{
    Function_Add("script_execute", FunctionTest_HandlerA, -1);
    EXPECT_EQ(IdOf("script_execute"), 0);
    g_CompiledAhead = false;
    EXPECT_EQ(IdOf("script_execute"), FUNCTION_ID_SCRIPT_EXECUTE);
    // Scripts still come first.
    TestResources::LoadScripts({"script_execute"});
    EXPECT_EQ(IdOf("script_execute"), FUNCTION_ID_SCRIPT_BASE);
}

TEST_F(FunctionRegistryTest, ArgCountOfBuiltinsScriptsExtensionsAndUnknownIds)
{
    Function_Add("any_args", FunctionTest_HandlerA, -1);
    Function_Add("three_args", FunctionTest_HandlerA, 3);
    InstallStubExtensions({{"ext_two", 2}, {"ext_unreported", -1}});

    struct Case {
        int32_t id;
        int32_t count;
    };
    const Case cases[] = {
        {0, -1},
        {1, 3},
        {2, -100},                               // just past the table
        {99999, -100},
        {-1, -100},
        {FUNCTION_ID_SCRIPT_BASE + 5, -1},
        {FUNCTION_ID_SCRIPT_EXECUTE, -1},
        {FUNCTION_ID_EXTENSION_BASE + 0, 2},
        {FUNCTION_ID_EXTENSION_BASE + 1, -100},  // no package reports a count
        {FUNCTION_ID_EXTENSION_BASE + 9, -100},
    };
    for (const Case& c : cases) EXPECT_EQ(Function_GetArgCount(c.id), c.count) << c.id;
}

TEST_F(FunctionRegistryTest, ReplaceSwitchesTheFirstEntryOfThatNameOnly)
{
    Function_Add("ds_grid_get", FunctionTest_HandlerA, 3);
    Function_Add("ds_grid_get", FunctionTest_HandlerA, 3);
    Function_Replace("ds_grid_get", FunctionTest_HandlerB);
    EXPECT_EQ(g_BuiltinFunctions[0].handler, &FunctionTest_HandlerB);
    EXPECT_EQ(g_BuiltinFunctions[1].handler, &FunctionTest_HandlerA);
    Function_Replace("ds_grid_set", FunctionTest_HandlerB);   // absent: nothing happens
    EXPECT_EQ(g_BuiltinFunctionCount, 2);
    EXPECT_EQ(g_BuiltinFunctions[1].handler, &FunctionTest_HandlerA);
}

TEST_F(FunctionRegistryTest, LongNameIsCutTo63BytesAndFreeAllEmptiesTheTable)
{
    const std::string longName(80, 'x');
    Function_Add(longName.c_str(), FunctionTest_HandlerA, 0);
    EXPECT_EQ(std::strlen(g_BuiltinFunctions[0].name), 63u);
    EXPECT_EQ(IdOf(std::string(63, 'x').c_str()), 0);

    Function_FreeAll();
    EXPECT_EQ(g_BuiltinFunctions, nullptr);
    EXPECT_EQ(g_BuiltinFunctionCount, 0);
    EXPECT_EQ(g_BuiltinFunctionCapacity, 0);
    EXPECT_EQ(IdOf(std::string(63, 'x').c_str()), -1);
    Function_Finalise();
}
