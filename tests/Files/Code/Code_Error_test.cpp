#include "Files/Code/Code_Error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "Files/Animation/TimeLine_Main.h"
#include "Files/Base/RefArray.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Main.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Event_Name.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Global.h"
#include "Files/Variable/VariableList.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "support/WindowTestUtil.h"

namespace codeerror_test {

const std::string kHashLine(92, '#');
const std::string kDashLine(92, '-');

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every test starts from a clean error state with the error form off, the
// error console captured through the "-output" file and the debug console
// through the "-debugoutput" file; the globals it touches are put back.
class CodeErrorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int s_counter = 0;
        const std::string base = (std::filesystem::temp_directory_path() /
                                  ("loomcraft_codeerror_" + std::to_string(getpid()) + "_" +
                                   std::to_string(s_counter++)))
                                     .string();
        outputPath = base + ".out";
        debugPath = base + ".dbg";
        // A run that ended in a death test leaves its files behind, and a
        // later process may get the same id.
        std::filesystem::remove(outputPath);
        std::filesystem::remove(debugPath);
        savedOutput = g_OutputFileName;
        savedDebugOutput = g_DebugOutputFileName;
        savedForm = g_ShowErrorForm;
        savedHeadless = g_Headless;
        savedAllFatal = g_AllErrorsFatal;
        savedQuiet = QuietErrors;
        savedChild = g_RunnerChildGame;
        savedNewRoom = g_NewRoom;
        savedType = g_EventType;
        savedNumber = g_EventNumber;
        savedObject = g_EventObject;

        CodeError_Reset();
        g_OutputFileName = outputPath.data();
        g_DebugOutputFileName = debugPath.data();
        g_ShowErrorForm = false;
        g_AllErrorsFatal = false;
        QuietErrors = false;
        g_NewRoom = ROOM_NONE;
        g_EventType = 3;
        g_EventNumber = 0;
        g_EventObject = 5;
        WindowTest_DiscardMessages();
    }

    void TearDown() override
    {
        CodeError_Reset();
        g_OutputFileName = savedOutput;
        g_DebugOutputFileName = savedDebugOutput;
        g_ShowErrorForm = savedForm;
        g_Headless = savedHeadless;
        g_AllErrorsFatal = savedAllFatal;
        QuietErrors = savedQuiet;
        g_RunnerChildGame = savedChild;
        g_NewRoom = savedNewRoom;
        g_EventType = savedType;
        g_EventNumber = savedNumber;
        g_EventObject = savedObject;
        g_ShaderCompileName = nullptr;
        g_ShaderCompileFragment = false;
        DialogTest_Reset();
        WindowTest_DiscardMessages();
        std::remove(outputPath.c_str());
        std::remove(debugPath.c_str());
    }

    std::string ErrorOutput() const { return ReadFile(outputPath); }
    std::string DebugOutput() const { return ReadFile(debugPath); }

    // The report that CodeError_ReportRuntime makes for a compiled object
    // event (no interpreter frame): heading framed by two "#" lines.
    static std::string ObjectReport(bool fatal, int action, const std::string& message)
    {
        return kHashLine + "\n" + (fatal ? "FATAL " : "") + "ERROR in\naction number " + std::to_string(action) +
               "\nof " + Event_LongName(g_EventType, g_EventNumber) + "\nfor object " +
               Object_NameOf(g_EventObject) + ":\n\n\n" + message + "\n" + kHashLine + "\n";
    }

    std::string outputPath;
    std::string debugPath;
    char* savedOutput = nullptr;
    char* savedDebugOutput = nullptr;
    bool savedForm = true;
    bool savedHeadless = true;
    bool savedAllFatal = false;
    bool savedQuiet = false;
    bool savedChild = false;
    int32_t savedNewRoom = ROOM_NONE;
    int32_t savedType = 0;
    int32_t savedNumber = 0;
    int32_t savedObject = 0;
};

// ---- Showing and stopping --------------------------------------------------

TEST_F(CodeErrorTest, NonFatalErrorWithFormOffLogsOneLineAndTheGameGoesOn)
{
    // A key held while the error was reported is not seen as held afterwards.
    IO_Reset();
    IO_Update();
    IO_OnKeyDown(65, false);
    IO_Update();
    ASSERT_TRUE(IO_KeyDown(65));
    CodeError_Show("Something broke", false);

    EXPECT_EQ(ErrorOutput(), "ERROR!!! :: Something broke\n");
    EXPECT_TRUE(error_occurred);
    ASSERT_NE(error_last, nullptr);
    EXPECT_STREQ(error_last, "Something broke");
    EXPECT_FALSE(ErrorStop);
    EXPECT_EQ(g_NewRoom, ROOM_NONE);
    EXPECT_FALSE(WindowTest_TakeQuit());
    EXPECT_FALSE(IO_KeyDown(65));
    IO_OnKeyDown(66, false);   // both copies were cleared: A stays up at the next update
    IO_Update();
    EXPECT_FALSE(IO_KeyDown(65));
    EXPECT_TRUE(IO_KeyDown(66));
    IO_Reset();

    // The run goes on: the next error is reported as well, and a longer text
    // replaces the kept one.
    CodeError_Show("A second and longer message", false);
    EXPECT_STREQ(error_last, "A second and longer message");
    EXPECT_EQ(ErrorOutput(), "ERROR!!! :: Something broke\nERROR!!! :: A second and longer message\n");
    EXPECT_EQ(DebugOutput(), "");
}

TEST_F(CodeErrorTest, FatalErrorEndsTheGameAndLaterReportsChangeNothing)
{
    CodeError_Show("first", true);
    EXPECT_TRUE(ErrorStop);
    EXPECT_EQ(g_NewRoom, ROOM_END_AFTER_ERROR);
    EXPECT_TRUE(WindowTest_TakeQuit());

    g_NewRoom = ROOM_NONE;   // anything a later report changed would show here
    CodeError_Show("second", false);
    CodeError_Show("third", true);
    CodeError_ReportRuntime("fourth", true);
    CodeError_ReportRuntime("fifth", false);
    EXPECT_STREQ(error_last, "first");
    EXPECT_EQ(g_NewRoom, ROOM_NONE);
    EXPECT_EQ(ErrorOutput(), "ERROR!!! :: first\n");
}

TEST_F(CodeErrorTest, AllErrorsFatalOptionStopsTheGameOnANonFatalReport)
{
    g_AllErrorsFatal = true;
    CodeError_Show("not meant to be fatal", false);
    EXPECT_TRUE(ErrorStop);
    EXPECT_EQ(g_NewRoom, ROOM_END_AFTER_ERROR);
    EXPECT_TRUE(WindowTest_TakeQuit());
}

TEST_F(CodeErrorTest, QuietErrorsAreKeptButNotLogged)
{
    QuietErrors = true;
    CodeError_Show("hush", false);
    EXPECT_EQ(ErrorOutput(), "");
    EXPECT_STREQ(error_last, "hush");
    EXPECT_TRUE(error_occurred);
}

TEST_F(CodeErrorTest, NullTextClearsErrorLastAndLogsAnEmptyLine)
{
    CodeError_Show("something", false);
    CodeError_Show(nullptr, false);
    EXPECT_EQ(error_last, nullptr);
    EXPECT_EQ(ErrorOutput(), "ERROR!!! :: something\nERROR!!! :: \n");
}

TEST_F(CodeErrorTest, ResetClearsTheErrorState)
{
    CodeError_Show("gone", true);
    CCode code("x", false);
    CodeError_AtPosition(&code, 0, "bad");
    CodeError_Reset();
    EXPECT_EQ(error_last, nullptr);
    EXPECT_EQ(LastCompileError, nullptr);
    EXPECT_FALSE(error_occurred);
    EXPECT_FALSE(ErrorStop);
    EXPECT_FALSE(EvalErrorFlag);
}

// ---- The error form (dialog and debugger) ----------------------------------

TEST_F(CodeErrorTest, HeadlessRunsNeverShowTheDialog)
{
    g_Headless = true;
    g_ShowErrorForm = true;
    const int calls = DialogTest_Count(EDialogKind::Error);
    CodeError_Show("quiet please", false);
    CodeError_Show("and again", true);
    EXPECT_FALSE(CodeError_ShowForm("direct", true));
    EXPECT_EQ(DialogTest_Count(EDialogKind::Error), calls);
    EXPECT_EQ(ErrorOutput(), "ERROR!!! :: quiet please\nERROR!!! :: and again\n");
}

TEST_F(CodeErrorTest, DialogOffersIgnoreOnlyForNonFatalErrorsAndAbortMakesThemFatal)
{
    g_Headless = false;
    g_ShowErrorForm = true;
    const int calls = DialogTest_Count(EDialogKind::Error);

    CodeError_Show("ignored", false);
    EXPECT_EQ(DialogTest_Count(EDialogKind::Error), calls + 1);
    EXPECT_TRUE(DialogTest_Last(EDialogKind::Error).canContinue);
    EXPECT_FALSE(ErrorStop);

    DialogTest_QueueAnswer({{EDialogPress::Abort}, "", ""});   // the user presses Abort
    CodeError_Show("aborted", false);
    EXPECT_EQ(DialogTest_Count(EDialogKind::Error), calls + 2);
    EXPECT_TRUE(ErrorStop);
    EXPECT_EQ(g_NewRoom, ROOM_END_AFTER_ERROR);

    CodeError_Reset();
    CodeError_Show("fatal", true);
    EXPECT_EQ(DialogTest_Count(EDialogKind::Error), calls + 3);
    EXPECT_FALSE(DialogTest_Last(EDialogKind::Error).canContinue);
}

TEST_F(CodeErrorTest, FormOffShowsNoDialogEvenWithADisplay)
{
    g_Headless = false;
    g_ShowErrorForm = false;
    const int calls = DialogTest_Count(EDialogKind::Error);
    CodeError_Show("logged only", false);
    EXPECT_EQ(DialogTest_Count(EDialogKind::Error), calls);
    EXPECT_STREQ(error_last, "logged only");
}

TEST_F(CodeErrorTest, DialogLayout)
{
    const std::string ruler = "\r\n" + std::string(43, '_') + "\r\n";
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"a\n\nb\tc", ruler + "a\r\nb       c"},   // two line feeds give one break; tab: seven spaces
        {"x\r\ny", ruler + "x\r\ny"},
        {"x\ry", ruler + "x\r\ny"},
        {"p\n\n\nq", ruler + "p\r\n\r\nq"},
        {"end\n", ruler + "end\r\n"},
        {"", ruler},
        {std::string(100, '\t'), ruler + std::string(700, ' ')},   // far beyond twice the text length
    };
    for (const Case& c : cases) {
        char* laidOut = CodeError_LayoutForDialog(c.text.c_str());
        EXPECT_EQ(std::string(laidOut), c.expected) << "text: " << c.text;
        EXPECT_LE(std::string(laidOut).size() + 1, MemoryManager_Size(laidOut));
        MemoryManager_Free(laidOut);
    }
    char* fromNull = CodeError_LayoutForDialog(nullptr);
    EXPECT_EQ(std::string(fromNull), ruler);
    MemoryManager_Free(fromNull);
}

// ---- Report headings -----------------------------------------------------------

TEST_F(CodeErrorTest, ObjectEventHeadingFramedByHashLines)
{
    for (bool fatal : {true, false}) {
        CodeError_Reset();
        g_NewRoom = ROOM_NONE;
        CodeError_ReportRuntime("variable not set", fatal);
        ASSERT_NE(error_last, nullptr);
        const std::string expected = ObjectReport(fatal, 1, "variable not set");
        EXPECT_EQ(std::string(error_last), expected);
        EXPECT_EQ(g_NewRoom, fatal ? ROOM_END_AFTER_ERROR : ROOM_NONE);
    }
    // Both reports were logged as whole texts, without a stack section.
    EXPECT_EQ(ErrorOutput(), "ERROR!!! :: " + ObjectReport(true, 1, "variable not set") + "\n" + "ERROR!!! :: " +
                                 ObjectReport(false, 1, "variable not set") + "\n");
    EXPECT_EQ(ErrorOutput().find(kDashLine), std::string::npos);
}

TEST_F(CodeErrorTest, ObjectEventHeadingBeginsWithFatal)
{
    CodeError_ReportRuntime(nullptr, true);
    ASSERT_NE(error_last, nullptr);
    const std::string report(error_last);
    EXPECT_EQ(report.rfind(kHashLine + "\nFATAL ERROR in\naction number 1\nof ", 0), 0u);
    EXPECT_EQ(report, ObjectReport(true, 1, ""));
}

TEST_F(CodeErrorTest, TimeLineHeading)
{
    g_EventType = EVENT_TYPE_TIMELINE;
    g_EventObject = 2;
    g_EventNumber = 30;
    CodeError_ReportRuntime("oops", false);
    const std::string expected = kHashLine + "\nERROR in\naction number 1\nat time step30\nof time line " +
                                 TimeLine_NameOf(2) + ":\n\n\noops\n" + kHashLine + "\n";
    ASSERT_NE(error_last, nullptr);
    EXPECT_EQ(std::string(error_last), expected);
}

TEST_F(CodeErrorTest, ShaderHeadingNamesTheStageAndShader)
{
    g_EventType = EVENT_TYPE_SHADER;
    g_ShaderCompileName = "sh_water";
    for (bool fragment : {true, false}) {
        CodeError_Reset();
        g_ShaderCompileFragment = fragment;
        // The shader heading always reads FATAL; whether the game stops
        // follows the fatal argument.
        CodeError_ReportRuntime("syntax error", false);
        const std::string expected = kHashLine + "\nFATAL ERROR in " + (fragment ? "Fragment" : "Vertex") +
                                     " Shader compilation\n\nShaderName: sh_water\n\n\nsyntax error\n\n" +
                                     kHashLine + "\n";
        ASSERT_NE(error_last, nullptr);
        EXPECT_EQ(std::string(error_last), expected);
        EXPECT_FALSE(ErrorStop);
    }
}

TEST_F(CodeErrorTest, HugeMessageIsCutNotOverrun)
{
    const std::string huge(40000, 'm');
    CodeError_ReportRuntime(huge.c_str(), false);
    ASSERT_NE(error_last, nullptr);
    const std::string report(error_last);
    // The heading line is cut at the collector's 16,383 characters.
    EXPECT_EQ(report.size(), (92 + 1) + 16383 + (92 + 1));
    EXPECT_EQ(report.rfind(kHashLine + "\nERROR in\n", 0), 0u);
    EXPECT_EQ(report.substr(report.size() - 93), kHashLine + "\n");
}

TEST_F(CodeErrorTest, FormOnDumpsGlobalVariablesAfterTheReport)
{
    g_ShowErrorForm = true;
    CVariableList* globals = Global_Variables();
    ASSERT_NE(globals, nullptr);
    ScriptValue v;
    ScriptValue_SetReal(&v, 7.0);
    const int32_t id = CodeVariable_FindOrAdd("codeerror_test_global");
    globals->Set(id, ARRAY_INDEX_NONE, &v);

    CodeError_ReportRuntime("with dump", false);
    const std::string out = ErrorOutput();
    const std::string logged = "ERROR!!! :: " + ObjectReport(false, 1, "with dump") + "\n";
    EXPECT_EQ(out.rfind(logged, 0), 0u);
    EXPECT_EQ(out.substr(logged.size()).rfind(kDashLine + "\nGlobal Variables : \n", 0), 0u);
    EXPECT_NE(out.find("codeerror_test_global", logged.size()), std::string::npos);

    // With the form off there is no dump.
    const size_t before = out.size();
    g_ShowErrorForm = false;
    CodeError_ReportRuntime("no dump", false);
    EXPECT_EQ(ErrorOutput().substr(before), "ERROR!!! :: " + ObjectReport(false, 1, "no dump") + "\n");
    Variable_ResetGlobals();
}

// ---- Compile errors ------------------------------------------------------------

TEST_F(CodeErrorTest, CompileErrorPositionAndLine)
{
    struct Case {
        const char* text;
        bool expression;
        int position;
        const char* expected;
    };
    const Case cases[] = {
        // First character of the second line of a program.
        {"x = 1;\ny = ;", false, 7, "Error in code at line 2:\n   y = ;\n\nat position 1: bad"},
        {"x = 1;\ny = ;", false, 11, "Error in code at line 2:\n   y = ;\n\nat position 5: bad"},
        // A carriage return counts nothing.
        {"a\r\nbc", false, 4, "Error in code at line 2:\n   bc\n\nat position 2: bad"},
        // On the line feed itself: still the first line.
        {"ab\ncd", false, 2, "Error in code at line 1:\n   ab\n\nat position 3: bad"},
        // Positions are clamped to the text.
        {"ab\ncd", false, -5, "Error in code at line 1:\n   ab\n\nat position 1: bad"},
        {"ab\ncd", false, 1000, "Error in code at line 2:\n   cd\n\nat position 3: bad"},
        {"", false, 3, "Error in code at line 1:\n   \n\nat position 1: bad"},
        // Expressions name the whole text.
        {"a +* b", true, 3, "Error in expression: a +* b\n position 4: bad"},
        {"1 +\n*", true, 4, "Error in expression: 1 +\n*\n position 1: bad"},
    };
    for (const Case& c : cases) {
        CodeError_Reset();
        CCode code(c.text, c.expression);
        CodeError_AtPosition(&code, c.position, "bad");
        EXPECT_TRUE(EvalErrorFlag);
        ASSERT_NE(LastCompileError, nullptr);
        EXPECT_STREQ(LastCompileError, c.expected) << "text: " << c.text << " position " << c.position;
    }
}

TEST_F(CodeErrorTest, ConstantUnitsUseTheExpressionForm)
{
    CCode code("2 + 3", true);
    code.kind = CODE_KIND_CONSTANT;
    CodeError_AtPosition(&code, 0, "folded");
    EXPECT_STREQ(LastCompileError, "Error in expression: 2 + 3\n position 1: folded");
}

TEST_F(CodeErrorTest, OnlyTheFirstCompileErrorIsRecorded)
{
    CCode first("abc", false);
    CodeError_AtPosition(&first, 1, "first");
    CCode second("defgh", true);
    CodeError_AtPosition(&second, 2, "second");
    EXPECT_STREQ(LastCompileError, "Error in code at line 1:\n   abc\n\nat position 2: first");

    // Once the compiler clears the flag, the next error replaces the text.
    EvalErrorFlag = false;
    CodeError_AtPosition(&second, 2, "second");
    EXPECT_STREQ(LastCompileError, "Error in expression: defgh\n position 3: second");
}

TEST_F(CodeErrorTest, CompileErrorWithoutCodeOrText)
{
    CodeError_AtPosition(nullptr, 4, nullptr);
    EXPECT_STREQ(LastCompileError, "Error in code at line 1:\n   \n\nat position 1: ");
    CodeError_Reset();
    CCode noText(nullptr, true);
    CodeError_AtPosition(&noText, 0, "m");
    EXPECT_STREQ(LastCompileError, "Error in expression: \n position 1: m");
}

// ---- Consoles --------------------------------------------------------------------

TEST_F(CodeErrorTest, ConsoleLinesAreCutAt4095CharactersInTheLogFile)
{
    const std::string longText(5000, 'x');
    DebugConsole.Output("%s", longText.c_str());
    EXPECT_EQ(DebugOutput(), std::string(CONSOLE_LINE_SIZE - 1, 'x'));
    EXPECT_EQ(ErrorOutput(), "");

    ErrorConsole.Output("%d apples\n", 3);
    ErrorConsole.Output("%s", "and pears\n");
    EXPECT_EQ(ErrorOutput(), "3 apples\nand pears\n");
    EXPECT_EQ(DebugOutput(), std::string(CONSOLE_LINE_SIZE - 1, 'x'));
}

TEST_F(CodeErrorTest, ConsoleSkipsMissingOrUnopenableLogFiles)
{
    ErrorConsole.Output(nullptr);   // a null format writes nothing
    EXPECT_FALSE(std::filesystem::exists(outputPath));

    g_OutputFileName = nullptr;
    ErrorConsole.Output("nowhere\n");
    const std::string folder = std::filesystem::temp_directory_path().string();
    g_OutputFileName = const_cast<char*>(folder.c_str());   // a folder cannot be opened for appending
    ErrorConsole.Output("still nowhere\n");
    g_OutputFileName = outputPath.data();
    ErrorConsole.Output("here\n");
    EXPECT_EQ(ErrorOutput(), "here\n");
}

TEST_F(CodeErrorTest, StreamConsoleCollectsGrowsAndCuts)
{
    TErrStreamConsole collector;
    EXPECT_EQ(collector.capacity, 102400);
    EXPECT_STREQ(collector.Text(), "");

    const std::string chunk(16000, 'c');
    for (int i = 0; i < 6; ++i) collector.Output("%s", chunk.c_str());
    EXPECT_EQ(collector.capacity, 102400);
    // 96,000 + 16,000 + 2 reaches the capacity: it grows by 16,000 + 1,024.
    collector.Output("%s", chunk.c_str());
    EXPECT_EQ(collector.capacity, 102400 + 16000 + 1024);
    EXPECT_EQ(collector.Length(), 112000);
    EXPECT_EQ(std::string(collector.Text()), std::string(112000, 'c'));

    TErrStreamConsole cut;
    const std::string tooLong(20000, 'z');
    cut.Output("%s", tooLong.c_str());
    cut.Output("%s", "!");
    EXPECT_EQ(std::string(cut.Text()), std::string(16383, 'z') + "!");
}

// ---- Game end and the fatal exit -------------------------------------------------

TEST_F(CodeErrorTest, RequestGameEndKeepsAPendingErrorEnd)
{
    RequestGameEnd();
    EXPECT_EQ(g_NewRoom, ROOM_END_GAME);
    g_NewRoom = ROOM_END_AFTER_ERROR;
    RequestGameEnd();
    EXPECT_EQ(g_NewRoom, ROOM_END_AFTER_ERROR);
}

TEST_F(CodeErrorTest, RaiseErrorInAChildGameEndsOnlyTheGame)
{
    g_RunnerChildGame = true;
    Script_RaiseError("child error %d", 42);
    EXPECT_EQ(g_NewRoom, ROOM_END_AFTER_ERROR);
    EXPECT_TRUE(ErrorStop);
    ASSERT_NE(error_last, nullptr);
    EXPECT_EQ(std::string(error_last), ObjectReport(true, 1, "child error 42"));
}

void CodeErrorTest_ShutdownHook()
{
    std::fputs("shutdown hook ran\n", stderr);
}

TEST_F(CodeErrorTest, FatalRaiseErrorEndsTheProcessWithAFailureCode)
{
    g_RunnerChildGame = false;
    EXPECT_EXIT(Script_RaiseError("fatal %s", "here"), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(
        {
            Runner_SetShutdownHook(CodeErrorTest_ShutdownHook);
            Script_RaiseError("fatal with hook");
        },
        ::testing::ExitedWithCode(1), "shutdown hook ran");
}

} // namespace codeerror_test
