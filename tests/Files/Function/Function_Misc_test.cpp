// The miscellaneous family: its fixed registration order (with and without
// the external-call group), the debug-output built-ins, the colour packing,
// and the variable built-ins by name.
#include "Files/Function/Function_Misc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Files/Base/RefArray.h"
#include "Files/Function/Function_Ordered.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Variable/VariableList.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "Win32/CommandLine.h"
#include "support/BuiltinTestUtil.h"

namespace miscfamily_test {

std::vector<std::string> RegisteredNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < g_BuiltinFunctionCount; ++i) names.emplace_back(g_BuiltinFunctions[i].name);
    return names;
}

TEST(MiscFamily, RegistersInItsFixedOrderWithEveryHandlerBuilt)
{
    BuiltinTableScope scope;
    const bool saved = g_NoExternalCalls;
    g_NoExternalCalls = false;
    RegisterMiscFunctions();
    g_NoExternalCalls = saved;

    const std::vector<std::string> names = RegisteredNames();
    ASSERT_EQ(names.size(), 4u + 21u + 6u + 14u + 3u + 49u);
    // The rows' order decides the ids: events, the external pairs (define
    // before call), window handles, debug output, process, variables,
    // clipboard, then the dates.
    const std::vector<std::pair<int, const char*>> checkpoints = {
        {0, "event_inherited"},        {3, "event_perform_object"},  {4, "external_define"},
        {5, "external_call"},          {6, "external_free"},         {7, "external_define0"},
        {8, "external_call0"},         {23, "external_define8"},     {24, "external_call8"},
        {25, "window_handle"},         {27, "show_debug_message"},   {29, "set_program_priority"},
        {31, "variable_global_exists"}, {44, "variable_local_array2_set"}, {45, "clipboard_has_text"},
        {46, "clipboard_set_text"},    {48, "date_current_datetime"}, {56, "date_valid_time"},
        {57, "date_inc_year"},         {71, "date_get_weekday"},     {95, "date_set_timezone"},
        {96, "date_get_timezone"},
    };
    for (const auto& [index, name] : checkpoints) EXPECT_EQ(names[size_t(index)], name) << index;

    const std::vector<std::pair<const char*, int>> counts = {
        {"external_define", -1}, {"external_call", -1},   {"external_define4", 7},     {"external_call4", 5},
        {"external_define5", 3}, {"external_call8", 9},   {"variable_global_array2_set", 4},
        {"date_create_datetime", 6}, {"date_create_time", 3}, {"date_inc_second", 2}, {"date_get_timezone", 0},
        {"event_perform", 2},
    };
    for (const auto& [name, count] : counts) {
        int32_t id = -1;
        ASSERT_TRUE(Function_FindId(name, &id)) << name;
        EXPECT_EQ(g_BuiltinFunctions[id].argCount, count) << name;
    }
    for (const std::string& name : names) EXPECT_FALSE(Builtin_IsNotBuilt(name.c_str())) << name;
}

TEST(MiscFamily, StartedWithSteamTheExternalGroupIsMissing)
{
    BuiltinTableScope scope;
    const bool saved = g_NoExternalCalls;
    CommandLine_Parse("loomcraft -steam");
    EXPECT_TRUE(g_NoExternalCalls);
    RegisterMiscFunctions();
    CommandLine_Parse(nullptr);
    ProgramParameters_Clear();
    g_NoExternalCalls = saved;
    int32_t id = -1;
    EXPECT_FALSE(Function_FindId("external_define", &id));
    EXPECT_FALSE(Function_FindId("external_call0", &id));
    EXPECT_EQ(g_BuiltinFunctionCount, 4 + 6 + 14 + 3 + 49);
    EXPECT_STREQ(g_BuiltinFunctions[4].name, "window_handle");
}

class MiscBuiltinTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterMiscFunctions(); }
    BuiltinTableScope scope;
};

TEST_F(MiscBuiltinTest, ShowDebugOverlayTakesOneRealAndKeepsTheOtherBits)
{
    const uint32_t saved = g_DebugOverlayFlags;
    g_DebugOverlayFlags = 0x10;
    TestValue r;
    CallBuiltin("show_debug_overlay", r, {0.51});
    EXPECT_EQ(g_DebugOverlayFlags, 0x12u);
    CallBuiltin("show_debug_overlay", r, {0.5});
    EXPECT_EQ(g_DebugOverlayFlags, 0x10u);
    CallBuiltin("show_debug_overlay", r, {1});
    CallBuiltin("show_debug_overlay", r, {"0"});        // not a real: nothing
    CallBuiltin("show_debug_overlay", r, {0, 0});       // two arguments: nothing
    EXPECT_EQ(g_DebugOverlayFlags, 0x12u);
    g_DebugOverlayFlags = saved;
}

TEST_F(MiscBuiltinTest, ShowDebugMessagePrintsTheTextOfTheValueAndALineFeed)
{
    char path[] = "/tmp/loomcraft_misc_outXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    char* saved = g_OutputFileName;
    g_OutputFileName = path;
    TestValue r;
    CallBuiltin("show_debug_message", r, {3});
    CallBuiltin("show_debug_message", r, {2.5});
    CallBuiltin("show_debug_message", r, {"as it is 1.0"});
    g_OutputFileName = saved;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path);
    EXPECT_EQ(text.str(), "3\n2.50\nas it is 1.0\n");
}

TEST(MiscColour, EachChannelIsTakenModulo256)
{
    EXPECT_EQ(MakeColourRGB(255, 0, 256), 255u);
    EXPECT_EQ(MakeColourRGB(1, 2, 3), 0x030201u);
    EXPECT_EQ(MakeColourRGB(-1, 0, 0), 0xFFu);
}

// ---- Variables by name ----------------------------------------------------------------------

class VariableBuiltinTest : public MiscBuiltinTest {
protected:
    void SetUp() override
    {
        MiscBuiltinTest::SetUp();
        Variable_ResetGlobals();
        savedNames = CodeVariable_Count();
        self.variables = new CVariableList();
    }
    void TearDown() override
    {
        Variable_ResetGlobals();
        CodeVariable_Truncate(savedNames);
        g_UnsetVariableIsError = false;
    }
    double RealAsSelf(const char* name, std::initializer_list<double> args)
    {
        return CallRealAs(name, &self, args, &self, -12345);
    }
    // Calls with a text first argument as self.
    void CallAsSelf(const char* name, TestValue& r, std::initializer_list<TestArg> args)
    {
        CallBuiltinAs(name, &self, &self, r, args);
    }
    int savedNames = 0;
    CObjectInstance self;
};

TEST_F(VariableBuiltinTest, GlobalsByNameReadWriteAndArrays)
{
    TestValue r;
    // Never used: real 0, and it "exists" unless missing variables are errors.
    CallBuiltin("variable_global_get", r, {"vbt_never_used"});
    EXPECT_EQ(r->Kind(), KIND_REAL);
    EXPECT_EQ(r->real, 0.0);
    EXPECT_EQ(CallReal("variable_global_exists", {"vbt_never_used"}), 1.0);
    g_UnsetVariableIsError = true;
    EXPECT_EQ(CallReal("variable_global_exists", {"vbt_never_used_either"}), 0.0);
    g_UnsetVariableIsError = false;

    CallBuiltin("variable_global_set", r, {"vbt_score", "high"});
    EXPECT_EQ(CallText("variable_global_get", {"vbt_score"}), "high");
    ScriptValue direct;
    ScriptValue_SetUndefined(&direct);
    ASSERT_TRUE(Global_GetById(Variable_FindId("vbt_score"), ARRAY_INDEX_NONE, &direct));
    EXPECT_STREQ(direct.str, "high");
    ScriptValue_Free(&direct);

    // Two indexes travel as one: [2, 5] is element 64005.
    CallBuiltin("variable_global_array2_set", r, {"vbt_grid", 2, 5, 7.5});
    EXPECT_EQ(CallReal("variable_global_array2_get", {"vbt_grid", 2, 5}), 7.5);
    ScriptValue cell;
    ScriptValue_SetUndefined(&cell);
    ASSERT_TRUE(Global_GetById(Variable_FindId("vbt_grid"), 64005, &cell));
    EXPECT_EQ(cell.real, 7.5);
    CallBuiltin("variable_global_array_set", r, {"vbt_list", 31999, 1});
    EXPECT_EQ(CallReal("variable_global_array_get", {"vbt_list", 31999}), 1.0);
}

TEST_F(VariableBuiltinTest, AnIndexOf32000IsRefusedBeforeAnyAccess)
{
    TestValue r;
    const struct {
        const char* name;
        std::vector<double> indexes;
    } cases[] = {
        {"variable_global_array_get", {32000}},
        {"variable_global_array2_get", {0, 32000}},
        {"variable_global_array2_get", {32000, 0}},
        {"variable_local_array_get", {40000}},
    };
    for (const auto& c : cases) {
        const SeenReport seen = ReportSeenDuring([&] {
            if (c.indexes.size() == 1) CallAsSelf(c.name, r, {"vbt_big", c.indexes[0]});
            else CallAsSelf(c.name, r, {"vbt_big", c.indexes[0], c.indexes[1]});
        });
        EXPECT_TRUE(seen.Contains("Array index >= 32000")) << c.name << " " << seen.text;
        EXPECT_FALSE(seen.fatal);
        EXPECT_EQ(r->Kind(), KIND_UNDEFINED) << c.name;
    }
    const SeenReport set = ReportSeenDuring([&] { CallBuiltin("variable_global_array_set", r, {"vbt_big", 32000, 1}); });
    EXPECT_TRUE(set.Contains("Array index >= 32000"));
    ScriptValue whole;
    ScriptValue_SetUndefined(&whole);
    Global_GetById(Variable_FindId("vbt_big"), ARRAY_INDEX_NONE, &whole);
    EXPECT_EQ(whole.Kind(), KIND_REAL) << "nothing was written";
}

TEST_F(VariableBuiltinTest, LocalsAreSelfsVariables)
{
    TestValue r;
    CallAsSelf("variable_local_set", r, {"vbt_hp", 40});
    CallAsSelf("variable_local_get", r, {"vbt_hp"});
    EXPECT_EQ(r->real, 40.0);
    CallAsSelf("variable_local_array_set", r, {"vbt_bag", 3, "key"});
    CallAsSelf("variable_local_array_get", r, {"vbt_bag", 3});
    ASSERT_EQ(r->Kind(), KIND_STRING);
    EXPECT_STREQ(r->str, "key");
    CallAsSelf("variable_local_exists", r, {"vbt_hp"});
    EXPECT_EQ(r->real, 1.0);
    // The global of the same name is another variable.
    CallBuiltin("variable_global_get", r, {"vbt_hp"});
    EXPECT_EQ(r->real, 0.0);
    // A name that is no text touches nothing.
    EXPECT_EQ(RealAsSelf("variable_local_exists", {3}), 0.0);
}

} // namespace miscfamily_test
