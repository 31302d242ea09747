// Byte code compiled at run time: the write buffer, the words the generator
// writes, the checker over loaded byte code, the interpreter's arithmetic,
// variables, calls and with blocks, and source lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Exec.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_VM.h"
#include "Files/Code/VM_Format.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Class.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/VariableList.h"
#include "Files/Variable/Variable_Main.h"
#include "support/BuiltinTestUtil.h"
#include "support/CodeTestUtil.h"
#include "support/DebugConsoleLog.h"
#include "support/InstanceTestUtil.h"
#include "support/ValueTestUtil.h"

namespace vm_run_test {

std::vector<uint32_t> Words(const VMBuffer* code)
{
    std::vector<uint32_t> words(code != nullptr ? static_cast<size_t>(code->size / 4) : 0);
    if (!words.empty()) std::memcpy(words.data(), code->bytes, words.size() * 4);
    return words;
}

TEST(VMWriteBufferTest, DoublesWhenFullAndKeepsWhatWasWritten)
{
    VMWriteBuffer buffer(16);
    const uint32_t four[4] = {1, 2, 3, 4};
    buffer.WriteWords(4, four);
    EXPECT_EQ(buffer.size, 16);
    buffer.WriteInt(5);
    EXPECT_EQ(buffer.size, 32);
    buffer.WriteInt64(0x100000002LL);
    buffer.Finish();
    EXPECT_EQ(Words(&buffer), (std::vector<uint32_t>{1, 2, 3, 4, 5, 2, 1}));
    VMWriteBuffer empty(16);
    empty.Finish();
    EXPECT_EQ(empty.size, 0);
}

class ByteCodeTest : public CodeTextTest {
protected:
    void SetUp() override
    {
        CodeTextTest::SetUp();
        g_UseTreeInterpreter = false;
        // Interpreter errors end only the game, not the test program.
        g_RunnerChildGame = true;
        CodeError_Reset();
    }
    void TearDown() override
    {
        CodeError_Reset();
        g_NewRoom = -1;
        VM_Init();
        CodeTextTest::TearDown();
    }
    std::vector<uint32_t> Code(const std::string& text, bool expression = false)
    {
        CCode* code = Compile(text, expression);
        EXPECT_FALSE(EvalErrorFlag) << Message();
        return Words(code->code);
    }
    void Ok(const std::string& text)
    {
        EXPECT_TRUE(Run(text)) << text << ": " << (LastCompileError != nullptr ? LastCompileError : "");
        EXPECT_EQ(error_last, nullptr) << text << ": " << error_last;
    }
    // The runtime error a program raises ("" when none).
    std::string Failure(const std::string& text)
    {
        CodeError_Reset();
        Run(text);
        const std::string message = error_last != nullptr ? error_last : "";
        CodeError_Reset();
        g_NewRoom = -1;
        return message;
    }
    static uint32_t Id(const char* name) { return static_cast<uint32_t>(Variable_FindId(name)); }
};

TEST_F(ByteCodeTest, ConstantsAndVariablesTakeTheirShortestForms)
{
    const uint32_t x = Id("x");
    EXPECT_EQ(Code("x = 5"), (std::vector<uint32_t>{0xC00F0005u, 0x4125FFFAu, x | 0xA0000000u}));
    EXPECT_EQ(Code("x = 32767")[0], 0xC00F7FFFu);
    EXPECT_EQ(Code("x = -32768")[0], 0xC00F8000u);
    EXPECT_EQ(Code("x = 32768"), (std::vector<uint32_t>{0xC0020000u, 32768u, 0x4125FFFAu, x | 0xA0000000u}));
    EXPECT_EQ(Code("x = 2147483648")[0], 0xC0030000u);
    EXPECT_EQ(Code("x = 0.5")[0], 0xC0000000u);
    EXPECT_EQ(Code("x = global.y"), (std::vector<uint32_t>{0xC005FFFBu, Id("y") | 0xA0000000u, 0x4155FFFAu,
                                                           x | 0xA0000000u}));
    EXPECT_EQ(Code("x = (100005).y"), (std::vector<uint32_t>{0xC0050005u, Id("y") | 0xE0000000u, 0x4155FFFAu,
                                                             x | 0xA0000000u}));
}

TEST_F(ByteCodeTest, RepeatKeepsItsCounterOnTheStack)
{
    EXPECT_EQ(Code("repeat (3) {}"),
              (std::vector<uint32_t>{0xC00F0003u, 0x82020000u, 0xC0020000u, 0u, 0x12220000u, 0xB8000007u,
                                     0xC0020000u, 1u, 0x09220000u, 0x82020000u, 0x03420000u, 0xB8FFFFFBu,
                                     0x9F020000u}));
}

TEST_F(ByteCodeTest, LoopsSwitchesAndWithRun)
{
    Ok("r = 0; i = 0; while (i < 10) { i += 1; if (i mod 2 == 0) continue; if (i > 7) break; r += i }");
    EXPECT_EQ(Real("r"), 1 + 3 + 5 + 7);
    Ok("s = 0; for (i = 0; i < 5; i += 1) { if (i == 1) continue; s += i }");
    EXPECT_EQ(Real("s"), 9);
    Ok("n = 0; do { n += 1 } until (n >= 4)");
    EXPECT_EQ(Real("n"), 4);
    // Both labels lead to the first call, which runs on into the default.
    Ok("r = \"\"; x = 2; switch (x) { case 1: case 2: r += \"f\" default: r += \"g\" }");
    EXPECT_EQ(Text("r"), "fg");
    // A label nothing follows ends the switch; continue in a switch in a
    // repeat leaves the counter as it was.
    Ok("x = 1; switch (x) { case 1: } c = 0; repeat (3) { switch (c) { case 0: c += 1; continue; } c += 10 }");
    EXPECT_EQ(Real("c"), 21);
    Ok("a[1, 2] = 5; r = a[1, 2]; i = 1; j = 2; t = a[i, j]");
    EXPECT_EQ(Real("r"), 5);
    EXPECT_EQ(Real("t"), 5);
}

TEST_F(ByteCodeTest, TruthAndRoundingHoldForVariablesAsForConstants)
{
    Ok("a = 0.5; r = a && 1");
    EXPECT_EQ(Real("r"), 0);
    Ok("a = 1; r = (a == 1.00000000001)");
    EXPECT_EQ(Real("r"), 1);
    Ok("n = 3.5; r = 0; repeat (n) r += 1");
    EXPECT_EQ(Real("r"), 3);
}

TEST_F(ByteCodeTest, ArithmeticFollowsTheNumberRules)
{
    Ok("a = 7; b = -7; r = a div 2; s = b div 2; t = a / 2; m = a mod 2; u = 3 * \"ab\"; q = \"a\" + \"b\"");
    EXPECT_EQ(Real("r"), 3);
    EXPECT_EQ(Real("s"), -3);
    EXPECT_EQ(Real("t"), 3.5);
    EXPECT_EQ(Real("m"), 1);
    EXPECT_EQ(Text("u"), "ababab");
    EXPECT_EQ(Text("q"), "ab");
    Ok("a = 1; r = a == 1.00000000001; s = a < 1.00000000001; t = \"true\" == \"true\"; b = 6; u = b | 1; v = ~b");
    EXPECT_EQ(Real("r"), 1);
    EXPECT_EQ(Real("s"), 0);
    EXPECT_EQ(Real("t"), 1);
    EXPECT_EQ(Real("u"), 7);
    EXPECT_EQ(Real("v"), -7);
    const struct {
        const char* text;
        const char* message;
    } errors[] = {
        {"a = 0.00000000001; r = 1 / a", "DoDiv :: Divide by zero"},
        {"a = \"x\"; r = a - 1", "DoSub :: Execution Engine - Cannot operate on string type"},
        {"a = 0; r = 5 div a", "DoRem :: Divide by zero"},
        {"a = \"1\"; r = 1 < a", "DoSet :: Invalid comparison type"},
        {"all.x = 1", "Pop :: Execution Error - Variable references invalid object (-3).x"},
        {"r = noone.zz", "Push :: Execution Error - Variable Get -4.zz"},
        {"with (-7) {}", "Cannot use local in with statement"},
        {"with (global) {}", "Cannot use global in with statement"},
    };
    for (const auto& e : errors) EXPECT_NE(Failure(e.text).find(e.message), std::string::npos) << e.text;
}

TEST_F(ByteCodeTest, ExpressionUnitsLeaveTheirValue)
{
    CCode* code = Compile("x + 1", true);
    EXPECT_EQ(Words(code->code).back(), 0x08520000u);   // add .i to .v: already a variable
    Ok("x = 2");
    TestValue result;
    ASSERT_TRUE(Code_Execute(self, other, code, &result));
    EXPECT_EQ(result->real, 3);
    // A unit with neither compiled function nor byte code leaves the result.
    CCode empty("", false);
    TestValue untouched(7.0);
    EXPECT_TRUE(Code_Execute(self, other, &empty, &untouched));
    EXPECT_EQ(untouched->real, 7);
}

TEST_F(ByteCodeTest, WithVisitsInstancesAndRestoresSelf)
{
    Ok("with (self) { other.w = 1 } v = 2; with (other) { v = 3 } ");
    EXPECT_EQ(Real("w"), 1);
    EXPECT_EQ(Real("v"), 2);
    // Leaving through break or exit gives self back.
    Ok("repeat (2) { with (self) { break } } z = 4; with (self) { exit }");
    EXPECT_EQ(Real("z"), 4);
}

TEST_F(ByteCodeTest, ScriptsGetTheirArgumentsAndErrorsShowTheCallStack)
{
    ASSERT_TRUE(LoadScripts({{"scr_sum", "return argument0 + argument1 + argument2 + argument15"},
                             {"scr_inner", "x = 1;\nr = 1 / argument0"},
                             {"scr_outer", "scr_inner(0)"}}));
    Ok("r = scr_sum(1, 2)");
    EXPECT_EQ(Real("r"), 3);
    const std::string report = Failure("scr_outer()");
    EXPECT_NE(report.find("DoDiv :: Divide by zero"), std::string::npos);
    EXPECT_NE(report.find("stack frame is"), std::string::npos) << report;
}

TEST_F(ByteCodeTest, RunawayRecursionIsAStackOverflow)
{
    ASSERT_TRUE(LoadScripts({{"scr_forever", "scr_forever()"}}));
    EXPECT_NE(Failure("scr_forever()").find("Stack overflow"), std::string::npos);
}

// A built-in that runs script 0 again, as built-ins that perform events do.
void ReenterScript(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int, ScriptValue*)
{
    Script_RunByIndex(0, self, other, 0, nullptr, result);
}

TEST_F(ByteCodeTest, RecursionThroughABuiltinIsAStackOverflow)
{
    BuiltinTableScope table;
    Function_Add("test_reenter", ReenterScript, 0);
    ASSERT_TRUE(LoadScripts({{"scr_reenter", "test_reenter()"}}));
    EXPECT_NE(Failure("scr_reenter()").find("Stack overflow"), std::string::npos);
    // The interpreter is usable again afterwards.
    Ok("q = 1");
    EXPECT_EQ(Real("q"), 1);
}

TEST_F(ByteCodeTest, TheErrorReportNamesEachCallWithItsLine)
{
    ASSERT_TRUE(LoadScripts({{"scr_inner", "x = 1;\nr = 1 / argument0"}, {"scr_outer", "y = 0;\nscr_inner(0)"}}));
    // Both scripts' code maps every offset to the start of their second line
    // (text position 7), as a line table of the debug side file does.
    static const int32_t records[] = {0, 7};
    for (int i = 0; i < 2; ++i) {
        CCode* code = Script_ByIndex(i)->GetCode();
        ASSERT_NE(code, nullptr);
        code->lineTable = new VMBuffer();
        code->lineTable->ownsBytes = false;
        code->lineTable->bytes = reinterpret_cast<uint8_t*>(const_cast<int32_t*>(records));
        code->lineTable->size = sizeof records;
    }
    const std::string report = Failure("scr_outer()");
    EXPECT_NE(report.find("DoDiv :: Divide by zero"), std::string::npos) << report;
    const size_t frame = report.find("stack frame is\nScript.scr_inner (line 2)\n");
    ASSERT_NE(frame, std::string::npos) << report;
    const size_t caller = report.find("called from - Script.scr_outer (line 2) - scr_inner(0)\n", frame);
    ASSERT_NE(caller, std::string::npos) << report;
    // The outermost unit has no line table: its name alone.
    EXPECT_NE(report.find("test\n", caller), std::string::npos) << report;
}

TEST_F(ByteCodeTest, WithOverAnObjectVisitsTwoInOrderAndThreeOrMoreInReverse)
{
    // self is 100001 and other 100002, both of object 0.
    const std::string visit = "global.o = 0; with (0) global.o = global.o * 10 + (id - 100000); r = global.o";
    Ok(visit);
    EXPECT_EQ(Real("r"), 12);
    Instance_CreateSimple(100003, 0);
    Ok(visit);
    EXPECT_EQ(Real("r"), 321);
}

TEST_F(ByteCodeTest, TraceNamesEveryUnitAndCallThatRuns)
{
    ASSERT_TRUE(LoadScripts({{"scr_one", "return 1"}}));
    const bool saved = g_TraceScripts;
    g_TraceScripts = true;
    DebugConsoleLog log;
    Ok("r = scr_one()");
    g_TraceScripts = saved;
    EXPECT_TRUE(log.Has("script = test\n")) << log.Text();
    EXPECT_TRUE(log.Has("script = Script.scr_one\n")) << log.Text();
}

TEST_F(ByteCodeTest, TheCheckerRefusesDamagedCode)
{
    struct Damage {
        const char* name;
        std::vector<uint32_t> words;
        const char* reason;
    };
    const Damage cases[] = {
        {"branch past the end", {0xB7000005u}, "branch target"},
        {"branch into an operand", {0xC0020000u, 7u, 0xB7FFFFFFu}, "branch target"},
        {"unknown opcode", {0x01000000u}, "unknown opcode"},
        {"cut operand", {0xC0000000u, 0u}, "operand cut off"},
        {"popz on an empty stack", {0x9F020000u}, "stack underflow"},
        {"depths differ at a join", {0xC00F0001u, 0x03420000u, 0xB8000002u, 0xC00F0001u, 0x9F020000u},
         "stack depths differ"},
        {"string past the table", {0xC0060000u, 0x7FFFFFFFu, 0x9F060000u}, "string index out of range"},
        {"debugger break", {0xFF0F0000u}, "debugger break"},
    };
    for (const Damage& d : cases) {
        CodeError_Reset();
        VMBuffer code;
        code.ownsBytes = false;
        code.size = static_cast<int32_t>(d.words.size() * 4);
        code.bytes = reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(d.words.data()));
        TestValue result;
        VM_ExecuteScript("unit", self, other, &code, &result, nullptr, nullptr);
        const std::string message = error_last != nullptr ? error_last : "";
        EXPECT_NE(message.find("Damaged byte code in unit at offset 0x"), std::string::npos) << d.name;
        EXPECT_NE(message.find(d.reason), std::string::npos) << d.name << ": " << message;
        EXPECT_FALSE(code.checked);
        code.bytes = nullptr;
    }
}

TEST_F(ByteCodeTest, ListingsShowOperandsTargetsAndNames)
{
    const uint32_t words[] = {0xC00F0005u, 0xB7000000u, 0xB8000000u, 0xC0000000u, 0u, 0x3FF00000u,
                              0xB7FFFFFEu, 0xDA020000u, 3u, 0xDA020000u, 100007u};
    VMBuffer code;
    code.ownsBytes = false;
    code.bytes = reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(words));
    code.size = sizeof words;
    const std::string listing = VM_ListCode(&code);
    code.bytes = nullptr;
    EXPECT_EQ(listing.substr(0, listing.find('\n')),
              "00000000 : 05000fc0" + std::string(17, ' ') + "push.e" + std::string(4, ' ') + "5");
    EXPECT_NE(listing.find("00000004 : 000000b7" + std::string(17, ' ') + "b" + std::string(9, ' ') + "0x00000004"),
              std::string::npos) << listing;
    EXPECT_NE(listing.find("push.d    1.000000"), std::string::npos) << listing;   // 12 bytes: one space
    EXPECT_NE(listing.find("b         0x00000010"), std::string::npos) << listing;
    EXPECT_NE(listing.find(std::string("call.i    ") + g_BuiltinFunctions[3].name), std::string::npos) << listing;
    EXPECT_NE(listing.find("call.i    100007"), std::string::npos) << listing;
    VMBuffer empty;
    EXPECT_EQ(VM_ListCode(&empty), "");
    // Texts of code compiled at run time list from the unit's table.
    EXPECT_NE(VM_ListCode(Compile("x = \"hi\"")->code).find("\"hi\""), std::string::npos);
}

TEST(VMLinesTest, RecordsAndLineDirectivesGiveLines)
{
    const int32_t records[] = {0, 0, 12, 5, 40, 9};
    VMBuffer table;
    table.ownsBytes = false;
    table.bytes = reinterpret_cast<uint8_t*>(const_cast<int32_t*>(records));
    table.size = sizeof records;
    EXPECT_EQ(VM_SourcePosition(&table, 11), 0);
    EXPECT_EQ(VM_SourcePosition(&table, 12), 5);
    EXPECT_EQ(VM_SourcePosition(&table, 100), 9);
    EXPECT_EQ(VM_SourcePosition(nullptr, 0), -1);
    table.bytes = nullptr;

    const char* text = "x\n#line foo 10\ny\nz";
    const char* name = nullptr;
    EXPECT_EQ(VM_LineNumber(text, 15, &name), 10);
    EXPECT_STREQ(name, "foo");
    EXPECT_EQ(VM_LineNumber(text, 17, nullptr), 11);
    EXPECT_EQ(VM_LineNumber(text, 1000, nullptr), 11);   // clamped to the last byte
    EXPECT_EQ(VM_LineNumber("a\nb\nc", 4, nullptr), 3);
    EXPECT_EQ(VM_LineNumber("a\nb\nc", 0, nullptr), 1);
    EXPECT_STREQ(VM_LineText("a\nbc\r\nd", 3), "bc");
    EXPECT_STREQ(VM_LineText("a\nb", 99), "b");
}

}  // namespace vm_run_test
