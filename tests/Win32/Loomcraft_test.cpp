#include "Win32/Loomcraft.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Main.h"
#include "Files/Debug/Debug_Profiler.h"
#include "Files/IO/IO_Path.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Win32/CommandLine.h"
#include "support/RoomFixture.h"

namespace loomcraft_test {

namespace fs = std::filesystem;

std::string LoomcraftTest_Folder(const char* tag)
{
    static int s_Serial = 0;
    const std::string folder =
        ::testing::TempDir() + "loomcraft_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(++s_Serial);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void LoomcraftTest_Write(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string LoomcraftTest_Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- The splash rectangle ---------------------------------------------------------------

TEST(SplashTest, TheImageFillsTheLargestCentredRectangleOfItsProportions)
{
    struct Case {
        int ww, wh, iw, ih;
        SSplashRect r;
    };
    const Case cases[] = {
        {800, 600, 400, 300, {0, 0, 800, 600}},       // same proportions: the whole window
        {1000, 500, 100, 100, {250, 0, 750, 500}},    // a wider window: bars left and right
        {500, 1000, 200, 100, {0, 375, 500, 625}},    // a taller window: bars top and bottom
        {640, 480, 0, 10, {0, 0, 640, 480}},          // no image size: the whole window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ww << "x" << c.wh << " " << c.iw << "x" << c.ih);
        const SSplashRect r = Splash_FitRect(c.ww, c.wh, c.iw, c.ih);
        EXPECT_FLOAT_EQ(r.left, c.r.left);
        EXPECT_FLOAT_EQ(r.top, c.r.top);
        EXPECT_FLOAT_EQ(r.right, c.r.right);
        EXPECT_FLOAT_EQ(r.bottom, c.r.bottom);
    }
}

// ---- Folders ---------------------------------------------------------------------------------

class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        hadXdg = xdg != nullptr;
        if (hadXdg) savedXdg = xdg;
        setenv("XDG_DATA_HOME", "/data/home", 1);
        savedName = g_pGameProjectName;
        g_pGameProjectName = nullptr;
        savedDebugOutput = g_DebugOutputFileName;
        logPath = LoomcraftTest_Folder("save") + "/log.txt";
        g_DebugOutputFileName = const_cast<char*>(logPath.c_str());
        Runner_ForgetSaveFolderPrefix();
    }

    void TearDown() override
    {
        Runner_ForgetSaveFolderPrefix();
        MemoryManager_Free(g_pGameProjectName);
        g_pGameProjectName = savedName;
        g_DebugOutputFileName = savedDebugOutput;
        if (hadXdg)
            setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    void SetName(const char* name)
    {
        MemoryManager_Free(g_pGameProjectName);
        g_pGameProjectName = name != nullptr ? String_Duplicate(name) : nullptr;
        Runner_ForgetSaveFolderPrefix();
    }

    bool hadXdg = false;
    std::string savedXdg;
    char* savedName = nullptr;
    char* savedDebugOutput = nullptr;
    std::string logPath;
};

TEST_F(SaveFolderTest, TheSaveFolderIsNamedAfterTheProjectWithoutSeparatorsOrParentSteps)
{
    struct Case {
        const char* name;
        const char* prefix;
    };
    const Case cases[] = {
        {"Loomcraft", "/data/home/Loomcraft/"},
        {"My/Game\\Name", "/data/home/MyGameName/"},
        {"../../etc", "/data/home/etc/"},
        {"a..b", "/data/home/ab/"},
        {"....", ""},
        {"..", ""},
        {".", ""},
        {"", ""},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        SetName(c.name);
        EXPECT_STREQ(GetSaveFolderPrefix(), c.prefix);
    }
    EXPECT_NE(LoomcraftTest_Read(logPath).find("SavePrePend = /data/home/Loomcraft/\n"), std::string::npos);
}

TEST_F(SaveFolderTest, TheSaveFolderIsWorkedOutOncePerGame)
{
    SetName("First");
    EXPECT_STREQ(GetSaveFolderPrefix(), "/data/home/First/");
    MemoryManager_Free(g_pGameProjectName);
    g_pGameProjectName = String_Duplicate("Second");
    EXPECT_STREQ(GetSaveFolderPrefix(), "/data/home/First/");
    // Without a name nothing is kept: a name read later still counts.
    SetName(nullptr);
    EXPECT_STREQ(GetSaveFolderPrefix(), "");
    MemoryManager_Free(g_pGameProjectName);
    g_pGameProjectName = String_Duplicate("Later");
    EXPECT_STREQ(GetSaveFolderPrefix(), "/data/home/Later/");
}

TEST(ProgramFolderTest, TheProgramFolderIsTheFolderOfTheRunningProgram)
{
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string expected = fs::path(self).parent_path().string() + "/";
    ASSERT_NE(GetProgramFolder(), nullptr);
    EXPECT_EQ(std::string(GetProgramFolder()), expected);
}

// ---- "@" names ----------------------------------------------------------------------------------

TEST(FlatNamesTest, NamesWithAtSignsBecomeFoldersInsideTheFolderOnly)
{
    const std::string root = LoomcraftTest_Folder("flat");
    const std::string outside = LoomcraftTest_Folder("flat_outside");
    LoomcraftTest_Write(root + "/one@two@three", "moved");
    const std::vector<std::string> kept = {"..@evil", "@absolute", "a@@b", "trailing@", ".hidden@x", "back\\slash@x",
                                           "readonly@x", "taken@x", "lnk@f"};
    for (const std::string& name : kept) LoomcraftTest_Write(root + "/" + name, "kept");
    chmod((root + "/readonly@x").c_str(), 0444);
    fs::create_directories(root + "/taken");
    LoomcraftTest_Write(root + "/taken/x", "original");
    fs::create_directory_symlink(outside, root + "/lnk");
    fs::create_directories(root + "/dir@x");
    LoomcraftTest_Write(outside + "/target", "t");
    fs::create_symlink(outside + "/target", root + "/link@y");

    Runner_ExpandFlatFileNames(root.c_str());

    EXPECT_EQ(LoomcraftTest_Read(root + "/one/two/three"), "moved");
    EXPECT_FALSE(fs::exists(root + "/one@two@three"));
    for (const std::string& name : kept) EXPECT_EQ(LoomcraftTest_Read(root + "/" + name), "kept") << name;
    EXPECT_EQ(LoomcraftTest_Read(root + "/taken/x"), "original");
    EXPECT_FALSE(fs::exists(outside + "/f"));
    EXPECT_FALSE(fs::exists(root + "/evil"));
    EXPECT_FALSE(fs::exists(root + "/../evil"));
    EXPECT_TRUE(fs::is_directory(root + "/dir@x"));
    EXPECT_TRUE(fs::is_symlink(root + "/link@y"));
    EXPECT_FALSE(fs::exists(root + "/link"));
    fs::remove_all(root);
    fs::remove_all(outside);
}

// ---- The command line of the next pass ----------------------------------------------------------

class RestartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedLine = g_CommandLineText;
        g_CommandLineText = String_Duplicate("prog");
        savedChild = g_RunnerChildGame;
        savedStop = ErrorStop;
        savedName = g_pGameProjectName;
        g_pGameProjectName = String_Duplicate("Project");
        savedPath = g_GameFilePath;
        g_GameFilePath = nullptr;
        savedDebugOutput = g_DebugOutputFileName;
        g_DebugOutputFileName = nullptr;
        g_RestartRequested = 0;
    }

    void TearDown() override
    {
        Runner_RequestPlayerRun(nullptr, nullptr, nullptr);
        Runner_ForgetSaveFolderPrefix();
        CommandLine_FreeAll();
        MemoryManager_Free(g_CommandLineText);
        g_CommandLineText = savedLine;
        g_RestartRequested = 0;
        g_RunnerChildGame = savedChild;
        ErrorStop = savedStop;
        MemoryManager_Free(g_pGameProjectName);
        g_pGameProjectName = savedName;
        MemoryManager_Free(g_GameFilePath);
        g_GameFilePath = savedPath;
        if (g_DebugOutputFileName != nullptr && MemoryManager_IsOwn(g_DebugOutputFileName))
            MemoryManager_Free(g_DebugOutputFileName);
        g_DebugOutputFileName = savedDebugOutput;
    }

    char* savedLine = nullptr;
    bool savedChild = false;
    bool savedStop = false;
    char* savedName = nullptr;
    char* savedPath = nullptr;
    char* savedDebugOutput = nullptr;
};

TEST_F(RestartTest, WithoutARequestNothingRestarts)
{
    PrepareRestartCommandLine();
    EXPECT_EQ(g_RestartRequested, 0);
    EXPECT_STREQ(g_CommandLineText, "prog");
}

TEST_F(RestartTest, AnExitGameRestartsWithThatGameAsAFreshGame)
{
    CommandLine_Parse("prog -exit \"/games/the menu.win\"");
    g_RunnerChildGame = true;
    ErrorStop = true;
    PrepareRestartCommandLine();
    EXPECT_EQ(g_RestartRequested, 1);
    EXPECT_STREQ(g_CommandLineText, "-game \"/games/the menu.win\"");
    EXPECT_FALSE(g_RunnerChildGame);
    EXPECT_FALSE(ErrorStop);
    EXPECT_EQ(g_ExitTargetGame, nullptr);
    EXPECT_STREQ(g_pGameProjectName, "");
    EXPECT_STREQ(GetSaveFolderPrefix(), "");

    // The next pass reads it back as one game file.
    CommandLine_Parse(g_CommandLineText);
    EXPECT_STREQ(g_GameFilePath, "/games/the menu.win");
}

TEST_F(RestartTest, APlayerRunRequestRunsTheGameAsAChildThatComesBack)
{
    Runner_RequestPlayerRun("/games/child.win", "/games/menu.win", "/saves/child/");
    PrepareRestartCommandLine();
    EXPECT_EQ(g_RestartRequested, 1);
    EXPECT_STREQ(g_CommandLineText, "-game \"/games/child.win\" -exit \"/games/menu.win\"");
    EXPECT_TRUE(g_RunnerChildGame);
    EXPECT_FALSE(Runner_PlayerRunPending());
    EXPECT_STREQ(GetSaveFolderPrefix(), "/saves/child/");

    // Without a game to come back to it is no child game.
    g_RunnerChildGame = false;
    Runner_RequestPlayerRun("/games/other.win", nullptr, "/saves/other/");
    PrepareRestartCommandLine();
    EXPECT_STREQ(g_CommandLineText, "-game \"/games/other.win\"");
    EXPECT_FALSE(g_RunnerChildGame);
}

TEST_F(RestartTest, AQuoteInARequestedPathCannotAddOptionsAndReachesTheNextPassUnchanged)
{
    for (const char* path : {"/g/a\" -debugoutput \"/tmp/elsewhere", "/g/b\\\" -debugoutput \\\"/tmp/x\\"}) {
        Runner_RequestPlayerRun(path, nullptr, nullptr);
        PrepareRestartCommandLine();
        CommandLine_Parse(g_CommandLineText);
        EXPECT_STREQ(g_GameFilePath, path);
        EXPECT_EQ(g_DebugOutputFileName, nullptr);
    }
}

// ---- Whole runs (in a child process: a run changes every module) -----------------------------------

// The run itself happens in a child process that runs the test again from
// its start: the folder's name is the same in both (the test's name and the
// test program's path), so the parent finds what the child wrote.
class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char self[4096] = {};
        ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
        folder = ::testing::TempDir() + "loomcraft_run_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                 std::to_string(std::hash<std::string>{}(self));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string WriteGame(const std::vector<uint8_t>& block, const char* name)
    {
        const std::string path = folder + "/" + name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
        return path;
    }

    std::string folder;
};

TEST_F(ProgramRunTest, TheStartLabelsComeInOrderAndAHeadlessRunEndsAfterTheFirstRoomCreationCode)
{
    const std::string game = WriteGame(Fixture_RoomGame({FixtureRoom{"start", 640, 480, 30, 0}}, 1), "game.win");
    const std::string log = folder + "/log.txt";
    const std::string line = "loomcraft -headless -game \"" + game + "\" -debugoutput \"" + log + "\"";
    EXPECT_EXIT(
        {
            WinMain(line.c_str());
            std::exit(3);   // not reached: the room creation code ends the run
        },
        ::testing::ExitedWithCode(0), "");
    const std::string text = LoomcraftTest_Read(log);
    const char* const labels[] = {"Vurl Games Runner v99999.99998(99997)[r99996]", "Get Resolution\n",
                                  "Create Window\n",   "Init Graphics\n",   "IO Init\n",
                                  "Process Messages\n", "Splash!\n",         "Start Frame\n",
                                  "Part Create Textures\n", "Debug Init Remote Interface\n", "VM Init\n",
                                  "Create Score Form\n", "Create Load Form\n", "Create Error Form\n",
                                  "Do The Work\n",     "PrepareGame()\n",   "Run_Start\n",
                                  "StartGame()\n"};
    size_t at = 0;
    for (const char* label : labels) {
        const size_t found = text.find(label, at);
        ASSERT_NE(found, std::string::npos) << label << "\n" << text;
        at = found;
    }
    EXPECT_EQ(text.find("Entering main loop."), std::string::npos);
}

// A compiled game whose one unit (the room's creation code) notes the
// runner's private folder and raises a fatal error.
ScriptValue* LoomcraftTest_RaiseFatal(CObjectInstance*, CObjectInstance*, ScriptValue* result, int, ScriptValue**)
{
    char* folder = File_TempDirectory();
    DebugConsole.Output("private folder <%s>\n", folder != nullptr ? folder : "");
    MemoryManager_Free(folder);
    Script_RaiseError("the creation code failed");
    return result;
}

void LoomcraftTest_FatalGame(SCompiledGameInfo* info)
{
    static SCompiledNameRef* const kNoNames[] = {nullptr};
    static const SCompiledCodeEntry kCode[] = {{"qvx_Room_start_Create", LoomcraftTest_RaiseFatal}};
    info->codeCount = 1;
    info->variableRefs = kNoNames;
    info->functionRefs = kNoNames;
    info->codeTable = kCode;
}

TEST_F(ProgramRunTest, AFatalScriptErrorShutsTheModulesDownBeforeTheProcessEnds)
{
    const std::string game = WriteGame(Fixture_RoomGame({FixtureRoom{"start", 640, 480, 30, 0}}), "game.win");
    const std::string log = folder + "/log.txt";
    const std::string line = "loomcraft -headless -game \"" + game + "\" -debugoutput \"" + log + "\" -output \"" +
                             log + "\"";
    EXPECT_EXIT(
        {
            Code_SetCompiledGameFill(LoomcraftTest_FatalGame);
            WinMain(line.c_str());
            std::exit(3);
        },
        ::testing::ExitedWithCode(1), "");
    const std::string text = LoomcraftTest_Read(log);
    EXPECT_NE(text.find("the creation code failed"), std::string::npos) << text;
    const size_t open = text.find("private folder <");
    ASSERT_NE(open, std::string::npos) << text;
    const size_t start = open + std::strlen("private folder <");
    const std::string privateFolder = text.substr(start, text.find('>', start) - start);
    ASSERT_FALSE(privateFolder.empty());
    // The shut-down removed it.
    EXPECT_FALSE(fs::exists(privateFolder)) << privateFolder;
}

// Runs the shut-down and writes "in order" to standard error when every
// step did its part (or what went wrong).
void LoomcraftTest_ShutDownAndReport()
{
    // An entry of the socket table in use: the shut-down frees it.
    const int32_t networkSlot = Network_AllocSlot();
    // A profile run: the shut-down writes its last report and ends it.
    const std::string report = ::testing::TempDir() + "shutdown_profile.txt";
    std::remove(report.c_str());
    g_FrameProfiler.Init(report.c_str(), 0);
    RunnerShutdown();
    Runner_FinishModules();
    if (networkSlot < 0 || g_NetworkSlots[networkSlot].inUse) {
        std::fprintf(stderr, "socket table not emptied\n");
        std::exit(0);
    }
    if (!fs::exists(report) || g_FrameProfiler.IsInitialised()) {
        std::fprintf(stderr, "profile not reported and ended\n");
        std::exit(0);
    }
    std::fprintf(stderr, "in order\n");
    std::exit(0);
}

TEST(ShutDownTest, EachModuleFinishesInItsOrder)
{
    EXPECT_EXIT(LoomcraftTest_ShutDownAndReport(), ::testing::ExitedWithCode(0), "in order");
}

} // namespace loomcraft_test
