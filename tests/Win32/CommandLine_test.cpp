#include "Win32/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Main.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Platform/MemoryManager.h"

namespace commandline_test {

// Every option's state is put back as it was: the parser writes the settings
// of several modules.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Saved{g_DebugMode,          g_DebugOverlayFlags,   g_TraceScripts,         g_ShowErrorForm,
                      g_UseTreeInterpreter, g_InAWindow,           g_NoExternalCalls,      g_SoftwareVertexProcessing,
                      g_ManualClearChunks,  g_ManualClearQuads,    g_VanillaGFX,           g_Headless,
                      g_OutputFileName,     g_DebugOutputFileName, g_GameFilePath,         g_ExternalCallsDisabled,
                      g_AudioDisabled,      g_InputRecord,         g_InputPlayback,        g_NetworkDebug};
        g_OutputFileName = nullptr;
        g_DebugOutputFileName = nullptr;
        g_GameFilePath = nullptr;
        SeamLog_Clear();
        Physics_ResetAssertHandler();
    }

    void TearDown() override
    {
        Physics_ResetAssertHandler();
        CommandLine_FreeAll();
        MemoryManager_Free(g_OutputFileName);
        MemoryManager_Free(g_DebugOutputFileName);
        MemoryManager_Free(g_GameFilePath);
        g_DebugMode = saved.debugMode;
        g_DebugOverlayFlags = saved.overlay;
        g_TraceScripts = saved.trace;
        g_ShowErrorForm = saved.errorForm;
        g_UseTreeInterpreter = saved.treeInterpreter;
        g_InAWindow = saved.inAWindow;
        g_NoExternalCalls = saved.noExternal;
        g_SoftwareVertexProcessing = saved.software;
        g_ManualClearChunks = saved.clearChunks;
        g_ManualClearQuads = saved.clearQuads;
        g_VanillaGFX = saved.vanilla;
        g_Headless = saved.headless;
        g_OutputFileName = saved.output;
        g_DebugOutputFileName = saved.debugOutput;
        g_GameFilePath = saved.gamePath;
        g_ExternalCallsDisabled = saved.extDisabled;
        g_AudioDisabled = saved.audioDisabled;
        g_InputRecord = saved.record;
        g_InputPlayback = saved.playback;
        g_NetworkDebug = saved.networkDebug;
        SeamLog_Clear();
    }

    static std::vector<std::string> Parameters()
    {
        std::vector<std::string> out;
        for (int i = 0; i < ProgramParameters_Count(); ++i) out.emplace_back(ProgramParameters_Get(i));
        return out;
    }

    struct Saved {
        bool debugMode;
        uint32_t overlay;
        bool trace, errorForm, treeInterpreter, inAWindow, noExternal, software, clearChunks, clearQuads, vanilla,
            headless;
        char* output;
        char* debugOutput;
        char* gamePath;
        bool extDisabled, audioDisabled, record, playback, networkDebug;
    } saved{};
};

TEST_F(CommandLineTest, TokensSplitAtBlanksAndAQuotedPathIsOneTokenWithoutItsQuotes)
{
    CommandLine_Parse("/opt/game/loomcraft  -game \"/home/me/my games/a b.win\"\t-x\"y z\"w");
    EXPECT_EQ(Parameters(),
              (std::vector<std::string>{"/opt/game/loomcraft", "-game", "/home/me/my games/a b.win", "-xy zw"}));
    EXPECT_STREQ(g_GameFilePath, "/home/me/my games/a b.win");
}

TEST_F(CommandLineTest, NextTokenSkipsControlCharactersAndReturnsWhereTheTokenEnded)
{
    const char* text = " \x01\x1f" "abc\x7f\xc3\xa9 def";
    size_t at = CommandLine_NextToken(0, text);
    EXPECT_STREQ(CommandLine_Token(), "abc\x7f\xc3\xa9");   // DEL and UTF-8 bytes belong to tokens
    EXPECT_EQ(text[at], ' ');
    at = CommandLine_NextToken(at, text);
    EXPECT_STREQ(CommandLine_Token(), "def");
    // At the end (or without a text) nothing is read or appended.
    const int count = ProgramParameters_Count();
    EXPECT_EQ(CommandLine_NextToken(at, text), at);
    EXPECT_EQ(CommandLine_NextToken(5, nullptr), 5u);
    EXPECT_STREQ(CommandLine_Token(), "");
    EXPECT_EQ(ProgramParameters_Count(), count);
}

TEST_F(CommandLineTest, TokensAndTheParameterListHaveNoLengthOrCountLimit)
{
    std::string line = "prog";
    const std::string longName(10000, 'n');
    line += " -game " + longName;
    for (int i = 0; i < 300; ++i) line += " p" + std::to_string(i);
    CommandLine_Parse(line.c_str());
    ASSERT_EQ(ProgramParameters_Count(), 303);
    EXPECT_EQ(std::string(ProgramParameters_Get(2)), longName);
    EXPECT_STREQ(ProgramParameters_Get(302), "p299");
    EXPECT_EQ(ProgramParameters_Get(303), nullptr);
    EXPECT_EQ(ProgramParameters_Get(-1), nullptr);
}

TEST_F(CommandLineTest, TheLaunchFormGivesTheTextAfterItsPrefixWithoutATrailingSlash)
{
    struct Case {
        const char* token;
        const char* args;
    };
    const Case cases[] = {
        {"zqplayer://abc/", "abc"},
        {"zqplayer:abc", "abc"},
        {"zqplayer://a/b/", "a/b"},
        {"zqplayer://", ""},
        {"zqplayer:", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        CommandLine_Parse((std::string("prog ") + c.token).c_str());
        ASSERT_NE(g_LaunchArgs, nullptr);
        EXPECT_STREQ(g_LaunchArgs, c.args);
    }
    // Any other token leaves the launch arguments as they were.
    CommandLine_Parse("prog -unknown zqplayerx:abc");
    EXPECT_STREQ(g_LaunchArgs, "");
}

TEST_F(CommandLineTest, DebugCountsOnlyBeforeAGameFileIsKnown)
{
    CommandLine_Parse("prog -debug -game a.win");
    EXPECT_TRUE(g_DebugMode);
    EXPECT_EQ(g_DebugOverlayFlags, 2u);
    EXPECT_TRUE(Physics_AssertHandlerInstalled());

    // After "-game": ignored (and the parse itself switched debug off).
    MemoryManager_Free(g_GameFilePath);
    g_GameFilePath = nullptr;
    Physics_ResetAssertHandler();
    CommandLine_Parse("prog -game a.win -debug");
    EXPECT_FALSE(g_DebugMode);
    EXPECT_EQ(g_DebugOverlayFlags, 0u);
    EXPECT_FALSE(Physics_AssertHandlerInstalled());

    // A game file kept from an earlier pass (or "data.win" beside the
    // program) counts as known as well.
    SeamLog_Clear();
    CommandLine_Parse("prog -debug");
    EXPECT_FALSE(g_DebugMode);
}

TEST_F(CommandLineTest, EachOptionSetsItsSwitch)
{
    struct Case {
        const char* option;
        bool* flag;
    };
    const Case cases[] = {
        {"-trace", &g_TraceScripts},
        {"-ext", &g_ExternalCallsDisabled},
        {"-oldexec", &g_UseTreeInterpreter},
        {"-noaudio", &g_AudioDisabled},
        {"-inawindow", &g_InAWindow},
        {"-steam", &g_NoExternalCalls},
        {"-software", &g_SoftwareVertexProcessing},
        {"-intel", &g_ManualClearChunks},
        {"-intel", &g_ManualClearQuads},
        {"-networkdebug", &g_NetworkDebug},
        {"-vanillaGFX", &g_VanillaGFX},
        {"-headless", &g_Headless},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        *c.flag = false;
        CommandLine_Parse((std::string("prog ") + c.option).c_str());
        EXPECT_TRUE(*c.flag);
        // Case matters, and the whole token must match.
        *c.flag = false;
        CommandLine_Parse((std::string("prog ") + c.option + "x").c_str());
        EXPECT_FALSE(*c.flag);
    }
    g_ShowErrorForm = true;
    CommandLine_Parse("prog -noerrors");
    EXPECT_FALSE(g_ShowErrorForm);
    CommandLine_Parse("prog -audiodebug");
    EXPECT_EQ(g_DebugOverlayFlags, 0x10u);
}

TEST_F(CommandLineTest, OptionArgumentsAreTheFollowingTokensAndEnterTheParameterList)
{
    CommandLine_Parse("prog -output out.txt -debugoutput dbg.txt -exit \"b c.win\" -dir d -record rec "
                      "-playback play -profiledump prof.txt 5");
    EXPECT_STREQ(g_OutputFileName, "out.txt");
    EXPECT_STREQ(g_DebugOutputFileName, "dbg.txt");
    EXPECT_STREQ(g_ExitTargetGame, "b c.win");
    EXPECT_STREQ(g_CommandLineFolder, "d");
    EXPECT_TRUE(g_InputRecord);
    EXPECT_TRUE(g_InputPlayback);
    EXPECT_STREQ(g_InputRecordFileName, "play");   // one store for both
    EXPECT_STREQ(g_ProfileDumpFile, "prof.txt");
    EXPECT_EQ(g_ProfileDumpInterval, 5);
    EXPECT_EQ(ProgramParameters_Count(), 16);
    EXPECT_STREQ(ProgramParameters_Get(6), "b c.win");

    // An option at the end of the text takes an empty argument ("-game" is
    // refused instead).
    CommandLine_Parse("prog -output");
    EXPECT_STREQ(g_OutputFileName, "");
}

TEST_F(CommandLineTest, AParseResetsOnlyItsOwnSwitches)
{
    CommandLine_Parse("prog -ext -oldexec -noaudio -inawindow -record r -playback p -trace -noerrors -steam");
    CommandLine_Parse("prog");
    EXPECT_FALSE(g_ExternalCallsDisabled);
    EXPECT_FALSE(g_UseTreeInterpreter);
    EXPECT_FALSE(g_AudioDisabled);
    EXPECT_FALSE(g_InAWindow);
    EXPECT_FALSE(g_InputRecord);
    EXPECT_FALSE(g_InputPlayback);
    // Kept from the earlier pass.
    EXPECT_TRUE(g_TraceScripts);
    EXPECT_FALSE(g_ShowErrorForm);
    EXPECT_TRUE(g_NoExternalCalls);
    EXPECT_EQ(Parameters(), std::vector<std::string>{"prog"});
    // A null text resets the switches and keeps the parameter list.
    CommandLine_Parse("prog -noaudio");
    CommandLine_Parse(nullptr);
    EXPECT_FALSE(g_AudioDisabled);
    EXPECT_EQ(ProgramParameters_Count(), 2);
}

TEST_F(CommandLineTest, TheProcessArgumentsReadBackAsTheSameTokens)
{
    const std::vector<std::string> args = {
        "/opt/my game/loomcraft", "-game", "a b\tc.win", "", "plain", "say \"hi\"", "x\"y", "\"",
        "C:\\games\\a.win", "back\\", "two \\\\", "\\\"", "a\\\\\"b", "\xC3\xA9t\xC3\xA9", "-x"};
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    char* line = CommandLine_FromArguments(static_cast<int>(argv.size()), argv.data());
    CommandLine_Parse(line);
    MemoryManager_Free(line);
    // Quotes and backslashes survive, and no argument joins the next one.
    EXPECT_EQ(Parameters(), args);
    EXPECT_STREQ(g_GameFilePath, "a b\tc.win");
}

TEST_F(CommandLineTest, BackslashesEscapeOnlyBeforeADoubleQuote)
{
    CommandLine_Parse("p a\\b\\ c\\\\\"d e\" f\\\"g \\\\\\\"h");
    // Plain backslashes stay; two before a quote give one and the quote
    // switches; three give one and a plain quote.
    EXPECT_EQ(Parameters(), (std::vector<std::string>{"p", "a\\b\\", "c\\d e", "f\"g", "\\\"h"}));
}

TEST_F(CommandLineTest, GameWithoutAFileIsAProblemAndKeepsTheGameBefore)
{
    g_GameFilePath = String_Duplicate("/games/first.win");
    for (const char* line : {"prog -game", "prog -game \"\"", "prog -game \"\" -noaudio"}) {
        CommandLine_Parse(line);
        ASSERT_NE(g_CommandLineProblem, nullptr) << line;
        EXPECT_STREQ(g_CommandLineProblem, "-game needs the path of a game file after it");
        EXPECT_STREQ(g_GameFilePath, "/games/first.win");
    }
    EXPECT_TRUE(g_AudioDisabled);
    CommandLine_Parse("prog -game b.win");
    EXPECT_EQ(g_CommandLineProblem, nullptr);
    EXPECT_STREQ(g_GameFilePath, "b.win");
}

} // namespace commandline_test
