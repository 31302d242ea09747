// Script resources: the "SCPT" chunk, name lookups, binding at the prepare
// step, and running a script by index with its arguments in the 16 slots.
#include "Files/Script/Script_Main.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/RefArray.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Class.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"
#include "support/FormBuilder.h"
#include "support/GameDataTestUtil.h"
#include "support/InstanceTestUtil.h"
#include "support/ResourceTestUtil.h"
#include "support/TestCompiledGame.h"
#include "support/ValueTestUtil.h"

namespace scriptmain_test {

// What the mangling script saw while it ran.
struct SScriptSeen {
    int argc = -1;
    bool restAreZero = false;
    int32_t arrayRefs = 0;
    std::string text;
};
SScriptSeen g_Seen;

// Changes its argument text in place and stores into slots it was and was
// not given.
ScriptValue* ScriptTest_Mangle(CObjectInstance*, CObjectInstance*, ScriptValue* result, int argc, ScriptValue** args)
{
    g_Seen.argc = argc;
    g_Seen.restAreZero = true;
    for (int i = argc; i < SCRIPT_ARGUMENT_SLOTS; ++i)
        g_Seen.restAreZero = g_Seen.restAreZero && args[i]->IsReal() && args[i]->real == 0.0;
    if (args[2]->IsArray()) g_Seen.arrayRefs = args[2]->arr->refCount;
    if (args[0]->IsString() && args[0]->str != nullptr) args[0]->str[0] = 'X';
    g_Seen.text = args[0]->IsString() && args[0]->str != nullptr ? args[0]->str : "";
    ScriptValue_Free(args[1]);
    ScriptValue_SetString(args[1], "replaced");
    ScriptValue_Free(args[15]);
    ScriptValue_SetString(args[15], "beyond the arguments");
    ScriptValue_Free(result);
    ScriptValue_SetReal(result, 7.0);
    return result;
}

// Runs scripts bound to a code table of test functions: script 0 "mangleText"
// (entry 0), script 1 "farAway" (entry 9, outside the table), slot 2 empty,
// script 3 "mangleText" again.
class ScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedInfo = g_pCompiledGameInfo;
        info.codeCount = 1;
        info.codeTable = code;
        g_pCompiledGameInfo = &info;
        TestResources::LoadScripts({"mangleText", "farAway", "", "mangleText"}, {0, 9, 0, 0});
        blocksBefore = g_TotalCodeBlocks;
        ASSERT_TRUE(Script_Prepare());
    }
    void TearDown() override
    {
        TestResources::FreeScripts();
        g_pCompiledGameInfo = savedInfo;
        for (ScriptValue& slot : g_ArgumentSlots) {
            ScriptValue_Free(&slot);
            ScriptValue_SetReal(&slot, 0.0);
        }
    }

    const SCompiledCodeEntry code[1] = {{"qvx_Script_scr_mangle", ScriptTest_Mangle}};
    SCompiledGameInfo info{};
    SCompiledGameInfo* savedInfo = nullptr;
    int32_t blocksBefore = 0;
};

TEST_F(ScriptRunTest, NamesAndBindingOfACompiledAheadGame)
{
    EXPECT_TRUE(Script_IsValid(0));
    EXPECT_FALSE(Script_IsValid(2));
    EXPECT_FALSE(Script_IsValid(4));
    EXPECT_STREQ(Script_NameOf(1), "farAway");
    EXPECT_STREQ(Script_NameOf(-1), "<undefined>");
    EXPECT_STREQ(Script_NameOf(2), "<undefined>");
    EXPECT_EQ(Script_IndexOfName("mangleText"), 0);   // the lower of two
    EXPECT_EQ(Script_IndexOfName("MANGLETEXT"), -1);
    EXPECT_EQ(Script_ByIndex(2), nullptr);
    // Binding makes no code units: the compiled table is used directly.
    EXPECT_EQ(g_TotalCodeBlocks, blocksBefore);
    EXPECT_EQ(Script_ByIndex(0)->GetCode(), nullptr);
    EXPECT_EQ(Script_CompiledFunction(3), ScriptTest_Mangle);
    EXPECT_EQ(Script_CompiledFunction(1), nullptr);   // its entry is outside the table
    EXPECT_EQ(Script_CompiledFunction(2), nullptr);
}

TEST_F(ScriptRunTest, RunningAScriptPutsEveryArgumentSlotBackAsItWas)
{
    ScriptValue_SetString(&g_ArgumentSlots[0], "caller's argument0");
    ScriptValue_SetReal(&g_ArgumentSlots[5], 5.0);
    ScriptValue_SetString(&g_ArgumentSlots[15], "caller's argument15");
    ScriptValue before[SCRIPT_ARGUMENT_SLOTS];
    std::memcpy(before, g_ArgumentSlots, sizeof before);

    TestValue text("hello");
    TestValue array;
    TestValue element(1.0);
    RefArray_SetElement(&array, &element, 2);
    const int32_t refs = array->arr->refCount;
    ScriptValue args[3];
    std::memcpy(&args[0], &text, sizeof(ScriptValue));
    ScriptValue_SetReal(&args[1], 2.0);
    std::memcpy(&args[2], &array, sizeof(ScriptValue));
    TestValue result;
    const int64_t memoryBefore = MemoryManager_Total();

    ASSERT_TRUE(Script_RunByIndex(0, nullptr, nullptr, 3, args, &result));
    EXPECT_EQ(result->real, 7.0);
    EXPECT_EQ(g_Seen.argc, 3);
    EXPECT_TRUE(g_Seen.restAreZero);
    EXPECT_EQ(g_Seen.arrayRefs, refs + 1);   // shared into the slot
    EXPECT_EQ(g_Seen.text, "Xello");         // the script changed its own copy
    EXPECT_EQ(TextOf(&text), "hello");
    EXPECT_EQ(array->arr->refCount, refs);
    EXPECT_EQ(std::memcmp(before, g_ArgumentSlots, sizeof before), 0);
    EXPECT_STREQ(g_ArgumentSlots[0].str, "caller's argument0");
    EXPECT_STREQ(g_ArgumentSlots[15].str, "caller's argument15");
    // Whatever the script stored in the slots was released with them.
    EXPECT_EQ(MemoryManager_Total(), memoryBefore);
}

TEST_F(ScriptRunTest, AnIndexWithoutAFunctionRunsNothing)
{
    ScriptValue_SetReal(&g_ArgumentSlots[0], 3.0);
    TestValue arg(1.0);
    for (int index : {-1, 1, 2, 4}) {
        SCOPED_TRACE(index);
        TestValue result("untouched");
        g_Seen.argc = -1;
        EXPECT_FALSE(Script_RunByIndex(index, nullptr, nullptr, 1, &arg, &result));
        EXPECT_EQ(TextOf(&result), "untouched");
        EXPECT_EQ(g_Seen.argc, -1);
        EXPECT_EQ(g_ArgumentSlots[0].real, 3.0);
    }
}

TEST_F(ScriptRunTest, ScriptCallByIndexReachesTheBoundFunction)
{
    // The script reads all 16 positions; compiled callers pass what it reads.
    TestValue values[SCRIPT_ARGUMENT_SLOTS];
    for (TestValue& v : values) ScriptValue_SetReal(&v, 0.0);
    ScriptValue_SetString(&values[0], "x");
    ScriptValue_SetReal(&values[1], 1.0);
    ScriptValue* args[SCRIPT_ARGUMENT_SLOTS];
    for (int i = 0; i < SCRIPT_ARGUMENT_SLOTS; ++i) args[i] = &values[i];
    TestValue result;
    Script_CallByIndex(nullptr, nullptr, &result, 3, 3, args);
    EXPECT_EQ(result->real, 7.0);
    EXPECT_EQ(g_Seen.argc, 3);
    EXPECT_EQ(TextOf(&values[1]), "replaced");   // compiled calls pass the caller's values
}

// ---- Games that bind scripts to code entries or compile their text ---------------------------

class ScriptGameTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        savedAhead = g_CompiledAhead;
    }
    void TearDown() override
    {
        GameDataTest::TearDown();
        g_CompiledAhead = savedAhead;
    }
    bool savedAhead = true;
};

TEST_F(ScriptGameTest, ACompiledAheadGameBindsItsScriptsAtPrepare)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.SetOptions(FormOptions{});
    FormScript gap;
    gap.emptySlot = true;
    b.AddScriptChunk({{"scrAdd", TestCompiledGame::UNIT_ADD, false}, gap,
                      {"scrBumpGlobal", TestCompiledGame::UNIT_GLOBAL_COUNTER, false}});
    ASSERT_TRUE(LoadAndWalk(b.Build()));
    EXPECT_EQ(Script_IndexOfName("scrBumpGlobal"), 2);
    EXPECT_FALSE(Script_IsValid(1));
    ASSERT_TRUE(PrepareResources());
    ScriptValue args[2];
    ScriptValue_SetReal(&args[0], 2.0);
    ScriptValue_SetReal(&args[1], 3.5);
    TestValue result;
    ASSERT_TRUE(Script_RunByIndex(0, nullptr, nullptr, 2, args, &result));
    EXPECT_EQ(result->real, 5.5);
}

TEST_F(ScriptGameTest, AFailedRunOfScriptCodeNamesTheScriptAndGivesError)
{
    g_CompiledAhead = false;
    const bool savedTree = g_UseTreeInterpreter;
    g_UseTreeInterpreter = true;
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.SetOptions(FormOptions{});
    FormChunk& scripts = b.AddListChunk("SCPT");
    scripts.AddSlot().Str("textScript").Str("var t; t = \"text\"; return t - 1");
    ASSERT_TRUE(LoadAndWalk(b.Build()));
    ASSERT_TRUE(Script_Prepare());
    Object_CreateSimple(0, -1);
    CObjectInstance* self = Instance_CreateSimple(100001, 0);
    TestValue result(1.0);
    EXPECT_FALSE(Script_RunByIndex(0, self, self, 0, nullptr, &result));
    EXPECT_EQ(TextOf(&result), "ERROR");
    const std::string error = LastCompileError != nullptr ? LastCompileError : "";
    EXPECT_EQ(error.rfind("In script textScript:\n", 0), 0u) << error;
    Instance_DestroyAllSimple();
    Object_DeleteAllSimple();
    g_UseTreeInterpreter = savedTree;
}

TEST_F(ScriptGameTest, ACompileFailureAtPrepareIsFatalAndNamesTheScript)
{
    g_CompiledAhead = false;
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.SetOptions(FormOptions{});
    FormChunk& scripts = b.AddListChunk("SCPT");
    scripts.AddSlot().Str("textScript").Str("return #;");
    ASSERT_TRUE(LoadAndWalk(b.Build()));
    EXPECT_STREQ(Script_ByIndex(0)->GetSourceText(), "return #;");
    g_RunnerChildGame = true;
    EXPECT_FALSE(Script_Prepare());
    ASSERT_NE(error_last, nullptr);
    EXPECT_EQ(std::string(error_last).rfind("COMPILATION ERROR in Script: textScript\n", 0), 0u) << error_last;
    EXPECT_EQ(g_NewRoom, ROOM_END_AFTER_ERROR);
}

TEST(ScriptSourceText, AScrambledTextStreamIsReadThroughTheByteTable)
{
    CScript script("scr");
    EXPECT_STREQ(script.GetSourceText(), "");
    script.textStream = new CByteStream();
    script.textStream->WriteString("show_message(1)");
    // Scrambled with the inverse of the table that unscrambles it.
    uint8_t table[256];
    uint8_t inverse[256];
    CByteStream_BuildByteTable(SCRIPT_TEXT_STREAM_SEED, table);
    for (int i = 0; i < 256; ++i) inverse[table[i]] = static_cast<uint8_t>(i);
    uint8_t* bytes = script.textStream->Memory();
    for (int64_t i = 0; i < script.textStream->Size(); ++i) bytes[i] = inverse[bytes[i]];
    const std::vector<uint8_t> scrambled(bytes, bytes + script.textStream->Size());

    EXPECT_STREQ(script.GetSourceText(), "show_message(1)");
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + script.textStream->Size()), scrambled);   // left scrambled
}

} // namespace scriptmain_test
