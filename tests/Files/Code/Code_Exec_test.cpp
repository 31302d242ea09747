// Running code units, and the tree interpreter over code compiled at run
// time: operators, variables, statements, calls, and a text game end to end.
#include "Files/Code/Code_Exec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Operator.h"
#include "Files/Code/Code_Phase1.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Room/Room_Start.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/VariableList.h"
#include "Files/Variable/Variable_Main.h"
#include "support/ExtensionTestUtil.h"
#include "support/CodeTestUtil.h"
#include "support/FormBuilder.h"
#include "support/InstanceTestUtil.h"
#include "support/RoomFixture.h"
#include "support/ValueTestUtil.h"

namespace code_exec_test {

// ---- Value operators ----------------------------------------------------------------------------

struct OperatorCase {
    const char* name;
    int32_t op;
    double left;
    double right;
    double result;
};

class CodeOperatorTest : public ::testing::Test {
protected:
    void SetUp() override { CodeError_Reset(); }
    void TearDown() override { CodeError_Reset(); }

    // The refusal text of left op right, "" when accepted (the result then in `left`).
    static std::string Refusal(int32_t op, ScriptValue* left, const ScriptValue* right)
    {
        CodeError_Reset();
        CCode code("x", true);
        if (Code_BinaryOperator(&code, 0, op, left, right)) return "";
        const std::string text = CodeTextTest_Message();
        CodeError_Reset();
        return text;
    }
};

TEST_F(CodeOperatorTest, RealsFollowTheTruthRoundingAndTruncationRules)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const OperatorCase cases[] = {
        {"-7 div 2", TOKEN_DIV, -7, 2, -3},           {"7.9 div 2.9", TOKEN_DIV, 7.9, 2.9, 3},
        {"min div -1", TOKEN_DIV, -2147483648.0, -1, 2147483648.0},
        {"-7 mod 3", TOKEN_MOD, -7, 3, -1},           {"7 mod -3", TOKEN_MOD, 7, -3, 1},
        {"5.5 mod 2", TOKEN_MOD, 5.5, 2, 1.5},        {"0.5 and 0.5", TOKEN_AND, 0.5, 0.5, 1},
        {"0.49 or 0.49", TOKEN_OR, 0.49, 0.49, 0},    {"1 xor 0", TOKEN_XOR, 1, 0, 1},
        {"NaN and 1", TOKEN_AND, nan, 1, 0},          {"1 == 1.0000001", TOKEN_EQUAL, 1, 1.0000001, 0},
        {"2 = 2", TOKEN_ASSIGN, 2, 2, 1},             {"NaN != NaN", TOKEN_NOT_EQUAL, nan, nan, 1},
        {"NaN == NaN", TOKEN_EQUAL, nan, nan, 0},     {"1 << 33", TOKEN_SHIFT_LEFT, 1, 33, 2},
        {"-8 >> 1", TOKEN_SHIFT_RIGHT, -8, 1, -4},    {"1 << 31", TOKEN_SHIFT_LEFT, 1, 31, -2147483648.0},
        {"2.5 | 0", TOKEN_BIT_OR, 2.5, 0, 2},         {"3.5 & 7", TOKEN_BIT_AND, 3.5, 7, 4},
        {"NaN | 1", TOKEN_BIT_OR, nan, 1, 1},         {"1e300 ^ 0", TOKEN_BIT_XOR, 1e300, 0, 2147483647.0},
        {"6 / 4", TOKEN_DIVIDE, 6, 4, 1.5},           {"2 - 5", TOKEN_MINUS, 2, 5, -3},
        {"1e10 div 3", TOKEN_DIV, 1e10, 3, 715827882},
    };
    for (const OperatorCase& c : cases) {
        TestValue left(c.left);
        TestValue right(c.right);
        EXPECT_EQ(Refusal(c.op, &left, &right), "") << c.name;
        EXPECT_EQ(left->real, c.result) << c.name;
    }
    TestValue v(0.5);
    CCode code("x", true);
    ASSERT_TRUE(Code_UnaryOperator(&code, 0, TOKEN_NOT, &v));
    EXPECT_EQ(v->real, 0.0);
    ASSERT_TRUE(Code_UnaryOperator(&code, 0, TOKEN_BIT_NOT, &v));
    EXPECT_EQ(v->real, -1.0);
    ASSERT_TRUE(Code_UnaryOperator(&code, 0, TOKEN_MINUS, &v));
    EXPECT_EQ(v->real, 1.0);
}

TEST_F(CodeOperatorTest, TextsJoinRepeatAndCompare)
{
    struct TextCase {
        const char* name;
        int32_t op;
        double times;
        const char* left;
        const char* right;
        const char* result;
    };
    const TextCase cases[] = {
        {"\"1\" + \"2\"", TOKEN_PLUS, 0, "1", "2", "12"}, {"3 * \"ab\"", TOKEN_TIMES, 3, nullptr, "ab", "ababab"},
        {"2.5 * \"ab\"", TOKEN_TIMES, 2.5, nullptr, "ab", "abab"}, {"0 * \"ab\"", TOKEN_TIMES, 0, nullptr, "ab", ""},
        {"-1 * \"ab\"", TOKEN_TIMES, -1, nullptr, "ab", ""},
    };
    for (const TextCase& c : cases) {
        TestValue left(c.times);
        if (c.left != nullptr) {
            ScriptValue_Free(&left);
            ScriptValue_SetString(&left, c.left);
        }
        TestValue right(c.right);
        EXPECT_EQ(Refusal(c.op, &left, &right), "") << c.name;
        EXPECT_EQ(TextOf(&left), c.result) << c.name;
    }
    TestValue a("a");
    TestValue b("b");
    EXPECT_EQ(Refusal(TOKEN_LESS, &a, &b), "");
    EXPECT_EQ(a->real, 1.0);
    TestValue empty("");
    TestValue absent;
    ScriptValue_Free(&absent);
    ScriptValue_TakeString(&absent, nullptr);
    EXPECT_EQ(Refusal(TOKEN_EQUAL, &empty, &absent), "");
    EXPECT_EQ(empty->real, 1.0);
}

TEST_F(CodeOperatorTest, ARefusalNamesItsOperatorAndChangesNeitherOperand)
{
    struct Refused {
        int32_t op;
        bool textLeft;
        bool textRight;
        double right;
        const char* message;
    };
    const Refused cases[] = {
        {TOKEN_PLUS, false, true, 0, "Wrong type of arguments to +."},
        {TOKEN_TIMES, true, false, 3, "Wrong type of arguments to *."},
        {TOKEN_LESS, false, true, 0, "Cannot compare arguments."},
        {TOKEN_AND, true, false, 1, "Wrong type of arguments for &&."},
        {TOKEN_OR, false, true, 1, "Wrong type of arguments for ||."},
        {TOKEN_XOR, true, false, 1, "Wrong type of arguments for ^^."},
        {TOKEN_MINUS, true, false, 1, "Wrong type of arguments to -."},
        {TOKEN_DIVIDE, false, false, 0, "Division by 0."},
        {TOKEN_DIVIDE, false, false, -0.0, "Division by 0."},
        {TOKEN_DIV, false, false, 0.5, "Division by 0."},
        {TOKEN_MOD, false, false, 0, "Modulo by 0."},
        {TOKEN_BIT_OR, true, false, 1, "Wrong type of arguments for |."},
        {TOKEN_SHIFT_RIGHT, false, true, 1, "Wrong type of arguments for >>."},
        {TOKEN_BIT_NOT, false, false, 1, "Internal error: unknown binary operator."},
    };
    for (const Refused& c : cases) {
        TestValue left(7.0);
        if (c.textLeft) {
            ScriptValue_Free(&left);
            ScriptValue_SetString(&left, "left");
        }
        TestValue right(c.right);
        if (c.textRight) {
            ScriptValue_Free(&right);
            ScriptValue_SetString(&right, "right");
        }
        EXPECT_EQ(Refusal(c.op, &left, &right), c.message) << c.message;
        EXPECT_EQ(TextOf(&left), c.textLeft ? "left" : "7");
        if (c.textRight) EXPECT_EQ(TextOf(&right), "right");
        else EXPECT_EQ(right->real, c.right);
    }
    // Repetition lengths are counted in 64 bits: a result beyond 2^31-1 bytes is refused.
    TestValue times(1.5e9);
    TestValue text("ab");
    EXPECT_EQ(Refusal(TOKEN_TIMES, &times, &text), "Text result of * is too long.");
    EXPECT_EQ(times->real, 1.5e9);
    TestValue unary("t");
    CCode code("x", true);
    EXPECT_FALSE(Code_UnaryOperator(&code, 0, TOKEN_MINUS, &unary));
    EXPECT_EQ(TextOf(&unary), "t");
}

// ---- The tree interpreter -----------------------------------------------------------------------

int g_TestCalls = 0;

// test_call(v): counts its calls and gives v.
void TestCall(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ++g_TestCalls;
    if (argc > 0) ScriptValue_Copy(result, &args[0]);
}

// test_result_kind(): the kind word of the result it finds when called.
void TestResultKind(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(result, result->kind == KIND_REAL && result->real == 0.0 ? 1.0 : 0.0);
}

class CodeTreeTest : public CodeTextTest {
protected:
    void SetUp() override
    {
        CodeTextTest::SetUp();
        AddTestFunctions();
    }
    static void AddTestFunctions()
    {
        g_TestCalls = 0;
        Function_Add("test_call", TestCall, -1);
        Function_Add("test_result_kind", TestResultKind, 0);
    }
    // Runs a program that must succeed.
    void Ok(const std::string& text)
    {
        EXPECT_TRUE(Run(text)) << text << "\n" << (LastCompileError != nullptr ? LastCompileError : "");
    }
    // The message of a program that must fail to run (it compiles).
    std::string RunFailure(const std::string& text)
    {
        CCode* code = Compile(text);
        EXPECT_FALSE(EvalErrorFlag) << text << ": " << Message();
        TestValue result;
        EXPECT_FALSE(Code_Execute(self, other, code, &result)) << text;
        return Message();
    }
};

TEST_F(CodeTreeTest, OperatorsRefuseTheSameWayFoldedAndRun)
{
    struct Both {
        const char* folded;
        const char* run;
        const char* message;
    };
    const Both cases[] = {
        {"r = 1 + \"a\"", "a = 1; r = a + \"a\"", "Wrong type of arguments to +."},
        {"r = \"ab\" * 3", "a = \"ab\"; r = a * 3", "Wrong type of arguments to *."},
        {"r = 7 div 0.5", "a = 0.5; r = 7 div a", "Division by 0."},
        {"r = 1 mod 0", "a = 0; r = 1 mod a", "Modulo by 0."},
        {"r = 1 < \"1\"", "a = \"1\"; r = 1 < a", "Cannot compare arguments."},
    };
    for (const Both& c : cases) {
        Compile(c.folded);
        EXPECT_EQ(Message(), c.message) << c.folded;
        EXPECT_EQ(RunFailure(c.run), c.message) << c.run;
    }
    Ok("a = 2.5; r = a * \"ab\"; d = -7; q = d div 2; m = d mod 3; s = 1; t = s << 33; e = s == 1.0000001");
    EXPECT_EQ(Text("r"), "abab");
    EXPECT_EQ(Real("q"), -3);
    EXPECT_EQ(Real("m"), -1);
    EXPECT_EQ(Real("t"), 2);
    EXPECT_EQ(Real("e"), 0);
    EXPECT_EQ(RunFailure("n = 1500000000; r = n * \"ab\""), "Text result of * is too long.");
}

TEST_F(CodeTreeTest, TruthAndRoundingHoldForVariablesAsForConstants)
{
    // The same table for byte code: values come from variables, not constants.
    Ok("a = 0.5; r = a && 1");
    EXPECT_EQ(Real("r"), 1);
    Ok("a = 1; r = (a == 1.00000000001)");
    EXPECT_EQ(Real("r"), 0);
    Ok("n = 3.5; r = 0; repeat (n) r += 1");
    EXPECT_EQ(Real("r"), 4);
    Ok("n = 2.5; r = 0; repeat (n) r += 1");
    EXPECT_EQ(Real("r"), 2);
}

TEST_F(CodeTreeTest, ArrayIndexesRoundToEvenAndAreChecked)
{
    Ok("a[2] = 20; a[4] = 40; i = 2.5; r = a[i]; j = 3.5; s = a[j]; a[0] = 7; k = -0.4; t = a[k]");
    EXPECT_EQ(Real("r"), 20);
    EXPECT_EQ(Real("s"), 40);
    EXPECT_EQ(Real("t"), 7);
    Ok("b[1, 2] = 5; r = b[1, 2]; b[31999] = 1");
    EXPECT_EQ(Real("r"), 5);
    TestValue element;
    ASSERT_TRUE(Instance_GetVar(self, Variable_FindId("b"), 32002, &element));
    EXPECT_EQ(element->real, 5);
    EXPECT_EQ(RunFailure("i = -0.6; a[i] = 1"), "Negative array index");
    EXPECT_EQ(RunFailure("i = 32000; a[i] = 1"), "Array index >= 32000");
    EXPECT_EQ(RunFailure("i = \"1\"; a[i] = 1"), "Wrong type of array index");
    EXPECT_EQ(RunFailure("t = \"x\"; r = t.y"), "Wrong type of variable index");
}

TEST_F(CodeTreeTest, VariablesReadByTheirTargets)
{
    EXPECT_EQ(RunFailure("r = noone.x"), "Unknown variable x");
    EXPECT_EQ(RunFailure("i = 1; r = noone.v[i]"), "Unknown variable v or array index out of bounds");
    // A var local read before any local was stored fails; after one it reads 0.
    EXPECT_EQ(RunFailure("var a; r = a"), "Unknown variable a");
    Ok("var a, b; b = 1; r = a");
    EXPECT_EQ(Real("r"), 0);
    // Under the option that lets failed reads give 0.
    g_UnsetVariableIsError = true;
    Ok("r = noone.x; var a; s = a");
    EXPECT_EQ(Real("r"), 0);
    EXPECT_EQ(Real("s"), 0);
    g_UnsetVariableIsError = false;

    // other.v, an instance id, globals and globalvar.
    Ok("other.v = 3; r = other.v; (100002).w = 4; s = other.w; global.g = 5; t = g");
    EXPECT_EQ(Real("r"), 3);
    EXPECT_EQ(Real("s"), 4);
    EXPECT_EQ(Real("t"), 0);   // g is self's until declared
    Ok("globalvar g; t = g; g = 6; u = global.g");
    EXPECT_EQ(Real("t"), 5);
    EXPECT_EQ(Real("u"), 6);
    // Locals belong to one run.
    Ok("var l; l = 1");
    EXPECT_EQ(RunFailure("var l; r = l"), "Unknown variable l");
}

TEST_F(CodeTreeTest, BothOperandsOfLogicalOperatorsAreEvaluated)
{
    Ok("r = test_call(1) or test_call(1); s = test_call(0) and test_call(1)");
    EXPECT_EQ(g_TestCalls, 4);
    EXPECT_EQ(Real("r"), 1);
    EXPECT_EQ(Real("s"), 0);
    // A failing left operand leaves the right one unevaluated.
    g_TestCalls = 0;
    EXPECT_EQ(RunFailure("r = noone.x + test_call(1)"), "Unknown variable x");
    EXPECT_EQ(g_TestCalls, 0);
    // A failing second argument skips the third and calls nothing.
    EXPECT_EQ(RunFailure("r = test_call(\"first\", noone.x, test_call(3))"), "Unknown variable x");
    EXPECT_EQ(g_TestCalls, 0);
    // A built-in finds its result set to real 0.
    Ok("r = test_result_kind()");
    EXPECT_EQ(Real("r"), 1);
}

TEST_F(CodeTreeTest, ConditionsAndLoopsUseTheirThresholds)
{
    Ok("c = 0.5; if c r = 1 else r = 2");
    EXPECT_EQ(Real("r"), 2);
    Ok("c = 0.5; n = 0; while (c) { n += 1; if n == 3 c = 0 }");
    EXPECT_EQ(Real("n"), 3);
    Ok("c = 0.5; n = 0; do n += 1 until c");
    EXPECT_EQ(Real("n"), 1);
    Ok("c = 0.49999999999; n = 0; do { n += 1; if n > 5 break } until c");   // 0.5 in single precision
    EXPECT_EQ(Real("n"), 1);
    Ok("n = 0; repeat (-2) n += 1; for (i = 0; i < 4; i += 1) n += 10");
    EXPECT_EQ(Real("n"), 40);
    EXPECT_EQ(RunFailure("n = \"3\"; repeat (n) {}"), "Repeat count must be a number");
    EXPECT_EQ(RunFailure("c = \"t\"; if c {}"), "Expression expected");
    EXPECT_EQ(RunFailure("c = \"t\"; while c {}"), "bool expression expected");
    EXPECT_EQ(RunFailure("c = \"t\"; for (i = 0; c; i += 1) {}"), "Expression expected");

    // continue: a round of repeat, the test of do-until, the step of for.
    Ok("n = 0; repeat 3 { n += 1; continue; n += 100 }");
    EXPECT_EQ(Real("n"), 3);
    Ok("n = 0; do { n += 1; continue } until n >= 2");
    EXPECT_EQ(Real("n"), 2);
    Ok("n = 0; for (i = 0; i < 3; i += 1) { continue; n = 99 } r = i");
    EXPECT_EQ(Real("r"), 3);
    EXPECT_EQ(Real("n"), 0);
}

TEST_F(CodeTreeTest, SwitchMatchesExactlyAndFallsThrough)
{
    Ok("x = 2; r = \"\"; switch x { default: r += \"d\" case 1: r += \"1\"; break case 2: r += \"2\" }");
    EXPECT_EQ(Text("r"), "d1");   // default comes first: it runs from there
    Ok("x = 3; r = \"\"; switch x { case 3: r += \"3\" case 4: r += \"4\"; break; case 5: r += \"5\" }");
    EXPECT_EQ(Text("r"), "34");
    Ok("v = \"1\"; r = 0; switch v { case 1: r = 1; break; case \"1\": r = 2 }");
    EXPECT_EQ(Real("r"), 2);
    Ok("n = 0; c = 1; repeat 3 { switch c { case 1: n += 1; continue; } n += 100 }");
    EXPECT_EQ(Real("n"), 3);   // continue leaves the switch and goes round the loop
    EXPECT_EQ(RunFailure("case 1: x = 1"), "Case statement only allowed inside switch statement.");
    EXPECT_EQ(RunFailure("case v: x = 1"), "Case statement only allowed inside switch statement.");
    EXPECT_EQ(RunFailure("default: x = 1"), "Default statement only allowed inside switch statement.");
}

TEST_F(CodeTreeTest, WithVisitsItsInstancesAndEndsOnBreak)
{
    Ok("n = 0; with (all) { other.n += 1; break }");
    EXPECT_EQ(Real("n"), 1);   // break ends the with over all only
    Ok("n = 0; with (all) other.n += 1");
    EXPECT_EQ(Real("n"), 2);
    Ok("n = 0; repeat 3 { n += 1; with (other) break }");
    EXPECT_EQ(Real("n"), 1);   // over other the break leaves the loop around it
    Ok("r = 0; with (noone) r = 1; with (123456) r = 2; with (other) { w = 5; with (other) s = id }");
    EXPECT_EQ(Real("r"), 0);
    TestValue w;
    ASSERT_TRUE(Instance_GetVar(other, Variable_FindId("w"), 0, &w));
    EXPECT_EQ(w->real, 5);
    EXPECT_EQ(Real("s"), 100001);
    EXPECT_EQ(RunFailure("with (local) x = 1"), "Cannot use local in with statement.");
    EXPECT_EQ(RunFailure("with (global) x = 1"), "Cannot use global in with statement.");
    EXPECT_EQ(RunFailure("t = \"a\"; with (t) x = 1"), "Object id expected");
    // A body that destroys the instance it visits still reaches the next.
    Ok("n = 0; with (0) { instance_destroy(); other.n += 1 }");
    EXPECT_EQ(Real("n"), 2);
}

TEST_F(CodeTreeTest, AssignmentsStoreOrRefuse)
{
    EXPECT_EQ(RunFailure("noone.x = 1"), "Cannot assign to the variable");
    EXPECT_EQ(RunFailure("instance_count = 3"), "Cannot assign to the variable");
    EXPECT_EQ(RunFailure("r = 1; r += \"a\""), "Wrong type of arguments to +.");
    EXPECT_EQ(Real("r"), 1);   // nothing stored
    EXPECT_EQ(RunFailure("noone.q += 1"), "Unknown variable q");
    Ok("r = 6; r -= 1; r *= 4; r /= 2; r |= 1; r &= 7; r ^= 2; s = \"a\"; s += \"b\"");
    EXPECT_EQ(Real("r"), 1);
    EXPECT_EQ(Text("s"), "ab");
}

TEST_F(CodeTreeTest, RunningUnitsAndTheirResults)
{
    // A program's result: its last statement's value, or what return gave.
    TestValue result;
    ASSERT_TRUE(Run("test_call(4)", &result));
    EXPECT_EQ(result->real, 4);
    ASSERT_TRUE(Run("return \"done\"; x = 1", &result));
    EXPECT_EQ(TextOf(&result), "done");
    ASSERT_TRUE(Run("x = 1; exit; x = 2", &result));
    EXPECT_TRUE(result->IsUndefined());
    ASSERT_TRUE(Run("break", &result));
    ASSERT_TRUE(Run(";;", &result));

    // Expressions, and constants as fresh copies.
    CCode* expression = Compile("x + 1", true);
    ASSERT_EQ(expression->kind, CODE_KIND_EXPRESSION);
    Ok("x = 41");
    ASSERT_TRUE(Code_Execute(self, other, expression, &result));
    EXPECT_EQ(result->real, 42);
    CCode* constant = Compile("\"fresh\"", true);
    ASSERT_EQ(constant->kind, CODE_KIND_CONSTANT);
    ASSERT_TRUE(Code_Execute(self, other, constant, &result));
    EXPECT_NE(result->str, constant->constant.str);
    EXPECT_EQ(TextOf(&result), "fresh");

    CCode never("x = 1", false);
    EXPECT_FALSE(Code_Execute(self, other, &never, &result));
    EXPECT_EQ(Message(), "Internal Error: Executing non-compiled code->");
    EXPECT_FALSE(Code_Execute(nullptr, other, Compile("x = 1"), &result));
    EXPECT_EQ(Message(), "Internal Error: Executing code for nil instance.");
    ASSERT_TRUE(Code_Execute(nullptr, nullptr, constant, &result));   // a constant needs no instance

    CCode* failing = Compile("r = noone.x");
    ScriptValue_Free(&result);
    ScriptValue_SetString(&result, "held");
    EXPECT_FALSE(Code_ExecuteOrError(self, other, failing, &result));
    EXPECT_EQ(TextOf(&result), "ERROR");
    CodeError_Reset();
    EXPECT_FALSE(Code_ExecuteAndReport(self, other, failing, &result));
    ASSERT_NE(error_last, nullptr);
    EXPECT_NE(std::string(error_last).find("Unknown variable x"), std::string::npos);
    EXPECT_FALSE(EvalErrorFlag);
}

TEST_F(CodeTreeTest, ExtensionFunctionsAreCalledThroughTheExtensionModule)
{
    // A stub function answers without calling anything: the call succeeds.
    InstallStubExtensions({{"ext_any", -1}});
    Ok("ext_any(1, 2)");
    EXPECT_FALSE(EvalErrorFlag);
    Extension_FreeAll();
}

TEST_F(CodeTreeTest, ByteCodeModeRunsNeitherTreesNorMissingByteCode)
{
    g_UseTreeInterpreter = false;
    TestValue result(5.0);
    CCode* program = Compile("x = 1");
    EXPECT_NE(program->code, nullptr);
    EXPECT_TRUE(Code_Execute(self, other, program, &result));
    EXPECT_EQ(result->real, 5);   // untouched
    CCode never("x = 1", false);
    EXPECT_TRUE(Code_Execute(self, other, &never, &result));
}

TEST_F(CodeTreeTest, ScriptsCallEachOtherAndRecursionIsBounded)
{
    // deep calls itself inside 900 nested operations: the native stack, not
    // the count of calls, ends it.
    const std::string deep = "return " + std::string(900, '-') + "deep()";
    ASSERT_TRUE(LoadScripts({{"fib", "if argument0 < 2 return argument0; return fib(argument0 - 1) + fib(argument0 - 2)"},
                             {"forever", "return forever()"},
                             {"deep", deep},
                             {"sum", "var s, i; s = 0; for (i = 0; i < argument_count; i += 1) s += argument[i]; return s"},
                             {"broken", "x = 1\ny = 2\nreturn noone.z"}}));
    AddTestFunctions();
    Ok("r = fib(10); s = sum(1, 2, 3); t = script_execute(fib, 7)");
    EXPECT_EQ(Real("r"), 55);
    EXPECT_EQ(Real("s"), 6);
    EXPECT_EQ(Real("t"), 13);
    const std::string failure = RunFailure("r = forever()");
    EXPECT_NE(failure.find("Script calls are nested too deeply"), std::string::npos) << failure;
    EXPECT_NE(failure.find("Script.forever"), std::string::npos) << failure;
    EXPECT_EQ(RunFailure("r = deep()"), "Script calls are nested too deeply in Script.deep.");
    RunFailure("r = broken()");
    ASSERT_NE(LastCompileError, nullptr);
    EXPECT_EQ(std::string(LastCompileError).rfind("In script broken:\nError in code at line 3", 0), 0u)
        << LastCompileError;
}

// ---- A text game end to end ---------------------------------------------------------------------

class TextGameTest : public CodeTextTest {
protected:
    void SetUp() override
    {
        CodeTextTest::SetUp();
        // The game makes its own room: the helpers' instances and their room
        // go first, so the room put back at the end is the one from before.
        Instance_DestroyAllSimple();
        savedRoom = g_CurrentRoom;
        savedNewRoom = g_NewRoom;
        savedChild = g_RunnerChildGame;
    }
    void TearDown() override
    {
        RoomStart_FreeSlots();
        Room_FreeAll();
        RunGlobal_SetCurrentRoom(savedRoom);
        g_NewRoom = savedNewRoom;
        g_RunnerChildGame = savedChild;
        CodeTextTest::TearDown();
    }
    // A game of one room with this creation code and these scripts.
    bool LoadGame(const std::string& creation, const std::vector<std::pair<std::string, std::string>>& scripts)
    {
        Instance_DestroyAllSimple();
        FormBuilder b(14);
        FormGeneral general;
        general.roomOrder = {0};
        b.SetGeneral(general);
        b.SetOptions(FormOptions{});
        FormChunk& chunk = b.AddListChunk("SCPT");
        for (const auto& [name, text] : scripts) chunk.AddSlot().Str(name).Str(text);
        std::vector<FixtureRoom> rooms(1);
        rooms[0].creationCodeText = creation;
        FixtureRoomInstance placed;
        placed.id = 100101;
        placed.creationCodeText = "value = fib(6)";
        rooms[0].instances = {placed};
        Fixture_AddRoomChunk(b, rooms);
        if (!LoadAndWalk(b.Build())) return false;
        // No compiled game: instances keep their variables in lists.
        g_InstanceSlotCount = 0;
        return true;
    }
    CGameRoom* savedRoom = nullptr;
    int32_t savedNewRoom = 0;
    bool savedChild = false;
};

TEST_F(TextGameTest, RoomCreationCodeCallsARecursiveScript)
{
    ASSERT_TRUE(LoadGame("global.fibResult = fib(10)",
                         {{"fib", "if (argument0 < 2) return argument0\nreturn fib(argument0 - 1) + fib(argument0 - 2)"}}))
        << GameData_DamageText();
    ASSERT_TRUE(PrepareResources()) << (error_last != nullptr ? error_last : "");
    // A headless run ends after the first room's creation code.
    g_Headless = false;
    StartRoom(0, false);
    g_Headless = true;
    TestValue result;
    ASSERT_TRUE(Global_GetById(Variable_FindId("fibResult"), 0, &result));
    EXPECT_EQ(result->real, 55);
    CObjectInstance* placed = Instance_Find(100101);
    ASSERT_NE(placed, nullptr);
    ASSERT_TRUE(Instance_GetVar(placed, Variable_FindId("value"), 0, &result));
    EXPECT_EQ(result->real, 8);
}

TEST_F(TextGameTest, AStrayCharacterInAScriptFailsLoading)
{
    ASSERT_TRUE(LoadGame("n = 1", {{"scrFine", "return 1"}, {"scrBad", "a = 1\nb = 2\nc = # 3"}}));
    g_RunnerChildGame = true;
    EXPECT_FALSE(PrepareResources());
    ASSERT_NE(error_last, nullptr);
    const std::string text = error_last;
    EXPECT_NE(text.find("COMPILATION ERROR in Script: scrBad"), std::string::npos) << text;
    EXPECT_NE(text.find("Error in code at line 3"), std::string::npos) << text;
    EXPECT_NE(text.find("Unexpected symbol."), std::string::npos) << text;
}

} // namespace code_exec_test
